#include "gis/files/GisPlatformPort.h"

#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/maps/ZRPClientMapManager.h"

#include <algorithm>
#include <QPointer>

namespace {

// The request managers of the server link.
class ManagerPort : public GisPlatformPort
{
public:
    ManagerPort()
    {
        connect(ZRPClientMapManager::instance(), &ZRPClientMapManager::signalMapInfoChanged, this,
                [this](ParlexLocalMap map, ParlexOperatorType type) {
                    follow(map, type);
                    emit signalMapInfoChanged(map, type);
                });
    }
    std::vector<ParlexLocalMap> getMapList() override
    {
        m_bLastWasDevice = false;
        m_cache = ZRPClientMapManager::instance()->getMapList();
        return m_cache;
    }
    std::vector<ParlexLocalMap> cachedMaps() const override { return m_cache; }
    bool getMapById(int id, ParlexLocalMap &map) const override
    {
        return ZRPClientMapManager::instance()->getMapById(id, map);
    }
    bool addMap(ParlexLocalMap &map) override
    {
        m_bLastWasDevice = false;
        return ZRPClientMapManager::instance()->addMap(map);
    }
    bool updateMap(ParlexLocalMap &map) override
    {
        m_bLastWasDevice = false;
        return ZRPClientMapManager::instance()->updateMap(map);
    }
    bool deleteMaps(const std::vector<int> &ids) override
    {
        m_bLastWasDevice = false;
        return ZRPClientMapManager::instance()->deleteMaps(ids);
    }
    bool uploadMap(const QString &localFile, const QString &remoteName) override
    {
        m_bLastWasDevice = false;
        return ZRPClientMapManager::instance()->uploadMap(localFile, remoteName);
    }
    void stopUploadMap() override { ZRPClientMapManager::instance()->stopUploadMap(); }
    MapFileTransState getUploadState() const override
    {
        return ZRPClientMapManager::instance()->getUploadState();
    }
    bool updateChannel(ParlexModifyChannelRequestMessage &request) override
    {
        m_bLastWasDevice = true;
        return CuZRPClientDeviceManager::instance()->updateChannel(request);
    }
    QString errorText() const override
    {
        return m_bLastWasDevice ? CuZRPClientDeviceManager::instance()->getErrorString()
                                : ZRPClientMapManager::instance()->getErrorString();
    }
    int lastErrorCode() const override
    {
        return m_bLastWasDevice ? CuZRPClientDeviceManager::instance()->getLastErrorCode()
                                : ZRPClientMapManager::instance()->getLastErrorCode();
    }

private:
    // Keeps the copy in step with the manager's own changes.
    void follow(const ParlexLocalMap &map, ParlexOperatorType type)
    {
        auto same = [&map](const ParlexLocalMap &m) { return m.get_id() == map.get_id(); };
        m_cache.erase(std::remove_if(m_cache.begin(), m_cache.end(), same), m_cache.end());
        if (int(type) != 1)
            m_cache.push_back(map);
    }

    std::vector<ParlexLocalMap> m_cache;
    bool m_bLastWasDevice = false;
};

QPointer<GisPlatformPort> &installedPort()
{
    static QPointer<GisPlatformPort> port;
    return port;
}

} // namespace

GisPlatformPort::GisPlatformPort(QObject *parent)
    : QObject(parent)
{
}

GisPlatformPort *GisPlatformPort::instance()
{
    if (GisPlatformPort *port = installedPort())
        return port;
    static ManagerPort *managers = new ManagerPort;
    return managers;
}

void GisPlatformPort::setInstance(GisPlatformPort *port)
{
    installedPort() = port;
}

#pragma once
// The platform of the map tests: maps kept in a list, channel updates recorded, uploads
// driven by the test, and refusals on demand.

#include "gis/files/GisPlatformPort.h"

#include <functional>
#include <QList>
#include <QSet>

namespace gis_test {

class FakeGisPort : public GisPlatformPort
{
public:
    FakeGisPort() { setInstance(this); }
    ~FakeGisPort() override { setInstance(nullptr); }

    static ParlexLocalMap map(int id, const char *code, const char *name, int type, int parent)
    {
        ParlexLocalMap m;
        m.set_id(id);
        m.set_local_map_code(code);
        m.set_local_map_name(name);
        m.set_local_map_type(type);
        m.set_parent_map_id(parent);
        return m;
    }

    /// The GIS root "World" (id 2, code "001"), centred on 116.3, 39.9 at zoom 12.
    static ParlexLocalMap worldMap()
    {
        ParlexLocalMap world = map(2, "001", "World", 1, 2);
        world.set_local_map_postion_x(116.3);
        world.set_local_map_position_y(39.9);
        world.set_local_map_zoomlevel(12);
        return world;
    }

    /// A picture map showing "<code>.png".
    static ParlexLocalMap pictureMap(int id, const char *code, const char *name, int parent)
    {
        ParlexLocalMap m = map(id, code, name, 2, parent);
        m.set_local_map_url(std::string(code) + ".png");
        return m;
    }

    std::vector<ParlexLocalMap> getMapList() override
    {
        ++listRequests;
        return maps;
    }
    std::vector<ParlexLocalMap> cachedMaps() const override { return maps; }
    bool getMapById(int id, ParlexLocalMap &out) const override
    {
        for (const ParlexLocalMap &m : maps) {
            if (m.get_id() == id) {
                out = m;
                return true;
            }
        }
        return false;
    }
    bool addMap(ParlexLocalMap &m) override
    {
        if (refuseAdd) {
            code = -3301;
            return false;
        }
        int id = 1;
        for (const ParlexLocalMap &o : maps)
            id = qMax(id, o.get_id() + 1);
        m.set_id(id);
        maps.push_back(m);
        added << m;
        emit signalMapInfoChanged(m, PARLEX_OPERATOR_ADD);
        return true;
    }
    bool updateMap(ParlexLocalMap &m) override
    {
        updates << m;
        if (refuseUpdate && refuseUpdate(m)) {
            code = -7008;
            return false;
        }
        for (ParlexLocalMap &o : maps) {
            if (o.get_id() == m.get_id()) {
                o = m;
                emit signalMapInfoChanged(m, PARLEX_OPERATOR_MODIFY);
                return true;
            }
        }
        code = -7011;
        return false;
    }
    bool deleteMaps(const std::vector<int> &ids) override
    {
        if (refuseDelete) {
            code = -7008;
            return false;
        }
        for (int id : ids) {
            for (auto it = maps.begin(); it != maps.end(); ++it) {
                if (it->get_id() == id) {
                    const ParlexLocalMap removed = *it;
                    maps.erase(it);
                    emit signalMapInfoChanged(removed, PARLEX_OPERATOR_DELETE);
                    break;
                }
            }
        }
        return true;
    }
    bool uploadMap(const QString &local, const QString &remote) override
    {
        if (uploading)
            return false;
        uploading = true;
        uploads << qMakePair(local, remote);
        upload = MapFileTransState();
        upload.m_objFileName = local;
        return true;
    }
    void stopUploadMap() override { uploading = false; }
    MapFileTransState getUploadState() const override { return upload; }
    bool updateChannel(ParlexModifyChannelRequestMessage &request) override
    {
        channelUpdates << request;
        if (refusedChannels.contains(request.channel_id)) {
            code = -7008;
            return false;
        }
        return true;
    }
    QString errorText() const override { return QStringLiteral(" (refused %1)").arg(code); }
    int lastErrorCode() const override { return code; }

    std::vector<ParlexLocalMap> maps;
    QList<ParlexLocalMap> added;
    QList<ParlexLocalMap> updates;
    QList<ParlexModifyChannelRequestMessage> channelUpdates;
    QList<QPair<QString, QString>> uploads;
    MapFileTransState upload;
    bool uploading = false;
    bool refuseAdd = false;
    bool refuseDelete = false;
    std::function<bool(const ParlexLocalMap &)> refuseUpdate;
    QSet<int> refusedChannels;
    int listRequests = 0;
    int code = 0;
};

} // namespace gis_test

#pragma once

#include "serverlink/maps/MapFileTransState.h"

#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexMaps.h"

#include <vector>
#include <QObject>
#include <QString>

// What the map pages ask of the platform: the maps (list, add, modify, delete), the upload of
// map pictures and the placement of cameras (a channel's map fields). The default instance goes
// to the map and device request managers; tests install their own.
class GisPlatformPort : public QObject
{
    Q_OBJECT
public:
    /// The instance in use (created on first use: the request managers).
    static GisPlatformPort *instance();
    /// Installs another instance (not owned); null restores the request managers.
    static void setInstance(GisPlatformPort *port);

    /// Asks the platform for every map (the previous list stays on a failure).
    virtual std::vector<ParlexLocalMap> getMapList() = 0;
    /// The list as last fetched or changed, without a request.
    virtual std::vector<ParlexLocalMap> cachedMaps() const = 0;
    virtual bool getMapById(int id, ParlexLocalMap &map) const = 0;
    virtual bool addMap(ParlexLocalMap &map) = 0;
    virtual bool updateMap(ParlexLocalMap &map) = 0;
    virtual bool deleteMaps(const std::vector<int> &ids) = 0;
    virtual bool uploadMap(const QString &localFile, const QString &remoteName) = 0;
    virtual void stopUploadMap() = 0;
    virtual MapFileTransState getUploadState() const = 0;
    /// Stores a channel's map fields (map id, position, point1, point2, name, site).
    virtual bool updateChannel(ParlexModifyChannelRequestMessage &request) = 0;
    /// The text of the last failure of a map request or a channel update.
    virtual QString errorText() const = 0;
    virtual int lastErrorCode() const = 0;

signals:
    /// After the port's own successful add (0), delete (1, per map) and modify (3).
    void signalMapInfoChanged(ParlexLocalMap map, ParlexOperatorType operatorType);

protected:
    explicit GisPlatformPort(QObject *parent = nullptr);
};

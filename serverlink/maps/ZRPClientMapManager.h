#pragma once

#include "platform/parlex/generated/ParlexMaps.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "serverlink/CuZRPClientManager.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/maps/MapFileTransState.h"

#include <vector>
#include <QMutex>
#include <QPointF>

// The platform's maps: a cache all map pages share, kept in step by add, modify and delete
// (each change announced by signalMapInfoChanged after the cache changed), the map pictures
// moved through the SDK's file transfer (one upload and one download tracked, with their
// progress), and the integrated-monitoring view as it was last closed.
//
// Requests, transfers and the monitoring view run on the GUI thread; the progress callbacks
// run on the SDK's transfer thread and write the two progress records under a lock, which
// the pages read as copies.
class ZRPClientMapManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    static ZRPClientMapManager *instance();

    // ---- map records ----
    std::vector<ParlexLocalMap> &getMapList();
    bool addMap(ParlexLocalMap &map);
    bool updateMap(ParlexLocalMap &map);
    bool deleteMaps(const std::vector<int> &ids);
    bool getMapById(int id, ParlexLocalMap &map) const;

    // ---- map pictures ----
    bool uploadMap(const QString &localFile, const QString &remoteName);
    bool stopUploadMap();
    bool downloadMap(const QString &localFile, const QString &remoteName);
    bool stopDownloadMap();
    MapFileTransState getUploadState() const;
    MapFileTransState getDownloadState() const;

    // ---- monitoring view ----
    void setMonitorViewState(int mapId, QPointF centre, int zoom, ParlexGroup orga,
                             std::vector<int> attendanceGroups);
    bool getMonitorViewState(int &mapId, QPointF &centre, int &zoom, ParlexGroup &orga,
                             std::vector<int> &attendanceGroups) const;

    // Progress callbacks of the SDK (transfer thread); user is the manager.
    static int zrpFileUploadCallbackFun(long handle, long transfer, ZRPFileTransferState state,
                                        long long bytes, void *user);
    static int zrpFileDownloadCallbackFun(long handle, long transfer, ZRPFileTransferState state,
                                          long long bytes, void *user);

signals:
    void signalMapInfoChanged(ParlexLocalMap map, ParlexOperatorType operatorType);

private:
    explicit ZRPClientMapManager(QObject *parent = nullptr);
    void onProgress(bool upload, long transfer, int state, qint64 bytes);

    // Guards the handles and the progress records, which the transfer thread writes.
    mutable QMutex m_mutexTrans;
    long m_lUploadHandle = 0;
    long m_lDownloadHandle = 0;
    bool m_bUploadOpening = false;
    bool m_bDownloadOpening = false;
    MapFileTransState m_objUploadState;
    MapFileTransState m_objDownloadState;

    std::vector<ParlexLocalMap> m_listMaps;

    bool m_bViewSaved = false;
    QPointF m_objViewCentre;
    int m_nViewZoom = 0;
    int m_nViewMapId = 0;
    ParlexGroup m_objViewOrga;
    std::vector<int> m_listViewAttendanceGroups;
};

/*
 * Keeps a cache of the platform's map records and drives one upload and one download of map
 * pictures through the SDK. Record changes go to the platform first; the cache and
 * signalMapInfoChanged follow only once it has accepted them. A transfer is opened under an
 * opening flag, reports its progress through the static callbacks into onProgress, and gives up
 * its handle in the stop call. Handles, flags and progress records are shared with the transfer
 * thread, so they are touched only under m_mutexTrans, which is released around the SDK calls.
 */
#include "serverlink/maps/ZRPClientMapManager.h"

#include "platform/parlex/generated/ParlexMapsMeta.h"
#include "platform/parlex/generated/ParlexUsersMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>

ZRPClientMapManager *ZRPClientMapManager::instance()
{
    // Never deleted, so the pointer handed to the SDK as callback user data stays valid for late
    // reports.
    static ZRPClientMapManager *const s_instance = new ZRPClientMapManager();
    return s_instance;
}

ZRPClientMapManager::ZRPClientMapManager(QObject *parent)
    : CuZRPClientManager(parent)
{
    // Qt needs both types registered to carry the arguments of signalMapInfoChanged over a queued
    // connection.
    qRegisterMetaType<ParlexLocalMap>("ParlexLocalMap");
    qRegisterMetaType<ParlexOperatorType>("ParlexOperatorType");
}

// ---- map records ----

std::vector<ParlexLocalMap> &ZRPClientMapManager::getMapList()
{
    // A successful reply replaces the whole cache, so iterators and element references taken
    // earlier become invalid, while the returned reference to the vector stays good. When the
    // request fails, the previously cached list is returned unchanged.
    ParlexGetMapRequestMessage request;
    ParlexGetMapResponseMessage response;
    if (!sendsyncMessage(request, response)) {
        qWarning() << "GetImageParam failed! " << getErrorString();
        return m_listMaps;
    }
    m_listMaps = response.map_list;
    return m_listMaps;
}

bool ZRPClientMapManager::addMap(ParlexLocalMap &map)
{
    ParlexAddMapRequestMessage request;
    request.setMap(map);
    ParlexAddMapResponseMessage response;
    if (!sendsyncMessage(request, response)) {
        qWarning() << "GetImageParam failed! " << getErrorString();
        return false;
    }
    if (response.id < 0) {
        // A refusal the platform reports as a negative id: nothing was added.
        m_nLastErrorCode = response.id;
        qWarning() << "GetImageParam failed! " << getErrorString();
        return false;
    }
    // The id has to be set before the map is cached and announced, because getMapById, updateMap
    // and deleteMaps find records by it. The caller's object receives it as well.
    map.set_id(response.id);
    m_listMaps.push_back(map);
    emit signalMapInfoChanged(map, PARLEX_OPERATOR_ADD);
    return true;
}

bool ZRPClientMapManager::updateMap(ParlexLocalMap &map)
{
    ParlexModifyMapRequestMessage request;
    request.setMap(map);
    ParlexModifyMapResponseMessage response;
    if (!sendsyncMessage(request, response)) {
        qWarning() << "GetImageParam failed! " << getErrorString();
        return false;
    }
    // An id that is not cached changes nothing here, yet the modification is still announced.
    for (ParlexLocalMap &cached : m_listMaps)
        if (cached.get_id() == map.get_id())
            cached = map;
    emit signalMapInfoChanged(map, PARLEX_OPERATOR_MODIFY);
    return true;
}

bool ZRPClientMapManager::deleteMaps(const std::vector<int> &ids)
{
    ParlexDelMapRequestMessage request;
    request.setListID(ids);
    ParlexDelMapResponseMessage response;
    if (!sendsyncMessage(request, response)) {
        qWarning() << "GetImageParam failed! " << getErrorString();
        return false;
    }
    // Ids the cache does not hold are skipped without a signal: with map 4 cached once, the list
    // {4, 4} announces a single deletion.
    for (int id : ids) {
        for (auto it = m_listMaps.begin(); it != m_listMaps.end(); ++it) {
            if (it->get_id() != id)
                continue;
            // A copy, because a receiver that alters the cache can invalidate `it`, which is not
            // used again after the signal.
            const ParlexLocalMap removed = *it;
            emit signalMapInfoChanged(removed, PARLEX_OPERATOR_DELETE);
            // A receiver may have changed the cache meanwhile: remove by id, not by iterator.
            for (auto r = m_listMaps.begin(); r != m_listMaps.end(); ++r) {
                if (r->get_id() == id) {
                    m_listMaps.erase(r);
                    break;
                }
            }
            break;
        }
    }
    return true;
}

// Searches the cache alone and sends no request, so it knows just the maps loaded by getMapList or
// added since. `map` stays untouched when the id is not found.
bool ZRPClientMapManager::getMapById(int id, ParlexLocalMap &map) const
{
    for (const ParlexLocalMap &cached : m_listMaps) {
        if (cached.get_id() == id) {
            map = cached;
            return true;
        }
    }
    return false;
}

// ---- map pictures ----

bool ZRPClientMapManager::uploadMap(const QString &localFile, const QString &remoteName)
{
    {
        QMutexLocker lock(&m_mutexTrans);
        // The handle stays set after the last progress report too; only stopUploadMap clears it,
        // so that call must come before the next upload. The flag covers the time in which the
        // open call has not yet delivered a handle.
        if (m_lUploadHandle != 0 || m_bUploadOpening) {
            qCritical() << "uploadMap failed! file transing";
            return false;
        }
        m_objUploadState = MapFileTransState();
        // QFileInfo gives 0 for a file that does not exist, so a missing file is refused like an
        // empty one.
        const qint64 size = QFileInfo(localFile).size();
        if (size <= 0) {
            qCritical() << "uploadMap failed! fileSize is 0";
            return false;
        }
        // Size and name go in before the open call, because the first report can arrive before
        // that call returns.
        m_objUploadState.m_nFileSize = size;
        m_objUploadState.m_objFileName = localFile;
        m_bUploadOpening = true;
    }
    // The lock is not held during the open call: onProgress takes the same non-recursive mutex, so
    // a report would be stuck until the call had returned.
    long transfer = 0;
    const int rc =
            ZRP_uploadFileOpen(ZrpClient::instance()->getLoginHandle(), localFile.toStdString(),
                               remoteName.toStdString(),
                               &ZRPClientMapManager::zrpFileUploadCallbackFun, this, &transfer);
    m_nLastErrorCode = rc;
    // Clearing the flag and storing the handle under one lock leaves no gap in which onProgress
    // sees neither and drops a valid report.
    QMutexLocker lock(&m_mutexTrans);
    m_bUploadOpening = false;
    if (rc != 0) {
        m_objUploadState = MapFileTransState();
        qWarning() << "ZRP_uploadFileOpen failed! " << rc;
        return false;
    }
    m_lUploadHandle = transfer;
    return true;
}

bool ZRPClientMapManager::stopUploadMap()
{
    long transfer = 0;
    {
        QMutexLocker lock(&m_mutexTrans);
        transfer = m_lUploadHandle;
        // Zeroed before the close, so reports arriving during it no longer match and the record
        // keeps its last values. A second stop finds 0 and closes nothing.
        m_lUploadHandle = 0;
    }
    if (transfer != 0)
        ZRP_uploadFileClose(transfer);
    return true;
}

bool ZRPClientMapManager::downloadMap(const QString &localFile, const QString &remoteName)
{
    {
        QMutexLocker lock(&m_mutexTrans);
        if (m_lDownloadHandle != 0)
            qWarning() << "downloadMap failed! file transing";
        // The running download, if any, is replaced: its progress is no longer tracked.
        m_lDownloadHandle = 0;
        m_objDownloadState = MapFileTransState();
        m_objDownloadState.m_objFileName = localFile;
        m_bDownloadOpening = true;
    }
    long transfer = 0;
    long long size = 0;
    const int rc = ZRP_downloadFileOpen(ZrpClient::instance()->getLoginHandle(),
                                        localFile.toStdString(), remoteName.toStdString(),
                                        &ZRPClientMapManager::zrpFileDownloadCallbackFun, this,
                                        &transfer, &size);
    m_nLastErrorCode = rc;
    QMutexLocker lock(&m_mutexTrans);
    m_bDownloadOpening = false;
    m_lDownloadHandle = transfer;
    if (rc != 0) {
        qWarning() << "ZRP_downloadFileOpen failed! " << rc;
        return false;
    }
    // The total is known only from the open call, so readers can see a size of 0 while bytes are
    // already counted. Just this field is written, to keep progress reported in the meantime.
    m_objDownloadState.m_nFileSize = size;
    return true;
}

bool ZRPClientMapManager::stopDownloadMap()
{
    long transfer = 0;
    {
        QMutexLocker lock(&m_mutexTrans);
        transfer = m_lDownloadHandle;
        m_lDownloadHandle = 0;
    }
    if (transfer != 0)
        ZRP_downloadFileClose(transfer);
    return true;
}

MapFileTransState ZRPClientMapManager::getUploadState() const
{
    // Copying under the lock makes the fields belong to the same report.
    QMutexLocker lock(&m_mutexTrans);
    return m_objUploadState;
}

MapFileTransState ZRPClientMapManager::getDownloadState() const
{
    QMutexLocker lock(&m_mutexTrans);
    return m_objDownloadState;
}

// Accepts a report when its transfer number matches the tracked handle: with handle 7 stored, a
// report for 5 is dropped. With handle 0 and the opening flag set, the number is not compared at
// all.
void ZRPClientMapManager::onProgress(bool upload, long transfer, int state, qint64 bytes)
{
    MapFileTransState copy;
    {
        QMutexLocker lock(&m_mutexTrans);
        const long current = upload ? m_lUploadHandle : m_lDownloadHandle;
        const bool opening = upload ? m_bUploadOpening : m_bDownloadOpening;
        // A transfer that was replaced or stopped no longer writes the progress; while the
        // open call has not returned yet the handle is unknown and its reports count.
        if (transfer != current && !(opening && current == 0))
            return;
        MapFileTransState &record = upload ? m_objUploadState : m_objDownloadState;
        record.m_nFileTransState = state;
        record.m_nTransSize = bytes;
        copy = record;
    }
    // Logs the copy, so the transfer thread does not hold the lock while the text is written.
    qDebug() << (upload ? "zrpFileUploadCallbackFun " : "zrpFileDownloadCallbackFun ")
             << "m_nFileTransState " << copy.m_nFileTransState << "m_nTransSize "
             << copy.m_nTransSize << "m_nFileSize " << copy.m_nFileSize << "m_objFileName "
             << copy.m_objFileName;
}

int ZRPClientMapManager::zrpFileUploadCallbackFun(long, long transfer, ZRPFileTransferState state,
                                                  long long bytes, void *user)
{
    if (user)
        static_cast<ZRPClientMapManager *>(user)->onProgress(true, transfer, state, bytes);
    return 0;
}

int ZRPClientMapManager::zrpFileDownloadCallbackFun(long, long transfer, ZRPFileTransferState state,
                                                    long long bytes, void *user)
{
    if (user)
        static_cast<ZRPClientMapManager *>(user)->onProgress(false, transfer, state, bytes);
    return 0;
}

// ---- monitoring view ----

void ZRPClientMapManager::setMonitorViewState(int mapId, QPointF centre, int zoom, ParlexGroup orga,
                                              std::vector<int> attendanceGroups)
{
    m_nViewMapId = mapId;
    m_objViewCentre = centre;
    m_nViewZoom = zoom;
    m_objViewOrga = orga;
    m_listViewAttendanceGroups = std::move(attendanceGroups);
    m_bViewSaved = true;
}

bool ZRPClientMapManager::getMonitorViewState(int &mapId, QPointF &centre, int &zoom,
                                              ParlexGroup &orga,
                                              std::vector<int> &attendanceGroups) const
{
    // Before the first setMonitorViewState there is no view to restore; the outputs then keep the
    // caller's values.
    if (!m_bViewSaved)
        return false;
    mapId = m_nViewMapId;
    centre = m_objViewCentre;
    zoom = m_nViewZoom;
    orga = m_objViewOrga;
    attendanceGroups = m_listViewAttendanceGroups;
    return true;
}

#include "moc_ZRPClientMapManager.cpp"

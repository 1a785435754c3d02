/*
 * Maps picture names to local and remote paths and runs one polled download at a time.
 * downloadMapFile() starts the transfer through the replaceable operations in m_objOps and then a
 * timer; each tick asks for the state until the transfer ends, fails or stays silent too long. A
 * non-zero m_nTimerId is the mark of a running poll, and the destructor relies on it to close an
 * unfinished transfer. The timer needs an event loop in the object's thread.
 */
#include "gis/files/MapUtil.h"

#include "app/files/PictureCachePath.h"
#include "app/settings/AppConfigHelper.h"
#include "serverlink/maps/ZRPClientMapManager.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QTimerEvent>

namespace {

// A function-local static, so it is constructed on first use and shared by the static path methods
// of every MapUtil.
QString &mapDataDirOverride()
{
    static QString dir;
    return dir;
}

} // namespace

MapUtil::MapUtil(QObject *parent)
    : QObject(parent)
{
    m_objOps.download = [](const QString &local, const QString &remote) {
        return ZRPClientMapManager::instance()->downloadMap(local, remote);
    };
    m_objOps.close = [] { ZRPClientMapManager::instance()->stopDownloadMap(); };
    m_objOps.state = [] { return ZRPClientMapManager::instance()->getDownloadState(); };
    m_objOps.lastCode = [] { return ZRPClientMapManager::instance()->getLastErrorCode(); };
}

MapUtil::~MapUtil()
{
    if (m_nTimerId) {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
        if (m_objOps.close)
            m_objOps.close();
    }
}

void MapUtil::setDataDir(const QString &dir)
{
    mapDataDirOverride() = dir;
}

// The first non-empty base wins: the argument, then the override from setDataDir(), then the
// per-user data folder.
QString MapUtil::getMapsDir(const QString &dataDir)
{
    QString base = dataDir;
    if (base.isEmpty())
        base = mapDataDirOverride();
    if (base.isEmpty())
        base = AppConfigHelper::instance()->getAppDataPath();
    const QString dir = QDir(base).absoluteFilePath(QStringLiteral("maps"));
    if (!QDir(dir).exists())
        QDir().mkpath(dir);
    return dir;
}

QString MapUtil::getMapFilePath(const QString &fileName)
{
    if (fileName.isEmpty())
        return QString();
    return PictureCachePath::inFolder(getMapsDir(), PictureCachePath::platformServer(),
                                      getRemoteMapPath(fileName));
}

// An empty path has to be ruled out, and a folder of that name does not count as a picture.
bool MapUtil::isMapFileExist(const QString &fileName)
{
    const QString path = getMapFilePath(fileName);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString MapUtil::getRemoteMapPath(const QString &fileName)
{
    return QStringLiteral("map/") + fileName;
}

bool MapUtil::downloadMapFile(const QString &fileName)
{
    const QString local = getMapFilePath(fileName);
    const QString remote = getRemoteMapPath(fileName);
    if (local.isEmpty())
        return false; // a name the maps folder refuses is not fetched
    if (m_objOps.download && m_objOps.download(local, remote)) {
        // A second call replaces the running timer, so two timers never poll side by side and the
        // silent count starts afresh for the new transfer.
        if (m_nTimerId)
            killTimer(m_nTimerId);
        m_nTimerId = startTimer(kPollMs);
        m_nSilentPolls = 0;
        return true;
    }
    // A start that fails is reported by the return value alone; downloadFinished() is not emitted.
    if (m_objOps.close)
        m_objOps.close();
    return false;
}

void MapUtil::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_nTimerId)
        checkDownloadState();
}

void MapUtil::checkDownloadState()
{
    const MapFileTransState state = m_objOps.state ? m_objOps.state() : MapFileTransState();
    qDebug() << "trans state changed! "
             << "m_nFileTransState " << state.m_nFileTransState << "m_nTransSize "
             << state.m_nTransSize << "m_nFileSize " << state.m_nFileSize << "m_objFileName "
             << state.m_objFileName;
    // States 1 to 3 keep the poll going, 4 and 5 end it as a success, and anything else, apart
    // from a tolerated 0, ends it as a failure.
    const int s = state.m_nFileTransState;
    if (s >= 1 && s <= 3)
        return;
    // State 0: the transfer has not reported yet (the open call reset it). Waiting for its
    // first report, within limits, keeps a slow start from counting as a failure.
    if (s == 0 && ++m_nSilentPolls < kMaxSilentPolls)
        return;
    // The timer is cleared and the transfer closed before the signal, so a slot connected directly
    // can start the next download from within it.
    killTimer(m_nTimerId);
    m_nTimerId = 0;
    if (m_objOps.close)
        m_objOps.close();
    if (s == 4 || s == 5)
        emit downloadFinished(0);
    else
        emit downloadFinished(m_objOps.lastCode ? m_objOps.lastCode() : -1);
}

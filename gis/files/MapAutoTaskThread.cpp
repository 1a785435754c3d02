/*
 * Unpacks an offline tile package into the tile cache on a worker thread, then deletes the package
 * or marks it so that later runs skip it. startUnzip() takes the package findPackage() offers,
 * posts the unpacking to a worker object living in the thread, and gets the result back through a
 * queued call to unzipFinished(). That step stops the thread before it touches the package file.
 * The posted job works on copies of the paths, so the fields are used only in this object's own
 * thread.
 */
#include "gis/files/MapAutoTaskThread.h"

#include "gis/files/TilePackage.h"
#include "gis/tiles/MapTileSource.h"

#include "app/settings/AppConfigHelper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

namespace {

// Path, size and modification time together identify a package. A newer file put under the same
// name gives a different line, so it counts as not yet installed.
QString stampLine(const QString &package)
{
    const QFileInfo info(package);
    return QStringLiteral("%1\t%2\t%3")
            .arg(info.absoluteFilePath())
            .arg(info.size())
            .arg(info.lastModified().toMSecsSinceEpoch());
}

} // namespace

MapAutoTaskThread::MapAutoTaskThread(QObject *parent, const QString &programDir,
                                     const QString &dataDir, const QString &cacheRoot)
    : IMapTask(parent)
    , m_strProgramDir(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir)
    , m_strDataDir(dataDir.isEmpty() ? AppConfigHelper::instance()->getAppDataPath() : dataDir)
    , m_strCacheRoot(cacheRoot.isEmpty() ? MapTileSource::cacheRoot() : cacheRoot)
    , m_fnRemove([](const QString &path) { return QFile::remove(path); })
{
    m_pThread = new QThread(this);
    m_pWorker = std::make_unique<QObject>();
    m_pWorker->moveToThread(m_pThread);
}

MapAutoTaskThread::~MapAutoTaskThread()
{
    // An unpacking under way is not interrupted: quit() takes effect only once install() has
    // returned to the event loop, so wait() can block for that long. Destroying a QThread that
    // still runs would abort the program.
    if (m_pThread->isRunning()) {
        m_pThread->quit();
        m_pThread->wait();
    }
}

bool MapAutoTaskThread::isRunning() const
{
    return m_pThread->isRunning();
}

QString MapAutoTaskThread::stampFile() const
{
    return QDir(m_strCacheRoot).filePath(QLatin1String(kStampName));
}

bool MapAutoTaskThread::isStamped(const QString &package) const
{
    QFile file(stampFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString line = stampLine(package);
    // Whole lines are compared, so a package whose path merely begins like a stamped one does not
    // match.
    for (const QByteArray &l : file.readAll().split('\n')) {
        if (QString::fromUtf8(l) == line)
            return true;
    }
    return false;
}

void MapAutoTaskThread::stamp(const QString &package)
{
    QByteArray content;
    QFile in(stampFile());
    if (in.open(QIODevice::ReadOnly))
        content = in.readAll();
    in.close();
    if (!content.isEmpty() && !content.endsWith('\n'))
        content += '\n';
    content += stampLine(package).toUtf8() + '\n';
    QDir().mkpath(m_strCacheRoot);
    // QSaveFile replaces the old file only on commit(), so a failed write keeps the earlier
    // stamps.
    QSaveFile out(stampFile());
    if (!out.open(QIODevice::WriteOnly) || out.write(content) < 0 || !out.commit())
        qWarning() << "MapAutoTaskThread: cannot write" << stampFile();
}

QString MapAutoTaskThread::findPackage() const
{
    // The program folder goes first. Only one package is returned per call; one in the data folder
    // waits for a later start if both hold one.
    for (const QString &dir : {m_strProgramDir, m_strDataDir}) {
        const QString path = QDir(dir).filePath(QLatin1String(kPackageName));
        if (QFileInfo(path).isFile() && !isStamped(path))
            return QFileInfo(path).absoluteFilePath();
    }
    return QString();
}

void MapAutoTaskThread::startUnzip()
{
    if (m_pThread->isRunning())
        return;
    const QString package = findPackage();
    // With nothing to install the thread is not started and installed() is not emitted.
    if (package.isEmpty()) {
        if (m_bAutoDelete)
            deleteLater();
        return;
    }
    m_strPackage = package;
    QDir().mkpath(QDir(m_strCacheRoot).filePath(QLatin1String(TilePackage::kSourceName)));
    m_bStarted = true;
    m_pThread->start(QThread::InheritPriority);
    const QString cacheRoot = m_strCacheRoot;
    QMetaObject::invokeMethod(
            m_pWorker.get(),
            [this, package, cacheRoot] {
                QString error;
                const bool ok = TilePackage::install(package, cacheRoot, false, &error);
                if (!ok)
                    qWarning() << "MapAutoTaskThread: offline map package" << package
                               << "not installed:" << error;
                // Queued to this object's thread because unzipFinished() waits for the worker
                // thread to end; run inside that thread, it would wait for itself.
                QMetaObject::invokeMethod(
                        this, [this, ok] { unzipFinished(ok); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
}

void MapAutoTaskThread::unzipFinished(bool ret)
{
    m_pThread->quit();
    m_pThread->wait();
    if (ret && !m_strPackage.isEmpty()) {
        if (!m_fnRemove(m_strPackage)) {
            qWarning() << "MapAutoTaskThread: cannot delete" << m_strPackage
                       << "- marked as installed";
            stamp(m_strPackage);
        }
    }
    emit installed(ret);
    if (m_bAutoDelete)
        deleteLater();
}

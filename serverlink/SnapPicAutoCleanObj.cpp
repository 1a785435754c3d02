/*
 * Removes files past their save period from a folder tree in two passes: a recursive scan collects
 * the expired paths, then the list is deleted. The clock and the file-time reader are replaceable
 * functions. setCleanParams() must supply the folder before a run starts.
 */
#include "serverlink/SnapPicAutoCleanObj.h"

#include "app/core/AppConfigHooks.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

SnapPicAutoCleanObj::SnapPicAutoCleanObj(QObject *parent)
    : QObject(parent)
{
    // Passing null installs the defaults, so a scan does not call an empty function.
    setClock(nullptr);
    setFileTimeReader(nullptr);
}

void SnapPicAutoCleanObj::setCleanParams(const QString &folder, int saveDays)
{
    m_strFolder = folder;
    m_nSaveDays = saveDays;
}

void SnapPicAutoCleanObj::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
}

void SnapPicAutoCleanObj::setFileTimeReader(FileTimeReader reader)
{
    m_fileTime =
            reader ? std::move(reader) : FileTimeReader(&SnapPicAutoCleanObj::fileCreationTime);
}

QString SnapPicAutoCleanObj::defaultFolder()
{
    return AppConfigHooks::appDataPath() + QStringLiteral("/snap/pic/snap/");
}

QDateTime SnapPicAutoCleanObj::fileCreationTime(const QString &path)
{
    const QFileInfo info(path);
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.lastModified();
}

bool SnapPicAutoCleanObj::startCleanSnapPic()
{
    if (!QDir(m_strFolder).exists()) {
        emit signalFinished(false);
        return false;
    }
    // A period of 0 would expire nearly every existing file, so at least one day is kept.
    if (m_nSaveDays < 1)
        m_nSaveDays = 1;
    m_listFiles.clear();
    // The clock is read once, giving the whole tree the same cut-off however long the scan takes.
    scanFolder(m_strFolder, m_clock());
    int removed = 0;
    for (const QString &file : qAsConst(m_listFiles))
        if (QFile::remove(file))
            ++removed;
    if (!m_listFiles.isEmpty())
        qInfo() << QStringLiteral("cleaned up %1 snap pics, failed %2, saveday %3")
                           .arg(removed)
                           .arg(m_listFiles.size() - removed)
                           .arg(m_nSaveDays);
    // True means the run completed; files that could not be deleted show only in the logged count.
    emit signalFinished(true);
    return true;
}

void SnapPicAutoCleanObj::scanFolder(const QString &folder, const QDateTime &now)
{
    QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                    QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &entry : entries) {
        // Linked folders are not entered, so a link cannot lead the clean-up outside the tree or
        // into a loop. They are not files either and so stay.
        if (entry.isDir() && !entry.isSymLink()) {
            scanFolder(entry.absoluteFilePath(), now);
        } else if (entry.isFile()) {
            const QString path = entry.absolutePath() + QLatin1Char('/') + entry.fileName();
            // With 7 days, a file from 1 March 10:00 expires just after 8 March 10:00; at that
            // exact moment it is still kept.
            if (m_fileTime(path).addDays(m_nSaveDays) < now)
                m_listFiles.append(path);
        }
    }
}

#include "moc_SnapPicAutoCleanObj.cpp"

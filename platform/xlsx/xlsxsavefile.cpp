#include "platform/xlsx/xlsxsavefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace QXlsx {

SaveFile::SaveFile(const QString &target)
    : m_strTarget(resolveTarget(target))
{
}

QString SaveFile::resolveTarget(const QString &path)
{
    // As many links as the system itself follows; a loop of links is left as it is.
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink(); ++hops) {
        if (hops == 40)
            return path;
        info = QFileInfo(info.symLinkTarget());
    }
    return info.filePath();
}

bool SaveFile::closeWorkbook(lxw_workbook *workbook, std::FILE *rows)
{
    // Rows that could not be written (no room left) must not pass for a complete workbook.
    errno = 0;
    const bool rowsLost = rows && (std::fflush(rows) != 0 || std::ferror(rows));
    const int rowsError = errno;
    errno = 0;
    const lxw_error rc = workbook_close(workbook);
    const int error = errno; // of the write that failed, before anything else is called
    if (rowsLost)
        writeFailed(rowsError, LXW_NO_ERROR);
    else if (rc != LXW_NO_ERROR)
        writeFailed(error, rc);
    else
        return true;
    discard();
    return false;
}

void SaveFile::writeFailed(int error, int rc)
{
    m_bDiskFull = error == ENOSPC || error == EDQUOT;
    const QString what = rc == LXW_NO_ERROR ? QStringLiteral("the rows could not be written")
                                            : QString::fromUtf8(lxw_strerror(lxw_error(rc)));
    if (m_bDiskFull)
        m_strError = QStringLiteral("no space left on the device (%1)").arg(m_strTarget);
    else if (error != 0)
        m_strError =
                QStringLiteral("%1 (%2)").arg(what, QString::fromLocal8Bit(std::strerror(error)));
    else
        m_strError = what;
}

SaveFile::~SaveFile()
{
    discard();
}

bool SaveFile::create()
{
    discard();
    m_strError.clear();
    m_bDiskFull = false;
    const QFileInfo target(m_strTarget);
    if (m_strTarget.isEmpty() || !target.dir().exists()) {
        m_strError = QStringLiteral("no folder for %1").arg(m_strTarget);
        return false;
    }
    if (target.isDir()) {
        m_strError = QStringLiteral("%1 is a folder").arg(m_strTarget);
        return false;
    }
    // A unique name beside the target: the rename over it then stays on one file system.
    QTemporaryFile probe(
            target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    probe.setAutoRemove(false);
    if (!probe.open()) {
        m_strError = QStringLiteral("cannot write in %1: %2")
                             .arg(target.absolutePath(), probe.errorString());
        return false;
    }
    m_strTemp = probe.fileName();
    return true;
}

QByteArray SaveFile::tempPath() const
{
    return QFile::encodeName(m_strTemp);
}

QByteArray SaveFile::folderPath() const
{
    return QFile::encodeName(QFileInfo(m_strTarget).absolutePath());
}

bool SaveFile::commit()
{
    if (m_strTemp.isEmpty()) {
        m_strError = QStringLiteral("nothing written for %1").arg(m_strTarget);
        return false;
    }
    const QFileInfo target(m_strTarget);
    // Keep the permissions of the file we replace; a new file gets the usual ones.
    QFile::setPermissions(m_strTemp,
                          target.exists() ? QFile::permissions(target.absoluteFilePath())
                                          : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                          QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    if (std::rename(tempPath().constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        m_strError = QStringLiteral("cannot replace %1: %2")
                             .arg(m_strTarget, QString::fromLocal8Bit(std::strerror(errno)));
        discard();
        return false;
    }
    m_strTemp.clear();
    return true;
}

void SaveFile::discard()
{
    if (m_strTemp.isEmpty())
        return;
    QFile::remove(m_strTemp);
    m_strTemp.clear();
}

} // namespace QXlsx

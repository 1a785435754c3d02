#include "platform/xlsx/xlsxsavefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace QXlsx {

SaveFile::SaveFile(const QString &target)
    : m_strTarget(target)
{
}

SaveFile::~SaveFile()
{
    discard();
}

bool SaveFile::create()
{
    discard();
    m_strError.clear();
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

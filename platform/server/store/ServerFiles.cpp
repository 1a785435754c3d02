#include "platform/server/store/ServerFiles.h"

#include <sys/stat.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

bool ServerFiles::secure(const QString &dir, QString *error)
{
    ::umask(077);
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(dir);
        return false;
    }
    const auto dirMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto fileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    bool ok = QFile::setPermissions(dir, dirMode);
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        ok = QFile::setPermissions(info.filePath(), info.isDir() ? dirMode : fileMode) && ok;
    }
    if (!ok && error)
        *error = QStringLiteral("cannot make %1 owner-only").arg(dir);
    return ok;
}

bool ServerFiles::writePrivate(const QString &path, const QByteArray &content, QString *error)
{
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) &&
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        f.write(content) == content.size() && f.commit())
        return true;
    if (error)
        *error = QStringLiteral("cannot write %1").arg(path);
    return false;
}

bool ServerFiles::read(const QString &path, QByteArray &content, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    content = f.readAll();
    return true;
}

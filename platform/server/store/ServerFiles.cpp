/*
 * Restricts a data folder to its owner and writes or replaces files so that a failure leaves no
 * half-written target. The functions share no state; they return false on failure and fill the
 * error text only when the caller passes one. replaceDurably expects a temporary already written
 * and syncs both it and the target's folder through syncPath.
 */
#include "platform/server/store/ServerFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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
        // Setting permissions follows a link, so a link leading out of the folder would change the
        // mode of a file elsewhere.
        if (info.isSymLink())
            continue;
        // The call stands before "&& ok" so that one failing entry does not stop the rest from
        // being restricted.
        ok = QFile::setPermissions(info.filePath(), info.isDir() ? dirMode : fileMode) && ok;
    }
    if (!ok && error)
        *error = QStringLiteral("cannot make %1 owner-only").arg(dir);
    return ok;
}

bool ServerFiles::writePrivate(const QString &path, const QByteArray &content, QString *error)
{
    // The mode is set before any content goes in. Unless commit succeeds, QSaveFile drops its
    // temporary and the old file stays.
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

namespace server_files {
/// fsync of a file or folder by name.
bool syncPath(const QByteArray &path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    int r = 0;
    do {
        r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    ::close(fd);
    return r == 0;
}
} // namespace server_files

bool ServerFiles::replaceDurably(const QString &temporary, const QString &target, QString *error)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    auto fail = [&](const char *what, bool renamed) {
        // errno is saved first, since unlink and the string calls may overwrite it.
        const int code = errno;
        if (!renamed)
            ::unlink(from.constData());
        if (error)
            *error = QStringLiteral("cannot %1 %2: %3")
                             .arg(QLatin1String(what), target,
                                  QString::fromLocal8Bit(std::strerror(code)));
        return false;
    };
    // Synced before the rename: otherwise a power loss could leave the target's name on content
    // that never reached the disk.
    if (!server_files::syncPath(from, O_RDONLY))
        return fail("write", false);
    if (::rename(from.constData(), to.constData()) != 0)
        return fail("replace", false);
    // The target is already the new file here and the temporary's name is gone, so this failure
    // returns false without unlinking.
    if (!server_files::syncPath(folder, O_RDONLY | O_DIRECTORY))
        return fail("record the folder entry of", true);
    return true;
}

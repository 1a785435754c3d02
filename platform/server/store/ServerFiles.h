#pragma once
// Owner-only files of the data folder: the folder is 0700 and every file in it 0600,
// whatever the process's umask.

#include <QByteArray>
#include <QString>

class ServerFiles
{
public:
    /// Sets the umask to 077 for this process, creates dir when missing and makes it and
    /// everything below owner-only.
    static bool secure(const QString &dir, QString *error);
    /// Writes a file atomically with mode 0600.
    static bool writePrivate(const QString &path, const QByteArray &content, QString *error);
    static bool read(const QString &path, QByteArray &content, QString *error);
    /// Puts a written file in place of `target` so that a power loss or a crash leaves either
    /// the old file or the whole new one: the new one's content reaches the disk, it is renamed
    /// over the old one in one step, and the folder's new entry reaches the disk too. The
    /// temporary goes when it fails.
    static bool replaceDurably(const QString &temporary, const QString &target, QString *error);
};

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
};

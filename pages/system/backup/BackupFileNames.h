#pragma once

#include <QString>

// Names of backup files on both sides. Server-side names separate folders with '\'; local
// paths use the platform's own separator. A name taken from the server never chooses the
// local folder: only its last part is used, and a last part that names no file is refused.
class BackupFileNames
{
public:
    /// The part after the last '\' or '/'; empty when that part is empty, "." or "..".
    static QString baseName(const QString &name);
    /// The base name of `remote` inside `folder`; empty when either is unusable.
    static QString localPath(const QString &folder, const QString &remote);
    /// Server-side name of an archive uploaded for a restore: "ParlexDatabase\<file name>";
    /// empty when the local path names no file.
    static QString uploadName(const QString &localPath);
};

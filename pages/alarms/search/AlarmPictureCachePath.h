#pragma once

#include <QString>

// Where a picture of an analysis server is kept on this machine: inside the picture cache,
// named after the server and the base name of the server's picture name, so that a server
// name can neither reach outside the cache nor collide with the same name on another server.
class AlarmPictureCachePath
{
public:
    // Empty when the name has no usable base name.
    static QString localPath(const QString &cacheDir, const QString &serverUid,
                             const QString &remoteName);
    static QString localPath(const QString &serverUid, const QString &remoteName);
};

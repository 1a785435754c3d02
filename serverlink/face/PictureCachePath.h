#pragma once

#include <QString>

// Where a picture fetched from the platform or from an analysis server is kept on this machine.
// The names come from the servers, so none may reach outside the picture cache folder
// (ZRPClientAIManager::getPicCacheDir): every page that downloads pictures names its local
// files through here.
class PictureCachePath
{
public:
    // A picture of an analysis server: the server's uid and the base name of the server's
    // picture name, both reduced to safe characters, so that equal names of two servers do not
    // meet. Empty when the name has no usable base name.
    static QString forServer(const QString &cacheDir, const QString &serverUid,
                             const QString &remoteName);
    static QString forServer(const QString &serverUid, const QString &remoteName);

    // A picture of the platform: the cache folder followed by the server's relative path, its
    // folders kept (so the remote name still finds its local copy). Empty when the path is
    // absolute, climbs out of the cache (".."), holds control characters or names no file.
    static QString forPlatform(const QString &cacheDir, const QString &remotePath);
    static QString forPlatform(const QString &remotePath);
};

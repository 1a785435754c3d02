#pragma once

#include <QString>

// Where the access-control pages keep pictures: the local picture cache, named by the remote
// file names the platform gives, and the register folder that every upload is copied into
// first ("smart-device/register/<package>/<n>.<suffix>").
//
// Remote names come from the platform and are checked before they are joined to the cache
// folder: a name that is absolute, climbs out with "..", or holds a drive or NUL gives no
// path at all, so nothing is read or written outside the cache.
class AcsPictureStore
{
public:
    static const QString kRegisterPrefix;
    static const QString kDefaultPackage;

    // The cache path of a remote name; empty when the name is empty or unsafe.
    static QString cachePath(const QString &remoteName);
    static QString cachePathIn(const QString &cacheDir, const QString &remoteName);
    // Copies a picture into the register folder (package "defaultPackage"): the remote name
    // to upload it under and the local copy. False when the source is missing or the copy
    // failed.
    static bool registerCopy(const QString &source, QString &remoteName, QString &localPath);
    static bool registerCopyIn(const QString &cacheDir, const QString &source, QString &remoteName,
                               QString &localPath);
};

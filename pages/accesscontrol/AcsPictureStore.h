#pragma once

#include <QString>

// The register folder of the access-control pages, that every upload is copied into first
// ("smart-device/register/<package>/<n>.<suffix>" in the picture cache). Pictures fetched from
// the platform are kept where PictureCachePath::forPlatform says.
class AcsPictureStore
{
public:
    static const QString kRegisterPrefix;
    static const QString kDefaultPackage;

    // Copies a picture into the register folder (package "defaultPackage"): the remote name
    // to upload it under and the local copy. False when the source is missing or the copy
    // failed.
    static bool registerCopy(const QString &source, QString &remoteName, QString &localPath);
    static bool registerCopyIn(const QString &cacheDir, const QString &source, QString &remoteName,
                               QString &localPath);
};

#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// Scaling of face pictures on disk before an import: the shorter side to at most 300 pixels,
// the unscaled file kept in a "backup" folder beside it. A picture is rewritten only once its
// backup exists from this very pass, so no original is ever lost; a picture already small
// enough is left as it is.
class PictureScaling
{
public:
    static constexpr int kShortSide = 300;

    enum Result {
        Scaled,
        AlreadySmall,
        Missing,
        NotAPicture,
        ScaleFailed,
        BackupFailed,
        SaveFailed
    };

    // The size a picture of `size` is written at.
    static QSize targetSize(const QSize &size);
    // Scales the picture at `path` in place; anything but Scaled and AlreadySmall is a failure
    // and leaves the file as it was.
    static Result scaleInPlace(const QString &path);
    static bool isFailure(Result r) { return r != Scaled && r != AlreadySmall; }
    // The folder's readable "*.jpg" and "*.png" files (any case), sorted by name, as paths.
    static QStringList pictureFiles(const QString &folder);
};

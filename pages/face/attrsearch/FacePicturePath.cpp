/*
 * Derives the names of an export's picture folder and further workbooks from the chosen path by
 * string work alone, without touching the disk.
 */
#include "pages/face/attrsearch/FacePicturePath.h"

QString FacePicturePath::pictureFolder(const QString &workbookPath)
{
    const int slash = workbookPath.lastIndexOf(QLatin1Char('/'));
    return workbookPath.left(slash + 1) + QStringLiteral("pic");
}

QString FacePicturePath::numberedWorkbook(const QString &path, int k)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A '.' in a folder name does not count: "/a.b/list" with k = 1 gives "/a.b/list_1.xlsx".
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + QStringLiteral("_%1.xlsx").arg(k);
}

#pragma once

#include <QString>

// Where a picture named by a server goes on this computer: below a folder (the export's "pic"
// folder beside its workbook, or the picture cache), at the picture's name from its first '/'
// on. A name that would leave the folder (a ".." part, a drive or a back-slash) is refused, so a
// hostile name writes nothing outside it; a name without '/' is taken whole.
class FacePicturePath
{
public:
    // The local file of `url` below `folder`; false (and `out` empty) for a refused name.
    static bool localPath(const QString &folder, const QString &url, QString &out);
    // The "pic" folder beside a workbook: the path cut after its last '/' followed by "pic".
    static QString pictureFolder(const QString &workbookPath);
    // The local file of a picture below the picture cache; empty for a refused name.
    static QString cachePath(const QString &url);
    // Further workbook files of one export: the path cut before the '.' of its file name,
    // "_k" and ".xlsx" (a path whose file name has no '.' gets "_k.xlsx" appended).
    static QString numberedWorkbook(const QString &path, int k);
};

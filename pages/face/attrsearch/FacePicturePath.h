#pragma once

#include <QString>

// Files of a workbook export: the "pic" folder beside the workbook that holds its pictures
// (each named by PictureCachePath within it) and the further workbooks of a large export.
class FacePicturePath
{
public:
    // The "pic" folder beside a workbook: the path cut after its last '/' followed by "pic".
    static QString pictureFolder(const QString &workbookPath);
    // Further workbook files of one export: the path cut before the '.' of its file name,
    // "_k" and ".xlsx" (a path whose file name has no '.' gets "_k.xlsx" appended).
    static QString numberedWorkbook(const QString &path, int k);
};

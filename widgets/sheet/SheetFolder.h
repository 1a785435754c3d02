#pragma once

#include <QString>

// Where workbooks (templates, exports, import results) are proposed by default: the
// program's folder when it is writable, otherwise the user's documents folder (the home
// folder when there is none). The program's folder is usually read-only on Linux.
class SheetFolder
{
public:
    static QString outputFolder();
    // The user's documents folder (the home folder when there is none).
    static QString userFolder();
    // The rule itself: programFolder when a file can be made there, else fallback.
    static QString outputFolderFor(const QString &programFolder, const QString &fallback);
};

#pragma once

#include <QString>

// Folders for workbooks. File dialogs start where FileDialogFolder says (the folder last used
// for workbooks, else the user's documents folder), never in the program's folder.
class SheetFolder
{
public:
    // The user's documents folder (the home folder when there is none).
    static QString userFolder();
    // The rule itself: programFolder when a file can be made there, else fallback.
    static QString outputFolderFor(const QString &programFolder, const QString &fallback);
};

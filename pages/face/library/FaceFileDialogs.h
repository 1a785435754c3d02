#pragma once

#include "widgets/sheet/ExcelSaveResult.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The file questions of the face library dialogs, answered by the system dialogs unless a
// test has put its own answers in their place. The dialogs start where FileDialogFolder says:
// the folder last used for workbooks, pictures or folders, else the user's documents folder.
class FaceFileDialogs
{
public:
    using SaveChooser = std::function<QString(const QString &title, const QString &proposed)>;
    using OpenChooser = std::function<QStringList(const QString &title, const QString &filter)>;
    using FolderChooser = std::function<QString(const QString &title)>;

    static QString saveFile(QWidget *parent, const QString &title, const QString &proposed,
                            const QString &filter);
    static QString openFile(QWidget *parent, const QString &title, const QString &filter);
    static QStringList openFiles(QWidget *parent, const QString &title, const QString &filter);
    static QString folder(QWidget *parent, const QString &title);
    static QString documentsFolder();
    // Copies `source` over `target` (the question to replace it was asked by the dialog); an
    // existing target stays as it was when the copy fails.
    static bool replaceWith(const QString &source, const QString &target);
    // Asks where the result workbook of an import goes (proposed in the documents folder under
    // its own name) and copies `resultPath` there: the file written, or why not (no file
    // named when the question was cancelled).
    static ExcelSaveResult saveImportResult(QWidget *parent, const QString &resultPath);

    static void setSaveChooser(SaveChooser chooser);
    static void setOpenChooser(OpenChooser chooser);
    static void setFolderChooser(FolderChooser chooser);
};

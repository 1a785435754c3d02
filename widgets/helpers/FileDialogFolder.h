#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The folder a file dialog starts in: the folder last chosen in a dialog for the same kind of
// file, else the user's documents folder (the home folder when there is none). Never the
// program's folder, where a dialog given an empty or missing folder would open.
// A call site names its kind when it asks where to start, and hands the dialog's answer to
// keep.
class FileDialogFolder
{
public:
    enum Kind {
        Workbook, // spreadsheets: imports, exports, templates, import results
        Picture, // single pictures: faces, snapshots, maps, QR codes
        Folder, // folders chosen as folders: picture folders, download folders
        Report, // printed reports (PDF)
        Package, // firmware and upgrade packages
        Archive, // the platform's backups, read back by a restore
    };

    // Where a dialog for files of `kind` starts.
    static QString start(Kind kind);
    // `fileName` in that folder: the proposal of a save dialog.
    static QString proposal(Kind kind, const QString &fileName);
    // Notes the folder of what was chosen (the folder itself for Folder, else the folder of the
    // file) as the next start of `kind`, and hands `chosen` back unchanged; an empty answer
    // (the dialog cancelled) notes nothing.
    static QString keep(Kind kind, const QString &chosen);
    static QStringList keep(Kind kind, const QStringList &chosen);

    // The dialogs themselves, started where `kind` starts (a save dialog at `proposed`, which
    // callers build with proposal) and keeping the folder of what was chosen.
    static QString openFile(QWidget *parent, Kind kind, const QString &title,
                            const QString &filter = QString());
    static QStringList openFiles(QWidget *parent, Kind kind, const QString &title,
                                 const QString &filter);
    static QString saveFile(QWidget *parent, Kind kind, const QString &title,
                            const QString &proposed, const QString &filter);
    static QString existingFolder(QWidget *parent, const QString &title);

    // The user's documents folder, or the home folder when there is none.
    static QString documentsFolder();
    // Forgets every kept folder.
    static void reset();
};

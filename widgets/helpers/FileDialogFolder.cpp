/*
 * Remembers the folder last chosen for each kind of file and runs the Qt file dialogs with it. The
 * open and folder dialogs begin at start, while saveFile begins at the path its caller proposes;
 * the answers all go through keep, which notes the folder. The notes live in one table shared by
 * the whole process, guarded by a mutex and held in memory only, so a new run begins at the
 * documents folder again.
 */
#include "widgets/helpers/FileDialogFolder.h"

#include "app/events/NestedEventLoop.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

namespace {

struct KeptFolders
{
    QMutex mutex;
    QHash<int, QString> folders;
};

KeptFolders &kept()
{
    static KeptFolders k;
    return k;
}

} // namespace

QString FileDialogFolder::documentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() || !QFileInfo(docs).isDir() ? QDir::homePath() : docs;
}

QString FileDialogFolder::start(Kind kind)
{
    QString folder;
    {
        // The lock covers only the lookup, so the disk check below does not hold up other callers.
        // A kind with nothing kept yet gives an empty string.
        QMutexLocker lock(&kept().mutex);
        folder = kept().folders.value(kind);
    }
    // A kept folder removed since is not offered: the dialog would fall back to the
    // program's folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : documentsFolder();
}

QString FileDialogFolder::proposal(Kind kind, const QString &fileName)
{
    return QDir(start(kind)).filePath(fileName);
}

QString FileDialogFolder::keep(Kind kind, const QString &chosen)
{
    if (chosen.isEmpty())
        return chosen;
    const QFileInfo info(QDir::fromNativeSeparators(chosen));
    // A file leaves its parent folder: /home/a/list.xlsx kept as Workbook notes /home/a, while
    // /home/a/pics kept as Folder notes /home/a/pics itself.
    const QString folder = kind == Folder ? info.absoluteFilePath() : info.absolutePath();
    QMutexLocker lock(&kept().mutex);
    kept().folders.insert(kind, QDir::cleanPath(folder));
    return chosen;
}

QStringList FileDialogFolder::keep(Kind kind, const QStringList &chosen)
{
    // The first path stands for the whole selection; a cancelled dialog gives an empty list, and
    // the earlier folder stays.
    if (!chosen.isEmpty())
        keep(kind, chosen.constFirst());
    return chosen;
}

QString FileDialogFolder::openFile(QWidget *parent, Kind kind, const QString &title,
                                   const QString &filter)
{
    NestedEventLoop::Scope nested;
    return keep(kind, QFileDialog::getOpenFileName(parent, title, start(kind), filter));
}

QStringList FileDialogFolder::openFiles(QWidget *parent, Kind kind, const QString &title,
                                        const QString &filter)
{
    NestedEventLoop::Scope nested;
    return keep(kind, QFileDialog::getOpenFileNames(parent, title, start(kind), filter));
}

QString FileDialogFolder::saveFile(QWidget *parent, Kind kind, const QString &title,
                                   const QString &proposed, const QString &filter)
{
    NestedEventLoop::Scope nested;
    return keep(kind, QFileDialog::getSaveFileName(parent, title, proposed, filter));
}

QString FileDialogFolder::existingFolder(QWidget *parent, const QString &title)
{
    NestedEventLoop::Scope nested;
    return keep(Folder,
                QFileDialog::getExistingDirectory(parent, title, start(Folder),
                                                  QFileDialog::ShowDirsOnly |
                                                          QFileDialog::DontResolveSymlinks));
}

void FileDialogFolder::reset()
{
    QMutexLocker lock(&kept().mutex);
    kept().folders.clear();
}

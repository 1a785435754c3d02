/*
 * Asks the operator for files and folders and stores import results where they choose. Each
 * question goes to a replaceable chooser if one is set, else to FileDialogFolder, and the save and
 * open answers are returned with forward slashes. saveImportResult joins the parts: it asks for a
 * target, checks it and has replaceWith copy the workbook there. An empty path or list means that
 * nothing was chosen.
 */
#include "pages/face/library/FaceFileDialogs.h"

#include "pages/face/library/FaceLibTr.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/sheet/ExcelHelper.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

struct FaceChoosers
{
    FaceFileDialogs::SaveChooser save;
    FaceFileDialogs::OpenChooser open;
    FaceFileDialogs::FolderChooser folder;
};

// One set of choosers for the whole process, created on first use. A chooser stays in force for
// every later dialog until it is replaced.
FaceChoosers &faceChoosers()
{
    static FaceChoosers c;
    return c;
}

// Workbooks are opened with a workbook filter; every other file chosen here is a picture.
FileDialogFolder::Kind kindOfFilter(const QString &filter)
{
    // The test for .xls matches .xlsx as well, so both workbook formats share one remembered
    // folder.
    return filter.contains(QLatin1String(".xls")) ? FileDialogFolder::Workbook
                                                  : FileDialogFolder::Picture;
}

} // namespace

QString FaceFileDialogs::saveFile(QWidget *parent, const QString &title, const QString &proposed,
                                  const QString &filter)
{
    // The chooser gets neither the parent nor the filter, so it has to return a name with the
    // right suffix itself.
    QString path = faceChoosers().save
            ? faceChoosers().save(title, proposed)
            : FileDialogFolder::saveFile(parent, FileDialogFolder::Workbook, title, proposed,
                                         filter);
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString FaceFileDialogs::openFile(QWidget *parent, const QString &title, const QString &filter)
{
    // Takes the first of the chosen files; value(0) gives an empty string when the list is empty,
    // where indexing would be out of range.
    return openFiles(parent, title, filter).value(0);
}

QStringList FaceFileDialogs::openFiles(QWidget *parent, const QString &title, const QString &filter)
{
    QStringList files = faceChoosers().open
            ? faceChoosers().open(title, filter)
            : FileDialogFolder::openFiles(parent, kindOfFilter(filter), title, filter);
    for (QString &f : files)
        f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return files;
}

QString FaceFileDialogs::folder(QWidget *parent, const QString &title)
{
    if (faceChoosers().folder)
        return faceChoosers().folder(title);
    return FileDialogFolder::existingFolder(parent, title);
}

QString FaceFileDialogs::documentsFolder()
{
    return FileDialogFolder::documentsFolder();
}

bool FaceFileDialogs::replaceWith(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes to a temporary file and puts it in the target's place only on commit, which
    // is what keeps the old target on failure.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        // Copies in blocks, so a large workbook is not held in memory: 150 KiB go as 64, 64 and
        // 22.
        const QByteArray chunk = in.read(64 * 1024);
        // An empty block before the end of the source means a read error, and a short write a
        // failed one; both give up the copy.
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

// An empty function brings the system dialog back; the same holds for the other two setters.
void FaceFileDialogs::setSaveChooser(SaveChooser chooser)
{
    faceChoosers().save = std::move(chooser);
}

void FaceFileDialogs::setOpenChooser(OpenChooser chooser)
{
    faceChoosers().open = std::move(chooser);
}

void FaceFileDialogs::setFolderChooser(FolderChooser chooser)
{
    faceChoosers().folder = std::move(chooser);
}

ExcelSaveResult FaceFileDialogs::saveImportResult(QWidget *parent, const QString &resultPath)
{
    // The proposal keeps the result's own name and changes only the last suffix: result.1.tmp
    // becomes result.1.xlsx.
    const QString target =
            saveFile(parent, faceTr("TK_SaveImportResult"),
                     FileDialogFolder::proposal(FileDialogFolder::Workbook,
                                                QFileInfo(resultPath).completeBaseName() +
                                                        QStringLiteral(".xlsx")),
                     QStringLiteral("*.xlsx"));
    if (target.isEmpty())
        return ExcelSaveResult();
    // The result is a workbook already: a copy, under a name that says what it is.
    ExcelSaveResult checked = ExcelHelper::checkTarget(target);
    if (!checked)
        return checked;
    if (!replaceWith(resultPath, target)) {
        qDebug() << "save import result fail" << target;
        return ExcelSaveResult::failed(target, ExcelSaveResult::NotSaved);
    }
    qDebug() << "save import result success" << target;
    return ExcelSaveResult::saved(target);
}

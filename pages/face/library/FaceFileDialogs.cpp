#include "pages/face/library/FaceFileDialogs.h"

#include "pages/face/library/FaceLibTr.h"
#include "widgets/sheet/ExcelHelper.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

struct FaceChoosers
{
    FaceFileDialogs::SaveChooser save;
    FaceFileDialogs::OpenChooser open;
    FaceFileDialogs::FolderChooser folder;
};

FaceChoosers &faceChoosers()
{
    static FaceChoosers c;
    return c;
}

} // namespace

QString FaceFileDialogs::saveFile(QWidget *parent, const QString &title, const QString &proposed,
                                  const QString &filter)
{
    QString path = faceChoosers().save
            ? faceChoosers().save(title, proposed)
            : QFileDialog::getSaveFileName(parent, title, proposed, filter);
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString FaceFileDialogs::openFile(QWidget *parent, const QString &title, const QString &filter)
{
    return openFiles(parent, title, filter).value(0);
}

QStringList FaceFileDialogs::openFiles(QWidget *parent, const QString &title, const QString &filter)
{
    QStringList files = faceChoosers().open
            ? faceChoosers().open(title, filter)
            : QFileDialog::getOpenFileNames(parent, title, documentsFolder(), filter);
    for (QString &f : files)
        f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return files;
}

QString FaceFileDialogs::folder(QWidget *parent, const QString &title)
{
    if (faceChoosers().folder)
        return faceChoosers().folder(title);
    return QFileDialog::getExistingDirectory(parent, title, documentsFolder(),
                                             QFileDialog::ShowDirsOnly |
                                                     QFileDialog::DontResolveSymlinks);
}

QString FaceFileDialogs::documentsFolder()
{
    // A user without a documents folder gets the home folder, not the program's folder a
    // file dialog would fall back to.
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() || !QDir(docs).exists() ? QDir::homePath() : docs;
}

bool FaceFileDialogs::replaceWith(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(64 * 1024);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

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
    const QString target =
            saveFile(parent, faceTr("TK_SaveImportResult"),
                     documentsFolder() + QLatin1Char('/') +
                             QFileInfo(resultPath).completeBaseName() + QStringLiteral(".xlsx"),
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

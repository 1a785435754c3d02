#include "widgets/sheet/SheetFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QString SheetFolder::outputFolderFor(const QString &programFolder, const QString &fallback)
{
    if (programFolder.isEmpty() || !QFileInfo(programFolder).isDir())
        return fallback;
    QTemporaryFile probe(QDir(programFolder).filePath(QStringLiteral(".kt_probe_XXXXXX")));
    return probe.open() ? programFolder : fallback;
}

QString SheetFolder::userFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString SheetFolder::outputFolder()
{
    return outputFolderFor(QCoreApplication::applicationDirPath(), userFolder());
}

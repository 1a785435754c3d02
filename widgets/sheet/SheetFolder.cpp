#include "widgets/sheet/SheetFolder.h"

#include "widgets/helpers/FileDialogFolder.h"

#include <QDir>
#include <QFileInfo>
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
    return FileDialogFolder::documentsFolder();
}

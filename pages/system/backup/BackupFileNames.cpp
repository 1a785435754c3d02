/*
 * Reduces a path to its last part and builds a local path or a server-side name from it, giving an
 * empty string when no usable file name is left.
 */
#include "pages/system/backup/BackupFileNames.h"

#include <QDir>

QString BackupFileNames::baseName(const QString &name)
{
    // A missing separator gives -1, so "a.zip" is kept whole from position 0, while "x\y/b.zip" is
    // cut at 3 and gives "b.zip".
    const int cut = qMax(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    const QString base = name.mid(cut + 1).trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..") ||
        base.contains(QLatin1Char('\0')))
        return QString();
    return base;
}

QString BackupFileNames::localPath(const QString &folder, const QString &remote)
{
    const QString base = baseName(remote);
    const QString dir = folder.trimmed();
    if (base.isEmpty() || dir.isEmpty())
        return QString();
    return QDir::cleanPath(QDir(QDir::fromNativeSeparators(dir)).filePath(base));
}

QString BackupFileNames::uploadName(const QString &localPath)
{
    const QString base = baseName(localPath);
    return base.isEmpty() ? QString() : QStringLiteral("ParlexDatabase\\") + base;
}

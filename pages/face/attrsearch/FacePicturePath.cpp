#include "pages/face/attrsearch/FacePicturePath.h"

#include "serverlink/face/ZRPClientAIManager.h"

#include <QDir>
#include <QStringList>

bool FacePicturePath::localPath(const QString &folder, const QString &url, QString &out)
{
    out.clear();
    if (folder.isEmpty() || url.isEmpty())
        return false;
    const int slash = url.indexOf(QLatin1Char('/'));
    const QString name = slash >= 0 ? url.mid(slash) : url;
    if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) ||
        name.contains(QChar(0)))
        return false;
    QStringList kept;
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return false;
        if (part != QLatin1String("."))
            kept << part;
    }
    if (kept.isEmpty())
        return false;
    QString base = QDir(folder).absolutePath();
    while (base.endsWith(QLatin1Char('/')) && base.size() > 1)
        base.chop(1);
    out = base + QLatin1Char('/') + kept.join(QLatin1Char('/'));
    return true;
}

QString FacePicturePath::pictureFolder(const QString &workbookPath)
{
    const int slash = workbookPath.lastIndexOf(QLatin1Char('/'));
    return workbookPath.left(slash + 1) + QStringLiteral("pic");
}

QString FacePicturePath::cachePath(const QString &url)
{
    QString out;
    localPath(ZRPClientAIManager::getPicCacheDir(), url, out);
    return out;
}

QString FacePicturePath::numberedWorkbook(const QString &path, int k)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + QStringLiteral("_%1.xlsx").arg(k);
}

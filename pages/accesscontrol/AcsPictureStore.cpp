#include "pages/accesscontrol/AcsPictureStore.h"

#include "serverlink/face/ZRPClientAIManager.h"

#include <QDir>
#include <QFileInfo>

const QString AcsPictureStore::kRegisterPrefix = QStringLiteral("smart-device/");
const QString AcsPictureStore::kDefaultPackage = QStringLiteral("defaultPackage");

QString AcsPictureStore::cachePath(const QString &remoteName)
{
    return cachePathIn(ZRPClientAIManager::getPicCacheDir(), remoteName);
}

QString AcsPictureStore::cachePathIn(const QString &cacheDir, const QString &remoteName)
{
    QString name = remoteName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.trimmed().isEmpty() || name.startsWith(QLatin1Char('/')) ||
        name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return QString();
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return QString();
    const QString root = QDir::cleanPath(QDir(cacheDir).absolutePath());
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + name);
    if (!path.startsWith(root + QLatin1Char('/')))
        return QString();
    return path;
}

bool AcsPictureStore::registerCopy(const QString &source, QString &remoteName, QString &localPath)
{
    return registerCopyIn(ZRPClientAIManager::getPicCacheDir(), source, remoteName, localPath);
}

bool AcsPictureStore::registerCopyIn(const QString &cacheDir, const QString &source,
                                     QString &remoteName, QString &localPath)
{
    QString relative = kRegisterPrefix;
    QString destination;
    const bool ok = ZRPClientAIManager::copyToRegistDirIn(cacheDir, source, kDefaultPackage,
                                                          destination, relative);
    remoteName = ok ? relative : QString();
    localPath = ok ? destination : QString();
    return ok;
}

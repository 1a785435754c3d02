#include "serverlink/face/PictureCachePath.h"

#include "serverlink/face/ZRPClientAIManager.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

QString PictureCachePath::forServer(const QString &cacheDir, const QString &serverUid,
                                    const QString &remoteName)
{
    // Either separator may come from the server.
    QString base = remoteName;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    base.replace(unsafe, QStringLiteral("_"));
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return QString();
    QString server = serverUid;
    server.replace(unsafe, QStringLiteral("_"));
    if (server.isEmpty())
        server = QStringLiteral("_");
    return QDir(cacheDir).filePath(server + QLatin1Char('_') + base);
}

QString PictureCachePath::forServer(const QString &serverUid, const QString &remoteName)
{
    return forServer(ZRPClientAIManager::getPicCacheDir(), serverUid, remoteName);
}

QString PictureCachePath::forPlatform(const QString &cacheDir, const QString &remotePath)
{
    QString path = remotePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "/x", "//host/x" and "C:/x" name places of their own, not names inside the cache.
    if (path.startsWith(QLatin1Char('/')) || (path.size() >= 2 && path.at(1) == QLatin1Char(':')))
        return QString();
    QStringList kept;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString();
        for (const QChar c : part)
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return QString();
        kept << part;
    }
    if (kept.isEmpty() || path.endsWith(QLatin1Char('/')))
        return QString();
    const QString root = QDir::cleanPath(QDir(cacheDir).absolutePath());
    const QString local = QDir::cleanPath(root + QLatin1Char('/') + kept.join(QLatin1Char('/')));
    if (!local.startsWith(root + QLatin1Char('/')))
        return QString();
    return local;
}

QString PictureCachePath::forPlatform(const QString &remotePath)
{
    return forPlatform(ZRPClientAIManager::getPicCacheDir(), remotePath);
}

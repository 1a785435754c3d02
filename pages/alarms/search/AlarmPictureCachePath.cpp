#include "pages/alarms/search/AlarmPictureCachePath.h"

#include "serverlink/face/ZRPClientAIManager.h"

#include <QDir>
#include <QRegularExpression>

QString AlarmPictureCachePath::localPath(const QString &cacheDir, const QString &serverUid,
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

QString AlarmPictureCachePath::localPath(const QString &serverUid, const QString &remoteName)
{
    return localPath(ZRPClientAIManager::getPicCacheDir(), serverUid, remoteName);
}

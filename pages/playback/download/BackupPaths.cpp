#include "pages/playback/download/BackupPaths.h"

QString BackupPaths::safeFolderName(const QString &name)
{
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || reserved.contains(c))
            out.append(QLatin1Char('_'));
        else
            out.append(c);
    }
    out = out.trimmed();
    while (out.startsWith(QLatin1Char('.')))
        out.replace(0, 1, QLatin1Char('_'));
    if (out.isEmpty())
        out = QStringLiteral("_");
    return out;
}

QString BackupPaths::taskDir(const QString &root, const QString &channelName,
                             const QString &startTime, const QString &endTime)
{
    QString dir = root;
    if (!dir.endsWith(QLatin1Char('/')))
        dir.append(QLatin1Char('/'));
    QString stretch = startTime + QLatin1Char('_') + endTime;
    stretch.remove(QLatin1Char(' '));
    stretch.remove(QLatin1Char('-'));
    stretch.remove(QLatin1Char(':'));
    return dir + safeFolderName(channelName) + QLatin1Char('/') + safeFolderName(stretch);
}

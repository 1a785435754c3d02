/*
 * Shortens a media path to a log label: the bare file name without a scheme, channel and stream
 * for a URL carrying channelUid, otherwise the scheme alone.
 */
#include "media/manager/MediaPathLog.h"

#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

QString mediaPathForLog(const QByteArray &path)
{
    if (path.isEmpty())
        return QString();
    const int scheme = path.indexOf("://");
    if (scheme < 0)
        return QFileInfo(QString::fromUtf8(path)).fileName();
    const QUrlQuery query(QUrl::fromEncoded(path));
    const QString channel = query.queryItemValue(QStringLiteral("channelUid"));
    const QString stream = query.queryItemValue(QStringLiteral("streamId"));
    // A missing streamId still lands here and leaves its part blank.
    if (!channel.isEmpty())
        return QStringLiteral("channel %1 stream %2").arg(channel, stream);
    return QString::fromLatin1(path.left(scheme)) + QStringLiteral(" stream");
}

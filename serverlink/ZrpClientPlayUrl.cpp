// The "zrp://" URL of a channel's stream, built from the media server the platform names
// for the channel, and its parser.
//
// The URL carries the media server's password: it is never written to the log; log lines
// name the channel uid and the stream id instead.

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>
#include <QUrl>
#include <QUrlQuery>

bool ZrpClient::getPlayUrl(QString &url, int channelId, int streamId, const QString &startTime,
                           const QString &endTime, const QString &playRecTime, int type)
{
    return buildPlayUrl(url, getChannelById(channelId), streamId, startTime, endTime, playRecTime,
                        type);
}

QString ZrpClient::formatPlayUrl(const ParlexGetMediaServerResponseMessage &server,
                                 const std::string &channelUid, int streamId,
                                 const QString &startTime, const QString &endTime,
                                 const QString &playRecTime, int type) const
{
    QString host = QString::fromStdString(server.media_server_address);
    if (host == QLatin1String("127.0.0.1"))
        host = m_strServerAddress;
    // Built by concatenation: a "%" inside a value never acts as a placeholder.
    return QStringLiteral("zrp://") + host + QLatin1Char(':') + QString::number(server.port) +
            QStringLiteral("/?username=") + QString::fromStdString(server.user_name) +
            QStringLiteral("&password=") + QString::fromStdString(server.password) +
            QStringLiteral("&channelUid=") + QString::fromStdString(channelUid) +
            QStringLiteral("&streamId=") + QString::number(streamId) +
            QStringLiteral("&startTime=") + startTime + QStringLiteral("&endTime=") + endTime +
            QStringLiteral("&playRecTime=") + playRecTime + QStringLiteral("&type=") +
            QString::number(type);
}

bool ZrpClient::buildPlayUrl(QString &url, const ParlexChannel *channel, int streamId,
                             const QString &startTime, const QString &endTime,
                             const QString &playRecTime, int type)
{
    url.clear();
    if (!channel)
        return false;
    ParlexGetMediaServerRequestMessage request;
    request.setChannelUID(channel->get_channel_uid());
    request.stream_id_field = streamId;
    ParlexGetMediaServerResponseMessage response;
    const int rs = ZRP_SendReqAndRecvResp(m_lLoginHandle, &request, &response);
    if (rs != 0) {
        qDebug() << "ZRP_SendReqAndRecvResp failed, nRet = rs, URL is null" << rs << "channel"
                 << channel->get_channel_uid().c_str() << "stream" << streamId;
        return false;
    }
    url = formatPlayUrl(response, channel->get_channel_uid(), streamId, startTime, endTime,
                        playRecTime, type);
    return true;
}

bool ZrpClient::parsePlayUrl(const QString &text, QMap<QString, QString> &out)
{
    const QUrl url(text, QUrl::TolerantMode);
    if (url.scheme() != QLatin1String("zrp")) {
        qDebug() << "ZrpClient::parsePlayUrl invalidate zrp url!! miss zrp";
        return false;
    }
    out.insert(QStringLiteral("scheme"), QStringLiteral("zrp"));
    out.insert(QStringLiteral("serverIp"), url.host(QUrl::FullyDecoded));
    out.insert(QStringLiteral("serverPort"), QString::number(url.port()));
    if (!url.hasQuery()) {
        qDebug() << "invalidate zrp url!! mis param";
        return false;
    }
    const QUrlQuery query(url);
    auto value = [&query](const char *key) {
        return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    };
    for (const char *key : {"username", "password", "channelUid", "streamId"}) {
        if (value(key).isEmpty()) {
            qDebug() << "invalidate zrp url!! miss param";
            return false;
        }
    }
    for (const char *key : {"username", "password", "channelUid", "streamId", "channelId",
                            "channelName", "startTime", "endTime", "playRecTime", "type"})
        out.insert(QLatin1String(key), value(key));
    return true;
}

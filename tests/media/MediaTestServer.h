#pragma once
// platformd for the media tests, with play URLs of a channel. Each URL carries a fresh stream
// ticket from the media server lookup (a ticket opens one stream once).

#include "tests/common/PlatformdFixture.h"

#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpFrame.h"
#include "platform/zrp/ZrpStreamSdk.h"

#include <QJsonObject>
#include <QString>

#include <memory>

struct MediaTestServer
{
    PlatformdFixture platformd;
    QString host;
    int port = 0;
    QString user;
    QString password;
    std::shared_ptr<ZrpConnection> central;

    static constexpr const char *channel() { return "KT0000000001_001"; }

    bool start(QString *error)
    {
        if (!platformd.start()) {
            *error = platformd.errorString();
            return false;
        }
        ZrpConnection::LoginResult result;
        if (ZrpConnection::login(QString::fromStdString(platformd.host()), platformd.centralPort(),
                                 QByteArray::fromStdString(platformd.adminUser()),
                                 QByteArray::fromStdString(platformd.adminPassword()), central,
                                 result) != 0) {
            *error = QStringLiteral("login failed");
            return false;
        }
        if (!lookup()) {
            *error = QStringLiteral("media server lookup failed");
            return false;
        }
        return true;
    }

    /// Asks the media server lookup for a new stream ticket of the channel.
    bool lookup()
    {
        ZrpFrame reply;
        if (central->request(QStringLiteral("ParlexGetMediaServerRequestMessage"),
                             {{QStringLiteral("channel_uid"), QString::fromLatin1(channel())},
                              {QStringLiteral("stream_id_field"), 2}},
                             reply) != 0 ||
            reply.code != 0)
            return false;
        QJsonObject envelope;
        reply.json(envelope);
        const QJsonObject media = envelope.value(QStringLiteral("body")).toObject();
        host = media.value(QStringLiteral("media_server_address")).toString();
        port = media.value(QStringLiteral("port")).toInt();
        user = media.value(QStringLiteral("user_name")).toString();
        password = media.value(QStringLiteral("password")).toString();
        return port > 0;
    }

    /// Opens a live sub-stream of the channel through the SDK with a fresh ticket, its frames to
    /// onFrame (no lost-link events); the SDK's code, or -1 when the lookup failed.
    int openLive(ZRP_AVFrameCallBackFun onFrame, void *userData, long *handle)
    {
        if (!lookup())
            return -1;
        return ZRP_LiveOpen(host.toStdString(), port, user.toStdString(), password.toStdString(),
                            channel(), 2, onFrame, nullptr, userData, handle, 0);
    }

    QByteArray url(int streamId, int type, const QString &start = QString(),
                   const QString &end = QString(), const QString &from = QString())
    {
        lookup();
        return QStringLiteral("zrp://%1:%2/?username=%3&password=%4&channelUid=%5&streamId=%6"
                              "&startTime=%7&endTime=%8&playRecTime=%9&type=%10")
                .arg(host)
                .arg(port)
                .arg(user, password, QString::fromLatin1(channel()))
                .arg(streamId)
                .arg(start, end, from)
                .arg(type)
                .toUtf8();
    }

    /// Sends a stream event to the channel's open streams; the number of streams reached.
    int streamEvent(int code)
    {
        const QJsonObject answer =
                platformd.control({{QStringLiteral("cmd"), QStringLiteral("streamEvent")},
                                   {QStringLiteral("channelUid"), QString::fromLatin1(channel())},
                                   {QStringLiteral("code"), code}});
        return answer.value(QStringLiteral("ok")).toBool()
                ? answer.value(QStringLiteral("sent")).toInt()
                : -1;
    }
};

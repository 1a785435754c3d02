#include "platform/server/handlers/StatusHandlers.h"

#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/RecordHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/RecordPlan.h"

#include <QJsonArray>

namespace status_handlers {

constexpr int kOnline = 1;
constexpr int kPlaying = 5;
// How far back the latest recording is looked for.
constexpr int kLookBackDays = 7;

QJsonObject withChannelStates(const QJsonObject &body, const QDateTime &now)
{
    QJsonObject set = body.value(QStringLiteral("device_channel_privilege")).toObject();
    QJsonObject channels = set.value(QStringLiteral("channels")).toObject();
    for (auto it = channels.begin(); it != channels.end(); ++it) {
        QJsonArray list;
        for (const QJsonValue &c : it.value().toArray())
            list.append(StatusHandlers::withRecordState(c.toObject(), now));
        it.value() = list;
    }
    set.insert(QStringLiteral("channels"), channels);
    QJsonObject out = body;
    out.insert(QStringLiteral("device_channel_privilege"), set);
    return out;
}

} // namespace status_handlers

QJsonObject StatusHandlers::withRecordState(const QJsonObject &channel, const QDateTime &now)
{
    using namespace status_handlers;
    QJsonObject c = channel;
    const QString uid = c.value(QStringLiteral("channel_uid")).toString();
    const int state = c.value(QStringLiteral("channel_state")).toInt();
    QDateTime latest;
    for (int back = 0; back <= kLookBackDays && !latest.isValid() && !uid.isEmpty(); ++back) {
        const auto day = RecordPlan::dayPlan(uid, now.date().addDays(-back), now);
        if (!day.isEmpty())
            latest = day.last().end;
    }
    const bool online = state == kOnline || state == kPlaying;
    const bool recording = online && latest.isValid() && latest.secsTo(now) <= 1;
    c.insert(QStringLiteral("channel_recordState"), recording ? 1 : 0);
    c.insert(QStringLiteral("channel_latestRecordTime"),
             latest.isValid() ? latest.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString());
    return c;
}

void StatusHandlers::install(PlatformServer &server)
{
    using namespace status_handlers;
    RequestRouter &r = server.router();
    const QString name = QStringLiteral("ParlexGetUserChannelRequestMessage");
    const ServerHandler earlier = r.handlerFor(name);
    if (!earlier)
        return;
    r.add(name, [earlier](const ServerCall &call) {
        ServerReply reply = earlier(call);
        const ParlexGetUserChannelRequestMessage req =
                RecordJson::parsed<ParlexGetUserChannelRequestMessage>(call.body);
        if (reply.code != 0 || req.query_flag != 1 || !reply.bodyText.isEmpty())
            return reply;
        reply.body = withChannelStates(reply.body, RecordHandlers::recordingNow());
        return reply;
    });
}

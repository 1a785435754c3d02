/*
 * Answers the reading and the setting of a recorder's weekly record policies. Both requests are
 * first resolved to a recorder by recorder_request::resolve and then reach getPolicies or
 * setPolicies with that target. One stored object per device holds the policies, keyed by channel
 * number as text, while the channel records decide which channels exist. Reading walks those
 * channels and lays stored policies over defaults; setting checks the whole list on a local copy
 * and stores it in one put.
 */
#include "platform/server/handlers/devconfig/RecorderPolicyHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/CameraParamCall.h"
#include "platform/server/handlers/CameraParamHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/RouteTable.h"
#include "platform/server/handlers/devconfig/RecorderRequest.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>

namespace {

const QString kRecorderPolicyKind = QStringLiteral("RecorderRecordPolicies");

struct RecorderChannel
{
    int number = 0;
    QString name;
    int recordState = 0;
};

// The recorder's channels in channel order, numbered by their uid ("<device uid>_<n>").
std::vector<RecorderChannel> recorderChannels(PlatformServer &server, int deviceId)
{
    std::vector<RecorderChannel> channels;
    for (const QJsonObject &c : server.store().all(store_kinds::kChannel)) {
        if (c.value(QStringLiteral("device_id")).toInt() != deviceId)
            continue;
        const QString uid = c.value(QStringLiteral("channel_uid")).toString();
        bool ok = false;
        // The digits after the last underscore give the number: "AB_3" gives 3, while "AB_x" and
        // "AB_0" are left out.
        const int number = uid.mid(uid.lastIndexOf(QLatin1Char('_')) + 1).toInt(&ok);
        if (!ok || number <= 0)
            continue;
        channels.push_back({number, c.value(QStringLiteral("channel_name")).toString(),
                            c.value(QStringLiteral("channel_recordState")).toInt()});
    }
    // The numbers are compared as integers, so channel 10 follows channel 2.
    std::sort(
            channels.begin(), channels.end(),
            [](const RecorderChannel &a, const RecorderChannel &b) { return a.number < b.number; });
    return channels;
}

// The stored policies by channel number, over the defaults of every channel.
std::vector<ST_MSGRecordPolicy> policiesOf(PlatformServer &server, int deviceId)
{
    QJsonObject stored;
    // The result is not checked: a channel without an entry falls to its default below.
    server.store().get(kRecorderPolicyKind, deviceId, stored);
    std::vector<ST_MSGRecordPolicy> policies;
    for (const RecorderChannel &c : recorderChannels(server, deviceId)) {
        ST_MSGRecordPolicy p;
        const QJsonValue v = stored.value(QString::number(c.number));
        // An entry that is missing, not an object or not parsable yields the default; whatever a
        // failed parse left in p is replaced whole.
        if (!v.isObject() || !p.parse(v.toObject()))
            p = RecorderPolicyHandlers::defaultPolicy(c.number, c.name, c.recordState);
        // Name and state are the channel's own, whatever was stored.
        p.channel_number = c.number;
        // A channel renamed after a set therefore shows its new name here.
        p.channel_name = c.name.toStdString();
        p.recording_state = c.recordState;
        policies.push_back(p);
    }
    return policies;
}

ServerReply getPolicies(PlatformServer &server, const ParlexGetRecordPolicyRequestMessage &,
                        const CameraParamTarget &t)
{
    ParlexGetRecordPolicyResponseMessage resp;
    resp.policies = policiesOf(server, t.deviceId);
    return RecordJson::reply(resp);
}

ServerReply setPolicies(PlatformServer &server, const ParlexSetRecordPolicyRequestMessage &req,
                        const CameraParamTarget &t)
{
    QSet<int> numbers;
    for (const RecorderChannel &c : recorderChannels(server, t.deviceId))
        numbers.insert(c.number);
    QJsonObject stored;
    // Starting from what is stored keeps the policies of channels the request does not name.
    server.store().get(kRecorderPolicyKind, t.deviceId, stored);
    QSet<int> seen;
    // Changes gather in the local object, so an error at the third policy leaves the first two
    // unstored as well.
    for (const ST_MSGRecordPolicy &p : req.record_policy_list) {
        // A channel named twice is refused instead of letting the later entry win. The schedule
        // limit is 7 * 48 = 336 spans per channel.
        if (!numbers.contains(p.channel_number) || seen.contains(p.channel_number) ||
            p.record_schedule.size() > 7 * 48)
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        for (const DefenceTimeSection &s : p.record_schedule)
            if (!CameraParamHandlers::validScheduleSpan(s.get_day(), s.get_begin(), s.get_end()))
                return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        seen.insert(p.channel_number);
        stored.insert(QString::number(p.channel_number), p.toJson());
    }
    // An empty list passes the loop untouched and is refused here, so success means at least one
    // policy was stored.
    if (req.record_policy_list.empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!server.store().put(kRecorderPolicyKind, t.deviceId, stored))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexSetRecordPolicyResponseMessage());
}

} // namespace

ST_MSGRecordPolicy RecorderPolicyHandlers::defaultPolicy(int channelNumber,
                                                         const QString &channelName,
                                                         int recordState)
{
    ST_MSGRecordPolicy p;
    p.record_enabled = true;
    p.field_2 = 0;
    p.channel_number = channelNumber;
    p.channel_name = channelName.toStdString();
    p.field_6 = 0;
    p.recording_state = recordState;
    p.field_8 = 0;
    p.audio_enabled = false;
    p.field_10 = 0;
    p.fields_13_18 = {{0, 0, 0, 0, 0, 0}};
    // Seven spans, days 0 to 6, each from "00-00" to "24-00", cover the week without a gap.
    for (int day = 0; day < 7; ++day) {
        DefenceTimeSection s;
        s.set_day(day);
        s.set_begin("00-00");
        s.set_end("24-00");
        p.record_schedule.push_back(s);
    }
    return p;
}

void RecorderPolicyHandlers::install(PlatformServer &server)
{
    RouteTable::install(server,
                        {{"ParlexGetRecordPolicyRequestMessage",
                          &CameraParamCall::serve<getPolicies, &recorder_request::resolve>},
                         {"ParlexSetRecordPolicyRequestMessage",
                          &CameraParamCall::serve<setPolicies, &recorder_request::resolve>}});
}

/*
 * Wraps the handlers already registered for reading and confirming over-temperature alarms, so
 * that real-time alarms stored under kAlarm can be handled through the same requests as the
 * entries of kListKind. A read turns to the real-time alarm only when the earlier handler succeeds
 * with an empty list. A confirmation is split by where each id is stored: listed entries go to the
 * earlier handler, real-time ones are written here. The earlier handlers must be in the router
 * before install runs, since a request without one gets no wrapper.
 */
#include "platform/server/handlers/OverTempConfirmHandlers.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/AlarmRecordHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/thermal/RealTimeOverTemperature.h"
#include "platform/server/handlers/thermal/ThermalComparePush.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDateTime>
#include <QJsonArray>

namespace over_temp_confirm {

using namespace store_kinds;

// A request field with this value counts as not filled in.
constexpr int kUnset = -99999;
// The alarm_type_code that marks a stored alarm as one handled here.
constexpr int kRealTimeOverTemperature = 2031;
const QString kListKind = QStringLiteral("ParlexQueryOverTemperatureAlarm");

// The real-time over-temperature alarm of that id the caller may see, if any.
bool realTimeAlarm(PlatformServer &server, const CallerScope &scope, int id, QJsonObject &out)
{
    // The record is read into a local first, so out is untouched on a false return. Callers cannot
    // tell a missing alarm from one of another type or one outside the caller's scope.
    QJsonObject stored;
    if (id <= 0 || !server.store().get(kAlarm, id, stored))
        return false;
    if (stored.value(QStringLiteral("alarm_type_code")).toInt() != kRealTimeOverTemperature)
        return false;
    if (!scope.maySee(kAlarm, stored))
        return false;
    out = stored;
    return true;
}

ServerReply read(PlatformServer &server, const ServerHandler &earlier, const ServerCall &call)
{
    // The earlier handler always runs first, and its reply is passed on unchanged when it failed
    // or when there is no session to take a scope from.
    ServerReply reply = earlier(call);
    if (reply.code != 0 || !call.session)
        return reply;
    const auto req = RecordJson::parsed<ParlexGetOverTemperatureAlarmRequestMessage>(call.body);
    // The fallback needs one definite alarm id; without it, or when the earlier handler found
    // entries, that handler's reply stands.
    if (req.alarm_id == kUnset ||
        !reply.body.value(QStringLiteral("alarm_list")).toArray().isEmpty())
        return reply;
    const CallerScope scope(server, *call.session);
    QJsonObject alarm;
    if (!realTimeAlarm(server, scope, req.alarm_id, alarm))
        return reply;
    const int state = req.processing_state;
    // A negative state means no filter; from 0 up it must equal the alarm's alarm_status, or the
    // earlier, empty reply is returned.
    if (state != kUnset && state >= 0 &&
        alarm.value(QStringLiteral("alarm_status")).toInt() != state)
        return reply;
    ParlexGetOverTemperatureAlarmResponseMessage resp;
    // The total is 1 because an id names a single alarm; when the requested page lies outside
    // that, the range is empty and so is the list.
    const auto range = RecordJson::page(resp, req.page_number, req.page_size,
                                        AlarmRecordHandlers::MaxPageSize, 1);
    ParlexQueryOverTemperatureAlarm record;
    if (range.first < range.second &&
        RealTimeOverTemperature::listEntry(server.store(), alarm, record))
        resp.alarm_list.push_back(record);
    return RecordJson::reply(resp);
}

// The alarm ids of the entries of a confirmation.
QList<int> idsOf(const QJsonArray &alarms)
{
    QList<int> ids;
    // An entry without a usable alarm_id yields -1; order and duplicates are kept.
    for (const QJsonValue &v : alarms)
        ids << v.toObject().value(QStringLiteral("alarm_id")).toInt(-1);
    return ids;
}

// Every alarm named must be the caller's to confirm, or nothing changes. Entries of the
// analysis list go to the earlier handler (administrators only); real-time ones are stored
// here once that handler has succeeded.
ServerReply confirm(PlatformServer &server, const ServerHandler &earlier, const ServerCall &call)
{
    if (!call.session)
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    const QJsonArray alarms = call.body.value(QStringLiteral("list_alarm_message")).toArray();
    if (alarms.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const CallerScope scope(server, *call.session);
    ServerStore &store = server.store();
    // Taken once, so that all real-time alarms of one request carry the same accept_time.
    const QString now =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QJsonArray listed;
    QVector<QPair<int, QJsonObject>> realTime;
    // This loop only sorts and prepares the entries. Nothing is written in it, so a return from
    // here leaves every alarm of the request as it was.
    for (const QJsonValue &v : alarms) {
        const QJsonObject a = v.toObject();
        // A missing id becomes -1, which realTimeAlarm refuses, so unless the list holds such an
        // id the whole request ends with ZRP_ERR_NO_DATA.
        const int id = a.value(QStringLiteral("alarm_id")).toInt(-1);
        QJsonObject stored;
        // The analysis list is asked first, so an id present under both kinds is treated as a
        // listed entry.
        if (store.get(kListKind, id, stored)) {
            if (!scope.isAdministrator())
                return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
            listed.append(a);
            continue;
        }
        QJsonObject alarm;
        if (!realTimeAlarm(server, scope, id, alarm))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        // Status 2 is what read later compares with processing_state: once confirmed, the alarm is
        // found by a query for state 2 and no longer by one for another state.
        alarm.insert(QStringLiteral("alarm_status"), 2);
        alarm.insert(QStringLiteral("alarm_note"), a.value(QStringLiteral("note")).toString());
        alarm.insert(QStringLiteral("accepter"), scope.userName());
        alarm.insert(QStringLiteral("accept_time"), now);
        // Some request fields are stored under other names: temperature as real_temperature,
        // reason_type as reason_id and note as alarm_note. A missing number is stored as 0, a
        // missing note as empty text.
        alarm.insert(QStringLiteral("real_temperature"),
                     a.value(QStringLiteral("temperature")).toDouble());
        alarm.insert(QStringLiteral("confirmation"),
                     a.value(QStringLiteral("confirmation")).toInt());
        alarm.insert(QStringLiteral("reason_id"), a.value(QStringLiteral("reason_type")).toInt());
        realTime.append({id, alarm});
    }
    if (!listed.isEmpty()) {
        // The call is copied and its list replaced, so the earlier handler sees only its own
        // entries. With 7 listed and 9 real-time, it gets 7 alone, 9 goes into the batch, and the
        // final notification names both.
        ServerCall listCall = call;
        listCall.body.insert(QStringLiteral("list_alarm_message"), listed);
        const ServerReply reply = earlier(listCall);
        if (reply.code != 0)
            return reply;
        // With no real-time alarm in the request there is nothing to store here, so the
        // notification is sent at once and the earlier handler's own reply is returned.
        if (realTime.isEmpty()) {
            ThermalComparePush::notifyProcessed(server, idsOf(listed), call.session);
            return reply;
        }
    }
    StoreBatch batch(store);
    // A failed put ends the loop; the answer to the client then depends on commit alone.
    for (const auto &u : qAsConst(realTime))
        if (!batch.put(kAlarm, u.first, u.second))
            break;
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    // The notification waits for the commit, so that no alarm is announced as processed when
    // storing it failed.
    ThermalComparePush::notifyProcessed(server, idsOf(alarms), call.session);
    return RecordJson::reply(ParlexSetOverTemperatureAlarmResponseMessage());
}

} // namespace over_temp_confirm

void OverTempConfirmHandlers::install(PlatformServer &server)
{
    using namespace over_temp_confirm;
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    const QString get = QStringLiteral("ParlexGetOverTemperatureAlarmRequestMessage");
    const QString set = QStringLiteral("ParlexSetOverTemperatureAlarmRequestMessage");
    // Both handlers are fetched before the wrappers are added under the same names. Fetched
    // afterwards, they would be the wrappers themselves, and each call would recurse without end.
    const ServerHandler earlierGet = r.handlerFor(get);
    const ServerHandler earlierSet = r.handlerFor(set);
    if (earlierGet)
        r.add(get, [s, earlierGet](const ServerCall &c) { return read(*s, earlierGet, c); });
    if (earlierSet)
        r.add(set, [s, earlierSet](const ServerCall &c) { return confirm(*s, earlierSet, c); });
}

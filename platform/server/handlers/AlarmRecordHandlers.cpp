/*
 * Answers the over-temperature and the face-comparison alarm queries through one template,
 * query(). It reads the request, lets matching() filter and sort the records of one store kind,
 * and converts the requested page into the response's record type. install() binds each request
 * name to its message types and its kind, and the two queries share no state but the store.
 */
#include "platform/server/handlers/AlarmRecordHandlers.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>

namespace alarm_record_handlers {

// Marks a number the request did not set. For the alarm id only this value means "any", so an id
// of 0 is still compared.
constexpr int kUnset = -99999;

// Stored records of `kind` whose embedded alarm matches the id and state (unset = any).
std::vector<QJsonObject> matching(ServerStore &store, const QString &kind, int alarmId, int state)
{
    std::vector<QJsonObject> found;
    for (const QJsonObject &r : store.all(kind)) {
        const QJsonObject alarm = r.value(QStringLiteral("alarm")).toObject();
        if (alarmId != kUnset && alarm.value(QStringLiteral("id")).toInt() != alarmId)
            continue;
        // Here any negative state leaves the state unfiltered, not just kUnset.
        if (state != kUnset && state >= 0 &&
            alarm.value(QStringLiteral("alarm_status")).toInt() != state)
            continue;
        found.push_back(r);
    }
    // The times are compared as text, newest first. The sort is stable, so alarms of the same
    // second keep the order in which the store listed them.
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const QJsonObject x = a.value(QStringLiteral("alarm")).toObject();
        const QJsonObject y = b.value(QStringLiteral("alarm")).toObject();
        return x.value(QStringLiteral("alarm_time")).toString() >
                y.value(QStringLiteral("alarm_time")).toString();
    });
    return found;
}

// Request must offer alarm_id, processing_state, page_number and page_size, and Response an
// alarm_list that takes Record. Another analysis kind can be served by adding its three types and
// its kind in install().
template<class Request, class Response, class Record>
ServerReply query(PlatformServer &server, const ServerCall &call, const QString &kind)
{
    Request req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const std::vector<QJsonObject> found =
            matching(server.store(), kind, req.alarm_id, req.processing_state);
    Response resp;
    const auto [first, last] =
            RecordJson::page(resp, req.page_number, req.page_size, AlarmRecordHandlers::MaxPageSize,
                             int(found.size()));
    // The range excludes `last`. Records that do not read as Record are left out of the page
    // without an error.
    for (qint64 i = first; i < last; ++i) {
        Record r;
        if (RecordJson::read(found[size_t(i)], r))
            resp.alarm_list.push_back(r);
    }
    return RecordJson::reply(resp);
}

} // namespace alarm_record_handlers

void AlarmRecordHandlers::install(PlatformServer &server)
{
    using namespace alarm_record_handlers;
    // The lambdas live on in the router after this call, so they copy this pointer; the server has
    // to outlive them.
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexGetOverTemperatureAlarmRequestMessage"), [s](const ServerCall &c) {
        return query<ParlexGetOverTemperatureAlarmRequestMessage,
                     ParlexGetOverTemperatureAlarmResponseMessage, ParlexQueryOverTemperatureAlarm>(
                *s, c, QStringLiteral("ParlexQueryOverTemperatureAlarm"));
    });
    r.add(QStringLiteral("ParlexGetCompareAlarmRequestMessage"), [s](const ServerCall &c) {
        return query<ParlexGetCompareAlarmRequestMessage, ParlexGetCompareAlarmResponseMessage,
                     ParlexQueryCompareAlarm>(*s, c, QStringLiteral("ParlexQueryCompareAlarm"));
    });
}

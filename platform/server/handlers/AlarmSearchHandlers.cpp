/*
 * Searches the over-temperature and face-comparison alarms, and lists or deletes mail strategies.
 * Each search turns its request into an AnalysisFilter, found() collects and sorts the records
 * that pass both the filter and the caller's scope, and answer() converts one page of them. The
 * strategies are narrowed by ownsStrategy() instead, and a deletion checks every id before its
 * batch is built. timeBound() is public because the plain alarm search uses the same rule for its
 * time range.
 */
#include "platform/server/handlers/AlarmSearchHandlers.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/FaceCompareHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/RouteTable.h"
#include "platform/server/handlers/thermal/RealTimeOverTemperature.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <QDateTime>
#include <QSet>

namespace alarm_search_handlers {

using namespace store_kinds;

// A request number left at this value sets no condition. It is negative, so 0 remains a usable
// state or in-group flag.
constexpr int kUnset = -99999;
const QString kOverTemp = QStringLiteral("ParlexQueryOverTemperatureAlarm");
const QString kCompare = QStringLiteral("ParlexQueryCompareAlarm");
const QString kMailStrategy = QStringLiteral("ST_MSGMailStrategy");

// The conditions of an analysis search, tested on a stored record's nested "alarm" and "person"
// objects. Fields left at their initial values filter nothing, so each search fills in only what
// its request offers.
struct AnalysisFilter
{
    int alarmId = kUnset;
    int state = kUnset;
    int groupId = kUnset;
    int inGroup = kUnset;
    QSet<int> types;
    QString start;
    QString end;

    bool matches(const QJsonObject &record) const
    {
        const QJsonObject alarm = record.value(QStringLiteral("alarm")).toObject();
        if (alarmId != kUnset && alarm.value(QStringLiteral("id")).toInt() != alarmId)
            return false;
        if (state >= 0 && alarm.value(QStringLiteral("alarm_status")).toInt() != state)
            return false;
        if (!types.isEmpty() &&
            !types.contains(alarm.value(QStringLiteral("alarm_type_code")).toInt()))
            return false;
        const QString time = alarm.value(QStringLiteral("alarm_time")).toString();
        if (!start.isEmpty() && time < start)
            return false;
        if (!end.isEmpty() && time > end)
            return false;
        const QJsonObject person = record.value(QStringLiteral("person")).toObject();
        // A record without a person, or with a person lacking an id, yields kUnset and counts as a
        // stranger. A person_id of 12 is known, while 0 or a negative id is not.
        const bool known = person.value(QStringLiteral("person_id")).toInt(kUnset) > 0;
        if (inGroup == 1 && !known)
            return false;
        if (inGroup == 0 && known)
            return false;
        // Group 1 is the root: every group. Strangers belong to no group and pass a group
        // filter only where strangers were asked for.
        if (groupId > 1 && known &&
            person.value(QStringLiteral("person_group_id")).toInt() != groupId)
            return false;
        return true;
    }
};

// The records of a kind that fit the filter and that the caller may see, newest first, with the
// higher id first within one second. It returns all of them and leaves paging to answer().
std::vector<QJsonObject> found(PlatformServer &server, const ServerCall &call, const QString &kind,
                               const AnalysisFilter &f)
{
    const CallerScope scope(server, *call.session);
    std::vector<QJsonObject> out;
    // Shared by both sources below, so real-time entries pass the same filter and the same scope
    // check as stored ones. Visibility is judged on the nested alarm, as for a plain alarm.
    auto take = [&](const QJsonObject &r) {
        if (f.matches(r) && scope.maySee(kAlarm, r.value(QStringLiteral("alarm")).toObject()))
            out.push_back(r);
    };
    for (const QJsonObject &r : server.store().all(kind))
        take(r);
    // The over-temperature alarms raised in real time are the list's too, processed or not.
    if (kind == kOverTemp)
        for (const QJsonObject &r : RealTimeOverTemperature::listEntries(server.store()))
            take(r);
    // Sorting has to wait until both sources are joined, or the real-time entries would stand
    // behind all stored ones whatever their time.
    std::stable_sort(out.begin(), out.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const QJsonObject x = a.value(QStringLiteral("alarm")).toObject();
        const QJsonObject y = b.value(QStringLiteral("alarm")).toObject();
        const QString tx = x.value(QStringLiteral("alarm_time")).toString();
        const QString ty = y.value(QStringLiteral("alarm_time")).toString();
        if (tx != ty)
            return tx > ty;
        return x.value(QStringLiteral("id")).toInt() > y.value(QStringLiteral("id")).toInt();
    });
    return out;
}

// Converts one page of the matches. The pager is given the full number of matches, and records
// that do not read as Record are skipped.
template<class Response, class Record>
ServerReply answer(const std::vector<QJsonObject> &matches, int pageNumber, int pageSize)
{
    Response resp;
    const auto [first, last] = RecordJson::page(
            resp, pageNumber, pageSize, AlarmSearchHandlers::MaxPageSize, int(matches.size()));
    for (qint64 i = first; i < last; ++i) {
        Record r;
        if (RecordJson::read(matches[size_t(i)], r))
            resp.alarm_list.push_back(r);
    }
    return RecordJson::reply(resp);
}

// Passes on the in-group flag but no alarm types, so the filter's type set stays empty and lets
// every type through.
ServerReply overTemperature(PlatformServer &server, const ServerCall &call)
{
    ParlexGetOverTemperatureAlarmRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    AnalysisFilter f;
    f.alarmId = req.alarm_id;
    f.state = req.processing_state;
    f.groupId = req.person_group_id;
    f.inGroup = req.in_group_flag;
    if (!AlarmSearchHandlers::timeBound(req.start_time, f.start) ||
        !AlarmSearchHandlers::timeBound(req.end_time, f.end))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    return answer<ParlexGetOverTemperatureAlarmResponseMessage, ParlexQueryOverTemperatureAlarm>(
            found(server, call, kOverTemp, f), req.page_number, req.page_size);
}

// Filters by alarm types but leaves inGroup unset, so records of known persons and of strangers
// can both be answered.
ServerReply compare(PlatformServer &server, const ServerCall &call)
{
    ParlexGetCompareAlarmRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    AnalysisFilter f;
    f.alarmId = req.alarm_id;
    f.state = req.processing_state;
    f.groupId = req.person_group_id;
    for (int t : req.getlistAlarmType())
        f.types.insert(t);
    if (!AlarmSearchHandlers::timeBound(req.start_time, f.start) ||
        !AlarmSearchHandlers::timeBound(req.end_time, f.end))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    return answer<ParlexGetCompareAlarmResponseMessage, ParlexQueryCompareAlarm>(
            found(server, call, kCompare, f), req.page_number, req.page_size);
}

// Administrators count as owner of each strategy; other users only of those stored with their own
// user id. Listing and deletion both use this test, so a caller can delete just what the list
// would show.
bool ownsStrategy(const CallerScope &scope, const QJsonObject &stored)
{
    return scope.isAdministrator() ||
            stored.value(QStringLiteral("user_id")).toInt() == scope.userId();
}

ServerReply mailStrategies(PlatformServer &server, const ServerCall &call)
{
    const CallerScope scope(server, *call.session);
    ParlexGetMailStrategyResponseMessage resp;
    for (const QJsonObject &r : server.store().all(kMailStrategy)) {
        if (!ownsStrategy(scope, r))
            continue;
        // The strategy is read into a local copy, and blanking the password there leaves the
        // stored record untouched.
        ST_MSGMailStrategy s;
        if (!RecordJson::read(r, s))
            continue;
        // The account password stays on the platform: forms send one only when it changes.
        s.strategy.set_user_pwd(std::string());
        resp.strategy_list.push_back(s);
    }
    return RecordJson::reply(resp);
}

ServerReply deleteMailStrategies(PlatformServer &server, const ServerCall &call)
{
    ParlexDelMailStrategyRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // An empty id list is refused instead of being answered as a deletion that did nothing.
    const std::vector<int> ids = req.getIDList();
    if (ids.empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &st = server.store();
    const CallerScope scope(server, *call.session);
    // Every strategy named must exist, be the caller's and be free, or none is deleted.
    for (int id : ids) {
        // Another user's strategy is answered like a missing one.
        QJsonObject stored;
        if (!st.get(kMailStrategy, id, stored) || !ownsStrategy(scope, stored))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        // Two sources can hold a strategy: the flag in its own record and the face comparison
        // settings, which are asked by id. Either one stops the whole deletion.
        if (stored.value(QStringLiteral("in_use")).toBool() ||
            FaceCompareHandlers::mailStrategyInUse(server, id))
            return ServerReply::error(AlarmSearchHandlers::StrategyInUse);
    }
    StoreBatch batch(st);
    batch.removeAll(kMailStrategy, ids);
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexDelMailStrategyResponseMessage());
}

} // namespace alarm_search_handlers

// Blank text gives an empty `out` and true, which the filters take as an open bound. A date
// without a time of day gives false. `out` is filled even then, so callers must look at the result
// before they use it.
bool AlarmSearchHandlers::timeBound(const std::string &text, QString &out)
{
    out = QString::fromStdString(text).trimmed();
    if (out.isEmpty())
        return true;
    return QDateTime::fromString(out, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid();
}

void AlarmSearchHandlers::install(PlatformServer &server)
{
    using namespace alarm_search_handlers;
    RouteTable::install(server,
                        {{"ParlexGetOverTemperatureAlarmRequestMessage", &overTemperature},
                         {"ParlexGetCompareAlarmRequestMessage", &compare},
                         {"ParlexGetMailStrategyRequestMessage", &mailStrategies},
                         {"ParlexDelMailStrategyRequestMessage", &deleteMailStrategies}});
}

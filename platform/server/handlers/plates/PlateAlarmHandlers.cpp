/*
 * Answers the search for plate comparison alarms and registers the answering function in the
 * server's router. A request is read and checked first; then the stored comparison records are
 * joined with their alarms by alarm_id, filtered, sorted and cut to one page.
 * PlateStrategyAlarms::raise writes records of the same kind, so the field names read here,
 * last_int as the library id above all, must stay the same on both sides. Nothing is written to
 * the store here.
 */
#include "platform/server/handlers/plates/PlateAlarmHandlers.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/server/store/seed/PlateSnapshotSeed.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <QDateTime>
#include <QSet>

namespace plate_alarm_handlers {

// In user_id and library_id this value puts no restriction on the search.
constexpr int kUnsetValue = -99999;

// The library and every library below it.
QSet<int> libraryAndBelow(PlatformServer &server, int library)
{
    // The library itself is in the set from the start, so a library without children, or an id
    // that no record has, still gives a set of one.
    QSet<int> out {library};
    const QVector<QJsonObject> all = server.store().all(QStringLiteral("ParlexArchiveGroup"));
    bool grew = true;
    // Passes repeat until one adds nothing, since a child may be stored before its parent. With 9
    // (parent 5) stored before 5 (parent 3), a search for 3 adds 5 in the first pass and 9 in the
    // second; the third ends the loop. Ids already in the set are skipped, so a parent cycle ends
    // too.
    while (grew) {
        grew = false;
        for (const QJsonObject &g : all) {
            const int id = g.value(QStringLiteral("id")).toInt();
            if (!out.contains(id) && out.contains(g.value(QStringLiteral("parent_id")).toInt())) {
                out.insert(id);
                grew = true;
            }
        }
    }
    return out;
}

bool readBound(const std::string &text, QString &out)
{
    out = QString::fromStdString(text).trimmed();
    // An empty bound is accepted and leaves that end of the range open.
    return out.isEmpty() ||
            QDateTime::fromString(out, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid();
}

ServerReply targetCompareAlarms(PlatformServer &server, const ServerCall &call)
{
    ParlexGetTargetCompareAlarmRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // A user asks for its own alarms only.
    if (req.user_id != kUnsetValue && req.user_id != call.session->userId())
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    QString start;
    QString end;
    // The bounds are compared as text, which works because the fixed format runs from year down to
    // second with leading zeros: "2024-03-09 23:59:59" sorts before "2024-03-10 00:00:00".
    if (!readBound(req.start_time, start) || !readBound(req.end_time, end) ||
        (!start.isEmpty() && !end.isEmpty() && start > end))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // An empty set lets alarms of every type through.
    const QSet<int> types(req.list_alarm_type.begin(), req.list_alarm_type.end());
    const bool anyLibrary =
            req.library_id == kUnsetValue || req.library_id == PlateAlarmHandlers::kAllLibraries;
    const QSet<int> libraries = anyLibrary ? QSet<int>() : libraryAndBelow(server, req.library_id);
    // Built once for the call and asked about each alarm in the loop.
    const CallerScope scope(server, *call.session);
    ServerStore &store = server.store();
    std::vector<QJsonObject> found;
    for (const QJsonObject &r : store.all(QLatin1String(PlateSnapshotSeed::kAlarmKind))) {
        QJsonObject alarm;
        // The comparison record holds only the alarm's id. A record whose alarm is no longer in
        // the store is dropped, as is one the caller may not see.
        if (!store.get(store_kinds::kAlarm, r.value(QStringLiteral("alarm_id")).toInt(), alarm) ||
            !scope.maySee(store_kinds::kAlarm, alarm))
            continue;
        const QString time = alarm.value(QStringLiteral("alarm_time")).toString();
        // A negative processing_state matches every state, the unset value included. Both time
        // bounds are inclusive.
        if ((req.processing_state >= 0 &&
             alarm.value(QStringLiteral("alarm_status")).toInt() != req.processing_state) ||
            (!types.isEmpty() &&
             !types.contains(alarm.value(QStringLiteral("alarm_type_code")).toInt())) ||
            (!start.isEmpty() && time < start) || (!end.isEmpty() && time > end))
            continue;
        const QJsonObject entry = r.value(QStringLiteral("matched_library_entry")).toObject();
        // An alarm for a plate in no library carries -99999 here, so it is listed only when the
        // search is not limited to a library.
        if (!anyLibrary && !libraries.contains(entry.value(QStringLiteral("last_int")).toInt()))
            continue;
        QJsonObject out = r;
        out.insert(QStringLiteral("alarm"), alarm);
        found.push_back(out);
    }
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const QJsonObject x = a.value(QStringLiteral("alarm")).toObject();
        const QJsonObject y = b.value(QStringLiteral("alarm")).toObject();
        const QString tx = x.value(QStringLiteral("alarm_time")).toString();
        const QString ty = y.value(QStringLiteral("alarm_time")).toString();
        // Alarms of the same second are ordered by id, the higher first, so that they keep their
        // places from one page request to the next.
        return tx != ty
                ? tx > ty
                : x.value(QStringLiteral("id")).toInt() > y.value(QStringLiteral("id")).toInt();
    });
    ParlexGetTargetCompareAlarmResponseMessage resp;
    // Paging comes after filtering and sorting, so first and last are positions among the alarms
    // this caller may see.
    const auto [first, last] =
            RecordJson::page(resp, req.page_number, req.page_size, PlateAlarmHandlers::kMaxPageSize,
                             int(found.size()));
    for (qint64 i = first; i < last; ++i) {
        // Nested records are read over their own defaults.
        const QJsonObject &f = found[size_t(i)];
        ParlexAlarmMessage alarm;
        ParlexCompareResultPersonInfo entry;
        if (!RecordJson::read(f.value(QStringLiteral("alarm")).toObject(), alarm) ||
            !RecordJson::read(f.value(QStringLiteral("matched_library_entry")).toObject(), entry))
            continue;
        ParlexQueryTargetCompareAlarm record;
        record.set_alarm(alarm);
        record.set_matched_library_entry(entry);
        record.set_analysis_server_uid(
                f.value(QStringLiteral("analysis_server_uid")).toString().toStdString());
        record.set_plate_text(f.value(QStringLiteral("plate_text")).toString().toStdString());
        record.set_snapshot_picture_path(
                f.value(QStringLiteral("snapshot_picture_path")).toString().toStdString());
        resp.alarm_list.push_back(record);
    }
    // Counts the records put on this page, not all that were found.
    resp.record_count = int(resp.alarm_list.size());
    return RecordJson::reply(resp);
}

} // namespace plate_alarm_handlers

void PlateAlarmHandlers::install(PlatformServer &server)
{
    // The handler keeps this pointer, so the server must outlive the route.
    PlatformServer *s = &server;
    server.router().add(
            QStringLiteral("ParlexGetTargetCompareAlarmRequestMessage"),
            [s](const ServerCall &c) { return plate_alarm_handlers::targetCompareAlarms(*s, c); });
}

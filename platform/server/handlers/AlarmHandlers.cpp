/*
 * Answers two requests on the stored alarms: a paged search and an operator's processing of a list
 * of alarms. Both read the body into a message, refuse with ZRP_ERR_INVALID_PARAM when that fails,
 * and build a CallerScope from the call's session to decide which alarms the caller may reach. The
 * search tests each alarm against an AlarmFilter and the scope, sorts the hits and cuts out one
 * page. The processing checks each entry and gathers the changed records in memory before it
 * writes them in one batch, so a refusal during the checks leaves the store as it was.
 */
#include "platform/server/handlers/AlarmHandlers.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/AlarmSearchHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/RouteTable.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <QDateTime>
#include <QSet>

namespace alarm_handlers {

using namespace store_kinds;

// "Not set" of the request's numbers.
constexpr int kUnset = -99999;
// Kind of the face-comparison records. Their alarm fields sit in a nested "alarm" object, while
// records of kAlarm carry the same fields at the top level.
const QString kCompareAlarm = QStringLiteral("ParlexQueryCompareAlarm");

// Walks the stored ranks and compares their rank_code field, which is what alarms refer to, not
// the record id.
bool rankExists(ServerStore &st, int rankCode)
{
    for (const QJsonObject &r : st.all(QStringLiteral("ParlexAlarmRank")))
        if (r.value(QStringLiteral("rank_code")).toInt() == rankCode)
            return true;
    return false;
}

// The conditions of one search. An empty set, an empty string or a negative state switches its
// condition off. Conditions that are set must all hold, while one hit within a set is enough:
// types {3, 5} with state 1 takes an alarm of type 5 in state 1 and drops one of type 5 in state
// 0.
struct AlarmFilter
{
    QSet<int> types;
    QSet<int> ids;
    QSet<QString> uids;
    QString keyword;
    QString start;
    QString end;
    int state = kUnset;

    bool matches(const QJsonObject &a) const
    {
        if (!types.isEmpty() && !types.contains(a.value(QStringLiteral("alarm_type_code")).toInt()))
            return false;
        if (!ids.isEmpty() && !ids.contains(a.value(QStringLiteral("id")).toInt()))
            return false;
        if (!uids.isEmpty() && !uids.contains(a.value(QStringLiteral("uid")).toString()))
            return false;
        // A negative state, kUnset included, means no state filter, which leaves 0 usable as a
        // real state.
        if (state >= 0 && a.value(QStringLiteral("alarm_status")).toInt() != state)
            return false;
        // "yyyy-MM-dd HH:mm:ss" sorts as it reads.
        const QString time = a.value(QStringLiteral("alarm_time")).toString();
        // Both bounds are inclusive: an alarm at exactly the start or end second passes.
        if (!start.isEmpty() && time < start)
            return false;
        if (!end.isEmpty() && time > end)
            return false;
        // The keyword has to occur in one of the two names, not in both, and its case does not
        // matter.
        if (!keyword.isEmpty() &&
            !a.value(QStringLiteral("device_name"))
                     .toString()
                     .contains(keyword, Qt::CaseInsensitive) &&
            !a.value(QStringLiteral("channel_name"))
                     .toString()
                     .contains(keyword, Qt::CaseInsensitive))
            return false;
        return true;
    }
};

ServerReply searchAlarms(PlatformServer &server, const ServerCall &call)
{
    ParlexGetAlarmMessageRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    AlarmFilter f;
    for (int t : req.getlistAlarmType())
        f.types.insert(t);
    for (int id : req.id_list)
        f.ids.insert(id);
    // Blank uids are dropped. A list of nothing but blanks thus leaves the set empty, which means
    // no uid filter instead of one that matches alarms without a uid.
    for (const std::string &u : req.getlistUID())
        if (!u.empty())
            f.uids.insert(QString::fromStdString(u));
    f.keyword = QString::fromStdString(req.keyword).trimmed();
    f.state = req.condition;
    // The check also fills the filter's bounds. A bound that was not sent passes and stays empty,
    // so that side of the range is open.
    if (!AlarmSearchHandlers::timeBound(req.start_time, f.start) ||
        !AlarmSearchHandlers::timeBound(req.end_time, f.end))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);

    const CallerScope scope(server, *call.session);
    std::vector<QJsonObject> found;
    // The scope is applied before paging, so the total given to the pager counts only alarms the
    // caller may see.
    for (const QJsonObject &a : server.store().all(kAlarm))
        if (f.matches(a) && scope.maySee(kAlarm, a))
            found.push_back(a);
    // Newest first; alarms of one second by id, the later one first.
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const QString ta = a.value(QStringLiteral("alarm_time")).toString();
        const QString tb = b.value(QStringLiteral("alarm_time")).toString();
        if (ta != tb)
            return ta > tb;
        return a.value(QStringLiteral("id")).toInt() > b.value(QStringLiteral("id")).toInt();
    });

    ParlexGetAlarmMessageResponseMessage resp;
    const auto [first, last] = RecordJson::page(resp, req.page_number, req.page_size,
                                                AlarmHandlers::MaxPageSize, int(found.size()));
    for (qint64 i = first; i < last; ++i) {
        // A record that cannot be read into the message is skipped, so a page may carry fewer
        // alarms than its range covers.
        ParlexAlarmMessage m;
        if (RecordJson::read(found[size_t(i)], m))
            resp.alarm_list.push_back(m);
    }
    return RecordJson::reply(resp);
}

// The category (type flag) of an alarm type code; 0 when the code is not in the type table.
int typeFlagOf(ServerStore &st, int typeCode)
{
    for (const QJsonObject &t : st.all(QStringLiteral("ParlexAlarmType")))
        if (t.value(QStringLiteral("alarm_type_code")).toInt() == typeCode)
            return t.value(QStringLiteral("type_flag")).toInt();
    return 0;
}

// The type flag that lets processAlarms look in the comparison store too when the plain store has
// no fitting alarm.
constexpr int kComparisonCategory = 4;

// The operator's handling of alarms: state, note, rank, who and when. Nothing else of an alarm
// changes, and every alarm named must exist and be the caller's to see, or none changes.
ServerReply processAlarms(PlatformServer &server, const ServerCall &call)
{
    ParlexSetAlarmMessageRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (req.list_alarm_message.empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &st = server.store();
    const CallerScope scope(server, *call.session);
    const QString now =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // One pending write: the kind and id it goes to and the complete record, since a put stores
    // the record as a whole.
    struct Change
    {
        QString kind;
        int id;
        QJsonObject record;
    };
    std::vector<Change> changed;
    for (const ParlexAlarmMessage &m : req.list_alarm_message) {
        // An entry without an id still holds the negative "not set" number and is refused here as
        // well.
        if (m.get_id() <= 0)
            return ServerReply::error(ZRP_ERR_NO_DATA);
        // Where the alarm lives: plain alarms by id; a face-comparison alarm may also be one
        // of the comparison store, whose ids are its own, told apart by type and time.
        const bool comparison = typeFlagOf(st, m.get_alarm_type_code()) == kComparisonCategory;
        const QString sentTime = QString::fromStdString(m.get_alarm_time());
        // Guards against the same id in both stores. A type of 0 or "not set" is not compared, and
        // the time counts only for comparison types and only when sent. If plain alarm 7 has
        // another time than the comparison alarm 7 the caller means, it fails here and the lookup
        // moves on to the comparison store.
        auto sameAlarm = [&](const QJsonObject &a) {
            if (m.get_alarm_type_code() != kUnset && m.get_alarm_type_code() != 0 &&
                a.value(QStringLiteral("alarm_type_code")).toInt() != m.get_alarm_type_code())
                return false;
            return !comparison || sentTime.isEmpty() ||
                    a.value(QStringLiteral("alarm_time")).toString() == sentTime;
        };
        QString kind = kAlarm;
        QJsonObject record;
        QJsonObject stored;
        // The plain store is asked first. In the second branch `record` holds the whole comparison
        // record and `stored` only its inner alarm, and both are needed again for the write.
        if (st.get(kAlarm, m.get_id(), record) && sameAlarm(record)) {
            stored = record;
        } else if (comparison && st.get(kCompareAlarm, m.get_id(), record) &&
                   sameAlarm(record.value(QStringLiteral("alarm")).toObject())) {
            kind = kCompareAlarm;
            stored = record.value(QStringLiteral("alarm")).toObject();
        } else {
            return ServerReply::error(ZRP_ERR_NO_DATA);
        }
        // An alarm out of the caller's reach gets the same answer as one that does not exist.
        if (!scope.maySee(kAlarm, stored))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        const int state = m.get_alarm_status();
        if (state != kUnset && (state < 0 || state > 2))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        // Rank 0 and "not set" both leave the rank alone, so neither is looked up in the rank
        // table.
        const int rank = m.get_rank_code();
        if (rank != kUnset && rank != 0 && !rankExists(st, rank))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        // What the operator did not send stays as it was.
        if (state != kUnset)
            stored.insert(QStringLiteral("alarm_status"), state);
        if (rank != kUnset && rank != 0)
            stored.insert(QStringLiteral("rank_code"), rank);
        // An empty note counts as not sent: a note can be replaced here but not cleared.
        if (!m.get_alarm_note().empty())
            stored.insert(QStringLiteral("alarm_note"), QString::fromStdString(m.get_alarm_note()));
        // The name comes from the session's scope, whatever accepter the message carries.
        stored.insert(QStringLiteral("accepter"), scope.userName());
        QString acceptTime = QString::fromStdString(m.get_accept_time());
        // A missing or unreadable time becomes `now`, which was taken once, so such entries of one
        // request share the same time.
        if (!QDateTime::fromString(acceptTime, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
            acceptTime = now;
        stored.insert(QStringLiteral("accept_time"), acceptTime);
        // A comparison alarm goes back into its outer record, which keeps the other fields of that
        // record.
        if (kind == kCompareAlarm)
            record.insert(QStringLiteral("alarm"), stored);
        else
            record = stored;
        changed.push_back({kind, m.get_id(), record});
    }
    StoreBatch batch(st);
    // A put that returns false only ends the loop; the answer depends on commit() below.
    for (const Change &c : changed)
        if (!batch.put(c.kind, c.id, c.record))
            break;
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexSetAlarmMessageResponseMessage());
}

} // namespace alarm_handlers

void AlarmHandlers::install(PlatformServer &server)
{
    using namespace alarm_handlers;
    RouteTable::install(server,
                        {{"ParlexGetAlarmMessageRequestMessage", &searchAlarms},
                         {"ParlexSetAlarmMessageRequestMessage", &processAlarms}});
}

/*
 * Keeps the attendance records (groups, members, time rules, shifts, schedules, holidays, points)
 * in the store and computes attendance figures from them. The router hands a request to one
 * function, which makes its checks first, refuses with a code, and only then writes with a single
 * put or one StoreBatch. An AttendanceBook built from the store for the request answers questions
 * that span several kinds: membership, schedule conflicts and the result of a person's day. Push
 * rules are only checked here and then passed to the handler registered before, so install() has
 * to run after that one is in the router.
 */
#include "platform/server/handlers/AttendanceHandlers.h"

#include "platform/attendance/AttendanceTimeRules.h"
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/ControlServer.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/attendance/AttendanceArchiveLookup.h"
#include "platform/server/handlers/attendance/AttendanceBook.h"
#include "platform/server/handlers/attendance/AttendanceComparePush.h"
#include "platform/server/handlers/attendance/AttendanceKinds.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <memory>
#include <QJsonArray>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QTimer>

namespace attendance_handlers {

using namespace attendance_kinds;
using H = AttendanceHandlers;

// The refusal codes are plain ints so that the check functions below can return them, with 0 kept
// for "accepted".
constexpr int kAttendanceInUse = H::kInUse;
constexpr int kPersonGrouped = H::kPersonGrouped;
constexpr int kDefaultRecord = H::kDefaultRecord;
constexpr int kTimeConflict = H::kTimeConflict;
constexpr int kStoreFailed = PARLEX_RESULT_REQUEST_FAILED;
// Stands for a number that was not sent, and also for "none" in the book's answers: a person in no
// group, or a group without a schedule.
constexpr int kAttendanceUnset = -99999;
/// Longest period the figures are computed for.
constexpr int kMaxFigureDays = 366;

ServerReply refuse(int code)
{
    return ServerReply::error(code);
}

// Trimming serves only the test for blank names; the length limit counts the untrimmed text in
// UTF-16 units. Control characters such as tabs and line breaks are refused anywhere in the name.
bool validName(const std::string &name)
{
    const QString n = QString::fromStdString(name);
    if (n.trimmed().isEmpty() || n.size() > H::kMaxNameLength)
        return false;
    for (const QChar c : n)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

// The switches of these messages are 1 or 2, not 0 or 1. A flag that was not sent is therefore
// refused, and so is 0.
bool isFlag(int v)
{
    return v == 1 || v == 2;
}

// The store keeps the id of a default record as a named value. Without the test for an empty
// value, a store that has no default would read as 0 and match id 0.
bool isDefault(ServerStore &store, const QString &valueKey, int id)
{
    const QString v = store.value(valueKey);
    return !v.isEmpty() && v.toInt() == id;
}

/// A period of dates: both ends readable and in order.
bool validPeriod(const std::string &start, const std::string &end, QDate *from = nullptr,
                 QDate *to = nullptr)
{
    // Equal ends are accepted. The output dates drop the time of day and are written only when the
    // period is valid, so callers must not use them after false.
    const QDateTime s = AttendanceBook::parseTime(start);
    const QDateTime e = AttendanceBook::parseTime(end);
    if (!s.isValid() || !e.isValid() || e < s)
        return false;
    if (from)
        *from = s.date();
    if (to)
        *to = e.date();
    return true;
}

/// The answer to a request whose writes went through, else the store's failure.
template<class Response>
ServerReply written(bool done, const Response &resp = Response())
{
    // The response argument may be left out by callers whose answer carries no data. A response
    // prepared with a new id is discarded when the write failed.
    return done ? RecordJson::reply(resp) : refuse(kStoreFailed);
}

/// Deletes the records of the ids in one batch, when each is stored and `refusal(id)` lets it
/// go (0, else the code the request is refused with).
template<class Response, class Refusal>
ServerReply removeRecords(ServerStore &store, const QString &kind, const std::vector<int> &ids,
                          Refusal refusal)
{
    // All ids are checked before the batch exists. With ids 4 and 9 where 9 is in use, the request
    // is refused and 4 stays as well.
    for (int id : ids) {
        if (!store.contains(kind, id))
            return refuse(ZRP_ERR_NO_DATA);
        if (const int refused = refusal(id))
            return refuse(refused);
    }
    StoreBatch batch(store);
    batch.removeAll(kind, ids);
    return written<Response>(batch.commit());
}

// Sets "id" at the top level of the record, for types that do not hold the store id there
// themselves. Functions such as pointId() read the id back from that field.
template<class T>
QJsonObject withAttendanceId(const T &record, int id)
{
    QJsonObject o = record.toJson();
    o.insert(QStringLiteral("id"), id);
    return o;
}

/// The person's archive, when it is a person of a face library.
bool facePerson(ServerStore &store, int archiveId, QJsonObject *archive = nullptr)
{
    // Being stored is not enough: the library the archive belongs to must exist too and have type
    // 1. `archive` is written only on success.
    QJsonObject a;
    if (archiveId <= 0 || !store.get(kArchive, archiveId, a))
        return false;
    QJsonObject library;
    if (!store.get(kArchiveGroup, a.value(QStringLiteral("archive_group_id")).toInt(), library) ||
        library.value(QStringLiteral("archive_group_type")).toInt() != 1)
        return false;
    if (archive)
        *archive = a;
    return true;
}

// ---- groups ----

ServerReply addAttendanceGroup(PlatformServer &server,
                               const ParlexAddAttendanceGroupRequestMessage &req)
{
    if (!validName(req.name))
        return refuse(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    ParlexAttendanceGroup g;
    // The id is drawn here and also put into the record, so the store key and the record's own id
    // agree. An id is not accepted from the caller.
    g.set_id(store.nextId(kAttendanceGroup));
    g.set_attendance_group_name(req.name);
    ParlexAddAttendanceGroupResponseMessage resp;
    resp.id = g.get_id();
    return written(store.put(kAttendanceGroup, g.get_id(), g.toJson()), resp);
}

// Replaces the stored group with the one sent; nothing of the old record is merged in.
ServerReply setGroup(PlatformServer &server, const ParlexSetAttendanceGroupRequestMessage &req)
{
    if (!validName(req.attendance_group.get_attendance_group_name()))
        return refuse(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    const int id = req.attendance_group.get_id();
    if (!store.contains(kAttendanceGroup, id))
        return refuse(ZRP_ERR_NO_DATA);
    return written<ParlexSetAttendanceGroupResponseMessage>(
            store.put(kAttendanceGroup, id, req.attendance_group.toJson()));
}

/// The id list without `id`; true when it held it.
bool dropId(QJsonArray &ids, int id)
{
    bool dropped = false;
    // Runs from the end so that removing an entry does not shift those still to be visited.
    // Repeated ids are all removed: [5, 2, 5] without 5 becomes [2].
    for (int i = ids.size() - 1; i >= 0; --i) {
        if (ids.at(i).toInt() == id) {
            ids.removeAt(i);
            dropped = true;
        }
    }
    return dropped;
}

ServerReply delGroups(PlatformServer &server, const ParlexDelAttendanceGroupRequestMessage &req)
{
    ServerStore &store = server.store();
    // First pass: one unknown group or the default group refuses the whole request before anything
    // is queued.
    for (int id : req.getIDList()) {
        if (!store.contains(kAttendanceGroup, id))
            return refuse(ZRP_ERR_NO_DATA);
        if (isDefault(store, kDefaultGroupValue, id))
            return refuse(kDefaultRecord);
    }
    // The members and schedules to remove along with each group are taken from this book, which is
    // read before the batch is written.
    const AttendanceBook book(store);
    StoreBatch batch(store);
    for (int id : req.getIDList()) {
        batch.remove(kAttendanceGroup, id);
        // Membership records are keyed by archive id. Only the membership goes; the person's
        // archive is not touched.
        for (int member : book.membersOf(id))
            batch.remove(kMember, member);
        for (const ParlexAttendanceGroupSchedule &s : book.groupSchedules())
            if (s.get_attendance_group_id() == id)
                batch.remove(kGroupSchedule, s.get_id());
        // Rules and points that named the group go on without it.
        for (QJsonObject o : store.all(kPushRule)) {
            // Only rules of association type 1 link groups. For the other type the numbers are
            // archive ids, and a person who happens to have the group's number must stay linked.
            QJsonArray ids = o.value(QStringLiteral("linked_ids")).toArray();
            if (o.value(QStringLiteral("association_type")).toInt() == 1 && dropId(ids, id)) {
                o.insert(QStringLiteral("linked_ids"), ids);
                batch.put(kPushRule, o.value(QStringLiteral("id")).toInt(), o);
            }
        }
        for (QJsonObject o : store.all(kPoint)) {
            QJsonArray ids = o.value(QStringLiteral("attendance_group_ids")).toArray();
            // A point's list holds group ids only, so no type has to be tested. Points that did
            // not name the group are not rewritten.
            if (dropId(ids, id)) {
                o.insert(QStringLiteral("attendance_group_ids"), ids);
                batch.put(kPoint, o.value(QStringLiteral("id")).toInt(), o);
            }
        }
    }
    return written<ParlexDelAttendanceGroupResponseMessage>(batch.commit());
}

ServerReply getGroups(PlatformServer &server, const ParlexGetAttendanceGroupRequestMessage &)
{
    ParlexGetAttendanceGroupResponseMessage resp;
    const AttendanceBook book(server.store());
    for (const auto &g : book.groups())
        resp.group_list.push_back(g.second);
    return RecordJson::reply(resp);
}

// ---- members ----

/// The group's members that are persons of the store, in archive id order. The persons are
/// looked up in the whole list of the kind, which the store keeps between requests: reading
/// them one by one costs a query each and, for thousands of members, outgrows the store's
/// record cache on every page.
std::vector<std::pair<int, QJsonObject>> memberArchives(ServerStore &store,
                                                        const AttendanceBook &book, int groupId)
{
    const QVector<QJsonObject> archives = store.all(kArchive);
    const auto idOf = [](const QJsonObject &o) { return o.value(QStringLiteral("id")).toInt(); };
    std::vector<std::pair<int, QJsonObject>> out;
    for (int id : book.membersOf(groupId)) {
        // A binary search, which needs the archives in ascending id order; in any other order
        // members would be missed.
        const auto it = std::lower_bound(
                archives.cbegin(), archives.cend(), id,
                [&idOf](const QJsonObject &o, int wanted) { return idOf(o) < wanted; });
        // lower_bound stops at the first id that is not smaller than the wanted one. Among
        // archives 3, 7 and 9, member 7 is found, while member 8 lands on 9 and is left out
        // because the ids differ.
        if (it != archives.cend() && idOf(*it) == id)
            out.emplace_back(id, *it);
    }
    return out;
}

ServerReply getMembers(PlatformServer &server, const ParlexGetAttendanceArchiveRequestMessage &req)
{
    ServerStore &store = server.store();
    if (!store.contains(kAttendanceGroup, req.group_id))
        return refuse(ZRP_ERR_NO_DATA);
    const AttendanceBook book(store);
    // Members whose person was deleted meanwhile are not listed.
    const auto archives = memberArchives(store, book, req.group_id);
    ParlexGetAttendanceArchiveResponseMessage resp;
    // The pager works on the number of members that still have an archive, so the total agrees
    // with the entries that can be listed.
    const auto range = RecordJson::page(resp, req.page_number, req.page_size, H::kMaxMemberPage,
                                        int(archives.size()));
    // Copied after page() has worked on the response, because the count does not exist before
    // that.
    resp.total_member_count = resp.total_count;
    for (qint64 i = range.first; i < range.second; ++i) {
        const QJsonObject &a = archives[size_t(i)].second;
        ST_MSGAttendanceArchive m;
        m.archive_id = a.value(QStringLiteral("id")).toInt();
        m.face_library_id = a.value(QStringLiteral("archive_group_id")).toInt();
        m.name = a.value(QStringLiteral("name")).toString().toStdString();
        m.gender = a.value(QStringLiteral("gender")).toInt();
        m.id_card_number = a.value(QStringLiteral("certificate_no")).toString().toStdString();
        resp.member_entries.push_back(m);
    }
    return RecordJson::reply(resp);
}

// The list sent is the complete new membership. For a group of 1, 2 and 3, a request with 2, 3 and
// 4 removes 1, adds 4 and leaves the records of 2 and 3 alone; an empty list empties the group.
ServerReply setMembers(PlatformServer &server, const ParlexSetAttendanceArchiveRequestMessage &req)
{
    ServerStore &store = server.store();
    if (!store.contains(kAttendanceGroup, req.group_id))
        return refuse(ZRP_ERR_NO_DATA);
    const AttendanceBook book(store);
    // A set, so a person named twice is handled once.
    QSet<int> wanted;
    for (int id : req.archive_list) {
        if (!facePerson(store, id))
            return refuse(ZRP_ERR_NO_DATA);
        const int group = book.groupOf(id);
        // A person belongs to one group at most. Moving someone takes two requests: out of the old
        // group first, then into the new one.
        if (group != kAttendanceUnset && group != req.group_id)
            return refuse(kPersonGrouped);
        wanted.insert(id);
    }
    StoreBatch batch(store);
    for (int id : book.membersOf(req.group_id))
        if (!wanted.contains(id))
            batch.remove(kMember, id);
    // Only newcomers are written. The record's key is the archive id, so the store can hold just
    // one membership per person.
    for (int id : wanted)
        if (book.groupOf(id) != req.group_id)
            batch.put(kMember, id,
                      {{QStringLiteral("id"), id}, {QStringLiteral("group_id"), req.group_id}});
    return written<ParlexSetAttendanceArchiveResponseMessage>(batch.commit());
}

ServerReply getMemberDetails(PlatformServer &server,
                             const ParlexGetAttendanceArchiveDetailRequestMessage &req)
{
    ServerStore &store = server.store();
    if (!store.contains(kAttendanceGroup, req.group_id))
        return refuse(ZRP_ERR_NO_DATA);
    const AttendanceBook book(store);
    const auto members = memberArchives(store, book, req.group_id);
    // Looked up once for the whole page, since the schedule belongs to the group and not to the
    // single member.
    const ParlexAttendanceGroupSchedule schedule = book.scheduleOfGroup(req.group_id);
    const QDate today = QDate::currentDate();
    ParlexGetAttendanceArchiveDetailResponseMessage resp;
    const auto range = RecordJson::page(resp, req.page_number, req.page_size, H::kMaxMemberPage,
                                        int(members.size()));
    for (qint64 i = range.first; i < range.second; ++i) {
        const auto &m = members[size_t(i)];
        ST_MSGAttendanceArchiveDetail d;
        d.name = m.second.value(QStringLiteral("name")).toString().toStdString();
        d.archive_id = m.first;
        d.attendance_group_id = req.group_id;
        d.face_library_id = m.second.value(QStringLiteral("archive_group_id")).toInt();
        // A group without a schedule is recognised by the unset id of the schedule returned, and
        // its members then show no shift.
        d.shift_id = schedule.get_id() == kAttendanceUnset ? kAttendanceUnset
                                                           : schedule.get_attendance_class_id();
        // 2 marks a temporary schedule in force today. Everything else is 1, including a member
        // with no schedule at all.
        d.schedule_kind = book.temporaryOn(m.first, today) ? 2 : 1;
        // The times shown are those of the first rule due today. On a day without rules both stay
        // unset, which keeps them apart from 0, a valid time at midnight.
        const std::vector<AttendanceBook::Due> due = book.dueOn(m.first, today);
        d.work_start = due.empty() ? kAttendanceUnset : due.front().rule.get_clock_in_time();
        d.work_end = due.empty() ? kAttendanceUnset : due.front().rule.get_clock_out_time();
        resp.entries.push_back(d);
    }
    return RecordJson::reply(resp);
}

// ---- time rules ----

bool validTimeRule(const ParlexAttendanceTime &t)
{
    // Clock times are minutes since midnight, 0 to 1439, while the tolerances are lengths and may
    // reach a full day. So 510 is 08:30, and 1440 is refused as a clock time but accepted as a
    // length.
    const auto minuteOfDay = [](int v) { return v >= 0 && v < 1440; };
    const auto minutes = [](int v) { return v >= 0 && v <= 1440; };
    // Each field must be in range whether or not its clock-in or clock-out switch is on, so a
    // number that was not sent refuses the rule. The two clock times may not be equal, but the out
    // time may be the smaller one: 1320 to 360 passes.
    return validName(t.get_time_name()) && t.get_show_color() >= 1 && t.get_show_color() <= 7 &&
            isFlag(t.get_clock_in_enable()) && isFlag(t.get_clock_out_enable()) &&
            minuteOfDay(t.get_clock_in_time()) && minuteOfDay(t.get_clock_out_time()) &&
            t.get_clock_in_time() != t.get_clock_out_time() &&
            minutes(t.get_clock_in_time_delay()) && minutes(t.get_clock_in_time_min()) &&
            minutes(t.get_clock_in_time_max()) && minutes(t.get_clock_out_time_early()) &&
            minutes(t.get_clock_out_time_min()) && minutes(t.get_clock_out_time_max()) &&
            minutes(t.get_no_clock_in_as_time()) && minutes(t.get_no_clock_out_as_time()) &&
            (t.get_no_clock_in_state() == 2 || t.get_no_clock_in_state() == 3) &&
            (t.get_no_clock_out_state() == 2 || t.get_no_clock_out_state() == 3);
}

ServerReply addTimeRule(PlatformServer &server,
                        const ParlexAddAttendanceTimeRuleRequestMessage &req)
{
    if (!validTimeRule(req.attendance_time_info))
        return refuse(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    // A copy, because the request is const; whatever id the caller sent is replaced by a new one.
    ParlexAttendanceTime t = req.attendance_time_info;
    t.set_id(store.nextId(kTimeRule));
    ParlexAddAttendanceTimeRuleResponseMessage resp;
    resp.id = t.get_id();
    return written(store.put(kTimeRule, t.get_id(), t.toJson()), resp);
}

// Looks through all day entries of the shift, those beyond its current cycle length included, so a
// rule kept only on such a day still counts as used.
bool shiftUsesRule(const ST_MSGAttendanceShift &s, int ruleId)
{
    for (const ST_MSGAttendanceShiftDay &d : s.day_entries)
        if (std::find(d.time_rule_ids.begin(), d.time_rule_ids.end(), ruleId) !=
            d.time_rule_ids.end())
            return true;
    return false;
}

ServerReply setTimeRule(PlatformServer &server,
                        const ParlexSetAttendanceTimeRuleRequestMessage &req)
{
    if (!validTimeRule(req.attendance_time_info))
        return refuse(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    const ParlexAttendanceTime &t = req.attendance_time_info;
    if (!store.contains(kTimeRule, t.get_id()))
        return refuse(ZRP_ERR_NO_DATA);
    // The new times must keep every shift and temporary schedule that uses the rule free of
    // conflicts.
    AttendanceBook book(store);
    // Puts the new times into this book only, not into the store. The checks below read rules
    // through the book and would otherwise judge the old times.
    book.putRule(t);
    // Only shifts that use the rule are tested again. One conflict refuses the change, and the
    // store still holds the old rule.
    for (const auto &s : book.shifts())
        if (shiftUsesRule(s.second, t.get_id()) &&
            AttendanceTimeRules::shiftHasOverlap(s.second, book.ruleLookup()))
            return refuse(kTimeConflict);
    // A temporary schedule names its rule directly, so comparing the rule id is enough to find
    // those affected.
    for (const ParlexAttendanceArchiveTempSchedule &temp : book.tempSchedules())
        if (temp.get_attendance_time_id() == t.get_id() && book.tempScheduleConflicts(temp))
            return refuse(kTimeConflict);
    return written<ParlexSetAttendanceTimeRuleResponseMessage>(
            store.put(kTimeRule, t.get_id(), t.toJson()));
}

ServerReply delTimeRules(PlatformServer &server,
                         const ParlexDelAttendanceTimeRuleRequestMessage &req)
{
    ServerStore &store = server.store();
    const AttendanceBook book(store);
    // The lambda gives the reason a rule must stay. The default is tested first, so a default rule
    // that is also in use is refused as default. After that, shifts and temporary schedules are
    // searched for the rule, because deleting it would leave them pointing at nothing.
    return removeRecords<ParlexDelAttendanceTimeRuleResponseMessage>(
            store, kTimeRule, req.getIDList(), [&store, &book](int id) {
                if (isDefault(store, kDefaultTimeRuleValue, id))
                    return kDefaultRecord;
                for (const auto &s : book.shifts())
                    if (shiftUsesRule(s.second, id))
                        return kAttendanceInUse;
                for (const ParlexAttendanceArchiveTempSchedule &t : book.tempSchedules())
                    if (t.get_attendance_time_id() == id)
                        return kAttendanceInUse;
                return 0;
            });
}

// Takes the raw call since the request body holds nothing that is read here; the answer is every
// rule in the book.
ServerReply getTimeRules(PlatformServer &server, const ServerCall &)
{
    ParlexGetAttendanceTimeRuleResponseMessage resp;
    const AttendanceBook book(server.store());
    for (const auto &t : book.rules())
        resp.time_rule_list.push_back(t.second);
    return RecordJson::reply(resp);
}

// ---- shifts ----

/// 0 when the shift may be stored, else the refusal.
int checkShift(const AttendanceBook &book, const ST_MSGAttendanceShift &s)
{
    // The order of the checks decides the code: malformed fields first, then unknown rules, then
    // overlaps.
    const ParlexAttendanceClass &c = s.shift_record;
    if (!validName(c.get_attendance_class_name()))
        return ZRP_ERR_INVALID_PARAM;
    if (c.get_cycle_time_unit() != AttendanceTimeRules::kUnitWeek &&
        c.get_cycle_time_unit() != AttendanceTimeRules::kUnitDay)
        return ZRP_ERR_INVALID_PARAM;
    // The cycle is 1 to 10 weeks or days, depending on the unit.
    if (c.get_cycle_time_value() < 1 || c.get_cycle_time_value() > 10)
        return ZRP_ERR_INVALID_PARAM;
    for (const ST_MSGAttendanceShiftDay &d : s.day_entries) {
        // Days beyond the cycle (left from a longer one) are kept; a day cycle has at most 10.
        if (d.day_number < 1 || d.day_number > 10)
            return ZRP_ERR_INVALID_PARAM;
        // Each rule must exist before shiftHasOverlap() runs, so that its lookup finds a rule for
        // every id in the shift.
        for (int id : d.time_rule_ids) {
            ParlexAttendanceTime t;
            if (!book.rule(id, t))
                return ZRP_ERR_NO_DATA;
        }
    }
    if (AttendanceTimeRules::shiftHasOverlap(s, book.ruleLookup()))
        return kTimeConflict;
    return 0;
}

// The shift's own id is held in its nested shift_record; the stored record gets it at the top
// level too.
QJsonObject shiftRecord(const ST_MSGAttendanceShift &s)
{
    return withAttendanceId(s, s.shift_record.get_id());
}

ServerReply addShift(PlatformServer &server, const ParlexAddAttendanceShiftRequestMessage &req)
{
    ServerStore &store = server.store();
    if (const int refused = checkShift(AttendanceBook(store), req.attendance_shift))
        return refuse(refused);
    // The check above ran on the shift as sent. The new id is set afterwards and plays no part in
    // it.
    ST_MSGAttendanceShift s = req.attendance_shift;
    s.shift_record.set_id(store.nextId(kShift));
    ParlexAddAttendanceShiftResponseMessage resp;
    resp.id = s.shift_record.get_id();
    return written(store.put(kShift, s.shift_record.get_id(), shiftRecord(s)), resp);
}

ServerReply setShifts(PlatformServer &server, const ParlexSetAttendanceShiftRequestMessage &req)
{
    if (req.shift_list.empty())
        return refuse(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    const AttendanceBook book(store);
    // All shifts are checked before one is written, so a single bad shift leaves the whole list
    // unsaved.
    for (const ST_MSGAttendanceShift &s : req.shift_list) {
        if (!store.contains(kShift, s.shift_record.get_id()))
            return refuse(ZRP_ERR_NO_DATA);
        if (const int refused = checkShift(book, s))
            return refuse(refused);
    }
    StoreBatch batch(store);
    for (const ST_MSGAttendanceShift &s : req.shift_list)
        batch.put(kShift, s.shift_record.get_id(), shiftRecord(s));
    return written<ParlexSetAttendanceShiftResponseMessage>(batch.commit());
}

ServerReply delShifts(PlatformServer &server, const ParlexDelAttendanceShiftRequestMessage &req)
{
    ServerStore &store = server.store();
    const AttendanceBook book(store);
    // Shifts are held only by group schedules, so those are the one place to search; temporary
    // schedules refer to time rules instead.
    return removeRecords<ParlexDelAttendanceShiftResponseMessage>(
            store, kShift, req.getIDList(), [&store, &book](int id) {
                if (isDefault(store, kDefaultShiftValue, id))
                    return kDefaultRecord;
                for (const ParlexAttendanceGroupSchedule &s : book.groupSchedules())
                    if (s.get_attendance_class_id() == id)
                        return kAttendanceInUse;
                return 0;
            });
}

ServerReply getShifts(PlatformServer &server, const ServerCall &)
{
    ParlexGetAttendanceShiftResponseMessage resp;
    const AttendanceBook book(server.store());
    for (const auto &s : book.shifts())
        resp.shift_list.push_back(s.second);
    return RecordJson::reply(resp);
}

// ---- group schedules ----

int checkGroupSchedule(ServerStore &store, const ParlexAttendanceGroupSchedule &s)
{
    // References are checked before fields, so a schedule with an unknown group or shift answers
    // ZRP_ERR_NO_DATA even if its period is bad too.
    if (!store.contains(kAttendanceGroup, s.get_attendance_group_id()) ||
        !store.contains(kShift, s.get_attendance_class_id()))
        return ZRP_ERR_NO_DATA;
    if (!validPeriod(s.get_start_time(), s.get_end_time()) ||
        !isFlag(s.get_enable_holiday_valid()) || !isFlag(s.get_enable_no_clock_in()) ||
        !isFlag(s.get_enable_no_clock_out()))
        return ZRP_ERR_INVALID_PARAM;
    return 0;
}

ServerReply addGroupSchedule(PlatformServer &server,
                             const ParlexAddAttendanceGroupScheduleRequestMessage &req)
{
    ServerStore &store = server.store();
    ParlexAttendanceGroupSchedule s = req.attendance_group_schedule;
    if (const int refused = checkGroupSchedule(store, s))
        return refuse(refused);
    // One schedule per group: the next change of it is a modify.
    if (AttendanceBook(store).scheduleOfGroup(s.get_attendance_group_id()).get_id() !=
        kAttendanceUnset)
        return refuse(ZRP_ERR_INVALID_PARAM);
    // The id is assigned once the checks have passed. The answer is a plain response without it;
    // getGroupSchedule() returns the schedule with its id.
    s.set_id(store.nextId(kGroupSchedule));
    return written<ParlexAddAttendanceGroupScheduleResponseMessage>(
            store.put(kGroupSchedule, s.get_id(), s.toJson()));
}

ServerReply setGroupSchedule(PlatformServer &server,
                             const ParlexSetAttendanceGroupScheduleRequestMessage &req)
{
    ServerStore &store = server.store();
    const ParlexAttendanceGroupSchedule &s = req.attendance_group_schedule;
    QJsonObject stored;
    // The stored record is needed besides the request, because only it tells which group the
    // schedule belongs to.
    if (!store.get(kGroupSchedule, s.get_id(), stored))
        return refuse(ZRP_ERR_NO_DATA);
    // A schedule stays with its group: a modify naming another group's schedule is refused.
    if (stored.value(QStringLiteral("attendance_group_id")).toInt() != s.get_attendance_group_id())
        return refuse(ZRP_ERR_INVALID_PARAM);
    if (const int refused = checkGroupSchedule(store, s))
        return refuse(refused);
    return written<ParlexSetAttendanceGroupScheduleResponseMessage>(
            store.put(kGroupSchedule, s.get_id(), s.toJson()));
}

ServerReply getGroupSchedule(PlatformServer &server,
                             const ParlexGetAttendanceGroupScheduleRequestMessage &req)
{
    ServerStore &store = server.store();
    if (!store.contains(kAttendanceGroup, req.group_id))
        return refuse(ZRP_ERR_NO_DATA);
    ParlexGetAttendanceGroupScheduleResponseMessage resp;
    // A known group without a schedule is no error: the answer then holds a schedule whose id is
    // unset.
    resp.schedule = AttendanceBook(store).scheduleOfGroup(req.group_id);
    return RecordJson::reply(resp);
}

// ---- temporary schedules ----

int checkTempSchedule(ServerStore &store, const ParlexAttendanceArchiveTempSchedule &t)
{
    // The person must belong to a face library but need not be a member of any attendance group.
    if (!facePerson(store, t.get_archive_id()) ||
        !store.contains(kTimeRule, t.get_attendance_time_id()))
        return ZRP_ERR_NO_DATA;
    if (!validPeriod(t.get_start_time(), t.get_end_time()) ||
        !isFlag(t.get_enable_holiday_valid()) || !isFlag(t.get_enable_no_clock_in()) ||
        !isFlag(t.get_enable_no_clock_out()))
        return ZRP_ERR_INVALID_PARAM;
    return 0;
}

ServerReply addTempSchedule(PlatformServer &server,
                            const ParlexAddAttendanceArchiveTempScheduleRequestMessage &req)
{
    ServerStore &store = server.store();
    ParlexAttendanceArchiveTempSchedule t = req.attendance_archive_temp_schedule;
    if (const int refused = checkTempSchedule(store, t))
        return refuse(refused);
    // Clears the id the caller sent, so that the conflict test cannot take the new schedule for a
    // stored one with the same id. The real id follows once the test has passed.
    t.set_id(kAttendanceUnset);
    if (AttendanceBook(store).tempScheduleConflicts(t))
        return refuse(kTimeConflict);
    t.set_id(store.nextId(kTempSchedule));
    ParlexAddAttendanceArchiveTempScheduleResponseMessage resp;
    resp.id = t.get_id();
    return written(store.put(kTempSchedule, t.get_id(), t.toJson()), resp);
}

ServerReply setTempSchedule(PlatformServer &server,
                            const ParlexSetAttendanceArchiveTempScheduleRequestMessage &req)
{
    ServerStore &store = server.store();
    const ParlexAttendanceArchiveTempSchedule &t = req.attendance_archive_temp_schedule;
    QJsonObject stored;
    // The person must be the one the schedule was stored for. A schedule cannot be handed to
    // someone else by a modify.
    if (!store.get(kTempSchedule, t.get_id(), stored) ||
        stored.value(QStringLiteral("archive_id")).toInt() != t.get_archive_id())
        return refuse(ZRP_ERR_NO_DATA);
    if (const int refused = checkTempSchedule(store, t))
        return refuse(refused);
    // The id stays set here, unlike in addTempSchedule(), because the book still contains the
    // stored version of this same schedule.
    if (AttendanceBook(store).tempScheduleConflicts(t))
        return refuse(kTimeConflict);
    return written<ParlexSetAttendanceArchiveTempScheduleResponseMessage>(
            store.put(kTempSchedule, t.get_id(), t.toJson()));
}

ServerReply delTempSchedules(PlatformServer &server,
                             const ParlexDelAttendanceArchiveTempScheduleRequestMessage &req)
{
    if (req.archive_temp_schedule_list.empty())
        return refuse(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    // Each pair is an archive id followed by a schedule id, and the stored schedule must carry
    // that archive id. All pairs are checked before the first removal.
    for (const auto &pair : req.archive_temp_schedule_list) {
        QJsonObject stored;
        if (!store.get(kTempSchedule, pair.second, stored) ||
            stored.value(QStringLiteral("archive_id")).toInt() != pair.first)
            return refuse(ZRP_ERR_NO_DATA);
    }
    StoreBatch batch(store);
    for (const auto &pair : req.archive_temp_schedule_list)
        batch.remove(kTempSchedule, pair.second);
    return written<ParlexDelAttendanceArchiveTempScheduleResponseMessage>(batch.commit());
}

ServerReply getTempSchedules(PlatformServer &server,
                             const ParlexGetAttendanceArchiveTempScheduleRequestMessage &req)
{
    ParlexGetAttendanceArchiveTempScheduleResponseMessage resp;
    // The person is not looked up, so an unknown archive id is not refused with an error.
    resp.schedules = AttendanceBook(server.store()).tempSchedulesOf(req.archive_id);
    return RecordJson::reply(resp);
}

ServerReply applyTempSchedule(PlatformServer &server,
                              const ParlexApplyTempScheduleToAttendanceGroupRequestMessage &req)
{
    if (req.attendance_group_id_list.empty())
        return refuse(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    // The schedule sent serves as a pattern. Its archive id is ignored, which is why its fields
    // are checked here and not by checkTempSchedule(), which insists on a person.
    ParlexAttendanceArchiveTempSchedule pattern = req.attendance_archive_temp_schedule;
    if (!store.contains(kTimeRule, pattern.get_attendance_time_id()))
        return refuse(ZRP_ERR_NO_DATA);
    if (!validPeriod(pattern.get_start_time(), pattern.get_end_time()) ||
        !isFlag(pattern.get_enable_holiday_valid()) || !isFlag(pattern.get_enable_no_clock_in()) ||
        !isFlag(pattern.get_enable_no_clock_out()))
        return refuse(ZRP_ERR_INVALID_PARAM);
    // Not const, since the copies are added to it as they are made.
    AttendanceBook book(store);
    std::vector<ParlexAttendanceArchiveTempSchedule> copies;
    // Asked once and counted up locally, because the copies are stored only at the end. With 40 as
    // the next id, a group of two and a group of one get 40, 41 and 42.
    int nextId = store.nextId(kTempSchedule);
    for (int group : req.attendance_group_id_list) {
        if (!book.hasGroup(group))
            return refuse(ZRP_ERR_NO_DATA);
        for (int member : book.membersOf(group)) {
            // Members whose archive or face library is gone are passed over and use up no id.
            if (!facePerson(store, member))
                continue;
            ParlexAttendanceArchiveTempSchedule t = pattern;
            t.set_archive_id(member);
            t.set_id(nextId++);
            // Each copy must fit the member's schedules, the copies made before it included.
            if (book.tempScheduleConflicts(t))
                return refuse(kTimeConflict);
            // Makes this copy visible to the conflict test of the next ones. Without it, a group
            // listed twice would give its members the same schedule twice.
            book.putTempSchedule(t);
            copies.push_back(t);
        }
    }
    // Reached only if every copy fits. A conflict of one member refuses the request for all
    // groups.
    StoreBatch batch(store);
    for (const ParlexAttendanceArchiveTempSchedule &t : copies)
        batch.put(kTempSchedule, t.get_id(), t.toJson());
    return written<ParlexApplyTempScheduleToAttendanceGroupResponseMessage>(batch.commit());
}

// ---- holidays ----

bool validHoliday(const ParlexAttendanceHoliday &h)
{
    // Only the name and the period are checked; a holiday is not compared with the others, so
    // overlapping ones are accepted.
    return validName(h.get_holiday_name()) && validPeriod(h.get_start_time(), h.get_end_time());
}

ServerReply addHoliday(PlatformServer &server, const ParlexAddAttendanceHolidaysRequestMessage &req)
{
    if (!validHoliday(req.attendance_holiday))
        return refuse(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    ParlexAttendanceHoliday h = req.attendance_holiday;
    h.set_id(store.nextId(kHoliday));
    return written<ParlexAddAttendanceHolidaysResponseMessage>(
            store.put(kHoliday, h.get_id(), h.toJson()));
}

ServerReply setHoliday(PlatformServer &server, const ParlexSetAttendanceHolidaysRequestMessage &req)
{
    if (!validHoliday(req.attendance_holiday))
        return refuse(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    const ParlexAttendanceHoliday &h = req.attendance_holiday;
    if (!store.contains(kHoliday, h.get_id()))
        return refuse(ZRP_ERR_NO_DATA);
    return written<ParlexSetAttendanceHolidaysResponseMessage>(
            store.put(kHoliday, h.get_id(), h.toJson()));
}

ServerReply delHolidays(PlatformServer &server,
                        const ParlexDelAttendanceHolidaysRequestMessage &req)
{
    // Nothing in this code refers to a holiday by id, so the callback refuses none, and a missing
    // id is the only ground for refusal.
    return removeRecords<ParlexDelAttendanceHolidaysResponseMessage>(
            server.store(), kHoliday, req.getIDList(), [](int) { return 0; });
}

ServerReply getHolidays(PlatformServer &server, const ServerCall &)
{
    ParlexGetAttendanceHolidaysResponseMessage resp;
    for (const QJsonObject &o : server.store().all(kHoliday)) {
        ParlexAttendanceHoliday h;
        if (RecordJson::read(o, h))
            resp.holidays.push_back(h);
    }
    // By start time, compared as text, then by id, so holidays that start together keep a fixed
    // order.
    std::sort(resp.holidays.begin(), resp.holidays.end(), [](const auto &a, const auto &b) {
        return a.get_start_time() != b.get_start_time() ? a.get_start_time() < b.get_start_time()
                                                        : a.get_id() < b.get_id();
    });
    return RecordJson::reply(resp);
}

// ---- push rules: checked here, kept by the generic handler ----

int checkPushRule(ServerStore &store, const ST_MSGAttendanceAppPushRules &r)
{
    // A rule must name an existing user; the test for ids of 0 and below also catches one that was
    // not sent.
    if (r.user_id <= 0 || !store.contains(store_kinds::kUser, r.user_id))
        return ZRP_ERR_INVALID_PARAM;
    if (r.association_type != 1 && r.association_type != 2)
        return ZRP_ERR_INVALID_PARAM;
    for (int id : r.linked_ids) {
        // The type decides what the numbers mean: groups for 1, persons of a face library for 2.
        // An empty list passes, and the rule then links nobody.
        const bool known = r.association_type == 1 ? store.contains(kAttendanceGroup, id)
                                                   : facePerson(store, id);
        if (!known)
            return ZRP_ERR_NO_DATA;
    }
    return 0;
}

// Wraps the handler that was registered for the request before. Request is the add or the set
// message; both carry the rule under the same key.
template<class Request>
ServerReply checkedPushRule(PlatformServer &server, const ServerHandler &generic,
                            const ServerCall &call)
{
    // The rule is read over its defaults, as the generic handler stores it: a caller may send
    // only the fields it sets.
    const QString key = QStringLiteral("attendance_app_push_rules");
    // A copy used for checking only. The generic handler below gets the call as it came and does
    // its own merging.
    QJsonObject body = call.body;
    body.insert(key,
                GenericHandler::merge(ST_MSGAttendanceAppPushRules().toJson(),
                                      body.value(key).toObject()));
    Request req;
    if (!RecordJson::read(body, req))
        return refuse(ZRP_ERR_INVALID_PARAM);
    if (const int refused = checkPushRule(server.store(), req.attendance_app_push_rules))
        return refuse(refused);
    // If no handler was registered when install() ran, the request is answered as unknown even
    // though the rule passed the checks.
    return generic ? generic(call) : refuse(ZRP_ERR_UNKNOWN_MESSAGE);
}

// ---- attendance points ----

/// Store id of the point on the channel, 0 when there is none.
int pointId(ServerStore &store, const std::string &uid)
{
    // Points are addressed by channel uid in the requests and by number in the store. addPoint()
    // refuses a second point on a channel, so the first hit is the one. The result 0 works as
    // "none" only because store ids are not 0.
    const QString u = QString::fromStdString(uid);
    for (const QJsonObject &o : store.all(kPoint))
        if (o.value(QStringLiteral("dev_chn_uid")).toString() == u)
            return o.value(QStringLiteral("id")).toInt();
    return 0;
}

// Shared by add and set. `p` is a reference that is written to: an unset enable_state is filled
// in, and the caller stores the result.
int checkPoint(PlatformServer &server, const ServerCall &call, ST_MSGAttendanceMapDeviceStrategy &p)
{
    const CallerScope scope(server, *call.session);
    // An unknown channel and a known one outside the caller's role get different codes.
    if (p.dev_chn_uid.empty() || !scope.knowsUid(QString::fromStdString(p.dev_chn_uid)))
        return ZRP_ERR_NO_DATA;
    if (!scope.coversUid(QString::fromStdString(p.dev_chn_uid)))
        return ZRP_ERR_NO_PRIVILEGE;
    if (p.enable_state == kAttendanceUnset)
        p.enable_state = 2; // a new point is enabled
    if (!isFlag(p.enable_state))
        return ZRP_ERR_INVALID_PARAM;
    for (int id : p.attendance_group_ids)
        if (!server.store().contains(kAttendanceGroup, id))
            return ZRP_ERR_NO_DATA;
    return 0;
}

ServerReply addPoint(PlatformServer &server, const ServerCall &call,
                     const ParlexAddAttendanceMapDeviceStrategyRequestMessage &req)
{
    ST_MSGAttendanceMapDeviceStrategy p = req.attendance_map_device_strategy;
    if (const int refused = checkPoint(server, call, p))
        return refuse(refused);
    ServerStore &store = server.store();
    // A channel has one point at most; changing it is the task of setPoint().
    if (pointId(store, p.dev_chn_uid) != 0)
        return refuse(ZRP_ERR_INVALID_PARAM);
    const int id = store.nextId(kPoint);
    return written<ParlexAddAttendanceMapDeviceStrategyResponseMessage>(
            store.put(kPoint, id, withAttendanceId(p, id)));
}

ServerReply setPoint(PlatformServer &server, const ServerCall &call,
                     const ParlexSetAttendanceMapDeviceStrategyRequestMessage &req)
{
    ST_MSGAttendanceMapDeviceStrategy p = req.attendance_map_device_strategy;
    ServerStore &store = server.store();
    // The id comes from the uid, so a modify keeps the record it finds and cannot move a point to
    // another channel.
    const int id = pointId(store, p.dev_chn_uid);
    if (id == 0)
        return refuse(ZRP_ERR_NO_DATA);
    if (const int refused = checkPoint(server, call, p))
        return refuse(refused);
    return written<ParlexSetAttendanceMapDeviceStrategyResponseMessage>(
            store.put(kPoint, id, withAttendanceId(p, id)));
}

ServerReply delPoints(PlatformServer &server,
                      const ParlexDelAttendanceMapDeviceStrategyRequestMessage &req)
{
    if (req.dev_chn_uid_list.empty())
        return refuse(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    std::vector<int> ids;
    // Resolves all uids to ids first; one channel without a point refuses the list before anything
    // is removed.
    for (const std::string &uid : req.dev_chn_uid_list) {
        const int id = pointId(store, uid);
        if (id == 0)
            return refuse(ZRP_ERR_NO_DATA);
        ids.push_back(id);
    }
    StoreBatch batch(store);
    for (int id : ids)
        batch.remove(kPoint, id);
    return written<ParlexDelAttendanceMapDeviceStrategyResponseMessage>(batch.commit());
}

ServerReply getPoints(PlatformServer &server, const ServerCall &call)
{
    const CallerScope scope(server, *call.session);
    std::vector<QJsonObject> stored;
    // Points outside the caller's role are left out without an error, so two users may get
    // different lists.
    for (const QJsonObject &o : server.store().all(kPoint))
        if (scope.coversUid(o.value(QStringLiteral("dev_chn_uid")).toString()))
            stored.push_back(o);
    // Sorted on the stored objects, where the store id is at hand, before they are converted to
    // messages.
    std::sort(stored.begin(), stored.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("id")).toInt() < b.value(QStringLiteral("id")).toInt();
    });
    ParlexGetAttendanceMapDeviceStrategyResponseMessage resp;
    for (const QJsonObject &o : stored) {
        ST_MSGAttendanceMapDeviceStrategy p;
        if (RecordJson::read(o, p))
            resp.points.push_back(p);
    }
    return RecordJson::reply(resp);
}

// ---- guardian synchronisation and the customization table ----

/// Outcome of one person's synchronisation: the app users of the push rules in use that
/// name the person or the person's group (in the transformed form the users are stored in).
ST_MSGGuardianSyncState guardianState(ServerStore &store, const AttendanceBook &book, int archiveId,
                                      const QVector<QJsonObject> &rules)
{
    ST_MSGGuardianSyncState s;
    s.archive_id = archiveId;
    QJsonObject a;
    // The result is not tested because syncGuardian() has already confirmed the person with
    // facePerson().
    store.get(kArchive, archiveId, a);
    s.person_group_id = a.value(QStringLiteral("archive_group_id")).toInt();
    const int group = book.groupOf(archiveId);
    QStringList users;
    for (const QJsonObject &r : rules) {
        // Only rules with push status 2 are in use; the others contribute no user.
        if (r.value(QStringLiteral("push_status")).toInt() != 2)
            continue;
        const int type = r.value(QStringLiteral("association_type")).toInt();
        bool linked = false;
        // For type 1 the person's group is compared, otherwise the person. Person 7 in group 3 is
        // linked by a type 1 rule with [3], but not by a type 2 rule with the same list.
        for (const QJsonValue &v : r.value(QStringLiteral("linked_ids")).toArray())
            linked = linked || (type == 1 ? v.toInt() == group : v.toInt() == archiveId);
        QJsonObject user;
        if (linked &&
            store.get(store_kinds::kUser, r.value(QStringLiteral("user_id")).toInt(), user)) {
            const QString name = user.value(QStringLiteral("user_name")).toString();
            // A user linked through both the group and the person is named once.
            if (!users.contains(name))
                users << name;
        }
    }
    s.associated_users = users.join(QLatin1Char(',')).toStdString();
    // A person nobody receives pushes for cannot be synchronised.
    s.fail_reason = users.isEmpty() ? 2 : 0;
    return s;
}

// Sends the states in batches from a timer instead of in one go, so the request can be answered at
// once and the event loop stays free between batches. The function returns before the first batch
// goes out.
void pushGuardianStates(PlatformServer &server, const QPointer<ServerSession> &session,
                        std::vector<ST_MSGGuardianSyncState> states)
{
    // The pause between two batches can be set in the server's settings. A negative value becomes
    // 0, which sends the next batch as soon as the event loop is free.
    const int step =
            qMax(0,
                 server.settings()
                         .value(QStringLiteral("Attendance/GuardianStepMs"), H::kGuardianStepMs)
                         .toInt());
    // The list and the position must survive between ticks, long after this function has returned.
    // Captures of a lambda that is not mutable are const, so both sit behind shared pointers.
    auto queue = std::make_shared<std::vector<ST_MSGGuardianSyncState>>(std::move(states));
    auto sent = std::make_shared<size_t>(0);
    // The server is the parent, so a timer still running when the server goes is destroyed with
    // it.
    auto *timer = new QTimer(&server);
    QObject::connect(timer, &QTimer::timeout, timer, [session, queue, sent, timer]() {
        ParlexSyncGuardianStateNotifyMessage n;
        // The next slice ends at the batch size or at the end of the list. With batches of 50,
        // say, 120 states go out as 50, 50 and 20. An empty list gives an empty slice that is also
        // the last.
        const size_t end = std::min(queue->size(), *sent + size_t(H::kGuardianBatch));
        n.state_list.states.assign(queue->begin() + long(*sent), queue->begin() + long(end));
        *sent = end;
        const bool last = *sent >= queue->size();
        n.end_flag = last;
        n.state_list.last_flag = last;
        // The QPointer becomes null when the session object is destroyed, so a client that
        // disconnects during the run is not written to.
        if (session)
            session->pushNotify(
                    QString::fromLatin1(ParlexSyncGuardianStateNotifyMessage::kClassName),
                    n.toJson());
        // Ends the run after the last batch or once the session is gone; otherwise the timer would
        // keep firing. deleteLater() is used because the timer's own signal is being handled here.
        if (last || !session) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(step);
}

ServerReply syncGuardian(PlatformServer &server, const ServerCall &call)
{
    ServerStore &store = server.store();
    const AttendanceBook book(store);
    // Read once and shared by all persons instead of once for each of them.
    const QVector<QJsonObject> rules = store.all(kPushRule);
    std::vector<ST_MSGGuardianSyncState> states;
    for (const auto &g : book.groups())
        for (int member : book.membersOf(g.first))
            if (facePerson(store, member))
                states.push_back(guardianState(store, book, member, rules));
    ParlexSyncGuardianResponseMessage resp;
    // The count must be taken before the list is moved into the call below, which leaves it
    // without its contents.
    resp.count_of_persons = int(states.size());
    // The outcome follows as notifications, the last one flagged; a run over nobody still
    // ends with one.
    pushGuardianStates(server, QPointer<ServerSession>(call.session), std::move(states));
    return RecordJson::reply(resp);
}

ServerReply getCustomization(PlatformServer &server, const ServerCall &)
{
    ParlexGetCustomizationFuncResponseMessage resp;
    // Turns the stored records into a table from name to value. If a name were stored twice, the
    // record listed later would win.
    for (const QJsonObject &o : server.store().all(kCustomization))
        resp.function_table[o.value(QStringLiteral("name")).toString().toStdString()] =
                o.value(QStringLiteral("value")).toInt();
    return RecordJson::reply(resp);
}

// ---- figures ----

struct Scope
{
    std::vector<int> persons; ///< archive ids, ascending
    QDate from;
    QDate to;
};

/// The persons and dates a figures request names: the members of the groups given (all
/// groups when none), narrowed to the persons given. 0 or the refusal.
int figureScope(const AttendanceBook &book, const std::vector<int> &groups,
                const std::vector<int> &persons, const std::string &begin, const std::string &end,
                Scope &scope)
{
    // Both end days count, so a period covers one day more than daysTo() says: 366 days give 365
    // and pass, 367 days give 366 and are refused.
    if (!validPeriod(begin, end, &scope.from, &scope.to) ||
        scope.from.daysTo(scope.to) >= kMaxFigureDays)
        return ZRP_ERR_INVALID_PARAM;
    std::vector<int> groupIds = groups;
    if (groupIds.empty())
        for (const auto &g : book.groups())
            groupIds.push_back(g.first);
    // A set, so a group named twice does not count its members twice.
    QSet<int> members;
    for (int g : groupIds) {
        if (!book.hasGroup(g))
            return ZRP_ERR_NO_DATA;
        for (int m : book.membersOf(g))
            members.insert(m);
    }
    // Persons outside the chosen groups are dropped without an error. If nobody is left, the
    // result is still 0 with an empty list, and the answer has no rows.
    if (!persons.empty()) {
        QSet<int> chosen;
        for (int p : persons)
            if (members.contains(p))
                chosen.insert(p);
        members = chosen;
    }
    // A QSet has no fixed order. Sorting keeps the pages of successive requests consistent, so
    // that no person appears twice or is missed.
    scope.persons = std::vector<int>(members.begin(), members.end());
    std::sort(scope.persons.begin(), scope.persons.end());
    return 0;
}

// The texts of a person as the figures show them, read from the archive for the rows of the
// requested page only.
struct PersonText
{
    std::string number;
    std::string name;
    int library = 0;
};

PersonText personText(ServerStore &store, int archiveId)
{
    QJsonObject a;
    // A deleted archive leaves the object empty. The row then shows the archive id as its number,
    // an empty name and library 0.
    store.get(kArchive, archiveId, a);
    PersonText t;
    const QString number = a.value(QStringLiteral("certificate_no")).toString();
    // The certificate number if there is one, else the archive id: archive 42 without a
    // certificate number shows "42".
    t.number = (number.isEmpty() ? QString::number(archiveId) : number).toStdString();
    t.name = a.value(QStringLiteral("name")).toString().toStdString();
    t.library = a.value(QStringLiteral("archive_group_id")).toInt();
    return t;
}

// Goes from the person to the group and from there to its name; a person in no known group gets an
// empty text.
std::string groupName(const AttendanceBook &book, int archiveId)
{
    auto it = book.groups().find(book.groupOf(archiveId));
    return it == book.groups().end() ? std::string() : it->second.get_attendance_group_name();
}

ServerReply getStatistic(PlatformServer &server,
                         const ParlexGetAttendanceStatisticRequestMessage &req)
{
    ServerStore &store = server.store();
    const AttendanceBook book(store);
    Scope scope;
    if (const int refused =
                figureScope(book, req.statistic_group_id_list, req.statistic_person_id_list,
                            req.begin_time, req.end_time, scope))
        return refuse(refused);
    ParlexGetAttendanceStatisticResponseMessage resp;
    // Pages over the persons, one row each, so the days are evaluated only for those on the page.
    const auto range = RecordJson::page(resp, req.page_number, req.page_size, H::kMaxFigurePage,
                                        int(scope.persons.size()));
    // Taken once, so every row and day of the answer is judged at the same moment, even if the
    // work runs past midnight.
    const QDateTime now = QDateTime::currentDateTime();
    // Days to come are not evaluated, or they would show as absences. A period wholly in the
    // future skips the loop and leaves rows of zeros.
    const QDate last = std::min(scope.to, now.date());
    for (qint64 i = range.first; i < range.second; ++i) {
        const int person = scope.persons[size_t(i)];
        const PersonText text = personText(store, person);
        ST_MSGAttendanceStatistic row;
        row.number = text.number;
        row.name = text.name;
        row.department = groupName(book, person);
        // The counters are summed up below and have to start at 0.
        row.due = row.actual = row.absent = row.late = row.left_early = row.late_and_left_early = 0;
        for (QDate d = scope.from; d <= last; d = d.addDays(1)) {
            // Today counts as it stands, as in the details.
            const AttendanceBook::DayResult r = book.evaluate(person, d, now, d == now.date());
            // Without a rule due the day counts nowhere, neither as attended nor as absent.
            if (r.due == 0)
                continue;
            // The first two figures add up rules, the others count days. A day with two rules due,
            // one attended and that one late adds 2 to due, 1 to actual and 1 to late.
            row.due += r.due;
            row.actual += r.attended;
            row.absent += r.absent ? 1 : 0;
            row.late += r.late ? 1 : 0;
            row.left_early += r.early ? 1 : 0;
            // A day both late and left early is counted here and in the two single columns as
            // well, so the three must not be added together.
            row.late_and_left_early += (r.late && r.early) ? 1 : 0;
        }
        resp.rows.push_back(row);
    }
    return RecordJson::reply(resp);
}

ServerReply getDetail(PlatformServer &server, const ParlexGetAttendanceDetailRequestMessage &req)
{
    ServerStore &store = server.store();
    const AttendanceBook book(store);
    Scope scope;
    if (const int refused = figureScope(book, req.detail_group_id_list, req.detail_person_id_list,
                                        req.begin_time, req.end_time, scope))
        return refuse(refused);
    const QDateTime now = QDateTime::currentDateTime();
    const QDate last = std::min(scope.to, now.date());
    // One row per person and day that had rules due or punches, by date, then by person.
    // Today is shown as it stands: its punches so far, its rules judged on them.
    struct Row
    {
        int person;
        QDate date;
        AttendanceBook::DayResult result;
    };
    // Unlike getStatistic(), all days of all persons are evaluated before paging, because the
    // number of rows is known only afterwards.
    std::vector<Row> rows;
    for (QDate d = scope.from; d <= last; d = d.addDays(1)) {
        for (int person : scope.persons) {
            AttendanceBook::DayResult r = book.evaluate(person, d, now, d == now.date());
            // A punch on a day without rules still gives a row; a day with neither is left out.
            if (r.due > 0 || r.punched)
                rows.push_back({person, d, r});
        }
    }
    ParlexGetAttendanceDetailResponseMessage resp;
    const auto range = RecordJson::page(resp, req.page_number, req.page_size, H::kMaxFigurePage,
                                        int(rows.size()));
    for (qint64 i = range.first; i < range.second; ++i) {
        const Row &r = rows[size_t(i)];
        const PersonText text = personText(store, r.person);
        ST_MSGAttendanceDetail d;
        // The archive id travels in this field, since the visible number may be a certificate
        // number.
        d.int_not_shown = r.person;
        d.number = text.number;
        d.name = text.name;
        d.group_name = groupName(book, r.person);
        d.attendance_date = r.date.toString(kDateFormat).toStdString();
        d.first_punch = r.result.firstPunch;
        d.last_punch = r.result.lastPunch;
        // A day for which no status was found is sent as unset instead of as the enumerator's own
        // number.
        d.status =
                r.result.status == AttendanceBook::None ? kAttendanceUnset : int(r.result.status);
        d.face_library_id = text.library;
        d.work_on_time = r.result.workOn.toStdString();
        d.work_off_time = r.result.workOff.toStdString();
        resp.rows.push_back(d);
    }
    return RecordJson::reply(resp);
}

ServerReply getGroupFigures(
        PlatformServer &server,
        const ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage &req)
{
    const AttendanceBook book(server.store());
    QDate from;
    QDate to;
    // The same limit of days as in figureScope(), which is not used here because the rows are per
    // group and take no list of persons.
    if (!validPeriod(req.begin_time, req.end_time, &from, &to) || from.daysTo(to) >= kMaxFigureDays)
        return refuse(ZRP_ERR_INVALID_PARAM);
    std::vector<int> groups = req.detail_group_id_list;
    // No group named means all groups.
    if (groups.empty())
        for (const auto &g : book.groups())
            groups.push_back(g.first);
    const QDateTime now = QDateTime::currentDateTime();
    const QDate last = std::min(to, now.date());
    ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage resp;
    ST_MSGAttendanceGroupStatistics total;
    // The sum over all groups is built alongside the rows. Its id 0 keeps it apart from the rows
    // of real groups.
    total.group_id = 0;
    total.group_name = "TK_Total";
    total.should = total.real = total.late = 0;
    total.nine_further_ints.fill(0);
    for (int g : groups) {
        // One unknown group refuses the whole request, even if rows of earlier groups are already
        // built.
        if (!book.hasGroup(g))
            return refuse(ZRP_ERR_NO_DATA);
        ST_MSGAttendanceGroupStatistics row;
        row.group_id = g;
        row.group_name = book.groups().at(g).get_attendance_group_name();
        row.should = row.real = row.late = 0;
        row.nine_further_ints.fill(0);
        for (int person : book.membersOf(g)) {
            for (QDate d = from; d <= last; d = d.addDays(1)) {
                // Today counts as it stands: everyone due, whoever came so far.
                const AttendanceBook::DayResult r = book.evaluate(person, d, now, true);
                if (r.due == 0)
                    continue;
                // Counts a person once per day, however many rules are due, unlike getStatistic().
                // Three members due on five days give 15, and a day counts as attended when at
                // least one of its rules was.
                ++row.should;
                row.real += r.attended > 0 ? 1 : 0;
                row.late += r.late ? 1 : 0;
                // The position in the array carries the meaning: 0 left early, 1 absent, 2 no
                // clock-in, 3 no clock-out. The other places stay 0. The records built at the end
                // read place 0, so the order must not change.
                row.nine_further_ints[0] += r.early ? 1 : 0;
                row.nine_further_ints[1] += r.absent ? 1 : 0;
                row.nine_further_ints[2] += r.missIn ? 1 : 0;
                row.nine_further_ints[3] += r.missOut ? 1 : 0;
            }
        }
        total.should += row.should;
        total.real += row.real;
        total.late += row.late;
        // Adds all places, the unused ones too, so a further figure only has to be counted in the
        // row.
        for (size_t k = 0; k < total.nine_further_ints.size(); ++k)
            total.nine_further_ints[k] += row.nine_further_ints[k];
        resp.rows.push_back(row);
    }
    // With two or more groups the first row is the total of all of them.
    if (resp.rows.size() >= 2)
        resp.rows.insert(resp.rows.begin(), total);
    // Runs after the total may have been inserted, so the records match the rows one to one and in
    // the same order.
    for (const ST_MSGAttendanceGroupStatistics &row : resp.rows) {
        ST_AttendanceInfoStatisticsOfAttendanceGroupRecords rec;
        rec.text = row.group_name;
        rec.should_attend = row.should;
        rec.really_attended = row.real;
        rec.late = row.late;
        rec.left_early = row.nine_further_ints[0];
        resp.records.push_back(rec);
    }
    return RecordJson::reply(resp);
}

} // namespace attendance_handlers

void AttendanceHandlers::install(PlatformServer &server)
{
    using namespace attendance_handlers;
    RequestRouter &r = server.router();
    // The lambdas stay in the router after this function returns, so they copy the pointer; the
    // server must outlive them.
    PlatformServer *s = &server;
    // Builds the full request name from its middle part: "AddAttendanceGroup" becomes
    // "ParlexAddAttendanceGroupRequestMessage". A misspelt name would not fail here; its request
    // would just never reach the function.
    const auto add = [&r, s](const char *name,
                             ServerReply (*fn)(PlatformServer &, const ServerCall &)) {
        r.add(QStringLiteral("Parlex%1RequestMessage").arg(QLatin1String(name)),
              [s, fn](const ServerCall &c) { return fn(*s, c); });
    };
    // RecordJson::serve adapts a function that takes a typed request to the plain handler
    // signature that `add` expects.
    add("AddAttendanceGroup", &RecordJson::serve<addAttendanceGroup>);
    add("SetAttendanceGroup", &RecordJson::serve<setGroup>);
    add("DelAttendanceGroup", &RecordJson::serve<delGroups>);
    add("GetAttendanceGroup", &RecordJson::serve<getGroups>);
    add("GetBatchArchives", &attendance_archive_lookup::getBatchArchives);
    add("GetAttendanceArchive", &RecordJson::serve<getMembers>);
    add("SetAttendanceArchive", &RecordJson::serve<setMembers>);
    add("GetAttendanceArchiveDetail", &RecordJson::serve<getMemberDetails>);
    add("AddAttendanceTimeRule", &RecordJson::serve<addTimeRule>);
    add("SetAttendanceTimeRule", &RecordJson::serve<setTimeRule>);
    add("DelAttendanceTimeRule", &RecordJson::serve<delTimeRules>);
    // Functions registered without serve take the call itself, because they have no typed request
    // to read.
    add("GetAttendanceTimeRule", &getTimeRules);
    add("AddAttendanceShift", &RecordJson::serve<addShift>);
    add("SetAttendanceShift", &RecordJson::serve<setShifts>);
    add("DelAttendanceShift", &RecordJson::serve<delShifts>);
    add("GetAttendanceShift", &getShifts);
    add("AddAttendanceGroupSchedule", &RecordJson::serve<addGroupSchedule>);
    add("SetAttendanceGroupSchedule", &RecordJson::serve<setGroupSchedule>);
    add("GetAttendanceGroupSchedule", &RecordJson::serve<getGroupSchedule>);
    add("AddAttendanceArchiveTempSchedule", &RecordJson::serve<addTempSchedule>);
    add("SetAttendanceArchiveTempSchedule", &RecordJson::serve<setTempSchedule>);
    add("DelAttendanceArchiveTempSchedule", &RecordJson::serve<delTempSchedules>);
    add("GetAttendanceArchiveTempSchedule", &RecordJson::serve<getTempSchedules>);
    add("ApplyTempScheduleToAttendanceGroup", &RecordJson::serve<applyTempSchedule>);
    add("AddAttendanceHolidays", &RecordJson::serve<addHoliday>);
    add("SetAttendanceHolidays", &RecordJson::serve<setHoliday>);
    add("DelAttendanceHolidays", &RecordJson::serve<delHolidays>);
    add("GetAttendanceHolidays", &getHolidays);
    add("AddAttendanceMapDeviceStrategy", &RecordJson::serve<addPoint>);
    add("SetAttendanceMapDeviceStrategy", &RecordJson::serve<setPoint>);
    add("DelAttendanceMapDeviceStrategy", &RecordJson::serve<delPoints>);
    add("GetAttendanceMapDeviceStrategy", &getPoints);
    add("SyncGuardian", &syncGuardian);
    add("GetCustomizationFunc", &getCustomization);
    add("GetAttendanceStatistic", &RecordJson::serve<getStatistic>);
    add("GetAttendanceDetail", &RecordJson::serve<getDetail>);
    add("GetAttendanceInfoStatisticsOfAttendanceGroup", &RecordJson::serve<getGroupFigures>);
    AttendanceComparePush::installControl(server);
    // Push rules are plain records: the generic handler keeps and lists them once they are
    // checked here.
    for (const char *name : {"ParlexAddAttendancePushRulesRequestMessage",
                             "ParlexSetAttendancePushRulesRequestMessage"}) {
        const QString className = QString::fromLatin1(name);
        // Must be fetched before r.add() puts the checking handler under the same name. The lambda
        // keeps its own copy, which is how the rule gets on to the generic handler.
        const ServerHandler generic = r.handlerFor(className);
        // The message type is a template argument and has to be fixed at compile time, hence one
        // branch for each of the two names.
        if (className.contains(QLatin1String("Add")))
            r.add(className, [s, generic](const ServerCall &c) {
                return checkedPushRule<ParlexAddAttendancePushRulesRequestMessage>(*s, generic, c);
            });
        else
            r.add(className, [s, generic](const ServerCall &c) {
                return checkedPushRule<ParlexSetAttendancePushRulesRequestMessage>(*s, generic, c);
            });
    }
    // Tests switch a function of the customization table on or off:
    // {"cmd": "customization", "name": "Func_GuardianSync", "value": 0}.
    QTimer::singleShot(0, &server, [s] {
        // The zero timer delays this until the event loop runs, so a control server created after
        // install() is found as well. Without one, the command is simply not offered.
        auto *control = s->findChild<ControlServer *>();
        if (!control)
            return;
        control->setCommand(QStringLiteral("customization"), [s](const QJsonObject &c) {
            const QString name = c.value(QStringLiteral("name")).toString();
            // The name is the key of an entry, so a command without one changes nothing and
            // reports failure.
            if (name.isEmpty())
                return QJsonObject {{QStringLiteral("ok"), false}};
            ServerStore &store = s->store();
            int id = 0;
            // A name already stored keeps its id and gets the new value; only a new name draws a
            // new id. This keeps one record per name, as getCustomization() expects.
            for (const QJsonObject &o : store.all(kCustomization))
                if (o.value(QStringLiteral("name")).toString() == name)
                    id = o.value(QStringLiteral("id")).toInt();
            if (id == 0)
                id = store.nextId(kCustomization);
            // A command without a value stores 0.
            const QJsonObject rec {
                    {QStringLiteral("id"), id},
                    {QStringLiteral("name"), name},
                    {QStringLiteral("value"), c.value(QStringLiteral("value")).toInt()}};
            // "ok" reports whether the store accepted the record.
            return QJsonObject {{QStringLiteral("ok"), store.put(kCustomization, id, rec)}};
        });
    });
}

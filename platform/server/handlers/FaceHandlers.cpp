/*
 * Serves person groups and libraries, their paged lists, small name tables, voice-broadcast
 * strategies, over-temperature alarms and analysis searches. install binds each request class to a
 * function here, several of them generic and given a store kind and field names. Handlers read the
 * raw JSON body, check it, use the store and answer through reply. Two kinds of state outlive a
 * request: the RecordIndex caches behind the paged lists, and a session's search timer, which
 * queryAttributes starts and noticeRate pauses or resumes.
 */
#include "platform/server/handlers/FaceHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <QDateTime>
#include <QJsonArray>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace face_handlers {

const QString kFacePersonGroup = QStringLiteral("ParlexPersonGroup");
const QString kFaceArchiveGroup = QStringLiteral("ParlexArchiveGroup");
const QString kFaceArchive = QStringLiteral("ParlexArchive");
const QString kFacePerson = QStringLiteral("ParlexPerson");
const QString kPersonType = QStringLiteral("ParlexPersonType");
const QString kArchiveType = QStringLiteral("ParlexArchiveType");
const QString kReason = QStringLiteral("ParlexOverTemperatureReason");
const QString kOverTempAlarm = QStringLiteral("ParlexQueryOverTemperatureAlarm");
const QString kVoiceStrategy = QStringLiteral("ST_MSGVoiceBroadcastStrategy");

// Children of one group, three digits each after the parent's code.
constexpr int kMaxChildren = 999;
// Results of a search pushed per notification, and the pause between two pushes.
constexpr int kSearchPageSize = 20;
constexpr int kSearchPushMs = 20;

// Merges the values into the response class's default JSON, so a handler names only the fields it
// has something to say about.
ServerReply reply(const QString &className, const QJsonObject &values = QJsonObject())
{
    ServerReply r;
    r.className = className;
    r.body = GenericHandler::merge(GenericHandler::defaultJson(className), values);
    return r;
}

// Derives the response class from the request's own class name, which lets one function such as
// deleteById serve several request classes.
QString responseOf(const ServerCall &call)
{
    return GenericHandler::responseClassFor(call.className);
}

// A missing or non-array value gives an empty set, duplicates collapse, and an element that is not
// a number counts as 0.
QSet<int> intSet(const QJsonValue &v)
{
    QSet<int> out;
    for (const QJsonValue &e : v.toArray())
        out.insert(e.toInt());
    return out;
}

// ---- group trees ----

// Adds a person group or library. The tree of its type is rooted at the group that is its own
// parent (code "001"); every other group needs an existing parent of the same type and gets the
// parent's code and the smallest free three-digit number. The new id and code are answered.
ServerReply addGroup(PlatformServer &server, const ServerCall &call, const QString &kind,
                     const QString &field)
{
    // Only libraries have a type, and each type has a tree of its own; person groups share one
    // tree. A type that is absent or below 1 becomes 1.
    const bool library = kind == kFaceArchiveGroup;
    QJsonObject sent = call.body.value(field).toObject();
    if (sent.value(QStringLiteral("group_name")).toString().trimmed().isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int type =
            library ? qMax(1, sent.value(QStringLiteral("archive_group_type")).toInt(1)) : 0;
    ServerStore &store = server.store();
    QVector<QJsonObject> tree;
    for (const QJsonObject &g : store.all(kind))
        if (!library || g.value(QStringLiteral("archive_group_type")).toInt(1) == type)
            tree << g;
    // Taken before the parent is resolved, because the first group of a tree is its own parent and
    // needs the id there.
    const int id = store.nextId(kind);
    int parentId = sent.value(QStringLiteral("parent_id")).toInt(-1);
    QString code;
    if (tree.isEmpty()) {
        parentId = id;
        code = QStringLiteral("001");
    } else {
        const auto parent =
                std::find_if(tree.cbegin(), tree.cend(), [parentId](const QJsonObject &g) {
                    return g.value(QStringLiteral("id")).toInt() == parentId;
                });
        // The search covers only the tree of this type, so a parent of another type gives no data
        // just like a missing one.
        if (parent == tree.cend())
            return ServerReply::error(ZRP_ERR_NO_DATA);
        QSet<int> used;
        for (const QJsonObject &g : tree) {
            const int gid = g.value(QStringLiteral("id")).toInt();
            // The root names itself as parent and must be skipped: its code 001 would otherwise
            // occupy number 1, and its first child would get 001002 instead of 001001.
            if (g.value(QStringLiteral("parent_id")).toInt() != parentId || gid == parentId)
                continue;
            used.insert(g.value(QStringLiteral("code")).toString().right(3).toInt());
        }
        // Gaps are filled first: under 001 with children 001001 and 001003 the next code is
        // 001002. Number 1000 would need a fourth digit, which the right(3) above could not read
        // back, so a full parent refuses.
        int n = 1;
        while (used.contains(n))
            ++n;
        if (n > kMaxChildren)
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        code = parent->value(QStringLiteral("code")).toString() +
                QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    }
    QJsonObject rec = GenericHandler::mergeSent(kind, QJsonObject(), sent);
    rec = GenericHandler::merge(GenericHandler::defaultJson(kind), rec);
    // Inserted after the merges, so an id, parent, code or type in the request cannot override the
    // computed one.
    rec.insert(QStringLiteral("id"), id);
    rec.insert(QStringLiteral("parent_id"), parentId);
    rec.insert(QStringLiteral("code"), code);
    if (library)
        rec.insert(QStringLiteral("archive_group_type"), type);
    if (!store.put(kind, id, rec))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return reply(responseOf(call),
                 {{QStringLiteral("id"), id}, {QStringLiteral("group_code"), code}});
}

// ---- paged lists by library ----

// Archives and persons decoded once per store revision, in id order.
struct RecordIndex
{
    // Only the revision is remembered, not the kind, so an index must be used with one kind
    // throughout, as install arranges.
    quint64 revision = ~quint64(0);
    std::vector<QJsonObject> records;

    // Rebuilds when the kind's revision has moved and otherwise answers from memory; an empty list
    // is read again on each call. The returned reference is good until the next rebuild, which
    // clears the vector.
    const std::vector<QJsonObject> &of(ServerStore &store, const QString &kind)
    {
        if (revision != store.revision(kind) || records.empty()) {
            revision = store.revision(kind);
            records.clear();
            const QJsonObject defaults = GenericHandler::defaultJson(kind);
            for (const QJsonObject &o : store.all(kind))
                records.push_back(GenericHandler::merge(defaults, o));
            std::sort(records.begin(), records.end(),
                      [](const QJsonObject &a, const QJsonObject &b) {
                          return a.value(QStringLiteral("id")).toInt() <
                                  b.value(QStringLiteral("id")).toInt();
                      });
        }
        return records;
    }
};

// An absent or empty filter lets the record through; otherwise the text may match anywhere in the
// field, ignoring case.
bool textMatches(const QJsonObject &record, const QJsonObject &body, const QString &field)
{
    const QString wanted = body.value(field).toString();
    return wanted.isEmpty() || record.value(field).toString().contains(wanted, Qt::CaseInsensitive);
}

// Walks all records of the kind on each request, because total has to count every match and not
// only those on the page. Pages are cut from the index's id order, so they do not shift while the
// store stays the same.
ServerReply pagedByLibrary(PlatformServer &server, RecordIndex &index, const ServerCall &call,
                           const QString &kind, const QString &groupField, const QString &listField)
{
    const QJsonObject &b = call.body;
    // An empty set means no restriction by group.
    const QSet<int> groups = intSet(b.value(QStringLiteral("list_group_id")));
    const int pageNumber = qMax(1, b.value(QStringLiteral("page_number")).toInt(1));
    // An absent size gives 20, 0 or less gives 1, and anything above 1000 is cut to 1000.
    const int pageSize = qBound(1, b.value(QStringLiteral("page_size")).toInt(20), 1000);
    QJsonArray page;
    int total = 0;
    // Page 3 of size 20 starts at match 40 and takes matches 40 to 59, counted from 0.
    const int first = (pageNumber - 1) * pageSize;
    for (const QJsonObject &o : index.of(server.store(), kind)) {
        if (!groups.isEmpty() && !groups.contains(o.value(groupField).toInt()))
            continue;
        if (kind == kFaceArchive &&
            (!textMatches(o, b, QStringLiteral("certificate_no")) ||
             !textMatches(o, b, QStringLiteral("address"))))
            continue;
        if (!b.value(QStringLiteral("archive_name")).toString().isEmpty() &&
            !o.value(QStringLiteral("name"))
                     .toString()
                     .contains(b.value(QStringLiteral("archive_name")).toString(),
                               Qt::CaseInsensitive))
            continue;
        if (total >= first && total < first + pageSize)
            page.append(o);
        ++total;
    }
    // page_count rounds up: 41 matches at size 20 give (41 + 19) / 20 = 3, and no matches give 0.
    // A page past the end is answered empty with the true totals.
    return reply(responseOf(call),
                 {{listField, page},
                  {QStringLiteral("page_number"), pageNumber},
                  {QStringLiteral("page_size"), pageSize},
                  {QStringLiteral("page_count"), (total + pageSize - 1) / pageSize},
                  {QStringLiteral("total_count"), total}});
}

// ---- id and name tables ----

ServerReply nameTable(PlatformServer &server, const ServerCall &call, const QString &kind,
                      const QString &nameField, const QString &listField)
{
    QVector<QJsonObject> all = server.store().all(kind);
    std::sort(all.begin(), all.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("id")).toInt() < b.value(QStringLiteral("id")).toInt();
    });
    QJsonArray list;
    // Each row is a two-element array of id and name, not an object, so the position carries the
    // meaning.
    for (const QJsonObject &o : all)
        list.append(
                QJsonArray {o.value(QStringLiteral("id")).toInt(), o.value(nameField).toString()});
    return reply(responseOf(call), {{listField, list}});
}

// Names are unique within a kind, compared case-sensitively after the new one is trimmed, so VIP
// and vip can both exist. With withCode the code is simply the id, stored as type_code and
// answered as code_field.
ServerReply addNamed(PlatformServer &server, const ServerCall &call, const QString &kind,
                     const QString &requestField, const QString &nameField, bool withCode)
{
    const QString name = call.body.value(requestField).toString().trimmed();
    if (name.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    for (const QJsonObject &o : store.all(kind))
        if (o.value(nameField).toString() == name)
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int id = store.nextId(kind);
    QJsonObject rec = GenericHandler::defaultJson(kind);
    rec.insert(QStringLiteral("id"), id);
    rec.insert(nameField, name);
    if (withCode)
        rec.insert(QStringLiteral("type_code"), id);
    if (!store.put(kind, id, rec))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    QJsonObject values {{QStringLiteral("id"), id}};
    if (withCode) {
        values.insert(QStringLiteral("type_name"), name);
        values.insert(QStringLiteral("code_field"), id);
    }
    return reply(responseOf(call), values);
}

// An absent or non-numeric id becomes -1 and is looked up like any other. Whether something still
// refers to the record is not asked here; deleteReason puts that check in front.
ServerReply deleteById(PlatformServer &server, const ServerCall &call, const QString &kind)
{
    const int id = call.body.value(QStringLiteral("id")).toInt(-1);
    if (!server.store().contains(kind, id))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    if (!server.store().remove(kind, id))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return reply(responseOf(call));
}

// An over-temperature reason that a processed alarm gives stays.
ServerReply deleteReason(PlatformServer &server, const ServerCall &call)
{
    const int id = call.body.value(QStringLiteral("id")).toInt(-1);
    if (!server.store().contains(kReason, id))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // Reads the top-level reason_id that processOverTemperatureAlarms writes; an alarm without one
    // reads as -1.
    for (const QJsonObject &a : server.store().all(kOverTempAlarm))
        if (a.value(QStringLiteral("reason_id")).toInt(-1) == id)
            return ServerReply::error(FaceHandlers::ReasonInUse);
    return deleteById(server, call, kReason);
}

// ---- voice-broadcast strategies (each user's own) ----

int strategyOwner(const QJsonObject &s)
{
    // The owner sits in the nested strategy object, and a record without one reads as user 0.
    return s.value(QStringLiteral("strategy")).toObject().value(QStringLiteral("user_id")).toInt();
}

ServerReply getStrategies(PlatformServer &server, const ServerCall &call)
{
    QJsonArray list;
    for (const QJsonObject &s : server.store().all(kVoiceStrategy))
        if (strategyOwner(s) == call.session->userId())
            list.append(s);
    return reply(responseOf(call), {{QStringLiteral("strategy_list"), list}});
}

// Serves both add and set. The stored record is read only to check its owner, so a set writes the
// defaults merged with what was sent and carries nothing over from the old strategy.
ServerReply writeStrategy(PlatformServer &server, const ServerCall &call, bool add)
{
    QJsonObject s = GenericHandler::merge(
            GenericHandler::defaultJson(kVoiceStrategy),
            call.body.value(QStringLiteral("voice_broadcast_strategy")).toObject());
    QJsonObject strategy = s.value(QStringLiteral("strategy")).toObject();
    ServerStore &store = server.store();
    int id = strategy.value(QStringLiteral("id")).toInt(-1);
    if (add) {
        id = store.nextId(kVoiceStrategy);
    } else {
        QJsonObject stored;
        // Another user's strategy gets the same answer as one that does not exist.
        if (!store.get(kVoiceStrategy, id, stored) ||
            strategyOwner(stored) != call.session->userId())
            return ServerReply::error(ZRP_ERR_NO_DATA);
    }
    // Id and owner are put in after the merge, so the values in the request never decide whose
    // strategy this is.
    strategy.insert(QStringLiteral("id"), id);
    strategy.insert(QStringLiteral("user_id"), call.session->userId());
    s.insert(QStringLiteral("strategy"), strategy);
    if (!store.put(kVoiceStrategy, id, s))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    if (!add)
        return reply(responseOf(call));
    return reply(responseOf(call),
                 {{QStringLiteral("id"), id}, {QStringLiteral("strategy_id"), id}});
}

// Joins the ids of two list fields, so an id named in both is deleted once. All are checked before
// the first removal: one missing id, or one belonging to another user, leaves everything in place.
ServerReply deleteStrategies(PlatformServer &server, const ServerCall &call)
{
    ServerStore &store = server.store();
    QSet<int> ids = intSet(call.body.value(QStringLiteral("id_list")));
    ids.unite(intSet(call.body.value(QStringLiteral("ids"))));
    if (ids.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    for (int id : qAsConst(ids)) {
        QJsonObject stored;
        if (!store.get(kVoiceStrategy, id, stored) ||
            strategyOwner(stored) != call.session->userId())
            return ServerReply::error(ZRP_ERR_NO_DATA);
    }
    // A refused removal only ends the loop; the reply depends on what commit answers.
    StoreBatch batch(store);
    for (int id : qAsConst(ids))
        if (!batch.remove(kVoiceStrategy, id))
            break;
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return reply(responseOf(call));
}

// ---- over-temperature alarms ----

// Marks alarms processed; every alarm must exist, else nothing changes.
ServerReply processOverTemperatureAlarms(PlatformServer &server, const ServerCall &call)
{
    ServerStore &store = server.store();
    const QJsonArray alarms = call.body.value(QStringLiteral("list_alarm_message")).toArray();
    if (alarms.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // The new records are collected here first, so an unknown id late in the list is found before
    // anything is written. An alarm listed twice is built from the stored state both times, and
    // the later entry is written last.
    QVector<QPair<int, QJsonObject>> updated;
    for (const QJsonValue &v : alarms) {
        const QJsonObject a = v.toObject();
        const int id = a.value(QStringLiteral("alarm_id")).toInt(-1);
        QJsonObject stored;
        if (!store.get(kOverTempAlarm, id, stored))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        QJsonObject alarm = stored.value(QStringLiteral("alarm")).toObject();
        // Status, note, operator and time go into the nested alarm object, while temperature,
        // confirmation and reason go beside it at the top level, where deleteReason looks. The
        // operator's name comes from the session, not from the request.
        alarm.insert(QStringLiteral("alarm_status"), 2);
        alarm.insert(QStringLiteral("alarm_note"), a.value(QStringLiteral("note")).toString());
        alarm.insert(QStringLiteral("accepter"), call.session->userName());
        // When it was processed: the time the operator's client gives, else the platform's.
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        QString acceptTime = a.value(QStringLiteral("accept_time")).toString();
        // Text in another form, or with an impossible time such as 25:00:00, does not parse, and
        // the platform's local time takes its place.
        if (!QDateTime::fromString(acceptTime, format).isValid())
            acceptTime = QDateTime::currentDateTime().toString(format);
        alarm.insert(QStringLiteral("accept_time"), acceptTime);
        stored.insert(QStringLiteral("alarm"), alarm);
        stored.insert(QStringLiteral("real_temperature"), a.value(QStringLiteral("temperature")));
        stored.insert(QStringLiteral("confirmation"), a.value(QStringLiteral("confirmation")));
        // A field missing from the request gives an undefined value, and inserting that removes
        // the key. An alarm sent without reason_type therefore ends up with no reason_id and keeps
        // no reason from being deleted.
        stored.insert(QStringLiteral("reason_id"), a.value(QStringLiteral("reason_type")));
        updated.append({id, stored});
    }
    StoreBatch batch(store);
    for (const auto &u : qAsConst(updated))
        if (!batch.put(kOverTempAlarm, u.first, u.second))
            break;
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return reply(responseOf(call));
}

// ---- searches on the analysis servers ----

// Every channel of a search must be one the caller's role covers; an empty list is refused.
int checkChannels(PlatformServer &server, const ServerCall &call, QStringList *uids)
{
    for (const QJsonValue &v : call.body.value(QStringLiteral("list_channel_uid")).toArray())
        *uids << v.toString();
    // startSearch relies on this refusal, since it takes an index modulo the number of channels.
    if (uids->isEmpty())
        return ZRP_ERR_INVALID_PARAM;
    for (const QString &uid : qAsConst(*uids))
        if (!PlatformHandlers::channelVisibleTo(server, call.session->userId(), uid))
            return ZRP_ERR_NO_PRIVILEGE;
    return 0;
}

// The running search of a session: a timer child of the session (gone with it).
QTimer *searchTimer(ServerSession *session)
{
    // The name must match the one startSearch sets. A session has at most one such timer, because
    // startSearch removes the old one first.
    return session->findChild<QTimer *>(QStringLiteral("analysisSearch"),
                                        Qt::FindDirectChildrenOnly);
}

void stopSearch(ServerSession *session)
{
    // Deleted at once rather than with deleteLater, so it can push nothing more and searchTimer
    // cannot find it beside its successor.
    if (QTimer *t = searchTimer(session))
        delete t;
}

// Pushes `total` made-up results, kSearchPageSize per notification, the last with the end flag.
void startSearch(ServerSession *session, const QString &notifyClass, const QString &listField,
                 int total, const QStringList &channels,
                 const std::function<QJsonObject(int index, const QString &channel)> &make)
{
    stopSearch(session);
    auto *timer = new QTimer(session);
    timer->setObjectName(QStringLiteral("analysisSearch"));
    // Shared because the lambda's own captures are const; the count lasts from tick to tick and
    // through a pause.
    auto sent = std::make_shared<int>(0);
    QPointer<ServerSession> guard(session);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (!guard)
            return;
        QJsonArray list;
        // Results go round the channels: with three of them, indexes 0, 3 and 6 belong to the
        // first. A total of 26 goes out as 20 and then 6, the second with the end flag; a total of
        // 40 ends on a full second page, with no empty push after it.
        while (list.size() < kSearchPageSize && *sent < total) {
            list.append(make(*sent, channels.at(*sent % channels.size())));
            ++*sent;
        }
        const bool end = *sent >= total;
        guard->pushNotify(notifyClass,
                          {{listField, list},
                           {QStringLiteral("total"), total},
                           {QStringLiteral("end_flag"), end}});
        // The timer is still emitting the signal that runs this code, so its deletion has to wait.
        // Once it is gone, noticeRate finds no search.
        if (end)
            timer->deleteLater();
    });
    // The first push waits for the event loop, so nothing is sent from within this call.
    timer->start(kSearchPushMs);
}

// Depends on the number of channels alone: 12 for one channel, 26 for three.
int resultCount(const QStringList &channels)
{
    return 7 * channels.size() + 5;
}

ServerReply queryAttributes(PlatformServer &server, const ServerCall &call)
{
    QStringList channels;
    if (const int rc = checkChannels(server, call, &channels))
        return ServerReply::error(rc);
    startSearch(call.session, QStringLiteral("ParlexQueryCategoricalPropertyFaceNotifyMessage"),
                QStringLiteral("records"), resultCount(channels), channels,
                [](int i, const QString &) {
                    QJsonObject r = GenericHandler::defaultJson(
                            QStringLiteral("ST_MSGQueryCategoricalPropertyFaceNotifyInfo"));
                    // Rises from 0.5 in steps of 0.01 and starts over every 50 results: index 49
                    // gives 0.99, index 50 gives 0.5 again.
                    r.insert(QStringLiteral("f_confidence"), 0.5 + (i % 50) / 100.0);
                    return r;
                });
    return reply(responseOf(call), {{QStringLiteral("result_code"), 0}});
}

// 1 pauses the pushes of the running query, 2 resumes them.
ServerReply noticeRate(const ServerCall &call)
{
    QTimer *t = searchTimer(call.session);
    const int value = call.body.value(QStringLiteral("control_value")).toInt();
    // Without a running search the answer is no data, even when the control value is not a valid
    // one.
    if (!t)
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // Stopping keeps the timer and the counter its lambda holds, so a resume goes on with the next
    // result. Resuming a search that was not paused only restarts the current interval.
    if (value == 1)
        t->stop();
    else if (value == 2)
        t->start(kSearchPushMs);
    else
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    return reply(responseOf(call));
}

} // namespace face_handlers

void FaceHandlers::install(PlatformServer &server)
{
    using namespace face_handlers;
    RequestRouter &r = server.router();
    PlatformServer *s = &server;
    // The handlers share ownership, so each cache lives as long as the handler using it. Archives
    // and persons need separate ones, because a single index would take one kind's revision for
    // the other's.
    auto archives = std::make_shared<RecordIndex>();
    auto persons = std::make_shared<RecordIndex>();
    r.add(QStringLiteral("ParlexAddPersonGroupRequestMessage"), [s](const ServerCall &c) {
        return addGroup(*s, c, kFacePersonGroup, QStringLiteral("person_group"));
    });
    r.add(QStringLiteral("ParlexAddArchiveGroupRequestMessage"), [s](const ServerCall &c) {
        return addGroup(*s, c, kFaceArchiveGroup, QStringLiteral("archive_group"));
    });
    r.add(QStringLiteral("ParlexGetArchiveRequestMessage"), [s, archives](const ServerCall &c) {
        return pagedByLibrary(*s, *archives, c, kFaceArchive, QStringLiteral("archive_group_id"),
                              QStringLiteral("archives"));
    });
    r.add(QStringLiteral("ParlexGetPersonRequestMessage"), [s, persons](const ServerCall &c) {
        return pagedByLibrary(*s, *persons, c, kFacePerson, QStringLiteral("person_group_id"),
                              QStringLiteral("persons"));
    });
    r.add(QStringLiteral("ParlexGetPersonTypeRequestMessage"), [s](const ServerCall &c) {
        return nameTable(*s, c, kPersonType, QStringLiteral("type_name"),
                         QStringLiteral("type_list"));
    });
    r.add(QStringLiteral("ParlexAddPersonTypeRequestMessage"), [s](const ServerCall &c) {
        return addNamed(*s, c, kPersonType, QStringLiteral("type_name"),
                        QStringLiteral("type_name"), true);
    });
    r.add(QStringLiteral("ParlexDeletePersonTypeRequestMessage"),
          [s](const ServerCall &c) { return deleteById(*s, c, kPersonType); });
    r.add(QStringLiteral("ParlexGetArchiveTypeRequestMessage"), [s](const ServerCall &c) {
        return nameTable(*s, c, kArchiveType, QStringLiteral("type_name"),
                         QStringLiteral("type_list"));
    });
    r.add(QStringLiteral("ParlexAddArchiveTypeRequestMessage"), [s](const ServerCall &c) {
        return addNamed(*s, c, kArchiveType, QStringLiteral("type_name"),
                        QStringLiteral("type_name"), true);
    });
    r.add(QStringLiteral("ParlexDeleteArchiveTypeRequestMessage"),
          [s](const ServerCall &c) { return deleteById(*s, c, kArchiveType); });
    r.add(QStringLiteral("ParlexGetOverTemperatureReasonRequestMessage"), [s](const ServerCall &c) {
        return nameTable(*s, c, kReason, QStringLiteral("reason_type_name"),
                         QStringLiteral("reason_list"));
    });
    // Unlike the two type tables, reasons carry no code, hence the false.
    r.add(QStringLiteral("ParlexAddOverTemperatureReasonRequestMessage"), [s](const ServerCall &c) {
        return addNamed(*s, c, kReason, QStringLiteral("reason_type_name"),
                        QStringLiteral("reason_type_name"), false);
    });
    // Goes through deleteReason, as deleteById alone would remove a reason that an alarm still
    // gives.
    r.add(QStringLiteral("ParlexDeleteOverTemperatureReasonRequestMessage"),
          [s](const ServerCall &c) { return deleteReason(*s, c); });
    r.add(QStringLiteral("ParlexSetOverTemperatureAlarmRequestMessage"),
          [s](const ServerCall &c) { return processOverTemperatureAlarms(*s, c); });
    r.add(QStringLiteral("ParlexGetAiCompareVoiceBroadcastStrategyRequestMessage"),
          [s](const ServerCall &c) { return getStrategies(*s, c); });
    r.add(QStringLiteral("ParlexAddAiCompareVoiceBroadcastStrategyRequestMessage"),
          [s](const ServerCall &c) { return writeStrategy(*s, c, true); });
    r.add(QStringLiteral("ParlexSetAiCompareVoiceBroadcastStrategyRequestMessage"),
          [s](const ServerCall &c) { return writeStrategy(*s, c, false); });
    r.add(QStringLiteral("ParlexDelAiCompareVoiceBroadcastStrategyRequestMessage"),
          [s](const ServerCall &c) { return deleteStrategies(*s, c); });
    r.add(QStringLiteral("ParlexQueryCategoricalPropertyFaceRequestMessage"),
          [s](const ServerCall &c) { return queryAttributes(*s, c); });
    r.add(QStringLiteral("ParlexCtrlFaceCategoricalPropertyNoticeRateRequestMessage"),
          [](const ServerCall &c) { return noticeRate(c); });
}

#include "platform/server/handlers/OperationLogHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <memory>
#include <QDateTime>
#include <QSet>
#include <QTimer>

namespace oplog_handlers {

using namespace store_kinds;

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

bool isTime(const QString &text)
{
    return QDateTime::fromString(text, kTimeFormat).isValid();
}

// The log read once and kept in id order, so that a search of a large log does not read and
// parse every stored entry again. It follows the store's revision of the log and its count:
// a write that did not come through addLog (restore, rollback) makes it read the log again.
struct LogIndex
{
    struct Entry
    {
        QString time;
        QString user;
        QString note;
        int option = 0;
    };

    std::vector<Entry> entries;
    quint64 revision = 0;
    bool valid = false;

    static Entry entryOf(const QJsonObject &l)
    {
        return Entry {l.value(QStringLiteral("create_time")).toString(),
                      l.value(QStringLiteral("user_name")).toString(),
                      l.value(QStringLiteral("log_note")).toString(),
                      l.value(QStringLiteral("type_option_id")).toInt()};
    }

    bool current(const ServerStore &store) const
    {
        return valid && revision == store.revision(kLog) &&
                size_t(store.count(kLog)) == entries.size();
    }

    void refresh(const ServerStore &store)
    {
        if (current(store))
            return;
        entries.clear();
        const QVector<QJsonObject> all = store.all(kLog);
        entries.reserve(size_t(all.size()));
        for (const QJsonObject &l : all)
            entries.push_back(entryOf(l));
        revision = store.revision(kLog);
        valid = true;
    }
};

ServerReply addLog(PlatformServer &server, LogIndex &index, const ServerCall &call)
{
    ParlexAddUserLogRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const CallerScope scope(server, *call.session);
    if (scope.userName().isEmpty())
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ParlexLog log = req.user_log;
    // The author is who is logged in, whatever the entry says.
    log.set_user_name(scope.userName().toStdString());
    // ... and when is the server's time, whatever the entry says.
    log.set_create_time(QDateTime::currentDateTime().toString(kTimeFormat).toStdString());
    const QString note = QString::fromStdString(log.get_log_note());
    if (note.size() > OperationLogHandlers::MaxNoteLength)
        log.set_log_note(note.left(OperationLogHandlers::MaxNoteLength).toStdString());
    ServerStore &st = server.store();
    const bool wasCurrent = index.current(st);
    const QJsonObject json = log.toJson();
    if (!st.put(kLog, st.nextId(kLog), json))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    if (wasCurrent) {
        index.entries.push_back(LogIndex::entryOf(json));
        index.revision = st.revision(kLog);
    } else {
        index.valid = false;
    }
    return RecordJson::reply(ParlexAddUserLogResponseMessage());
}

ServerReply searchLogs(PlatformServer &server, LogIndex &index, const ServerCall &call)
{
    ParlexGetUserLogRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QString begin = QString::fromStdString(req.begin_time).trimmed();
    const QString end = QString::fromStdString(req.end_time).trimmed();
    if ((!begin.isEmpty() && !isTime(begin)) || (!end.isEmpty() && !isTime(end)))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QString keyword = QString::fromStdString(req.keyword).trimmed();
    QSet<int> options;
    for (int o : req.log_type_option_id_list)
        options.insert(o);

    // Who may see what follows the caller, never the user name the request carries:
    // administrators see every entry, anyone else only their own.
    const CallerScope scope(server, *call.session);
    const bool everyone = scope.isAdministrator();
    const QString own = scope.userName();
    if (!everyone && own.isEmpty())
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);

    index.refresh(server.store());
    std::vector<size_t> found;
    for (size_t i = 0; i < index.entries.size(); ++i) {
        const LogIndex::Entry &e = index.entries[i];
        // "yyyy-MM-dd hh:mm:ss" sorts as it reads; both ends are inclusive.
        if (!begin.isEmpty() && e.time < begin)
            continue;
        if (!end.isEmpty() && e.time > end)
            continue;
        if (!everyone && e.user != own)
            continue;
        if (!options.isEmpty() && !options.contains(e.option))
            continue;
        if (!keyword.isEmpty() && !e.note.contains(keyword, Qt::CaseInsensitive))
            continue;
        found.push_back(i);
    }
    // Newest first; entries of one second in the order they came, the later one first.
    std::stable_sort(found.begin(), found.end(), [&index](size_t a, size_t b) {
        const QString &ta = index.entries[a].time;
        const QString &tb = index.entries[b].time;
        return ta != tb ? ta > tb : a > b;
    });

    ParlexGetUserLogResponseMessage resp;
    const auto [first, last] =
            RecordJson::page(resp, req.page_number, req.page_size,
                             OperationLogHandlers::MaxPageSize, int(found.size()));
    for (qint64 i = first; i < last; ++i) {
        const LogIndex::Entry &e = index.entries[found[size_t(i)]];
        ParlexLog log;
        log.set_create_time(e.time.toStdString());
        log.set_user_name(e.user.toStdString());
        log.set_log_note(e.note.toStdString());
        log.set_type_option_id(e.option);
        resp.log_list.push_back(log);
    }
    return RecordJson::reply(resp);
}

} // namespace oplog_handlers

void OperationLogHandlers::install(PlatformServer &server)
{
    using namespace oplog_handlers;
    PlatformServer *s = &server;
    auto index = std::make_shared<LogIndex>();
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexAddUserLogRequestMessage"),
          [s, index](const ServerCall &c) { return addLog(*s, *index, c); });
    r.add(QStringLiteral("ParlexGetUserLogRequestMessage"),
          [s, index](const ServerCall &c) { return searchLogs(*s, *index, c); });
    // Read the log once the store is open and seeded, before the first request is served, so
    // that the first search of a large log does not pay for reading it.
    QTimer::singleShot(0, &server, [s, index] { index->refresh(s->store()); });
}

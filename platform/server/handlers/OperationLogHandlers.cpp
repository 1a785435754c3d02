#include "platform/server/handlers/OperationLogHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <QDateTime>
#include <QSet>

namespace oplog_handlers {

using namespace store_kinds;

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

bool isTime(const QString &text)
{
    return QDateTime::fromString(text, kTimeFormat).isValid();
}

ServerReply addLog(PlatformServer &server, const ServerCall &call)
{
    ParlexAddUserLogRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const CallerScope scope(server, *call.session);
    ParlexLog log = req.user_log;
    // The author is who is logged in, whatever the entry says.
    log.set_user_name(scope.userName().toStdString());
    if (!isTime(QString::fromStdString(log.get_create_time())))
        log.set_create_time(QDateTime::currentDateTime().toString(kTimeFormat).toStdString());
    const QString note = QString::fromStdString(log.get_log_note());
    if (note.size() > OperationLogHandlers::MaxNoteLength)
        log.set_log_note(note.left(OperationLogHandlers::MaxNoteLength).toStdString());
    ServerStore &st = server.store();
    if (!st.put(kLog, st.nextId(kLog), log.toJson()))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexAddUserLogResponseMessage());
}

ServerReply searchLogs(PlatformServer &server, const ServerCall &call)
{
    ParlexGetUserLogRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QString begin = QString::fromStdString(req.begin_time).trimmed();
    const QString end = QString::fromStdString(req.end_time).trimmed();
    if ((!begin.isEmpty() && !isTime(begin)) || (!end.isEmpty() && !isTime(end)))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // The client holds user names in their transformed form; the log keeps plain ones.
    const QString user = QString::fromStdString(ZrpAuth::decodeText(req.user_name)).trimmed();
    const QString keyword = QString::fromStdString(req.keyword).trimmed();
    QSet<int> options;
    for (int o : req.log_type_option_id_list)
        options.insert(o);

    const CallerScope scope(server, *call.session);
    struct Found
    {
        int order;
        QJsonObject log;
    };
    std::vector<Found> found;
    int order = 0;
    for (const QJsonObject &l : server.store().all(kLog)) {
        ++order;
        // "yyyy-MM-dd hh:mm:ss" sorts as it reads.
        const QString time = l.value(QStringLiteral("create_time")).toString();
        if (!begin.isEmpty() && time < begin)
            continue;
        if (!end.isEmpty() && time > end)
            continue;
        if (!user.isEmpty() && l.value(QStringLiteral("user_name")).toString() != user)
            continue;
        if (!options.isEmpty() &&
            !options.contains(l.value(QStringLiteral("type_option_id")).toInt()))
            continue;
        if (!keyword.isEmpty() &&
            !l.value(QStringLiteral("log_note")).toString().contains(keyword, Qt::CaseInsensitive))
            continue;
        if (!scope.maySee(kLog, l))
            continue;
        found.push_back({order, l});
    }
    // Newest first; entries of one second in the order they came, the later one first.
    std::stable_sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        const QString ta = a.log.value(QStringLiteral("create_time")).toString();
        const QString tb = b.log.value(QStringLiteral("create_time")).toString();
        return ta != tb ? ta > tb : a.order > b.order;
    });

    ParlexGetUserLogResponseMessage resp;
    const auto [first, last] =
            RecordJson::page(resp, req.page_number, req.page_size,
                             OperationLogHandlers::MaxPageSize, int(found.size()));
    for (qint64 i = first; i < last; ++i) {
        ParlexLog log;
        if (RecordJson::read(found[size_t(i)].log, log))
            resp.log_list.push_back(log);
    }
    // Both lists of the response carry the page: older readers take the other one.
    resp.entries = resp.log_list;
    return RecordJson::reply(resp);
}

} // namespace oplog_handlers

void OperationLogHandlers::install(PlatformServer &server)
{
    using namespace oplog_handlers;
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexAddUserLogRequestMessage"),
          [s](const ServerCall &c) { return addLog(*s, c); });
    r.add(QStringLiteral("ParlexGetUserLogRequestMessage"),
          [s](const ServerCall &c) { return searchLogs(*s, c); });
}

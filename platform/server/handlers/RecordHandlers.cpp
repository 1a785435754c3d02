#include "platform/server/handlers/RecordHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

namespace record_handlers {

using namespace store_kinds;

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDateTime parseTime(const std::string &text)
{
    QDateTime t = QDateTime::fromString(QString::fromStdString(text), kTimeFormat);
    if (t.isValid())
        t.setTimeSpec(Qt::UTC);
    return t;
}

// Continuous recordings are of type 0; a query for other types only finds none.
bool asksForContinuous(const std::vector<int> &types)
{
    if (types.empty())
        return true;
    for (int t : types)
        if (t == 0 || t == -1)
            return true;
    return false;
}

// 0 when the channel exists and the caller may see it, else the refusal.
int checkChannel(PlatformServer &server, const ServerCall &call, const QString &uid)
{
    const CallerScope scope(server, *call.session);
    if (uid.isEmpty() || !scope.knowsUid(uid))
        return ZRP_ERR_NO_DATA;
    return scope.coversUid(uid) ? 0 : ZRP_ERR_NO_PRIVILEGE;
}

ServerReply recordDate(PlatformServer &server, const ServerCall &call)
{
    ParlexQueryRecordDateRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QString uid = QString::fromStdString(req.channel_uid);
    if (const int refused = checkChannel(server, call, uid))
        return ServerReply::error(refused);
    if (req.month < 1 || req.month > 12 || req.year < 1970 || req.year > 9999)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ParlexQueryRecordDateResponseMessage resp;
    resp.channel_uid = req.channel_uid;
    if (asksForContinuous(req.list_record_type))
        for (const QString &day :
             RecordHandlers::recordDays(req.year, req.month, RecordHandlers::recordingNow()))
            resp.add(day.toStdString());
    return RecordJson::reply(resp);
}

ServerReply recordQuery(PlatformServer &server, const ServerCall &call)
{
    ParlexRecordQueryRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const ParlexRecord &criteria = req.record;
    const QString uid = QString::fromStdString(criteria.getChannelUID());
    if (const int refused = checkChannel(server, call, uid))
        return ServerReply::error(refused);
    const QDateTime begin = parseTime(criteria.get_begin_time());
    const QDateTime end = parseTime(criteria.get_end_time());
    if (!begin.isValid() || !end.isValid())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int pageSize = qBound(1, req.page_size, 1000);
    const int pageNumber = qMax(1, req.page_number);
    const QDateTime now = RecordHandlers::recordingNow();
    const bool any = asksForContinuous(criteria.get_list_record_type());
    const int total = any ? RecordHandlers::segmentCount(begin, end, now) : 0;
    ParlexRecordQueryResponseMessage resp;
    resp.page_number = pageNumber;
    resp.page_size = pageSize;
    resp.total_count = total;
    resp.page_count = (total + pageSize - 1) / pageSize;
    if (any) {
        const qint64 first = qint64(pageNumber - 1) * pageSize;
        if (first < total)
            for (const auto &seg :
                 RecordHandlers::segments(begin, end, now, int(first), pageSize)) {
                ParlexRecord rec;
                rec.setChannelUID(criteria.getChannelUID());
                rec.set_device_id(criteria.get_device_id());
                rec.setBeginTime(seg.first.toString(kTimeFormat).toStdString());
                rec.setEndTime(seg.second.toString(kTimeFormat).toStdString());
                // Record type, stream, length in seconds, alarm type.
                rec.set_four_integers({{0, req.stream_id, int(seg.first.secsTo(seg.second)), 0}});
                resp.add(rec);
            }
    }
    return RecordJson::reply(resp);
}

} // namespace record_handlers

QDateTime RecordHandlers::recordingNow()
{
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

QStringList RecordHandlers::recordDays(int year, int month, const QDateTime &now)
{
    QStringList days;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return days;
    for (QDate d = first; d.month() == month && d <= now.date(); d = d.addDays(1))
        days << d.toString(QStringLiteral("yyyy-MM-dd"));
    return days;
}

namespace {

QDateTime hourStart(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), 0), Qt::UTC);
}

} // namespace

int RecordHandlers::segmentCount(const QDateTime &begin, const QDateTime &end, const QDateTime &now)
{
    const QDateTime last = qMin(end, now);
    if (!(begin < last))
        return 0;
    const qint64 hours = hourStart(begin).secsTo(last) / 3600;
    // A segment for each hour begun; an end exactly on the hour starts none.
    const bool onHour = hourStart(last) == last;
    return int(qMin<qint64>(hours + (onHour ? 0 : 1), 1 << 30));
}

QList<QPair<QDateTime, QDateTime>> RecordHandlers::segments(const QDateTime &begin,
                                                            const QDateTime &end,
                                                            const QDateTime &now, int first,
                                                            int count)
{
    QList<QPair<QDateTime, QDateTime>> out;
    const QDateTime last = qMin(end, now);
    const int total = segmentCount(begin, end, now);
    const QDateTime base = hourStart(begin);
    for (int i = first; i < total && i < first + count; ++i) {
        const QDateTime from = qMax(begin, base.addSecs(qint64(i) * 3600));
        const QDateTime to = qMin(last, base.addSecs(qint64(i + 1) * 3600));
        out.append({from, to});
    }
    return out;
}

void RecordHandlers::install(PlatformServer &server)
{
    using namespace record_handlers;
    RequestRouter &r = server.router();
    PlatformServer *s = &server;
    r.add(QStringLiteral("ParlexQueryRecordDateRequestMessage"),
          [s](const ServerCall &c) { return recordDate(*s, c); });
    r.add(QStringLiteral("ParlexRecordQueryRequestMessage"),
          [s](const ServerCall &c) { return recordQuery(*s, c); });
}

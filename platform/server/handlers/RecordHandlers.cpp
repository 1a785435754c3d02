#include "platform/server/handlers/RecordHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/RecordPlan.h"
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

QVector<int> typesOf(const std::vector<int> &types)
{
    return QVector<int>(types.begin(), types.end());
}

// Channels of devices that are offline record nothing; so do uids that name a device.
bool channelRecords(PlatformServer &server, const QString &uid)
{
    int deviceId = -1;
    for (const QJsonObject &c : server.store().all(kChannel)) {
        if (c.value(QStringLiteral("channel_uid")).toString() == uid) {
            deviceId = c.value(QStringLiteral("device_id")).toInt();
            break;
        }
    }
    if (deviceId < 0)
        return false;
    for (const QJsonObject &d : server.store().all(kDevice))
        if (d.value(QStringLiteral("id")).toInt() == deviceId)
            return d.value(QStringLiteral("device_state")).toInt() != 0;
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
    if (channelRecords(server, uid))
        for (const QString &day :
             RecordPlan::recordDays(uid, req.year, req.month, RecordHandlers::recordingNow(),
                                    typesOf(req.list_record_type)))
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
    QVector<RecordPlan::Stretch> found;
    if (channelRecords(server, uid))
        found = RecordPlan::stretches(uid, begin, end, now,
                                      typesOf(criteria.get_list_record_type()));
    const int total = found.size();
    ParlexRecordQueryResponseMessage resp;
    resp.page_number = pageNumber;
    resp.page_size = pageSize;
    resp.total_count = total;
    resp.page_count = (total + pageSize - 1) / pageSize;
    const qint64 first = qint64(pageNumber - 1) * pageSize;
    for (qint64 i = first; i < total && i < first + pageSize; ++i) {
        const RecordPlan::Stretch &seg = found.at(int(i));
        ParlexRecord rec;
        rec.setChannelUID(criteria.getChannelUID());
        rec.set_device_id(criteria.get_device_id());
        rec.setBeginTime(seg.begin.toString(kTimeFormat).toStdString());
        rec.setEndTime(seg.end.toString(kTimeFormat).toStdString());
        // Stream, record type, length in seconds, alarm type.
        rec.set_four_integers({{req.stream_id, seg.type, int(seg.begin.secsTo(seg.end)), 0}});
        resp.add(rec);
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

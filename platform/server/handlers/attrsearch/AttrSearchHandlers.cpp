#include "platform/server/handlers/attrsearch/AttrSearchHandlers.h"

#include "platform/server/handlers/attrsearch/DetailCrops.h"
#include "platform/server/handlers/personcar/PersonCarSearchHandlers.h"
#include "platform/server/handlers/plates/PlateDetailImageHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/server/core/PictureJobs.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/handlers/snapshots/SnapshotOrder.h"
#include "platform/server/security/FileRights.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/server/store/seed/AttrSearchSeed.h"
#include "platform/zrp/ZrpTypes.h"

#include <memory>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace attr_search_handlers {

using namespace store_kinds;

constexpr double kUnsetBound = -99999.0;
const QString kQueryTimer = QStringLiteral("attributeQuery");

bool boundSet(double v)
{
    return v > kUnsetBound + 1;
}

// A value within [low, high]; an unset bound restricts nothing.
bool inRange(double v, double low, double high)
{
    if (boundSet(low) && v < low - 1e-4)
        return false;
    return !(boundSet(high) && v > high + 1e-4);
}

QString remoteName(const QString &stored)
{
    return stored.startsWith(QLatin1Char('/')) ? stored : QLatin1Char('/') + stored;
}

bool attributesMatch(const QJsonObject &s, const QJsonObject &q, const QSet<QString> &channels)
{
    if (s.value(QStringLiteral("image_type")).toInt() != 1 ||
        s.value(QStringLiteral("picture_url")).toString().isEmpty())
        return false;
    if (!channels.contains(s.value(QStringLiteral("channel_uid")).toString()))
        return false;
    const QString time = s.value(QStringLiteral("time")).toString();
    const QString begin = q.value(QStringLiteral("begin_time")).toString();
    const QString end = q.value(QStringLiteral("end_time")).toString();
    if ((!begin.isEmpty() && time < begin) || (!end.isEmpty() && time > end))
        return false;
    const bool known = s.value(QStringLiteral("person_id")).toInt(-99999) != -99999;
    const bool strangers = q.value(QStringLiteral("strangers")).toInt(1) != 0;
    const bool registered = q.value(QStringLiteral("registered_persons")).toInt(1) != 0;
    if ((known && !registered) || (!known && !strangers))
        return false;
    auto range = [&](const char *field, const char *lower, const char *upper, double scale) {
        return inRange(s.value(QLatin1String(field)).toDouble() * scale,
                       q.value(QLatin1String(lower)).toDouble(kUnsetBound),
                       q.value(QLatin1String(upper)).toDouble(kUnsetBound));
    };
    const double temperature = s.value(QStringLiteral("temperature")).toDouble();
    if ((boundSet(q.value(QStringLiteral("body_temperature_lower")).toDouble(kUnsetBound)) ||
         boundSet(q.value(QStringLiteral("body_temperature_upper")).toDouble(kUnsetBound))) &&
        temperature <= 0)
        return false;
    return range("similarity", "similarity_lower", "similarity_upper", 100.0) &&
            range("mass_fraction", "mass_fraction_lower", "mass_fraction_upper", 1) &&
            range("confidence", "confidence_lower", "confidence_upper", 1) &&
            range("face_width", "face_width_lower", "face_width_upper", 1) &&
            range("face_height", "face_height_lower", "face_height_upper", 1) &&
            range("ipd", "interpupillary_distance_lower", "interpupillary_distance_upper", 1) &&
            range("drift_angle", "drift_angle_lower", "drift_angle_upper", 1) &&
            range("elevation_angle", "elevation_angle_lower", "elevation_angle_upper", 1) &&
            range("roll_angle", "roll_angle_lower", "roll_angle_upper", 1) &&
            range("temperature", "body_temperature_lower", "body_temperature_upper", 1);
}

QJsonObject attributeRecord(const QJsonObject &s)
{
    QJsonObject r = GenericHandler::defaultJson(
            QStringLiteral("ST_MSGQueryCategoricalPropertyFaceNotifyInfo"));
    const QString picture = remoteName(s.value(QStringLiteral("picture_url")).toString());
    const double temperature = s.value(QStringLiteral("temperature")).toDouble();
    r.insert(QStringLiteral("n_record_id"), s.value(QStringLiteral("id")).toInt());
    r.insert(QStringLiteral("str_iau_uid"), s.value(QStringLiteral("server_uid")));
    r.insert(QStringLiteral("str_small_pic_url"), picture);
    r.insert(QStringLiteral("str_big_pic_url"), picture);
    r.insert(QStringLiteral("str_channel_uid"), s.value(QStringLiteral("channel_uid")));
    r.insert(QStringLiteral("str_snap_time"), s.value(QStringLiteral("time")));
    r.insert(QStringLiteral("n_similarity"),
             qRound(s.value(QStringLiteral("similarity")).toDouble() * 100.0));
    r.insert(QStringLiteral("f_mass_fraction"), s.value(QStringLiteral("mass_fraction")));
    r.insert(QStringLiteral("f_confidence"), s.value(QStringLiteral("confidence")));
    r.insert(QStringLiteral("n_face_width"), s.value(QStringLiteral("face_width")).toInt());
    r.insert(QStringLiteral("n_face_height"), s.value(QStringLiteral("face_height")).toInt());
    r.insert(QStringLiteral("f_ipd"), s.value(QStringLiteral("ipd")));
    r.insert(QStringLiteral("f_drift_angle"), s.value(QStringLiteral("drift_angle")));
    r.insert(QStringLiteral("f_elevation_angle"), s.value(QStringLiteral("elevation_angle")));
    r.insert(QStringLiteral("f_roll_angle"), s.value(QStringLiteral("roll_angle")));
    r.insert(QStringLiteral("f_temperature"), temperature > 0 ? temperature : kUnsetBound);
    return r;
}

int checkQueryChannels(PlatformServer &server, const ServerCall &call, QSet<QString> &out)
{
    for (const QJsonValue &v : call.body.value(QStringLiteral("list_channel_uid")).toArray())
        out.insert(v.toString());
    if (out.isEmpty())
        return ZRP_ERR_INVALID_PARAM;
    for (const QString &uid : qAsConst(out))
        if (!PlatformHandlers::channelVisibleTo(server, call.session->userId(), uid))
            return ZRP_ERR_NO_PRIVILEGE;
    return 0;
}

QTimer *queryTimer(ServerSession *session)
{
    return session->findChild<QTimer *>(kQueryTimer, Qt::FindDirectChildrenOnly);
}

// Pushes the records in messages of kPushPageSize, each with `total`, the last with the end
// flag; an empty list gives one empty message with the end flag.
void pushRecords(ServerSession *session, const QJsonArray &records, int total)
{
    delete queryTimer(session);
    auto *timer = new QTimer(session);
    timer->setObjectName(kQueryTimer);
    auto sent = std::make_shared<int>(0);
    QPointer<ServerSession> guard(session);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (!guard)
            return;
        QJsonArray list;
        while (list.size() < AttrSearchHandlers::kPushPageSize && *sent < records.size())
            list.append(records.at((*sent)++));
        const bool end = *sent >= records.size();
        guard->pushNotify(QStringLiteral("ParlexQueryCategoricalPropertyFaceNotifyMessage"),
                          {{QStringLiteral("records"), list},
                           {QStringLiteral("total"), total},
                           {QStringLiteral("end_flag"), end}});
        if (end)
            timer->deleteLater();
    });
    timer->start(AttrSearchHandlers::kPushMs);
}

QString serverUidOf(PlatformServer &server, ServerSession *session)
{
    QJsonObject o;
    if (!server.store().get(kServer, session->endpoint()->serverId(), o))
        return QString();
    return o.value(QStringLiteral("server_uid")).toString();
}

ServerReply queryAttributes(PlatformServer &server, const ServerCall &call)
{
    QSet<QString> channels;
    if (const int rc = checkQueryChannels(server, call, channels))
        return ServerReply::error(rc);
    const QJsonObject q = call.body.value(QStringLiteral("query_info")).toObject();
    const int kind = call.body.value(QStringLiteral("query_kind")).toInt(1);
    const bool central = call.session->endpoint()->isCentral();
    if ((kind == 1) != central)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QString serverUid = central ? QString() : serverUidOf(server, call.session);
    QVector<QJsonObject> hits;
    for (const QJsonObject &s : server.store().all(kSnapshot))
        if ((central || s.value(QStringLiteral("server_uid")).toString() == serverUid) &&
            attributesMatch(s, q, channels))
            hits << s;
    SnapshotOrder::newestFirst(hits, QStringLiteral("time"));
    int first = 0;
    int count = hits.size();
    if (central) {
        const int pageSize =
                qBound(1, call.body.value(QStringLiteral("page_size")).toInt(20), 1000);
        const int page = qMax(1, call.body.value(QStringLiteral("page_number")).toInt(1));
        first = qMin(hits.size(), (page - 1) * pageSize);
        count = qMin(pageSize, hits.size() - first);
    }
    QJsonArray records;
    for (int i = first; i < first + count; ++i)
        records.append(attributeRecord(hits.at(i)));
    pushRecords(call.session, records, hits.size());
    return GenericHandler::replyFor(call, {{QStringLiteral("result_code"), 0}});
}

ServerReply noticeRate(const ServerCall &call)
{
    QTimer *t = queryTimer(call.session);
    const int value = call.body.value(QStringLiteral("control_value")).toInt();
    if (value != 1 && value != 2)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!t)
        return ServerReply::error(ZRP_ERR_NO_DATA);
    if (value == 1)
        t->stop();
    else
        t->start(AttrSearchHandlers::kPushMs);
    return GenericHandler::replyFor(call, {});
}

// ---- comparison records ----

bool compareMatches(const QJsonObject &r, const QJsonObject &b, const QSet<QString> &channels,
                    const QSet<int> &groups)
{
    const QString time = r.value(QStringLiteral("snapshot_time")).toString();
    const QString start = b.value(QStringLiteral("start_time")).toString();
    const QString end = b.value(QStringLiteral("end_time")).toString();
    if ((!start.isEmpty() && time < start) || (!end.isEmpty() && time > end))
        return false;
    if (!channels.contains(r.value(QStringLiteral("channel_uid")).toString()))
        return false;
    const int group = r.value(QStringLiteral("person_group_id")).toInt(-99999);
    if (!groups.isEmpty() && !groups.contains(group))
        return false;
    const int type = b.value(QStringLiteral("person_type")).toInt(-99999);
    const int person = r.value(QStringLiteral("person_id")).toInt(-99999);
    if (type == 0 && person >= 0)
        return false;
    if (type > 0 && (person < 0 || r.value(QStringLiteral("person_type")).toInt() != type))
        return false;
    const int state = r.value(QStringLiteral("temperature_state")).toInt();
    switch (b.value(QStringLiteral("temperature_state")).toInt(1)) {
    case 2:
        if (state != 1)
            return false;
        break;
    case 3:
        if (state == 1 || state == 2 || state == 3)
            return false;
        break;
    case 4:
        if (state != 2)
            return false;
        break;
    case 5:
        if (state != 3)
            return false;
        break;
    default:
        break;
    }
    const QString certificate = b.value(QStringLiteral("certificate_no")).toString();
    return certificate.isEmpty() ||
            r.value(QStringLiteral("certificate_no")).toString() == certificate;
}

// The person group and every group below it; empty for the root (all records).
QSet<int> groupAndBelow(PlatformServer &server, int groupId)
{
    QSet<int> out;
    if (groupId <= 1)
        return out;
    const QVector<QJsonObject> all = server.store().all(QStringLiteral("ParlexPersonGroup"));
    out.insert(groupId);
    for (bool grew = true; grew;) {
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

ServerReply compareRecords(PlatformServer &server, const ServerCall &call)
{
    const QJsonObject &b = call.body;
    const int userId = call.session->userId();
    QSet<QString> channels;
    QSet<int> groups;
    const int searchType = b.value(QStringLiteral("search_type")).toInt(1);
    if (searchType == 2) {
        for (const QJsonValue &v : b.value(QStringLiteral("dev_uid_list")).toArray())
            channels.insert(v.toString());
        if (channels.isEmpty())
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        for (const QString &uid : qAsConst(channels))
            if (!PlatformHandlers::channelVisibleTo(server, userId, uid))
                return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    } else {
        groups = groupAndBelow(server, b.value(QStringLiteral("person_group_id")).toInt(1));
    }
    QVector<QJsonObject> hits;
    for (const QJsonObject &r : server.store().all(QLatin1String(AttrSearchSeed::kCompareKind))) {
        const QString channel = r.value(QStringLiteral("channel_uid")).toString();
        if (searchType != 2) {
            // By library: the records of the channels the caller sees.
            if (!PlatformHandlers::channelVisibleTo(server, userId, channel))
                continue;
            channels.insert(channel);
        }
        if (compareMatches(r, b, channels, groups))
            hits << r;
    }
    SnapshotOrder::newestFirst(hits, QStringLiteral("snapshot_time"));
    const int pageSize = qBound(1, b.value(QStringLiteral("page_size")).toInt(20), 1000);
    const int pageNumber = qMax(1, b.value(QStringLiteral("page_number")).toInt(1));
    QJsonArray page;
    const QJsonObject defaults = GenericHandler::defaultJson(QStringLiteral("SnapCompareRecord"));
    for (int i = (pageNumber - 1) * pageSize; i < hits.size() && page.size() < pageSize; ++i) {
        QJsonObject rec = defaults;
        const QJsonObject &h = hits.at(i);
        for (auto it = h.constBegin(); it != h.constEnd(); ++it)
            if (defaults.contains(it.key()))
                rec.insert(it.key(), it.value());
        page.append(rec);
    }
    return GenericHandler::replyFor(
            call,
            {{QStringLiteral("record_list"), page},
             {QStringLiteral("record_count"), page.size()},
             {QStringLiteral("page_number"), pageNumber},
             {QStringLiteral("page_size"), pageSize},
             {QStringLiteral("page_count"), (hits.size() + pageSize - 1) / pageSize},
             {QStringLiteral("total_count"), hits.size()},
             {QStringLiteral("response_result_code"), 0}});
}

// ---- detail images ----

ServerReply detailImages(PlatformServer &server, std::shared_ptr<DetailCrops> crops,
                         const ServerCall &call)
{
    ServerReply plate;
    if (PlateDetailImageHandlers::answerPlateScene(server, call, &plate) ||
        PersonCarSearchHandlers::answerScene(server, call, &plate))
        return plate;
    const QString raw = call.body.value(QStringLiteral("raw_image_url")).toString();
    QString path;
    if (!server.resolveFile(raw, path) || !QFileInfo(path).isFile())
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // Every spelling of the picture's name stands for one file: its name as stored.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString picture = FileRights::storedName(server, canonical.isEmpty() ? path : canonical);
    // Crops only of a picture the caller may download; the crops are readable while it is.
    if (const int refused = FileRights::mayDownload(server, *call.session, picture))
        return ServerReply::error(refused);
    // The picture is read and cut on a picture thread, as one of the caller's jobs.
    ServerReply reply;
    PlatformServer *platform = &server;
    const ServerCall asked = call;
    const QString serverUid = serverUidOf(server, call.session);
    const int userId = call.session->userId();
    reply.deferred = [platform, crops, asked, serverUid, userId, picture,
                      path](std::function<void(const ServerReply &)> answer) {
        auto made = std::make_shared<QList<DetailCrops::Crop>>();
        auto code = std::make_shared<int>(0);
        const QString filesDir = platform->filesDir();
        const PictureJobs::Limits limits = platform->pictures().limits();
        const bool queued = platform->pictures().run(
                userId,
                [made, code, filesDir, picture, path, limits] {
                    *code = DetailCrops::make(filesDir, picture, path, limits, made.get());
                },
                [platform, crops, asked, serverUid, picture, made, code, answer] {
                    if (*code != 0) {
                        answer(ServerReply::error(*code == DetailCrops::NotWritten
                                                          ? PARLEX_RESULT_REQUEST_FAILED
                                                          : *code));
                        return;
                    }
                    crops->keep(*made);
                    QJsonArray list;
                    for (const DetailCrops::Crop &crop : qAsConst(*made)) {
                        platform->deriveFile(crop.name, picture);
                        const QRect &r = crop.rect;
                        list.append(
                                QJsonObject {{QStringLiteral("url"), QLatin1Char('/') + crop.name},
                                             {QStringLiteral("rect"),
                                              QStringLiteral("%1-%2-%3-%4")
                                                      .arg(r.x())
                                                      .arg(r.y())
                                                      .arg(r.width())
                                                      .arg(r.height())}});
                    }
                    answer(GenericHandler::replyFor(asked,
                                                    {{QStringLiteral("detail_image_list"), list},
                                                     {QStringLiteral("server_uid"), serverUid}}));
                });
        if (!queued)
            answer(ServerReply::error(ZRP_ERR_BUSY));
    };
    return reply;
}

} // namespace attr_search_handlers

void AttrSearchHandlers::install(PlatformServer &server)
{
    using namespace attr_search_handlers;
    RequestRouter &r = server.router();
    PlatformServer *s = &server;
    r.add(QStringLiteral("ParlexQueryCategoricalPropertyFaceRequestMessage"),
          [s](const ServerCall &c) { return queryAttributes(*s, c); });
    r.add(QStringLiteral("ParlexCtrlFaceCategoricalPropertyNoticeRateRequestMessage"),
          [](const ServerCall &c) { return noticeRate(c); });
    r.add(QStringLiteral("ParlexGetSnapCompareResultRequestMessage"),
          [s](const ServerCall &c) { return compareRecords(*s, c); });
    auto crops = std::make_shared<DetailCrops>(server);
    crops->sweep();
    r.add(QStringLiteral("ParlexGetDetailImageInfoRequestMessage"),
          [s, crops](const ServerCall &c) { return detailImages(*s, crops, c); });
}

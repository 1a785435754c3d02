#include "platform/server/handlers/personcar/PersonCarSearchHandlers.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/handlers/snapshots/SnapshotOrder.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <QHash>
#include <QJsonArray>

namespace person_car_search {

constexpr int kAny = -99999;
const QString kResponseClass = QStringLiteral("ParlexGeSnapInfoResponseMessage");

// A single-value filter: -99999 takes every value.
bool codeMatches(int wanted, int value)
{
    return wanted == kAny || wanted == value;
}

// A list filter: empty or holding -99999 takes every value.
bool listMatches(const QJsonArray &wanted, int value)
{
    if (wanted.isEmpty())
        return true;
    for (const QJsonValue &v : wanted)
        if (v.toInt() == kAny || v.toInt() == value)
            return true;
    return false;
}

QString analysisServerUid(PlatformServer &server, ServerSession *session)
{
    QJsonObject o;
    if (!server.store().get(store_kinds::kServer, session->endpoint()->serverId(), o))
        return QString();
    return o.value(QStringLiteral("server_uid")).toString();
}

// Picture names go out from the file store's root ("/personcar/...").
QString remotePictureName(const QJsonObject &s, const char *key)
{
    const QString name = s.value(QLatin1String(key)).toString();
    return name.isEmpty() || name.startsWith(QLatin1Char('/')) ? name : QLatin1Char('/') + name;
}

// The plate library entries by plate text: library name and validity of the first entry.
QHash<QString, QJsonObject> plateEntries(PlatformServer &server)
{
    QHash<int, QString> libraries;
    for (const QJsonObject &g : server.store().all(QStringLiteral("ParlexArchiveGroup")))
        if (g.value(QStringLiteral("archive_group_type")).toInt() == 2)
            libraries.insert(g.value(QStringLiteral("id")).toInt(),
                             g.value(QStringLiteral("group_name")).toString());
    QHash<QString, QJsonObject> entries;
    for (const QJsonObject &a : server.store().all(QStringLiteral("ParlexArchive"))) {
        const auto library =
                libraries.constFind(a.value(QStringLiteral("archive_group_id")).toInt());
        const QString plate = a.value(QStringLiteral("name")).toString();
        if (library == libraries.constEnd() || entries.contains(plate))
            continue;
        entries.insert(
                plate,
                {{QStringLiteral("plate_library"), *library},
                 {QStringLiteral("validity_begin"), a.value(QStringLiteral("valid_time_begin"))},
                 {QStringLiteral("validity_end"), a.value(QStringLiteral("valid_time_end"))}});
    }
    return entries;
}

// A plate snapshot's own fields: the camera, and the library entry of its plate.
void addPlateFields(PlatformServer &server, const QJsonObject &s,
                    const QHash<QString, QJsonObject> &entries, QJsonObject &r)
{
    QString camera;
    const QString uid = s.value(QStringLiteral("channel_uid")).toString();
    for (const QJsonObject &c : server.store().all(store_kinds::kChannel))
        if (c.value(QStringLiteral("channel_uid")).toString() == uid) {
            camera = c.value(QStringLiteral("channel_name")).toString();
            break;
        }
    r.insert(QStringLiteral("camera_name"), camera);
    r.insert(QStringLiteral("plate"), s.value(QStringLiteral("plate")));
    const QJsonObject entry = entries.value(s.value(QStringLiteral("plate")).toString());
    for (auto it = entry.constBegin(); it != entry.constEnd(); ++it)
        r.insert(it.key(), it.value());
}

QJsonObject retrievalRecord(const QJsonObject &s)
{
    QJsonObject r = GenericHandler::defaultJson(QStringLiteral("ParlexSnapRetrieval"));
    const bool vehicle = s.value(QStringLiteral("image_type")).toInt() == 4;
    r.insert(QStringLiteral("id"), s.value(QStringLiteral("id")).toInt());
    r.insert(QStringLiteral("iau_server_uid"), s.value(QStringLiteral("server_uid")));
    r.insert(QStringLiteral("channel_uid"), s.value(QStringLiteral("channel_uid")));
    r.insert(QStringLiteral("snapshot_time"), s.value(QStringLiteral("time")));
    r.insert(QStringLiteral("picture_url"), remotePictureName(s, "picture_url"));
    r.insert(QStringLiteral("scene_picture_url"), remotePictureName(s, "scene_url"));
    if (vehicle) {
        r.insert(QStringLiteral("vehicle_type"), s.value(QStringLiteral("car_type")).toInt());
        r.insert(QStringLiteral("vehicle_brand"), s.value(QStringLiteral("car_brand")).toInt());
        r.insert(QStringLiteral("colours"),
                 QJsonArray {s.value(QStringLiteral("car_color")).toInt()});
        r.insert(QStringLiteral("direction"), s.value(QStringLiteral("direction")).toInt(kAny));
        r.insert(QStringLiteral("orientation"), s.value(QStringLiteral("orientation")).toInt(kAny));
        r.insert(QStringLiteral("plate"), s.value(QStringLiteral("plate")));
    } else {
        r.insert(QStringLiteral("age"), s.value(QStringLiteral("age_years")).toInt(kAny));
        r.insert(QStringLiteral("gender_code"), s.value(QStringLiteral("gender")).toInt());
        const int nonMotor = s.value(QStringLiteral("non_motor")).toInt(-1);
        r.insert(QStringLiteral("non_motor_vehicle_codes"),
                 nonMotor > 0 ? QJsonArray {nonMotor} : QJsonArray {});
    }
    return r;
}

ServerReply getSnapInfo(PlatformServer &server, const ServerCall &call)
{
    const QJsonObject &b = call.body;
    QSet<QString> channels;
    for (const char *key : {"chn_uid_list", "list_channel_uid"})
        for (const QJsonValue &v : b.value(QLatin1String(key)).toArray())
            channels.insert(v.toString());
    if (channels.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    for (const QString &uid : qAsConst(channels))
        if (!PlatformHandlers::channelVisibleTo(server, call.session->userId(), uid))
            return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    const QJsonArray types = b.value(QStringLiteral("image_type_list")).toArray();
    if (types.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    for (const QJsonValue &t : types)
        if (t.toInt() != 2 && t.toInt() != 3 && t.toInt() != 4)
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QString begin = b.value(QStringLiteral("begin_time")).toString();
    const QString end = b.value(QStringLiteral("end_time")).toString();
    if (!begin.isEmpty() && !end.isEmpty() && begin > end)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const bool central = call.session->endpoint()->isCentral();
    const QString serverUid = central ? QString() : analysisServerUid(server, call.session);
    QVector<QJsonObject> hits;
    for (const QJsonObject &s : server.store().all(store_kinds::kSnapshot)) {
        if (s.value(QStringLiteral("picture_url")).toString().isEmpty() ||
            (!central && s.value(QStringLiteral("server_uid")).toString() != serverUid) ||
            !channels.contains(s.value(QStringLiteral("channel_uid")).toString()))
            continue;
        const QString time = s.value(QStringLiteral("time")).toString();
        if ((!begin.isEmpty() && time < begin) || (!end.isEmpty() && time > end))
            continue;
        if (PersonCarSearchHandlers::attributesMatch(s, b))
            hits << s;
    }
    SnapshotOrder::newestFirst(hits, QStringLiteral("time"));
    const int pageSize = qBound(1, b.value(QStringLiteral("page_size")).toInt(20),
                                PersonCarSearchHandlers::kMaxPageSize);
    const int page = qMax(1, b.value(QStringLiteral("page_number")).toInt(1));
    QJsonArray records;
    QHash<QString, QJsonObject> entries;
    bool entriesRead = false;
    for (qint64 i = qint64(page - 1) * pageSize; i < hits.size() && records.size() < pageSize;
         ++i) {
        const QJsonObject &s = hits.at(int(i));
        QJsonObject r = retrievalRecord(s);
        if (s.value(QStringLiteral("image_type")).toInt() == 3) {
            if (!entriesRead)
                entries = plateEntries(server);
            entriesRead = true;
            addPlateFields(server, s, entries, r);
        }
        records.append(r);
    }
    ServerReply r;
    r.className = kResponseClass;
    r.body = GenericHandler::merge(
            GenericHandler::defaultJson(kResponseClass),
            {{QStringLiteral("page_number"), page},
             {QStringLiteral("page_size"), pageSize},
             {QStringLiteral("page_count"), (hits.size() + pageSize - 1) / pageSize},
             {QStringLiteral("total_count"), hits.size()},
             {QStringLiteral("record_count"), records.size()},
             {QStringLiteral("records"), records}});
    return r;
}

} // namespace person_car_search

bool PersonCarSearchHandlers::attributesMatch(const QJsonObject &s, const QJsonObject &q)
{
    using namespace person_car_search;
    const int type = s.value(QStringLiteral("image_type")).toInt();
    bool typeWanted = false;
    for (const QJsonValue &t : q.value(QStringLiteral("image_type_list")).toArray())
        typeWanted = typeWanted || t.toInt() == type;
    if (!typeWanted)
        return false;
    if (type == 3) {
        // Plates: the typed text anywhere in the plate, and the plate's country.
        const QString text = q.value(QStringLiteral("image_name")).toString().trimmed();
        const QJsonObject v = q.value(QStringLiteral("vehicle")).toObject();
        return codeMatches(v.value(QStringLiteral("fifth_int")).toInt(kAny),
                           s.value(QStringLiteral("country_code")).toInt()) &&
                (text.isEmpty() ||
                 s.value(QStringLiteral("plate")).toString().contains(text, Qt::CaseInsensitive));
    }
    if (type == 4) {
        const QJsonObject v = q.value(QStringLiteral("vehicle")).toObject();
        const QString plate = v.value(QStringLiteral("licence_plate")).toString();
        return codeMatches(v.value(QStringLiteral("vehicle_type_code")).toInt(kAny),
                           s.value(QStringLiteral("car_type")).toInt()) &&
                codeMatches(v.value(QStringLiteral("brand_code")).toInt(kAny),
                            s.value(QStringLiteral("car_brand")).toInt()) &&
                codeMatches(v.value(QStringLiteral("direction_code")).toInt(kAny),
                            s.value(QStringLiteral("direction")).toInt(kAny)) &&
                codeMatches(v.value(QStringLiteral("orientation_code")).toInt(kAny),
                            s.value(QStringLiteral("orientation")).toInt(kAny)) &&
                listMatches(v.value(QStringLiteral("colour_codes")).toArray(),
                            s.value(QStringLiteral("car_color")).toInt()) &&
                (plate.isEmpty() ||
                 s.value(QStringLiteral("plate")).toString().contains(plate, Qt::CaseInsensitive));
    }
    const QJsonObject p = q.value(QStringLiteral("person")).toObject();
    return codeMatches(p.value(QStringLiteral("gender_code")).toInt(kAny),
                       s.value(QStringLiteral("gender")).toInt()) &&
            codeMatches(p.value(QStringLiteral("age_group_code")).toInt(kAny),
                        s.value(QStringLiteral("age")).toInt()) &&
            listMatches(p.value(QStringLiteral("non_motor_vehicle_codes")).toArray(),
                        s.value(QStringLiteral("non_motor")).toInt(-1));
}

bool PersonCarSearchHandlers::answerScene(PlatformServer &server, const ServerCall &call,
                                          ServerReply *reply)
{
    QString raw = call.body.value(QStringLiteral("raw_image_url")).toString();
    while (raw.startsWith(QLatin1Char('/')))
        raw.remove(0, 1);
    if (!raw.startsWith(QLatin1String("personcar/")))
        return false;
    for (const QJsonObject &s : server.store().all(store_kinds::kSnapshot)) {
        if (s.value(QStringLiteral("scene_url")).toString() != raw)
            continue;
        const QString rect = s.value(QStringLiteral("target_rect")).toString();
        reply->className = GenericHandler::responseClassFor(call.className);
        reply->body = GenericHandler::merge(
                GenericHandler::defaultJson(reply->className),
                {{QStringLiteral("detail_image_list"),
                  QJsonArray {QJsonObject {{QStringLiteral("url"),
                                            person_car_search::remotePictureName(s, "picture_url")},
                                           {QStringLiteral("rect"), rect}}}},
                 {QStringLiteral("server_uid"), s.value(QStringLiteral("server_uid"))}});
        return true;
    }
    *reply = ServerReply::error(ZRP_ERR_NO_DATA);
    return true;
}

void PersonCarSearchHandlers::install(PlatformServer &server)
{
    PlatformServer *s = &server;
    server.router().add(QStringLiteral("ParlexGetSnapInfoRequestMessage"),
                        [s](const ServerCall &c) { return person_car_search::getSnapInfo(*s, c); });
}

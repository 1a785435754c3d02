#include "platform/server/handlers/AccessControlHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/security/FacePictureGate.h"
#include "platform/server/security/FileRights.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <optional>

const QString AccessControlHandlers::kPersonKind = QStringLiteral("AcsPerson");
const QString AccessControlHandlers::kPunchKind = QStringLiteral("AcsPunch");

namespace access_control {

const QString kAccessDevice = QStringLiteral("ParlexDevice");
const QString kAccessChannel = QStringLiteral("ParlexChannel");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr int kMaxPageSize = 200;
constexpr int kMaxCardLength = 20;
constexpr int kMaxNameLength = 64;
constexpr int kDeviceNotOnline = -3241; // the device is offline

using H = AccessControlHandlers;

bool isTerminal(PlatformServer &server, int deviceId, QJsonObject *device = nullptr)
{
    QJsonObject d;
    if (deviceId <= 0 || !server.store().get(kAccessDevice, deviceId, d))
        return false;
    if (d.value(QStringLiteral("device_type_id")).toInt() != H::kTerminalType)
        return false;
    if (device)
        *device = d;
    return true;
}

// 0 when the caller may address the terminal, else the refusal.
int terminalAccess(PlatformServer &server, const ServerCall &call, int deviceId)
{
    if (!isTerminal(server, deviceId))
        return ZRP_ERR_NO_DATA;
    const CallerScope scope(server, *call.session);
    return scope.coversDeviceId(deviceId) ? ZRP_OK : ZRP_ERR_NO_PRIVILEGE;
}

// Reads a request about a terminal's persons. Gives the answer when the request is not this
// file's to serve (unreadable, aimed at another store, or a terminal the caller may not use),
// nothing when the handler goes on.
template<typename Request>
std::optional<ServerReply> readTerminalRequest(PlatformServer &server,
                                               const ServerHandler &previous,
                                               const ServerCall &call, Request &req)
{
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (req.source_field != H::kTerminalTarget)
        return previous ? previous(call) : ServerReply::error(ZRP_ERR_UNKNOWN_MESSAGE);
    if (const int refused = terminalAccess(server, call, req.device_info.device_id))
        return ServerReply::error(refused);
    return std::nullopt;
}

struct StoredPerson
{
    int id = 0;
    ST_MSGNvrPersonIndex person;
};

std::vector<StoredPerson> personsOf(PlatformServer &server, int deviceId)
{
    std::vector<StoredPerson> out;
    for (const QJsonObject &o : server.store().all(H::kPersonKind)) {
        if (o.value(QStringLiteral("device_id")).toInt() != deviceId)
            continue;
        StoredPerson p;
        p.id = o.value(QStringLiteral("id")).toInt();
        p.person.parse(o.value(QStringLiteral("person")).toObject());
        out.push_back(p);
    }
    std::sort(out.begin(), out.end(),
              [](const StoredPerson &a, const StoredPerson &b) { return a.id < b.id; });
    return out;
}

bool hasCard(const std::vector<StoredPerson> &persons, const std::string &card)
{
    return std::any_of(persons.begin(), persons.end(),
                       [&card](const StoredPerson &p) { return p.person.card_number == card; });
}

bool validCard(const std::string &card)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Za-z_]{1,20}$"));
    return card.size() <= size_t(kMaxCardLength) &&
            re.match(QString::fromStdString(card)).hasMatch();
}

bool validValidity(const ST_MSGNvrPersonIndex &p)
{
    const QDateTime begin =
            QDateTime::fromString(QString::fromStdString(p.validity_begin), kTimeFormat);
    const QDateTime end =
            QDateTime::fromString(QString::fromStdString(p.validity_end), kTimeFormat);
    return begin.isValid() && end.isValid() && begin <= end;
}

// Every picture named is a picture the platform holds (uploaded or its own).
bool picturesPresent(PlatformServer &server, const ServerSession &caller,
                     const ST_MSGNvrPersonIndex &p)
{
    if (p.face_pictures.empty())
        return false;
    for (const std::string &name : p.face_pictures)
        if (!FileRights::isFacePicture(server, caller, QString::fromStdString(name)))
            return false;
    return true;
}

// The work number as the client sent it, before it was read into 16 bits.
bool workNumberInRange(const QJsonObject &person)
{
    const QJsonValue v = person.value(QStringLiteral("work_number"));
    if (v.isUndefined() || v.isNull())
        return true;
    const double d = v.toDouble(-1);
    return v.isDouble() && d >= 0 && d <= 65535 && d == double(qint64(d));
}

bool storePerson(PlatformServer &server, int deviceId, const ST_MSGNvrPersonIndex &p)
{
    ServerStore &store = server.store();
    const int id = store.nextId(H::kPersonKind);
    return store.put(H::kPersonKind, id,
                     {{QStringLiteral("id"), id},
                      {QStringLiteral("device_id"), deviceId},
                      {QStringLiteral("person"), p.toJson()}});
}

ServerReply getArchive(PlatformServer &server, const ServerHandler &previous,
                       const ServerCall &call)
{
    ParlexGetArchiveRequestMessage req;
    if (const std::optional<ServerReply> done = readTerminalRequest(server, previous, call, req))
        return *done;
    const int deviceId = req.device_info.device_id;
    const std::vector<StoredPerson> persons = personsOf(server, deviceId);
    ParlexGetArchiveResponseMessage resp;
    const auto range = RecordJson::page(resp, req.page_number, req.page_size, kMaxPageSize,
                                        int(persons.size()));
    for (qint64 i = range.first; i < range.second; ++i)
        resp.terminal_persons.push_back(persons[size_t(i)].person);
    return RecordJson::reply(resp);
}

ServerReply delArchive(PlatformServer &server, const ServerHandler &previous,
                       const ServerCall &call)
{
    ParlexDelArchiveRequestMessage req;
    if (const std::optional<ServerReply> done = readTerminalRequest(server, previous, call, req))
        return *done;
    const int deviceId = req.device_info.device_id;
    if (req.del_info_nvr_index_list.empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const std::vector<StoredPerson> persons = personsOf(server, deviceId);
    QList<int> ids;
    for (const ST_MSGDelNvrPersonIndex &d : req.del_info_nvr_index_list) {
        auto it = std::find_if(persons.begin(), persons.end(), [&d](const StoredPerson &p) {
            return p.person.card_number == d.third_text;
        });
        // All or nothing: a card the terminal does not hold refuses the whole request.
        if (it == persons.end())
            return ServerReply::error(ZRP_ERR_NO_DATA);
        if (!ids.contains(it->id))
            ids << it->id;
    }
    ServerStore &store = server.store();
    StoreBatch batch(store);
    for (int id : ids)
        if (!batch.remove(H::kPersonKind, id))
            break;
    if (!batch.commit())
        return ServerReply::error(ZRP_ERR_NO_DATA);
    return RecordJson::reply(ParlexDelArchiveResponseMessage());
}

ServerReply addArchive(PlatformServer &server, const ServerHandler &previous,
                       const ServerCall &call)
{
    ParlexAddArchiveRequestMessage req;
    if (const std::optional<ServerReply> done = readTerminalRequest(server, previous, call, req))
        return *done;
    const int deviceId = req.device_info.device_id;
    if (std::optional<ServerReply> later =
                FacePictureGate::prepare(server, call, req.nvr_archive_info.face_pictures))
        return *later;
    // A crop named is the caller's copy of it.
    ST_MSGNvrPersonIndex p = req.nvr_archive_info;
    p.face_pictures = FacePictureGate::recordNames(server, *call.session, p.face_pictures);
    const QJsonObject raw = call.body.value(QStringLiteral("nvr_archive_info")).toObject();
    if (p.name.empty() || QString::fromStdString(p.name).size() > kMaxNameLength ||
        !validCard(p.card_number) || !workNumberInRange(raw) || !validValidity(p) ||
        !picturesPresent(server, *call.session, p))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject device;
    isTerminal(server, deviceId, &device);
    // An offline terminal is the device's state, not a failed connection to the platform.
    if (device.value(QStringLiteral("device_state")).toInt() != 1)
        return ServerReply::error(kDeviceNotOnline);
    if (hasCard(personsOf(server, deviceId), p.card_number))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!storePerson(server, deviceId, p))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    ParlexAddArchiveResponseMessage resp;
    resp.id = server.store().nextId(H::kPersonKind) - 1;
    return RecordJson::reply(resp);
}

ServerReply addArchives(PlatformServer &server, const ServerHandler &previous,
                        const ServerCall &call)
{
    ParlexAddArchivesRequestMessage req;
    if (const std::optional<ServerReply> done = readTerminalRequest(server, previous, call, req))
        return *done;
    const int deviceId = req.device_info.device_id;
    const auto &list = req.nvr_archive_info_list;
    if (list.empty() || list.size() > size_t(H::kMaxBatch))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    std::vector<std::string> named;
    for (const ST_MSGNvrPersonIndex &p : list)
        named.insert(named.end(), p.face_pictures.begin(), p.face_pictures.end());
    if (std::optional<ServerReply> later = FacePictureGate::prepare(server, call, named))
        return *later;
    const QJsonArray rawList = call.body.value(QStringLiteral("nvr_archive_info_list")).toArray();

    QJsonObject device;
    isTerminal(server, deviceId, &device);
    const bool online = device.value(QStringLiteral("device_state")).toInt() == 1;
    std::vector<StoredPerson> held = personsOf(server, deviceId);
    ParlexNvrArchivesUploadingNotifyMessage results;
    results.type = H::kTerminalTarget;
    ServerStore &store = server.store();
    store.transaction();
    for (size_t i = 0; i < list.size(); ++i) {
        ST_MSGNvrPersonIndex p = list[i];
        p.face_pictures = FacePictureGate::recordNames(server, *call.session, p.face_pictures);
        ST_MSGNvrUploadNotifyInfo r;
        r.card_number = p.card_number;
        r.result_code = H::Written;
        r.second_integer = 0;
        if (!online)
            r.result_code = H::TerminalOffline;
        else if (!picturesPresent(server, *call.session, p))
            r.result_code = H::MissingPicture;
        else if (hasCard(held, p.card_number))
            r.result_code = H::DuplicateCard;
        else if (p.name.empty() || !validCard(p.card_number) || !validValidity(p) ||
                 !workNumberInRange(rawList.at(int(i)).toObject()))
            r.result_code = H::InvalidRecord;
        else if (!storePerson(server, deviceId, p))
            r.result_code = H::InvalidRecord;
        else
            held.push_back(StoredPerson {0, p});
        results.upload_list.push_back(r);
    }
    store.commit();
    // The terminal's write results follow the answer, to the caller's sessions only.
    const int userId = call.session ? call.session->userId() : 0;
    QPointer<PlatformServer> target(&server);
    const QJsonObject body = results.toJson();
    QTimer::singleShot(0, &server, [target, body, userId] {
        if (target && userId > 0)
            target->pushNotify(QStringLiteral("ParlexNvrArchivesUploadingNotifyMessage"), body,
                               userId);
    });
    return RecordJson::reply(ParlexAddArchivesResponseMessage());
}

ServerReply faceCardImage(PlatformServer &server, const ServerCall &call)
{
    ParlexGetAcsFaceCardImageUrlRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int deviceId = req.device_info.device_id;
    if (const int refused = terminalAccess(server, call, deviceId))
        return ServerReply::error(refused);
    const std::vector<StoredPerson> persons = personsOf(server, deviceId);
    ParlexGetAcsFaceCardImageUrlResponseMessage resp;
    for (const ST_MSGFaceCardInfo &card : req.card_info_list) {
        for (const StoredPerson &p : persons) {
            if (p.person.card_number != card.card_number)
                continue;
            const std::string name =
                    p.person.face_pictures.empty() ? std::string() : p.person.face_pictures.front();
            resp.addEntry({name, name});
            break;
        }
    }
    return RecordJson::reply(resp);
}

ServerReply history(PlatformServer &server, const ServerCall &call)
{
    ParlexGetDeviceHistoryAlarmsRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int deviceId = req.device_info.device_id;
    if (const int refused = terminalAccess(server, call, deviceId))
        return ServerReply::error(refused);
    const ST_MSGQueryHistoryAlarmReq &q = req.query_info;
    const QDateTime start =
            QDateTime::fromString(QString::fromStdString(q.start_time), kTimeFormat);
    const QDateTime end = QDateTime::fromString(QString::fromStdString(q.end_time), kTimeFormat);
    if (!start.isValid() || !end.isValid() || q.punch_type < 0 || q.punch_type > 4)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QString name = QString::fromStdString(q.name).trimmed();
    const QString card = QString::fromStdString(q.card_number).trimmed();
    QVector<QJsonObject> matches;
    for (const QJsonObject &o : server.store().all(H::kPunchKind)) {
        if (o.value(QStringLiteral("device_id")).toInt() != deviceId)
            continue;
        const QDateTime t =
                QDateTime::fromString(o.value(QStringLiteral("time")).toString(), kTimeFormat);
        if (!t.isValid() || t < start || t > end)
            continue;
        if (!card.isEmpty() && o.value(QStringLiteral("card_number")).toString() != card)
            continue;
        if (!name.isEmpty() &&
            !o.value(QStringLiteral("name")).toString().contains(name, Qt::CaseInsensitive))
            continue;
        if (q.punch_type != 0 && o.value(QStringLiteral("punch_type")).toInt() != q.punch_type)
            continue;
        matches << o;
    }
    // Newest first.
    std::sort(matches.begin(), matches.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const QString ta = a.value(QStringLiteral("time")).toString();
        const QString tb = b.value(QStringLiteral("time")).toString();
        return ta != tb
                ? ta > tb
                : a.value(QStringLiteral("id")).toInt() > b.value(QStringLiteral("id")).toInt();
    });
    ParlexGetDeviceHistoryAlarmsResponseMessage resp;
    const auto range =
            RecordJson::page(resp, req.page_number, req.page_size, kMaxPageSize, matches.size());
    for (qint64 i = range.first; i < range.second; ++i) {
        const QJsonObject &o = matches[int(i)];
        ST_MSGHistoryAlarmInfo info;
        info.time = o.value(QStringLiteral("time")).toString().toStdString();
        info.card_number = o.value(QStringLiteral("card_number")).toString().toStdString();
        info.third_text = o.value(QStringLiteral("name")).toString().toStdString();
        info.punch_type = o.value(QStringLiteral("punch_type")).toInt();
        resp.list.push_back(info);
    }
    return RecordJson::reply(resp);
}

QString firstChannelUid(PlatformServer &server, int deviceId)
{
    for (const QJsonObject &c : server.store().all(kAccessChannel))
        if (c.value(QStringLiteral("device_id")).toInt() == deviceId)
            return c.value(QStringLiteral("channel_uid")).toString();
    return QString();
}

} // namespace access_control

bool AccessControlHandlers::pushPunch(PlatformServer &server, int deviceId)
{
    using namespace access_control;
    static int counter = 0;
    ++counter;
    QJsonObject device;
    if (deviceId > 0) {
        if (!isTerminal(server, deviceId, &device))
            return false;
    } else {
        QList<QJsonObject> terminals;
        for (const QJsonObject &d : server.store().all(kAccessDevice))
            if (d.value(QStringLiteral("device_type_id")).toInt() == kTerminalType &&
                d.value(QStringLiteral("device_state")).toInt() == 1)
                terminals << d;
        if (terminals.isEmpty())
            return false;
        device = terminals.at(counter % terminals.size());
        deviceId = device.value(QStringLiteral("id")).toInt();
    }
    const std::vector<StoredPerson> persons = personsOf(server, deviceId);
    static const int types[] = {3, 3, 1, 3, 4, 2};
    const int punchType = types[counter % 6];
    ST_MSGNvrPersonIndex person;
    if (!persons.empty())
        person = persons[size_t(counter) % persons.size()].person;
    const QString time = QDateTime::currentDateTime().toString(kTimeFormat);
    const QString snapshot =
            QStringLiteral("faces/person%1.png").arg(1 + counter % 24, 4, 10, QLatin1Char('0'));

    ServerStore &store = server.store();
    const int id = store.nextId(kPunchKind);
    store.put(kPunchKind, id,
              {{QStringLiteral("id"), id},
               {QStringLiteral("device_id"), deviceId},
               {QStringLiteral("time"), time},
               {QStringLiteral("card_number"), QString::fromStdString(person.card_number)},
               {QStringLiteral("name"), QString::fromStdString(person.name)},
               {QStringLiteral("punch_type"), punchType}});

    ParlexCompareNotifyMessage punch;
    if (!person.card_number.empty()) {
        ComparePersonInfo matched;
        ParlexArchive archive;
        archive.set_name(person.name);
        archive.set_certificate_no(person.card_number);
        matched.set_archive(archive);
        matched.set_person_picture_url(person.face_pictures.empty() ? std::string()
                                                                    : person.face_pictures.front());
        punch.compare_info_vec.push_back(matched);
    }
    ParlexSnapTargetSource source;
    source.set_snap_detail_image_url(snapshot.toStdString());
    source.set_device_text(device.value(QStringLiteral("device_name")).toString().toStdString());
    source.set_capture_time(time.toStdString());
    source.set_punch_type_code(punchType);
    source.set_channel_uid(firstChannelUid(server, deviceId).toStdString());
    punch.snapshot_side.set_source(source);
    punch.time_text = time.toStdString();
    ParlexCompareNotifyWrapperMessage wrapper;
    wrapper.type_field = 2;
    wrapper.result_list.push_back(punch);
    server.pushNotify(QStringLiteral("ParlexCompareNotifyWrapperMessage"), wrapper.toJson());
    return true;
}

void AccessControlHandlers::install(PlatformServer &server)
{
    using namespace access_control;
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    const QString get = QStringLiteral("ParlexGetArchiveRequestMessage");
    const QString del = QStringLiteral("ParlexDelArchiveRequestMessage");
    const QString add = QStringLiteral("ParlexAddArchiveRequestMessage");
    const QString adds = QStringLiteral("ParlexAddArchivesRequestMessage");
    const ServerHandler prevGet = r.handlerFor(get);
    const ServerHandler prevDel = r.handlerFor(del);
    const ServerHandler prevAdd = r.handlerFor(add);
    const ServerHandler prevAdds = r.handlerFor(adds);
    r.add(get, [s, prevGet](const ServerCall &c) { return getArchive(*s, prevGet, c); });
    r.add(del, [s, prevDel](const ServerCall &c) { return delArchive(*s, prevDel, c); });
    r.add(add, [s, prevAdd](const ServerCall &c) { return addArchive(*s, prevAdd, c); });
    r.add(adds, [s, prevAdds](const ServerCall &c) { return addArchives(*s, prevAdds, c); });
    r.add(QStringLiteral("ParlexGetAcsFaceCardImageUrlRequestMessage"),
          [s](const ServerCall &c) { return faceCardImage(*s, c); });
    r.add(QStringLiteral("ParlexGetDeviceHistoryAlarmsRequestMessage"),
          [s](const ServerCall &c) { return history(*s, c); });
}

#include "platform/server/handlers/TempLibraryHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/ControlServer.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/UserRoleHandlers.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace temp_library_handlers {

const QString kLibrary = QStringLiteral("ParlexArchiveGroup");
const QString kRecord = QStringLiteral("TempGroupRecord");
const QString kConfig = QStringLiteral("TempGroupConfig");
const QString kState = QStringLiteral("TempGroupState");
constexpr int kTempType = 3;
constexpr int kViewBit = 8;
constexpr int kEditBit = 4;
constexpr int kMaxPageSize = 1000;
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

int tempLibraryId(ServerStore &store)
{
    for (const QJsonObject &l : store.all(kLibrary))
        if (l.value(QStringLiteral("archive_group_type")).toInt() == kTempType)
            return l.value(QStringLiteral("id")).toInt();
    return -1;
}

int tempMask(PlatformServer &server, const ServerCall &call)
{
    return UserRoleHandlers::libraryMask(server, call.session->userId(),
                                         tempLibraryId(server.store()));
}

bool autoAdd(ServerStore &store)
{
    QJsonObject state;
    return !store.get(kState, 1, state) ||
            state.value(QStringLiteral("auto_add_flag")).toInt(1) == 1;
}

TempGroupRecord recordOf(const QJsonObject &o)
{
    return RecordJson::parsed<TempGroupRecord>(o);
}

ServerReply getInfo(PlatformServer &server, const ServerCall &call)
{
    ParlexGetTemporaryGroupInfoRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    const ST_TempGroupRetrievalParam &p = req.retrieval_param;
    const QSet<QString> wanted = [&p] {
        QSet<QString> out;
        for (const std::string &u : p.channel_uids)
            out.insert(QString::fromStdString(u));
        return out;
    }();
    const QDateTime from = QDateTime::fromString(QString::fromStdString(p.start_time), kTimeFormat);
    const QDateTime to = QDateTime::fromString(QString::fromStdString(p.end_time), kTimeFormat);
    if (p.retrieval_type == 2 && (!from.isValid() || !to.isValid() || from > to))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const bool mayView = (tempMask(server, call) & kViewBit) != 0;
    const int userId = call.session->userId();
    std::vector<TempGroupRecord> matches;
    if (mayView) {
        for (const QJsonObject &o : store.all(kRecord)) {
            const TempGroupRecord r = recordOf(o);
            if (r.get_occurs() <= p.occurs)
                continue;
            if (p.retrieval_type == 2) {
                const QDateTime t = QDateTime::fromString(
                        QString::fromStdString(r.get_last_occur_time()), kTimeFormat);
                if (!t.isValid() || t < from || t > to)
                    continue;
            }
            bool visible = false;
            bool asked = wanted.isEmpty();
            for (const std::string &u : r.get_channel_uids()) {
                const QString uid = QString::fromStdString(u);
                if (PlatformHandlers::channelVisibleTo(server, userId, uid))
                    visible = true;
                if (wanted.contains(uid))
                    asked = true;
            }
            if (visible && asked)
                matches.push_back(r);
        }
    }
    std::sort(matches.begin(), matches.end(),
              [](const TempGroupRecord &a, const TempGroupRecord &b) {
                  return a.get_last_occur_time() > b.get_last_occur_time() ||
                          (a.get_last_occur_time() == b.get_last_occur_time() &&
                           a.get_id() > b.get_id());
              });
    ParlexGetTemporaryGroupInfoResponseMessage resp;
    resp.auto_add_flag = autoAdd(store) ? 1 : 0;
    const auto range = RecordJson::page(resp, req.page_number, req.page_size, kMaxPageSize,
                                        int(matches.size()));
    for (qint64 i = range.first; i < range.second; ++i)
        resp.records.push_back(matches.at(size_t(i)));
    return RecordJson::reply(resp);
}

ServerReply setInfo(PlatformServer &server, const ServerCall &call)
{
    ParlexSetTemporaryGroupInfoRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (req.auto_add_flag != 0 && req.auto_add_flag != 1)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!(tempMask(server, call) & kEditBit))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    if (!server.store().put(
                kState, 1,
                {{QStringLiteral("id"), 1}, {QStringLiteral("auto_add_flag"), req.auto_add_flag}}))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexSetTemporaryGroupInfoResponseMessage());
}

TempGroupConfig storedConfig(ServerStore &store)
{
    TempGroupConfig c;
    QJsonObject stored;
    if (store.get(kConfig, 1, stored) && RecordJson::read(stored, c))
        return c;
    c.set_four_leading_fields({-99999, 1, 1, 0});
    c.set_save_time(2);
    c.set_photo_type(1);
    c.set_name_rule(1);
    return c;
}

ServerReply getConfig(PlatformServer &server, const ServerCall &call)
{
    if (!(tempMask(server, call) & kViewBit))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    ParlexGetTemporaryGroupConfigResponseMessage resp;
    resp.configuration_block = storedConfig(server.store());
    return RecordJson::reply(resp);
}

ServerReply setConfig(PlatformServer &server, const ServerCall &call)
{
    ParlexSetTemporaryGroupConfigRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const TempGroupConfig &c = req.configuration_block;
    if (c.get_save_time() < 1 || c.get_save_time() > 3 || c.get_photo_type() < 1 ||
        c.get_photo_type() > 2 || c.get_name_rule() < 1 || c.get_name_rule() > 3)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!(tempMask(server, call) & kEditBit))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    if (!server.store().put(kConfig, 1, c.toJson()))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexSetTemporaryGroupConfigResponseMessage());
}

// A delete naming only temporary records removes them, all or none; any other delete goes
// on to the persons' handler.
template<class Request, class Response>
ServerReply deleteRecords(PlatformServer &server, const ServerHandler &previous,
                          const ServerCall &call)
{
    Request req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    const bool allTemporary = !req.id_list.empty() &&
            std::all_of(req.id_list.begin(), req.id_list.end(), [&store](int id) {
                return id >= TempLibraryHandlers::kFirstRecordId && store.contains(kRecord, id);
            });
    if (!allTemporary)
        return previous ? previous(call) : ServerReply::error(ZRP_ERR_UNKNOWN_MESSAGE);
    if (!(tempMask(server, call) & kEditBit))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    StoreBatch batch(store);
    batch.removeAll(kRecord, req.id_list);
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(Response());
}

} // namespace temp_library_handlers

void TempLibraryHandlers::install(PlatformServer &server)
{
    using namespace temp_library_handlers;
    RequestRouter &r = server.router();
    PlatformServer *s = &server;
    r.add(QStringLiteral("ParlexGetTemporaryGroupInfoRequestMessage"),
          [s](const ServerCall &c) { return getInfo(*s, c); });
    r.add(QStringLiteral("ParlexSetTemporaryGroupInfoRequestMessage"),
          [s](const ServerCall &c) { return setInfo(*s, c); });
    r.add(QStringLiteral("ParlexGetTemporaryGroupConfigRequestMessage"),
          [s](const ServerCall &c) { return getConfig(*s, c); });
    r.add(QStringLiteral("ParlexSetTemporaryGroupConfigRequestMessage"),
          [s](const ServerCall &c) { return setConfig(*s, c); });
    {
        const QString del = QStringLiteral("ParlexDelPersonRequestMessage");
        const ServerHandler previous = r.handlerFor(del);
        r.add(del, [s, previous](const ServerCall &c) {
            return deleteRecords<ParlexDelPersonRequestMessage, ParlexDelPersonResponseMessage>(
                    *s, previous, c);
        });
    }
    {
        // The person archive dialog removes the stranger it enrolled by its record id.
        const QString del = QStringLiteral("ParlexDelArchiveRequestMessage");
        const ServerHandler previous = r.handlerFor(del);
        r.add(del, [s, previous](const ServerCall &c) {
            return deleteRecords<ParlexDelArchiveRequestMessage, ParlexDelArchiveResponseMessage>(
                    *s, previous, c);
        });
    }
    // Tests and benchmarks feed strangers without waiting for the scheduler:
    // {"cmd": "strangers", "count": n, "fresh": true, "picture": path} (fresh: every one a new
    // record; picture: the path both analysis servers give for the new records).
    QTimer::singleShot(0, &server, [s] {
        auto *control = s->findChild<ControlServer *>();
        if (!control)
            return;
        control->setCommand(QStringLiteral("strangers"), [s](const QJsonObject &c) {
            const int count = qBound(0, c.value(QStringLiteral("count")).toInt(1), 100000);
            const bool fresh = c.value(QStringLiteral("fresh")).toBool();
            const QString picture = c.value(QStringLiteral("picture")).toString();
            ServerStore &store = s->store();
            const bool batch = store.transaction();
            for (int i = 0; i < count; ++i)
                recordStranger(*s, fresh, picture);
            const bool ok = !batch || store.commit();
            return QJsonObject {{QStringLiteral("ok"), ok}};
        });
    });
}

void TempLibraryHandlers::recordStranger(PlatformServer &server, bool fresh,
                                         const QString &picturePath)
{
    using namespace temp_library_handlers;
    ServerStore &store = server.store();
    if (!autoAdd(store))
        return;
    static int seen = 0;
    const int n = seen++;
    // Most strangers come back: every third sighting is a face not seen before.
    const QString now = QDateTime::currentDateTime().toString(kTimeFormat);
    const QString channel = QStringLiteral("KT%1_001").arg(1 + n % 8, 10, 10, QLatin1Char('0'));
    if (!fresh && n % 3 != 0) {
        const QVector<QJsonObject> records = store.all(kRecord);
        if (!records.isEmpty()) {
            QJsonObject r = records.at(n % records.size());
            r.insert(QStringLiteral("occurs"), r.value(QStringLiteral("occurs")).toInt() + 1);
            r.insert(QStringLiteral("last_occur_time"), now);
            QJsonArray channels = r.value(QStringLiteral("channel_uids")).toArray();
            if (!channels.contains(channel))
                channels.append(channel);
            r.insert(QStringLiteral("channel_uids"), channels);
            store.put(kRecord, r.value(QStringLiteral("id")).toInt(), r);
            return;
        }
    }
    const int id = qMax(store.nextId(kRecord), kFirstRecordId);
    QString picture = picturePath;
    if (picture.isEmpty()) {
        // One of the face pictures the person seed drew, which the analysis servers serve.
        const QStringList drawn =
                QDir(QDir(server.filesDir()).filePath(QStringLiteral("faces")))
                        .entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        if (!drawn.isEmpty())
            picture = QStringLiteral("faces/") + drawn.at(n % drawn.size());
    }
    store.put(kRecord, id,
              {{QStringLiteral("id"), id},
               {QStringLiteral("name"),
                strangerName(storedConfig(store).get_name_rule(), QDateTime::currentDateTime(),
                             id - kFirstRecordId + 1)},
               {QStringLiteral("occurs"), 1},
               {QStringLiteral("last_occur_time"), now},
               {QStringLiteral("channel_uids"), QJsonArray {channel}},
               {QStringLiteral("pictures"),
                QJsonObject {{QStringLiteral("IAU0001"), QJsonArray {picture}},
                             {QStringLiteral("IAU0002"), QJsonArray {picture}}}}});
}

QString TempLibraryHandlers::strangerName(int rule, const QDateTime &firstSeen, int number)
{
    switch (rule) {
    case 2:
        return QStringLiteral("Stranger_%1").arg(number);
    case 3:
        return QString::number(number);
    default:
        return QStringLiteral("Stranger_%1_%2")
                .arg(firstSeen.toString(QStringLiteral("MMdd")))
                .arg(number);
    }
}

#include "platform/server/handlers/facesearch/FaceSearchHandlers.h"

#include "platform/server/core/ControlServer.h"
#include "platform/server/core/PictureJobs.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/handlers/snapshots/SnapshotOrder.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace face_search_handlers {

using namespace store_kinds;

constexpr double kUnset = -99999.0;
const QString kTimerName = QStringLiteral("snapFaceSearch");
const char *const kEndDelayProperty = "snapFaceEndDelayMs";

// What a snapshot must match.
struct SnapFilter
{
    QString start;
    QString end;
    QSet<QString> channels;
    double low = kUnset;
    double high = kUnset;
    int condition = 3;
    QSet<int> persons;
};

SnapFilter filterOf(const QJsonObject &b)
{
    SnapFilter f;
    f.start = b.value(QStringLiteral("start_time")).toString();
    f.end = b.value(QStringLiteral("end_time")).toString();
    for (const QJsonValue &v : b.value(QStringLiteral("list_channel_uid")).toArray())
        f.channels.insert(v.toString());
    f.low = b.value(QStringLiteral("lower_temperature_bound")).toDouble(kUnset);
    f.high = b.value(QStringLiteral("upper_temperature_bound")).toDouble(kUnset);
    f.condition = b.value(QStringLiteral("search_condition")).toInt(3);
    for (const QJsonValue &v : b.value(QStringLiteral("archive_id_list")).toArray())
        f.persons.insert(v.toInt());
    return f;
}

bool isSet(double v)
{
    return v > kUnset + 1;
}

bool snapMatches(const QJsonObject &s, const SnapFilter &f)
{
    // A face snapshot with its picture (counted snapshots may come without one).
    if (s.value(QStringLiteral("image_type")).toInt() != 1 ||
        s.value(QStringLiteral("picture_url")).toString().isEmpty())
        return false;
    if (!f.channels.contains(s.value(QStringLiteral("channel_uid")).toString()))
        return false;
    // Times are "yyyy-MM-dd HH:mm:ss" texts, which order as the times do.
    const QString time = s.value(QStringLiteral("time")).toString();
    if ((!f.start.isEmpty() && time < f.start) || (!f.end.isEmpty() && time > f.end))
        return false;
    const double t = s.value(QStringLiteral("temperature")).toDouble();
    if ((isSet(f.low) || isSet(f.high)) && t <= 0)
        return false;
    if ((isSet(f.low) && t < f.low - 1e-4) || (isSet(f.high) && t > f.high + 1e-4))
        return false;
    const int person = s.value(QStringLiteral("person_id")).toInt(-99999);
    if (!f.persons.isEmpty())
        return f.persons.contains(person);
    if (f.condition == 1)
        return person != -99999;
    if (f.condition == 2)
        return person == -99999;
    return true;
}

// A stored snapshot as a search result.
QJsonObject resultOf(const QJsonObject &s, const QHash<int, QJsonObject> &persons,
                     double similarity)
{
    QJsonObject r = GenericHandler::defaultJson(QStringLiteral("ParlexSearchSnapFaceInfo"));
    const QString picture = s.value(QStringLiteral("picture_url")).toString();
    r.insert(QStringLiteral("channel_uid"), s.value(QStringLiteral("channel_uid")));
    r.insert(QStringLiteral("server_uid"), s.value(QStringLiteral("server_uid")));
    r.insert(QStringLiteral("face_picture_url"), picture);
    r.insert(QStringLiteral("scene_picture_url"), picture);
    r.insert(QStringLiteral("snapshot_time_text"), s.value(QStringLiteral("time")));
    r.insert(QStringLiteral("temperature"), s.value(QStringLiteral("temperature")).toDouble());
    // In percent.
    r.insert(QStringLiteral("similarity"), std::round(similarity * 1000.0) / 10.0);
    QJsonObject archive = GenericHandler::defaultJson(QStringLiteral("ParlexArchive"));
    const int personId = s.value(QStringLiteral("person_id")).toInt(-99999);
    archive.insert(QStringLiteral("id"), personId);
    if (persons.contains(personId)) {
        const QJsonObject &p = persons[personId];
        for (const char *field : {"name", "archive_group_id", "gender", "archive_type_code"}) {
            const QJsonValue v = p.value(QLatin1String(field));
            if (!v.isUndefined() && !v.isNull())
                archive.insert(QLatin1String(field), v);
        }
    }
    r.insert(QStringLiteral("matched_archive"), archive);
    return r;
}

// The persons of the libraries (archives) by id.
QHash<int, QJsonObject> personsById(ServerStore &store)
{
    QHash<int, QJsonObject> out;
    for (const QJsonObject &p : store.all(QStringLiteral("ParlexArchive")))
        out.insert(p.value(QStringLiteral("id")).toInt(), p);
    return out;
}

// Every channel must be one the caller's role covers; an empty list is refused.
int checkSearchChannels(PlatformServer &server, const ServerCall &call, const SnapFilter &f)
{
    if (f.channels.isEmpty())
        return ZRP_ERR_INVALID_PARAM;
    for (const QString &uid : f.channels)
        if (!PlatformHandlers::channelVisibleTo(server, call.session->userId(), uid))
            return ZRP_ERR_NO_PRIVILEGE;
    return 0;
}

ServerReply platformSearch(PlatformServer &server, const ServerCall &call, const SnapFilter &f)
{
    QVector<QJsonObject> hits;
    for (const QJsonObject &s : server.store().all(kSnapshot))
        if (snapMatches(s, f))
            hits << s;
    SnapshotOrder::newestFirst(hits, QStringLiteral("time"));
    const QJsonObject &b = call.body;
    const int pageSize = qBound(1, b.value(QStringLiteral("page_size")).toInt(50), 1000);
    const int pageCount = (hits.size() + pageSize - 1) / pageSize;
    const int pageNumber = qMax(1, b.value(QStringLiteral("page_number")).toInt(1));
    const QHash<int, QJsonObject> persons = personsById(server.store());
    QJsonArray page;
    for (int i = (pageNumber - 1) * pageSize; i < hits.size() && page.size() < pageSize; ++i)
        page.append(resultOf(hits.at(i), persons,
                             hits.at(i).value(QStringLiteral("similarity")).toDouble()));
    return GenericHandler::replyFor(call,
                                    {{QStringLiteral("record_list"), page},
                                     {QStringLiteral("page_number"), pageNumber},
                                     {QStringLiteral("page_count"), pageCount},
                                     {QStringLiteral("page_size"), pageSize},
                                     {QStringLiteral("total_count"), hits.size()}});
}

// A small grey picture of a face: what two pictures are compared by (none for a file that is
// no picture within the limits). Runs on a picture thread.
QVector<int> signatureOf(const QString &path, const PictureJobs::Limits &limits)
{
    const QImage image = PictureJobs::read(path, limits);
    if (image.isNull())
        return {};
    const QImage small = image.convertToFormat(QImage::Format_Grayscale8)
                                 .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVector<int> out;
    out.reserve(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            out << qGray(small.pixel(x, y));
    return out;
}

double similarityOf(const QVector<int> &a, const QVector<int> &b)
{
    if (a.size() != b.size() || a.isEmpty())
        return 0;
    double diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff += std::abs(a.at(i) - b.at(i));
    return 1.0 - diff / (255.0 * a.size());
}

QString analysisServerUid(PlatformServer &server, int serverId)
{
    QJsonObject o;
    if (!server.store().get(kServer, serverId, o))
        return QString();
    return o.value(QStringLiteral("server_uid")).toString();
}

void stopSnapSearch(ServerSession *session)
{
    delete session->findChild<QTimer *>(kTimerName, Qt::FindDirectChildrenOnly);
}

// The pause between the last page and the end notification: what the control command
// "snapFaceEndDelay" {"ms": n} last set, else the setting "FaceSearch/EndDelayMs" (default none).
int snapFaceEndDelayMs(PlatformServer &server)
{
    const QVariant set = server.property(kEndDelayProperty);
    return qMax(
            0,
            set.isValid()
                    ? set.toInt()
                    : server.settings().value(QStringLiteral("FaceSearch/EndDelayMs"), 0).toInt());
}

// Pushes the hits a page at a time, then the end notification naming this server.
void pushResults(PlatformServer &server, ServerSession *session, const QJsonArray &hits,
                 const QString &serverUid)
{
    stopSnapSearch(session);
    auto *timer = new QTimer(session);
    timer->setObjectName(kTimerName);
    auto sent = std::make_shared<int>(0);
    const int endDelayMs = snapFaceEndDelayMs(server);
    QPointer<ServerSession> guard(session);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (!guard)
            return;
        const QString notify = QStringLiteral("ParlexSearchSnapFaceNotifyMessage");
        if (*sent < hits.size()) {
            QJsonArray list;
            while (list.size() < FaceSearchHandlers::kPushPageSize && *sent < hits.size())
                list.append(hits.at((*sent)++));
            guard->pushNotify(notify,
                              {{QStringLiteral("result_list"), list},
                               {QStringLiteral("total"), hits.size()},
                               {QStringLiteral("end_flag"), false}});
            if (*sent >= hits.size() && endDelayMs > 0)
                timer->setInterval(endDelayMs);
            return;
        }
        QJsonObject marker =
                GenericHandler::defaultJson(QStringLiteral("ParlexSearchSnapFaceInfo"));
        marker.insert(QStringLiteral("server_uid"), serverUid);
        guard->pushNotify(notify,
                          {{QStringLiteral("result_list"), QJsonArray {marker}},
                           {QStringLiteral("total"), hits.size()},
                           {QStringLiteral("end_flag"), true}});
        timer->deleteLater();
    });
    timer->start(FaceSearchHandlers::kPushMs);
}

// The snapshots that matched, by similarity, answered and pushed.
ServerReply answerSearch(PlatformServer &server, const ServerCall &call,
                         QVector<QPair<double, QJsonObject>> hits, const QString &serverUid)
{
    std::stable_sort(hits.begin(), hits.end(),
                     [](const QPair<double, QJsonObject> &a, const QPair<double, QJsonObject> &b) {
                         return a.first > b.first;
                     });
    QJsonArray list;
    for (const auto &h : qAsConst(hits))
        list.append(h.second);
    if (!list.isEmpty())
        pushResults(server, call.session, list, serverUid);
    return GenericHandler::replyFor(call,
                                    {{QStringLiteral("hit_count"), list.size()},
                                     {QStringLiteral("total_count"), list.size()}});
}

ServerReply analysisSearch(PlatformServer &server, const ServerCall &call, const SnapFilter &f)
{
    const QString serverUid = analysisServerUid(server, call.session->endpoint()->serverId());
    const QJsonArray faces = call.body.value(QStringLiteral("list_face_url")).toArray();
    QString samplePath;
    if (!faces.isEmpty()) {
        if (!server.resolveFile(faces.first().toString(), samplePath) ||
            !QFileInfo(samplePath).isFile())
            return ServerReply::error(ZRP_ERR_NO_DATA);
    }
    const int threshold = call.body.value(QStringLiteral("similarity_threshold")).toInt(-99999);
    const double minimum = threshold < 0 ? 0.0 : qMin(threshold, 100) / 100.0;
    const QHash<int, QJsonObject> persons = personsById(server.store());
    QVector<QPair<QString, QJsonObject>> matched; // picture url, snapshot
    for (const QJsonObject &s : server.store().all(kSnapshot))
        if (s.value(QStringLiteral("server_uid")).toString() == serverUid && snapMatches(s, f))
            matched.append({s.value(QStringLiteral("picture_url")).toString(), s});
    if (samplePath.isEmpty()) {
        QVector<QPair<double, QJsonObject>> hits;
        for (const auto &m : qAsConst(matched))
            hits.append({1.0, resultOf(m.second, persons, 1.0)});
        return answerSearch(server, call, hits, serverUid);
    }
    // The pictures are compared on a picture thread, as one of the caller's jobs.
    auto pictures = std::make_shared<QHash<QString, QString>>(); // url -> file
    for (const auto &m : qAsConst(matched)) {
        QString path;
        if (!pictures->contains(m.first) && server.resolveFile(m.first, path))
            pictures->insert(m.first, path);
    }
    auto sample = std::make_shared<QVector<int>>();
    auto signatures = std::make_shared<QHash<QString, QVector<int>>>();
    const PictureJobs::Limits limits = server.pictures().limits();
    ServerReply reply;
    PlatformServer *platform = &server;
    const ServerCall asked = call;
    const QPointer<ServerSession> caller(call.session);
    const int userId = call.session->userId();
    reply.deferred = [=](std::function<void(const ServerReply &)> answer) {
        const bool queued = platform->pictures().run(
                userId,
                [=] {
                    *sample = signatureOf(samplePath, limits);
                    if (sample->isEmpty())
                        return;
                    for (auto it = pictures->cbegin(); it != pictures->cend(); ++it)
                        signatures->insert(it.key(), signatureOf(it.value(), limits));
                },
                [=] {
                    if (!caller)
                        return;
                    if (sample->isEmpty()) {
                        answer(ServerReply::error(ZRP_ERR_INVALID_PARAM));
                        return;
                    }
                    QVector<QPair<double, QJsonObject>> hits;
                    for (const auto &m : qAsConst(matched)) {
                        const double similarity = similarityOf(*sample, signatures->value(m.first));
                        if (similarity >= minimum)
                            hits.append({similarity, resultOf(m.second, persons, similarity)});
                    }
                    answer(answerSearch(*platform, asked, hits, serverUid));
                });
        if (!queued)
            answer(ServerReply::error(ZRP_ERR_BUSY));
    };
    return reply;
}

ServerReply searchSnapFaces(PlatformServer &server, const ServerCall &call)
{
    const SnapFilter f = filterOf(call.body);
    if (const int rc = checkSearchChannels(server, call, f))
        return ServerReply::error(rc);
    if (call.session->endpoint()->isCentral())
        return platformSearch(server, call, f);
    return analysisSearch(server, call, f);
}

ServerReply stopSnapFaces(const ServerCall &call)
{
    stopSnapSearch(call.session);
    return GenericHandler::replyFor(call, {});
}

} // namespace face_search_handlers

void FaceSearchHandlers::install(PlatformServer &server)
{
    using namespace face_search_handlers;
    RequestRouter &r = server.router();
    PlatformServer *s = &server;
    r.add(QStringLiteral("ParlexSearchSnapFaceRequestMessage"),
          [s](const ServerCall &c) { return searchSnapFaces(*s, c); });
    r.add(QStringLiteral("ParlexStopSearchSnapFaceRequestMessage"),
          [](const ServerCall &c) { return stopSnapFaces(c); });
    // Tests hold an analysis-server search open after its last page: {"cmd":
    // "snapFaceEndDelay", "ms": n} delays the end notifications of the searches started next.
    QTimer::singleShot(0, &server, [s] {
        auto *control = s->findChild<ControlServer *>();
        if (!control)
            return;
        control->setCommand(QStringLiteral("snapFaceEndDelay"), [s](const QJsonObject &c) {
            const int ms = c.value(QStringLiteral("ms")).toInt(-1);
            if (ms < 0)
                return QJsonObject {{QStringLiteral("ok"), false}};
            s->setProperty(kEndDelayProperty, ms);
            return QJsonObject {{QStringLiteral("ok"), true}};
        });
    });
}

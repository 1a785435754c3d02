/*
 * Answers the requests about the platform's domains and servers: listing them, reading and
 * changing a server's parameters, deleting a server, and reporting its load, online users and
 * devices, relays and snapshot counters. install ties each message name to a function here, which
 * finds the server record in the store, checks it and builds the reply. Figures about the running
 * process come from ServerActivity, and isServing decides whether a record stands for something
 * this process runs. Changes are checked in full first and then written through a StoreBatch that
 * must be committed. defaultParams is the one list of known parameters, shared by reading and
 * validation.
 */
#include "platform/server/handlers/DomainHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/ServerActivity.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

// Store kind of the domain records that domainServers lists.
const QString DomainHandlers::kDomainKind = QStringLiteral("ParlexDomain");
// Store kind of the parameter records. A record has the same id as its server and holds the params
// object and, once the panel has set them, remote_ip and remote_port; deleteServer removes it
// along with the server.
const QString DomainHandlers::kServerParamKind = QStringLiteral("ServerParams");

namespace {

// The values of server_type_code that get special treatment here. A record of another kind has
// just the common parameters and never counts as serving.
constexpr int kCentralKind = 2;
constexpr int kMediaKind = 3;
constexpr int kAnalysisKind = 5;
// Upper limit handed to RecordJson::page by the four list requests.
constexpr int kMaxPageSize = 200;
// Longest period, in days, that validParam accepts for the log, data and snapshot reserves.
constexpr int kMaxReserveDays = 3285;
// Text form of the times in the replies; without an AM/PM mark in the format, Qt writes the hour
// as 00 to 23.
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";

// A missing key or a value that is no string gives an empty string, so callers need no separate
// check for absent fields.
QString text(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// A missing key or a value that is no integer number gives 0, which isServing has to allow for
// when it compares ids.
int intField(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toInt();
}

// Linear search by server_uid; out is written only on a match.
bool findServer(PlatformServer &server, const QString &uid, QJsonObject &out)
{
    // Without this check an empty uid would match a record that has no server_uid, since text
    // gives an empty string for it.
    if (uid.isEmpty())
        return false;
    for (const QJsonObject &s : server.store().all(store_kinds::kServer)) {
        if (text(s, "server_uid") == uid) {
            out = s;
            return true;
        }
    }
    return false;
}

// The stored parameters of a server in the kind's order, defaults where none was stored.
QList<QPair<QString, QString>> paramsOf(PlatformServer &server, const QJsonObject &srv)
{
    // The defaults fix both the order and the set of keys: a stored value replaces the default of
    // the same key, and a stored key that the kind does not know is left out. With LogReserve
    // stored as 60, the pair reads 60 in place of 30 and LogLevel stays at its default.
    QList<QPair<QString, QString>> params =
            DomainHandlers::defaultParams(intField(srv, "server_type_code"));
    QJsonObject stored;
    if (server.store().get(DomainHandlers::kServerParamKind, intField(srv, "id"), stored)) {
        const QJsonObject values = stored.value(QStringLiteral("params")).toObject();
        for (auto &p : params)
            if (values.contains(p.first))
                p.second = values.value(p.first).toString();
    }
    return params;
}

// Accepts a whole number from low to high, both included, in its plain decimal spelling only.
bool validNumber(const QString &value, int low, int high)
{
    bool ok = false;
    const int v = value.toInt(&ok);
    // Converting the number back and comparing refuses other spellings of a valid number: "007"
    // parses as 7, but "7" differs from "007", and "+5" fails in the same way.
    return ok && v >= low && v <= high && value == QString::number(v);
}

// Accepts a comma-separated list of name:digit entries such as "main:3,access:3". A trailing comma
// is refused, because it leaves an empty entry that the pattern does not match.
bool validLogLevel(const QString &value)
{
    static const QRegularExpression entry(QStringLiteral("^[A-Za-z0-9_.-]{1,32}:[0-9]$"));
    const QStringList entries = value.split(QLatin1Char(','));
    if (value.isEmpty() || entries.size() > 32)
        return false;
    for (const QString &e : entries)
        if (!entry.match(e).hasMatch())
            return false;
    return true;
}

bool validSnapPath(const QString &value)
{
    if (value.isEmpty())
        return true; // the server's default folder
    // At least one slash or backslash is required, so a bare folder name is refused.
    if (value.size() > 255 ||
        (!value.contains(QLatin1Char('/')) && !value.contains(QLatin1Char('\\'))))
        return false;
    // A folder on the server: no way up out of it, no control characters.
    for (const QString &part : value.split(QRegularExpression(QStringLiteral("[/\\\\]"))))
        if (part == QLatin1String(".."))
            return false;
    // Refuses the characters below 0x20, such as tab and line feed.
    for (const QChar c : value)
        if (c.unicode() < 0x20)
            return false;
    return true;
}

// Replies with the domains and the servers of each. Both lists are sorted by id first, so the
// reply does not depend on the order in which the store returns its records.
ServerReply domainServers(PlatformServer &server, const ServerCall &)
{
    ServerStore &store = server.store();
    ParlexGetDomainServerResponseMessage resp;
    QVector<QJsonObject> domains = store.all(DomainHandlers::kDomainKind);
    // Besides answering the caller, this return protects domains.first() below, which needs at
    // least one element.
    if (domains.isEmpty())
        return ServerReply::error(ZRP_ERR_NO_DATA);
    std::sort(domains.begin(), domains.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("id")).toInt() < b.value(QStringLiteral("id")).toInt();
    });
    // The domain with the lowest id takes the servers whose own domain is not stored.
    const int local = domains.first().value(QStringLiteral("id")).toInt();
    QSet<int> known;
    for (const QJsonObject &d : domains) {
        ParlexDomain domain;
        // The stored record is merged with the JSON of a freshly built domain before parsing, so
        // the type's own fields take part as well; the servers below are read in the same way.
        domain.parse(GenericHandler::merge(domain.toJson(), d));
        resp.domains.push_back(domain);
        known.insert(domain.get_id());
        // Done for each domain before the servers are added, so that a domain without servers gets
        // its empty list too.
        resp.setServerList(domain.get_id(), {});
    }
    QVector<QJsonObject> servers = store.all(store_kinds::kServer);
    std::sort(servers.begin(), servers.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return intField(a, "id") < intField(b, "id");
    });
    for (const QJsonObject &s : servers) {
        ParlexServer srv;
        srv.parse(GenericHandler::merge(srv.toJson(), s));
        const int listed = s.value(QStringLiteral("domain_id")).toInt();
        // With domains 1 and 4 stored, a server with domain_id 4 is listed under 4, while one with
        // domain_id 9, or with none, goes under 1.
        const int domain = known.contains(listed) ? listed : local;
        resp.addServer(domain, srv);
    }
    return RecordJson::reply(resp);
}

// Reports a server's name, remote address, run state and parameters. A server that is not serving
// still gets a reply, with run state 0, run time 0 and an empty start time.
ServerReply serverParam(PlatformServer &server, const ServerCall &call)
{
    const auto req = RecordJson::parsed<ParlexGetServerParamRequestMessage>(call.body);
    QJsonObject srv;
    if (!findServer(server, QString::fromStdString(req.uid), srv))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    ParlexGetServerParamResponseMessage resp;
    QJsonObject stored;
    // The result is not checked, because a server may have no parameter record yet: an object that
    // is still empty reads as an empty address and port 0, and paramsOf falls back to the
    // defaults.
    server.store().get(DomainHandlers::kServerParamKind, intField(srv, "id"), stored);
    resp.name = text(srv, "server_name").toStdString();
    resp.remote_ip = text(stored, "remote_ip").toStdString();
    resp.remote_port = intField(stored, "remote_port");
    const bool serving = DomainHandlers::isServing(server, srv);
    const ServerActivity &activity = ServerActivity::of(server);
    resp.run_state = serving ? 1 : 0;
    // Seconds since ServerActivity's start time. That time belongs to the process, so the servers
    // it runs report the same start.
    resp.run_time = serving ? int(activity.startedAt().secsTo(QDateTime::currentDateTime())) : 0;
    resp.start_up_time = serving
            ? activity.startedAt().toString(QLatin1String(kTimeFormat)).toStdString()
            : std::string();
    resp.version = (QCoreApplication::applicationVersion().isEmpty()
                            ? QStringLiteral("1.0.0")
                            : QCoreApplication::applicationVersion())
                           .toStdString();
    // Sends the full parameter list of the kind, not just the stored values.
    for (const auto &p : paramsOf(server, srv))
        resp.addParamPair({p.first.toStdString(), p.second.toStdString()});
    return RecordJson::reply(resp);
}

// Changes a server's name, its parameters and, for the panel, its remote address. All checks come
// before the first write, so a refused request leaves the store as it was.
ServerReply modifyServerParam(PlatformServer &server, const ServerCall &call)
{
    // Administrators only: the rights table lets no one else through; checked here again so
    // that a change of the table cannot open it.
    if (!call.session || !call.session->isAdministrator())
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ParlexModifyServerParamRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // A change naming no server is no request this platform knows how to serve.
    if (req.uid.empty())
        return ServerReply::error(ZRP_ERR_UNKNOWN_MESSAGE);
    QJsonObject srv;
    if (!findServer(server, QString::fromStdString(req.uid), srv))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    const int kind = intField(srv, "server_type_code");
    // The limit of 64 characters applies after trimming. An empty name is no error: it leaves the
    // stored name alone.
    const QString name = QString::fromStdString(req.name).trimmed();
    if (name.size() > 64)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // One unknown key or bad value refuses the whole request, including the valid pairs beside it.
    // The server's kind matters, since the set of known keys depends on it.
    for (const auto &p : req.server_params)
        if (!DomainHandlers::validParam(kind, QString::fromStdString(p.first),
                                        QString::fromStdString(p.second)))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // The panel (1) sends the remote address; the parameter dialog (2) leaves it alone.
    const bool withRemote = req.integer_field_that_follows_the_remote_port == 1;
    const QString remoteIp = QString::fromStdString(req.remote_ip).trimmed();
    if (withRemote) {
        QHostAddress address;
        // An empty address is allowed and clears the stored one; anything else must parse as IPv4,
        // so an IPv6 address is refused.
        if (!remoteIp.isEmpty() &&
            (!address.setAddress(remoteIp) || address.protocol() != QAbstractSocket::IPv4Protocol))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        if (req.remote_port < 0 || req.remote_port > 65535)
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    }
    const int id = intField(srv, "id");
    QJsonObject stored;
    // The first change to a server starts a new record, which carries the server's id as its own.
    if (!server.store().get(DomainHandlers::kServerParamKind, id, stored))
        stored = {{QStringLiteral("id"), id}};
    // The request may name only some parameters. They are laid over the stored ones, so the
    // parameters it leaves out keep their values; a key sent twice ends with its last value.
    QJsonObject values = stored.value(QStringLiteral("params")).toObject();
    for (const auto &p : req.server_params)
        values.insert(QString::fromStdString(p.first), QString::fromStdString(p.second));
    // values is a copy of the nested object, so it has to be put back for the changes to reach the
    // record.
    stored.insert(QStringLiteral("params"), values);
    if (withRemote) {
        stored.insert(QStringLiteral("remote_ip"), remoteIp);
        // A port means nothing without an address: an empty address sent with port 8000 is stored
        // with port 0.
        stored.insert(QStringLiteral("remote_port"), remoteIp.isEmpty() ? 0 : req.remote_port);
    }
    if (!name.isEmpty())
        srv.insert(QStringLiteral("server_name"), name);
    ServerStore &store = server.store();
    // The parameter record and the server record, which holds the name, go through one batch with
    // a single commit, so that the two belong to the same change.
    StoreBatch batch(store);
    if (!batch.isOpen())
        return ServerReply::error(ZRP_ERR_BUSY);
    if (!batch.put(DomainHandlers::kServerParamKind, id, stored) ||
        !batch.put(store_kinds::kServer, id, srv))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexModifyServerParamResponseMessage());
}

// Deletes the listed servers for an administrator. The first loop only checks and collects ids,
// and the batch is opened after the whole list has passed, so one refused entry means that none is
// deleted.
ServerReply deleteServer(PlatformServer &server, const ServerCall &call)
{
    if (!call.session || !call.session->isAdministrator())
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    // Each entry names the server by id; a uid, when given, must be that server's.
    const QJsonArray list = call.body.value(QStringLiteral("list")).toArray();
    if (list.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QList<int> ids;
    for (const QJsonValue &entry : list) {
        // An entry without a usable id becomes -1 rather than 0 and is then looked up like any
        // other; if the store has no such record, the answer is no data.
        const int id = entry.toObject().value(QStringLiteral("id")).toInt(-1);
        const QString uid = entry.toObject().value(QStringLiteral("uid")).toString();
        QJsonObject srv;
        if (!server.store().get(store_kinds::kServer, id, srv) ||
            (!uid.isEmpty() && text(srv, "server_uid") != uid))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        // Neither this platform's management server nor a server that is running.
        if (text(srv, "server_uid") == server.cmuId() || DomainHandlers::isServing(server, srv))
            return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
        ids << id;
    }
    ServerStore &store = server.store();
    StoreBatch batch(store);
    if (!batch.isOpen())
        return ServerReply::error(ZRP_ERR_BUSY);
    // The parameter record may be absent, as a server has one only after its first change, hence
    // removeIfStored; the server record was found above and has to be removable.
    for (int id : ids)
        if (!batch.removeIfStored(DomainHandlers::kServerParamKind, id) ||
            !batch.remove(store_kinds::kServer, id))
            return ServerReply::error(ZRP_ERR_NO_DATA);
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexDeleteServerResponseMessage());
}

// Reports processor and memory use. The figures are those of this process and its machine as
// ServerActivity measures them, so the uid serves to check the server, not to choose between
// measurements.
ServerReply serverPayload(PlatformServer &server, const ServerCall &call)
{
    const auto req = RecordJson::parsed<ParlexGetServerPayloadRequestMessage>(call.body);
    QJsonObject srv;
    if (!findServer(server, QString::fromStdString(req.uid), srv))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // A server this process does not run has no figures here.
    if (!DomainHandlers::isServing(server, srv))
        return ServerReply::error(ZRP_ERR_CONNECT);
    const ServerActivity::Load load = ServerActivity::of(server).load();
    // Without a positive memory total the request ends with no data instead of a reply filled with
    // unusable figures.
    if (load.totalMemoryMb <= 0)
        return ServerReply::error(ZRP_ERR_NO_DATA);
    ParlexGetServerPayloadResponseMessage resp;
    resp.cpu_record.set_total_cpu_usage(load.totalCpu);
    resp.cpu_record.set_server_cpu_usage(load.ownCpu);
    resp.memory_record.set_total_memory(load.totalMemoryMb);
    resp.memory_record.set_used_memory(load.usedMemoryMb);
    resp.memory_record.set_server_memory(load.ownMemoryMb);
    // The analysis servers of this platform run their algorithms on the CPU.
    resp.run_environment_code = intField(srv, "server_type_code") == kAnalysisKind ? 2 : 0;
    return RecordJson::reply(resp);
}

// The server of a list request: it must exist, be of the kind and be served here.
int listServer(PlatformServer &server, const std::string &uid, int kind, QJsonObject &srv)
{
    // A server of the wrong kind is answered like an unknown one. The callers take 0 as permission
    // to go on and pass any other code back as the error.
    if (!findServer(server, QString::fromStdString(uid), srv) ||
        intField(srv, "server_type_code") != kind)
        return ZRP_ERR_NO_DATA;
    return DomainHandlers::isServing(server, srv) ? 0 : ZRP_ERR_CONNECT;
}

// Lists the sessions logged in through a central endpoint, one entry per session, so a user with
// two sessions appears twice.
ServerReply onlineUsers(PlatformServer &server, const ServerCall &call)
{
    const auto req = RecordJson::parsed<ParlexGetCMUOnlineUsersRequestMessage>(call.body);
    QJsonObject srv;
    if (const int code = listServer(server, req.uid, kCentralKind, srv))
        return ServerReply::error(code);
    std::vector<ParlexOnlineUser> users;
    // Taken once before the loop, so the online times in one reply are measured to the same
    // moment.
    const QDateTime now = QDateTime::currentDateTime();
    for (ServerSession *s : server.sessions()) {
        // The endpoint is tested for null before it is asked for its role; sessions that have not
        // logged in, or that came in through another kind of endpoint, are left out.
        if (!s->isLoggedIn() || !s->endpoint() || !s->endpoint()->isCentral())
            continue;
        ParlexOnlineUser u;
        u.set_user_name(s->userName().toStdString());
        u.set_ip_address(s->peerAddress().toStdString());
        u.set_port(s->peerPort());
        u.set_login_time(s->loginTime().toString(QLatin1String(kTimeFormat)).toStdString());
        u.set_online_time(int(s->loginTime().secsTo(now)));
        users.push_back(u);
    }
    ParlexGetCMUOnlineUsersResponseMessage resp;
    // The page is cut from the finished list. The range excludes its end: first 200 and second 400
    // copy the entries 200 to 399.
    const auto range =
            RecordJson::page(resp, req.page_number, req.page_size, kMaxPageSize, int(users.size()));
    for (qint64 i = range.first; i < range.second; ++i)
        resp.user_list.push_back(users.at(size_t(i)));
    return RecordJson::reply(resp);
}

// Lists the online devices that the caller's role covers, sorted by id so that pages of an
// unchanged list follow on from each other.
ServerReply onlineDevices(PlatformServer &server, const ServerCall &call)
{
    const auto req = RecordJson::parsed<ParlexGetCMUOnlineDevicesRequestMessage>(call.body);
    QJsonObject srv;
    if (const int code = listServer(server, req.uid, kCentralKind, srv))
        return ServerReply::error(code);
    // Needed before the next step, which dereferences the session to build the caller's scope.
    if (!call.session)
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    const CallerScope scope(server, *call.session);
    QVector<QJsonObject> devices = server.store().all(store_kinds::kDevice);
    std::sort(devices.begin(), devices.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return intField(a, "id") < intField(b, "id");
    });
    const QDateTime started = ServerActivity::of(server).startedAt();
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<ParlexOnlineDevice> online;
    for (const QJsonObject &d : devices) {
        // State 1 is online, the value of DiscoveryHandlers::kStateOnline. Filtering comes before
        // paging, so the size given to page counts only devices this caller may see.
        if (intField(d, "device_state") != 1 || !scope.coversDeviceId(intField(d, "id")))
            continue;
        ParlexOnlineDevice o;
        o.set_device_name(text(d, "device_name").toStdString());
        o.set_device_uid(text(d, "device_uid").toStdString());
        o.set_ip_address(text(d, "device_ip").toStdString());
        o.set_port(intField(d, "device_port"));
        // Devices register with the platform when it starts.
        o.set_login_time(started.toString(QLatin1String(kTimeFormat)).toStdString());
        // Seconds since the start of the platform, and so the same for all devices of one reply.
        o.set_online_time(int(started.secsTo(now)));
        online.push_back(o);
    }
    ParlexGetCMUOnlineDevicesResponseMessage resp;
    const auto range = RecordJson::page(resp, req.page_number, req.page_size, kMaxPageSize,
                                        int(online.size()));
    for (qint64 i = range.first; i < range.second; ++i)
        resp.device_list.push_back(online.at(size_t(i)));
    return RecordJson::reply(resp);
}

// Pages through the relays. The uid is only checked: isServing accepts just the media server whose
// id is ServerActivity's mediaServerId(), so its relay list needs no further selection.
ServerReply relayInfo(PlatformServer &server, const ServerCall &call)
{
    const auto req = RecordJson::parsed<ParlexGetMDURelayInfoRequestMessage>(call.body);
    QJsonObject srv;
    if (const int code = listServer(server, req.uid, kMediaKind, srv))
        return ServerReply::error(code);
    const std::vector<ParlexRelay> relays = ServerActivity::of(server).relays();
    ParlexGetMDURelayInfoResponseMessage resp;
    const auto range = RecordJson::page(resp, req.page_number, req.page_size, kMaxPageSize,
                                        int(relays.size()));
    for (qint64 i = range.first; i < range.second; ++i)
        resp.relay_list.push_back(relays.at(size_t(i)));
    return RecordJson::reply(resp);
}

// Lists the snapshot counters per channel for an analysis server that is running here.
ServerReply snapInfo(PlatformServer &server, const ServerCall &call)
{
    const auto req = RecordJson::parsed<ParlexGetIAUSnapInfoRequestMessage>(call.body);
    QJsonObject srv;
    if (const int code = listServer(server, req.uid, kAnalysisKind, srv))
        return ServerReply::error(code);
    // The counters are the first analysis server's: it takes the snapshots of every channel.
    QList<int> analysis;
    for (const QJsonObject &s : server.store().all(store_kinds::kServer))
        if (intField(s, "server_type_code") == kAnalysisKind)
            analysis << intField(s, "id");
    // After sorting, the first analysis server is the one with the lowest id, whatever the order
    // in the store. With analysis servers 5 and 8, a request for 5 gets the counters and one for 8
    // gets an empty list, not an error.
    std::sort(analysis.begin(), analysis.end());
    std::vector<ParlexSnap> snaps;
    if (!analysis.isEmpty() && analysis.first() == intField(srv, "id")) {
        // Channels are indexed by uid once, so that each counter finds its channel without another
        // pass through the store.
        QHash<QString, QJsonObject> channels;
        for (const QJsonObject &c : server.store().all(store_kinds::kChannel))
            channels.insert(text(c, "channel_uid"), c);
        for (const ServerActivity::SnapCounter &c : ServerActivity::of(server).snapCounters()) {
            // A counter whose channel is no longer stored yields an empty object here; it is still
            // listed, with an empty address and port 0.
            const QJsonObject channel = channels.value(c.channelUid);
            ParlexSnap s;
            s.set_channel_uid(c.channelUid.toStdString());
            s.set_ip_address(text(channel, "channel_ip").toStdString());
            s.set_port(intField(channel, "channel_port"));
            s.set_login_time(c.first.toString(QLatin1String(kTimeFormat)).toStdString());
            s.set_face_snapshot_count(c.faces);
            s.set_valid_face_count(c.validFaces);
            s.set_body_snapshot_count(c.bodies);
            s.set_valid_body_count(c.validBodies);
            snaps.push_back(s);
        }
    }
    ParlexGetIAUSnapInfoResponseMessage resp;
    const auto range =
            RecordJson::page(resp, req.page_number, req.page_size, kMaxPageSize, int(snaps.size()));
    for (qint64 i = range.first; i < range.second; ++i)
        resp.snapshot_list.push_back(snaps.at(size_t(i)));
    return RecordJson::reply(resp);
}

} // namespace

// Gives the parameters of a server kind with their defaults, in the order in which they are sent.
// It is also the list of keys that validParam accepts, so a new parameter needs an entry here and
// a branch there; with the entry alone it would be shown but could not be changed.
QList<QPair<QString, QString>> DomainHandlers::defaultParams(int serverKind)
{
    QList<QPair<QString, QString>> params {
            {QStringLiteral("LogLevel"), QStringLiteral("main:3,access:3,media:3")},
            {QStringLiteral("LogReserve"), QStringLiteral("30")}};
    // The central and analysis kinds add their own parameters to the two common ones; a media
    // server has only LogLevel and LogReserve.
    if (serverKind == kCentralKind) {
        params << qMakePair(QStringLiteral("DataReserve"), QStringLiteral("90"))
               << qMakePair(QStringLiteral("SyncTimeSwitch"), QStringLiteral("1"))
               << qMakePair(QStringLiteral("SnapPath"), QString())
               << qMakePair(QStringLiteral("FaceRecognitionSwitch"), QStringLiteral("1"))
               << qMakePair(QStringLiteral("RegisterNoticyInterval"), QStringLiteral("30"))
               << qMakePair(QStringLiteral("FaceAlgoMode"), QStringLiteral("1"))
               << qMakePair(QStringLiteral("FaceQulity"), QStringLiteral("0.7"))
               << qMakePair(QStringLiteral("FaceConfi"), QStringLiteral("0.6"))
               << qMakePair(QStringLiteral("FaceHeight"), QStringLiteral("80"))
               << qMakePair(QStringLiteral("FaceWidth"), QStringLiteral("80"));
    } else if (serverKind == kAnalysisKind) {
        params << qMakePair(QStringLiteral("SnapReserve"), QStringLiteral("30"));
    }
    return params;
}

// Tells whether a value may be stored for a key on a server of this kind. The key is checked
// against the kind first, then the value against the rule of that key; keys are compared exactly,
// so their spelling must agree with defaultParams.
bool DomainHandlers::validParam(int serverKind, const QString &key, const QString &value)
{
    bool known = false;
    for (const auto &p : defaultParams(serverKind))
        known = known || p.first == key;
    // Refuses a key that exists for another kind only, such as DataReserve on a media server.
    if (!known)
        return false;
    // Accepts 0 to 1 with at most one decimal: 0, 0.7, 1 and 1.0 pass, while 0.65, 1.1 and .5 do
    // not.
    static const QRegularExpression fraction(QStringLiteral("^(0(\\.[0-9])?|1(\\.0)?)$"));
    if (key == QLatin1String("LogLevel"))
        return validLogLevel(value);
    if (key == QLatin1String("LogReserve") || key == QLatin1String("DataReserve") ||
        key == QLatin1String("SnapReserve"))
        return validNumber(value, 1, kMaxReserveDays);
    // The switches take 1 or 2; 0 is not a valid value.
    if (key == QLatin1String("SyncTimeSwitch") || key == QLatin1String("FaceRecognitionSwitch"))
        return value == QLatin1String("1") || value == QLatin1String("2");
    // Only these four intervals are accepted, not the numbers between them.
    if (key == QLatin1String("RegisterNoticyInterval"))
        return value == QLatin1String("5") || value == QLatin1String("10") ||
                value == QLatin1String("15") || value == QLatin1String("30");
    if (key == QLatin1String("FaceAlgoMode"))
        return validNumber(value, 1, 2);
    if (key == QLatin1String("FaceQulity") || key == QLatin1String("FaceConfi"))
        return fraction.match(value).hasMatch();
    if (key == QLatin1String("FaceHeight") || key == QLatin1String("FaceWidth"))
        return validNumber(value, 0, 1920);
    if (key == QLatin1String("SnapPath"))
        return validSnapPath(value);
    // Reached by a key that defaultParams lists but that has no rule above.
    return false;
}

// Tells whether this process runs the server of a record. Each kind has its own evidence: the
// central server has the platform's own uid, the media server has the id ServerActivity names, and
// an analysis server has an endpoint with its id. Parameters, load, deletion and the list requests
// all depend on this answer.
bool DomainHandlers::isServing(PlatformServer &server, const QJsonObject &serverRecord)
{
    const int kind = intField(serverRecord, "server_type_code");
    const int id = intField(serverRecord, "id");
    if (kind == kCentralKind)
        return text(serverRecord, "server_uid") == server.cmuId();
    // A record without an id reads as 0; the first test keeps it from matching a media server id
    // of 0.
    if (kind == kMediaKind)
        return id != 0 && ServerActivity::of(server).mediaServerId() == id;
    // Only endpoints that are direct children of the platform object are searched, and both role
    // and server id must match.
    if (kind == kAnalysisKind) {
        for (const ServerEndpoint *ep :
             server.findChildren<ServerEndpoint *>(QString(), Qt::FindDirectChildrenOnly))
            if (ep->role() == QLatin1String("analysis") && ep->serverId() == id)
                return true;
    }
    // An analysis server without an endpoint ends here, as does a server of any other kind.
    return false;
}

// Registers the handlers with the router, one per message name.
void DomainHandlers::install(PlatformServer &server)
{
    // The lambdas copy this pointer, not the server, so the server object must live as long as the
    // router can call them.
    PlatformServer *s = &server;
    ServerActivity::of(server);
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexGetDomainServerRequestMessage"),
          [s](const ServerCall &c) { return domainServers(*s, c); });
    r.add(QStringLiteral("ParlexGetServerParamRequestMessage"),
          [s](const ServerCall &c) { return serverParam(*s, c); });
    r.add(QStringLiteral("ParlexModifyServerParamRequestMessage"),
          [s](const ServerCall &c) { return modifyServerParam(*s, c); });
    r.add(QStringLiteral("ParlexDeleteServerRequestMessage"),
          [s](const ServerCall &c) { return deleteServer(*s, c); });
    r.add(QStringLiteral("ParlexGetServerPayloadRequestMessage"),
          [s](const ServerCall &c) { return serverPayload(*s, c); });
    r.add(QStringLiteral("ParlexGetCMUOnlineUsersRequestMessage"),
          [s](const ServerCall &c) { return onlineUsers(*s, c); });
    r.add(QStringLiteral("ParlexGetCMUOnlineDevicesRequestMessage"),
          [s](const ServerCall &c) { return onlineDevices(*s, c); });
    r.add(QStringLiteral("ParlexGetMDURelayInfoRequestMessage"),
          [s](const ServerCall &c) { return relayInfo(*s, c); });
    r.add(QStringLiteral("ParlexGetIAUSnapInfoRequestMessage"),
          [s](const ServerCall &c) { return snapInfo(*s, c); });
}

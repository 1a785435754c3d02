#include "platform/server/handlers/PlatformHandlers.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/AccessControlHandlers.h"
#include "platform/server/handlers/AlarmRecordHandlers.h"
#include "platform/server/handlers/AlarmSearchHandlers.h"
#include "platform/server/handlers/AttendanceHandlers.h"
#include "platform/server/handlers/BackupHandlers.h"
#include "platform/server/handlers/CameraParamHandlers.h"
#include "platform/server/handlers/DeviceChangePush.h"
#include "platform/server/handlers/DiscoveryHandlers.h"
#include "platform/server/handlers/FaceCompareHandlers.h"
#include "platform/server/handlers/FaceHandlers.h"
#include "platform/server/handlers/FaceLibraryHandlers.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/GisMapHandlers.h"
#include "platform/server/handlers/LiveViewHandlers.h"
#include "platform/server/handlers/MailStrategyHandlers.h"
#include "platform/server/handlers/ManagementHandlers.h"
#include "platform/server/handlers/OperatorHandlers.h"
#include "platform/server/handlers/OrgaHandlers.h"
#include "platform/server/handlers/OverTempConfirmHandlers.h"
#include "platform/server/handlers/PtzHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/SensorParamHandlers.h"
#include "platform/server/handlers/StatusHandlers.h"
#include "platform/server/handlers/TempLibraryHandlers.h"
#include "platform/server/handlers/TemperatureParamHandlers.h"
#include "platform/server/handlers/UpgradeHandlers.h"
#include "platform/server/handlers/UserRoleHandlers.h"
#include "platform/server/handlers/attrsearch/AttrSearchHandlers.h"
#include "platform/server/handlers/devconfig/IntelligenceLibHandlers.h"
#include "platform/server/handlers/devconfig/RecorderDiskHandlers.h"
#include "platform/server/handlers/devconfig/RecorderPolicyHandlers.h"
#include "platform/server/handlers/devparam/DeviceParamService.h"
#include "platform/server/handlers/facepreview/FaceBoxParamHandlers.h"
#include "platform/server/handlers/facesearch/FaceSearchHandlers.h"
#include "platform/server/handlers/health/HealthArchiveHandlers.h"
#include "platform/server/handlers/personcar/PersonCarSearchHandlers.h"
#include "platform/server/handlers/plates/PlateAlarmHandlers.h"
#include "platform/server/handlers/statistics/StatisticsHandlers.h"
#include "platform/server/handlers/thermal/ThermalAreaTemperatureHandlers.h"
#include "platform/server/handlers/thermalconfig/ThermalConfigHandlers.h"
#include "platform/server/handlers/thermalsnap/ThermalSnapHandlers.h"
#include "platform/server/handlers/thermalsnap/ThermalStrategyHandlers.h"
#include "platform/server/security/AccessTickets.h"
#include "platform/server/security/LoginGuard.h"
#include "platform/server/security/PasswordRule.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <QSettings>

namespace platform_handlers {

using namespace store_kinds;

/// In-memory view of the devices and channels, rebuilt when the store changes them.
struct DeviceIndex
{
    quint64 deviceRevision = ~quint64(0);
    quint64 channelRevision = ~quint64(0);
    std::vector<QJsonObject> devices; // id order
    std::map<int, std::vector<QJsonObject>> channels; // by device id

    void refresh(ServerStore &store)
    {
        if (deviceRevision == store.revision(kDevice) &&
            channelRevision == store.revision(kChannel) && !devices.empty())
            return;
        deviceRevision = store.revision(kDevice);
        channelRevision = store.revision(kChannel);
        devices.clear();
        channels.clear();
        for (const QJsonObject &d : store.all(kDevice))
            devices.push_back(d);
        for (const QJsonObject &c : store.all(kChannel))
            channels[c.value(QStringLiteral("device_id")).toInt()].push_back(c);
    }
};

struct Visibility
{
    bool all = true;
    QSet<int> channelIds;

    bool channelVisible(const QJsonObject &c) const
    {
        return all || channelIds.contains(c.value(QStringLiteral("id")).toInt());
    }
};

Visibility visibilityOf(PlatformServer &server, int userId)
{
    Visibility v;
    QJsonObject user;
    if (!server.store().get(kUser, userId, user)) {
        v.all = false;
        return v;
    }
    const int role = user.value(QStringLiteral("role_id")).toInt();
    QJsonObject priv;
    if (role == PARLEX_ROLE_ADMINISTRATOR || !server.store().get(kRolePrivileges, role, priv)) {
        v.all = role == PARLEX_ROLE_ADMINISTRATOR;
        return v;
    }
    v.all = priv.value(QStringLiteral("all")).toBool();
    for (const QJsonValue &id : priv.value(QStringLiteral("channel_ids")).toArray())
        v.channelIds.insert(id.toInt());
    return v;
}

std::vector<ParlexChannelPrivilege> allChannelPrivileges(ServerStore &store)
{
    std::vector<ParlexChannelPrivilege> out;
    for (const QJsonObject &o : store.all(QStringLiteral("ParlexChannelPrivilege")))
        out.push_back(RecordJson::parsed<ParlexChannelPrivilege>(o));
    return out;
}

int effectiveUser(const ServerCall &call, int requested)
{
    if (requested <= 0 || !call.session->isAdministrator())
        return call.session->userId();
    return requested;
}

// ---- users ----

ServerReply modifyPassword(PlatformServer &server, const ServerCall &call)
{
    ParlexModifyUserPasswordRequestMessage req =
            RecordJson::parsed<ParlexModifyUserPasswordRequestMessage>(call.body);
    const int id = req.getUserID() > 0 ? req.getUserID() : call.session->userId();
    if (id != call.session->userId() && !call.session->isAdministrator())
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerStore::Account a;
    if (!server.store().accountById(QStringLiteral("central"), id, a))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    const QByteArray newPwd = QByteArray::fromStdString(ZrpAuth::decodeText(req.getPwd()));
    if (const int weak = PasswordRule::checkNew(newPwd, a.name))
        return ServerReply::error(weak);
    if (id == call.session->userId()) {
        // One's own password changes only with the current one; a wrong one counts against
        // this account at this session's address, as a failed login there would.
        LoginGuard &guard = server.loginGuard();
        const QString where = call.session->peerAddress();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const QString account = LoginGuard::accountKey(QStringLiteral("central"), id);
        if (guard.blockedFor(a.name, account, where, now) > 0)
            return ServerReply::error(ZRP_ERR_USER_LOCKED);
        const QByteArray current = QByteArray::fromStdString(ZrpAuth::decodeText(req.getOldPwd()));
        const QByteArray storedKey =
                ZrpAuth::keys(ZrpAuth::saltedPassword(current, a.salt, a.iterations)).storedKey;
        if (current.isEmpty() || !ZrpAuth::equal(storedKey, a.storedKey)) {
            guard.failedOwnSecret(a.name, where, now);
            return ServerReply::error(ZRP_ERR_PASSWORD);
        }
        guard.succeeded(a.name, account, where, now);
    }
    if (!server.setPassword(QStringLiteral("central"), id, a.name, newPwd))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (id != call.session->userId()) {
        // An administrator's reset of another user's password closes that user's sessions.
        server.tickets().forgetUser(id);
        server.dropSessions(id);
    } else {
        // So does one's own change, but for the session that made it (and what it opened).
        server.endOtherSessionsOf(id, call.session);
    }
    return RecordJson::reply(ParlexModifyUserPasswordResponseMessage());
}

QString groupCode(ServerStore &store, int groupId)
{
    QJsonObject g;
    return store.get(kGroup, groupId, g) ? g.value(QStringLiteral("group_code")).toString()
                                         : QString();
}

ServerReply getDevices(PlatformServer &server, DeviceIndex &index, const ServerCall &call)
{
    ParlexGetDeviceRequestMessage req =
            RecordJson::parsed<ParlexGetDeviceRequestMessage>(call.body);
    const int userId = effectiveUser(call, req.getUserID());
    const Visibility vis = visibilityOf(server, userId);
    index.refresh(server.store());
    ServerStore &store = server.store();
    QString orgCode;
    if (req.organization_id > 0)
        orgCode = groupCode(store, req.organization_id);
    QHash<int, QString> codes;
    for (const QJsonObject &g : store.all(kGroup))
        codes.insert(g.value(QStringLiteral("id")).toInt(),
                     g.value(QStringLiteral("group_code")).toString());
    const QString name = QString::fromStdString(req.getDeviceName());
    QSet<QString> uids;
    for (const ST_MSGDeviceUID &u : req.getDeviceUIDList())
        uids.insert(QString::fromStdString(u.device_uid));
    std::vector<const QJsonObject *> matched;
    int online = 0;
    for (const QJsonObject &d : index.devices) {
        if (!vis.all) {
            const auto it = index.channels.find(d.value(QStringLiteral("id")).toInt());
            bool any = false;
            if (it != index.channels.end())
                for (const QJsonObject &c : it->second)
                    any = any || vis.channelVisible(c);
            if (!any)
                continue;
        }
        if (req.device_type >= 0 &&
            d.value(QStringLiteral("device_type_id")).toInt() != req.device_type)
            continue;
        if (req.state >= 0 && d.value(QStringLiteral("device_state")).toInt() != req.state)
            continue;
        if (!name.isEmpty() &&
            !d.value(QStringLiteral("device_name")).toString().contains(name, Qt::CaseInsensitive))
            continue;
        if (!uids.isEmpty() && !uids.contains(d.value(QStringLiteral("device_uid")).toString()))
            continue;
        if (req.organization_id > 0) {
            const int g = d.value(QStringLiteral("group_id")).toInt();
            if (req.include_sub_organizations) {
                if (orgCode.isEmpty() || !codes.value(g).startsWith(orgCode))
                    continue;
            } else if (g != req.organization_id) {
                continue;
            }
        }
        matched.push_back(&d);
        if (d.value(QStringLiteral("device_state")).toInt() == 1)
            ++online;
    }
    ParlexGetDeviceResponseMessage resp;
    const int pageSize = qBound(1, req.page_size, 10000);
    const int pageNumber = qMax(1, req.page_number);
    resp.page_number = pageNumber;
    resp.page_size = pageSize;
    resp.total_count = int(matched.size());
    resp.page_count = int((matched.size() + pageSize - 1) / pageSize);
    resp.online_count = online;
    resp.offline_count = int(matched.size()) - online;
    const size_t first = size_t(pageNumber - 1) * size_t(pageSize);
    for (size_t i = first; i < matched.size() && i < first + size_t(pageSize); ++i) {
        ParlexDevice dev = RecordJson::parsed<ParlexDevice>(*matched[i]);
        dev.set_device_authpassword(std::string());
        resp.device_info.addDevice(dev);
    }
    return RecordJson::reply(resp);
}

std::vector<ParlexChannel> createChannels(ServerStore &store, const QJsonObject &device)
{
    std::vector<ParlexChannel> out;
    const int type = device.value(QStringLiteral("device_type_id")).toInt();
    const int count = PlatformHandlers::channelCountOfType(
            type, device.value(QStringLiteral("input_number")).toInt());
    const QString uid = device.value(QStringLiteral("device_uid")).toString();
    for (int i = 1; i <= count; ++i) {
        const int id = store.nextId(kChannel);
        ParlexChannel c;
        c.set_id(id);
        c.set_channel_uid(
                QStringLiteral("%1_%2").arg(uid).arg(i, 3, 10, QLatin1Char('0')).toStdString());
        c.set_channel_name(
                count == 1 ? device.value(QStringLiteral("device_name")).toString().toStdString()
                           : QStringLiteral("%1-%2")
                                     .arg(device.value(QStringLiteral("device_name")).toString())
                                     .arg(i)
                                     .toStdString());
        c.set_channel_ip(device.value(QStringLiteral("device_ip")).toString().toStdString());
        c.set_channel_state(device.value(QStringLiteral("device_state")).toInt());
        c.set_channel_type_id(PlatformHandlers::isSingleCameraType(type) ? type : 1);
        c.set_device_id(device.value(QStringLiteral("id")).toInt());
        c.set_organization_id(device.value(QStringLiteral("group_id")).toInt());
        store.put(kChannel, id, c.toJson());
        out.push_back(c);
    }
    return out;
}

ServerReply addDevices(PlatformServer &server, const ServerCall &call)
{
    if (!call.session->mayWrite(kDevice))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ParlexAddDeviceRequestMessage req =
            RecordJson::parsed<ParlexAddDeviceRequestMessage>(call.body);
    ParlexAddDeviceResponseMessage resp;
    // Nothing to add, or a device without an address (the answer's key): refused, never
    // answered as done.
    if (req.getDeviceInfo().getDevice().empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    for (const ParlexDevice &dev : req.getDeviceInfo().getDevice())
        if (dev.get_device_ip().empty())
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    const QVector<QJsonObject> existing = store.all(kDevice);
    const std::vector<ParlexChannelPrivilege> privileges = allChannelPrivileges(store);
    store.transaction();
    for (ParlexDevice dev : req.getDeviceInfo().getDevice()) {
        const std::string ip = dev.get_device_ip();
        bool clash = false;
        for (const QJsonObject &e : existing) {
            if (e.value(QStringLiteral("device_ip")).toString().toStdString() == ip &&
                e.value(QStringLiteral("device_port")).toInt() == dev.get_device_port()) {
                const int realType = e.value(QStringLiteral("device_type_id")).toInt();
                resp.setID(ip,
                           realType != dev.get_device_type_id() ? PARLEX_RESULT_DEVICE_TYPE_CLASH
                                                                : PARLEX_RESULT_DEVICE_ADDED);
                resp.setDevType(ip, realType);
                clash = true;
                break;
            }
        }
        if (clash)
            continue;
        // Asked to check the real type, the platform asks the device: a demo device whose
        // address is listed in Devices/ReportedTypes ("address=type" pairs, comma separated)
        // reports that type.
        if (dev.get_checkDevType() == 1) {
            // An INI value with commas reads as a list.
            const int reported = PlatformHandlers::reportedDeviceType(
                    server.settings()
                            .value(QStringLiteral("Devices/ReportedTypes"),
                                   QStringLiteral("192.168.200.200=2"))
                            .toStringList()
                            .join(QLatin1Char(',')),
                    QString::fromStdString(ip));
            if (reported >= 0 && reported != dev.get_device_type_id()) {
                resp.setID(ip, PARLEX_RESULT_DEVICE_TYPE_CLASH);
                resp.setDevType(ip, reported);
                continue;
            }
        }
        if (dev.get_device_name().empty()) {
            resp.setID(ip, PARLEX_RESULT_DEVICE_NAME_EMPTY);
            continue;
        }
        const int id = store.nextId(kDevice);
        dev.set_id(id);
        // The channel count is the platform's: the channels it makes for the device (one for
        // a camera, whatever the client sent).
        dev.set_input_number(PlatformHandlers::channelCountOfType(dev.get_device_type_id(),
                                                                  dev.get_input_number()));
        if (dev.get_device_uid().empty())
            dev.set_device_uid(
                    QStringLiteral("DEV%1").arg(id, 8, 10, QLatin1Char('0')).toStdString());
        if (dev.get_group_id() <= 0)
            dev.set_group_id(1);
        // The platform logs in to the device: a device it cannot reach, or whose login it is
        // refused, goes in offline or with its authentication failed, never online.
        dev.set_device_state(DiscoveryHandlers::stateOfLogin(DiscoveryHandlers::loginResult(
                server, QString::fromStdString(ip),
                QString::fromStdString(dev.get_device_authname()),
                QString::fromStdString(dev.get_device_authpassword()))));
        QJsonObject json = dev.toJson();
        if (!store.put(kDevice, id, json)) {
            store.rollback();
            return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
        }
        const std::vector<ParlexChannel> channels = createChannels(store, json);
        resp.setID(ip, id);
        resp.setDevType(ip, dev.get_device_type_id());
        dev.set_device_authpassword(std::string());
        resp.device_channel_privilege.AddDevice(dev);
        resp.device_channel_privilege.SetChannel(id, channels);
        for (const ParlexChannel &c : channels)
            resp.device_channel_privilege.SetChannelPrivilege(c.get_id(), privileges);
    }
    store.commit();
    DeviceChangePush::notifyAdded(server, resp.device_channel_privilege);
    return RecordJson::reply(resp);
}

ServerReply modifyDevice(PlatformServer &server, const ServerCall &call)
{
    if (!call.session->mayWrite(kDevice))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ParlexModifyDeviceRequestMessage req =
            RecordJson::parsed<ParlexModifyDeviceRequestMessage>(call.body);
    const ParlexDevice sent = req.getDevice();
    QJsonObject old;
    if (!server.store().get(kDevice, sent.get_id(), old))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // The stored record stays as it is except for what the request names (fields sent with a
    // value). Uid, MAC, model, state, channel count and the upgrade flag are the platform's own.
    QJsonObject merged = GenericHandler::mergeSent(kDevice, old, sent.toJson());
    for (const char *field :
         {"device_uid", "device_mac", "device_model", "device_state", "input_number", "updating"}) {
        const QString key = QLatin1String(field);
        if (old.contains(key))
            merged.insert(key, old.value(key));
    }
    ParlexDevice dev = RecordJson::parsed<ParlexDevice>(merged);
    // The stored device password goes only to the address it was given for: a device moved to
    // another address needs its password again.
    const bool moved = dev.get_device_ip() !=
                    old.value(QStringLiteral("device_ip")).toString().toStdString() ||
            dev.get_device_port() != old.value(QStringLiteral("device_port")).toInt();
    if (moved && sent.get_device_authpassword().empty() &&
        !old.value(QStringLiteral("device_authpassword")).toString().isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!server.store().put(kDevice, dev.get_id(), dev.toJson()))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    DeviceChangePush::notify(server, PARLEX_OPERATOR_MODIFY, dev.get_id());
    return RecordJson::reply(ParlexModifyDeviceResponseMessage());
}

ServerReply deleteDevices(PlatformServer &server, DeviceIndex &index, const ServerCall &call)
{
    if (!call.session->mayWrite(kDevice))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ParlexDelDeviceRequestMessage req =
            RecordJson::parsed<ParlexDelDeviceRequestMessage>(call.body);
    index.refresh(server.store());
    ServerStore &store = server.store();
    if (req.getIDList().empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    DeviceChangePush removal(server, PARLEX_OPERATOR_DELETE, req.getIDList());
    // All the devices named, with their channels, or nothing.
    if (!store.transaction())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    bool ok = true;
    int code = ZRP_ERR_NO_DATA;
    QSet<QString> cameras;
    for (int id : req.getIDList()) {
        const auto it = index.channels.find(id);
        if (it != index.channels.end())
            for (const QJsonObject &c : it->second) {
                ok = ok && store.remove(kChannel, c.value(QStringLiteral("id")).toInt());
                cameras.insert(c.value(QStringLiteral("channel_uid")).toString());
            }
        ok = ok && store.remove(kDevice, id);
    }
    // The comparison strategies of the cameras that went.
    ok = ok && FaceCompareHandlers::removeCameras(server, cameras);
    if (ok && !store.commit()) {
        code = PARLEX_RESULT_REQUEST_FAILED;
        ok = false;
    }
    if (!ok) {
        store.rollback();
        return ServerReply::error(code);
    }
    removal.send();
    return RecordJson::reply(ParlexDelDeviceResponseMessage());
}

ServerReply testConnect(const ServerCall &call)
{
    ParlexTestDeviceConnectRequestMessage req =
            RecordJson::parsed<ParlexTestDeviceConnectRequestMessage>(call.body);
    ParlexTestDeviceConnectResponseMessage resp;
    // Demo devices answer on every address of the private ranges; anything else is unreachable.
    const QString ip = QString::fromStdString(req.getIP());
    const bool reachable = ip.startsWith(QLatin1String("192.168.")) ||
            ip.startsWith(QLatin1String("10.")) || ip.startsWith(QLatin1String("172.")) ||
            ip == QLatin1String("127.0.0.1");
    resp.connect_result = reachable ? PARLEX_RESULT_OK : PARLEX_RESULT_DEVICE_UNREACHABLE;
    return RecordJson::reply(resp);
}

ServerReply analysisServers(PlatformServer &server, const ServerCall &call)
{
    // The answer's list of server entries is filled from the server records, whatever the
    // entry class names its fields: each field takes the value of the first synonym known.
    const QString responseClass = GenericHandler::responseClassFor(call.className);
    ServerReply reply;
    reply.className = responseClass;
    reply.body = GenericHandler::defaultJson(responseClass);
    QString listField, entryClass;
    for (const ParlexFieldInfo &f : ParlexFactory::allFields(responseClass.toStdString())) {
        bool vec = false;
        const QString t = GenericHandler::recordType(QString::fromLatin1(f.type), &vec);
        if (vec && !t.isEmpty()) {
            listField = QString::fromLatin1(f.name);
            entryClass = t;
            break;
        }
    }
    if (listField.isEmpty())
        return reply;
    static const QList<QStringList> synonyms {
            {QStringLiteral("id"), QStringLiteral("server_id")},
            {QStringLiteral("server_ip"), QStringLiteral("ip"), QStringLiteral("address"),
             QStringLiteral("server_address")},
            {QStringLiteral("server_port"), QStringLiteral("port")},
            {QStringLiteral("server_user"), QStringLiteral("user"), QStringLiteral("user_name"),
             QStringLiteral("login_user"), QStringLiteral("login_user_name")},
            {QStringLiteral("server_password"), QStringLiteral("password"), QStringLiteral("pwd"),
             QStringLiteral("login_password")},
            {QStringLiteral("server_uid"), QStringLiteral("uid")},
            {QStringLiteral("server_name"), QStringLiteral("name")},
            {QStringLiteral("server_type_code"), QStringLiteral("type")}};
    const QJsonObject defaults = GenericHandler::defaultJson(entryClass);
    QList<QJsonObject> servers;
    QStringList realms;
    for (const QJsonObject &s : server.store().all(kServer)) {
        if (s.value(QStringLiteral("server_type_code")).toInt() != PARLEX_SERVER_IAU)
            continue;
        servers << s;
        realms << QStringLiteral("iau%1").arg(s.value(QStringLiteral("id")).toInt());
    }
    // The analysis server's own account never leaves the platform: the caller gets a ticket
    // of its own per server, which logs in with the caller's rights only. The tickets' keys
    // are made off this thread; the answer follows once they are there.
    PlatformServer *platform = &server;
    const int userId = call.session->userId();
    const int sessionId = call.session->id();
    const QString address = call.session->peerAddress();
    const QJsonObject base = reply.body;
    reply.deferred = [=](std::function<void(const ServerReply &)> answer) {
        platform->tickets().issueAnalysis(
                realms, userId, sessionId,
                [=](int code, const QList<AccessTickets::Credentials> &tickets) {
                    if (code != 0) {
                        platform->logRefusal(address, QStringLiteral("analysis tickets"), code);
                        answer(ServerReply::error(code));
                        return;
                    }
                    QJsonArray list;
                    for (int i = 0; i < servers.size(); ++i) {
                        QJsonObject s = servers.at(i);
                        s.insert(QStringLiteral("server_user"), tickets.at(i).user);
                        s.insert(QStringLiteral("server_password"), tickets.at(i).password);
                        QJsonObject entry = defaults;
                        for (const QStringList &names : synonyms) {
                            const QJsonValue v = s.value(names.first());
                            for (const QString &n : names)
                                if (entry.contains(n) && entry.value(n).type() == v.type())
                                    entry.insert(n, v);
                        }
                        entry.insert(QStringLiteral("id"), s.value(QStringLiteral("id")));
                        list.append(GenericHandler::merge(defaults, entry));
                    }
                    ServerReply full;
                    full.className = responseClass;
                    full.body = base;
                    full.body.insert(listField, list);
                    answer(full);
                });
    };
    return reply;
}

} // namespace platform_handlers

void PlatformHandlers::install(PlatformServer &server)
{
    using namespace platform_handlers;
    auto generic = std::make_shared<GenericHandler>(server);
    auto index = std::make_shared<DeviceIndex>();
    RequestRouter &r = server.router();
    PlatformServer *s = &server;
    r.setFallback([generic](const ServerCall &c) { return (*generic)(c); });
    r.add(QStringLiteral("ParlexModifyUserPasswordRequestMessage"),
          [s](const ServerCall &c) { return modifyPassword(*s, c); });
    r.add(QStringLiteral("ParlexGetDeviceRequestMessage"),
          [s, index](const ServerCall &c) { return getDevices(*s, *index, c); });
    r.add(QStringLiteral("ParlexAddDeviceRequestMessage"),
          [s](const ServerCall &c) { return addDevices(*s, c); });
    r.add(QStringLiteral("ParlexModifyDeviceRequestMessage"),
          [s](const ServerCall &c) { return modifyDevice(*s, c); });
    r.add(QStringLiteral("ParlexDelDeviceRequestMessage"),
          [s, index](const ServerCall &c) { return deleteDevices(*s, *index, c); });
    r.add(QStringLiteral("ParlexTestDeviceConnectRequestMessage"),
          [](const ServerCall &c) { return testConnect(c); });
    r.add(QStringLiteral("ParlexGetIAURequestMessage"),
          [s](const ServerCall &c) { return analysisServers(*s, c); });
    ManagementHandlers::install(server);
    FaceHandlers::install(server);
    FaceSearchHandlers::install(server);
    AttrSearchHandlers::install(server);
    PersonCarSearchHandlers::install(server);
    OperatorHandlers::install(server);
    OrgaHandlers::install(server);
    BackupHandlers::install(server);
    UserRoleHandlers::install(server);
    AlarmRecordHandlers::install(server);
    AlarmSearchHandlers::install(server);
    PlateAlarmHandlers::install(server);
    LiveViewHandlers::install(server);
    StatusHandlers::install(server);
    UpgradeHandlers::install(server);
    AccessControlHandlers::install(server);
    OverTempConfirmHandlers::install(server);
    SensorParamHandlers::install(server);
    CameraParamHandlers::install(server);
    FaceBoxParamHandlers::install(server);
    IntelligenceLibHandlers::install(server);
    RecorderDiskHandlers::install(server);
    RecorderPolicyHandlers::install(server);
    PtzHandlers::install(server);
    DeviceParamService::install(server);
    FaceCompareHandlers::install(server);
    MailStrategyHandlers::install(server);
    TemperatureParamHandlers::install(server);
    HealthArchiveHandlers::install(server);
    ThermalStrategyHandlers::install(server);
    ThermalSnapHandlers::install(server);
    AttendanceHandlers::install(server);
    StatisticsHandlers::install(server);
    GisMapHandlers::install(server);
    FaceLibraryHandlers::install(server);
    TempLibraryHandlers::install(server);
    ThermalConfigHandlers::install(server);
    ThermalAreaTemperatureHandlers::install(server);
}

bool PlatformHandlers::channelVisibleTo(PlatformServer &server, int userId,
                                        const QString &channelUid)
{
    using namespace platform_handlers;
    const Visibility vis = visibilityOf(server, userId);
    for (const QJsonObject &c : server.store().all(kChannel)) {
        if (c.value(QStringLiteral("channel_uid")).toString() == channelUid)
            return vis.channelVisible(c);
    }
    return false;
}

QList<int> PlatformHandlers::analysisServerIds(PlatformServer &server)
{
    QList<int> ids;
    for (const QJsonObject &o : server.store().all(platform_handlers::kServer))
        if (o.value(QStringLiteral("server_type_code")).toInt() == PARLEX_SERVER_IAU)
            ids << o.value(QStringLiteral("id")).toInt();
    return ids;
}

void PlatformHandlers::setServerAddress(PlatformServer &server, int serverId,
                                        const QString &address, int port)
{
    QJsonObject o;
    if (!server.store().get(platform_handlers::kServer, serverId, o))
        return;
    o.insert(QStringLiteral("server_ip"), address);
    o.insert(QStringLiteral("server_port"), port);
    server.store().put(platform_handlers::kServer, serverId, o);
}

int PlatformHandlers::reportedDeviceType(const QString &table, const QString &address)
{
    for (const QString &pair : table.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0 || pair.left(eq).trimmed() != address)
            continue;
        bool ok = false;
        const int type = pair.mid(eq + 1).trimmed().toInt(&ok);
        return ok && type >= 0 ? type : -1;
    }
    return -1;
}

QJsonObject PlatformHandlers::discoveredDevice(const QString &ip, int index)
{
    static const int types[] = {PARLEX_DEVICE_IPC,
                                PARLEX_DEVICE_SPEED_DOME,
                                PARLEX_DEVICE_BOX_CAMERA,
                                PARLEX_DEVICE_BULLET_CAMERA,
                                PARLEX_DEVICE_FISHEYE_CAMERA,
                                PARLEX_DEVICE_THERMAL_CAMERA,
                                PARLEX_DEVICE_TEMPERATURE_DETECTOR,
                                PARLEX_DEVICE_FACE_CAPTURE_CAMERA,
                                PARLEX_DEVICE_PLATE_CAMERA,
                                PARLEX_DEVICE_ACCESS_TERMINAL,
                                PARLEX_DEVICE_NVR,
                                PARLEX_DEVICE_DVR};
    const int type = types[index % int(sizeof(types) / sizeof(types[0]))];
    QJsonObject d = GenericHandler::defaultJson(QStringLiteral("ParlexSearchDeviceInfo"));
    const QJsonObject values {
            {QStringLiteral("ip"), ip},
            {QStringLiteral("mac"),
             QStringLiteral("02:4b:54:00:%1:%2")
                     .arg((index >> 8) & 0xff, 2, 16, QLatin1Char('0'))
                     .arg(index & 0xff, 2, 16, QLatin1Char('0'))},
            {QStringLiteral("port"), 8000},
            {QStringLiteral("sslPort"), 0},
            {QStringLiteral("devType"), type},
            {QStringLiteral("channelNum"), channelCountOfType(type, 0)},
            {QStringLiteral("devName"), QStringLiteral("LAN-%1").arg(ip)},
            {QStringLiteral("model"), QStringLiteral("KT-%1").arg(type)},
            {QStringLiteral("uid"), QStringLiteral("LAN%1").arg(index, 8, 10, QLatin1Char('0'))},
            {QStringLiteral("accessProtocol"), 1},
            {QStringLiteral("connectResult"), 0},
            {QStringLiteral("ssl_port"), 0},
            {QStringLiteral("dev_type"), type},
            {QStringLiteral("channel_num"), channelCountOfType(type, 0)},
            {QStringLiteral("dev_name"), QStringLiteral("LAN-%1").arg(ip)},
            {QStringLiteral("access_protocol"), 1},
            {QStringLiteral("connect_result"), 0}};
    return GenericHandler::merge(d, values);
}

QList<QJsonObject> PlatformHandlers::onlineChannelsOfType(PlatformServer &server, int deviceType)
{
    return onlineChannelsOfTypes(server, {deviceType});
}

QList<QJsonObject> PlatformHandlers::onlineChannelsOfTypes(PlatformServer &server,
                                                           const QSet<int> &deviceTypes)
{
    using namespace platform_handlers;
    QSet<int> devices;
    for (const QJsonObject &d : server.store().all(kDevice))
        if (deviceTypes.contains(d.value(QStringLiteral("device_type_id")).toInt()) &&
            d.value(QStringLiteral("device_state")).toInt() == 1)
            devices.insert(d.value(QStringLiteral("id")).toInt());
    QList<QJsonObject> channels;
    for (const QJsonObject &c : server.store().all(kChannel))
        if (devices.contains(c.value(QStringLiteral("device_id")).toInt()))
            channels << c;
    return channels;
}

bool PlatformHandlers::isSingleCameraType(int type)
{
    static const int single[] = {PARLEX_DEVICE_IPC,
                                 PARLEX_DEVICE_SPEED_DOME,
                                 PARLEX_DEVICE_BOX_CAMERA,
                                 PARLEX_DEVICE_BULLET_CAMERA,
                                 PARLEX_DEVICE_FISHEYE_CAMERA,
                                 PARLEX_DEVICE_THERMAL_CAMERA,
                                 PARLEX_DEVICE_FACE_CAPTURE_CAMERA,
                                 PARLEX_DEVICE_PLATE_CAMERA,
                                 PARLEX_DEVICE_ACCESS_TERMINAL,
                                 PARLEX_DEVICE_FACE_BOX,
                                 PARLEX_DEVICE_PANORAMA_CAMERA,
                                 PARLEX_DEVICE_MULTI_SENSOR_CAMERA,
                                 PARLEX_DEVICE_OTHER};
    for (int t : single)
        if (t == type)
            return true;
    return false;
}

int PlatformHandlers::channelCountOfType(int type, int inputNumber)
{
    if (type == PARLEX_DEVICE_NVR || type == PARLEX_DEVICE_DVR ||
        type == PARLEX_DEVICE_HYBRID_RECORDER)
        return inputNumber > 0 ? qMin(inputNumber, 64) : 8;
    return 1;
}

#include "platform/server/handlers/PlatformHandlers.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/BackupHandlers.h"
#include "platform/server/handlers/DeviceChangePush.h"
#include "platform/server/handlers/FaceHandlers.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/ManagementHandlers.h"
#include "platform/server/handlers/OperatorHandlers.h"
#include "platform/server/handlers/OrgaHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/UserRoleHandlers.h"
#include "platform/server/security/AccessTickets.h"
#include "platform/server/security/LoginGuard.h"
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

void fillMenus(PlatformServer &server, ParlexGetUserResponseMessage &resp, const QJsonObject &user)
{
    ServerStore &store = server.store();
    const int userId = user.value(QStringLiteral("id")).toInt();
    const int role = user.value(QStringLiteral("role_id")).toInt();
    QJsonObject priv;
    store.get(kRolePrivileges, role, priv);
    const bool allMenus =
            role == PARLEX_ROLE_ADMINISTRATOR || priv.value(QStringLiteral("all")).toBool();
    QSet<int> allowed;
    for (const QJsonValue &v : priv.value(QStringLiteral("menu_privilege_ids")).toArray())
        allowed.insert(v.toInt());
    QJsonObject order;
    store.get(kUserMenuOrder, userId, order);
    const QJsonArray ordered = order.value(QStringLiteral("order")).toArray();
    // The user's own choice of common functions (1) and the others (2); a function never
    // shown among all features (3) stays so.
    const QJsonObject types = order.value(QStringLiteral("types")).toObject();
    std::vector<QJsonObject> menus;
    for (const QJsonObject &m : store.all(QStringLiteral("ParlexMenuPrivilege")))
        if (allMenus || allowed.contains(m.value(QStringLiteral("id")).toInt()))
            menus.push_back(m);
    auto rank = [&ordered](int id) {
        for (int i = 0; i < ordered.size(); ++i)
            if (ordered.at(i).toInt() == id)
                return i;
        return int(ordered.size()) + id;
    };
    std::stable_sort(menus.begin(), menus.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        return rank(a.value(QStringLiteral("id")).toInt()) <
                rank(b.value(QStringLiteral("id")).toInt());
    });
    const std::vector<ParlexChannelPrivilege> channelPrivileges = allChannelPrivileges(store);
    int n = 0;
    for (const QJsonObject &m : menus) {
        ParlexMenuPrivilege mp = RecordJson::parsed<ParlexMenuPrivilege>(m);
        ParlexUserMenuPrivilege ump;
        ump.set_user_id(userId);
        ump.set_menu_privilege_id(mp.get_id());
        ump.set_menu_privilege_order(++n);
        const int seeded = mp.get_menu_privilege_type();
        const QJsonValue chosen = types.value(QString::number(mp.get_id()));
        ump.set_menu_privilege_type(seeded == 3                 ? 3
                                            : chosen.isDouble() ? chosen.toInt()
                                                                : (seeded == 1 ? 1 : 2));
        ump.setMenuPrivilege(mp);
        resp.addMenuPrivilege(userId, ump);
        if (resp.channel_privileges.find(mp.get_id()) == resp.channel_privileges.end())
            resp.setChannelPrivilege(mp.get_id(), channelPrivileges);
    }
}

QJsonObject publicUser(QJsonObject user)
{
    user.insert(QStringLiteral("user_pwd"), QString()); // passwords never leave the server
    return user;
}

ServerReply getUsers(PlatformServer &server, const ServerCall &call)
{
    ParlexGetUserRequestMessage req = RecordJson::parsed<ParlexGetUserRequestMessage>(call.body);
    ParlexGetUserResponseMessage resp;
    ServerStore &store = server.store();
    std::vector<QJsonObject> users;
    const bool admin = call.session->isAdministrator();
    if (req.query_flag == 1) {
        const int pageNumber = qMax(1, req.page_number);
        const int pageSize = qBound(1, req.page_size, 1000);
        int total = 0;
        const int org = req.organization_id;
        const int role = req.role_id;
        const int self = call.session->userId();
        const QVector<QJsonObject> page =
                store.page(kUser, pageNumber, pageSize, &total, [&](const QJsonObject &u) {
                    if (!admin && u.value(QStringLiteral("id")).toInt() != self)
                        return false;
                    if (org > 0 && u.value(QStringLiteral("group_id")).toInt() != org)
                        return false;
                    return role <= 0 || u.value(QStringLiteral("role_id")).toInt() == role;
                });
        users.assign(page.begin(), page.end());
        resp.page_number = pageNumber;
        resp.page_size = pageSize;
        resp.total_count = total;
        resp.page_count = (total + pageSize - 1) / pageSize;
    } else if (req.role_id > 0 && req.fetch_user_id <= 0) {
        for (const QJsonObject &u : store.all(kUser))
            if (u.value(QStringLiteral("role_id")).toInt() == req.role_id &&
                (admin || u.value(QStringLiteral("id")).toInt() == call.session->userId()))
                users.push_back(u);
    } else {
        const int id =
                effectiveUser(call, req.fetch_user_id > 0 ? req.fetch_user_id : req.getUserID());
        QJsonObject u;
        if (store.get(kUser, id, u))
            users.push_back(u);
    }
    for (const QJsonObject &u : users) {
        resp.addUser(RecordJson::parsed<ParlexUser>(publicUser(u)));
        fillMenus(server, resp, u);
    }
    return RecordJson::reply(resp);
}

bool nameTaken(ServerStore &store, const QString &name, int exceptId)
{
    ServerStore::Account a;
    return store.account(QStringLiteral("central"), name, a) && a.userId != exceptId;
}

ServerReply addOrModifyUser(PlatformServer &server, const ServerCall &call, bool add)
{
    if (!call.session->mayWrite(kUser))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerStore &store = server.store();
    QJsonObject user = call.body.value(QStringLiteral("user")).toObject();
    const QString loginName = QString::fromStdString(
            ZrpAuth::decodeText(user.value(QStringLiteral("user_name")).toString().toStdString()));
    const QByteArray password = QByteArray::fromStdString(
            ZrpAuth::decodeText(user.value(QStringLiteral("user_pwd")).toString().toStdString()));
    const QJsonArray roles = call.body.value(QStringLiteral("role_ids")).toArray();
    if (!roles.isEmpty())
        user.insert(QStringLiteral("role_id"), roles.first().toInt());
    int id = user.value(QStringLiteral("id")).toInt();
    if (add) {
        if (loginName.isEmpty())
            return ServerReply::error(PARLEX_RESULT_USER_NAME_EMPTY);
        if (nameTaken(store, loginName, 0))
            return ServerReply::error(PARLEX_RESULT_USER_NAME_TAKEN);
        if (password.isEmpty())
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        id = store.nextId(kUser);
    } else {
        QJsonObject old;
        if (id <= 0 || !store.get(kUser, id, old))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        if (!loginName.isEmpty() && nameTaken(store, loginName, id))
            return ServerReply::error(PARLEX_RESULT_USER_NAME_TAKEN_ON_MODIFY);
        if (id == 1)
            user.insert(QStringLiteral("role_id"),
                        PARLEX_ROLE_ADMINISTRATOR); // the first administrator keeps its role
        user = GenericHandler::mergeSent(kUser, old, user);
        // Roles held besides the main one are the server's own: a modify keeps them.
        if (old.contains(QStringLiteral("extra_role_ids")))
            user.insert(QStringLiteral("extra_role_ids"),
                        old.value(QStringLiteral("extra_role_ids")));
    }
    user.insert(QStringLiteral("id"), id);
    user.insert(QStringLiteral("user_pwd"), QString());
    store.put(kUser, id, user);
    if (!password.isEmpty()) {
        ServerStore::Account account;
        const QString name = !loginName.isEmpty()                           ? loginName
                : store.accountById(QStringLiteral("central"), id, account) ? account.name
                                                                            : QString();
        if (name.isEmpty() || !server.setPassword(QStringLiteral("central"), id, name, password))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        if (!add && id != call.session->userId()) {
            // A password set by an administrator ends what the old one opened.
            server.tickets().forgetUser(id);
            server.dropSessions(id);
        }
    } else if (!loginName.isEmpty()) {
        ServerStore::Account a;
        if (store.accountById(QStringLiteral("central"), id, a)) {
            a.name = loginName;
            store.putAccount(QStringLiteral("central"), a);
        }
    }
    if (add) {
        ParlexAddUserResponseMessage resp;
        resp.setID(id);
        return RecordJson::reply(resp);
    }
    return RecordJson::reply(ParlexModifyUserResponseMessage());
}

ServerReply deleteUsers(PlatformServer &server, const ServerCall &call)
{
    if (!call.session->mayWrite(kUser))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ParlexDelUserRequestMessage req = RecordJson::parsed<ParlexDelUserRequestMessage>(call.body);
    if (req.getIDList().empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    for (int id : req.getIDList()) {
        if (id == 1 || id == call.session->userId())
            return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
        if (!server.store().contains(kUser, id))
            return ServerReply::error(ZRP_ERR_NO_DATA); // nothing deleted
    }
    for (int id : req.getIDList()) {
        server.store().remove(kUser, id);
        server.store().removeAccount(QStringLiteral("central"), id);
        server.tickets().forgetUser(id);
        server.dropSessions(id);
    }
    return RecordJson::reply(ParlexDelUserResponseMessage());
}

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
    if (newPwd.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (id == call.session->userId()) {
        // One's own password changes only with the current one, which counts against the
        // same failure limit as a login.
        LoginGuard &guard = server.loginGuard();
        const QString where = QStringLiteral("password-change:%1").arg(id);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (guard.blockedFor(a.name, where, now) > 0)
            return ServerReply::error(ZRP_ERR_USER_LOCKED);
        const QByteArray current = QByteArray::fromStdString(ZrpAuth::decodeText(req.getOldPwd()));
        const QByteArray storedKey =
                ZrpAuth::keys(ZrpAuth::saltedPassword(current, a.salt, a.iterations)).storedKey;
        if (current.isEmpty() || !ZrpAuth::equal(storedKey, a.storedKey)) {
            guard.failed(a.name, where, now);
            return ServerReply::error(ZRP_ERR_PASSWORD);
        }
        guard.succeeded(a.name, where);
    }
    if (!server.setPassword(QStringLiteral("central"), id, a.name, newPwd))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (id != call.session->userId()) {
        // An administrator's reset of another user's password closes that user's sessions.
        server.tickets().forgetUser(id);
        server.dropSessions(id);
    }
    return RecordJson::reply(ParlexModifyUserPasswordResponseMessage());
}

ServerReply setMenuOrder(PlatformServer &server, const ServerCall &call)
{
    // Only the caller's own order and common functions, and only of functions the caller
    // holds; another user's id in the request is refused.
    ParlexSetUserMenuOrderRequestMessage req =
            RecordJson::parsed<ParlexSetUserMenuOrderRequestMessage>(call.body);
    const int id = call.session->userId();
    if (req.getUserID() > 0 && req.getUserID() != id)
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    QJsonObject user;
    if (!server.store().get(kUser, id, user))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    ParlexGetUserResponseMessage held;
    fillMenus(server, held, user);
    QSet<int> allowed;
    for (const ParlexUserMenuPrivilege &m : held.getMenuPrivilege(id))
        allowed.insert(m.get_menu_privilege_id());
    std::vector<ParlexUserMenuPrivilege> list = req.getUserMenuList();
    for (const ParlexUserMenuPrivilege &m : list)
        if ((m.get_user_id() > 0 && m.get_user_id() != id) ||
            !allowed.contains(m.get_menu_privilege_id()))
            return ServerReply::error(m.get_user_id() > 0 && m.get_user_id() != id
                                              ? ZRP_ERR_NO_PRIVILEGE
                                              : ZRP_ERR_INVALID_PARAM);
    std::stable_sort(list.begin(), list.end(),
                     [](const ParlexUserMenuPrivilege &a, const ParlexUserMenuPrivilege &b) {
                         return a.get_menu_privilege_order() < b.get_menu_privilege_order();
                     });
    QJsonArray order;
    QJsonObject types;
    for (const ParlexUserMenuPrivilege &m : list) {
        order.append(m.get_menu_privilege_id());
        types.insert(QString::number(m.get_menu_privilege_id()),
                     m.get_menu_privilege_type() == 1 ? 1 : 2);
    }
    if (!server.store().put(kUserMenuOrder, id,
                            QJsonObject {{QStringLiteral("id"), id},
                                         {QStringLiteral("order"), order},
                                         {QStringLiteral("types"), types}}))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    return RecordJson::reply(ParlexSetUserMenuOrderResponseMessage());
}

// ---- roles ----

ServerReply rolesByUser(PlatformServer &server, const ServerCall &call)
{
    ParlexGetRolesByUserRequestMessage req =
            RecordJson::parsed<ParlexGetRolesByUserRequestMessage>(call.body);
    ParlexGetRolesByUserResponseMessage resp;
    const int id = req.getUserID() == 1 ? 1 : effectiveUser(call, req.getUserID());
    QJsonObject user;
    if (server.store().get(kUser, id, user)) {
        QSet<int> roleIds {user.value(QStringLiteral("role_id")).toInt()};
        for (const QJsonValue &v : user.value(QStringLiteral("extra_role_ids")).toArray())
            roleIds.insert(v.toInt());
        for (const QJsonObject &r : server.store().all(kRole))
            if (roleIds.contains(r.value(QStringLiteral("id")).toInt()))
                resp.addRole(RecordJson::parsed<ParlexRole>(r));
    }
    return RecordJson::reply(resp);
}

ServerReply addOrModifyRole(PlatformServer &server, const ServerCall &call, bool add)
{
    if (!call.session->mayWrite(kRole))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerStore &store = server.store();
    QJsonObject role = call.body.value(QStringLiteral("role")).toObject();
    int id = role.value(QStringLiteral("id")).toInt();
    if (add) {
        const QString name = role.value(QStringLiteral("role_name")).toString();
        if (name.isEmpty())
            return ServerReply::error(PARLEX_RESULT_ROLE_NAME_EMPTY);
        for (const QJsonObject &r : store.all(kRole))
            if (r.value(QStringLiteral("role_name")).toString() == name)
                return ServerReply::error(PARLEX_RESULT_ROLE_NAME_TAKEN);
        id = store.nextId(kRole);
        role.insert(QStringLiteral("create_user_id"), call.session->userId());
    } else if (id <= 0 || !store.contains(kRole, id)) {
        return ServerReply::error(ZRP_ERR_NO_DATA);
    } else if (id <= PARLEX_ROLE_GUARDIAN) {
        return ServerReply::error(
                ZRP_ERR_NO_PRIVILEGE); // administrator and guardian stay as they are
    }
    role.insert(QStringLiteral("id"), id);
    store.put(kRole, id, role);
    QJsonArray channelIds;
    const QJsonObject channels =
            call.body.value(QStringLiteral("channel_privilege_ids")).toObject();
    for (auto it = channels.begin(); it != channels.end(); ++it)
        channelIds.append(it.key().toInt());
    store.put(kRolePrivileges, id,
              QJsonObject {{QStringLiteral("id"), id},
                           {QStringLiteral("menu_privilege_ids"),
                            call.body.value(QStringLiteral("menu_privilege_ids"))},
                           {QStringLiteral("channel_ids"), channelIds},
                           {QStringLiteral("channel_privilege_ids"), channels}});
    if (add) {
        ParlexAddRoleResponseMessage resp;
        resp.setID(id);
        return RecordJson::reply(resp);
    }
    return RecordJson::reply(ParlexModifyRoleResponseMessage());
}

ServerReply deleteRoles(PlatformServer &server, const ServerCall &call)
{
    if (!call.session->mayWrite(kRole))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ParlexDelRoleRequestMessage req = RecordJson::parsed<ParlexDelRoleRequestMessage>(call.body);
    if (req.getIDList().empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    for (int id : req.getIDList()) {
        if (id <= PARLEX_ROLE_GUARDIAN)
            return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
        if (!server.store().contains(kRole, id))
            return ServerReply::error(ZRP_ERR_NO_DATA); // nothing deleted
    }
    for (int id : req.getIDList()) {
        server.store().remove(kRole, id);
        server.store().remove(kRolePrivileges, id);
    }
    return RecordJson::reply(ParlexDelRoleResponseMessage());
}

// ---- devices and channels ----

ServerReply userChannels(PlatformServer &server, DeviceIndex &index, const ServerCall &call)
{
    ParlexGetUserChannelRequestMessage req =
            RecordJson::parsed<ParlexGetUserChannelRequestMessage>(call.body);
    const int userId = effectiveUser(call, req.getUserID());
    const Visibility vis = visibilityOf(server, userId);
    index.refresh(server.store());
    const int pageSize = qBound(1, req.page_size, 1000);
    const int pageNumber = qMax(1, req.page_number);
    std::vector<const QJsonObject *> visible;
    for (const QJsonObject &d : index.devices) {
        if (vis.all) {
            visible.push_back(&d);
            continue;
        }
        const auto it = index.channels.find(d.value(QStringLiteral("id")).toInt());
        if (it == index.channels.end())
            continue;
        for (const QJsonObject &c : it->second)
            if (vis.channelVisible(c)) {
                visible.push_back(&d);
                break;
            }
    }
    // The answer is written as JSON directly: stored records already have the full form, and a
    // page of recorders may carry thousands of channels.
    ParlexGetUserChannelResponseMessage resp;
    resp.page_number = pageNumber;
    resp.page_size = pageSize;
    resp.total_count = int(visible.size());
    resp.page_count = int((visible.size() + pageSize - 1) / pageSize);
    QJsonArray privileges;
    for (const ParlexChannelPrivilege &p : allChannelPrivileges(server.store()))
        privileges.append(p.toJson());
    const QJsonObject deviceDefaults = ParlexDevice().toJson();
    const QJsonObject channelDefaults = ParlexChannel().toJson();
    QJsonArray devices;
    QJsonObject channelMap;
    QJsonObject privilegeMap;
    const size_t first = size_t(pageNumber - 1) * size_t(pageSize);
    for (size_t i = first; i < visible.size() && i < first + size_t(pageSize); ++i) {
        QJsonObject d = GenericHandler::merge(deviceDefaults, *visible[i]);
        d.insert(QStringLiteral("device_authpassword"), QString());
        const int deviceId = d.value(QStringLiteral("id")).toInt();
        devices.append(d);
        QJsonArray channels;
        const auto it = index.channels.find(deviceId);
        if (it != index.channels.end())
            for (const QJsonObject &c : it->second)
                if (vis.channelVisible(c)) {
                    channels.append(GenericHandler::merge(channelDefaults, c));
                    privilegeMap.insert(QString::number(c.value(QStringLiteral("id")).toInt()),
                                        privileges);
                }
        channelMap.insert(QString::number(deviceId), channels);
    }
    ServerReply reply = RecordJson::reply(resp);
    QJsonObject set = reply.body.value(QStringLiteral("device_channel_privilege")).toObject();
    set.insert(QStringLiteral("devices"), devices);
    set.insert(QStringLiteral("channels"), channelMap);
    set.insert(QStringLiteral("channel_privileges"), privilegeMap);
    reply.body.insert(QStringLiteral("device_channel_privilege"), set);
    return reply;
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
        if (dev.get_device_uid().empty())
            dev.set_device_uid(
                    QStringLiteral("DEV%1").arg(id, 8, 10, QLatin1Char('0')).toStdString());
        if (dev.get_group_id() <= 0)
            dev.set_group_id(1);
        dev.set_device_state(1);
        QJsonObject json = dev.toJson();
        store.put(kDevice, id, json);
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
    for (int id : req.getIDList()) {
        const auto it = index.channels.find(id);
        if (it != index.channels.end())
            for (const QJsonObject &c : it->second)
                ok = ok && store.remove(kChannel, c.value(QStringLiteral("id")).toInt());
        ok = ok && store.remove(kDevice, id);
    }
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
    QJsonArray list;
    for (QJsonObject s : server.store().all(kServer)) {
        if (s.value(QStringLiteral("server_type_code")).toInt() != PARLEX_SERVER_IAU)
            continue;
        // The analysis server's own account never leaves the platform: the caller gets a
        // ticket of its own, which logs in with the caller's rights only.
        const AccessTickets::Credentials ticket = server.tickets().issueAnalysis(
                QStringLiteral("iau%1").arg(s.value(QStringLiteral("id")).toInt()),
                call.session->userId());
        s.insert(QStringLiteral("server_user"), ticket.user);
        s.insert(QStringLiteral("server_password"), ticket.password);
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
    reply.body.insert(listField, list);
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
    r.add(QStringLiteral("ParlexGetUserRequestMessage"),
          [s](const ServerCall &c) { return getUsers(*s, c); });
    r.add(QStringLiteral("ParlexAddUserRequestMessage"),
          [s](const ServerCall &c) { return addOrModifyUser(*s, c, true); });
    r.add(QStringLiteral("ParlexModifyUserRequestMessage"),
          [s](const ServerCall &c) { return addOrModifyUser(*s, c, false); });
    r.add(QStringLiteral("ParlexDelUserRequestMessage"),
          [s](const ServerCall &c) { return deleteUsers(*s, c); });
    r.add(QStringLiteral("ParlexModifyUserPasswordRequestMessage"),
          [s](const ServerCall &c) { return modifyPassword(*s, c); });
    r.add(QStringLiteral("ParlexSetUserMenuOrderRequestMessage"),
          [s](const ServerCall &c) { return setMenuOrder(*s, c); });
    r.add(QStringLiteral("ParlexGetRolesByUserRequestMessage"),
          [s](const ServerCall &c) { return rolesByUser(*s, c); });
    r.add(QStringLiteral("ParlexAddRoleRequestMessage"),
          [s](const ServerCall &c) { return addOrModifyRole(*s, c, true); });
    r.add(QStringLiteral("ParlexModifyRoleRequestMessage"),
          [s](const ServerCall &c) { return addOrModifyRole(*s, c, false); });
    r.add(QStringLiteral("ParlexDelRoleRequestMessage"),
          [s](const ServerCall &c) { return deleteRoles(*s, c); });
    r.add(QStringLiteral("ParlexGetUserChannelRequestMessage"),
          [s, index](const ServerCall &c) { return userChannels(*s, *index, c); });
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
    OperatorHandlers::install(server);
    OrgaHandlers::install(server);
    BackupHandlers::install(server);
    UserRoleHandlers::install(server);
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

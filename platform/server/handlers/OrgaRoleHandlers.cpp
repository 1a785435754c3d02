#include "platform/server/handlers/OrgaRoleHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <map>
#include <QJsonArray>
#include <QSet>

namespace orga_role_handlers {

using namespace store_kinds;

// Refusals of organization changes, as the client translates them.
constexpr int kGroupNameEmpty = -3040;
constexpr int kGroupNameTaken = -3041;
constexpr int kParentGroupMissing = -3042;

int intOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toInt();
}

QString textOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

bool siblingNamed(ServerStore &store, int parentId, const QString &name, int exceptId)
{
    for (const QJsonObject &g : store.all(kGroup)) {
        const int id = intOf(g, "id");
        if (id != exceptId && id != intOf(g, "group_parent_id") &&
            intOf(g, "group_parent_id") == parentId && textOf(g, "group_name") == name)
            return true;
    }
    return false;
}

// The code of a new child: the one the client proposed when it is a free child code of the
// parent, else the parent's code followed by the smallest free three-digit number.
QString childCode(ServerStore &store, const QString &parentCode, const QString &proposed)
{
    QSet<QString> taken;
    for (const QJsonObject &g : store.all(kGroup))
        taken.insert(textOf(g, "group_code"));
    bool digits = proposed.size() == parentCode.size() + 3;
    for (int i = parentCode.size(); digits && i < proposed.size(); ++i)
        digits = proposed.at(i).isDigit();
    if (digits && proposed.startsWith(parentCode) && !proposed.endsWith(QLatin1String("000")) &&
        !taken.contains(proposed))
        return proposed;
    for (int n = 1; n <= 999; ++n) {
        const QString code = parentCode + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        if (!taken.contains(code))
            return code;
    }
    return QString();
}

ServerReply addOrga(PlatformServer &server, const ServerCall &call)
{
    if (!call.session->mayWrite(kGroup))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerStore &store = server.store();
    const QJsonObject orga = call.body.value(QStringLiteral("orga")).toObject();
    if (!GenericHandler::isValidRecord(kGroup, GenericHandler::mergeSent(kGroup, {}, orga)))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const ParlexGroup sent = RecordJson::parsed<ParlexAddOrgaRequestMessage>(call.body).getOrga();
    const QString name = QString::fromStdString(sent.get_group_name()).trimmed();
    if (name.isEmpty())
        return ServerReply::error(kGroupNameEmpty);
    QJsonObject parent;
    const int parentId = sent.get_group_parent_id();
    if (parentId <= 0 || !store.get(kGroup, parentId, parent))
        return ServerReply::error(kParentGroupMissing);
    if (siblingNamed(store, parentId, name, 0))
        return ServerReply::error(kGroupNameTaken);
    const QString code = childCode(store, textOf(parent, "group_code"),
                                   QString::fromStdString(sent.get_group_code()));
    if (code.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM); // the parent has 999 children
    const int id = store.nextId(kGroup);
    ParlexGroup group = sent;
    group.set_id(id);
    group.set_group_name(name.toStdString());
    group.set_group_code(code.toStdString());
    if (!store.put(kGroup, id, group.toJson()))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    ParlexAddOrgaResponseMessage resp;
    resp.setID(id);
    resp.setGroupCode(code.toStdString());
    return RecordJson::reply(resp);
}

ServerReply modifyOrga(PlatformServer &server, const ServerCall &call)
{
    if (!call.session->mayWrite(kGroup))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerStore &store = server.store();
    const QJsonObject sent = call.body.value(QStringLiteral("orga")).toObject();
    const int id = intOf(sent, "id");
    QJsonObject old;
    if (id <= 0 || !store.get(kGroup, id, old))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    QJsonObject merged = GenericHandler::mergeSent(kGroup, old, sent);
    if (!GenericHandler::isValidRecord(kGroup, merged))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // Place and code stay: moving an organization would leave its subtree's codes wrong.
    merged.insert(QStringLiteral("group_parent_id"), old.value(QStringLiteral("group_parent_id")));
    merged.insert(QStringLiteral("group_code"), old.value(QStringLiteral("group_code")));
    const QString name = textOf(merged, "group_name").trimmed();
    if (name.isEmpty())
        return ServerReply::error(kGroupNameEmpty);
    if (id != intOf(old, "group_parent_id") &&
        siblingNamed(store, intOf(old, "group_parent_id"), name, id))
        return ServerReply::error(kGroupNameTaken);
    merged.insert(QStringLiteral("group_name"), name);
    if (!store.put(kGroup, id, merged))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexModifyOrgaResponseMessage());
}

bool anyFiledUnder(ServerStore &store, const QString &kind, const char *field, int orgaId)
{
    for (const QJsonObject &o : store.all(kind))
        if (intOf(o, field) == orgaId)
            return true;
    return false;
}

ServerReply deleteOrgas(PlatformServer &server, const ServerCall &call)
{
    if (!call.session->mayWrite(kGroup))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerStore &store = server.store();
    const std::vector<int> ids =
            RecordJson::parsed<ParlexDelOrgaRequestMessage>(call.body).getIDList();
    if (ids.empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QSet<int> deleting(ids.begin(), ids.end());
    for (int id : ids) {
        QJsonObject g;
        if (!store.get(kGroup, id, g))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        if (intOf(g, "group_parent_id") == id)
            return ServerReply::error(ZRP_ERR_NO_PRIVILEGE); // the root stays
        // Nothing may be left without its organization: children, devices, users, roles.
        for (const QJsonObject &c : store.all(kGroup))
            if (intOf(c, "group_parent_id") == id && !deleting.contains(intOf(c, "id")))
                return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        if (anyFiledUnder(store, kDevice, "group_id", id) ||
            anyFiledUnder(store, kUser, "group_id", id) ||
            anyFiledUnder(store, kRole, "group_id", id))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    }
    if (!store.transaction())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    bool ok = true;
    for (int id : ids)
        ok = ok && store.remove(kGroup, id);
    if (!ok || !store.commit()) {
        store.rollback();
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    }
    return RecordJson::reply(ParlexDelOrgaResponseMessage());
}

// ---- roles ----

ServerReply getRoles(PlatformServer &server, const ServerCall &call)
{
    const ParlexGetRoleRequestMessage req =
            RecordJson::parsed<ParlexGetRoleRequestMessage>(call.body);
    const CallerScope scope(server, *call.session);
    ParlexGetRoleResponseMessage resp;
    const int pageSize = qBound(1, req.page_size, 1000);
    const int pageNumber = qMax(1, req.page_number);
    int total = 0;
    const QVector<QJsonObject> page =
            server.store().page(kRole, pageNumber, pageSize, &total, [&](const QJsonObject &r) {
                // Others than administrators see only their own role.
                if (!scope.isAdministrator() && intOf(r, "id") != scope.roleId())
                    return false;
                if (req.role_id > 0 && intOf(r, "id") != req.role_id)
                    return false;
                return req.organization_id <= 0 || intOf(r, "group_id") == req.organization_id;
            });
    QJsonObject menus;
    for (const QJsonObject &r : page) {
        const ParlexRole role = RecordJson::parsed<ParlexRole>(r);
        resp.addRole(role);
        QJsonObject priv;
        server.store().get(kRolePrivileges, role.get_id(), priv);
        const bool all = role.get_id() == PARLEX_ROLE_ADMINISTRATOR ||
                priv.value(QStringLiteral("all")).toBool();
        QSet<int> allowed;
        for (const QJsonValue &v : priv.value(QStringLiteral("menu_privilege_ids")).toArray())
            allowed.insert(v.toInt());
        std::vector<ParlexMenuPrivilege> list;
        for (const QJsonObject &m : server.store().all(QStringLiteral("ParlexMenuPrivilege")))
            if (all || allowed.contains(intOf(m, "id")))
                list.push_back(RecordJson::parsed<ParlexMenuPrivilege>(m));
        resp.setMenuPrivilege(role.get_id(), list);
    }
    resp.page_number = pageNumber;
    resp.page_size = pageSize;
    resp.total_count = total;
    resp.page_count = (total + pageSize - 1) / pageSize;
    return RecordJson::reply(resp);
}

ServerReply roleChannels(PlatformServer &server, const ServerCall &call)
{
    const ParlexGetRoleChannelRequestMessage req =
            RecordJson::parsed<ParlexGetRoleChannelRequestMessage>(call.body);
    const CallerScope scope(server, *call.session);
    ServerStore &store = server.store();
    if (!store.contains(kRole, req.role_id))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // Others than administrators may read only the channels of their own role.
    if (!scope.isAdministrator() && req.role_id != scope.roleId())
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    QJsonObject priv;
    store.get(kRolePrivileges, req.role_id, priv);
    const bool all =
            req.role_id == PARLEX_ROLE_ADMINISTRATOR || priv.value(QStringLiteral("all")).toBool();
    QSet<int> channelIds;
    for (const QJsonValue &v : priv.value(QStringLiteral("channel_ids")).toArray())
        channelIds.insert(v.toInt());

    std::map<int, std::vector<ParlexChannel>> channelsOf;
    for (const QJsonObject &c : store.all(kChannel))
        if (all || channelIds.contains(intOf(c, "id")))
            channelsOf[intOf(c, "device_id")].push_back(RecordJson::parsed<ParlexChannel>(c));
    std::vector<ParlexDevice> devices;
    for (const QJsonObject &d : store.all(kDevice))
        if (channelsOf.count(intOf(d, "id")))
            devices.push_back(RecordJson::parsed<ParlexDevice>(d));

    std::vector<ParlexChannelPrivilege> privileges;
    for (const QJsonObject &o : store.all(QStringLiteral("ParlexChannelPrivilege")))
        privileges.push_back(RecordJson::parsed<ParlexChannelPrivilege>(o));
    const QJsonObject kinds = priv.value(QStringLiteral("channel_privilege_ids")).toObject();

    ParlexGetRoleChannelResponseMessage resp;
    const int pageSize = qBound(1, req.page_size, 1000);
    const int pageNumber = qMax(1, req.page_number);
    resp.page_number = pageNumber;
    resp.page_size = pageSize;
    resp.total_count = int(devices.size());
    resp.page_count = int((devices.size() + size_t(pageSize) - 1) / size_t(pageSize));
    ParlexDeviceChannelPrivilege &set = resp.deviceChannelPrivilege();
    const size_t first = size_t(pageNumber - 1) * size_t(pageSize);
    for (size_t i = first; i < devices.size() && i < first + size_t(pageSize); ++i) {
        ParlexDevice device = devices[i];
        device.set_device_authpassword(std::string());
        set.AddDevice(device);
        const std::vector<ParlexChannel> &channels = channelsOf[device.get_id()];
        set.SetChannel(device.get_id(), channels);
        for (const ParlexChannel &c : channels) {
            // The kinds the role was given for the channel, else every kind.
            const QJsonArray given = kinds.value(QString::number(c.get_id())).toArray();
            std::vector<ParlexChannelPrivilege> list;
            for (const ParlexChannelPrivilege &p : privileges) {
                bool keep = given.isEmpty();
                for (const QJsonValue &v : given)
                    keep = keep || v.toInt() == p.get_id();
                if (keep)
                    list.push_back(p);
            }
            set.SetChannelPrivilege(c.get_id(), list);
        }
    }
    return RecordJson::reply(resp);
}

} // namespace orga_role_handlers

void OrgaRoleHandlers::install(PlatformServer &server)
{
    using namespace orga_role_handlers;
    RequestRouter &r = server.router();
    PlatformServer *s = &server;
    r.add(QStringLiteral("ParlexAddOrgaRequestMessage"),
          [s](const ServerCall &c) { return addOrga(*s, c); });
    r.add(QStringLiteral("ParlexModifyOrgaRequestMessage"),
          [s](const ServerCall &c) { return modifyOrga(*s, c); });
    r.add(QStringLiteral("ParlexDelOrgaRequestMessage"),
          [s](const ServerCall &c) { return deleteOrgas(*s, c); });
    r.add(QStringLiteral("ParlexGetRoleRequestMessage"),
          [s](const ServerCall &c) { return getRoles(*s, c); });
    r.add(QStringLiteral("ParlexGetRoleChannelRequestMessage"),
          [s](const ServerCall &c) { return roleChannels(*s, c); });
}

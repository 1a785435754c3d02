/*
 * Answers two read-only queries: a page of roles with the menu privileges of each, and the devices
 * and channels of one role with the privilege kinds of each channel. Both limit what the caller
 * may see, then read the role's record under kRolePrivileges, where an "all" flag, or being the
 * administrator role, stands for everything. Roles are paged by the store itself, whereas devices
 * are first collected in memory and then cut to the requested page.
 */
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

// A missing or non-numeric value reads as 0, so a record without the key matches no positive id.
int intOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toInt();
}

QString textOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// ---- roles ----

ServerReply getRoles(PlatformServer &server, const ServerCall &call)
{
    const ParlexGetRoleRequestMessage req =
            RecordJson::parsed<ParlexGetRoleRequestMessage>(call.body);
    const CallerScope scope(server, *call.session);
    ParlexGetRoleResponseMessage resp;
    // Clamping keeps the size between 1 and 1000 and the page number at 1 or more, so a request
    // that leaves both at 0 gets one record of the first page, and the division below never has a
    // zero divisor.
    const int pageSize = qBound(1, req.page_size, 1000);
    const int pageNumber = qMax(1, req.page_number);
    int total = 0;
    // The filter is given to the store's paging instead of being applied to a finished page, which
    // would leave pages short and the total too high.
    const QVector<QJsonObject> page =
            server.store().page(kRole, pageNumber, pageSize, &total, [&](const QJsonObject &r) {
                // Others than administrators see only their own role.
                if (!scope.isAdministrator() && intOf(r, "id") != scope.roleId())
                    return false;
                // A role or organization id of 0 or less in the request means no restriction by
                // it; when both are given, a role has to match both.
                if (req.role_id > 0 && intOf(r, "id") != req.role_id)
                    return false;
                return req.organization_id <= 0 || intOf(r, "group_id") == req.organization_id;
            });
    QJsonObject menus;
    for (const QJsonObject &r : page) {
        const ParlexRole role = RecordJson::parsed<ParlexRole>(r);
        resp.addRole(role);
        QJsonObject priv;
        // The result is not tested: when a role has no privilege record, priv stays empty, and the
        // role gets an empty menu list unless it is the administrator role.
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
    // Rounds up: 41 roles at 20 a page give (41 + 19) / 20 = 3 pages, and no roles give 0.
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

    // Permitted channels are grouped by device id, and these keys then select the devices. A
    // device without a permitted channel is therefore left out of both the list and the total.
    std::map<int, std::vector<ParlexChannel>> channelsOf;
    for (const QJsonObject &c : store.all(kChannel))
        if (all || channelIds.contains(intOf(c, "id")))
            channelsOf[intOf(c, "device_id")].push_back(RecordJson::parsed<ParlexChannel>(c));
    std::vector<ParlexDevice> devices;
    for (const QJsonObject &d : store.all(kDevice))
        if (channelsOf.count(intOf(d, "id")))
            devices.push_back(RecordJson::parsed<ParlexDevice>(d));

    // The privilege kinds are read once here because the same list is filtered again for each
    // channel on the page.
    std::vector<ParlexChannelPrivilege> privileges;
    for (const QJsonObject &o : store.all(QStringLiteral("ParlexChannelPrivilege")))
        privileges.push_back(RecordJson::parsed<ParlexChannelPrivilege>(o));
    // This object is keyed by the channel id written as text, hence the QString::number in the
    // lookup below.
    const QJsonObject kinds = priv.value(QStringLiteral("channel_privilege_ids")).toObject();

    ParlexGetRoleChannelResponseMessage resp;
    const int pageSize = qBound(1, req.page_size, 1000);
    const int pageNumber = qMax(1, req.page_number);
    resp.page_number = pageNumber;
    resp.page_size = pageSize;
    resp.total_count = int(devices.size());
    resp.page_count = int((devices.size() + size_t(pageSize) - 1) / size_t(pageSize));
    ParlexDeviceChannelPrivilege &set = resp.deviceChannelPrivilege();
    // The product is formed in size_t because a large page number times 1000 would overflow an
    // int. Page 3 at 20 a page covers indexes 40 to 59; a page past the end leaves the loop
    // without a pass, and the reply carries the totals only.
    const size_t first = size_t(pageNumber - 1) * size_t(pageSize);
    for (size_t i = first; i < devices.size() && i < first + size_t(pageSize); ++i) {
        // The device is copied so that its password can be blanked before it goes into the reply.
        ParlexDevice device = devices[i];
        device.set_device_authpassword(std::string());
        set.AddDevice(device);
        // The lookup finds an existing entry, since only devices with a key in channelsOf were
        // collected.
        const std::vector<ParlexChannel> &channels = channelsOf[device.get_id()];
        set.SetChannel(device.get_id(), channels);
        for (const ParlexChannel &c : channels) {
            // The kinds the role was given for the channel, else every kind.
            const QJsonArray given = kinds.value(QString::number(c.get_id())).toArray();
            std::vector<ParlexChannelPrivilege> list;
            for (const ParlexChannelPrivilege &p : privileges) {
                // An absent or empty list keeps every kind. With [2, 5] given, only kinds 2 and 5
                // are kept, and a given id that matches no stored kind adds nothing.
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
    r.add(QStringLiteral("ParlexGetRoleRequestMessage"),
          [s](const ServerCall &c) { return getRoles(*s, c); });
    r.add(QStringLiteral("ParlexGetRoleChannelRequestMessage"),
          [s](const ServerCall &c) { return roleChannels(*s, c); });
}

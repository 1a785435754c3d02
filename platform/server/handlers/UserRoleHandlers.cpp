/*
 * Manages users and roles and answers what they may use: menus, channels and libraries. Grant is
 * the common currency: roleGrant() reads what a role holds, and userGrant() cuts a user's own
 * privileges down to that role. Requests that show privileges read from a Grant, while those that
 * save them clamp the sent lists by one or two Grants before storing. Since userGrant() cuts anew
 * on each read, narrowing a role takes effect for its users without rewriting their records. The
 * saving and deleting requests make their checks before the first write.
 */
#include "platform/server/handlers/UserRoleHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/ChannelListText.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/AccessTickets.h"
#include "platform/server/security/LoginGuard.h"
#include "platform/server/security/PasswordRule.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace user_role_handlers {

using namespace store_kinds;

const QString kUserPrivileges = QStringLiteral("UserPrivileges");
const QString kMenu = QStringLiteral("ParlexMenuPrivilege");
const QString kKind = QStringLiteral("ParlexChannelPrivilege");
const QString kLibrary = QStringLiteral("ParlexArchiveGroup");
const QString kCentralRealm = QStringLiteral("central");
constexpr int kTempLibraryType = 3;

// A missing key or a value that is not a number reads as 0, which the callers treat as "none" or
// "not set".
int intOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toInt();
}

QString textOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// Anything but an array gives an empty set, and repeated ids collapse into one.
QSet<int> intSet(const QJsonValue &v)
{
    QSet<int> out;
    for (const QJsonValue &x : v.toArray())
        out.insert(x.toInt());
    return out;
}

QJsonArray intArray(const QList<int> &ids)
{
    QJsonArray out;
    for (int id : ids)
        out.append(id);
    return out;
}

// A QSet has no dependable order. Sorting makes the same set produce the same stored list each
// time.
QList<int> sorted(const QSet<int> &set)
{
    QList<int> out = set.values();
    std::sort(out.begin(), out.end());
    return out;
}

// One user entry of the menu list as stored.
struct MenuEntry
{
    int id = 0;
    int order = 0;
    int type = 1;
};

// What a role or a user holds. "all" stands for every record the store has.
struct Grant
{
    // When one of the "all" flags is set, the matching set stays empty. Ask through holdsMenu(),
    // kindsOf() or maskOf() instead of reading the sets, or a full grant will look like none.
    bool allMenus = false;
    QSet<int> menus;
    bool allChannels = false;
    QHash<int, QSet<int>> kinds; // channel id -> channel-privilege kinds, never empty
    bool allLibraries = false;
    QHash<int, int> masks; // library id -> mask 1..15
    // Users only: the menu entries in their order, when the user was given its own.
    bool ownMenus = false;
    // Holds refused entries of type 3 as well, which the menus set leaves out: this list is for
    // display, the set decides rights.
    QList<MenuEntry> menuEntries;

    bool holdsMenu(int id) const { return allMenus || menus.contains(id); }
};

// Every kind id the platform defines.
QSet<int> allKinds(ServerStore &store)
{
    QSet<int> out;
    for (const QJsonObject &k : store.all(kKind))
        out.insert(intOf(k, "id"));
    return out;
}

// A channel that is not in the grant gives an empty set, so callers can intersect with the result
// without testing for the channel first.
QSet<int> kindsOf(ServerStore &store, const Grant &g, int channelId)
{
    if (g.allChannels)
        return allKinds(store);
    return g.kinds.value(channelId);
}

// The full mask of a library: what the library itself allows (the temporary library knows
// only View and Edit).
int fullMask(const QJsonObject &library)
{
    int mask = intOf(library, "archive_group_privilege");
    // A mask that is absent or out of range means no restriction by the library and becomes 15.
    // For the temporary library, 12 then keeps the bits 4 and 8: a stored 15 becomes 12, a stored
    // 3 becomes 0.
    if (mask < 1 || mask > 15)
        mask = 15;
    if (intOf(library, "archive_group_type") == kTempLibraryType)
        mask &= 12;
    return mask;
}

int maskOf(const Grant &g, const QJsonObject &library)
{
    if (g.allLibraries)
        return fullMask(library);
    // The library's own limit applies on top of the granted mask: a grant of 7 on a library that
    // allows 12 leaves 4. A library without a grant gives 0.
    return g.masks.value(intOf(library, "id")) & fullMask(library);
}

Grant roleGrant(ServerStore &store, int roleId)
{
    Grant g;
    // A role that is unset or no longer stored grants nothing, so a user left with such a role
    // holds nothing either.
    if (roleId <= 0 || !store.contains(kRole, roleId))
        return g;
    QJsonObject priv;
    const bool found = store.get(kRolePrivileges, roleId, priv);
    // The administrator role gets everything by its id, even when it has no privilege record.
    // Another role gets the same through an "all" flag in its record.
    if (roleId == PARLEX_ROLE_ADMINISTRATOR ||
        (found && priv.value(QStringLiteral("all")).toBool())) {
        g.allMenus = g.allChannels = g.allLibraries = true;
        return g;
    }
    g.menus = intSet(priv.value(QStringLiteral("menu_privilege_ids")));
    const QJsonObject given = priv.value(QStringLiteral("channel_privilege_ids")).toObject();
    const QSet<int> every = allKinds(store);
    // channel_ids decides which channels the role has; the map of kinds only refines them.
    // Intersecting with the defined kinds drops those the store no longer knows.
    for (int channel : intSet(priv.value(QStringLiteral("channel_ids")))) {
        const QString key = QString::number(channel);
        // A channel stored without its kinds (older records) holds every kind; an empty list
        // holds none.
        const QSet<int> kinds = given.contains(key) ? intSet(given.value(key)) & every : every;
        if (!kinds.isEmpty())
            g.kinds.insert(channel, kinds);
    }
    for (const QJsonValue &v : priv.value(QStringLiteral("person_groups")).toArray()) {
        const QJsonObject e = v.toObject();
        const int mask = intOf(e, "privilege_mask");
        // Masks outside 1 to 15 are ignored rather than trimmed. If a library appears twice, the
        // later valid entry replaces the earlier one.
        if (mask >= 1 && mask <= 15)
            g.masks.insert(intOf(e, "person_group_id"), mask);
    }
    return g;
}

// An unknown user gives role 0, which roleGrant() turns into an empty grant.
int roleOf(ServerStore &store, int userId)
{
    QJsonObject u;
    return store.get(kUser, userId, u) ? intOf(u, "role_id") : 0;
}

// A user's privileges: its own where it was given them, never beyond its role's.
Grant userGrant(ServerStore &store, int userId)
{
    const Grant role = roleGrant(store, roleOf(store, userId));
    QJsonObject own;
    // Without a record of its own the user gets the role's grant unchanged, including its "all"
    // flags.
    if (!store.get(kUserPrivileges, userId, own))
        return role;
    // From here on the "all" flags stay false even if the role has them. A user with its own
    // record holds just what that record lists, so an administrator with an own record is limited
    // by it as well.
    Grant g;
    g.ownMenus = true;
    for (const QJsonValue &v : own.value(QStringLiteral("menus")).toArray()) {
        const QJsonObject e = v.toObject();
        MenuEntry m {intOf(e, "id"), intOf(e, "order"), intOf(e, "type")};
        // Functions 1 and 2 always have an entry; type 3 says they are not granted.
        if (!role.holdsMenu(m.id) && m.id != 1 && m.id != 2)
            continue;
        if (!role.holdsMenu(m.id))
            m.type = 3;
        g.menuEntries.append(m);
        if (m.type != 3)
            g.menus.insert(m.id);
    }
    // The stable sort keeps entries of equal order in the sequence in which they were stored.
    std::stable_sort(g.menuEntries.begin(), g.menuEntries.end(),
                     [](const MenuEntry &a, const MenuEntry &b) { return a.order < b.order; });
    const QJsonObject kinds = own.value(QStringLiteral("channel_privilege_ids")).toObject();
    // A role of every channel holds every kind: read the kinds once, not once per channel.
    const QSet<int> every = role.allChannels ? allKinds(store) : QSet<int>();
    for (auto it = kinds.begin(); it != kinds.end(); ++it) {
        const int channel = it.key().toInt();
        // The stored kinds are not trusted alone: if the user lists 1, 2 and 3 and the role holds
        // 2 and 3 on this channel, 2 and 3 remain. A channel outside the role ends up empty and is
        // left out.
        const QSet<int> held =
                intSet(it.value()) & (role.allChannels ? every : role.kinds.value(channel));
        if (!held.isEmpty())
            g.kinds.insert(channel, held);
    }
    for (const QJsonValue &v : own.value(QStringLiteral("person_groups")).toArray()) {
        const QJsonObject e = v.toObject();
        QJsonObject library;
        // The library record is needed because its own limit is part of the role's mask. An entry
        // for a deleted library is skipped, so its rights vanish with it.
        if (!store.get(kLibrary, intOf(e, "person_group_id"), library))
            continue;
        const int mask = intOf(e, "privilege_mask") & maskOf(role, library);
        if (mask >= 1 && mask <= 15)
            g.masks.insert(intOf(library, "id"), mask);
    }
    return g;
}

ServerReply refused()
{
    return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
}

// The record is taken by value, so blanking the field changes the answer only and not the caller's
// copy.
QJsonObject publicUser(QJsonObject user)
{
    user.insert(QStringLiteral("user_pwd"), QString()); // passwords never leave the server
    return user;
}

// The role is recognised by its fixed id or by its stored name, so a guardian role kept under
// another id is covered too.
bool isGuardianRole(ServerStore &store, int roleId)
{
    QJsonObject r;
    return roleId == PARLEX_ROLE_GUARDIAN ||
            (store.get(kRole, roleId, r) && textOf(r, "role_name") == QLatin1String("TK_Guardian"));
}

// Returns 0 when there is no temporary library, and clampLibraries() discards ids that are not
// positive.
int tempLibraryId(ServerStore &store)
{
    for (const QJsonObject &l : store.all(kLibrary))
        if (intOf(l, "archive_group_type") == kTempLibraryType)
            return intOf(l, "id");
    return 0;
}

// ---- clamping of what a request grants ----

QSet<int> clampMenus(ServerStore &store, const std::vector<int> &sent, const Grant &limit)
{
    // The list of known menus is needed besides the limit, because a limit with allMenus says yes
    // to any number, including ids no menu has.
    QSet<int> known;
    for (const QJsonObject &m : store.all(kMenu))
        known.insert(intOf(m, "id"));
    QSet<int> out;
    for (int id : sent)
        if (known.contains(id) && limit.holdsMenu(id))
            out.insert(id);
    return out;
}

// The channel map of a request reduced to known channels and to the kinds every limit holds;
// channels left without a kind are dropped (an empty list grants nothing).
QJsonObject clampChannels(ServerStore &store, const std::map<int, std::vector<int>> &sent,
                          const QList<const Grant *> &limits)
{
    QSet<int> channels;
    for (const QJsonObject &c : store.all(kChannel))
        channels.insert(intOf(c, "id"));
    const QSet<int> every = allKinds(store);
    QJsonObject out;
    for (const auto &entry : sent) {
        if (!channels.contains(entry.first))
            continue;
        QSet<int> kinds(entry.second.begin(), entry.second.end());
        kinds &= every;
        // Each limit can only take kinds away. If 1, 2 and 3 are sent, the role holds 1 and 2 and
        // the granter holds 2 and 3, then only 2 is stored.
        for (const Grant *g : limits)
            kinds &= kindsOf(store, *g, entry.first);
        if (!kinds.isEmpty())
            out.insert(QString::number(entry.first), intArray(sorted(kinds)));
    }
    return out;
}

QJsonArray clampLibraries(ServerStore &store, const std::vector<ST_MSGPersonGroupIDInfo> &sent,
                          const QList<const Grant *> &limits)
{
    const int temp = tempLibraryId(store);
    QMap<int, int> masks;
    for (const ST_MSGPersonGroupIDInfo &e : sent) {
        // A client that does not know the id of the temporary library sends a placeholder. It has
        // to be replaced before the test for positive ids and the lookup below.
        const int id = e.person_group_id == UserRoleHandlers::UnknownTempLibrary
                ? temp
                : e.person_group_id;
        QJsonObject library;
        if (id <= 0 || !store.get(kLibrary, id, library))
            continue;
        int mask = e.privilege_mask & fullMask(library);
        for (const Grant *g : limits)
            mask &= maskOf(*g, library);
        // A mask that is clamped to nothing leaves no entry. When a library is sent twice, the
        // last one with rights left wins, and the QMap puts the result in order of library id.
        if (mask >= 1 && mask <= 15)
            masks[id] = mask;
    }
    QJsonArray out;
    for (auto it = masks.cbegin(); it != masks.cend(); ++it)
        out.append(QJsonObject {{QStringLiteral("person_group_id"), it.key()},
                                {QStringLiteral("privilege_mask"), it.value()}});
    return out;
}

// ---- users ----

void addMenus(ServerStore &store, ParlexGetUserResponseMessage &resp, const QJsonObject &user)
{
    const int userId = intOf(user, "id");
    const Grant g = userGrant(store, userId);
    QHash<int, QJsonObject> menuById;
    QList<int> menuOrder;
    for (const QJsonObject &m : store.all(kMenu)) {
        menuById.insert(intOf(m, "id"), m);
        menuOrder.append(intOf(m, "id"));
    }
    QList<MenuEntry> entries;
    // A user with its own list gets those entries, refused ones included. Otherwise the entries
    // come from what the role holds, in the order of the stored menus and with the type each menu
    // record carries.
    if (g.ownMenus) {
        entries = g.menuEntries;
    } else {
        for (int id : menuOrder) {
            if (!g.holdsMenu(id))
                continue;
            entries.append({id, 0, intOf(menuById.value(id), "menu_privilege_type")});
        }
    }
    // The order the user chose on its own desk comes first.
    QJsonObject chosen;
    store.get(kUserMenuOrder, userId, chosen);
    const QJsonArray ordered = chosen.value(QStringLiteral("order")).toArray();
    // The user's own choice of common functions (1) and the others (2); a function never
    // shown among all features (3) stays so.
    const QJsonObject chosenTypes = chosen.value(QStringLiteral("types")).toObject();
    if (!ordered.isEmpty()) {
        // Functions missing from the chosen order all get the same last rank, and the stable sort
        // keeps their sequence. For entries 1, 2, 3, 4 and a chosen order of 3, 1 the ranks are 1,
        // 2, 0, 2 and the result is 3, 1, 2, 4.
        auto rank = [&ordered](int id) {
            for (int i = 0; i < ordered.size(); ++i)
                if (ordered.at(i).toInt() == id)
                    return i;
            return int(ordered.size());
        };
        std::stable_sort(
                entries.begin(), entries.end(),
                [&](const MenuEntry &a, const MenuEntry &b) { return rank(a.id) < rank(b.id); });
    }
    std::vector<ParlexChannelPrivilege> kinds;
    for (const QJsonObject &k : store.all(kKind))
        kinds.push_back(RecordJson::parsed<ParlexChannelPrivilege>(k));
    int n = 0;
    for (const MenuEntry &e : entries) {
        // Entries whose menu no longer exists are skipped before the counter moves, so the orders
        // sent out run 1, 2, 3 without gaps.
        if (!menuById.contains(e.id))
            continue;
        ParlexUserMenuPrivilege ump;
        ump.set_user_id(userId);
        ump.set_menu_privilege_id(e.id);
        ump.set_menu_privilege_order(++n);
        const int seeded = intOf(menuById.value(e.id), "menu_privilege_type");
        const QJsonValue picked = chosenTypes.value(QString::number(e.id));
        // The first rule that fits decides: a 3 from the menu or the entry, then the user's own
        // pick, then the entry's type, then the menu's type with 2 as fallback. A menu of type 2
        // that the user picked as 1 is therefore sent as 1, while a refused one stays 3 whatever
        // was picked.
        ump.set_menu_privilege_type(seeded == 3 || e.type == 3           ? 3
                                            : picked.isDouble()          ? picked.toInt()
                                            : e.type == 1 || e.type == 2 ? e.type
                                                                         : (seeded == 1 ? 1 : 2));
        ump.setMenuPrivilege(RecordJson::parsed<ParlexMenuPrivilege>(menuById.value(e.id)));
        resp.addMenuPrivilege(userId, ump);
        // The kinds are the same for each menu and are keyed by menu id, so with several users in
        // one answer they are set only once per menu.
        if (resp.channel_privileges.find(e.id) == resp.channel_privileges.end())
            resp.setChannelPrivilege(e.id, kinds);
    }
}

ServerReply getUsers(PlatformServer &server, const ServerCall &call)
{
    const ParlexGetUserRequestMessage req =
            RecordJson::parsed<ParlexGetUserRequestMessage>(call.body);
    ParlexGetUserResponseMessage resp;
    ServerStore &store = server.store();
    const bool admin = call.session->isAdministrator();
    const int self = call.session->userId();
    std::vector<QJsonObject> users;
    // The request has three forms: a filtered page for query_flag 1, the users of one role, or a
    // single user. A caller who is not an administrator sees no user but itself in any of them.
    if (req.query_flag == 1) {
        int total = 0;
        const int pageNumber = qMax(1, req.page_number);
        const int pageSize = qBound(1, req.page_size, 1000);
        const QVector<QJsonObject> page =
                store.page(kUser, pageNumber, pageSize, &total, [&](const QJsonObject &u) {
                    if (!admin && intOf(u, "id") != self)
                        return false;
                    if (req.organization_id > 0 && intOf(u, "group_id") != req.organization_id)
                        return false;
                    return req.role_id <= 0 || intOf(u, "role_id") == req.role_id;
                });
        users.assign(page.begin(), page.end());
        resp.page_number = pageNumber;
        resp.page_size = pageSize;
        resp.total_count = total;
        resp.page_count = (total + pageSize - 1) / pageSize;
    } else if (req.role_id > 0 && req.fetch_user_id <= 0) {
        // Asking for a foreign role is refused, while asking for one's own role gives the caller's
        // record without the other holders of that role.
        if (!admin && req.role_id != call.session->roleId())
            return refused();
        for (const QJsonObject &u : store.all(kUser))
            if (intOf(u, "role_id") == req.role_id && (admin || intOf(u, "id") == self))
                users.push_back(u);
    } else {
        // fetch_user_id comes first, then the general user id, and with neither the caller itself
        // is meant.
        const int wanted = req.fetch_user_id > 0 ? req.fetch_user_id
                : req.getUserID() > 0            ? req.getUserID()
                                                 : self;
        if (!admin && wanted != self)
            return refused();
        QJsonObject u;
        if (!store.get(kUser, wanted, u))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        users.push_back(u);
    }
    for (const QJsonObject &u : users) {
        resp.addUser(RecordJson::parsed<ParlexUser>(publicUser(u)));
        addMenus(store, resp, u);
    }
    return RecordJson::reply(resp);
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
    // The allowed functions are taken from the same addMenus() that fills the user answer, so what
    // a client was shown it can also send back, refused entries of type 3 included.
    ParlexGetUserResponseMessage held;
    addMenus(server.store(), held, user);
    QSet<int> allowed;
    for (const ParlexUserMenuPrivilege &m : held.getMenuPrivilege(id))
        allowed.insert(m.get_menu_privilege_id());
    std::vector<ParlexUserMenuPrivilege> list = req.getUserMenuList();
    // One bad entry refuses the whole list before anything is stored. A foreign user id counts as
    // missing privilege, a function the caller was not shown as a bad parameter.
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
        // Any type but 1 is stored as 2. This cannot unlock a refused function, because addMenus()
        // looks for type 3 before it reads these picks.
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

// A request whose record names only the fields it sets reads with the record's defaults
// for the rest.
template<class Record>
QJsonObject withRecordDefaults(QJsonObject body, const QString &field)
{
    // The body is a copy, so the caller's request stays as it was sent. If the field is absent
    // altogether, it becomes a complete default record.
    body.insert(field, GenericHandler::merge(Record().toJson(), body.value(field).toObject()));
    return body;
}

// exceptId lets a user keep its own name on a modify. A new user has no account yet, so the add
// passes 0.
bool nameTaken(ServerStore &store, const QString &name, int exceptId)
{
    ServerStore::Account a;
    return store.account(kCentralRealm, name, a) && a.userId != exceptId;
}

// Serves both the add and the modify; `add` picks the checks and the answer. Input is validated
// first, then the user record is assembled, its privileges are clamped, and only then do the
// writes begin.
template<class Request>
ServerReply saveUser(PlatformServer &server, const ServerCall &call, bool add)
{
    if (!call.session->isAdministrator())
        return refused();
    ServerStore &store = server.store();
    Request req;
    // The defaults go into a copy that is used for reading the message. call.body stays untouched
    // because the merge further down must see which fields were really sent.
    QJsonObject body = withRecordDefaults<ParlexUser>(call.body, QStringLiteral("user"));
    body.remove(QStringLiteral("role_ids")); // read below
    if (!RecordJson::read(body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const ParlexUser sent = req.getUser();
    // Name and password arrive in the encoded form of the login protocol. The checks and the
    // account below need the decoded text.
    const QString loginName = QString::fromStdString(ZrpAuth::decodeText(sent.get_user_name()));
    const QByteArray password = QByteArray::fromStdString(ZrpAuth::decodeText(sent.get_user_pwd()));
    int id = sent.get_id();
    // A new password follows the platform's rule; a login name fits a login.
    if (!loginName.isEmpty() && !LoginGuard::isAcceptableName(loginName))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!password.isEmpty()) {
        // Checked against the name the account will have: the one sent, else the stored one.
        ServerStore::Account current;
        const QString name = !loginName.isEmpty()               ? loginName
                : store.accountById(kCentralRealm, id, current) ? current.name
                                                                : QString();
        // A result other than 0 is itself the error code for the client, so it is passed on
        // unchanged.
        if (const int weak = PasswordRule::checkNew(password, name))
            return ServerReply::error(weak);
    }
    QJsonObject old;
    if (add) {
        if (loginName.isEmpty())
            return ServerReply::error(PARLEX_RESULT_USER_NAME_EMPTY);
        if (nameTaken(store, loginName, 0))
            return ServerReply::error(PARLEX_RESULT_USER_NAME_TAKEN);
        if (password.isEmpty())
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        id = store.nextId(kUser);
    } else {
        if (id <= 0 || !store.get(kUser, id, old))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        // The name check skips the user's own account, and a clash here has a different error code
        // from the one on an add.
        if (!loginName.isEmpty() && nameTaken(store, loginName, id))
            return ServerReply::error(PARLEX_RESULT_USER_NAME_TAKEN_ON_MODIFY);
    }
    // Fields left at their defaults keep what is stored; "role_ids" (first = main role) is
    // the older form of the role.
    QJsonObject user = GenericHandler::mergeSent(
            kUser, old, call.body.value(QStringLiteral("user")).toObject());
    const QJsonArray roleIds = call.body.value(QStringLiteral("role_ids")).toArray();
    if (!roleIds.isEmpty())
        user.insert(QStringLiteral("role_id"), roleIds.first().toInt());
    // This must follow the two ways a role can arrive, the user record and role_ids, so that
    // neither can take the administrator role from user 1.
    if (id == 1)
        user.insert(QStringLiteral("role_id"),
                    int(PARLEX_ROLE_ADMINISTRATOR)); // stays administrator
    const int roleId = intOf(user, "role_id");
    // Checked on the merged record, so a role or group that was not sent but has been deleted
    // since also stops the save.
    if (!store.contains(kRole, roleId) || !store.contains(kGroup, intOf(user, "group_id")))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // Set after the merge so that the id in the sent record cannot replace the one chosen above.
    // The password is blanked here because it is kept with the account, through setPassword(), and
    // not in the user record.
    user.insert(QStringLiteral("id"), id);
    user.insert(QStringLiteral("user_pwd"), QString());
    // A modify without a login name keeps the stored name, whatever the merge made of the empty
    // field.
    if (loginName.isEmpty() && !old.isEmpty())
        user.insert(QStringLiteral("user_name"), old.value(QStringLiteral("user_name")));
    // Roles held besides the main one are the server's own: a modify keeps them.
    if (old.contains(QStringLiteral("extra_role_ids")))
        user.insert(QStringLiteral("extra_role_ids"), old.value(QStringLiteral("extra_role_ids")));

    // Nothing beyond the role, nor beyond the administrator who grants it.
    const Grant role = roleGrant(store, roleId);
    const Grant granter = userGrant(store, call.session->userId());
    QJsonArray menus;
    QSet<int> seen;
    for (const ParlexUserMenuPrivilege &m : req.getUserMenuPrivilegeList()) {
        const int menuId = m.get_menu_privilege_id();
        if (seen.contains(menuId) || !store.contains(kMenu, menuId))
            continue;
        // Types 1 and 2 are both stored as 1, because here only granted or refused matters. A
        // function beyond role or granter is dropped, except 1 and 2, which are kept as refused.
        // Of repeated entries the first accepted one counts.
        int type = m.get_menu_privilege_type() == 3 ? 3 : 1;
        if (!role.holdsMenu(menuId) || !granter.holdsMenu(menuId)) {
            if (menuId != 1 && menuId != 2)
                continue;
            type = 3;
        }
        seen.insert(menuId);
        menus.append(QJsonObject {{QStringLiteral("id"), menuId},
                                  {QStringLiteral("order"), m.get_menu_privilege_order()},
                                  {QStringLiteral("type"), type}});
    }
    // The limits use the role the user will have after this save, so a change of role and a grant
    // can travel in one request.
    const QJsonObject privileges {
            {QStringLiteral("id"), id},
            {QStringLiteral("menus"), menus},
            {QStringLiteral("channel_privilege_ids"),
             clampChannels(store, req.channel_privilege_ids, {&role, &granter})},
            {QStringLiteral("person_groups"),
             clampLibraries(store, req.getPersonGroupList(), {&role, &granter})}};

    // A request without any privilege list leaves the user following its role.
    const bool grants = !req.getUserMenuPrivilegeList().empty() ||
            !req.channel_privilege_ids.empty() || !req.getPersonGroupList().empty();
    // The privilege record is written whenever one list was sent, even if clamping emptied it; the
    // user then holds nothing instead of following the role. Without any list, a record from an
    // earlier save stays as it is, and userGrant() cuts it to the new role on reading.
    bool ok = store.put(kUser, id, user) && (!grants || store.put(kUserPrivileges, id, privileges));
    if (ok && !password.isEmpty()) {
        ServerStore::Account account;
        // Setting a password needs the account's name. If none was sent and no account is found,
        // the name stays empty and the save is answered as failed.
        const QString name = !loginName.isEmpty()               ? loginName
                : store.accountById(kCentralRealm, id, account) ? account.name
                                                                : QString();
        ok = !name.isEmpty() && server.setPassword(kCentralRealm, id, name, password);
    } else if (ok && !loginName.isEmpty()) {
        // An empty password on a modify leaves the password as it was.
        ServerStore::Account a;
        // Without a new password only the name changes, so the account is read, renamed and put
        // back with the rest intact. An unchanged name causes no write.
        if (store.accountById(kCentralRealm, id, a) && a.name != loginName) {
            a.name = loginName;
            ok = store.putAccount(kCentralRealm, a);
        }
    }
    if (!ok)
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    // Administrators who change their own password are left out, since otherwise they would lose
    // the session that carries this request.
    if (!add && !password.isEmpty() && id != call.session->userId()) {
        // A password set by an administrator ends what the old one opened.
        server.tickets().forgetUser(id);
        server.dropSessions(id);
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
    if (!call.session->isAdministrator())
        return refused();
    const ParlexDelUserRequestMessage req =
            RecordJson::parsed<ParlexDelUserRequestMessage>(call.body);
    if (req.getIDList().empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    for (int id : req.getIDList()) {
        // User 1 and the caller cannot be deleted, so at least these two accounts survive any
        // request. The whole list is checked before the loop below removes the first user.
        if (id == 1 || id == call.session->userId())
            return refused();
        if (!store.contains(kUser, id))
            return ServerReply::error(ZRP_ERR_NO_DATA); // nothing deleted
    }
    // What is kept under the user's id goes with it: privileges, menu order, account, known
    // addresses, login guard entry and tickets. Sessions are dropped last, when account and
    // tickets are already gone and no longer let the client back in.
    for (int id : req.getIDList()) {
        store.remove(kUser, id);
        store.remove(kUserPrivileges, id);
        store.remove(kUserMenuOrder, id);
        store.removeAccount(kCentralRealm, id);
        store.setKnownAddresses(kCentralRealm, id, QStringList());
        server.loginGuard().forgetAccount(LoginGuard::accountKey(kCentralRealm, id));
        server.tickets().forgetUser(id);
        server.dropSessions(id);
    }
    return RecordJson::reply(ParlexDelUserResponseMessage());
}

// ---- roles ----

ServerReply rolesByUser(PlatformServer &server, const ServerCall &call)
{
    const ParlexGetRolesByUserRequestMessage req =
            RecordJson::parsed<ParlexGetRolesByUserRequestMessage>(call.body);
    ServerStore &store = server.store();
    ParlexGetRolesByUserResponseMessage resp;
    QSet<int> roleIds;
    bool every = false;
    if (call.session->isAdministrator()) {
        every = true; // administrators manage every role (the guardian role among them)
    } else if (req.getUserID() == 1) {
        // The guardian lookup: the roles of the first administrator.
        QJsonObject user;
        if (store.get(kUser, 1, user)) {
            roleIds.insert(intOf(user, "role_id"));
            roleIds.unite(intSet(user.value(QStringLiteral("extra_role_ids"))));
        }
    } else {
        // For other callers the user id in the request is ignored and they get their own roles,
        // the main one and the extra ones.
        QJsonObject user;
        if (store.get(kUser, call.session->userId(), user)) {
            roleIds.insert(intOf(user, "role_id"));
            roleIds.unite(intSet(user.value(QStringLiteral("extra_role_ids"))));
        }
    }
    for (const QJsonObject &r : store.all(kRole))
        if (every || roleIds.contains(intOf(r, "id")))
            resp.addRole(RecordJson::parsed<ParlexRole>(r));
    return RecordJson::reply(resp);
}

// One template for add and modify, like saveUser(). The granting administrator is the only limit
// here, as there is no role above a role.
template<class Request>
ServerReply saveRole(PlatformServer &server, const ServerCall &call, bool add)
{
    if (!call.session->isAdministrator())
        return refused();
    ServerStore &store = server.store();
    Request req;
    if (!RecordJson::read(withRecordDefaults<ParlexRole>(call.body, QStringLiteral("role")), req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const ParlexRole sent = req.getRole();
    const QString name = QString::fromStdString(sent.get_role_name()).trimmed();
    int id = sent.get_id();
    QJsonObject role;
    if (add) {
        id = store.nextId(kRole);
        role.insert(QStringLiteral("create_user_id"), call.session->userId());
    } else {
        if (id <= 0 || !store.get(kRole, id, role))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        // The test looks at the role as stored, before the sent name is merged in, so renaming
        // cannot get around it.
        if (id == PARLEX_ROLE_ADMINISTRATOR || isGuardianRole(store, id))
            return refused(); // administrator and guardian stay as they are
    }
    if (name.isEmpty() && add)
        return ServerReply::error(PARLEX_RESULT_ROLE_NAME_EMPTY);
    // A modify without a name keeps the stored one, which then goes through the same uniqueness
    // check. The comparison leaves out the role itself but is exact, so names differing only in
    // case count as different.
    const QString storedName = name.isEmpty() ? textOf(role, "role_name") : name;
    for (const QJsonObject &r : store.all(kRole))
        if (intOf(r, "id") != id && textOf(r, "role_name") == storedName)
            return ServerReply::error(PARLEX_RESULT_ROLE_NAME_TAKEN);
    // A group id that is zero or negative means "keep the stored one". On an add there is none, so
    // a valid group has to be sent.
    const int groupId = sent.get_group_id() > 0 ? sent.get_group_id() : intOf(role, "group_id");
    if (!store.contains(kGroup, groupId))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    role = GenericHandler::mergeSent(kRole, role,
                                     call.body.value(QStringLiteral("role")).toObject());
    // Written over the merged record, because the merge may have brought in the sent id, the
    // untrimmed name or a group of 0.
    role.insert(QStringLiteral("id"), id);
    role.insert(QStringLiteral("role_name"), storedName);
    role.insert(QStringLiteral("group_id"), groupId);

    const Grant granter = userGrant(store, call.session->userId());
    const QJsonObject channels = clampChannels(store, req.channel_privilege_ids, {&granter});
    // The channel list is derived from the clamped map so that the two agree. roleGrant() reads a
    // listed channel without an entry in the map as holding every kind, so a channel dropped by
    // the clamp must not remain in this list.
    QJsonArray channelIds;
    for (auto it = channels.begin(); it != channels.end(); ++it)
        channelIds.append(it.key().toInt());
    // The privilege record is replaced as a whole on each save. A modify has to send the complete
    // lists, because one that is left out is stored as empty.
    const QJsonObject privileges {
            {QStringLiteral("id"), id},
            {QStringLiteral("menu_privilege_ids"),
             intArray(sorted(clampMenus(store, req.getMenuPrivilegeIDList(), granter)))},
            {QStringLiteral("channel_ids"), channelIds},
            {QStringLiteral("channel_privilege_ids"), channels},
            {QStringLiteral("person_groups"),
             clampLibraries(store, req.getPersonGroupList(), {&granter})}};
    if (!store.put(kRole, id, role) || !store.put(kRolePrivileges, id, privileges))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    if (add) {
        ParlexAddRoleResponseMessage resp;
        resp.setID(id);
        return RecordJson::reply(resp);
    }
    return RecordJson::reply(ParlexModifyRoleResponseMessage());
}

// Roles held besides the main one count as well, so a role is not removed while a user still has
// it as an extra.
bool roleHeld(ServerStore &store, int roleId)
{
    for (const QJsonObject &u : store.all(kUser))
        if (intOf(u, "role_id") == roleId ||
            intSet(u.value(QStringLiteral("extra_role_ids"))).contains(roleId))
            return true;
    return false;
}

ServerReply deleteRoles(PlatformServer &server, const ServerCall &call)
{
    if (!call.session->isAdministrator())
        return refused();
    const ParlexDelRoleRequestMessage req =
            RecordJson::parsed<ParlexDelRoleRequestMessage>(call.body);
    if (req.getIDList().empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    // The list is checked completely before the batch starts, so one protected, unknown or held
    // role keeps all the others from being deleted.
    for (int id : req.getIDList()) {
        if (id == PARLEX_ROLE_ADMINISTRATOR || isGuardianRole(store, id))
            return refused();
        if (!store.contains(kRole, id))
            return ServerReply::error(ZRP_ERR_NO_DATA); // nothing deleted
        if (roleHeld(store, id))
            return ServerReply::error(UserRoleHandlers::RoleInUse);
    }
    // The role and its privilege record go in the same batch. The result of commit() decides the
    // answer, also when the loop broke off early.
    StoreBatch batch(store);
    for (int id : req.getIDList())
        if (!batch.remove(kRole, id) || !batch.remove(kRolePrivileges, id))
            break;
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexDelRoleResponseMessage());
}

// ---- channels of a user or a role ----

// One page of the devices the grant covers, with their granted channels and each channel's
// kinds. The answer is joined from the texts the channel-list cache keeps (a page may hold
// thousands of channels); `asObject` gives it as a JSON object instead, for handlers that
// change the answer afterwards.
template<class Response>
ServerReply channelPage(ServerStore &store, ChannelListText &text, const Grant &g, int pageNumber,
                        int pageSize, bool asObject)
{
    // The cache has to be brought up to date first, since both the list of granted devices and the
    // page text are read from it.
    text.refresh(store);
    // The view only points to the kinds in `g`, so it must not be used longer than the grant
    // lives.
    const ChannelListText::Grant view {g.allChannels, &g.kinds};
    const std::vector<int> granted = text.grantedDevices(view);
    Response resp;
    const auto range = RecordJson::page(resp, pageNumber, pageSize, 1000, int(granted.size()));
    const QByteArray set = text.pageText(view, granted, range.first, range.second);
    // The privilege set is the answer's last field: its empty form is replaced by the page's.
    QByteArray body = resp.toJsonText();
    const QByteArray emptySet =
            parlexObjectText(&resp.device_channel_privilege,
                             &parlexWriteRecordFn<ParlexDeviceChannelPrivilege>, false) +
            '}';
    ServerReply reply;
    // The splice works only if the answer really ends with the key and its empty set. If E stands
    // for the empty set and S for the page, a tail of E} is cut off and S} is put in its place,
    // which avoids parsing thousands of channels.
    if (body.endsWith("\"device_channel_privilege\":" + emptySet)) {
        body.chop(emptySet.size());
        body.append(set);
        body.append('}');
        reply.className = QString::fromStdString(resp.getClassName());
        reply.bodyText = body;
    } else {
        // Another layout of the answer: read the set into it and write it as a whole.
        if (!resp.device_channel_privilege.parse(set))
            return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
        reply.className = QString::fromStdString(resp.getClassName());
        reply.bodyText = resp.toJsonText();
    }
    if (asObject) {
        // The text is cleared after parsing so that the reply carries a single form of the answer,
        // the one a later handler will change.
        reply.body = QJsonDocument::fromJson(reply.bodyText).object();
        reply.bodyText.clear();
    }
    return reply;
}

ServerReply userChannels(PlatformServer &server, ChannelListText &text, const ServerCall &call)
{
    const ParlexGetUserChannelRequestMessage req =
            RecordJson::parsed<ParlexGetUserChannelRequestMessage>(call.body);
    const int self = call.session->userId();
    const int userId = req.getUserID() > 0 ? req.getUserID() : self;
    // The right is checked before the user's existence, so a caller without it gets the same
    // refusal for known and unknown ids.
    if (userId != self && !call.session->isAdministrator())
        return refused();
    if (!server.store().contains(kUser, userId))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // With query_flag 1 the channels' recording states are added to the answer afterwards.
    return channelPage<ParlexGetUserChannelResponseMessage>(
            server.store(), text, userGrant(server.store(), userId), req.page_number, req.page_size,
            req.query_flag == 1);
}

ServerReply roleChannels(PlatformServer &server, ChannelListText &text, const ServerCall &call)
{
    const ParlexGetRoleChannelRequestMessage req =
            RecordJson::parsed<ParlexGetRoleChannelRequestMessage>(call.body);
    if (!server.store().contains(kRole, req.role_id))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // A caller who is not an administrator may ask only for its main role; roleOf() does not look
    // at the extra roles.
    if (!call.session->isAdministrator() &&
        req.role_id != roleOf(server.store(), call.session->userId()))
        return refused();
    return channelPage<ParlexGetRoleChannelResponseMessage>(server.store(), text,
                                                            roleGrant(server.store(), req.role_id),
                                                            req.page_number, req.page_size, false);
}

// ---- libraries ----

ServerReply archiveGroups(PlatformServer &server, GenericHandler &generic, const ServerCall &call)
{
    const ParlexGetArchiveGroupRequestMessage req =
            RecordJson::parsed<ParlexGetArchiveGroupRequestMessage>(call.body);
    // A recorder's own libraries and the analysis servers' answers are not privileges.
    if (!call.session->endpoint() || !call.session->endpoint()->isCentral() ||
        req.getDeviceInfo().device_id > 0 || req.source_field == 2)
        return generic(call);
    ServerStore &store = server.store();
    const bool admin = call.session->isAdministrator();
    const int self = call.session->userId();
    Grant g;
    // A role id takes precedence over a user id. With neither, the caller's own libraries are
    // meant.
    if (req.role_id > 0) {
        if (!store.contains(kRole, req.role_id))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        if (!admin && req.role_id != roleOf(store, self))
            return refused();
        g = roleGrant(store, req.role_id);
    } else {
        const int userId = req.user_id > 0 ? req.user_id : self;
        if (!admin && userId != self)
            return refused();
        if (!store.contains(kUser, userId))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        g = userGrant(store, userId);
    }
    const int type = req.archive_group_type > 0 ? req.archive_group_type : 1;
    ParlexGetArchiveGroupResponseMessage resp;
    QVector<QJsonObject> libraries = store.all(kLibrary);
    std::stable_sort(libraries.begin(), libraries.end(),
                     [](const QJsonObject &a, const QJsonObject &b) {
                         // Codes are compared as text, so "10" comes before "9". Libraries with
                         // equal codes keep the order of the store.
                         return textOf(a, "code") < textOf(b, "code");
                     });
    for (const QJsonObject &l : libraries) {
        // A stored library without a type counts as type 1, and so does a request without one, so
        // the two meet.
        if (qMax(1, intOf(l, "archive_group_type")) != type)
            continue;
        const int mask = maskOf(g, l);
        if (mask < 1)
            continue; // libraries without a right stay unseen
        ParlexArchiveGroup group = RecordJson::parsed<ParlexArchiveGroup>(l);
        // The answer carries the rights of the asked user or role in this field, in place of the
        // library's own limit that is stored there.
        group.set_archive_group_privilege(mask);
        resp.archive_groups.push_back(group);
    }
    return RecordJson::reply(resp);
}

} // namespace user_role_handlers

int UserRoleHandlers::libraryMask(PlatformServer &server, int userId, int libraryId)
{
    using namespace user_role_handlers;
    ServerStore &store = server.store();
    QJsonObject library;
    // An unknown library gives 0, meaning no rights. An unknown user ends at 0 as well, by way of
    // role 0 and its empty grant.
    if (libraryId <= 0 || !store.get(kLibrary, libraryId, library))
        return 0;
    return maskOf(userGrant(store, userId), library);
}

void UserRoleHandlers::install(PlatformServer &server)
{
    using namespace user_role_handlers;
    RequestRouter &r = server.router();
    PlatformServer *s = &server;
    // Shared ownership keeps the object alive for as long as a registered lambda holds it, after
    // install() has returned.
    auto generic = std::make_shared<GenericHandler>(server);
    r.add(QStringLiteral("ParlexGetUserRequestMessage"),
          [s](const ServerCall &c) { return getUsers(*s, c); });
    r.add(QStringLiteral("ParlexAddUserRequestMessage"),
          [s](const ServerCall &c) { return saveUser<ParlexAddUserRequestMessage>(*s, c, true); });
    r.add(QStringLiteral("ParlexModifyUserRequestMessage"), [s](const ServerCall &c) {
        return saveUser<ParlexModifyUserRequestMessage>(*s, c, false);
    });
    r.add(QStringLiteral("ParlexDelUserRequestMessage"),
          [s](const ServerCall &c) { return deleteUsers(*s, c); });
    r.add(QStringLiteral("ParlexSetUserMenuOrderRequestMessage"),
          [s](const ServerCall &c) { return setMenuOrder(*s, c); });
    r.add(QStringLiteral("ParlexGetRolesByUserRequestMessage"),
          [s](const ServerCall &c) { return rolesByUser(*s, c); });
    r.add(QStringLiteral("ParlexAddRoleRequestMessage"),
          [s](const ServerCall &c) { return saveRole<ParlexAddRoleRequestMessage>(*s, c, true); });
    r.add(QStringLiteral("ParlexModifyRoleRequestMessage"), [s](const ServerCall &c) {
        return saveRole<ParlexModifyRoleRequestMessage>(*s, c, false);
    });
    r.add(QStringLiteral("ParlexDelRoleRequestMessage"),
          [s](const ServerCall &c) { return deleteRoles(*s, c); });
    // Both channel requests share one cache, so texts prepared for a user's list also serve a
    // role's list.
    auto channelText = std::make_shared<ChannelListText>();
    r.add(QStringLiteral("ParlexGetUserChannelRequestMessage"),
          [s, channelText](const ServerCall &c) { return userChannels(*s, *channelText, c); });
    r.add(QStringLiteral("ParlexGetRoleChannelRequestMessage"),
          [s, channelText](const ServerCall &c) { return roleChannels(*s, *channelText, c); });
    r.add(QStringLiteral("ParlexGetArchiveGroupRequestMessage"),
          [s, generic](const ServerCall &c) { return archiveGroups(*s, *generic, c); });
}

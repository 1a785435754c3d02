/*
 * Answers the requests that add, change and delete organizations, working on the records stored
 * under kGroup. Each handler tests the caller's right first, then checks the request against the
 * stored records, and writes last, so a refused request has changed nothing. The tree exists only
 * as parent ids in flat records, so the helpers scan whole lists of groups; a record that is its
 * own parent is the root. The registered lambdas keep a plain pointer to the server, which has to
 * stay alive as long as they can be called.
 */
#include "platform/server/handlers/OrgaHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreBatch.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <QSet>

namespace orga_handlers {

using namespace store_kinds;

// A missing or non-numeric value reads as 0, which the handlers below refuse as an id.
int intOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toInt();
}

// A missing or non-text value reads as an empty string.
QString textOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// Organizations change only for administrators, whatever the session's kinds allow.
bool mayChange(PlatformServer &server, const ServerCall &call)
{
    return call.session->mayWrite(kGroup) && CallerScope(server, *call.session).isAdministrator();
}

// The comparison is exact, case included, so callers pass a trimmed name. exceptId leaves out the
// record being renamed, which would otherwise clash with itself; an add passes 0, as it has no
// record yet.
bool siblingNamed(const QVector<QJsonObject> &groups, int parentId, const QString &name,
                  int exceptId)
{
    for (const QJsonObject &g : groups) {
        const int id = intOf(g, "id");
        // The root names itself as parent and would count among its own children without the
        // second test, so a child could not share the root's name.
        if (id != exceptId && id != intOf(g, "group_parent_id") &&
            intOf(g, "group_parent_id") == parentId && textOf(g, "group_name") == name)
            return true;
    }
    return false;
}

// Ancestors of an organization along the parent ids; a loop or a missing parent ends the walk.
int ancestorsOf(const QVector<QJsonObject> &groups, const QJsonObject &orga)
{
    QHash<int, int> parentOf;
    for (const QJsonObject &g : groups)
        parentOf.insert(intOf(g, "id"), intOf(g, "group_parent_id"));
    int steps = 0;
    int id = intOf(orga, "id");
    // The starting id counts as seen, so a loop back to it ends the walk: with 2 under 3 and 3
    // under 2, the walk from 2 counts one step and stops.
    QSet<int> seen {id};
    for (;;) {
        // An id that is not in the map falls back to itself and so ends the walk just as a root
        // does. With 1 as root, 2 under 1 and 3 under 2, the result is 2 for organization 3 and 0
        // for the root.
        const int parent = parentOf.value(id, id);
        if (parent == id || !parentOf.contains(parent) || seen.contains(parent))
            return steps;
        ++steps;
        seen.insert(parent);
        id = parent;
    }
}

// The code of a new child: the one the client proposed when it is an unused child code of the
// parent, else the parent's code followed by the smallest unused three-digit number; empty
// when all 999 are taken.
QString childCode(const QVector<QJsonObject> &groups, const QString &parentCode,
                  const QString &proposed)
{
    // Codes are collected from all groups, not just the children of this parent, so a new code is
    // unique in the whole tree.
    QSet<QString> taken;
    for (const QJsonObject &g : groups)
        taken.insert(textOf(g, "group_code"));
    // The proposal must be exactly three characters longer than the parent's code, and the loop
    // tests only those three. Under parent "001", "001005" can be accepted, while "0015" fails on
    // length and "001000" is turned down below because numbering starts at 001.
    bool digits = proposed.size() == parentCode.size() + 3;
    for (int i = parentCode.size(); digits && i < proposed.size(); ++i)
        digits = proposed.at(i).isDigit();
    if (digits && proposed.startsWith(parentCode) && !proposed.endsWith(QLatin1String("000")) &&
        !taken.contains(proposed))
        return proposed;
    for (int n = 1; n <= 999; ++n) {
        // The number is padded to three digits, so 7 under "001" gives "001007". arg works on the
        // literal alone, before the parent's code is put in front, so a percent sign in that code
        // is left as it is.
        const QString code = parentCode + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        if (!taken.contains(code))
            return code;
    }
    return QString();
}

// The order of the checks decides which code is answered when several things are wrong: an empty
// name is reported before a missing parent, and depth before a taken name.
ServerReply addOrga(PlatformServer &server, const ServerCall &call)
{
    if (!mayChange(server, call))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerStore &store = server.store();
    const QJsonObject orga = call.body.value(QStringLiteral("orga")).toObject();
    if (!GenericHandler::isValidRecord(kGroup, GenericHandler::mergeSent(kGroup, {}, orga)))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const ParlexGroup sent = RecordJson::parsed<ParlexAddOrgaRequestMessage>(call.body).getOrga();
    const QString name = QString::fromStdString(sent.get_group_name()).trimmed();
    if (name.isEmpty())
        return ServerReply::error(OrgaHandlers::NameEmpty);
    QJsonObject parent;
    const int parentId = sent.get_group_parent_id();
    // A stored parent is required, so this request cannot create a second root.
    if (parentId <= 0 || !store.get(kGroup, parentId, parent))
        return ServerReply::error(OrgaHandlers::ParentMissing);
    const QVector<QJsonObject> groups = store.all(kGroup);
    // A parent with 5 ancestors is on level 6 and may still take a child on level 7; one with 6
    // ancestors is refused.
    if (ancestorsOf(groups, parent) > OrgaHandlers::MaxAncestors)
        return ServerReply::error(OrgaHandlers::TooDeep);
    if (siblingNamed(groups, parentId, name, 0))
        return ServerReply::error(OrgaHandlers::NameTaken);
    const QString code = childCode(groups, textOf(parent, "group_code"),
                                   QString::fromStdString(sent.get_group_code()));
    if (code.isEmpty())
        return ServerReply::error(OrgaHandlers::NoFreeCode);
    const int id = store.nextId(kGroup);
    // The client's record is the base, but its id, name and code are replaced by the new id, the
    // trimmed name and the code chosen above.
    ParlexGroup group = sent;
    group.set_id(id);
    group.set_group_name(name.toStdString());
    group.set_group_code(code.toStdString());
    if (!store.put(kGroup, id, group.toJson()))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    // The code goes back with the id because it may differ from the one the client proposed.
    ParlexAddOrgaResponseMessage resp;
    resp.setID(id);
    resp.setGroupCode(code.toStdString());
    return RecordJson::reply(resp);
}

ServerReply modifyOrga(PlatformServer &server, const ServerCall &call)
{
    if (!mayChange(server, call))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerStore &store = server.store();
    const QJsonObject sent = call.body.value(QStringLiteral("orga")).toObject();
    const int id = intOf(sent, "id");
    QJsonObject old;
    if (id <= 0 || !store.get(kGroup, id, old))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    QJsonObject merged = GenericHandler::mergeSent(kGroup, old, sent);
    // The merged record is checked, not the sent part alone, since the merged one is what gets
    // stored.
    if (!GenericHandler::isValidRecord(kGroup, merged))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // Place and code stay: moving an organization would leave its subtree's codes wrong.
    merged.insert(QStringLiteral("group_parent_id"), old.value(QStringLiteral("group_parent_id")));
    merged.insert(QStringLiteral("group_code"), old.value(QStringLiteral("group_code")));
    const QString name = textOf(merged, "group_name").trimmed();
    if (name.isEmpty())
        return ServerReply::error(OrgaHandlers::NameEmpty);
    // The root skips the name check: its parent id is its own, so its children would be taken for
    // siblings. Passing id as the exception lets a modify that keeps the name go through.
    if (id != intOf(old, "group_parent_id") &&
        siblingNamed(store.all(kGroup), intOf(old, "group_parent_id"), name, id))
        return ServerReply::error(OrgaHandlers::NameTaken);
    // The trimmed form is stored because siblingNamed compares stored names exactly; a trailing
    // space would let a near duplicate in.
    merged.insert(QStringLiteral("group_name"), name);
    if (!store.put(kGroup, id, merged))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexModifyOrgaResponseMessage());
}

// Users, roles and devices point to their organization through group_id, unlike child
// organizations, which use group_parent_id and are checked separately.
bool anyFiledUnder(ServerStore &store, const QString &kind, int orgaId)
{
    for (const QJsonObject &o : store.all(kind))
        if (intOf(o, "group_id") == orgaId)
            return true;
    return false;
}

// Why an organization may not go, or 0. Children that are deleted with it do not count.
int deleteRefusal(ServerStore &store, const QJsonObject &orga, const QSet<int> &deleting)
{
    // The first reason found is the one answered, in the order root, children, users, roles,
    // devices. 0 can mean "no refusal" because the codes are all negative.
    const int id = intOf(orga, "id");
    if (intOf(orga, "group_parent_id") == id)
        return OrgaHandlers::RootKept;
    for (const QJsonObject &c : store.all(kGroup))
        if (intOf(c, "group_parent_id") == id && intOf(c, "id") != id &&
            !deleting.contains(intOf(c, "id")))
            return OrgaHandlers::HasChildren;
    if (anyFiledUnder(store, kUser, id))
        return OrgaHandlers::HasUsers;
    if (anyFiledUnder(store, kRole, id))
        return OrgaHandlers::HasRoles;
    if (anyFiledUnder(store, kDevice, id))
        return OrgaHandlers::HasDevices;
    return 0;
}

ServerReply deleteOrgas(PlatformServer &server, const ServerCall &call)
{
    if (!mayChange(server, call))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ServerStore &store = server.store();
    const std::vector<int> ids =
            RecordJson::parsed<ParlexDelOrgaRequestMessage>(call.body).getIDList();
    if (ids.empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // The full set is built before any check so that the order of the ids does not matter: 5 and
    // its child 6 may be sent either way round, while 5 alone is refused with HasChildren.
    const QSet<int> deleting(ids.begin(), ids.end());
    QVector<QJsonObject> orgas;
    // One unknown id refuses the whole request, before any organization is examined.
    for (int id : ids) {
        QJsonObject g;
        if (!store.get(kGroup, id, g))
            return ServerReply::error(ZRP_ERR_NO_DATA);
        orgas.append(g);
    }
    for (const QJsonObject &g : orgas)
        if (const int refusal = deleteRefusal(store, g, deleting))
            return ServerReply::error(refusal);
    // Removal begins only after every organization has passed its check, so one that still has
    // users also keeps the others of the request in place.
    StoreBatch batch(store);
    batch.removeAll(kGroup, ids);
    if (!batch.commit())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexDelOrgaResponseMessage());
}

} // namespace orga_handlers

void OrgaHandlers::install(PlatformServer &server)
{
    using namespace orga_handlers;
    RequestRouter &r = server.router();
    PlatformServer *s = &server;
    r.add(QStringLiteral("ParlexAddOrgaRequestMessage"),
          [s](const ServerCall &c) { return addOrga(*s, c); });
    r.add(QStringLiteral("ParlexModifyOrgaRequestMessage"),
          [s](const ServerCall &c) { return modifyOrga(*s, c); });
    r.add(QStringLiteral("ParlexDelOrgaRequestMessage"),
          [s](const ServerCall &c) { return deleteOrgas(*s, c); });
}

/*
 * Asks the server for archive groups on behalf of a role or a user and reshapes the answer for the
 * person tab and the save. Each method sends its own request through query and keeps nothing
 * between calls, so a result is as fresh as its call. A refused request ends in an empty result,
 * false or a marker value, depending on the method.
 */
#include "pages/system/users/PrivilegeSource.h"

#include "pages/system/users/PrivilegeRules.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <QDebug>

namespace {

bool query(int roleId, int userId, int type, ParlexGetArchiveGroupResponseMessage &response)
{
    ParlexGetArchiveGroupRequestMessage request;
    request.role_id = roleId;
    request.user_id = userId;
    request.archive_group_type = type;
    return ZRPClientAIManager::instance()->getPersonGroupNew(request, response);
}

} // namespace

// A refused query and an answer without libraries both return an empty list; only ok tells them
// apart.
QVector<Node> PrivilegeSource::libraries(int roleId, int userId, int type, bool *ok)
{
    ParlexGetArchiveGroupResponseMessage response;
    const bool sent = query(roleId, userId, type, response);
    if (ok)
        *ok = sent;
    if (!sent)
        return {};
    QVector<Node> nodes =
            ZrpClient::instance()->buildArchiveGroupTreeNodes(QList<ParlexArchiveGroup>(
                    response.archive_groups.begin(), response.archive_groups.end()));
    // The masks come from the answer itself, found by library id.
    for (Node &node : nodes)
        for (const ParlexArchiveGroup &g : response.archive_groups)
            if (g.get_id() == node.id)
                node.privilege = g.get_archive_group_privilege();
    return nodes;
}

// Adds to out without clearing it, so a caller can collect several types in one map, as the role
// editor does with types 1 and 3. On refusal out stays untouched.
bool PrivilegeSource::libraryMasks(int roleId, int userId, int type, QMap<QString, int> &out)
{
    ParlexGetArchiveGroupResponseMessage response;
    if (!query(roleId, userId, type, response))
        return false;
    for (const ParlexArchiveGroup &g : response.archive_groups) {
        const QString code = QString::fromStdString(g.get_code());
        // For type 3 only the temporary library itself counts; other groups of that type are
        // passed over.
        if (type == 3 && code != PrivilegeRules::TempLibraryCode)
            continue;
        // A code already in the map keeps its mask, so the earlier call or the earlier group wins.
        if (!out.contains(code))
            out.insert(code, g.get_archive_group_privilege());
    }
    return true;
}

// Gives -1 in three cases: the query was refused, the library is not in the answer, or its mask
// has neither the edit nor the view bit.
int PrivilegeSource::tempLibPrivilege(int roleId, int userId)
{
    ParlexGetArchiveGroupResponseMessage response;
    if (!query(roleId, userId, 3, response))
        return -1;
    for (const ParlexArchiveGroup &g : response.archive_groups)
        if (QString::fromStdString(g.get_code()) == PrivilegeRules::TempLibraryCode)
            return PrivilegeRules::tempLibraryPrivilege(g.get_archive_group_privilege());
    return -1;
}

// Always asks as the logged-in user, whatever role or user is being edited. Refusal and an unknown
// code both end in UnknownLibraryId.
int PrivilegeSource::getArchiveGroupIdByCode(const QString &code)
{
    ParlexGetArchiveGroupResponseMessage response;
    if (query(0, int(ZrpClient::instance()->getUserId()), 3, response))
        for (const ParlexArchiveGroup &g : response.archive_groups)
            if (QString::fromStdString(g.get_code()) == code)
                return g.get_id();
    return PrivilegeRules::UnknownLibraryId;
}

std::vector<ST_MSGPersonGroupIDInfo> PrivilegeSource::plateEntries(int roleId, int userId)
{
    ParlexGetArchiveGroupResponseMessage response;
    std::vector<ST_MSGPersonGroupIDInfo> out;
    if (!query(roleId, userId, 2, response))
        return out;
    for (const ParlexArchiveGroup &g : response.archive_groups) {
        const int mask = g.get_archive_group_privilege();
        // Only masks made of the four known bits, with at least one set, become entries; 0 and 16
        // are both left out.
        if (mask < 1 || mask > 15)
            continue;
        ST_MSGPersonGroupIDInfo entry;
        entry.person_group_id = g.get_id();
        entry.privilege_mask = mask;
        out.push_back(entry);
    }
    return out;
}

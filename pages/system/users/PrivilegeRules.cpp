/*
 * Turns the state of the privilege tabs into the data a save request carries, without touching a
 * widget. Tree checks enter a working map for one channel kind at a time through applyTreeChecks;
 * assembleChannelRequest later combines that map with the tree nodes into kind ids per channel.
 * Menu ids go through buildUserMenuPrivileges, which renumbers them from 1. Nothing is stored
 * here: the callers own the maps, and device knowledge comes in through callbacks.
 */
#include "pages/system/users/PrivilegeRules.h"

#include <algorithm>
#include <set>

// Returns positions in list, not menu ids, and the k-th result belongs to grid cell k. For types
// 1, 3, 1 with skipType3 the result is {0, 2}, so cell 1 stands for list[2].
std::vector<int> PrivilegeRules::shownMenuIndexes(const std::vector<ParlexMenuPrivilege> &list,
                                                  bool skipType3)
{
    std::vector<int> out;
    for (int i = 0; i < int(list.size()); ++i)
        if (!skipType3 || list[size_t(i)].get_menu_privilege_type() != 3)
            out.push_back(i);
    return out;
}

// Splits the granted ids into kept and added, numbers both in one run, then settles ids 1 and 2.
// With ids {5, 9}, both granted and only 9 in previous, 9 gets order 1 and 5 gets order 2; the
// missing ids 1 and 2 follow with orders 3 and 4.
std::vector<ParlexUserMenuPrivilege> PrivilegeRules::buildUserMenuPrivileges(
        const std::vector<int> &ids, const std::vector<ParlexMenuPrivilege> &loginMenus,
        const std::vector<ParlexMenuPrivilege> &previous,
        const std::vector<ParlexMenuPrivilege> &roleMenus, int userId)
{
    auto find = [](const std::vector<ParlexMenuPrivilege> &list, int id) {
        return std::find_if(list.begin(), list.end(),
                            [id](const ParlexMenuPrivilege &m) { return m.get_id() == id; });
    };
    // Keyed by order, so the append loops below walk each group in ascending order without a sort.
    std::map<int, ParlexMenuPrivilege> kept;
    std::map<int, ParlexMenuPrivilege> added;
    for (int id : ids) {
        const auto own = find(loginMenus, id);
        if (own == loginMenus.end())
            continue; // the granting user lacks it
        ParlexMenuPrivilege privilege = *own;
        const auto before = find(previous, id);
        if (before != previous.end()) {
            privilege.set_menu_privilege_order(before->get_menu_privilege_order());
            privilege.set_menu_privilege_type(before->get_menu_privilege_type());
            kept[privilege.get_menu_privilege_order()] = privilege;
        } else {
            added[privilege.get_menu_privilege_order()] = privilege;
        }
    }
    std::vector<ParlexUserMenuPrivilege> out;
    int counter = 1;
    auto append = [&](const ParlexMenuPrivilege &m) {
        ParlexUserMenuPrivilege entry;
        entry.set_menu_privilege_id(m.get_id());
        // The old order values only decide the sequence; the number sent is the running counter,
        // which leaves no gaps.
        entry.set_menu_privilege_order(counter++);
        entry.set_menu_privilege_type(m.get_menu_privilege_type());
        if (userId > 0)
            entry.set_user_id(userId);
        out.push_back(entry);
    };
    for (const auto &e : kept)
        append(e.second);
    for (const auto &e : added)
        append(e.second);
    bool seen1 = false;
    bool seen2 = false;
    for (ParlexUserMenuPrivilege &entry : out) {
        if (seen1 && seen2)
            break;
        const int id = entry.get_menu_privilege_id();
        if (id != 1 && id != 2)
            continue;
        (id == 1 ? seen1 : seen2) = true;
        // Only type 3 is raised to 1, and only if the role holds the menu; an entry with another
        // type keeps it.
        if (entry.get_menu_privilege_type() == 3 && find(roleMenus, id) != roleMenus.end())
            entry.set_menu_privilege_type(1);
    }
    for (int id : {1, 2}) {
        if ((id == 1 && seen1) || (id == 2 && seen2))
            continue;
        ParlexUserMenuPrivilege entry;
        entry.set_menu_privilege_id(id);
        entry.set_menu_privilege_order(counter++);
        entry.set_menu_privilege_type(3);
        out.push_back(entry);
    }
    return out;
}

// Edits only the current kind and leaves a channel's other kinds alone. If channel 7 holds kinds
// {1, 2} and the current kind is 2, unchecking its node leaves {1}, and checking it again gives
// {1, 2}.
void PrivilegeRules::applyTreeChecks(const QVector<Node> &nodes, int currentKind,
                                     const KindMap &kinds, WorkingMap &working,
                                     const CameraTest &isCamera)
{
    if (kinds.empty() || currentKind <= 0)
        return;
    const auto kind = kinds.find(currentKind);
    for (const Node &node : nodes) {
        if (!isCamera(node.type))
            continue;
        const auto it = working.find(node.id);
        if (it != working.end()) {
            std::vector<ParlexChannelPrivilege> list;
            bool had = false;
            for (const ParlexChannelPrivilege &p : it->second) {
                if (p.get_id() == currentKind) {
                    had = true;
                    if (!node.checked)
                        continue;
                }
                list.push_back(p);
            }
            if (!had && node.checked && kind != kinds.end())
                list.push_back(kind->second);
            // The entry stays even when its list became empty: assembleChannelRequest treats a
            // channel with an empty list differently from one that is not in the map.
            it->second = list;
        } else if (node.checked) {
            std::vector<ParlexChannelPrivilege> list;
            if (kind != kinds.end())
                list.push_back(kind->second);
            working[node.id] = list;
        }
    }
}

// Seeds the shown channels with empty lists, then lets each tree node overwrite or remove entries.
// The working map speaks for all kinds, while node.checked speaks only for currentKind.
PrivilegeRules::RequestMap PrivilegeRules::assembleChannelRequest(
        const std::vector<int> &shownChannels, const std::vector<int> &listedKinds, int currentKind,
        const QVector<Node> &treeNodes, const WorkingMap &working, bool forUser,
        const CameraTest &isCamera, const ChannelsOfDevice &channelsOfDevice)
{
    RequestMap request;
    for (int channel : shownChannels)
        request[channel] = {};
    // Without listed kinds the tree cannot say anything about a kind, so the seeded empty lists go
    // out as they are, for a user too.
    if (listedKinds.empty())
        return request;
    const std::set<int> listed(listedKinds.begin(), listedKinds.end());
    for (const Node &node : treeNodes) {
        const QStringList parts = node.uid.split(QLatin1Char('#'));
        const bool qualifies =
                isCamera(node.type) || (forUser && node.type == 14 && parts.size() == 3);
        const int key = node.id;
        if (!qualifies) {
            if (!forUser)
                continue;
            // The erase acts on the map as it stands at this node, so node order matters: a
            // channel node met later can write its entry again.
            const auto it = request.find(key);
            const bool empty = it == request.end() || it->second.empty();
            if (empty && parts.size() == 2 && parts.last().toInt() == key)
                for (int channel : channelsOfDevice(key))
                    request.erase(channel);
            continue;
        }
        const auto held = working.find(key);
        if (node.checked) {
            // The working map decides when it knows the channel. Otherwise a checked node with
            // count 1 gets just the current kind, and with another count the seeded entry stays as
            // it was.
            if (held != working.end()) {
                std::vector<int> ids;
                for (const ParlexChannelPrivilege &p : held->second)
                    if (listed.count(p.get_id()))
                        ids.push_back(p.get_id());
                request[key] = ids;
            } else if (node.count == 1) {
                request[key] = {currentKind};
            }
        } else if (held != working.end()) {
            // An unchecked node loses only the current kind: held {1, 3} with current kind 3 gives
            // {1}. A role also keeps held kinds that are not listed; a user does not.
            std::vector<int> ids;
            for (const ParlexChannelPrivilege &p : held->second)
                if (p.get_id() != currentKind && (!forUser || listed.count(p.get_id())))
                    ids.push_back(p.get_id());
            if (!forUser || !ids.empty())
                request[key] = ids;
        }
        if (forUser) {
            // Also catches seeded entries that no branch above filled, so a user's request carries
            // no empty list for a node handled here.
            const auto it = request.find(key);
            if (it != request.end() && it->second.empty())
                request.erase(it);
        }
    }
    return request;
}

// Reduces the mask to its edit and view bits: 6 gives 4, 11 gives 8 and 13 gives 12. Values below
// 4 or above 15 give -1, meaning no right to offer.
int PrivilegeRules::tempLibraryPrivilege(int p)
{
    if (p >= 4 && p <= 7)
        return 4;
    if (p >= 8 && p <= 11)
        return 8;
    if (p >= 12 && p <= 15)
        return 12;
    return -1;
}

// View and edit together give 8 | 4 = 12, all four give 15, none gives 0.
int PrivilegeRules::calcPersonGroupPrivilege(bool view, bool add, bool del, bool edit)
{
    return (view ? MaskView : 0) | (add ? MaskAdd : 0) | (del ? MaskDelete : 0) |
            (edit ? MaskEdit : 0);
}

// Cuts before it tests, so the code itself is never the answer, and the nearest known ancestor
// wins. "001002003" tries "001002", then "001"; a code of three characters or fewer has no parent.
QString PrivilegeRules::parentCode(const QString &code,
                                   const std::function<bool(const QString &)> &known)
{
    QString cut = code;
    while (cut.size() > 3) {
        cut.chop(3);
        if (known(cut))
            return cut;
    }
    return QString();
}

// The root counts as part of its own subtree. The empty check is needed because every code starts
// with an empty string, which would put all organizations in the subtree.
bool PrivilegeRules::inSubtree(const QString &code, const QString &rootCode)
{
    return !rootCode.isEmpty() && code.startsWith(rootCode);
}

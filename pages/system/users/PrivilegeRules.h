#pragma once

#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/tree/Node.h"

#include <functional>
#include <map>
#include <vector>
#include <QString>
#include <QVector>

// The rules behind the privilege tabs of the role and user editors, free of widgets so that
// both editors and the tests share them.
class PrivilegeRules
{
public:
    using KindMap = std::map<int, ParlexChannelPrivilege>; // kind id -> kind
    using WorkingMap = std::map<int, std::vector<ParlexChannelPrivilege>>; // channel -> kinds
    using RequestMap = std::map<int, std::vector<int>>; // channel -> kind ids
    using CameraTest = std::function<bool(int deviceType)>;
    using ChannelsOfDevice = std::function<std::vector<int>(int deviceId)>;

    // Mask bits of a person library.
    static constexpr int MaskAdd = 1;
    static constexpr int MaskDelete = 2;
    static constexpr int MaskEdit = 4;
    static constexpr int MaskView = 8;
    static constexpr int UnknownLibraryId = -99999;
    static constexpr int UnknownUserId = -99999;
    static inline const QString TempLibraryCode = QStringLiteral("003");

    // Menu grid: cell of the k-th shown privilege (4 columns).
    static int menuRow(int k) { return k / 4; }
    static int menuColumn(int k) { return k % 4; }
    static int menuRowCount(int privilegeCount) { return privilegeCount / 4 + 1; }
    // Indexes (into `list`) of the privileges shown, in cell order: type 3 is left out when
    // `skipType3` (the role editor), kept otherwise (the user editor).
    static std::vector<int> shownMenuIndexes(const std::vector<ParlexMenuPrivilege> &list,
                                             bool skipType3);

    // The user's ordered menu entries: the ids checked (in cell order), with the order and
    // type of what the user held before kept first, new ones after in the granting user's
    // order, then ids 1 and 2 with type 3 when missing (type 1 when the role holds them).
    static std::vector<ParlexUserMenuPrivilege> buildUserMenuPrivileges(
            const std::vector<int> &ids, const std::vector<ParlexMenuPrivilege> &loginMenus,
            const std::vector<ParlexMenuPrivilege> &previous,
            const std::vector<ParlexMenuPrivilege> &roleMenus, int userId);

    // Checks of the device tree into the working map for the current kind.
    static void applyTreeChecks(const QVector<Node> &nodes, int currentKind, const KindMap &kinds,
                                WorkingMap &working, const CameraTest &isCamera);

    // The request's channel lists: every shown channel (role: with an empty list), then the
    // device tree's camera nodes by the working map. `forUser` gives the user column: only
    // listed kinds, empty lists dropped, device nodes with an empty list remove their channels.
    static RequestMap assembleChannelRequest(const std::vector<int> &shownChannels,
                                             const std::vector<int> &listedKinds, int currentKind,
                                             const QVector<Node> &treeNodes,
                                             const WorkingMap &working, bool forUser,
                                             const CameraTest &isCamera,
                                             const ChannelsOfDevice &channelsOfDevice);

    // The temporary library right of the granting side from its archive-group privilege.
    static int tempLibraryPrivilege(int archiveGroupPrivilege);
    static int calcPersonGroupPrivilege(bool view, bool add, bool del, bool edit);
    // The parent code of a library among the known codes: the code cut by 3 characters again
    // and again; empty when none is known.
    static QString parentCode(const QString &code,
                              const std::function<bool(const QString &)> &known);

    // Organizations of a subtree: codes starting with the root's code.
    static bool inSubtree(const QString &code, const QString &rootCode);
};

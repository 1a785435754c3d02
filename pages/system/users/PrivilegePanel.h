#pragma once

#include "pages/system/users/PrivilegeRules.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexUsers.h"

#include <functional>
#include <map>
#include <set>
#include <vector>
#include <QMap>
#include <QWidget>

class KtTreeView;
class PersonGroupCheckbox;
class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QTableWidget;
class QTableWidgetItem;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The three privilege tabs of the role and user editors: menus, channel kinds on a device
// tree, person libraries. What they offer is bounded by the granting side the editor hands
// in (the logged-in user for a role, the selected role for a user); the editor reads the
// request parts back at save.
class PrivilegePanel : public QWidget
{
    Q_OBJECT
public:
    // forUser: the user editor's rules (every menu shown, user request column).
    PrivilegePanel(bool forUser, QWidget *parent = nullptr);

    void retranslateTexts();

    // ---- granting side ----
    void setGrantingChannels(const std::vector<ParlexDevice> &devices,
                             const std::map<int, std::vector<ParlexChannel>> &channels);
    void setWorkingMap(const PrivilegeRules::WorkingMap &map) { m_working = map; }
    const PrivilegeRules::WorkingMap &workingMap() const { return m_working; }
    void setSelectedOrgaCode(const QString &code) { m_orgaCode = code; }
    // The logged-in user's menus (linked cells are looked up there).
    void setLoginMenus(const std::vector<ParlexMenuPrivilege> &menus) { m_loginMenus = menus; }

    // ---- fills ----
    // The menu grid from `list`; `checked` tells the start state of each shown privilege.
    void organizeMenuPrivilegeTable(
            const std::vector<ParlexMenuPrivilege> &list,
            const std::function<bool(const ParlexMenuPrivilege &)> &checked);
    void organizeChannelPrivilegeList(const std::vector<ParlexChannelPrivilege> &kinds);
    bool organizeDeviceTree(bool updateOnly);
    // The person tree from the granting side's libraries (privilege = its mask), plus the
    // temporary library when `tempPrivilege` is not -1; `restored` (library code -> mask) sets
    // the boxes of an edited role or user.
    void organizePersonGroupTree(QVector<Node> nodes, int tempPrivilege,
                                 const QMap<QString, int> *restored);
    void clearAll();

    // ---- save ----
    std::vector<int> checkedMenuIds() const;
    PrivilegeRules::RequestMap channelRequest() const;
    // Rows whose View box is checked, plus the temporary library entry {tempLibraryId, mask}.
    std::vector<ST_MSGPersonGroupIDInfo> personGroupList(int tempLibraryId) const;
    int checkedMenuCount() const { return m_nCheckedCount; }
    int menuTotal() const;

    void connectSignals();
    void disconnectSignals();

    // Form parts (tests and the editors' tab texts).
    QTabWidget *tabWidget = nullptr;
    QCheckBox *checkBoxSelectAll = nullptr;
    QTableWidget *menuTableWidget = nullptr;
    QLabel *labelFunction = nullptr;
    QListWidget *listWidgetChannelPrivilege = nullptr;
    QLabel *labelCamera = nullptr;
    KtTreeView *devTreeView = nullptr;
    QCheckBox *checkBoxPersonSelectAll = nullptr;
    QTreeWidget *treeWidgetPersonGroup = nullptr;

    PersonGroupCheckbox *personBox(const QString &code, int column) const;

public slots:
    void slotMenuPrivalegeChanged(QTableWidgetItem *item);
    void checkBoxChanged(int state);
    void slotChannelPrivilegeChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void stateChangedItems(const QVector<Node> &nodes);
    void slotPersonGroupStateChanged(bool clicked);
    void PerGroupCheckBoxChanged(int state);

private:
    int currentKind() const;
    void createPersonGroupItems(const QVector<Node> &nodes);
    QVector<Node> buildDeviceNodes(const std::vector<ParlexDevice> &devices,
                                   const std::map<int, std::vector<ParlexChannel>> &channels) const;

    bool m_forUser;
    bool m_connected = false;
    std::vector<ParlexMenuPrivilege> m_menuList;
    std::vector<ParlexMenuPrivilege> m_loginMenus;
    std::vector<int> m_shownIndexes;
    std::vector<int> m_hiddenCheckedIds; // user editor: type-3 functions the user keeps
    int m_nCheckedCount = 0;
    PrivilegeRules::KindMap m_kindMap;
    PrivilegeRules::WorkingMap m_working;
    std::vector<int> m_shownChannels;
    std::vector<ParlexDevice> m_devices;
    std::map<int, std::vector<ParlexChannel>> m_channels;
    QString m_orgaCode;
    QMap<QString, QTreeWidgetItem *> m_itemIndex;
    QMap<QTreeWidgetItem *, QMap<int, PersonGroupCheckbox *>> m_rowIndex;
    QList<QTreeWidgetItem *> m_rowOrder;
};

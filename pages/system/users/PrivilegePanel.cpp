/*
 * Shows and collects the rights of a role or user on three tabs: menus, channels and person
 * libraries. Fill methods build the tabs, slots keep dependent boxes in step, and checkedMenuIds,
 * channelRequest and personGroupList read the result. The device tree shows one channel kind at a
 * time, so the rights of all kinds are kept in m_working: ticking writes there, and choosing
 * another kind repaints the ticks from it. Slots change boxes that would trigger other slots, so
 * such changes run between disconnectSignals and connectSignals, with m_connected recording the
 * state.
 */
#include "pages/system/users/PrivilegePanel.h"

#include "app/events/NestedEventLoop.h"
#include "pages/system/users/UsersUi.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/system/users/PersonGroupCheckbox.h"
#include "serverlink/ZrpClient.h"
#include "widgets/tree/KtTreeView.h"

#include <algorithm>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using users_ui::makeButton;
using users_ui::makeEdit;
using users_ui::makeLabel;
using users_ui::shown;
using users_ui::tk;

namespace {

// Both arrays are indexed by the person tab's column, 1 to 4, and must keep the same order: column
// 3 pairs TK_Delete with MaskDelete. Entry 0 only fills the place of the name column.
const char *const kRightKeys[] = {"", "TK_View", "TK_Add", "TK_Delete", "TK_Edit"};
const int kRightBits[] = {0, PrivilegeRules::MaskView, PrivilegeRules::MaskAdd,
                          PrivilegeRules::MaskDelete, PrivilegeRules::MaskEdit};

} // namespace

// Builds the tabs with empty titles; retranslateTexts sets them last, once the widgets it touches
// exist. forUser changes only object names here, and is kept for the menu table and the channel
// request.
PrivilegePanel::PrivilegePanel(bool forUser, QWidget *parent)
    : QWidget(parent)
    , m_forUser(forUser)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(tabWidget);

    auto *menuTab = new QWidget(tabWidget);
    menuTab->setObjectName(QStringLiteral("tab"));
    auto *menuLayout = new QVBoxLayout(menuTab);
    checkBoxSelectAll = new QCheckBox(menuTab);
    checkBoxSelectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
    menuLayout->addWidget(checkBoxSelectAll);
    menuTableWidget = new QTableWidget(menuTab);
    menuTableWidget->setObjectName(QStringLiteral("menuTableWidget"));
    menuTableWidget->setColumnCount(4);
    menuTableWidget->horizontalHeader()->hide();
    menuTableWidget->verticalHeader()->hide();
    menuTableWidget->setShowGrid(false);
    menuTableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    menuTableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    menuLayout->addWidget(menuTableWidget);
    tabWidget->addTab(menuTab, QString());

    auto *channelTab = new QWidget(tabWidget);
    channelTab->setObjectName(forUser ? QStringLiteral("tab1") : QStringLiteral("tab_3"));
    auto *channelLayout = new QHBoxLayout(channelTab);
    auto *left = new QVBoxLayout();
    labelFunction = new QLabel(channelTab);
    labelFunction->setObjectName(QStringLiteral("labelFunction"));
    left->addWidget(labelFunction);
    listWidgetChannelPrivilege = new QListWidget(channelTab);
    listWidgetChannelPrivilege->setObjectName(QStringLiteral("listWidgetChannelPrivilege"));
    left->addWidget(listWidgetChannelPrivilege);
    channelLayout->addLayout(left, 1);
    auto *right = new QVBoxLayout();
    labelCamera = new QLabel(channelTab);
    labelCamera->setObjectName(QStringLiteral("labelCamera"));
    right->addWidget(labelCamera);
    devTreeView = new KtTreeView(channelTab);
    devTreeView->setObjectName(forUser ? QStringLiteral("userDevTreeView")
                                       : QStringLiteral("roleDevTreeView"));
    devTreeView->setFocusPolicy(Qt::NoFocus);
    devTreeView->setShowToolTip(true);
    devTreeView->setCheckable(true);
    devTreeView->setDragEnabled(false);
    devTreeView->setMultiSelection(false);
    // Roles and users hold any number of cameras: lift the kit's one-camera check limit.
    devTreeView->setMaxCheckedCount(1000000);
    right->addWidget(devTreeView);
    channelLayout->addLayout(right, 2);
    tabWidget->addTab(channelTab, QString());

    auto *personTab = new QWidget(tabWidget);
    personTab->setObjectName(forUser ? QStringLiteral("tab2") : QStringLiteral("tab_4"));
    auto *personLayout = new QVBoxLayout(personTab);
    checkBoxPersonSelectAll = new QCheckBox(personTab);
    checkBoxPersonSelectAll->setObjectName(forUser ? QStringLiteral("checkBoxAllCheck")
                                                   : QStringLiteral("checkBoxPerGroupSelectAll"));
    personLayout->addWidget(checkBoxPersonSelectAll);
    treeWidgetPersonGroup = new QTreeWidget(personTab);
    treeWidgetPersonGroup->setObjectName(QStringLiteral("treeWidgetPersonGroup"));
    treeWidgetPersonGroup->setColumnCount(5);
    treeWidgetPersonGroup->setHeaderHidden(true);
    personLayout->addWidget(treeWidgetPersonGroup);
    tabWidget->addTab(personTab, QString());

    // This link is made once and disconnectSignals does not cut it, so changes the tree reports
    // reach m_working even while the other slots are off.
    connect(devTreeView, &KtTreeView::stateChangedItems, this, &PrivilegePanel::stateChangedItems);
    retranslateTexts();
}

void PrivilegePanel::retranslateTexts()
{
    tabWidget->setTabText(0, tk("TK_MenuPrivilege"));
    tabWidget->setTabText(1, tk("TK_ChannelPrivilege"));
    tabWidget->setTabText(2, tk("TK_PersonPrivilege"));
    checkBoxSelectAll->setText(tk("TK_SelectAll"));
    checkBoxPersonSelectAll->setText(tk("TK_SelectAll"));
    labelFunction->setText(tk("TK_Function"));
    labelCamera->setText(tk("TK_VideoCamera"));
}

void PrivilegePanel::setGrantingChannels(const std::vector<ParlexDevice> &devices,
                                         const std::map<int, std::vector<ParlexChannel>> &channels)
{
    m_devices = devices;
    m_channels = channels;
}

void PrivilegePanel::connectSignals()
{
    // A second connect would make Qt call each slot twice per change.
    if (m_connected)
        return;
    m_connected = true;
    connect(menuTableWidget, &QTableWidget::itemChanged, this,
            &PrivilegePanel::slotMenuPrivalegeChanged);
    connect(checkBoxSelectAll, &QCheckBox::stateChanged, this, &PrivilegePanel::checkBoxChanged);
    connect(listWidgetChannelPrivilege, &QListWidget::currentItemChanged, this,
            &PrivilegePanel::slotChannelPrivilegeChanged);
    connect(checkBoxPersonSelectAll, &QCheckBox::stateChanged, this,
            &PrivilegePanel::PerGroupCheckBoxChanged);
}

// Cuts every link from these four widgets to the panel. The boxes in the library rows stay
// connected, so slotPersonGroupStateChanged still runs while signals are off.
void PrivilegePanel::disconnectSignals()
{
    m_connected = false;
    disconnect(menuTableWidget, nullptr, this, nullptr);
    disconnect(checkBoxSelectAll, nullptr, this, nullptr);
    disconnect(listWidgetChannelPrivilege, nullptr, this, nullptr);
    disconnect(checkBoxPersonSelectAll, nullptr, this, nullptr);
}

// The row indexes hold plain pointers to items that the person tree deletes on clear, so they are
// emptied with it.
void PrivilegePanel::clearAll()
{
    devTreeView->clear();
    treeWidgetPersonGroup->clear();
    m_itemIndex.clear();
    m_rowIndex.clear();
    m_rowOrder.clear();
}

// ---- menus ----

int PrivilegePanel::menuTotal() const
{
    return int(m_shownIndexes.size());
}

// Fills the table from list and ticks the menus for which checked returns true. Cell k is placed
// by menuRow(k) and menuColumn(k), the pair the other methods use to find it, and carries its menu
// id in UserRole + 1.
void PrivilegePanel::organizeMenuPrivilegeTable(
        const std::vector<ParlexMenuPrivilege> &list,
        const std::function<bool(const ParlexMenuPrivilege &)> &checked)
{
    menuTableWidget->clear();
    m_nCheckedCount = 0;
    m_menuList = list;
    // Type-3 functions have no card (the server list reached from the configuration pages
    // shares its name with the server page): neither editor shows them, and the user editor
    // keeps those the user has.
    m_shownIndexes = PrivilegeRules::shownMenuIndexes(list, true);
    m_hiddenCheckedIds.clear();
    if (m_forUser)
        for (const ParlexMenuPrivilege &m : list)
            if (m.get_menu_privilege_type() == 3 && checked(m))
                m_hiddenCheckedIds.push_back(m.get_id());
    menuTableWidget->setRowCount(PrivilegeRules::menuRowCount(int(list.size())));
    for (int k = 0; k < int(m_shownIndexes.size()); ++k) {
        const ParlexMenuPrivilege &m = list[size_t(m_shownIndexes[size_t(k)])];
        auto *item = new QTableWidgetItem(shown(m.get_menu_privilege_name()));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const bool on = checked(m);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole + 1, m.get_id());
        menuTableWidget->setItem(PrivilegeRules::menuRow(k), PrivilegeRules::menuColumn(k), item);
        if (on)
            ++m_nCheckedCount;
    }
    // Callers need the signals off: clearing a ticked select-all box would otherwise run
    // checkBoxChanged and untick the cells just filled. The second test keeps the box clear when
    // there are no menus, where 0 == 0 would tick it.
    checkBoxSelectAll->setChecked(m_nCheckedCount == menuTotal() && menuTotal() > 0);
}

// Starts with the ticked type-3 ids, which have no cell, so they are not lost from the result.
// Hidden id 9 with cells 2 and 5 ticked gives 9, 2, 5.
std::vector<int> PrivilegePanel::checkedMenuIds() const
{
    std::vector<int> ids = m_hiddenCheckedIds;
    for (int k = 0; k < menuTotal(); ++k) {
        const QTableWidgetItem *item =
                menuTableWidget->item(PrivilegeRules::menuRow(k), PrivilegeRules::menuColumn(k));
        if (item && item->checkState() != Qt::Unchecked)
            ids.push_back(item->data(Qt::UserRole + 1).toInt());
    }
    return ids;
}

// Signals stay off until the end. Setting a linked cell would otherwise re-enter this slot, and
// clearing the select-all box would run checkBoxChanged and untick the whole table.
void PrivilegePanel::slotMenuPrivalegeChanged(QTableWidgetItem *item)
{
    disconnectSignals();
    bool ok = false;
    const int id = item ? item->data(Qt::UserRole + 1).toInt(&ok) : 0;
    if (ok) {
        const Qt::CheckState state =
                item->checkState() == Qt::Checked ? Qt::Checked : Qt::Unchecked;
        // The link is the code of the matching entry in m_loginMenus: id 3 with code "7" makes
        // cell 7 take the state of cell 3. Only the changed cell's code is read, so links are not
        // followed further, and ticking cell 7 goes by its own code.
        const auto own =
                std::find_if(m_loginMenus.begin(), m_loginMenus.end(),
                             [id](const ParlexMenuPrivilege &m) { return m.get_id() == id; });
        if (own != m_loginMenus.end()) {
            // Linked cells follow the cell that changed.
            const int linked = QString::fromStdString(own->get_code()).toInt();
            for (int k = 0; k < menuTotal(); ++k) {
                QTableWidgetItem *other = menuTableWidget->item(PrivilegeRules::menuRow(k),
                                                                PrivilegeRules::menuColumn(k));
                if (other && other != item && other->data(Qt::UserRole + 1).toInt() == linked &&
                    linked != id)
                    other->setCheckState(state);
            }
        }
        // Counted afresh, because a linked cell may have changed along with this one.
        int count = 0;
        for (int k = 0; k < menuTotal(); ++k) {
            const QTableWidgetItem *cell = menuTableWidget->item(PrivilegeRules::menuRow(k),
                                                                 PrivilegeRules::menuColumn(k));
            if (cell && cell->checkState() != Qt::Unchecked)
                ++count;
        }
        m_nCheckedCount = count;
        checkBoxSelectAll->setChecked(m_nCheckedCount == menuTotal());
    }
    organizeDeviceTree(true);
    connectSignals();
}

// Only the cell link is cut; otherwise each setCheckState would run slotMenuPrivalegeChanged and
// refresh the device tree. m_connected is left alone and decides whether the link returns, so a
// call made while signals are off does not connect it.
void PrivilegePanel::checkBoxChanged(int state)
{
    disconnect(menuTableWidget, &QTableWidget::itemChanged, this,
               &PrivilegePanel::slotMenuPrivalegeChanged);
    for (int k = 0; k < menuTotal(); ++k)
        if (QTableWidgetItem *item = menuTableWidget->item(PrivilegeRules::menuRow(k),
                                                           PrivilegeRules::menuColumn(k)))
            item->setCheckState(state != 0 ? Qt::Checked : Qt::Unchecked);
    m_nCheckedCount = state != 0 ? menuTotal() : 0;
    if (m_connected)
        connect(menuTableWidget, &QTableWidget::itemChanged, this,
                &PrivilegePanel::slotMenuPrivalegeChanged);
}

// ---- channel kinds and the device tree ----

void PrivilegePanel::organizeChannelPrivilegeList(const std::vector<ParlexChannelPrivilege> &kinds)
{
    listWidgetChannelPrivilege->clear();
    m_kindMap.clear();
    // Type 1 kinds are listed before type 2, and other types are left out. A repeated id gets one
    // row under the name met first, while m_kindMap keeps the entry met last.
    for (int type : {1, 2}) {
        for (const ParlexChannelPrivilege &kind : kinds) {
            if (kind.get_type() != type)
                continue;
            const bool known = m_kindMap.count(kind.get_id()) > 0;
            m_kindMap[kind.get_id()] = kind;
            if (known)
                continue;
            auto *row = new QListWidgetItem(shown(kind.get_name()), listWidgetChannelPrivilege);
            row->setData(Qt::UserRole + 1, kind.get_id());
        }
    }
    if (listWidgetChannelPrivilege->count() > 0)
        listWidgetChannelPrivilege->setCurrentRow(0);
}

// Gives the id of the selected kind, or -1 when no row is current, which organizeDeviceTree treats
// as every channel ticked.
int PrivilegePanel::currentKind() const
{
    const QListWidgetItem *row = listWidgetChannelPrivilege->currentItem();
    return row ? row->data(Qt::UserRole + 1).toInt() : -1;
}

// Makes a flat node list whose uids carry the position: device 12 in group 001 gets 001#12 and its
// channel 34 gets 001#12#34. Devices with an unknown group or no channel entry are left out. The
// channel state means ticked here, as set by organizeDeviceTree.
QVector<Node> PrivilegePanel::buildDeviceNodes(
        const std::vector<ParlexDevice> &devices,
        const std::map<int, std::vector<ParlexChannel>> &channels) const
{
    ZrpClient *client = ZrpClient::instance();
    QVector<Node> nodes;
    for (const ParlexDevice &device : devices) {
        const ParlexGroup *orga = client->getOrgaById(device.get_group_id());
        const auto found = channels.find(device.get_id());
        if (!orga || found == channels.end())
            continue;
        const QString deviceUid = QString::fromStdString(orga->get_group_code()) +
                QLatin1Char('#') + QString::number(device.get_id());
        const int type = device.get_device_type_id();
        const std::vector<ParlexChannel> &list = found->second;
        // An IPC with one channel becomes a single node with the device's uid, name and type but
        // the channel's id. Readers of node.id must therefore look at the type, and
        // stateChangedItems and channelRequest pass isIPCDeviceType along.
        if (ZrpClient::isIPCDeviceType(type) && list.size() == 1) {
            Node node;
            node.id = list.front().get_id();
            node.uid = deviceUid;
            node.name = QString::fromStdString(device.get_device_name());
            node.type = type;
            node.iconPath = ZrpClient::getNodeIconPath(type, device.get_device_state());
            node.checked = list.front().get_channel_state() == 1;
            nodes.append(node);
            continue;
        }
        Node deviceNode;
        deviceNode.id = device.get_id();
        deviceNode.uid = deviceUid;
        deviceNode.name = QString::fromStdString(device.get_device_name());
        deviceNode.type = type;
        deviceNode.count = int(list.size());
        deviceNode.iconPath = ZrpClient::getNodeIconPath(type, device.get_device_state());
        // A device is ticked only if all its channels are: states 1, 1, 0 leave it clear. An empty
        // list starts at false, since the loop alone would leave it ticked.
        bool all = !list.empty();
        for (const ParlexChannel &c : list)
            all = all && c.get_channel_state() == 1;
        deviceNode.checked = all;
        nodes.append(deviceNode);
        for (const ParlexChannel &c : list) {
            Node node;
            node.id = c.get_id();
            node.uid = deviceUid + QLatin1Char('#') + QString::number(c.get_id());
            node.name = QString::fromStdString(c.get_channel_name());
            node.type = c.get_channel_type_id();
            node.iconPath = ZrpClient::getNodeIconPath(node.type, 1);
            node.checked = c.get_channel_state() == 1;
            nodes.append(node);
        }
    }
    return nodes;
}

// Selects the devices of the chosen organization, marks their channels for the current kind and
// hands the nodes to the tree. With updateOnly it changes ticks on existing nodes; otherwise it
// appends organizations and devices, so the caller clears the tree first. It returns false only
// when no organization is set, and true even if no device was found.
bool PrivilegePanel::organizeDeviceTree(bool updateOnly)
{
    ZrpClient *client = ZrpClient::instance();
    if (!updateOnly) {
        const QVector<Node> orgas = client->getOrgaUserNodes();
        if (!orgas.isEmpty())
            devTreeView->appendItemData(orgas);
    }
    // On a full build the organization nodes are already in the tree at this point and stay there
    // without devices.
    if (m_orgaCode.isEmpty()) {
        qDebug() << "organizeDeviceTree failed! mis groud id";
        return false;
    }
    const int kind = currentKind();
    m_shownChannels.clear();
    std::vector<ParlexDevice> kept;
    std::map<int, std::vector<ParlexChannel>> keptChannels;
    int handled = 0;
    // The loop lets the event loop run, and a reply arriving then may refill the panel's
    // devices and channels: walk copies.
    const std::vector<ParlexDevice> devices = m_devices;
    const auto channelsByDevice = m_channels;
    for (const ParlexDevice &device : devices) {
        const ParlexGroup *orga = client->getOrgaById(device.get_group_id());
        if (!orga) {
            qCritical() << "organizeDeviceTree failed! mis orga info " << device.get_id();
            continue;
        }
        // Devices of the selected organization and of its sub-organizations only.
        if (!PrivilegeRules::inSubtree(QString::fromStdString(orga->get_group_code()), m_orgaCode))
            continue;
        const auto found = channelsByDevice.find(device.get_id());
        if (found == channelsByDevice.end()) {
            qDebug() << "organizeDeviceTree device miss channel" << device.get_id();
            continue;
        }
        std::vector<ParlexChannel> copies;
        for (ParlexChannel channel : found->second) {
            m_shownChannels.push_back(channel.get_id());
            // m_working lists the kinds held per channel. With kind 2 selected, a channel holding
            // 1 and 2 gets state 1, while one holding only 1, or missing from the map, gets 0.
            bool on = kind == -1;
            const auto held = m_working.find(channel.get_id());
            if (kind != -1 && held != m_working.end())
                for (const ParlexChannelPrivilege &p : held->second)
                    on = on || p.get_id() == kind;
            channel.set_channel_state(on ? 1 : 0);
            copies.push_back(channel);
            // Events are processed after every 50th channel, counted across devices, so a long
            // list does not block the window.
            if (++handled % 50 == 0)
                NestedEventLoop::processEvents();
        }
        if (copies.empty())
            continue;
        kept.push_back(device);
        keptChannels[device.get_id()] = copies;
    }
    const QVector<Node> nodes = buildDeviceNodes(kept, keptChannels);
    if (nodes.isEmpty())
        qCritical() << "organizeDeviceTree miss device!";
    else if (updateOnly)
        devTreeView->updateItemCheckState(nodes);
    else
        devTreeView->appendItemData(nodes);
    QStringList codes;
    client->getGroupCodes(codes);
    devTreeView->expandNodes(codes);
    // With no kinds listed a tick would have no kind to belong to, so the tree is disabled.
    const bool any = listWidgetChannelPrivilege->count() > 0;
    devTreeView->setTreeEnabled(any);
    devTreeView->setEnabled(any);
    return true;
}

void PrivilegePanel::slotChannelPrivilegeChanged(QListWidgetItem *, QListWidgetItem *)
{
    // Only the ticks differ between kinds, so the nodes stay. Ticks made for the previous kind
    // were passed to m_working by stateChangedItems as they changed.
    organizeDeviceTree(true);
}

void PrivilegePanel::stateChangedItems(const QVector<Node> &nodes)
{
    PrivilegeRules::applyTreeChecks(nodes, currentKind(), m_kindMap, m_working,
                                    &ZrpClient::isIPCDeviceType);
}

PrivilegeRules::RequestMap PrivilegePanel::channelRequest() const
{
    std::vector<int> listed;
    for (int i = 0; i < listWidgetChannelPrivilege->count(); ++i)
        listed.push_back(listWidgetChannelPrivilege->item(i)->data(Qt::UserRole + 1).toInt());
    QVector<Node> nodes;
    devTreeView->getAllItemData(nodes);
    // Sorting by uid puts a device right before its own channels, as in 001#12, 001#12#34,
    // 001#120, because # sorts before the digits.
    std::sort(nodes.begin(), nodes.end(),
              [](const Node &a, const Node &b) { return a.uid < b.uid; });
    const auto &channels = m_channels;
    return PrivilegeRules::assembleChannelRequest(m_shownChannels, listed, currentKind(), nodes,
                                                  m_working, m_forUser, &ZrpClient::isIPCDeviceType,
                                                  [&channels](int deviceId) {
                                                      // Looks in all of m_channels, not only in the shown
                                                      // subtree; an unknown device gives an empty list.
                                                      std::vector<int> ids;
                                                      const auto it = channels.find(deviceId);
                                                      if (it != channels.end())
                                                          for (const ParlexChannel &c : it->second)
                                                              ids.push_back(c.get_id());
                                                      return ids;
                                                  });
}

// ---- person libraries ----

void PrivilegePanel::createPersonGroupItems(const QVector<Node> &nodes)
{
    // Only the indexes are reset. Rows of an earlier fill stay in the tree unless clearAll has
    // removed them.
    m_itemIndex.clear();
    m_rowIndex.clear();
    m_rowOrder.clear();
    for (const Node &node : nodes) {
        QTreeWidgetItem *parentItem = nullptr;
        // A three-character code or a topLevel node starts a root row. Other codes look for a
        // parent among rows already made, so parents must precede their children in nodes; without
        // a match the row becomes a root too.
        if (node.uid.size() != 3 && !node.topLevel) {
            if (node.uid.split(QLatin1Char('#')).size() > 1)
                continue; // no row for such a code
            const QString parent = PrivilegeRules::parentCode(
                    node.uid, [this](const QString &c) { return m_itemIndex.contains(c); });
            parentItem = m_itemIndex.value(parent, nullptr);
        }
        auto *item = parentItem ? new QTreeWidgetItem(parentItem)
                                : new QTreeWidgetItem(treeWidgetPersonGroup);
        item->setText(0, node.name);
        item->setData(0, Qt::UserRole, QVariant::fromValue(node));
        m_itemIndex.insert(node.uid, item);
        m_rowOrder.append(item);
        const bool temp = node.uid == PrivilegeRules::TempLibraryCode;
        QMap<int, PersonGroupCheckbox *> boxes;
        for (int column = 1; column <= 4; ++column) {
            if (temp && (column == 2 || column == 3))
                continue;
            auto *box = new PersonGroupCheckbox(tk(kRightKeys[column]));
            // A box that is not allowed stays disabled. The range test matters for values such as
            // -1, whose bits are all set and would otherwise pass as full rights.
            box->allowed = (node.privilege >= 1 && node.privilege <= 15) &&
                    (node.privilege & kRightBits[column]) != 0;
            box->setEnabled(box->allowed);
            box->column = column;
            box->item = item;
            connect(box, &QCheckBox::toggled, this, &PrivilegePanel::slotPersonGroupStateChanged);
            // The temporary library has only View and Edit, so Edit is drawn in tree column 2
            // beside View. box->column and the key in boxes stay 4, so lookups by right still
            // work. The tree takes ownership of the box.
            treeWidgetPersonGroup->setItemWidget(item, temp && column == 4 ? 2 : column, box);
            boxes.insert(column, box);
        }
        m_rowIndex.insert(item, boxes);
    }
}

// A tempPrivilege of -1 means no row for the temporary library; otherwise it is added last.
// restored maps library codes to masks: null leaves the new boxes clear, and a library missing
// from the map counts as mask 0.
void PrivilegePanel::organizePersonGroupTree(QVector<Node> nodes, int tempPrivilege,
                                             const QMap<QString, int> *restored)
{
    if (tempPrivilege != -1) {
        Node temp;
        temp.uid = PrivilegeRules::TempLibraryCode;
        temp.name = tk("TK_TempLib");
        temp.id = 0;
        temp.privilege = tempPrivilege;
        nodes.append(temp);
    }
    createPersonGroupItems(nodes);
    if (restored) {
        // Boxes follow their own library's mask, found by code.
        for (QTreeWidgetItem *item : qAsConst(m_rowOrder)) {
            const Node node = item->data(0, Qt::UserRole).value<Node>();
            const int mask = restored->value(node.uid, 0);
            const QMap<int, PersonGroupCheckbox *> boxes = m_rowIndex.value(item);
            for (int column = 1; column <= 4; ++column) {
                PersonGroupCheckbox *box = boxes.value(column, nullptr);
                if (!box)
                    continue;
                const bool bit = mask >= 1 && mask <= 15 && (mask & kRightBits[column]) != 0;
                // Each box that becomes ticked emits toggled, so slotPersonGroupStateChanged
                // brings the select-all box into step during the restore.
                box->setChecked(box->allowed && bit);
            }
        }
    }
    // Rights other than View follow their row's View box.
    for (QTreeWidgetItem *item : qAsConst(m_rowOrder)) {
        // createPersonGroupItems enables every allowed box, so this pass is needed even when
        // nothing was restored, to disable the other rights on rows whose View is clear.
        const QMap<int, PersonGroupCheckbox *> boxes = m_rowIndex.value(item);
        const PersonGroupCheckbox *view = boxes.value(1, nullptr);
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            if (it.key() != 1)
                it.value()->setEnabled(it.value()->allowed && view && view->isChecked());
    }
    if (!nodes.isEmpty()) {
        treeWidgetPersonGroup->expandAll();
        treeWidgetPersonGroup->resizeColumnToContents(0);
        if (treeWidgetPersonGroup->columnWidth(0) < 150)
            treeWidgetPersonGroup->setColumnWidth(0, 150);
    }
}

// Gives null for an unknown code and for a right without a box, such as column 2 of the temporary
// library.
PersonGroupCheckbox *PrivilegePanel::personBox(const QString &code, int column) const
{
    QTreeWidgetItem *item = m_itemIndex.value(code, nullptr);
    return item ? m_rowIndex.value(item).value(column, nullptr) : nullptr;
}

// Clearing View also clears and disables the row's other rights, while ticking it only enables the
// allowed ones. Signals are off meanwhile, because clearing the select-all box would otherwise run
// PerGroupCheckBoxChanged and untick every library.
void PrivilegePanel::slotPersonGroupStateChanged(bool clicked)
{
    auto *box = qobject_cast<PersonGroupCheckbox *>(sender());
    if (!box)
        return;
    // The setChecked(false) below re-enters this slot for the other boxes. Those inner calls find
    // m_connected false and leave the signals off, so only the outermost call restores them.
    const bool wasConnected = m_connected;
    disconnectSignals();
    if (box->column == 1) {
        const QMap<int, PersonGroupCheckbox *> boxes = m_rowIndex.value(box->item);
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
            if (it.key() == 1)
                continue;
            if (clicked) {
                it.value()->setEnabled(it.value()->allowed);
            } else {
                it.value()->setChecked(false);
                it.value()->setEnabled(false);
            }
        }
    }
    if (clicked) {
        // Counts over all rows: with 6 boxes allowed, 5 ticked clear the select-all box and 6 tick
        // it.
        int checked = 0;
        int allowed = 0;
        for (const auto &boxes : qAsConst(m_rowIndex))
            for (const PersonGroupCheckbox *b : boxes) {
                checked += b->isChecked() ? 1 : 0;
                allowed += b->allowed ? 1 : 0;
            }
        checkBoxPersonSelectAll->setChecked(checked == allowed);
    } else {
        checkBoxPersonSelectAll->setChecked(false);
    }
    if (wasConnected)
        connectSignals();
}

// Boxes come in column order, so View changes first and its slot enables or clears the rest of the
// row. While ticking, that slot may clear the select-all box midway; the loop goes by state, and
// the last box to become ticked sets it again.
void PrivilegePanel::PerGroupCheckBoxChanged(int state)
{
    for (QTreeWidgetItem *item : qAsConst(m_rowOrder))
        for (PersonGroupCheckbox *box : m_rowIndex.value(item))
            if (box->allowed)
                box->setChecked(state != 0);
}

// Lists the libraries that have View, then always one entry for the temporary library, even with
// mask 0. Its row carries id 0, so tempLibraryId replaces it. If library 4 has View and library 6
// nothing, the result holds 4 and tempLibraryId.
std::vector<ST_MSGPersonGroupIDInfo> PrivilegePanel::personGroupList(int tempLibraryId) const
{
    std::vector<ST_MSGPersonGroupIDInfo> list;
    int tempMask = 0;
    for (QTreeWidgetItem *item : m_rowOrder) {
        const Node node = item->data(0, Qt::UserRole).value<Node>();
        const QMap<int, PersonGroupCheckbox *> boxes = m_rowIndex.value(item);
        auto on = [&boxes](int column) {
            const PersonGroupCheckbox *b = boxes.value(column, nullptr);
            return b && b->isChecked();
        };
        const int mask = PrivilegeRules::calcPersonGroupPrivilege(on(1), on(2), on(3), on(4));
        if (node.uid == PrivilegeRules::TempLibraryCode) {
            tempMask = mask;
            continue;
        }
        if (!(mask & PrivilegeRules::MaskView))
            continue; // not sent without View
        ST_MSGPersonGroupIDInfo entry;
        entry.person_group_id = node.id;
        entry.privilege_mask = mask;
        list.push_back(entry);
    }
    ST_MSGPersonGroupIDInfo temp;
    temp.person_group_id = tempLibraryId;
    temp.privilege_mask = tempMask;
    list.push_back(temp);
    return list;
}

#include "moc_PrivilegePanel.cpp"

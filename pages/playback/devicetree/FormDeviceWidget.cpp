/*
 * Shows the device tree of the playback page and turns check changes into signals that add or
 * remove channels. setTreeCheckable fills the tree and makes the connections, so it has to be
 * called before checks are reported. After that, slot_selectedItems compares the checked channels
 * with m_vecChannelId, the set last accepted, and emits the difference. The split mode sets the
 * limit in m_nMaxChecked, and a check that goes past it is undone. The tree is disabled when
 * channels are added and stays so until slot_treeEnabled is called.
 */
#include "pages/playback/devicetree/FormDeviceWidget.h"

#include "serverlink/ZrpClient.h"
#include "widgets/tree/KtTreeView.h"

#include <QDebug>
#include <QEvent>
#include <QModelIndex>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The channel privilege that lets a user play recordings back.
const int kPlaybackPrivilege = 2;
// Device list filter: every device except those that record nothing to play back.
const int kPlaybackDeviceFilter = 14;

} // namespace

FormDeviceWidget::FormDeviceWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormDeviceWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pTreeView = new KtTreeView(this);
    m_pTreeView->setObjectName(QStringLiteral("treeView"));
    m_pLayout->addWidget(m_pTreeView);
    // Pressed comes before the tree toggles the item on release.
    connect(m_pTreeView, &QAbstractItemView::pressed, this, &FormDeviceWidget::rememberPressed);
    // Clicked comes after the tree's own handling of the click: the press is used up.
    connect(m_pTreeView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &) { m_pressedDevice = Node(); });
}

void FormDeviceWidget::rememberPressed(const QModelIndex &index)
{
    // Cleared first, so that a press on anything but a device with several channels forgets the
    // previous one.
    m_pressedDevice = Node();
    const QVariant value = index.data(Node::DataRole);
    if (!value.canConvert<Node>())
        return;
    const Node node = value.value<Node>();
    // One '#' marks a device uid, such as "1#2". A camera that stands for its own channel is left
    // out, because its check cannot be cut short.
    if (node.uid.count(QLatin1Char('#')) == 1 && !isChannelNode(node))
        m_pressedDevice = node;
}

// Tells whether the limit stopped a device's check halfway: the click added channels, yet one
// under the pressed device is still unchecked.
bool FormDeviceWidget::deviceCheckCutByLimit(const QVector<int> &added) const
{
    if (m_pressedDevice.uid.isEmpty() || added.isEmpty())
        return false;
    QVector<Node> all;
    m_pTreeView->getAllItemData(all);
    // The closing '#' keeps device "1#2" from matching the channels of "1#20".
    const QString prefix = m_pressedDevice.uid + QLatin1Char('#');
    for (const Node &node : qAsConst(all))
        if (node.uid.startsWith(prefix) && isChannelNode(node) && !node.checked)
            return true;
    return false;
}

// Maps a split mode to the number of channels that may be checked; an unlisted mode allows one.
int FormDeviceWidget::maxCheckedOfLayoutMode(int mode)
{
    switch (mode) {
    case 1:
        return 4;
    case 5:
        return 9;
    case 6:
        return 16;
    case 12:
        return 2;
    default:
        return 1;
    }
}

// A uid of three parts, such as "1#2#3", is a channel. A camera device with at most one channel is
// treated as that channel.
bool FormDeviceWidget::isChannelNode(const Node &node)
{
    if (node.uid.split(QLatin1Char('#')).size() == 3)
        return true;
    return ZrpClient::isIPCDeviceType(node.type) && node.count <= 1;
}

// Returns 0 when the node has no channel in the cache; slot_selectedItems skips such nodes.
int FormDeviceWidget::channelIdOf(const Node &node)
{
    // The node's record points into the cache; read the channel again by id so a node that
    // outlived its channel is never dereferenced.
    if (!node.record || node.id <= 0)
        return 0;
    const ParlexChannel *channel = ZrpClient::instance()->getChannelById(node.id);
    return channel ? channel->get_id() : 0;
}

QVector<Node> FormDeviceWidget::playbackNodes(const std::vector<ParlexDevice> &devices) const
{
    QVector<Node> nodes;
    ZrpClient::instance()->initDeviceTree(devices, ZrpClient::instance()->getChannelList(),
                                          kPlaybackPrivilege, nodes);
    // slot_resetNodesChecked relies on these cleared flags to uncheck the whole tree.
    for (Node &node : nodes)
        node.checked = false;
    return nodes;
}

void FormDeviceWidget::uncheckNodes(const QVector<Node> &nodes)
{
    // Works on a copy, as the caller's nodes are const.
    QVector<Node> unchecked = nodes;
    for (Node &node : unchecked)
        node.checked = false;
    m_pTreeView->updateItemCheckState(unchecked);
}

void FormDeviceWidget::showEvent(QShowEvent *event)
{
    // Only the first show sets the limit to one. Hiding and showing the widget again keeps the
    // limit of the current split mode.
    if (m_bFirstShow) {
        m_bFirstShow = false;
        m_nMaxChecked = 1;
        m_pTreeView->setMaxCheckedCount(m_nMaxChecked);
    }
    QWidget::showEvent(event);
}

void FormDeviceWidget::changeEvent(QEvent *event)
{
    // Only a filled tree is refreshed; an empty one gets its texts when setTreeCheckable fills it.
    if (event->type() == QEvent::LanguageChange && !m_pTreeView->isEmpty()) {
        ZrpClient::instance()->fillOrgaCheckTree(m_pTreeView);
        ZrpClient::instance()->fillDeviceTree(m_pTreeView);
    }
    QWidget::changeEvent(event);
}

// Can be called again: the tree is cleared and refilled each time, while the connections are made
// once.
void FormDeviceWidget::setTreeCheckable(bool Checkable)
{
    ZrpClient *client = ZrpClient::instance();
    m_pTreeView->clear();
    m_pTreeView->setCheckable(Checkable);
    m_pTreeView->setShowToolTip(true);
    client->fillOrgaTree(m_pTreeView);

    std::vector<ParlexDevice> devices = client->getDevices();
    // Filters the local copy of the device list.
    client->filterDevices(devices, kPlaybackDeviceFilter);
    const QVector<Node> nodes = playbackNodes(devices);
    if (!nodes.isEmpty())
        m_pTreeView->appendItemData(nodes, true);

    QStringList codes;
    client->getGroupCodes(codes);
    m_pTreeView->expandNodes(codes);
    m_pTreeView->setDragEnabled(true);
    m_pTreeView->setMultiSelection(false);

    // Qt does not merge repeated connections, so without this guard a second call would make each
    // slot run twice per signal.
    if (m_bConnected)
        return;
    m_bConnected = true;
    connect(m_pTreeView, &KtTreeView::stateChangedItems, this,
            &FormDeviceWidget::slot_selectedItems);
    connect(m_pTreeView, &KtTreeView::checkedCountIsFull, this,
            &FormDeviceWidget::checkedCountIsFull);
    connect(client, &ZrpClient::signalDeviceInfoChanged, this,
            &FormDeviceWidget::slot_DeviceInfoChanged);
}

void FormDeviceWidget::setCheckedNodes(const QVector<Node> &nodes)
{
    // More channels than the split mode holds: the first ones are checked, the operator is
    // told that the rest did not fit.
    const int room = qMax(0, m_nMaxChecked - m_vecChannelId.size());
    m_pTreeView->setItemsChecked(nodes.mid(0, room));
    // The slot reads the checks back from the tree and ignores its argument, so passing the full
    // list does no harm.
    slot_selectedItems(nodes);
    if (nodes.size() > room)
        emit checkedCountIsFull();
}

void FormDeviceWidget::slot_recordChannelList(QVector<QString> channelUids)
{
    Q_UNUSED(channelUids)
}

// Works from the state of the whole tree, not from the nodes passed in. It first collects the
// checked channels, then refuses a change that breaks the limit, and last reports what was removed
// and added.
void FormDeviceWidget::slot_selectedItems(QVector<Node> nodes)
{
    Q_UNUSED(nodes)
    QVector<Node> all;
    m_pTreeView->getAllItemData(all);
    QVector<int> checked;
    QVector<Node> checkedNodes;
    for (const Node &node : qAsConst(all)) {
        if (!node.checked || !isChannelNode(node))
            continue;
        const int id = channelIdOf(node);
        if (id == 0) {
            qDebug() << "selected item with DeviceWidget is NULL!";
            continue;
        }
        // A channel shown by several nodes counts once, so it does not use up the limit twice.
        if (!checked.contains(id)) {
            checked.append(id);
            checkedNodes.append(node);
        }
    }

    // Channels the page checks itself (setCheckedNodes) beyond the limit are taken back like
    // a single channel past the limit.
    if (checked.size() > m_nMaxChecked) {
        QVector<Node> added;
        // Only channels not accepted before are unchecked. m_vecChannelId stays as it is and no
        // add or delete is emitted, so playing channels are not disturbed.
        for (int i = 0; i < checked.size(); ++i)
            if (!m_vecChannelId.contains(checked.at(i)))
                added.append(checkedNodes.at(i));
        uncheckNodes(added);
        m_pressedDevice = Node();
        emit checkedCountIsFull();
        return;
    }

    QVector<int> newlyChecked;
    QVector<Node> newlyCheckedNodes;
    for (int i = 0; i < checked.size(); ++i)
        if (!m_vecChannelId.contains(checked.at(i))) {
            newlyChecked.append(checked.at(i));
            newlyCheckedNodes.append(checkedNodes.at(i));
        }
    // The tree stops a device node's check at the limit and leaves the rest of its channels
    // out; such a click is refused as a whole, like a single channel past the limit.
    const bool cut = deviceCheckCutByLimit(newlyChecked);
    // Forgotten before either outcome, so that this press cannot affect the next change.
    m_pressedDevice = Node();
    if (cut) {
        uncheckNodes(newlyCheckedNodes);
        emit checkedCountIsFull();
        return;
    }

    // Blocks further clicks while the change is handled. If nothing is added, the tree is enabled
    // again below; otherwise it waits for slot_treeEnabled.
    if (!checked.isEmpty())
        m_pTreeView->setTreeEnabled(false);

    // Unchecking the last channel is reported as one clearAllChannel instead of a deleteChannel
    // with a list.
    if (checked.isEmpty() && !m_vecChannelId.isEmpty()) {
        emit clearAllChannel();
        m_vecChannelId.clear();
        m_pTreeView->setTreeEnabled(true);
        return;
    }

    QVector<int> removed = m_vecChannelId;
    QVector<int> added = checked;
    // Strikes out what both lists share. With {3, 5} accepted and {5, 8} checked, 3 remains as
    // removed and 8 as added. The loop runs backwards because remove(i) shifts the later entries.
    for (int i = added.size() - 1; i >= 0; --i) {
        const int at = removed.indexOf(added.at(i));
        if (at >= 0) {
            removed.remove(at);
            added.remove(i);
        }
    }
    // Removals are emitted before additions, so a directly connected receiver can drop old
    // channels before it takes new ones.
    if (!removed.isEmpty())
        emit deleteChannel(removed);
    if (!added.isEmpty()) {
        // Receivers get the new ids in ascending order, while m_vecChannelId keeps the order of
        // the tree.
        std::sort(added.begin(), added.end());
        emit addChannel(added);
    } else {
        m_pTreeView->setTreeEnabled(true);
    }
    // Stored after the signals, so a slot that runs during them still finds the previous list.
    m_vecChannelId = checked;
}

void FormDeviceWidget::slot_selectedLayoutMode(int p_nLayoutMode)
{
    // A new split mode keeps the channels that still fit: a channel playing in one window keeps
    // playing when the grid grows. Only those past the new limit are unchecked (and reported
    // removed), the last checked first.
    m_nMaxChecked = maxCheckedOfLayoutMode(p_nLayoutMode);
    m_pTreeView->setMaxCheckedCount(m_nMaxChecked);
    if (m_pTreeView->isEmpty() || m_vecChannelId.size() <= m_nMaxChecked)
        return;
    // Keeps the front of the list: with 6 channels and a new limit of 4, the last 2 are removed.
    const QVector<int> removed = m_vecChannelId.mid(m_nMaxChecked);
    // Shortened before the signal, so receivers already find the reduced list.
    m_vecChannelId.resize(m_nMaxChecked);
    QVector<Node> all;
    m_pTreeView->getAllItemData(all);
    QVector<Node> unchecked;
    for (const Node &node : qAsConst(all))
        if (isChannelNode(node) && removed.contains(channelIdOf(node)))
            unchecked.append(node);
    uncheckNodes(unchecked);
    if (m_vecChannelId.isEmpty())
        emit clearAllChannel();
    else
        emit deleteChannel(removed);
}

// Lifts the block that slot_selectedItems sets when it adds channels.
void FormDeviceWidget::slot_treeEnabled(bool p_bEnabled)
{
    m_pTreeView->setTreeEnabled(p_bEnabled);
}

void FormDeviceWidget::slot_resetNodesChecked()
{
    if (m_pTreeView->isEmpty())
        return;
    // The nodes from playbackNodes are all unchecked, so this clears every check they cover.
    m_pTreeView->updateItemCheckState(playbackNodes(ZrpClient::instance()->getDevices()));
    m_vecChannelId.clear();
    emit clearAllChannel();
}

// Unchecks one channel on request from outside, for example by its window. The tree and the
// accepted list are handled separately, so a channel without a node is still removed from the
// list.
void FormDeviceWidget::slot_cancelCheckedByChannelId(int p_nChannelId)
{
    QVector<Node> all;
    m_pTreeView->getAllItemData(all);
    for (const Node &node : qAsConst(all)) {
        if (isChannelNode(node) && channelIdOf(node) == p_nChannelId) {
            uncheckNodes({node});
            break;
        }
    }
    const int at = m_vecChannelId.indexOf(p_nChannelId);
    // A channel that was not accepted produces no signal.
    if (at < 0)
        return;
    m_vecChannelId.remove(at);
    emit deleteChannel({p_nChannelId});
}

// Moves the tree's selection to the camera of the chosen window. An empty uid only clears the
// selection.
void FormDeviceWidget::slot_winSelected(QString p_strChannelUID)
{
    m_pTreeView->clearSelection();
    if (p_strChannelUID.isEmpty())
        return;
    QVector<Node> all;
    m_pTreeView->getAllItemData(all);
    for (const Node &node : qAsConst(all)) {
        if (!ZrpClient::isIPCDeviceType(node.type) || node.count > 1)
            continue;
        const ParlexChannel *channel =
                node.record ? ZrpClient::instance()->getChannelById(node.id) : nullptr;
        if (!channel) {
            qDebug() << "channel is NULL";
            continue;
        }
        // The channel uid is not the tree uid, so the match is made on the channel and the
        // selection on the node.
        if (QString::fromStdString(channel->get_channel_uid()) == p_strChannelUID) {
            m_pTreeView->setCurrentIndexByUid(node.uid);
            return;
        }
    }
}

void FormDeviceWidget::slot_DeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType)
{
    ZrpClient *client = ZrpClient::instance();
    // The nodes are built from the cached device, not from the copy in the signal. A device must
    // therefore still be in the cache when its deletion is reported, or its nodes stay in the
    // tree.
    const ParlexDevice *cached = client->getDevicesById(device.get_id());
    if (!cached) {
        qInfo() << "slot_DeviceInfoChanged failed! device not find!"
                << QString::fromStdString(device.get_device_name());
        return;
    }
    const QVector<Node> nodes = playbackNodes({*cached});
    // Without playback nodes for this user there is nothing to add, remove or update.
    if (nodes.isEmpty())
        return;
    switch (operatorType) {
    case PARLEX_OPERATOR_ADD:
        m_pTreeView->appendItemData(nodes, true);
        break;
    case PARLEX_OPERATOR_DELETE:
        m_pTreeView->removeItemData(nodes);
        break;
    case PARLEX_OPERATOR_MODIFY:
        m_pTreeView->updateItemData(nodes);
        break;
    default:
        break;
    }
}

#include "moc_FormDeviceWidget.cpp"

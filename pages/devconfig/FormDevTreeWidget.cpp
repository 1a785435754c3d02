#include "pages/devconfig/FormDevTreeWidget.h"

#include "pages/devconfig/DevConfigNodes.h"
#include "pages/devconfig/DevConfigTr.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/KtTreeView.h"

#include <algorithm>
#include <QDebug>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QTimer>

using namespace dev_config_nodes;

namespace {

// Only channels for which the user holds the channel privilege with this id are listed.
constexpr int kPreviewPrivilege = 1;

} // namespace

bool FormDevTreeWidget::isHiddenDeviceType(int type)
{
    return type == 104 || type == 121;
}

FormDevTreeWidget::FormDevTreeWidget(QWidget *parent)
    : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormDevTreeWidget"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pTreeView = new KtTreeView(this);
    m_pTreeView->setObjectName(QStringLiteral("treeView"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(m_pTreeView->sizePolicy().hasHeightForWidth());
    m_pTreeView->setSizePolicy(policy);
    // The configuration area is wide; the tree keeps room for its names.
    setMinimumWidth(220);
    m_pLayout->addWidget(m_pTreeView);
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &FormDevTreeWidget::timerOutSlot);
    Node::registerMetaTypes();
}

void FormDevTreeWidget::connectSignals(bool on)
{
    ZrpClient *client = ZrpClient::instance();
    if (!on) {
        disconnect(m_pTreeView, &KtTreeView::treeItemClicked, this,
                   &FormDevTreeWidget::treeItemClickedSlot);
        disconnect(m_pTreeView, &KtTreeView::treeItemDoubleClicked, this,
                   &FormDevTreeWidget::treeItemDoubleClickedSlot);
        disconnect(client, &ZrpClient::signalDeviceInfoChanged, this,
                   &FormDevTreeWidget::deviceInfoChangedSlot);
        disconnect(client, &ZrpClient::signalOrgaInfoChanged, this,
                   &FormDevTreeWidget::orgaInfoChangedSlot);
        return;
    }
    connect(m_pTreeView, &KtTreeView::treeItemClicked, this,
            &FormDevTreeWidget::treeItemClickedSlot, Qt::UniqueConnection);
    connect(m_pTreeView, &KtTreeView::treeItemDoubleClicked, this,
            &FormDevTreeWidget::treeItemDoubleClickedSlot, Qt::UniqueConnection);
    connect(client, &ZrpClient::signalDeviceInfoChanged, this,
            &FormDevTreeWidget::deviceInfoChangedSlot, Qt::UniqueConnection);
    connect(client, &ZrpClient::signalOrgaInfoChanged, this,
            &FormDevTreeWidget::orgaInfoChangedSlot, Qt::UniqueConnection);
}

QVector<Node> FormDevTreeWidget::buildDeviceNodes(const std::vector<ParlexDevice> &devices,
                                                  bool dropHidden)
{
    QVector<Node> nodes;
    ZrpClient *client = ZrpClient::instance();
    client->initDeviceTree(devices, client->getChannelList(), kPreviewPrivilege, nodes);
    if (dropHidden) {
        nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                                   [](const Node &n) { return isHiddenDeviceType(n.type); }),
                    nodes.end());
    }
    return nodes;
}

void FormDevTreeWidget::loadTree()
{
    connectSignals(false);
    m_pTreeView->clear();
    m_pTreeView->setShowToolTip(true);
    ZrpClient *client = ZrpClient::instance();
    client->fillOrgaTree(m_pTreeView);
    const std::vector<ParlexDevice> devices = client->getDevices();
    const QVector<Node> nodes = buildDeviceNodes(devices, true);
    if (!nodes.isEmpty()) {
        m_pTreeView->appendItemData(nodes, true);
        emit showOrHideDevConfigAreaSignal(true, QString());
        selectNode(nodes.first(), QString());
        m_pTreeView->setCurrentItemByUid(nodes.first().uid);
        m_objCurrentNode = nodes.first();
    } else {
        // Marked hidden, so that a language change says it again in the new language.
        m_bAreaShown = false;
        m_nHideReason = 0;
        emit showOrHideDevConfigAreaSignal(false, devConfigTr("TK_NoDevice"));
    }
    QStringList codes;
    client->getGroupCodes(codes);
    m_pTreeView->expandNodes(codes);
    m_pTreeView->setDragEnabled(true);
    m_pTreeView->setMultiSelection(false);
    connectSignals(true);
}

void FormDevTreeWidget::showAbnormal()
{
    m_bAreaShown = false;
    m_nHideReason = 1;
    emit showOrHideDevConfigAreaSignal(false, devConfigTr("TK_DeviceAbnormal"));
    emit deviceErrorInfoSignal();
}

void FormDevTreeWidget::selectNode(const Node &node, const QString &tabName)
{
    if (node.type == Node::KindOrganization)
        return;
    // An item whose device another operator removed: the tree is rebuilt only on its next
    // show, so the item may still be listed here.
    if (!deviceOf(node)) {
        dropRemovedItem(node);
        return;
    }
    m_objCurrentNode = node;
    int kind = KindCamera;
    if (isChannelItem(node)) {
        const ParlexChannel *channel = channelOf(node);
        if (!isUsableState(channel->get_channel_state())) {
            showAbnormal();
            return;
        }
    } else {
        const ParlexDevice *device = deviceOf(node);
        if (!isUsableState(device->get_device_state())) {
            showAbnormal();
            return;
        }
        kind = ZrpClient::isRecorderDeviceType(device->get_device_type_id()) ? KindRecorder
                                                                             : KindInfoOnly;
    }
    emit deviceOrChannelConfigSignal(kind);
    if (!m_bAreaShown) {
        m_bAreaShown = true;
        emit showOrHideDevConfigAreaSignal(true, QString());
    }
    emit treeItemDoubleClickedSignal(node, tabName);
}

void FormDevTreeWidget::dropRemovedItem(const Node &node)
{
    qDebug() << "FormDevTreeWidget: item" << node.uid << "was removed meanwhile";
    // Over the page: the tree alone is too narrow for the note.
    QWidget *over = parentWidget() ? parentWidget() : this;
    KtMessageBoxFlowDownWidget::showMessage(devConfigTr("TK_ChosenDeviceRemoved"), over,
                                            KtMessageBoxFlowDownWidget::MessageWarning);
    // Once the click that chose it is over: the view makes the item under the pointer current
    // when the button is released.
    QTimer::singleShot(0, this, [this, node] {
        // A channel goes with its device: the device item ("org#device") and all under it.
        Node device = node;
        device.uid = node.uid.section(QLatin1Char('#'), 0, 1);
        m_pTreeView->removeItemData({device});
        if (device.uid != node.uid)
            m_pTreeView->removeItemData({node});
        // The item on screen stays the chosen one.
        m_pTreeView->setCurrentIndexByUid(m_objCurrentNode.uid);
    });
}

bool FormDevTreeWidget::selectDeviceByUid(const QString &deviceUid, const QString &tabName)
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexDevice *device = client->getDevicesByUid(deviceUid.toStdString());
    if (!device)
        return false;
    const int deviceId = device->get_id();
    const QVector<Node> nodes = buildDeviceNodes(client->getDevices(), false);
    if (nodes.isEmpty())
        return false;
    for (const Node &node : nodes) {
        const QStringList parts = node.uid.split(QLatin1Char('#'));
        bool ok = false;
        if (parts.size() != 2 || node.type == Node::KindOrganization ||
            parts.at(1).toInt(&ok, 10) != deviceId || !ok)
            continue;
        m_pTreeView->setCurrentIndexByUid(node.uid);
        emit deviceOrChannelConfigSignal(itemKind(node));
        selectNode(node, tabName);
    }
    return true;
}

void FormDevTreeWidget::selectChannel()
{
    if (m_objPendingChannel.treeUid.isEmpty())
        return;
    m_pTreeView->setCurrentIndexByUid(m_objPendingChannel.treeUid);
    Node node;
    node.uid = m_objPendingChannel.treeUid;
    node.id = m_objPendingChannel.channelId;
    node.record = ZrpClient::instance()->getChannelById(m_objPendingChannel.channelId);
    node.name = m_objPendingChannel.name;
    node.type = 0;
    m_objCurrentNode = node;
    emit deviceOrChannelConfigSignal(KindCamera);
    emit treeItemDoubleClickedSignal(node, QString());
    m_objPendingChannel = PendingChannel();
}

void FormDevTreeWidget::setCurrentDevice(const QString &deviceUid, const QString &tabName)
{
    if (deviceUid == m_strPendingDeviceUid)
        return;
    m_strPendingDeviceUid = deviceUid;
    if (m_bShownOnce) {
        selectDeviceByUid(deviceUid, tabName);
        m_strPendingDeviceUid.clear();
    } else {
        m_strPendingTabName = tabName;
    }
}

void FormDevTreeWidget::setCurrentChannel(const QString &treeUid, int channelId)
{
    if (treeUid == m_objPendingChannel.treeUid)
        return;
    const ParlexChannel *channel = ZrpClient::instance()->getChannelById(channelId);
    if (!channel)
        return;
    m_objPendingChannel.treeUid = treeUid;
    m_objPendingChannel.channelId = channelId;
    m_objPendingChannel.name = QString::fromStdString(channel->get_channel_name());
    if (m_bShownOnce)
        selectChannel();
}

void FormDevTreeWidget::applyPendingSelection(const QString &tabName)
{
    if (!m_strPendingDeviceUid.isEmpty()) {
        selectDeviceByUid(m_strPendingDeviceUid, tabName);
        m_strPendingDeviceUid.clear();
    }
    if (!m_objPendingChannel.treeUid.isEmpty())
        selectChannel();
}

void FormDevTreeWidget::doAfterWidgetShow()
{
    loadTree();
    const QString tab = m_strPendingTabName;
    m_strPendingTabName.clear();
    applyPendingSelection(tab);
    m_bShownOnce = true;
}

void FormDevTreeWidget::showEvent(QShowEvent *event)
{
    if (m_nReloadMark != 0) {
        m_nReloadMark = 0;
        loadTree();
        applyPendingSelection(QString());
    }
    BaseWidget::showEvent(event);
}

void FormDevTreeWidget::treeItemClickedSlot(Node node)
{
    selectNode(node, QString());
}

void FormDevTreeWidget::treeItemDoubleClickedSlot(Node node)
{
    selectNode(node, QString());
}

void FormDevTreeWidget::deviceInfoChangedSlot(ParlexDevice device, ParlexOperatorType operatorType)
{
    switch (operatorType) {
    case PARLEX_OPERATOR_ADD:
    case PARLEX_OPERATOR_DELETE:
        m_nReloadMark = 1;
        break;
    case PARLEX_OPERATOR_MODIFY: {
        const QVector<Node> nodes = buildDeviceNodes({device}, false);
        if (!nodes.isEmpty())
            m_pTreeView->updateItemData(nodes);
        break;
    }
    default:
        break;
    }
}

void FormDevTreeWidget::orgaInfoChangedSlot(ParlexOrga orga, ParlexOperatorType operatorType)
{
    ZrpClient *client = ZrpClient::instance();
    QVector<Node> nodes;
    if (operatorType == PARLEX_OPERATOR_ADD || operatorType == PARLEX_OPERATOR_MODIFY) {
        const ParlexGroup *cached = client->getOrgaById(orga.get_id());
        if (!cached) {
            qDebug() << "g_ZrpClient->getOrgaInfoById " << orga.get_id() << " failed!";
            return;
        }
        client->appendOrgaUserNodes(*cached, nodes);
    } else {
        client->appendOrgaUserNodes(orga, nodes);
    }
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

void FormDevTreeWidget::timerOutSlot()
{
    if (m_pTimer->isActive())
        m_pTimer->stop();
    selectNode(m_objCurrentNode, QString());
}

void FormDevTreeWidget::retranslateTexts()
{
    ZrpClient *client = ZrpClient::instance();
    client->fillOrgaCheckTree(m_pTreeView);
    client->fillDeviceTree(m_pTreeView);
    if (!m_bAreaShown)
        emit showOrHideDevConfigAreaSignal(
                false, devConfigTr(m_nHideReason == 0 ? "TK_NoDevice" : "TK_DeviceAbnormal"));
}

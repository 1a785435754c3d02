#include "media/liveview/DeviceWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "widgets/tree/KtTreeView.h"

#include <algorithm>
#include <QAction>
#include <QContextMenuEvent>
#include <QDebug>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace {
DeviceWidget::DevConfigOpener &devConfigOpener()
{
    static DeviceWidget::DevConfigOpener opener;
    return opener;
}
constexpr int kToolTipDelayMs = 5000;

const ParlexChannel *channelOf(const Node &node)
{
    return static_cast<const ParlexChannel *>(node.record);
}

bool isUnplayableState(int state)
{
    return state == 2 || state == 7;
}
} // namespace

void DeviceWidget::setDevConfigOpener(DevConfigOpener opener)
{
    devConfigOpener() = std::move(opener);
}

DeviceWidget::DeviceWidget(QWidget *parent)
    : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DeviceWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.lineEditSearch = new QLineEdit(this);
    m_ui.lineEditSearch->setObjectName(QStringLiteral("lineEditSearch"));
    m_ui.lineEditSearch->setFocusPolicy(Qt::ClickFocus);
    m_ui.verticalLayout->addWidget(m_ui.lineEditSearch);
    m_ui.treeView = new KtTreeView(this);
    m_ui.treeView->setObjectName(QStringLiteral("treeView"));
    m_ui.verticalLayout->addWidget(m_ui.treeView);

    m_ui.treeView->setMultiSelection(true);
    m_pToolTipTimer = new QTimer(this);
    m_pToolTipTimer->setInterval(kToolTipDelayMs);
    connect(m_pToolTipTimer, &QTimer::timeout, this, &DeviceWidget::slotUpdateTreeTootip);
    m_ui.lineEditSearch->hide();
    connect(m_ui.lineEditSearch, &QLineEdit::textChanged, this,
            &DeviceWidget::slotSearchTextChanged);
    connect(m_ui.lineEditSearch, &QLineEdit::returnPressed, this, &DeviceWidget::slotSearchEntered);
}

DeviceWidget::~DeviceWidget() = default;

void DeviceWidget::createActions()
{
    if (m_pActStream1)
        return;
    auto make = [this](QAction *&action, void (DeviceWidget::*slot)()) {
        action = new QAction(this);
        connect(action, &QAction::triggered, this, slot);
    };
    make(m_pActStream1, &DeviceWidget::slot_stream1);
    make(m_pActStream2, &DeviceWidget::slot_stream2);
    make(m_pActStream3, &DeviceWidget::slot_stream3);
    make(m_pActPlayAll, &DeviceWidget::slot_playAll);
    make(m_pActCloseAll, &DeviceWidget::slot_closeAll);
    make(m_pActDevConfig, &DeviceWidget::slot_devConfig);
    retranslateTexts();
}

void DeviceWidget::retranslateTexts()
{
    if (m_pActStream1) {
        m_pActStream1->setText(AppLanguageTr::text(QStringLiteral("TK_Mainstream")));
        const QString secondary = AppLanguageTr::text(QStringLiteral("TK_Secondarystream"));
        m_pActStream2->setText(secondary + QStringLiteral("1"));
        m_pActStream3->setText(secondary + QStringLiteral("2"));
        m_pActPlayAll->setText(AppLanguageTr::text(QStringLiteral("TK_PlayAll")));
        m_pActCloseAll->setText(AppLanguageTr::text(QStringLiteral("TK_CloseAllDevice")));
        m_pActDevConfig->setText(AppLanguageTr::text(QStringLiteral("TK_DeviceConfig")));
    }
    m_ui.lineEditSearch->setPlaceholderText(AppLanguageTr::text(QStringLiteral("TK_Search")));
    if (m_bFilled) {
        ZrpClient::instance()->fillOrgaCheckTree(m_ui.treeView);
        ZrpClient::instance()->fillDeviceTree(m_ui.treeView);
    }
}

void DeviceWidget::doAfterWidgetShow()
{
    if (m_bFilled)
        return;
    createActions();
    m_ui.treeView->setShowToolTip(true);
    fillTree();
    m_ui.treeView->setDragEnabled(true);
    connect(m_ui.treeView, &KtTreeView::treeItemDoubleClicked, this,
            &DeviceWidget::slot_treeItemDoubleClicked, Qt::UniqueConnection);
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &DeviceWidget::slot_deviceInfoChanged, Qt::UniqueConnection);
    connect(ZrpClient::instance(), &ZrpClient::signalOrgaInfoChanged, this,
            &DeviceWidget::slot_orgaInfoChanged, Qt::UniqueConnection);
    connect(ZrpClient::instance(), &ZrpClient::signalUpdateDeviceTree, this,
            &DeviceWidget::slot_updateDeviceTree, Qt::UniqueConnection);
    m_bFilled = true;
    startToolTipTimer();
}

void DeviceWidget::fillTree()
{
    ZrpClient *client = ZrpClient::instance();
    client->fillOrgaTree(m_ui.treeView);
    QStringList codes;
    client->getGroupCodes(codes);
    m_ui.treeView->expandNodes(codes);
    if (listsAttendancePoints())
        reloadAttendancePoints();
    // Filter a copy: the cache is shared by every page.
    std::vector<ParlexDevice> devices = client->getDevices();
    keepShownDevices(devices);
    addDevicesNodes(devices);
}

void DeviceWidget::reloadAttendancePoints()
{
    m_setPointChannels.clear();
    m_setPointDevices.clear();
    // Without the points no camera is taken for one: the list stays empty.
    if (!ZRPClientDeviceParamManager::instance()->getAttendanceChannels(m_setPointChannels)) {
        qWarning() << "DeviceWidget::reloadAttendancePoints failed"
                   << ZRPClientDeviceParamManager::instance()->getErrorString();
        return;
    }
    ZrpClient *client = ZrpClient::instance();
    for (const std::string &uid : m_setPointChannels)
        if (const ParlexChannel *channel = client->getChannelByUid(uid))
            m_setPointDevices.insert(channel->get_device_id());
}

void DeviceWidget::keepShownDevices(std::vector<ParlexDevice> &devices) const
{
    ZrpClient::instance()->filterDevices(devices, m_nTreeKind);
    if (!listsAttendancePoints())
        return;
    devices.erase(std::remove_if(devices.begin(), devices.end(),
                                 [this](const ParlexDevice &d) {
                                     return m_setPointDevices.count(d.get_id()) == 0;
                                 }),
                  devices.end());
}

std::map<int, std::vector<ParlexChannel>> DeviceWidget::attendancePointChannels() const
{
    std::map<int, std::vector<ParlexChannel>> out;
    for (const auto &entry : ZrpClient::instance()->getChannelList()) {
        std::vector<ParlexChannel> points;
        for (const ParlexChannel &c : entry.second)
            if (m_setPointChannels.count(c.get_channel_uid()))
                points.push_back(c);
        if (!points.empty())
            out.emplace(entry.first, std::move(points));
    }
    return out;
}

QVector<Node> DeviceWidget::buildDeviceNodes(const std::vector<ParlexDevice> &devices)
{
    ZrpClient *client = ZrpClient::instance();
    QVector<Node> nodes;
    const std::map<int, std::vector<ParlexChannel>> &channels = client->getChannelList();
    if (listsAttendancePoints())
        client->initDeviceTree(devices, attendancePointChannels(), 0, nodes);
    else if (m_nFilterType == 6)
        client->initDeviceTree(devices, channels, 0, nodes);
    else
        client->initDeviceTree(devices, client->filterDeviceChannelMap(channels, m_nFilterType), 0,
                               nodes);
    return nodes;
}

void DeviceWidget::addDevicesNodes(const std::vector<ParlexDevice> &devices)
{
    qDebug() << "DeviceWidget::addDevicesNodes organizeDevicesNodes start!";
    const QVector<Node> nodes = buildDeviceNodes(devices);
    if (!nodes.isEmpty())
        m_ui.treeView->appendItemData(nodes, true);
    qDebug() << "DeviceWidget::addDevicesNodes appendItemData finised!";
}

void DeviceWidget::setMultiSelection(bool multi)
{
    m_ui.treeView->setMultiSelection(multi);
}

void DeviceWidget::showSearch(bool show)
{
    m_ui.lineEditSearch->setVisible(show);
    // A hidden line filters nothing: the whole tree shows again.
    if (!show)
        m_ui.lineEditSearch->clear();
}

bool DeviceWidget::isSearchShown() const
{
    return !m_ui.lineEditSearch->isHidden();
}

void DeviceWidget::getAllItemData(QVector<Node> &out)
{
    m_ui.treeView->getAllItemData(out);
}

bool DeviceWidget::prepareMenuAt(const QPoint &viewportPos, QStringList *actionKeys)
{
    m_vecMenuChannels.clear();
    Node node;
    if (!m_ui.treeView->getNodeAt(viewportPos, node))
        return false;
    QStringList keys;
    if (node.type != Node::KindOrganization)
        keys << QStringLiteral("TK_DeviceConfig");
    if (ZrpClient::isIPCDeviceType(node.type) && node.count <= 1) {
        const ParlexChannel *channel = channelOf(node);
        if (!channel) {
            qDebug() << "channel is NULL";
            return false;
        }
        keys << QStringLiteral("TK_Mainstream") << QStringLiteral("TK_Secondarystream1")
             << QStringLiteral("TK_Secondarystream2");
        m_nMenuChannelId = channel->get_id();
        m_objMenuNode = node;
    } else {
        keys << QStringLiteral("TK_PlayAll") << QStringLiteral("TK_CloseAllDevice");
        const QVector<Node> leaves = m_ui.treeView->getChannelNodes(node);
        for (const Node &leaf : leaves) {
            if (m_vecMenuChannels.size() >= MaxMenuChannels)
                break;
            const ParlexChannel *channel = channelOf(leaf);
            if (!channel) {
                qDebug() << "channel is NULL";
                continue;
            }
            m_vecMenuChannels.append(channel->get_id());
        }
        if (node.type != Node::KindOrganization)
            m_objMenuNode = node;
    }
    if (actionKeys)
        *actionKeys = keys;
    return true;
}

void DeviceWidget::contextMenuEvent(QContextMenuEvent *event)
{
    if (!event)
        return;
    createActions();
    const QPoint pos = m_ui.treeView->viewport()->mapFromGlobal(event->globalPos());
    QStringList keys;
    if (!prepareMenuAt(pos, &keys))
        return;
    QMenu menu(this);
    for (const QString &key : qAsConst(keys)) {
        if (key == QLatin1String("TK_DeviceConfig"))
            menu.addAction(m_pActDevConfig);
        else if (key == QLatin1String("TK_Mainstream"))
            menu.addAction(m_pActStream1);
        else if (key == QLatin1String("TK_Secondarystream1"))
            menu.addAction(m_pActStream2);
        else if (key == QLatin1String("TK_Secondarystream2"))
            menu.addAction(m_pActStream3);
        else if (key == QLatin1String("TK_PlayAll"))
            menu.addAction(m_pActPlayAll);
        else if (key == QLatin1String("TK_CloseAllDevice"))
            menu.addAction(m_pActCloseAll);
    }
    menu.exec(event->globalPos());
}

void DeviceWidget::slot_stream1()
{
    if (m_nMenuChannelId >= 1)
        emit changeStream(1, m_nMenuChannelId);
}

void DeviceWidget::slot_stream2()
{
    if (m_nMenuChannelId >= 1)
        emit changeStream(2, m_nMenuChannelId);
}

void DeviceWidget::slot_stream3()
{
    if (m_nMenuChannelId >= 1)
        emit changeStream(3, m_nMenuChannelId);
}

void DeviceWidget::slot_playAll()
{
    if (!m_vecMenuChannels.isEmpty())
        emit startPlay(m_vecMenuChannels);
}

void DeviceWidget::slot_closeAll()
{
    if (!m_vecMenuChannels.isEmpty())
        emit stopPlay(m_vecMenuChannels);
}

void DeviceWidget::slot_treeItemDoubleClicked(const Node node)
{
    if (!ZrpClient::isPlayableTreeItem(node.uid, node.type, node.count))
        return;
    const ParlexChannel *channel = channelOf(node);
    if (channel && !isUnplayableState(channel->get_channel_state()))
        emit doubleClickedPlay(channel->get_id());
    else
        qDebug() << "doubleClicked with DeviceWidget is out of range!";
}

ParamMap DeviceWidget::devConfigParams(const Node &node)
{
    ParamMap params;
    const QStringList parts = node.uid.split(QLatin1Char('#'));
    if (node.count <= 1) {
        if (parts.size() < 2)
            return params;
        params.insert(QStringLiteral("devId"), parts.at(1));
        if (parts.size() == 3) {
            params.insert(QStringLiteral("channelId"), parts.at(2));
            params.insert(QStringLiteral("type"), QStringLiteral("channel"));
            params.insert(QStringLiteral("codeId"), node.uid);
        } else {
            params.insert(QStringLiteral("channelId"), QString::number(node.id));
            params.insert(QStringLiteral("type"), QStringLiteral("device"));
        }
    } else {
        params.insert(QStringLiteral("devId"), QString::number(node.id));
        params.insert(QStringLiteral("type"), QStringLiteral("devices"));
    }
    return params;
}

void DeviceWidget::slot_devConfig()
{
    const ParamMap params = devConfigParams(m_objMenuNode);
    if (params.isEmpty())
        return;
    if (devConfigOpener())
        devConfigOpener()(params);
    else
        qInfo() << "DeviceWidget::slot_devConfig, no configuration page is installed";
}

QStringList DeviceWidget::matchingUids(const QString &text) const
{
    QVector<Node> nodes;
    m_ui.treeView->getAllItemData(nodes);
    const QString needle = text.toLower();
    QStringList uids;
    for (const Node &node : qAsConst(nodes))
        if (node.name.toLower().contains(needle))
            uids.append(node.uid);
    return uids;
}

void DeviceWidget::slotSearchTextChanged(const QString text)
{
    if (text.isEmpty()) {
        m_ui.treeView->filterNodes(false, QStringList());
        return;
    }
    const QStringList uids = matchingUids(text);
    m_ui.treeView->filterNodes(true, uids);
    qDebug() << "DeviceWidget::slotSearchTextChanged() list:" << uids;
}

void DeviceWidget::slotSearchEntered()
{
    // Enter runs the search again (the tree may have changed since) and brings the first
    // match into view.
    const QString text = m_ui.lineEditSearch->text();
    slotSearchTextChanged(text);
    if (text.isEmpty())
        return;
    for (const QString &uid : matchingUids(text)) {
        QModelIndex index;
        if (uid != QLatin1String("001") && m_ui.treeView->getIndexByUid(uid, index)) {
            m_ui.treeView->scrollTo(index);
            break;
        }
    }
}

void DeviceWidget::slotUpdateTreeTootip()
{
    QMap<int, QString> texts;
    CuZRPClientDeviceManager::instance()->getOrgaOnlineCounts(texts);
    m_ui.treeView->updateOrgaToolTips(texts);
    m_pToolTipTimer->stop();
}

void DeviceWidget::startToolTipTimer()
{
    if (!m_pToolTipTimer->isActive())
        m_pToolTipTimer->start();
}

void DeviceWidget::slot_deviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType)
{
    std::vector<ParlexDevice> one {device};
    ZrpClient *client = ZrpClient::instance();
    keepShownDevices(one);
    if (one.empty())
        return;
    // A removal carries the removed record: the cache no longer holds it.
    if (operatorType != PARLEX_OPERATOR_DELETE && !client->getDevicesById(device.get_id())) {
        qInfo() << "slot_deviceInfoChanged failed! device not find!"
                << QString::fromStdString(device.get_device_name());
        return;
    }
    QVector<Node> nodes;
    if (operatorType == PARLEX_OPERATOR_DELETE) {
        // The cache forgot the device's channels: remove every node under its uid.
        QVector<Node> all;
        m_ui.treeView->getAllItemData(all);
        for (const Node &node : qAsConst(all)) {
            const QStringList parts = node.uid.split(QLatin1Char('#'));
            if (node.type != Node::KindOrganization && parts.size() >= 2 &&
                parts.at(1) == QString::number(device.get_id()))
                nodes.append(node);
        }
    } else {
        nodes = buildDeviceNodes(one);
    }
    qDebug() << "------DeviceWidget::slotDeviceInfoChanged()------"
             << "type:" << operatorType
             << "name:" << QString::fromStdString(device.get_device_name())
             << "state:" << device.get_device_state() << "size:" << nodes.size();
    if (!nodes.isEmpty()) {
        switch (operatorType) {
        case PARLEX_OPERATOR_ADD:
            m_ui.treeView->appendItemData(nodes, true);
            break;
        case PARLEX_OPERATOR_DELETE:
            m_ui.treeView->removeItemData(nodes);
            break;
        case PARLEX_OPERATOR_MODIFY:
            m_ui.treeView->updateItemData(nodes);
            break;
        default:
            break;
        }
    }
    startToolTipTimer();
}

void DeviceWidget::slot_orgaInfoChanged(ParlexOrga orga, ParlexOperatorType operatorType)
{
    ParlexOrga record = orga;
    if (operatorType == PARLEX_OPERATOR_ADD || operatorType == PARLEX_OPERATOR_MODIFY) {
        const ParlexGroup *cached = ZrpClient::instance()->getOrgaById(orga.get_id());
        if (!cached) {
            qDebug() << "g_ZrpClient->getOrgaInfoById " << orga.get_id() << " failed!";
            return;
        }
        record = *cached;
    }
    QVector<Node> nodes;
    ZrpClient::instance()->appendOrgaUserNodes(record, nodes);
    if (nodes.isEmpty())
        return;
    switch (operatorType) {
    case PARLEX_OPERATOR_ADD:
        m_ui.treeView->appendItemData(nodes, true);
        break;
    case PARLEX_OPERATOR_DELETE:
        m_ui.treeView->removeItemData(nodes);
        break;
    case PARLEX_OPERATOR_MODIFY:
        m_ui.treeView->updateItemData(nodes);
        break;
    default:
        break;
    }
}

void DeviceWidget::slot_winSelected(const QString &channelUid)
{
    m_ui.treeView->clearSelection();
    if (channelUid.isEmpty())
        return;
    m_ui.treeView->setCurrentIndex(QModelIndex());
    QVector<Node> nodes;
    m_ui.treeView->getAllItemData(nodes);
    for (const Node &node : qAsConst(nodes)) {
        if (!ZrpClient::isIPCDeviceType(node.type) || node.count > 1)
            continue;
        const ParlexChannel *channel = channelOf(node);
        if (!channel) {
            qDebug() << "channel is NULL";
            continue;
        }
        if (QString::fromStdString(channel->get_channel_uid()) == channelUid) {
            m_ui.treeView->setCurrentIndexByUid(node.uid);
            return;
        }
    }
}

void DeviceWidget::slot_updateDeviceTree(ParlexDeviceShowType showType)
{
    // A list rebuilds for its own kind only, and only once its first show filled it.
    if (static_cast<int>(showType) != m_nTreeKind || !m_bFilled)
        return;
    m_ui.treeView->clear();
    fillTree();
}

#include "moc_DeviceWidget.cpp"

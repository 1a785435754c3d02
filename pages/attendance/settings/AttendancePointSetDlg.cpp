/*
 * Edits one attendance point: a camera channel, an on/off state and the attendance groups bound to
 * it. A caller passes the channel uids already in use and, for an edit, the point itself, and then
 * calls showMode, which fills the camera box and the group tree. The member m_point carries the
 * data throughout: it is reset for a new point, supplies the ticks and the switch position for an
 * existing one, and is rewritten from the widgets on saving. Success is announced by one of two
 * signals, emitted just before the dialog closes.
 */
#include "pages/attendance/settings/AttendancePointSetDlg.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/search/AttendanceLibrary.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/tree/KtTreeView.h"

#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kPointCameraIcon = QStringLiteral(":/images/default/liveview/ip_camera.png");

// Applied to device type ids and to channel type ids alike; candidateChannels relies on both using
// the same numbers for these cameras.
bool isAttendanceCameraType(int type)
{
    return type == 14 || type == 15 || type == 18;
}

} // namespace

AttendancePointSetDlg::AttendancePointSetDlg(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("AttendancePointSetDlg"));
    // Set while the dialog is still hidden, because Qt does not apply a change of modality to a
    // visible window.
    setWindowModality(Qt::ApplicationModal);
    resize(470, 593);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(9, 9, 9, 9);
    auto *title = new QHBoxLayout();
    labelIcon = new QLabel(this);
    labelIcon->setObjectName(QStringLiteral("labelIcon"));
    labelTitle = new QLabel(this);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    pushButtonClose = new QPushButton(
            QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")), QString(), this);
    pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    title->addWidget(labelIcon);
    title->addWidget(labelTitle);
    title->addStretch(1);
    title->addWidget(pushButtonClose);
    layout->addLayout(title);
    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(20, 0, 20, 0);
    labelVideoCamera = new QLabel(this);
    labelVideoCamera->setObjectName(QStringLiteral("labelVideoCamera"));
    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    labelIsEnabledStr = new QLabel(this);
    labelIsEnabledStr->setObjectName(QStringLiteral("labelIsEnabledStr"));
    widgetSwitchControl = new KtSwitchControl(this);
    widgetSwitchControl->setObjectName(QStringLiteral("widgetSwitchControl"));
    widgetSwitchControl->setMaximumWidth(40);
    labelAttendanceStr = new QLabel(this);
    labelAttendanceStr->setObjectName(QStringLiteral("labelAttendanceStr"));
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    // Created without a parent, since setWidget below hands it to the scroll area, which then owns
    // it. Its layout is installed before that call, as QScrollArea requires for the content to
    // show.
    auto *content = new QWidget();
    content->resize(370, 426);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    treeView = new KtTreeView(content);
    treeView->setObjectName(QStringLiteral("treeView"));
    contentLayout->addWidget(treeView);
    scrollArea->setWidget(content);
    grid->addWidget(labelVideoCamera, 0, 0);
    grid->addWidget(comboBox, 0, 1);
    grid->addWidget(labelIsEnabledStr, 1, 0);
    grid->addWidget(widgetSwitchControl, 1, 1, Qt::AlignLeft);
    grid->addWidget(labelAttendanceStr, 2, 0, Qt::AlignTop);
    // The scroll area covers rows 2 and 3 and the stretch is on row 3 alone, so extra height goes
    // to the tree while its label stays beside the top edge.
    grid->addWidget(scrollArea, 2, 1, 2, 1);
    grid->setRowStretch(3, 1);
    layout->addLayout(grid, 1);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    pushButtonSave = new QPushButton(this);
    pushButtonSave->setObjectName(QStringLiteral("pushButtonSave"));
    pushButtonCancel = new QPushButton(this);
    pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {pushButtonSave, pushButtonCancel}) {
        b->setMinimumSize(80, 28);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(pushButtonSave, &QPushButton::clicked, this,
            &AttendancePointSetDlg::on_pushButtonSave_clicked);
    connect(pushButtonCancel, &QPushButton::clicked, this,
            &AttendancePointSetDlg::on_pushButtonCancel_clicked);
    connect(pushButtonClose, &QPushButton::clicked, this,
            &AttendancePointSetDlg::on_pushButtonClose_clicked);
    m_pSubmit = new SubmitWait(this, {pushButtonSave});
    // Needs every widget above. The camera box and the tree stay empty here, because their content
    // depends on the mode and the point and is filled by showMode.
    initForm();
}

AttendancePointSetDlg::~AttendancePointSetDlg() = default;

void AttendancePointSetDlg::initForm()
{
    widgetSwitchControl->setToggle(true);
    for (QPushButton *b : {pushButtonSave, pushButtonCancel})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    retranslateTexts();
}

void AttendancePointSetDlg::retranslateTexts()
{
    labelTitle->setText(attendanceTr(m_titleKey));
    labelVideoCamera->setText(attendanceTr("TK_VideoCamera"));
    labelIsEnabledStr->setText(attendanceTr("TK_Use"));
    labelAttendanceStr->setText(attendanceTr("TK_AttendanceLib"));
    pushButtonSave->setText(attendanceTr("TK_Save"));
    pushButtonCancel->setText(attendanceTr("TK_Cancel"));
}

// Works only on its arguments, with channelsOf supplying the channels of a device, so it needs no
// server connection itself. The result follows the order of the devices and, within each, of their
// channels.
std::vector<AttendancePointSetDlg::Candidate> AttendancePointSetDlg::candidateChannels(
        const std::vector<ParlexDevice> &devices,
        const std::function<std::vector<ParlexChannel>(int deviceId)> &channelsOf,
        const QStringList &existingUids)
{
    std::vector<Candidate> out;
    for (const ParlexDevice &device : devices) {
        const int type = device.get_device_type_id();
        // A device turned down here adds nothing, and its channels are not even asked for.
        if (!ZrpClient::isNoConfigDeviceType(type))
            continue;
        std::vector<ParlexChannel> channels = channelsOf(device.get_id());
        // When the device itself is a camera, its first channel is taken whatever type that
        // channel has. A type 14 device with two channels offers one entry.
        if (isAttendanceCameraType(type)) {
            // The size test matters for a device without channels: resize(1) on an empty list
            // would add a default-made channel and offer a camera that does not exist.
            if (channels.size() > 1)
                channels.resize(1);
        } else {
            // For other devices the type of each channel decides. Channels of types 14, 3 and 18
            // leave the first and the last, in their old order.
            channels.erase(std::remove_if(channels.begin(), channels.end(),
                                          [](const ParlexChannel &c) {
                                              return !isAttendanceCameraType(
                                                      c.get_channel_type_id());
                                          }),
                           channels.end());
        }
        for (const ParlexChannel &c : channels) {
            const QString uid = QString::fromStdString(c.get_channel_uid());
            if (existingUids.contains(uid))
                continue;
            const QString name = QString::fromStdString(c.get_channel_name());
            Candidate candidate;
            candidate.uid = c.get_channel_uid();
            // The device name is needed where channels of several recorders may be called alike.
            // Channel "Door" of a type 2 device "Hall" reads "Hall[Door]"; under a type 16 device
            // it reads just "Door".
            candidate.text = (type == 2 || type == 5)
                    ? QString::fromStdString(device.get_device_name()) + QLatin1Char('[') + name +
                            QLatin1Char(']')
                    : name;
            out.push_back(candidate);
        }
    }
    return out;
}

// Makes one node for each group, in the order given. An id in checkedIds that matches no group
// gets no node, so it is also missing from the list that the next save builds from the tree.
QVector<Node> AttendancePointSetDlg::groupNodes(const std::vector<ParlexAttendanceGroup> &groups,
                                                const std::vector<int> &checkedIds)
{
    QVector<Node> nodes;
    for (const ParlexAttendanceGroup &g : groups) {
        Node n;
        n.id = g.get_id();
        n.uid = AttendanceLibrary::groupUid(g.get_id());
        n.iconPath = QStringLiteral(":images/default/liveview/tree_organization.png");
        n.name = ZRPClientAttendanceManager::groupDisplayName(g.get_attendance_group_name());
        n.type = Node::KindGroup;
        n.topLevel = false;
        n.checked = std::find(checkedIds.begin(), checkedIds.end(), g.get_id()) != checkedIds.end();
        nodes.append(n);
    }
    return nodes;
}

// Pass 0 to add or 1 to edit. For an edit, setAttendancePoint has to come first, since the switch,
// the camera and the ticks are all read from m_point.
void AttendancePointSetDlg::showMode(int mode)
{
    m_nMode = mode;
    if (mode == 0) {
        // Drops the point handled before. It has to happen ahead of fillGroupTree, or a new point
        // would open with the groups of the previous one ticked.
        m_point = ST_MSGAttendanceMapDeviceStrategy();
        widgetSwitchControl->setToggle(true);
        m_titleKey = "TK_NewAttendancePoint";
        labelIcon->setPixmap(QPixmap(QStringLiteral(":/images/default/devmanage/add_16.png")));
    } else {
        // State 2 means on, matching what slot_ConfirmedSave writes; any other value shows the
        // switch as off.
        widgetSwitchControl->setToggle(m_point.enable_state == 2);
        m_titleKey = "TK_EditAttendancePoint";
        labelIcon->setPixmap(QPixmap(QStringLiteral(":/images/default/devmanage/edit_16.png")));
    }
    labelTitle->setText(attendanceTr(m_titleKey));
    fillCameraList();
    fillGroupTree();
    showInCenter();
}

// Offers every free camera when adding, but only the point's own camera when editing, so an edit
// cannot move a point to another channel. The uid travels as item data and is read back on saving.
void AttendancePointSetDlg::fillCameraList()
{
    comboBox->clear();
    ZrpClient *client = ZrpClient::instance();
    if (m_nMode != 1) {
        const auto channelsOf = [client](int deviceId) {
            std::vector<ParlexChannel> channels;
            client->getChannelsOfDevice(deviceId, channels);
            return channels;
        };
        for (const Candidate &c :
             candidateChannels(client->getDevices(), channelsOf, m_existingUids))
            comboBox->addItem(QIcon(kPointCameraIcon), c.text, QString::fromStdString(c.uid));
        // The dialog still opens with an empty box; slot_save checks the count again and refuses
        // to save.
        if (comboBox->count() == 0)
            setTips(attendanceTr("TK_NoDevicesToSet"), 2);
        return;
    }
    // The lookup gives null for a channel the client does not know. The box then stays empty, and
    // slot_save stops such an edit.
    if (const ParlexChannel *channel = client->getChannelByUid(m_point.dev_chn_uid))
        comboBox->addItem(QIcon(kPointCameraIcon),
                          QString::fromStdString(channel->get_channel_name()),
                          QString::fromStdString(m_point.dev_chn_uid));
}

// Can be called again, as the old nodes are cleared first. With no groups at all only a tip
// appears, and saving cannot succeed because there is nothing to tick.
void AttendancePointSetDlg::fillGroupTree()
{
    treeView->setShowToolTip(true);
    treeView->setCheckable(true);
    treeView->clear();
    const QVector<Node> nodes =
            groupNodes(ZRPClientAttendanceManager::instance()->getAllAttendanceGroup(),
                       m_point.attendance_group_ids);
    if (nodes.isEmpty()) {
        setTips(attendanceTr("TK_PleaseSetAttendance"), 2);
    } else {
        treeView->appendItemData(nodes, true);
        treeView->expandAllNodes();
    }
    treeView->setDragEnabled(true);
    treeView->setMultiSelection(false);
}

// The entry for both the Save button and doConfirm. It stops when there is no camera to save;
// slot_ConfirmedSave does not make that check itself.
void AttendancePointSetDlg::slot_save()
{
    if (comboBox->count() == 0) {
        setTips(attendanceTr("TK_NoDevicesToSet"), 2);
        return;
    }
    slot_ConfirmedSave();
}

// Copies the widgets into m_point and sends it. A refused request leaves the dialog open, and the
// next try reads the widgets afresh.
void AttendancePointSetDlg::slot_ConfirmedSave()
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    // The list is rebuilt, not extended, so ticked groups are not entered twice and unticked ones
    // go. Groups 3 and 5 with 3 unticked and 8 ticked become 5 and 8.
    m_point.attendance_group_ids.clear();
    QVector<Node> checked;
    treeView->getCheckedItemData(checked, true);
    if (checked.isEmpty()) {
        setTips(attendanceTr("TK_SelectAtLeastOneAttendanceGroup"), 2);
        return;
    }
    // The node id is the group id, as set in groupNodes.
    for (const Node &n : checked)
        m_point.attendance_group_ids.push_back(n.id);
    const QString uid = comboBox->currentData().toString();
    // An item without a uid leaves the point's present channel alone instead of blanking it.
    if (!uid.isEmpty())
        m_point.dev_chn_uid = uid.toStdString();
    // Has to agree with the test for 2 in showMode, or a saved point would reopen with its switch
    // the wrong way round.
    m_point.enable_state = widgetSwitchControl->isToggled() ? 2 : 1;
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    if (m_nMode == 0) {
        ParlexAddAttendanceMapDeviceStrategyRequestMessage request;
        request.setAttendanceMapDeviceStrategy(m_point);
        ParlexAddAttendanceMapDeviceStrategyResponseMessage response;
        if (!manager->addAttendanceMapDeviceStrategy(request, response)) {
            setTips(attendanceTr("TK_AddFailed"), 2);
            return;
        }
        // A directly connected slot runs inside this emit, so the settings page reloads its list
        // before the dialog closes. After a failure neither signal is sent and the list stays as
        // it was.
        emit signal_newAttendancePointSuccess();
    } else {
        ParlexSetAttendanceMapDeviceStrategyRequestMessage request;
        request.setAttendanceMapDeviceStrategy(m_point);
        ParlexSetAttendanceMapDeviceStrategyResponseMessage response;
        if (!manager->setAttendanceMapDeviceStrategy(request, response)) {
            setTips(attendanceTr("TK_UpdateFailed"), 2);
            return;
        }
        emit signal_modifyAttendancePointSuccess();
    }
    closeDialog();
}

void AttendancePointSetDlg::on_pushButtonSave_clicked()
{
    slot_save();
}

void AttendancePointSetDlg::on_pushButtonClose_clicked()
{
    closeDialog();
}

void AttendancePointSetDlg::on_pushButtonCancel_clicked()
{
    closeDialog();
}

void AttendancePointSetDlg::doConfirm()
{
    slot_save();
}

void AttendancePointSetDlg::doCancel()
{
    closeDialog();
}

#include "pages/thermal/snappolicy/FormThermalSnapPolicy.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/thermal/snappolicy/FormStrategyCopyWidget.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/thermal/ThermalCameraChannels.h"
#include "serverlink/thermal/ZRPClientThermalSnapManager.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/schedule/ScheduleTimeText.h"
#include "widgets/schedule/ScheduleTimeWidget.h"
#include "widgets/tree/KtTreeView.h"
#include "widgets/tree/Node.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int kSnapPolicyMin = 1;
constexpr int kSnapPolicyMax = 10;

QLabel *snapPolicyCaption(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedWidth(150);
    return label;
}

QPushButton *snapPolicyButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(80, 28);
    return button;
}

QFrame *snapPolicyLine(const char *name, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

QHBoxLayout *snapPolicyRow(const char *name)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(QLatin1String(name));
    row->setSpacing(25);
    return row;
}

QLineEdit *snapPolicyEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(150);
    return edit;
}

} // namespace

FormThermalSnapPolicy::FormThermalSnapPolicy(QWidget *parent)
    : BaseWidget(parent)
{
    setupUi();
    initForm();
}

void FormThermalSnapPolicy::setupUi()
{
    setObjectName(QStringLiteral("FormThermalSnapPolicy"));
    resize(731, 534);
    auto *main = new QHBoxLayout(this);
    main->setObjectName(QStringLiteral("horizontalLayout_6"));

    auto *widgetTree = new QWidget(this);
    widgetTree->setObjectName(QStringLiteral("widgetTree"));
    auto *treeLayout = new QVBoxLayout(widgetTree);
    treeLayout->setObjectName(QStringLiteral("verticalLayout"));
    treeLayout->setSpacing(0);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    auto *titleRow = new QHBoxLayout();
    titleRow->setObjectName(QStringLiteral("horizontalLayout_7"));
    titleRow->addItem(new QSpacerItem(8, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pLabelDevice = new QLabel(widgetTree);
    m_pLabelDevice->setObjectName(QStringLiteral("labelDevice"));
    m_pLabelDevice->setFixedHeight(36);
    titleRow->addWidget(m_pLabelDevice);
    treeLayout->addLayout(titleRow);
    m_pTreeViewDevice = new KtTreeView(widgetTree);
    m_pTreeViewDevice->setObjectName(QStringLiteral("treeViewDevice"));
    treeLayout->addWidget(m_pTreeViewDevice);
    main->addWidget(widgetTree);

    m_pWidgetPolicy = new QWidget(this);
    m_pWidgetPolicy->setObjectName(QStringLiteral("widgetPolicy"));
    auto *policy = new QVBoxLayout(m_pWidgetPolicy);
    policy->setObjectName(QStringLiteral("verticalLayout_2"));
    policy->setSpacing(40);
    policy->setContentsMargins(40, 20, 100, 80);

    QHBoxLayout *row = snapPolicyRow("horizontalLayout");
    m_pLabelAlarmSnap = snapPolicyCaption("labelAlarmSnap", m_pWidgetPolicy);
    row->addWidget(m_pLabelAlarmSnap);
    row->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pWidgetChecked = new KtSwitchControl(m_pWidgetPolicy);
    m_pWidgetChecked->setObjectName(QStringLiteral("widgetChecked"));
    m_pWidgetChecked->setMaximumSize(50, 20);
    m_pWidgetChecked->setFixedHeight(20);
    m_pWidgetChecked->setMinimumWidth(50);
    row->addWidget(m_pWidgetChecked);
    m_pPushButtonAlarmConfig = snapPolicyButton("pushButtonAlarmConfig", m_pWidgetPolicy);
    row->addWidget(m_pPushButtonAlarmConfig);
    row->addStretch();
    policy->addLayout(row);
    policy->addWidget(snapPolicyLine("line", m_pWidgetPolicy));

    row = snapPolicyRow("horizontalLayout_2");
    m_pLabelInterval = snapPolicyCaption("labelInterval", m_pWidgetPolicy);
    row->addWidget(m_pLabelInterval);
    row->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pLineEditInterval = snapPolicyEdit("lineEditInterval", m_pWidgetPolicy);
    row->addWidget(m_pLineEditInterval);
    m_pLabelIntervalUnit = new QLabel(m_pWidgetPolicy);
    m_pLabelIntervalUnit->setObjectName(QStringLiteral("labelIntervalUnit"));
    row->addWidget(m_pLabelIntervalUnit);
    row->addStretch();
    policy->addLayout(row);

    row = snapPolicyRow("horizontalLayout_3");
    m_pLabelCount = snapPolicyCaption("labelCount", m_pWidgetPolicy);
    row->addWidget(m_pLabelCount);
    row->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pLineEditCount = snapPolicyEdit("lineEditCount", m_pWidgetPolicy);
    row->addWidget(m_pLineEditCount);
    m_pLabelCountUnit = new QLabel(m_pWidgetPolicy);
    m_pLabelCountUnit->setObjectName(QStringLiteral("labelCountUnit"));
    row->addWidget(m_pLabelCountUnit);
    row->addStretch();
    policy->addLayout(row);
    policy->addWidget(snapPolicyLine("line_2", m_pWidgetPolicy));

    row = snapPolicyRow("horizontalLayout_4");
    m_pLabelTime = snapPolicyCaption("labelTime", m_pWidgetPolicy);
    row->addWidget(m_pLabelTime);
    row->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pPushButtonPolicyTime = snapPolicyButton("pushButtonPolicyTime", m_pWidgetPolicy);
    row->addWidget(m_pPushButtonPolicyTime);
    row->addStretch();
    policy->addLayout(row);
    policy->addStretch();

    row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_5"));
    row->setSpacing(8);
    row->addStretch();
    m_pPushButtonCopyTo = snapPolicyButton("pushButtonCopyTo", m_pWidgetPolicy);
    row->addWidget(m_pPushButtonCopyTo);
    m_pPushButtonApply = snapPolicyButton("pushButtonApply", m_pWidgetPolicy);
    row->addWidget(m_pPushButtonApply);
    policy->addLayout(row);
    main->addWidget(m_pWidgetPolicy, 1);
}

void FormThermalSnapPolicy::initForm()
{
    m_pWidgetPolicy->setEnabled(false);
    retranslateTexts();
    for (QFrame *line : m_pWidgetPolicy->findChildren<QFrame *>(QRegularExpression("^line")))
        BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    for (QPushButton *button : {m_pPushButtonAlarmConfig, m_pPushButtonPolicyTime,
                                m_pPushButtonCopyTo, m_pPushButtonApply})
        BaseHelper::setWidgetStyle(button, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pLabelDevice, BaseHelper::StyleToolBoxTitle);
    const QRegularExpression digits(QStringLiteral("[0-9]{0,9}"));
    m_pLineEditInterval->setValidator(new QRegularExpressionValidator(digits, m_pLineEditInterval));
    m_pLineEditCount->setValidator(new QRegularExpressionValidator(digits, m_pLineEditCount));

    m_pCopyWidget = new FormStrategyCopyWidget(this);
    m_pCopyWidget->hide();
    m_pPolicyWait = new WaitingState(m_pWidgetPolicy);

    connect(m_pPushButtonAlarmConfig, &QPushButton::clicked, this,
            &FormThermalSnapPolicy::slot_alarmConfig);
    connect(m_pPushButtonPolicyTime, &QPushButton::clicked, this,
            &FormThermalSnapPolicy::slot_deployed);
    connect(m_pPushButtonApply, &QPushButton::clicked, this, &FormThermalSnapPolicy::slot_apply);
    // Apply waits for its answer (a spinner over the policy after a moment) and takes no
    // second press meanwhile.
    m_pApplyWait = new SubmitWait(m_pWidgetPolicy, {m_pPushButtonApply, m_pPushButtonCopyTo});
    connect(m_pPushButtonCopyTo, &QPushButton::clicked, this,
            &FormThermalSnapPolicy::slot_copyPolicyTo);
    connect(m_pTreeViewDevice, &KtTreeView::treeItemClicked, this,
            &FormThermalSnapPolicy::slot_treeItemClicked);
}

void FormThermalSnapPolicy::retranslateTexts()
{
    const auto tr = [](const char *key) { return AppLanguageTr::text(QLatin1String(key)); };
    m_pLabelDevice->setText(tr("TK_Device"));
    m_pLabelAlarmSnap->setText(tr("TK_TempatureAlarmSnap"));
    m_pPushButtonAlarmConfig->setText(tr("TK_AlarmConfig"));
    m_pLabelInterval->setText(tr("TK_SnapInterval"));
    m_pLabelCount->setText(tr("TK_SnapCount"));
    m_pLabelTime->setText(tr("TK_DefenceTime"));
    m_pPushButtonPolicyTime->setText(tr("TK_DefenceTime"));
    m_pPushButtonCopyTo->setText(tr("TK_Copy"));
    m_pPushButtonApply->setText(tr("TK_Apply"));
    m_pLabelIntervalUnit->setText(tr("TK_Second"));
    m_pLabelCountUnit->setText(tr("TK_Piece"));
}

void FormThermalSnapPolicy::doAfterWidgetShow()
{
    if (m_bTreeFilled)
        return;
    m_bTreeFilled = true;
    initThermalTree();
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &FormThermalSnapPolicy::slot_DeviceInfoChanged);
}

void FormThermalSnapPolicy::initThermalTree()
{
    ZrpClient *client = ZrpClient::instance();
    m_pTreeViewDevice->setShowToolTip(true);
    client->fillOrgaTree(m_pTreeViewDevice);
    QStringList codes;
    client->getGroupCodes(codes);
    m_pTreeViewDevice->expandNodes(codes);

    std::vector<ParlexDevice> devices = client->getDevices();
    client->filterDevices(devices, 4);
    const auto channels = thermalCameraFirstChannels(devices, client->getChannelList());
    QVector<Node> nodes;
    client->initDeviceTree(devices, channels, kConfigPrivilege, nodes);
    for (Node &node : nodes)
        node.checked = false;
    m_pTreeViewDevice->appendItemData(nodes, true);
    m_pTreeViewDevice->setDragEnabled(true);
}

void FormThermalSnapPolicy::slot_treeItemClicked(Node node)
{
    if (!ZrpClient::isIPCDeviceType(node.type)) {
        m_pPolicyWait->cancel();
        m_pWidgetPolicy->setEnabled(false);
        return;
    }
    // A one-channel camera's item carries the channel; a camera of several channels (only
    // after a device change) carries its device record and is not edited here.
    if (!node.record || node.count > 1)
        return;
    const auto *channel = static_cast<const ParlexChannel *>(node.record);
    const QString uid = QString::fromStdString(channel->get_channel_uid());
    if (uid.isEmpty())
        return;
    m_strChannelUid = uid;
    m_nDeviceId = channel->get_device_id();
    requestPolicy(uid);
}

void FormThermalSnapPolicy::requestPolicy(const QString &uid)
{
    // Nothing of the channel shown before stays, nor can be applied to this one, while its
    // strategy is on its way; Retry over the editor asks again.
    loadPolicy(nullptr);
    m_pLineEditInterval->clear();
    m_pLineEditCount->clear();
    m_pWidgetChecked->setToggle(false);
    m_pWidgetPolicy->setEnabled(true);
    m_pPolicyWait->setContentEnabled(false);
    ZRPClientThermalSnapManager *manager = ZRPClientThermalSnapManager::instance();
    std::vector<ST_MSGThermalStrategyParamsInfo> list;
    QPointer<FormThermalSnapPolicy> self(this);
    const WaitingState::Outcome outcome = m_pPolicyWait->run(
            [&] { return manager->queryThermalSnapInfo(uid.toStdString(), list); },
            [this, uid] {
                if (uid == m_strChannelUid)
                    requestPolicy(uid);
            });
    if (!self || outcome != WaitingState::Answered)
        return;
    m_pPolicyWait->setContentEnabled(true);
    loadPolicy(list.empty() ? nullptr : &list.front());
    showPolicyInfo();
}

void FormThermalSnapPolicy::loadPolicy(const ST_MSGThermalStrategyParamsInfo *info)
{
    m_objDefenceTime.clear();
    if (!info) {
        m_bEnable = false;
        m_nInterval = 0;
        m_nCount = 0;
        m_strLoadedChannelUid.clear();
        return;
    }
    m_bEnable = info->enable >= 1;
    m_nInterval = info->snapshot_interval;
    m_nCount = info->snapshot_count;
    m_strLoadedChannelUid = QString::fromStdString(info->channel_uid);
    for (const DefenceTimeSection &section : info->defence_times) {
        m_objDefenceTime.append(ScheduleTimeSegment {
                section.get_day(),
                hourMinuteTextToSeconds(QString::fromStdString(section.get_begin())),
                hourMinuteTextToSeconds(QString::fromStdString(section.get_end()))});
    }
}

void FormThermalSnapPolicy::showPolicyInfo()
{
    m_pWidgetChecked->setToggle(m_bEnable);
    m_pLineEditInterval->setText(QString::number(m_nInterval > 0 ? m_nInterval : 1));
    m_pLineEditCount->setText(QString::number(m_nCount > 0 ? m_nCount : 1));
    // No refusal of the values shown before stays.
    for (QLineEdit *edit : {m_pLineEditInterval, m_pLineEditCount}) {
        edit->setPlaceholderText(QString());
        markRefusedInput(edit, QString());
    }
}

bool FormThermalSnapPolicy::checkCountEdit(QLineEdit *edit, int &value)
{
    const QString text = edit->text().trimmed();
    QString error;
    bool ok = false;
    const int number = text.toInt(&ok);
    // A refused number stays as typed, with why it was refused.
    if (text.isEmpty() || !ok) {
        refuseInput(edit,
                    AppLanguageTr::text(QStringLiteral("TK_NumberRand")) +
                            QStringLiteral(" %1-%2").arg(kSnapPolicyMin).arg(kSnapPolicyMax));
        return false;
    }
    if (!checkNumberRange(kSnapPolicyMin, kSnapPolicyMax, number, error)) {
        refuseInput(edit, error);
        return false;
    }
    markRefusedInput(edit, QString());
    value = number;
    return true;
}

bool FormThermalSnapPolicy::checkInputs()
{
    m_bEnable = m_pWidgetChecked->isToggled();
    int interval = 0;
    if (!checkCountEdit(m_pLineEditInterval, interval))
        return false;
    int count = 0;
    if (!checkCountEdit(m_pLineEditCount, count))
        return false;
    m_nInterval = interval;
    m_nCount = count;
    return true;
}

bool FormThermalSnapPolicy::buildPolicyInfo(ST_MSGThermalStrategyParamsInfo &info)
{
    if (m_strChannelUid.isEmpty() || !checkInputs())
        return false;
    info.channel_uid = m_strChannelUid.toStdString();
    info.enable = m_bEnable ? 1 : 0;
    info.snapshot_interval = m_nInterval;
    info.snapshot_count = m_nCount;
    if (m_objDefenceTime.isEmpty()) {
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_DefenceTimeNull")), this,
                KtMessageBoxFlowDownWidget::MessageError);
        return false;
    }
    info.defence_times.clear();
    for (const ScheduleTimeSegment &segment : qAsConst(m_objDefenceTime)) {
        DefenceTimeSection section;
        section.set_day(segment.day);
        section.set_begin(secondsToHourMinuteText(segment.start).toStdString());
        section.set_end(secondsToHourMinuteText(segment.end).toStdString());
        info.defence_times.push_back(section);
    }
    return true;
}

void FormThermalSnapPolicy::slot_apply()
{
    if (m_pApplyWait->isBusy())
        return; // the policy is on its way
    ST_MSGThermalStrategyParamsInfo info;
    if (!buildPolicyInfo(info))
        return;
    const SubmitWait::Scope waiting(m_pApplyWait);
    ZRPClientThermalSnapManager *manager = ZRPClientThermalSnapManager::instance();
    std::vector<ST_MSGThermalStrategyParamsInfo> list;
    if (manager->queryThermalSnapInfo(m_strChannelUid.toStdString(), list) != 0) {
        KtMessageBoxFlowDownWidget::showMessage(manager->getErrorString(), this,
                                                KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    int code = 0;
    if (!list.empty()) {
        info.strategy_id = list.front().strategy_id;
        code = manager->modifyThermalSnapInfo(info);
    } else {
        info.strategy_id = -99999;
        code = manager->addThermalSnapInfo(info);
    }
    if (code != 0) {
        KtMessageBoxFlowDownWidget::showMessage(manager->getErrorString(), this,
                                                KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    KtMessageBoxFlowDownWidget::showMessage(AppLanguageTr::text(QStringLiteral("TK_ModifySuccess")),
                                            this, KtMessageBoxFlowDownWidget::MessageSuccess);
}

void FormThermalSnapPolicy::slot_deployed()
{
    if (!m_pScheduleTimeWidget) {
        m_pScheduleTimeWidget = new ScheduleTimeWidget(this);
        connect(m_pScheduleTimeWidget, &ScheduleTimeWidget::signal_SaveTime, this,
                &FormThermalSnapPolicy::slot_SaveTime);
        if (m_objDefenceTime.isEmpty()) {
            for (int day = 0; day < ScheduleTimeParam::DayCount; ++day)
                m_objDefenceTime.append(
                        ScheduleTimeSegment {day, 0, ScheduleTimeParam::DaySeconds});
        }
    }
    m_pScheduleTimeWidget->setScheduleTime(m_objDefenceTime);
    m_pScheduleTimeWidget->showInCenter();
}

void FormThermalSnapPolicy::slot_SaveTime(ScheduleTimeParam schedule)
{
    m_objDefenceTime = schedule;
}

void FormThermalSnapPolicy::slot_alarmConfig()
{
    const ParlexDevice *device =
            m_nDeviceId > 0 ? ZrpClient::instance()->getDevicesById(m_nDeviceId) : nullptr;
    if (!device) {
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_DevEditFailed")), this,
                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    ParamMap params;
    params.insert(QStringLiteral("deviceUid"), QString::fromStdString(device->get_device_uid()));
    params.insert(QStringLiteral("tabIndex"), QStringLiteral("InfraredThermalConfigTab"));
    emit gotoFunctionCard(kDeviceConfigFunctionId, params);
}

void FormThermalSnapPolicy::slot_copyPolicyTo()
{
    if (!m_pCopyWidget || m_strChannelUid.isEmpty())
        return;
    ST_MSGThermalStrategyParamsInfo info;
    if (!buildPolicyInfo(info))
        return;
    const ParlexChannel *channel =
            ZrpClient::instance()->getChannelByUid(m_strChannelUid.toStdString());
    if (channel)
        m_pCopyWidget->showCopyTargets(channel->get_id(), info);
}

void FormThermalSnapPolicy::slot_DeviceInfoChanged(ParlexDevice device,
                                                   ParlexOperatorType operatorType)
{
    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexDevice> devices {device};
    client->filterDevices(devices, 4);
    if (devices.empty())
        return;
    if (!client->getDevicesById(device.get_id())) {
        qInfo() << "slot_DeviceInfoChanged failed! device not find!"
                << device.get_device_name().c_str();
        return;
    }
    QVector<Node> nodes;
    client->initDeviceTree(devices, client->getChannelList(), kConfigPrivilege, nodes);
    for (Node &node : nodes)
        node.checked = false;
    if (nodes.isEmpty())
        return;
    if (operatorType == 0) {
        m_pTreeViewDevice->appendItemData(nodes, true);
    } else if (operatorType == 3) {
        m_pTreeViewDevice->updateItemData(nodes);
    } else if (operatorType == 1) {
        m_pTreeViewDevice->removeItemData(nodes);
        bool clear = m_strLoadedChannelUid.isEmpty();
        for (const Node &node : qAsConst(nodes)) {
            if (node.record && node.count <= 1 &&
                QString::fromStdString(
                        static_cast<const ParlexChannel *>(node.record)->get_channel_uid()) ==
                        m_strLoadedChannelUid)
                clear = true;
        }
        if (clear) {
            m_pPolicyWait->cancel();
            loadPolicy(nullptr);
            showPolicyInfo();
            m_pWidgetPolicy->setEnabled(false);
        }
    }
}

#include "moc_FormThermalSnapPolicy.cpp"

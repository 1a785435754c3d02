#include "pages/thermal/snappolicy/FormStrategyCopyWidget.h"

#include "app/events/NestedEventLoop.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/thermal/ZRPClientThermalSnapManager.h"
#include "widgets/combo/KtCheckboxComboBox.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/Node.h"

#include <algorithm>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

FormStrategyCopyWidget::FormStrategyCopyWidget(QWidget *parent)
    : KtDialog(parent)
{
    setupUi();
    initForm();
}

void FormStrategyCopyWidget::setupUi()
{
    setObjectName(QStringLiteral("FormStrategyCopyWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    layout->addWidget(m_pLabelTitle);
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_4"));
    m_pLabelDev = new QLabel(this);
    m_pLabelDev->setObjectName(QStringLiteral("labelDev"));
    row->addWidget(m_pLabelDev);
    m_pComboBoxCopyToDevList = new KtCheckboxComboBox(this);
    m_pComboBoxCopyToDevList->setObjectName(QStringLiteral("comboBoxCopyToDevList"));
    row->addWidget(m_pComboBoxCopyToDevList, 1);
    layout->addLayout(row);
    m_pListWidgetError = new QListWidget(this);
    m_pListWidgetError->setObjectName(QStringLiteral("listWidgetError"));
    m_pListWidgetError->hide(); // shown once a write fails
    layout->addWidget(m_pListWidgetError);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_5"));
    row->addStretch();
    m_pPushButtonOk = new QPushButton(this);
    m_pPushButtonOk->setObjectName(QStringLiteral("pushButtonOk"));
    m_pPushButtonOk->setMinimumWidth(80);
    row->addWidget(m_pPushButtonOk);
    m_pPushButtonCancel = new QPushButton(this);
    m_pPushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_pPushButtonCancel->setMinimumWidth(80);
    row->addWidget(m_pPushButtonCancel);
    layout->addLayout(row);
}

void FormStrategyCopyWidget::initForm()
{
    retranslateTexts();
    BaseHelper::setWidgetStyle(m_pLabelTitle, 5);
    BaseHelper::setWidgetStyle(m_pPushButtonOk, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pPushButtonCancel, BaseHelper::StyleDefaultButton);
    connect(m_pPushButtonOk, &QPushButton::clicked, this, &FormStrategyCopyWidget::slot_ok);
    connect(m_pPushButtonCancel, &QPushButton::clicked, this, &FormStrategyCopyWidget::slot_cancel);
    m_pSubmit = new SubmitWait(this, {m_pPushButtonOk, m_pPushButtonCancel});
}

void FormStrategyCopyWidget::retranslateTexts()
{
    m_pLabelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_CopyStrategyTo")));
    setWindowTitle(m_pLabelTitle->text());
    m_pLabelDev->setText(AppLanguageTr::text(QStringLiteral("TK_Device")));
    m_pPushButtonOk->setText(AppLanguageTr::text(QStringLiteral("TK_OK")));
    m_pPushButtonCancel->setText(AppLanguageTr::text(QStringLiteral("TK_Cancel")));
}

void FormStrategyCopyWidget::showCopyTargets(int sourceChannelId,
                                             const ST_MSGThermalStrategyParamsInfo &info)
{
    m_objStrategy = info;
    // Nothing of an earlier copy's failures stays.
    m_pListWidgetError->clear();
    m_pListWidgetError->hide();
    showInCenter();

    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexChannel> targets;
    const std::vector<ParlexDevice> devices = client->getDevices();
    for (const ParlexDevice &device : devices) {
        if (device.get_device_type_id() != 13)
            continue;
        std::vector<ParlexChannel> channels;
        client->getChannelsOfDevice(device.get_id(), channels);
        if (channels.empty())
            continue;
        const ParlexChannel &first = channels.front();
        // Only cameras the user may configure: the platform refuses the others anyway.
        if (first.get_id() == sourceChannelId ||
            !client->hasChannelPrivilege(first.get_id(), kConfigPrivilege))
            continue;
        targets.push_back(first);
    }
    if (targets.empty()) {
        m_pPushButtonOk->setEnabled(false);
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_NoDevicesToSet")), this,
                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    m_pPushButtonOk->setEnabled(true);
    QVector<Node> nodes;
    for (const ParlexChannel &channel : targets) {
        Node node;
        node.id = channel.get_id();
        node.uid = QString::fromStdString(channel.get_channel_uid());
        node.name = QString::fromStdString(channel.get_channel_name());
        const int type = channel.get_channel_type_id();
        if (type == 2 || type == 5) {
            if (const ParlexDevice *device = client->getDevicesById(channel.get_device_id()))
                node.name = QString::fromStdString(device->get_device_name()) + QLatin1Char('[') +
                        node.name + QLatin1Char(']');
        }
        nodes.append(node);
        NestedEventLoop::processEvents();
    }
    m_pComboBoxCopyToDevList->clear();
    m_pComboBoxCopyToDevList->setItems(nodes);
    m_pComboBoxCopyToDevList->AllCheckBoxState(true);
    m_pComboBoxCopyToDevList->setCurrentIndex(0);
    BaseHelper::setWidgetStyle(m_pComboBoxCopyToDevList, BaseHelper::StyleBackground2);
}

void FormStrategyCopyWidget::slot_ok()
{
    if (m_pSubmit->isBusy())
        return;
    m_mapFailures.clear();
    QVector<Node> checked;
    m_pComboBoxCopyToDevList->getCheckedNodes(checked);
    // The copies on their way: the buttons take nothing (they are as before once it ends).
    const WaitingState::Outcome outcome = m_pSubmit->run([&] { return sendCopies(checked); });
    if (outcome != WaitingState::Answered)
        return;
    if (m_mapFailures.isEmpty()) {
        closeDialog();
        return;
    }
    m_pListWidgetError->show();
    m_pListWidgetError->clear();
    for (auto it = m_mapFailures.cbegin(); it != m_mapFailures.cend(); ++it)
        m_pListWidgetError->addItem(it.key().first + QStringLiteral("    ") + it.value());
    m_pPushButtonOk->setEnabled(false);
}

bool FormStrategyCopyWidget::sendCopies(const QVector<Node> &checked)
{
    ZRPClientThermalSnapManager *manager = ZRPClientThermalSnapManager::instance();
    std::vector<ST_MSGThermalStrategyParamsInfo> stored;
    if (manager->queryThermalSnapInfo(std::string(), stored) != 0)
        return false;
    ZrpClient *client = ZrpClient::instance();
    for (const Node &node : checked) {
        if (node.uid.isEmpty())
            continue;
        const std::string uid = node.uid.toStdString();
        ST_MSGThermalStrategyParamsInfo copy = m_objStrategy;
        copy.channel_uid = uid;
        const auto found = std::find_if(
                stored.begin(), stored.end(),
                [&uid](const ST_MSGThermalStrategyParamsInfo &s) { return s.channel_uid == uid; });
        int code = 0;
        if (found != stored.end()) {
            copy.strategy_id = found->strategy_id;
            code = manager->modifyThermalSnapInfo(copy);
        } else {
            copy.strategy_id = -99999;
            code = manager->addThermalSnapInfo(copy);
        }
        if (code == 0)
            continue;
        const ParlexChannel *channel = client->getChannelByUid(uid);
        const QString name =
                channel ? QString::fromStdString(channel->get_channel_name()) : node.name;
        m_mapFailures.insert(qMakePair(name, node.uid), manager->getErrorString());
    }
    return true;
}

void FormStrategyCopyWidget::slot_cancel()
{
    closeDialog();
}

#include "moc_FormStrategyCopyWidget.cpp"

#include "pages/devconfig/recorder/FormNvrAndDvrConfigSetWidget.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/style/BaseHelper.h"
#include "pages/devconfig/DevConfigNodes.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/DevConfigUi.h"
#include "pages/devconfig/network/ddnsWidget.h"
#include "pages/devconfig/recorder/NewNvrRecordConfigWidget.h"
#include "pages/devconfig/recorder/NewNvrStorageConfigWidget.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/helpers/ButtonStateSwitch.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int kRecorderAsyncTimeoutSec = 10;
constexpr int kRecorderRowPolicies = 0;
} // namespace

FormNvrAndDvrConfigSetWidget::FormNvrAndDvrConfigSetWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FormNvrAndDvrConfigSetWidget"));
    buildForm();
    m_pMessageDialog = new KtMessageDialog(this);
    initForm();
}

FormNvrAndDvrConfigSetWidget::~FormNvrAndDvrConfigSetWidget() = default;

void FormNvrAndDvrConfigSetWidget::buildForm()
{
    resize(893, 716);
    auto *outer = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    m_pNoteLabel = devConfigNoteLabel(this, "recorderNoteLabel");
    column->addWidget(m_pNoteLabel);
    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidget"));
    column->addWidget(m_pTabWidget, 1);
    // The pages wait under their tab bar, which stays usable to go to another tab.
    auto *tabPages = m_pTabWidget->findChild<QStackedWidget *>(
            QStringLiteral("qt_tabwidget_stackedwidget"), Qt::FindDirectChildrenOnly);
    m_pTabWait = new WaitingState(tabPages ? static_cast<QWidget *>(tabPages) : m_pTabWidget);
    outer->addLayout(column);

    m_pDDNSTab = new QWidget(m_pTabWidget);
    m_pDDNSTab->setObjectName(QStringLiteral("DDNSTab"));
    auto *ddnsGrid = new QGridLayout(m_pDDNSTab);
    m_pDdnsWidget = new ddnsWidget(m_pDDNSTab);
    m_pDdnsWidget->setObjectName(QStringLiteral("ddnswidget"));
    ddnsGrid->addWidget(m_pDdnsWidget, 0, 0);
    ddnsGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    ddnsGrid->setColumnStretch(0, 1);
    ddnsGrid->setColumnStretch(1, 1);

    m_pTabRecordConfig = new QWidget(m_pTabWidget);
    m_pTabRecordConfig->setObjectName(QStringLiteral("TabRecordConfig"));
    auto *recordRow = new QHBoxLayout(m_pTabRecordConfig);
    m_pListWidget = new QListWidget(m_pTabRecordConfig);
    m_pListWidget->setObjectName(QStringLiteral("listWidget"));
    auto *pages = new QVBoxLayout;
    m_pWidgetConfig = new NewNvrRecordConfigWidget(m_pTabRecordConfig);
    m_pWidgetConfig->setObjectName(QStringLiteral("widgetConfig"));
    m_pWidgetStorage = new NewNvrStorageConfigWidget(m_pTabRecordConfig);
    m_pWidgetStorage->setObjectName(QStringLiteral("widgetStorage"));
    pages->addWidget(m_pWidgetConfig);
    pages->addWidget(m_pWidgetStorage);
    recordRow->addWidget(m_pListWidget, 1);
    recordRow->addLayout(pages, 6);

    m_pTabWidget->addTab(m_pDDNSTab, QString());
    m_pTabWidget->addTab(m_pTabRecordConfig, QString());
    m_pTabWidget->setCurrentIndex(TabRecordConfig);
}

void FormNvrAndDvrConfigSetWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pTabWidget, 14);
    BaseHelper::setWidgetStyle(m_pListWidget, 16);
    retranslateTexts();
    connect(m_pTabWidget, &QTabWidget::currentChanged, this,
            &FormNvrAndDvrConfigSetWidget::slot_TabChanged, Qt::UniqueConnection);
    disconnect(m_pDdnsWidget, &ddnsWidget::testDDNS, this,
               &FormNvrAndDvrConfigSetWidget::slot_TestDDNS);
    connect(m_pDdnsWidget, &ddnsWidget::testDDNS, this,
            &FormNvrAndDvrConfigSetWidget::slot_TestDDNS);
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &FormNvrAndDvrConfigSetWidget::deviceInfoChangedSlot, Qt::UniqueConnection);
    fillPageList();
}

void FormNvrAndDvrConfigSetWidget::retranslateTexts()
{
    m_pTabWidget->setTabText(TabDdns, devConfigTr("TK_DDNS"));
    m_pTabWidget->setTabText(TabRecordConfig, devConfigTr("TK_RecordConfig"));
    fillPageList();
    // Row 0 is selected again: the policies of the recorder come back with the new texts.
    if (currentDevice())
        loadUnderWait([this] { return m_pWidgetConfig->getRecordPolicy(m_nDeviceId); });
}

void FormNvrAndDvrConfigSetWidget::fillPageList()
{
    m_pListWidget->clear();
    m_pListWidget->addItem(devConfigTr("TK_RecoderConfig"));
    m_pListWidget->addItem(devConfigTr("TK_Storage"));
    m_pListWidget->setCurrentRow(kRecorderRowPolicies);
    m_pWidgetStorage->hide();
    m_pWidgetConfig->show();
    disconnect(m_pListWidget, &QListWidget::itemClicked, this,
               &FormNvrAndDvrConfigSetWidget::listWidgetClicked);
    connect(m_pListWidget, &QListWidget::itemClicked, this,
            &FormNvrAndDvrConfigSetWidget::listWidgetClicked);
}

ParlexDevice *FormNvrAndDvrConfigSetWidget::currentDevice() const
{
    return m_nDeviceId > 0 ? ZrpClient::instance()->getDevicesById(m_nDeviceId) : nullptr;
}

void FormNvrAndDvrConfigSetWidget::toast(const QString &text, int kind)
{
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(kind));
}

void FormNvrAndDvrConfigSetWidget::showNote(const QString &text)
{
    m_pNoteLabel->setText(text);
    m_pNoteLabel->setVisible(!text.isEmpty());
}

void FormNvrAndDvrConfigSetWidget::bindDevice(int deviceId)
{
    if (deviceId == m_nDeviceId && deviceId > 0)
        return;
    // A reply still on its way, and everything the pages show, belong to the previous one.
    m_pTabWait->cancel();
    m_nDeviceId = deviceId > 0 ? deviceId : 0;
    m_strChannelUid.clear();
    m_nRequestHandle = 0;
    m_bDdnsLoaded = false;
    m_pDdnsWidget->clearInput();
    m_pWidgetConfig->clearPolicies();
    m_pWidgetStorage->clearDevice();
    showNote(QString());
    for (QWidget *page : {m_pDDNSTab, m_pTabRecordConfig})
        page->setEnabled(true);
}

void FormNvrAndDvrConfigSetWidget::loadDevice(int deviceId)
{
    bindDevice(deviceId);
    if (currentDevice())
        reloadCurrentTab();
}

void FormNvrAndDvrConfigSetWidget::releaseChannel()
{
    bindDevice(0);
}

void FormNvrAndDvrConfigSetWidget::deviceInfoChangedSlot(ParlexDevice device,
                                                         ParlexOperatorType operatorType)
{
    if (device.get_id() != m_nDeviceId)
        return;
    dev_config_nodes::whenDeviceRemoved(this, device.get_id(), operatorType, [this](int id) {
        if (id == m_nDeviceId)
            releaseChannel();
    });
}

void FormNvrAndDvrConfigSetWidget::treeItemDoubleClickedSlot(ParlexChannel *channel, Node node)
{
    if (!channel)
        return;
    const ParlexDevice *device = ZrpClient::instance()->getDevicesById(channel->get_device_id());
    bindDevice(device ? device->get_id() : 0);
    m_strChannelUid = channel->get_channel_uid();
    if (device && node.record)
        reloadCurrentTab();
}

void FormNvrAndDvrConfigSetWidget::reloadCurrentTab()
{
    if (QWidget *page = m_pTabWidget->currentWidget())
        page->setEnabled(true);
    showNote(QString());
    emit hideOrShowDefaultConfigSignal(false);
    if (m_pTabWidget->currentIndex() == TabDdns) {
        // Apply serves the DDNS page once this recorder's settings arrived.
        emit hideOrShowApplyButton(false);
        loadDDNSProviders();
    } else if (m_pTabWidget->currentIndex() == TabRecordConfig) {
        loadRecordPage();
        emit hideOrShowApplyButton(currentDevice() != nullptr);
    }
}

int FormNvrAndDvrConfigSetWidget::tabChangeSlot(int index)
{
    m_pTabWidget->setCurrentIndex(index);
    return m_pTabWidget->currentIndex();
}

void FormNvrAndDvrConfigSetWidget::slot_TabChanged(int index)
{
    const int left = m_nPreviousTab;
    m_nPreviousTab = index;
    reloadCurrentTab();
    // Entering the DDNS tab empties the page before it reloads, so only leaving it asks.
    if (left == TabDdns && index != TabDdns && m_bDdnsLoaded && m_pDdnsWidget->isChanged()) {
        disconnect(m_pMessageDialog, nullptr, this, nullptr);
        connect(m_pMessageDialog, &KtMessageDialog::signalConfirmed, this,
                &FormNvrAndDvrConfigSetWidget::slot_DDNSParamSave);
        connect(m_pMessageDialog, &KtMessageDialog::signalCanceled, this,
                &FormNvrAndDvrConfigSetWidget::slot_DDNSCancel);
        m_pMessageDialog->showMessage(devConfigTr("TK_DDNS"),
                                      devConfigTr("TK_IsSaveDDNSConfiguration"),
                                      KtMessageDialog::Question);
    }
}

void FormNvrAndDvrConfigSetWidget::slot_DDNSParamSave()
{
    saveDDNSParam();
}

void FormNvrAndDvrConfigSetWidget::slot_DDNSCancel()
{
    m_pDdnsWidget->restoreParam();
}

template<typename Request>
void FormNvrAndDvrConfigSetWidget::fillDDNSRequest(Request &request, const char *command) const
{
    const ParlexDevice *device = currentDevice();
    request.setCmd(command);
    request.setCMUID(device ? std::to_string(device->get_cmu_id()) : std::string());
    request.setChannelUID(std::string());
    request.device_id = m_nDeviceId;
}

void FormNvrAndDvrConfigSetWidget::loadDDNSProviders()
{
    // The requests name the recorder itself (no channel): one without channels has DDNS too.
    if (!currentDevice())
        return;
    m_bDdnsLoaded = false;
    m_pDdnsWidget->clearInput();
    // The page shows that it waits; a refusal or an answer that never comes says so over it,
    // with Retry.
    m_nTabTicket = m_pTabWait->begin([this] { reloadCurrentTab(); });
    ParlexGetDDNSProviderRequestMessage request;
    fillDDNSRequest(request, "get_ddns_provider");
    m_nRequestHandle = int(ZRPClientDeviceParamManager::instance()->sendAsyncMessage(
            request, this, kRecorderAsyncTimeoutSec));
}

void FormNvrAndDvrConfigSetWidget::loadDDNSParam()
{
    if (!currentDevice())
        return;
    ParlexGetDDNSRequestMessage request;
    fillDDNSRequest(request, "get_ddns_param");
    m_nRequestHandle = int(ZRPClientDeviceParamManager::instance()->sendAsyncMessage(
            request, this, kRecorderAsyncTimeoutSec));
}

bool FormNvrAndDvrConfigSetWidget::event(QEvent *event)
{
    if (!event) {
        qDebug() << "FormNvrAndDvrConfigSetWidget::event, event is NULL!";
        return false;
    }
    if (event->type() != QEvent::Type(1003))
        return QWidget::event(event);
    auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(event);
    if (!reply)
        return QWidget::event(event);
    if (reply->getRequestHandle() != m_nRequestHandle) {
        qDebug() << "FormNvrAndDvrConfigSetWidget::event reqHandle mis match!" << m_nRequestHandle
                 << " " << reply->getRequestHandle();
        event->accept();
        return true;
    }
    const int code = reply->getResultCode();
    if (code != 0) {
        qDebug() << "FormNvrAndDvrConfigSetWidget::event request refused:" << code;
        if (code == -13) {
            // Routine for recorders that lack the feature: a quiet note, no error.
            m_pTabWait->finish(m_nTabTicket);
            if (QWidget *page = m_pTabWidget->currentWidget())
                page->setEnabled(false);
            showNote(devConfigTr("TK_PageNotSupportedByDevice"));
        } else if (!m_pTabWait->fail(m_nTabTicket, code)) {
            // No load of the page is awaited: the refusal is told as a note of its own.
            toast(ZRPErrorCodeTranslator::instance()->translate(code),
                  KtMessageBoxFlowDownWidget::MessageWarning);
        }
        event->accept();
        return true;
    }
    const ParlexMessage *response = reply->getResponse();
    if (!response) {
        qDebug() << "FormNvrAndDvrConfigSetWidget::event respMsg is NULL";
        if (!m_pTabWait->fail(m_nTabTicket, 0))
            toast(devConfigTr("TK_SDKTimeout"), KtMessageBoxFlowDownWidget::MessageWarning);
        event->accept();
        return true;
    }
    const std::string name = response->getClassName();
    if (name == "ParlexGetDDNSResponseMessage") {
        m_pTabWait->finish(m_nTabTicket);
        m_pDdnsWidget->loadDDNSParam(*static_cast<const ParlexGetDDNSResponseMessage *>(response));
        m_bDdnsLoaded = true;
        emit hideOrShowApplyButton(true);
    } else if (name == "ParlexGetDDNSProviderResponseMessage") {
        m_pDdnsWidget->setDDNSProviders(
                *static_cast<const ParlexGetDDNSProviderResponseMessage *>(response));
        loadDDNSParam();
    } else {
        qWarning() << "FormNvrAndDvrConfigSetWidget::event respMsg is unknow";
    }
    return QWidget::event(event);
}

void FormNvrAndDvrConfigSetWidget::applyChangeSlot(bool)
{
    auto *button = qobject_cast<QPushButton *>(sender());
    ButtonStateSwitch guard(button);
    // A page the recorder refused (-13) or does not offer takes no Apply.
    const QWidget *page = m_pTabWidget->currentWidget();
    if (!page || !page->isEnabled() || !m_pTabWidget->isTabEnabled(m_pTabWidget->currentIndex()))
        return;
    if (m_pTabWidget->currentIndex() == TabDdns)
        saveDDNSParam();
    else if (m_pTabWidget->currentIndex() == TabRecordConfig)
        applyRecordPage();
}

void FormNvrAndDvrConfigSetWidget::saveDDNSParam()
{
    if (!currentDevice())
        return;
    if (!m_bDdnsLoaded) {
        // A failed, late or refused load: the page does not show this recorder's settings.
        toast(devConfigTr("TK_NothingLoadedToApply"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    if (m_pDdnsWidget->isDDNSEnabled() && !m_pDdnsWidget->isInputComplete()) {
        // Nothing is sent; the page keeps the operator's input and still counts as changed.
        toast(devConfigTr("TK_Fail"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    ParlexSetDDNSRequestMessage request;
    fillDDNSRequest(request, "set_ddns_param");
    ParlexDDNSParam param;
    m_pDdnsWidget->getDDNSParam(param);
    request.setDDNSParam(param);
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    if (!manager->setDDNSParam(request)) {
        // The kept copy stays as the recorder has it, so leaving the tab asks again.
        toast(devConfigTr("TK_Fail") + manager->getErrorString(),
              KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    m_pDdnsWidget->setDDNSParam(param);
    toast(devConfigTr("TK_ModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
}

void FormNvrAndDvrConfigSetWidget::slot_TestDDNS()
{
    if (!currentDevice())
        return;
    ParlexTestDDNSRequestMessage request;
    fillDDNSRequest(request, "test_ddns_param");
    ParlexDDNSParam param;
    m_pDdnsWidget->getDDNSParam(param);
    request.setDDNSParam(param);
    ParlexTestDDNSResponseMessage response;
    const bool sent = ZRPClientDeviceParamManager::instance()->testDDNSParam(request, response);
    if (sent && response.getCode() == 0)
        toast(devConfigTr("TK_TestDDNSOK"), KtMessageBoxFlowDownWidget::MessageSuccess);
    else
        toast(devConfigTr("TK_TestDDNSFail"), KtMessageBoxFlowDownWidget::MessageWarning);
}

void FormNvrAndDvrConfigSetWidget::applyRecordPage()
{
    if (!currentDevice())
        return;
    const bool policies = m_pListWidget->currentRow() == kRecorderRowPolicies;
    // Nothing loaded for the shown channel or disk: nothing is sent.
    if (policies ? !m_pWidgetConfig->canApply(m_nDeviceId)
                 : m_pWidgetStorage->currentDiskId() < 0 ||
                        m_pWidgetStorage->deviceId() != m_nDeviceId) {
        toast(devConfigTr("TK_NothingLoadedToApply"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    const bool saved = policies ? m_pWidgetConfig->setRecordPolicy(m_nDeviceId)
                                : m_pWidgetStorage->setDiskParam(m_nDeviceId);
    if (saved)
        toast(devConfigTr("TK_SaveSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
    else
        toast(ZRPClientDeviceParamManager::instance()->getErrorString(),
              KtMessageBoxFlowDownWidget::MessageWarning);
}

void FormNvrAndDvrConfigSetWidget::loadRecordPage()
{
    if (!currentDevice())
        return;
    if (m_pListWidget->currentRow() == kRecorderRowPolicies) {
        loadUnderWait([this] { return m_pWidgetConfig->getRecordPolicy(m_nDeviceId); });
    } else {
        m_pWidgetConfig->hide();
        loadUnderWait([this] { return m_pWidgetStorage->showDevice(m_nDeviceId); });
    }
}

void FormNvrAndDvrConfigSetWidget::loadUnderWait(const std::function<bool()> &load)
{
    const WaitingState::Ticket ticket = m_pTabWait->begin([this] { reloadCurrentTab(); });
    QPointer<FormNvrAndDvrConfigSetWidget> self(this);
    const bool ok = load();
    if (!self || !m_pTabWait->isCurrent(ticket))
        return; // another recorder or page was asked for meanwhile
    const int code = ZRPClientDeviceParamManager::instance()->getLastErrorCode();
    // A page the recorder does not offer (-13) stays empty without a word, as it always did.
    if (ok || code == -13)
        m_pTabWait->finish(ticket);
    else
        m_pTabWait->fail(ticket, code);
}

void FormNvrAndDvrConfigSetWidget::listWidgetClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    if (item->text() == devConfigTr("TK_RecoderConfig")) {
        m_pWidgetStorage->hide();
        m_pWidgetConfig->show();
        return;
    }
    if (currentDevice()) {
        m_pWidgetConfig->hide();
        loadUnderWait([this] { return m_pWidgetStorage->showDevice(m_nDeviceId); });
    }
}

void FormNvrAndDvrConfigSetWidget::setDeviceBaseParam(
        const ParlexGetDeviceBaseParamResponseMessage &param)
{
    const bool none = param.capability_value == NoRecorderPagesCapability;
    m_pTabWidget->setTabEnabled(TabDdns, !none);
    m_pTabWidget->setTabEnabled(TabRecordConfig, !none);
    if (none) {
        m_pDDNSTab->hide();
        m_pTabRecordConfig->hide();
    } else if (QWidget *page = m_pTabWidget->currentWidget()) {
        // The tab widget shows the other page when its tab is chosen.
        page->show();
    }
    m_pTabWidget->setStyleSheet(
            none ? QStringLiteral("QTabBar::tab:disabled {width: 0; color: "
                                  "transparent;border-bottom: 3px solid transparent;}")
                 : QStringLiteral("QTabBar::tab {width: 140;}"));
}

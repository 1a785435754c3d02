#include "pages/plates/strategy/AddLicensePlateComp.h"

#include "media/strategy/CompareStrategyEditing.h"
#include "pages/plates/PlatesTr.h"
#include "pages/plates/strategy/LicensePlateInfoDlg.h"
#include "pages/plates/strategy/PlateCameraList.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "serverlink/face/CompareStrategyRequests.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/style/BaseHelper.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace add_license_plate_comp {

const QString kPlateCameraIcon = QStringLiteral(":/images/default/liveview/ip_camera.png");
const QString kPlateAddIcon = QStringLiteral(":/images/default/devmanage/add_16.png");
const QString kPlateEditIcon = QStringLiteral(":/images/default/devmanage/edit_16.png");

QHBoxLayout *plateFormRow(QVBoxLayout *outer)
{
    auto *r = new QHBoxLayout();
    r->setSpacing(30);
    r->setContentsMargins(27, 0, 27, 0);
    outer->addLayout(r);
    return r;
}

} // namespace add_license_plate_comp

AddLicensePlateComp::AddLicensePlateComp(QWidget *parent, int mode)
    : KtDialog(parent, Qt::Dialog)
    , m_nMode(mode)
{
    buildForm();
    setWindowModality(Qt::ApplicationModal);
    initForm();
}

AddLicensePlateComp::~AddLicensePlateComp() = default;

void AddLicensePlateComp::buildForm()
{
    using namespace add_license_plate_comp;
    setObjectName(QStringLiteral("AddLicensePlateComp"));
    resize(842, 556);
    setStyleSheet(QStringLiteral("QTabWidget QTabBar::tab\n{\nmin-width: 140 px;\n}\n"));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(24);
    outer->setContentsMargins(6, 0, 6, 0);

    QHBoxLayout *title = plateFormRow(outer);
    m_pLabelIcon = new QLabel(this);
    m_pLabelIcon->setObjectName(QStringLiteral("labelIcon"));
    m_pTitleText = new QLabel(this);
    m_pTitleText->setObjectName(QStringLiteral("TitleText"));
    m_pButtonClose = new QPushButton(this);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(m_pLabelIcon);
    title->addWidget(m_pTitleText, 1);
    title->addWidget(m_pButtonClose);

    QHBoxLayout *camera = plateFormRow(outer);
    m_pVideoCameraText = new QLabel(this);
    m_pVideoCameraText->setObjectName(QStringLiteral("VideoCameraText"));
    m_pVideoCameraText->setMinimumWidth(100);
    m_pComboBoxDev = new QComboBox(this);
    m_pComboBoxDev->setObjectName(QStringLiteral("comboBoxDev"));
    camera->addWidget(m_pVideoCameraText);
    camera->addWidget(m_pComboBoxDev, 1);

    QHBoxLayout *enable = plateFormRow(outer);
    m_pLabelLicensePlateComp = new QLabel(this);
    m_pLabelLicensePlateComp->setObjectName(QStringLiteral("labelLicensePlateComp"));
    m_pLabelLicensePlateComp->setMinimumWidth(100);
    m_pSwitchEnable = new KtSwitchControl(this);
    m_pSwitchEnable->setObjectName(QStringLiteral("widgetSwitchEnable"));
    enable->addWidget(m_pLabelLicensePlateComp);
    enable->addWidget(m_pSwitchEnable);
    enable->addStretch(1);

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_pTab1 = new LicensePlateInfoDlg(m_pTabWidget);
    m_pTab1->setObjectName(QStringLiteral("tab1"));
    m_pTab2 = new LicensePlateInfoDlg(m_pTabWidget);
    m_pTab2->setObjectName(QStringLiteral("tab2"));
    m_pTabAdd = new QWidget(m_pTabWidget);
    m_pTabAdd->setObjectName(QStringLiteral("tabAdd"));
    m_pTabWidget->addTab(m_pTab1, QString());
    m_pTabWidget->addTab(m_pTab2, QString());
    m_pTabWidget->addTab(m_pTabAdd, QIcon(kPlateAddIcon), QString());
    outer->addWidget(m_pTabWidget, 1);

    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(9);
    buttons->addStretch(1);
    m_pButtonOk = new QPushButton(this);
    m_pButtonOk->setObjectName(QStringLiteral("pushButtonOk"));
    m_pButtonOk->setMinimumSize(80, 28);
    m_pButtonCancel = new QPushButton(this);
    m_pButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_pButtonCancel->setMinimumSize(80, 28);
    buttons->addWidget(m_pButtonOk);
    buttons->addWidget(m_pButtonCancel);
    outer->addLayout(buttons);
    outer->addSpacing(12);
    QMetaObject::connectSlotsByName(this);
}

void AddLicensePlateComp::initForm()
{
    using namespace add_license_plate_comp;
    BaseHelper::setWidgetStyle(m_pTitleText, 5);
    for (QPushButton *b : {m_pButtonOk, m_pButtonClose, m_pButtonCancel})
        BaseHelper::setWidgetStyle(b, 0);
    retranslateTexts();
    connect(m_pTabWidget, &QTabWidget::tabBarClicked, this, &AddLicensePlateComp::showTabChanged);
    connect(m_pSwitchEnable, &KtSwitchControl::toggled, this,
            &AddLicensePlateComp::slot_strategyEnabled);
    connect(m_pComboBoxDev, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AddLicensePlateComp::slot_devChanged);
    m_pTabWidget->setStyleSheet(
            QStringLiteral("QTabBar::tab{width:80} QTabBar::tab-bar{alignment:center;}"));
    m_pTabWidget->setTabText(0, plateTr("TK_NoPutInStorage"));
    m_pTabWidget->setTabText(1, plateTr("TK_PutInStorage") + QStringLiteral("1"));
    m_pTabWidget->setCurrentWidget(m_pTab1);
    m_pTab1->setUnregisteredPage(true);
    m_mapPageStrategy.insert(m_pTab1, -1);
    m_mapPageStrategy.insert(m_pTab2, -1);
    m_pDeleteDialog = new KtMessageDialog(this);
    connect(m_pDeleteDialog, &KtMessageDialog::signalConfirmed, this,
            &AddLicensePlateComp::slot_ConfirmToDeleteDevs);
    m_bStrategyEnabled = true;
    m_pSwitchEnable->setToggle(true);
    m_vecMailStrategies.clear();
    m_pLabelIcon->setPixmap(QPixmap(m_nMode == EditMode ? kPlateEditIcon : kPlateAddIcon));
    m_vecLibraryNodes = ZRPClientAIManager::instance()->getLicensePlateGroupTreeNodes();
    for (Node &node : m_vecLibraryNodes) {
        node.checked = false;
        node.enabled = true;
    }
}

void AddLicensePlateComp::retranslateTexts()
{
    m_pVideoCameraText->setText(plateTr("TK_Device"));
    m_pButtonOk->setText(plateTr("TK_Confirm"));
    m_pButtonCancel->setText(plateTr("TK_Cancel"));
    m_pLabelLicensePlateComp->setText(plateTr("TK_LicensePlateComp"));
    if (m_pDeleteButton)
        m_pDeleteButton->setText(plateTr("TK_Delete"));
}

void AddLicensePlateComp::setTitle(const QString &title)
{
    m_pTitleText->setText(title);
}

void AddLicensePlateComp::setExistStrategies(std::vector<ParlexArchiveCompareParam> strategies)
{
    m_vecExistStrategies = std::move(strategies);
}

void AddLicensePlateComp::setEditStrategies(std::vector<ParlexArchiveCompareParam> strategies)
{
    CompareStrategyEditing::sortById(strategies);
    m_vecEditStrategies = std::move(strategies);
}

void AddLicensePlateComp::setChannelUid(const QString &uid)
{
    m_strChannelUid = uid;
}

LicensePlateInfoDlg *AddLicensePlateComp::strategyPage(int index) const
{
    if (index < 0 || index >= m_pTabWidget->count() - 1)
        return nullptr;
    return qobject_cast<LicensePlateInfoDlg *>(m_pTabWidget->widget(index));
}

void AddLicensePlateComp::forEachStrategyPage(
        const std::function<void(LicensePlateInfoDlg *)> &fn) const
{
    for (int i = 0; i < m_pTabWidget->count() - 1; ++i)
        if (LicensePlateInfoDlg *page = strategyPage(i))
            fn(page);
}

void AddLicensePlateComp::toast(const QString &text, int type)
{
    m_listToasts << text;
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
}

void AddLicensePlateComp::doAfterWidgetShow()
{
    if (m_nMode == AddMode) {
        loadCameras();
        return;
    }
    loadEditCamera();
    showStrategyEnabled();
    loadEditStrategies();
}

void AddLicensePlateComp::loadCameras()
{
    using namespace add_license_plate_comp;
    ZrpClient *client = ZrpClient::instance();
    const QVector<PlateCameraList::Camera> cameras = PlateCameraList::build(
            client->getDevices(),
            [client](int deviceId) {
                std::vector<ParlexChannel> channels;
                client->getChannelsOfDevice(deviceId, channels);
                return channels;
            },
            m_vecExistStrategies, plateTr("TK_LicensePlate"));
    if (cameras.isEmpty()) {
        toast(plateTr("TK_NoDevicesToSet"));
        return;
    }
    disconnect(m_pComboBoxDev, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &AddLicensePlateComp::slot_devChanged);
    int firstFree = -1;
    auto *model = qobject_cast<QStandardItemModel *>(m_pComboBoxDev->model());
    for (const PlateCameraList::Camera &camera : cameras) {
        m_pComboBoxDev->addItem(QIcon(kPlateCameraIcon), camera.label, camera.uid);
        const int index = m_pComboBoxDev->count() - 1;
        if (camera.taken) {
            // Already has plate strategies: listed, not selectable.
            if (model)
                if (QStandardItem *item = model->item(index))
                    item->setData(0, Qt::UserRole - 1);
        } else if (firstFree < 0) {
            firstFree = index;
        }
    }
    if (firstFree >= 0) {
        m_pComboBoxDev->setCurrentIndex(firstFree);
        m_pButtonOk->setEnabled(true);
        requestDeviceBaseParam(m_pComboBoxDev->currentData().toString());
    } else {
        m_pComboBoxDev->addItem(plateTr("TK_NoConfigurableCamera"));
        m_pComboBoxDev->setCurrentIndex(m_pComboBoxDev->count() - 1);
        m_pComboBoxDev->setEnabled(false);
        m_pButtonOk->setEnabled(false);
    }
    connect(m_pComboBoxDev, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AddLicensePlateComp::slot_devChanged);
    QCoreApplication::processEvents();
}

void AddLicensePlateComp::loadEditCamera()
{
    using namespace add_license_plate_comp;
    const ParlexChannel *channel =
            ZrpClient::instance()->getChannelByUid(m_strChannelUid.toStdString());
    if (!channel)
        return;
    // The first item becomes current, which runs slot_devChanged for it.
    m_pComboBoxDev->addItem(QIcon(kPlateCameraIcon),
                            QString::fromStdString(channel->get_channel_name()), m_strChannelUid);
    m_pComboBoxDev->setEnabled(false);
}

void AddLicensePlateComp::showStrategyEnabled()
{
    if (m_vecEditStrategies.empty())
        return;
    m_pSwitchEnable->setToggle(m_vecEditStrategies.front().get_strategy().get_enable_strategy() !=
                               0);
    m_bStrategyEnabled = m_pSwitchEnable->isToggled();
}

void AddLicensePlateComp::loadEditStrategies()
{
    // The strategy for plates in no library goes on the first tab whatever its id; the
    // library strategies follow in id order, so a tab always edits a strategy of its kind.
    std::vector<int> order;
    for (int k = 0; k < int(m_vecEditStrategies.size()); ++k)
        if (m_vecEditStrategies[size_t(k)].get_strategy().get_recognition_type() == 2) {
            order.push_back(k);
            break;
        }
    const bool hasUnregistered = !order.empty();
    for (int k = 0; k < int(m_vecEditStrategies.size()); ++k)
        if (!hasUnregistered || k != order.front())
            order.push_back(k);
    int slot = hasUnregistered ? 0 : 1;
    for (int k : order) {
        LicensePlateInfoDlg *page = slot == 0 ? m_pTab1 : slot == 1 ? m_pTab2 : insertStrategyTab();
        ++slot;
        if (!page)
            break;
        m_mapPageStrategy.insert(page, k);
        page->setAlarmOutCount(m_nAlarmOutCount);
        page->setMailStrategies(m_vecMailStrategies);
        page->setStrategy(m_vecEditStrategies[size_t(k)]);
        QCoreApplication::processEvents();
    }
    showTabChanged(0);
}

LicensePlateInfoDlg *AddLicensePlateComp::insertStrategyTab()
{
    if (m_pTabWidget->count() >= MaxTabs)
        return nullptr;
    auto *page = new LicensePlateInfoDlg(this);
    page->setAlarmOutCount(m_nAlarmOutCount);
    page->setMailStrategies(m_vecMailStrategies);
    m_pTabWidget->insertTab(m_pTabWidget->count() - 1, page,
                            plateTr("TK_PutInStorage") + QString::number(nextTabNumber()));
    m_mapPageStrategy.insert(page, -1);
    return page;
}

int AddLicensePlateComp::nextTabNumber() const
{
    const int before = m_pTabWidget->count() - 2;
    if (before < 0)
        return 1;
    const QString text = m_pTabWidget->tabText(before);
    const int last = text.isEmpty() ? 0 : text.right(1).toInt();
    return last + 1;
}

void AddLicensePlateComp::slot_devChanged(int)
{
    requestDeviceBaseParam(m_pComboBoxDev->currentData().toString());
}

void AddLicensePlateComp::requestDeviceBaseParam(const QString &uid)
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelByUid(uid.toStdString());
    const ParlexDevice *device =
            channel ? client->getDevicesById(channel->get_device_id()) : nullptr;
    if (!device)
        return;
    if (device->get_device_state() == 1) {
        ParlexGetDeviceBaseParamRequestMessage request;
        request.setCmd("get_device_base_param");
        request.setDeviceUID(device->get_device_uid());
        request.setCMUID(std::to_string(device->get_cmu_id()));
        m_nReqHandle = ZRPClientDeviceParamManager::instance()->sendAsyncMessage(request, this, 0);
        return;
    }
    // An offline camera reports no outputs; no reply is awaited for it.
    m_nReqHandle = -1;
    onDeviceBaseParam(0);
}

void AddLicensePlateComp::getMailStrategy()
{
    if (m_bMailRequested)
        return;
    m_bMailRequested = true;
    ParlexGetMailStrategyRequestMessage request;
    m_nMailReqHandle = ZRPClientDeviceParamManager::instance()->sendAsyncMessage(request, this, 0);
}

void AddLicensePlateComp::onDeviceBaseParam(int alarmOutCount)
{
    m_nAlarmOutCount = qMax(0, alarmOutCount);
    const int count = m_nAlarmOutCount;
    forEachStrategyPage([count](LicensePlateInfoDlg *page) { page->setAlarmOutCount(count); });
    getMailStrategy();
}

void AddLicensePlateComp::onMailStrategies(const std::vector<ST_MSGMailStrategy> &strategies)
{
    m_vecMailStrategies = strategies;
    forEachStrategyPage(
            [&strategies](LicensePlateInfoDlg *page) { page->setMailStrategies(strategies); });
}

bool AddLicensePlateComp::event(QEvent *event)
{
    if (!event) {
        qDebug() << "AddLicensePlateComp::event, event is NULL!";
        return false;
    }
    if (event->type() != QEvent::Type(kZRPAsyncMessageRecvEventType))
        return KtDialog::event(event);
    auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(event);
    if (!reply)
        return KtDialog::event(event);
    event->accept();
    const long handle = reply->getRequestHandle();
    const bool base = handle == m_nReqHandle;
    const bool mail = !base && handle == m_nMailReqHandle;
    if (!base && !mail) {
        qWarning() << "AddLicensePlateComp::event reqHandle mis match!" << m_nReqHandle
                   << m_nMailReqHandle << handle;
        return true;
    }
    if (reply->getResultCode() != 0) {
        toast(ZRPErrorCodeTranslator::instance()->translate(reply->getResultCode()));
        if (base) {
            m_nAlarmOutCount = 0;
            forEachStrategyPage([](LicensePlateInfoDlg *page) { page->setAlarmOutCount(0); });
        }
        return true;
    }
    ParlexMessage *response = reply->getResponse();
    if (!response) {
        qWarning() << "AddLicensePlateComp::event respMsg is NULL";
        toast(plateTr("TK_SDKTimeout"));
        return true;
    }
    const std::string name = response->getClassName();
    if (mail && name == "ParlexGetMailStrategyResponseMessage")
        onMailStrategies(
                static_cast<ParlexGetMailStrategyResponseMessage *>(response)->strategy_list);
    else if (base && name == "ParlexGetDeviceBaseParamResponseMessage")
        onDeviceBaseParam(static_cast<ParlexGetDeviceBaseParamResponseMessage *>(response)
                                  ->alarm_output_count);
    return true;
}

void AddLicensePlateComp::showTabChanged(int index)
{
    if (index == -1) {
        toast(plateTr("TK_StrategyTooMore"));
        return;
    }
    const int count = m_pTabWidget->count();
    if (index == count - 1) {
        if (count >= MaxTabs) {
            m_pTabWidget->setTabEnabled(count - 1, false);
            return;
        }
        insertStrategyTab();
        m_pTabWidget->setCurrentIndex(index);
    }
    if (LicensePlateInfoDlg *current = strategyPage(index))
        refreshLibraryStates(current);
}

void AddLicensePlateComp::refreshLibraryStates(LicensePlateInfoDlg *current)
{
    QVector<int> taken;
    QVector<int> free;
    for (auto it = m_mapPageStrategy.cbegin(); it != m_mapPageStrategy.cend(); ++it) {
        auto *page = qobject_cast<LicensePlateInfoDlg *>(it.key());
        if (!page || page == current || page->isUnregisteredPage() ||
            m_pTabWidget->indexOf(page) < 0)
            continue;
        std::vector<int> checked;
        page->getCheckedLibraryIds(checked);
        CompareStrategyEditing::addNewIds(taken, checked);
        QVector<int> unchecked;
        page->getUncheckedLibraryIds(unchecked);
        CompareStrategyEditing::addNewIds(free, unchecked);
    }
    QVector<Node> nodes;
    current->getAllLibraryNodes(nodes);
    CompareStrategyEditing::followCheckedStates(m_vecLibraryNodes, nodes);
    if (current->isUnregisteredPage())
        current->refreshLibraryStates(m_vecLibraryNodes, taken, {});
    else if (taken.isEmpty())
        current->refreshLibraryStates(m_vecLibraryNodes, {}, free);
    else
        current->refreshLibraryStates(m_vecLibraryNodes, taken, {});
}

void AddLicensePlateComp::slot_strategyEnabled(bool on)
{
    m_bStrategyEnabled = on;
}

void AddLicensePlateComp::slot_deleteClicked(bool)
{
    const int index = m_pTabWidget->currentIndex();
    const int count = m_pTabWidget->count();
    if (index == 0) {
        toast(plateTr("TK_UnloadedPolicyNoDeleted"));
        return;
    }
    if (index < 0 || index >= count || index == count - 1)
        return;
    if (count <= 3) {
        toast(plateTr("TK_TwoStrategyAtLeast"));
        return;
    }
    LicensePlateInfoDlg *page = strategyPage(index);
    if (!page) {
        qDebug() << "AddLicensePlateComp::slot_deleteClicked(bool flag) dlg null";
        return;
    }
    if (!m_mapPageStrategy.contains(page))
        return;
    // A tab that holds no stored strategy only leaves the dialog: nothing to delete.
    if (m_nMode == AddMode || page->isNewStrategy()) {
        m_mapPageStrategy.remove(page);
        removeStrategyTab(index, count);
        page->deleteLater();
        return;
    }
    confirmDeleteDevices({page->getStrategyId()});
}

void AddLicensePlateComp::confirmDeleteDevices(const QList<int> &ids)
{
    m_listDeleteIds = ids;
    m_pDeleteDialog->showMessage(plateTr("TK_EditFaceStrategy"),
                                 plateTr("TK_DeletePlateStrategyConfirm"),
                                 KtMessageDialog::Question);
}

void AddLicensePlateComp::slot_ConfirmToDeleteDevs()
{
    if (m_listDeleteIds.isEmpty())
        return;
    if (!CompareStrategyRequests::deleteFromCamera(m_listDeleteIds, m_strChannelUid)) {
        toast(AppLanguageTr::withReason(plateTr("TK_DeleteFailed"),
                                        ZRPClientDeviceParamManager::instance()->getErrorString()),
              KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    m_listDeleteIds.clear();
    const int index = m_pTabWidget->currentIndex();
    QWidget *page = m_pTabWidget->widget(index);
    const bool strategyTab = m_mapPageStrategy.remove(page) > 0;
    removeStrategyTab(index, m_pTabWidget->count());
    if (strategyTab && m_pTabWidget->indexOf(page) < 0)
        page->deleteLater();
    toast(plateTr("TK_DeleteSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
}

void AddLicensePlateComp::removeStrategyTab(int index, int count)
{
    CompareStrategyEditing::removeStrategyTab(m_pTabWidget, index, count);
}

QList<AddLicensePlateComp::PendingStrategy> AddLicensePlateComp::collectStrategies(
        QStringList &messages)
{
    QList<PendingStrategy> pending;
    const std::string uid = m_pComboBoxDev->currentData().toString().toStdString();
    QMap<int, int> claimed; // library id -> library pages checking it
    bool invalidTime = false;
    bool emptySchedule = false;
    const int pages = m_pTabWidget->count() - 1;
    // The no-library page lists the libraries the library pages take: as they are now, even
    // when it was not shown again since they changed.
    for (int i = 0; i < pages; ++i)
        if (LicensePlateInfoDlg *page = strategyPage(i))
            if (page->isUnregisteredPage())
                refreshLibraryStates(page);
    for (int i = 0; i < pages; ++i) {
        LicensePlateInfoDlg *page = strategyPage(i);
        if (!page)
            continue;
        PendingStrategy p;
        p.page = page;
        const bool valid = page->getStrategy(p.isNew, p.record);
        ParlexAiCompareStrategy strategy = p.record.get_strategy();
        strategy.set_enable_strategy(m_bStrategyEnabled ? 1 : 0);
        p.record.set_strategy(strategy);
        bool durationsValid = valid;
        for (const IoOutputParam &out : p.record.get_io_output_list())
            if (out.get_duration() < 1 || out.get_duration() > LicensePlateInfoDlg::MaxDuration)
                durationsValid = false;
        if (!durationsValid && !invalidTime) {
            invalidTime = true;
            messages << plateTr("TK_InvalidDuration");
        }
        if (valid && page->scheduleTime().isEmpty() && !emptySchedule) {
            emptySchedule = true;
            messages << plateTr("TK_NoDefenceTimeSet");
        }
        std::vector<int> ids;
        page->getCheckedLibraryIds(ids);
        if (ids.empty())
            messages << plateTr("TK_NoPlateGroupSelect");
        if (!page->isUnregisteredPage())
            for (int id : ids)
                claimed[id] += 1;
        p.record.set_library_map({{uid, ids}});
        pending.append(p);
    }
    for (auto it = claimed.cbegin(); it != claimed.cend(); ++it)
        if (it.value() > 1) {
            messages << plateTr("TK_PlateGroupSelectedTwice");
            break;
        }
    return pending;
}

QStringList AddLicensePlateComp::validationMessages()
{
    QStringList messages;
    collectStrategies(messages);
    return messages;
}

void AddLicensePlateComp::on_pushButtonOk_clicked()
{
    if (m_pComboBoxDev->count() == 0 || m_pComboBoxDev->currentData().toString().isEmpty()) {
        toast(plateTr("TK_NoDevicesToSet"));
        return;
    }
    QStringList messages;
    QList<PendingStrategy> pending = collectStrategies(messages);
    if (!messages.isEmpty()) {
        for (const QString &m : qAsConst(messages))
            toast(m);
        return;
    }
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    int successes = 0;
    int failures = 0;
    QString lastError;
    for (PendingStrategy &p : pending) {
        bool ok = false;
        if (p.isNew) {
            int id = 0;
            ok = CompareStrategyRequests::addStrategy(p.record, &id);
            // The tab now edits what was stored: a second OK changes it, adds nothing twice.
            if (ok)
                p.page->markStored(id);
        } else {
            ok = CompareStrategyRequests::setStrategy(p.record);
        }
        if (ok) {
            ++successes;
        } else {
            ++failures;
            lastError = manager->getErrorString();
        }
    }
    qDebug() << "nTotal=" << pending.size() << "nSuccess=" << successes << "nFailed=" << failures;
    if (failures > 0) {
        const QString text = failures == pending.size() ? plateTr("TK_AddStrategyFail")
                                                        : plateTr("TK_AddStrategyPartFail");
        toast(text + QLatin1Char(' ') + lastError);
        return;
    }
    emit signal_NewAddFaceCompSuccess();
    hide();
}

void AddLicensePlateComp::doConfirm()
{
    on_pushButtonOk_clicked();
}

void AddLicensePlateComp::doCancel()
{
    emit signal_CloseWin();
}

bool AddLicensePlateComp::close()
{
    doCancel();
    return true;
}

void AddLicensePlateComp::on_pushButtonCancel_clicked()
{
    doCancel();
}

void AddLicensePlateComp::on_pushButtonClose_clicked()
{
    doCancel();
}

void AddLicensePlateComp::resizeEvent(QResizeEvent *event)
{
    if (!m_pDeleteButton) {
        m_pDeleteButton = new QPushButton(plateTr("TK_Delete"), this);
        m_pDeleteButton->setObjectName(QStringLiteral("pushButtonDelete"));
        m_pDeleteButton->setFixedSize(80, 28);
        m_pDeleteButton->setFocusPolicy(Qt::NoFocus);
        BaseHelper::setWidgetStyle(m_pDeleteButton, 18);
        connect(m_pDeleteButton, &QPushButton::clicked, this,
                &AddLicensePlateComp::slot_deleteClicked);
    }
    m_pDeleteButton->move(m_pTabWidget->x() + m_pTabWidget->width() - 80, m_pTabWidget->y());
    m_pDeleteButton->show();
    m_pDeleteButton->raise();
    KtDialog::resizeEvent(event);
}

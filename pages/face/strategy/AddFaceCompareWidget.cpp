#include "pages/face/strategy/AddFaceCompareWidget.h"

#include "pages/face/library/FaceLibTr.h"
#include "pages/face/strategy/FaceCompareCameraList.h"
#include "pages/face/strategy/FaceCompareInfoDlg.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "media/strategy/CompareStrategyEditing.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/face/CompareStrategyRequests.h"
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
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSet>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMaxDuration = 999999;
const QString kCameraIcon = QStringLiteral(":/images/default/liveview/ip_camera.png");
const QString kAddIcon = QStringLiteral(":/images/default/devmanage/add_16.png");
const QString kEditIcon = QStringLiteral(":/images/default/devmanage/edit_16.png");

QHBoxLayout *row(QVBoxLayout *outer)
{
    auto *r = new QHBoxLayout();
    r->setSpacing(30);
    r->setContentsMargins(27, 0, 27, 0);
    outer->addLayout(r);
    return r;
}

} // namespace

AddFaceCompareWidget::AddFaceCompareWidget(QWidget *parent, int mode)
    : KtDialog(parent, Qt::Dialog)
    , m_nMode(mode)
{
    buildForm();
    setWindowModality(Qt::ApplicationModal);
    initForm();
}

void AddFaceCompareWidget::buildForm()
{
    setObjectName(QStringLiteral("AddFaceCompareWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(842, 661);
    setStyleSheet(QStringLiteral("QTabBar::tab{min-width:140px;}"));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(24);
    outer->setContentsMargins(6, 0, 6, 0);

    QHBoxLayout *title = row(outer);
    m_pLabelIcon = new QLabel(this);
    m_pLabelIcon->setObjectName(QStringLiteral("labelIcon"));
    m_pTitleText = new QLabel(this);
    m_pTitleText->setObjectName(QStringLiteral("TitleText"));
    m_pTitleText->setMinimumWidth(20);
    m_pButtonClose = new QPushButton(this);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(m_pLabelIcon);
    title->addWidget(m_pTitleText, 1);
    title->addWidget(m_pButtonClose);

    QHBoxLayout *camera = row(outer);
    m_pVideoCameraText = new QLabel(this);
    m_pVideoCameraText->setObjectName(QStringLiteral("VideoCameraText"));
    m_pVideoCameraText->setFixedWidth(100);
    m_pComboBoxDev = new QComboBox(this);
    m_pComboBoxDev->setObjectName(QStringLiteral("comboBoxDev"));
    camera->addWidget(m_pVideoCameraText);
    camera->addWidget(m_pComboBoxDev, 1);

    QHBoxLayout *enable = row(outer);
    m_pLabelIsEnable = new QLabel(this);
    m_pLabelIsEnable->setObjectName(QStringLiteral("labelIsEnable"));
    m_pLabelIsEnable->setFixedWidth(100);
    m_pSwitchEnable = new KtSwitchControl(this);
    m_pSwitchEnable->setObjectName(QStringLiteral("widgetSwitchEnable"));
    enable->addWidget(m_pLabelIsEnable);
    enable->addWidget(m_pSwitchEnable);
    enable->addStretch(1);

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_pTabWidget->setAutoFillBackground(false);
    m_pTabWidget->setElideMode(Qt::ElideLeft);
    m_pTab1 = new FaceCompareInfoDlg(m_pTabWidget);
    m_pTab1->setObjectName(QStringLiteral("tab1"));
    m_pTab2 = new FaceCompareInfoDlg(m_pTabWidget);
    m_pTab2->setObjectName(QStringLiteral("tab2"));
    m_pTabAdd = new QWidget(m_pTabWidget);
    m_pTabAdd->setObjectName(QStringLiteral("tabAdd"));
    m_pTabWidget->addTab(m_pTab1, QString());
    m_pTabWidget->addTab(m_pTab2, QString());
    m_pTabWidget->addTab(m_pTabAdd, QIcon(kAddIcon), QString());
    m_pTabWidget->setCurrentIndex(0);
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

void AddFaceCompareWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pTitleText, 5);
    for (QPushButton *b : {m_pButtonOk, m_pButtonClose, m_pButtonCancel})
        BaseHelper::setWidgetStyle(b, 0);
    retranslateTexts();
    connect(m_pTabWidget, &QTabWidget::tabBarClicked, this, &AddFaceCompareWidget::showTabChanged);
    connect(m_pSwitchEnable, &KtSwitchControl::toggled, this,
            &AddFaceCompareWidget::slot_strategyEnabled);
    m_pTabWidget->setStyleSheet(
            QStringLiteral("QTabBar::tab{width:80} QTabBar::tab-bar{alignment:center;}"));
    m_pTabWidget->setTabText(0, faceTr("TK_StrangerStrategy"));
    m_pTabWidget->setTabText(1, faceTr("TK_PutInStorage") + QStringLiteral("1"));
    m_pTabWidget->setCurrentWidget(m_pTab1);
    m_pTab1->setStrangerStrategy(true);
    m_mapPages.insert(m_pTab1, -1);
    m_mapPages.insert(m_pTab2, -1);
    m_pConfirmDialog = new KtMessageDialog(this);
    connect(m_pConfirmDialog, &KtMessageDialog::signalConfirmed, this,
            &AddFaceCompareWidget::slot_ConfirmToDeleteDevs);
    connect(m_pComboBoxDev, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AddFaceCompareWidget::slot_devChanged);
    m_bEnable = true;
    m_pSwitchEnable->setToggle(true);
    m_vecMailStrategies.clear();
    m_pLabelIcon->setPixmap(QPixmap(m_nMode == EditMode ? kEditIcon : kAddIcon));
    m_vecPersonGroups = ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
    for (Node &node : m_vecPersonGroups) {
        node.checked = false;
        node.enabled = true;
    }
}

void AddFaceCompareWidget::retranslateTexts()
{
    m_pVideoCameraText->setText(faceTr("TK_Device"));
    m_pButtonOk->setText(faceTr("TK_Confirm"));
    m_pButtonCancel->setText(faceTr("TK_Cancel"));
    m_pLabelIsEnable->setText(faceTr("TK_IsEnable"));
    if (m_pButtonDelete)
        m_pButtonDelete->setText(faceTr("TK_Delete"));
}

void AddFaceCompareWidget::setTitleText(const QString &text)
{
    m_pTitleText->setText(text);
}

void AddFaceCompareWidget::setExistStrategies(std::vector<ParlexArchiveCompareParam> strategies)
{
    m_vecExistStrategies = std::move(strategies);
}

void AddFaceCompareWidget::setEditStrategies(std::vector<ParlexArchiveCompareParam> strategies)
{
    CompareStrategyEditing::sortById(strategies);
    m_vecEditStrategies = std::move(strategies);
}

void AddFaceCompareWidget::setChannelUidList(const QList<QString> &uids)
{
    m_listChannelUids = uids;
}

void AddFaceCompareWidget::setChannelUid(const QString &uid)
{
    m_strChannelUid = uid;
}

FaceCompareInfoDlg *AddFaceCompareWidget::strategyPage(int index) const
{
    if (index < 0 || index >= m_pTabWidget->count() - 1)
        return nullptr;
    return qobject_cast<FaceCompareInfoDlg *>(m_pTabWidget->widget(index));
}

void AddFaceCompareWidget::forEachStrategyPage(
        const std::function<void(FaceCompareInfoDlg *)> &fn) const
{
    for (int i = 0; i < m_pTabWidget->count() - 1; ++i)
        if (FaceCompareInfoDlg *page = strategyPage(i))
            fn(page);
}

void AddFaceCompareWidget::toast(const QString &text, int type)
{
    m_listToasts << text;
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
}

void AddFaceCompareWidget::doAfterWidgetShow()
{
    if (m_nMode == AddMode) {
        fillCameraList();
        return;
    }
    fillEditCamera();
    if (!m_vecEditStrategies.empty())
        m_pSwitchEnable->setToggle(
                m_vecEditStrategies.front().get_strategy().get_enable_strategy() != 0);
    fillEditTabs();
}

void AddFaceCompareWidget::fillCameraList()
{
    ZrpClient *client = ZrpClient::instance();
    const QVector<FaceCompareCameraList::Camera> cameras = FaceCompareCameraList::build(
            client->getDevices(),
            [client](int deviceId) {
                std::vector<ParlexChannel> channels;
                client->getChannelsOfDevice(deviceId, channels);
                return channels;
            },
            m_vecExistStrategies, faceTr("TK_Face"));
    if (cameras.isEmpty()) {
        toast(faceTr("TK_NoDevicesToSet"));
        return;
    }
    disconnect(m_pComboBoxDev, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &AddFaceCompareWidget::slot_devChanged);
    int firstFree = -1;
    auto *model = qobject_cast<QStandardItemModel *>(m_pComboBoxDev->model());
    for (const FaceCompareCameraList::Camera &camera : cameras) {
        m_pComboBoxDev->addItem(QIcon(kCameraIcon), camera.label, camera.uid);
        const int index = m_pComboBoxDev->count() - 1;
        if (camera.taken) {
            // Already has face strategies: shown, not selectable.
            if (model)
                if (QStandardItem *item = model->item(index))
                    item->setFlags(Qt::NoItemFlags);
        } else if (firstFree < 0) {
            firstFree = index;
        }
    }
    if (firstFree >= 0) {
        m_pComboBoxDev->setCurrentIndex(firstFree);
        m_pButtonOk->setEnabled(true);
        slot_devChanged(firstFree);
    } else {
        m_pComboBoxDev->addItem(faceTr("TK_NoConfigurableCamera"));
        m_pComboBoxDev->setCurrentIndex(m_pComboBoxDev->count() - 1);
        m_pComboBoxDev->setEnabled(false);
        m_pButtonOk->setEnabled(false);
    }
    connect(m_pComboBoxDev, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AddFaceCompareWidget::slot_devChanged);
    QCoreApplication::processEvents();
}

void AddFaceCompareWidget::fillEditCamera()
{
    const ParlexChannel *channel =
            ZrpClient::instance()->getChannelByUid(m_strChannelUid.toStdString());
    if (!channel)
        return;
    // Adding the first item runs the camera change (slot_devChanged) for it.
    m_pComboBoxDev->addItem(QIcon(kCameraIcon), QString::fromStdString(channel->get_channel_name()),
                            m_strChannelUid);
    m_pComboBoxDev->setEnabled(false);
}

bool AddFaceCompareWidget::currentCameraMeasuresTemperature() const
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel =
            client->getChannelByUid(m_pComboBoxDev->currentData().toString().toStdString());
    if (!channel)
        return false;
    const ParlexDevice *device = client->getDevicesById(channel->get_device_id());
    return device && device->get_device_type_id() == 14;
}

FaceCompareInfoDlg *AddFaceCompareWidget::insertStrategyTab()
{
    auto *page = new FaceCompareInfoDlg(this);
    page->setTemperatureMode(currentCameraMeasuresTemperature());
    page->setIOOutputCount(m_nIOOutputCount);
    page->setMailStrategies(m_vecMailStrategies);
    const int number = nextTabNumber();
    m_pTabWidget->insertTab(m_pTabWidget->count() - 1, page,
                            faceTr("TK_PutInStorage") + QString::number(number));
    m_mapPages.insert(page, -1);
    return page;
}

int AddFaceCompareWidget::nextTabNumber() const
{
    const int beforeAdd = m_pTabWidget->count() - 2;
    if (beforeAdd < 0)
        return 1;
    static const QRegularExpression trailing(QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch m = trailing.match(m_pTabWidget->tabText(beforeAdd));
    return (m.hasMatch() ? m.captured(1).toInt() : 0) + 1;
}

void AddFaceCompareWidget::fillEditTabs()
{
    // The stranger strategy goes on the stranger tab, whatever its id; the others follow in
    // id order. A tab always edits a strategy of its own kind.
    std::vector<int> order;
    for (int k = 0; k < int(m_vecEditStrategies.size()); ++k)
        if (m_vecEditStrategies[size_t(k)].get_strategy().get_recognition_type() == 2) {
            order.push_back(k);
            break;
        }
    for (int k = 0; k < int(m_vecEditStrategies.size()); ++k)
        if (order.empty() || k != order.front())
            order.push_back(k);
    const bool hasStranger = !order.empty() &&
            m_vecEditStrategies[size_t(order.front())].get_strategy().get_recognition_type() == 2;
    const bool temperature = currentCameraMeasuresTemperature();
    int slot = hasStranger ? 0 : 1;
    for (int k : order) {
        const ParlexArchiveCompareParam &record = m_vecEditStrategies[size_t(k)];
        FaceCompareInfoDlg *page = slot == 0 ? m_pTab1 : slot == 1 ? m_pTab2 : insertStrategyTab();
        ++slot;
        if (page != m_pTab1 && record.get_strategy().get_recognition_type() == 2)
            page->setStrangerStrategy(true);
        m_mapPages.insert(page, k);
        page->setTemperatureMode(temperature);
        page->setIOOutputCount(m_nIOOutputCount);
        page->setMailStrategies(m_vecMailStrategies);
        page->setStrategy(record);
        QCoreApplication::processEvents();
    }
    showTabChanged(0);
}

void AddFaceCompareWidget::slot_devChanged(int)
{
    const QString uid = m_pComboBoxDev->currentData().toString();
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelByUid(uid.toStdString());
    const ParlexDevice *device =
            channel ? client->getDevicesById(channel->get_device_id()) : nullptr;
    if (!device)
        return;
    const bool temperature = device->get_device_type_id() == 14;
    forEachStrategyPage(
            [temperature](FaceCompareInfoDlg *page) { page->setTemperatureMode(temperature); });
    // The mail strategies are the user's, whatever the camera: asked for once, on their own
    // handle, so that a camera change does not lose their answer.
    if (!m_bMailRequested) {
        m_bMailRequested = true;
        ParlexGetMailStrategyRequestMessage mail;
        m_nMailRequestHandle =
                ZRPClientDeviceParamManager::instance()->sendAsyncMessage(mail, this, 0);
    }
    if (device->get_device_state() == 1) {
        ParlexGetDeviceBaseParamRequestMessage request;
        request.setCmd("get_device_base_param");
        request.setDeviceUID(device->get_device_uid());
        request.setCMUID(std::to_string(device->get_cmu_id()));
        m_nRequestHandle =
                ZRPClientDeviceParamManager::instance()->sendAsyncMessage(request, this, 0);
        return;
    }
    m_nIOOutputCount = 0;
    forEachStrategyPage([](FaceCompareInfoDlg *page) { page->setIOOutputCount(0); });
}

bool AddFaceCompareWidget::event(QEvent *event)
{
    if (!event) {
        qDebug() << "AddFaceCompareWidget::event, event is NULL!";
        return false;
    }
    if (event->type() != QEvent::Type(kZRPAsyncMessageRecvEventType))
        return QWidget::event(event);
    auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(event);
    if (!reply)
        return QWidget::event(event);
    event->accept();
    const long handle = reply->getRequestHandle();
    const bool base = handle == m_nRequestHandle;
    const bool mail = !base && handle == m_nMailRequestHandle;
    if (!base && !mail) {
        qWarning() << "AddFaceCompareWidget::event reqHandle mis match!" << m_nRequestHandle
                   << m_nMailRequestHandle << handle;
        return true;
    }
    if (reply->getResultCode() != 0) {
        toast(ZRPErrorCodeTranslator::instance()->translate(reply->getResultCode()));
        if (base) {
            m_nIOOutputCount = 0;
            forEachStrategyPage([](FaceCompareInfoDlg *page) { page->setIOOutputCount(0); });
        }
        return true;
    }
    ParlexMessage *response = reply->getResponse();
    if (!response) {
        qWarning() << "AddFaceCompareWidget::event respMsg is NULL";
        toast(faceTr("TK_SDKTimeout"));
        return true;
    }
    const std::string name = response->getClassName();
    if (mail && name == "ParlexGetMailStrategyResponseMessage") {
        m_vecMailStrategies =
                static_cast<ParlexGetMailStrategyResponseMessage *>(response)->strategy_list;
        const std::vector<ST_MSGMailStrategy> copy = m_vecMailStrategies;
        forEachStrategyPage([&copy](FaceCompareInfoDlg *page) { page->setMailStrategies(copy); });
    } else if (base && name == "ParlexGetDeviceBaseParamResponseMessage") {
        m_nIOOutputCount = qBound(0,
                                  static_cast<ParlexGetDeviceBaseParamResponseMessage *>(response)
                                          ->alarm_output_count,
                                  16);
        const int count = m_nIOOutputCount;
        forEachStrategyPage([count](FaceCompareInfoDlg *page) { page->setIOOutputCount(count); });
    }
    return true;
}

void AddFaceCompareWidget::showTabChanged(int index)
{
    if (index == -1) {
        toast(faceTr("TK_StrategyTooMore"));
        return;
    }
    const int count = m_pTabWidget->count();
    if (index == count - 1) {
        if (count == MaxTabs) {
            m_pTabWidget->setTabEnabled(count - 1, false);
            return;
        }
        insertStrategyTab();
        m_pTabWidget->setCurrentIndex(index);
    }
    FaceCompareInfoDlg *current = strategyPage(index);
    if (!current)
        return;
    QVector<int> taken;
    QVector<int> released;
    for (auto it = m_mapPages.cbegin(); it != m_mapPages.cend(); ++it) {
        auto *page = qobject_cast<FaceCompareInfoDlg *>(it.key());
        if (!page || page == current || page->isStrangerStrategy() ||
            m_pTabWidget->indexOf(page) < 0)
            continue;
        std::vector<int> checked;
        page->getCheckedLibraryIds(checked);
        CompareStrategyEditing::addNewIds(taken, checked);
        QVector<int> unchecked;
        page->getUncheckedLibraryNodes(unchecked);
        CompareStrategyEditing::addNewIds(released, unchecked);
    }
    QVector<Node> currentNodes;
    current->getAllLibraryNodes(currentNodes);
    CompareStrategyEditing::followCheckedStates(m_vecPersonGroups, currentNodes);
    if (current->isStrangerStrategy() || !taken.isEmpty())
        released.clear();
    current->updateLibraryStates(m_vecPersonGroups, taken, released);
}

void AddFaceCompareWidget::slot_strategyEnabled(bool on)
{
    m_bEnable = on;
}

void AddFaceCompareWidget::slot_deleteClicked(bool)
{
    const int index = m_pTabWidget->currentIndex();
    const int count = m_pTabWidget->count();
    if (index < 0 || index >= count)
        return;
    if (index == 0) {
        toast(faceTr("TK_StrangerPolicyNoDeleted"));
        return;
    }
    if (index == count - 1)
        return;
    if (count <= 3) {
        toast(faceTr("TK_TwoStrategyAtLeast"));
        return;
    }
    FaceCompareInfoDlg *page = strategyPage(index);
    if (!page) {
        qDebug() << "AddFaceCompareWidget::slot_deleteClicked(bool flag) dlg null";
        return;
    }
    if (!m_mapPages.contains(page))
        return;
    // A strategy that is not on the platform yet only leaves the dialog.
    if (m_nMode == AddMode || page->isNewStrategy()) {
        m_mapPages.remove(page);
        removeStrategyTab(index, count);
        page->deleteLater();
        return;
    }
    m_listDeleteIds = {page->strategyId()};
    m_pConfirmDialog->showMessage(faceTr("TK_EditFaceStrategy"),
                                  faceTr("TK_StrategyTabDeleteConfirm"), KtMessageDialog::Question);
}

void AddFaceCompareWidget::slot_ConfirmToDeleteDevs()
{
    if (m_listDeleteIds.isEmpty())
        return;
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    if (!CompareStrategyRequests::deleteFromCamera(m_listDeleteIds, m_strChannelUid)) {
        toast(faceTr("TK_DeleteFailed") + QStringLiteral(" ") + manager->getErrorString(), 3);
        return;
    }
    m_listDeleteIds.clear();
    const int index = m_pTabWidget->currentIndex();
    QWidget *page = m_pTabWidget->widget(index);
    const bool strategyTab = m_mapPages.remove(page) > 0;
    removeStrategyTab(index, m_pTabWidget->count());
    // Gone before the toast: a form going away takes the shown tips with it.
    if (strategyTab && m_pTabWidget->indexOf(page) < 0)
        delete page;
    toast(faceTr("TK_DeleteSuccess"), 1);
}

void AddFaceCompareWidget::removeStrategyTab(int index, int countBefore)
{
    CompareStrategyEditing::removeStrategyTab(m_pTabWidget, index, countBefore);
}

void AddFaceCompareWidget::on_pushButtonOk_clicked()
{
    const QString uid = m_pComboBoxDev->currentData().toString();
    if (m_pComboBoxDev->count() == 0 || uid.isEmpty()) {
        toast(faceTr("TK_NoDevicesToSet"));
        return;
    }
    struct Pending
    {
        FaceCompareInfoDlg *page;
        ParlexArchiveCompareParam record;
        bool isNew;
    };
    QList<Pending> pending;
    QStringList errors;
    const int n = m_pTabWidget->count() - 1;
    for (int i = 0; i < n; ++i) {
        FaceCompareInfoDlg *page = strategyPage(i);
        if (!page)
            continue;
        ParlexArchiveCompareParam record;
        bool isNew = true;
        const bool ok = page->getStrategy(isNew, record);
        ParlexAiCompareStrategy strategy = record.get_strategy();
        strategy.set_enable_strategy(m_bEnable ? 1 : 0);
        bool invalid = false;
        for (const IoOutputParam &out : record.get_io_output_list())
            if (out.get_duration() < 1 || out.get_duration() > kMaxDuration)
                invalid = true;
        if (!ok || invalid) {
            const QString key = ok ? QStringLiteral("TK_InvalidDuration") : page->inputError();
            const QString text = AppLanguageTr::text(key);
            if (!errors.contains(text))
                errors << text;
        }
        std::vector<int> ids;
        page->getCheckedLibraryIds(ids);
        if (ids.empty())
            errors << faceTr("TK_NoPersonGroupSelect");
        record.set_library_map({{uid.toStdString(), ids}});
        strategy.set_strategy_type(1);
        record.set_strategy(strategy);
        pending.append({page, record, isNew});
    }
    if (!errors.isEmpty()) {
        for (const QString &e : qAsConst(errors))
            m_listToasts << e;
        KtMessageBoxFlowDownWidget::showMessage(errors.join(QLatin1Char('\n')), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    int successes = 0;
    int failures = 0;
    QString lastError;
    for (Pending &p : pending) {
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
    qDebug() << "nTotal=" << n << "nSuccess=" << successes << "nFailed=" << failures;
    if (failures > 0) {
        const QString text = failures == pending.size() ? faceTr("TK_AddStrategyFail")
                                                        : faceTr("TK_AddStrategyPartFail");
        toast(text + QStringLiteral(" ") + lastError, 3);
        return;
    }
    emit signal_NewAddFaceCompSuccess();
    hide();
}

void AddFaceCompareWidget::doConfirm()
{
    on_pushButtonOk_clicked();
}

void AddFaceCompareWidget::doCancel()
{
    emit signal_CloseWin();
}

bool AddFaceCompareWidget::close()
{
    emit signal_CloseWin();
    return true;
}

void AddFaceCompareWidget::on_pushButtonCancel_clicked()
{
    emit signal_CloseWin();
}

void AddFaceCompareWidget::on_pushButtonClose_clicked()
{
    emit signal_CloseWin();
}

void AddFaceCompareWidget::resizeEvent(QResizeEvent *event)
{
    if (!m_pButtonDelete) {
        m_pButtonDelete = new QPushButton(faceTr("TK_Delete"), this);
        m_pButtonDelete->setObjectName(QStringLiteral("pushButtonDelete"));
        m_pButtonDelete->setFixedSize(80, 28);
        m_pButtonDelete->setFocusPolicy(Qt::NoFocus);
        connect(m_pButtonDelete, &QPushButton::clicked, this,
                &AddFaceCompareWidget::slot_deleteClicked);
        BaseHelper::setWidgetStyle(m_pButtonDelete, 18);
    }
    m_pButtonDelete->move(m_pTabWidget->x() + m_pTabWidget->width() - 80, m_pTabWidget->y());
    m_pButtonDelete->show();
    m_pButtonDelete->raise();
    KtDialog::resizeEvent(event);
}

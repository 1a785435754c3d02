/*
 * Runs the dialog that adds or edits a camera's comparison strategies, one per tab. setUpEditor
 * builds the form; doAfterWidgetShow then loads the cameras to choose from, or the edited camera
 * and its stored strategies. A camera change sends asynchronous requests whose replies arrive in
 * event(), and OK stays disabled while one is awaited. OK collects and checks the records of all
 * strategy tabs before it sends them one after another. The last tab only adds new ones, so loops
 * over strategies stop at count() - 1.
 */
#include "media/strategy/CompareStrategyEditor.h"

#include "app/events/NestedEventLoop.h"
#include "media/strategy/CompareStrategyEditing.h"
#include "media/strategy/CompareStrategyTab.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/face/CompareStrategyRequests.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace compare_strategy_editor {

const QString kCameraIcon = QStringLiteral(":/images/default/liveview/ip_camera.png");
const QString kAddIcon = QStringLiteral(":/images/default/devmanage/add_16.png");
const QString kEditIcon = QStringLiteral(":/images/default/devmanage/edit_16.png");

// addLayout makes `outer` the owner of the row, so callers only fill it.
QHBoxLayout *formRow(QVBoxLayout *outer)
{
    auto *r = new QHBoxLayout();
    r->setSpacing(30);
    r->setContentsMargins(27, 0, 27, 0);
    outer->addLayout(r);
    return r;
}

} // namespace compare_strategy_editor

// Only stores its arguments. The controls are made in setUpEditor, which has to run before
// anything that touches them.
CompareStrategyEditor::CompareStrategyEditor(QWidget *parent, int mode, const Texts &texts)
    : KtDialog(parent, Qt::Dialog)
    , m_objTexts(texts)
    , m_nMode(mode)
{
}

CompareStrategyEditor::~CompareStrategyEditor() = default;

QString CompareStrategyEditor::text(const char *key) const
{
    return AppLanguageTr::text(QLatin1String(key));
}

// The form must be built first, as initForm connects and fills the widgets that buildForm makes.
void CompareStrategyEditor::setUpEditor()
{
    buildForm();
    setWindowModality(Qt::ApplicationModal);
    initForm();
}

void CompareStrategyEditor::buildForm()
{
    using namespace compare_strategy_editor;
    setObjectName(QLatin1String(m_objTexts.objectName));
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QStringLiteral("QTabBar::tab{min-width:140px;}"));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(24);
    outer->setContentsMargins(6, 0, 6, 0);

    QHBoxLayout *title = formRow(outer);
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

    QHBoxLayout *camera = formRow(outer);
    m_pVideoCameraText = new QLabel(this);
    m_pVideoCameraText->setObjectName(QStringLiteral("VideoCameraText"));
    m_pVideoCameraText->setMinimumWidth(100);
    m_pComboBoxDev = new QComboBox(this);
    m_pComboBoxDev->setObjectName(QStringLiteral("comboBoxDev"));
    camera->addWidget(m_pVideoCameraText);
    camera->addWidget(m_pComboBoxDev, 1);

    QHBoxLayout *enable = formRow(outer);
    m_pLabelEnable = new QLabel(this);
    m_pLabelEnable->setObjectName(QLatin1String(m_objTexts.enableLabelName));
    m_pLabelEnable->setMinimumWidth(100);
    m_pSwitchEnable = new KtSwitchControl(this);
    m_pSwitchEnable->setObjectName(QStringLiteral("widgetSwitchEnable"));
    enable->addWidget(m_pLabelEnable);
    enable->addWidget(m_pSwitchEnable);
    enable->addStretch(1);

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_pTabWidget->setAutoFillBackground(false);
    m_pTabWidget->setElideMode(Qt::ElideLeft);
    m_pTab1 = createStrategyTab(m_pTabWidget);
    m_pTab1->setObjectName(QStringLiteral("tab1"));
    m_pTab2 = createStrategyTab(m_pTabWidget);
    m_pTab2->setObjectName(QStringLiteral("tab2"));
    m_pTabAdd = new QWidget(m_pTabWidget);
    m_pTabAdd->setObjectName(QStringLiteral("tabAdd"));
    m_pTabWidget->addTab(m_pTab1, QString());
    m_pTabWidget->addTab(m_pTab2, QString());
    // The adding tab must stay last: strategyTab, forEachStrategyTab and showTabChanged recognise
    // it by its position alone.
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
    // Connects the on_<object name>_clicked slots of OK, Cancel and Close. It finds the buttons by
    // object name, so they must exist and be named by now, and renaming a button or its slot
    // breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void CompareStrategyEditor::initForm()
{
    using namespace compare_strategy_editor;
    BaseHelper::setWidgetStyle(m_pTitleText, 5);
    for (QPushButton *b : {m_pButtonOk, m_pButtonClose, m_pButtonCancel})
        BaseHelper::setWidgetStyle(b, 0);
    retranslateTexts();
    // tabBarClicked reports user clicks only, so switching tabs from code does not run
    // showTabChanged; code that needs the library states refreshed calls it directly.
    connect(m_pTabWidget, &QTabWidget::tabBarClicked, this, &CompareStrategyEditor::showTabChanged);
    connect(m_pSwitchEnable, &KtSwitchControl::toggled, this,
            &CompareStrategyEditor::slot_strategyEnabled);
    connect(m_pComboBoxDev, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CompareStrategyEditor::slot_devChanged);
    m_pTabWidget->setStyleSheet(
            QStringLiteral("QTabBar::tab{width:80} QTabBar::tab-bar{alignment:center;}"));
    m_pTabWidget->setTabText(0, text(m_objTexts.noLibraryTab));
    m_pTabWidget->setTabText(1, text("TK_PutInStorage") + QStringLiteral("1"));
    m_pTabWidget->setCurrentWidget(m_pTab1);
    m_pTab1->setNoLibraryTab(true);
    // The value is the index of the tab's record in m_vecEditStrategies; -1 marks a tab that has
    // none.
    m_mapPages.insert(m_pTab1, -1);
    m_mapPages.insert(m_pTab2, -1);
    m_pConfirmDialog = new KtMessageDialog(this);
    connect(m_pConfirmDialog, &KtMessageDialog::signalConfirmed, this,
            &CompareStrategyEditor::slot_ConfirmToDeleteDevs);
    m_pOpenWait = new WaitingState(m_pTabWidget);
    // These buttons are handed over so that they can be blocked while a request to the platform is
    // on its way.
    m_pSubmit = new SubmitWait(this, {m_pButtonOk, m_pButtonCancel, m_pButtonClose});
    m_bEnable = true;
    m_pSwitchEnable->setToggle(true);
    m_vecMailStrategies.clear();
    m_pLabelIcon->setPixmap(QPixmap(m_nMode == EditMode ? kEditIcon : kAddIcon));
    m_vecLibraryNodes = libraryNodes();
    // This list is the common base for the trees of all tabs. It starts with nothing checked and
    // everything offered; refreshLibraryStates later puts the shown tab's choices into it.
    for (Node &node : m_vecLibraryNodes) {
        node.checked = false;
        node.enabled = true;
    }
}

void CompareStrategyEditor::retranslateTexts()
{
    m_pVideoCameraText->setText(text("TK_Device"));
    m_pButtonOk->setText(text("TK_Confirm"));
    m_pButtonCancel->setText(text("TK_Cancel"));
    m_pLabelEnable->setText(text(m_objTexts.enableLabel));
    // The delete button is made at the first resize, which may come after this call.
    if (m_pButtonDelete)
        m_pButtonDelete->setText(text("TK_Delete"));
}

void CompareStrategyEditor::setTitleLabel(const QString &title)
{
    m_pTitleText->setText(title);
}

void CompareStrategyEditor::setExistStrategies(std::vector<ParlexArchiveCompareParam> strategies)
{
    m_vecExistStrategies = std::move(strategies);
}

// Sorted before it is stored, because m_mapPages refers to the records by their index in this
// list.
void CompareStrategyEditor::setEditStrategies(std::vector<ParlexArchiveCompareParam> strategies)
{
    CompareStrategyEditing::sortById(strategies);
    m_vecEditStrategies = std::move(strategies);
}

void CompareStrategyEditor::setChannelUid(const QString &uid)
{
    m_strChannelUid = uid;
}

// Gives null for the adding tab, for an index out of range and for a page that is not a strategy
// tab, so callers test the result.
CompareStrategyTab *CompareStrategyEditor::strategyTab(int index) const
{
    if (index < 0 || index >= m_pTabWidget->count() - 1)
        return nullptr;
    return qobject_cast<CompareStrategyTab *>(m_pTabWidget->widget(index));
}

void CompareStrategyEditor::forEachStrategyTab(
        const std::function<void(CompareStrategyTab *)> &fn) const
{
    for (int i = 0; i < m_pTabWidget->count() - 1; ++i)
        if (CompareStrategyTab *page = strategyTab(i))
            fn(page);
}

// Each message is also added to m_listToasts, which keeps what was shown after the toast itself
// has gone.
void CompareStrategyEditor::toast(const QString &message, int type)
{
    m_listToasts << message;
    KtMessageBoxFlowDownWidget::showMessage(
            message, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
}

void CompareStrategyEditor::doAfterWidgetShow()
{
    if (m_nMode == AddMode) {
        loadCameras();
        return;
    }
    loadEditCamera();
    // One switch serves the whole dialog, and collectStrategies writes its state into every
    // record, so the first record is enough to set it.
    if (!m_vecEditStrategies.empty())
        m_pSwitchEnable->setToggle(
                m_vecEditStrategies.front().get_strategy().get_enable_strategy() != 0);
    loadEditStrategies();
}

std::vector<ParlexDevice> CompareStrategyEditor::clientDevices()
{
    return ZrpClient::instance()->getDevices();
}

// Gives an empty list when the client fills in no channels.
std::vector<ParlexChannel> CompareStrategyEditor::clientChannelsOf(int deviceId)
{
    std::vector<ParlexChannel> channels;
    ZrpClient::instance()->getChannelsOfDevice(deviceId, channels);
    return channels;
}

void CompareStrategyEditor::loadCameras()
{
    using namespace compare_strategy_editor;
    const QVector<Camera> cameras = offeredCameras();
    if (cameras.isEmpty()) {
        toast(text("TK_NoDevicesToSet"));
        return;
    }
    // Adding the first item to an empty combo box makes it current, which would run
    // slot_devChanged for a camera that may be taken. The signal is cut while the list is filled,
    // and the slot is then called once for the camera really chosen.
    disconnect(m_pComboBoxDev, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &CompareStrategyEditor::slot_devChanged);
    int firstFree = -1;
    auto *model = qobject_cast<QStandardItemModel *>(m_pComboBoxDev->model());
    for (const Camera &camera : cameras) {
        m_pComboBoxDev->addItem(QIcon(kCameraIcon), camera.label, camera.uid);
        const int index = m_pComboBoxDev->count() - 1;
        if (camera.taken) {
            // Without flags the item is neither enabled nor selectable, but stays visible in the
            // list.
            if (model)
                if (QStandardItem *item = model->item(index))
                    item->setFlags(Qt::NoItemFlags);
        } else if (firstFree < 0) {
            firstFree = index;
        }
    }
    // With cameras taken, free, free, index 1 is chosen. If all are taken, a text item without a
    // uid is added and shown; on_pushButtonOk_clicked also turns that item down, as its data is
    // empty.
    if (firstFree >= 0) {
        m_pComboBoxDev->setCurrentIndex(firstFree);
        m_pButtonOk->setEnabled(true);
        slot_devChanged(firstFree);
    } else {
        m_pComboBoxDev->addItem(text("TK_NoConfigurableCamera"));
        m_pComboBoxDev->setCurrentIndex(m_pComboBoxDev->count() - 1);
        m_pComboBoxDev->setEnabled(false);
        m_pButtonOk->setEnabled(false);
    }
    connect(m_pComboBoxDev, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CompareStrategyEditor::slot_devChanged);
    NestedEventLoop::processEvents();
}

// The camera of stored strategies cannot be changed, so the box gets one item and is disabled. If
// the channel is unknown the box stays empty, and OK then answers that there is no device to set.
void CompareStrategyEditor::loadEditCamera()
{
    using namespace compare_strategy_editor;
    const ParlexChannel *channel =
            ZrpClient::instance()->getChannelByUid(m_strChannelUid.toStdString());
    if (!channel)
        return;
    // Adding the first item runs the camera change (slot_devChanged) for it.
    m_pComboBoxDev->addItem(QIcon(kCameraIcon), QString::fromStdString(channel->get_channel_name()),
                            m_strChannelUid);
    m_pComboBoxDev->setEnabled(false);
}

void CompareStrategyEditor::loadEditStrategies()
{
    // The strategy for what is in no library goes on the first tab whatever its id; the
    // others follow in id order, so a tab always edits a strategy of its kind.
    std::vector<int> order;
    // Takes the first record of type 2 only. With types 1, 2, 1 the order becomes 1, 0, 2; further
    // records of type 2 stay among the others.
    for (int k = 0; k < int(m_vecEditStrategies.size()); ++k)
        if (m_vecEditStrategies[size_t(k)].get_strategy().get_recognition_type() == 2) {
            order.push_back(k);
            break;
        }
    const bool hasNoLibrary = !order.empty();
    for (int k = 0; k < int(m_vecEditStrategies.size()); ++k)
        if (!hasNoLibrary || k != order.front())
            order.push_back(k);
    // Without a record for the first tab the slots start at 1, so m_pTab1 stays a new strategy and
    // the first record goes to m_pTab2. From slot 2 on, each record gets a tab of its own.
    int slot = hasNoLibrary ? 0 : 1;
    for (int k : order) {
        const ParlexArchiveCompareParam &record = m_vecEditStrategies[size_t(k)];
        CompareStrategyTab *page = slot == 0 ? m_pTab1 : slot == 1 ? m_pTab2 : insertStrategyTab();
        ++slot;
        // A second strategy for what is in no library stays one when saved again.
        if (page != m_pTab1 && record.get_strategy().get_recognition_type() == 2)
            page->setNoLibraryTab(true);
        // Replaces the -1 set when the tab was made, linking the tab to its record.
        m_mapPages.insert(page, k);
        prepareStrategyTab(page);
        // Passes on what is known so far. Replies that come later reach the tabs through
        // setOutputs and event().
        page->setOutputCount(m_nOutputCount);
        page->setMailStrategies(m_vecMailStrategies);
        page->setStrategy(record);
        NestedEventLoop::processEvents();
    }
    showTabChanged(0);
}

CompareStrategyTab *CompareStrategyEditor::insertStrategyTab()
{
    CompareStrategyTab *page = createStrategyTab(this);
    prepareStrategyTab(page);
    page->setOutputCount(m_nOutputCount);
    page->setMailStrategies(m_vecMailStrategies);
    // Read before the insertion, since nextTabNumber looks at the tab just before the adding tab,
    // which would then be the new, still unnumbered choice.
    const int number = nextTabNumber();
    // Inserting at the adding tab's index pushes that tab one place to the right, so it stays
    // last.
    m_pTabWidget->insertTab(m_pTabWidget->count() - 1, page,
                            text("TK_PutInStorage") + QString::number(number));
    m_mapPages.insert(page, -1);
    return page;
}

// Continues from the last strategy tab's title rather than from the number of tabs: if the titles
// end in 1 and 3, the next is 4, which avoids a second 3 after a deletion in the middle. A title
// without digits at its end gives 1.
int CompareStrategyEditor::nextTabNumber() const
{
    const int beforeAdd = m_pTabWidget->count() - 2;
    if (beforeAdd < 0)
        return 1;
    static const QRegularExpression trailing(QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch m = trailing.match(m_pTabWidget->tabText(beforeAdd));
    return (m.hasMatch() ? m.captured(1).toInt() : 0) + 1;
}

// Ignores the index and reads the current item, so it also serves as the Retry action. A camera or
// device the client does not know changes nothing and sends nothing.
void CompareStrategyEditor::slot_devChanged(int)
{
    const QString uid = m_pComboBoxDev->currentData().toString();
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelByUid(uid.toStdString());
    const ParlexDevice *device =
            channel ? client->getDevicesById(channel->get_device_id()) : nullptr;
    if (!device)
        return;
    cameraChosen(*device);
    requestMailStrategies();
    if (device->get_device_state() == 1) {
        ParlexGetDeviceBaseParamRequestMessage request;
        request.setCmd("get_device_base_param");
        request.setDeviceUID(device->get_device_uid());
        request.setCMUID(std::to_string(device->get_cmu_id()));
        // The new handle replaces the earlier one, so a late reply for a camera chosen before no
        // longer matches in event() and is dropped. A handle of 0 or less means the request was
        // not sent, so no reply is awaited.
        m_nRequestHandle =
                ZRPClientDeviceParamManager::instance()->sendAsyncMessage(request, this, 0);
        m_bBaseAwaited = m_nRequestHandle > 0;
    } else {
        // An offline camera reports no outputs; no reply is awaited for it.
        m_nRequestHandle = -1;
        m_bBaseAwaited = false;
        setOutputs(0);
    }
    followAwaitedAnswers();
}

// Called after requests are sent and after each good reply; it either shows the waiting state or
// ends it. Both replies must have come before OK returns.
void CompareStrategyEditor::followAwaitedAnswers()
{
    const bool awaited = m_bBaseAwaited || m_bMailAwaited;
    if (awaited) {
        // OK comes back as it was once every answer came (not after a failure: Retry first).
        if (!m_pOpenWait->isWaiting() && !m_pOpenWait->isMessageShown())
            m_bOkWhenAnswered = m_pButtonOk->isEnabled();
        // The saved state is taken only when the wait begins. On a second camera change during the
        // wait OK is already disabled, and saving that would keep it disabled for good.
        m_pButtonOk->setEnabled(false);
        m_pOpenWait->begin([this] { slot_devChanged(m_pComboBoxDev->currentIndex()); });
        return;
    }
    if (m_pOpenWait->finish(m_pOpenWait->currentTicket()))
        m_pButtonOk->setEnabled(m_bOkWhenAnswered);
}

void CompareStrategyEditor::requestMailStrategies()
{
    // The mail strategies are the user's, whatever the camera: asked for once, on their own
    // handle, so that a camera change or a failed camera request does not lose them.
    if (m_bMailRequested)
        return;
    m_bMailRequested = true;
    ParlexGetMailStrategyRequestMessage request;
    m_nMailRequestHandle =
            ZRPClientDeviceParamManager::instance()->sendAsyncMessage(request, this, 0);
    m_bMailAwaited = m_nMailRequestHandle > 0;
    if (!m_bMailAwaited)
        m_bMailRequested = false; // not sent: asked again with the next camera or Retry
}

// Limits the reported count to the cells a tab can show: -1 becomes 0, and anything above
// OutputCells becomes OutputCells. The value is kept for tabs inserted later.
void CompareStrategyEditor::setOutputs(int count)
{
    m_nOutputCount = qBound(0, count, int(CompareStrategyTab::OutputCells));
    const int shown = m_nOutputCount;
    forEachStrategyTab([shown](CompareStrategyTab *page) { page->setOutputCount(shown); });
}

// Takes the replies to the two asynchronous requests and matches them by handle; other events go
// to KtDialog. A reply is used only if its result code is 0 and it carries a response.
bool CompareStrategyEditor::event(QEvent *event)
{
    if (!event) {
        qDebug() << metaObject()->className() << "::event, event is NULL!";
        return false;
    }
    if (event->type() != QEvent::Type(kZRPAsyncMessageRecvEventType))
        return KtDialog::event(event);
    auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(event);
    if (!reply)
        return KtDialog::event(event);
    event->accept();
    const long handle = reply->getRequestHandle();
    const bool base = handle == m_nRequestHandle;
    const bool mail = !base && handle == m_nMailRequestHandle;
    // Such a reply belongs to a request that was replaced since. It is consumed without effect, so
    // an old camera's output count cannot overwrite the new one's.
    if (!base && !mail) {
        qWarning() << metaObject()->className() << "::event reqHandle mis match!"
                   << m_nRequestHandle << m_nMailRequestHandle << handle;
        return true;
    }
    // The answer has come (well or not): it is no longer awaited.
    if (base)
        m_bBaseAwaited = false;
    else
        m_bMailAwaited = false;
    const int code = reply->getResultCode();
    if (code != 0 || !reply->getResponse()) {
        if (!reply->getResponse())
            qWarning() << metaObject()->className() << "::event respMsg is NULL";
        // The old count may belong to another camera, so no outputs are offered until a request
        // succeeds.
        if (base)
            setOutputs(0);
        else
            m_bMailRequested = false; // Retry asks again
        // An answer awaited: its failure stays over the tabs with Retry, OK waits until the
        // answers came. One that comes later (nothing awaited) says so in a toast.
        if (!m_pOpenWait->fail(m_pOpenWait->currentTicket(), code))
            toast(code != 0 ? ZRPErrorCodeTranslator::instance()->translate(code)
                            : text("TK_SDKTimeout"));
        return true;
    }
    followAwaitedAnswers();
    ParlexMessage *response = reply->getResponse();
    const std::string name = response->getClassName();
    // The class name is checked before the static_cast, which itself checks nothing. A reply of
    // another class is consumed without storing anything.
    if (mail && name == "ParlexGetMailStrategyResponseMessage") {
        m_vecMailStrategies =
                static_cast<ParlexGetMailStrategyResponseMessage *>(response)->strategy_list;
        const std::vector<ST_MSGMailStrategy> copy = m_vecMailStrategies;
        forEachStrategyTab([&copy](CompareStrategyTab *page) { page->setMailStrategies(copy); });
    } else if (base && name == "ParlexGetDeviceBaseParamResponseMessage") {
        setOutputs(static_cast<ParlexGetDeviceBaseParamResponseMessage *>(response)
                           ->alarm_output_count);
    }
    return true;
}

// Handles clicks on the tab bar: adds a strategy when the adding tab was hit, then brings the
// library tree of the shown tab in line with the other tabs.
void CompareStrategyEditor::showTabChanged(int index)
{
    // The signal gives -1 when the click hit no tab.
    if (index == -1) {
        toast(text("TK_StrategyTooMore"));
        return;
    }
    const int count = m_pTabWidget->count();
    if (index == count - 1) {
        // MaxTabs counts the adding tab as well. The tab disabled here becomes usable again once a
        // strategy tab is removed.
        if (count >= MaxTabs) {
            m_pTabWidget->setTabEnabled(count - 1, false);
            return;
        }
        insertStrategyTab();
        // The new tab now stands at the index that was clicked: with 3 tabs, a click on 2 puts it
        // at 2 and the adding tab at 3.
        m_pTabWidget->setCurrentIndex(index);
    }
    if (CompareStrategyTab *current = strategyTab(index))
        refreshLibraryStates(current);
}

// Collects what the other library tabs check and leave unchecked, then applies it to `current`.
// No-library tabs are passed over as sources because their checks only mirror those of the library
// tabs; pages no longer in the tab widget are passed over too.
void CompareStrategyEditor::refreshLibraryStates(CompareStrategyTab *current)
{
    QVector<int> taken;
    QVector<int> released;
    for (auto it = m_mapPages.cbegin(); it != m_mapPages.cend(); ++it) {
        auto *page = qobject_cast<CompareStrategyTab *>(it.key());
        if (!page || page == current || page->isNoLibraryTab() || m_pTabWidget->indexOf(page) < 0)
            continue;
        std::vector<int> checked;
        page->getCheckedLibraryIds(checked);
        CompareStrategyEditing::addNewIds(taken, checked);
        QVector<int> unchecked;
        page->getUncheckedLibraryIds(unchecked);
        CompareStrategyEditing::addNewIds(released, unchecked);
    }
    QVector<Node> nodes;
    current->getAllLibraryNodes(nodes);
    // The shared list takes over this tab's own checks and enables everything, so restrictions
    // from the tab refreshed before do not carry over.
    CompareStrategyEditing::followCheckedStates(m_vecLibraryNodes, nodes);
    // On a library tab a filled `released` would make CompareStrategyEditing::updateLibraryStates
    // ignore `taken`. If another tab checks library 3 and leaves 4 free, `released` is emptied, so
    // 3 is unchecked and fixed while 4 stays available.
    if (current->isNoLibraryTab() || !taken.isEmpty())
        released.clear();
    current->updateLibraryStates(m_vecLibraryNodes, taken, released);
}

void CompareStrategyEditor::slot_strategyEnabled(bool on)
{
    m_bEnable = on;
}

// Removes an unsaved strategy at once, but asks first when a stored one would be deleted on the
// platform.
void CompareStrategyEditor::slot_deleteClicked(bool)
{
    const int index = m_pTabWidget->currentIndex();
    const int count = m_pTabWidget->count();
    if (index < 0 || index >= count)
        return;
    if (index == 0) {
        toast(text(m_objTexts.noLibraryNotDeletable));
        return;
    }
    if (index == count - 1)
        return;
    // Three tabs are two strategies and the adding tab, so deleting starts at four.
    if (count <= 3) {
        toast(text("TK_TwoStrategyAtLeast"));
        return;
    }
    CompareStrategyTab *page = strategyTab(index);
    if (!page || !m_mapPages.contains(page))
        return;
    // A tab that holds no stored strategy only leaves the dialog: nothing to delete.
    if (m_nMode == AddMode || page->isNewStrategy()) {
        // The page leaves the map before it goes, so that no entry points to a deleted widget.
        // removeTab does not delete it, hence deleteLater.
        m_mapPages.remove(page);
        removeStrategyTab(index, count);
        page->deleteLater();
        return;
    }
    // Kept until the user confirms; slot_ConfirmToDeleteDevs reads the id from here.
    m_listDeleteIds = {page->storedStrategyId()};
    m_pConfirmDialog->showMessage(text("TK_EditFaceStrategy"), text(m_objTexts.deleteConfirm),
                                  KtMessageDialog::Question);
}

// Deletes the strategy on the platform first and removes its tab only after that succeeded, so a
// failure leaves the tab as it was.
void CompareStrategyEditor::slot_ConfirmToDeleteDevs()
{
    if (m_listDeleteIds.isEmpty() || m_pSubmit->isBusy())
        return;
    // The tab asked about, whichever tab shows once the platform answered.
    const QPointer<QWidget> asked = m_pTabWidget->currentWidget();
    const WaitingState::Outcome deleted = m_pSubmit->run([this] {
        return CompareStrategyRequests::deleteFromCamera(m_listDeleteIds, m_strChannelUid);
    });
    if (deleted == WaitingState::Dropped)
        return;
    if (deleted == WaitingState::Failed) {
        toast(AppLanguageTr::withReason(text("TK_DeleteFailed"),
                                        ZRPClientDeviceParamManager::instance()->getErrorString()),
              m_objTexts.failureKind);
        return;
    }
    m_listDeleteIds.clear();
    // The index is looked up after the wait, since tabs may have moved. The QPointer is null if
    // the page was destroyed meanwhile, and then there is no tab left to remove.
    const int index = asked ? m_pTabWidget->indexOf(asked) : -1;
    if (index < 0)
        return;
    QWidget *page = asked;
    const bool strategyTab = m_mapPages.remove(page) > 0;
    removeStrategyTab(index, m_pTabWidget->count());
    // Gone before the toast: a form going away takes the shown tips with it.
    if (strategyTab && m_pTabWidget->indexOf(page) < 0)
        delete page;
    toast(text("TK_DeleteSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
}

void CompareStrategyEditor::removeStrategyTab(int index, int countBefore)
{
    CompareStrategyEditing::removeStrategyTab(m_pTabWidget, index, countBefore);
}

// Builds one record per strategy tab and gathers the reasons against sending them in `messages`.
// It does not stop at the first error, so the user sees them together; the records may be sent
// only if `messages` stays empty.
QList<CompareStrategyEditor::PendingStrategy> CompareStrategyEditor::collectStrategies(
        QStringList &messages)
{
    QList<PendingStrategy> pending;
    const std::string uid = m_pComboBoxDev->currentData().toString().toStdString();
    QMap<int, int> claimed; // library id -> library tabs checking it
    const auto addOnce = [&messages](const QString &message) {
        if (!messages.contains(message))
            messages << message;
    };
    const int pages = m_pTabWidget->count() - 1;
    // The no-library tab lists the libraries the library tabs take: as they are now, even
    // when it was not shown again since they changed.
    for (int i = 0; i < pages; ++i)
        if (CompareStrategyTab *page = strategyTab(i))
            if (page->isNoLibraryTab())
                refreshLibraryStates(page);
    for (int i = 0; i < pages; ++i) {
        CompareStrategyTab *page = strategyTab(i);
        if (!page)
            continue;
        PendingStrategy p;
        p.page = page;
        const bool valid = page->getStrategy(p.isNew, p.record);
        // The strategy part is changed as a copy and set back, so without set_strategy the enable
        // state and type would not reach the record.
        ParlexAiCompareStrategy strategy = p.record.get_strategy();
        strategy.set_enable_strategy(m_bEnable ? 1 : 0);
        strategy.set_strategy_type(m_objTexts.strategyType);
        p.record.set_strategy(strategy);
        bool durationsValid = true;
        // Durations from 1 to MaxDuration are accepted, both ends included. A bad one is reported
        // separately only if the tab found no error of its own.
        for (const IoOutputParam &out : p.record.get_io_output_list())
            if (out.get_duration() < 1 || out.get_duration() > CompareStrategyTab::MaxDuration)
                durationsValid = false;
        if (!valid)
            for (const QString &key : page->inputErrors())
                addOnce(AppLanguageTr::text(key));
        else if (!durationsValid)
            addOnce(text("TK_InvalidDuration"));
        std::vector<int> ids;
        page->getCheckedLibraryIds(ids);
        if (ids.empty())
            messages << text(m_objTexts.noLibraryChosen);
        // Libraries on a no-library tab are left out of the count, since that tab repeats the ones
        // the library tabs take and each would seem chosen twice.
        if (!page->isNoLibraryTab())
            for (int id : ids)
                claimed[id] += 1;
        // The checked libraries are stored under the uid of the chosen camera.
        p.record.set_library_map({{uid, ids}});
        pending.append(p);
    }
    // If two library tabs check library 7, its count is 2 and the message is added. One message is
    // enough however many libraries clash.
    for (auto it = claimed.cbegin(); it != claimed.cend(); ++it)
        if (it.value() > 1) {
            messages << text(m_objTexts.libraryChosenTwice);
            break;
        }
    return pending;
}

// Does the same check as OK without sending anything, and drops the records. The trees of the
// no-library tabs are still refreshed on the way.
QStringList CompareStrategyEditor::validationMessages()
{
    QStringList messages;
    collectStrategies(messages);
    return messages;
}

// Sends nothing unless every tab passes the check. After that each record is sent on its own, and
// a failure does not hold back the ones that follow.
void CompareStrategyEditor::on_pushButtonOk_clicked()
{
    // Nothing is sent before the camera's answers came, nor while OK is on its way.
    if (m_pOpenWait->isWaiting() || m_pOpenWait->isMessageShown() || m_pSubmit->isBusy())
        return;
    // The item shown when no camera is free has no uid, so it is caught here as well as an empty
    // list.
    if (m_pComboBoxDev->count() == 0 || m_pComboBoxDev->currentData().toString().isEmpty()) {
        toast(text("TK_NoDevicesToSet"));
        return;
    }
    QStringList messages;
    QList<PendingStrategy> pending = collectStrategies(messages);
    if (!messages.isEmpty()) {
        // One toast naming every reason: a toast shown after another replaces it.
        m_listToasts << messages;
        KtMessageBoxFlowDownWidget::showMessage(messages.join(QLatin1Char('\n')), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    int successes = 0;
    int failures = 0;
    QString lastError;
    // The dialog waits for every tab's answer; OK, Cancel and Close take nothing meanwhile.
    SubmitWait::Scope waiting(m_pSubmit);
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
            // A later failure replaces the text of an earlier one, so the toast gives the last
            // reason.
            lastError = manager->getErrorString();
        }
    }
    qDebug() << "nTotal=" << pending.size() << "nSuccess=" << successes << "nFailed=" << failures;
    if (failures > 0) {
        // With 3 records, 3 failures give the message for a complete failure, 1 or 2 the one for a
        // partial failure.
        const QString message = failures == pending.size() ? text("TK_AddStrategyFail")
                                                           : text("TK_AddStrategyPartFail");
        toast(message + QLatin1Char(' ') + lastError, m_objTexts.failureKind);
        // The dialog stays open so that OK can be pressed again. Records that went through are
        // then sent as changes, as their tabs were marked as stored.
        return;
    }
    emit signal_NewAddFaceCompSuccess();
    hide();
}

void CompareStrategyEditor::doConfirm()
{
    on_pushButtonOk_clicked();
}

// Only announces the wish to close; the dialog does not hide itself here.
void CompareStrategyEditor::doCancel()
{
    emit signal_CloseWin();
}

// Takes the same path as Cancel and returns true although the dialog is not closed by this call
// itself.
bool CompareStrategyEditor::close()
{
    doCancel();
    return true;
}

void CompareStrategyEditor::on_pushButtonCancel_clicked()
{
    doCancel();
}

void CompareStrategyEditor::on_pushButtonClose_clicked()
{
    doCancel();
}

// Makes the delete button on the first resize and places it anew on each one. It is in no layout,
// so nothing else keeps it at the tab widget's upper right corner.
void CompareStrategyEditor::resizeEvent(QResizeEvent *event)
{
    if (!m_pButtonDelete) {
        m_pButtonDelete = new QPushButton(text("TK_Delete"), this);
        m_pButtonDelete->setObjectName(QStringLiteral("pushButtonDelete"));
        m_pButtonDelete->setFixedSize(80, 28);
        m_pButtonDelete->setFocusPolicy(Qt::NoFocus);
        BaseHelper::setWidgetStyle(m_pButtonDelete, 18);
        connect(m_pButtonDelete, &QPushButton::clicked, this,
                &CompareStrategyEditor::slot_deleteClicked);
    }
    // The 80 is the button's fixed width and must change with it: a tab widget at x 6 and 600 wide
    // puts the button at 526, its right edge level with the tabs.
    m_pButtonDelete->move(m_pTabWidget->x() + m_pTabWidget->width() - 80, m_pTabWidget->y());
    m_pButtonDelete->show();
    // Keeps the button above the tab widget, which covers the same area.
    m_pButtonDelete->raise();
    KtDialog::resizeEvent(event);
}

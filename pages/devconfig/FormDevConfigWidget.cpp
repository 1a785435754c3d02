/*
 * Shows the information of the item chosen in the tree and hosts the dialogs that configure it.
 * treeItemDoubleClickedSlot stores the item's ids and asks for its base parameters; event takes
 * the answer with the matching handle, and onBaseParam fills the page, feeds the bound dialog and
 * asks for the upgrade ability, whose answer comes through event as well.
 * deviceOrChannelConfigSlot must have bound a dialog before that, or none is enabled. The current
 * device and channel are held as ids and looked up at each use. Dialogs are mostly reached by
 * method name, so each takes part in what it declares.
 */
#include "pages/devconfig/FormDevConfigWidget.h"

#include "app/core/DeviceDialogHooks.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/devconfig/DevConfigNodes.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/DevConfigUi.h"
#include "pages/devconfig/camera/FormConfigSetWidget.h"
#include "pages/devconfig/recorder/FormNvrAndDvrConfigSetWidget.h"
#include "platform/parlex/generated/ParlexCoreMeta.h"
#include "platform/parlex/generated/ParlexDevicemgmtMeta.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/devices/DeviceTypeNames.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/helpers/ButtonStateSwitch.h"

#include <QClipboard>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using namespace dev_config_nodes;

namespace {

const char *const kEditIcon = ":/images/default/devmanage/edit_16.png";
const char *const kSaveIcon = ":images/default/servermanager/save.svg";

// Hooks that take the place of the manager's calls. They are shared by all pages of the process,
// and an empty hook means the real call is made.
FormDevConfigWidget::Requests &requests()
{
    static FormDevConfigWidget::Requests r;
    return r;
}

// Sends a new device name (for the device's id, when there is a device).
bool sendDeviceName(const ParlexDevice *device, const QString &name)
{
    ParlexModifyDeviceNameRequestMessage request;
    request.setCmd("modify_device_name");
    if (device)
        request.device_id = device->get_id();
    request.setDeviceName(name.toStdString());
    if (requests().setDeviceName)
        return requests().setDeviceName(request);
    // The hook gets the request alone; the real call also fills a response, which is dropped
    // because callers need only success or failure.
    ParlexModifyDeviceNameResponseMessage response;
    return ZRPClientDeviceParamManager::instance()->setDeviceName(request, response);
}

// Sends a new channel name (for the channel's ids, when there is a channel).
bool sendChannelName(const ParlexChannel *channel, const QString &name)
{
    ParlexModifyChannelNameRequestMessage request;
    request.setCmd("modify_channel_name");
    // A channel is addressed by two ids, its own and that of its device.
    if (channel) {
        request.channel_id = channel->get_id();
        request.device_id = channel->get_device_id();
    }
    request.setChannelName(name.toStdString());
    if (requests().setChannelName)
        return requests().setChannelName(request);
    ParlexModifyChannelNameResponseMessage response;
    return ZRPClientDeviceParamManager::instance()->setChannelName(request, response);
}

std::function<bool(const QString &url)> &urlOpener()
{
    static std::function<bool(const QString &url)> opener;
    return opener;
}

// The time limit in seconds that sendAsync hands to the manager, shared by all pages; it stays 0
// until setAsyncTimeoutSeconds is called.
int &asyncTimeout()
{
    static int seconds = 0;
    return seconds;
}

// The value labels of the information grid, in the order they are cleared.
const char *const kValueLabels[] = {"IpValue",          "IdValue",        "TypeValue",
                                    "SofVerValue",      "SerialNumValue", "HardwareVValue",
                                    "ProductModelValue"};

// For text in the system's 8-bit encoding. showInformation reads the address, software version,
// serial number and face algorithm version this way, and the id, product model and hardware
// version as UTF-8.
QString local8(const std::string &s)
{
    return QString::fromLocal8Bit(s.c_str(), int(s.size()));
}

QString utf8(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

// An empty member leaves the hook in place as it is, so hooks can be set one at a time; only
// resetRequests takes them away.
void FormDevConfigWidget::setRequests(const Requests &r)
{
    if (r.sendAsync)
        requests().sendAsync = r.sendAsync;
    if (r.setDeviceName)
        requests().setDeviceName = r.setDeviceName;
    if (r.setChannelName)
        requests().setChannelName = r.setChannelName;
    if (r.getDeviceInfo)
        requests().getDeviceInfo = r.getDeviceInfo;
}

void FormDevConfigWidget::setUrlOpener(std::function<bool(const QString &url)> opener)
{
    urlOpener() = std::move(opener);
}

// Clears the request hooks and the url opener; the time limit set by setAsyncTimeoutSeconds stays.
void FormDevConfigWidget::resetRequests()
{
    requests() = Requests();
    urlOpener() = nullptr;
}

void FormDevConfigWidget::setAsyncTimeoutSeconds(int seconds)
{
    asyncTimeout() = seconds;
}

FormDevConfigWidget::FormDevConfigWidget(QWidget *parent)
    : BaseWidget(parent)
{
    // Comes first because initForm, at the end of the constructor, hides, styles and connects the
    // widgets made here.
    buildForm();
    m_pProbeSocket = new QTcpSocket(this);
    m_pProbeTimer = new QTimer(this);
    // Both timers fire once per start, 500 ms later; starting one that is still running begins its
    // interval anew.
    m_pProbeTimer->setSingleShot(true);
    m_pProbeTimer->setInterval(500);
    connect(m_pProbeTimer, &QTimer::timeout, this, &FormDevConfigWidget::initUrlSlot);
    m_pJudgeTimer = new QTimer(this);
    m_pJudgeTimer->setSingleShot(true);
    m_pJudgeTimer->setInterval(500);
    connect(m_pJudgeTimer, &QTimer::timeout, this, &FormDevConfigWidget::readNetworkDataJudgeSlot);
    connect(m_pProbeSocket, &QTcpSocket::connected, this,
            &FormDevConfigWidget::networkConnectSuccessSlot);
    connect(m_pProbeSocket, &QTcpSocket::readyRead, this,
            &FormDevConfigWidget::readNetworkDataSlot);
    // The end of the connection runs the same slot as arriving data, so an answer that ends with a
    // close is looked at once more.
    connect(m_pProbeSocket, &QTcpSocket::disconnected, this,
            &FormDevConfigWidget::readNetworkDataSlot);
    initForm();
}

FormDevConfigWidget::~FormDevConfigWidget()
{
    // Closing here makes the disconnected signal arrive while this object's members still exist;
    // the socket itself is destroyed later, with the other child objects.
    m_pProbeSocket->abort();
}

// Builds the rows from top to bottom: title and buttons, line, information grids, note, dialogs,
// lower buttons. The object names are part of the logic, because findLabel, retranslateTexts and
// the clearing of the values find labels by them; a renamed label would silently keep its old
// text.
void FormDevConfigWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormDevConfigWidget"));
    resize(702, 634);
    setWindowTitle(QStringLiteral("Form"));
    m_pVerticalLayout = new QVBoxLayout(this);
    m_pVerticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto *row0 = new QHBoxLayout;
    row0->setObjectName(QStringLiteral("horizontalLayout_4"));
    row0->setSpacing(20);
    m_pBaseInfoLabel = new QLabel(this);
    m_pBaseInfoLabel->setObjectName(QStringLiteral("BaseInfoLabel"));
    m_pBaseInfoLabel->setMaximumHeight(40);
    m_pPushButtonEdit = new QPushButton(this);
    m_pPushButtonEdit->setObjectName(QStringLiteral("pushButtonEdit"));
    m_pPushButtonEdit->setIcon(QIcon(QString::fromLatin1(kEditIcon)));
    m_pDeviceCancel = new QPushButton(this);
    m_pDeviceCancel->setObjectName(QStringLiteral("deviceCancel"));
    m_pDeviceCancel->setIcon(QIcon(QStringLiteral(":/images/default/organization/cancel.svg")));
    m_pDeviceUpgrade = new QPushButton(this);
    m_pDeviceUpgrade->setObjectName(QStringLiteral("DeviceUpgrade"));
    m_pDeviceUpgrade->setIcon(
            QIcon(QStringLiteral(":/images/default/devconfig/sheet_update_16.png")));
    m_pLinkWebWidget = new QWidget(this);
    m_pLinkWebWidget->setObjectName(QStringLiteral("linkWebWidget"));
    m_pLinkWebWidget->setMaximumHeight(30);
    auto *linkLayout = new QHBoxLayout(m_pLinkWebWidget);
    linkLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    linkLayout->setSpacing(0);
    linkLayout->setContentsMargins(0, 0, 0, 0);
    m_pLinkWebLabel = new QLabel(m_pLinkWebWidget);
    m_pLinkWebLabel->setObjectName(QStringLiteral("LinkWebLabel"));
    m_pLinkWebLabel->setMinimumWidth(60);
    m_pLinkWebLabel->setMaximumHeight(40);
    linkLayout->addWidget(m_pLinkWebLabel);
    m_pWebAddressEdit = new QLineEdit(m_pLinkWebWidget);
    m_pWebAddressEdit->setObjectName(QStringLiteral("webAddressEdit"));
    m_pWebAddressEdit->setReadOnly(true);
    m_pWebAddressEdit->setMinimumWidth(220);
    m_pWebAddressEdit->hide();
    linkLayout->addSpacing(6);
    linkLayout->addWidget(m_pWebAddressEdit);
    m_pWebAddressCopy = new QPushButton(m_pLinkWebWidget);
    m_pWebAddressCopy->setObjectName(QStringLiteral("webAddressCopy"));
    m_pWebAddressCopy->hide();
    linkLayout->addWidget(m_pWebAddressCopy);
    row0->addWidget(m_pBaseInfoLabel);
    row0->addItem(new QSpacerItem(198, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row0->addWidget(m_pPushButtonEdit);
    row0->addWidget(m_pDeviceCancel);
    row0->addWidget(m_pDeviceUpgrade);
    row0->addWidget(m_pLinkWebWidget);
    m_pVerticalLayout->addLayout(row0, 1);

    m_pLine = new QFrame(this);
    m_pLine->setObjectName(QStringLiteral("line"));
    m_pLine->setFrameShape(QFrame::HLine);
    m_pLine->setFrameShadow(QFrame::Sunken);
    m_pLine->setMaximumHeight(2);
    m_pLine->setStyleSheet(QString());
    m_pVerticalLayout->addWidget(m_pLine, 0);

    auto *row2 = new QHBoxLayout;
    row2->setObjectName(QStringLiteral("horizontalLayout_3"));
    row2->setSpacing(40);
    row2->setContentsMargins(40, 0, 0, 0);
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setMaximumHeight(30);
        return l;
    };
    // Makes the caption labels itself and puts the given value widgets beside them. A null n2
    // leaves out the second row, as for the face algorithm version, and v2 is then not touched.
    auto grid = [&](const char *name, int spacing, const char *n1, QWidget *v1, const char *n2,
                    QWidget *v2) {
        auto *g = new QGridLayout;
        g->setObjectName(QString::fromLatin1(name));
        g->setHorizontalSpacing(spacing);
        QLabel *l1 = label(n1);
        l1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        g->addWidget(l1, 0, 0);
        g->addWidget(v1, 0, 1);
        if (n2) {
            QLabel *l2 = label(n2);
            l2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            g->addWidget(l2, 1, 0);
            g->addWidget(v2, 1, 1);
        }
        row2->addLayout(g);
        return g;
    };
    grid("gridLayout", 5, "IpLabel", label("IpValue"), "IdLabel", label("IdValue"));
    grid("gridLayout_2", 5, "TypeLabel", label("TypeValue"), "ProductModelLabel",
         label("ProductModelValue"));
    grid("gridLayout_4", 5, "HardwareVLabel", label("HardwareVValue"), "SofVerLabel",
         label("SofVerValue"));
    m_pLineEditName = new QLineEdit(this);
    m_pLineEditName->setObjectName(QStringLiteral("lineEditName"));
    m_pLineEditName->setMaxLength(64);
    grid("gridLayout_3", 6, "NameLabel", m_pLineEditName, "SequenceNumLabel",
         label("SerialNumValue"));
    // The grid helper returns no captions, so this one is fetched by name, which works only after
    // the grid call that created it.
    m_pNameLabel = findChild<QLabel *>(QStringLiteral("NameLabel"));
    m_pFaceAlgorithmValue = label("labelFaceAlgorithmVerValue");
    grid("gridLayout_5", 6, "labelFaceAlgorithmVer", m_pFaceAlgorithmValue, nullptr, nullptr);
    m_pFaceAlgorithmLabel = findChild<QLabel *>(QStringLiteral("labelFaceAlgorithmVer"));
    row2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pVerticalLayout->addLayout(row2, 2);

    // A note about the item on screen (a device removed meanwhile); hidden otherwise.
    m_pNoteLabel = devConfigNoteLabel(this, "areaNoteLabel");
    m_pVerticalLayout->addWidget(m_pNoteLabel, 0);

    m_pDialogArea = new QWidget(this);
    m_pDialogArea->setObjectName(QStringLiteral("widgetConfigDialogs"));
    auto *row3 = new QHBoxLayout(m_pDialogArea);
    row3->setObjectName(QStringLiteral("horizontalLayout_5"));
    row3->setContentsMargins(0, 0, 0, 0);
    m_pCameraDialog = new FormConfigSetWidget(m_pDialogArea);
    m_pCameraDialog->setObjectName(QStringLiteral("widget"));
    m_pRecorderDialog = new FormNvrAndDvrConfigSetWidget(m_pDialogArea);
    m_pRecorderDialog->setObjectName(QStringLiteral("widget_nvr"));
    row3->addWidget(m_pCameraDialog);
    row3->addWidget(m_pRecorderDialog);
    // The stretch of 15 against 1, 2 and 1 for the other rows gives the dialogs most of the
    // height.
    m_pVerticalLayout->addWidget(m_pDialogArea, 15);
    m_pBaseParamWait = new WaitingState(m_pDialogArea);

    auto *row4 = new QHBoxLayout;
    row4->setObjectName(QStringLiteral("horizontalLayout"));
    row4->setSpacing(10);
    row4->setContentsMargins(0, 0, 10, 0);
    row4->addItem(new QSpacerItem(168, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto button = [this, row4](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(80, 28);
        row4->addWidget(b);
        return b;
    };
    m_pDefaultConfig = button("DefaultCogfig");
    m_pApplyButton = button("ApplyButton");
    m_pRefreshButton = button("RefreshButton");
    m_pVerticalLayout->addLayout(row4, 1);
    // Created after the three buttons, because it is handed their pointers.
    m_pApplyWait =
            new SubmitWait(m_pDialogArea, {m_pApplyButton, m_pRefreshButton, m_pDefaultConfig});
    // Connected once and for good: which dialog a click reaches is decided by m_pApplyDialog at
    // the time of the click, not by reconnecting.
    connect(m_pApplyButton, &QPushButton::clicked, this, &FormDevConfigWidget::applyBoundDialog);
    m_pVerticalLayout->addItem(
            new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

QLabel *FormDevConfigWidget::findLabel(const char *objectName) const
{
    return findChild<QLabel *>(QString::fromLatin1(objectName));
}

void FormDevConfigWidget::initForm()
{
    m_pDeviceCancel->hide();
    m_pDefaultConfig->hide();
    m_pLineEditName->setEnabled(false);
    // Without device management's upgrade dialog there is nothing to open.
    if (!DeviceDialogHooks::hasUpgradeDialog())
        m_pDeviceUpgrade->hide();
    BaseHelper::setWidgetStyle(m_pBaseInfoLabel, 5);
    BaseHelper::setWidgetStyle(m_pDefaultConfig, 0);
    BaseHelper::setWidgetStyle(m_pApplyButton, 0);
    BaseHelper::setWidgetStyle(m_pRefreshButton, 0);
    BaseHelper::setWidgetStyle(m_pLine, 12);
    BaseHelper::setWidgetStyle(m_pLineEditName, 10);
    retranslateTexts();
    connect(m_pRefreshButton, &QPushButton::clicked, this,
            &FormDevConfigWidget::refreshDevParamSlot, Qt::UniqueConnection);
    connect(m_pDeviceUpgrade, &QPushButton::clicked, this, &FormDevConfigWidget::deviceUpgradeSlot,
            Qt::UniqueConnection);
    connect(m_pPushButtonEdit, &QPushButton::clicked, this,
            &FormDevConfigWidget::deviceNameEditSlot, Qt::UniqueConnection);
    connect(m_pDeviceCancel, &QPushButton::clicked, this,
            &FormDevConfigWidget::deviceNameCancelSlot, Qt::UniqueConnection);
    // The signal is looked up by name first, since a text-based connect to a signal the dialog
    // does not declare fails at run time with a warning.
    if (m_pCameraDialog &&
        m_pCameraDialog->metaObject()->indexOfSignal("deviceNameUpdateByOsdSignal()") >= 0)
        connect(m_pCameraDialog, SIGNAL(deviceNameUpdateByOsdSignal()), this,
                SLOT(deviceNameUpdateByOsdSlot()), Qt::UniqueConnection);
    for (QWidget *dialog : {m_pCameraDialog.data(), m_pRecorderDialog.data()})
        if (dialog && dialog->metaObject()->indexOfSignal("hideOrShowApplyButton(bool)") >= 0)
            connect(dialog, SIGNAL(hideOrShowApplyButton(bool)), this,
                    SLOT(hideOrShowApplyButtonSlot(bool)), Qt::UniqueConnection);
    // The link sits among the page's buttons and is drawn like them (the application's style
    // sheet gives "linkWebWidget" the button look).
    m_pLinkWebWidget->setAttribute(Qt::WA_StyledBackground, true);
    m_pLinkWebWidget->hide();
    connect(m_pLinkWebLabel, &QLabel::linkActivated, this, [this](const QString &link) {
        // Only the link the probe judged is opened.
        if (!link.isEmpty() && link == m_strWebLinkUrl)
            openWebLink(link);
    });
    connect(m_pWebAddressCopy, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(m_pWebAddressEdit->text());
        toast(devConfigTr("TK_WebAddressCopied"), KtMessageBoxFlowDownWidget::MessageSuccess);
    });
    m_pCameraDialog->hide();
    m_pRecorderDialog->hide();
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &FormDevConfigWidget::deviceInfoChangedSlot, Qt::UniqueConnection);
}

// Ties one dialog to this page or unties it. Both directions test the same names, so untying
// undoes what tying did. The item and restore signals come from this page and carry no target, so
// a dialog left tied would receive the items meant for the other one.
void FormDevConfigWidget::bindDialog(QWidget *dialog, bool on)
{
    if (!dialog)
        return;
    const QMetaObject *mo = dialog->metaObject();
    // The index lookups need the normalised signature, without a space before the star; SIGNAL and
    // SLOT texts may have one, as connect normalises them itself.
    const bool hasItemSlot = mo->indexOfSlot("treeItemDoubleClickedSlot(ParlexChannel*,Node)") >= 0;
    const bool hasApply = mo->indexOfSlot("applyChangeSlot(bool)") >= 0;
    const bool hasDefault = mo->indexOfSignal("hideOrShowDefaultConfigSignal(bool)") >= 0;
    const bool hasRestore = mo->indexOfSlot("slot_RestoreFactorySetting()") >= 0;
    if (!on) {
        if (hasItemSlot)
            disconnect(this, SIGNAL(treeItemDoubleClickedSignal(ParlexChannel *, Node)), dialog,
                       SLOT(treeItemDoubleClickedSlot(ParlexChannel *, Node)));
        // Compared first, so that untying one dialog does not drop the Apply target when that is
        // the other one.
        if (hasApply && m_pApplyDialog == dialog)
            m_pApplyDialog = nullptr;
        if (hasDefault)
            disconnect(dialog, SIGNAL(hideOrShowDefaultConfigSignal(bool)), this,
                       SLOT(hideOrShowDefaultConfigSlot(bool)));
        if (hasRestore)
            disconnect(this, SIGNAL(restoreFactorySettingSignal()), dialog,
                       SLOT(slot_RestoreFactorySetting()));
        // This connection does not depend on the dialog, so untying either dialog cuts it. A
        // dialog must therefore be tied after the other has been untied, the order
        // deviceOrChannelConfigSlot keeps.
        disconnect(m_pDefaultConfig, &QPushButton::clicked, this,
                   &FormDevConfigWidget::restoreFactorySettingSlot);
        return;
    }
    if (hasItemSlot)
        connect(this, SIGNAL(treeItemDoubleClickedSignal(ParlexChannel *, Node)), dialog,
                SLOT(treeItemDoubleClickedSlot(ParlexChannel *, Node)), Qt::UniqueConnection);
    // Remembered instead of connected, so that applyBoundDialog can refuse a click while an
    // earlier Apply is still waiting.
    if (hasApply)
        m_pApplyDialog = dialog;
    if (hasDefault)
        connect(dialog, SIGNAL(hideOrShowDefaultConfigSignal(bool)), this,
                SLOT(hideOrShowDefaultConfigSlot(bool)), Qt::UniqueConnection);
    if (hasRestore)
        connect(this, SIGNAL(restoreFactorySettingSignal()), dialog,
                SLOT(slot_RestoreFactorySetting()), Qt::UniqueConnection);
    connect(m_pDefaultConfig, &QPushButton::clicked, this,
            &FormDevConfigWidget::restoreFactorySettingSlot, Qt::UniqueConnection);
}

// Switches the page to the dialog of the given ItemKind. KindInfoOnly, or any other value, leaves
// no dialog bound and hides both, and the Restore button then has no connection either.
void FormDevConfigWidget::deviceOrChannelConfigSlot(int kind)
{
    // Both are untied before one is tied, because untying also cuts the Restore button's shared
    // connection.
    bindDialog(m_pCameraDialog, false);
    bindDialog(m_pRecorderDialog, false);
    m_pBoundDialog = nullptr;
    if (kind == KindCamera)
        m_pBoundDialog = m_pCameraDialog;
    else if (kind == KindRecorder)
        m_pBoundDialog = m_pRecorderDialog;
    bindDialog(m_pBoundDialog, true);
    if (m_pCameraDialog)
        m_pCameraDialog->setVisible(kind == KindCamera);
    if (m_pRecorderDialog)
        m_pRecorderDialog->setVisible(kind == KindRecorder);
}

ParlexChannel *FormDevConfigWidget::currentChannel() const
{
    // An id of 0 stands for "no channel", which is the state for a device item. Callers have to
    // expect null also for a positive id, once the record has left the cache.
    return m_nCurrentChannelId > 0 ? ZrpClient::instance()->getChannelById(m_nCurrentChannelId)
                                   : nullptr;
}

ParlexDevice *FormDevConfigWidget::currentDevice() const
{
    return m_nCurrentDeviceId > 0 ? ZrpClient::instance()->getDevicesById(m_nCurrentDeviceId)
                                  : nullptr;
}

// Sends a request whose answer comes back to this object as an event. Callers put the returned
// handle in m_nRequestHandle, and event drops answers with any other handle, so one request at a
// time is being waited for.
long FormDevConfigWidget::sendAsync(ParlexRequestMessage &request)
{
    if (requests().sendAsync)
        return requests().sendAsync(request, this);
    return ZRPClientDeviceParamManager::instance()->sendAsyncMessage(request, this, asyncTimeout());
}

bool FormDevConfigWidget::requestDeviceInfo(ParlexGetDeviceInfoRequestMessage &request,
                                            ParlexGetDeviceInfoResponseMessage &response)
{
    if (requests().getDeviceInfo)
        return requests().getDeviceInfo(request, response);
    return ZRPClientDeviceParamManager::instance()->getDeviceInfo(request, response);
}

void FormDevConfigWidget::toast(const QString &text, int kind)
{
    // The kind is cast to the message type unchecked; the callers here pass 1 or MessageSuccess
    // after a success and 2 after a failure.
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(kind));
}

// Ends the edit mode without touching the typed text, the web link or the upgrade button;
// leaveRenaming brings the last two back where that is wanted.
void FormDevConfigWidget::leaveEditing()
{
    m_bEditing = false;
    m_pLineEditName->setEnabled(false);
    m_pPushButtonEdit->setText(devConfigTr("TK_Edit"));
    m_pPushButtonEdit->setIcon(QIcon(QString::fromLatin1(kEditIcon)));
    m_pDeviceCancel->hide();
}

void FormDevConfigWidget::treeItemDoubleClickedSlot(Node node)
{
    // An empty tab name leaves the dialog's current tab alone.
    treeItemDoubleClickedSlot(node, QString());
}

// Starts the change to another item, or reloads the same one. The page is locked first, the ids
// are stored once the lookups have succeeded, and the request goes out last; the dialog is enabled
// again only when onBaseParam has the answer.
void FormDevConfigWidget::treeItemDoubleClickedSlot(Node node, const QString &tabName)
{
    m_pApplyButton->setEnabled(false);
    leaveEditing();
    m_bWebLinkShown = false;
    m_strWebLinkUrl.clear();
    m_pNoteLabel->hide();
    // Nothing of the previous item stays on screen or takes input while the new one loads;
    // a refresh of the same item keeps its information until the new one arrives.
    releaseDialogs(node.uid != m_objCurrentNode.uid);
    ZrpClient *client = ZrpClient::instance();
    int channelId = 0;
    ParlexDevice *device = nullptr;
    if (isChannelItem(node)) {
        const ParlexChannel *channel = channelOf(node);
        if (!channel)
            return;
        // The ids of a channel item lead to the device in two steps, and without a cached device
        // there is nothing to ask for, so the change stops here.
        device = client->getDevicesById(channel->get_device_id());
        if (!device)
            return;
        channelId = channel->get_id();
    } else {
        device = deviceOf(node);
        if (!device)
            return;
    }
    // Stored together and before the calls below: showTitles reads the node, and sendBaseParam
    // looks up the device and the channel by these ids.
    m_nCurrentDeviceId = device->get_id();
    m_nCurrentChannelId = channelId;
    m_objCurrentNode = node;
    // The chosen item's name and titles at once, not the previous item's under it.
    showTitles();
    m_pLineEditName->setText(node.name);
    m_pPushButtonEdit->setEnabled(true);
    // Kept until onBaseParam, where the tab is chosen after the dialog has been given its item.
    m_strPendingTabName = tabName;
    // Filled for a device item only. onBaseParam then hands the first entry to the dialog, so a
    // recorder opens on its first listed channel.
    m_vecDeviceChannels.clear();
    if (channelId == 0)
        client->getChannelsOfDevice(device->get_id(), m_vecDeviceChannels);
    // The recorder pages name the recorder itself: they follow the choice at once.
    if (m_pRecorderDialog && m_pBoundDialog == m_pRecorderDialog &&
        m_pRecorderDialog->metaObject()->indexOfMethod("bindDevice(int)") >= 0)
        QMetaObject::invokeMethod(m_pRecorderDialog, "bindDevice", Q_ARG(int, m_nCurrentDeviceId));
    sendBaseParam();
}

// Disables both dialogs and has each let go of its channel if it can. onBaseParam enables only the
// bound one again, so the other stays disabled however often items change.
void FormDevConfigWidget::releaseDialogs(bool clearInfo)
{
    if (clearInfo)
        clearInformation();
    for (QWidget *dialog : {m_pCameraDialog.data(), m_pRecorderDialog.data()}) {
        if (!dialog)
            continue;
        dialog->setEnabled(false);
        if (dialog->metaObject()->indexOfMethod("releaseChannel()") >= 0)
            QMetaObject::invokeMethod(dialog, "releaseChannel");
    }
}

void FormDevConfigWidget::deviceInfoChangedSlot(ParlexDevice device,
                                                ParlexOperatorType operatorType)
{
    // The client announces changes of every device; those that are not on screen end here.
    if (device.get_id() != m_nCurrentDeviceId)
        return;
    whenDeviceRemoved(this, device.get_id(), operatorType, [this](int id) {
        // Compared again because the callback runs later: if another device was chosen in between,
        // that one must not be cleared away.
        if (id == m_nCurrentDeviceId)
            forgetRemovedDevice();
    });
}

void FormDevConfigWidget::forgetRemovedDevice()
{
    // Another operator removed the device on screen: nothing more goes to it.
    m_pBaseParamWait->cancel();
    // The old handle is given up, so an answer still on its way finds no match in event and is
    // discarded.
    m_nRequestHandle = -1;
    // With both ids at 0, currentDevice and currentChannel return null, which stops sendBaseParam
    // and requestUpgradeAbility from sending.
    m_nCurrentDeviceId = 0;
    m_nCurrentChannelId = 0;
    m_objCurrentNode = Node();
    m_vecDeviceChannels.clear();
    leaveEditing();
    m_pApplyButton->setEnabled(false);
    m_pPushButtonEdit->setEnabled(false);
    m_pDeviceUpgrade->hide();
    m_pDefaultConfig->hide();
    m_pJudgeTimer->stop();
    m_pProbeTimer->stop();
    m_pProbeSocket->abort();
    // Reset after the abort, which can emit disconnected and so run readNetworkDataSlot before it
    // returns.
    m_bWebLinkShown = false;
    m_strWebLinkUrl.clear();
    releaseDialogs(true);
    m_pNoteLabel->setText(devConfigTr("TK_ConfiguredDeviceRemoved"));
    m_pNoteLabel->show();
}

// Asks for the base parameters of the current item and returns at once; the answer arrives in
// event under the handle stored at the end.
void FormDevConfigWidget::sendBaseParam()
{
    const ParlexDevice *device = currentDevice();
    if (!device)
        return;
    // A device item sends -1 and a channel of a camera 0. A channel of a recorder sends the number
    // split from its uid, for instance 3 for channel 3, or 0 when the uid cannot be split.
    qint64 channelNumber = -1;
    if (const ParlexChannel *channel = currentChannel()) {
        channelNumber = 0;
        if (ZrpClient::isRecorderDeviceType(device->get_device_type_id())) {
            std::string deviceUid;
            int number = 0;
            if (ZrpClient::splitChannelUid(channel->get_channel_uid(), deviceUid, number))
                channelNumber = number;
        }
    }
    ParlexGetDeviceBaseParamRequestMessage request;
    request.setCmd("get_device_base_param");
    request.setDeviceUID(device->get_device_uid());
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.channel_number = channelNumber;
    request.device_id = device->get_id();
    // Tells event that a refusal from now on concerns the base parameters, not the upgrade
    // ability.
    m_bUpgradeAsked = false;
    // Retry asks for the same item again, on the tab it was asked for.
    const QString tabName = m_strPendingTabName;
    // Begun before sending, so that the ticket is there for whatever answer follows; event passes
    // it back to finish or fail. The tab name is captured because onBaseParam clears the member,
    // while the node is read when Retry is pressed.
    m_nBaseParamTicket = m_pBaseParamWait->begin(
            [this, tabName] { treeItemDoubleClickedSlot(m_objCurrentNode, tabName); });
    // Overwriting the handle is what cancels the earlier request for this page: its answer can
    // still come, but no longer matches.
    m_nRequestHandle = sendAsync(request);
}

void FormDevConfigWidget::applyBoundDialog()
{
    // One Apply at a time; the dialogs show that they wait for its answer.
    if (!m_pApplyDialog || m_pApplyWait->isBusy())
        return;
    const SubmitWait::Scope waiting(m_pApplyWait);
    // The direct connection runs the slot inside this call, so the scope object above lives for as
    // long as the dialog's apply work does.
    QMetaObject::invokeMethod(m_pApplyDialog, "applyChangeSlot", Qt::DirectConnection,
                              Q_ARG(bool, false));
}

void FormDevConfigWidget::refreshDevParamSlot()
{
    ButtonStateSwitch guard(m_pRefreshButton);
    // The same uid keeps the information on screen during the reload, and the empty name leaves
    // the current tab as it is.
    treeItemDoubleClickedSlot(m_objCurrentNode, QString());
}

void FormDevConfigWidget::hideOrShowDefaultConfigSlot(bool show)
{
    m_pDefaultConfig->setVisible(show);
}

void FormDevConfigWidget::hideOrShowApplyButtonSlot(bool enable)
{
    // Choosing an item disables Apply and onBaseParam does not enable it again; the dialogs do so
    // through this slot.
    m_pApplyButton->setEnabled(enable);
}

void FormDevConfigWidget::restoreFactorySettingSlot()
{
    emit restoreFactorySettingSignal();
}

void FormDevConfigWidget::refreshVideoOverlays()
{
    if (m_pCameraDialog &&
        m_pCameraDialog->metaObject()->indexOfMethod("refreshVideoOverlays()") >= 0)
        QMetaObject::invokeMethod(m_pCameraDialog, "refreshVideoOverlays");
}

// ---- replies ----

bool FormDevConfigWidget::event(QEvent *event)
{
    if (!event) {
        qDebug() << "FormDevConfigWidget::event, event is NULL!";
        return false;
    }
    // Answers to sendAsync arrive as events of type 1003. The cast below confirms the class, and
    // everything else gets QWidget's normal handling.
    if (event->type() != QEvent::Type(1003))
        return QWidget::event(event);
    auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(event);
    if (!reply)
        return QWidget::event(event);
    // When item A and then item B are chosen quickly, A's answer arrives with the older handle and
    // is swallowed here, so it cannot fill the page under B's name.
    if (reply->getRequestHandle() != m_nRequestHandle) {
        qWarning() << "FormDevConfigWidget::event reqHandle mis match!" << m_nRequestHandle << " "
                   << reply->getRequestHandle();
        event->accept();
        return true;
    }
    // Has to stand before the general failure branch, which would clear the information and report
    // a failed load although the base parameters had arrived.
    if (reply->getResultCode() != 0 && m_bUpgradeAsked) {
        // The information stays: only the upgrade button depends on this answer.
        qWarning() << "FormDevConfigWidget::event upgrade ability not reported"
                   << reply->getResultCode();
        m_pDeviceUpgrade->hide();
        m_bUpgradeSupported = false;
        event->accept();
        return true;
    }
    // A result code of 0 does not guarantee a message, so a missing one is handled as a failure
    // too.
    const ParlexMessage *response = reply->getResponse();
    if (reply->getResultCode() != 0 || !response) {
        if (!response)
            qWarning() << "FormDevConfigWidget::event respMsg is NULL";
        // The dialogs stay disabled: they have nothing of this item to show or send. The
        // refusal, or the time-out of an answer that never came, is said over them with Retry.
        m_pBaseParamWait->fail(m_nBaseParamTicket, reply->getResultCode());
        event->accept();
        // The name is kept because it comes from the tree item and not from the answer that
        // failed.
        clearInformation(true);
        if (m_pCameraDialog &&
            m_pCameraDialog->metaObject()->indexOfMethod("clearVideoEncodePages()") >= 0)
            QMetaObject::invokeMethod(m_pCameraDialog, "clearVideoEncodePages");
        return true;
    }
    // The casts below are unchecked and rest entirely on this class name, so each name must stay
    // paired with its own type.
    const std::string name = response->getClassName();
    if (name == "ParlexGetDeviceBaseParamResponseMessage") {
        m_pBaseParamWait->finish(m_nBaseParamTicket);
        onBaseParam(*static_cast<const ParlexGetDeviceBaseParamResponseMessage *>(response));
    } else if (name == "ParlexDetectDeviceUpdatePortResponseMessage") {
        onUpgradeAbility(
                *static_cast<const ParlexDetectDeviceUpdatePortResponseMessage *>(response));
    } else {
        qWarning() << "FormDevConfigWidget::event respMsg is unknow";
    }
    return QWidget::event(event);
}

// Fills the page from the answer. The order counts for the dialog: it is enabled, given its
// channel or device, then the base parameters, and last the tab that was asked for.
void FormDevConfigWidget::onBaseParam(const ParlexGetDeviceBaseParamResponseMessage &reply)
{
    m_objBaseParam = reply;
    initWebLink();
    showInformation();
    // Only the bound dialog is enabled; for an item with information only there is none.
    if (m_pBoundDialog)
        m_pBoundDialog->setEnabled(true);
    ParlexChannel *channel = nullptr;
    // Decided by the kind of item, not by the result: a channel item whose channel has left the
    // cache gets null and does not fall back to another channel.
    if (isChannelItem(m_objCurrentNode))
        channel = currentChannel();
    else if (!m_vecDeviceChannels.empty())
        channel = &m_vecDeviceChannels.front();
    if (channel) {
        // bindDialog ties one dialog at most to this signal, so no target has to be named.
        emit treeItemDoubleClickedSignal(channel, m_objCurrentNode);
    } else if (m_pBoundDialog &&
               m_pBoundDialog->metaObject()->indexOfMethod("loadDevice(int)") >= 0) {
        // A recorder without channels: its pages name the recorder alone.
        QMetaObject::invokeMethod(m_pBoundDialog, "loadDevice", Q_ARG(int, m_nCurrentDeviceId));
    }
    // isVisibleTo asks whether the dialog would show if this page did, so the parameters are
    // delivered even while the page itself is hidden.
    if (m_pBoundDialog && m_pBoundDialog->isVisibleTo(this) &&
        m_pBoundDialog->metaObject()->indexOfMethod(
                "setDeviceBaseParam(ParlexGetDeviceBaseParamResponseMessage)") >= 0)
        QMetaObject::invokeMethod(m_pBoundDialog, "setDeviceBaseParam",
                                  Q_ARG(ParlexGetDeviceBaseParamResponseMessage, m_objBaseParam));
    // This replaces the stored handle, so it must not run before the base parameters have arrived,
    // or their answer would be dropped as a mismatch.
    requestUpgradeAbility();
    if (!m_strPendingTabName.isEmpty()) {
        if (m_pCameraDialog &&
            m_pCameraDialog->metaObject()->indexOfMethod("setCurrentTabByName(QString)") >= 0)
            QMetaObject::invokeMethod(m_pCameraDialog, "setCurrentTabByName",
                                      Q_ARG(QString, m_strPendingTabName));
        // Used once: a later refresh of the item must not jump back to this tab.
        m_strPendingTabName.clear();
    }
}

void FormDevConfigWidget::requestUpgradeAbility()
{
    // Hidden until the new answer is in, so the button never reflects the ability of the item
    // shown before.
    m_pDeviceUpgrade->hide();
    m_bUpgradeSupported = false;
    const ParlexDevice *device = currentDevice();
    if (!device)
        return;
    ST_MSGDevDetectPort entry;
    entry.cmu_id = std::to_string(device->get_cmu_id());
    entry.device_uid = device->get_device_uid();
    entry.device_id = device->get_id();
    entry.text_4.clear();
    entry.int_5 = -99999;
    entry.int_6 = -99999;
    ParlexDetectDeviceUpdatePortRequestMessage request;
    request.setCmd("detect_device_update_port");
    request.setDeviceUidDetectPortList({entry});
    // Set before sending, because event reads it to decide whether a refusal touches only the
    // upgrade button or the whole page.
    m_bUpgradeAsked = true;
    m_nRequestHandle = sendAsync(request);
}

void FormDevConfigWidget::onUpgradeAbility(const ParlexDetectDeviceUpdatePortResponseMessage &reply)
{
    // An answer without entries says nothing about the device, so the button stays hidden and the
    // operator is told.
    if (reply.entry_list.empty()) {
        m_pDeviceUpgrade->hide();
        toast(devConfigTr("TK_GetUpgradeAbilityFail"), 2);
        return;
    }
    // The first entry decides.
    m_bUpgradeSupported = reply.entry_supported;
    // Shown only where device management can open its upgrade dialog.
    m_pDeviceUpgrade->setVisible(m_bUpgradeSupported && !m_bEditing &&
                                 DeviceDialogHooks::hasUpgradeDialog());
}

// Chooses channel or device wording by the number of hashes in the uid. A uid that is not empty
// but has neither form leaves the titles as they are.
void FormDevConfigWidget::showTitles()
{
    const int kind = uidKind(m_objCurrentNode.uid);
    const QString colon = devConfigTr("TK_SpaceColon");
    if (kind == 2) {
        m_pBaseInfoLabel->setText(devConfigTr("TK_ChannelInfo"));
        m_pNameLabel->setText(devConfigTr("TK_ChannelName") + colon);
    } else if (kind == 1 || m_objCurrentNode.uid.isEmpty()) {
        m_pBaseInfoLabel->setText(devConfigTr("TK_DeviceInfo"));
        m_pNameLabel->setText(devConfigTr("TK_DevName") + colon);
    }
}

void FormDevConfigWidget::showInformation()
{
    showTitles();
    // A name being typed is not overwritten by an answer that arrives meanwhile.
    if (!m_bEditing)
        m_pLineEditName->setText(m_objCurrentNode.name);
    const ParlexGetDeviceBaseParamResponseMessage &b = m_objBaseParam;
    const int type = b.device_type;
    // Named as Device Management names it.
    findLabel("TypeValue")->setText(DeviceTypeNames::name(type));
    findLabel("IpValue")->setText(local8(b.ip_address));
    findLabel("IdValue")->setText(utf8(b.id_text));
    findLabel("ProductModelValue")->setText(utf8(b.product_model));
    findLabel("HardwareVValue")->setText(utf8(b.hardware_version));
    findLabel("SofVerValue")->setText(local8(b.software_version));
    findLabel("SerialNumValue")->setText(local8(b.serial_number));
    // Only type 21 shows the face algorithm version. For other types both labels are hidden and
    // the value emptied, so nothing of an earlier device remains.
    const bool faceBox = type == 21;
    m_pFaceAlgorithmLabel->setVisible(faceBox);
    m_pFaceAlgorithmValue->setVisible(faceBox);
    m_pFaceAlgorithmValue->setText(faceBox ? local8(b.face_algorithm_version) : QString());
}

// Empties the value labels by name and skips those that do not exist. keepName is set when a load
// has failed for an item that stays chosen.
void FormDevConfigWidget::clearInformation(bool keepName)
{
    for (const char *name : kValueLabels)
        if (QLabel *l = findLabel(name))
            l->clear();
    m_pFaceAlgorithmValue->clear();
    if (!keepName)
        m_pLineEditName->clear();
    m_pLinkWebWidget->hide();
}

// ---- upgrade ----

void FormDevConfigWidget::deviceUpgradeSlot(bool)
{
    // The dialog is created at the first click and reused until it reports that it closed; without
    // a creator for it, the click does nothing.
    if (!m_pUpgradeDlg) {
        m_pUpgradeDlg = DeviceDialogHooks::createUpgradeDialog(this);
        if (!m_pUpgradeDlg)
            return;
        connect(m_pUpgradeDlg, SIGNAL(signalCloseDlg()), this, SLOT(deviceUpgradeCloseSlot()));
    }
    // Set at each click and not only at creation, because a dialog still open may belong to the
    // device chosen before.
    DeviceDialogHooks::setUpgradeDevice(m_pUpgradeDlg, currentDevice());
    m_pUpgradeDlg->show();
}

void FormDevConfigWidget::deviceUpgradeCloseSlot()
{
    // This slot is called by the dialog's own signal, so deleting it directly would destroy the
    // sender in the middle of its emission.
    if (m_pUpgradeDlg)
        m_pUpgradeDlg->deleteLater();
    m_pUpgradeDlg = nullptr;
}

// ---- renaming ----

void FormDevConfigWidget::deviceNameEditSlot(bool)
{
    // One button has two roles: the first click opens the name for editing and turns the button
    // into Save, the next one sends the name.
    if (!m_bEditing) {
        // Kept for Cancel and for a refused name, which both put this text back.
        m_strNameBeforeEditing = m_pLineEditName->text();
        m_bEditing = true;
        m_pLineEditName->setEnabled(true);
        m_pDeviceCancel->show();
        // Both buttons are only hidden; m_bUpgradeSupported and m_bWebLinkShown remember whether
        // leaveRenaming should bring them back.
        m_pDeviceUpgrade->hide();
        m_pLinkWebWidget->hide();
        m_pPushButtonEdit->setText(devConfigTr("TK_Save"));
        m_pPushButtonEdit->setIcon(QIcon(QString::fromLatin1(kSaveIcon)));
        return;
    }
    const QString name = m_pLineEditName->text().trimmed();
    const int kind = uidKind(m_objCurrentNode.uid);
    // Returns without leaving the edit mode, so the operator can type another name. The test uses
    // the trimmed text, so blanks alone count as empty.
    if ((kind == 1 || kind == 2) && name.isEmpty()) {
        toast(devConfigTr("TK_NameEmpty"), 2);
        return;
    }
    if (kind == 1) {
        // The call waits for its result, so the success or failure branch below runs before this
        // slot returns.
        if (sendDeviceName(currentDevice(), name)) {
            // Looked up again: the request let the event loop run, and the cache may have
            // moved or dropped the record meanwhile.
            if (ParlexDevice *device = currentDevice()) {
                // The cache keeps the name too, so that a rebuilt tree shows it.
                device->set_device_name(name.toStdString());
                // The announcement gets a copy, which stays put if the cache moves its record
                // meanwhile.
                const ParlexDevice copy = *device;
                CuZRPClientDeviceManager::instance()->notifyDeviceChanged(copy);
            }
            toast(devConfigTr("TK_DeviceNameModifSuccess"), 1);
            m_pLineEditName->setText(name);
            // The stored node is what showInformation and a refresh take the name from, so it has
            // to follow the change.
            m_objCurrentNode.name = name;
        } else {
            toast(devConfigTr("TK_DeviceNameModifFailed"), 2);
            m_pLineEditName->setText(m_strNameBeforeEditing);
            m_objCurrentNode.name = m_strNameBeforeEditing;
        }
    } else if (kind == 2) {
        if (sendChannelName(currentChannel(), name)) {
            // The record is fetched a second time for the same reason as the device above, and
            // without one the cache update is left out.
            if (ParlexChannel *channel = currentChannel()) {
                channel->set_channel_name(name.toStdString());
                CuZRPClientDeviceManager::instance()->changeChannelInfo(*channel);
            }
            toast(devConfigTr("TK_ChannelNameModifSuccess"), 1);
            m_pLineEditName->setText(name);
            m_objCurrentNode.name = name;
        } else {
            toast(devConfigTr("TK_ChannelNameModifFailed"), 2);
            m_pLineEditName->setText(m_strNameBeforeEditing);
        }
    }
    // The edit mode ends after a refusal as well; trying again takes a new click on Edit.
    leaveRenaming();
}

void FormDevConfigWidget::deviceNameCancelSlot(bool)
{
    // Nothing has been sent at this point, so putting the text back is all there is to undo.
    m_pLineEditName->setText(m_strNameBeforeEditing);
    leaveRenaming();
}

void FormDevConfigWidget::leaveRenaming()
{
    // Comes first, because leaveEditing resets the controls of the edit mode while the two checks
    // below restore what that mode had hidden.
    leaveEditing();
    if (m_bWebLinkShown)
        m_pLinkWebWidget->show();
    if (m_bUpgradeSupported && DeviceDialogHooks::hasUpgradeDialog())
        m_pDeviceUpgrade->show();
}

// Sends the name now in the edit under the current item's ids. The result is not used and neither
// the cache nor the node is changed here; without text or without a cached record nothing is sent.
void FormDevConfigWidget::deviceNameUpdateByOsdSlot()
{
    const QString name = m_pLineEditName->text();
    if (name.isEmpty())
        return;
    const int kind = uidKind(m_objCurrentNode.uid);
    if (kind == 1) {
        if (const ParlexDevice *device = currentDevice())
            sendDeviceName(device, name);
    } else if (kind == 2) {
        if (const ParlexChannel *channel = currentChannel())
            sendChannelName(channel, name);
    }
}

// Called from initForm before an item is chosen, so the empty uid gives kind 0 and the device
// wording. The edit button's text depends on m_bEditing, so a call during renaming keeps it as
// Save.
void FormDevConfigWidget::retranslateTexts()
{
    m_pPushButtonEdit->setText(devConfigTr(m_bEditing ? "TK_Save" : "TK_Edit"));
    const int kind = uidKind(m_objCurrentNode.uid);
    if (kind == 2) {
        m_pBaseInfoLabel->setText(devConfigTr("TK_ChannelInfo"));
        m_pNameLabel->setText(devConfigTr("TK_ChannelName") + QStringLiteral(":"));
    } else if (kind == 1) {
        m_pBaseInfoLabel->setText(devConfigTr("TK_DeviceInfo"));
        m_pNameLabel->setText(devConfigTr("TK_DevName") + QStringLiteral(":"));
    } else {
        m_pBaseInfoLabel->setText(devConfigTr("TK_DeviceInfo"));
        m_pNameLabel->setText(devConfigTr("TK_DevName"));
    }
    m_pDeviceUpgrade->setText(devConfigTr("TK_DeviceUpgrade"));
    const QString colon = devConfigTr("TK_SpaceColon");
    // Pairs the object name of each caption with its text key. The names must match those given in
    // buildForm, because a caption that is not found is skipped without a message.
    static const struct
    {
        const char *label;
        const char *key;
    } labels[] = {{"IpLabel", "TK_Ip"},
                  {"IdLabel", "TK_IdLetter"},
                  {"TypeLabel", "TK_DevType"},
                  {"ProductModelLabel", "TK_ProductModel"},
                  {"HardwareVLabel", "TK_HardwareVersion"},
                  {"SofVerLabel", "TK_SoftwareVersion"},
                  {"SequenceNumLabel", "TK_SserialNumber"},
                  {"labelFaceAlgorithmVer", "TK_FaceAlgorithmVer"}};
    for (const auto &l : labels)
        if (QLabel *label = findLabel(l.label))
            label->setText(devConfigTr(l.key) + colon);
    m_pApplyButton->setText(devConfigTr("TK_Apply"));
    m_pRefreshButton->setText(devConfigTr("TK_Refresh"));
    m_pDefaultConfig->setText(devConfigTr("TK_RestoreFactorySet"));
    m_pDeviceCancel->setText(devConfigTr("TK_Cancel"));
    initWebLink();
}

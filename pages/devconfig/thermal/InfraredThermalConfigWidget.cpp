/*
 * Switches between the parameter page and the measuring-rule page, and loads and saves the chosen
 * one for a single channel. A new channel or a row change enters slotItemsChange, which starts the
 * page's wait and sends its first request. Replies return through event, which checks their handle
 * and passes them to dispatchReply; that sends the next request of the chain or fills the page and
 * marks it loaded. applyChange writes the current page back and depends on that mark. Both pages
 * share one request handle, so a newer request displaces an older one.
 */
#include "pages/devconfig/thermal/InfraredThermalConfigWidget.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/style/BaseHelper.h"
#include "media/configpreview/ThermalVideoWin.h"
#include "media/ptz/PTZPopupWidget.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/thermal/ThermalAreaConfigureWiget.h"
#include "pages/devconfig/thermal/ThermalAreaRules.h"
#include "pages/devconfig/thermal/ThermalParameterWidget.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One static object serves all instances of the tab, so setRequests redirects every tab at once,
// and resetRequests puts back empty functions, which select the default path.
InfraredThermalConfigWidget::Requests &thermalTabRequests()
{
    static InfraredThermalConfigWidget::Requests r;
    return r;
}

// A set through the device-parameter manager; the result code, and the failure text.
int sendThermalSet(ParlexRequestMessage &request, QString &error)
{
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    bool ok = false;
    // The manager has a separate method for each kind of set, so the request's runtime type picks
    // the call. A new kind of set needs a branch here, or it ends in the -1 below without being
    // sent.
    if (auto *base = dynamic_cast<ParlexSetThermalBaseParamRequestMessage *>(&request)) {
        ParlexSetThermalBaseParamResponseMessage response;
        ok = manager->setTemperatureParam(*base, response);
    } else if (auto *areas = dynamic_cast<ParlexSetThermalAreaInfoRequestMessage *>(&request)) {
        ParlexSetThermalAreaInfoResponseMessage response;
        ok = manager->setThermalAreaInfo(*areas, response);
    } else {
        error = ZRPErrorCodeTranslator::instance()->translate(-1);
        return -1;
    }
    if (ok)
        return 0;
    error = manager->getErrorString();
    // A failed call may leave the error code at 0, which callers would read as success; -1 takes
    // its place.
    return manager->getLastErrorCode() != 0 ? manager->getLastErrorCode() : -1;
}

} // namespace

void InfraredThermalConfigWidget::setRequests(const Requests &requests)
{
    thermalTabRequests() = requests;
}

void InfraredThermalConfigWidget::resetRequests()
{
    thermalTabRequests() = Requests();
}

InfraredThermalConfigWidget::InfraredThermalConfigWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("infraredThermalConfigWidget"));
    resize(694, 431);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_pListWidget = new QListWidget(this);
    m_pListWidget->setObjectName(QStringLiteral("listWidget"));
    // The two entries start empty, since retranslateTexts fetches them by index and only sets
    // their texts. Their order must match both the Entry values and the order in which the pages
    // are added to the stack.
    m_pListWidget->addItem(QString());
    m_pListWidget->addItem(QString());
    m_pStacked = new QStackedWidget(this);
    m_pStacked->setObjectName(QStringLiteral("optionsStackedWidget"));
    row->addWidget(m_pListWidget, 1);
    row->addWidget(m_pStacked, 6);

    // Page 0: the parameters in a scroll area on the left half.
    auto *paramPage = new QWidget();
    paramPage->setObjectName(QStringLiteral("ThemalParamPage"));
    auto *paramRow = new QHBoxLayout(paramPage);
    auto *scroll = new QScrollArea(paramPage);
    scroll->setObjectName(QStringLiteral("scrollArea_4"));
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents_4"));
    auto *contentsLayout = new QVBoxLayout(contents);
    m_pParameterWidget = new ThermalParameterWidget(contents);
    m_pParameterWidget->setObjectName(QStringLiteral("widgetThemalParam"));
    contentsLayout->addWidget(m_pParameterWidget);
    scroll->setWidget(contents);
    // The page lies on the dialog's own background.
    contents->setAutoFillBackground(false);
    paramRow->addWidget(scroll, 1);
    paramRow->addSpacerItem(new QSpacerItem(17, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The spacer gets the same stretch as the scroll area, which is what keeps the parameters to
    // one half of the page.
    paramRow->setStretch(1, 1);
    m_pStacked->addWidget(paramPage);

    // Page 1: the preview with the PTZ button beside the rules.
    auto *areaPage = new QWidget();
    areaPage->setObjectName(QStringLiteral("ThermalAreaConfigurePage"));
    auto *areaRow = new QHBoxLayout(areaPage);
    auto *left = new QVBoxLayout();
    m_pVideoWin = new ThermalVideoWin(areaPage);
    m_pVideoWin->setObjectName(QStringLiteral("thermalVideoPlayWidget"));
    m_pPTZButton = new QPushButton(areaPage);
    m_pPTZButton->setObjectName(QStringLiteral("PTZButton"));
    m_pPTZButton->setMinimumSize(80, 28);
    left->addWidget(m_pVideoWin, 8);
    left->addWidget(m_pPTZButton, 1, Qt::AlignHCenter);
    m_pAreaWidget = new ThermalAreaConfigureWiget(areaPage);
    m_pAreaWidget->setObjectName(QStringLiteral("thermalAreaConfigurewidget"));
    areaRow->addLayout(left, 1);
    areaRow->addWidget(m_pAreaWidget, 1);
    m_pStacked->addWidget(areaPage);
    // Each page shows that it waits for its channel's values, and none of another channel's.
    m_pParamWait = new WaitingState(m_pParameterWidget);
    m_pParamWait->setVeilsContent(true);
    m_pAreaWait = new WaitingState(m_pAreaWidget);
    m_pAreaWait->setVeilsContent(true);
    // Comes last because initForm touches the list, the stack and the button, which must exist by
    // then.
    initForm();
}

InfraredThermalConfigWidget::~InfraredThermalConfigWidget() = default;

void InfraredThermalConfigWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pListWidget, 16);
    retranslateTexts();
    // The row is chosen before the signal is connected, so building the tab sends no request.
    // Loading waits for setChannel or for a change of entry.
    m_pListWidget->setCurrentRow(EntryParameters);
    m_pStacked->setCurrentIndex(EntryParameters);
    connect(m_pListWidget, &QListWidget::currentRowChanged, this,
            &InfraredThermalConfigWidget::slotItemsChange, Qt::UniqueConnection);
}

void InfraredThermalConfigWidget::retranslateTexts()
{
    m_pListWidget->item(EntryParameters)->setText(devConfigTr("TK_Temperature"));
    m_pListWidget->item(EntryAreas)->setText(devConfigTr("TK_ThermalAreaConfig"));
    m_pPTZButton->setText(QStringLiteral("PTZ"));
    // This method may run again to change the texts; the unique connection keeps one click from
    // opening the PTZ popup several times.
    connect(m_pPTZButton, &QPushButton::clicked, this, &InfraredThermalConfigWidget::slot_OpenPTZ,
            Qt::UniqueConnection);
}

void InfraredThermalConfigWidget::setMessageParent(QWidget *parent)
{
    m_pMessageParent = parent;
}

void InfraredThermalConfigWidget::setChannel(ParlexChannel *channel)
{
    // A null channel leaves the tab as it was, with the earlier channel still selected.
    if (!channel)
        return;
    if (channel->get_id() != m_nChannelId) {
        // What was loaded belongs to the previous channel, and so does a reply on its way.
        m_bBaseParamLoaded = false;
        m_bAreaInfoLoaded = false;
        // Clearing the handle makes event drop a late reply, which would otherwise fill the page
        // with the previous channel's values.
        m_nReqHandle = 0;
    }
    m_nChannelId = channel->get_id();
    m_strChannelUid = channel->get_channel_uid();
    m_nDeviceId = channel->get_device_id();
    // The current page is loaded again even when the channel is the same one as before. If the
    // device can't be found, nothing is requested.
    if (currentDevice())
        slotItemsChange(m_pListWidget->currentRow());
}

// Looks the channel up by id each time instead of keeping pointers into the client's cache. The
// channel must still have a uid and still belong to the remembered device; otherwise callers get
// null and send nothing.
const ParlexDevice *InfraredThermalConfigWidget::currentDevice() const
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel =
            m_nChannelId > 0 ? client->getChannelById(m_nChannelId) : nullptr;
    // A removed device's channels stay in the cache without a uid.
    if (!channel || channel->get_channel_uid().empty() || channel->get_device_id() != m_nDeviceId)
        return nullptr;
    return client->getDevicesById(m_nDeviceId);
}

// Stops the stream and also clears the drawn region. Every change of entry goes through here too,
// so the preview doesn't keep playing behind the parameter page.
void InfraredThermalConfigWidget::stopPreviews()
{
    m_pVideoWin->stopVideo();
    m_pVideoWin->clearRegion(true);
}

void InfraredThermalConfigWidget::refreshVideoOverlays()
{
    if (m_pVideoWin->isVisible())
        m_pVideoWin->refreshOverlay();
}

// Shows a page and starts loading it from the beginning. It serves row changes, setChannel and
// Retry alike, so it must stay repeatable.
void InfraredThermalConfigWidget::slotItemsChange(int p_nCurrentRow)
{
    // The list reports -1 when it has no current row.
    if (p_nCurrentRow < 0 || p_nCurrentRow >= m_pStacked->count())
        return;
    m_pStacked->setCurrentIndex(p_nCurrentRow);
    stopPreviews();
    if (!currentDevice())
        return;
    // Retry runs the whole load again, not just the request that failed. The row is captured by
    // value and compared first, so a retry left over from one page does nothing once the other is
    // chosen.
    const auto retry = [this, p_nCurrentRow] {
        if (m_pListWidget->currentRow() == p_nCurrentRow)
            slotItemsChange(p_nCurrentRow);
    };
    if (p_nCurrentRow == EntryParameters) {
        // The mark is cleared before the request goes out, so applyBaseParam refuses to save
        // during a reload even though the old values are still in the fields.
        m_bBaseParamLoaded = false;
        m_pAreaWait->cancel();
        m_pParamWait->begin(retry);
        requestPTZAbility();
        return;
    }
    m_bAreaInfoLoaded = false;
    // The other page's wait is cancelled because its reply will no longer be accepted: the request
    // below takes over the shared handle.
    m_pParamWait->cancel();
    m_pAreaWait->begin(retry);
    // The overlay is created and handed to the rule page before the area request is sent, so it is
    // in place when handleAreaInfo fills that page. The limits allow one shape of at most 12
    // points.
    m_pVideoWin->createDrawOverlay(true);
    m_pVideoWin->setDrawMode(112);
    m_pAreaWidget->setVideoWin(m_pVideoWin);
    m_pVideoWin->clearRegion(true);
    m_pVideoWin->setMaxShapeCount(1);
    m_pVideoWin->setMaxPointCount(12);
    requestAreaInfo();
}

// Stores the handle of the newest request. Whatever was pending before is thereby abandoned, as
// event accepts only a reply that carries this handle.
void InfraredThermalConfigWidget::sendAsync(ParlexRequestMessage &request)
{
    if (thermalTabRequests().sendAsync)
        m_nReqHandle = thermalTabRequests().sendAsync(request, this);
    else
        m_nReqHandle = ZRPClientDeviceParamManager::instance()->sendAsyncMessage(request, this, 0);
}

// Returns 0 for success, whether an installed function or the device-parameter manager carries out
// the set.
int InfraredThermalConfigWidget::sendSync(ParlexRequestMessage &request, QString &error)
{
    if (thermalTabRequests().sendSync)
        return thermalTabRequests().sendSync(request, error);
    return sendThermalSet(request, error);
}

void InfraredThermalConfigWidget::requestPTZAbility()
{
    ParlexPTZAbilityRequestMessage request;
    // fillRequest also writes the device's server id, so the replacement below has to come after
    // it.
    if (!fillRequest(request, "get_ptz_capability"))
        return;
    // The platform finds the channel's server itself.
    request.setCMUID(ZRPClientDeviceParamManager::PTZCMUID);
    sendAsync(request);
}

void InfraredThermalConfigWidget::requestThermalAbility()
{
    ParlexGetThermalAbilityRequestMessage request;
    if (fillRequest(request, "get_thermal_ability"))
        sendAsync(request);
}

void InfraredThermalConfigWidget::requestBaseParam()
{
    ParlexGetThermalBaseParamRequestMessage request;
    if (fillRequest(request, "get_thermal_base_param"))
        sendAsync(request);
}

// This is the rule page's only request; unlike the parameter page it has no chain before it.
void InfraredThermalConfigWidget::requestAreaInfo()
{
    ParlexGetThermalAreaInfoRequestMessage request;
    if (!fillRequest(request, "get_thermal_area_info"))
        return;
    request.second_selection_integer = 1;
    sendAsync(request);
}

bool InfraredThermalConfigWidget::event(QEvent *event)
{
    // Both the event number and the class are checked, since another event could use the same
    // number. Anything else goes to the base class untouched.
    if (!event || event->type() != static_cast<QEvent::Type>(1003))
        return BaseWidget::event(event);
    auto *recv = dynamic_cast<ZRPAsyncMessageRecvEvent *>(event);
    if (!recv)
        return BaseWidget::event(event);
    event->accept();
    // A reply to a replaced request, or to one sent for the previous channel, is consumed here
    // without touching either page. For example, after a switch from parameters to rules a late
    // ability reply no longer matches and can't continue its chain.
    if (recv->getRequestHandle() != m_nReqHandle) {
        qWarning().noquote() << "InfraredThermalConfigWidget::event reqHandle mis match!"
                             << m_nReqHandle << recv->getRequestHandle();
        return true;
    }
    // A failure is said over the page that waited for the reply, with Retry.
    WaitingState *wait =
            m_pListWidget->currentRow() == EntryParameters ? m_pParamWait : m_pAreaWait;
    // A failure anywhere in the chain ends it: no further request is sent, and the loaded mark
    // stays false, so saving remains refused until a retry succeeds.
    if (recv->getResultCode() != 0) {
        wait->fail(wait->currentTicket(), recv->getResultCode());
        toast(ZRPErrorCodeTranslator::instance()->translate(recv->getResultCode()),
              KtMessageBoxFlowDownWidget::MessageWarning);
        return true;
    }
    // A result code of 0 does not guarantee a response object. A missing one is treated as a
    // timeout, before the pointer is dereferenced below.
    if (!recv->getResponse()) {
        qWarning() << "InfraredThermalConfigWidget::event respMsg is NULL";
        wait->fail(wait->currentTicket(), devConfigTr("TK_SDKTimeout"));
        toast(devConfigTr("TK_SDKTimeout"), KtMessageBoxFlowDownWidget::MessageWarning);
        return true;
    }
    dispatchReply(*recv->getResponse());
    return BaseWidget::event(event);
}

// Picks the next step by the reply's type. The parameter page goes from PTZ capability to thermal
// ability to base parameters, and each step sends the following request only after its own reply
// has arrived. The page therefore knows its presets and abilities before the values are set.
void InfraredThermalConfigWidget::dispatchReply(const ParlexMessage &response)
{
    const std::string name = response.getClassName();
    if (auto *ptz = dynamic_cast<const ParlexPTZAbilityResponseMessage *>(&response)) {
        m_pParameterWidget->setPresets(ptz->ptz != 0);
        requestThermalAbility();
    } else if (auto *ability =
                       dynamic_cast<const ParlexGetThermalAbilityResponseMessage *>(&response)) {
        m_pParameterWidget->setAbility(ability->getAbility());
        requestBaseParam();
    } else if (auto *base =
                       dynamic_cast<const ParlexGetThermalBaseParamResponseMessage *>(&response)) {
        // Only this last reply of the chain ends the wait; the two before it leave the page
        // veiled.
        m_pParamWait->finish(m_pParamWait->currentTicket());
        m_pParameterWidget->setBaseParam(*base);
        m_bBaseParamLoaded = true;
    } else if (auto *areas =
                       dynamic_cast<const ParlexGetThermalAreaInfoResponseMessage *>(&response)) {
        handleAreaInfo(*areas);
    } else {
        qWarning() << "InfraredThermalConfigWidget: unexpected reply" << name.c_str();
    }
}

void InfraredThermalConfigWidget::handleAreaInfo(
        const ParlexGetThermalAreaInfoResponseMessage &response)
{
    m_pVideoWin->setChannelId(m_nChannelId);
    m_pVideoWin->playStream(1);
    // Stretching is applied 500 ms after the stream is started. With this object as the timer's
    // context, the call is dropped if the tab is destroyed in between.
    QTimer::singleShot(StretchDelayMs, this,
                       &InfraredThermalConfigWidget::setThrmalVideoStretchingSlot);
    m_pAreaWait->finish(m_pAreaWait->currentTicket());
    m_pAreaWidget->setAreaInfo(response);
    // A channel without rules has nothing to save.
    m_bAreaInfoLoaded = !response.getRuleGroups().empty();
}

void InfraredThermalConfigWidget::setThrmalVideoStretchingSlot()
{
    m_pVideoWin->setVideoStretch(1, true);
}

// Saves only the entry that is currently selected; edits on the other page are not sent. Without a
// device it returns silently, with no toast.
void InfraredThermalConfigWidget::applyChange()
{
    if (!currentDevice())
        return;
    if (m_pListWidget->currentRow() == EntryParameters)
        applyBaseParam();
    else if (m_pListWidget->currentRow() == EntryAreas)
        applyAreaRules();
}

void InfraredThermalConfigWidget::applyBaseParam()
{
    // Until this channel's values arrived the page shows another channel's (or none).
    if (!m_bBaseParamLoaded || !m_pParameterWidget->isInputValid()) {
        toast(devConfigTr("TK_Fail"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    // The request is filled from the channel and device looked up now, so a device that has left
    // the cache since loading stops the save here.
    ParlexSetThermalBaseParamRequestMessage request;
    if (!fillRequest(request, "set_thermal_base_param"))
        return;
    ThermalBaseParam param;
    m_pParameterWidget->getBaseParam(param);
    request.setBaseParam(param);
    QString error;
    if (sendSync(request, error) == 0)
        toast(devConfigTr("TK_ModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
    else
        toast(devConfigTr("TK_Fail") + error, KtMessageBoxFlowDownWidget::MessageWarning);
}

// Saves the measuring rules in three steps: refuse if none were loaded, let the page collect and
// check its input, then send the result.
void InfraredThermalConfigWidget::applyAreaRules()
{
    if (!currentDevice())
        return;
    if (!m_bAreaInfoLoaded) {
        toast(devConfigTr("TK_Fail"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    ParlexThermalTemperatureParam group;
    const int status = m_pAreaWidget->getAreaInfo(group);
    // failureKey returns null for an acceptable status. Any other status gives the translation key
    // of the message to show, and nothing is sent.
    if (const char *key = thermal_area_rules::failureKey(status)) {
        toast(devConfigTr(key), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    ParlexSetThermalAreaInfoRequestMessage request;
    if (!fillRequest(request, "set_thermal_area_info"))
        return;
    request.integer_after_the_device_id = 2;
    // The list holds exactly one group, the one the page has just filled in.
    request.setThermalTemperatureParamList({group});
    QString error;
    if (sendSync(request, error) == 0)
        toast(devConfigTr("TK_ModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
    else
        toast(devConfigTr("TK_Fail"), KtMessageBoxFlowDownWidget::MessageWarning);
}

// Opens the PTZ popup over the preview. It is looked up by object name and created only the first
// time, as a child of the preview, so later clicks reuse it.
void InfraredThermalConfigWidget::slot_OpenPTZ(bool)
{
    auto *popup = m_pVideoWin->findChild<PTZPopupWidget *>(QStringLiteral("PTZPopupWidget"));
    if (!popup) {
        popup = new PTZPopupWidget(m_pVideoWin);
        popup->setObjectName(QStringLiteral("PTZPopupWidget"));
    }
    // Set on every opening, because the reused popup may still hold an earlier channel; it gets
    // null when the device is gone.
    popup->setChannel(currentDevice() ? ZrpClient::instance()->getChannelById(m_nChannelId)
                                      : nullptr);
    popup->showInCenter();
    // Aligns the popup's lower right corner with the preview's. With a 400x300 preview and a
    // 150x100 popup the offset is (250, 200) from the preview's top left corner. The move has to
    // follow showInCenter, which would otherwise decide the position.
    const QPoint corner = m_pVideoWin->mapToGlobal(QPoint(0, 0)) +
            QPoint(m_pVideoWin->width() - popup->width(), m_pVideoWin->height() - popup->height());
    popup->move(corner);
}

void InfraredThermalConfigWidget::toast(const QString &text, int kind)
{
    // The guarded pointer turns null when the message parent is destroyed, and the tab itself then
    // carries the toast.
    QWidget *parent = m_pMessageParent ? m_pMessageParent.data() : this;
    KtMessageBoxFlowDownWidget::showMessage(
            text, parent, static_cast<KtMessageBoxFlowDownWidget::MessageType>(kind));
}

// Loading of the IP-camera dialog: the requests that fill the tab pages, the reply event and
// its checks, the loading chains and the synchronous queries.

#include "pages/devconfig/camera/FormConfigSetWidget.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "media/configpreview/FaceDetectionVideoWin.h"
#include "media/configpreview/OSDVideoWin.h"
#include "media/configpreview/SensorVideoWin.h"
#include "media/configpreview/moveDetectionWin.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/encoding/VideoCodeInfoWidget.h"
#include "pages/devconfig/facedetect/FaceDetectionParamWidget.h"
#include "pages/devconfig/image/SensorParamSetWin.h"
#include "pages/devconfig/motion/DetectionParamConfig.h"
#include "pages/devconfig/network/ddnsWidget.h"
#include "pages/devconfig/network/networkWidget.h"
#include "pages/devconfig/osd/OSDParamWidget.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDevIntManager.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/schedule/ScheduleTimeParam.h"
#include "widgets/schedule/ScheduleTimeText.h"

#include <algorithm>
#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSpacerItem>

namespace {

FormConfigSetWidget::Requests &configSetRequests()
{
    static FormConfigSetWidget::Requests r;
    return r;
}

int &configSetAsyncTimeout()
{
    static int seconds = 0;
    return seconds;
}

} // namespace

void FormConfigSetWidget::setRequests(const Requests &requests)
{
    configSetRequests() = requests;
}

void FormConfigSetWidget::resetRequests()
{
    configSetRequests() = Requests();
}

void FormConfigSetWidget::setAsyncTimeoutSeconds(int seconds)
{
    configSetAsyncTimeout() = seconds;
}

long FormConfigSetWidget::sendAsync(ParlexRequestMessage &request)
{
    // A tab's load waits from its first request to the reply that completes the tab; Retry
    // loads the tab again.
    if (!m_pTabWait->isWaiting())
        m_pTabWait->begin([this] { loadTabParams(true); });
    if (configSetRequests().sendAsync)
        m_nReqHandle = configSetRequests().sendAsync(request, this);
    else
        m_nReqHandle = ZRPClientDeviceParamManager::instance()->sendAsyncMessage(
                request, this, configSetAsyncTimeout());
    return m_nReqHandle;
}

int FormConfigSetWidget::sendSync(ParlexRequestMessage &request, ParlexResponseMessage *response)
{
    if (configSetRequests().sendSync)
        return configSetRequests().sendSync(request, response);
    ZRPClientDeviceParamManager *manager = ZRPClientDeviceParamManager::instance();
    ParlexResponseMessage ignored;
    if (manager->sendsyncMessage(request, response ? *response : ignored))
        return 0;
    return manager->getLastErrorCode() != 0 ? manager->getLastErrorCode() : -1;
}

bool FormConfigSetWidget::event(QEvent *event)
{
    if (!event) {
        qDebug() << "FormConfigSetWidget::event, event is NULL!";
        return false;
    }
    const bool reply = event->type() == static_cast<QEvent::Type>(1003);
    // A face box shows only the face-algorithm page: its replies are taken and dropped.
    // Everything else (painting, resizing, input) goes on as for any widget.
    if (reply && m_objBaseParam.device_category == CategoryFaceBox) {
        m_pTabWait->cancel();
        emit hideOrShowApplyButton(true);
        return true;
    }
    auto *recv = reply ? dynamic_cast<ZRPAsyncMessageRecvEvent *>(event) : nullptr;
    if (!recv)
        return BaseWidget::event(event);
    if (recv->getRequestHandle() != m_nReqHandle) {
        qWarning().noquote() << "FormConfigSetWidget::event reqHandle mis match!" << m_nReqHandle
                             << " " << recv->getRequestHandle();
        event->accept();
        return true;
    }
    const WaitingState::Ticket ticket = m_pTabWait->currentTicket();
    if (recv->getResultCode() == NotSupportedCode) {
        // Routine for cameras that lack a feature: the page is disabled with a note.
        m_pTabWait->finish(ticket);
        if (QWidget *page = m_pTabWidget->currentWidget()) {
            qDebug() << "FormConfigSetWidget::event the camera does not support"
                     << page->objectName();
            page->setEnabled(false);
        }
        showNote(devConfigTr("TK_PageNotSupportedByDevice"));
        event->accept();
        return true;
    }
    if (recv->getResultCode() != 0 || !recv->getResponse()) {
        // A refusal, or no answer in time: said over the page, with Retry.
        if (!recv->getResponse())
            qWarning() << "FormConfigSetWidget::event respMsg is NULL";
        m_pTabWait->fail(ticket, recv->getResultCode());
        event->accept();
        return true;
    }
    emit hideOrShowApplyButton(true);
    const long handled = recv->getRequestHandle();
    dispatchReply(*recv->getResponse());
    // The reply that completes the tab ends its wait, as does one after which nothing more
    // is asked; one that asks for more keeps it.
    if (m_setLoadedTabs.count(m_nCurrentTab) > 0 || m_nReqHandle == handled)
        m_pTabWait->finish(ticket);
    return BaseWidget::event(event);
}

namespace {

// The response as the class its name gives, or null when the object is not of that class.
template<typename T>
const T *configSetReplyAs(const ParlexMessage &response)
{
    return dynamic_cast<const T *>(&response);
}

} // namespace

void FormConfigSetWidget::dispatchReply(const ParlexMessage &response)
{
    const std::string name = response.getClassName();
#define KT_CONFIG_SET_DISPATCH(Type, handler) \
    if (name == Type::kClassName) { \
        if (const Type *typed = configSetReplyAs<Type>(response)) \
            handler(*typed); \
        else \
            qWarning() << "FormConfigSetWidget::event respMsg is unknow"; \
        return; \
    }
    KT_CONFIG_SET_DISPATCH(ParlexGetDeviceEncodeAbilityResponseMessage, onEncodeAbilityReply)
    KT_CONFIG_SET_DISPATCH(ParlexGetVideoEncodeParamResponseMessage, onVideoEncodeParamReply)
    KT_CONFIG_SET_DISPATCH(ParlexGetAudioEncodeAbilityResponseMessage, onAudioEncodeAbilityReply)
    KT_CONFIG_SET_DISPATCH(ParlexGetSensorParamResponseMessage, onSensorParamReply)
    KT_CONFIG_SET_DISPATCH(ParlexGetOSDAbilityResponseMessage, onOSDAbilityReply)
    KT_CONFIG_SET_DISPATCH(ParlexGetOSDResponseMessage, onOSDParamReply)
    KT_CONFIG_SET_DISPATCH(ParlexGetVideoMotionResponseMessage, onVideoMotionReply)
    KT_CONFIG_SET_DISPATCH(ParlexGetDDNSResponseMessage, onDDNSParamReply)
    KT_CONFIG_SET_DISPATCH(ParlexGetDDNSProviderResponseMessage, onDDNSProviderReply)
    KT_CONFIG_SET_DISPATCH(ParlexGetFaceDetectParamsResponseMessage, onFaceDetectParamReply)
#undef KT_CONFIG_SET_DISPATCH
    qWarning() << "FormConfigSetWidget::event respMsg is unknow";
}

// ---- video encoding chain ----

bool FormConfigSetWidget::currentTarget(Target &target) const
{
    const ParlexChannel *chosen = channel();
    const ParlexDevice *owner = device();
    // A removed device's channels stay in the cache without a uid.
    if (!chosen || !owner || chosen->get_device_id() != owner->get_id() ||
        chosen->get_channel_uid().empty())
        return false;
    target.cmuId = std::to_string(owner->get_cmu_id());
    target.deviceId = owner->get_id();
    target.channelUid = chosen->get_channel_uid();
    return true;
}

void FormConfigSetWidget::requestEncodeAbility()
{
    ParlexGetDeviceEncodeAbilityRequestMessage request;
    if (fillRequest(request, nullptr))
        sendAsync(request);
}

void FormConfigSetWidget::requestVideoEncodeParam()
{
    ParlexGetVideoEncodeParamRequestMessage request;
    if (!fillRequest(request, nullptr))
        return;
    request.further_int_a = -1;
    request.further_int_b = -1;
    sendAsync(request);
}

void FormConfigSetWidget::requestAudioEncodeAbility()
{
    ParlexGetAudioEncodeAbilityRequestMessage request;
    if (fillRequest(request, nullptr))
        sendAsync(request);
}

void FormConfigSetWidget::onEncodeAbilityReply(
        const ParlexGetDeviceEncodeAbilityResponseMessage &reply)
{
    m_vecVideoAbility = reply.ability_list;
    requestVideoEncodeParam();
}

namespace {

// The encoding channels of the streams the ability reports (all of them when the ability
// lists no stream): a stream the camera does not have gets no page.
std::vector<ParlexVideoEncodeChannel> reportedStreams(
        const std::vector<ParlexVideoEncodeChannel> &channels,
        const std::vector<ParlexVideoAbilityParam> &ability)
{
    if (ability.empty() || ability.front().get_stream_list().empty())
        return channels;
    const std::vector<ParlexBaseStream> &streams = ability.front().get_stream_list();
    std::vector<ParlexVideoEncodeChannel> kept;
    for (const ParlexVideoEncodeChannel &channel : channels) {
        const bool reported = std::any_of(
                streams.begin(), streams.end(), [&channel](const ParlexBaseStream &stream) {
                    return stream.get_stream_id() == channel.get_stream_id();
                });
        if (reported)
            kept.push_back(channel);
        else
            qDebug() << "FormConfigSetWidget: stream" << channel.get_stream_id()
                     << "is not in the camera's encoding ability; not shown";
    }
    return kept;
}

} // namespace

void FormConfigSetWidget::onVideoEncodeParamReply(
        const ParlexGetVideoEncodeParamResponseMessage &reply)
{
    m_vecEncodeChannel = reportedStreams(reply.get(), m_vecVideoAbility);
    requestAudioEncodeAbility();
}

void FormConfigSetWidget::onAudioEncodeAbilityReply(
        const ParlexGetAudioEncodeAbilityResponseMessage &reply)
{
    const int count = static_cast<int>(m_vecEncodeChannel.size());
    const int shown = count >= 1 && count <= 3 ? count : 0;
    for (int i = 0; i < 3; ++i)
        streamPage(i)->setVisible(i < shown);
    putEncodeChannelsOnPages(&reply.audio_codec_list);
    m_setLoadedTabs.insert(TabVideoCode);
}

void FormConfigSetWidget::putEncodeChannelsOnPages(const std::vector<ParlexAudioEncodeType> *audio)
{
    std::vector<ParlexBaseStream> streams;
    if (!m_vecVideoAbility.empty())
        streams = m_vecVideoAbility.front().get_stream_list();
    const int filled = std::min(static_cast<int>(m_vecEncodeChannel.size()), 3);
    for (int i = 0; i < filled; ++i) {
        const ParlexVideoEncodeChannel &record = m_vecEncodeChannel[static_cast<size_t>(i)];
        VideoCodeInfoWidget *stream = streamPage(i);
        stream->setStreamId(record.get_stream_id());
        stream->setVideoEncodeType(record.get_video_codec());
        stream->setResolutionWidth(record.get_width());
        stream->setResolutionHeight(record.get_height());
        stream->setVideoEncodeChannel(record);
        stream->setStreamAbility(streams);
        if (audio)
            stream->setAudioEncodeTypes(*audio);
        stream->updateEncodeChoices();
    }
    for (int i = 0; i < filled; ++i)
        streamPage(i)->showVideoEncodeChannel(m_vecEncodeChannel[static_cast<size_t>(i)]);
}

// ---- image, OSD, motion, DDNS, face detection ----

void FormConfigSetWidget::requestSensorParam()
{
    ParlexGetSensorParamRequestMessage request;
    if (!fillRequest(request, "get_sensor_param"))
        return;
    request.scheme_index = -1;
    request.further_int = 0;
    sendAsync(request);
}

void FormConfigSetWidget::onSensorParamReply(const ParlexGetSensorParamResponseMessage &reply)
{
    m_pSensorParamWidget->setChannel(channel());
    m_pSensorParamWidget->setDevice(device());
    m_pSensorParamWidget->applySensorParam(reply);
    m_setLoadedTabs.insert(TabPicture);
    playPreview(m_pSensorVideoWidget, SLOT(setSensorVideoStretchingSlot()));
}

void FormConfigSetWidget::requestOSDAbility()
{
    ParlexGetOSDAbilityRequestMessage request;
    if (fillRequest(request, "get_video_osd_ability"))
        sendAsync(request);
}

void FormConfigSetWidget::requestOSDParam()
{
    ParlexGetOSDRequestMessage request;
    if (!fillRequest(request, "get_video_osd_param"))
        return;
    request.further_int = 1;
    sendAsync(request);
}

void FormConfigSetWidget::onOSDAbilityReply(const ParlexGetOSDAbilityResponseMessage &reply)
{
    m_pOsdParamWidget->setOSDAbility(reply);
    requestOSDParam();
}

void FormConfigSetWidget::onOSDParamReply(const ParlexGetOSDResponseMessage &reply)
{
    m_pOsdParamWidget->setOSDParam(reply);
    m_setLoadedTabs.insert(TabOsd);
    playPreview(m_pOsdVideoWidget, SLOT(setOSDVideoStretchingSlot()));
}

void FormConfigSetWidget::requestVideoMotion()
{
    ParlexGetVideoMotionRequestMessage request;
    if (fillRequest(request, "get_video_motion_param"))
        sendAsync(request);
}

bool FormConfigSetWidget::scheduleSeconds(const std::string &text, int &seconds)
{
    bool ok = false;
    seconds = hourMinuteTextToSeconds(QString::fromStdString(text), &ok);
    return ok;
}

void FormConfigSetWidget::onVideoMotionReply(const ParlexGetVideoMotionResponseMessage &reply)
{
    m_pDetectionVideoPlayWidget->createDrawOverlay(false);
    if (m_nChannelId > 0)
        m_pDetectionVideoPlayWidget->setChannelId(m_nChannelId);
    m_pDetectionVideoPlayWidget->playStream(1);
    m_pDetectionParameterWidget->showMotionParam(reply);
    m_pDetectionVideoPlayWidget->setSelectedCells(reply.cell_list);
    ScheduleTimeParam schedule;
    for (const ParlexVideoMotionSchedule &entry : reply.get()) {
        ScheduleTimeSegment segment;
        segment.day = entry.get_day();
        // A malformed time of the device is left out rather than read as midnight.
        if (!scheduleSeconds(entry.get_begin(), segment.start) ||
            !scheduleSeconds(entry.get_end(), segment.end)) {
            qWarning() << "FormConfigSetWidget: motion schedule entry left out:"
                       << QString::fromStdString(entry.get_begin())
                       << QString::fromStdString(entry.get_end());
            continue;
        }
        schedule.append(segment);
    }
    m_pDetectionParameterWidget->slot_SaveTime(schedule);
    m_setLoadedTabs.insert(TabMotion);
    QTimer::singleShot(StretchDelayMs, this, SLOT(setDetectionVideoStretchingSlot()));
}

void FormConfigSetWidget::requestDDNSProvider()
{
    ParlexGetDDNSProviderRequestMessage request;
    if (!fillRequest(request, "get_ddns_provider"))
        return;
    // Emptied before the request: the page shows nothing of an earlier load, and Apply
    // sends nothing until this channel's settings arrived.
    m_pDdnsWidget->clearInput();
    sendAsync(request);
}

void FormConfigSetWidget::requestDDNSParam()
{
    ParlexGetDDNSRequestMessage request;
    if (fillRequest(request, "get_ddns_param"))
        sendAsync(request);
}

void FormConfigSetWidget::onDDNSProviderReply(const ParlexGetDDNSProviderResponseMessage &reply)
{
    m_pDdnsWidget->setDDNSProviders(reply);
    requestDDNSParam();
}

void FormConfigSetWidget::onDDNSParamReply(const ParlexGetDDNSResponseMessage &reply)
{
    m_pDdnsWidget->loadDDNSParam(reply);
    m_setLoadedTabs.insert(TabDdns);
}

void FormConfigSetWidget::requestFaceDetectParam()
{
    if (!m_objBaseParam.face_detection_flag)
        return;
    ParlexGetFaceDetectParamsRequestMessage request;
    if (!fillRequest(request, "get_facedetect_params"))
        return;
    m_pFaceDetectionParamWidget->clearParam();
    sendAsync(request);
    prepareFaceDetectionOverlay();
}

void FormConfigSetWidget::prepareFaceDetectionOverlay()
{
    m_pFaceDetectionVideoPlayWidget->createDrawOverlay(true);
    m_pFaceDetectionVideoPlayWidget->setDrawMode(103);
    m_pFaceDetectionParamWidget->setVideoWin(m_pFaceDetectionVideoPlayWidget);
    m_pFaceDetectionVideoPlayWidget->clearRegion(true);
}

void FormConfigSetWidget::onFaceDetectParamReply(
        const ParlexGetFaceDetectParamsResponseMessage &reply)
{
    prepareFaceDetectionOverlay();
    if (m_nChannelId > 0)
        m_pFaceDetectionVideoPlayWidget->setChannelId(m_nChannelId);
    m_pFaceDetectionVideoPlayWidget->playStream(1);
    QTimer::singleShot(StretchDelayMs, this, SLOT(setFaceDetectionVideoStretchingSlot()));
    m_pFaceDetectionParamWidget->setFaceDetectParam(reply);
    m_setLoadedTabs.insert(TabFaceDetection);
}

// ---- synchronous queries ----

void FormConfigSetWidget::loadNetworkParam()
{
    // Device-wide queries for the chosen item's device; both looked up again before each
    // request, since a synchronous request lets the event loop run.
    const auto fill = [this](ParlexDeviceParamRequestMessage &request, const char *cmd) {
        const ParlexDevice *owner = device();
        const ParlexDevice *queried = nodeDevice();
        if (!owner || !queried)
            return false;
        request.setCmd(cmd);
        request.setCMUID(std::to_string(owner->get_cmu_id()));
        request.setChannelUID(std::string());
        request.device_id = queried->get_id();
        return true;
    };
    // Nothing of the device shown before: the cards show once this device's values came. A
    // load begun meanwhile (another device, another tab) takes over; a failure is said over the
    // page, with Retry.
    m_pNetworkWidget1->hide();
    m_pNetworkWidget2->hide();
    QPointer<FormConfigSetWidget> self(this);
    const WaitingState::Ticket ticket = m_pTabWait->begin([this] { loadNetworkParam(); });
    const auto answered = [&](int code) {
        if (!self || !m_pTabWait->isCurrent(ticket))
            return false;
        if (code != 0) {
            m_pTabWait->fail(ticket, code);
            return false;
        }
        return true;
    };

    ParlexGetDeviceNetworkAbilityRequestMessage abilityRequest;
    if (!fill(abilityRequest, "get_device_network_ability")) {
        m_pTabWait->cancel();
        return;
    }
    ParlexGetDeviceNetworkAbilityResponseMessage ability;
    if (!answered(sendSync(abilityRequest, &ability)))
        return;
    ParlexGetDeviceNetworkParamRequestMessage paramRequest;
    if (!fill(paramRequest, "get_device_network_param")) {
        m_pTabWait->cancel();
        return;
    }
    paramRequest.further_int_a = -1;
    paramRequest.further_int_b = 1;
    paramRequest.further_int_c = 1;
    ParlexGetDeviceNetworkParamResponseMessage param;
    if (!answered(sendSync(paramRequest, &param)))
        return;
    ParlexGetDeviceMTURequestMessage mtuRequest;
    ParlexGetDeviceMTUResponseMessage mtu;
    // A failed MTU query shows no MTU rather than an unset value.
    const bool mtuKnown = fill(mtuRequest, "get_device_mtu") && sendSync(mtuRequest, &mtu) == 0 &&
            mtu.mtu_value != -99999;
    if (!self || !m_pTabWait->isCurrent(ticket))
        return;
    m_pTabWait->finish(ticket);

    const std::vector<ParlexDeviceNetworkAbility> &cards = ability.getAbility();
    if (cards.size() == 1) {
        m_pNetworkWidget1->show();
        m_pNetworkRow->setStretchFactor(m_pNetworkWidget1, 1);
        m_pNetworkSpacer->changeSize(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        m_pNetworkWidget1->setNetworkCardName(
                QString::fromLocal8Bit(cards[0].get_card_name().c_str()));
    } else if (cards.size() == 2) {
        m_pNetworkWidget1->show();
        m_pNetworkWidget2->show();
        m_pNetworkSpacer->changeSize(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        m_pNetworkWidget1->setNetworkCardName(
                QString::fromLocal8Bit(cards[0].get_card_name().c_str()));
        m_pNetworkWidget2->setNetworkCardName(
                QString::fromLocal8Bit(cards[1].get_card_name().c_str()));
    }
    m_pNetworkRow->invalidate();
    const std::vector<ParlexHostNetwork> &networks = param.getNetworkList();
    if (networks.size() != 1 && networks.size() != 2)
        return;
    for (size_t i = 0; i < networks.size(); ++i) {
        networkWidget *page = i == 0 ? m_pNetworkWidget1 : m_pNetworkWidget2;
        page->setHostNetwork(networks[i], mtu.mtu_value);
        if (!mtuKnown)
            page->mtuEdit()->clear();
    }
}

void FormConfigSetWidget::readSensorParam()
{
    ParlexGetSensorParamRequestMessage request;
    if (!fillRequest(request, "get_sensor_param"))
        return;
    request.scheme_index = m_nSchemeIndex;
    request.further_int = 0;
    ParlexGetSensorParamResponseMessage response;
    if (sendSync(request, &response) == 0)
        m_pSensorParamWidget->applySensorParam(response);
}

int FormConfigSetWidget::analysisTabRule()
{
    ParlexGetIntelligenceLibInfoRequestMessage request;
    Target target;
    if (!currentTarget(target))
        return -1;
    request.setCMUID(target.cmuId);
    request.device_id = target.deviceId;
    request.setChannelUID(target.channelUid);
    ParlexGetIntelligenceLibInfoResponseMessage response;
    int code = 0;
    if (configSetRequests().intelligenceLibInfo) {
        code = configSetRequests().intelligenceLibInfo(request, response);
    } else {
        code = ZRPClientDevIntManager::instance()->getIntelligenceLibInfo(&request, &response);
    }
    if (code == -13)
        return 0;
    if (code != 0)
        return -1;
    for (const ParlexIntelligenceLib &lib : response.getLibraryList())
        if (lib.enabled != 0 && lib.enabled != -99999)
            return 1;
    return 0;
}

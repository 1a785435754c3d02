// Saving of the IP-camera dialog: Apply per tab, the set requests, the questions about
// unsaved changes, the image mode and scheme handling, the DDNS test and the factory restore
// of the image settings.

#include "pages/devconfig/camera/FormConfigSetWidget.h"
#include "pages/devconfig/thermal/InfraredThermalConfigWidget.h"

#include "pages/devconfig/analysis/IntelligentAnalysis.h"

#include "app/core/DeviceConfigTabHooks.h"
#include "media/configpreview/moveDetectionWin.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/encoding/VideoCodeInfoWidget.h"
#include "pages/devconfig/facedetect/FaceDetectionParamWidget.h"
#include "pages/devconfig/image/SensorParamSetWin.h"
#include "pages/devconfig/motion/DetectionParamConfig.h"
#include "pages/devconfig/network/ddnsWidget.h"
#include "pages/devconfig/osd/OSDParamWidget.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/schedule/ScheduleTimeParam.h"
#include "widgets/schedule/ScheduleTimeText.h"

#include <QDebug>
#include <QMap>

#include <algorithm>
#include <QTabWidget>
#include <QTimer>

namespace {

QString configSetErrorText(int code)
{
    return ZRPErrorCodeTranslator::instance()->translate(code);
}

} // namespace

void FormConfigSetWidget::applyChangeSlot(bool)
{
    switch (currentTabPosition()) {
    case TabVideoCode:
        saveVideoEncodeParam();
        break;
    case TabPicture:
        // Apply is the word to store the changed image settings: they are not asked about
        // again, and a camera in debug mode asks its one question, the switch to normal mode.
        if (m_objBaseParam.capability_value != CapabilityFixedSensorMode &&
            isTabLoaded(TabPicture) && m_pSensorParamWidget->isSensorParamChanged())
            slot_SensorSave();
        else
            askSaveSensor();
        break;
    case TabOsd:
        saveOSDParam();
        break;
    case TabMotion:
        saveVideoMotionParam();
        break;
    case TabDdns:
        saveDDNSParam();
        break;
    case TabFaceDetection:
        saveFaceDetectParam();
        break;
    case TabThermal:
        findChild<InfraredThermalConfigWidget *>()->applyChange();
        break;
    case TabFaceAlgorithm:
        DeviceConfigTabHooks::applyFaceAlgorithm(m_pFaceAlgorithmWidget);
        break;
    case TabAnalysis:
        m_pIntelligentAnalysis->applyChange();
        break;
    default:
        // The network page shows parameters only; the thermal page is not part of this
        // dialog yet.
        break;
    }
}

bool FormConfigSetWidget::canSaveTab(int position)
{
    Target target;
    if (!currentTarget(target)) {
        // No channel chosen, or its device was removed meanwhile.
        qWarning() << "FormConfigSetWidget: nothing saved, no channel on screen" << position;
        return false;
    }
    if (!isTabLoaded(position)) {
        // A failed, late or refused load, or one for another channel: the page does not show
        // this camera's settings, so none of it is sent.
        toast(devConfigTr("TK_PageNotLoadedNothingSaved"),
              KtMessageBoxFlowDownWidget::MessageWarning);
        return false;
    }
    return true;
}

// ---- video encoding ----

void FormConfigSetWidget::saveVideoEncodeParam()
{
    if (!canSaveTab(TabVideoCode))
        return;
    std::vector<std::string> uids;
    std::vector<ST_ParlexAVStreamInfo> streams;
    std::vector<ParlexVideoEncodeChannel> saved;
    const size_t count = std::min<size_t>(m_vecEncodeChannel.size(), 3);
    for (size_t i = 0; i < count; ++i) {
        const ParlexVideoEncodeChannel &channel = m_vecEncodeChannel[i];
        const VideoCodeInfoWidget *stream = streamPage(static_cast<int>(i));
        uids.push_back(channel.get_channel_uid());
        // A record of its own per stream: no stream takes over another stream's values.
        ST_ParlexAVStreamInfo info;
        info.stream_id = channel.get_stream_id();
        info.text = channel.get_carried_text();
        info.int_10 = channel.get_carried_int();
        info.video_codec = stream->getVideoEncodeType();
        info.level = stream->getVideoEncodeLevel();
        info.audio_codec = stream->getAudioEncodeType();
        QMap<int, int> resolution;
        stream->getResolution(resolution);
        if (!resolution.isEmpty()) {
            info.height = resolution.constBegin().value();
            info.width = resolution.constBegin().key();
        } else {
            info.height = channel.get_height();
            info.width = channel.get_width();
        }
        info.frame_rate = stream->getFrameRate();
        info.i_frame_interval = stream->getFrameInterval();
        info.bit_rate_type = stream->getBitRateType();
        info.bit_rate = stream->getBitRate();
        info.quality = stream->getQuality();
        streams.push_back(info);

        ParlexVideoEncodeChannel record = channel;
        record.set_stream_id(info.stream_id);
        record.set_video_codec(info.video_codec);
        record.set_level(info.level);
        record.set_audio_codec(info.audio_codec);
        record.set_height(info.height);
        record.set_width(info.width);
        record.set_frame_rate(static_cast<unsigned>(std::max(0, info.frame_rate)));
        record.set_i_frame_interval(static_cast<unsigned>(std::max(0, info.i_frame_interval)));
        record.set_bit_rate_type(info.bit_rate_type);
        record.set_bit_rate(static_cast<unsigned>(std::max(0, info.bit_rate)));
        record.set_quality(static_cast<unsigned>(std::max(0, info.quality)));
        saved.push_back(record);
    }
    ParlexSetVideoEncodeParamRequestMessage request;
    if (!fillRequest(request, nullptr))
        return;
    // The streams' own channel uid, as the camera reported it for this channel.
    if (!uids.empty())
        request.setChannelUID(uids.front());
    request.setAVStreamParamList(streams);
    ParlexSetVideoEncodeParamResponseMessage response;
    const int code = sendSync(request, &response);
    if (code != 0) {
        // The pages keep the operator's values and still count as changed.
        toast(configSetErrorText(code), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    for (size_t i = 0; i < saved.size(); ++i) {
        streamPage(static_cast<int>(i))->setVideoEncodeChannel(saved[i]);
        m_vecEncodeChannel[i] = saved[i];
    }
    toast(devConfigTr("TK_ModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
}

int FormConfigSetWidget::countedStreamPages() const
{
    if (m_vecVideoAbility.empty())
        return 0;
    const size_t k = m_vecVideoAbility.front().get_stream_list().size();
    return k >= 1 && k <= 3 ? static_cast<int>(k) : 0;
}

bool FormConfigSetWidget::askSaveVideoEncode()
{
    if (!isTabLoaded(TabVideoCode))
        return false;
    const int counted = countedStreamPages();
    for (int i = 0; i < counted; ++i) {
        if (streamPage(i)->isVideoEncodeChanged()) {
            ask(m_pVideoCodeDialog, "TK_VideoCode", "TK_IsSaveSensorConfiguration",
                SLOT(slot_VideoCodeSave()), SLOT(slot_VideoCodeCancel()));
            return true;
        }
    }
    return false;
}

void FormConfigSetWidget::slot_VideoCodeSave()
{
    saveVideoEncodeParam();
}

void FormConfigSetWidget::restoreVideoEncodePages()
{
    // The audio codec lists stay as they are.
    if (!m_vecVideoAbility.empty())
        putEncodeChannelsOnPages(nullptr);
}

void FormConfigSetWidget::slot_VideoCodeCancel()
{
    restoreVideoEncodePages();
}

// ---- OSD, motion ----

void FormConfigSetWidget::saveOSDParam()
{
    if (!canSaveTab(TabOsd))
        return;
    ParlexSetOSDRequestMessage request;
    if (!fillRequest(request, "set_video_osd_param"))
        return;
    std::vector<ParlexOSD> items;
    m_pOsdParamWidget->getOSDParam(items);
    for (const ParlexOSD &item : items)
        request.add(item);
    ParlexSetOSDResponseMessage response;
    if (sendSync(request, &response) == 0)
        toast(devConfigTr("TK_ModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
    else
        toast(devConfigTr("TK_Fail"), KtMessageBoxFlowDownWidget::MessageWarning);
}

void FormConfigSetWidget::saveVideoMotionParam()
{
    if (!canSaveTab(TabMotion))
        return;
    ParlexSetVideoMotionRequestMessage request;
    if (!fillRequest(request, "set_video_motion_param"))
        return;
    request.enable_flag = m_pDetectionParameterWidget->isMotionDetectionEnabled();
    request.sensitivity = m_pDetectionParameterWidget->getSensitivity();
    request.alarm_interval = m_pDetectionParameterWidget->getAlarmInterval();
    request.further_int = 1;
    request.grid_width = 22;
    request.grid_height = 18;
    std::vector<int> cells;
    m_pDetectionVideoPlayWidget->getSelectedCells(cells);
    request.setCellNo(cells);
    ScheduleTimeParam schedule;
    m_pDetectionParameterWidget->getScheduleTime(schedule);
    for (const ScheduleTimeSegment &segment : schedule)
        request.add(segment.day, secondsToHourMinuteText(segment.start).toStdString(),
                    secondsToHourMinuteText(segment.end).toStdString());
    ParlexSetVideoMotionResponseMessage response;
    if (sendSync(request, &response) == 0)
        toast(devConfigTr("TK_ModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
    else
        toast(devConfigTr("TK_Fail"), KtMessageBoxFlowDownWidget::MessageWarning);
}

// ---- DDNS ----

void FormConfigSetWidget::saveDDNSParam()
{
    if (!canSaveTab(TabDdns))
        return;
    if (m_pDdnsWidget->isDDNSEnabled() && !m_pDdnsWidget->isInputComplete()) {
        // Nothing is sent and the page keeps counting as changed.
        toast(devConfigTr("TK_Fail"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    ParlexSetDDNSRequestMessage request;
    if (!fillRequest(request, "set_ddns_param"))
        return;
    ParlexDDNSParam param;
    m_pDdnsWidget->getDDNSParam(param);
    request.setDDNSParam(param);
    ParlexSetDDNSResponseMessage response;
    const int code = sendSync(request, &response);
    if (code != 0) {
        // The kept copy stays as the camera has it, so leaving the tab asks again.
        toast(configSetErrorText(code), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    m_pDdnsWidget->setDDNSParam(param);
    toast(devConfigTr("TK_ModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
}

bool FormConfigSetWidget::askSaveDDNS()
{
    // Only settings loaded for this channel can have been edited.
    if (isTabLoaded(TabDdns) && m_pDdnsWidget->isChanged())
        ask(m_pDDNSDialog, "TK_DDNS", "TK_IsSaveDDNSConfiguration", SLOT(slot_DDNSParamSave()),
            SLOT(slot_DDNSCancel()));
    return true;
}

void FormConfigSetWidget::slot_DDNSParamSave()
{
    saveDDNSParam();
}

void FormConfigSetWidget::slot_DDNSCancel()
{
    m_pDdnsWidget->restoreParam();
}

void FormConfigSetWidget::slot_TestDDNS()
{
    // An open DDNS question stays wired: its answer still saves or restores.
    if (!m_pDdnsWidget->isInputComplete())
        return;
    ParlexTestDDNSRequestMessage request;
    if (!fillRequest(request, "test_ddns_param"))
        return;
    ParlexDDNSParam param;
    m_pDdnsWidget->getDDNSParam(param);
    request.setDDNSParam(param);
    ParlexTestDDNSResponseMessage response;
    if (sendSync(request, &response) == 0)
        toast(devConfigTr("TK_TestDDNSOK"), KtMessageBoxFlowDownWidget::MessageSuccess);
    else
        toast(devConfigTr("TK_TestDDNSFail"), KtMessageBoxFlowDownWidget::MessageWarning);
}

// ---- face detection ----

void FormConfigSetWidget::saveFaceDetectParam()
{
    if (!canSaveTab(TabFaceDetection))
        return;
    if (!m_pFaceDetectionParamWidget->isInputValid()) {
        // Nothing is sent; the stored copy stays as the camera has it.
        toast(devConfigTr("TK_Fail"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    ParlexSetFaceDetectParamsRequestMessage request;
    if (!fillRequest(request, "set_facedetect_params"))
        return;
    ST_FaceDetectParam param;
    m_pFaceDetectionParamWidget->getFaceDetectParam(param);
    request.setFaceDetectParam(param);
    ParlexSetFaceDetectParamsResponseMessage response;
    const int code = sendSync(request, &response);
    if (code == 0) {
        m_pFaceDetectionParamWidget->updateStoredParam(param);
        toast(devConfigTr("TK_ModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
    } else if (code == -13) {
        toast(devConfigTr("TK_DEVICE_NOT_SUPPORT"), KtMessageBoxFlowDownWidget::MessageWarning);
    } else {
        toast(devConfigTr("TK_Fail"), KtMessageBoxFlowDownWidget::MessageWarning);
    }
}

// ---- questions ----

void FormConfigSetWidget::ask(KtMessageDialog *dialog, const char *titleKey, const char *textKey,
                              const char *confirmSlot, const char *cancelSlot)
{
    disconnect(dialog, &KtMessageDialog::signalConfirmed, nullptr, nullptr);
    disconnect(dialog, &KtMessageDialog::signalCanceled, nullptr, nullptr);
    if (confirmSlot)
        connect(dialog, SIGNAL(signalConfirmed(int)), this, confirmSlot);
    if (cancelSlot)
        connect(dialog, SIGNAL(signalCanceled(int)), this, cancelSlot);
    dialog->showMessage(devConfigTr(titleKey), devConfigTr(textKey), KtMessageDialog::Question);
}

// ---- image settings, schemes and mode ----

bool FormConfigSetWidget::askSaveSensor()
{
    if (m_objBaseParam.capability_value == CapabilityFixedSensorMode || !isTabLoaded(TabPicture))
        return false;
    if (!m_pSensorParamWidget->isSensorParamChanged()) {
        if (m_bSchemeSwitched)
            readSensorParam();
        m_bSchemeSwitched = false;
        return false;
    }
    ask(m_pSensorDialog, "TK_SensorConfig", "TK_IsSaveSensorConfiguration", SLOT(slot_SensorSave()),
        SLOT(slot_SensorCancel()));
    return true;
}

void FormConfigSetWidget::slot_SchemeSwitch(int scheme)
{
    m_bSchemeSwitched = true;
    m_nSchemeIndex = scheme;
    askSaveSensor();
}

void FormConfigSetWidget::slot_SensorSave()
{
    m_pSensorParamWidget->commitSensorParam();
    const bool switched = m_bSchemeSwitched;
    if (switched)
        readSensorParam();
    if (m_pSensorParamWidget->getSensorMode() == 0 && !switched)
        QTimer::singleShot(NormalModeDelayMs, this, SLOT(slot_SwitchSensorMode()));
    m_bSchemeSwitched = false;
}

void FormConfigSetWidget::slot_SensorCancel()
{
    m_pSensorParamWidget->cancelSensorParam();
    const bool switched = m_bSchemeSwitched;
    if (switched)
        readSensorParam();
    if (m_pSensorParamWidget->getSensorMode() == 0 && !switched)
        slot_SwitchSensorMode();
    m_bSchemeSwitched = false;
}

void FormConfigSetWidget::slot_SwitchSensorMode()
{
    ask(m_pSensorModeDialog, "TK_SensorConfig", "TK_IsSwitchNormalMode",
        SLOT(slot_SensorModeSave()), nullptr);
}

void FormConfigSetWidget::slot_SensorModeSave()
{
    m_pSensorParamWidget->switchSensorMode(1);
    QTimer::singleShot(RefreshSensorDelayMs, this, SLOT(slot_RefreshSensor()));
}

void FormConfigSetWidget::slot_RefreshSensor()
{
    requestSensorParam();
}

// ---- factory restore of the image settings ----

void FormConfigSetWidget::slot_RestoreFactorySetting()
{
    // One confirmation, reused for every request.
    if (!m_pRestoreDialog)
        m_pRestoreDialog = new KtMessageDialog(this);
    ask(m_pRestoreDialog, "TK_FactoryConfiguration", "TK_ConfirmedRestoreFactory",
        SLOT(slot_ConfirmedRestoreFactory()), nullptr);
}

void FormConfigSetWidget::slot_ConfirmedRestoreFactory()
{
    ParlexRestoreSensorParamRequestMessage request;
    if (!fillRequest(request, "restore_sensor_param"))
        return;
    ParlexRestoreSensorParamResponseMessage restored;
    int code = sendSync(request, &restored);
    if (code != 0) {
        toast(configSetErrorText(code), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    ParlexGetSensorParamRequestMessage read;
    // The restore let the event loop run: the channel may be gone now.
    if (!fillRequest(read, "get_sensor_param"))
        return;
    read.scheme_index = -1;
    read.further_int = 0;
    ParlexGetSensorParamResponseMessage response;
    code = sendSync(read, &response);
    if (code != 0) {
        m_pSensorParamWidget->clearSensorParam();
        toast(configSetErrorText(code), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    toast(devConfigTr("TK_FactoryConfigRecoverySuccess"),
          KtMessageBoxFlowDownWidget::MessageSuccess);
    m_pSensorParamWidget->setChannel(channel());
    m_pSensorParamWidget->setDevice(device());
    m_pSensorParamWidget->applySensorParam(response);
    m_setLoadedTabs.insert(TabPicture);
}

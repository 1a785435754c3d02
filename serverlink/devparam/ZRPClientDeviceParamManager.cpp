#include "serverlink/devparam/ZRPClientDeviceParamManager.h"

#include "serverlink/ManagerRequestTable.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/KtPTZCtrlManager.h"

#include <algorithm>
#include <set>
#include <QDebug>

namespace {

ZRPClientDeviceParamManager::AttendanceStrategyQuery &attendanceQuery()
{
    static ZRPClientDeviceParamManager::AttendanceStrategyQuery query;
    return query;
}

// What every PTZ request names: its command, the channel and its device.
template<class Request>
Request ptzRequest(const char *cmd, const KtPTZCtrlManager &holder)
{
    Request request;
    request.setCmd(cmd);
    request.setChannelUID(holder.getChannelUid().toStdString());
    request.device_id = holder.getDeviceId();
    return request;
}

// The same for a query or control the platform routes to the channel's server itself.
template<class Request>
Request routedPtzRequest(const char *cmd, const KtPTZCtrlManager &holder)
{
    Request request = ptzRequest<Request>(cmd, holder);
    request.setCMUID(ZRPClientDeviceParamManager::PTZCMUID);
    return request;
}

} // namespace

const char *const ZRPClientDeviceParamManager::PTZCMUID = "-99999";

ZRPClientDeviceParamManager::ZRPClientDeviceParamManager()
    : CuZRPClientManager(nullptr)
{
}

ZRPClientDeviceParamManager *ZRPClientDeviceParamManager::instance()
{
    static ZRPClientDeviceParamManager *manager = new ZRPClientDeviceParamManager();
    return manager;
}

void ZRPClientDeviceParamManager::setAttendanceStrategyQuery(AttendanceStrategyQuery query)
{
    attendanceQuery() = std::move(query);
}

bool ZRPClientDeviceParamManager::send(const char *failText, ParlexRequestMessage &request,
                                       ParlexResponseMessage &response)
{
    return sendLabelled(failText, request, response);
}

// ---- device, names, upgrade ----

bool ZRPClientDeviceParamManager::getBaseParam(ParlexGetDeviceBaseParamRequestMessage &request,
                                               ParlexGetDeviceBaseParamResponseMessage &response)
{
    qDebug() << "ZRPClientDeviceParamManager::getBaseParam";
    return send("getBaseParam failed! ", request, response);
}

KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, getDeviceInfo, ParlexGetDeviceInfoRequestMessage,
                   ParlexGetDeviceInfoResponseMessage)

bool ZRPClientDeviceParamManager::getDeviceUpgradeState(ParlexGetDeviceRequestMessage &request,
                                                        ParlexGetDeviceResponseMessage &response)
{
    return send("ZRPClientDeviceParamManager::getDeviceUpgradeState failed! ", request, response);
}

bool ZRPClientDeviceParamManager::startDeviceUpgrade(
        ParlexStartDeviceUpdateRequestMessage &request,
        ParlexStartDeviceUpdateResponseMessage &response)
{
    return send("ZRPClientDeviceParamManager::startDeviceUpgrade failed! ", request, response);
}

bool ZRPClientDeviceParamManager::stopDeviceUpgrade(ParlexStopDeviceUpdateRequestMessage &request,
                                                    ParlexStopDeviceUpdateResponseMessage &response)
{
    return send("ZRPClientDeviceParamManager::stopDeviceUpgrade failed! ", request, response);
}

KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, setDeviceName, ParlexModifyDeviceNameRequestMessage,
                   ParlexModifyDeviceNameResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, setChannelName,
                   ParlexModifyChannelNameRequestMessage, ParlexModifyChannelNameResponseMessage)

// ---- image, encoding, OSD, motion ----

KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, getSensorParam, ParlexGetSensorParamRequestMessage,
                   ParlexGetSensorParamResponseMessage)
KT_MANAGER_REQUEST_RESULT(ZRPClientDeviceParamManager, setSensorParam,
                          ParlexSetSensorParamRequestMessage, ParlexSetSensorParamResponseMessage)

bool ZRPClientDeviceParamManager::restoreDevice(ParlexRestoreSensorParamRequestMessage request)
{
    ParlexRestoreSensorParamResponseMessage response;
    return send("restoreDevice failed! ", request, response);
}

KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, getVideoEncodeParam,
                   ParlexGetVideoEncodeParamRequestMessage,
                   ParlexGetVideoEncodeParamResponseMessage)
KT_MANAGER_REQUEST_RESULT(ZRPClientDeviceParamManager, setVideoEncodeParam,
                          ParlexSetVideoEncodeParamRequestMessage,
                          ParlexSetVideoEncodeParamResponseMessage)

bool ZRPClientDeviceParamManager::setOsdParam(ParlexSetOSDRequestMessage request)
{
    ParlexSetOSDResponseMessage response;
    return send("setOsdParam failed! ", request, response);
}

bool ZRPClientDeviceParamManager::setVideoMotionParam(ParlexSetVideoMotionRequestMessage &request)
{
    ParlexSetVideoMotionResponseMessage response;
    return send("ParlexResponseMessage resp; failed! ", request, response);
}

// ---- face detection and comparison ----

KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, setFaceDetectParam,
                   ParlexSetFaceDetectParamsRequestMessage,
                   ParlexSetFaceDetectParamsResponseMessage)

bool ZRPClientDeviceParamManager::getFaceBoxAnithmeticParam(
        ParlexGetFaceBoxAnithmeticParamsRequestMessage request,
        ParlexGetFaceBoxAnithmeticParamsResponseMessage *response)
{
    ParlexGetFaceBoxAnithmeticParamsResponseMessage own;
    return send("ZRPClientDeviceParamManager::getFaceBoxAnithmeticParam failed! ", request,
                response ? *response : own);
}

bool ZRPClientDeviceParamManager::setFaceBoxAnithmeticParam(
        ParlexSetFaceBoxAnithmeticParamsRequestMessage request,
        ParlexSetFaceBoxAnithmeticParamsResponseMessage *response)
{
    ParlexSetFaceBoxAnithmeticParamsResponseMessage own;
    return send("ZRPClientDeviceParamManager::setFaceBoxAnithmeticParam failed! ", request,
                response ? *response : own);
}

bool ZRPClientDeviceParamManager::newFaceCompareParam(
        ParlexAddFaceCompareParamRequestMessage &request)
{
    ParlexAddFaceCompareParamResponseMessage response;
    return newFaceCompareParam(request, response);
}

KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, newFaceCompareParam,
                   ParlexAddFaceCompareParamRequestMessage,
                   ParlexAddFaceCompareParamResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, getFaceCompareParam,
                   ParlexGetFaceCompareParamRequestMessage,
                   ParlexGetFaceCompareParamResponseMessage)
KT_MANAGER_REQUEST_RESULT(ZRPClientDeviceParamManager, setFaceCompareParam,
                          ParlexSetFaceCompareParamRequestMessage,
                          ParlexSetFaceCompareParamResponseMessage)
KT_MANAGER_REQUEST_RESULT(ZRPClientDeviceParamManager, deleteFaceCompareParam,
                          ParlexDelFaceCompareParamRequestMessage,
                          ParlexDelFaceCompareParamResponseMessage)

// ---- network ----

KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, getNetworkParam,
                   ParlexGetDeviceNetworkParamRequestMessage,
                   ParlexGetDeviceNetworkParamResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, getNetworkAbility,
                   ParlexGetDeviceNetworkAbilityRequestMessage,
                   ParlexGetDeviceNetworkAbilityResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, getMtuValue, ParlexGetDeviceMTURequestMessage,
                   ParlexGetDeviceMTUResponseMessage)
KT_MANAGER_REQUEST_RESULT(ZRPClientDeviceParamManager, setDDNSParam, ParlexSetDDNSRequestMessage,
                          ParlexSetDDNSResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, testDDNSParam, ParlexTestDDNSRequestMessage,
                   ParlexTestDDNSResponseMessage)

// ---- thermal measurement ----

KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, setTemperatureParam,
                   ParlexSetThermalBaseParamRequestMessage,
                   ParlexSetThermalBaseParamResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, setThermalAreaInfo,
                   ParlexSetThermalAreaInfoRequestMessage, ParlexSetThermalAreaInfoResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, setThermalBadPoint,
                   ParlexSetThermalBadPointRequestMessage, ParlexSetThermalBadPointResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, resetThermalBadPoint,
                   ParlexResetThermalBadPointRequestMessage,
                   ParlexResetThermalBadPointResponseMessage)

// ---- recording and disks ----

KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, getRecordStrategy,
                   ParlexGetRecordPolicyRequestMessage, ParlexGetRecordPolicyResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, setRecordStrategy,
                   ParlexSetRecordPolicyRequestMessage, ParlexSetRecordPolicyResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, getDiskList, ParlexGetDiskParamRequestMessage,
                   ParlexGetDiskParamResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, setDiskParam, ParlexSetDiskParamRequestMessage,
                   ParlexSetDiskParamResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, getDiskReportList,
                   ParlexGetDiskReportRequestMessage, ParlexGetDiskReportResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, formatDisk, ParlexFormatDiskRequestMessage,
                   ParlexFormatDiskResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, installDisk, ParlexInstallDiskRequestMessage,
                   ParlexInstallDiskResponseMessage)
KT_MANAGER_REQUEST(ZRPClientDeviceParamManager, uninstallDisk, ParlexUninstallDiskRequestMessage,
                   ParlexUninstallDiskResponseMessage)

// ---- PTZ ----

ParlexPTZAbilityRequestMessage ZRPClientDeviceParamManager::buildPTZAbility(
        const KtPTZCtrlManager &holder)
{
    return routedPtzRequest<ParlexPTZAbilityRequestMessage>("get_ptz_capability", holder);
}

ParlexGetPTZPresetRequestMessage ZRPClientDeviceParamManager::buildPTZPreset(
        const KtPTZCtrlManager &holder)
{
    return routedPtzRequest<ParlexGetPTZPresetRequestMessage>("get_ptz_preset", holder);
}

ParlexGetPTZTourRequestMessage ZRPClientDeviceParamManager::buildPTZTour(
        const KtPTZCtrlManager &holder)
{
    auto request = routedPtzRequest<ParlexGetPTZTourRequestMessage>("get_ptz_tour", holder);
    request.constant_1 = 1;
    return request;
}

ParlexPTZCtrlRequestMessage ZRPClientDeviceParamManager::buildPTZControl(
        const KtPTZCtrlManager &holder)
{
    auto request = routedPtzRequest<ParlexPTZCtrlRequestMessage>("ptz_ctrl", holder);
    request.action = holder.getAction();
    request.index = holder.getIndex();
    request.speed = holder.getSpeed();
    request.constant3 = 1;
    request.constant5 = 0;
    request.constant6 = 1;
    QVector<int> params;
    holder.getParams(params);
    if (params.isEmpty()) {
        request.params = {0, 0, 0};
    } else {
        const int n = qMin(params.size(), int(request.params.size()));
        for (int i = 0; i < n; ++i)
            request.params[size_t(i)] = params.at(i);
    }
    return request;
}

ParlexAddPTZPresetRequestMessage ZRPClientDeviceParamManager::buildAddPTZPreset(
        const KtPTZCtrlManager &holder)
{
    auto request = ptzRequest<ParlexAddPTZPresetRequestMessage>("add_ptz_preset", holder);
    request.index = holder.getIndex();
    request.setPresetName(holder.getPresetName().toStdString());
    request.preset_flag = holder.getPresetFlag();
    request.constant_0 = 0;
    return request;
}

ParlexDelPTZPresetRequestMessage ZRPClientDeviceParamManager::buildDeletePTZPreset(
        const KtPTZCtrlManager &holder)
{
    auto request = ptzRequest<ParlexDelPTZPresetRequestMessage>("del_ptz_preset", holder);
    request.index = holder.getIndex();
    request.constant_1 = 1;
    request.constant_0 = 0;
    return request;
}

ParlexAddPTZTourRequestMessage ZRPClientDeviceParamManager::buildAddPTZTour(
        const KtPTZCtrlManager &holder)
{
    auto request = ptzRequest<ParlexAddPTZTourRequestMessage>("add_ptz_tour", holder);
    request.setTourName(holder.getTourName().toStdString());
    request.setTourPointList(holder.getTourPoints());
    request.tour_id = holder.getTourId();
    request.constant_1 = 1;
    return request;
}

ParlexDelPTZTourRequestMessage ZRPClientDeviceParamManager::buildDeletePTZTour(
        const KtPTZCtrlManager &holder)
{
    auto request = ptzRequest<ParlexDelPTZTourRequestMessage>("del_ptz_tour", holder);
    request.setTourList(holder.getTourParams());
    request.constant_1 = 1;
    return request;
}

// The PTZ operations: each sends the request its builder makes for the holder.
#define KT_PTZ_REQUEST(operation, build) \
    long ZRPClientDeviceParamManager::operation(KtPTZCtrlManager *holder) \
    { \
        if (!holder) \
            return 0; \
        auto request = build(*holder); \
        return sendPTZ(request, holder); \
    }

long ZRPClientDeviceParamManager::sendPTZ(ParlexRequestMessage &request, KtPTZCtrlManager *holder)
{
    if (!holder)
        return 0;
    // Time-out 0: the SDK's default of 10 seconds. The holder keeps the handle, so that its
    // user recognises the reply.
    const long handle = sendAsyncMessage(request, holder->getReceiver(), 0);
    holder->addPendingReply(handle);
    return handle;
}

KT_PTZ_REQUEST(getPTZAbility, buildPTZAbility)
KT_PTZ_REQUEST(getPTZPreset, buildPTZPreset)
KT_PTZ_REQUEST(getPTZTour, buildPTZTour)

long ZRPClientDeviceParamManager::ptzControl(KtPTZCtrlManager *holder)
{
    if (!holder)
        return 0;
    ParlexPTZCtrlRequestMessage request = buildPTZControl(*holder);
    qDebug().nospace() << "ParlexPTZCtrlRequestMessage: action = " << holder->getAction()
                       << ", channelID = " << holder->getChannelUid();
    return sendPTZ(request, holder);
}

KT_PTZ_REQUEST(addPTZPreset, buildAddPTZPreset)
KT_PTZ_REQUEST(deletePTZPreset, buildDeletePTZPreset)
KT_PTZ_REQUEST(addPTZTour, buildAddPTZTour)
KT_PTZ_REQUEST(deletePTZTour, buildDeletePTZTour)

#undef KT_PTZ_REQUEST

long ZRPClientDeviceParamManager::getVideoEncodeParamAsync(
        ParlexGetVideoEncodeParamRequestMessage request, QObject *receiver)
{
    return sendAsyncMessage(request, receiver, 0);
}

// ---- attendance ----

bool ZRPClientDeviceParamManager::getAttendanceChannels(std::set<std::string> &channelUids)
{
    ParlexGetAttendanceMapDeviceStrategyRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetAttendanceMapDeviceStrategyResponseMessage response;
    const bool ok = attendanceQuery() ? attendanceQuery()(request, response)
                                      : sendsyncMessage(request, response);
    if (!ok)
        return false;
    for (const ST_MSGAttendanceMapDeviceStrategy &point : response.points)
        channelUids.insert(point.dev_chn_uid);
    return true;
}

bool ZRPClientDeviceParamManager::filterAttendanceDevices(std::vector<ParlexDevice> &devices)
{
    if (devices.empty())
        return false;
    std::set<std::string> channels;
    if (!getAttendanceChannels(channels))
        return false;
    ZrpClient *client = ZrpClient::instance();
    std::set<int> deviceIds;
    for (const std::string &uid : channels) {
        if (const ParlexChannel *channel = client->getChannelByUid(uid))
            deviceIds.insert(channel->get_device_id());
    }
    devices.erase(std::remove_if(devices.begin(), devices.end(),
                                 [&deviceIds](const ParlexDevice &d) {
                                     return deviceIds.count(d.get_id()) == 0;
                                 }),
                  devices.end());
    return true;
}

#include "moc_ZRPClientDeviceParamManager.cpp"

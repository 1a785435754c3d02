#pragma once

#include "platform/parlex/generated/ParlexAttendance.h"
#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexPtz.h"
#include "platform/parlex/generated/ParlexStorage.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "serverlink/CuZRPClientManager.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class KtPTZCtrlManager;

// Reads and writes a device's own settings through the platform, which relays each request
// to the device: image and sensor, encoding, OSD, motion, network, DDNS, disks and recording,
// face detection and comparison, thermal measurement, firmware upgrade and PTZ.
//
// The synchronous operations keep the SDK's result as the last result code and log their
// own failure text; the PTZ operations and getVideoEncodeParamAsync answer the receiver with
// a ZRPAsyncMessageRecvEvent. One instance, created on first use, never destroyed.
class ZRPClientDeviceParamManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    // Who answers the attendance map-device strategies of a user; by default the request is
    // sent through this manager. The attendance request manager takes it over when it exists.
    using AttendanceStrategyQuery =
            std::function<bool(ParlexGetAttendanceMapDeviceStrategyRequestMessage &request,
                               ParlexGetAttendanceMapDeviceStrategyResponseMessage &response)>;

    static ZRPClientDeviceParamManager *instance();
    static void setAttendanceStrategyQuery(AttendanceStrategyQuery query);

    // ---- device, names, upgrade ----
    bool getBaseParam(ParlexGetDeviceBaseParamRequestMessage &request,
                      ParlexGetDeviceBaseParamResponseMessage &response);
    bool getDeviceInfo(ParlexGetDeviceInfoRequestMessage &request,
                       ParlexGetDeviceInfoResponseMessage &response);
    bool getDeviceUpgradeState(ParlexGetDeviceRequestMessage &request,
                               ParlexGetDeviceResponseMessage &response);
    bool startDeviceUpgrade(ParlexStartDeviceUpdateRequestMessage &request,
                            ParlexStartDeviceUpdateResponseMessage &response);
    bool stopDeviceUpgrade(ParlexStopDeviceUpdateRequestMessage &request,
                           ParlexStopDeviceUpdateResponseMessage &response);
    bool setDeviceName(ParlexModifyDeviceNameRequestMessage &request,
                       ParlexModifyDeviceNameResponseMessage &response);
    bool setChannelName(ParlexModifyChannelNameRequestMessage &request,
                        ParlexModifyChannelNameResponseMessage &response);

    // ---- image, encoding, OSD, motion ----
    bool getSensorParam(ParlexGetSensorParamRequestMessage &request,
                        ParlexGetSensorParamResponseMessage &response);
    bool setSensorParam(ParlexSetSensorParamRequestMessage &request);
    bool restoreDevice(ParlexRestoreSensorParamRequestMessage request);
    bool getVideoEncodeParam(ParlexGetVideoEncodeParamRequestMessage &request,
                             ParlexGetVideoEncodeParamResponseMessage &response);
    bool setVideoEncodeParam(ParlexSetVideoEncodeParamRequestMessage &request);
    bool setOsdParam(ParlexSetOSDRequestMessage request);
    bool setVideoMotionParam(ParlexSetVideoMotionRequestMessage &request);

    // ---- face detection and comparison ----
    bool setFaceDetectParam(ParlexSetFaceDetectParamsRequestMessage &request,
                            ParlexSetFaceDetectParamsResponseMessage &response);
    // A null response: the manager uses one of its own.
    bool getFaceBoxAnithmeticParam(ParlexGetFaceBoxAnithmeticParamsRequestMessage request,
                                   ParlexGetFaceBoxAnithmeticParamsResponseMessage *response);
    bool setFaceBoxAnithmeticParam(ParlexSetFaceBoxAnithmeticParamsRequestMessage request,
                                   ParlexSetFaceBoxAnithmeticParamsResponseMessage *response);
    bool newFaceCompareParam(ParlexAddFaceCompareParamRequestMessage &request);
    // The same, with the answer that holds the new strategy's id.
    bool newFaceCompareParam(ParlexAddFaceCompareParamRequestMessage &request,
                             ParlexAddFaceCompareParamResponseMessage &response);
    bool getFaceCompareParam(ParlexGetFaceCompareParamRequestMessage &request,
                             ParlexGetFaceCompareParamResponseMessage &response);
    bool setFaceCompareParam(ParlexSetFaceCompareParamRequestMessage &request);
    bool deleteFaceCompareParam(ParlexDelFaceCompareParamRequestMessage &request);

    // ---- network ----
    bool getNetworkParam(ParlexGetDeviceNetworkParamRequestMessage &request,
                         ParlexGetDeviceNetworkParamResponseMessage &response);
    bool getNetworkAbility(ParlexGetDeviceNetworkAbilityRequestMessage &request,
                           ParlexGetDeviceNetworkAbilityResponseMessage &response);
    bool getMtuValue(ParlexGetDeviceMTURequestMessage &request,
                     ParlexGetDeviceMTUResponseMessage &response);
    bool setDDNSParam(ParlexSetDDNSRequestMessage &request);
    bool testDDNSParam(ParlexTestDDNSRequestMessage &request,
                       ParlexTestDDNSResponseMessage &response);

    // ---- thermal measurement ----
    bool setTemperatureParam(ParlexSetThermalBaseParamRequestMessage &request,
                             ParlexSetThermalBaseParamResponseMessage &response);
    bool setThermalAreaInfo(ParlexSetThermalAreaInfoRequestMessage &request,
                            ParlexSetThermalAreaInfoResponseMessage &response);
    bool setThermalBadPoint(ParlexSetThermalBadPointRequestMessage &request,
                            ParlexSetThermalBadPointResponseMessage &response);
    bool resetThermalBadPoint(ParlexResetThermalBadPointRequestMessage &request,
                              ParlexResetThermalBadPointResponseMessage &response);

    // ---- recording and disks ----
    bool getRecordStrategy(ParlexGetRecordPolicyRequestMessage &request,
                           ParlexGetRecordPolicyResponseMessage &response);
    bool setRecordStrategy(ParlexSetRecordPolicyRequestMessage &request,
                           ParlexSetRecordPolicyResponseMessage &response);
    bool getDiskList(ParlexGetDiskParamRequestMessage &request,
                     ParlexGetDiskParamResponseMessage &response);
    bool setDiskParam(ParlexSetDiskParamRequestMessage &request,
                      ParlexSetDiskParamResponseMessage &response);
    bool getDiskReportList(ParlexGetDiskReportRequestMessage &request,
                           ParlexGetDiskReportResponseMessage &response);
    bool formatDisk(ParlexFormatDiskRequestMessage &request,
                    ParlexFormatDiskResponseMessage &response);
    bool installDisk(ParlexInstallDiskRequestMessage &request,
                     ParlexInstallDiskResponseMessage &response);
    bool uninstallDisk(ParlexUninstallDiskRequestMessage &request,
                       ParlexUninstallDiskResponseMessage &response);

    // ---- PTZ (asynchronous; the holder's receiver gets the reply, the holder keeps the
    // request handle; the handle is returned, 0 when the request was refused) ----
    long getPTZAbility(KtPTZCtrlManager *holder);
    long getPTZPreset(KtPTZCtrlManager *holder);
    long getPTZTour(KtPTZCtrlManager *holder);
    long ptzControl(KtPTZCtrlManager *holder);
    long addPTZPreset(KtPTZCtrlManager *holder);
    long deletePTZPreset(KtPTZCtrlManager *holder);
    long addPTZTour(KtPTZCtrlManager *holder);
    long deletePTZTour(KtPTZCtrlManager *holder);
    // The caller builds the request (channel uid, command, CMU id); the receiver gets the reply.
    // Returns the request handle.
    long getVideoEncodeParamAsync(ParlexGetVideoEncodeParamRequestMessage request,
                                  QObject *receiver);

    // The requests the PTZ operations send for a holder.
    static ParlexPTZAbilityRequestMessage buildPTZAbility(const KtPTZCtrlManager &holder);
    static ParlexGetPTZPresetRequestMessage buildPTZPreset(const KtPTZCtrlManager &holder);
    static ParlexGetPTZTourRequestMessage buildPTZTour(const KtPTZCtrlManager &holder);
    static ParlexPTZCtrlRequestMessage buildPTZControl(const KtPTZCtrlManager &holder);
    static ParlexAddPTZPresetRequestMessage buildAddPTZPreset(const KtPTZCtrlManager &holder);
    static ParlexDelPTZPresetRequestMessage buildDeletePTZPreset(const KtPTZCtrlManager &holder);
    static ParlexAddPTZTourRequestMessage buildAddPTZTour(const KtPTZCtrlManager &holder);
    static ParlexDelPTZTourRequestMessage buildDeletePTZTour(const KtPTZCtrlManager &holder);

    // ---- attendance ----
    // The channel uids of the logged-in user's attendance points; false when the query failed.
    bool getAttendanceChannels(std::set<std::string> &channelUids);
    // Keeps, in their order, the devices that have a channel among the logged-in user's
    // attendance points. False (list unchanged) for an empty list or a failed query.
    bool filterAttendanceDevices(std::vector<ParlexDevice> &devices);

    // CMU id the PTZ queries and controls carry: the platform finds the channel's server.
    static const char *const PTZCMUID;

private:
    ZRPClientDeviceParamManager();

    // Sends on the login handle, keeps the code and logs failText + the code's text on failure
    // (CuZRPClientManager::sendLabelled: an answer with a refusal in it fails too).
    bool send(const char *failText, ParlexRequestMessage &request, ParlexResponseMessage &response);
    long sendPTZ(ParlexRequestMessage &request, KtPTZCtrlManager *holder);
};

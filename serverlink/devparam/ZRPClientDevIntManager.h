#pragma once

#include "platform/parlex/generated/ParlexAnalysis.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/parlex/generated/ParlexMisc.h"
#include "serverlink/CuZRPClientManager.h"

#include <functional>

// Requests of a camera's intelligent-analysis rules: the abilities, parameters and writes of
// eight rule kinds (perimeter, trip wire, multi trip wire, loiter, multi loiter, object left,
// object removed, signal abnormality) and the camera's analysis-library query.
//
// The caller builds request and empty response (CMU id, channel uid and, for a write, the
// kind's rule record) and reads the response after a successful call; the manager never
// touches their fields. The 24 rule operations write the result code into the caller's
// integer, return true for 0 and leave the manager's last result code alone; the library
// query returns its code and keeps it as the last result code. A failure is logged as one
// line: "ZRPClientDevIntManager::<operation> failed! " and the code's text.
//
// Synchronous, GUI thread; one instance, created on first use and never destroyed.
class ZRPClientDevIntManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    // Sends a request and fills the response; returns the result code (0 = success). By
    // default ZRP_SendReqAndRecvResp on ZrpClient's login handle.
    using Sender =
            std::function<int(ParlexRequestMessage &request, ParlexResponseMessage &response)>;
    // Where the failure lines go (tests); by default the debug log.
    using LogSink = std::function<void(const QString &line)>;

    static ZRPClientDevIntManager *instance();
    // Replaces the sender or the log sink; an empty function restores the default.
    static void setSender(Sender sender);
    static void setLogSink(LogSink sink);

    // ---- perimeter ----
    bool getInvadeAbility(ParlexGetInvadeAbilityRequestMessage *request,
                          ParlexGetInvadeAbilityResponseMessage *response, int *result);
    bool getPerimeterParam(ParlexGetPerimeterParamRequestMessage *request,
                           ParlexGetPerimeterParamResponseMessage *response, int *result);
    bool setPerimeterParam(ParlexSetPerimeterParamRequestMessage *request,
                           ParlexSetPerimeterParamResponseMessage *response, int *result);
    // ---- trip wire ----
    bool getTripwireAbility(ParlexGetTripwireAbilityRequestMessage *request,
                            ParlexGetTripwireAbilityResponseMessage *response, int *result);
    bool getTripwireParam(ParlexGetTripWireParamRequestMessage *request,
                          ParlexGetTripWireParamResponseMessage *response, int *result);
    bool setTripwireParam(ParlexSetTripWireParamRequestMessage *request,
                          ParlexSetTripWireParamResponseMessage *response, int *result);
    // ---- multi trip wire ----
    bool getMultiTripwireAbility(ParlexGetMultiTripwireAbilityRequestMessage *request,
                                 ParlexGetMultiTripwireAbilityResponseMessage *response,
                                 int *result);
    bool getMultiTripwireParam(ParlexGetMultiTripWireParamRequestMessage *request,
                               ParlexGetMultiTripWireParamResponseMessage *response, int *result);
    bool setMultiTripwireParam(ParlexSetMultiTripWireParamRequestMessage *request,
                               ParlexSetMultiTripWireParamResponseMessage *response, int *result);
    // ---- loiter ----
    bool getLoiterAbility(ParlexGetLoiterAbilityRequestMessage *request,
                          ParlexGetLoiterAbilityResponseMessage *response, int *result);
    bool getLoiterParam(ParlexGetLoiterParamRequestMessage *request,
                        ParlexGetLoiterParamResponseMessage *response, int *result);
    bool setLoiterParam(ParlexSetLoiterParamRequestMessage *request,
                        ParlexSetLoiterParamResponseMessage *response, int *result);
    // ---- multi loiter ----
    bool getMultiLoiterAbility(ParlexGetMultiLoiterAbilityRequestMessage *request,
                               ParlexGetMultiLoiterAbilityResponseMessage *response, int *result);
    bool getMultiLoiterParam(ParlexGetMultiLoiterParamRequestMessage *request,
                             ParlexGetMultiLoiterParamResponseMessage *response, int *result);
    bool setMultiLoiterParam(ParlexSetMultiLoiterParamRequestMessage *request,
                             ParlexSetMultiLoiterParamResponseMessage *response, int *result);
    // ---- object left ----
    bool getLegacyAbility(ParlexGetObjLeftAbilityRequestMessage *request,
                          ParlexGetObjLeftAbilityResponseMessage *response, int *result);
    bool getLegacyParam(ParlexGetObjLeftParamRequestMessage *request,
                        ParlexGetObjLeftParamResponseMessage *response, int *result);
    bool setLegacyParam(ParlexSetObjLeftParamRequestMessage *request,
                        ParlexSetObjLeftParamResponseMessage *response, int *result);
    // ---- object removed ----
    bool getRemovalAbility(ParlexGetObjMovedAbilityRequestMessage *request,
                           ParlexGetObjMovedAbilityResponseMessage *response, int *result);
    bool getRemovalParam(ParlexGetObjMovedParamRequestMessage *request,
                         ParlexGetObjMovedParamResponseMessage *response, int *result);
    bool setRemovalParam(ParlexSetObjMovedParamRequestMessage *request,
                         ParlexSetObjMovedParamResponseMessage *response, int *result);
    // ---- signal abnormality ----
    bool getSignalAbnormalAbility(ParlexGetSignalBadAbilityRequestMessage *request,
                                  ParlexGetSignalBadAbilityResponseMessage *response, int *result);
    bool getSignalAbnormalParam(ParlexGetSignalBadParamRequestMessage *request,
                                ParlexGetSignalBadParamResponseMessage *response, int *result);
    bool setSignalAbnormalParam(ParlexSetSignalBadParamRequestMessage *request,
                                ParlexSetSignalBadParamResponseMessage *response, int *result);

    // ---- analysis libraries: returns the result code, kept as the last result code ----
    int getIntelligenceLibInfo(ParlexGetIntelligenceLibInfoRequestMessage *request,
                               ParlexGetIntelligenceLibInfoResponseMessage *response);

private:
    ZRPClientDevIntManager();
    // Sends one request; returns its code and logs a failure under the operation's name.
    int send(const char *operation, ParlexRequestMessage *request, ParlexResponseMessage *response);
    bool rule(const char *operation, ParlexRequestMessage *request, ParlexResponseMessage *response,
              int *result);
};

#include "serverlink/devparam/ZRPClientDevIntManager.h"

#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpTypes.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>

namespace dev_int_manager {

int sdkSendDevInt(ParlexRequestMessage &request, ParlexResponseMessage &response)
{
    return ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
}

void debugLogDevInt(const QString &line)
{
    qDebug().noquote() << line;
}

ZRPClientDevIntManager::Sender &devIntSender()
{
    static ZRPClientDevIntManager::Sender s = &sdkSendDevInt;
    return s;
}

ZRPClientDevIntManager::LogSink &devIntLogSink()
{
    static ZRPClientDevIntManager::LogSink s = &debugLogDevInt;
    return s;
}

} // namespace dev_int_manager

ZRPClientDevIntManager::ZRPClientDevIntManager()
    : CuZRPClientManager(nullptr)
{
}

ZRPClientDevIntManager *ZRPClientDevIntManager::instance()
{
    static ZRPClientDevIntManager *manager = new ZRPClientDevIntManager();
    return manager;
}

void ZRPClientDevIntManager::setSender(Sender sender)
{
    dev_int_manager::devIntSender() =
            sender ? std::move(sender) : Sender(&dev_int_manager::sdkSendDevInt);
}

void ZRPClientDevIntManager::setLogSink(LogSink sink)
{
    dev_int_manager::devIntLogSink() =
            sink ? std::move(sink) : LogSink(&dev_int_manager::debugLogDevInt);
}

int ZRPClientDevIntManager::send(const char *operation, ParlexRequestMessage *request,
                                 ParlexResponseMessage *response)
{
    // A missing message is the caller's fault; nothing goes out.
    const int code = request && response ? dev_int_manager::devIntSender()(*request, *response)
                                         : int(ZRP_ERR_INVALID_PARAM);
    if (code != 0)
        dev_int_manager::devIntLogSink()(
                QStringLiteral("ZRPClientDevIntManager::%1 failed! %2")
                        .arg(QLatin1String(operation),
                             ZRPErrorCodeTranslator::instance()->translate(code)));
    return code;
}

bool ZRPClientDevIntManager::rule(const char *operation, ParlexRequestMessage *request,
                                  ParlexResponseMessage *response, int *result)
{
    const int code = send(operation, request, response);
    if (result)
        *result = code;
    return code == 0;
}

int ZRPClientDevIntManager::getIntelligenceLibInfo(
        ParlexGetIntelligenceLibInfoRequestMessage *request,
        ParlexGetIntelligenceLibInfoResponseMessage *response)
{
    m_nLastErrorCode = send("getIntelligenceLibInfo", request, response);
    return m_nLastErrorCode;
}

// ---- the rule operations: one line each ----

bool ZRPClientDevIntManager::getInvadeAbility(ParlexGetInvadeAbilityRequestMessage *request,
                                              ParlexGetInvadeAbilityResponseMessage *response,
                                              int *result)
{
    return rule("getInvadeAbility", request, response, result);
}

bool ZRPClientDevIntManager::getPerimeterParam(ParlexGetPerimeterParamRequestMessage *request,
                                               ParlexGetPerimeterParamResponseMessage *response,
                                               int *result)
{
    return rule("getPerimeterParam", request, response, result);
}

bool ZRPClientDevIntManager::setPerimeterParam(ParlexSetPerimeterParamRequestMessage *request,
                                               ParlexSetPerimeterParamResponseMessage *response,
                                               int *result)
{
    return rule("setPerimeterParam", request, response, result);
}

bool ZRPClientDevIntManager::getTripwireAbility(ParlexGetTripwireAbilityRequestMessage *request,
                                                ParlexGetTripwireAbilityResponseMessage *response,
                                                int *result)
{
    return rule("getTripwireAbility", request, response, result);
}

bool ZRPClientDevIntManager::getTripwireParam(ParlexGetTripWireParamRequestMessage *request,
                                              ParlexGetTripWireParamResponseMessage *response,
                                              int *result)
{
    return rule("getTripwireParam", request, response, result);
}

bool ZRPClientDevIntManager::setTripwireParam(ParlexSetTripWireParamRequestMessage *request,
                                              ParlexSetTripWireParamResponseMessage *response,
                                              int *result)
{
    return rule("setTripwireParam", request, response, result);
}

bool ZRPClientDevIntManager::getMultiTripwireAbility(
        ParlexGetMultiTripwireAbilityRequestMessage *request,
        ParlexGetMultiTripwireAbilityResponseMessage *response, int *result)
{
    return rule("getMultiTripwireAbility", request, response, result);
}

bool ZRPClientDevIntManager::getMultiTripwireParam(
        ParlexGetMultiTripWireParamRequestMessage *request,
        ParlexGetMultiTripWireParamResponseMessage *response, int *result)
{
    return rule("getMultiTripwireParam", request, response, result);
}

bool ZRPClientDevIntManager::setMultiTripwireParam(
        ParlexSetMultiTripWireParamRequestMessage *request,
        ParlexSetMultiTripWireParamResponseMessage *response, int *result)
{
    return rule("setMultiTripwireParam", request, response, result);
}

bool ZRPClientDevIntManager::getLoiterAbility(ParlexGetLoiterAbilityRequestMessage *request,
                                              ParlexGetLoiterAbilityResponseMessage *response,
                                              int *result)
{
    return rule("getLoiterAbility", request, response, result);
}

bool ZRPClientDevIntManager::getLoiterParam(ParlexGetLoiterParamRequestMessage *request,
                                            ParlexGetLoiterParamResponseMessage *response,
                                            int *result)
{
    return rule("getLoiterParam", request, response, result);
}

bool ZRPClientDevIntManager::setLoiterParam(ParlexSetLoiterParamRequestMessage *request,
                                            ParlexSetLoiterParamResponseMessage *response,
                                            int *result)
{
    return rule("setLoiterParam", request, response, result);
}

bool ZRPClientDevIntManager::getMultiLoiterAbility(
        ParlexGetMultiLoiterAbilityRequestMessage *request,
        ParlexGetMultiLoiterAbilityResponseMessage *response, int *result)
{
    return rule("getMultiLoiterAbility", request, response, result);
}

bool ZRPClientDevIntManager::getMultiLoiterParam(ParlexGetMultiLoiterParamRequestMessage *request,
                                                 ParlexGetMultiLoiterParamResponseMessage *response,
                                                 int *result)
{
    return rule("getMultiLoiterParam", request, response, result);
}

bool ZRPClientDevIntManager::setMultiLoiterParam(ParlexSetMultiLoiterParamRequestMessage *request,
                                                 ParlexSetMultiLoiterParamResponseMessage *response,
                                                 int *result)
{
    return rule("setMultiLoiterParam", request, response, result);
}

bool ZRPClientDevIntManager::getLegacyAbility(ParlexGetObjLeftAbilityRequestMessage *request,
                                              ParlexGetObjLeftAbilityResponseMessage *response,
                                              int *result)
{
    return rule("getLegacyAbility", request, response, result);
}

bool ZRPClientDevIntManager::getLegacyParam(ParlexGetObjLeftParamRequestMessage *request,
                                            ParlexGetObjLeftParamResponseMessage *response,
                                            int *result)
{
    return rule("getLegacyParam", request, response, result);
}

bool ZRPClientDevIntManager::setLegacyParam(ParlexSetObjLeftParamRequestMessage *request,
                                            ParlexSetObjLeftParamResponseMessage *response,
                                            int *result)
{
    return rule("setLegacyParam", request, response, result);
}

bool ZRPClientDevIntManager::getRemovalAbility(ParlexGetObjMovedAbilityRequestMessage *request,
                                               ParlexGetObjMovedAbilityResponseMessage *response,
                                               int *result)
{
    return rule("getRemovalAbility", request, response, result);
}

bool ZRPClientDevIntManager::getRemovalParam(ParlexGetObjMovedParamRequestMessage *request,
                                             ParlexGetObjMovedParamResponseMessage *response,
                                             int *result)
{
    return rule("getRemovalParam", request, response, result);
}

bool ZRPClientDevIntManager::setRemovalParam(ParlexSetObjMovedParamRequestMessage *request,
                                             ParlexSetObjMovedParamResponseMessage *response,
                                             int *result)
{
    return rule("setRemovalParam", request, response, result);
}

bool ZRPClientDevIntManager::getSignalAbnormalAbility(
        ParlexGetSignalBadAbilityRequestMessage *request,
        ParlexGetSignalBadAbilityResponseMessage *response, int *result)
{
    return rule("getSignalAbnormalAbility", request, response, result);
}

bool ZRPClientDevIntManager::getSignalAbnormalParam(
        ParlexGetSignalBadParamRequestMessage *request,
        ParlexGetSignalBadParamResponseMessage *response, int *result)
{
    return rule("getSignalAbnormalParam", request, response, result);
}

bool ZRPClientDevIntManager::setSignalAbnormalParam(
        ParlexSetSignalBadParamRequestMessage *request,
        ParlexSetSignalBadParamResponseMessage *response, int *result)
{
    return rule("setSignalAbnormalParam", request, response, result);
}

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
    // An answer that carries a refusal fails as a refused call does.
    const int code = request && response
            ? answerCode(dev_int_manager::devIntSender()(*request, *response), *response)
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

#define KT_DEV_INT_RULE(operation, Request, Response) \
    bool ZRPClientDevIntManager::operation(Request *request, Response *response, int *result) \
    { \
        return rule(#operation, request, response, result); \
    }

KT_DEV_INT_RULE(getInvadeAbility, ParlexGetInvadeAbilityRequestMessage,
                ParlexGetInvadeAbilityResponseMessage)
KT_DEV_INT_RULE(getPerimeterParam, ParlexGetPerimeterParamRequestMessage,
                ParlexGetPerimeterParamResponseMessage)
KT_DEV_INT_RULE(setPerimeterParam, ParlexSetPerimeterParamRequestMessage,
                ParlexSetPerimeterParamResponseMessage)
KT_DEV_INT_RULE(getTripwireAbility, ParlexGetTripwireAbilityRequestMessage,
                ParlexGetTripwireAbilityResponseMessage)
KT_DEV_INT_RULE(getTripwireParam, ParlexGetTripWireParamRequestMessage,
                ParlexGetTripWireParamResponseMessage)
KT_DEV_INT_RULE(setTripwireParam, ParlexSetTripWireParamRequestMessage,
                ParlexSetTripWireParamResponseMessage)
KT_DEV_INT_RULE(getMultiTripwireAbility, ParlexGetMultiTripwireAbilityRequestMessage,
                ParlexGetMultiTripwireAbilityResponseMessage)
KT_DEV_INT_RULE(getMultiTripwireParam, ParlexGetMultiTripWireParamRequestMessage,
                ParlexGetMultiTripWireParamResponseMessage)
KT_DEV_INT_RULE(setMultiTripwireParam, ParlexSetMultiTripWireParamRequestMessage,
                ParlexSetMultiTripWireParamResponseMessage)
KT_DEV_INT_RULE(getLoiterAbility, ParlexGetLoiterAbilityRequestMessage,
                ParlexGetLoiterAbilityResponseMessage)
KT_DEV_INT_RULE(getLoiterParam, ParlexGetLoiterParamRequestMessage,
                ParlexGetLoiterParamResponseMessage)
KT_DEV_INT_RULE(setLoiterParam, ParlexSetLoiterParamRequestMessage,
                ParlexSetLoiterParamResponseMessage)
KT_DEV_INT_RULE(getMultiLoiterAbility, ParlexGetMultiLoiterAbilityRequestMessage,
                ParlexGetMultiLoiterAbilityResponseMessage)
KT_DEV_INT_RULE(getMultiLoiterParam, ParlexGetMultiLoiterParamRequestMessage,
                ParlexGetMultiLoiterParamResponseMessage)
KT_DEV_INT_RULE(setMultiLoiterParam, ParlexSetMultiLoiterParamRequestMessage,
                ParlexSetMultiLoiterParamResponseMessage)
KT_DEV_INT_RULE(getLegacyAbility, ParlexGetObjLeftAbilityRequestMessage,
                ParlexGetObjLeftAbilityResponseMessage)
KT_DEV_INT_RULE(getLegacyParam, ParlexGetObjLeftParamRequestMessage,
                ParlexGetObjLeftParamResponseMessage)
KT_DEV_INT_RULE(setLegacyParam, ParlexSetObjLeftParamRequestMessage,
                ParlexSetObjLeftParamResponseMessage)
KT_DEV_INT_RULE(getRemovalAbility, ParlexGetObjMovedAbilityRequestMessage,
                ParlexGetObjMovedAbilityResponseMessage)
KT_DEV_INT_RULE(getRemovalParam, ParlexGetObjMovedParamRequestMessage,
                ParlexGetObjMovedParamResponseMessage)
KT_DEV_INT_RULE(setRemovalParam, ParlexSetObjMovedParamRequestMessage,
                ParlexSetObjMovedParamResponseMessage)
KT_DEV_INT_RULE(getSignalAbnormalAbility, ParlexGetSignalBadAbilityRequestMessage,
                ParlexGetSignalBadAbilityResponseMessage)
KT_DEV_INT_RULE(getSignalAbnormalParam, ParlexGetSignalBadParamRequestMessage,
                ParlexGetSignalBadParamResponseMessage)
KT_DEV_INT_RULE(setSignalAbnormalParam, ParlexSetSignalBadParamRequestMessage,
                ParlexSetSignalBadParamResponseMessage)

#undef KT_DEV_INT_RULE

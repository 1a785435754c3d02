#include "platform/server/handlers/devparam/analysis/AnalysisRuleFamily.h"

#include "platform/parlex/generated/ParlexAnalysis.h"
#include "platform/parlex/generated/ParlexMisc.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/devparam/DeviceParamService.h"
#include "platform/server/handlers/devparam/analysis/AnalysisAbilityTable.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDebug>

const char *const AnalysisRuleFamily::Family = "analysis";

namespace analysis_rule_family {

using Call = DeviceParamService::Call;
using Scope = DeviceParamService::Scope;
using Kind = AnalysisAbilityTable::Kind;

QString storedFamily(int kind)
{
    return QStringLiteral("analysis.") + QLatin1String(AnalysisAbilityTable::kindName(kind));
}

// The kind's limits for the call's camera; false with the code to answer.
bool limitsOf(Call &call, int kind, AnalysisAbilityTable::Ability &out, int *code)
{
    const QString cmuId = call.call.body.value(QStringLiteral("cmu_id")).toString();
    if (cmuId.isEmpty()) {
        *code = ZRP_ERR_INVALID_PARAM;
        return false;
    }
    if (!AnalysisAbilityTable::abilityOf(call.target.cameraType, kind, out)) {
        *code = DeviceParamService::NotSupported;
        return false;
    }
    return true;
}

// ---- abilities: every response names the members it has ----

template<class Resp>
void fillCommon(Resp &r, const AnalysisAbilityTable::Ability &a)
{
    r.use = a.use;
    r.upload_info = a.upload;
}

ST_MSGAbilityRange flagOnly(bool on)
{
    ST_MSGAbilityRange r;
    r.support = on;
    r.min = 0;
    r.max = on ? 1 : 0;
    return r;
}

// Use, upload and the shape count; sizes; target types with the limits of size and type.
template<class Resp>
void fillBaseAbility(Resp &r, const AnalysisAbilityTable::Ability &a)
{
    r.reserved1 = 0;
    fillCommon(r, a);
    r.shape_count = a.shapeCount;
}

template<class Resp>
void fillSizeAbility(Resp &r, const AnalysisAbilityTable::Ability &a)
{
    r.limit_size = flagOnly(a.limitSize);
    r.min_size = a.minSize;
    r.max_size = a.maxSize;
}

template<class Resp>
void fillTargetAbility(Resp &r, const AnalysisAbilityTable::Ability &a)
{
    r.limit_type = a.limitType;
    r.target_type = a.targetType;
    fillSizeAbility(r, a);
}

void fillAbility(ParlexGetInvadeAbilityResponseMessage &r, const AnalysisAbilityTable::Ability &a)
{
    r.ability_1 = 0;
    fillCommon(r, a);
    r.shape_count = a.shapeCount;
    fillTargetAbility(r, a);
}

void fillAbility(ParlexGetTripwireAbilityResponseMessage &r, const AnalysisAbilityTable::Ability &a)
{
    fillBaseAbility(r, a);
    fillTargetAbility(r, a);
    r.reserved4 = false;
    r.direction = a.direction;
    r.bidirectional = a.bidirectional;
}

void fillAbility(ParlexGetMultiTripwireAbilityResponseMessage &r,
                 const AnalysisAbilityTable::Ability &a)
{
    fillBaseAbility(r, a);
    fillTargetAbility(r, a);
    r.reserved4 = false;
    r.direction = a.direction;
    r.crossing_time = a.crossingTime;
}

void fillAbility(ParlexGetLoiterAbilityResponseMessage &r, const AnalysisAbilityTable::Ability &a)
{
    fillBaseAbility(r, a);
    fillTargetAbility(r, a);
    r.path_judgment = flagOnly(a.pathJudgment);
    r.stay_time = a.stayTime;
}

void fillAbility(ParlexGetMultiLoiterAbilityResponseMessage &r,
                 const AnalysisAbilityTable::Ability &a)
{
    fillBaseAbility(r, a);
    fillSizeAbility(r, a);
    r.reserved4 = false;
    r.limit_peoples = a.limitPeoples;
    r.path_judgment = flagOnly(a.pathJudgment);
    r.stay_time = a.stayTime;
    r.min_peoples = a.minPeoples;
    r.max_peoples = a.maxPeoples;
}

template<class Resp>
void fillObjectAbility(Resp &r, const AnalysisAbilityTable::Ability &a)
{
    fillBaseAbility(r, a);
    r.min_size = a.minSize;
    r.max_size = a.maxSize;
    r.stay_time = a.stayTime;
}

void fillAbility(ParlexGetObjLeftAbilityResponseMessage &r, const AnalysisAbilityTable::Ability &a)
{
    fillObjectAbility(r, a);
}

void fillAbility(ParlexGetObjMovedAbilityResponseMessage &r, const AnalysisAbilityTable::Ability &a)
{
    fillObjectAbility(r, a);
}

void fillAbility(ParlexGetSignalBadAbilityResponseMessage &r,
                 const AnalysisAbilityTable::Ability &a)
{
    r.reserved1 = 0;
    fillCommon(r, a);
}

template<class Resp>
ServerReply ability(Call &call, int kind)
{
    AnalysisAbilityTable::Ability a;
    int code = 0;
    if (!limitsOf(call, kind, a, &code))
        return ServerReply::error(code);
    Resp resp;
    fillAbility(resp, a);
    return RecordJson::reply(resp);
}

// ---- rule sets ----

// The stored set of the kind, or the default one.
template<class Info>
Info storedRules(Call &call, int kind)
{
    Info info;
    QJsonObject values;
    if (call.service.read(storedFamily(kind), call.target, values) &&
        info.parse(values.value(QStringLiteral("rules")).toObject()))
        return info;
    info = Info();
    info.flag = true;
    info.rules = AnalysisAbilityTable::defaultRules(kind);
    return info;
}

template<class Req, class Resp>
ServerReply readRules(Call &call, int kind)
{
    AnalysisAbilityTable::Ability a;
    int code = 0;
    if (!limitsOf(call, kind, a, &code))
        return ServerReply::error(code);
    Req req;
    if (!RecordJson::read(call.call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    Resp resp;
    resp.rule_parameters = storedRules<decltype(resp.rule_parameters)>(call, kind);
    return RecordJson::reply(resp);
}

template<class Req, class Resp, class Info, class Owner>
ServerReply writeRules(Call &call, int kind, Info Owner::*member)
{
    AnalysisAbilityTable::Ability a;
    int code = 0;
    if (!limitsOf(call, kind, a, &code))
        return ServerReply::error(code);
    Req req;
    if (!RecordJson::read(call.call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const Info &info = req.*member;
    QString reason;
    if (!AnalysisAbilityTable::validate(kind, a, info.rules, &reason)) {
        qInfo("platformd: %s refused: %s", qPrintable(call.call.className), qPrintable(reason));
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    }
    const QJsonObject values {{QStringLiteral("rules"), info.toJson()}};
    if (!call.service.write(storedFamily(kind), call.target, values))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    return RecordJson::reply(Resp());
}

void addOperation(DeviceParamService &service, const char *className,
                  DeviceParamService::Handler handler)
{
    service.add({QLatin1String(className), QString(), QLatin1String(AnalysisRuleFamily::Family),
                 Scope::Channel, true, std::move(handler)});
}

// The ability, read and write of one rule kind. The multi kinds travel in the single kinds'
// records, so the write names the record member of the request's single-kind base.
template<class AbilityResp, class GetReq, class GetResp, class SetReq, class SetResp, class Info,
         class Owner>
void addRuleKind(DeviceParamService &service, int kind, const char *abilityClass,
                 const char *getClass, const char *setClass, Info Owner::*record)
{
    addOperation(service, abilityClass, [kind](Call &c) { return ability<AbilityResp>(c, kind); });
    addOperation(service, getClass,
                 [kind](Call &c) { return readRules<GetReq, GetResp>(c, kind); });
    addOperation(service, setClass,
                 [kind, record](Call &c) { return writeRules<SetReq, SetResp>(c, kind, record); });
}

} // namespace analysis_rule_family

void AnalysisRuleFamily::install(DeviceParamService &service)
{
    namespace f = analysis_rule_family;
    using T = AnalysisAbilityTable;
    service.addFamily(QLatin1String(Family), [](const DeviceParamTarget &target) {
        return !target.isDevice() && AnalysisAbilityTable::hasAnalysis(target.cameraType);
    });
    f::addRuleKind<ParlexGetInvadeAbilityResponseMessage, ParlexGetPerimeterParamRequestMessage,
                   ParlexGetPerimeterParamResponseMessage, ParlexSetPerimeterParamRequestMessage,
                   ParlexSetPerimeterParamResponseMessage>(
            service, T::Perimeter, "ParlexGetInvadeAbilityRequestMessage",
            "ParlexGetPerimeterParamRequestMessage", "ParlexSetPerimeterParamRequestMessage",
            &ParlexSetPerimeterParamRequestMessage::perimeter_param_info);
    f::addRuleKind<ParlexGetTripwireAbilityResponseMessage, ParlexGetTripWireParamRequestMessage,
                   ParlexGetTripWireParamResponseMessage, ParlexSetTripWireParamRequestMessage,
                   ParlexSetTripWireParamResponseMessage>(
            service, T::TripWire, "ParlexGetTripwireAbilityRequestMessage",
            "ParlexGetTripWireParamRequestMessage", "ParlexSetTripWireParamRequestMessage",
            &ParlexSetTripWireParamRequestMessage::trip_wire_param_info);
    f::addRuleKind<
            ParlexGetMultiTripwireAbilityResponseMessage, ParlexGetMultiTripWireParamRequestMessage,
            ParlexGetMultiTripWireParamResponseMessage, ParlexSetMultiTripWireParamRequestMessage,
            ParlexSetMultiTripWireParamResponseMessage>(
            service, T::MultiTripWire, "ParlexGetMultiTripwireAbilityRequestMessage",
            "ParlexGetMultiTripWireParamRequestMessage",
            "ParlexSetMultiTripWireParamRequestMessage",
            &ParlexSetTripWireParamRequestMessage::trip_wire_param_info);
    f::addRuleKind<ParlexGetLoiterAbilityResponseMessage, ParlexGetLoiterParamRequestMessage,
                   ParlexGetLoiterParamResponseMessage, ParlexSetLoiterParamRequestMessage,
                   ParlexSetLoiterParamResponseMessage>(
            service, T::Loiter, "ParlexGetLoiterAbilityRequestMessage",
            "ParlexGetLoiterParamRequestMessage", "ParlexSetLoiterParamRequestMessage",
            &ParlexSetLoiterParamRequestMessage::loiter_param_info);
    f::addRuleKind<
            ParlexGetMultiLoiterAbilityResponseMessage, ParlexGetMultiLoiterParamRequestMessage,
            ParlexGetMultiLoiterParamResponseMessage, ParlexSetMultiLoiterParamRequestMessage,
            ParlexSetMultiLoiterParamResponseMessage>(
            service, T::MultiLoiter, "ParlexGetMultiLoiterAbilityRequestMessage",
            "ParlexGetMultiLoiterParamRequestMessage", "ParlexSetMultiLoiterParamRequestMessage",
            &ParlexSetLoiterParamRequestMessage::loiter_param_info);
    f::addRuleKind<ParlexGetObjLeftAbilityResponseMessage, ParlexGetObjLeftParamRequestMessage,
                   ParlexGetObjLeftParamResponseMessage, ParlexSetObjLeftParamRequestMessage,
                   ParlexSetObjLeftParamResponseMessage>(
            service, T::ObjectLeft, "ParlexGetObjLeftAbilityRequestMessage",
            "ParlexGetObjLeftParamRequestMessage", "ParlexSetObjLeftParamRequestMessage",
            &ParlexSetObjLeftParamRequestMessage::obj_left_param_info);
    f::addRuleKind<ParlexGetObjMovedAbilityResponseMessage, ParlexGetObjMovedParamRequestMessage,
                   ParlexGetObjMovedParamResponseMessage, ParlexSetObjMovedParamRequestMessage,
                   ParlexSetObjMovedParamResponseMessage>(
            service, T::ObjectRemoved, "ParlexGetObjMovedAbilityRequestMessage",
            "ParlexGetObjMovedParamRequestMessage", "ParlexSetObjMovedParamRequestMessage",
            &ParlexSetObjMovedParamRequestMessage::obj_moved_param_info);
    f::addRuleKind<ParlexGetSignalBadAbilityResponseMessage, ParlexGetSignalBadParamRequestMessage,
                   ParlexGetSignalBadParamResponseMessage, ParlexSetSignalBadParamRequestMessage,
                   ParlexSetSignalBadParamResponseMessage>(
            service, T::SignalBad, "ParlexGetSignalBadAbilityRequestMessage",
            "ParlexGetSignalBadParamRequestMessage", "ParlexSetSignalBadParamRequestMessage",
            &ParlexSetSignalBadParamRequestMessage::signal_bad_param_info);
}

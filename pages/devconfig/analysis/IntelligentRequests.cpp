#include "pages/devconfig/analysis/IntelligentRequests.h"

#include "pages/devconfig/analysis/IntelligentRecordConvert.h"
#include "serverlink/devparam/ZRPClientDevIntManager.h"

namespace intelligent_requests {

using Manager = ZRPClientDevIntManager;
using Target = IntelligentRequests::Target;

template<class Request>
void addressRequest(Request &request, const Target &target)
{
    request.setCMUID(target.cmuId);
    request.setChannelUID(target.channelUid);
}

template<class Request, class Response>
bool askAbility(bool (Manager::*op)(Request *, Response *, int *), const Target &target,
                IntelligentAnalysisAbility &out, int &error)
{
    Request request;
    addressRequest(request, target);
    Response response;
    if (!(Manager::instance()->*op)(&request, &response, &error))
        return false;
    IntelligentRecordConvert::readAbility(response, out);
    return true;
}

template<class Request, class Response>
bool askRules(bool (Manager::*op)(Request *, Response *, int *), const Target &target, bool &flag,
              std::vector<ST_MSGAnalysisRule> &rules, int &error)
{
    Request request;
    addressRequest(request, target);
    Response response;
    if (!(Manager::instance()->*op)(&request, &response, &error))
        return false;
    flag = response.rule_parameters.flag;
    rules = response.rule_parameters.rules;
    return true;
}

// The multi kinds fill their requests through the single kinds' setters.
template<class Request, class Response, class Info, class Owner>
bool sendRules(bool (Manager::*op)(Request *, Response *, int *),
               void (Owner::*setter)(const Info &), const Target &target, bool flag,
               const std::vector<ST_MSGAnalysisRule> &rules, int &error)
{
    Request request;
    addressRequest(request, target);
    Info info;
    info.flag = flag;
    info.rules = rules;
    (request.*setter)(info);
    Response response;
    return (Manager::instance()->*op)(&request, &response, &error);
}

struct RuleTypeRequests
{
    bool (*ability)(const Target &, IntelligentAnalysisAbility &, int &);
    bool (*read)(const Target &, bool &, std::vector<ST_MSGAnalysisRule> &, int &);
    bool (*write)(const Target &, bool, const std::vector<ST_MSGAnalysisRule> &, int &);
};

const RuleTypeRequests kRuleTypeRequests[IntelligentRecordConvert::TypeCount] = {
        {[](const Target &t, IntelligentAnalysisAbility &a, int &e) {
             return askAbility(&Manager::getInvadeAbility, t, a, e);
         },
         [](const Target &t, bool &f, std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return askRules(&Manager::getPerimeterParam, t, f, r, e);
         },
         [](const Target &t, bool f, const std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return sendRules(&Manager::setPerimeterParam,
                              &ParlexSetPerimeterParamRequestMessage::setPerimeterParamInfo, t, f,
                              r, e);
         }},
        {[](const Target &t, IntelligentAnalysisAbility &a, int &e) {
             return askAbility(&Manager::getTripwireAbility, t, a, e);
         },
         [](const Target &t, bool &f, std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return askRules(&Manager::getTripwireParam, t, f, r, e);
         },
         [](const Target &t, bool f, const std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return sendRules(&Manager::setTripwireParam,
                              &ParlexSetTripWireParamRequestMessage::setTripWireParamInfo, t, f, r,
                              e);
         }},
        {[](const Target &t, IntelligentAnalysisAbility &a, int &e) {
             return askAbility(&Manager::getMultiTripwireAbility, t, a, e);
         },
         [](const Target &t, bool &f, std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return askRules(&Manager::getMultiTripwireParam, t, f, r, e);
         },
         [](const Target &t, bool f, const std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return sendRules(&Manager::setMultiTripwireParam,
                              &ParlexSetMultiTripWireParamRequestMessage::setTripWireParamInfo, t,
                              f, r, e);
         }},
        {[](const Target &t, IntelligentAnalysisAbility &a, int &e) {
             return askAbility(&Manager::getLoiterAbility, t, a, e);
         },
         [](const Target &t, bool &f, std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return askRules(&Manager::getLoiterParam, t, f, r, e);
         },
         [](const Target &t, bool f, const std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return sendRules(&Manager::setLoiterParam,
                              &ParlexSetLoiterParamRequestMessage::setLoiterParamInfo, t, f, r, e);
         }},
        {[](const Target &t, IntelligentAnalysisAbility &a, int &e) {
             return askAbility(&Manager::getMultiLoiterAbility, t, a, e);
         },
         [](const Target &t, bool &f, std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return askRules(&Manager::getMultiLoiterParam, t, f, r, e);
         },
         [](const Target &t, bool f, const std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return sendRules(&Manager::setMultiLoiterParam,
                              &ParlexSetMultiLoiterParamRequestMessage::setLoiterParamInfo, t, f, r,
                              e);
         }},
        {[](const Target &t, IntelligentAnalysisAbility &a, int &e) {
             return askAbility(&Manager::getLegacyAbility, t, a, e);
         },
         [](const Target &t, bool &f, std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return askRules(&Manager::getLegacyParam, t, f, r, e);
         },
         [](const Target &t, bool f, const std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return sendRules(&Manager::setLegacyParam,
                              &ParlexSetObjLeftParamRequestMessage::setObjLeftParamInfo, t, f, r,
                              e);
         }},
        {[](const Target &t, IntelligentAnalysisAbility &a, int &e) {
             return askAbility(&Manager::getRemovalAbility, t, a, e);
         },
         [](const Target &t, bool &f, std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return askRules(&Manager::getRemovalParam, t, f, r, e);
         },
         [](const Target &t, bool f, const std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return sendRules(&Manager::setRemovalParam,
                              &ParlexSetObjMovedParamRequestMessage::setObjMovedParamInfo, t, f, r,
                              e);
         }},
        {[](const Target &t, IntelligentAnalysisAbility &a, int &e) {
             return askAbility(&Manager::getSignalAbnormalAbility, t, a, e);
         },
         [](const Target &t, bool &f, std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return askRules(&Manager::getSignalAbnormalParam, t, f, r, e);
         },
         [](const Target &t, bool f, const std::vector<ST_MSGAnalysisRule> &r, int &e) {
             return sendRules(&Manager::setSignalAbnormalParam,
                              &ParlexSetSignalBadParamRequestMessage::setSignalBadParamInfo, t, f,
                              r, e);
         }},
};

} // namespace intelligent_requests

bool IntelligentRequests::ability(int ruleType, const Target &target,
                                  IntelligentAnalysisAbility &out, int &error)
{
    if (!IntelligentRecordConvert::isValidType(ruleType)) {
        error = UnknownType;
        return false;
    }
    return intelligent_requests::kRuleTypeRequests[ruleType].ability(target, out, error);
}

bool IntelligentRequests::readRules(int ruleType, const Target &target, bool &flag,
                                    std::vector<ST_MSGAnalysisRule> &rules, int &error)
{
    if (!IntelligentRecordConvert::isValidType(ruleType)) {
        error = UnknownType;
        return false;
    }
    return intelligent_requests::kRuleTypeRequests[ruleType].read(target, flag, rules, error);
}

bool IntelligentRequests::writeRules(int ruleType, const Target &target, bool flag,
                                     const std::vector<ST_MSGAnalysisRule> &rules, int &error)
{
    if (!IntelligentRecordConvert::isValidType(ruleType)) {
        error = UnknownType;
        return false;
    }
    return intelligent_requests::kRuleTypeRequests[ruleType].write(target, flag, rules, error);
}

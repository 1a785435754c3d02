#include "platform/server/handlers/devconfig/IntelligenceLibHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/CameraParamTarget.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/devparam/analysis/AnalysisAbilityTable.h"
#include "platform/zrp/ZrpTypes.h"

namespace {

ParlexIntelligenceLib intelligenceLib(int id, const char *name, const char *version)
{
    ParlexIntelligenceLib lib;
    lib.id = id;
    lib.name = name;
    lib.version = version;
    lib.enabled = 1;
    return lib;
}

ServerReply intelligenceLibInfo(PlatformServer &server, const ServerCall &call)
{
    ParlexGetIntelligenceLibInfoRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    CameraParamTarget target;
    int code = 0;
    if (!target.resolve(server, call, req, &code))
        return ServerReply::error(code);
    ParlexGetIntelligenceLibInfoResponseMessage resp;
    if (!IntelligenceLibHandlers::librariesOf(target.deviceType, resp.library_list))
        return ServerReply::error(IntelligenceLibHandlers::NotSupported);
    resp.entry_flag = 1;
    resp.int_1 = static_cast<int>(resp.library_list.size());
    resp.int_2 = 0;
    return RecordJson::reply(resp);
}

} // namespace

bool IntelligenceLibHandlers::librariesOf(int deviceType, std::vector<ParlexIntelligenceLib> &out)
{
    out.clear();
    if (deviceType == PARLEX_DEVICE_FACE_BOX) {
        // A face box is configured through its face algorithm only.
        out.push_back(intelligenceLib(11, "face-algorithm", "5.0.1"));
        return true;
    }
    // A camera offers exactly the rule kinds it has an ability for.
    AnalysisAbilityTable::Ability ability;
    for (int kind = 0; kind < AnalysisAbilityTable::KindCount; ++kind)
        if (AnalysisAbilityTable::abilityOf(deviceType, kind, ability))
            out.push_back(intelligenceLib(kind + 1, AnalysisAbilityTable::kindName(kind), "1.4.2"));
    return !out.empty();
}

void IntelligenceLibHandlers::install(PlatformServer &server)
{
    PlatformServer *s = &server;
    server.router().add(QStringLiteral("ParlexGetIntelligenceLibInfoRequestMessage"),
                        [s](const ServerCall &c) { return intelligenceLibInfo(*s, c); });
}

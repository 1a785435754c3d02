#include "platform/server/handlers/devconfig/IntelligenceLibHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/CameraParamTarget.h"
#include "platform/server/handlers/RecordJson.h"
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
    switch (deviceType) {
    case PARLEX_DEVICE_FACE_CAPTURE_CAMERA:
        out.push_back(intelligenceLib(1, "face-capture", "2.3.0"));
        out.push_back(intelligenceLib(2, "perimeter", "1.4.2"));
        return true;
    case PARLEX_DEVICE_PLATE_CAMERA:
        out.push_back(intelligenceLib(3, "plate-recognition", "3.1.0"));
        out.push_back(intelligenceLib(2, "perimeter", "1.4.2"));
        return true;
    case PARLEX_DEVICE_FACE_BOX:
        // A face box is configured through its face algorithm only.
        out.push_back(intelligenceLib(11, "face-algorithm", "5.0.1"));
        return true;
    default:
        return false;
    }
}

void IntelligenceLibHandlers::install(PlatformServer &server)
{
    PlatformServer *s = &server;
    server.router().add(QStringLiteral("ParlexGetIntelligenceLibInfoRequestMessage"),
                        [s](const ServerCall &c) { return intelligenceLibInfo(*s, c); });
}

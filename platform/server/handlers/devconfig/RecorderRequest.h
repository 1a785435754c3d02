#pragma once
// The first steps of every recorder request (record policies, disks): read the request from
// the call and resolve the recorder it names (the channel by uid, else the device by id); a
// device that is no recorder, or a recorder that offers no recorder pages, answers -13.

#include "platform/server/core/RequestRouter.h"
#include "platform/server/handlers/CameraParamTarget.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/zrp/ZrpTypes.h"

#include <QJsonObject>

class PlatformServer;

namespace recorder_request {

constexpr int NotSupported = -13;

bool isRecorder(const QJsonObject &device);
// False for a recorder whose base parameters report no recorder pages (capability 9999).
bool offersRecorderPages(const QJsonObject &device);

// False with `refusal` set when the call is not a request of that class or names no recorder
// the caller may reach.
template<typename Request>
bool open(PlatformServer &server, const ServerCall &call, Request &request,
          CameraParamTarget &target, ServerReply &refusal)
{
    if (!RecordJson::read(call.body, request)) {
        refusal = ServerReply::error(ZRP_ERR_INVALID_PARAM);
        return false;
    }
    int code = 0;
    if (!target.resolve(server, call, request, &code)) {
        refusal = ServerReply::error(code);
        return false;
    }
    if (!isRecorder(target.device) || !offersRecorderPages(target.device)) {
        refusal = ServerReply::error(NotSupported);
        return false;
    }
    return true;
}

} // namespace recorder_request

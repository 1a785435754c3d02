#include "platform/server/handlers/facepreview/FaceBoxParamHandlers.h"

#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/CameraParamHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

namespace face_box_param_handlers {

const QString kFaceBoxKind = QStringLiteral("FaceBoxAnithmeticParam");

// The face box a request names (by its device information, else the request's device id):
// 0 and the device id, or the refusal.
int faceBoxOf(PlatformServer &server, const ServerCall &call,
              const ParlexDeviceParamRequestMessage &req, const ST_MsgChannelUidInfo &info,
              int &deviceId)
{
    deviceId = info.device_id > 0 ? info.device_id : req.device_id;
    if (deviceId <= 0)
        return ZRP_ERR_INVALID_PARAM;
    QJsonObject device;
    if (!server.store().get(store_kinds::kDevice, deviceId, device))
        return ZRP_ERR_NO_DATA;
    if (!CallerScope(server, *call.session).coversDeviceId(deviceId))
        return ZRP_ERR_NO_PRIVILEGE;
    if (device.value(QStringLiteral("device_type_id")).toInt() !=
        FaceBoxParamHandlers::kFaceBoxType)
        return CameraParamHandlers::NotSupported;
    return 0;
}

bool inRange(float v)
{
    return v >= 0.0f && v <= 1.0f;
}

ServerReply getFaceBox(PlatformServer &server, const ServerCall &call)
{
    ParlexGetFaceBoxAnithmeticParamsRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    int deviceId = 0;
    if (const int rc = faceBoxOf(server, call, req, req.device_info, deviceId))
        return ServerReply::error(rc);
    QJsonObject stored;
    ParlexGetFaceBoxAnithmeticParamsResponseMessage resp;
    resp.confidence = FaceBoxParamHandlers::kDefaultValue;
    resp.quality = FaceBoxParamHandlers::kDefaultValue;
    if (server.store().get(kFaceBoxKind, deviceId, stored)) {
        resp.confidence =
                float(stored.value(QStringLiteral("confidence")).toDouble(resp.confidence));
        resp.quality = float(stored.value(QStringLiteral("quality")).toDouble(resp.quality));
    }
    return RecordJson::reply(resp);
}

ServerReply setFaceBox(PlatformServer &server, const ServerCall &call)
{
    ParlexSetFaceBoxAnithmeticParamsRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    int deviceId = 0;
    if (const int rc = faceBoxOf(server, call, req, req.device_info, deviceId))
        return ServerReply::error(rc);
    if (!inRange(req.confidence) || !inRange(req.quality))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QJsonObject record {{QStringLiteral("id"), deviceId},
                              {QStringLiteral("confidence"), double(req.confidence)},
                              {QStringLiteral("quality"), double(req.quality)}};
    if (!server.store().put(kFaceBoxKind, deviceId, record))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexSetFaceBoxAnithmeticParamsResponseMessage());
}

} // namespace face_box_param_handlers

void FaceBoxParamHandlers::install(PlatformServer &server)
{
    using namespace face_box_param_handlers;
    PlatformServer *s = &server;
    server.router().add(QStringLiteral("ParlexGetFaceBoxAnithmeticParamsRequestMessage"),
                        [s](const ServerCall &c) { return getFaceBox(*s, c); });
    server.router().add(QStringLiteral("ParlexSetFaceBoxAnithmeticParamsRequestMessage"),
                        [s](const ServerCall &c) { return setFaceBox(*s, c); });
}

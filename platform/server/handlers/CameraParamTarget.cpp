#include "platform/server/handlers/CameraParamTarget.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexCore.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

bool CameraParamTarget::resolve(PlatformServer &server, const ServerCall &call,
                                const ParlexDeviceParamRequestMessage &request, int *code)
{
    using namespace store_kinds;
    ServerStore &store = server.store();
    const QString uid = QString::fromStdString(request.getChannelUID());
    const QString deviceUid = QString::fromStdString(request.getDeviceUID());
    int wantedDevice = request.device_id;
    if (uid.isEmpty() && wantedDevice <= 0 && !deviceUid.isEmpty()) {
        for (const QJsonObject &d : store.all(kDevice))
            if (d.value(QStringLiteral("device_uid")).toString() == deviceUid)
                wantedDevice = d.value(QStringLiteral("id")).toInt();
    }
    if (uid.isEmpty() && wantedDevice <= 0) {
        *code = ZRP_ERR_INVALID_PARAM;
        return false;
    }
    bool found = false;
    for (const QJsonObject &c : store.all(kChannel)) {
        const bool match = !uid.isEmpty()
                ? c.value(QStringLiteral("channel_uid")).toString() == uid
                : c.value(QStringLiteral("device_id")).toInt() == wantedDevice;
        if (match) {
            channel = c;
            found = true;
            break;
        }
    }
    if (!found) {
        *code = ZRP_ERR_NO_DATA;
        return false;
    }
    channelId = channel.value(QStringLiteral("id")).toInt();
    channelUid = channel.value(QStringLiteral("channel_uid")).toString();
    if (!CallerScope(server, *call.session).coversChannelId(channelId)) {
        *code = ZRP_ERR_NO_PRIVILEGE;
        return false;
    }
    deviceId = channel.value(QStringLiteral("device_id")).toInt();
    store.get(kDevice, deviceId, device);
    deviceType = device.value(QStringLiteral("device_type_id")).toInt();
    if (deviceType == PARLEX_DEVICE_NVR || deviceType == PARLEX_DEVICE_DVR ||
        deviceType == PARLEX_DEVICE_HYBRID_RECORDER)
        deviceType = channel.value(QStringLiteral("channel_type_id")).toInt();
    return true;
}

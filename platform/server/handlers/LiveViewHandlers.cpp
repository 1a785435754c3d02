#include "platform/server/handlers/LiveViewHandlers.h"

#include "platform/mediasynth/MediaSynthClip.h"
#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <cmath>

namespace {

using namespace store_kinds;

constexpr float kRoomCelsius = 22.0f;
constexpr float kBodyRiseCelsius = 14.5f;

ServerReply pointTemperature(PlatformServer &server, const ServerCall &call)
{
    ParlexGetThermalPointTemperatureRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QString uid = QString::fromStdString(req.getChannelUID());
    if (uid.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject channel;
    bool found = false;
    for (const QJsonObject &c : server.store().all(kChannel)) {
        if (c.value(QStringLiteral("channel_uid")).toString() == uid) {
            channel = c;
            found = true;
            break;
        }
    }
    if (!found)
        return ServerReply::error(ZRP_ERR_NO_DATA);
    const CallerScope scope(server, *call.session);
    if (!scope.coversChannelId(channel.value(QStringLiteral("id")).toInt()))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    QJsonObject device;
    if (!server.store().get(kDevice, channel.value(QStringLiteral("device_id")).toInt(), device))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    // Only thermal cameras measure temperatures.
    if (device.value(QStringLiteral("device_type_id")).toInt() != PARLEX_DEVICE_THERMAL_CAMERA)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    int width = 0;
    int height = 0;
    MediaSynthClip::sizeForStream(1, &width, &height);
    if (req.x < 0 || req.y < 0 || req.x >= width || req.y >= height)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ParlexGetThermalPointTemperatureResponseMessage resp;
    resp.temperature_value = LiveViewHandlers::fieldTemperature(req.x, req.y, width, height);
    resp.unit = 0;
    return RecordJson::reply(resp);
}

} // namespace

float LiveViewHandlers::fieldTemperature(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return kRoomCelsius;
    const float dx = (float(x) - width / 2.0f) / (width / 6.0f);
    const float dy = (float(y) - height / 2.0f) / (height / 4.0f);
    const float warm = std::exp(-(dx * dx + dy * dy) / 2.0f);
    // One decimal, as a sensor reports it.
    return std::round((kRoomCelsius + kBodyRiseCelsius * warm) * 10.0f) / 10.0f;
}

void LiveViewHandlers::install(PlatformServer &server)
{
    PlatformServer *s = &server;
    server.router().add(QStringLiteral("ParlexGetThermalPointTemperatureRequestMessage"),
                        [s](const ServerCall &c) { return pointTemperature(*s, c); });
}

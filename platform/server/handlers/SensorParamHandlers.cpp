#include "platform/server/handlers/SensorParamHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

namespace sensor_param_handlers {

using namespace store_kinds;

const QString kSensorParam = QStringLiteral("SensorParam");

// Scheme index and sensor mode a camera reports with its image settings.
constexpr int kSchemeIndex = 0;
constexpr int kSensorMode = 1;

// The channel a request names by uid; its id, else 0 with the error code set. The caller's
// role must cover the channel.
int channelOf(PlatformServer &server, const ServerCall &call,
              const ParlexDeviceParamRequestMessage &req, QJsonObject &channel, int *code)
{
    const QString uid = QString::fromStdString(req.getChannelUID());
    if (uid.isEmpty()) {
        *code = ZRP_ERR_INVALID_PARAM;
        return 0;
    }
    for (const QJsonObject &c : server.store().all(kChannel)) {
        if (c.value(QStringLiteral("channel_uid")).toString() != uid)
            continue;
        const int id = c.value(QStringLiteral("id")).toInt();
        if (!CallerScope(server, *call.session).coversChannelId(id)) {
            *code = ZRP_ERR_NO_PRIVILEGE;
            return 0;
        }
        channel = c;
        return id;
    }
    *code = ZRP_ERR_NO_DATA;
    return 0;
}

int deviceTypeOf(PlatformServer &server, const QJsonObject &channel)
{
    QJsonObject device;
    if (!server.store().get(kDevice, channel.value(QStringLiteral("device_id")).toInt(), device))
        return 0;
    return device.value(QStringLiteral("device_type_id")).toInt();
}

ServerReply getSensorParam(PlatformServer &server, const ServerCall &call)
{
    ParlexGetSensorParamRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject channel;
    int code = 0;
    const int id = channelOf(server, call, req, channel, &code);
    if (id <= 0)
        return ServerReply::error(code);
    QJsonObject stored;
    server.store().get(kSensorParam, id, stored);
    ParlexGetSensorParamResponseMessage resp;
    resp.image = SensorParamHandlers::imageOf(stored, deviceTypeOf(server, channel));
    resp.scheme_index = kSchemeIndex;
    resp.sensor_mode = kSensorMode;
    return RecordJson::reply(resp);
}

ServerReply setSensorParam(PlatformServer &server, const ServerCall &call)
{
    ParlexSetSensorParamRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject channel;
    int code = 0;
    const int id = channelOf(server, call, req, channel, &code);
    if (id <= 0)
        return ServerReply::error(code);
    const int maximum = SensorParamHandlers::rangeMaximum(deviceTypeOf(server, channel));
    const ParlexImageParam &image = req.image_param;
    const int values[] = {image.get_brightness_value(), image.get_saturation_value(),
                          image.get_contrast_value(), image.get_fourth_value()};
    for (int value : values)
        if (value < 0 || value > maximum)
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject stored;
    stored.insert(QStringLiteral("brightness"), values[0]);
    stored.insert(QStringLiteral("saturation"), values[1]);
    stored.insert(QStringLiteral("contrast"), values[2]);
    stored.insert(QStringLiteral("sharpness"), values[3]);
    if (!server.store().put(kSensorParam, id, stored))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    return RecordJson::reply(ParlexSetSensorParamResponseMessage());
}

} // namespace sensor_param_handlers

int SensorParamHandlers::rangeMaximum(int deviceType)
{
    return deviceType == PARLEX_DEVICE_THERMAL_CAMERA ? 255 : 100;
}

ParlexImageParam SensorParamHandlers::imageOf(const QJsonObject &stored, int deviceType)
{
    const int maximum = rangeMaximum(deviceType);
    const int middle = (maximum + 1) / 2;
    auto value = [&](const char *name) { return stored.value(QLatin1String(name)).toInt(middle); };
    ParlexImageParam image;
    image.set_brightness_value(value("brightness"));
    image.set_brightness_minimum(0);
    image.set_brightness_maximum(maximum);
    image.set_saturation_value(value("saturation"));
    image.set_saturation_minimum(0);
    image.set_saturation_maximum(maximum);
    image.set_contrast_value(value("contrast"));
    image.set_contrast_minimum(0);
    image.set_contrast_maximum(maximum);
    image.set_fourth_value(value("sharpness"));
    image.set_fourth_minimum(0);
    image.set_fourth_maximum(maximum);
    return image;
}

void SensorParamHandlers::install(PlatformServer &server)
{
    using namespace sensor_param_handlers;
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexGetSensorParamRequestMessage"),
          [s](const ServerCall &c) { return getSensorParam(*s, c); });
    r.add(QStringLiteral("ParlexSetSensorParamRequestMessage"),
          [s](const ServerCall &c) { return setSensorParam(*s, c); });
}

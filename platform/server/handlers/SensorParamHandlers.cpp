#include "platform/server/handlers/SensorParamHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/devparam/DeviceParamService.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

namespace sensor_param_handlers {

using namespace store_kinds;

const QString kSensorParam = QStringLiteral("SensorParam");

// Scheme index and sensor mode a camera reports with its image settings.
constexpr int kSchemeIndex = 0;
constexpr int kSensorMode = 1;

ServerReply getSensorParam(DeviceParamService::Call &call)
{
    ParlexGetSensorParamRequestMessage req;
    if (!RecordJson::read(call.call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject stored;
    call.server.store().get(kSensorParam, call.target.channelId, stored);
    ParlexGetSensorParamResponseMessage resp;
    resp.image = SensorParamHandlers::imageOf(stored, call.target.deviceType);
    resp.scheme_index = kSchemeIndex;
    resp.sensor_mode = kSensorMode;
    return RecordJson::reply(resp);
}

ServerReply setSensorParam(DeviceParamService::Call &call)
{
    ParlexSetSensorParamRequestMessage req;
    if (!RecordJson::read(call.call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int id = call.target.channelId;
    const int maximum = SensorParamHandlers::rangeMaximum(call.target.deviceType);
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
    if (!call.server.store().put(kSensorParam, id, stored))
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
    using Scope = DeviceParamService::Scope;
    DeviceParamService &service = DeviceParamService::of(server);
    service.add({QStringLiteral("ParlexGetSensorParamRequestMessage"),
                 QStringLiteral("get_sensor_param"), QString(), Scope::Channel, true,
                 getSensorParam});
    service.add({QStringLiteral("ParlexSetSensorParamRequestMessage"),
                 QStringLiteral("set_sensor_param"), QString(), Scope::Channel, true,
                 setSensorParam});
}

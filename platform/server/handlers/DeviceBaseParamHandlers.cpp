#include "platform/server/handlers/DeviceBaseParamHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

namespace device_base_param_handlers {

using namespace store_kinds;

// Capability of a device that offers none of the recorder pages.
constexpr int kNoRecorderPages = 9999;

bool isRecorder(int type)
{
    return type == 2 || type == 5 || type == 10;
}

// The device a request names: by device uid, else by the device part of its channel uid.
bool deviceOf(PlatformServer &server, const ParlexGetDeviceBaseParamRequestMessage &req,
              QJsonObject &out)
{
    QString uid = QString::fromStdString(req.getDeviceUID());
    if (uid.isEmpty()) {
        const QString channel = QString::fromStdString(req.getChannelUID());
        uid = channel.left(channel.lastIndexOf(QLatin1Char('_')));
    }
    if (uid.isEmpty())
        return false;
    for (const QJsonObject &d : server.store().all(kDevice)) {
        if (d.value(QStringLiteral("device_uid")).toString() == uid) {
            out = d;
            return true;
        }
    }
    return false;
}

ServerReply getBaseParam(PlatformServer &server, const ServerCall &call)
{
    ParlexGetDeviceBaseParamRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject device;
    if (!deviceOf(server, req, device))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    if (device.value(QStringLiteral("device_state")).toInt() != 1)
        return ServerReply::error(PARLEX_RESULT_DEVICE_UNREACHABLE);
    QJsonObject base;
    if (!server.store().get(DeviceBaseParamHandlers::kind(),
                            device.value(QStringLiteral("id")).toInt(), base))
        base = DeviceBaseParamHandlers::defaultsFor(device);
    ParlexGetDeviceBaseParamResponseMessage resp;
    if (!RecordJson::read(base, resp))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    // The address is the device's, whatever was stored with the parameters.
    resp.ip_address = device.value(QStringLiteral("device_ip")).toString().toStdString();
    return RecordJson::reply(resp);
}

} // namespace device_base_param_handlers

const QString &DeviceBaseParamHandlers::kind()
{
    static const QString k = QStringLiteral("DeviceBaseParam");
    return k;
}

int DeviceBaseParamHandlers::alarmOutputsOfType(int type)
{
    switch (type) {
    case 2:
    case 5:
    case 10:
        return 4; // recorders
    case 4:
    case 13:
    case 14:
    case 15:
    case 16:
    case 121:
        return 2;
    case 1:
    case 6:
    case 9:
    case 11:
    case 18:
    case 104:
        return 1;
    default:
        return 0; // face boxes and other devices have none
    }
}

QJsonObject DeviceBaseParamHandlers::defaultsFor(const QJsonObject &device)
{
    using namespace device_base_param_handlers;
    const int id = device.value(QStringLiteral("id")).toInt();
    const int type = device.value(QStringLiteral("device_type_id")).toInt();
    const QString uid = device.value(QStringLiteral("device_uid")).toString();
    QString model = device.value(QStringLiteral("device_model")).toString();
    if (model.isEmpty())
        model = QStringLiteral("KT-%1").arg(type);
    return {{QStringLiteral("ip_address"), device.value(QStringLiteral("device_ip")).toString()},
            {QStringLiteral("alarm_output_count"), alarmOutputsOfType(type)},
            {QStringLiteral("capability_value"), isRecorder(type) ? 1 : kNoRecorderPages},
            {QStringLiteral("device_category"), type},
            {QStringLiteral("device_type"), type},
            {QStringLiteral("face_algorithm_version"),
             type == 21 ? QStringLiteral("FA 3.2.1") : QString()},
            {QStringLiteral("face_detection_flag"), type == 15 || type == 18 || type == 21},
            {QStringLiteral("hardware_version"), QStringLiteral("HW 1.%1").arg(type % 10)},
            {QStringLiteral("id_text"), uid},
            {QStringLiteral("product_model"), model},
            {QStringLiteral("serial_number"),
             QStringLiteral("SN%1%2")
                     .arg(type, 3, 10, QLatin1Char('0'))
                     .arg(id, 8, 10, QLatin1Char('0'))},
            {QStringLiteral("software_version"),
             QStringLiteral("V2.4.%1 build 20240115").arg(type)},
            {QStringLiteral("web_port"), 80}};
}

void DeviceBaseParamHandlers::install(PlatformServer &server)
{
    using namespace device_base_param_handlers;
    PlatformServer *s = &server;
    server.router().add(QStringLiteral("ParlexGetDeviceBaseParamRequestMessage"),
                        [s](const ServerCall &c) { return getBaseParam(*s, c); });
}

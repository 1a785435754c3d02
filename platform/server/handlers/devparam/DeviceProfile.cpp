#include "platform/server/handlers/devparam/DeviceProfile.h"

#include "platform/parlex/generated/ParlexConstants.h"

QJsonObject DeviceProfile::baseOf(const QJsonObject &device)
{
    const int id = device.value(QStringLiteral("id")).toInt();
    const int type = device.value(QStringLiteral("device_type_id")).toInt();
    QString model = device.value(QStringLiteral("device_model")).toString();
    if (model.isEmpty())
        model = modelOf(type);
    QJsonObject base {
            {QStringLiteral("device_type"), type},
            {QStringLiteral("ip_address"), device.value(QStringLiteral("device_ip")).toString()},
            {QStringLiteral("id_text"), device.value(QStringLiteral("device_uid")).toString()},
            {QStringLiteral("product_model"), model},
            {QStringLiteral("hardware_version"), QStringLiteral("HW 1.%1").arg(type % 10)},
            {QStringLiteral("software_version"),
             QStringLiteral("V2.%1.%2 build 2024%3")
                     .arg(type / 10)
                     .arg(type % 10)
                     .arg(100 + id % 1200, 4, 10, QLatin1Char('0'))},
            {QStringLiteral("serial_number"),
             QStringLiteral("KT%1S%2")
                     .arg(type, 3, 10, QLatin1Char('0'))
                     .arg(id, 8, 10, QLatin1Char('0'))},
            {QStringLiteral("web_port"), DefaultWebPort},
            {QStringLiteral("device_category"), categoryOf(type)},
            {QStringLiteral("face_detection_flag"), detectsFaces(type)},
            {QStringLiteral("capability_value"), capabilityOfDevice(device)},
            {QStringLiteral("alarm_output_count"), alarmOutputsOf(type)},
    };
    if (type == PARLEX_DEVICE_FACE_BOX)
        base.insert(QStringLiteral("face_algorithm_version"),
                    QStringLiteral("FA 3.1.%1").arg(id % 7));
    return base;
}

int DeviceProfile::categoryOf(int deviceType)
{
    switch (deviceType) {
    case PARLEX_DEVICE_THERMAL_CAMERA:
        return CategoryThermal;
    case PARLEX_DEVICE_TEMPERATURE_DETECTOR:
        return CategoryThermalDetector;
    case PARLEX_DEVICE_FACE_BOX:
        return CategoryFaceBox;
    default:
        return CategoryNone;
    }
}

int DeviceProfile::alarmOutputsOf(int deviceType)
{
    switch (deviceType) {
    case PARLEX_DEVICE_NVR:
    case PARLEX_DEVICE_DVR:
    case PARLEX_DEVICE_HYBRID_RECORDER:
        return 4;
    case PARLEX_DEVICE_SPEED_DOME:
    case PARLEX_DEVICE_THERMAL_CAMERA:
    case PARLEX_DEVICE_TEMPERATURE_DETECTOR:
    case PARLEX_DEVICE_FACE_CAPTURE_CAMERA:
    case PARLEX_DEVICE_PLATE_CAMERA:
    case PARLEX_DEVICE_MULTI_SENSOR_CAMERA:
        return 2;
    case PARLEX_DEVICE_IPC:
    case PARLEX_DEVICE_BOX_CAMERA:
    case PARLEX_DEVICE_BULLET_CAMERA:
    case PARLEX_DEVICE_FISHEYE_CAMERA:
    case PARLEX_DEVICE_ACCESS_TERMINAL:
    case PARLEX_DEVICE_PANORAMA_CAMERA:
        return 1;
    default:
        return 0; // face boxes and other devices have none
    }
}

bool DeviceProfile::detectsFaces(int deviceType)
{
    return deviceType == PARLEX_DEVICE_FACE_CAPTURE_CAMERA ||
            deviceType == PARLEX_DEVICE_TEMPERATURE_DETECTOR;
}

int DeviceProfile::capabilityOf(int deviceType)
{
    switch (deviceType) {
    case PARLEX_DEVICE_THERMAL_CAMERA:
        return CapabilityFixedSensorMode;
    case PARLEX_DEVICE_BOX_CAMERA: // reached through a foreign protocol: no device services
    case PARLEX_DEVICE_OTHER:
    case PARLEX_DEVICE_PANORAMA_CAMERA:
    case PARLEX_DEVICE_MULTI_SENSOR_CAMERA:
        return CapabilityNoServices;
    default:
        return CapabilityNone;
    }
}

int DeviceProfile::capabilityOfDevice(const QJsonObject &device)
{
    const int type = device.value(QStringLiteral("device_type_id")).toInt();
    const bool recorder = type == PARLEX_DEVICE_NVR || type == PARLEX_DEVICE_DVR ||
            type == PARLEX_DEVICE_HYBRID_RECORDER;
    if (recorder && device.value(QStringLiteral("access_protocol")).toInt() != 0)
        return CapabilityNoServices;
    return capabilityOf(type);
}

bool DeviceProfile::upgradable(int deviceType)
{
    return capabilityOf(deviceType) != CapabilityNoServices;
}

QString DeviceProfile::modelOf(int deviceType)
{
    return QStringLiteral("KT-%1").arg(deviceType);
}

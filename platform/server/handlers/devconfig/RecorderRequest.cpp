/*
 * Decides whether a request names a recorder that serves recorder pages: the target is resolved
 * first, then its device record is tested by type and by capability.
 */
#include "platform/server/handlers/devconfig/RecorderRequest.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/server/handlers/devparam/DeviceProfile.h"

namespace recorder_request {

bool isRecorder(const QJsonObject &device)
{
    const int type = device.value(QStringLiteral("device_type_id")).toInt();
    return type == PARLEX_DEVICE_NVR || type == PARLEX_DEVICE_DVR ||
            type == PARLEX_DEVICE_HYBRID_RECORDER;
}

bool offersRecorderPages(const QJsonObject &device)
{
    return DeviceProfile::capabilityOfDevice(device) != DeviceProfile::CapabilityNoServices;
}

bool resolve(PlatformServer &server, const ServerCall &call,
             const ParlexDeviceParamRequestMessage &request, CameraParamTarget &target, int *code)
{
    if (!target.resolve(server, call, request, code))
        return false;
    // The type test comes after resolving, so a request that names no usable target keeps the code
    // set there, and -13 is left for devices that were found.
    if (!isRecorder(target.device) || !offersRecorderPages(target.device)) {
        *code = NotSupported;
        return false;
    }
    return true;
}

} // namespace recorder_request

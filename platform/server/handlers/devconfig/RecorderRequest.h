#pragma once
// The first steps of every recorder request (record policies, disks): the request read from
// the call (CameraParamCall) and the recorder it names (the channel by uid, else the device by id);
// a device that is no recorder, or a recorder that offers no recorder pages, answers -13.

#include "platform/server/core/RequestRouter.h"
#include "platform/server/handlers/CameraParamTarget.h"

#include <QJsonObject>

class PlatformServer;
class ParlexDeviceParamRequestMessage;

namespace recorder_request {

constexpr int NotSupported = -13;

bool isRecorder(const QJsonObject &device);
// False for a recorder whose base parameters report no recorder pages (capability 9999).
bool offersRecorderPages(const QJsonObject &device);

// The recorder a request names, for CameraParamCall: false with `*code` set when it names no
// recorder the caller may reach.
bool resolve(PlatformServer &server, const ServerCall &call,
             const ParlexDeviceParamRequestMessage &request, CameraParamTarget &target, int *code);

} // namespace recorder_request

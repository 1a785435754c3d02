#pragma once
// The channel and device a device-parameter request is about, for the camera configuration
// handlers: the channel by uid, else the first channel of the device it names by id or uid.
// The caller's role must cover the channel.

#include "platform/server/core/RequestRouter.h"

#include <QJsonObject>

class PlatformServer;
class ParlexDeviceParamRequestMessage;

class CameraParamTarget
{
public:
    /// False with `*code` set when there is no such channel or the caller's role does not
    /// cover it.
    bool resolve(PlatformServer &server, const ServerCall &call,
                 const ParlexDeviceParamRequestMessage &request, int *code);

    QJsonObject channel;
    QJsonObject device;
    int channelId = 0;
    int deviceId = 0;
    /// The device's type; for a recorder's channel the channel's own camera type.
    int deviceType = 0;
    QString channelUid;
};

#pragma once
// Image settings of a camera for the live view's picture panel: "get_sensor_param" answers the
// brightness, saturation, contrast and sharpness of a channel with their ranges and the two
// mode integers; "set_sensor_param" stores the four values for the next read.

#include <QJsonObject>

class PlatformServer;
class ParlexImageParam;

class SensorParamHandlers
{
public:
    static void install(PlatformServer &server);

    /// Upper end of the value ranges of a device type (255 for thermal cameras, else 100).
    static int rangeMaximum(int deviceType);
    /// The image record of a channel: the stored values over the defaults (half range).
    static ParlexImageParam imageOf(const QJsonObject &stored, int deviceType);
};

#pragma once
// The image (sensor) settings of a camera: "get_sensor_param" answers, for the current scheme
// (-1) or one of the four schemes 0..3, the scheme index, the sensor mode and the ten records
// (choices with their allowed values, ranges with their bounds; -1 where the camera has no IR
// control, pseudo colour or FFC); "set_sensor_param" applies one record by its kind (1 to 8,
// 10, 11) to the request's scheme, or, with the header only, the sensor mode and the current
// scheme; a value outside its list or range is refused and nothing is stored.
// "restore_sensor_param" returns the channel to its type's settings. The live view's picture
// panel uses the image record (kind 2) alone.

#include "platform/parlex/generated/ParlexDevparams.h"

#include <QJsonObject>

class PlatformServer;

class SensorParamHandlers
{
public:
    static void install(PlatformServer &server);

    /// Upper end of the image value ranges of a device type (255 for thermal cameras, else 100).
    static int rangeMaximum(int deviceType);
    /// Thermal cameras have pseudo colour and FFC control.
    static bool isThermal(int deviceType);
    /// Cameras with an IR LED.
    static bool hasInfrared(int deviceType);
    /// The settings a camera of that type starts with (and returns to on a restore).
    static ParlexGetSensorParamResponseMessage defaults(int deviceType, int scheme);
    /// Whether a record of `kind` in `request` fits what `current` allows; on success the
    /// record is written into `current`.
    static bool apply(int kind, const ParlexSetSensorParamRequestMessage &request,
                      ParlexGetSensorParamResponseMessage &current);
};

#pragma once
// The thermometry settings of the simulated thermal cameras (device types 13 and 14), per
// channel: the ability ("get_thermal_ability": measuring ranges in the channel's current
// unit, dimming modes, raw-data upload intervals, mix-stream modes, rule limits), the base
// parameters ("get_thermal_base_param", "set_thermal_base_param": unset fields of a set leave
// the stored values) and the measuring rules ("set_thermal_area_info", which writes the
// areas the area-information query answers, checked against the ability).
//
// Temperatures are kept in Celsius and answered in the channel's unit. Other devices answer
// -13; a set that fails a check stores nothing and answers ZRP_ERR_INVALID_PARAM.

#include <QJsonObject>
#include <QString>

class PlatformServer;

class ThermalConfigHandlers
{
public:
    static void install(PlatformServer &server);

    /// Store kind of the base parameters (per channel id, in Celsius).
    static const QString kBaseKind;
    /// What the ability's seven leading integers hold at positions 1 and 2.
    static constexpr int MaxRules = 10;
    static constexpr int MaxPoints = 12;
    /// Measuring ranges offered, in Celsius: id 1 -20 to 150, id 2 0 to 550.
    static constexpr int RangeCount = 2;
};

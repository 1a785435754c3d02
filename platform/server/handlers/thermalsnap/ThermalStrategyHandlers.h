#pragma once
// Thermal snapshot strategies, one per thermal channel (kind "ThermalStrategy", stored as
// ST_MSGThermalStrategyParamsInfo). The query lists only the channels the caller's role
// covers ("" = all of them); adding and changing need channel privilege 2 on the channel
// (administrators hold every privilege). Interval and count 1 to 10, enable 0 or 1, days 0
// (Sunday) to 6, times "hh-mm" from "00-00" to "24-00" with the begin before the end.

#include <QString>

class PlatformServer;

class ThermalStrategyHandlers
{
public:
    static void install(PlatformServer &server);

    static const QString kKind;
    /// The channel privilege that allows configuring a channel's strategy.
    static constexpr int ConfigPrivilege = 2;
};

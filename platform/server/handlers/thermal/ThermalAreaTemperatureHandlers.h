#pragma once

#include <vector>
#include <QDateTime>
#include <QJsonObject>

class ParlexThermalAreaTemperature;
class PlatformServer;

// Current temperatures of a thermal channel's measuring areas: one element per area in use,
// as the channel's stored rule groups hold them (seeded, or written by the area settings),
// with the readings the area-temperature history gives for the same moment.
class ThermalAreaTemperatureHandlers
{
public:
    static void install(PlatformServer &server);
    // The elements for the stored areas record of one channel at a moment (degrees Celsius).
    static std::vector<ParlexThermalAreaTemperature> readingsAt(const QJsonObject &areas,
                                                                const QDateTime &moment);
};

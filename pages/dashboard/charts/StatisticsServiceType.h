#pragma once

// The figure a chart page shows.
enum StatisticsServiceType {
    AlarmStatisticsOfOrgas = 1,
    AlarmStatisticsOfDevices = 2,
    OnlineStatisticsOfOrgas = 3,
    OnlineStatisticsOfDevices = 4,
    TemperatureStatisticsOfGroups = 5,
    TemperatureStatisticsOfPersons = 6,
    TrafficsStatisticsOfOrgas = 7,
    TrafficsStatisticsOfDevices = 8,
    TemperatureStatisticsOfDevGroups = 9
};

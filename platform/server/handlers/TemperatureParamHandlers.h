#pragma once
// The platform-wide temperature screening thresholds (one record, id 1): the lower alarm
// threshold, the normal range, the upper alarm threshold (degrees Celsius), the shortest
// interval between two alarms (1 to 60 s) and whether a low temperature alarms (1 off, 2 on).
// Until it is first written the get answers the platform's defaults. A set must name that
// record and keep lower < normal minimum < normal maximum < upper, each from 20 to 50 °C.

#include <QJsonObject>

class PlatformServer;

class TemperatureParamHandlers
{
public:
    static void install(PlatformServer &server);

    static constexpr int RecordId = 1;
    /// The record as stored, or the defaults when none is.
    static QJsonObject current(PlatformServer &server);
    /// The state of a measured body temperature (degrees Celsius) under the record `param`:
    /// 1 over temperature (at or above the upper threshold, which raises the alarm), 2 below
    /// the lower threshold, 3 between a threshold and the normal range, 0 within the normal
    /// range.
    static int stateOf(double celsius, const QJsonObject &param);
};

#pragma once

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexFace.h"

#include <QString>
#include <QVariant>

// The rules of the alarm pages that need no widget: which alarms have video, how alarm
// times and texts are shown, how a typed real temperature is read, and where an alarm's
// clip starts and ends. Pure functions; the pages and their tests share them.
class AlarmRules
{
public:
    static constexpr int Unset = -99999;
    // Alarm categories (type flag of the platform's alarm types).
    enum Category {
        Server = 1,
        Device = 2,
        Channel = 3,
        Comparison = 4,
        OverTemperature = 5,
        Plate = 6
    };

    // Server and device alarms of the platform's own range, video blind and plate alarms
    // have no video: only the process button.
    static bool isNoVideoAlarm(int alarmTypeCode);
    // Thermal camera (device type 13) with a temperature alarm type.
    static bool isThermalAlarm(int deviceTypeCode, int alarmTypeCode);
    // "yyyy-M-d h:m:s" as "yyyy-MM-dd HH:mm:ss"; empty when the text is no such time.
    static QString formatAlarmTime(const QString &text);

    // A real temperature typed by the operator in the display unit (1 = Fahrenheit, else
    // Celsius): a decimal number with "." and at most two decimals, converted to Celsius
    // and within the plausible range. On failure `errorKey` names the text to show.
    static bool parseRealTemperature(const QString &text, int unit, double &celsius,
                                     QString &errorKey);
    static constexpr double MinCelsius = 10.0;
    static constexpr double MaxCelsius = 60.0;

    // The similarity ring value: the percent the alarm list shows (similarityText) cut to
    // an integer; the over-temperature ring caps it at 99.
    static int ringValue(float similarity, bool capAt99);
    // The similarity as the alarm list shows it: "82%", "99.5%".
    static QString similarityText(float similarity);

    // The 30-second clip around an alarm: begin 15 s before, end 15 s after (calendar
    // seconds of the local time). False when the time is not "yyyy-MM-dd HH:mm:ss".
    static bool clipRange(const QString &alarmTime, QString &begin, QString &end);

    // Rich text of a server or device alarm; the platform's texts are escaped.
    static QString alarmInfoText(const QString &time, const QString &device,
                                 const QString &typeName);
    // Title line of a channel alarm, with the thermal details when the preset is set.
    static QString channelTitle(const ParlexAlarmMessage &alarm, const QString &deviceName,
                                const QString &typeName, bool thermalDetails);

    // The alarm record of a queued entry: an alarm is read as it is; an over-temperature
    // notification gives an alarm whose id, uid and time come from its snapshot source.
    static ParlexAlarmMessage alarmOfQueueData(const QVariant &data);

    // The operation-log note of a processed alarm: its id and where it was raised.
    static QString processedLogNote(const ParlexAlarmMessage &alarm);
    static bool isCompareNotify(const QVariant &data);
};

#pragma once

#include <QString>

// The texts the image page shows for the values of the sensor parameters: translated keys
// for modes, plain numbers for times and shutter speeds; a value outside a table has an
// empty text.
class SensorValueTexts
{
public:
    enum Table {
        SensorMode,
        Scheme,
        DayNightMode,
        AutoManual, // IR LED mode and the noise-reduction modes: 1 auto, 2 manual
        ExposureMode,
        MeterMode,
        Iris,
        Scene,
        Mirror,
        WhiteBalance,
        Shutter,
        Palette,
        FFCControl, // 0 auto, 1 manual
        SwitchHour, // 0 .. 23
        Minute // 0, 10, .. 50
    };

    static QString text(Table table, int value);
    // The translation key of a palette value 0 .. 16, else empty.
    static QString paletteKey(int value);
    // "00" .. "24", empty outside.
    static QString hourText(int hour);
    // 0, 10, .. 50 as "00" .. "50", empty for any other value.
    static QString minuteText(int minute);
    // 10, 20, 30, 40, 50 to 1 .. 5; any other value to 0.
    static int minuteToIndex(int minute);
};

/*
 * Turns numeric sensor values into display text through static lookups that hold no state. text()
 * picks the table and checks the value against that table's own range or list. Most tables give
 * translation keys to devConfigTr, palettes go through paletteKey and AppLanguageTr, and shutter
 * speeds and times are shown untranslated. The hour and minute helpers can also be called
 * directly, and minuteToIndex turns a minute into its place in a list of ten-minute steps.
 */
#include "pages/devconfig/image/SensorValueTexts.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/devconfig/DevConfigTr.h"

namespace {
// The position is the value: 0 is "1/1", 4 is "1/12.5" and 25 is "1/200000". text() checks against
// the literal 25, so a longer list needs that bound raised too.
const char *const kShutters[] = {"1/1",      "1/2",     "1/5",    "1/10",    "1/12.5",  "1/15",
                                 "1/20",     "1/25",    "1/30",   "1/50",    "1/60",    "1/100",
                                 "1/120",    "1/125",   "1/150",  "1/200",   "1/250",   "1/500",
                                 "1/1000",   "1/2000",  "1/5000", "1/10000", "1/20000", "1/50000",
                                 "1/100000", "1/200000"};
// Seventeen keys for values 0 to 16, in value order. Moving an entry would give existing values
// another name, and paletteKey holds the upper bound as a literal.
const char *const kPalettes[] = {"TK_WhiteHotThermal", "TK_BlackHotThermal",  "TK_RainbowThermal",
                                 "TK_IronbowThermal",  "TK_HSVThermal",       "TK_BoneThermal",
                                 "TK_CoolThermal",     "TK_CopperThermal",    "TK_FireHotThermal",
                                 "TK_PinkThermal",     "TK_SpringThermal",    "TK_SummerThermal",
                                 "TK_AutumnThermal",   "TK_WinterThermal",    "TK_JetThermal",
                                 "TK_FlameThermal",    "TK_RosebengalThermal"};

// Pads to at least two digits with zeros: 7 gives "07" and 24 stays "24".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

QString SensorValueTexts::paletteKey(int value)
{
    return value >= 0 && value <= 16 ? QString::fromLatin1(kPalettes[value]) : QString();
}

QString SensorValueTexts::hourText(int hour)
{
    return hour >= 0 && hour <= 24 ? twoDigits(hour) : QString();
}

QString SensorValueTexts::minuteText(int minute)
{
    // The range test is needed beside the remainder test, since -10 and 60 also divide by ten. 30
    // gives "30", while 35 gives an empty text.
    return minute >= 0 && minute <= 50 && minute % 10 == 0 ? twoDigits(minute) : QString();
}

// 40 gives 4. The result 0 stands for minute 0 as well as for a value not in the list, such as 45,
// so it can't be used to tell whether a minute is valid.
int SensorValueTexts::minuteToIndex(int minute)
{
    return minute > 0 && minute <= 50 && minute % 10 == 0 ? minute / 10 : 0;
}

QString SensorValueTexts::text(Table table, int value)
{
    switch (table) {
    case SensorMode:
        return value == 0    ? devConfigTr("TK_DebugMode")
                : value == 1 ? devConfigTr("TK_NormalMode")
                             : QString();
    case Scheme: {
        const char *const keys[] = {"TK_SchemeOne", "TK_SchemeTwo", "TK_SchemeThree",
                                    "TK_SchemeFour"};
        return value >= 0 && value <= 3 ? devConfigTr(keys[value]) : QString();
    }
    case DayNightMode: {
        const char *const keys[] = {"TK_Auto", "TK_DayMode", "TK_NightMode", "TK_Timing"};
        return value >= 0 && value <= 3 ? devConfigTr(keys[value]) : QString();
    }
    // Counts from 1, unlike the other tables with automatic and manual entries, so 0 has no text
    // here.
    case AutoManual:
        return value == 1    ? devConfigTr("TK_Auto")
                : value == 2 ? devConfigTr("TK_Manual")
                             : QString();
    case ExposureMode: {
        const char *const keys[] = {"TK_Auto", "TK_Manual", "TK_ShutterPriority"};
        return value >= 0 && value <= 2 ? devConfigTr(keys[value]) : QString();
    }
    // The values have a gap: 2 and 3 give an empty text, so this can't become an array indexed by
    // value like the tables above.
    case MeterMode:
        return value == 0    ? devConfigTr("TK_CenterPoint")
                : value == 1 ? devConfigTr("TK_CenterArea")
                : value == 4 ? devConfigTr("TK_OverallSituation")
                             : QString();
    case Iris:
        return value == 0    ? devConfigTr("TK_AllOpen")
                : value == 1 ? devConfigTr("TK_Auto")
                             : QString();
    case Scene:
        return value == 0    ? devConfigTr("TK_Indoor")
                : value == 1 ? devConfigTr("TK_Outdoor")
                             : QString();
    case Mirror:
        switch (value) {
        case 0:
            return devConfigTr("TK_Normal");
        case 1:
            return devConfigTr("TK_Horizontal");
        case 2:
            return devConfigTr("TK_Vertical");
        case 3:
            // The combined value has no key of its own and is joined from the two single texts,
            // such as "Vertical+Horizontal" in English.
            return devConfigTr("TK_Vertical") + QLatin1Char('+') + devConfigTr("TK_Horizontal");
        default:
            return QString();
        }
    case WhiteBalance:
        switch (value) {
        case 0:
            return devConfigTr("TK_Auto");
        case 1:
            return devConfigTr("TK_TungstenLamp");
        case 2:
            return devConfigTr("TK_FluorescentLamp");
        case 3:
            return devConfigTr("TK_Daylight");
        case 4:
            return devConfigTr("TK_Shadow");
        // Manual is 9, and 5 to 8 have no text.
        case 9:
            return devConfigTr("TK_Manual");
        default:
            return QString();
        }
    case Shutter:
        return value >= 0 && value <= 25 ? QString::fromLatin1(kShutters[value]) : QString();
    case Palette: {
        const QString key = paletteKey(value);
        // An unknown value stops here, so no empty key is looked up.
        return key.isEmpty() ? QString() : AppLanguageTr::text(key);
    }
    case FFCControl:
        return value == 0    ? devConfigTr("TK_Auto")
                : value == 1 ? devConfigTr("TK_Manual")
                             : QString();
    case SwitchHour:
        // Stops at 23 and therefore doesn't use hourText, which would also accept 24.
        return value >= 0 && value <= 23 ? twoDigits(value) : QString();
    case Minute:
        return minuteText(value);
    }
    // Reached only when table holds a number that is none of the enumerators. With no default case
    // above, a compiler can warn about an enumerator that was left out.
    return QString();
}

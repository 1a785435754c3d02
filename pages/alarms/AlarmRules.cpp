/*
 * Classifies alarm type codes, converts the times and temperatures that alarms carry as text, and
 * builds the lines shown for an alarm. The functions keep no results between calls and report
 * failure through what they return, false or an empty string. Times pass through two stages:
 * formatAlarmTime accepts unpadded fields and gives the padded form, and clipRange reads only that
 * padded form. Queue entries arrive as a QVariant with one of two message types, and
 * alarmOfQueueData reduces both to an alarm record.
 */
#include "pages/alarms/AlarmRules.h"

#include "app/i18n/AppLanguageTr.h"
#include "media/util/TimeConvertHelper.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "widgets/controls/CircleWidget.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {
// One pattern both writes and reads times here, so the ends clipRange returns can be parsed again
// with it.
const QString kRulesTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString rulesOneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}
} // namespace

bool AlarmRules::isNoVideoAlarm(int alarmTypeCode)
{
    // The range is half open: 1000 and 1999 have no video, 2000 is outside. 2003 and 2028 are
    // single codes beyond it.
    return alarmTypeCode == 2028 || alarmTypeCode == 2003 ||
            (alarmTypeCode >= 1000 && alarmTypeCode < 2000);
}

bool AlarmRules::isThermalAlarm(int deviceTypeCode, int alarmTypeCode)
{
    // Both codes must fit: type 2031 is thermal from device type 13 but not from another device,
    // and 2034 to 2037 fall in the gap.
    return deviceTypeCode == 13 &&
            ((alarmTypeCode >= 2030 && alarmTypeCode <= 2033) || alarmTypeCode == 2038);
}

QString AlarmRules::formatAlarmTime(const QString &text)
{
    // Single-letter fields take one or two digits, so "2024-3-5 7:4:9" becomes "2024-03-05
    // 07:04:09". An impossible date such as month 13 gives an empty string.
    const QDateTime t = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-M-d h:m:s"));
    return t.isValid() ? t.toString(kRulesTimeFormat) : QString();
}

bool AlarmRules::parseRealTemperature(const QString &text, int unit, double &celsius,
                                      QString &errorKey)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        errorKey = QStringLiteral("TK_ActTempCanNotEmpty");
        return false;
    }
    static const QRegularExpression format(QStringLiteral("^\\d{1,3}(\\.\\d{1,2})?$"));
    bool ok = false;
    // `ok` stays false when the pattern does not match, so the one test below covers both kinds of
    // failure.
    const double typed = format.match(t).hasMatch() ? t.toDouble(&ok) : 0.0;
    if (!ok) {
        errorKey = QStringLiteral("TK_InvalidTempFormat");
        return false;
    }
    // The field shows the display unit; the platform keeps Celsius.
    const double c = unit == 1 ? (typed - 32.0) / 1.8 : typed;
    // The limits are in Celsius and must be checked after the conversion: 97.7 typed as Fahrenheit
    // is 36.5 here and passes.
    if (c < MinCelsius || c > MaxCelsius) {
        errorKey = QStringLiteral("TK_InvalidTempFormat");
        return false;
    }
    // Written only on success, so a failed call leaves the caller's value alone. Rounded to two
    // decimals: 100 Fahrenheit gives 37.78.
    celsius = qRound(c * 100.0) / 100.0;
    return true;
}

int AlarmRules::ringValue(float similarity, bool capAt99)
{
    // The percent of the fraction as the alarm list shows it, cut toward zero.
    int v = CircleWidget::percentOfFraction(double(similarity));
    if (capAt99 && v >= 100)
        v = 99;
    return v;
}

QString AlarmRules::similarityText(float similarity)
{
    // Six significant digits hide the float's rounding noise: 0.82f times 100 is slightly below 82
    // but prints as "82%".
    return QString::number(double(similarity) * 100, 'g', 6) + QLatin1Char('%');
}

bool AlarmRules::clipRange(const QString &alarmTime, QString &begin, QString &end)
{
    const QDateTime at = QDateTime::fromString(alarmTime.trimmed(), kRulesTimeFormat);
    if (!at.isValid())
        return false;
    TimeConvertHelper *h = TimeConvertHelper::instance();
    // `b` is the start of the clip, so the end is b + 30, which is 15 seconds after the alarm:
    // 10:00:00 gives 09:59:45 to 10:00:15.
    const quint32 b = h->dateTimeToSeconds(at) - 15;
    QDateTime out;
    h->secondsToDateTime(b, out);
    begin = out.toString(kRulesTimeFormat);
    h->secondsToDateTime(b + 30, out);
    end = out.toString(kRulesTimeFormat);
    return true;
}

QString AlarmRules::alarmInfoText(const QString &time, const QString &device,
                                  const QString &typeName)
{
    // The three texts go in with a single arg call, so a "%2" inside a device name is not taken
    // for a placeholder.
    return QStringLiteral("<p> %1 &nbsp;&nbsp; %2 <br></br><br></br> %3</p>")
            .arg(time.toHtmlEscaped(), device.toHtmlEscaped(), typeName.toHtmlEscaped());
}

QString AlarmRules::channelTitle(const ParlexAlarmMessage &alarm, const QString &deviceName,
                                 const QString &typeName, bool thermalDetails)
{
    QString line = QString::fromStdString(alarm.get_alarm_time()) + QStringLiteral("  ") +
            deviceName + QStringLiteral("  (") + typeName + QStringLiteral(")");
    // Any preset number other than Unset brings the details, 0 included.
    if (thermalDetails && alarm.get_presetid() != Unset) {
        line += QStringLiteral("\r\n") + AppLanguageTr::text(QStringLiteral("TK_Preset")) +
                QStringLiteral(": ") + QString::number(alarm.get_presetid()) +
                QStringLiteral("  ") + AppLanguageTr::text(QStringLiteral("TK_AlarmArea")) +
                QStringLiteral(": ") + QString::fromStdString(alarm.get_area_name()) +
                QStringLiteral("  \r\n") + AppLanguageTr::text(QStringLiteral("TK_AlarmTemp")) +
                QStringLiteral(": ") + rulesOneDecimal(alarm.get_temperature_threshold()) +
                QStringLiteral("  ") + AppLanguageTr::text(QStringLiteral("TK_MaxTemp")) +
                QStringLiteral(": ") + rulesOneDecimal(alarm.get_max_temperature()) +
                QStringLiteral("  ") + AppLanguageTr::text(QStringLiteral("TK_MinTemp")) +
                QStringLiteral(": ") + rulesOneDecimal(alarm.get_min_temperature());
    }
    return line;
}

bool AlarmRules::isCompareNotify(const QVariant &data)
{
    return data.userType() == qMetaTypeId<ParlexCompareNotifyMessage>();
}

ParlexAlarmMessage AlarmRules::alarmOfQueueData(const QVariant &data)
{
    if (isCompareNotify(data)) {
        const ParlexSnapTargetSource source =
                data.value<ParlexCompareNotifyMessage>().snapshot_side.get_source();
        // Only these three fields are filled; the others keep the defaults of a new alarm record.
        ParlexAlarmMessage alarm;
        alarm.set_id(source.get_alarm_id());
        alarm.set_uid(source.get_channel_uid());
        alarm.set_alarm_time(source.get_capture_time());
        return alarm;
    }
    // A variant that holds neither type and cannot be converted gives a default-constructed alarm,
    // not an error.
    return data.value<ParlexAlarmMessage>();
}

QString AlarmRules::processedLogNote(const ParlexAlarmMessage &alarm)
{
    QString source = QString::fromStdString(alarm.get_channel_name()).trimmed();
    // A channel name of blanks only counts as empty and falls back to the device name. Id 7 raised
    // at "Gate" gives "7 Gate"; with both names empty the note is just "7".
    if (source.isEmpty())
        source = QString::fromStdString(alarm.get_device_name()).trimmed();
    return source.isEmpty() ? QString::number(alarm.get_id())
                            : QStringLiteral("%1 %2").arg(alarm.get_id()).arg(source);
}

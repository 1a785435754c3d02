/*
 * Checks one edit of the thermal parameters at a time against fixed limits, the measuring range
 * and the edits it depends on. checkEdit picks the text out of the Inputs it is given, and the
 * helpers parse it and test its range, its length and the order of a low and high pair. Nothing is
 * kept between calls, so the caller must pass the current text of the related edits too. The
 * return value is the verdict; the error text is appended to in some branches and replaced in
 * others.
 */
#include "pages/devconfig/thermal/ThermalParamRules.h"

#include "app/ui/InputValidator.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/thermal/ThermalUnits.h"

#include <QStringList>

namespace thermal_param_rules {

namespace {

// Returns a reference into `in`, which must outlive its use. The empty fallback is static so that
// its reference stays valid after the return.
const EditText &textOf(Edit edit, const Inputs &in)
{
    switch (edit) {
    case Edit::Ambient:
        return in.ambient;
    case Edit::Intra:
        return in.intra;
    case Edit::Correction:
        return in.correction;
    case Edit::RegionAlarmInterval:
        return in.regionAlarmInterval;
    case Edit::ManualMin:
        return in.manualMin;
    case Edit::ManualMax:
        return in.manualMax;
    case Edit::GreaterValue:
        return in.greaterValue;
    case Edit::LessValue:
        return in.lessValue;
    case Edit::SectionMin:
        return in.sectionMin;
    case Edit::SectionMax:
        return in.sectionMax;
    case Edit::Other:
        break;
    }
    static const EditText other;
    return other;
}

// A real within [low, high] whose text is at most `length` characters; the failing test's
// text is appended.
bool realWithin(const QString &text, float low, float high, int length, QString &error)
{
    QString reason;
    float value = 0.0f;
    if (!readReal(text, value)) {
        // Called only for its message: low - 1 is out of range on purpose, so a text that is no
        // number gets the same range hint as a wrong number.
        checkDoubleRange(low, high, low - 1.0f, reason);
        error += reason;
        return false;
    }
    if (!checkDoubleRange(low, high, value, reason) ||
        !checkStringLength(text, reason, 0, length)) {
        error += reason;
        return false;
    }
    return true;
}

// A number read for a comparison: a text that is no number counts as 0.
float numberOf(const QString &text)
{
    float value = 0.0f;
    return readReal(text, value) ? value : 0.0f;
}

bool rangeOrder(const EditText &low, const EditText &high, QString &error)
{
    // Equal bounds pass. An unreadable bound takes part as 0, so a low of 50 against an unreadable
    // high fails as 50 > 0.
    if (numberOf(low.text) > numberOf(high.text)) {
        error = devConfigTr("TK_TempRangeInvalid");
        return false;
    }
    return true;
}

} // namespace

bool readReal(const QString &text, float &value)
{
    double read = 0.0;
    // On failure `value` keeps what the caller had in it.
    if (!thermal_units::readTemperature(text, read))
        return false;
    value = static_cast<float>(read);
    return true;
}

bool checkEdit(Edit edit, const Inputs &in, QString &error)
{
    const EditText &e = textOf(edit, in);
    // Has to come before the empty test, which would otherwise reject the empty text that textOf
    // returns for Other.
    if (edit == Edit::Other)
        return true;
    if (e.text.isEmpty()) {
        // An empty Intra fails without a message, so callers must go by the return value and not
        // by the error text.
        if (edit != Edit::Intra)
            error += devConfigTr("TK_Empty");
        return false;
    }
    switch (edit) {
    case Edit::Ambient:
        // The surroundings the camera measures in lie within its measuring range.
        if (in.hasRange)
            return realWithin(e.text, in.rangeLow, in.rangeHigh, kTemperatureLength, error);
        return realWithin(e.text, -273.0f, 10000.0f, kTemperatureLength, error);
    case Edit::Correction:
        return realWithin(e.text, -99999.0f, 999999.0f, kTemperatureLength, error);
    case Edit::RegionAlarmInterval: {
        QString reason;
        // Whole seconds: a text that is no whole number reads as 0 and is out of range.
        if (!checkNumberRange(1, 1800, e.text.toInt(), reason) ||
            !checkStringLength(e.text, reason, 0, kIntervalLength)) {
            error += reason;
            return false;
        }
        return true;
    }
    case Edit::ManualMin:
    case Edit::ManualMax:
    case Edit::GreaterValue:
    case Edit::LessValue: {
        if (!e.shown)
            return true;
        if (in.hasRange &&
            !realWithin(e.text, in.rangeLow, in.rangeHigh, kTemperatureLength, error))
            return false;
        // Runs for all four edits, so a wrong order of the manual limits also fails a greater or
        // less value that is fine in itself.
        if (!rangeOrder(in.manualMin, in.manualMax, error))
            return false;
        if (edit != Edit::LessValue)
            return true;
        // Used when the range text is not of the form "low~high". With "-20~400" the limits become
        // -20 and 400, or -20 and 80 when a greater value of 80 is shown, as the less value may
        // not exceed it.
        float low = -40.0f;
        float high = 150.0f;
        const QStringList parts = in.rangeText.split(QLatin1Char('~'));
        if (parts.size() == 2) {
            low = numberOf(parts.at(0));
            high = in.greaterValue.shown ? numberOf(in.greaterValue.text) : numberOf(parts.at(1));
        }
        QString reason;
        float value = 0.0f;
        if (!readReal(e.text, value) || !checkDoubleRange(low, high, value, reason)) {
            // An empty reason means the text could not be read and no range test ran; this call
            // then supplies the range message.
            if (reason.isEmpty())
                checkDoubleRange(low, high, low - 1.0f, reason);
            error = reason;
            return false;
        }
        return true;
    }
    case Edit::SectionMin:
    case Edit::SectionMax: {
        if (!e.shown)
            return true;
        // Each section edit is bounded only while its own counterpart is shown, but then by both
        // values: with a less value of 20 and a greater value of 80, a maximum of 90 fails.
        const bool bounded = edit == Edit::SectionMax ? in.greaterValue.shown : in.lessValue.shown;
        if (bounded &&
            !realWithin(e.text, numberOf(in.lessValue.text), numberOf(in.greaterValue.text),
                        kTemperatureLength, error))
            return false;
        return rangeOrder(in.sectionMin, in.sectionMax, error);
    }
    // Intra ends here: any text that is not empty passes.
    default:
        return true;
    }
}

} // namespace thermal_param_rules

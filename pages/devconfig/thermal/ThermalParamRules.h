#pragma once

#include <QString>

// The input rules of the thermometry parameter page, as free functions over the texts and
// visibility of its edits, so that they can be checked without the page.
namespace thermal_param_rules {

// The edits the rules tell apart; every other edit only has to hold text.
enum class Edit {
    Ambient,
    Intra,
    Correction,
    RegionAlarmInterval,
    ManualMin,
    ManualMax,
    GreaterValue,
    LessValue,
    SectionMin,
    SectionMax,
    Other
};

struct EditText
{
    QString text;
    bool shown = true;
};

// What the rules read of the page: every edit, and the measuring range chosen in the range
// box (its bounds already shown in the chosen unit, and its text "low~high").
struct Inputs
{
    EditText ambient, intra, correction, regionAlarmInterval;
    EditText manualMin, manualMax, greaterValue, lessValue, sectionMin, sectionMax;
    bool hasRange = false;
    float rangeLow = 0.0f;
    float rangeHigh = 0.0f;
    QString rangeText;
};

// Longest texts the camera takes.
constexpr int kTemperatureLength = 6;
constexpr int kIntervalLength = 4;

// The rule for one edit. Error texts are appended to `error`, except the two the rule
// replaces it with (a lower bound above its upper bound, a below-value outside the range).
// Temperatures and the correction factor are read as reals; a text that is no number fails
// with the range text. The ambient temperature lies within the chosen measuring range (-273
// to 10000 while none is known).
bool checkEdit(Edit edit, const Inputs &in, QString &error);

// A number typed in an edit: a real, or false for anything else.
bool readReal(const QString &text, float &value);

} // namespace thermal_param_rules

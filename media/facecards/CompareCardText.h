#pragma once

#include "serverlink/thermal/SnapComparesMessage.h"

#include <QDate>
#include <QString>

// The texts and values a comparison card derives from one comparison result, kept apart from
// the widgets so that the rules can be checked on their own.
class CompareCardText
{
public:
    // The ring's value: the similarity in percent (score x 100, truncated) for a registered
    // match, 0 for a stranger, -100 for a face that was not recognised.
    static int ringValue(const SnapComparesMessage &result);
    // Whole years between a birthday ("yyyy-MM-dd hh:mm:ss") and `today`: one less while this
    // year's birthday (month and day) is still to come; -1 when the text is no date.
    static int ageOn(const QString &birthday, const QDate &today);
    // "TK_Male" / "TK_female" translated for gender 1 / 2, empty otherwise.
    static QString genderText(int gender);
    // The stranger's third line: the face's gender, then "/" and the estimated age (up to six
    // significant digits) when it lies in (0, 100].
    static QString strangerLine(int gender, float age);
    // The registered person's third line: name, "/" gender when known, "/" age in 1 .. 100.
    static QString personLine(const ParlexArchive &archive, const QDate &today);
    // "group", or "parent/group" when the two translated names differ.
    static QString personGroupText(int groupId);
    // The measured temperature in the configured unit, with or without the unit sign; empty
    // without a measured temperature.
    static QString temperatureText(const ParlexSnapTargetSource &source, bool withUnit);
    // Whether a temperature text reads as a number below zero (an empty text does not).
    static bool isNegative(const QString &temperature);
    // Rich text in a colour: the card's coloured temperatures.
    static QString colorText(const QString &text, const QColor &color);
};

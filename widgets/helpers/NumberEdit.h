#pragma once

#include <QString>

class QLineEdit;

// A line edit for a whole number within a range: it takes only what can be a number (digits,
// a minus sign where the range goes below 0), its tip gives the range, and a value the page
// puts back into the range is shown changed and marked with the adjusted hint
// (BaseWidget::markAdjustedInput), so the operator sees what will be saved before it is.
class NumberEdit
{
public:
    // The validator and the range's tip; the mark of an earlier value goes.
    static void setRange(QLineEdit *edit, int minimum, int maximum);
    // The edit's number put into the range: shown in the edit, and marked with a note when it
    // is not what was typed (an empty edit becomes the minimum). The number.
    static int clampShown(QLineEdit *edit, int minimum, int maximum);
    // The tip of a range ("From 128 to 8192").
    static QString rangeText(int minimum, int maximum);
};

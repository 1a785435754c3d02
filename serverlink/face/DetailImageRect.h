#pragma once

#include <QRect>
#include <QString>

// The rectangle of a detail picture as the analysis server writes it: "x-y-width-height".
class DetailImageRect
{
public:
    /// False (and `out` untouched) unless the text is four whole numbers joined by '-'.
    static bool parse(const QString &text, QRect &out);
};

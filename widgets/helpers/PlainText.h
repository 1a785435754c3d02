#pragma once

#include <QString>

// Texts from the platform (names of persons, channels, libraries, devices) are shown as they
// are: a name such as "<img src=...>" or "<b>x</b>" is never taken as markup. Labels get
// Qt::PlainText; tool tips, which Qt reads as markup when a text looks like it, go through
// toolTip.
class PlainText
{
public:
    // A tool tip that shows `text` literally (line breaks kept).
    static QString toolTip(const QString &text);
};

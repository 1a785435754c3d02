#pragma once

#include <QString>

// One column of the device status list.
struct DevStatusColumn
{
    QString columnTitle; // already translated
    double widthRatio = 0.0; // share of the width left after the number column
    int sortKind = 0; // sort kind of KtTableWidgetItem
};

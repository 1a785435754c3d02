#pragma once

#include <QString>

// One item of a year or month chooser panel: item 0 is the panel's title, items 1 to
// 12 belong to its twelve buttons.
struct SelectItemInfo
{
    QString text;
    int data = 0;
    bool selected = false;
};

#pragma once

#include "widgets/calendar/YearSelectBaseWidget.h"

// Month chooser: title b with the month unit, buttons 1 .. 12, the button of b focused
// (a, a year, is not used).
class MonthSelectWidget : public YearSelectBaseWidget
{
    Q_OBJECT
public:
    explicit MonthSelectWidget(QWidget *parent = nullptr);
    void initItems(int a, int b) override;
};

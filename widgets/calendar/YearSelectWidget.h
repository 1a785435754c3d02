#pragma once

#include "widgets/calendar/YearSelectBaseWidget.h"

// Year chooser: title b, buttons a .. a + 11, the button of b focused.
class YearSelectWidget : public YearSelectBaseWidget
{
    Q_OBJECT
public:
    explicit YearSelectWidget(QWidget *parent = nullptr);
    void initItems(int a, int b) override;
};

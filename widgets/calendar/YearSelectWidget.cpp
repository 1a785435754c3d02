/*
 * Supplies the thirteen items for a run of twelve years and leaves display and clicks to the base
 * class.
 */
#include "widgets/calendar/YearSelectWidget.h"

YearSelectWidget::YearSelectWidget(QWidget *parent)
    : YearSelectBaseWidget(parent)
{
}

void YearSelectWidget::initItems(int a, int b)
{
    QList<SelectItemInfo> items;
    items.append(SelectItemInfo {QString::number(b), b, false});
    for (int i = 1; i <= 12; ++i) {
        // With a = 2016 and b = 2020 the buttons show 2016 to 2027 and the fifth is selected; a b
        // outside the run selects none.
        const int year = a + i - 1;
        items.append(SelectItemInfo {QString::number(year), year, year == b});
    }
    setItems(items);
}

#include "moc_YearSelectWidget.cpp"

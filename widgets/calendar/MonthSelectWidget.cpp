/*
 * Fills the base chooser with a title item followed by the twelve month items.
 */
#include "widgets/calendar/MonthSelectWidget.h"

#include "app/i18n/AppLanguageTr.h"

MonthSelectWidget::MonthSelectWidget(QWidget *parent)
    : YearSelectBaseWidget(parent)
{
}

void MonthSelectWidget::initItems(int a, int b)
{
    Q_UNUSED(a)
    const QString unit = AppLanguageTr::text(QStringLiteral("TK_Month"));
    QList<SelectItemInfo> items;
    items.append(SelectItemInfo {QString::number(b) + unit, b, false});
    // With b = 3 only button 3 is focused; outside 1 to 12 none is.
    for (int i = 1; i <= 12; ++i)
        items.append(SelectItemInfo {QString::number(i) + unit, i, i == b});
    setItems(items);
}

#include "moc_MonthSelectWidget.cpp"

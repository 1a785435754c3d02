#include "pages/alarms/search/AlarmResultPage.h"

AlarmResultPage::AlarmResultPage(QWidget *parent)
    : BaseWidget(parent)
{
}

void AlarmResultPage::search(OverTemperatureSearchCondition) { }

void AlarmResultPage::search(GroupAlarmSearchCondition) { }

void AlarmResultPage::processSelectedAlarms() { }

#include "moc_AlarmResultPage.cpp"

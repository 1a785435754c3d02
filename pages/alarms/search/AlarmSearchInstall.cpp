#include "pages/alarms/search/AlarmSearchInstall.h"

#include "pages/alarms/search/AllAlramWidget.h"
#include "pages/alarms/search/CompareAlarm.h"
#include "pages/alarms/search/FormEmailStrategy.h"
#include "pages/alarms/search/LicensePlateAlmRetrieval.h"
#include "pages/alarms/search/OverTemperatureAlarm.h"

#include "app/core/PageCreators.h"
#include "app/core/StrategyTabHooks.h"

void AlarmSearchInstall::install()
{
    AllAlramWidget::setResultPageCreator(AllAlramWidget::OverTemperatureCategory,
                                         [] { return new OverTemperatureAlarm(); });
    AllAlramWidget::setResultPageCreator(AllAlramWidget::CompareAlarmCategory,
                                         [] { return new CompareAlarm(); });
    AllAlramWidget::setResultPageCreator(AllAlramWidget::LicensePlateCategory,
                                         [] { return new LicensePlateAlmRetrieval(); });
    PageCreators::registerCreator(
            AllAlramWidget::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new AllAlramWidget(); });
    PageCreators::registerCreator(OverTemperatureAlarm::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new OverTemperatureAlarm();
                                  });
    StrategyTabHooks::setMailStrategyList([] { return new FormEmailStrategy(); });
}

/*
 * Tells the page factory how to build the dashboard's pages, one creator per function id. Three
 * ids share DataStaticsWidget and differ only in the statistics group set on it; a fourth builds
 * IntegratedMonitoringMainWin. Pages are built when a creator is called, not during install.
 */
#include "pages/dashboard/DashboardInstall.h"

#include "app/core/PageCreators.h"
#include "pages/dashboard/charts/DataStaticsWidget.h"
#include "pages/dashboard/monitoring/IntegratedMonitoringMainWin.h"

void DashboardInstall::install()
{
    const struct
    {
        int functionId;
        int group;
    } statistics[] = {{DataStaticsWidget::kAlarmAndOnlineId, 0},
                      {DataStaticsWidget::kTemperatureId, 1},
                      {DataStaticsWidget::kTrafficId, 2}};
    for (const auto &s : statistics) {
        // Copied so that the lambda holds its own value; the statistics array is gone once install
        // returns, and a reference into it would dangle.
        const int group = s.group;
        PageCreators::registerCreator(s.functionId,
                                      [group](int, int, const LastSaveInfo &, const ParamMap &) {
                                          auto *page = new DataStaticsWidget;
                                          page->setStatisticsGroup(group);
                                          return static_cast<BaseWidget *>(page);
                                      });
    }
    PageCreators::registerCreator(IntegratedMonitoringMainWin::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return static_cast<BaseWidget *>(
                                              new IntegratedMonitoringMainWin);
                                  });
}

#include "pages/attendance/AttendanceInstall.h"

#include "app/core/HistPersonPreviewHooks.h"
#include "app/core/PageCreators.h"
#include "pages/attendance/AttendanceManage.h"
#include "pages/attendance/live/AttendanceVideo.h"
#include "pages/attendance/pushrules/AppPushRulesWidget.h"
#include "pages/attendance/records/PreviewHistPersonDlg.h"
#include "pages/attendance/schedule/AttendanceScheduleManage.h"
#include "pages/attendance/search/AttendanceSearch.h"
#include "pages/attendance/settings/AttendancePointSetting.h"
#include "pages/attendance/settings/HolidayMaintenanceWidget.h"

void AttendanceInstall::install()
{
    AttendanceManage::setTabCreator(AttendanceManage::LiveTab,
                                    [] { return new AttendanceVideo(); });
    PageCreators::registerCreator(
            AttendanceVideo::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new AttendanceVideo(); });
    AttendanceManage::setTabCreator(AttendanceManage::ScheduleTab,
                                    [] { return new AttendanceScheduleManage(); });
    AttendanceManage::setTabCreator(AttendanceManage::RecordsTab,
                                    [] { return new AttendanceSearch(); });
    AttendanceManage::setSettingsCreator(AttendanceManage::PointsSetting,
                                         [] { return new AttendancePointSetting(); });
    AttendanceManage::setSettingsCreator(AttendanceManage::HolidaysSetting,
                                         [] { return new HolidayMaintenanceWidget(); });
    AttendanceManage::setSettingsCreator(AttendanceManage::PushRulesSetting,
                                         [] { return new AppPushRulesWidget(); });
    AttendanceManage::install();
    HistPersonPreviewHooks::setPreviewer(&PreviewHistPersonDlg::previewOver);
}

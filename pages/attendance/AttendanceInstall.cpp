#include "pages/attendance/AttendanceInstall.h"

#include "app/core/HistPersonPreviewHooks.h"
#include "pages/attendance/AttendanceManage.h"
#include "pages/attendance/records/PreviewHistPersonDlg.h"
#include "pages/attendance/schedule/AttendanceScheduleManage.h"

void AttendanceInstall::install()
{
    AttendanceManage::setTabCreator(AttendanceManage::ScheduleTab,
                                    [] { return new AttendanceScheduleManage(); });
    AttendanceManage::install();
    HistPersonPreviewHooks::setPreviewer(&PreviewHistPersonDlg::previewOver);
}

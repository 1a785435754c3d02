#include "pages/attendance/AttendanceInstall.h"

#include "app/core/HistPersonPreviewHooks.h"
#include "pages/attendance/AttendanceManage.h"
#include "pages/attendance/records/PreviewHistPersonDlg.h"

void AttendanceInstall::install()
{
    AttendanceManage::install();
    HistPersonPreviewHooks::setPreviewer(&PreviewHistPersonDlg::previewOver);
}

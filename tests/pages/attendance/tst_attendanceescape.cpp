// Escape on the attendance pages: every dialog closes as its close or cancel button does (the
// copy-to-groups dialog, which has neither, too), and the live page's own full screen comes
// back into the page.
#include "media/grid/FormPlayer.h"
#include "media/layoutbar/FormCtrlPlay.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "pages/attendance/groups/AttendanceGroupSetWidget.h"
#include "pages/attendance/groups/AttendanceListManageWidget.h"
#include "pages/attendance/live/AttendancePreviewSettings.h"
#include "pages/attendance/live/AttendanceVideo.h"
#include "pages/attendance/pushrules/NewAddPushRulesWidget.h"
#include "pages/attendance/pushrules/SyncGuardianWidget.h"
#include "pages/attendance/records/PreviewHistPersonDlg.h"
#include "pages/attendance/rules/AddScheduleTimeWidget.h"
#include "pages/attendance/rules/ClassesSettWidget.h"
#include "pages/attendance/rules/ShitfColorListWidget.h"
#include "pages/attendance/schedule/CopyTempScheduleToAttendanceGroupWidget.h"
#include "pages/attendance/schedule/CopyToAttendanceGroupWidget.h"
#include "pages/attendance/schedule/DailySchedulingWidget.h"
#include "pages/attendance/schedule/PersonScheduleWidget.h"
#include "pages/attendance/search/AttendanceSearchFilterWidget.h"
#include "pages/attendance/settings/AddHolidaysWidget.h"
#include "pages/attendance/settings/AttendancePointSetDlg.h"
#include "tests/common/EscapeChecks.h"

#include <QPushButton>
#include <QtTest>

namespace {

// One table feeds both the row names and the checks, so a new dialog needs just one more entry
// here. The text is typed by hand beside the type; a renamed class needs both halves of its entry
// changed, or the test row keeps the old name.
const QVector<EscapeChecks::Case> &attendanceCases()
{
    using EscapeChecks::centred;
    // A function-local static is built at the first call and lives until the program ends, so
    // returning a reference to it is sound and both callers get the same vector.
    static const QVector<EscapeChecks::Case> cases = {
            {"AttendanceGroupSetWidget", centred<AttendanceGroupSetWidget>},
            {"AttendanceListManageWidget", centred<AttendanceListManageWidget>},
            {"AttendancePreviewSettings", centred<AttendancePreviewSettings>},
            {"NewAddPushRulesWidget", centred<NewAddPushRulesWidget>},
            {"SyncGuardianWidget", centred<SyncGuardianWidget>},
            {"PreviewHistPersonDlg", centred<PreviewHistPersonDlg>},
            {"AddScheduleTimeWidget", centred<AddScheduleTimeWidget>},
            {"ClassesSettWidget", centred<ClassesSettWidget>},
            {"ShitfColorListWidget", centred<ShitfColorListWidget>},
            {"CopyTempScheduleToAttendanceGroupWidget",
             centred<CopyTempScheduleToAttendanceGroupWidget>},
            {"CopyToAttendanceGroupWidget", centred<CopyToAttendanceGroupWidget>},
            {"DailySchedulingWidget", centred<DailySchedulingWidget>},
            {"PersonScheduleWidget", centred<PersonScheduleWidget>},
            {"AttendanceSearchFilterWidget", centred<AttendanceSearchFilterWidget>},
            {"AddHolidaysWidget", centred<AddHolidaysWidget>},
            {"AttendancePointSetDlg", centred<AttendancePointSetDlg>},
    };
    return cases;
}

} // namespace

// Qt Test finds the slots by name through the meta object, which is why they stay private slots
// under Q_OBJECT. The dialogs share one data-driven slot; the live page has a slot of its own
// because it leaves full screen instead of closing.
class TestAttendanceEscape : public QObject
{
    Q_OBJECT
private slots:
    // The _data suffix ties this to the slot of the same name, which Qt Test then runs once per
    // row added.
    void everyAttendanceDialog_data() { EscapeChecks::addRows(attendanceCases()); }
    // Gets the whole table, not a single case; it must be the one that the rows were made from.
    void everyAttendanceDialog() { EscapeChecks::check(attendanceCases()); }
    void escapeLeavesTheLivePagesFullScreen();
};

void TestAttendanceEscape::escapeLeavesTheLivePagesFullScreen()
{
    // The template argument names the page under test; the steps themselves are in the shared
    // helper, so nothing of the page is set up here.
    EscapeChecks::checkGridPageLeavesFullScreen<AttendanceVideo>();
}

// Supplies main() with the application object, which must exist before a widget is made. The moc
// file comes after it because a class with Q_OBJECT declared in a .cpp needs its generated code in
// the same unit.
QTEST_MAIN(TestAttendanceEscape)
#include "tst_attendanceescape.moc"

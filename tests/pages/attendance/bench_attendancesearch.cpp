// The attendance export with 100,000 detail rows (target: written within 20 s): the rows
// come from a stand-in answer, so the figure is the page's own work (rows, texts and the
// workbook), not the server's.

#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/search/AttendanceSearch.h"
#include "resources/KtResources.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

// Times one export from the button's slot to its return, with the server and the file dialog
// replaced by functions that answer at once. Both replacements are set before the page is made,
// and they hold references to locals of main. The exit code can fail a run: 0 needs a written file
// and at most 20,000 ms.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ktInitResources();
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    QTextStream out(stdout);
    constexpr int kRows = 100000;
    std::vector<ST_MSGAttendanceDetail> rows(kRows);
    // The remainders mix empty and filled values: row 0 gets punches 0 and 0, status -99999 and
    // library 2, while row 1 gets 531, 1076, status 2 and library 3.
    for (int i = 0; i < kRows; ++i) {
        ST_MSGAttendanceDetail &d = rows[size_t(i)];
        d.int_not_shown = i + 1;
        d.number = std::to_string(100000 + i);
        d.name = "Person " + std::to_string(i);
        d.group_name = "Workshop";
        d.attendance_date = "2026-12-14";
        d.first_punch = i % 3 == 0 ? 0 : 530 + i % 40;
        d.last_punch = i % 5 == 0 ? 0 : 1075 + i % 30;
        d.status = i % 11 == 0 ? -99999 : 1 + i % 9;
        d.face_library_id = 2 + i % 3;
        d.work_on_time = "09:00";
        d.work_off_time = "18:00";
    }
    ZRPClientAttendanceManager::setSender(
            [&rows](ParlexRequestMessage &, ParlexResponseMessage &response) {
                // A detail request gets all the rows as one page, whichever page it asked for;
                // other requests also return 0, but their response stays untouched. The assignment
                // copies the vector, and that copy counts in the measured time.
                if (auto *r = dynamic_cast<ParlexGetAttendanceDetailResponseMessage *>(&response)) {
                    r->rows = rows;
                    r->total_count = int(rows.size());
                    r->page_number = 1;
                    r->page_count = 1;
                    r->page_size = AttendanceSearch::kExportPageSize;
                }
                return 0;
            });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("export.xlsx"));
    AttendanceSearch::setSaveFileChooser(
            [&file](QWidget *, const QString &, const QString &, const QString &) { return file; });
    AttendanceSearch page;
    // Only detail answers are filled above, so the query type chosen here decides whether the
    // export has rows.
    page.queryTypeBox()->setCurrentIndex(1);
    QElapsedTimer timer;
    timer.start();
    page.on_exportPushButton_clicked();
    const qint64 ms = timer.elapsed();
    out << "export of " << kRows << " detail rows: " << ms << " ms, "
        << QFileInfo(file).size() / 1024 << " KiB, " << (page.lastExportOk() ? "written" : "FAILED")
        << " (target 20000 ms)\n";
    return page.lastExportOk() && ms <= 20000 ? 0 : 1;
}

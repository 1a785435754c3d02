// Figures of the scheduling page against platformd on loopback: 2,000 members in one group,
// read and built as rows in pages of 1,000 (the platform's largest page) and as one table of
// 2,000 rows (target: 1 s for the 2,000 rows).

#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/schedule/AttendanceScheduleManage.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/table/KtTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTextStream>

// Fills one group of a freshly seeded platformd with members, then times two things over three
// rounds each: loadMembers, which includes the server's answers, and memberRow with setTableData
// on members made up here, which sends nothing. The set-up runs in order: the members are stored
// before the manager's lists are read, and the group is selected on the page before it loads. A
// failed set-up ends with 1; an incomplete or slow round is only printed, and the run still ends
// with 0.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ktInitResources();
    QTextStream out(stdout);
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    // The ids put into the group run up to 2020, so a seed smaller than that would name persons
    // who do not exist.
    o.settings.insert(QStringLiteral("Seed/Persons"), QStringLiteral("2100"));
    o.startTimeoutMs = 300000;
    if (!pd.start(o)) {
        out << "cannot start platformd: " << pd.errorString() << "\n";
        return 1;
    }
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        out << "login failed\n";
        return 1;
    }
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ZRPClientAttendanceManager::setUserLogSink([](int, const QString &) {});
    // The workshop takes 2,000 persons no other group holds (the seed groups the first 20).
    ParlexSetAttendanceArchiveRequestMessage set;
    set.group_id = 3;
    std::vector<int> ids;
    // Both ends count: 2020 - 21 + 1 = 2,000 ids, which is two full pages of 1,000.
    for (int id = 21; id <= 2020; ++id)
        ids.push_back(id);
    set.setArchiveList(ids);
    ParlexSetAttendanceArchiveResponseMessage setResponse;
    if (!manager->setAttendanceArchive(set, setResponse)) {
        out << "cannot fill the group: " << manager->getErrorString() << "\n";
        return 1;
    }
    manager->initAttendanceTimeRule();
    manager->initAttendanceShift();
    manager->initAttendanceGroup();

    AttendanceScheduleManage page;
    page.slot_updateAttendanceGroupList();
    // The row is found by the group id kept in the item, not by its position or name; without a
    // match the selection stays as it was.
    for (int i = 0; i < page.groupList()->count(); ++i)
        if (page.groupList()->item(i)->data(AttendanceScheduleManage::kGroupRole).toInt() == 3)
            page.groupList()->setCurrentRow(i);
    QElapsedTimer t;
    for (int round = 0; round < 3; ++round) {
        t.start();
        // Each result gets its own variable so that the second page is read even after the first
        // failed; joined directly with && it would be skipped and the time would cover one page.
        const bool first = page.loadMembers(1, 1000);
        const bool second = page.loadMembers(2, 1000);
        out << "round " << round + 1 << ": two pages of 1,000 read and built in " << t.elapsed()
            << " ms (" << (first && second ? "complete" : "INCOMPLETE") << ", last page "
            << page.table()->rowCount() << " rows)\n";
    }

    // The rows alone: 2,000 built into the page's table (no event loop turns, no reads).
    std::vector<ST_MSGAttendanceArchiveDetail> members;
    for (int i = 0; i < 2000; ++i) {
        ST_MSGAttendanceArchiveDetail m;
        m.archive_id = i + 1;
        m.name = "Member " + std::to_string(i + 1);
        m.attendance_group_id = 3;
        m.face_library_id = 2;
        m.shift_id = 1;
        m.schedule_kind = 1;
        m.work_start = 540;
        m.work_end = 1080;
        members.push_back(m);
    }
    for (int round = 0; round < 3; ++round) {
        t.start();
        QList<KtTableDataList> rows;
        for (int i = 0; i < 2000; ++i)
            rows << AttendanceScheduleManage::memberRow(members[size_t(i)], i + 1,
                                                        QStringLiteral("Workshop"),
                                                        QStringLiteral("Persons/Library 2"));
        // The timer runs on, so the total printed below includes this part: 300 ms here and 800 ms
        // in total would mean 500 ms for clearing and setting.
        const qint64 made = t.elapsed();
        // Clearing is inside the measured time, and from the second round on it removes the 2,000
        // rows of the round before.
        page.table()->clearTable();
        page.table()->setTableData(rows);
        out << "round " << round + 1 << ": 2,000 rows made and set in " << t.elapsed()
            << " ms (target 1000 ms; " << made << " ms of it making the rows)\n";
    }
    return 0;
}

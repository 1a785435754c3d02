// The attendance records page without a server: the time range, the paging clamps, the rows
// of both tables, the status filter, the person picker's choice, and the export read back
// (header only, the detail headers, missing punches, targets that cannot be written, a failed
// write that leaves the earlier workbook in place).
#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/search/AttendanceLibrary.h"
#include "pages/attendance/search/AttendanceSearch.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "resources/KtResources.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/table/KtTableView.h"

#include <memory>
#include <QComboBox>
#include <QDateEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Manager = ZRPClientAttendanceManager;

// Answers the figures requests with the rows given and records what was asked.
struct FakeFigures
{
    // Given whole in answer to every detail request, whatever page, size or dates it asks for.
    std::vector<ST_MSGAttendanceDetail> details;
    std::vector<ST_MSGAttendanceStatistic> statistics;
    // Clones in the order the requests came in. They stay readable after the page has dropped its
    // own request, and shared pointers let QList copy its elements.
    QList<std::shared_ptr<ParlexMessage>> sent;
    // Any value but 0 is returned as the result, with the response left unfilled.
    int code = 0;
    std::function<void()> during; // runs once while the next request waits, as the event loop would

    // Stands in for the server: it records the request, runs the hook, then fails or fills the
    // response. The rows and the code are read only after the hook, so whatever the hook leaves in
    // them is what this request gets.
    int operator()(ParlexRequestMessage &request, ParlexResponseMessage &response)
    {
        // Recorded before the hook runs, so a request that the hook causes comes after this one in
        // the list.
        sent << std::shared_ptr<ParlexMessage>(request.clone().release());
        if (during) {
            // The hook may start another search, which enters this operator again. It is therefore
            // taken out and cleared before the call, or it would start itself without end. The
            // explicit null is needed because a moved-from std::function is in an unspecified
            // state.
            const std::function<void()> now = std::move(during);
            during = nullptr;
            now();
        }
        if (code != 0)
            return code;
        // The response's type decides which rows go out; a response of another type is left as it
        // is and still reported as a success. The paging figures describe one page of 20, even
        // when more was asked for.
        if (auto *r = dynamic_cast<ParlexGetAttendanceDetailResponseMessage *>(&response)) {
            r->rows = details;
            r->total_count = int(details.size());
            r->page_number = 1;
            r->page_count = 1;
            r->page_size = 20;
        }
        if (auto *r = dynamic_cast<ParlexGetAttendanceStatisticResponseMessage *>(&response)) {
            r->rows = statistics;
            r->total_count = int(statistics.size());
            r->page_number = 1;
            r->page_count = 1;
            r->page_size = 20;
        }
        return 0;
    }
};

// Punches are minutes after midnight, so 540 is 09:00 and 1085 is 18:05, and 0 means there was no
// punch. The group, the date and the working hours are the same for every row, as the tests vary
// only person, punches and status.
ST_MSGAttendanceDetail detailRow(int person, int first, int last, int status)
{
    ST_MSGAttendanceDetail d;
    d.int_not_shown = person;
    d.number = QString::number(person).toStdString();
    d.name = "Person " + std::to_string(person);
    d.group_name = "Day shift";
    d.attendance_date = "2026-12-14";
    d.first_punch = first;
    d.last_punch = last;
    d.status = status;
    d.face_library_id = 1;
    d.work_on_time = "09:00";
    d.work_off_time = "18:00";
    return d;
}

// Uses the page's own conversion, so the filter is tested on the kind of item a search leaves
// behind. The punches are fixed because only person and status matter there.
AttendanceDetailItem detailItem(int person, int status)
{
    return AttendanceSearch::detailItem(detailRow(person, 540, 1080, status));
}

// The id and the uid are passed separately because the picker tests need both: the uid places a
// node in a group, the id is what ends up in the result.
Node node(int id, const char *uid)
{
    Node n;
    n.id = id;
    n.uid = QLatin1String(uid);
    return n;
}

} // namespace

class TestAttendanceSearch : public QObject
{
    Q_OBJECT

private:
    // Handed over once in initTestCase and only assigned to afterwards, never replaced, so
    // requests keep reaching this same object throughout the run.
    FakeFigures m_fake;
    QStringList m_tips;
    // The path the replaced file chooser returns; empty acts as a dialog the user cancelled.
    QString m_chosenFile;

    bool tipped(const char *key) const { return attendanceTipped(m_tips, key); }

    // Returns the rows below the headings and puts the headings into the second argument, so a
    // workbook with headings alone gives an empty list and a filled header.
    static QList<QVariantList> readBack(const QString &path, QVariantList &header)
    {
        return ExcelHelper::instance()->getExcelList(path, header);
    }

private slots:
    void initTestCase()
    {
        startAttendanceTips(m_tips);
        // Requests go to the fake and the file chooser is replaced, so neither a server nor a
        // dialog is needed. The chooser reads the path when it is called, which lets a test change
        // it between two exports.
        sendAttendanceRequestsTo(m_fake);
        AttendanceSearch::setSaveFileChooser([this](QWidget *, const QString &, const QString &,
                                                    const QString &) { return m_chosenFile; });
    }

    void init()
    {
        // Runs before each test and each data row. A fresh value clears the rows, the recorded
        // requests, the failure code and a hook that never ran.
        m_fake = FakeFigures();
        m_tips.clear();
        m_chosenFile.clear();
    }

    // ---- the time range ----

    void selectDateRange_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("customBegin");
        QTest::addColumn<QDate>("customEnd");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<QDate>("end");
        // An invalid date for the week and month rows, whose results must not depend on the custom
        // dates.
        const QDate none;
        // Choice 0 runs from Monday up to today, not to the end of the week: on Monday the 14th it
        // is that single day, on Sunday the 20th the full seven.
        QTest::newRow("week on a Monday") << 0 << QDate(2026, 12, 14) << none << none << true
                                          << QDate(2026, 12, 14) << QDate(2026, 12, 14);
        QTest::newRow("week on a Sunday") << 0 << QDate(2026, 12, 20) << none << none << true
                                          << QDate(2026, 12, 14) << QDate(2026, 12, 20);
        QTest::newRow("week across a month") << 0 << QDate(2026, 12, 2) << none << none << true
                                             << QDate(2026, 11, 30) << QDate(2026, 12, 2);
        // Choice 1 runs from the 1st up to today, so on the 1st both ends are the same day.
        QTest::newRow("month on the 1st") << 1 << QDate(2026, 12, 1) << none << none << true
                                          << QDate(2026, 12, 1) << QDate(2026, 12, 1);
        QTest::newRow("month") << 1 << QDate(2026, 12, 15) << none << none << true
                               << QDate(2026, 12, 1) << QDate(2026, 12, 15);
        // Equal ends are a valid range of one day. Only an end before the begin is refused, and
        // even then both dates are given back as they were entered.
        QTest::newRow("custom one day")
                << 2 << QDate(2026, 12, 15) << QDate(2026, 5, 1) << QDate(2026, 5, 1) << true
                << QDate(2026, 5, 1) << QDate(2026, 5, 1);
        QTest::newRow("custom reversed")
                << 2 << QDate(2026, 12, 15) << QDate(2026, 5, 2) << QDate(2026, 5, 1) << false
                << QDate(2026, 5, 2) << QDate(2026, 5, 1);
    }

    void selectDateRange()
    {
        QFETCH(int, choice);
        QFETCH(QDate, today);
        QFETCH(QDate, customBegin);
        QFETCH(QDate, customEnd);
        QDate begin;
        QDate end;
        QTEST(AttendanceSearch::selectDateRange(choice, today, customBegin, customEnd, begin, end),
              "ok");
        QTEST(begin, "begin");
        QTEST(end, "end");
    }

    // The range choices read as words; the month's once showed the calendars' month suffix.
    void rangeChoicesReadAsWords()
    {
        AttendanceSearch page;
        QCOMPARE(page.timeBox()->count(), 3);
        // Compared with the words themselves: a check against a translation key would pass
        // whatever text the key yields.
        QCOMPARE(page.timeBox()->itemText(0), QStringLiteral("This week"));
        QCOMPARE(page.timeBox()->itemText(1), QStringLiteral("This month"));
        QCOMPARE(page.timeBox()->itemText(2), attendanceTr("TK_Custom"));
    }

    void reversedCustomRangeSendsNothing()
    {
        AttendanceSearch page;
        // The custom choice is what enables the date edits; the week choice disables them again
        // further down.
        page.timeBox()->setCurrentIndex(2);
        QVERIFY(page.startEdit()->isEnabled());
        page.startEdit()->setDate(QDate(2026, 5, 2));
        page.endEdit()->setDate(QDate(2026, 5, 1));
        page.on_searchPushButton_clicked();
        QTRY_VERIFY(tipped("TK_TimeInvalid"));
        // Checked once the tip has arrived, when the search is already over. The count of 1 after
        // the second search confirms that this one sent nothing.
        QVERIFY(m_fake.sent.isEmpty());
        // The week choice shows its range in the (disabled) date edits.
        page.timeBox()->setCurrentIndex(0);
        QVERIFY(!page.startEdit()->isEnabled());
        page.on_searchPushButton_clicked();
        QCOMPARE(m_fake.sent.size(), 1);
        // The week's begin must be a Monday (1) and its end today, the same range selectDateRange
        // works out for choice 0.
        QCOMPARE(page.startEdit()->date().dayOfWeek(), 1);
        QCOMPARE(page.endEdit()->date(), QDate::currentDate());
    }

    // ---- paging ----

    void clampPaging_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("wantIndex");
        QTest::addColumn<int>("wantSize");
        // A size of 5 is replaced by 20 while 10 passes, so the smallest size accepted lies above
        // 5 and no higher than 10. An index of 0 becomes 1, and a very large size is not cut down.
        QTest::newRow("size 5") << 1 << 5 << 1 << 20;
        QTest::newRow("index 0") << 0 << 50 << 1 << 50;
        QTest::newRow("size 10 stays") << 3 << 10 << 3 << 10;
        QTest::newRow("export size stays") << 1 << 1000000 << 1 << 1000000;
    }

    void clampPaging()
    {
        QFETCH(int, index);
        QFETCH(int, size);
        AttendanceSearch page;
        // Index 1 is the detail query. With index 0 the page would ask for statistics and the cast
        // below would give null.
        page.queryTypeBox()->setCurrentIndex(1);
        page.slotGoToPage(index, size);
        // value(0) yields a null pointer when nothing was sent, and the cast keeps it null, so the
        // test fails at the QVERIFY instead of reading past the list's end.
        const auto *sent = dynamic_cast<const ParlexGetAttendanceDetailRequestMessage *>(
                m_fake.sent.value(0).get());
        QVERIFY(sent);
        QTEST(sent->page_number, "wantIndex");
        QTEST(sent->page_size, "wantSize");
        // With nobody picked both lists go out empty, so the request names no person or group.
        QVERIFY(sent->detail_group_id_list.empty());
        QVERIFY(sent->detail_person_id_list.empty());
    }

    // ---- rows ----

    void detailRows()
    {
        AttendanceSearch page;
        // The three records cover a missing first punch, a missing last punch and a complete day,
        // each with a different kind of status.
        std::vector<AttendanceDetailItem> records {
                AttendanceSearch::detailItem(detailRow(1, 0, 61, -99999)),
                AttendanceSearch::detailItem(detailRow(2, 61, 0, 10)),
                AttendanceSearch::detailItem(detailRow(3, 540, 1085, 3))};
        const QList<KtTableDataList> rows = page.detailRecordsToRows(records);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).size(), 10);
        // Columns 7, 8 and 9 are the first punch, the last punch and the status. A punch of 0
        // shows as dashes, and 61 minutes is 1 * 60 + 1, so "01:01".
        QCOMPARE(rows.at(0).at(7).m_strText, QStringLiteral("------"));
        QCOMPARE(rows.at(0).at(8).m_strText, QStringLiteral("01:01"));
        // The two odd statuses differ: -99999 is drawn as dashes, 10 as an empty text.
        QCOMPARE(rows.at(0).at(9).m_strText, QStringLiteral("------"));
        QCOMPARE(rows.at(1).at(7).m_strText, QStringLiteral("01:01"));
        QCOMPARE(rows.at(1).at(9).m_strText, QString());
        QCOMPARE(rows.at(2).at(8).m_strText, QStringLiteral("18:05"));
        QCOMPARE(rows.at(2).at(9).m_strText, attendanceTr("TK_Late"));
        QCOMPARE(rows.at(2).at(4).m_strText, QStringLiteral("2026-12-14"));
        // The conversion itself gives an empty text for 0, so the dashes are put in while the rows
        // are built. Midnight can't be told from a missing punch.
        QCOMPARE(AttendanceSearch::minutesToTimeText(0), QString());
        QCOMPARE(AttendanceSearch::attendanceStatusText(9), attendanceTr("TK_WithoutCheckOut"));
    }

    void statisticRows()
    {
        m_fake.statistics.resize(1);
        ST_MSGAttendanceStatistic &s = m_fake.statistics[0];
        s.number = "007";
        s.name = "Ann";
        // The key stands in place of a department name; the table must show the translated default
        // group instead of the key.
        s.department = ZRPClientAttendanceManager::kDefaultGroupKey;
        // Due, actual, absent and late all differ, so a value in the wrong column would show in
        // the checks of columns 3 and 5.
        s.due = 5;
        s.actual = 4;
        s.absent = 1;
        s.late = 2;
        s.left_early = 0;
        s.late_and_left_early = 0;
        AttendanceSearch page;
        // No query type is chosen here, so this also shows that a new page starts with the
        // statistics.
        page.on_searchPushButton_clicked();
        QTRY_VERIFY(tipped("TK_SearchFinished"));
        QCOMPARE(page.summaryTable()->rowCount(), 1);
        QCOMPARE(page.summaryTable()->getCellText(0, 2), attendanceTr("TK_DefaultGroup"));
        QCOMPARE(page.summaryTable()->getCellText(0, 3), QStringLiteral("5"));
        QCOMPARE(page.summaryTable()->getCellText(0, 5), QStringLiteral("1"));
    }

    void failedSearchKeepsRows()
    {
        m_fake.details = {detailRow(1, 540, 1080, 1)};
        AttendanceSearch page;
        page.queryTypeBox()->setCurrentIndex(1);
        page.on_searchPushButton_clicked();
        QCOMPARE(page.detailTable()->rowCount(), 1);
        // The rows stay set in the fake, but with a code it returns before filling the response.
        // The single row seen afterwards is therefore the one from the first search.
        m_fake.code = -7009;
        page.on_searchPushButton_clicked();
        QTRY_VERIFY(tipped("TK_GetFailed"));
        QCOMPARE(page.detailTable()->rowCount(), 1);
        QCOMPARE(page.detailRecords().size(), size_t(1));
    }

    // A search asked for while another waits for its answer takes over: the earlier answer,
    // arriving last, changes neither the rows shown nor the records the filter works on.
    void laterSearchTakesOver()
    {
        AttendanceSearch page;
        page.queryTypeBox()->setCurrentIndex(1);
        m_fake.details = {detailRow(1, 540, 1080, 1)};
        // Runs inside the first request. It sets two rows and starts the second search, which is
        // answered completely before the first one returns. Putting the earlier row back then
        // gives the first search its own, older answer last.
        m_fake.during = [this, &page] {
            const std::vector<ST_MSGAttendanceDetail> earlier = m_fake.details;
            m_fake.details = {detailRow(2, 540, 1080, 1), detailRow(3, 600, 1080, 2)};
            page.on_searchPushButton_clicked();
            m_fake.details = earlier;
        };
        page.on_searchPushButton_clicked();
        QCOMPARE(m_fake.sent.size(), 2);
        QCOMPARE(page.detailTable()->rowCount(), 2);
        QCOMPARE(page.detailRecords().size(), size_t(2));
        // Person 2 heads the second answer; person 1 here would mean that the older answer had
        // overwritten the records.
        QCOMPARE(page.detailRecords().front().get_person_id(), 2);
        // A tip can arrive late and its absence can't be polled for, so the test waits a moment
        // before checking that none came.
        QTest::qWait(200);
        QVERIFY(!tipped("TK_GetFailed"));
    }

    // ---- the status filter ----

    void statusFilter_data()
    {
        QTest::addColumn<QList<bool>>("flags"); // late, early, absent, in, out, normal
        QTest::addColumn<QList<int>>("kept");
        // Status 5 needs both the late and the early flag: it is kept here but not in the next
        // row, where late is set without early. In the same way 6 needs absent and late, and 7
        // absent and early.
        QTest::newRow("late and early")
                << QList<bool> {true, true, false, false, false, false} << QList<int> {3, 4, 5};
        QTest::newRow("absent and late")
                << QList<bool> {true, false, true, false, false, false} << QList<int> {2, 3, 6};
        QTest::newRow("absent and early")
                << QList<bool> {false, true, true, false, false, false} << QList<int> {2, 4, 7};
        // Even with all flags set only 1 to 9 are kept; -99999 and 10 belong to no flag.
        QTest::newRow("everything") << QList<bool> {true, true, true, true, true, true}
                                    << QList<int> {1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("missing punches")
                << QList<bool> {false, false, false, true, true, false} << QList<int> {8, 9};
        QTest::newRow("nothing") << QList<bool> {false, false, false, false, false, false}
                                 << QList<int> {};
    }

    void statusFilter()
    {
        QFETCH(QList<bool>, flags);
        QFETCH(QList<int>, kept);
        AttendanceSearchFilter f;
        f.late = flags[0];
        f.leaveEarly = flags[1];
        f.absent = flags[2];
        f.withoutCheckIn = flags[3];
        f.withoutCheckOut = flags[4];
        f.normal = flags[5];
        f.isDefault = false;
        f.personIds = {1};
        std::vector<AttendanceDetailItem> records;
        // Runs through all nine statuses and the two that no flag covers. The results are compared
        // as a list, so the filter must also keep the order.
        for (int status : {-99999, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
            records.push_back(detailItem(1, status));
        // Has the late status, so if the person were not checked a second 3 would turn up at the
        // end of the results whenever late is set.
        records.push_back(detailItem(2, 3)); // not a chosen person
        QList<int> got;
        for (const AttendanceDetailItem &r : AttendanceSearch::filterRecords(records, f))
            got << r.get_status();
        QCOMPARE(got, kept);
    }

    void filterWithoutPersonsEmptiesTheTable()
    {
        m_fake.details = {detailRow(1, 540, 1080, 1), detailRow(2, 600, 1080, 3)};
        AttendanceSearch page;
        page.queryTypeBox()->setCurrentIndex(1);
        page.on_searchPushButton_clicked();
        QCOMPARE(page.detailTable()->rowCount(), 2);
        AttendanceSearchFilter f;
        f.isDefault = false;
        f.late = true;
        f.personIds = {2};
        page.slot_AttendanceSearchFilter(f);
        QCOMPARE(page.detailTable()->rowCount(), 1);
        QCOMPARE(page.detailTable()->getCellText(0, 1), QStringLiteral("Person 2"));
        // An empty choice of persons means nobody, not everybody, so the table empties although
        // the late flag is still set.
        f.personIds.clear();
        page.slot_AttendanceSearchFilter(f);
        QCOMPARE(page.detailTable()->rowCount(), 0);
        // The kept records stay for the next filter.
        QCOMPARE(page.detailRecords().size(), size_t(2));
    }

    // ---- the picker ----

    void pickerChoice_data()
    {
        QTest::addColumn<QVector<Node>>("checked");
        QTest::addColumn<QVector<int>>("persons");
        QTest::addColumn<QVector<int>>("groups");
        // A checked group stands for its members: 007 gives group 7, and 007#15 and 007#16 are
        // dropped because the group already covers them.
        QTest::newRow("007 full") << QVector<Node> {node(7, "007"), node(15, "007#15"),
                                                    node(16, "007#16")}
                                  << QVector<int> {} << QVector<int> {7};
        // Without its group's own node a member counts as a single person, so only 15 is returned.
        QTest::newRow("only 007#15")
                << QVector<Node> {node(15, "007#15")} << QVector<int> {15} << QVector<int> {};
        // The part before the # has to match as a whole. Group 012 covers 012#5, but 1012#3
        // belongs to another group although it contains "012", so person 3 stays in the list.
        QTest::newRow("012 with 1012#3")
                << QVector<Node> {node(12, "012"), node(5, "012#5"), node(3, "1012#3")}
                << QVector<int> {3} << QVector<int> {12};
        QTest::newRow("nothing") << QVector<Node> {} << QVector<int> {} << QVector<int> {};
    }

    void pickerChoice()
    {
        QFETCH(QVector<Node>, checked);
        std::vector<int> persons;
        std::vector<int> groups;
        AttendanceLibrary::checkedIds(checked, persons, groups);
        // Turned into the column's type, because QTEST needs both sides to be the same.
        QTEST(QVector<int>(persons.begin(), persons.end()), "persons");
        QTEST(QVector<int>(groups.begin(), groups.end()), "groups");
    }

    void groupUids()
    {
        // Padded with zeros to at least three digits; a longer number such as 1234 is kept whole
        // and not cut.
        QCOMPARE(AttendanceLibrary::groupUid(7), QStringLiteral("007"));
        QCOMPARE(AttendanceLibrary::groupUid(42), QStringLiteral("042"));
        QCOMPARE(AttendanceLibrary::groupUid(1234), QStringLiteral("1234"));
    }

    // ---- the export ----

    void exportHeaderOnly()
    {
        QTemporaryDir dir;
        m_chosenFile = dir.filePath(QStringLiteral("empty.xlsx"));
        AttendanceSearch page;
        page.queryTypeBox()->setCurrentIndex(1);
        page.on_exportPushButton_clicked();
        // The result is already known when the slot returns, whereas the tip may come later and is
        // waited for.
        QVERIFY(page.lastExportOk());
        QTRY_VERIFY(tipped("TK_Exportcompleted"));
        const auto *sent = dynamic_cast<const ParlexGetAttendanceDetailRequestMessage *>(
                m_fake.sent.value(0).get());
        QVERIFY(sent);
        // The export asks for everything as page 1 of one large page, so a single request has to
        // bring the whole result.
        QCOMPARE(sent->page_number, 1);
        QCOMPARE(sent->page_size, AttendanceSearch::kExportPageSize);
        QVariantList header;
        // No rows is still a successful export: the workbook is written with its ten headings and
        // nothing below them.
        QVERIFY(readBack(m_chosenFile, header).isEmpty());
        QCOMPARE(header.size(), 10);
        QCOMPARE(header.at(4).toString(), attendanceTr("TK_AttendanceTime"));
        QCOMPARE(header.at(9).toString(), attendanceTr("TK_AttendanceStatus"));
    }

    void exportDetails()
    {
        // The first row has no punches at all and must read as dashes in the workbook too. The
        // second starts at 545 = 9 * 60 + 5, so "09:05".
        m_fake.details = {detailRow(1, 0, 0, 2), detailRow(2, 545, 1081, 1)};
        QTemporaryDir dir;
        m_chosenFile = dir.filePath(QStringLiteral("details.xlsx"));
        AttendanceSearch page;
        page.queryTypeBox()->setCurrentIndex(1);
        page.on_exportPushButton_clicked();
        QVERIFY(page.lastExportOk());
        QVariantList header;
        const QList<QVariantList> rows = readBack(m_chosenFile, header);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).at(7).toString(), QStringLiteral("------"));
        QCOMPARE(rows.at(0).at(8).toString(), QStringLiteral("------"));
        QCOMPARE(rows.at(0).at(9).toString(), attendanceTr("TK_Absenteeism"));
        QCOMPARE(rows.at(1).at(7).toString(), QStringLiteral("09:05"));
        // The status filter then works on the whole exported result.
        QCOMPARE(page.detailRecords().size(), size_t(2));
        // Statistics carry their own nine headers.
        page.queryTypeBox()->setCurrentIndex(0);
        m_chosenFile = dir.filePath(QStringLiteral("statistics.xlsx"));
        page.on_exportPushButton_clicked();
        readBack(m_chosenFile, header);
        QCOMPARE(header.size(), 9);
        QCOMPARE(header.at(4).toString(), attendanceTr("TK_Real"));
    }

    void exportUnwritableTarget_data()
    {
        QTest::addColumn<QString>("relative");
        // Three ways for a target to fail: its folder does not exist, its parent is a file, or the
        // path is itself a folder.
        QTest::newRow("missing folder") << QStringLiteral("missing/out.xlsx");
        QTest::newRow("under a regular file") << QStringLiteral("plain.txt/out.xlsx");
        QTest::newRow("a folder") << QStringLiteral("folder");
    }

    void exportUnwritableTarget()
    {
        QFETCH(QString, relative);
        QTemporaryDir dir;
        // All the obstacles are made for every row, though each row's path runs into just one of
        // them.
        QFile plain(dir.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        m_chosenFile = dir.filePath(relative);
        AttendanceSearch page;
        page.on_exportPushButton_clicked();
        QVERIFY(!page.lastExportOk());
        QTRY_VERIFY(tipped("TK_ExportFailed"));
        // Checked after the failure tip has come, so a wrong success tip sent before it would be
        // seen.
        QVERIFY(!tipped("TK_Exportcompleted"));
    }

    void failedWriteKeepsTheEarlierWorkbook()
    {
        QTemporaryDir dir;
        m_chosenFile = dir.filePath(QStringLiteral("kept.xlsx"));
        m_fake.details = {detailRow(1, 540, 1080, 1)};
        AttendanceSearch page;
        page.queryTypeBox()->setCurrentIndex(1);
        page.on_exportPushButton_clicked();
        QVERIFY(page.lastExportOk());
        QFile before(m_chosenFile);
        QVERIFY(before.open(QIODevice::ReadOnly));
        // The whole content is kept, so a file that was emptied, cut short or rewritten would
        // differ in the comparison at the end.
        const QByteArray bytes = before.readAll();
        before.close();
        // A name no cell can hold makes the workbook layer refuse the write.
        m_fake.details[0].name = std::string(size_t(ExcelHelper::kMaxCellText) + 1, 'x');
        // Drops the tips of the first, successful export, so the wait below sees only those of the
        // second.
        m_tips.clear();
        page.on_exportPushButton_clicked();
        QVERIFY(!page.lastExportOk());
        QTRY_VERIFY(tipped("TK_ExportFailed"));
        QFile after(m_chosenFile);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
    }

    void noFileChosenSendsNothing()
    {
        // init left the chosen path empty, so the export acts as if it was cancelled. It must stop
        // before asking for any figures and without showing a tip, neither success nor failure.
        AttendanceSearch page;
        page.on_exportPushButton_clicked();
        QVERIFY(m_fake.sent.isEmpty());
        QVERIFY(m_tips.isEmpty());
    }
};

QTEST_MAIN(TestAttendanceSearch)
#include "tst_attendancesearch.moc"

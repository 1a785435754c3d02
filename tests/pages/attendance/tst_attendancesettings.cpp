// The attendance settings pages without a server: holidays (days, running numbers keeping the
// id, add versus modify, the name and date checks), attendance points (the cameras offered,
// the order, the enable text, group uids that do not nest) and the app push rules (paging
// clamps, the guardian synchronisation's counting, time-out and a second run).
#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/pushrules/AppPushRulesWidget.h"
#include "pages/attendance/pushrules/SyncGuardianWidget.h"
#include "pages/attendance/settings/AddHolidaysWidget.h"
#include "pages/attendance/settings/AttendancePointSetDlg.h"
#include "pages/attendance/settings/AttendancePointSetting.h"
#include "pages/attendance/settings/HolidayMaintenanceWidget.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <memory>
#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

namespace {

using Manager = ZRPClientAttendanceManager;

// Answers the requests of the pages under test in the server's place. A test fills the fields
// before it acts, operator() records each request and copies the fields into the matching
// response, and the test then reads back what was sent. The one instance is registered once and
// overwritten between tests, so the registration has to keep referring to m_fake itself.
struct FakeSettings
{
    // Clones in order of arrival, so a request can still be inspected after the page that sent it
    // has dropped its own.
    QList<std::shared_ptr<ParlexMessage>> sent;
    // The number of persons the synchronisation answer announces; the page takes it as
    // syncTotal().
    int syncCount = 5;
    // Runs while the synchronisation request waits for its answer (results may come first).
    std::function<void()> duringSync;
    // Reported as Func_GuardianSync; with 0 the page hides its synchronisation button.
    int guardianOffered = 1;
    std::vector<ParlexAttendanceGroup> groups;
    std::vector<ST_MSGAttendanceArchive> members; // of every group
    std::vector<ST_MSGAttendanceAppPushRules> rules;

    // Picks the answer by the dynamic type of the response. A response type without a branch is
    // left as it came, yet the call still returns 0, so a test cannot play a failing request
    // through this fake.
    int operator()(ParlexRequestMessage &request, ParlexResponseMessage &response)
    {
        // Recorded before any branch runs, so duringSync already finds the synchronisation request
        // in the list. The shared pointer takes over the clone.
        sent << std::shared_ptr<ParlexMessage>(request.clone().release());
        if (auto *r = dynamic_cast<ParlexSyncGuardianResponseMessage *>(&response)) {
            if (duringSync)
                duringSync();
            // Set only after duringSync has run: results emitted there reach the page before it
            // can know the total.
            r->count_of_persons = syncCount;
        }
        if (auto *r = dynamic_cast<ParlexGetCustomizationFuncResponseMessage *>(&response))
            r->function_table["Func_GuardianSync"] = guardianOffered;
        if (auto *r = dynamic_cast<ParlexGetAttendanceGroupResponseMessage *>(&response))
            r->group_list = groups;
        // The whole member list goes out as page 1 of 1, whichever group or page was asked for,
        // with both totals equal to its size.
        if (auto *r = dynamic_cast<ParlexGetAttendanceArchiveResponseMessage *>(&response)) {
            r->member_entries = members;
            r->page_number = 1;
            r->page_count = 1;
            r->page_size = 500;
            r->total_count = int(members.size());
            r->total_member_count = int(members.size());
        }
        // Also a single page, whatever page the request names; the paging test therefore looks at
        // the requests and not at the answers.
        if (auto *r = dynamic_cast<ParlexGetAttendancePushRulesResponseMessage *>(&response)) {
            r->rules = rules;
            r->page_number = 1;
            r->page_count = 1;
            r->page_size = 50;
            r->total_count = int(rules.size());
        }
        return 0;
    }

    template<class T>
    const T *lastOf() const
    {
        return lastSentOf<T>(sent);
    }

    // Counts within the current test only, since init() empties the list before each one.
    template<class T>
    int count() const
    {
        int n = 0;
        // By class name: some requests derive from others.
        for (const auto &m : sent)
            n += m->getClassName() == T::kClassName ? 1 : 0;
        return n;
    }
};

// Takes the times as full text with date and time of day, the form in which the dialog also sends
// them. The name follows from the id: 40 gives "Day 40".
ParlexAttendanceHoliday holiday(int id, const char *start, const char *end)
{
    ParlexAttendanceHoliday h;
    h.set_id(id);
    h.set_holiday_name("Day " + std::to_string(id));
    h.set_start_time(start);
    h.set_end_time(end);
    return h;
}

ParlexDevice device(int id, int type, const char *name)
{
    ParlexDevice d;
    d.set_id(id);
    d.set_device_type_id(type);
    d.set_device_name(name);
    return d;
}

// The channel type is given apart from the device type, because the camera choice depends on both.
ParlexChannel channel(int deviceId, const char *uid, int type, const char *name)
{
    ParlexChannel c;
    c.set_device_id(deviceId);
    c.set_channel_uid(uid);
    c.set_channel_type_id(type);
    c.set_channel_name(name);
    return c;
}

// One person's result. Reason 0 counts as synchronised; the other reasons used here, 2 and 3,
// count as failed.
ST_MSGGuardianSyncState state(int archive, int reason)
{
    ST_MSGGuardianSyncState s;
    s.archive_id = archive;
    s.person_group_id = 2;
    s.fail_reason = reason;
    return s;
}

// One notification's batch; an empty list is allowed and stands for a notification without
// results.
ST_MSGGuardianSyncStateList states(std::initializer_list<ST_MSGGuardianSyncState> list)
{
    ST_MSGGuardianSyncStateList l;
    l.states = list;
    return l;
}

} // namespace

class TestAttendanceSettings : public QObject
{
    Q_OBJECT

private:
    FakeSettings m_fake;
    // The tip texts shown so far, already translated, which is why one test can filter them for a
    // finished sentence.
    QStringList m_tips;

    // Tests poll this with QTRY_VERIFY, which keeps the event loop running until the tip has come.
    bool tipped(const char *key) const { return attendanceTipped(m_tips, key); }

private slots:
    // Qt Test runs this once before all tests, so the tip collection and the fake are hooked up a
    // single time.
    void initTestCase()
    {
        startAttendanceTips(m_tips);
        sendAttendanceRequestsTo(m_fake);
    }

    // Qt Test runs this before each test and each data row. Assigning a fresh FakeSettings drops
    // the recorded requests, the answers and a leftover duringSync without registering the fake
    // again.
    void init()
    {
        m_fake = FakeSettings();
        m_tips.clear();
    }

    // ---- holidays ----

    void dayCount_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("days");
        // Both ends count: from 1 to 5 May is 5 days, not the difference of 4, and equal dates
        // give 1.
        QTest::newRow("five days") << "2020-05-01 00:00:00"
                                   << "2020-05-05 00:00:00" << 5;
        QTest::newRow("one day") << "2020-05-01 00:00:00"
                                 << "2020-05-01 00:00:00" << 1;
        QTest::newRow("across a year") << "2020-12-31 00:00:00"
                                       << "2021-01-01 00:00:00" << 2;
        // The start lacks its time of day, so it does not parse and the count is 0, although the
        // date alone would be clear to a reader.
        QTest::newRow("unreadable") << "2020-05-01"
                                    << "2020-05-05 00:00:00" << 0;
    }

    void dayCount()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QTEST(HolidayMaintenanceWidget::dayCount(start.toStdString(), end.toStdString()), "days");
    }

    // The first cell shows a number counted from 1 while its data id carries the holiday's id. Ids
    // 40 and 7 show as 1 and 2 in the order given, so later actions on a row must use the data id.
    void runningNumbersKeepTheId()
    {
        const QList<KtTableDataList> rows = HolidayMaintenanceWidget::holidayRows(
                {holiday(40, "2020-05-01 00:00:00", "2020-05-05 00:00:00"),
                 holiday(7, "2020-10-01 00:00:00", "2020-10-07 00:00:00")});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).at(0).m_strText, QStringLiteral("1"));
        QCOMPARE(rows.at(0).at(0).m_strDataId, QStringLiteral("40"));
        QCOMPARE(rows.at(1).at(0).m_strText, QStringLiteral("2"));
        QCOMPARE(rows.at(1).at(0).m_strDataId, QStringLiteral("7"));
        // Column 2 is the day count, 1 to 7 October making 7; columns 3 and 4 show the dates
        // without their time.
        QCOMPARE(rows.at(1).at(2).m_strText, QStringLiteral("7"));
        QCOMPARE(rows.at(1).at(3).m_strText, QStringLiteral("2020-10-01"));
        QCOMPARE(rows.at(1).at(4).m_strText, QStringLiteral("2020-10-07"));
    }

    void holidayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sent");
        QTest::newRow("empty") << QString() << false;
        // The limit is inclusive: 20 characters are sent, 21 are refused.
        QTest::newRow("20 characters") << QString(20, QLatin1Char('a')) << true;
        QTest::newRow("21 characters") << QString(21, QLatin1Char('a')) << false;
    }

    // Leaves the dates as the new dialog sets them, so only the name decides whether the add
    // request goes out.
    void holidayName()
    {
        QFETCH(QString, name);
        QFETCH(bool, sent);
        AddHolidaysWidget dialog;
        dialog.showMode(0);
        dialog.nameEdit()->setText(name);
        dialog.on_surePushButton_clicked();
        QCOMPARE(m_fake.count<ParlexAddAttendanceHolidaysRequestMessage>(), sent ? 1 : 0);
        // An empty name is reported in the edit's placeholder text, which is visible precisely
        // because the edit is empty.
        if (name.isEmpty())
            QCOMPARE(dialog.nameEdit()->placeholderText(), attendanceTr("TK_NameEmpty"));
    }

    // Takes one dialog through adding, modifying and a refused entry, so state left from one mode
    // would show in the next.
    void addVersusModify()
    {
        AddHolidaysWidget dialog;
        QSignalSpy updated(&dialog, &AddHolidaysWidget::updateHolidays);
        dialog.showMode(0);
        QCOMPARE(dialog.holidayId(), AddHolidaysWidget::kNewHolidayId);
        dialog.nameEdit()->setText(QStringLiteral("Spring"));
        dialog.startEdit()->setDate(QDate(2026, 4, 4));
        // The same date at both ends is valid and makes a holiday of one day.
        dialog.endEdit()->setDate(QDate(2026, 4, 4));
        dialog.on_surePushButton_clicked();
        QCOMPARE(m_fake.count<ParlexAddAttendanceHolidaysRequestMessage>(), 1);
        const auto *add = m_fake.lastOf<ParlexAddAttendanceHolidaysRequestMessage>();
        QCOMPARE(add->attendance_holiday.get_start_time(), std::string("2026-04-04 00:00:00"));
        // The end also carries midnight, not the last second of the day; dayCount() counts that
        // day in full all the same.
        QCOMPARE(add->attendance_holiday.get_end_time(), std::string("2026-04-04 00:00:00"));
        // The holiday is handed over before the switch to mode 1. Its dates must then stand in the
        // edits and its id, 12, must travel in the modify request, or another holiday would be
        // changed.
        dialog.setHoliday(holiday(12, "2026-05-01 00:00:00", "2026-05-03 00:00:00"));
        dialog.showMode(1);
        QCOMPARE(dialog.startEdit()->date(), QDate(2026, 5, 1));
        dialog.on_surePushButton_clicked();
        QCOMPARE(m_fake.count<ParlexSetAttendanceHolidaysRequestMessage>(), 1);
        const auto *set = m_fake.lastOf<ParlexSetAttendanceHolidaysRequestMessage>();
        QCOMPARE(set->attendance_holiday.get_id(), 12);
        // One signal for the accepted add and one for the accepted modify.
        QCOMPARE(updated.count(), 2);
        // An end before its start: the tip, nothing sent.
        dialog.endEdit()->setDate(QDate(2026, 4, 30));
        // The start is still 1 May from the loaded holiday and the end is now 30 April, so both
        // request counts must stay at 1.
        dialog.on_surePushButton_clicked();
        QTRY_VERIFY(tipped("TK_StartDateGreaterThanEndDate"));
        QCOMPARE(m_fake.count<ParlexAddAttendanceHolidaysRequestMessage>(), 1);
        QCOMPARE(m_fake.count<ParlexSetAttendanceHolidaysRequestMessage>(), 1);
    }

    void cancelledDeleteSendsNothing()
    {
        HolidayMaintenanceWidget list;
        // Replaces the question to the user: 0 declines, while the tests that go ahead return 1.
        list.setConfirmation([](const QString &, const QString &) { return 0; });
        list.slot_operatorButtonClicked(KtOperatorDelete, QStringLiteral("3"));
        QCOMPARE(m_fake.count<ParlexDelAttendanceHolidaysRequestMessage>(), 0);
    }

    // ---- attendance points ----

    void cameraCandidates_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("offered");
        // With nothing used yet, this row shows the bare selection by type; the other rows take
        // the used uids away from it, down to an empty offer.
        QTest::newRow("none used")
                << QStringList() << QStringList {"face-1", "nvr-ch14", "nvr-ch18", "th-1"};
        QTest::newRow("one used") << QStringList {"nvr-ch14"}
                                  << QStringList {"face-1", "nvr-ch18", "th-1"};
        QTest::newRow("all used") << QStringList {"face-1", "nvr-ch14", "nvr-ch18", "th-1"}
                                  << QStringList();
    }

    void cameraCandidates()
    {
        QFETCH(QStringList, existing);
        // The gate (type 14) offers face-1 but not face-2, and the hall (type 18) its one channel.
        // The recorder (type 5) offers its channels of type 14 and 18 but not the one of type 1.
        // The plain camera (type 1) offers nothing, even though its channel has type 14.
        const std::vector<ParlexDevice> devices {device(1, 14, "Gate"), device(2, 5, "Recorder"),
                                                 device(3, 1, "Plain camera"),
                                                 device(4, 18, "Hall")};
        // The channels are looked up through a function, so the selection can be tested with fixed
        // lists and no device tree.
        const auto channelsOf = [](int id) -> std::vector<ParlexChannel> {
            switch (id) {
            case 1:
                return {channel(1, "face-1", 1, "Gate 1"), channel(1, "face-2", 14, "Gate 2")};
            case 2:
                return {channel(2, "nvr-ch1", 1, "Lobby"), channel(2, "nvr-ch14", 14, "Door"),
                        channel(2, "nvr-ch18", 18, "Desk")};
            case 3:
                return {channel(3, "cam-1", 14, "Camera")};
            default:
                return {channel(4, "th-1", 3, "Hall 1")};
            }
        };
        QStringList offered;
        QStringList texts;
        for (const auto &c :
             AttendancePointSetDlg::candidateChannels(devices, channelsOf, existing)) {
            offered << QString::fromStdString(c.uid);
            texts << c.text;
        }
        QTEST(offered, "offered");
        // A recorder's channel is labelled with the device name and the channel name in brackets;
        // the check applies only to rows that still offer this channel.
        if (offered.contains(QStringLiteral("nvr-ch18")))
            QVERIFY(texts.contains(QStringLiteral("Recorder[Desk]")));
    }

    // Three points with the uids c, a, c come back as a, c: ordered by uid, one entry for each.
    void pointsSortedAndEnableText()
    {
        std::vector<ST_MSGAttendanceMapDeviceStrategy> points(3);
        points[0].dev_chn_uid = "c";
        points[1].dev_chn_uid = "a";
        points[2].dev_chn_uid = "c";
        points[2].enable_state = 1;
        const auto sorted = AttendancePointSetting::sortedPoints(points);
        QCOMPARE(sorted.size(), size_t(2));
        QCOMPARE(sorted[0].dev_chn_uid, std::string("a"));
        QCOMPARE(sorted[1].enable_state, 1); // the later of two with the same uid
        QCOMPARE(AttendancePointSetting::enableStateText(2), attendanceTr("TK_StrategyEnabled"));
        QCOMPARE(AttendancePointSetting::enableStateText(1), attendanceTr("TK_StrategyDisabled"));
        // Of the values tried, only 1 reads as disabled; a value that is neither 1 nor 2 reads as
        // enabled.
        QCOMPARE(AttendancePointSetting::enableStateText(-99999),
                 attendanceTr("TK_StrategyEnabled"));
    }

    // Id 1 becomes the uid "001" and 1234 stays "1234". Unpadded, "1" would be a prefix of "1234";
    // the tree must keep the two groups apart.
    void fourDigitGroupIsNotNested()
    {
        std::vector<ParlexAttendanceGroup> groups(2);
        groups[0].set_id(1);
        groups[0].set_attendance_group_name("One");
        groups[1].set_id(1234);
        groups[1].set_attendance_group_name("Twelve thirty-four");
        KtTreeView tree;
        tree.setCheckable(true);
        tree.appendItemData(AttendancePointSetDlg::groupNodes(groups, {1}), true);
        QModelIndex one;
        QModelIndex big;
        QVERIFY(tree.getIndexByUid(QStringLiteral("001"), one));
        QVERIFY(tree.getIndexByUid(QStringLiteral("1234"), big));
        QVERIFY(big.parent() != one);
        QVector<Node> checked;
        tree.getCheckedItemData(checked, true);
        // Only group 1 was passed as chosen, so the tick must not reach 1234.
        QCOMPARE(checked.size(), 1);
        QCOMPARE(checked.first().id, 1);
    }

    // ---- app push rules ----

    void pushRuleRows()
    {
        // The fixtures cover a rule linked to persons, one linked to groups and one of type 3 that
        // has no links and shows no type text.
        m_fake.groups.resize(2);
        m_fake.groups[0].set_id(1);
        m_fake.groups[0].set_attendance_group_name("Day");
        m_fake.groups[1].set_id(2);
        m_fake.groups[1].set_attendance_group_name("Night");
        m_fake.members.resize(2);
        m_fake.members[0].archive_id = 11;
        m_fake.members[0].name = "Ann";
        m_fake.members[1].archive_id = 12;
        m_fake.members[1].name = "Bo";
        m_fake.rules.resize(3);
        m_fake.rules[0].id = 40;
        m_fake.rules[0].user_id = 0;
        m_fake.rules[0].association_type = 2;
        // 99 belongs to no member, so it is left out of the names and the cell reads "Ann,Bo"
        // without a gap.
        m_fake.rules[0].linked_ids = {99, 11, 12};
        m_fake.rules[0].push_status = 2;
        m_fake.rules[1].id = 41;
        m_fake.rules[1].association_type = 1;
        // The names follow the order of the links and not the ids: {2, 1} reads "Night,Day".
        m_fake.rules[1].linked_ids = {2, 1};
        m_fake.rules[1].push_status = 1;
        m_fake.rules[2].id = 42;
        m_fake.rules[2].association_type = 3;
        // The group names come from the manager's own list, so it has to be loaded from the fake
        // before the page builds its rows.
        Manager::instance()->initAttendanceGroup();
        AppPushRulesWidget page;
        KtTableView *t = page.table();
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(t->getCellText(0, 0), QStringLiteral("1"));
        // The row is found by the rule's id, 41, while its first column shows a running number.
        QCOMPARE(t->getRowByDataId(QStringLiteral("41")), 1);
        QCOMPARE(t->getCellText(0, 1), QString()); // no user
        QCOMPARE(t->getCellText(0, 2), attendanceTr("TK_AttendancePernson"));
        QCOMPARE(t->getCellText(0, 3), QStringLiteral("Ann,Bo"));
        QCOMPARE(t->getCellText(0, 4), attendanceTr("TK_Use"));
        QCOMPARE(t->getCellText(1, 2), attendanceTr("TK_AttendanceGroup"));
        QCOMPARE(t->getCellText(1, 3), QStringLiteral("Night,Day"));
        QCOMPARE(t->getCellText(1, 4), attendanceTr("TK_NoUse"));
        QCOMPARE(t->getCellText(2, 2), QString());
        // Deleting from a row's button deletes that rule only, once confirmed.
        page.setConfirmation([](const QString &, const QString &) { return 1; });
        page.slot_operatorButtonClicked(KtOperatorDelete, QStringLiteral("41"));
        const auto *del = m_fake.lastOf<ParlexDelAttendancePushRulesRequestMessage>();
        QVERIFY(del);
        QCOMPARE(del->ids, std::vector<int> {41});
        // The manager is a singleton and outlives this test, and init() resets only the fake.
        // Reloading an empty list keeps Day and Night out of later tests.
        m_fake.groups.clear();
        Manager::instance()->initAttendanceGroup();
    }

    void pagingClamps()
    {
        AppPushRulesWidget page;
        // Searches from the newest request backwards, since the page sends other kinds as well.
        // Without a match it gives (-1, -1), so the comparison fails instead of reading a missing
        // request.
        const auto last = [this] {
            for (int i = m_fake.sent.size() - 1; i >= 0; --i)
                if (auto *m = dynamic_cast<const ParlexGetAttendancePushRulesRequestMessage *>(
                            m_fake.sent.at(i).get()))
                    return qMakePair(m->page_number, m->page_size);
            return qMakePair(-1, -1);
        };
        // Page 0 becomes page 1. A size of 100 or of 5 is replaced by 50, not moved to the nearest
        // limit, while 20 passes unchanged.
        page.slot_goToPage(0, 100);
        QCOMPARE(last(), qMakePair(1, 50));
        page.slot_goToPage(3, 5);
        QCOMPARE(last(), qMakePair(3, 50));
        page.slot_goToPage(2, 20);
        QCOMPARE(last(), qMakePair(2, 20));
    }

    void syncHiddenWhenNotOffered()
    {
        // Has to be set before the page exists, as the button is checked right after construction.
        m_fake.guardianOffered = 0;
        AppPushRulesWidget page;
        // isHidden() tells an explicitly hidden button from one whose page was never shown;
        // isVisible() would be false in both cases.
        QVERIFY(page.syncButton()->isHidden());
    }

    // Follows a run of 5 persons: the first batch brings one success and one failure, the last one
    // more success. That leaves 5 - 2 - 1 = 2 persons unreported.
    void guardianSyncCounts()
    {
        AppPushRulesWidget page;
        page.setConfirmation([](const QString &, const QString &) { return 1; });
        page.slot_syncPushButtonclicked();
        QCOMPARE(page.syncTotal(), 5);
        QVERIFY(page.syncTimer()->isActive());
        QCOMPARE(page.syncTimer()->interval(), AppPushRulesWidget::kSyncTimeoutMs);
        QVERIFY(page.progressDialog());
        ZrpClient *client = ZrpClient::instance();
        // Emitted on the client as if the platform had pushed it. The counts are read on the next
        // lines, so the page must handle the signal within the emit.
        emit client->signalParlexSyncGuardianStateNotifyMessage(states({state(1, 0), state(2, 3)}),
                                                                false);
        // Every result gives the rest the whole time again.
        QVERIFY(page.syncTimer()->isActive());
        QCOMPARE(page.syncSucceeded(), 1);
        QCOMPARE(page.syncFailed(), 1);
        // The flag true marks the last batch and ends the run, although only 3 of 5 persons were
        // reported.
        emit client->signalParlexSyncGuardianStateNotifyMessage(states({state(3, 0)}), true);
        QCOMPARE(page.syncSucceeded(), 2);
        QCOMPARE(page.syncFailed(), 1);
        QCOMPARE(page.syncUnreported(), 2);
        QVERIFY(page.resultDialog());
        // One failed person and two unreported ones; those synchronised are not listed.
        QCOMPARE(page.resultDialog()->table()->rowCount(), 3);
        // Row 1 is the first unreported person, after the failed one in row 0. No result named
        // this person, so dashes fill the cell.
        QCOMPARE(page.resultDialog()->table()->getCellText(1, 1), QStringLiteral("-----"));
        // Each person not synchronised with its reason in words.
        QCOMPARE(page.resultDialog()->table()->getCellText(0, 4),
                 attendanceTr("TK_NotAttendanceOfficer"));
        QCOMPARE(page.resultDialog()->table()->getCellText(1, 4), attendanceTr("TK_GetListFailed"));
        // The tip counts 2 synchronised and 3 not, the unreported persons included among the
        // latter.
        QTRY_VERIFY(!m_tips.filter(attendanceTr("TK_SyncGuardianResult").arg(2).arg(3)).isEmpty());
        QVERIFY(!page.syncTimer()->isActive());
        QVERIFY(!page.listeningToSync());
        // A notification after the run finished changes nothing.
        emit client->signalParlexSyncGuardianStateNotifyMessage(states({state(4, 0)}), true);
        QCOMPARE(page.syncSucceeded(), 2);
    }

    void timeOutThenSecondRunCountsOnce()
    {
        AppPushRulesWidget page;
        page.setConfirmation([](const QString &, const QString &) { return 1; });
        page.slot_syncPushButtonclicked();
        // The test stands in for the clock: the time-out fires. The persons without a
        // result are listed as such.
        page.slotOutTime();
        QTRY_VERIFY(tipped("TK_SyncGuardianFailed"));
        QVERIFY(!page.listeningToSync());
        QVERIFY(!page.syncTimer()->isActive());
        QVERIFY(!page.progressDialog());
        QCOMPARE(page.syncUnreported(), 5);
        QVERIFY(page.resultDialog());
        QCOMPARE(page.resultDialog()->table()->rowCount(), 5);
        // Hidden here so that the last check can tell whether the second run, which has no
        // failures, brings it up again.
        page.resultDialog()->hide();
        m_fake.syncCount = 3;
        page.slot_syncPushButtonclicked();
        // A smaller total than the first run's 5 shows that neither the total nor the progress
        // maximum is carried over.
        QCOMPARE(page.syncTotal(), 3);
        QVERIFY(page.progressDialog());
        QCOMPARE(page.progressDialog()->progressBar()->maximum(), 3);
        emit ZrpClient::instance()->signalParlexSyncGuardianStateNotifyMessage(
                states({state(1, 0), state(2, 0), state(3, 0)}), true);
        // A connection left from the first run would handle the batch twice and give 6 instead of
        // 3.
        QCOMPARE(page.syncSucceeded(), 3);
        QCOMPARE(page.syncFailed(), 0);
        QCOMPARE(page.syncUnreported(), 0);
        QVERIFY(page.resultDialog()->isHidden());
    }

    void resultsBeforeTheAnswerCount()
    {
        // The platform's first results come in while the request still waits for its answer:
        // the run goes on until every person is counted.
        AppPushRulesWidget page;
        page.setConfirmation([](const QString &, const QString &) { return 1; });
        m_fake.syncCount = 4;
        // Emits one success and one failure from inside the request, before the fake has filled in
        // the total of 4.
        m_fake.duringSync = [] {
            emit ZrpClient::instance()->signalParlexSyncGuardianStateNotifyMessage(
                    states({state(1, 0), state(2, 2)}), false);
        };
        page.slot_syncPushButtonclicked();
        m_fake.duringSync = nullptr;
        QVERIFY(page.listeningToSync());
        QCOMPARE(page.syncTotal(), 4);
        // Counters reset after the answer would lose these two results, and the run could never
        // reach 4.
        QCOMPARE(page.syncSucceeded(), 1);
        QCOMPARE(page.syncFailed(), 1);
        QVERIFY(page.progressDialog());
        QVERIFY(page.syncTimer()->isActive());
        emit ZrpClient::instance()->signalParlexSyncGuardianStateNotifyMessage(
                states({state(3, 0), state(4, 0)}), true);
        QVERIFY(!page.listeningToSync());
        // One early success plus two now make 3; with the early failure all 4 persons are
        // accounted for.
        QCOMPARE(page.syncSucceeded(), 3);
        QCOMPARE(page.syncUnreported(), 0);
        QVERIFY(!page.progressDialog());
    }

    void serverStoppingMidwayEnds()
    {
        // Results stop coming half-way: after the time-out the run ends, its progress
        // closed, the persons without a result listed.
        AppPushRulesWidget page;
        page.setConfirmation([](const QString &, const QString &) { return 1; });
        // Shortened before the run starts, because here the page's real timer has to fire.
        page.setSyncTimeoutMs(300);
        m_fake.syncCount = 5;
        page.slot_syncPushButtonclicked();
        emit ZrpClient::instance()->signalParlexSyncGuardianStateNotifyMessage(
                states({state(1, 0), state(2, 0)}), false);
        // The wait allows far more than the 300 ms, so a slow machine does not fail the test; it
        // returns as soon as the run has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!page.listeningToSync(), 10000);
        QVERIFY(!page.progressDialog());
        QCOMPARE(page.syncSucceeded(), 2);
        QCOMPARE(page.syncUnreported(), 3);
        QTRY_VERIFY(tipped("TK_SyncGuardianFailed"));
        QCOMPARE(page.resultDialog()->table()->rowCount(), 3);
    }

    void emptyRunFinishesAtOnce()
    {
        // Nobody to synchronise: neither the answer of 0 nor the empty last batch may leave the
        // page listening or its progress open.
        m_fake.syncCount = 0;
        AppPushRulesWidget page;
        page.setConfirmation([](const QString &, const QString &) { return 1; });
        page.slot_syncPushButtonclicked();
        emit ZrpClient::instance()->signalParlexSyncGuardianStateNotifyMessage(states({}), true);
        QVERIFY(!page.listeningToSync());
        QVERIFY(!page.progressDialog());
    }
};

// Supplies main() with an application object for the widgets. The .moc include after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAttendanceSettings)
#include "tst_attendancesettings.moc"

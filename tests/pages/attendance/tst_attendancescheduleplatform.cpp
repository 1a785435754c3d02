// Scheduling against platformd: the page lists a group's members; a temporary schedule that
// clashes with one the view has not seen is refused by the platform with its tip and stays
// unsaved, one that clashes with nothing is stored; a group's days schedule saved in its dialog
// is read back and drawn in a member's calendar. A shift renamed in the shift settings dialog
// shows under its new name in the members' list at once, whichever way the rename was saved (OK,
// the Save of the question on closing the dialog, or on leaving the shift tab).

#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/rules/ClassesMaintenanceWidget.h"
#include "pages/attendance/rules/ClassesSettTabWidget.h"
#include "pages/attendance/rules/ClassesSettWidget.h"
#include "pages/attendance/schedule/AttendanceScheduleManage.h"
#include "pages/attendance/schedule/CalendarTableWidget.h"
#include "pages/attendance/schedule/DailySchedulingWidget.h"
#include "pages/attendance/schedule/PersonScheduleWidget.h"
#include "pages/attendance/schedule/ScheduleItemWidget.h"
#include "pages/attendance/schedule/SchedulingInfoItem.h"
#include "pages/attendance/schedule/TimeLineCellWidget.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"
#include "widgets/table/KtTableView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Manager = ZRPClientAttendanceManager;

// Formats a day as midnight text, the form in which the temporary schedules' start and end are
// sent and compared below. The zeros are copied literally, because QDate fills in only the year,
// month and day.
std::string dayText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString();
}

// Gives the first Saturday strictly after today. On a Monday (1) the sum is (6 - 1 + 7) % 7 = 5
// days, on a Sunday (7) it is 6, and on a Saturday (6) it is 0, which is turned into 7 so that
// today is never returned.
QDate nextSaturday()
{
    const QDate today = QDate::currentDate();
    const int ahead = (6 - today.dayOfWeek() + 7) % 7;
    return today.addDays(ahead == 0 ? 7 : ahead);
}

// Chooses a group as a click would. Setting the current row of a QListWidget emits no clicked
// signal, so the page's slot is called by hand with the index of that row. Returns false, with
// nothing chosen, when no item bears exactly this name.
bool selectGroup(AttendanceScheduleManage &page, const QString &name)
{
    QListWidget *groups = page.groupList();
    for (int i = 0; i < groups->count(); ++i)
        if (groups->item(i)->text() == name) {
            groups->setCurrentRow(i);
            page.slot_clickedlistWidget(groups->model()->index(i, 0));
            return true;
        }
    return false;
}

// Asks the platform itself rather than a view, so a test can tell what was stored from what is
// merely shown. A failed request gives an empty list, the same as a person without temporary
// schedules.
std::vector<ParlexAttendanceArchiveTempSchedule> tempSchedulesOf(int archiveId)
{
    ParlexGetAttendanceArchiveTempScheduleRequestMessage request;
    request.archive_id = archiveId;
    ParlexGetAttendanceArchiveTempScheduleResponseMessage response;
    if (!Manager::instance()->getArchiveTempSchedule(request, response))
        return {};
    return response.schedules;
}

} // namespace

// The tests share one platform, and nothing resets its data between them: a renamed shift, an
// added schedule or a changed group schedule stays for the tests after it. Qt Test runs the slots
// in the order they are declared, so counts and names expected in a later test depend on what the
// earlier ones left.
class TestAttendanceSchedulePlatform : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    // Tips since the last clear, each a digit, a colon and the text: the refusal below is expected
    // with "2:", the success with "1:".
    QStringList m_tips;

private slots:
    void initTestCase()
    {
        // Collecting starts before the platform does. If the platform fails to start, QVERIFY2
        // leaves this function before the manager loads anything, and Qt Test then runs none of
        // the tests.
        startAttendanceTips(m_tips);
        // Enough persons for the seeded groups' members (six, eight and six).
        PlatformdFixture::Options o;
        o.settings.insert(QStringLiteral("Seed/Persons"), QStringLiteral("30"));
        QString error;
        QVERIFY2(startAttendancePlatform(m_pd, o, error), qPrintable(error));
        Manager *manager = Manager::instance();
        // Time rules, shifts and groups are loaded into the one manager instance here. The tests
        // build their pages without loading them again, apart from the one that deletes a time
        // rule.
        manager->initAttendanceTimeRule();
        manager->initAttendanceShift();
        manager->initAttendanceGroup();
    }

    // Runs after each test and each data row, so a tip left by one cannot satisfy the waits of the
    // next.
    void cleanup() { m_tips.clear(); }

    void renamedShiftShownWhicheverWaySaved_data()
    {
        // The value picks the way of saving and also becomes part of the new name, so each row
        // renames the shift to something different: "Shift ok", "Shift close", "Shift tab".
        QTest::addColumn<QString>("way");
        QTest::newRow("OK") << QStringLiteral("ok");
        QTest::newRow("closing the dialog, Save") << QStringLiteral("close");
        QTest::newRow("leaving the shift tab, Save") << QStringLiteral("tab");
    }

    void renamedShiftShownWhicheverWaySaved()
    {
        QFETCH(QString, way);
        AttendanceScheduleManage page;
        page.slot_updateAttendanceGroupList();
        QVERIFY(selectGroup(page, QStringLiteral("Head office")));
        QVERIFY(!page.members().empty());
        const int shiftColumn = 4;
        ST_MSGAttendanceShift shift;
        // The expected name is looked up through the first member's shift id instead of being
        // fixed, because each data row starts from the name the row before it saved.
        QVERIFY(Manager::instance()->findAttendanceShift(page.members().front().shift_id, shift));
        const QString before =
                QString::fromStdString(shift.shift_record.get_attendance_class_name());
        QCOMPARE(page.table()->getCellText(0, shiftColumn), before);

        // The slot returns while the dialog is still open, which lets the same function go on to
        // fill it in and close it.
        page.on_orderSetButton_clicked();
        ClassesSettWidget *dialog = page.shiftsDialog();
        QVERIFY(dialog && dialog->isVisible());
        // Answers the question about unsaved edits in code; a real message box would wait for a
        // user.
        dialog->setUnsavedQuestion([] { return int(UnsavedEdits::Save); });
        ClassesSettTabWidget *shifts = dialog->shiftTab();
        // The shift tab has to be the current one before the edit. Otherwise the "tab" way below
        // would switch to a tab that is already current, and no tab would be left.
        dialog->tabs()->setCurrentWidget(shifts);
        shifts->slot_updateUIParam();
        dialog->timeRuleTab()->loadTimeRules();
        // The item's text only has to begin with the name. If several items do, the last one is
        // taken; -1 means none was found and ends the test.
        int row = -1;
        for (int i = 0; i < shifts->list()->count(); ++i)
            if (shifts->list()->item(i)->text().startsWith(before))
                row = i;
        QVERIFY(row >= 0);
        shifts->list()->setCurrentRow(row);
        const QString renamed = QStringLiteral("Shift %1").arg(way);
        // The edit is found by its object name, so this string must match the name given in the
        // tab; findChild returns null when it doesn't.
        shifts->findChild<QLineEdit *>(QStringLiteral("shiftsLineEdit"))->setText(renamed);
        if (way == QLatin1String("ok"))
            dialog->on_surePushButton_clicked();
        else if (way == QLatin1String("close"))
            dialog->on_pushButtonClose_clicked();
        else
            dialog->tabs()->setCurrentWidget(dialog->timeRuleTab());
        // OK and closing both end the dialog, while leaving the tab saves and keeps it open.
        QCOMPARE(dialog->isVisible(), way == QLatin1String("tab"));
        QVERIFY(!shifts->hasUnsavedEdits());
        // The list shows the new name at once, the same group still chosen.
        QCOMPARE(page.groupList()->currentItem()->text(), QStringLiteral("Head office"));
        QCOMPARE(page.table()->getCellText(0, shiftColumn), renamed);
        // Matters for the "tab" way only, where the dialog is still open at this point.
        dialog->hide();
    }

    // Follows person 7 through a refusal, a success and a deletion. The platform's count goes from
    // 2 to 3 with the other operator's schedule, stays 3 after the refusal, rises to 4 when the
    // view's own is stored and returns to 3 once that is deleted.
    void tempScheduleRefusedByPlatform()
    {
        AttendanceScheduleManage page;
        page.slot_updateAttendanceGroupList();
        QVERIFY(selectGroup(page, QStringLiteral("Head office")));
        QCOMPARE(page.members().size(), size_t(8));
        QCOMPARE(page.table()->rowCount(), 8);

        // The text is the archive id of the member whose row was clicked, the same 7 that the
        // requests below use.
        page.slot_operatorButtonClicked(KtOperatorEdit, QStringLiteral("7"));
        PersonScheduleWidget *view = page.personDialog();
        QVERIFY(view);
        QCOMPARE(view->normalList()->count(), 1);
        QCOMPARE(view->tempList()->count(), 2); // the last and the next Saturday

        // Another operator gives the person the Saturday after next, 09:00 to 18:00.
        const QDate clash = nextSaturday().addDays(7);
        ParlexAttendanceArchiveTempSchedule other;
        other.set_id(-99999);
        other.set_archive_id(7);
        other.set_attendance_time_id(1);
        other.set_start_time(dayText(clash));
        other.set_end_time(dayText(clash));
        other.set_enable_holiday_valid(1);
        other.set_enable_no_clock_in(1);
        other.set_enable_no_clock_out(1);
        ParlexAddAttendanceArchiveTempScheduleRequestMessage add;
        add.setAttendanceArchiveTempSchedule(other);
        ParlexAddAttendanceArchiveTempScheduleResponseMessage added;
        // Goes through the manager, not the view. The view's count of 3 after Add, two loaded and
        // one new, shows that it did not take this schedule in.
        QVERIFY(Manager::instance()->addArchiveTempSchedule(add, added));

        // This view has not seen it: the early rule on that day goes out and is refused.
        view->on_addTempSchedulePushButton_clicked();
        QCOMPARE(view->tempList()->count(), 3);
        // The rule is chosen by the id kept as item data, not by its place in the box. Rule 2 is
        // the one shown as "Early shift" once stored.
        view->shiftBox()->setCurrentIndex(view->shiftBox()->findData(2));
        view->startEdit()->setDate(clash);
        view->endEdit()->setDate(clash);
        view->on_applyPushButton_clicked();
        // The tip may arrive after the slot has returned, so it is polled for instead of being
        // read at once.
        QTRY_VERIFY(!m_tips.isEmpty());
        QCOMPARE(m_tips.last(),
                 QStringLiteral("2:") + attendanceTr("TK_TimeConflictIsNotCompatible"));
        SchedulingInfoItem *row =
                PersonScheduleWidget::rowOf(view->tempList(), view->tempList()->currentItem());
        QVERIFY(row);
        // A trailing asterisk marks a row that is not saved; the same row loses it after the
        // successful Apply below.
        QVERIFY(row->name().endsWith(QLatin1Char('*')));
        QCOMPARE(tempSchedulesOf(7).size(), size_t(3));

        // A week later nothing clashes: stored.
        m_tips.clear();
        // Only the dates change: the refused row is still current and is applied again, now two
        // weeks after the next Saturday.
        view->startEdit()->setDate(clash.addDays(7));
        view->endEdit()->setDate(clash.addDays(7));
        view->on_applyPushButton_clicked();
        QTRY_VERIFY(!m_tips.isEmpty());
        QCOMPARE(m_tips.last(), QStringLiteral("1:") + attendanceTr("TK_ApplyTempScheduleSuccess"));
        QCOMPARE(row->name(), QStringLiteral("Early shift"));
        // The list item carries its record as data. An id above zero shows that the platform's
        // answer was written back into the item, and this id finds the schedule on the platform.
        const auto stored = view->tempList()
                                    ->currentItem()
                                    ->data(PersonScheduleWidget::kRecordRole)
                                    .value<ParlexAttendanceArchiveTempSchedule>();
        QVERIFY(stored.get_id() > 0);
        const auto onPlatform = tempSchedulesOf(7);
        QCOMPARE(onPlatform.size(), size_t(4));
        bool found = false;
        for (const auto &t : onPlatform)
            if (t.get_id() == stored.get_id()) {
                found = true;
                QCOMPARE(t.get_attendance_time_id(), 2);
                QCOMPARE(t.get_start_time(), dayText(clash.addDays(7)));
            }
        // Without this the loop would pass silently when no schedule has the stored id.
        QVERIFY(found);

        // Deleted from the view after the confirmation: gone from the platform too.
        view->setConfirmation([](const QString &, const QString &) { return 1; });
        view->slot_deleteItem(view->tempList()->currentItem());
        QCOMPARE(view->tempList()->count(), 2);
        QCOMPARE(tempSchedulesOf(7).size(), size_t(3));
    }

    // A time rule another operator deleted while it was chosen: Apply and Copy say why they
    // refuse, and nothing is sent.
    void tempScheduleOfDeletedRuleSaysWhy()
    {
        // The rule is made for this test, so deleting it leaves the seeded rules that the other
        // tests use alone.
        Manager *manager = Manager::instance();
        ParlexAttendanceTime rule;
        rule.set_time_name("Late cover");
        rule.set_show_color(5);
        rule.set_clock_in_enable(2);
        rule.set_clock_in_time(600);
        rule.set_clock_in_time_delay(1);
        rule.set_clock_in_time_min(30);
        rule.set_clock_in_time_max(30);
        rule.set_no_clock_in_state(2);
        rule.set_no_clock_in_as_time(60);
        rule.set_clock_out_enable(2);
        rule.set_clock_out_time(720);
        rule.set_clock_out_time_early(1);
        rule.set_clock_out_time_min(10);
        rule.set_clock_out_time_max(30);
        rule.set_no_clock_out_state(2);
        rule.set_no_clock_out_as_time(60);
        ParlexAddAttendanceTimeRuleRequestMessage add;
        add.setAttendanceTimeInfo(rule);
        ParlexAddAttendanceTimeRuleResponseMessage added;
        QVERIFY(manager->addAttendanceTimeRule(add, added));

        AttendanceScheduleManage page;
        page.slot_updateAttendanceGroupList();
        QVERIFY(selectGroup(page, QStringLiteral("Head office")));
        page.slot_operatorButtonClicked(KtOperatorEdit, QStringLiteral("8"));
        PersonScheduleWidget *view = page.personDialog();
        QVERIFY(view);
        // Compared at the end, so the test needs no fixed number of schedules for person 8.
        const size_t before = tempSchedulesOf(8).size();
        view->on_addTempSchedulePushButton_clicked();
        view->shiftBox()->setCurrentIndex(view->shiftBox()->findData(added.id));
        // An index above 0 rules out both -1, which findData gives for an unknown id, and the
        // first entry of the box.
        QVERIFY(view->shiftBox()->currentIndex() > 0);
        const QDate day = nextSaturday().addDays(35);
        view->startEdit()->setDate(day);
        view->endEdit()->setDate(day);

        // Deleted by another operator; this client's rules are read again meanwhile.
        PlatformClient other(m_pd.host(), m_pd.centralPort(),
                             QString::fromStdString(m_pd.adminUser()),
                             QString::fromStdString(m_pd.adminPassword()));
        QVERIFY(other.ok());
        ParlexDelAttendanceTimeRuleRequestMessage del;
        del.addID(added.id);
        QCOMPARE(other.call(QStringLiteral("ParlexDelAttendanceTimeRuleRequestMessage"),
                            del.toJson()),
                 0);
        // The manager now reads a rule list without the rule, while the open view still works on a
        // row set up with its id. Apply and Copy both meet this state.
        manager->initAttendanceTimeRule();

        view->on_applyPushButton_clicked();
        QTRY_VERIFY(attendanceTipped(m_tips, "TK_TempScheduleRuleMissing"));
        // Cleared so that the tip after Copy must come from Copy and not from Apply.
        m_tips.clear();
        view->on_copyPushButton_clicked();
        QTRY_VERIFY(attendanceTipped(m_tips, "TK_TempScheduleRuleMissing"));
        QCOMPARE(tempSchedulesOf(8).size(), before);
    }

    void groupScheduleSavedAndDrawn()
    {
        const QDate today = QDate::currentDate();
        DailySchedulingWidget dialog;
        dialog.setConfirmation([](const QString &, const QString &) { return 1; });
        QSignalSpy updated(&dialog, &DailySchedulingWidget::signalUpdateSchedule);
        dialog.setAttendanceGroup(3);
        QVERIFY(dialog.loaded());
        // The id is 3 before and after saving, so the existing schedule is changed and not joined
        // by a second one.
        QCOMPARE(dialog.scheduleId(), 3);
        QCOMPARE(dialog.shiftBox()->currentData().toInt(), 2); // the rotation
        dialog.shiftBox()->setCurrentIndex(dialog.shiftBox()->findData(1));
        // The range must hold this week's Monday, which is drawn below. It lies at most 6 days
        // back, on a Sunday, so starting 7 days back is enough.
        dialog.startEdit()->setDate(today.addDays(-7));
        dialog.endEdit()->setDate(today.addDays(30));
        dialog.on_surePushButton_clicked();
        QCOMPARE(updated.count(), 1);

        // Read back by a fresh dialog.
        DailySchedulingWidget again;
        again.setAttendanceGroup(3);
        QCOMPARE(again.scheduleId(), 3);
        QCOMPARE(again.shiftBox()->currentData().toInt(), 1);
        QCOMPARE(again.startEdit()->date(), today.addDays(-7));
        QCOMPARE(again.endEdit()->date(), today.addDays(30));

        // A workshop member's calendar draws the working week: the Monday of this week.
        AttendanceScheduleManage page;
        page.slot_updateAttendanceGroupList();
        QVERIFY(selectGroup(page, QStringLiteral("Workshop")));
        QVERIFY(!page.members().empty());
        const int member = page.members().front().archive_id;
        page.slot_operatorButtonClicked(KtOperatorEdit, QString::number(member));
        PersonScheduleWidget *view = page.personDialog();
        QVERIFY(view);
        QCOMPARE(view->normalList()->count(), 1);
        // The Monday on or before today: on a Wednesday (3) it is today - 2, on a Sunday (7) today
        // - 6. Early in a month it can fall in the month before, and the calendar must still have
        // a cell for it.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        ScheduleItemWidget *cell = nullptr;
        for (ScheduleItemWidget *c : view->calendar()->cells())
            if (c->getDate() == monday)
                cell = c;
        QVERIFY(cell);
        QStringList texts;
        for (TimeLineCellWidget *line : cell->lines())
            if (!line->isHidden())
                texts << line->text();
        QVERIFY2(texts.contains(QStringLiteral("09:00~18:00")), qPrintable(texts.join(u',')));
    }
};

QTEST_MAIN(TestAttendanceSchedulePlatform)
#include "tst_attendancescheduleplatform.moc"

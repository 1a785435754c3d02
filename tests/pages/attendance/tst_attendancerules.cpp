// Time rules and shifts without a server: the time-rule checks, the minutes and hours of the
// editor, adding and saving rules (the record shown is the record saved, the default rule
// keeps its key), the shift logic (overlap, placing picked rules, day entries), the time
// table (rules of a row across midnight and the cycle's wrap, hit test, painting), the picker,
// the colour legend and the settings dialog.

#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/rules/AddScheduleTimeWidget.h"
#include "pages/attendance/rules/AttendanceShowColor.h"
#include "pages/attendance/rules/ClassesMaintenanceWidget.h"
#include "pages/attendance/rules/ClassesSettTabWidget.h"
#include "pages/attendance/rules/ClassesSettWidget.h"
#include "pages/attendance/rules/ScheduleTimeTable.h"
#include "pages/attendance/rules/ShiftColorItemWidget.h"
#include "pages/attendance/rules/ShiftRules.h"
#include "pages/attendance/rules/ShitfColorListWidget.h"
#include "pages/attendance/rules/TimeRuleCheck.h"
#include "pages/attendance/rules/UnsavedEdits.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "platform/parlex/generated/ParlexCoreMeta.h"
#include "resources/KtResources.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"

#include <functional>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimeEdit>
#include <QtTest>

// QFETCH and addColumn carry a Form through QVariant, so the type must be known to the meta-type
// system. The macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(TimeRuleCheck::Form)

namespace {

using Manager = ZRPClientAttendanceManager;

// Starts from the editor's own new rule, so each field not set here keeps the editor's default and
// a save of the rule passes the checks. Times are minutes of the day: 540 is 09:00. A work-off
// time below the work-on time means the next day, as in 1320 to 360, 22:00 to 06:00.
ParlexAttendanceTime timeRule(int id, const char *name, int in, int out, int outMax = 0,
                              int color = 2)
{
    ParlexAttendanceTime t = ClassesMaintenanceWidget::newRule(0);
    t.set_id(id);
    t.set_time_name(name);
    t.set_clock_in_time(in);
    t.set_clock_out_time(out);
    t.set_clock_out_time_max(outMax);
    t.set_show_color(color);
    return t;
}

// Uses the same minutes as timeRule(), for a rule already placed on a day; days count from 1.
// outMax is a length added to the work-off time, not a time of day: out 720 with outMax 60 reaches
// to 780.
DayScheduleTimeRule dayRule(int day, int id, int in, int out, int outMax = 0, int color = 1)
{
    DayScheduleTimeRule r;
    r.day = day;
    r.timeId = id;
    r.clockIn = in;
    r.clockOut = out;
    r.clockOutMax = outMax;
    r.showColor = color;
    return r;
}

// The platform as the tests want it: time rules and shifts to hand out, requests recorded,
// codes by class.
struct FakePlatform
{
    // Handed out in the order given here, so a test can supply rules unsorted and check who sorts
    // them.
    std::vector<ParlexAttendanceTime> rules;
    std::vector<ST_MSGAttendanceShift> shifts;
    QList<std::shared_ptr<ParlexMessage>> sent;
    // Keyed by the request's class name. A class without an entry succeeds, so a test names just
    // the request it wants refused.
    QHash<QString, int> codes;
    // One counter serves new time rules and new shifts. It starts at 100, above the ids the tests
    // give their own records, so an id handed out by an add can be told from those.
    int nextId = 100;

    // Answers a request on the spot. A refusal returns before the response is touched, so the
    // caller gets the code and an unfilled response, while the request is still on record.
    int operator()(ParlexRequestMessage &request, ParlexResponseMessage &response)
    {
        // The recorded message is a clone owned by the list, since the caller's request may be
        // gone by the time a test looks at it. Recording comes before the code lookup, so refused
        // requests count as sent too.
        sent << std::shared_ptr<ParlexMessage>(request.clone().release());
        const QString name = QString::fromStdString(request.getClassName());
        const int code = codes.value(name, 0);
        if (code != 0)
            return code;
        // The response's type decides what is filled in. A modify or delete response matches none
        // of the four casts and just succeeds with 0.
        if (auto *r = dynamic_cast<ParlexGetAttendanceTimeRuleResponseMessage *>(&response))
            r->time_rule_list = rules;
        if (auto *r = dynamic_cast<ParlexGetAttendanceShiftResponseMessage *>(&response))
            r->shift_list = shifts;
        if (auto *r = dynamic_cast<ParlexAddAttendanceTimeRuleResponseMessage *>(&response))
            r->id = nextId++;
        if (auto *r = dynamic_cast<ParlexAddAttendanceShiftResponseMessage *>(&response))
            r->id = nextId++;
        return 0;
    }

    // Tests read a null result as "no such request was sent". The pointer is not owned by the
    // caller: it is good until the record of sent messages is cleared or reset.
    template<class T>
    const T *last() const
    {
        return lastSentOf<T>(sent);
    }
};

// Takes the check-in side first, then the check-out side. Windows and tolerances are in minutes,
// noIn and noOut in hours. They are passed as text, as typed in the editor, so that an empty field
// can be tested as well as a number.
TimeRuleCheck::Form form(int in, int out, const char *inBefore, const char *inAfter,
                         const char *late, const char *noIn, const char *outBefore,
                         const char *outAfter, const char *early, const char *noOut)
{
    TimeRuleCheck::Form f;
    f.in = in;
    f.out = out;
    f.inBefore = QLatin1String(inBefore);
    f.inAfter = QLatin1String(inAfter);
    f.late = QLatin1String(late);
    f.noInHours = QLatin1String(noIn);
    f.outBefore = QLatin1String(outBefore);
    f.outAfter = QLatin1String(outAfter);
    f.early = QLatin1String(early);
    f.noOutHours = QLatin1String(noOut);
    return f;
}

// Finds a widget at any depth by its object name. The names used in the tests, odd spellings
// included, must match those of the widgets under test exactly.
template<class T>
T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace

// QtTest runs the private slots in the order they are declared and feeds a test from the slot of
// the same name ending in _data. The tests do not build on one another: what one needs it sets up
// itself after init().
class TestAttendanceRules : public QObject
{
    Q_OBJECT

private:
    // The platform handler is installed once and works on this very object. init() therefore
    // assigns a fresh value to it rather than creating another one, and a test may change rules or
    // codes at any time.
    FakePlatform m_fake;
    QStringList m_tips;

private slots:
    // Runs once, before the first test: from here on tips land in m_tips and attendance requests
    // in m_fake, so no test needs a server.
    void initTestCase()
    {
        startAttendanceTips(m_tips);
        sendAttendanceRequestsTo(m_fake);
    }

    // Runs before each test and before each data row, so codes, recorded requests and the id
    // counter start anew. The Manager singleton is not reset here, which is why tests that read
    // rules through it call initAttendanceTimeRule() after filling m_fake.rules.
    void init()
    {
        m_fake = FakePlatform();
        m_tips.clear();
    }

    // ---- the checks of a time rule ----

    void checkTimeRule_data()
    {
        // The rows mostly sit on a limit or one step past it, so a changed comparison in the check
        // shows up as one failing row.
        QTest::addColumn<TimeRuleCheck::Form>("form");
        QTest::addColumn<QString>("error"); ///< empty: passes; else the start of the error
        // Same day: 08:30-18:00, D = 570.
        QTest::newRow("defaults pass")
                << form(510, 1080, "90", "30", "1", "3.5", "20", "240", "1", "3.5") << QString();
        // 3.5 h for a missing check-in and 6.5 h for a missing check-out make 10 h, over the 9.5 h
        // of the period. The error names what is left for the check-out side: 9.5 - 3.5 = 6.0.
        QTest::newRow("counted times over the period")
                << form(510, 1080, "90", "30", "1", "3.5", "20", "240", "1", "6.5")
                << attendanceTr("TK_InvalidTimeCheckOutNotGreaterThan") + QStringLiteral("6.0");
        // 600 minutes before 08:30 would start the window at 510 - 600 = -90, on the day before.
        QTest::newRow("window before midnight")
                << form(510, 1080, "600", "30", "1", "3.5", "20", "240", "1", "3.5")
                << attendanceTr("TK_WorkOnTimeBefore");
        QTest::newRow("equal times") << form(540, 540, "0", "0", "0", "0", "0", "0", "0", "0")
                                     << attendanceTr("TK_WorkOnTimeAndWorkOffTimeUnequal");
        // The check-in window ends at 510 + 30 = 540 and the check-out window would open at 540 -
        // 1 = 539, so one punch could belong to both. In the next row the check-out window opens
        // at 540 itself, and that passes.
        QTest::newRow("windows meet: conflict")
                << form(510, 540, "90", "30", "1", "0", "1", "240", "0", "0")
                << attendanceTr("TK_AttendanceTimeConflict");
        QTest::newRow("windows meet, no window before the work-off time")
                << form(510, 540, "90", "30", "1", "0", "0", "240", "0", "0") << QString();
        // An empty window is refused, while an empty lateness or early-leave tolerance, in the
        // next row, is accepted.
        QTest::newRow("empty window")
                << form(510, 1080, "", "30", "1", "3.5", "20", "240", "1", "3.5")
                << attendanceTr("TK_Empty");
        QTest::newRow("empty tolerance passes")
                << form(510, 1080, "90", "30", "", "3.5", "20", "240", "", "3.5") << QString();
        // A tolerance of 31 minutes reaches past a check-in window that closes after 30.
        QTest::newRow("lateness beyond the window")
                << form(510, 1080, "90", "30", "31", "3.5", "20", "240", "1", "3.5")
                << attendanceTr("TK_AllowLateCheckIn");
        // 1080 + 361 = 1441, one minute past 24:00.
        QTest::newRow("check-out window past midnight")
                << form(510, 1080, "90", "30", "1", "3.5", "20", "361", "1", "3.5")
                << attendanceTr("TK_WorkOffTimeAfter");
        // Next day: 22:00-06:00, D = 480.
        QTest::newRow("night passes")
                << form(1320, 360, "60", "120", "1", "2", "360", "60", "1", "6") << QString();
        // The passing night row above sits on the limits: 1320 + 120 = 1440, 360 - 360 = 0, and 2
        // h + 6 h = 480 minutes. Here 1320 + 121 = 1441 takes the check-in window into the next
        // day.
        QTest::newRow("night: after the work-on time beyond midnight")
                << form(1320, 360, "60", "121", "1", "2", "20", "60", "1", "1")
                << attendanceTr("TK_WorkOnTimeAfter");
        // 360 - 361 = -1: the check-out window of a night rule may not start before the midnight
        // that precedes the work-off time.
        QTest::newRow("night: before the work-off time beyond midnight")
                << form(1320, 360, "60", "30", "1", "2", "361", "60", "1", "1")
                << attendanceTr("TK_WorkOffTimeBefore");
        // From 22:00 to midnight there are 120 minutes, so at most 2.0 h can be counted for the
        // missing check-in. 2.5 h is 150 minutes, too much even though 2.5 + 1 is well within the
        // 8 h period.
        QTest::newRow("night: counted check-in beyond midnight")
                << form(1320, 360, "60", "30", "1", "2.5", "20", "60", "1", "1")
                << attendanceTr("TK_InvalidTimeCheckInNotGreaterThan") + QStringLiteral("2.0");
        // 40 minutes of lateness against a window of 30. A night rule reports this under another
        // text key than the same-day row does.
        QTest::newRow("night: lateness beyond the window")
                << form(1320, 360, "60", "30", "40", "1", "20", "60", "1", "1")
                << attendanceTr("TK_LateCheckIn");
    }

    void checkTimeRule()
    {
        QFETCH(TimeRuleCheck::Form, form);
        QFETCH(QString, error);
        // The seed shows that a passing check leaves the caller's text alone. For a failing one
        // the comparison is by its start, since a range or limit may follow the translated part.
        QString text = QStringLiteral("unchanged");
        QCOMPARE(TimeRuleCheck::check(form, text), error.isEmpty());
        if (error.isEmpty())
            QCOMPARE(text, QStringLiteral("unchanged"));
        else
            QVERIFY2(text.startsWith(error), qPrintable(text));
    }

    // For a work-on time of 08:30 the window before it can be 0 to 510 minutes long, the time
    // since midnight, and the error has to tell the operator that range.
    void rangeTextOfTheWindowBefore()
    {
        QString text;
        QVERIFY(!TimeRuleCheck::check(
                form(510, 1080, "600", "30", "1", "3.5", "20", "240", "1", "3.5"), text));
        QVERIFY2(text.contains(QStringLiteral("0-510")), qPrintable(text));
    }

    void hoursAndMinutes_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("hours");
        // A full day reads "24" without a decimal, while zero reads "0.0". 100 minutes are 1.67 h
        // and round to "1.7".
        QTest::newRow("a day") << 1440 << QStringLiteral("24");
        QTest::newRow("3.5 h") << 210 << QStringLiteral("3.5");
        QTest::newRow("100 min") << 100 << QStringLiteral("1.7");
        QTest::newRow("none") << 0 << QStringLiteral("0.0");
    }

    void hoursAndMinutes()
    {
        QFETCH(int, minutes);
        QFETCH(QString, hours);
        QCOMPARE(TimeRuleCheck::hoursText(minutes), hours);
        // These two do not depend on the row. Text that is not a number counts as 0 minutes
        // instead of failing.
        QCOMPARE(TimeRuleCheck::minutesOfHours(QStringLiteral("3.5")), 210);
        QCOMPARE(TimeRuleCheck::minutesOfHours(QStringLiteral("x")), 0);
    }

    // ---- time-rule maintenance ----

    void addDefaultsAndSavePath()
    {
        // The ids come as 3, 1, 2, so the order checked below can only come from sorting, not from
        // the order of arrival.
        m_fake.rules = {timeRule(3, "Night", 1320, 360),
                        timeRule(1, "TK_TimeName.Default", 540, 1080),
                        timeRule(2, "Early", 360, 840)};
        // The manager must hold the rules before the widget loads them; loadTimeRules() builds its
        // list from there.
        Manager::instance()->initAttendanceTimeRule();
        ClassesMaintenanceWidget w;
        QSignalSpy changed(&w, &ClassesMaintenanceWidget::updateScheduleTime);
        w.loadTimeRules();
        // By ascending id, the default rule under its translation.
        QCOMPARE(w.list()->count(), 3);
        QCOMPARE(w.list()->item(0)->text(), attendanceTr("TK_TimeName.Default"));
        QCOMPARE(w.list()->item(2)->text(), QStringLiteral("Night"));

        w.on_addPushButton_clicked();
        QCOMPARE(changed.count(), 1);
        // The suffix 3 equals the three rules listed before the add. The asterisk belongs to the
        // list entry alone and marks an unsaved record; the name field must not show it, or it
        // would be saved as part of the name.
        const QString name = attendanceTr("TK_NewAttendanceRule") + QStringLiteral("3");
        QCOMPARE(w.list()->currentItem()->text(), name + QLatin1Char('*'));
        QCOMPARE(child<QLineEdit>(&w, "nameLineEdit")->text(), name);
        QCOMPARE(child<QLineEdit>(&w, "beforeWorkTimeLineEdit")->text(), QStringLiteral("90"));
        QCOMPARE(child<QLineEdit>(&w, "affterWorkOffLineEdit")->text(), QStringLiteral("240"));
        // Despite its name this field holds the hours counted for a missing check-in, not the
        // tolerated lateness. The save below turns its 3.5 into 210 minutes.
        QCOMPARE(child<QLineEdit>(&w, "lateTimeLineEdit")->text(), QStringLiteral("3.5"));
        // The two time edits are told apart by their order among the children: work-on time first,
        // work-off time second. Other tests here rely on that order as well.
        const QList<QTimeEdit *> times = w.findChildren<QTimeEdit *>();
        QCOMPARE(times.size(), 2);
        QCOMPARE(times.at(0)->time(), QTime(8, 30));
        QCOMPARE(times.at(1)->time(), QTime(18, 0));

        // A new rule is added, then modified.
        QVERIFY(w.saveTimeRule());
        const auto *added = m_fake.last<ParlexAddAttendanceTimeRuleRequestMessage>();
        QVERIFY(added);
        // 3.5 h * 60 = 210 minutes: the editor shows hours, the record keeps minutes.
        QCOMPARE(added->attendance_time_info.get_no_clock_in_as_time(), 210);
        QCOMPARE(added->attendance_time_info.get_clock_in_time(), 510);
        // The asterisk goes once the platform has accepted the rule.
        QCOMPARE(w.list()->currentItem()->text(), name);
        // Hours counted for a missing check-in stay within the working period (9.5 hours).
        child<QLineEdit>(&w, "lateTimeLineEdit")->setText(QStringLiteral("24"));
        QVERIFY(!w.saveTimeRule());
        // A null here shows that the refusal came from the editor's own check, before any request
        // went out.
        QVERIFY(!m_fake.last<ParlexSetAttendanceTimeRuleRequestMessage>());
        child<QLineEdit>(&w, "lateTimeLineEdit")->setText(QStringLiteral("4"));
        QVERIFY(w.saveTimeRule());
        const auto *modified = m_fake.last<ParlexSetAttendanceTimeRuleRequestMessage>();
        QVERIFY(modified);
        // 100 is the first id FakePlatform gives out. The add's answer must be written back to the
        // rule shown, otherwise this second save would add another rule instead of modifying the
        // first.
        QCOMPARE(modified->attendance_time_info.get_id(), 100);
        QCOMPARE(modified->attendance_time_info.get_no_clock_in_as_time(), 240);
    }

    // A keyboard move shows the rule it moves to, and the save modifies that rule.
    void keyboardMoveThenSaveModifiesTheShownRule()
    {
        m_fake.rules = {timeRule(1, "One", 540, 1080), timeRule(2, "Two", 360, 840)};
        Manager::instance()->initAttendanceTimeRule();
        ClassesMaintenanceWidget w;
        w.loadTimeRules();
        // Loading the list already shows its first rule, without a click.
        QCOMPARE(child<QLineEdit>(&w, "nameLineEdit")->text(), QStringLiteral("One"));
        w.list()->setCurrentRow(1); // what the arrow keys do
        QCOMPARE(child<QLineEdit>(&w, "nameLineEdit")->text(), QStringLiteral("Two"));
        QVERIFY(w.saveTimeRule());
        const auto *modified = m_fake.last<ParlexSetAttendanceTimeRuleRequestMessage>();
        QVERIFY(modified);
        // The id, the time and the name are all compared, so a save that paired one rule's id with
        // the other rule's fields would fail here.
        QCOMPARE(modified->attendance_time_info.get_id(), 2);
        QCOMPARE(modified->attendance_time_info.get_clock_in_time(), 360);
        QCOMPARE(modified->attendance_time_info.get_time_name(), std::string("Two"));
    }

    // Cancel or Escape on the question a click on another rule asked: the rule shown keeps the
    // list's highlight, not the rule the click pressed.
    void keepEditingKeepsTheShownRuleHighlighted()
    {
        m_fake.rules = {timeRule(1, "One", 540, 1080), timeRule(2, "Two", 360, 840)};
        Manager::instance()->initAttendanceTimeRule();
        ClassesMaintenanceWidget w;
        w.loadTimeRules();
        // The press below is aimed with the rectangle of a list item, which is dependable only
        // once the window is shown and laid out.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Changing the name makes the editor differ from the stored rule; without an unsaved edit
        // the press would move on without asking.
        child<QLineEdit>(&w, "nameLineEdit")->setText(QStringLiteral("One, edited"));
        int asked = 0;
        // Replaces the message box, which would otherwise wait for a user and hold up the test.
        // The counter tells whether the question came, and how often.
        w.unsavedEdits().setQuestion([&asked] {
            ++asked;
            return UnsavedEdits::KeepEditing;
        });
        QListWidget *list = w.list();
        // A press without its release: the question has to come on the press itself, and the list
        // is still in the middle of a mouse action while the highlight is put back.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(asked, 1);
        // The highlight may return only after the event loop has run, hence the retrying
        // comparison. Selection and current row are checked separately because a list view tracks
        // them separately.
        QTRY_COMPARE(list->selectedItems(), QList<QListWidgetItem *> {list->item(0)});
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(child<QLineEdit>(&w, "nameLineEdit")->text(), QStringLiteral("One, edited"));
        // Ends the mouse action begun above, so that the list is not destroyed with a button still
        // held down.
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {},
                            list->visualItemRect(list->item(1)).center());
    }

    void defaultRuleKeepsItsKey()
    {
        m_fake.rules = {timeRule(1, "TK_TimeName.Default", 540, 1080)};
        Manager::instance()->initAttendanceTimeRule();
        // In another language the shown name differs from the key, so a save that took the field's
        // text as it stands would store the translation.
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
        ClassesMaintenanceWidget w;
        w.loadTimeRules();
        QCOMPARE(child<QLineEdit>(&w, "nameLineEdit")->text(), attendanceTr("TK_TimeName.Default"));
        // The result is kept and checked after the language is back to English. QVERIFY leaves the
        // function on failure and would otherwise leave the following tests in Chinese.
        const bool saved = w.saveTimeRule();
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
        QVERIFY(saved);
        const auto *modified = m_fake.last<ParlexSetAttendanceTimeRuleRequestMessage>();
        QVERIFY(modified);
        QCOMPARE(modified->attendance_time_info.get_time_name(),
                 std::string("TK_TimeName.Default"));
        // A name typed by the operator is stored as typed.
        child<QLineEdit>(&w, "nameLineEdit")->setText(QStringLiteral("Office hours"));
        QVERIFY(w.saveTimeRule());
        QCOMPARE(m_fake.last<ParlexSetAttendanceTimeRuleRequestMessage>()
                         ->attendance_time_info.get_time_name(),
                 std::string("Office hours"));
    }

    void refusalsKeepTheList_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("tip");
        // A rule in use has a tip of its own; another refusal code of the same request gets the
        // general one. The two modify rows follow the same pattern for a time conflict.
        QTest::newRow("rule in use") << QStringLiteral("ParlexDelAttendanceTimeRuleRequestMessage")
                                     << -3981 << true << attendanceTr("TK_AttendanceRuleIsUse");
        QTest::newRow("delete refused")
                << QStringLiteral("ParlexDelAttendanceTimeRuleRequestMessage") << -7011 << true
                << attendanceTr("TK_DelAttendanceRuleFailed");
        QTest::newRow("time conflict")
                << QStringLiteral("ParlexSetAttendanceTimeRuleRequestMessage") << -6216 << false
                << attendanceTr("TK_TimeConflictIsNotCompatible");
        QTest::newRow("modify refused")
                << QStringLiteral("ParlexSetAttendanceTimeRuleRequestMessage") << -7009 << false
                << attendanceTr("TK_SetAttendanceRuleFailed");
    }

    void refusalsKeepTheList()
    {
        QFETCH(QString, className);
        QFETCH(int, code);
        QFETCH(bool, remove);
        QFETCH(QString, tip);
        m_fake.rules = {timeRule(1, "One", 540, 1080), timeRule(2, "Two", 360, 840)};
        Manager::instance()->initAttendanceTimeRule();
        ClassesMaintenanceWidget w;
        w.loadTimeRules();
        // The refusal hits the first rule, which is the one shown after loading. Whether it was to
        // be deleted or modified, the list must still have both entries afterwards.
        m_fake.codes.insert(className, code);
        if (remove)
            w.on_deletePushButton_clicked();
        else
            QVERIFY(!w.saveTimeRule());
        QCOMPARE(w.list()->count(), 2);
        QTRY_COMPARE(m_tips.size(), 1);
        // Compared by its start, because more may follow the translated text.
        QVERIFY2(m_tips.first().startsWith(QStringLiteral("2:") + tip), qPrintable(m_tips.first()));
    }

    void badInputSendsNothing()
    {
        m_fake.rules = {timeRule(1, "One", 540, 1080)};
        Manager::instance()->initAttendanceTimeRule();
        ClassesMaintenanceWidget w;
        w.loadTimeRules();
        // Fetching the rules was recorded as a request too. Without clearing it the check for an
        // empty record could not hold.
        m_fake.sent.clear();
        QLineEdit *name = child<QLineEdit>(&w, "nameLineEdit");
        // 21 characters are one more than a name may have; the tool tip checked below ends with
        // the limit of 20.
        name->setText(QString(21, QLatin1Char('n')));
        QVERIFY(!w.saveTimeRule());
        // The refused name stays as typed, with why.
        QCOMPARE(name->text(), QString(21, QLatin1Char('n')));
        QVERIFY(name->toolTip().endsWith(QStringLiteral("20")));
        // The name is made valid again so that the equal times, 09:00 and 09:00, are the sole
        // reason for the next refusal.
        name->setText(QStringLiteral("One"));
        w.findChildren<QTimeEdit *>().at(1)->setTime(QTime(9, 0)); // equal times
        QVERIFY(!w.saveTimeRule());
        QVERIFY(m_fake.sent.isEmpty());
        // The refused edit is not dropped unasked: adding a rule asks first (here: discard).
        int asked = 0;
        w.unsavedEdits().setQuestion([&asked] {
            ++asked;
            return UnsavedEdits::Discard;
        });
        // Deleting an unsaved rule sends nothing and succeeds.
        w.on_addPushButton_clicked();
        QCOMPARE(asked, 1);
        // The new rule has never reached the platform, so there is nothing to delete there. It
        // just leaves the list, which is back to one entry.
        w.on_deletePushButton_clicked();
        QVERIFY(m_fake.sent.isEmpty());
        QCOMPARE(w.list()->count(), 1);
    }

    // The question and the save run the event loop; a reload of the list meanwhile frees the
    // items the editor came from and went to: nothing is made current, nothing is shown.
    void followAfterTheListWasReloaded_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("saved") << int(UnsavedEdits::Save);
        QTest::newRow("discarded") << int(UnsavedEdits::Discard);
        QTest::newRow("kept editing") << int(UnsavedEdits::KeepEditing);
    }

    void followAfterTheListWasReloaded()
    {
        QFETCH(int, answer);
        QWidget owner;
        QListWidget list(&owner);
        // clear() deletes the items, so the pointers to them taken below dangle after a reload.
        // Adding an entry leaves the list filled but without a current item.
        auto reload = [&list] {
            list.clear();
            list.addItem(QStringLiteral("reloaded"));
        };
        list.addItem(QStringLiteral("shown"));
        list.addItem(QStringLiteral("next"));
        QListWidgetItem *shown = list.item(0);
        QListWidgetItem *next = list.item(1);
        UnsavedEdits edits(&owner, "TK_AttendanceRules");
        // The reload comes from within the question when the answer is to discard or to keep
        // editing, and from within the save callback when it is to save. Either way the items are
        // gone before follow() can act on the answer.
        edits.setQuestion([&] {
            if (answer != UnsavedEdits::Save)
                reload();
            return answer;
        });
        const bool follows = edits.follow(
                &list, shown, next, true,
                [&] {
                    reload();
                    return true;
                },
                [] {});
        // Even a save that worked must not move on, since the item to move to no longer exists.
        // follow() has to find that out without touching the old pointers.
        QVERIFY(!follows);
        QCOMPARE(list.count(), 1);
        // A current item here would mean that follow() had picked an entry of the reloaded list by
        // itself.
        QCOMPARE(list.currentItem(), nullptr);
    }

    // ---- shift logic ----

    void overlap_data()
    {
        QTest::addColumn<int>("in1");
        QTest::addColumn<int>("out1");
        QTest::addColumn<int>("max1");
        QTest::addColumn<int>("in2");
        QTest::addColumn<int>("out2");
        QTest::addColumn<bool>("overlap");
        // The first rule runs to 720 + 60 = 780, the very minute the second starts, and touching
        // counts as overlapping. The next row drops the 60 minutes and leaves a gap of an hour.
        QTest::newRow("touching") << 480 << 720 << 60 << 780 << 1020 << true;
        QTest::newRow("apart") << 480 << 720 << 0 << 780 << 1020 << false;
        // The night runs on to 06:00 and meets 05:00 to 09:00 between 300 and 360. Both rules are
        // given as day 1, so the part after midnight counts in the comparison.
        QTest::newRow("night and early morning") << 1320 << 360 << 0 << 300 << 540 << true;
        QTest::newRow("identical") << 480 << 720 << 0 << 480 << 720 << true;
    }

    void overlap()
    {
        QFETCH(int, in1);
        QFETCH(int, out1);
        QFETCH(int, max1);
        QFETCH(int, in2);
        QFETCH(int, out2);
        QFETCH(bool, overlap);
        // Checked in both directions, because the answer must not depend on which of two rules was
        // there first.
        QCOMPARE(ShiftRules::overlap(dayRule(1, 1, in1, out1, max1), dayRule(1, 2, in2, out2)),
                 overlap);
        QCOMPARE(ShiftRules::overlap(dayRule(1, 2, in2, out2), dayRule(1, 1, in1, out1, max1)),
                 overlap);
    }

    void placePickedRules()
    {
        const ScheduleTimeRuleVec existing {
                {dayRule(1, 1, 480, 720)}, {}, {dayRule(3, 5, 1320, 360)}};
        // Day 1 gets a rule beside its own; day 2 a new list.
        ScheduleTimeRuleVec picked {{dayRule(1, 2, 780, 1020)}, {dayRule(2, 2, 780, 1020)}, {}};
        int asked = 0;
        ScheduleTimeRuleVec out;
        // The callback counts its calls and agrees each time, since the incremented count is above
        // 0.
        QVERIFY(ShiftRules::place(
                existing, picked, [&asked] { return ++asked > 0; }, out));
        QCOMPARE(asked, 0);
        QCOMPARE(out.size(), 3); // the empty list went
        QCOMPARE(out.at(0).size(), 2);
        QCOMPARE(out.at(0).at(1).timeId, 2);
        // A day without a list gets a new one at the end, so the result runs day 1, day 3, day 2.
        // A list's position does not tell its day; the rules in it do.
        QCOMPARE(out.at(2).first().day, 2);

        // An overlapping rule replaces the one it overlaps where it stood, after one question.
        picked = {{dayRule(1, 7, 600, 800)}, {}, {dayRule(3, 8, 0, 60)}};
        QVERIFY(ShiftRules::place(
                existing, picked, [&asked] { return ++asked > 0; }, out));
        // Two days are affected, yet the operator is asked once for the whole pick.
        QCOMPARE(asked, 1);
        QCOMPARE(out.at(0), (DayScheduleTimeRuleList {dayRule(1, 7, 600, 800)}));
        // Day 3 stands at position 1 because the empty list between the two days was dropped.
        QCOMPARE(out.at(1), (DayScheduleTimeRuleList {dayRule(3, 8, 0, 60)}));
        // Declined: nothing changes.
        ScheduleTimeRuleVec untouched {{dayRule(9, 9, 0, 1)}};
        QVERIFY(!ShiftRules::place(
                existing, picked, [] { return false; }, untouched));
        QCOMPARE(untouched.size(), 1);
        // A rule the day already holds: asked, then kept once.
        asked = 0;
        // A rule overlaps itself, so picking it again asks like any other overlap. The replacement
        // then leaves a single copy, not two.
        QVERIFY(ShiftRules::place(
                existing, {{dayRule(1, 1, 480, 720)}}, [&asked] { return ++asked > 0; }, out));
        QCOMPARE(asked, 1);
        QCOMPARE(out.at(0), (DayScheduleTimeRuleList {dayRule(1, 1, 480, 720)}));
        // Nothing picked: nothing happens.
        QVERIFY(!ShiftRules::place(
                existing, {}, [] { return true; }, out));
    }

    void removeRepeats()
    {
        // The first and third rule are equal in every field; one of them goes and the other rule
        // of the day stays.
        ScheduleTimeRuleVec rules {
                {dayRule(1, 1, 0, 60), dayRule(1, 2, 100, 200), dayRule(1, 1, 0, 60)}};
        ShiftRules::removeRepeats(rules);
        QCOMPARE(rules.at(0).size(), 2);
    }

    void dayEntries_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("length");
        QTest::newRow("weekly") << 1 << 1;
        QTest::newRow("four-day cycle") << 2 << 4;
    }

    void dayEntries()
    {
        QFETCH(int, unit);
        QFETCH(int, length);
        Q_UNUSED(unit)
        Q_UNUSED(length)
        // Empty lists take their position as their day.
        const ScheduleTimeRuleVec rules {
                {dayRule(2, 5, 0, 60), dayRule(2, 6, 100, 200)}, {}, {dayRule(1, 5, 0, 60)}};
        const auto entries = ShiftRules::dayEntries(rules);
        QCOMPARE(entries.size(), size_t(3));
        QCOMPARE(entries[0].day_number, 2);
        QCOMPARE(entries[0].time_rule_ids, (std::vector<int> {5, 6}));
        // The empty list has no rule to take a day from, so index 1 gives day 2. Entries are not
        // merged, which is why day 2 appears twice here.
        QCOMPARE(entries[1].day_number, 2);
        QVERIFY(entries[1].time_rule_ids.empty());
        QCOMPARE(entries[2].day_number, 1);
        // Read back: ids without a rule give nothing, an entry may give an empty list.
        std::vector<ST_MSGAttendanceShiftDay> stored = entries;
        // 99 matches neither of the rules passed below. Such an id can be left in a stored shift,
        // and reading it must not invent a rule.
        stored[2].time_rule_ids = {99};
        const ScheduleTimeRuleVec back = ShiftRules::fromDayEntries(
                stored, {timeRule(5, "A", 0, 60), timeRule(6, "B", 100, 200)});
        // The list whose id found nothing stays as an empty list, so entries and lists still match
        // one to one.
        QCOMPARE(back.size(), 3);
        QCOMPARE(back.at(0).size(), 2);
        // The stored entry holds ids alone: the times come from the rule with that id, the day
        // from the entry.
        QCOMPARE(back.at(0).at(1).day, 2);
        QVERIFY(back.at(2).isEmpty());
    }

    // ---- the time table ----

    void rowRulesCarryOverMidnight()
    {
        ScheduleTimeTable table;
        // A cycle of three days, one row for each, with row 0 standing for day 1.
        table.setCycle(2, 3);
        // Day 3 runs from 22:00 to 06:00 and day 2 from 16:00 to midnight. The lists are out of
        // day order on purpose: a row must find its rules by day.
        table.setRules(
                {{dayRule(3, 1, 1320, 360)}, {dayRule(1, 2, 480, 720)}, {dayRule(2, 3, 960, 0)}});
        // Day 3's night continues on day 1 (the cycle wraps), before day 1's own rule.
        const DayScheduleTimeRuleList row1 = table.rowRules(0);
        QCOMPARE(row1.size(), 2);
        // The carried part is a rule of its own, from 0 to 360, but keeps the id of the rule it
        // came from.
        QCOMPARE(row1.at(0).clockIn, 0);
        QCOMPARE(row1.at(0).clockOut, 360);
        QCOMPARE(row1.at(0).timeId, 1);
        QCOMPARE(row1.at(1).timeId, 2);
        // A rule ending at 00:00 is not carried over.
        QCOMPARE(table.rowRules(2).size(), 1);
        // With a week, day 7's night shows on Monday.
        table.setCycle(1, 7);
        table.setRules({{dayRule(7, 1, 1320, 360)}});
        // Monday has no rule here, so the one entry is the morning part carried over from Sunday.
        QCOMPARE(table.rowRules(0).size(), 1);
        QCOMPARE(table.rowName(0), attendanceTr("TK_WeekOne"));
        // A list beyond the rows shown stays in the rules.
        table.setRules({{dayRule(12, 1, 0, 60)}});
        QCOMPARE(table.rules().size(), 1);
        // A row past the end of the table gives an empty list, not an error.
        QVERIFY(table.rowRules(9).isEmpty());
    }

    void hitTestAndSelection()
    {
        ScheduleTimeTable table;
        table.resize(1500, 400);
        table.show();
        table.setCycle(2, 2);
        table.setRules({{dayRule(1, 1, 480, 720), dayRule(1, 2, 1320, 360)}});
        QFrame *row = table.rowFrame(0);
        QTRY_VERIFY(row->width() > 0);
        // The row's width stands for 1440 minutes. Minute 600 lies inside the first rule, 480 to
        // 720, whatever width the layout gave the row.
        const int x = int(600 * row->width() / 1440.0);
        DayScheduleTimeRule hit;
        QCOMPARE(table.hitTest(0, x, &hit), int(ScheduleTimeTable::OnRule));
        QCOMPARE(hit.timeId, 1);
        // The last pixel is close to 24:00, where the night rule that began at 1320 is still
        // running.
        QCOMPARE(table.hitTest(0, row->width() - 1, &hit), int(ScheduleTimeTable::OnRule));
        QCOMPARE(hit.timeId, 2);
        // Just after midnight, before the first rule starts. Day 2 has no night rule, so nothing
        // is carried into this row.
        QCOMPARE(table.hitTest(0, 1, &hit), int(ScheduleTimeTable::Missed));
        // Row 2 holds only the night's morning part.
        QCOMPARE(table.hitTest(1, 1, &hit), int(ScheduleTimeTable::OnRule));
        // What is hit is the carried part, starting at 0, not the rule of day 1 that starts at
        // 1320.
        QCOMPARE(hit.clockIn, 0);
        table.setRules({});
        // A table without rules is reported differently from a gap between rules. The rule pointer
        // may be left out.
        QCOMPARE(table.hitTest(0, x), int(ScheduleTimeTable::NoRules));

        // A left press selects; removing clears the selection and an emptied list.
        table.setRules({{dayRule(1, 1, 480, 720)}, {dayRule(2, 2, 480, 720)}});
        QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
        QVERIFY(table.hasSelection());
        QCOMPARE(table.selectedRule().timeId, 1);
        table.removeRule(table.selectedRule());
        QVERIFY(!table.hasSelection());
        // Day 1 lost its last rule, so its list went with it and day 2's list remains.
        QCOMPARE(table.rules().size(), 1);
        table.clearRules();
        // Clearing leaves one empty list, not an empty vector. To see whether there are rules,
        // look into the lists rather than at their number.
        QCOMPARE(table.rules().size(), 1);
        QVERIFY(table.rules().at(0).isEmpty());
    }

    void paintsSegments()
    {
        ScheduleTimeTable table;
        table.resize(1500, 400);
        table.setCycle(2, 2);
        // 0 to 720 is exactly half of the day's 1440 minutes, so the colour change falls in the
        // middle of the bar.
        table.setRules({{dayRule(1, 1, 0, 720, 0, 4)}});
        table.show();
        QFrame *row = table.rowFrame(0);
        QTRY_VERIFY(row->width() > 100);
        // Samples are taken at a quarter and at three quarters of the width, well away from the
        // edge in the middle, so rounding and scaling do not matter.
        const QImage image = row->grab().toImage();
        // The first half of the bar is the rule's colour, the second the bar's background.
        const QColor left = image.pixelColor(image.width() / 4, 1);
        QCOMPARE(left, getAttendanceShowColor(4));
        QCOMPARE(image.pixelColor(image.width() * 3 / 4, 1), QColor(45, 48, 51));
        QCOMPARE(ScheduleTimeTable::minuteText(510), QStringLiteral("08:30"));
        // The end of a day reads 24:00, not 00:00, which would look like its start.
        QCOMPARE(ScheduleTimeTable::minuteText(1440), QStringLiteral("24:00"));
    }

    // ---- the picker ----

    void pickerKeepsTickedRulesApart()
    {
        // Morning ends at 720 but counts until 780 with its 60 minutes, the minute Afternoon
        // starts. So the two conflict although the times shown in the list do not touch.
        m_fake.rules = {timeRule(1, "Morning", 480, 720, 60), timeRule(2, "Afternoon", 780, 1020),
                        timeRule(3, "Night", 1320, 360), timeRule(4, "Dawn", 300, 540)};
        Manager::instance()->initAttendanceTimeRule();
        AddScheduleTimeWidget picker;
        picker.loadTimeRules();
        QListWidget *list = picker.ruleList();
        QCOMPARE(list->count(), 4);
        QListWidgetItem *morning = nullptr;
        QListWidgetItem *afternoon = nullptr;
        // The entries are found by their text, so the test does not depend on the order of the
        // list.
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().startsWith(QStringLiteral("Morning")))
                morning = list->item(i);
            if (list->item(i)->text().startsWith(QStringLiteral("Afternoon")))
                afternoon = list->item(i);
        }
        QVERIFY(morning && afternoon);
        QCOMPARE(morning->text(), QStringLiteral("Morning (08:00~12:00)"));
        // A state set in code is not a click, so the slot is called by hand, after the tick, just
        // as it would find the item after a real click.
        morning->setCheckState(Qt::Checked);
        picker.slot_clickedListItem(morning);
        afternoon->setCheckState(Qt::Checked);
        picker.slot_clickedListItem(afternoon);
        // The rule ticked last wins: the earlier one loses its tick, and a tip says why.
        QCOMPARE(morning->checkState(), Qt::Unchecked);
        QTRY_COMPARE(m_tips.size(), 1);
        QCOMPARE(m_tips.first(),
                 QStringLiteral("2:") + attendanceTr("TK_SelectScheduleTimeConflict"));
        QCOMPARE(AddScheduleTimeWidget::ruleText(QStringLiteral("Late"), 1080, 1440),
                 QStringLiteral("Late (18:00~24:00)"));

        // Seven days offered, days 1 and 3 ticked: seven lists.
        picker.setDayCount(7);
        picker.dayBox(1)->setChecked(true);
        picker.dayBox(3)->setChecked(true);
        QSignalSpy sent(&picker, &AddScheduleTimeWidget::sendAddScheduleTime);
        picker.on_surePushButton_clicked();
        QCOMPARE(sent.count(), 1);
        const auto lists = sent.at(0).at(0).value<ScheduleTimeRuleVec>();
        // There is one list for each day offered, ticked or not, so position 0 is day 1 and
        // position 2 is day 3. Unticked days give empty lists.
        QCOMPARE(lists.size(), 7);
        QCOMPARE(lists.at(0).size(), 1);
        QCOMPARE(lists.at(0).at(0).day, 1);
        // Afternoon, the rule that kept its tick after the conflict above.
        QCOMPARE(lists.at(0).at(0).timeId, 2);
        QCOMPARE(lists.at(2).at(0).day, 3);
        QVERIFY(lists.at(1).isEmpty());
    }

    // ---- the colour legend ----

    void colours()
    {
        QCOMPARE(getAttendanceShowColor(1), QColor(135, 44, 19));
        QCOMPARE(getAttendanceShowColor(7), QColor(161, 31, 126));
        // Colours are numbered from 1; 0 gives an invalid QColor, which a caller can test for.
        QVERIFY(!getAttendanceShowColor(0).isValid());
        QCOMPARE(getAttendanceShowColor(8).red(), 0);
        ShiftColorItemWidget item;
        // The width has to be set before the text, which is shortened to the width of that moment.
        // text() then returns the shortened form, ending in an ellipsis, not the full name.
        item.resize(60, 30);
        item.setText(QStringLiteral("A very long name of a time rule"));
        QVERIFY(item.text().endsWith(QChar(0x2026)));
        item.resize(400, 30);
        item.setText(QStringLiteral("Short"));
        QCOMPARE(item.text(), QStringLiteral("Short"));
    }

    void colourListClosesOnDeactivation()
    {
        ShitfColorListWidget popup;
        popup.addItem(1, QStringLiteral("One"));
        popup.addItem(2, QStringLiteral("Two"));
        QCOMPARE(popup.items().size(), 2);
        popup.show();
        QVERIFY(popup.isVisible());
        // The event is made by hand, so the test does not depend on a window manager moving the
        // focus. sendEvent() delivers it at once and the result can be checked on the next line.
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&popup, &deactivate);
        QVERIFY(!popup.isVisible());
        popup.clearItems();
        QVERIFY(popup.items().isEmpty());
        // Clearing a list that is already empty must do no harm, and items added afterwards get
        // the usual size.
        popup.clearItems();
        popup.addItem(3, QStringLiteral("Three"));
        QCOMPARE(popup.items().first()->size(), QSize(140, 30));
    }

    // ---- shift maintenance ----

    void shiftTabAddSaveDelete()
    {
        // Four rules, one more than the legend shows inline, so that the drop-down list is needed
        // as well.
        m_fake.rules = {timeRule(1, "TK_TimeName.Default", 540, 1080), timeRule(2, "A", 0, 60),
                        timeRule(3, "B", 100, 200), timeRule(4, "C", 300, 400)};
        ST_MSGAttendanceShift week;
        week.shift_record.set_id(1);
        week.shift_record.set_attendance_class_name("TK_DefaultFrequency");
        // Unit 1 is the weekly cycle, here one week long. The default shift holds rule 1 on Monday
        // and nothing on the other days.
        week.shift_record.set_cycle_time_unit(1);
        week.shift_record.set_cycle_time_value(1);
        ST_MSGAttendanceShiftDay monday;
        monday.day_number = 1;
        monday.time_rule_ids = {1};
        week.day_entries = {monday};
        m_fake.shifts = {week};
        ClassesSettTabWidget tab;
        // Brings in both the rules and the shifts, so unlike the rule tests this one does not fill
        // the manager beforehand.
        tab.slot_updateUIParam();
        // Three rules inline, the fourth in the drop-down list.
        QCOMPARE(tab.legendItems().size(), 3);
        QVERIFY(tab.colorDropShown());
        QCOMPARE(tab.colorList()->items().size(), 1);
        QCOMPARE(tab.list()->count(), 1);
        QCOMPARE(tab.list()->item(0)->text(), attendanceTr("TK_DefaultFrequency"));
        QCOMPARE(tab.timeTable()->rules().size(), 1);

        // The default shift saved under its translation keeps its key.
        QVERIFY(tab.saveShift());
        const auto *set = m_fake.last<ParlexSetAttendanceShiftRequestMessage>();
        QVERIFY(set && set->shift_list.size() == 1);
        QCOMPARE(set->shift_list[0].shift_record.get_attendance_class_name(),
                 std::string("TK_DefaultFrequency"));

        tab.on_addPushButton_clicked();
        QCOMPARE(tab.list()->count(), 2);
        QCOMPARE(tab.list()->currentItem()->text(),
                 attendanceTr("TK_NewShifts") + QStringLiteral("1*"));
        // Picked rules: A on Monday; then C overlapping nothing.
        tab.slot_addScheduleTime({{dayRule(1, 2, 0, 60)}, {}, {}, {}, {}, {}, {}});
        QCOMPARE(tab.timeTable()->rules().size(), 1);
        // The first save is refused, to show that the new shift survives it and can be saved
        // later.
        m_fake.codes.insert(QStringLiteral("ParlexAddAttendanceShiftRequestMessage"), -6216);
        QVERIFY(!tab.saveShift());
        QTRY_VERIFY(!m_tips.isEmpty());
        QCOMPARE(m_tips.last(),
                 QStringLiteral("2:") + attendanceTr("TK_TimeConflictIsNotCompatible"));
        // Still marked as unsaved, so the next save is again an add and not a modification of a
        // shift the platform does not know.
        QVERIFY(tab.list()->currentItem()->text().endsWith(QLatin1Char('*')));
        m_fake.codes.clear();
        QVERIFY(tab.saveShift());
        const auto *added = m_fake.last<ParlexAddAttendanceShiftRequestMessage>();
        QVERIFY(added);
        QCOMPARE(added->attendance_shift.shift_record.get_cycle_time_value(), 1);
        // Of the seven days of the week, just the one with a rule is sent, carrying the id of A.
        QCOMPARE(added->attendance_shift.day_entries.size(), size_t(1));
        QCOMPARE(added->attendance_shift.day_entries[0].time_rule_ids, (std::vector<int> {2}));
        QVERIFY(!tab.list()->currentItem()->text().endsWith(QLatin1Char('*')));

        // A keyboard move shows the default shift again; a delete of it is refused as in use.
        QSignalSpy updated(&tab, &ClassesSettTabWidget::updateShift);
        tab.list()->setCurrentRow(0);
        QCOMPARE(tab.timeTable()->rules().at(0).at(0).timeId, 1);
        m_fake.codes.insert(QStringLiteral("ParlexDelAttendanceShiftRequestMessage"), -3981);
        // Deletes the shift shown straight away, without asking. On a refusal the list stays as it
        // is and no update is signalled.
        tab.slot_confirmToDeleteShifts();
        QCOMPARE(tab.list()->count(), 2);
        QCOMPARE(updated.count(), 0);
        m_fake.codes.clear();
        tab.slot_confirmToDeleteShifts();
        QCOMPARE(tab.list()->count(), 1);
        QCOMPARE(updated.count(), 1);
    }

    // The legend lists the time rules by id, whatever order they came in.
    void legendListsRulesById()
    {
        // Eight rules of half an hour each, handed out from id 8 down to id 1. Reading the inline
        // items first and the drop-down list after them must give them in ascending order across
        // both.
        m_fake.rules.clear();
        for (int id = 8; id >= 1; --id)
            m_fake.rules.push_back(timeRule(id,
                                            QStringLiteral("R%1").arg(id).toLatin1().constData(),
                                            id * 60, id * 60 + 30));
        ClassesSettTabWidget tab;
        tab.slot_updateUIParam();
        QStringList names;
        for (const ShiftColorItemWidget *item : tab.legendItems())
            names << item->text();
        for (const ShiftColorItemWidget *item : tab.colorList()->items())
            names << item->text();
        QCOMPARE(names, (QStringList {"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8"}));
    }

    void overlapQuestionDecides()
    {
        m_fake.rules = {timeRule(2, "A", 0, 60), timeRule(3, "B", 30, 90)};
        ClassesSettTabWidget tab;
        tab.slot_updateUIParam();
        tab.on_addPushButton_clicked();
        // The new shift is empty, so A goes in without a question.
        tab.slot_addScheduleTime({{dayRule(1, 2, 0, 60)}});
        int asked = 0;
        // 0 declines and 1 agrees. B, 30 to 90, overlaps A, 0 to 60, so both picks below have to
        // ask.
        tab.setOverlapQuestion([&asked] {
            ++asked;
            return 0;
        });
        tab.slot_addScheduleTime({{dayRule(1, 3, 30, 90)}});
        QCOMPARE(asked, 1);
        QCOMPARE(tab.timeTable()->rules().at(0).at(0).timeId, 2);
        tab.setOverlapQuestion([&asked] {
            ++asked;
            return 1;
        });
        tab.slot_addScheduleTime({{dayRule(1, 3, 30, 90)}});
        QCOMPARE(asked, 2);
        // Agreeing replaces A by B instead of putting B beside it.
        QCOMPARE(tab.timeTable()->rules().at(0), (DayScheduleTimeRuleList {dayRule(1, 3, 30, 90)}));
    }

    void cycleChoice()
    {
        ClassesSettTabWidget tab;
        QComboBox *unit = child<QComboBox>(&tab, "circleComboBox");
        QComboBox *length = child<QComboBox>(&tab, "timesComboBox");
        // Setting the index in code does not send the combo box's activated signal, so the slot is
        // called by hand after it, here and below.
        unit->setCurrentIndex(1);
        tab.slot_activeCircle(1);
        QCOMPARE(length->count(), 10);
        QCOMPARE(tab.timeTable()->rowCount(), 1);
        // The lengths start at one day, so index 3 is a cycle of four days and the table gets four
        // rows.
        length->setCurrentIndex(3);
        tab.slot_activeCircleTime(3);
        QCOMPARE(tab.timeTable()->rowCount(), 4);
        QCOMPARE(tab.timeTable()->rowName(3), QStringLiteral("4"));
        unit->setCurrentIndex(0);
        tab.slot_activeCircle(0);
        // A weekly cycle offers a single length and always seven rows; the four-day choice made
        // before must not linger.
        QCOMPARE(length->count(), 1);
        QCOMPARE(tab.timeTable()->rowCount(), 7);
    }

    // ---- the settings dialog ----

    void settingsDialog()
    {
        // One time rule and no shift: the shift tab, shown first, has nothing it could save, while
        // the time-rule tab has.
        m_fake.rules = {timeRule(1, "One", 540, 1080)};
        Manager::instance()->initAttendanceTimeRule();
        ClassesSettWidget dialog;
        QSignalSpy update(&dialog, &ClassesSettWidget::signalUpdateSchedule);
        dialog.showDialog();
        QVERIFY(dialog.isVisible());
        // Nothing to save on the shift tab: Apply still signals, OK stays open.
        dialog.on_applyPushButton_clicked();
        QCOMPARE(update.count(), 1);
        // OK closes the dialog only if the save works. The count of 2 further down also shows that
        // this failed attempt signalled nothing.
        dialog.on_surePushButton_clicked();
        QVERIFY(dialog.isVisible());
        // The time-rule tab with a rule saves: OK closes, and the opener follows the save once.
        dialog.tabs()->setCurrentWidget(dialog.timeRuleTab());
        // Loading shows the rule in the editor, which gives the following OK something to save.
        dialog.timeRuleTab()->loadTimeRules();
        dialog.on_surePushButton_clicked();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(update.count(), 2);
        // Apply with a save that works signals once, not once for the save and once for Apply.
        dialog.showDialog();
        dialog.tabs()->setCurrentWidget(dialog.timeRuleTab());
        dialog.timeRuleTab()->loadTimeRules();
        dialog.on_applyPushButton_clicked();
        QCOMPARE(update.count(), 3);
        dialog.on_cancelPushButton_clicked();
        // Reopening re-arms the reload of both tabs.
        dialog.shiftTab()->setFirstShow(false);
        dialog.timeRuleTab()->setFirstShow(false);
        dialog.showDialog();
        QVERIFY(dialog.shiftTab()->isFirstShow());
        QVERIFY(dialog.timeRuleTab()->isFirstShow());
        dialog.on_cancelPushButton_clicked();
        QVERIFY(!dialog.isVisible());
        // The tabs' texts follow the pages, not the indexes.
        QCOMPARE(dialog.tabs()->tabText(dialog.tabs()->indexOf(dialog.timeRuleTab())),
                 attendanceTr("TK_ShiftsMaintenance"));
    }
};

// Supplies main() with a QApplication, which the widgets need. As the test class is declared in a
// source file, its moc output has to be included at the end.
QTEST_MAIN(TestAttendanceRules)
#include "tst_attendancerules.moc"

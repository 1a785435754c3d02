// Time rules and shifts edited in their tabs against platformd: added, modified and deleted;
// a rule in use refused with its tip; a shift whose day holds overlapping rules refused with
// -6216 and its tip, the list keeping its items.

#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/rules/ClassesMaintenanceWidget.h"
#include "pages/attendance/rules/ClassesSettTabWidget.h"
#include "pages/attendance/rules/ScheduleTimeTable.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTimeEdit>
#include <QtTest>

namespace {

using Manager = ZRPClientAttendanceManager;

QListWidgetItem *itemNamed(QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return list->item(i);
    return nullptr;
}

DayScheduleTimeRule onDay(const ParlexAttendanceTime &t, int day)
{
    DayScheduleTimeRule r;
    r.day = day;
    r.timeId = t.get_id();
    r.clockIn = t.get_clock_in_time();
    r.clockOut = t.get_clock_out_time();
    r.clockOutMax = t.get_clock_out_time_max();
    r.showColor = t.get_show_color();
    return r;
}

} // namespace

class TestAttendanceRulesPlatform : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    QStringList m_tips;

private slots:
    void initTestCase()
    {
        startAttendanceTips(m_tips);
        QString error;
        QVERIFY2(startAttendancePlatform(m_pd, PlatformdFixture::Options(), error),
                 qPrintable(error));
    }

    void cleanup() { m_tips.clear(); }

    void timeRulesRoundTrip()
    {
        Manager::instance()->initAttendanceTimeRule();
        ClassesMaintenanceWidget w;
        w.loadTimeRules();
        QCOMPARE(w.list()->count(), 3);
        w.on_addPushButton_clicked();
        QLineEdit *name = w.findChild<QLineEdit *>(QStringLiteral("nameLineEdit"));
        name->setText(QStringLiteral("Evening"));
        const QList<QTimeEdit *> times = w.findChildren<QTimeEdit *>();
        times.at(0)->setTime(QTime(18, 0));
        times.at(1)->setTime(QTime(22, 0));
        w.findChild<QLineEdit *>(QStringLiteral("affterWorkOffLineEdit"))
                ->setText(QStringLiteral("60"));
        w.findChild<QLineEdit *>(QStringLiteral("lateTimeLineEdit"))->setText(QStringLiteral("1"));
        w.findChild<QLineEdit *>(QStringLiteral("earlyTimeLineEdit"))->setText(QStringLiteral("1"));
        QVERIFY(w.saveTimeRule());
        Manager::instance()->initAttendanceTimeRule();
        w.loadTimeRules();
        QListWidgetItem *evening = itemNamed(w.list(), QStringLiteral("Evening"));
        QVERIFY(evening);
        w.list()->setCurrentItem(evening);
        name->setText(QStringLiteral("Late evening"));
        QVERIFY(w.saveTimeRule());
        Manager::instance()->initAttendanceTimeRule();
        w.loadTimeRules();
        QVERIFY(itemNamed(w.list(), QStringLiteral("Late evening")));
        w.list()->setCurrentItem(itemNamed(w.list(), QStringLiteral("Late evening")));
        w.on_deletePushButton_clicked();
        QCOMPARE(w.list()->count(), 3);
        Manager::instance()->initAttendanceTimeRule();
        QCOMPARE(Manager::instance()->getAllAttendanceTimeRule().size(), size_t(3));
    }

    void ruleInUseKept()
    {
        Manager::instance()->initAttendanceTimeRule();
        ClassesMaintenanceWidget w;
        w.loadTimeRules();
        QListWidgetItem *early = itemNamed(w.list(), QStringLiteral("Early shift"));
        QVERIFY(early);
        w.list()->setCurrentItem(early);
        w.on_deletePushButton_clicked();
        QCOMPARE(w.list()->count(), 3);
        QTRY_COMPARE(m_tips.size(), 1);
        QCOMPARE(m_tips.first(), QStringLiteral("2:") + attendanceTr("TK_AttendanceRuleIsUse"));
    }

    void conflictingShiftRefused()
    {
        ClassesSettTabWidget tab;
        tab.slot_updateUIParam();
        QCOMPARE(tab.list()->count(), 2);
        tab.on_addPushButton_clicked();
        ParlexAttendanceTime early;
        ParlexAttendanceTime standard;
        QVERIFY(Manager::instance()->findAttendanceTimeRule(2, early));
        QVERIFY(Manager::instance()->findAttendanceTimeRule(1, standard));
        // The table is given both rules for Monday (the picker would have replaced one).
        tab.timeTable()->setRules({{onDay(early, 1), onDay(standard, 1)}});
        QVERIFY(!tab.saveShift());
        QTRY_COMPARE(m_tips.size(), 1);
        QCOMPARE(m_tips.first(),
                 QStringLiteral("2:") + attendanceTr("TK_TimeConflictIsNotCompatible"));
        QCOMPARE(tab.list()->count(), 3);
        QVERIFY(tab.list()->currentItem()->text().endsWith(QLatin1Char('*')));
        // One rule a day is stored.
        tab.timeTable()->setRules({{onDay(early, 1)}, {onDay(standard, 2)}});
        QVERIFY(tab.saveShift());
        tab.reloadShiftList();
        QCOMPARE(tab.list()->count(), 3);
    }

    // A time rule saved while the dialog is closed leaves the shift tab alone: its unsaved
    // shift stays.
    void unsavedShiftOutlivesRuleChange()
    {
        ClassesSettTabWidget tab;
        tab.slot_updateUIParam();
        tab.on_addPushButton_clicked();
        const int rows = tab.list()->count();
        QVERIFY(tab.list()->currentItem()->text().endsWith(QLatin1Char('*')));
        ParlexAttendanceTime standard;
        QVERIFY(Manager::instance()->findAttendanceTimeRule(1, standard));
        standard.set_id(-99999);
        standard.set_time_name("Second standard");
        ParlexAddAttendanceTimeRuleRequestMessage add;
        add.setAttendanceTimeInfo(standard);
        ParlexAddAttendanceTimeRuleResponseMessage added;
        QVERIFY(Manager::instance()->addAttendanceTimeRule(add, added));
        QCOMPARE(tab.list()->count(), rows);
        QVERIFY(tab.list()->currentItem()->text().endsWith(QLatin1Char('*')));
    }
};

QTEST_MAIN(TestAttendanceRulesPlatform)
#include "tst_attendancerulesplatform.moc"

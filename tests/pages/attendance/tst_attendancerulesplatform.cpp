// Time rules and shifts edited in their tabs against platformd: added, modified and deleted;
// a rule in use refused with its tip; a shift whose day holds overlapping rules refused with
// -6216 and its tip, the list keeping its items. In the shift settings dialog an edit not
// saved stays until it is saved or discarded: a time rule applied meanwhile leaves it, and
// leaving its tab or closing the dialog asks. Saved while the platform is slow, a shift or a
// time rule is sent once, the dialog showing that it waits, and ends in one message.

#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/rules/ClassesMaintenanceWidget.h"
#include "pages/attendance/rules/ClassesSettTabWidget.h"
#include "pages/attendance/rules/ClassesSettWidget.h"
#include "pages/attendance/rules/ScheduleTimeTable.h"
#include "resources/KtResources.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/common/HeldSubmit.h"
#include "tests/common/MessageLog.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"
#include "widgets/KtWidgetKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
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

    void saveWaitsAndSendsOnce_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::newRow("shift Save") << true;
        QTest::newRow("time rule Apply") << false;
    }

    void saveWaitsAndSendsOnce()
    {
        QFETCH(bool, shift);
        // The tips as the client shows them, to count the messages.
        KtWidgetKit::install();
        Manager::instance()->initAttendanceTimeRule();
        ClassesSettWidget dialog;
        dialog.setUnsavedQuestion([] { return int(UnsavedEdits::Discard); });
        dialog.showDialog();
        ClassesSettTabWidget *shifts = dialog.shiftTab();
        ClassesMaintenanceWidget *rules = dialog.timeRuleTab();
        shifts->slot_updateUIParam();
        rules->loadTimeRules();
        QPushButton *apply = dialog.findChild<QPushButton *>(QStringLiteral("applyPushButton"));
        QPushButton *ok = dialog.findChild<QPushButton *>(QStringLiteral("surePushButton"));
        SubmitWait *wait = nullptr;
        QString held;
        if (shift) {
            QVERIFY(shifts->list()->count() >= 1);
            shifts->list()->setCurrentRow(shifts->list()->count() - 1);
            shifts->findChild<QLineEdit *>(QStringLiteral("shiftsLineEdit"))
                    ->setText(QStringLiteral("Slow shift"));
            wait = shifts->submitWait();
            held = QStringLiteral("ParlexSetAttendanceShiftRequestMessage");
        } else {
            dialog.tabs()->setCurrentWidget(rules);
            QCOMPARE(dialog.tabs()->currentWidget(), static_cast<QWidget *>(rules));
            // A stored rule whose values pass the checks.
            QString error;
            int row = 0;
            for (; row < rules->list()->count(); ++row) {
                rules->list()->setCurrentRow(row);
                if (rules->checkTimeRule(error))
                    break;
            }
            QVERIFY(row < rules->list()->count());
            rules->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))
                    ->setText(QStringLiteral("Slow rule"));
            wait = rules->submitWait();
            held = QStringLiteral("ParlexSetAttendanceTimeRuleRequestMessage");
        }
        MessageLog log;
        const QStringList failures = held_submit::run(
                m_pd, held, wait, {apply, ok}, [&] { dialog.on_applyPushButton_clicked(); }, log);
        QVERIFY2(failures.isEmpty(),
                 qPrintable(failures.join(QStringLiteral("; ")) + QStringLiteral(" | ") +
                            log.joined()));
        QCOMPARE(log.lastType(), 1);
        QVERIFY(!(shift ? shifts->hasUnsavedEdits() : rules->hasUnsavedEdits()));
        startAttendanceTips(m_tips);
    }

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

    // A shift renamed without saving, then a time rule changed and applied: the rename is
    // still in the editor, and is stored only once the operator says so.
    void unsavedShiftEditSurvivesAppliedTimeRule()
    {
        Manager::instance()->initAttendanceTimeRule();
        ClassesSettWidget dialog;
        QList<int> asked;
        int answer = UnsavedEdits::KeepEditing;
        dialog.setUnsavedQuestion([&] {
            asked << dialog.tabs()->currentIndex();
            return answer;
        });
        ClassesSettTabWidget *shifts = dialog.shiftTab();
        ClassesMaintenanceWidget *rules = dialog.timeRuleTab();
        shifts->slot_updateUIParam();
        rules->loadTimeRules();
        QVERIFY(shifts->list()->count() >= 2);
        const int row = shifts->list()->count() - 1;
        shifts->list()->setCurrentRow(row);
        const QString stored = shifts->list()->item(row)->text();
        auto *shiftName = shifts->findChild<QLineEdit *>(QStringLiteral("shiftsLineEdit"));
        QCOMPARE(shiftName->text(), stored);
        QVERIFY(!shifts->hasUnsavedEdits());
        shiftName->setText(QStringLiteral("Renamed shift"));
        QVERIFY(shifts->hasUnsavedEdits());

        // A colour of a time rule changed and applied on the other tab (as Apply there does).
        auto *colour = rules->findChild<QComboBox *>(QStringLiteral("showColorComboBox"));
        colour->setCurrentIndex((colour->currentIndex() + 1) % colour->count());
        QVERIFY(rules->saveTimeRule());
        QCOMPARE(shiftName->text(), QStringLiteral("Renamed shift"));
        QCOMPARE(shifts->list()->currentRow(), row);
        QVERIFY(shifts->hasUnsavedEdits());
        QVERIFY(asked.isEmpty());

        // Leaving the tab asks; going on editing stays on it with the edit.
        dialog.tabs()->setCurrentWidget(rules);
        QCOMPARE(asked, QList<int>({1}));
        QCOMPARE(dialog.tabs()->currentWidget(), shifts);
        QCOMPARE(shiftName->text(), QStringLiteral("Renamed shift"));
        // Moving to another shift asks too.
        shifts->list()->setCurrentRow(0);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(shifts->list()->currentRow(), row);
        QCOMPARE(shiftName->text(), QStringLiteral("Renamed shift"));
        // Discarded: the tab is left with the stored name back.
        answer = UnsavedEdits::Discard;
        dialog.tabs()->setCurrentWidget(rules);
        QCOMPARE(dialog.tabs()->currentWidget(), rules);
        QCOMPARE(shiftName->text(), stored);
        QVERIFY(!shifts->hasUnsavedEdits());

        // Renamed again and the dialog closed: saved when the operator says so.
        dialog.tabs()->setCurrentWidget(shifts);
        QCOMPARE(asked.size(), 3);
        dialog.showDialog();
        QVERIFY(dialog.isVisible());
        shifts->slot_updateUIParam();
        shifts->list()->setCurrentRow(row);
        shiftName->setText(QStringLiteral("Renamed shift"));
        answer = UnsavedEdits::KeepEditing;
        dialog.on_cancelPushButton_clicked();
        QVERIFY(dialog.isVisible());
        answer = UnsavedEdits::Save;
        dialog.on_pushButtonClose_clicked();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(asked.size(), 5);
        ClassesSettTabWidget reread;
        reread.slot_updateUIParam();
        QVERIFY(itemNamed(reread.list(), QStringLiteral("Renamed shift")));
        QVERIFY(!itemNamed(reread.list(), stored));
    }
};

QTEST_MAIN(TestAttendanceRulesPlatform)
#include "tst_attendancerulesplatform.moc"

// The alarm processing dialog on a server that stalls (platformd holds the answers): opened
// for one over-temperature record while another's answer is late it shows none of the other's
// values and shows that it waits; the late answer is dropped; a timed-out one ends in a message
// whose Retry loads the record. Both ways in: a snapshot source (the screening page's list) and
// the alarm queue (the alarm pages). Escape closes the dialog.

#include "pages/alarms/AlarmRules.h"
#include "pages/alarms/AlarmsInstall.h"
#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/HeldSubmit.h"
#include "tests/common/MessageLog.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/controls/CircleWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtWaitingOverlay.h"

#include "platform/parlex/generated/ParlexThermal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kRecordClass = QStringLiteral("ParlexGetOverTemperatureAlarmRequestMessage");

// What the dialog shows of an over-temperature record, and what it shows when it has none.
struct ShownRecord
{
    QString temperature;
    QString ringText;
    int ringValue = 0;
    int confirmIndex = -1;
    bool operator==(const ShownRecord &o) const
    {
        return temperature == o.temperature && ringText == o.ringText && ringValue == o.ringValue &&
                confirmIndex == o.confirmIndex;
    }
};

ShownRecord shownOf(const OverTemperatureProcessDialog &dialog)
{
    ShownRecord shown;
    shown.temperature = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditTemerature"))->text();
    auto *ring = dialog.findChild<CircleWidget *>(QStringLiteral("widgetCircle"));
    shown.ringText = ring->bottomText();
    shown.ringValue = ring->mode() == CircleWidget::ModeComparison ? ring->value() : 0;
    shown.confirmIndex =
            dialog.findChild<QComboBox *>(QStringLiteral("comboBoxConfirm"))->currentIndex();
    return shown;
}

ShownRecord expectedOf(const ParlexQueryOverTemperatureAlarm &record)
{
    ShownRecord shown;
    shown.temperature = ZRPClientAIManager::temperatureToText(
            float(record.get_snapshot().get_temperature()), false);
    shown.ringText = QString::fromStdString(record.get_alarm().get_alarm_time()).right(8);
    // Without a registered person there is no similarity to show.
    shown.ringValue = AlarmRules::ringValue(
            record.get_person().get_person_id() > 0 ? record.get_snapshot().get_similarity() : 0,
            true);
    shown.confirmIndex = 1; // an open alarm: over temperature, as its record says
    return shown;
}

ParlexSnapTargetSource sourceOf(const ParlexQueryOverTemperatureAlarm &record)
{
    ParlexSnapTargetSource source;
    source.set_alarm_id(record.get_alarm().get_id());
    source.set_channel_uid(record.get_alarm().get_uid());
    source.set_capture_time(record.get_alarm().get_alarm_time());
    return source;
}

bool nothingShown(const OverTemperatureProcessDialog &dialog)
{
    const ShownRecord shown = shownOf(dialog);
    return shown.temperature.isEmpty() && shown.ringText.isEmpty() && shown.ringValue == 0 &&
            shown.confirmIndex == -1 &&
            !dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"))->isEnabled();
}

QString describe(const ShownRecord &s)
{
    return QStringLiteral("[%1 | %2 | %3 | %4]")
            .arg(s.temperature, s.ringText)
            .arg(s.ringValue)
            .arg(s.confirmIndex);
}

// The dialog as a page opens it: over a window on screen.
struct DialogOnWindow
{
    DialogOnWindow()
    {
        window.resize(900, 700);
        window.show();
    }
    QWidget window;
    OverTemperatureProcessDialog dialog {&window};
};

// The step that waits for the dialog to show `shown`, checks what it shows and lets the held
// answer go.
void showsThenReleases(NestedSteps &steps, const OverTemperatureProcessDialog &dialog,
                       PlatformdFixture &pd, const ParlexQueryOverTemperatureAlarm &shown)
{
    const int id = shown.get_alarm().get_id();
    steps.when(
            [&dialog, id] {
                return dialog.isRecordLoaded() &&
                        dialog.overTemperatureRecord().get_alarm().get_id() == id;
            },
            [&steps, &dialog, &pd, shown] {
                steps.check(shownOf(dialog) == expectedOf(shown),
                            "shown: " + describe(shownOf(dialog)));
                steps.check(pd.release(kRecordClass) == 1, "the late answer released");
            });
}

} // namespace

class TestAlarmsWaiting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void openedFromTheScreeningListWhileAnotherAnswerIsLate();
    void queuedAlarmLeftWhileItsAnswerIsLate();
    void timedOutAnswerEndsInAMessageWithRetry();
    void escapeClosesTheDialog();
    // Last: it processes an alarm.
    void confirmWaitsAndSendsOnce();

private:
    PlatformdFixture m_pd;
    // Two open over-temperature records that differ in what the dialog shows.
    ParlexQueryOverTemperatureAlarm m_a;
    ParlexQueryOverTemperatureAlarm m_b;
    ParlexQueryOverTemperatureAlarm m_c; // open, neither A nor B: the one Confirm processes
};

void TestAlarmsWaiting::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    AlarmsInstall::install();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    ParlexGetOverTemperatureAlarmRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.alarm_id = -99999;
    request.person_group_id = -99999;
    request.processing_state = 0;
    request.page_number = 1;
    request.page_size = 100;
    ParlexGetOverTemperatureAlarmResponseMessage response;
    QVERIFY(ZRPClientAIManager::instance()->getOverTemperatureAlarmMessage(request, response));
    QList<ParlexQueryOverTemperatureAlarm> open;
    for (const ParlexQueryOverTemperatureAlarm &r : response.alarm_list)
        if (r.get_alarm().get_alarm_status() != 2)
            open << r;
    QVERIFY(open.size() >= 2);
    m_a = open.first();
    for (const ParlexQueryOverTemperatureAlarm &r : qAsConst(open))
        if (!(expectedOf(r) == expectedOf(m_a)))
            m_b = r;
    QVERIFY2(m_b.get_alarm().get_id() > 0, "two records that show differently");
    for (const ParlexQueryOverTemperatureAlarm &r : qAsConst(open))
        if (r.get_alarm().get_id() != m_a.get_alarm().get_id() &&
            r.get_alarm().get_id() != m_b.get_alarm().get_id())
            m_c = r;
    QVERIFY2(m_c.get_alarm().get_id() > 0, "a third open record");
}

void TestAlarmsWaiting::cleanup()
{
    m_pd.clearFaults();
    ZRP_SetRequestTimeout(30000);
}

void TestAlarmsWaiting::openedFromTheScreeningListWhileAnotherAnswerIsLate()
{
    DialogOnWindow shown;
    OverTemperatureProcessDialog &dialog = shown.dialog;
    // B first, so that the dialog has a previous record to show wrongly.
    dialog.openDialog(sourceOf(m_b), false);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isRecordLoaded(), 20000);
    QCOMPARE(describe(shownOf(dialog)), describe(expectedOf(m_b)));
    dialog.on_pushButtonClose_clicked();

    // A's answer is held. While it waits the operator closes the dialog and opens B again,
    // whose answer comes at once; then A's arrives.
    QVERIFY(m_pd.hold(kRecordClass, 1));
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(kRecordClass) == 1; },
               [&] {
                   steps.check(nothingShown(dialog),
                               "A awaited shows nothing: " + describe(shownOf(dialog)));
                   steps.check(dialog.recordWait()->isWaiting(), "A awaited: waiting");
               });
    steps.when([&] { return dialog.recordWait()->isBusyShown(); },
               [&] {
                   KtWaitingOverlay *overlay = dialog.recordWait()->overlay();
                   steps.check(overlay->parentWidget()->objectName() ==
                                       QLatin1String("widgetRecord"),
                               "the spinner covers the record area");
                   steps.check(overlay->cursor().shape() == Qt::BusyCursor, "busy pointer");
                   dialog.on_pushButtonClose_clicked();
                   dialog.openDialog(sourceOf(m_b), false);
               });
    showsThenReleases(steps, dialog, m_pd, m_b);
    steps.start();
    dialog.openDialog(sourceOf(m_a), false);
    QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    // A's answer came last and changed nothing.
    QTest::qWait(200);
    QCOMPARE(dialog.overTemperatureRecord().get_alarm().get_id(), m_b.get_alarm().get_id());
    QCOMPARE(describe(shownOf(dialog)), describe(expectedOf(m_b)));
    QVERIFY(!dialog.recordWait()->isWaiting());
    QVERIFY(!dialog.recordWait()->isMessageShown());
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"))->isEnabled());
    dialog.on_pushButtonClose_clicked();
}

void TestAlarmsWaiting::queuedAlarmLeftWhileItsAnswerIsLate()
{
    DialogOnWindow shown;
    OverTemperatureProcessDialog &dialog = shown.dialog;
    const auto entry = [](const ParlexQueryOverTemperatureAlarm &record) {
        return qMakePair(int(AlarmRules::OverTemperature), QVariant::fromValue(record.get_alarm()));
    };
    QVERIFY(m_pd.hold(kRecordClass, 1));
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(kRecordClass) == 1; },
               [&] {
                   // The dialog is on screen at once, waiting for A.
                   steps.check(dialog.isVisible(), "the dialog opens before the answer");
                   steps.check(nothingShown(dialog), "nothing shown: " + describe(shownOf(dialog)));
                   dialog.appendAlarm(entry(m_b), false);
                   dialog.on_pushButtonNextAlarm_clicked();
               });
    showsThenReleases(steps, dialog, m_pd, m_b);
    steps.start();
    dialog.appendAlarm(entry(m_a), false);
    QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    QTest::qWait(200);
    QCOMPARE(dialog.currentIndex(), 1);
    QCOMPARE(dialog.overTemperatureRecord().get_alarm().get_id(), m_b.get_alarm().get_id());
    QCOMPARE(describe(shownOf(dialog)), describe(expectedOf(m_b)));

    // Back to A: its record is asked for again and shown.
    dialog.on_pushButtonPreAlarm_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isRecordLoaded(), 20000);
    QCOMPARE(describe(shownOf(dialog)), describe(expectedOf(m_a)));
    dialog.on_pushButtonClose_clicked();
}

void TestAlarmsWaiting::timedOutAnswerEndsInAMessageWithRetry()
{
    ZRP_SetRequestTimeout(2000);
    DialogOnWindow shown;
    OverTemperatureProcessDialog &dialog = shown.dialog;
    QVERIFY(m_pd.hold(kRecordClass, 1));
    dialog.openDialog(sourceOf(m_a), false);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.recordWait()->isMessageShown(), 30000);
    QCOMPARE(dialog.recordWait()->messageText(),
             AppLanguageTr::withReason(AppLanguageTr::text(QStringLiteral("TK_GetFailed")),
                                       WaitingState::failureText(-4010)));
    QVERIFY(nothingShown(dialog));
    // Confirm takes nothing meanwhile.
    QVERIFY(!dialog.isRecordLoaded());
    dialog.on_pushButtonConfirm_clicked();
    QVERIFY(dialog.isVisible());
    QPushButton *retry = dialog.recordWait()->overlay()->retryButton();
    QVERIFY(retry->isVisible());
    QCOMPARE(m_pd.release(kRecordClass), 1); // the answer of a request given up on
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isRecordLoaded(), 20000);
    QVERIFY(!dialog.recordWait()->isMessageShown());
    QCOMPARE(dialog.overTemperatureRecord().get_alarm().get_id(), m_a.get_alarm().get_id());
    QCOMPARE(describe(shownOf(dialog)), describe(expectedOf(m_a)));
    dialog.on_pushButtonClose_clicked();
}

void TestAlarmsWaiting::escapeClosesTheDialog()
{
    DialogOnWindow shown;
    OverTemperatureProcessDialog &dialog = shown.dialog;
    dialog.openDialog(sourceOf(m_a), false);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isRecordLoaded(), 20000);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.isVisible()); // Return does not confirm here
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog.isVisible());
}

// Confirm while the platform holds the answer (the real-time alarms' processing): the dialog
// shows that it waits, Confirm and Return send nothing more, and the processing ends in one
// message (the opener's, once the dialog closed on its last alarm).
void TestAlarmsWaiting::confirmWaitsAndSendsOnce()
{
    DialogOnWindow shown;
    OverTemperatureProcessDialog &dialog = shown.dialog;
    connect(&dialog, &OverTemperatureProcessDialog::signalAlarmFinished, &shown.window, [&] {
        KtMessageBoxFlowDownWidget::showMessage(QStringLiteral("processed"), &shown.window,
                                                KtMessageBoxFlowDownWidget::MessageSuccess);
    });
    QSignalSpy finished(&dialog, &OverTemperatureProcessDialog::signalAlarmFinished);
    dialog.openDialog(sourceOf(m_c), false);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isRecordLoaded(), 20000);
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEditTemerature"))
            ->setText(QStringLiteral("37.5"));
    auto *confirm = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"));
    MessageLog log;
    const QStringList failures = held_submit::run(
            m_pd, QStringLiteral("ParlexSetOverTemperatureAlarmRequestMessage"),
            dialog.confirmWait(), {confirm}, [&] { dialog.on_pushButtonConfirm_clicked(); }, log);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(log.last(), QStringLiteral("processed"));
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestAlarmsWaiting)
#include "tst_alarms_waiting.moc"

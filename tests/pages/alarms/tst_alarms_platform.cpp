// The real-time alarm page and its dialogs against platformd: row buttons by alarm type, the
// page keeping one page of the newest alarms, a hidden page or stop-refresh leaving the table
// alone, mixed batches refused, a pushed alarm on top of the visible page, processing stored
// and shown after the reload, a refused update keeping the dialog open, an alarm outside the
// user's channels opening no empty dialog, over-temperature
// processing stopping at the first refusal, real-time over-temperature alarms confirmed
// (and refused outside the caller's channels), and an operator never receiving alarms of
// channels outside its role.

#include "pages/alarms/AlarmRealWidget.h"
#include "pages/alarms/AlarmRules.h"
#include "pages/alarms/AlarmSearchProcessDlg.h"
#include "pages/alarms/AlarmsInstall.h"
#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/DemoChannels.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableColumnOperator.h"
#include "widgets/table/KtTableView.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QString toastText()
{
    KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
    return toast ? toast->text() : QString();
}

ParlexAlarmInfo alarmInfo(int id, int typeCode, const std::string &uid = "KT0000000001_001")
{
    ParlexAlarmInfo info;
    info.set_alarm_id(id);
    info.set_alarm_type_code(typeCode);
    info.set_uid(uid);
    info.set_alarm_rank_code(2);
    info.set_alarm_time("2026-01-02 03:04:05");
    info.set_device_name("Camera 001");
    info.set_channel_name("Camera 001");
    return info;
}

void clearRealAlarms()
{
    ZrpClientAlarmManager *m = ZrpClientAlarmManager::instance();
    QList<ParlexAlarmMessage> all;
    m->listRealAlarms(1, ZrpClientAlarmManager::MaxRealAlarms, all);
    std::vector<ParlexProcessOverTemperatureAlarm> ids;
    for (const ParlexAlarmMessage &a : all) {
        ParlexProcessOverTemperatureAlarm p;
        p.set_alarm_id(a.get_id());
        ids.push_back(p);
    }
    m->removeOverTemperatureAlarms(ids);
}

void notify(int id, int typeCode, const std::string &uid = "KT0000000001_001")
{
    ZrpClientAlarmManager::instance()->slotAlarmNotifyReceived(alarmInfo(id, typeCode, uid));
}

// The over-temperature entries the platform answers, by alarm id or all (-99999).
std::vector<ParlexQueryOverTemperatureAlarm> overTemperatureEntries(int alarmId)
{
    ParlexGetOverTemperatureAlarmRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.alarm_id = alarmId;
    request.person_group_id = -99999;
    request.processing_state = -99999;
    request.page_number = 1;
    request.page_size = 100;
    ParlexGetOverTemperatureAlarmResponseMessage response;
    if (!ZRPClientAIManager::instance()->getOverTemperatureAlarmMessage(request, response))
        return {};
    return response.alarm_list;
}

bool confirmOverTemperature(int alarmId, double temperature, const std::string &note)
{
    ParlexProcessOverTemperatureAlarm record;
    record.set_alarm_id(alarmId);
    record.set_confirmation(2);
    record.set_temperature(temperature);
    record.set_note(note);
    record.set_process_state(2);
    record.set_reason_type(-99999);
    return ZRPClientAIManager::instance()->setOverTemperatureAlarm({record});
}

// Stored alarms of a type, read back from the platform.
std::vector<ParlexAlarmMessage> storedAlarms(int typeCode, int state = -99999)
{
    std::vector<ParlexAlarmMessage> out;
    ZrpClientAlarmManager::instance()->getAlarmMessages(1, 100, out, QString(), QString(),
                                                        QString(), {typeCode}, state, {}, {});
    return out;
}

const QPoint kPointerAway(20000, 20000);

// An alarm pushed by the platform as it pushes its own.
bool pushAlarm(PlatformdFixture &pd, int id)
{
    ParlexAlarmNotifyMessage push;
    push.parlex_alarm_info = alarmInfo(id, 2001);
    return pd.push(QStringLiteral("ParlexAlarmNotifyMessage"), push.toJson());
}

ParlexAlarmInfo infoOf(const ParlexAlarmMessage &m)
{
    ParlexAlarmInfo info = alarmInfo(m.get_id(), m.get_alarm_type_code(), m.get_uid());
    info.set_alarm_time(m.get_alarm_time());
    return info;
}

} // namespace

class TestAlarmsPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init()
    {
        clearRealAlarms();
        // The pointer far from every window: rows move freely.
        QCursor::setPos(kPointerAway);
    }
    void cleanup() { m_pd.clearFaults(); }

    void rowButtonsByType_data();
    void rowButtonsByType();
    void pageKeepsTheNewest();
    void hiddenOrStoppedPageIsLeftAlone();
    void mixedBatchIsRefused();
    void pushedAlarmTopsTheVisiblePage();
    void processingIsStoredAndShown();
    void refusedUpdateKeepsTheDialogOpen();
    void queueDialogProcessesAlarmsInARow();
    void alarmsOfAHiddenPageShowWhenItComesBack();
    void rowsStayUnderThePointer();
    void alarmsOfStoppedRefreshingAllShowWhenUnticked();
    void processingStoresTheChosenRank();
    void pushedAlarmsShowTheirRank();
    void faceAlarmIsProcessedWhereItIsKept();
    void alarmOutsideTheUsersChannelsOpensNoDialog();
    void overTemperatureBatchStopsAtTheFirstRefusal();
    void acceptedAlarmsAreSkipped();
    void realTimeOverTemperatureIsConfirmed();
    void overTemperatureAlarmShowsItsPictures();
    void operatorSeesOnlyItsChannels();
    void operatorConfirmsOnlyItsOverTemperatureAlarms();

private:
    PlatformdFixture m_pd;
    QList<int> m_overTemperatureIds; // every real-time over-temperature alarm, read as admin
};

void TestAlarmsPlatform::initTestCase()
{
    ktInitResources();
    // The texts in English, as the operator reads them.
    AppLanguageTr::instance()->loadAllLanguage(AppTranslationHelper::instance()->getLanguageList());
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    KtWidgetKit::install();
    AlarmsInstall::install();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    // Every category is in the type tables.
    QSet<int> flags;
    for (int code : {1001, 1101, 2001, 2020, 2031, 2028})
        if (const ParlexAlarmType *t = ZrpClient::instance()->getAlarmTypeByCode(code))
            flags.insert(t->get_type_flag());
    QCOMPARE(flags, QSet<int>({1, 2, 3, 4, 5, 6}));
}

void TestAlarmsPlatform::rowButtonsByType_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("processOnly");
    QTest::newRow("server 1001") << 1001 << true;
    QTest::newRow("device 1101") << 1101 << true;
    QTest::newRow("video blind 2003") << 2003 << true;
    QTest::newRow("plate 2028") << 2028 << true;
    QTest::newRow("motion 2001") << 2001 << false;
    QTest::newRow("over-temperature 2031") << 2031 << false;
}

void TestAlarmsPlatform::rowButtonsByType()
{
    QFETCH(int, code);
    QFETCH(bool, processOnly);
    ParlexAlarmMessage alarm;
    ZrpClientAlarmManager::alarmInfoToAlarmMessage(alarmInfo(3, code), alarm);
    const QStringList row = AlarmRealWidget::alarmRow(alarm);
    QCOMPARE(row.value(0) == QLatin1String("|2"), processOnly);
    QCOMPARE(row.value(processOnly ? 1 : 0), QStringLiteral("3"));
    QCOMPARE(row.size(), processOnly ? 9 : 8);
    // An unknown type gives no row.
    alarm.set_alarm_type_code(987654);
    QVERIFY(AlarmRealWidget::alarmRow(alarm).isEmpty());
}

void TestAlarmsPlatform::pageKeepsTheNewest()
{
    AlarmRealWidget page;
    page.show();
    page.slotGoToPage(1, 20);
    QCOMPARE(page.pageTool()->getPageSize(), 20);
    for (int id = 1; id <= 21; ++id)
        notify(id, 2001);
    page.flushPendingAlarms();
    QCOMPARE(page.table()->rowCount(), 20);
    QCOMPARE(page.pageAlarms().size(), 20);
    QCOMPARE(page.pageAlarms().first().get_id(), 21);
    QCOMPARE(page.pageAlarms().last().get_id(), 2);
    QVERIFY(!page.alarmMap().contains(1));
    QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("21"));
    // A page size under 10 is read as 10.
    page.slotGoToPage(1, 3);
    QCOMPARE(page.table()->rowCount(), 10);
}

void TestAlarmsPlatform::hiddenOrStoppedPageIsLeftAlone()
{
    AlarmRealWidget page;
    page.show();
    page.slotGoToPage(1, 20);
    page.stopRefreshBox()->setChecked(true);
    notify(1, 2001);
    QCoreApplication::processEvents();
    QCOMPARE(page.table()->rowCount(), 0);
    // Unticking shows what arrived meanwhile.
    page.stopRefreshBox()->setChecked(false);
    QCOMPARE(page.table()->rowCount(), 1);
    page.hide();
    notify(2, 2001);
    QCoreApplication::processEvents();
    QCOMPARE(page.table()->rowCount(), 1);
    // The next reload shows both.
    page.show();
    page.slotGoToPage(1, 20);
    QCOMPARE(page.table()->rowCount(), 2);
    // Clear empties the table only; a batch then has nothing ticked.
    page.on_pushButtonClear_clicked();
    QCOMPARE(page.table()->rowCount(), 0);
    page.on_pushButtonProcess_clicked();
    QTRY_COMPARE(toastText(), tr_("TK_SeleteAlarmToProcess"));
}

void TestAlarmsPlatform::mixedBatchIsRefused()
{
    AlarmRealWidget page;
    page.show();
    notify(41, 2001);
    notify(42, 2031, "KT0000000013_001");
    page.slotGoToPage(1, 20);
    QCOMPARE(page.table()->rowCount(), 2);
    page.table()->headerCheckBox()->click();
    QCOMPARE(page.table()->getCheckedDataIds().size(), 2);
    page.on_pushButtonProcess_clicked();
    QTRY_COMPARE(toastText(), tr_("TK_ProOverAlarmSeparately"));
    QVERIFY(!page.processDialog() || page.processDialog()->isHidden());
}

void TestAlarmsPlatform::pushedAlarmTopsTheVisiblePage()
{
    AlarmRealWidget page;
    page.show();
    page.slotGoToPage(1, 20);
    ParlexAlarmNotifyMessage push;
    push.parlex_alarm_info = alarmInfo(9001, 2002, "KT0000000002_001");
    QVERIFY(m_pd.push(QStringLiteral("ParlexAlarmNotifyMessage"), push.toJson()));
    QTRY_VERIFY(!page.pageAlarms().isEmpty());
    QCOMPARE(page.pageAlarms().first().get_id(), 9001);
    QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("9001"));
}

void TestAlarmsPlatform::processingIsStoredAndShown()
{
    const std::vector<ParlexAlarmMessage> open = storedAlarms(2001, 0);
    QVERIFY(!open.empty());
    const ParlexAlarmMessage target = open.front();
    ZrpClientAlarmManager::instance()->slotAlarmNotifyReceived(infoOf(target));
    AlarmRealWidget page;
    page.show();
    page.slotGoToPage(1, 20);
    QCOMPARE(page.pageAlarms().size(), 1);
    page.slotOperatorButtonClicked(KtOperatorEdit, QString::number(target.get_id()));
    OverTemperatureProcessDialog *queue = page.queueDialog();
    QVERIFY(queue && queue->queueSize() == 1);
    QTRY_VERIFY(!queue->videoTitleText().isEmpty());
    QCOMPARE(queue->dialogType(), 2);
    queue->findChild<QTextEdit *>(QStringLiteral("textEditNote"))
            ->setPlainText(QStringLiteral("checked"));
    queue->on_pushButtonConfirm_clicked();
    QCOMPARE(queue->queueSize(), 0);
    QVERIFY(queue->isHidden());
    // Stored as accepted, and gone from the real-time list after the reload.
    const std::vector<ParlexAlarmMessage> after = storedAlarms(2001);
    bool found = false;
    for (const ParlexAlarmMessage &a : after)
        if (a.get_id() == target.get_id()) {
            found = true;
            QCOMPARE(a.get_alarm_status(), 2);
            QCOMPARE(QString::fromStdString(a.get_alarm_note()), QStringLiteral("checked"));
        }
    QVERIFY(found);
    QCOMPARE(page.table()->rowCount(), 0);
    QCOMPARE(ZrpClientAlarmManager::instance()->getRealAlarmCount(), 0);
}

void TestAlarmsPlatform::refusedUpdateKeepsTheDialogOpen()
{
    const std::vector<ParlexAlarmMessage> open = storedAlarms(2002, 0);
    QVERIFY(!open.empty());
    ZrpClientAlarmManager::instance()->slotAlarmNotifyReceived(infoOf(open.front()));
    AlarmRealWidget page;
    page.show();
    page.slotGoToPage(1, 20);
    page.table()->headerCheckBox()->click();
    page.on_pushButtonProcess_clicked();
    AlarmSearchProcessDlg *dialog = page.processDialog();
    QVERIFY(dialog && dialog->isVisible());
    QSignalSpy finished(dialog, &AlarmSearchProcessDlg::signalAlarmFinished);
    QVERIFY(m_pd.fault(QStringLiteral("ParlexSetAlarmMessageRequestMessage"), -6161));
    dialog->on_pushButtonOk_clicked();
    QCOMPARE(finished.count(), 0);
    QVERIFY(dialog->isVisible());
    QTRY_VERIFY(toastText().startsWith(tr_("TK_ProcessFailed")));
    // The alarm is still listed and still unprocessed on the platform.
    QCOMPARE(ZrpClientAlarmManager::instance()->getRealAlarmCount(), 1);
    m_pd.clearFaults();
    dialog->on_pushButtonOk_clicked();
    QCOMPARE(finished.count(), 1);
    QVERIFY(dialog->isHidden());
}

void TestAlarmsPlatform::queueDialogProcessesAlarmsInARow()
{
    // One open alarm of each of several types, pushed as real-time alarms: the page's one
    // queue dialog is opened and confirmed for each in turn, by its buttons.
    QList<ParlexAlarmMessage> targets;
    for (int code : {2002, 2004, 2030, 2007}) {
        const std::vector<ParlexAlarmMessage> open = storedAlarms(code, 0);
        if (!open.empty())
            targets << open.front();
    }
    QVERIFY(targets.size() >= 3);
    for (const ParlexAlarmMessage &a : qAsConst(targets))
        ZrpClientAlarmManager::instance()->slotAlarmNotifyReceived(infoOf(a));
    AlarmRealWidget page;
    page.show();
    page.slotGoToPage(1, 20);
    // The alarms as the page lists them (the manager keeps what it can show).
    targets = page.pageAlarms();
    QVERIFY(targets.size() >= 3);
    for (const ParlexAlarmMessage &a : qAsConst(targets)) {
        page.slotOperatorButtonClicked(KtOperatorEdit, QString::number(a.get_id()));
        OverTemperatureProcessDialog *queue = page.queueDialog();
        QVERIFY(queue && queue->isVisible());
        QCOMPARE(queue->currentAlarm().get_id(), a.get_id());
        for (const char *name : {"pushButtonConfirm", "pushButtonCancel", "pushButtonClose"}) {
            auto *button = queue->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(button && button->isEnabled(), name);
        }
        QTest::mouseClick(queue->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")),
                          Qt::LeftButton);
        QVERIFY(queue->isHidden());
        bool stored = false;
        for (const ParlexAlarmMessage &s : storedAlarms(a.get_alarm_type_code(), 2))
            stored = stored || s.get_id() == a.get_id();
        QVERIFY2(stored, qPrintable(QString::number(a.get_id())));
    }
    QCOMPARE(ZrpClientAlarmManager::instance()->getRealAlarmCount(), 0);
    // Each processing is in the operator's log.
    CuZRPClientLogManager *log = CuZRPClientLogManager::instance();
    QTRY_COMPARE(log->pendingLogCount(), 0);
    std::vector<ParlexLog> entries;
    QVERIFY(log->getUserLog(1, 100, QString(), QString(), QString(), QString(),
                            {CuZRPClientLogManager::OptionProcessAlarm}, entries));
    for (const ParlexAlarmMessage &a : qAsConst(targets)) {
        const QString note = AlarmRules::processedLogNote(a);
        QVERIFY(!note.isEmpty());
        QVERIFY2(std::any_of(entries.begin(), entries.end(),
                             [&](const ParlexLog &e) {
                                 return QString::fromStdString(e.get_log_note()).contains(note);
                             }),
                 qPrintable(note));
    }
    // Cancel and close end the dialog too, and it opens with live buttons again.
    const std::vector<ParlexAlarmMessage> open = storedAlarms(2001, 0);
    QVERIFY(!open.empty());
    ZrpClientAlarmManager::instance()->slotAlarmNotifyReceived(infoOf(open.front()));
    page.slotGoToPage(1, 20);
    for (const char *end : {"pushButtonCancel", "pushButtonClose"}) {
        page.slotOperatorButtonClicked(KtOperatorEdit, QString::number(open.front().get_id()));
        OverTemperatureProcessDialog *queue = page.queueDialog();
        QVERIFY(queue->isVisible());
        auto *button = queue->findChild<QPushButton *>(QLatin1String(end));
        QVERIFY2(button->isEnabled(), end);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(queue->isHidden(), end);
    }
}

void TestAlarmsPlatform::alarmsOfAHiddenPageShowWhenItComesBack()
{
    QWidget tabs;
    AlarmRealWidget page(&tabs);
    tabs.show();
    QTRY_VERIFY(!page.isFirstShow()); // the first load is done
    QCOMPARE(page.table()->rowCount(), 0);
    // Another tab in front: the page is hidden while alarms arrive.
    page.hide();
    for (int id = 6951; id <= 6956; ++id)
        notify(id, 2001);
    QCoreApplication::processEvents();
    QCOMPARE(page.table()->rowCount(), 0);
    page.show();
    QTRY_COMPARE(page.table()->rowCount(), 6);
    QCOMPARE(page.pageAlarms().first().get_id(), 6956);
    QCOMPARE(page.pageAlarms().last().get_id(), 6951);
    // Shown again with nothing new: the table (and what the operator ticked) stays.
    page.table()->headerCheckBox()->click();
    page.hide();
    page.show();
    QCoreApplication::processEvents();
    QCOMPARE(page.table()->getCheckedDataIds().size(), 6);
}

void TestAlarmsPlatform::rowsStayUnderThePointer()
{
    AlarmRealWidget page;
    // Within the screen, where the pointer can be.
    page.setGeometry(
            QGuiApplication::primaryScreen()->availableGeometry().adjusted(0, 0, -10, -10));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.slotGoToPage(1, 20);
    for (int id = 7101; id <= 7105; ++id)
        notify(id, 2001);
    page.flushPendingAlarms();
    QCOMPARE(page.table()->rowCount(), 5);
    // The operator aims at the process button of the third row, alarm 7103 ...
    QCOMPARE(page.table()->getCellText(2, 0), QStringLiteral("7103"));
    auto *edit = page.table()->operatorWidget(2)->findChild<QPushButton *>(
            QStringLiteral("pushButtonEdit"));
    QVERIFY(edit);
    // Once the row is laid out, the button is what lies under its place.
    QPoint aim;
    QTRY_VERIFY(
            (aim = edit->mapToGlobal(edit->rect().center()), QApplication::widgetAt(aim) == edit));
    QCursor::setPos(aim);
    // ... while the platform pushes three more.
    for (int id = 7106; id <= 7108; ++id)
        QVERIFY(pushAlarm(m_pd, id));
    QTRY_COMPARE(ZrpClientAlarmManager::instance()->getRealAlarmCount(), 8);
    page.flushPendingAlarms();
    QCoreApplication::processEvents();
    // The press lands on the alarm it was aimed at.
    QWidget *under = QApplication::widgetAt(aim);
    QVERIFY(under);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(aim));
    OverTemperatureProcessDialog *queue = page.queueDialog();
    QVERIFY(queue && queue->isVisible());
    QCOMPARE(queue->currentAlarm().get_id(), 7103);
    // The new ones wait above the table.
    QCOMPARE(page.heldAlarmCount(), 3);
    QVERIFY(page.newAlarmsLine()->isVisible());
    QCOMPARE(page.newAlarmsLine()->text(), QStringLiteral("3 new alarms: click to show them"));
    QCOMPARE(page.table()->getCellText(2, 0), QStringLiteral("7103"));
    // An alarm arriving while the dialog is open changes nothing in it.
    QVERIFY(pushAlarm(m_pd, 7109));
    QTRY_COMPARE(ZrpClientAlarmManager::instance()->getRealAlarmCount(), 9);
    QCOMPARE(queue->currentAlarm().get_id(), 7103);
    QTest::mouseClick(queue->findChild<QPushButton *>(QStringLiteral("pushButtonClose")),
                      Qt::LeftButton);
    // The pointer leaves the table: the alarms waiting come in, newest on top.
    QCursor::setPos(kPointerAway);
    QTRY_COMPARE(page.pageAlarms().value(0).get_id(), 7109);
    QCOMPARE(page.table()->rowCount(), 9);
    QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("7109"));
    QVERIFY(!page.newAlarmsLine()->isVisible());
    // A ticked row keeps its place too; the line brings the new alarms in at once.
    const auto rowOf = [&page](const QString &id) {
        for (int r = 0; r < page.table()->rowCount(); ++r)
            if (page.table()->getCellText(r, 0) == id)
                return r;
        return -1;
    };
    const int row = rowOf(QStringLiteral("7103"));
    QVERIFY(row >= 0);
    page.table()->tableWidget()->item(row, 0)->setCheckState(Qt::Checked);
    notify(7110, 2001);
    page.flushPendingAlarms();
    QCOMPARE(page.heldAlarmCount(), 1);
    QCOMPARE(page.newAlarmsLine()->text(), QStringLiteral("1 new alarm: click to show it"));
    QCOMPARE(rowOf(QStringLiteral("7103")), row);
    page.newAlarmsLine()->click();
    QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("7110"));
    QCOMPARE(page.table()->getCheckedDataIds(), QStringList {QStringLiteral("7103")});
}

void TestAlarmsPlatform::alarmsOfStoppedRefreshingAllShowWhenUnticked()
{
    AlarmRealWidget page;
    page.show();
    page.slotGoToPage(1, 20);
    notify(7201, 2001);
    page.flushPendingAlarms();
    QCOMPARE(page.table()->rowCount(), 1);
    page.stopRefreshBox()->setChecked(true);
    for (int id = 7202; id <= 7207; ++id)
        QVERIFY(pushAlarm(m_pd, id));
    QTRY_COMPARE(ZrpClientAlarmManager::instance()->getRealAlarmCount(), 7);
    QCoreApplication::processEvents();
    QCOMPARE(page.table()->rowCount(), 1);
    // Another tab and back, still stopped: the table stays as it was.
    page.hide();
    page.show();
    QCoreApplication::processEvents();
    QCOMPARE(page.table()->rowCount(), 1);
    // Unticked: every alarm that arrived meanwhile, in order.
    page.stopRefreshBox()->setChecked(false);
    QCOMPARE(page.table()->rowCount(), 7);
    for (int row = 0; row < 7; ++row)
        QCOMPARE(page.table()->getCellText(row, 0), QString::number(7207 - row));
}

void TestAlarmsPlatform::processingStoresTheChosenRank()
{
    // The rank picked in the dialog is what the platform keeps, whatever rank the alarm came
    // with: the first entry ("Low") for an alarm of another rank, another one for a "Low" one.
    ParlexAlarmMessage target;
    for (int code : {2002, 2004, 2030, 2001, 2007, 2009, 2010, 2011, 2013, 2014}) {
        const std::vector<ParlexAlarmMessage> open = storedAlarms(code, 0);
        if (!open.empty()) {
            target = open.front();
            break;
        }
    }
    QVERIFY(target.get_id() > 0);
    AlarmSearchProcessDlg dialog;
    dialog.openDialog(QVector<ParlexAlarmMessage>({target}));
    auto *rank = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxRank"));
    QVERIFY(rank && rank->count() == 4);
    QCOMPARE(rank->currentIndex(), 0);
    if (target.get_rank_code() == rank->itemData(0).toInt())
        rank->setCurrentIndex(2);
    const int chosen = rank->currentData().toInt();
    QVERIFY(chosen != target.get_rank_code());
    dialog.on_pushButtonOk_clicked();
    bool found = false;
    for (const ParlexAlarmMessage &a : storedAlarms(target.get_alarm_type_code(), 2))
        if (a.get_id() == target.get_id()) {
            found = true;
            QCOMPARE(a.get_rank_code(), chosen);
        }
    QVERIFY(found);
    // A rank that is not in the platform's table is refused.
    ParlexAlarmMessage wrong = target;
    wrong.set_rank_code(77);
    std::vector<ParlexAlarmMessage> list {wrong};
    QVERIFY(!ZrpClientAlarmManager::instance()->updateAlarms(list));
}

void TestAlarmsPlatform::pushedAlarmsShowTheirRank()
{
    // Alarms the platform pushes come with the rank it keeps: the queue dialog offers that
    // rank, so that a Confirm without a choice keeps it (every pushed alarm came as the
    // first rank, "Low", and processing overwrote the platform's rank with it).
    ZrpClientAlarmManager *manager = ZrpClientAlarmManager::instance();
    QVERIFY(m_pd.control({{QStringLiteral("cmd"), QStringLiteral("schedule")},
                          {QStringLiteral("alarmMs"), 20}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    QTRY_VERIFY_WITH_TIMEOUT(manager->getRealAlarmCount() >= 8, 20000);
    m_pd.control(
            {{QStringLiteral("cmd"), QStringLiteral("schedule")}, {QStringLiteral("alarmMs"), 0}});
    QList<ParlexAlarmMessage> pushed;
    manager->listRealAlarms(1, 8, pushed);
    QSet<int> ranks;
    OverTemperatureProcessDialog dialog;
    for (const ParlexAlarmMessage &a : qAsConst(pushed)) {
        int stored = -1;
        for (const ParlexAlarmMessage &s : storedAlarms(a.get_alarm_type_code()))
            if (s.get_id() == a.get_id())
                stored = s.get_rank_code();
        QCOMPARE(a.get_rank_code(), stored);
        ranks.insert(stored);
        const ParlexAlarmType *type =
                ZrpClient::instance()->getAlarmTypeByCode(a.get_alarm_type_code());
        QVERIFY(type);
        dialog.clearAlarms();
        dialog.appendAlarm(qMakePair(type->get_type_flag(), QVariant::fromValue(a)), true);
        QVERIFY(dialog.isVisible());
        auto *rank = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxAlarm"));
        QCOMPARE(rank->currentData().toInt(), stored);
        dialog.on_pushButtonClose_clicked();
    }
    // Not one rank for all of them.
    QVERIFY(ranks.size() > 1);
}

void TestAlarmsPlatform::faceAlarmIsProcessedWhereItIsKept()
{
    // Face-comparison alarms of the analysis servers have ids of their own list: processing
    // one stores it there and leaves the plain alarm of the same id alone.
    ParlexGetCompareAlarmRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.alarm_id = -99999;
    request.person_group_id = -99999;
    request.processing_state = 0;
    request.page_number = 1;
    request.page_size = 100;
    ParlexGetCompareAlarmResponseMessage response;
    QVERIFY(ZRPClientAIManager::instance()->getGetCompareResult(request, response));
    QVERIFY(!response.alarm_list.empty());
    // Every face alarm the list shows can be processed from its row: its type is one of the
    // platform's and its channel is one the user has.
    for (const ParlexQueryCompareAlarm &entry : response.alarm_list) {
        const int code = entry.get_alarm().get_alarm_type_code();
        QVERIFY2(ZrpClient::instance()->getAlarmTypeByCode(code),
                 qPrintable(QString::number(code)));
        QVERIFY2(ZrpClient::instance()->isAlarmValid(entry.get_alarm()),
                 qPrintable(QString::number(entry.get_alarm().get_id())));
    }
    const ParlexAlarmMessage face = response.alarm_list.back().get_alarm();
    std::vector<ParlexAlarmMessage> plain;
    ZrpClientAlarmManager::instance()->getAlarmMessages(1, 100, plain, QString(), QString(),
                                                        QString(), {}, -99999, {face.get_id()}, {});
    auto twin = std::find_if(plain.begin(), plain.end(), [&](const ParlexAlarmMessage &a) {
        return a.get_id() == face.get_id();
    });
    // A plain alarm of the same id, when there is one, stays as it was.
    const bool hasTwin = twin != plain.end();
    const ParlexAlarmMessage before = hasTwin ? *twin : ParlexAlarmMessage();

    AlarmSearchProcessDlg dialog;
    QSignalSpy finished(&dialog, &AlarmSearchProcessDlg::signalAlarmFinished);
    dialog.findChild<QTextEdit *>(QStringLiteral("textEditNote"))
            ->setPlainText(QStringLiteral("known visitor"));
    dialog.openDialog(QVector<ParlexAlarmMessage>({face}));
    dialog.on_pushButtonOk_clicked();
    QCOMPARE(finished.count(), 1);

    request.alarm_id = face.get_id();
    request.processing_state = -99999;
    QVERIFY(ZRPClientAIManager::instance()->getGetCompareResult(request, response));
    QCOMPARE(int(response.alarm_list.size()), 1);
    QCOMPARE(response.alarm_list.front().get_alarm().get_alarm_status(), 2);
    QCOMPARE(response.alarm_list.front().get_alarm().get_alarm_note(),
             std::string("known visitor"));
    plain.clear();
    ZrpClientAlarmManager::instance()->getAlarmMessages(1, 100, plain, QString(), QString(),
                                                        QString(), {}, -99999, {face.get_id()}, {});
    for (const ParlexAlarmMessage &a : plain)
        if (hasTwin && a.get_id() == before.get_id()) {
            QCOMPARE(a.get_alarm_status(), before.get_alarm_status());
            QCOMPARE(a.get_alarm_note(), before.get_alarm_note());
        }
}

void TestAlarmsPlatform::alarmOutsideTheUsersChannelsOpensNoDialog()
{
    // A real alarm of a channel the user does not have leaves the queue as it is loaded: the
    // dialog does not open empty (its Confirm would have sent the dropped alarm), the owner's
    // page says why, and the next alarm opens it as usual.
    const std::vector<ParlexAlarmMessage> open = storedAlarms(2001, 0);
    QVERIFY(!open.empty());
    ParlexAlarmMessage foreign = open.front();
    foreign.set_uid("KT0000009999_001");
    QWidget owner;
    owner.show();
    OverTemperatureProcessDialog dialog(&owner);
    QSignalSpy finished(&dialog, &OverTemperatureProcessDialog::signalAlarmFinished);
    dialog.appendAlarm(qMakePair(int(AlarmRules::Channel), QVariant::fromValue(foreign)), true);
    QCOMPARE(dialog.queueSize(), 0);
    QVERIFY(dialog.isHidden());
    QCOMPARE(toastText(), tr_("TK_PrivilegeScarce"));
    dialog.on_pushButtonConfirm_clicked();
    QCOMPARE(finished.count(), 0);
    for (const ParlexAlarmMessage &a : storedAlarms(2001))
        if (a.get_id() == foreign.get_id())
            QCOMPARE(a.get_alarm_status(), 0);
    dialog.appendAlarm(qMakePair(int(AlarmRules::Channel), QVariant::fromValue(open.front())),
                       true);
    QCOMPARE(dialog.queueSize(), 1);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.currentAlarm().get_id(), open.front().get_id());
    dialog.on_pushButtonClose_clicked();
}

void TestAlarmsPlatform::overTemperatureBatchStopsAtTheFirstRefusal()
{
    ParlexGetOverTemperatureAlarmRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.processing_state = 0;
    request.page_number = 1;
    request.page_size = 10;
    ParlexGetOverTemperatureAlarmResponseMessage response;
    QVERIFY(ZRPClientAIManager::instance()->getOverTemperatureAlarmMessage(request, response));
    QVERIFY2(response.alarm_list.size() >= 3, "the demo data has open over-temperature alarms");
    QMap<int, ParlexQueryOverTemperatureAlarm> batch;
    for (size_t i = 0; i < 3; ++i) {
        ParlexQueryOverTemperatureAlarm entry;
        ParlexAlarmMessage alarm;
        alarm.set_id(response.alarm_list[i].get_alarm().get_id());
        alarm.set_alarm_type_code(2031);
        entry.set_alarm(alarm);
        batch.insert(alarm.get_id(), entry);
    }
    AlarmSearchProcessDlg dialog;
    QSignalSpy finished(&dialog, &AlarmSearchProcessDlg::signalAlarmFinished);
    QSignalSpy processed(ZrpClient::instance(), &ZrpClient::signalProcessOverTemperatureAlarm);
    dialog.openDialog(batch);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.typeFlag(), 5);
    auto *temperature = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditActualTemp"));
    QCOMPARE(temperature->text(), QStringLiteral("36.5"));
    // The first request goes through, the second is refused.
    QVERIFY(m_pd.control(QJsonObject {
                                 {QStringLiteral("cmd"), QStringLiteral("fault")},
                                 {QStringLiteral("class"),
                                  QStringLiteral("ParlexSetOverTemperatureAlarmRequestMessage")},
                                 {QStringLiteral("code"), -6161},
                                 {QStringLiteral("count"), 1},
                                 {QStringLiteral("after"), 1}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    dialog.on_pushButtonOk_clicked();
    QCOMPARE(processed.count(), 1); // the first, then the refusal
    QCOMPARE(processed.first().first().value<QList<int>>(), QList<int>({batch.firstKey()}));
    QCOMPARE(finished.count(), 0);
    QVERIFY(dialog.isVisible());
    QTRY_VERIFY(toastText().startsWith(tr_("TK_ProcessFailed")));
    // A malformed temperature sends nothing.
    m_pd.clearFaults();
    temperature->setText(QStringLiteral("36/5"));
    dialog.on_pushButtonOk_clicked();
    QCOMPARE(processed.count(), 1);
    // The refused temperature stays as typed, with why.
    QCOMPARE(temperature->text(), QStringLiteral("36/5"));
    QCOMPARE(temperature->toolTip(), tr_("TK_InvalidTempFormat"));
    // The retry sends the two left.
    temperature->setText(QStringLiteral("37.1"));
    dialog.on_pushButtonOk_clicked();
    QCOMPARE(processed.count(), 3);
    QCOMPARE(finished.count(), 1);
}

void TestAlarmsPlatform::acceptedAlarmsAreSkipped()
{
    const std::vector<ParlexAlarmMessage> accepted = storedAlarms(2001, 2);
    QVERIFY(!accepted.empty());
    AlarmSearchProcessDlg dialog;
    QSignalSpy finished(&dialog, &AlarmSearchProcessDlg::signalAlarmFinished);
    dialog.openDialog(QVector<ParlexAlarmMessage>({accepted.front()}));
    dialog.on_pushButtonOk_clicked();
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(toastText(), tr_("TK_AlarmAlreadyProcessed"));
    // The first processor's record stays.
    for (const ParlexAlarmMessage &a : storedAlarms(2001, 2))
        if (a.get_id() == accepted.front().get_id())
            QCOMPARE(a.get_accept_time(), accepted.front().get_accept_time());
}

void TestAlarmsPlatform::realTimeOverTemperatureIsConfirmed()
{
    // Real-time over-temperature alarms live in the alarm store, not among the analysis
    // servers' entries; confirming one stores it there, and the list neither loses nor
    // doubles an entry.
    const size_t listed = overTemperatureEntries(-99999).size();
    QVERIFY(listed > 0);
    const std::vector<ParlexAlarmMessage> open = storedAlarms(2031, 0);
    QVERIFY2(!open.empty(), "the demo data has open real-time over-temperature alarms");
    for (const ParlexAlarmMessage &a : storedAlarms(2031))
        m_overTemperatureIds.append(a.get_id());
    const int id = open.front().get_id();
    std::vector<ParlexQueryOverTemperatureAlarm> entry = overTemperatureEntries(id);
    QCOMPARE(int(entry.size()), 1);
    QCOMPARE(entry.front().get_alarm().get_id(), id);
    QCOMPARE(entry.front().get_alarm().get_alarm_status(), 0);

    QVERIFY2(confirmOverTemperature(id, 38.2, "checked at the gate"),
             qPrintable(ZRPClientAIManager::instance()->getErrorString()));
    bool stored = false;
    for (const ParlexAlarmMessage &a : storedAlarms(2031, 2)) {
        if (a.get_id() != id)
            continue;
        stored = true;
        QCOMPARE(a.get_alarm_note(), std::string("checked at the gate"));
        QCOMPARE(QString::fromStdString(a.get_accepter()),
                 QString::fromStdString(m_pd.adminUser()));
    }
    QVERIFY(stored);
    entry = overTemperatureEntries(id);
    QCOMPARE(int(entry.size()), 1);
    QCOMPARE(entry.front().get_alarm().get_alarm_status(), 2);
    QCOMPARE(entry.front().get_confirmation(), 2);
    QCOMPARE(entry.front().get_real_temperature(), 38.2);
    // A processed alarm tells when it was processed.
    QVERIFY(QDateTime::fromString(
                    QString::fromStdString(entry.front().get_alarm().get_accept_time()),
                    QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                    .isValid());
    QCOMPARE(overTemperatureEntries(-99999).size(), listed);

    // An id that names no alarm, or an alarm of another type, is refused and stores nothing.
    QVERIFY(!confirmOverTemperature(987654, 37.0, "none"));
    const std::vector<ParlexAlarmMessage> other = storedAlarms(2003);
    QVERIFY(!other.empty());
    QVERIFY(!confirmOverTemperature(other.front().get_id(), 37.0, "wrong type"));
    for (const ParlexAlarmMessage &a : storedAlarms(2003))
        if (a.get_id() == other.front().get_id())
            QCOMPARE(a.get_alarm_status(), other.front().get_alarm_status());
}

void TestAlarmsPlatform::overTemperatureAlarmShowsItsPictures()
{
    // The queue dialog shows the snapshot of an over-temperature alarm in the client's picture
    // tile, fetched from the analysis server that took it: an open alarm the analysis servers
    // recorded with a snapshot arrives as a real-time alarm. The snapshot shows once it has
    // arrived, also when the alarm has no registered person's picture to fetch with it.
    ParlexGetOverTemperatureAlarmRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.alarm_id = -99999;
    request.person_group_id = -99999;
    request.processing_state = 0;
    request.page_number = 1;
    request.page_size = 50;
    ParlexGetOverTemperatureAlarmResponseMessage response;
    QVERIFY(ZRPClientAIManager::instance()->getOverTemperatureAlarmMessage(request, response));
    ParlexAlarmMessage target;
    for (const ParlexQueryOverTemperatureAlarm &a : response.alarm_list)
        if (a.get_alarm().get_alarm_type_code() == 2031 &&
            !a.get_snapshot().get_snapshot_picture_name().empty() &&
            !a.get_face_analysis_server_uid().empty()) {
            target = a.get_alarm();
            break;
        }
    QVERIFY(target.get_id() > 0);
    // Fetched now, not taken from an earlier run's cache.
    for (const ParlexQueryOverTemperatureAlarm &a : response.alarm_list)
        if (a.get_alarm().get_id() == target.get_id())
            QFile::remove(PictureCachePath::forServer(
                    QString::fromStdString(a.get_face_analysis_server_uid()),
                    QString::fromStdString(a.get_snapshot().get_snapshot_picture_name())));
    ZrpClientAlarmManager::instance()->slotAlarmNotifyReceived(infoOf(target));
    AlarmRealWidget page;
    page.show();
    page.slotGoToPage(1, 20);
    page.slotOperatorButtonClicked(KtOperatorEdit, QString::number(target.get_id()));
    OverTemperatureProcessDialog *queue = page.queueDialog();
    QVERIFY(queue);
    QTRY_COMPARE(queue->dialogType(), 0);
    auto *snapshot = queue->findChild<Piclab *>(QStringLiteral("widgetSrc"));
    QVERIFY(snapshot);
    QCOMPARE(snapshot->getType(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(snapshot->hasPicture(), 20000);
    QVERIFY(QFileInfo(snapshot->getPicPath()).isFile());
}

void TestAlarmsPlatform::operatorSeesOnlyItsChannels()
{
    ZrpClient *client = ZrpClient::instance();
    QVERIFY(client->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                          QString::fromStdString(m_pd.operatorUser()),
                          QString::fromStdString(m_pd.operatorPassword())));
    clearRealAlarms();
    const QMap<int, ParlexChannel> &mine = client->getChannelMap();
    QVERIFY(!mine.isEmpty());
    const QString outside = test_channels::channelOutsideView(client);
    QVERIFY(!outside.isEmpty());
    const std::string inside = mine.first().get_channel_uid();
    QSignalSpy raw(client, &ZrpClient::signalAlarmNotifyReceived);
    ParlexAlarmNotifyMessage foreign;
    foreign.parlex_alarm_info = alarmInfo(9101, 2001, outside.toStdString());
    QVERIFY(m_pd.push(QStringLiteral("ParlexAlarmNotifyMessage"), foreign.toJson()));
    ParlexAlarmNotifyMessage own;
    own.parlex_alarm_info = alarmInfo(9102, 2001, inside);
    QVERIFY(m_pd.push(QStringLiteral("ParlexAlarmNotifyMessage"), own.toJson()));
    QTRY_COMPARE(ZrpClientAlarmManager::instance()->getRealAlarmCount(), 1);
    QTest::qWait(200);
    for (const QList<QVariant> &args : raw)
        QVERIFY(args.first().value<ParlexAlarmInfo>().get_alarm_id() != 9101);
    // The client-side check too: a forged notification of a foreign channel is dropped.
    notify(9103, 2001, outside.toStdString());
    QCOMPARE(ZrpClientAlarmManager::instance()->getRealAlarmCount(), 1);
}

void TestAlarmsPlatform::operatorConfirmsOnlyItsOverTemperatureAlarms()
{
    // Logged in as the operator (the test before): real-time alarms of its channels can be
    // confirmed, others and the analysis servers' list cannot.
    ZrpClient *client = ZrpClient::instance();
    QVERIFY(client->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                          QString::fromStdString(m_pd.operatorUser()),
                          QString::fromStdString(m_pd.operatorPassword())));
    QVERIFY(!m_overTemperatureIds.isEmpty());
    QSet<int> visible;
    for (const ParlexAlarmMessage &a : storedAlarms(2031))
        visible.insert(a.get_id());
    int refused = 0;
    for (int id : qAsConst(m_overTemperatureIds)) {
        if (visible.contains(id)) {
            QVERIFY2(confirmOverTemperature(id, 37.9, "operator"),
                     qPrintable(ZRPClientAIManager::instance()->getErrorString()));
            continue;
        }
        QVERIFY(overTemperatureEntries(id).empty());
        QVERIFY(!confirmOverTemperature(id, 37.9, "operator"));
        ++refused;
    }
    QVERIFY2(refused > 0, "some thermal camera lies outside the operator's role");
    QVERIFY(!confirmOverTemperature(1, 37.9, "analysis list"));
}

QTEST_MAIN(TestAlarmsPlatform)
#include "tst_alarms_platform.moc"

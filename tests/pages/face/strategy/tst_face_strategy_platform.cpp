// The AI strategy page against platformd: the strategy table of the seeded strategies, the
// strategy tab's round trip, deploying to a camera (also after a failed attempt, without
// duplicates), editing a camera's strategies, deleting checked cameras when some deletions
// fail, the asynchronous replies of the deployment dialog, the temperature thresholds kept to
// the last digit in both units, the mail form with a real test against a local server, and the
// face-box tab that writes nothing after a failed read.

#include "pages/face/strategy/AddFaceCompareWidget.h"
#include "pages/face/strategy/AiStrategyConfig.h"
#include "pages/face/strategy/EmailStrategyWidget.h"
#include "pages/face/strategy/FaceAlgorithmCfgWidget.h"
#include "pages/face/strategy/FaceCompareInfoDlg.h"
#include "platform/parlex/generated/ParlexCommonMeta.h"
#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/parlex/generated/ParlexThermalMeta.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/face/CompareStrategyRequests.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/LateAnswers.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/StrategyTabChecks.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/controls/CellWidget.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

// Seeded: strategies on the temperature detector of device 10 and the multi-object camera of
// device 13; the temperature detectors of devices 27 and 44 and the face cameras of 28 and 45
// are free.
const QString kSeededA = QStringLiteral("KT0000000010_001");
const QString kSeededB = QStringLiteral("KT0000000013_001");
// After deployWithoutDuplicates this camera keeps the two strategies stored there; the later tests
// that choose it open the dialog without handing it any existing strategies.
const QString kFreeA = QStringLiteral("KT0000000027_001");
// One test stores five strategies here and deletes them again before it ends, so the camera is
// free before and after it.
const QString kFreeB = QStringLiteral("KT0000000028_001");

// Selects by the item data, which is the camera's uid, not by the visible text. For a camera that
// is not listed findData gives -1, the combo ends up without a current item and the compare fails.
// QCOMPARE returns from this helper only: the calling test is marked failed but still runs on.
void choose(AddFaceCompareWidget &dialog, const QString &camera)
{
    QComboBox *combo = dialog.cameraCombo();
    combo->setCurrentIndex(combo->findData(camera));
    QCOMPARE(combo->currentData().toString(), camera);
}

// Expected texts are looked up by key in the same table of translations the pages use, so a
// reworded translation does not break a compare.
QString strategyText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Asks the platform itself, past any page or dialog, so the tests compare what is really stored.
// The answer holds the strategies of every camera the user sees; those kept have the camera as a
// key in their library map. The order of the answer is preserved, which the edit tests rely on
// when they hand the result to a dialog.
std::vector<ParlexArchiveCompareParam> strategiesOf(const QString &camera)
{
    ParlexGetFaceCompareParamRequestMessage req;
    req.setCmd("get_face_compare_param");
    req.strategy_type = 1;
    req.archive_group_id = 0;
    ParlexGetFaceCompareParamResponseMessage resp;
    ZRPClientDeviceParamManager::instance()->getFaceCompareParam(req, resp);
    std::vector<ParlexArchiveCompareParam> out;
    for (const ParlexArchiveCompareParam &p : resp.strategy_list)
        if (p.get_library_map().count(camera.toStdString()))
            out.push_back(p);
    return out;
}

// Stores one enabled strategy directly on the platform, as the starting point of a test.
// Recognition 1 is a strategy on chosen libraries and 2 one for strangers, as the two kinds of tab
// send them. The result is the new id, or 0 when the platform refuses; callers check for that
// before they build on it.
int addStrategy(const QString &camera, int recognition, std::vector<int> libraries)
{
    ParlexAiCompareStrategy s;
    s.set_strategy_type(1);
    s.set_recognition_type(recognition);
    s.set_similarity(75.0f);
    s.set_enable_strategy(1);
    ParlexArchiveCompareParam p;
    p.set_strategy(s);
    p.set_library_map({{camera.toStdString(), libraries}});
    ParlexAddFaceCompareParamRequestMessage req;
    req.setCmd("add_face_compare_param");
    req.setFaceCompareParam(p);
    ParlexAddFaceCompareParamResponseMessage resp;
    return ZRPClientDeviceParamManager::instance()->newFaceCompareParam(req, resp) ? resp.id : 0;
}

// Reads the stored thresholds past the page, so that a test can tell a saved value from one that
// is merely shown.
ParlexGetTemperatureParamResponseMessage thresholds()
{
    ParlexGetTemperatureParamResponseMessage r;
    ZRPClientAIManager::instance()->getTemperatureParam(r);
    return r;
}

// Puts known thresholds on the platform before a page loads them. The values are in Celsius
// whatever unit a page displays, and go up in the order of the arguments: lower, minimum, maximum,
// upper. Like the other helpers with a check inside, a failure ends this function and not the test
// that called it.
void setThresholds(float lower, float min, float max, float upper)
{
    ParlexSetTemperatureParamRequestMessage req;
    req.id = 1;
    req.lower_threshold = lower;
    req.normal_minimum = min;
    req.normal_maximum = max;
    req.upper_threshold = upper;
    req.alarm_interval = 5;
    req.low_temperature_alarm = 1;
    QVERIFY(ZRPClientAIManager::instance()->setTemperatureParam(req));
}

// An SMTP server on its own thread that takes every login and refuses recipients whose
// address contains "reject".
class LocalSmtp : public QThread
{
public:
    // quit() ends the event loop in run() and wait() lasts until the thread has finished. Both
    // must happen here: a QThread destroyed while still running aborts the program, and run() uses
    // a member of this class.
    ~LocalSmtp() override
    {
        quit();
        wait();
    }
    int port() const { return m_port.load(); }
    // Returns once the server thread has published its port, so that port() gives a usable number
    // afterwards. Called without this wait, port() could still give the initial 0.
    void startAndWait()
    {
        start();
        while (m_port.load() == 0)
            QThread::msleep(5);
    }

protected:
    // The server and its sockets are created in this thread and so are served by its event loop.
    // The server can therefore answer while the test's own thread is blocked inside the mail test.
    void run() override
    {
        QTcpServer server;
        // Port 0 lets the system pick a free port, so parallel runs and other servers on the
        // machine do not collide; the number chosen is read back below.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
            QTcpSocket *s = server.nextPendingConnection();
            s->write("220 local ESMTP\r\n");
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                // One readyRead can bring several commands or only part of one. The loop answers
                // each complete line and leaves an unfinished one in the socket's buffer until its
                // rest arrives.
                while (s->canReadLine()) {
                    const QByteArray line = s->readLine().trimmed();
                    const QByteArray verb = line.left(4).toUpper();
                    if (verb == "EHLO")
                        s->write("250-local\r\n250 AUTH PLAIN\r\n");
                    else if (verb == "AUTH")
                        s->write("235 ok\r\n");
                    else if (verb == "RCPT")
                        s->write(line.contains("reject") ? "550 no\r\n" : "250 ok\r\n");
                    else if (verb == "QUIT")
                        s->write("221 bye\r\n");
                    else
                        s->write("250 ok\r\n");
                }
            });
        });
        // Published only after listen() and after the connection handler is in place, because this
        // store is what releases startAndWait(). A client that connects before exec() runs waits
        // in the system's queue.
        m_port.store(server.serverPort());
        exec();
    }

private:
    // Written by the server thread and read by the test's thread, hence atomic. 0 means not
    // listening yet.
    std::atomic<int> m_port {0};
};

} // namespace

// Runs each page and dialog against one real platform that lives as long as the test object. Qt
// Test calls the slots in the order they are declared, and what a test stores stays for the next
// ones: the table test expects exactly the two seeded cameras and so has to run before any test
// that adds a strategy. A test that adds strategies uses a camera of its own or one that was
// emptied before, or compares with a count taken at its start.
class TestFaceStrategyPlatform : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests here. Besides running the platform it injects errors and holds back
    // answers for a named request message.
    PlatformdFixture m_pd;

private slots:
    void initTestCase()
    {
        ktInitResources();
        AppLanguageTr::instance()->loadAllLanguage(
                AppTranslationHelper::instance()->getLanguageList());
        // The language is fixed because partlyFailedDeleteReportsHowMany compares with an English
        // sentence written out in the test.
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
        KtWidgetKit::install();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
    }
    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // an injected fault that was not used up cannot hit the next test.
    void cleanup() { m_pd.clearFaults(); }

    void strategyTableFromPlatform()
    {
        AiStrategyConfig page;
        page.showOnlyTab(AiStrategyConfig::FaceMode);
        QCOMPARE(page.tabWidget()->count(), 1);
        page.refreshStrategyTable(0, 5); // page 1, size 10
        // A row stands for a camera and not for a strategy: two cameras with two strategies each
        // make two rows, not four.
        QCOMPARE(page.table()->rowCount(), 2);
        QCOMPARE(page.cameraStrategies().size(), 2);
        QCOMPARE(page.cameraStrategies().value(kSeededA).size(), 2);
        QCOMPARE(page.cameraStrategies().value(kSeededB).size(), 2);
        QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("1"));
        QCOMPARE(page.table()->getCellText(0, 5), QStringLiteral("85"));
        // The state column holds a translated text, so the expected value goes through the same
        // lookup.
        QCOMPARE(page.table()->getCellText(0, 6), strategyText("TK_StrategyEnabled"));
        QVERIFY(!page.table()->getCellText(0, 4).isEmpty()); // library names
        QCOMPARE(page.lastToast(), strategyText("TK_SearchFinished"));
    }

    void failedLoadIsAnError()
    {
        AiStrategyConfig page;
        page.showOnlyTab(AiStrategyConfig::FaceMode);
        // Makes the platform answer the strategy request with error -7018, which is how a load
        // fails while the login stays intact.
        m_pd.fault(QStringLiteral("ParlexGetFaceCompareParamRequestMessage"), -7018);
        page.refreshStrategyTable(1, 50);
        QCOMPARE(page.table()->rowCount(), 0);
        // The toast kinds seen in these tests are 1 for success, 2 for a deletion that failed in
        // part or a refused save, and 3 for this failed load.
        QCOMPARE(page.lastToastKind(), 3);
    }

    void infoPageDefaultsAndOutputs()
    {
        FaceCompareInfoDlg page;
        page.setIOOutputCount(4);
        QCOMPARE(page.durationCombo()->count(), 4);
        QCOMPARE(page.durationEdit()->text(), QStringLiteral("5000"));
        // Ports are counted from 1, so with four outputs cell 4 is the last one shown. Cell 5
        // exists all the same and is merely hidden.
        QVERIFY(!page.portCell(4)->isHidden());
        QVERIFY(page.portCell(5)->isHidden());
        page.portCell(1)->setSelected(true);
        page.portCell(3)->setSelected(true);
        bool isNew = false;
        ParlexArchiveCompareParam p;
        QVERIFY(page.getStrategy(isNew, p));
        QVERIFY(isNew);
        const ParlexAiCompareStrategy &s = p.get_strategy();
        QCOMPARE(s.get_similarity(), 80.0f);
        QCOMPARE(s.get_show_compare_info(), 1);
        QCOMPARE(s.get_trigger_compare_alarm(), 0);
        QCOMPARE(s.get_recognition_type(), 1);
        // The selected ports form a bit mask in which port n is bit n - 1: ports 1 and 3 give 1 +
        // 4 = 5.
        QCOMPARE(s.get_io_port(), 5);
        QCOMPARE(s.get_app_temp_type(), 1);
        QCOMPARE(s.get_mail_temp_type(), 1);
        QCOMPARE(s.get_mail_id(), 0);
        // Every output of the camera is sent with a duration, including the two that are not
        // selected for the alarm.
        QCOMPARE(int(p.get_io_output_list().size()), 4);
        for (const IoOutputParam &out : p.get_io_output_list())
            QCOMPARE(out.get_duration(), 5000);
        // Without a schedule set by the user the page sends seven sections. The start of the first
        // and the end of the last stand for whole days.
        QCOMPARE(int(p.get_defence_time_sections().size()), 7);
        QCOMPARE(p.get_defence_time_sections().front().get_begin(), std::string("00-00"));
        QCOMPARE(p.get_defence_time_sections().back().get_end(), std::string("24-00"));
        // Every library starts checked on a new strategy.
        std::vector<int> ids;
        page.getCheckedLibraryIds(ids);
        QVERIFY(ids.size() >= 3);

        // Empty or out-of-range fields refuse the read, every one of them named at once.
        page.durationEdit()->setText(QStringLiteral("0"));
        // setText() does not emit editingFinished, so nothing had a chance to correct the field;
        // the read itself has to refuse the 0.
        QVERIFY(!page.getStrategy(isNew, p));
        QCOMPARE(page.inputErrors(), QStringList({QStringLiteral("TK_InvalidDuration")}));
        page.similarityEdit()->clear();
        QVERIFY(!page.getStrategy(isNew, p));
        QCOMPARE(page.inputErrors(),
                 QStringList({QStringLiteral("TK_InvalidDuration"),
                              QStringLiteral("TK_InvalidSimilarity")}));
        page.durationEdit()->setText(QStringLiteral("3000"));
        QVERIFY(!page.getStrategy(isNew, p));
        // The list is built anew by each read: the duration was repaired, so only the similarity
        // is named now.
        QCOMPARE(page.inputErrors(), QStringList({QStringLiteral("TK_InvalidSimilarity")}));
    }

    // A similarity typed out of the range is put into it when the field is left, shown
    // changed and marked: the field and its slider always tell the same value.
    void similarityFieldAndSliderAgree_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("changed");
        // The three rows fix the range as 1 to 100: 150 becomes 100, 0 becomes 1, and 85 is left
        // alone and gets no mark.
        QTest::newRow("above the range") << QStringLiteral("150") << 100 << true;
        QTest::newRow("below the range") << QStringLiteral("0") << 1 << true;
        QTest::newRow("in the range") << QStringLiteral("85") << 85 << false;
    }
    void similarityFieldAndSliderAgree()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(bool, changed);
        FaceCompareInfoDlg page;
        // 70 differs from the value expected in every row, so the slider must really move for the
        // later compare to hold.
        page.similaritySlider()->setValue(70);
        QLineEdit *edit = page.similarityEdit();
        QCOMPARE(edit->text(), QStringLiteral("70"));
        // Typing then replaces the 70; without the selection "85" would be added to it.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed); // taken as typed while it is edited
        // Return ends the editing, and only then is the value brought into its range.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QString::number(value));
        QCOMPARE(page.similaritySlider()->value(), value);
        QCOMPARE(BaseWidget::isAdjustedInput(edit), changed);
        // Moving the slider afterwards writes its value, and the change note goes.
        page.similaritySlider()->setValue(60);
        QCOMPARE(edit->text(), QStringLiteral("60"));
        QVERIFY(!BaseWidget::isAdjustedInput(edit));
        bool isNew = false;
        ParlexArchiveCompareParam p;
        QVERIFY(page.getStrategy(isNew, p));
        QCOMPARE(p.get_strategy().get_similarity(), 60.0f);
    }

    // The number of outputs comes with the camera's answer and may change on a page that is
    // already filled in. The test walks the count through 2, 8, 4 and 3 and checks after the
    // changes what the page shows and what it would send.
    void infoPageOutputsFollowTheCamera()
    {
        FaceCompareInfoDlg page;
        page.setIOOutputCount(2);
        // A camera with more outputs: every port listed, each with the default duration.
        page.setIOOutputCount(8);
        QCOMPARE(page.durationCombo()->count(), 8);
        bool isNew = false;
        ParlexArchiveCompareParam p;
        QVERIFY(page.getStrategy(isNew, p));
        QCOMPARE(int(p.get_io_output_list().size()), 8);
        for (const IoOutputParam &out : p.get_io_output_list())
            QCOMPARE(out.get_duration(), 5000);
        // One with fewer: an output it lacks is neither shown nor sent.
        page.portCell(2)->setSelected(true);
        page.portCell(7)->setSelected(true);
        page.setIOOutputCount(4);
        QVERIFY(page.portCell(7)->isHidden());
        QCOMPARE(page.durationCombo()->count(), 4);
        QVERIFY(page.getStrategy(isNew, p));
        // Port 2 is bit 1, so the mask is 2. Port 7 would have added 64, but its selection is not
        // sent once the camera has no such output.
        QCOMPARE(p.get_strategy().get_io_port(), 1 << 1);
        QCOMPARE(int(p.get_io_output_list().size()), 4);
        // A duration typed, not yet confirmed, outlives a count arriving meanwhile.
        page.durationEdit()->setText(QStringLiteral("1234"));
        page.setIOOutputCount(3);
        QCOMPARE(page.durationEdit()->text(), QStringLiteral("1234"));
        // The typed duration belongs to the port the combo shows, here the first, and is read
        // although the field was never left.
        QVERIFY(page.getStrategy(isNew, p));
        QCOMPARE(p.get_io_output_list().front().get_duration(), 1234);
    }

    // Fills the page from a stored record and reads it back. Values the page cannot show exactly
    // come back changed in a known way, everything else has to return as it was.
    void infoPageRoundTrip()
    {
        ST_MSGMailStrategy m1, m2;
        m1.strategy.set_id(4);
        m1.strategy.set_strategy_name("Day");
        m2.strategy.set_id(9);
        m2.strategy.set_strategy_name("Night");

        ParlexAiCompareStrategy s;
        s.set_id(21);
        // The page works in whole percent: 75.9 is shown as 75 and returned as 75.0, so the
        // fraction is cut off and not rounded.
        s.set_similarity(75.9f);
        s.set_show_stranger_info(1);
        s.set_trigger_stranger_alarm(1);
        s.set_trigger_io_alarm(1);
        s.set_trigger_mail_alarm(1);
        s.set_trigger_app_push(1);
        s.set_mail_id(9);
        // Bits 1 and 3 are set, which are ports 2 and 4. That is why cell 2 has to be selected and
        // cell 1 not.
        s.set_io_port(0b1010);
        s.set_app_temp_type(2);
        s.set_mail_temp_type(1);
        ParlexArchiveCompareParam record;
        record.set_strategy(s);
        IoOutputParam a, b, c, d;
        a.set_port(1);
        // 0 is outside the durations the page accepts. It is replaced by the default of 5000 on
        // loading, while the 1 given to port 4 is valid and has to survive.
        a.set_duration(0);
        b.set_port(2);
        b.set_duration(3000);
        c.set_port(3);
        c.set_duration(7000);
        d.set_port(4);
        d.set_duration(1);
        record.set_io_output_list({a, b, c, d});
        std::vector<DefenceTimeSection> days(3);
        // Three sections on days 0, 2 and 4 with different spans: a schedule that is not the
        // default must come back section by section, not filled up to seven.
        const char *spans[3][2] = {{"08-00", "12-30"}, {"13-00", "18-00"}, {"00-00", "24-00"}};
        for (int i = 0; i < 3; ++i) {
            days[size_t(i)].set_day(i * 2);
            days[size_t(i)].set_begin(spans[i][0]);
            days[size_t(i)].set_end(spans[i][1]);
        }
        record.set_defence_time_sections(days);
        record.set_library_map({{"any", {2, 4}}});

        FaceCompareInfoDlg page;
        // Modes, output count and mail list are set before the record, so that its ports and its
        // mail id 9 find entries to select.
        page.setStrangerStrategy(true);
        page.setTemperatureMode(true);
        page.setIOOutputCount(4);
        page.setMailStrategies({m1, m2});
        page.setStrategy(record);
        QCOMPARE(page.similarityEdit()->text(), QStringLiteral("75"));
        // Id 9 is the second entry, so this cannot pass just because a combo starts on its first
        // item.
        QCOMPARE(page.mailCombo()->currentData().toInt(), 9);
        QCOMPARE(page.durationEdit()->text(), QStringLiteral("5000")); // port 1 had 0
        QVERIFY(page.portCell(2)->isSelected());
        QVERIFY(!page.portCell(1)->isSelected());
        // The stranger page's libraries cannot be changed.
        QVector<Node> nodes;
        page.getAllLibraryNodes(nodes);
        QVERIFY(!nodes.isEmpty());
        for (const Node &n : qAsConst(nodes))
            QVERIFY(!n.enabled);

        // Starts as true, the opposite of what is expected, so that the check below proves the
        // read has written it.
        bool isNew = true;
        ParlexArchiveCompareParam back;
        QVERIFY(page.getStrategy(isNew, back));
        QVERIFY(!isNew);
        const ParlexAiCompareStrategy &r = back.get_strategy();
        QCOMPARE(r.get_id(), 21);
        QCOMPARE(r.get_similarity(), 75.0f);
        QCOMPARE(r.get_show_stranger_info(), 1);
        QCOMPARE(r.get_trigger_stranger_alarm(), 1);
        // The record leaves both compare flags unset and a stranger page sends them as 0, together
        // with recognition type 2.
        QCOMPARE(r.get_show_compare_info(), 0);
        QCOMPARE(r.get_trigger_compare_alarm(), 0);
        QCOMPARE(r.get_recognition_type(), 2);
        QCOMPARE(r.get_io_port(), 0b1010);
        QCOMPARE(r.get_trigger_io_alarm(), 1);
        QCOMPARE(r.get_trigger_mail_alarm(), 1);
        QCOMPARE(r.get_trigger_app_push(), 1);
        QCOMPARE(r.get_mail_id(), 9);
        QCOMPARE(r.get_app_temp_type(), 2);
        QCOMPARE(r.get_mail_temp_type(), 1);
        std::vector<int> durations;
        for (const IoOutputParam &out : back.get_io_output_list())
            durations.push_back(out.get_duration());
        QCOMPARE(durations, std::vector<int>({5000, 3000, 7000, 1}));
        QCOMPARE(back.get_defence_time_sections(), days);

        // Outside temperature mode both kinds are "all persons".
        page.setTemperatureMode(false);
        QVERIFY(page.getStrategy(isNew, back));
        QCOMPARE(back.get_strategy().get_app_temp_type(), 1);
    }

    // Deploying one camera means one request per strategy tab, and some of them may fail. A
    // repeated OK must then add what is missing and modify what is stored, so that the camera
    // never ends up with more than one strategy per tab.
    void deployWithoutDuplicates()
    {
        AiStrategyConfig owner;
        owner.showOnlyTab(AiStrategyConfig::FaceMode);
        owner.refreshStrategyTable(1, 50);
        AddFaceCompareWidget dialog(&owner, AddFaceCompareWidget::AddMode);
        // The strategies loaded by the owner tell the dialog which cameras are already taken, so
        // they have to be there before doAfterWidgetShow() fills the combo.
        dialog.setExistStrategies(owner.loadedStrategies());
        dialog.doAfterWidgetShow();
        // Seeded cameras are listed but cannot be chosen; the first free one is current.
        const QString first = dialog.cameraCombo()->currentData().toString();
        QVERIFY(!first.isEmpty());
        QVERIFY(first != kSeededA && first != kSeededB);
        QVERIFY(dialog.cameraCombo()->findData(kSeededA) >= 0);
        const QString camera = kFreeA;
        choose(dialog, camera);
        // The answers come through the event loop. QTRY_VERIFY keeps it running until the
        // condition holds or its time is up.
        QTRY_VERIFY(dialog.ioOutputCount() > 0);
        QTRY_VERIFY(!dialog.mailStrategies().empty());
        // Every answer of this camera came (the outputs above may be the first camera's): OK
        // takes nothing while they are awaited, which a slow machine showed.
        QTRY_VERIFY(!dialog.openWait()->isWaiting());
        QCOMPARE(dialog.strategyPage(1)->mailCombo()->count(), int(dialog.mailStrategies().size()));

        QSignalSpy success(&dialog, &AddFaceCompareWidget::signal_NewAddFaceCompSuccess);
        // The first addition fails, the second goes through.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexAddFaceCompareParamRequestMessage"), -7018, 0,
                           false, 1));
        dialog.on_pushButtonOk_clicked();
        // Success is signalled only when every strategy went through; here one of the two was
        // stored.
        QCOMPARE(success.count(), 0);
        QVERIFY(!dialog.toasts().isEmpty());
        QVERIFY(dialog.toasts().last().startsWith(strategyText("TK_AddStrategyPartFail")));
        QCOMPARE(int(strategiesOf(camera).size()), 1);
        m_pd.clearFaults();
        // This OK starts with one strategy stored and one missing. Adding both again would leave
        // three on the camera instead of two.
        dialog.on_pushButtonOk_clicked();
        QCOMPARE(success.count(), 1);
        const auto stored = strategiesOf(camera);
        QCOMPARE(int(stored.size()), 2);
        QSet<int> kinds;
        for (const auto &p : stored) {
            kinds << p.get_strategy().get_recognition_type();
            QCOMPARE(p.get_strategy().get_enable_strategy(), 1);
            QCOMPARE(int(p.get_library_map().size()), 1);
        }
        // One strategy for libraries and one for strangers; two of the same kind would also have
        // given the right count above.
        QCOMPARE(kinds, QSet<int>({1, 2}));
        // A third OK modifies what is there.
        dialog.on_pushButtonOk_clicked();
        QCOMPARE(int(strategiesOf(camera).size()), 2);
    }

    // A click on OK with bad input must report everything wrong and send nothing, which the
    // unchanged number of stored strategies shows.
    void okRefusesBadTabsBeforeSending()
    {
        AddFaceCompareWidget dialog(nullptr, AddFaceCompareWidget::AddMode);
        dialog.doAfterWidgetShow();
        const QString camera = dialog.cameraCombo()->currentData().toString();
        const size_t before = strategiesOf(camera).size();
        FaceCompareInfoDlg *registered = dialog.strategyPage(1);
        // Gives the page outputs without waiting for the camera's answer, so that the duration
        // field has a port to belong to.
        registered->setIOOutputCount(2);
        registered->durationEdit()->setText(QStringLiteral("0"));
        QVector<Node> libraries;
        registered->getAllLibraryNodes(libraries);
        // Every library starts checked on a new strategy, so they are all unchecked here to reach
        // the case of no selection.
        for (Node &n : libraries)
            n.checked = false;
        registered->libraryTree()->updateItemData(libraries);
        dialog.clearToasts();
        dialog.on_pushButtonOk_clicked();
        // The exact list is compared, so both the order and the absence of further messages count:
        // bad fields first, then the missing libraries.
        QCOMPARE(dialog.toasts(),
                 QStringList({strategyText("TK_InvalidDuration"),
                              strategyText("TK_NoPersonGroupSelect")}));
        QCOMPARE(strategiesOf(camera).size(), before);
    }

    void tabsAddAndRemove()
    {
        AddFaceCompareWidget dialog(nullptr, AddFaceCompareWidget::AddMode);
        QTabWidget *tabs = dialog.tabWidget();
        // The stranger tab, the first library tab and, at the end, the tab that adds another one.
        QCOMPARE(tabs->count(), 3);
        // 2 is the index of the add tab. The new strategy tab takes that index and the add tab
        // moves to 3, so the next call uses 3. The number in a title equals the tab's index.
        dialog.showTabChanged(2);
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(2), strategyText("TK_PutInStorage") + QStringLiteral("2"));
        dialog.showTabChanged(3);
        QCOMPARE(tabs->tabText(3), strategyText("TK_PutInStorage") + QStringLiteral("3"));
        dialog.showTabChanged(4); // five tabs: the add tab goes off
        QCOMPARE(tabs->count(), 5);
        QVERIFY(!tabs->isTabEnabled(4));
        dialog.clearToasts();
        // With the limit reached, the index -1 brings up the message about too many strategies and
        // adds nothing.
        dialog.showTabChanged(-1);
        QCOMPARE(dialog.toasts(), QStringList({strategyText("TK_StrategyTooMore")}));
        tabs->setCurrentIndex(2);
        dialog.slot_deleteClicked();
        QCOMPARE(tabs->count(), 4);
        // After a deletion the stranger tab is current. The add tab, now at index 3, can be used
        // again because there is room for one more.
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(tabs->isTabEnabled(3));
        tabs->setCurrentIndex(0);
        dialog.clearToasts();
        // The stranger strategy belongs to every camera, so its tab is refused with a reason
        // instead of being removed.
        dialog.slot_deleteClicked();
        QCOMPARE(dialog.toasts(), QStringList({strategyText("TK_StrangerPolicyNoDeleted")}));
    }

    // Feeds hand-made reply events to the dialog. A reply is matched by the handle of its request,
    // so the test covers a handle that is known, one that nobody waits for, and a mail reply that
    // arrives after the camera was changed.
    void asynchronousReplies()
    {
        AddFaceCompareWidget dialog(nullptr, AddFaceCompareWidget::AddMode);
        dialog.doAfterWidgetShow();
        choose(dialog, kFreeA);
        QTRY_VERIFY(dialog.ioOutputCount() > 0);
        QTRY_VERIFY(!dialog.mailStrategies().empty());
        // Every answer of this camera came (the outputs above may be the first camera's).
        QTRY_VERIFY(!dialog.openWait()->isWaiting());
        // A time-out of the request answered already: a toast (nothing awaited any more).
        dialog.clearToasts();
        // An event with the handle of the request but without a message is what the dialog treats
        // as a time-out.
        ZRPAsyncMessageRecvEvent timeout(nullptr, 0, int(dialog.requestHandle()));
        QCoreApplication::sendEvent(&dialog, &timeout);
        QCOMPARE(dialog.toasts(), QStringList({strategyText("TK_SDKTimeout")}));
        // A reply nobody waits for changes nothing.
        dialog.clearToasts();
        auto *foreign = new ParlexGetDeviceBaseParamResponseMessage();
        foreign->alarm_output_count = 9;
        const int outputs = dialog.ioOutputCount();
        // The handle 987654 is none the dialog waits for. If the reply were taken all the same,
        // the output count would become 9.
        ZRPAsyncMessageRecvEvent unawaited(foreign, 0, 987654);
        QCoreApplication::sendEvent(&dialog, &unawaited);
        QCOMPARE(dialog.ioOutputCount(), outputs);
        QVERIFY(dialog.toasts().isEmpty());

        // The mail reply still fills the tabs after the camera changed meanwhile.
        const long before = dialog.requestHandle();
        choose(dialog, kFreeB);
        // Choosing another camera sends a new request for its outputs and replaces the handle. The
        // mail request does not depend on the camera and keeps its own.
        QVERIFY(dialog.requestHandle() != before);
        auto *mail = new ParlexGetMailStrategyResponseMessage();
        ST_MSGMailStrategy m;
        m.strategy.set_id(77);
        m.strategy.set_strategy_name("Late reply");
        mail->strategy_list = {m};
        ZRPAsyncMessageRecvEvent mailReply(mail, 0, int(dialog.mailRequestHandle()));
        QCoreApplication::sendEvent(&dialog, &mailReply);
        // One mail reply fills all strategy tabs, so the stranger page and the library page both
        // show the new list in place of the old one.
        QCOMPARE(dialog.strategyPage(0)->mailCombo()->count(), 1);
        QCOMPARE(dialog.strategyPage(1)->mailCombo()->itemText(0), QStringLiteral("Late reply"));
    }

    void replyForAClosedDialogIsDropped()
    {
        QPointer<AddFaceCompareWidget> dialog = new AddFaceCompareWidget(nullptr, 0);
        dialog->doAfterWidgetShow();
        choose(*dialog, kFreeB); // sends the base parameter request
        QVERIFY(dialog->requestHandle() != 0);
        // Deleted while the request sent by choose() may still be open.
        delete dialog;
        // Leaves the answer time to arrive with its receiver gone. Getting past this wait without
        // a crash is the real check of the test; the pointer below has already been cleared by the
        // deletion.
        QTest::qWait(1500);
        QVERIFY(!dialog);
    }

    void offlineCameraDropsTheAwaitedReply()
    {
        AddFaceCompareWidget dialog(nullptr, AddFaceCompareWidget::AddMode);
        dialog.doAfterWidgetShow();
        choose(dialog, kFreeA);
        // Kept because choosing the next camera overwrites it, and the late reply below needs the
        // old handle.
        const long awaited = dialog.requestHandle();
        QVERIFY(awaited > 0);
        ZrpClient *client = ZrpClient::instance();
        const ParlexChannel *channel = client->getChannelByUid(kFreeB.toStdString());
        QVERIFY(channel);
        ParlexDevice *device = client->getDevicesById(channel->get_device_id());
        QVERIFY(device);
        const int state = device->get_device_state();
        // Changes the device's state in the client's own cache, where the dialog looks it up. It
        // is put back right after the choice, before any check can end the test, since the other
        // tests need the device online.
        device->set_device_state(0);
        choose(dialog, kFreeB);
        device->set_device_state(state);
        // -1 means that no reply is awaited: an offline camera is not asked, and the request for
        // the camera before it is given up.
        QCOMPARE(dialog.requestHandle(), -1L);
        QCOMPARE(dialog.ioOutputCount(), 0);
        // The reply for the camera left meanwhile gives the offline one no outputs.
        auto *late = new ParlexGetDeviceBaseParamResponseMessage();
        late->alarm_output_count = 9;
        ZRPAsyncMessageRecvEvent lateReply(late, 0, int(awaited));
        QCoreApplication::sendEvent(&dialog, &lateReply);
        QCOMPARE(dialog.ioOutputCount(), 0);
        QVERIFY(dialog.strategyPage(1)->portCell(1)->isHidden());
    }

    // The library sets of the tabs depend on each other, so the check on OK has to work from what
    // the tabs hold at that moment and not from what they held when last shown.
    void okChecksTheTabsAsTheyAreNow()
    {
        AddFaceCompareWidget dialog(nullptr, AddFaceCompareWidget::AddMode);
        dialog.doAfterWidgetShow();
        dialog.showTabChanged(2);
        FaceCompareInfoDlg *stranger = dialog.strategyPage(0);
        FaceCompareInfoDlg *first = dialog.strategyPage(1);
        FaceCompareInfoDlg *second = dialog.strategyPage(2);
        QVector<Node> nodes;
        first->getAllLibraryNodes(nodes);
        QVERIFY(nodes.size() >= 2);
        const int a = nodes.at(0).id;
        const int b = nodes.at(1).id;
        // The stranger tab last shown without library a; a library tab takes it since.
        QSet<int> others;
        // Collects every library except a, which the stranger tab is then left without.
        for (const Node &node : qAsConst(nodes))
            if (node.id != a)
                others << node.id;
        checkLibraries(stranger, others);
        checkLibraries(first, {a});
        checkLibraries(second, {b});
        // The check also brings the stranger tab up to date: nothing is wrong, and afterwards
        // library a is checked there too.
        QVERIFY(dialog.validationMessages().isEmpty());
        std::vector<int> ids;
        stranger->getCheckedLibraryIds(ids);
        QVERIFY(std::find(ids.begin(), ids.end(), a) != ids.end());
        // One library on two tabs is refused with the reason.
        checkLibraries(second, {a, b});
        QCOMPARE(dialog.validationMessages(),
                 QStringList({strategyText("TK_PersonGroupSelectedTwice")}));
        // Bad fields on two tabs and the clash: OK names each of them at once.
        first->similarityEdit()->clear();
        // 101 lies just above the range. Together with the emptied field on the first tab that
        // makes two bad similarities, yet the message appears once, because equal messages from
        // several tabs are merged.
        second->similarityEdit()->setText(QStringLiteral("101"));
        second->setIOOutputCount(2);
        second->durationEdit()->setText(QStringLiteral("0"));
        QCOMPARE(dialog.validationMessages(),
                 QStringList({strategyText("TK_InvalidSimilarity"),
                              strategyText("TK_InvalidDuration"),
                              strategyText("TK_PersonGroupSelectedTwice")}));
    }

    void editKeepsStrategiesOnTheirTabs()
    {
        const QString camera = QStringLiteral("KT0000000044_001");
        const int a = addStrategy(camera, 1, {2});
        const int b = addStrategy(camera, 1, {3});
        // The stranger strategy is stored last and so has the highest id, but it must still open
        // on tab 0. A dialog that only followed the stored order would fail here.
        const int stranger = addStrategy(camera, 2, {2, 3, 4});
        QVERIFY(a > 0 && b > 0 && stranger > b);
        AddFaceCompareWidget dialog(nullptr, AddFaceCompareWidget::EditMode);
        // The strategies and the camera have to be set before doAfterWidgetShow(), which builds
        // the tabs from them.
        dialog.setEditStrategies(strategiesOf(camera));
        dialog.setChannelUid(camera);
        dialog.doAfterWidgetShow();
        QTRY_VERIFY(!dialog.openWait()->isWaiting());
        // The stranger tab, two library tabs and the add tab.
        QCOMPARE(dialog.tabWidget()->count(), 4);
        QCOMPARE(dialog.strategyPage(0)->strategyId(), stranger);
        QCOMPARE(dialog.strategyPage(1)->strategyId(), a);
        QCOMPARE(dialog.strategyPage(2)->strategyId(), b);
        // Editing is bound to the camera whose strategies are shown, so another one cannot be
        // chosen.
        QVERIFY(!dialog.cameraCombo()->isEnabled());
        // Removing a tab in edit mode deletes that strategy from this camera.
        dialog.tabWidget()->setCurrentIndex(2);
        dialog.slot_deleteClicked();
        QVERIFY(dialog.confirmDialog()->isVisible());
        // Called directly in place of pressing the button in the confirmation dialog. Until this
        // call nothing has been deleted on the platform.
        dialog.slot_ConfirmToDeleteDevs();
        QVERIFY(!dialog.toasts().isEmpty());
        QCOMPARE(dialog.toasts().last(), strategyText("TK_DeleteSuccess"));
        // The removed tab's form is gone and the toast outlives it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The line before runs the deferred deletions at once, so a toast owned by the removed
        // form would be gone by now.
        QVERIFY(KtMessageBoxFlowDownWidget::current());
        QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(), strategyText("TK_DeleteSuccess"));
        QCOMPARE(dialog.tabWidget()->count(), 3);
        QCOMPARE(int(strategiesOf(camera).size()), 2);
        // OK saves the two left; nothing is added.
        QSignalSpy success(&dialog, &AddFaceCompareWidget::signal_NewAddFaceCompSuccess);
        dialog.on_pushButtonOk_clicked();
        QCOMPARE(success.count(), 1);
        // The two remaining strategies have ids, so OK modifies them; adding them anew would give
        // four.
        QCOMPARE(int(strategiesOf(camera).size()), 2);
    }

    void editShowsEveryStoredStrategyAndStopsAdding()
    {
        const QString camera = kFreeB;
        QList<int> ids {addStrategy(camera, 2, {2})};
        // Library 2 is used twice, which the dialog itself would refuse on OK. Stored strategies
        // may overlap like this, and each of them still has to get a tab of its own.
        for (int library : {2, 3, 4, 2})
            ids << addStrategy(camera, 1, {library});
        QVERIFY(!ids.contains(0));
        AddFaceCompareWidget dialog(nullptr, AddFaceCompareWidget::EditMode);
        dialog.setEditStrategies(strategiesOf(camera));
        dialog.setChannelUid(camera);
        dialog.doAfterWidgetShow();
        QTabWidget *tabs = dialog.tabWidget();
        // Five strategies and the add tab; more than the dialog lets a user create.
        QCOMPARE(tabs->count(), 6);
        // Past the four strategy tabs the add tab adds nothing.
        dialog.showTabChanged(5);
        QCOMPARE(tabs->count(), 6);
        QVERIFY(!tabs->isTabEnabled(5));
        // Takes the five strategies off the camera again, because the platform is shared with the
        // tests that follow.
        QVERIFY(CompareStrategyRequests::deleteFromCamera(ids, camera));
    }

    void cameraDeletionIsSentOnce()
    {
        const QString camera = QStringLiteral("KT0000000030_001");
        const int id = addStrategy(camera, 2, {2});
        QVERIFY(id > 0);
        AiStrategyConfig page;
        page.showOnlyTab(AiStrategyConfig::FaceMode);
        // Only remembers the ids and the camera and asks the user; the deletion itself is done by
        // the slot that follows.
        page.confirmDeleteChannel({id}, camera.toStdString());
        page.slot_ConfirmToDeleteDev();
        QCOMPARE(page.lastToast(), strategyText("TK_DeleteSuccess"));
        QVERIFY(strategiesOf(camera).empty());
        // A second confirmation has nothing left to delete: no request, no failure.
        page.slot_ConfirmToDeleteDev();
        QCOMPARE(page.lastToast(), strategyText("TK_DeleteSuccess"));
        // Sending the same ids again would ask the platform to delete strategies that are gone,
        // and the toast would turn into an error.
        QCOMPARE(page.lastToastKind(), 1);
    }

    // Two cameras are deleted at once and one request is made to fail. The page has to carry on
    // with the other camera and say how many were left.
    void partlyFailedDeleteReportsHowMany()
    {
        const QString c1 = QStringLiteral("KT0000000045_001");
        const QString c2 = QStringLiteral("KT0000000030_001");
        QVERIFY(addStrategy(c1, 2, {2}) > 0);
        QVERIFY(addStrategy(c2, 2, {2}) > 0);
        AiStrategyConfig page;
        page.showOnlyTab(AiStrategyConfig::FaceMode);
        page.refreshStrategyTable(1, 50);
        QTableWidget *t = page.table()->tableWidget();
        // The order of the rows is up to the platform, so the two cameras are found by the id
        // stored with each row and then checked in the first column, as a user would do.
        for (int r = 0; r < t->rowCount(); ++r) {
            KtTableData record;
            if (page.table()->getRowData(t->item(r, 0), record) &&
                (record.m_strDataId == c1 || record.m_strDataId == c2))
                t->item(r, 0)->setCheckState(Qt::Checked);
        }
        QCOMPARE(page.table()->getCheckedDataIds().size(), 2);
        QVERIFY(m_pd.fault(QStringLiteral("ParlexDelFaceCompareParamRequestMessage"), -7018, 0,
                           false, 1));
        page.slot_ConfirmToDeleteDevs();
        QCOMPARE(page.lastToastKind(), 2);
        QVERIFY2(page.lastToast().startsWith(QStringLiteral("1 of 2 could not be deleted")),
                 qPrintable(page.lastToast()));
        // Which camera the fault hits depends on the order of the requests, so the sum is
        // compared: one of the two strategies is left.
        QCOMPARE(int(strategiesOf(c1).size() + strategiesOf(c2).size()), 1);
        // None checked any more: nothing is sent.
        page.slot_ConfirmToDeleteDevs();
        QCOMPARE(page.lastToast(), strategyText("TK_SeleteDeviceToDelete"));
    }

    void thresholdsKeepTheirDigits_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("shown");
        // The stored 37.35 has one digit more than the field shows. As a float it is about
        // 37.349998, which gives 37.3 with one decimal.
        QTest::newRow("Celsius") << 0 << QStringLiteral("37.3");
        // 37.35 * 1.8 + 32 = 99.23, shown as 99.2.
        QTest::newRow("Fahrenheit") << 1 << QStringLiteral("99.2");
    }

    // The field shows fewer digits than the platform stores. Saving must therefore send the loaded
    // value for a field nobody touched and convert the text only for an edited one.
    void thresholdsKeepTheirDigits()
    {
        QFETCH(int, unit);
        QFETCH(QString, shown);
        setThresholds(35.0f, 36.0f, 37.2f, 37.35f);
        AiStrategyConfig page;
        page.setTemperatureUnit(unit);
        page.showOnlyTab(AiStrategyConfig::TemperatureMode);
        page.loadTemperatureParams();
        QCOMPARE(page.upperEdit()->text(), shown);
        // Saved without any edit. Sending the text instead would store 37.3, or about 37.33 from
        // 99.2 Fahrenheit, and the threshold would drift with each save.
        page.on_pushButtonSave_clicked();
        QCOMPARE(page.lastToast(), strategyText("TK_ModifySuccess"));
        QCOMPARE(thresholds().upper_threshold, 37.35f);
        QCOMPARE(thresholds().normal_maximum, 37.2f);
        // An edited field sends what was typed, in Celsius.
        page.minEdit()->setText(unit == 1 ? QStringLiteral("96.8") : QStringLiteral("36.5"));
        page.on_pushButtonSave_clicked();
        // 96.8 Fahrenheit is (96.8 - 32) / 1.8 = 36.0 Celsius. The conversion is done in floating
        // point, hence the tolerance, while the untouched upper threshold is compared exactly.
        QVERIFY(qAbs(thresholds().normal_minimum - (unit == 1 ? 36.0f : 36.5f)) < 1e-4f);
        QCOMPARE(thresholds().upper_threshold, 37.35f);
    }

    // Goes through the reasons for refusing a save, from the page's own checks to the platform's
    // answer. After the refusals the stored thresholds are read again to show that nothing was
    // written.
    void thresholdsRefused()
    {
        setThresholds(35.0f, 36.0f, 37.2f, 37.35f);
        AiStrategyConfig page;
        page.showOnlyTab(AiStrategyConfig::TemperatureMode);
        // Nothing loaded yet: nothing saved.
        page.upperEdit()->setText(QStringLiteral("39"));
        // Only one field holds a value at this point. Without a successful load the page has
        // nothing valid to send for the others.
        page.on_pushButtonSave_clicked();
        QCOMPARE(page.lastToast(), strategyText("TK_TemperatureNotLoaded"));
        QCOMPARE(thresholds().upper_threshold, 37.35f);

        page.loadTemperatureParams();
        page.minEdit()->setText(QStringLiteral("35.0")); // equal to the lower threshold
        page.on_pushButtonSave_clicked();
        QVERIFY(page.rangeDialog()->isVisible());
        // Values in the wrong order open a dialog, and the field goes back to the loaded 36.0, so
        // the next step starts from a valid page.
        QCOMPARE(page.minEdit()->text(), QStringLiteral("36.0"));
        QCOMPARE(thresholds().normal_minimum, 36.0f);
        page.rangeDialog()->hide();

        page.lowerEdit()->clear();
        page.on_pushButtonSave_clicked();
        QVERIFY(page.lastToast().endsWith(strategyText("TK_InputNumber")));
        QCOMPARE(thresholds().lower_threshold, 35.0f);
        page.lowerEdit()->setText(QStringLiteral("35.0"));
        page.intervalEdit()->clear();
        page.on_pushButtonSave_clicked();
        QVERIFY(page.lastToast().contains(strategyText("TK_InputNumber")));
        // Several bad fields: one toast names each of them.
        page.lowerEdit()->clear();
        page.maxEdit()->setText(QStringLiteral("warm"));
        page.on_pushButtonSave_clicked();
        const QStringList lines = page.lastToast().split(QLatin1Char('\n'));
        // Three lines and not two, because the interval field is still empty from the step before.
        // The lines follow the order of the fields: lower threshold, normal range, interval.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).startsWith(strategyText("TK_LowerTempThreshold")));
        QVERIFY(lines.at(1).startsWith(strategyText("TK_NormalTemperature")));
        QVERIFY(lines.at(2).endsWith(QLatin1String(" 1-60")));
        QCOMPARE(thresholds().lower_threshold, 35.0f);
        page.lowerEdit()->setText(QStringLiteral("35.0"));
        page.maxEdit()->setText(QStringLiteral("37.2"));

        // The platform refuses what it cannot keep, and says why.
        page.intervalEdit()->setText(QStringLiteral("5"));
        // 10 is a number and lies below the minimum, so it passes the checks of the page and is
        // refused by the platform only.
        page.lowerEdit()->setText(QStringLiteral("10"));
        page.on_pushButtonSave_clicked();
        QCOMPARE(page.lastToastKind(), 2);
        QCOMPARE(thresholds().lower_threshold, 35.0f);
    }

    // Saves a new mail strategy and then saves the same form again. The first save gives the form
    // the id from the platform, so the second one modifies that record instead of adding another.
    void mailFormAddsOnceAndKeepsRecipients()
    {
        EmailStrategyWidget form;
        ST_MSGMailStrategy fresh;
        fresh.recipients = {"a@example.org", "b@example.org", "c@example.org", "d@example.org",
                            "e@example.org", "f@example.org", "g@example.org"};
        fresh.strategy.set_id(-1);
        fresh.strategy.set_strategy_name("Seven recipients");
        fresh.strategy.set_host_port(25);
        fresh.strategy.set_image_quality(2);
        form.setStrategy(fresh);
        // The form has rows for five recipients. The other two are kept aside and counted, and
        // they must be sent along on saving or they would be lost.
        QCOMPARE(form.shownRecipients(), 5);
        QCOMPARE(form.extraRecipientCount(), 2);
        form.hostEdit()->setText(QStringLiteral("mail.example.org"));
        form.senderEdit()->setText(QStringLiteral("alarms@example.org"));
        form.userEdit()->setText(QStringLiteral("alarm"));
        form.passwordEdit()->setText(QStringLiteral("s3cret"));
        QSignalSpy renamed(&form, &MailStrategyEditor::signal_updateItemText);
        form.slot_saveStrategy();
        QCOMPARE(form.lastToast(), strategyText("TK_MailAddSuccess"));
        const int id = form.strategyId();
        QVERIFY(id > 0);
        QCOMPARE(renamed.count(), 1);
        // The password is cleared once it was sent, so an empty field on a stored strategy means
        // that it has not been changed.
        QVERIFY(form.passwordEdit()->text().isEmpty());
        form.portEdit()->setText(QStringLiteral("2525"));
        form.slot_saveStrategy();
        QCOMPARE(form.lastToast(), strategyText("TK_MailModifySuccess"));
        QCOMPARE(form.strategyId(), id);

        ParlexGetMailStrategyResponseMessage listed;
        QVERIFY(ZRPClientAIManager::instance()->getMailStrategy(listed));
        int found = 0;
        for (const ST_MSGMailStrategy &s : listed.strategy_list) {
            // The platform leaves the password out of its answers, for every strategy it lists.
            QVERIFY(s.strategy.get_user_pwd().empty());
            if (s.strategy.get_id() == id) {
                ++found;
                // Seven recipients after two saves, five from the rows and the two that were never
                // shown.
                QCOMPARE(int(s.recipients.size()), 7);
                QCOMPARE(s.strategy.get_host_port(), 2525);
            }
        }
        // Exactly one record has this id, and it carries the port of the second save.
        QCOMPARE(found, 1);

        // Shown again: the password field stays empty, meaning "unchanged".
        EmailStrategyWidget again;
        for (const ST_MSGMailStrategy &s : listed.strategy_list)
            if (s.strategy.get_id() == id)
                again.setStrategy(s);
        QVERIFY(again.passwordEdit()->text().isEmpty());
        QCOMPARE(again.strategyId(), id);

        // A refused port sends nothing.
        form.portEdit()->setText(QStringLiteral("70000"));
        // 70000 is above 65535, the highest port there is, so the form refuses it before any
        // request is made.
        form.slot_saveStrategy();
        QCOMPARE(form.lastToast(), strategyText("TK_DevPortInvalidate"));
    }

    // Sends a real test mail for a strategy that has not been saved, to a server that refuses one
    // of three recipients. After that the same form is used for the cases in which the test must
    // not start.
    void mailTestAgainstALocalServer()
    {
        LocalSmtp smtp;
        // Has to come before port() is read below, since the port is known only once the server
        // listens.
        smtp.startAndWait();
        EmailStrategyWidget form;
        ST_MSGMailStrategy s;
        s.recipients = {"duty@example.org", "reject@example.org", "night@example.org"};
        s.strategy.set_id(-1);
        s.strategy.set_strategy_name("Local");
        s.strategy.set_host_adress("127.0.0.1");
        s.strategy.set_host_port(smtp.port());
        s.strategy.set_user_name("alarm");
        s.strategy.set_sender("alarms@example.org");
        form.setStrategy(s);
        form.passwordEdit()->setText(QStringLiteral("pw"));
        form.slot_emailTest();
        // The refused address is in the second row, and the toast names it by that number, counted
        // from 1. The other two were accepted, so the text starts with success while the kind is
        // 2.
        QCOMPARE(form.lastToast(),
                 strategyText("TK_MailTestSuccess") + strategyText("TK_Recipient") +
                         QStringLiteral("2") + strategyText("TK_SendFail"));
        QCOMPARE(form.lastToastKind(), 2);
        // Hidden rows are neither tested nor saved; no recipient left: nothing sent.
        for (int row = 2; row <= 3; ++row)
            QMetaObject::invokeMethod(form.recipientButton(row), "click");
        // The buttons of rows 2 and 3 have just hidden those rows. Their texts must not count any
        // more, so with the first row emptied there is no recipient at all.
        form.recipientEdit(1)->clear();
        form.slot_emailTest();
        QCOMPARE(form.lastToast(), strategyText("TK_RecipientNoEmpty"));
        // A bad port as well: both named at once, by the test and by the save.
        form.portEdit()->setText(QStringLiteral("0"));
        // One line for each problem, the port before the recipients; the test and the save share
        // this check and its order.
        const QString both =
                strategyText("TK_DevPortInvalidate") + '\n' + strategyText("TK_RecipientNoEmpty");
        form.slot_emailTest();
        QCOMPARE(form.lastToast(), both);
        form.slot_saveStrategy();
        QCOMPARE(form.lastToast(), both);
    }

    // The face-box tab writes only values read from the box on screen: when a box's read
    // fails, Apply sends nothing, and the box keeps its own values on the platform.
    void faceBoxFailedReadSavesNothing()
    {
        ZrpClient *client = ZrpClient::instance();
        QList<ParlexChannel *> boxes;
        for (const ParlexDevice &d : client->getDevices()) {
            // Picks the face boxes among the seeded devices by their type id, which the check
            // after the loop relies on.
            if (d.get_device_type_id() != 21)
                continue;
            std::vector<ParlexChannel> list;
            client->getChannelsOfDevice(d.get_id(), list);
            // The list is a local copy that ends with this turn of the loop, so the pointer kept
            // is the one the client gives for the channel's id.
            if (!list.empty())
                boxes << client->getChannelById(list.front().get_id());
        }
        QVERIFY2(boxes.size() >= 2, "two face boxes seeded");
        ZRPClientDeviceParamManager *params = ZRPClientDeviceParamManager::instance();
        int writes = 0;
        FaceAlgorithmCfgWidget page;
        // Both functions pass the request on to the platform and the second one counts as well, so
        // the test can tell that Apply sent nothing from a write that changed nothing.
        page.setRequestFunctions(
                [params](ParlexGetFaceBoxAnithmeticParamsRequestMessage &request,
                         ParlexGetFaceBoxAnithmeticParamsResponseMessage &response) {
                    return params->getFaceBoxAnithmeticParam(request, &response);
                },
                [params, &writes](ParlexSetFaceBoxAnithmeticParamsRequestMessage &request,
                                  ParlexSetFaceBoxAnithmeticParamsResponseMessage &response) {
                    ++writes;
                    return params->setFaceBoxAnithmeticParam(request, &response);
                });
        page.getFaceBoxParams(boxes[0]);
        QVERIFY(page.isLoaded());
        // 2 and 4 serve as the first box's mark from here on: finding both on the second box would
        // mean that they were written to the wrong place.
        page.confidenceSlider()->setValue(2);
        page.qualitySlider()->setValue(4);
        page.setFaceBoxParams();
        QCOMPARE(writes, 1);
        // The second box's read fails: the sliders still hold the first box's values.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetFaceBoxAnithmeticParamsRequestMessage"), -7018,
                           0, false, 1));
        page.getFaceBoxParams(boxes[1]);
        QVERIFY(!page.isLoaded());
        QVERIFY(page.valuesWait()->isMessageShown());
        // The failed read leaves the sliders alone, so their values say nothing about the box
        // chosen now; only isLoaded() does.
        QCOMPARE(page.confidenceSlider()->value(), 2);
        page.setFaceBoxParams();
        QCOMPARE(writes, 1);
        QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
                 strategyText("TK_FaceBoxValuesNotRead"));
        // A second page with its own request functions reads the platform independently, so these
        // reads do not disturb the state of the page under test or its count.
        FaceAlgorithmCfgWidget reread;
        reread.getFaceBoxParams(boxes[1]);
        QVERIFY(reread.isLoaded());
        // One differing value is enough, as the second box may happen to share the other with the
        // first.
        QVERIFY(reread.confidenceSlider()->value() != 2 || reread.qualitySlider()->value() != 4);
        reread.getFaceBoxParams(boxes[0]);
        QCOMPARE(reread.confidenceSlider()->value(), 2);
        QCOMPARE(reread.qualitySlider()->value(), 4);
        // Read again, the second box takes what the operator sets.
        page.getFaceBoxParams(boxes[1]);
        page.qualitySlider()->setValue(5);
        page.setFaceBoxParams();
        // A successful read lifts the block: the count goes from 1 to 2, and the value is then
        // confirmed by the other page.
        QCOMPARE(writes, 2);
        reread.getFaceBoxParams(boxes[1]);
        QCOMPARE(reread.qualitySlider()->value(), 5);

        // The first box's values are late: the second box's sliders are not shown meanwhile.
        const QString read = QStringLiteral("ParlexGetFaceBoxAnithmeticParamsRequestMessage");
        page.resize(600, 300);
        page.show();
        QVERIFY(partShowsContent(page.valuesWait()));
        // Keeps the next answer to this request on the platform until release(), which makes the
        // moment of waiting long enough to be looked at.
        QVERIFY(m_pd.hold(read, 1));
        NestedSteps steps;
        // getFaceBoxParams() returns only when its answer is there, so the checks during the wait
        // have to run from the event loop inside that call. The step waits until the platform
        // holds the request and then runs.
        steps.when([&] { return m_pd.heldCount(read) == 1; },
                   [&] {
                       steps.check(page.valuesWait()->isWaiting(), "waiting");
                       steps.check(!partShowsContent(page.valuesWait()),
                                   "the sliders of the box before show");
                       // Lets the held answer go. Without it the call below would not get its
                       // values.
                       steps.check(m_pd.release(read) == 1, "released");
                   });
        // Must be started before the call below, which blocks until the step has done its work.
        steps.start();
        page.getFaceBoxParams(boxes[0]);
        // Checks made inside the step are collected there and reported here, in the test function
        // itself, where a failure can end the test.
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QVERIFY(page.isLoaded());
        QVERIFY(partShowsContent(page.valuesWait()));
        QCOMPARE(page.confidenceSlider()->value(), 2);
    }
};

// Supplies a main() with the QApplication the widgets need. The class is declared in a source
// file, so its moc output has to be included at the end.
QTEST_MAIN(TestFaceStrategyPlatform)
#include "tst_face_strategy_platform.moc"

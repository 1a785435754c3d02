// The face-comparison preview without a server: which comparisons of a notification are
// shown, the intake's downloads and heap copies, the slide, the greeting rules, the rule
// editor and the settings dialog's tabs.

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "media/facecards/CompareWidget.h"
#include "media/facecards/CompareWidgetItem.h"
#include "pages/face/preview/AIPreview.h"
#include "pages/face/preview/FaceCompareIntake.h"
#include "pages/face/preview/PreviewSettings.h"
#include "pages/face/preview/PreviewSlidePainter.h"
#include "pages/face/preview/SpeechConfigWidget.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "resources/KtResources.h"
#include "serverlink/face/VoiceGreetingRules.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A snapshot source that passes the device and kind filter with its defaults, 15 and 0. Several
// tests compare its strings literally: IAU0001 is the uid the handle lookups know, and 08:09:10 is
// the time expected on a slide without a temperature. Change them here and those expectations must
// follow.
ParlexSnapTargetSource previewSource(int deviceType = 15, int kind = 0)
{
    ParlexSnapTargetSource s;
    s.set_device_type(deviceType);
    s.set_notification_kind(kind);
    s.set_snapshot_type(0);
    s.set_recognition_flag(1);
    s.set_analysis_server_uid("IAU0001");
    s.set_channel_uid("KT0000000015_001");
    s.set_snap_detail_image_url("snap/a.png");
    s.set_capture_time("2026-12-15 08:09:10");
    return s;
}

// A positive id gives a registered person with a name, group 2 and a picture. Any other id gives a
// stranger with an empty name and picture and group -99999, whatever url was passed. The score is
// 0.9 in both cases, so a changed score must come from the intake.
ComparePersonInfo candidate(int id, const std::string &url = "faces/person0005.png")
{
    ComparePersonInfo p;
    p.set_person_id(id);
    p.set_person_group_id(id > 0 ? 2 : -99999);
    p.set_person_picture_url(id > 0 ? url : std::string());
    p.set_score(0.9f);
    ParlexArchive a;
    a.set_name(id > 0 ? "Ada Lind" : "");
    p.set_archive(a);
    return p;
}

// Builds a rule with exactly one time section, on Sunday (day 0) unless told otherwise, so a test
// has to use a Sunday for the rule to speak. Recognition type 2 is the stranger rule and 1 the
// registered one. In the show flags 2 means on and 1 means off: name, content and strangers are on
// here, the time is off.
ST_MSGVoiceBroadcastStrategy rule(int id, int type, std::vector<int> groups,
                                  const char *begin = "00-00", const char *end = "24-00",
                                  int day = 0)
{
    ST_MSGVoiceBroadcastStrategy r;
    ParlexAiCompareVoiceBroadcastStrategy &s = r.strategy;
    s.set_id(id);
    s.set_recognition_type(type);
    s.set_show_name(2);
    s.set_show_time(1);
    s.set_show_temperature(2);
    s.set_temperature_type(1);
    s.set_show_content(2);
    s.set_speech_content(type == 2 ? "TK_VisitorHello" : "hi");
    s.set_display_mode(1);
    s.set_show_stranger(2);
    s.set_card_size(2);
    r.person_group_ids = std::move(groups);
    DefenceTimeSection section;
    section.set_day(day);
    section.set_begin(begin);
    section.set_end(end);
    r.time_sections.push_back(section);
    return r;
}

// Makes groups with ids 1 to count and uids padded to three digits, so group 1 gets "001". All
// start unchecked and enabled; a different state seen later was therefore set by the code under
// test.
QVector<Node> groupNodes(int count)
{
    QVector<Node> nodes;
    for (int i = 1; i <= count; ++i) {
        Node n;
        n.id = i;
        n.uid = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        n.name = QStringLiteral("Group %1").arg(i);
        n.checked = false;
        n.enabled = true;
        nodes << n;
    }
    return nodes;
}
} // namespace

// Each test builds its own page or intake, but some state is shared by the whole process: the
// temperature unit, the client instance and the count of live heap copies. Tests therefore compare
// the copy count with a value taken at their start, not with zero. A function ending in _data
// fills the table for the test of the same name, which then runs once per row.
class TestFacePreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pairBuilding_data();
    void pairBuilding();
    void intakeQueuesBothPictures();
    void intakeCompletions();
    void intakeCloseMidDownload();
    void unreachableServerTippedOnceAfterShows();
    void slideDrawn_data();
    void slideDrawn();
    void rulePickAndWindow_data();
    void rulePickAndWindow();
    void greetingText_data();
    void greetingText();
    void pageGreetsThroughItsQueue();
    void burstShowsOneCardPerTurn();
    void stopRefreshAndBack();
    void defaultRules();
    void groupStates_data();
    void groupStates();
    void speechTextCheck_data();
    void speechTextCheck();
    void strangerPageLayout();
    void settingsTabsUpToFive();

private:
    QString picture(const QString &name, Qt::GlobalColor color = Qt::darkCyan);
    // The folder and the pictures in it are deleted together with the test object.
    QTemporaryDir m_dir;
};

// Runs once before the first test. The resources must be in place before widgets and slides look
// up their images, and SnapComparesMessage must be a known meta type so that a signal spy can
// record it and hand it back as a value.
void TestFacePreview::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    Node::registerMetaTypes();
    qRegisterMetaType<SnapComparesMessage>();
    QVERIFY(m_dir.isValid());
}

// Runs after each test and after each data row. It puts the shared temperature unit back to 0, so
// a test that changes it cannot alter the text another one expects.
void TestFacePreview::cleanup()
{
    AppConfigTemperatureUnit unit;
    unit.TemperatureUnit = 0;
    AppConfigHelper::instance()->setTemperatureUnitConfig(unit);
}

// Writes a 120 by 140 picture of one solid colour and returns its full path. A second call with
// the same name overwrites the first file. The single colour lets slideDrawn check the drawing by
// one exact pixel.
QString TestFacePreview::picture(const QString &name, Qt::GlobalColor color)
{
    const QString path = m_dir.filePath(name);
    QImage image(120, 140, QImage::Format_RGB32);
    image.fill(color);
    image.save(path);
    return path;
}

// The last column lists the person ids expected in order, with -99999 for a stranger; an empty
// list means the notification shows nothing.
void TestFacePreview::pairBuilding_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("candidates");
    QTest::addColumn<bool>("showStranger");
    QTest::addColumn<QList<int>>("pairs");
    // A snapshot nobody was compared with still counts as one stranger, so an empty candidate list
    // gives one entry, not none.
    QTest::newRow("no candidates: one stranger")
            << 15 << 0 << QList<int> {} << true << QList<int> {-99999};
    QTest::newRow("no candidates, strangers hidden")
            << 15 << 0 << QList<int> {} << false << QList<int> {};
    QTest::newRow("three, one stranger hidden")
            << 2 << 0 << QList<int> {5, -99999, 6} << false << QList<int> {5, 6};
    QTest::newRow("three, strangers shown")
            << 21 << 0 << QList<int> {5, -99999, 6} << true << QList<int> {5, -99999, 6};
    QTest::newRow("temperature device") << 14 << 0 << QList<int> {5} << true << QList<int> {5};
    QTest::newRow("not a face device") << 1 << 0 << QList<int> {5} << true << QList<int> {};
    // These two rows are refused by what the snapshot is, not by the candidates: the first has a
    // registered match, and the second would give one stranger by the rule for empty lists.
    QTest::newRow("person snapshot") << 15 << 2 << QList<int> {5} << true << QList<int> {};
    QTest::newRow("vehicle snapshot") << 18 << 4 << QList<int> {} << true << QList<int> {};
}

// Feeds one notification through buildPairs and checks both the ids and their order. Each
// resulting pair must also carry its own copy of the snapshot side, here the channel uid and the
// age 34.5, because the pairs travel on separately from then on.
void TestFacePreview::pairBuilding()
{
    QFETCH(int, deviceType);
    QFETCH(int, kind);
    QFETCH(QList<int>, candidates);
    QFETCH(bool, showStranger);
    QFETCH(QList<int>, pairs);
    ParlexCompareNotifyMessage notify;
    CompareSnapInfo snap;
    snap.set_source(previewSource(deviceType, kind));
    snap.set_age(34.5f);
    notify.snapshot_side = snap;
    for (int id : candidates)
        notify.compare_info_vec.push_back(candidate(id));
    QList<int> got;
    for (const SnapComparesMessage &r : FaceCompareIntake::buildPairs(notify, showStranger)) {
        got << r.person.get_person_id();
        QCOMPARE(r.source.get_channel_uid(), std::string("KT0000000015_001"));
        QCOMPARE(r.snapshot_age, 34.5f);
        // The expected value is worked out from the id: 5 and 6 are registered matches, -99999 is
        // not.
        QCOMPARE(FaceCompareIntake::isRegisteredMatch(r), r.person.get_person_id() != -99999);
    }
    QCOMPARE(got, pairs);
    // A matched id without a picture is no registered match.
    SnapComparesMessage noPicture;
    noPicture.person = candidate(7, "");
    QVERIFY(!FaceCompareIntake::isRegisteredMatch(noPicture));
}

// Runs the intake without a network by replacing two of its functions. The lookup turns a server
// uid into a handle, where 0 means out of reach, and the queue records the files asked for and
// returns a task id. In each file pair the first part is the local path and the second the name on
// the server; entry 0 is the snapshot and entry 1 the person's picture.
void TestFacePreview::intakeQueuesBothPictures()
{
    FaceCompareIntake intake;
    QList<FaceCompareIntake::FileList> queued;
    intake.setHandleLookup([](const QString &uid) { return uid == "IAU0001" ? 7L : 0L; });
    intake.setTaskQueue(
            [&queued](long, const FaceCompareIntake::FileList &files, QObject *, void *) {
                queued << files;
                // The list has already grown when its size is read, so the task ids run 101, 102,
                // 103.
                return 100 + queued.size();
            });
    // The counter is shared by all intakes, so only the difference from this value says something
    // about this one.
    const int before = FaceCompareIntake::liveCopies();
    SnapComparesMessage match;
    match.source = previewSource();
    match.person = candidate(5);
    QVERIFY(intake.processCompareResult(match));
    QCOMPARE(queued.size(), 1);
    QCOMPARE(queued[0].size(), 2);
    QCOMPARE(queued[0][0].second, QStringLiteral("snap/a.png"));
    QVERIFY(queued[0][0].first.startsWith(ZRPClientAIManager::getPicCacheDir()));
    QCOMPARE(queued[0][1].second, QStringLiteral("faces/person0005.png"));
    QCOMPARE(queued[0][1].first,
             PictureCachePath::forServer(QStringLiteral("IAU0001"),
                                         QStringLiteral("faces/person0005.png")));

    // A registered candidate without a picture is fetched as a stranger, score 0.
    SnapComparesMessage noPicture = match;
    noPicture.person = candidate(6, "");
    QVERIFY(intake.processCompareResult(noPicture));
    QCOMPARE(queued[1][1].first, FaceCompareIntake::noPersonPicture());
    QCOMPARE(queued[1][1].second, FaceCompareIntake::noPersonPicture());

    // Server names never leave the cache folder: a snapshot name that climbs out is not
    // fetched at all, a registered picture whose name climbs out is fetched as none.
    SnapComparesMessage climbing = match;
    climbing.source.set_snap_detail_image_url("../../../etc/passwd");
    QVERIFY(!intake.processCompareResult(climbing));
    // Still the two earlier tasks: a refused snapshot name stops the comparison before the queue
    // is called.
    QCOMPARE(queued.size(), 2);
    climbing.source.set_snap_detail_image_url("snap/b.png");
    climbing.person.set_person_picture_url("/../etc/shadow");
    QVERIFY(intake.processCompareResult(climbing));
    QCOMPARE(queued[2][1].first, FaceCompareIntake::noPersonPicture());
    // The snapshot file lies directly in the cache folder; the "snap/" part of the server name
    // does not become a subfolder.
    QCOMPARE(QFileInfo(queued[2][0].first).absolutePath(), ZRPClientAIManager::getPicCacheDir());

    // A notification without a snapshot name: nothing queued.
    SnapComparesMessage nameless = match;
    nameless.source.set_snap_detail_image_url("");
    QVERIFY(!intake.processCompareResult(nameless));
    QCOMPARE(queued.size(), 3);

    // Unknown analysis server: a tip, nothing queued, no copy kept.
    QSignalSpy unreachable(&intake, &FaceCompareIntake::analysisServerUnreachable);
    SnapComparesMessage elsewhere = match;
    elsewhere.source.set_analysis_server_uid("IAU9999");
    QVERIFY(!intake.processCompareResult(elsewhere));
    QCOMPARE(unreachable.count(), 1);
    QCOMPARE(unreachable.first().first().toString(), QStringLiteral("IAU9999"));
    QCOMPARE(queued.size(), 3);
    // Three comparisons were accepted: the match, the one without a picture and the one with
    // snap/b.png. No completion is ever posted here, so all three stay pending and each still owns
    // one heap copy.
    QCOMPARE(intake.pendingCount(), 3);
    QCOMPARE(FaceCompareIntake::liveCopies(), before + 3);

    // A queue that refuses: the copy is freed at once.
    intake.setTaskQueue(
            [](long, const FaceCompareIntake::FileList &, QObject *, void *) { return -99999; });
    // The three earlier copies must survive this refusal; only the new one goes. The close below
    // then frees the rest and brings the counter back to its starting value.
    QVERIFY(!intake.processCompareResult(match));
    QCOMPARE(intake.pendingCount(), 3);
    intake.close();
    QCOMPARE(FaceCompareIntake::liveCopies(), before);
}

// Drives the intake with hand-made transfer events. Four equal comparisons are queued, then the
// tasks end in different ways: one succeeds, one fails, one has no loadable picture and one is
// left for close(). The pending count is followed all the way down, since each copy has to be
// freed exactly once.
void TestFacePreview::intakeCompletions()
{
    FaceCompareIntake intake;
    QSignalSpy shown(&intake, &FaceCompareIntake::resultReady);
    QList<void *> copies;
    intake.setHandleLookup([](const QString &) { return 7L; });
    intake.setTaskQueue(
            [&copies](long, const FaceCompareIntake::FileList &, QObject *, void *data) {
                copies << data;
                // Ids run from 41, so copies[0] belongs to task 41, copies[1] to 42 and so on. The
                // calls to post below rely on this pairing.
                return 40 + copies.size();
            });
    const int before = FaceCompareIntake::liveCopies();
    // Posts a completion and handles it at once, so its effect can be checked on the next line.
    // The event must come from new, because postEvent takes ownership and deletes it after
    // delivery.
    auto post = [&intake](void *copy, int taskId, bool done, int progress) {
        QCoreApplication::postEvent(
                &intake, new FileTransStateEvent(0, taskId, 2, 2, done, progress, 0, copy));
        QCoreApplication::processEvents();
    };
    const QString snap = picture(QStringLiteral("snap.png"));
    const QString face = picture(QStringLiteral("face.png"));
    SnapComparesMessage r;
    r.source = previewSource();
    r.person = candidate(5);
    for (int i = 0; i < 4; ++i)
        QVERIFY(intake.processCompareResult(r));
    QCOMPARE(intake.pendingCount(), 4);
    // The downloads land where the copies say; the test puts real pictures there.
    auto land = [&](int index) {
        // The queued copy holds local paths in its url fields instead of the server names, which
        // is how the test learns where the files belong.
        auto *copy = static_cast<SnapComparesMessage *>(copies[index]);
        QFile::copy(snap, QString::fromStdString(copy->source.get_snap_detail_image_url()));
        // QFile::copy does not overwrite, so a person's picture left in the cache by an earlier
        // run has to go first.
        QFile::remove(QString::fromStdString(copy->person.get_person_picture_url()));
        QFile::copy(face, QString::fromStdString(copy->person.get_person_picture_url()));
    };

    // A copy that is not the intake's, or named by another task, is never touched.
    SnapComparesMessage foreign;
    // The first event carries a stack object, which must not be deleted, and the second a real
    // copy under the wrong task id. Pointer and task id have to match together before a completion
    // counts.
    post(&foreign, 41, true, 100);
    post(copies[0], 42, true, 100);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(intake.pendingCount(), 4);

    // Task 41: half done, then done: one result; a repeat is ignored.
    land(0);
    post(copies[0], 41, false, 50);
    QCOMPARE(shown.count(), 0);
    post(copies[0], 41, true, 100);
    QCOMPARE(shown.count(), 1);
    post(copies[0], 41, true, 100);
    QCOMPARE(shown.count(), 1);
    const auto result = shown.first().first().value<SnapComparesMessage>();
    // The score comes through unchanged for a person whose picture was fetched.
    QCOMPARE(result.person.get_score(), 0.9f);

    // Task 42 fails: no result, its copy is freed once (a repeated failure changes nothing).
    post(copies[1], 42, false, -1);
    post(copies[1], 42, false, -1);
    QCOMPARE(shown.count(), 1);
    // Of the four, task 41 has finished and task 42 has failed, which leaves 43 and 44. Counting
    // the repeated failure twice would give 1.
    QCOMPARE(intake.pendingCount(), 2);

    // Task 43: a picture that does not load drops the comparison.
    post(copies[2], 43, true, 100);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(intake.pendingCount(), 1);
    // Task 44 was queued later but has had no event, so this number follows the completions and
    // not the queueing.
    QCOMPARE(intake.lastTaskId(), 43);

    // Task 44 is still waiting, so close() has one copy left to free.
    intake.close();
    QCOMPARE(FaceCompareIntake::liveCopies(), before);
}

// Takes the same path as a live notification: the page splits it into pairs, and the intake makes
// one heap copy and one task for each. Closing must free the copies and cancel the tasks. The
// inner block destroys the page as well, so the last check also shows that its destructor does not
// free anything a second time.
void TestFacePreview::intakeCloseMidDownload()
{
    const int before = FaceCompareIntake::liveCopies();
    QList<int> cancelled;
    {
        AIPreview page;
        FaceCompareIntake *intake = page.intake();
        QList<void *> copies;
        intake->setHandleLookup([](const QString &) { return 7L; });
        intake->setTaskQueue([&copies](long, const FaceCompareIntake::FileList &, QObject *receiver,
                                       void *data) {
            copies << data;
            // Without a receiver for the completion events the queue would refuse with -1, so
            // three pending tasks also prove that a receiver was passed.
            return receiver ? 60 + copies.size() : -1;
        });
        intake->setTaskCancel([&cancelled](const QList<int> &ids) { cancelled << ids; });
        ParlexCompareNotifyMessage notify;
        CompareSnapInfo snap;
        snap.set_source(previewSource());
        notify.snapshot_side = snap;
        // Two registered persons and one stranger give three pairs, since a page without rules
        // shows strangers.
        notify.compare_info_vec = {candidate(5), candidate(6), candidate(-99999)};
        page.processCompareNotify(notify);
        QCOMPARE(intake->pendingCount(), 3);
        QCOMPARE(FaceCompareIntake::liveCopies(), before + 3);
        // The tab closes while the downloads run: every copy goes, the waiting tasks too.
        page.doBeforeClose();
        QCOMPARE(FaceCompareIntake::liveCopies(), before);
        // The order in which tasks are cancelled is not part of the contract, so the ids are
        // sorted first. The extra parentheses in the check keep the macro from splitting the list
        // at its commas.
        std::sort(cancelled.begin(), cancelled.end());
        QCOMPARE(cancelled, (QList<int> {61, 62, 63}));
        // A late completion of a freed copy reaches the page and is ignored.
        QCoreApplication::postEvent(&page,
                                    new FileTransStateEvent(0, 61, 2, 2, true, 100, 0, copies[0]));
        QCoreApplication::processEvents();
        QCOMPARE(page.compareWidget()->count(), 0);
    }
    QCOMPARE(FaceCompareIntake::liveCopies(), before);
}

namespace {
// The page with its tips counted.
class TippedPreview : public AIPreview
{
public:
    using AIPreview::setTips;
    void setTips(const QString &text, int type) override
    {
        tips << text;
        // Passes the tip on, so the page behaves as usual while it is being counted.
        AIPreview::setTips(text, type);
    }
    QStringList tips;
};
} // namespace

// Shows the page three times and then makes one comparison fail. If each show added another
// connection to the intake's signal, the single failure would give three tips.
void TestFacePreview::unreachableServerTippedOnceAfterShows()
{
    TippedPreview page;
    // Every show of the page wires it again; a server out of reach is still told once.
    for (int i = 0; i < 3; ++i)
        page.doAfterWidgetShow();
    page.intake()->setHandleLookup([](const QString &) { return 0L; });
    SnapComparesMessage match;
    match.source = previewSource();
    match.person = candidate(5);
    page.processCompareResult(match);
    QCOMPARE(page.tips.size(), 1);
    // Only the uid at the end is compared, so the translated text before it may change.
    QVERIFY(page.tips.first().endsWith(QStringLiteral("IAU0001")));
    page.doBeforeClose();
}

// Rows cover what a temperature does to a slide: border picture, text colour and the text line.
void TestFacePreview::slideDrawn_data()
{
    QTest::addColumn<int>("present");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QString>("line");
    const QString dir = QStringLiteral(":/images/default/attendance/");
    // State 1 is set here although no temperature is present. The state must then be ignored: the
    // border stays normal and the line shows the capture time instead.
    QTest::newRow("no temperature") << 0 << 0.0 << 1 << dir + "card_border.png"
                                    << QColor(25, 246, 255) << QStringLiteral("08:09:10");
    QTest::newRow("normal") << 1 << 36.5 << 0 << dir + "card_border.png" << QColor(25, 246, 255)
                            << QStringLiteral("36.5");
    QTest::newRow("over") << 1 << 38.1 << 1 << dir + "card_alarm_border.png" << QColor(210, 74, 74)
                          << QStringLiteral("38.1");
    QTest::newRow("abnormal 3") << 1 << 35.0 << 3 << dir + "card_temp_unnsual_border.png"
                                << QColor(231, 122, 56) << QStringLiteral("35.0");
    // A negative value counts as no usable reading, so the line is "..." while border and colour
    // follow state 0.
    QTest::newRow("below zero") << 1 << -2.0 << 0 << dir + "card_border.png" << QColor(25, 246, 255)
                                << QStringLiteral("...");
}

// Checks the pieces of the slide one by one and then the painted image. The person is a stranger
// throughout, which fixes the name and group lines.
void TestFacePreview::slideDrawn()
{
    QFETCH(int, present);
    QFETCH(double, temperature);
    QFETCH(int, state);
    QFETCH(QString, border);
    QFETCH(QColor, text);
    QFETCH(QString, line);
    SnapComparesMessage r;
    r.source = previewSource();
    r.source.set_temperature_present(present);
    r.source.set_temperature(temperature);
    r.source.set_temperature_state(state);
    r.source.set_snap_detail_image_url(picture(QStringLiteral("slide.png")).toStdString());
    r.person = candidate(-99999);
    const PreviewSlidePainter::Look look = PreviewSlidePainter::lookFor(present == 1, state);
    QCOMPARE(look.border, border);
    QCOMPARE(look.text, text);
    // Only the start is compared, because a unit may follow the number.
    QVERIFY(PreviewSlidePainter::temperatureLine(r).startsWith(line));
    QCOMPARE(PreviewSlidePainter::nameLine(r), AppLanguageTr::text(QStringLiteral("TK_Stranger")));
    QCOMPARE(PreviewSlidePainter::groupLine(r), QStringLiteral("..."));
    const QImage slide = PreviewSlidePainter::paint(r);
    QCOMPARE(slide.size(), QImage(border).size());
    // The painter leaves the path of the border it used in the image's text data, so the choice
    // can be checked without comparing pictures.
    QCOMPARE(slide.text(QStringLiteral("bordeImage")), border);
    // The snapshot sits at (83, 31) of the background, itself at (23, 23).
    QCOMPARE(slide.pixelColor(23 + 83 + 100, 23 + 31 + 100).rgb(), QColor(Qt::darkCyan).rgb());
    // Not recognised.
    r.source.set_recognition_flag(0);
    QCOMPARE(PreviewSlidePainter::nameLine(r),
             AppLanguageTr::text(QStringLiteral("TK_NoRecognition")));
    // A snapshot that does not load draws nothing.
    r.source.set_snap_detail_image_url("/nonexistent/none.png");
    QVERIFY(PreviewSlidePainter::paint(r).isNull());
}

// Two answers are expected per row: the index of the rule picked, or -1, and whether that rule
// speaks at the given moment.
void TestFacePreview::rulePickAndWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("picked");
    QTest::addColumn<bool>("spoken");
    // Rules: 0 strangers (no groups, Sunday 08-00..18-00), 1 registered of group 3
    // (Sunday), 2 registered of group 2 (Sunday 08-00..18-00).
    const QDate sunday(2026, 12, 13);
    QTest::newRow("registered, window start") << "Ada" << 2 << "08:00:00" << sunday << 2 << true;
    // The end of the window is included: 18:00:00 is still spoken, while one second later, in the
    // next row, is not.
    QTest::newRow("registered, window end") << "Ada" << 2 << "18:00:00" << sunday << 2 << true;
    QTest::newRow("registered, past the end") << "Ada" << 2 << "18:00:01" << sunday << 2 << false;
    // The rule is still picked on a Monday. Picking looks only at who the person is; day and time
    // are checked afterwards and merely silence it.
    QTest::newRow("registered, Monday")
            << "Ada" << 2 << "12:00:00" << sunday.addDays(1) << 2 << false;
    QTest::newRow("time not 8 characters") << "Ada" << 2 << "12:00" << sunday << 2 << false;
    QTest::newRow("group of no registered rule")
            << "Ada" << 7 << "12:00:00" << sunday << -1 << false;
    QTest::newRow("stranger by the stranger rule")
            << "" << -99999 << "12:00:00" << sunday << 0 << true;
    // The empty name decides before the group does: group 2 would lead to rule 2, yet the stranger
    // rule at index 0 is taken.
    QTest::newRow("empty name is a stranger") << "" << 2 << "12:00:00" << sunday << 0 << true;
}

// Tests picking and the time window separately, then the whole greeting, which is empty when
// nothing is to be said.
void TestFacePreview::rulePickAndWindow()
{
    QFETCH(QString, name);
    QFETCH(int, group);
    QFETCH(QString, time);
    QFETCH(QDate, today);
    QFETCH(int, picked);
    QFETCH(bool, spoken);
    // The rules have ids 1, 2 and 3, but pick returns a position in this list, so the rule with id
    // 3 is reported as 2. The stranger rule lists no groups and still applies to strangers.
    const QList<ST_MSGVoiceBroadcastStrategy> rules {
            rule(1, 2, {}, "08-00", "18-00"), rule(2, 1, {3}), rule(3, 1, {2}, "08-00", "18-00")};
    VoiceGreetingRules::Face face;
    face.name = name;
    face.archiveGroupId = group;
    face.time = time;
    QCOMPARE(VoiceGreetingRules::pick(rules, face), picked);
    // Days count from Sunday as 0 to Saturday as 6, the same numbers the time sections hold. Qt's
    // own dayOfWeek runs from Monday as 1 to Sunday as 7, so the two must not be mixed.
    QCOMPARE(VoiceGreetingRules::dayNumber(QDate(2026, 12, 13)), 0);
    QCOMPARE(VoiceGreetingRules::dayNumber(QDate(2026, 12, 19)), 6);
    QCOMPARE(!VoiceGreetingRules::greeting(rules, face, today, 0).isEmpty(), spoken);
    // A registered person listed only by a stranger rule is not greeted.
    const QList<ST_MSGVoiceBroadcastStrategy> onlyStranger {rule(1, 2, {2})};
    VoiceGreetingRules::Face ada;
    ada.name = QStringLiteral("Ada");
    ada.archiveGroupId = 2;
    QCOMPARE(VoiceGreetingRules::pick(onlyStranger, ada), -1);
}

// In the four show columns 2 means on and 1 means off. Units and prefixes are taken from the
// translation table, so the expected texts hold in whatever language is loaded.
void TestFacePreview::greetingText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("showName");
    QTest::addColumn<int>("showTime");
    QTest::addColumn<int>("showTemperature");
    QTest::addColumn<int>("temperatureType");
    QTest::addColumn<int>("showContent");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("temp");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("expected");
    const QString deg = AppLanguageTr::text(QStringLiteral("TK_Degrees"));
    const QString degF = AppLanguageTr::text(QStringLiteral("TK_DegreesFahrenheit"));
    const QString over = AppLanguageTr::text(QStringLiteral("TK_OverTemperature"));
    const QString abnormal = AppLanguageTr::text(QStringLiteral("TK_AbnormalTempSpeech"));
    const QString hello = AppLanguageTr::text(QStringLiteral("TK_Hello"));
    // Both spaces come with the time: a name followed directly by a greeting is joined without
    // one, as in "Adahi" in pageGreetsThroughItsQueue.
    QTest::newRow("name and time") << 1 << 2 << 2 << 1 << 1 << 1 << ""
                                   << "" << 0 << 0 << "Ada 08:09:10 ";
    QTest::newRow("type 2, state 1") << 1 << 1 << 1 << 2 << 2 << 1 << ""
                                     << "38.2" << 1 << 0 << over + "38.2" + deg;
    // Temperature type 2 speaks for state 1 but stays silent for state 3, even though a reading is
    // there.
    QTest::newRow("type 2, state 3: nothing") << 1 << 1 << 1 << 2 << 2 << 1 << ""
                                              << "35.0" << 3 << 0 << "";
    QTest::newRow("type 3, state 2") << 1 << 1 << 1 << 2 << 3 << 1 << ""
                                     << "35.0" << 2 << 0 << abnormal + "35.0" + deg;
    // Type 1 also speaks a normal reading, and does so without a warning in front of it.
    QTest::newRow("type 1, state 0") << 1 << 1 << 1 << 2 << 1 << 1 << ""
                                     << "36.5" << 0 << 0 << "36.5" + deg;
    QTest::newRow("type 1, state 0, no temperature") << 1 << 1 << 1 << 2 << 1 << 1 << ""
                                                     << "" << 0 << 0 << "";
    // Unit 1 changes only the word after the number. The value is spoken as received, 97.7,
    // without being converted.
    QTest::newRow("Fahrenheit") << 1 << 1 << 1 << 2 << 1 << 1 << ""
                                << "97.7" << 0 << 1 << "97.7" + degF;
    QTest::newRow("greeting key translated") << 1 << 1 << 1 << 1 << 1 << 2 << "TK_Hello"
                                             << "" << 0 << 0 << hello;
    // Name and time are switched on here as well, yet a stranger rule speaks neither. The text is
    // no translation key, so it passes through unchanged, angle brackets included.
    QTest::newRow("own greeting as it stands") << 2 << 2 << 2 << 1 << 1 << 2 << "Welcome <b>"
                                               << "" << 0 << 0 << "Welcome <b>";
    // The stored text "hi" is left out because its flag is off; a greeting with no parts is an
    // empty string.
    QTest::newRow("content off, nothing else") << 1 << 1 << 1 << 1 << 1 << 1 << "hi"
                                               << "" << 0 << 0 << "";
}

// Calls speechText directly, so neither the choice of rule nor the time window plays a part. The
// face is the same in each row except for its temperature.
void TestFacePreview::greetingText()
{
    QFETCH(int, type);
    QFETCH(int, showName);
    QFETCH(int, showTime);
    QFETCH(int, showTemperature);
    QFETCH(int, temperatureType);
    QFETCH(int, showContent);
    QFETCH(QString, content);
    QFETCH(QString, temp);
    QFETCH(int, state);
    QFETCH(int, unit);
    QFETCH(QString, expected);
    ParlexAiCompareVoiceBroadcastStrategy s;
    s.set_recognition_type(type);
    s.set_show_name(showName);
    s.set_show_time(showTime);
    s.set_show_temperature(showTemperature);
    s.set_temperature_type(temperatureType);
    s.set_show_content(showContent);
    s.set_speech_content(content.toStdString());
    VoiceGreetingRules::Face face;
    face.name = QStringLiteral("Ada");
    face.time = QStringLiteral("08:09:10");
    face.temp = temp;
    face.temperatureState = state;
    face.archiveGroupId = 2;
    QCOMPARE(VoiceGreetingRules::speechText(s, face, unit), expected);
}

// Sends three faces through the page, of which two are spoken. Ada matches the registered rule at
// 09:00, the stranger at 19:00 falls outside the 08-00 to 18-00 window, and the stranger at 09:00
// is spoken with the reading 38.0.
void TestFacePreview::pageGreetsThroughItsQueue()
{
    AIPreview page;
    QStringList spoken;
    page.setSpeechSink([&spoken](const QString &text) { spoken << text; });
    // A fixed day is needed because the rules built here hold a Sunday window only; with the real
    // date the test would pass on one day of the week.
    page.setToday([] { return QDate(2026, 12, 13); }); // a Sunday
    page.setStrategies({rule(1, 2, {}, "08-00", "18-00"), rule(2, 1, {2})});
    page.slot_FaceRecognitionSuccess(QStringLiteral("Ada"), QString(), 0,
                                     QStringLiteral("09:00:00"), 2);
    page.slot_FaceRecognitionSuccess(QString(), QString(), 0, QStringLiteral("19:00:00"), -99999);
    page.slot_FaceRecognitionSuccess(QString(), QStringLiteral("38.0"), 1,
                                     QStringLiteral("09:00:00"), -99999);
    QCOMPARE(spoken.size(), 2);
    // The name is on, the time is off and the content is "hi", so the parts join to "Adahi".
    QCOMPARE(spoken.at(0), QStringLiteral("Adahi"));
    QVERIFY(spoken.at(1).contains(QStringLiteral("38.0")));
    // The page's own decisions from the first rule.
    QVERIFY(page.showsStrangers());
    QCOMPARE(page.displayMode(), 1);
    // An empty rule list is allowed: strangers are still shown and the display mode is still 1.
    page.setStrategies({});
    QVERIFY(page.showsStrangers());
    QCOMPARE(page.displayMode(), 1);
}

// Finished comparisons wait in the page and become cards only when the event loop runs, so a burst
// does not block the window. Forty are sent with alarm ids 0 to 39; the waiting list holds 30, so
// ids 0 to 9 fall out.
void TestFacePreview::burstShowsOneCardPerTurn()
{
    AIPreview page;
    page.setSpeechSink([](const QString &) {});
    SnapComparesMessage r;
    r.source = previewSource();
    r.source.set_snap_detail_image_url(picture(QStringLiteral("burst.png")).toStdString());
    r.person = candidate(5);
    // A burst of 40 finished comparisons: nothing is built at once, the newest 30 arrive.
    for (int i = 0; i < 40; ++i) {
        r.source.set_alarm_id(i);
        page.showCompareResult(r);
    }
    // The loop has not run since the burst, so no card may exist yet. Building cards directly in
    // showCompareResult would break this.
    QCOMPARE(page.compareWidget()->count(), 0);
    QCOMPARE(page.waitingResults(), 30);
    // Lets the event loop run until the count fits or the wait times out, which gives the page the
    // turns it needs.
    QTRY_COMPARE(page.compareWidget()->count(), 30);
    QCOMPARE(page.waitingResults(), 0);
    // The newest comparison ends up on top, so the card at index 0 has the last alarm id, 39.
    auto *top = qobject_cast<CompareWidgetItem *>(page.compareWidget()->cardAt(0));
    QCOMPARE(top->record().source.get_alarm_id(), 39);
    // Closing drops what still waits.
    page.showCompareResult(r);
    page.doBeforeClose();
    QCOMPARE(page.waitingResults(), 0);
}

// Every notification taken leads to exactly one queued task, because it has one candidate, so the
// counter shows how often the page received the signal.
void TestFacePreview::stopRefreshAndBack()
{
    AIPreview page;
    int queued = 0;
    page.intake()->setHandleLookup([](const QString &) { return 7L; });
    // The counter doubles as the task id and starts at 1, so the intake sees each task as
    // accepted.
    page.intake()->setTaskQueue([&queued](long, const FaceCompareIntake::FileList &, QObject *,
                                          void *) { return ++queued; });
    ParlexCompareNotifyMessage notify;
    CompareSnapInfo snap;
    snap.set_source(previewSource());
    notify.snapshot_side = snap;
    notify.compare_info_vec = {candidate(5)};
    const ParlexCompareNotifyMessageList list {notify};
    // The client is one shared instance; emitting its signal here does what an arriving server
    // message would do.
    ZrpClient *client = ZrpClient::instance();
    // Stopped: comparisons are not taken; unchecked again: each taken once, however often
    // the box is unchecked.
    page.slot_controllRefresh(true);
    QVERIFY(!page.isReceiving());
    emit client->signalCompareNotifyReceived(list);
    QCOMPARE(queued, 0);
    page.slot_controllRefresh(false);
    QVERIFY(page.isReceiving());
    emit client->signalCompareNotifyReceived(list);
    QCOMPARE(queued, 1);
    page.slot_controllRefresh(false);
    emit client->signalCompareNotifyReceived(list);
    // Refresh was switched on twice in a row before this signal. A second connection to the client
    // would have brought the counter to 3.
    QCOMPARE(queued, 2);
    page.slot_controllRefresh(true);
    emit client->signalCompareNotifyReceived(list);
    QCOMPARE(queued, 2);
    // Receiving is switched on again before closing, so the silence afterwards comes from the
    // close and not from the stopped state.
    page.slot_controllRefresh(false);
    page.doBeforeClose();
    emit client->signalCompareNotifyReceived(list);
    QCOMPARE(queued, 2);
}

// Checks the two rules used when none are stored. They share user, groups, display settings and
// seven all-day windows, and differ in recognition type and greeting text. The id -99999 marks a
// rule that has not been saved.
void TestFacePreview::defaultRules()
{
    const auto pair = VoiceGreetingRules::defaultPair(7, {1, 2, 3});
    QCOMPARE(pair.size(), 2);
    for (const ST_MSGVoiceBroadcastStrategy &r : pair) {
        QCOMPARE(r.strategy.get_id(), -99999);
        QCOMPARE(r.strategy.get_user_id(), 7);
        QCOMPARE(r.strategy.get_card_size(), 2);
        QCOMPARE(r.strategy.get_display_mode(), 2);
        QCOMPARE(r.strategy.get_show_stranger(), 2);
        QCOMPARE(r.strategy.get_show_content(), 1);
        QCOMPARE(r.strategy.get_temperature_type(), 2);
        QCOMPARE(r.person_group_ids, (std::vector<int> {1, 2, 3}));
        QCOMPARE(int(r.time_sections.size()), 7);
        for (int day = 0; day < 7; ++day) {
            // One window per day, in order from Sunday as 0. A missing day would leave the rule
            // silent on that day.
            QCOMPARE(r.time_sections[day].get_day(), day);
            QCOMPARE(r.time_sections[day].get_begin(), std::string("00-00"));
            QCOMPARE(r.time_sections[day].get_end(), std::string("24-00"));
        }
    }
    // The stranger rule comes first and the registered one second. This order matters because the
    // page takes its display decisions from the first rule in its list.
    QCOMPARE(pair[0].strategy.get_recognition_type(), 2);
    QCOMPARE(pair[0].strategy.get_speech_content(), std::string("TK_VisitorHello"));
    QCOMPARE(pair[1].strategy.get_recognition_type(), 1);
    // The greeting is stored as a translation key and not as finished text, so it follows the
    // language in use when it is spoken.
    QCOMPARE(pair[1].strategy.get_speech_content(), std::string("TK_Hello"));
    QCOMPARE(pair[1].strategy.get_show_time(), 1);
    const ST_MSGVoiceBroadcastStrategy fresh = VoiceGreetingRules::newRegisteredRule({4});
    QCOMPARE(fresh.strategy.get_id(), -99999);
    QCOMPARE(fresh.strategy.get_recognition_type(), 1);
    QCOMPARE(fresh.person_group_ids, std::vector<int> {4});
}

// Each pair of characters in the last column describes one group: "c" or "-" for checked, then "e"
// or "-" for enabled.
void TestFacePreview::groupStates_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("stranger");
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<QString>("checked"); // per group 1..4: c checked, e enabled
    // With mode 1 the listed groups are the page's own and get checked. Group 3 is used by another
    // rule, so it is unchecked and locked, "--"; group 4 is free, "-e".
    QTest::newRow("own groups, mode 1")
            << QList<int> {1, 2} << 1 << false << QList<int> {3} << "ce ce -- -e";
    // With mode 0 the list is read the other way round: group 1 is already used elsewhere and
    // starts unchecked, while the remaining groups are offered checked.
    QTest::newRow("new page, used elsewhere")
            << QList<int> {1} << 0 << false << QList<int> {} << "-- ce ce ce";
    // On the stranger page the listed group 2 stays checked but cannot be changed, "c-", where a
    // registered page would have unchecked it.
    QTest::newRow("stranger page, listed, mode 0")
            << QList<int> {2} << 0 << true << QList<int> {} << "ce c- ce ce";
    QTest::newRow("stranger page without groups")
            << QList<int> {} << 1 << true << QList<int> {} << "ce ce ce ce";
}

// applyGroupStates changes the nodes in place and needs no page or tree, so it can be tested on a
// plain vector.
void TestFacePreview::groupStates()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, mode);
    QFETCH(bool, stranger);
    QFETCH(QList<int>, used);
    QFETCH(QString, checked);
    QVector<Node> nodes = groupNodes(4);
    SpeechConfigWidget::applyGroupStates(nodes, std::vector<int>(ids.begin(), ids.end()), mode,
                                         stranger, std::vector<int>(used.begin(), used.end()));
    QStringList got;
    for (const Node &n : qAsConst(nodes))
        got << QString(n.checked ? "c" : "-") + (n.enabled ? "e" : "-");
    QCOMPARE(got.join(QLatin1Char(' ')), checked);
}

// The length and character checks apply only while the greeting is switched on, so 100 characters
// pass when it is off. When it is on, 40 characters are the longest text accepted and an empty one
// is refused.
void TestFacePreview::speechTextCheck_data()
{
    QTest::addColumn<bool>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passes");
    QTest::newRow("off, empty") << false << QString() << true;
    QTest::newRow("off, 100 characters") << false << QString(100, QLatin1Char('a')) << true;
    QTest::newRow("on, empty") << true << QString() << false;
    QTest::newRow("on, 40 characters") << true << QString(40, QLatin1Char('a')) << true;
    QTest::newRow("on, 41 characters") << true << QString(41, QLatin1Char('a')) << false;
    QTest::newRow("on, special character") << true << QStringLiteral("hi<script>") << false;
    QTest::newRow("on, plain") << true << QStringLiteral("Welcome") << true;
}

// Loads a stored rule, edits the page as a user would and reads the rule back. getStrategy returns
// false when the text is refused, and the output is looked at only when it returns true.
void TestFacePreview::speechTextCheck()
{
    QFETCH(bool, content);
    QFETCH(QString, text);
    QFETCH(bool, passes);
    SpeechConfigWidget page;
    page.setPersonGroups(groupNodes(2));
    ST_MSGVoiceBroadcastStrategy stored = rule(12, 1, {1});
    page.setStrategy(stored, 1);
    page.contentCheckBox()->setChecked(content);
    page.speechEdit()->setText(text);
    ST_MSGVoiceBroadcastStrategy out;
    QCOMPARE(page.getStrategy(out), passes);
    if (passes) {
        // The text is handed back even with the greeting off; show_content alone, 1 or 2, tells
        // whether it is spoken. The id 12 has to survive the round trip so that the result still
        // refers to the same stored rule.
        QCOMPARE(QString::fromStdString(out.strategy.get_speech_content()), text);
        QCOMPARE(out.strategy.get_id(), 12);
        QCOMPARE(out.strategy.get_show_content(), content ? 2 : 1);
        QCOMPARE(out.person_group_ids, std::vector<int> {1});
        // Without the time dialog the loaded windows stay.
        QCOMPARE(int(out.time_sections.size()), 1);
    } else {
        // The refused text stays as typed, marked with why.
        QCOMPARE(page.speechEdit()->text(), text);
        QVERIFY(BaseWidget::isRefusedInput(page.speechEdit()));
        // The page still knows its rule.
        QCOMPARE(page.storedStrategy().strategy.get_id(), 12);
    }
}

// The page has two temperature rows, one for registered persons and one for strangers, and
// stranger mode swaps which is visible. The name box disappears too, and the group tree is locked.
void TestFacePreview::strangerPageLayout()
{
    SpeechConfigWidget page;
    page.setStrangerMode(true);
    // isVisible is true only once the page itself is shown, so without this line the checks below
    // would prove nothing.
    page.show();
    QVERIFY(!page.nameCheckBox()->isVisible());
    QVERIFY(!page.tempCheckBox()->isVisible());
    QVERIFY(page.strangerTempCheckBox()->isVisible());
    QVERIFY(!page.groupTree()->isEnabled());
    ST_MSGVoiceBroadcastStrategy r = rule(3, 2, {});
    r.strategy.set_temperature_type(3);
    r.strategy.set_speech_content("TK_VisitorHello");
    page.setStrategy(r, 0);
    QCOMPARE(page.tempCheckBox()->isChecked(), page.strangerTempCheckBox()->isChecked());
    // The rule holds the key TK_VisitorHello, while the field shows its translation.
    QCOMPARE(page.speechEdit()->text(), AppLanguageTr::text(QStringLiteral("TK_VisitorHello")));
    // The two rows get different entries, so the result tells which of them was read: index 1 of
    // the stranger row stands for temperature type 2.
    page.strangerTempComboBox()->setCurrentIndex(1);
    page.tempComboBox()->setCurrentIndex(2);
    ST_MSGVoiceBroadcastStrategy out;
    QVERIFY(page.getStrategy(out));
    QCOMPARE(out.strategy.get_temperature_type(), 2); // the stranger row is the one read
}

// Tab 0 is the stranger page and the last tab only adds pages, which is why a fresh dialog has
// two. Selecting the last tab puts a new registered page in front of it, up to four, and five
// pages is the limit.
void TestFacePreview::settingsTabsUpToFive()
{
    PreviewSettings dialog;
    QTabWidget *tabs = dialog.tabWidget();
    QCOMPARE(tabs->count(), 2);
    // Defaults without rules: display mode 2, middle size, card size disabled.
    QCOMPARE(dialog.fullScreenModeCombo()->currentData().toInt(), 2);
    QCOMPARE(dialog.cardSizeCombo()->currentData().toInt(), 2);
    QVERIFY(!dialog.cardSizeCombo()->isEnabled());
    // The card size can be chosen in the first display mode only; switching to the next entry
    // locks it again.
    dialog.fullScreenModeCombo()->setCurrentIndex(0);
    QVERIFY(dialog.cardSizeCombo()->isEnabled());
    dialog.fullScreenModeCombo()->setCurrentIndex(1);
    QVERIFY(!dialog.cardSizeCombo()->isEnabled());

    const QString title = AppLanguageTr::text(QStringLiteral("TK_RegistrySpeech"));
    // The index is worked out anew in each round because the add tab moves right with every new
    // page, from 1 up to 5.
    for (int i = 1; i <= 4; ++i)
        dialog.slot_tabChanged(tabs->count() - 1);
    QCOMPARE(tabs->count(), 6);
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(tabs->tabText(i), title + QString::number(i));
    QVERIFY(!tabs->isTabEnabled(5));
    // A click on the disabled add tab changes nothing.
    dialog.slot_tabChanged(5);
    // QTabWidget reports -1 when no tab is current, so the slot has to accept it without adding a
    // page.
    dialog.slot_tabChanged(-1);
    QCOMPARE(tabs->count(), 6);
    // The new pages are not saved rules: deleting one sends nothing and removes the tab.
    tabs->setCurrentIndex(1);
    dialog.slot_deleteTab();
    QCOMPARE(tabs->count(), 5);
    // After the removal the selection goes back to the stranger page, so the next delete is aimed
    // at tab 0.
    QCOMPARE(tabs->currentIndex(), 0);
    // The stranger page is never deleted.
    dialog.slot_deleteTab();
    QCOMPARE(tabs->count(), 5);
    // The next new page counts on from the last one.
    QVERIFY(!tabs->isTabEnabled(4));
    QVERIFY(qobject_cast<SpeechConfigWidget *>(tabs->widget(3)));
}

// Creates the QApplication that the widgets need and runs the slots. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFacePreview)
#include "tst_face_preview.moc"

// The map alarm video window without a player behind its grid (no window creator): what it
// asks of the grid for live and playback, the progress filter (the first report anchors the
// ten minutes whatever its distance), the control states, the speed bounds, seeking, the
// download of the anchored range with the chosen stream, the mode switch, and where the
// floating control bar goes on a second screen. Runs in a time zone with summer time: the
// seconds are wall-clock seconds, never shifted.

#include "gis/video/MapAlarmVideoTimeWidget.h"
#include "gis/video/MapAlarmVideoWidget.h"

#include "media/util/TimeConvertHelper.h"

#include "app/ui/CustomSlider.h"
#include "resources/KtResources.h"
#include "tests/gis/GisTestCache.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QIcon>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Drives the window through its public methods and slots and reads the outcome from spied signals,
// label texts, button states and the slider. Before each test a new window is made whose clock
// stands still at 12:30:00; a test then opens it for live (32) or playback (16) and plays the part
// of the grid. For that, slot_playbackTime takes a recording second and a system second, and
// slot_refreshCtrlState takes a state number. The camera data is set up once and shared. A spy
// must exist before the call whose signals it is to count.
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The text must match kFormat, or fromString gives an invalid time. Reports and expected values
// pass through the same conversion, so sums such as start + 180 stay in one unit.
ulong secondsOf(const QString &text)
{
    return TimeConvertHelper::instance()->dateTimeToSeconds(QDateTime::fromString(text, kFormat));
}

// isHidden() tells whether the button itself was hidden, while isVisible() would also be false
// whenever the window is not on screen. An unknown name gives false, the same answer as a hidden
// button.
bool shown(MapAlarmVideoWidget &w, const char *name)
{
    QPushButton *b = w.buttonNamed(QLatin1String(name));
    return b && !b->isHidden();
}

// isEnabled() is also false while a parent widget is disabled. An unknown name gives false here
// too.
bool enabled(MapAlarmVideoWidget &w, const char *name)
{
    QPushButton *b = w.buttonNamed(QLatin1String(name));
    return b && b->isEnabled();
}

} // namespace

// Qt Test runs the private slots in their declared order: initTestCase once, init before each test
// and again before each row of a table, so no row inherits the window of the row before. A slot
// ending in _data fills the table for the test of the same name.
class TestGisAlarmVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void liveAsksTheSecondaryStream();
    void playbackAsksTheTenMinutesBefore();
    void unknownChannelClosesTheWindow();
    void progressFilter_data();
    void progressFilter();
    void seekLocatesWholeSeconds();
    void endOfRecording();
    void switchToPlaybackFollowsTheRecording();
    void dragKeepsTheHandleUntilReleased();
    void controlStates_data();
    void controlStates();
    void liveIgnoresControlStates();
    void controlsShowTheirPictures();
    void speedBounds();
    void playingKeepsTheSpeedLimits();
    void downloadTakesTheAnchoredRange();
    void hiddenWindowOpensLiveAgain();
    void escapeOnlyInFullScreen();
    void floatingBarStartsAtTheScreensLeftEdge_data();
    void floatingBarStartsAtTheScreensLeftEdge();

private:
    // Replaced in init. The last window goes with the test object, which QTEST_MAIN destroys
    // before the application object, as widgets need.
    std::unique_ptr<MapAlarmVideoWidget> m_window;
    // The window's clock reads this field at each call, so changing it in a test would move the
    // window's present time.
    QDateTime m_now;
};

void TestGisAlarmVideo::initTestCase()
{
    ktInitResources();
    // The reset comes before the camera is added. Afterwards CAM7_001, the name the tests open,
    // leads to 70 in the play request.
    gis_test::resetClient();
    gis_test::addCamera(7, "CAM7", 70);
}

void TestGisAlarmVideo::init()
{
    // The new window is built before the assignment destroys the old one, so for a moment both
    // exist.
    m_window = std::make_unique<MapAlarmVideoWidget>();
    m_now = QDateTime::fromString(QStringLiteral("2020-04-01 12:30:00"), kFormat);
    // Set before a test opens the window: seek stamps and the ten minutes of a switch to playback
    // come from this clock, so the tests can compare exact seconds.
    m_window->setClock([this] { return m_now; });
}

void TestGisAlarmVideo::liveAsksTheSecondaryStream()
{
    // The request is emitted inside openVideo, so the spy has to be connected first.
    QSignalSpy play(m_window.get(), &MapAlarmVideoWidget::playWndVideo);
    QVERIFY(m_window->openVideo(32, QStringLiteral("CAM7_001"), QString(), QStringLiteral("Gate"),
                                false));
    QCOMPARE(play.count(), 1);
    const QList<QVariant> a = play.first();
    QCOMPARE(a.at(0).toInt(), 1);
    QCOMPARE(a.at(1).toInt(), 70);
    QCOMPARE(a.at(2).toInt(), 32);
    // Without an alarm time these two arguments stay empty; for playback both carry the start.
    QVERIFY(a.at(3).toString().isEmpty() && a.at(4).toString().isEmpty());
    QCOMPARE(a.at(6).toInt(), 2);
    QVERIFY(shown(*m_window, "pushButtonTalk"));
    QVERIFY(shown(*m_window, "pushButtonLiveFullScreen"));
    QVERIFY(!shown(*m_window, "pushButtonPlayVideo"));
    QVERIFY(!shown(*m_window, "pushButtonDownloadVideo"));
    QVERIFY(!shown(*m_window, "pushButtonDate"));
    QCOMPARE(m_window->labelText(QStringLiteral("labelTitle")), QStringLiteral("Gate"));
}

void TestGisAlarmVideo::playbackAsksTheTenMinutesBefore()
{
    QSignalSpy play(m_window.get(), &MapAlarmVideoWidget::playWndVideo);
    QVERIFY(m_window->openVideo(16, QStringLiteral("CAM7_001"),
                                QStringLiteral("2020-04-01 12:10:00"), QStringLiteral("Gate"),
                                false));
    const QList<QVariant> a = play.first();
    QCOMPARE(a.at(2).toInt(), 16);
    // The start is the alarm time less 600 seconds: 12:10:00 becomes 12:00:00. The alarm time
    // itself is the end, in argument 5.
    QCOMPARE(a.at(3).toString(), QStringLiteral("2020-04-01 12:00:00"));
    QCOMPARE(a.at(4).toString(), QStringLiteral("2020-04-01 12:00:00"));
    QCOMPARE(a.at(5).toString(), QStringLiteral("2020-04-01 12:10:00"));
    QCOMPARE(a.at(6).toInt(), 2);
    QCOMPARE(m_window->labelText(QStringLiteral("labelCurrTime")), QStringLiteral("00:00:00"));
    QCOMPARE(m_window->labelText(QStringLiteral("label")), QStringLiteral("/"));
    QCOMPARE(m_window->labelText(QStringLiteral("labelTotalTime")), QStringLiteral("00:10:00"));
    // Until a report arrives, the window start is the start that was asked for; the first report
    // may move it.
    QCOMPARE(m_window->windowStart(), secondsOf(QStringLiteral("2020-04-01 12:00:00")));
    QVERIFY(!shown(*m_window, "pushButtonTalk"));
    QVERIFY(shown(*m_window, "pushButtonDownloadVideo"));
    // The picker holds the ten minutes too.
    QCOMPARE(m_window->timePicker()->startEdit()->dateTime().toString(kFormat),
             QStringLiteral("2020-04-01 12:00:00"));
}

void TestGisAlarmVideo::unknownChannelClosesTheWindow()
{
    QSignalSpy play(m_window.get(), &MapAlarmVideoWidget::playWndVideo);
    // A channel that cannot be found makes openVideo return false before a request is emitted.
    QVERIFY(!m_window->openVideo(32, QStringLiteral("NOPE_001"), QString(), QString(), false));
    QCOMPARE(play.count(), 0);
    QVERIFY(!m_window->isVisible());
}

void TestGisAlarmVideo::progressFilter_data()
{
    // Opened at 12:10:00: the window asked for is 12:00:00 to 12:10:00.
    QTest::addColumn<QStringList>("reports"); // "time@system" ("@" alone: no seek)
    // The expected label is the last accepted report less the first one, not less the start that
    // was asked for.
    QTest::addColumn<QString>("elapsed");
    QTest::addColumn<QString>("start");
    QTest::newRow("first report anchors") << QStringList {"12:00:40"} << "00:00:00"
                                          << "12:00:40";
    // The first report lies 180 seconds after the asked start. The 60 second limit compares a
    // report with the one accepted before it, so it cannot reject the first.
    QTest::newRow("a late recording still shows its progress (first report far ahead)")
            << QStringList {"12:03:00", "12:03:20"} << "00:00:20"
            << "12:03:00";
    // Steps of 20 and 50 seconds are both within the limit and add up to 70 seconds, 00:01:10.
    QTest::newRow("progress") << QStringList {"12:00:40", "12:01:00", "12:01:50"} << "00:01:10"
                              << "12:00:40";
    // 12:00:50 lies before the accepted 12:01:00, so the label stays at 20 seconds and does not
    // run backwards.
    QTest::newRow("older report dropped")
            << QStringList {"12:00:40", "12:01:00", "12:00:50"} << "00:00:20"
            << "12:00:40";
    // From 12:01:00 to 12:02:30 is 90 seconds, so the last report is dropped and the label stays
    // at 20 seconds.
    QTest::newRow("jump of more than 60 s dropped")
            << QStringList {"12:00:40", "12:01:00", "12:02:30"} << "00:00:20"
            << "12:00:40";
    // The reports are 50 seconds apart to stay under the jump limit. Thirteen steps reach 650
    // seconds, but the label stops at 600.
    QTest::newRow("capped at ten minutes")
            << QStringList {"12:00:00", "12:00:50", "12:01:40", "12:02:30", "12:03:20",
                            "12:04:10", "12:05:00", "12:05:50", "12:06:40", "12:07:30",
                            "12:08:20", "12:09:10", "12:10:00", "12:10:50"}
            << "00:10:00"
            << "12:00:00";
}

void TestGisAlarmVideo::progressFilter()
{
    QFETCH(QStringList, reports);
    QFETCH(QString, elapsed);
    QFETCH(QString, start);
    QVERIFY(m_window->openVideo(16, QStringLiteral("CAM7_001"),
                                QStringLiteral("2020-04-01 12:10:00"), QString(), false));
    // All reports carry the same system time, so only the recording time decides which are taken.
    for (const QString &time : qAsConst(reports))
        m_window->slot_playbackTime(secondsOf(QStringLiteral("2020-04-01 ") + time),
                                    secondsOf(QStringLiteral("2020-04-01 12:30:00")));
    QCOMPARE(m_window->labelText(QStringLiteral("labelCurrTime")), elapsed);
    QCOMPARE(m_window->windowStart(), secondsOf(QStringLiteral("2020-04-01 ") + start));
    // The end moves along with the anchor: a first report at 12:03:00 gives an end of 12:13:00,
    // later than the 12:10:00 asked for.
    QCOMPARE(m_window->windowEnd(), m_window->windowStart() + 600);
}

void TestGisAlarmVideo::seekLocatesWholeSeconds()
{
    QVERIFY(m_window->openVideo(16, QStringLiteral("CAM7_001"),
                                QStringLiteral("2020-04-01 12:10:00"), QString(), false));
    m_window->slot_playbackTime(secondsOf(QStringLiteral("2020-04-01 12:00:00")),
                                secondsOf(QStringLiteral("2020-04-01 12:30:00")));
    // Leaves normal speed, so that the check for 1x below shows that seeking resets it.
    m_window->slot_speedUp();
    QSignalSpy locate(m_window.get(), &MapAlarmVideoWidget::locateTime);
    // The fraction is cut off, not rounded: 180.7 locates second 180, where rounding would give
    // 181.
    m_window->slot_getTime(180.7f);
    const ulong start = secondsOf(QStringLiteral("2020-04-01 12:00:00"));
    QCOMPARE(locate.count(), 1);
    QCOMPARE(locate.first().at(1).value<ulong>(), start + 180);
    QCOMPARE(locate.first().at(2).value<ulong>(), start);
    QCOMPARE(locate.first().at(3).value<ulong>(), start + 600);
    QCOMPARE(m_window->labelText(QStringLiteral("labelSpeed")), QStringLiteral("1x"));
    // The stamp is the clock's second at the moment of the seek. A report is taken only if its
    // system second is later; one with the same second is still dropped.
    const ulong stamp = m_window->seekStamp();
    QCOMPARE(stamp, secondsOf(QStringLiteral("2020-04-01 12:30:00")));
    // A report from before the seek is dropped, one after it is taken.
    m_window->slot_playbackTime(start + 5, stamp);
    // The seek alone does not change the label; it waits for the first accepted report.
    QCOMPARE(m_window->labelText(QStringLiteral("labelCurrTime")), QStringLiteral("00:00:00"));
    // This report is 181 seconds past the last accepted one, yet it is taken, because the 60
    // second limit does not hold across a seek. Accepting it sets the stamp back to 0.
    m_window->slot_playbackTime(start + 181, stamp + 1);
    QCOMPARE(m_window->labelText(QStringLiteral("labelCurrTime")), QStringLiteral("00:03:01"));
    QCOMPARE(m_window->seekStamp(), 0ul);
}

void TestGisAlarmVideo::endOfRecording()
{
    QVERIFY(m_window->openVideo(16, QStringLiteral("CAM7_001"),
                                QStringLiteral("2020-04-01 12:10:00"), QString(), false));
    // No report has come yet: the end of the file alone moves label and slider to the full 600
    // seconds.
    m_window->slot_readFileFinish();
    QCOMPARE(m_window->labelText(QStringLiteral("labelCurrTime")), QStringLiteral("00:10:00"));
    QCOMPARE(m_window->slider()->value(), 600);
    // A report that arrives after the end must not pull the display back to one minute.
    m_window->slot_playbackTime(secondsOf(QStringLiteral("2020-04-01 12:01:00")),
                                secondsOf(QStringLiteral("2020-04-01 12:30:00")));
    QCOMPARE(m_window->labelText(QStringLiteral("labelCurrTime")), QStringLiteral("00:10:00"));
}

void TestGisAlarmVideo::switchToPlaybackFollowsTheRecording()
{
    // Live at 12:30:00, then the operator switches to playback: the ten minutes up to now play.
    // The video window still reports the last live second once; that report is of the stream
    // before and must not anchor the recording's progress.
    QVERIFY(m_window->openVideo(32, QStringLiteral("CAM7_001"), QString(), QString(), false));
    // Connected after the live request, so that the count covers only the switch.
    QSignalSpy play(m_window.get(), &MapAlarmVideoWidget::playWndVideo);
    m_window->modeBox()->setCurrentIndex(1);
    // The request may come after setCurrentIndex has returned, so the test lets events run until
    // it arrives, for ten seconds at most.
    QTRY_COMPARE_WITH_TIMEOUT(play.count(), 1, 10000);
    QCOMPARE(play.first().at(2).toInt(), 16);
    const ulong asked = secondsOf(QStringLiteral("2020-04-01 12:30:00"));
    // Its system second lies before the switch at 12:30:00, so it is dropped. Were it taken, the
    // window would start at 12:29:59 and the recording's reports from 12:20:00 on would count as
    // older.
    m_window->slot_playbackTime(asked - 1, asked - 1); // the live picture's last second
    // Five reports, 0 to 16 seconds into the recording, each with a system second after the
    // switch.
    for (int s = 0; s <= 16; s += 4) // the recording from 12:20:00 on
        m_window->slot_playbackTime(asked - 600 + ulong(s), asked + 1 + ulong(s));
    QCOMPARE(m_window->windowStart(), asked - 600);
    QCOMPARE(m_window->labelText(QStringLiteral("labelCurrTime")), QStringLiteral("00:00:16"));
    QCOMPARE(m_window->slider()->value(), 16);
    // Seeking with the slider goes on from there.
    QSignalSpy locate(m_window.get(), &MapAlarmVideoWidget::locateTime);
    m_window->slot_getTime(300.0f);
    QCOMPARE(locate.count(), 1);
    // 300 seconds after the start at 12:20:00 is 12:25:00, which is the asked second less 300.
    QCOMPARE(locate.first().at(1).value<ulong>(), asked - 300);
    // The system second is compared with the seek's stamp, not with earlier reports: asked + 1 is
    // taken although asked + 17 was reported before. The label shows 600 - 299 = 301 seconds,
    // 00:05:01.
    m_window->slot_playbackTime(asked - 299, asked + 1);
    QCOMPARE(m_window->labelText(QStringLiteral("labelCurrTime")), QStringLiteral("00:05:01"));
}

void TestGisAlarmVideo::dragKeepsTheHandleUntilReleased()
{
    QVERIFY(m_window->openVideo(16, QStringLiteral("CAM7_001"),
                                QStringLiteral("2020-04-01 12:10:00"), QString(), false));
    const ulong stamp = secondsOf(QStringLiteral("2020-04-01 12:30:00"));
    const ulong start = secondsOf(QStringLiteral("2020-04-01 12:00:00"));
    m_window->slot_playbackTime(start, stamp);
    // State 3, playing, makes the slider usable before the drag starts.
    m_window->slot_refreshCtrlState(3);
    // Stands for a pressed mouse button. While it is down, reports go on updating the label but
    // leave the handle where the user holds it.
    m_window->slider()->setSliderDown(true);
    m_window->slider()->setValue(420);
    m_window->slot_playbackTime(start + 5, stamp + 1);
    QCOMPARE(m_window->labelText(QStringLiteral("labelCurrTime")), QStringLiteral("00:00:05"));
    QCOMPARE(m_window->slider()->value(), 420);
    m_window->slider()->setSliderDown(false);
    // Once released, the handle follows the reports again and goes from 420 to 6.
    m_window->slot_playbackTime(start + 6, stamp + 2);
    QCOMPARE(m_window->slider()->value(), 6);
}

void TestGisAlarmVideo::controlStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("playEnabled");
    QTest::addColumn<bool>("playShown");
    QTest::addColumn<bool>("pauseShown");
    QTest::addColumn<bool>("downloadEnabled");
    QTest::addColumn<bool>("slowerEnabled");
    // The slider's own flag, isSliderEnable(), not the widget's isEnabled(); the two differ in the
    // paused state.
    QTest::addColumn<bool>("sliderEnabled");
    // Play and pause are both shown while stopped; play is disabled.
    QTest::newRow("1 stopped") << 1 << false << true << true << false << false << false;
    QTest::newRow("3 playing") << 3 << true << false << true << true << true << true;
    // Paused: the slider widget is usable, its look stays that of the state before.
    QTest::newRow("5 paused") << 5 << true << true << false << false << false << false;
    QTest::newRow("7 stepping") << 7 << true << true << false << false << true << true;
    // A speed change leaves slower and faster as they were: here as a pause left them.
    QTest::newRow("8 speed changed") << 8 << true << false << true << true << false << true;
}

void TestGisAlarmVideo::controlStates()
{
    QFETCH(int, state);
    QFETCH(bool, playEnabled);
    QFETCH(bool, playShown);
    QFETCH(bool, pauseShown);
    QFETCH(bool, downloadEnabled);
    QFETCH(bool, slowerEnabled);
    QFETCH(bool, sliderEnabled);
    QVERIFY(m_window->openVideo(16, QStringLiteral("CAM7_001"),
                                QStringLiteral("2020-04-01 12:10:00"), QString(), false));
    // State 8 does not touch the speed buttons, so a pause comes first to give them a known,
    // disabled state.
    if (state == 8)
        m_window->slot_refreshCtrlState(5);
    m_window->slot_refreshCtrlState(state);
    QCOMPARE(m_window->playState(), state);
    // Paused is the one state where the widget is enabled although the expected flag is false.
    QCOMPARE(m_window->slider()->isEnabled(), sliderEnabled || state == 5);
    QCOMPARE(enabled(*m_window, "pushButtonPlayVideo"), playEnabled);
    QCOMPARE(shown(*m_window, "pushButtonPlayVideo"), playShown);
    QCOMPARE(shown(*m_window, "pushButtonPause"), pauseShown);
    QCOMPARE(enabled(*m_window, "pushButtonDownloadVideo"), downloadEnabled);
    // The stream choice belongs to the download, so both buttons are expected to agree in every
    // row.
    QCOMPARE(enabled(*m_window, "pushButtonSelStreamType"), downloadEnabled);
    QCOMPARE(enabled(*m_window, "pushButtonSpeedDown"), slowerEnabled);
    QCOMPARE(m_window->slider()->isSliderEnable(), sliderEnabled);
}

void TestGisAlarmVideo::liveIgnoresControlStates()
{
    QVERIFY(m_window->openVideo(32, QStringLiteral("CAM7_001"), QString(), QString(), false));
    m_window->slot_refreshCtrlState(3);
    // The state stays at 1, stopped, although 3 was reported.
    QCOMPARE(m_window->playState(), 1);
}

void TestGisAlarmVideo::controlsShowTheirPictures()
{
    // Each control of the bar draws a picture of its own, not an empty square.
    for (const char *name :
         {"pushButtonPlayVideo", "pushButtonPause", "pushButtonSpeedDown", "pushButtonSpeedUp",
          "pushButtonDownloadVideo", "pushButtonSelStreamType", "pushButtonFullScreen",
          "pushButtonLiveFullScreen", "pushButtonTalk"}) {
        QPushButton *b = m_window->buttonNamed(QLatin1String(name));
        // Checked first, because the next line dereferences the button.
        QVERIFY2(b, name);
        // An icon can be non-null and still have no picture, for example when its file is not
        // found, so a pixmap is drawn as well.
        QVERIFY2(!b->icon().isNull() && !b->icon().pixmap(20, 20).isNull(), name);
    }
}

void TestGisAlarmVideo::speedBounds()
{
    QVERIFY(m_window->openVideo(16, QStringLiteral("CAM7_001"),
                                QStringLiteral("2020-04-01 12:10:00"), QString(), false));
    QSignalSpy speed(m_window.get(), &MapAlarmVideoWidget::speedPlay);
    for (int i = 0; i < 4; ++i)
        m_window->slot_speedUp();
    // There are seven speeds, index 0 (1/8x) to 6 (8x), and 1x is index 3. Three steps up reach 6;
    // the fourth emits nothing.
    QCOMPARE(speed.count(), 3);
    QCOMPARE(speed.last().at(0).toInt(), 6);
    QCOMPARE(m_window->labelText(QStringLiteral("labelSpeed")), QStringLiteral("8x"));
    QVERIFY(!enabled(*m_window, "pushButtonSpeedUp"));
    for (int i = 0; i < 7; ++i)
        m_window->slot_speedDown();
    // Six steps lead from 6 down to 0 and the seventh emits nothing: 3 + 6 = 9 signals.
    QCOMPARE(speed.count(), 9);
    QCOMPARE(m_window->speedIndex(), 0);
    QCOMPARE(m_window->labelText(QStringLiteral("labelSpeed")), QStringLiteral("1/8x"));
    QVERIFY(!enabled(*m_window, "pushButtonSpeedDown"));
    QVERIFY(enabled(*m_window, "pushButtonSpeedUp"));
}

void TestGisAlarmVideo::playingKeepsTheSpeedLimits()
{
    QVERIFY(m_window->openVideo(16, QStringLiteral("CAM7_001"),
                                QStringLiteral("2020-04-01 12:10:00"), QString(), false));
    for (int i = 0; i < 3; ++i)
        m_window->slot_speedUp();
    // Playing normally enables the speed buttons, but at 8x the faster button has to stay
    // disabled.
    m_window->slot_refreshCtrlState(3);
    QVERIFY(!enabled(*m_window, "pushButtonSpeedUp"));
    QVERIFY(enabled(*m_window, "pushButtonSpeedDown"));
    for (int i = 0; i < 6; ++i)
        m_window->slot_speedDown();
    // The same limit at the slow end, index 0, this time with the stepping state.
    m_window->slot_refreshCtrlState(7);
    QVERIFY(!enabled(*m_window, "pushButtonSpeedDown"));
    QVERIFY(enabled(*m_window, "pushButtonSpeedUp"));
}

void TestGisAlarmVideo::downloadTakesTheAnchoredRange()
{
    QVERIFY(m_window->openVideo(16, QStringLiteral("CAM7_001"),
                                QStringLiteral("2020-04-01 12:10:00"), QString(), false));
    // Anchors the range 40 seconds late, so the download has to run from 12:00:40 to 12:10:40 and
    // not over the range first asked for.
    m_window->slot_playbackTime(secondsOf(QStringLiteral("2020-04-01 12:00:40")),
                                secondsOf(QStringLiteral("2020-04-01 12:30:00")));
    QSignalSpy download(m_window.get(), &MapAlarmVideoWidget::download);
    m_window->slot_download();
    QCOMPARE(download.count(), 1);
    QCOMPARE(download.first().at(0).toString(), QStringLiteral("CAM7_001"));
    QCOMPARE(download.first().at(1).toString(), QStringLiteral("2020-04-01 12:00:40"));
    QCOMPARE(download.first().at(2).toString(), QStringLiteral("2020-04-01 12:10:40"));
    // Without a choice the main stream, 1, is downloaded, although playback asks the grid for
    // stream 2.
    QCOMPARE(download.first().at(3).toInt(), 1);
    QVERIFY(!m_window->isVisible());
    // The secondary stream once chosen in the menu.
    QVERIFY(m_window->openVideo(16, QStringLiteral("CAM7_001"),
                                QStringLiteral("2020-04-01 12:10:00"), QString(), false));
    m_window->slot_toSecondarystream();
    m_window->slot_download();
    // The spy still holds the first download, so the newest entry is read.
    QCOMPARE(download.last().at(3).toInt(), 2);
    m_window->slot_toMainstream();
}

void TestGisAlarmVideo::hiddenWindowOpensLiveAgain()
{
    QVERIFY(m_window->openVideo(32, QStringLiteral("CAM7_001"), QString(), QString(), false));
    // The mode changes at once, before the window is closed.
    m_window->modeBox()->setCurrentIndex(1); // the operator chose playback
    QCOMPARE(m_window->playMode(), 16);
    m_window->close();
    QSignalSpy play(m_window.get(), &MapAlarmVideoWidget::playWndVideo);
    QVERIFY(m_window->openVideo(32, QStringLiteral("CAM7_001"), QString(), QString(), false));
    // Opening for live has to put the box back to its first entry; otherwise box and play mode
    // would disagree.
    QCOMPARE(m_window->modeBox()->currentIndex(), 0);
    QCOMPARE(m_window->playMode(), 32);
    QCOMPARE(play.last().at(2).toInt(), 32);
}

void TestGisAlarmVideo::escapeOnlyInFullScreen()
{
    QVERIFY(m_window->openVideo(32, QStringLiteral("CAM7_001"), QString(), QString(), false));
    QSignalSpy full(m_window.get(), &MapAlarmVideoWidget::fullScreen);
    // Outside full screen, cancelling emits nothing.
    m_window->doCancel();
    QCOMPARE(full.count(), 0);
    m_window->slot_fullScreen();
    QCOMPARE(full.count(), 1);
    QVERIFY(full.first().at(0).toBool());
    // The mode cannot be switched in full screen; leaving it unlocks the box again.
    QVERIFY(!m_window->modeBox()->isEnabled());
    m_window->doCancel();
    QCOMPARE(full.count(), 2);
    QVERIFY(!full.last().at(0).toBool());
    QVERIFY(m_window->modeBox()->isEnabled());
}

void TestGisAlarmVideo::floatingBarStartsAtTheScreensLeftEdge_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("bar");
    QTest::newRow("first screen") << QRect(0, 0, 1920, 1080) << QRect(0, 1020, 1920, 60);
    // The x of the bar is the left edge of its screen, and its y is the screen's top plus height
    // less 60: 0 + 1024 - 60 = 964.
    QTest::newRow("second screen right of it")
            << QRect(1920, 0, 1280, 1024) << QRect(1920, 964, 1280, 60);
    // Left and top both count here: x is -1280 and y is 100 + 1024 - 60 = 1064.
    QTest::newRow("screen left of the first")
            << QRect(-1280, 100, 1280, 1024) << QRect(-1280, 1064, 1280, 60);
}

void TestGisAlarmVideo::floatingBarStartsAtTheScreensLeftEdge()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, bar);
    // A static function of plain numbers, so no second screen is needed to check it.
    QCOMPARE(MapAlarmVideoWidget::floatingBarGeometry(screen, screen.width(), screen.height(), 60),
             bar);
}

QTEST_MAIN(TestGisAlarmVideo)
#include "tst_gis_alarmvideo.moc"

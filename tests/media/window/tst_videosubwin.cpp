// The video window base without a stream: player events to window states, the zoom drag, the
// title strip, continuous snapshots, the stream-information overlay, replies and device
// removal.
#include "tests/media/window/TestVideoWindow.h"

#include "media/streaminfo/StreamInfoTextWidget.h"
#include "media/title/videoTitleWidget.h"
#include "media/window/FormPlayRect.h"
#include "media/window/TransparentRectWidget.h"

#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtLoaddingWidget.h"

#include "app/core/AppContext.h"
#include "app/events/PlayStateChangeEvent.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "resources/KtResources.h"

#include "platform/parlex/generated/ParlexDevparams.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {
// The uid is built from the id, so makeDevice(10) gives KT0000000010. makeChannel() repeats the
// same prefix for its device id, which ties the two together by uid as well as by number.
ParlexDevice makeDevice(int id)
{
    ParlexDevice device;
    device.set_id(id);
    device.set_device_uid("KT00000000" + std::to_string(id));
    device.set_cmu_id(1);
    return device;
}

// The uid suffix takes just the last digit of the id: channel 101 of device 10 becomes
// KT0000000010_001 and 102 becomes KT0000000010_002. Two channels of one device therefore need ids
// that differ in their last digit, or their uids collide.
ParlexChannel makeChannel(int id, int deviceId)
{
    ParlexChannel channel;
    channel.set_id(id);
    channel.set_device_id(deviceId);
    channel.set_channel_uid("KT00000000" + std::to_string(deviceId) + "_00" +
                            std::to_string(id % 10));
    channel.set_channel_name("Camera " + std::to_string(id));
    return channel;
}

// A drag's move, sent straight to the window (the test library moves only the cursor).
void dragTo(QWidget *window, const QPoint &pos)
{
    // A move is not caused by a button, so the button argument is NoButton; the held left button
    // goes into the buttons argument, which is what makes this a drag and not a plain hover.
    QMouseEvent move(QEvent::MouseMove, pos, window->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window, &move);
}

// Here state is the player's numbering, not the window's: player state 5 puts the window into
// state 3, for example. sendEvent() delivers before it returns, so the event can live on the stack
// and the caller can check the window on the next line.
void postState(QObject *window, int state, int code)
{
    PlayStateChangeEvent event(state, code);
    QCoreApplication::sendEvent(window, &event);
}
} // namespace

// Qt Test runs the private slots in the order they are declared and calls a test once per row of
// the _data slot with the same name plus that suffix. The tests build their own windows, but the
// client, settings and application context are singletons, so what one test leaves in them is seen
// by the next.
class TestVideoSubWin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playEventsToWindowStates_data();
    void playEventsToWindowStates();
    void statisticsAreKeptWithoutStateChange();
    void reapplyingTheStateChangesNothing();
    void zoomDrags_data();
    void zoomDrags();
    void titleStripOnlyAtTheTop_data();
    void titleStripOnlyAtTheTop();
    void continuousSnapshot_data();
    void continuousSnapshot();
    void continuousSnapshotSkipsMinimizedNavigation();
    void bitRateLabelNeedsThreeHundredPixels_data();
    void bitRateLabelNeedsThreeHundredPixels();
    void streamInfoTextsComeWithTheReply_data();
    void streamInfoTextsComeWithTheReply();
    void snapshotPathShowsBriefly();
    void removedDeviceClosesItsWindowsOnce();
    void repliesForOtherHandlesAreIgnored();
    void styleFollowsSelectionAndLayout();
};

void TestVideoSubWin::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant and can do so just for types known to the
    // meta-object system. Without this the tests could not read the PlayCtrlParam back from the
    // stop signal.
    qRegisterMetaType<PlayCtrlParam>("PlayCtrlParam");
    ktInitResources();
}

void TestVideoSubWin::playEventsToWindowStates_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("playerState");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("expected");
    // The marker for no error is 1 and not 0, because 0 is a code that can be shown: the row for a
    // failed play command expects the text of error 0.
    QTest::addColumn<int>("shownError"); // 1 = no error shown
    QTest::addColumn<bool>("stops");
    QTest::newRow("connecting") << 1 << 2 << 0 << 2 << 1 << false;
    QTest::newRow("first frame") << 2 << 5 << 0 << 3 << 1 << false;
    // A failed opening that brings code 0 is shown as -10003, while a real code such as -4011 in
    // the next row is kept. The replacement belongs to player state 3; player state 12 further
    // down keeps its 0.
    QTest::newRow("open failed without code") << 2 << 3 << 0 << 4 << -10003 << true;
    QTest::newRow("open failed with code") << 2 << 3 << -4011 << 4 << -4011 << true;
    QTest::newRow("stream error") << 3 << 7 << -4011 << 0 << -4011 << true;
    QTest::newRow("stream ended") << 3 << 13 << -10002 << 0 << -10002 << true;
    QTest::newRow("no player left") << 3 << 11 << -10002 << 4 << -10002 << true;
    QTest::newRow("play command failed") << 3 << 12 << 0 << 4 << 0 << true;
    // From here the window is already stopped (state 1). Of these end and failure events just
    // player state 11 with -10002 gets through; the same state 11 with -4011 is dropped, so the
    // state and the code decide together. The dropped ones emit no stop and show no error.
    QTest::newRow("stopped: no capacity shown") << 1 << 11 << -10002 << 4 << -10002 << true;
    QTest::newRow("stopped: abnormal end dropped") << 1 << 7 << -4011 << 1 << 1 << false;
    QTest::newRow("stopped: ended dropped") << 1 << 13 << -10002 << 1 << 1 << false;
    QTest::newRow("stopped: failure dropped") << 1 << 12 << 0 << 1 << 1 << false;
    QTest::newRow("stopped: other failure dropped") << 1 << 11 << -4011 << 1 << 1 << false;
    // Player states without a window state, above the known range or negative, must leave the
    // window where it was, without an error and without a stop.
    QTest::newRow("unknown player state") << 3 << 42 << 0 << 3 << 1 << false;
    QTest::newRow("negative player state") << 2 << -7 << 0 << 2 << 1 << false;
}

void TestVideoSubWin::playEventsToWindowStates()
{
    QFETCH(int, initial);
    QFETCH(int, playerState);
    QFETCH(int, code);
    QFETCH(int, expected);
    QFETCH(int, shownError);
    QFETCH(bool, stops);
    TestVideoWindow window;
    window.setWinId(7);
    window.setPlayState(initial);
    // The spy is created after the initial state is set, so its count covers the posted event
    // alone.
    QSignalSpy stopSpy(&window, &VideoSubWin::stop);
    postState(&window, playerState, code);
    QCOMPARE(window.getPlayState(), expected);
    QCOMPARE(stopSpy.count(), stops ? 1 : 0);
    if (stops) {
        // The window's id 7 must come back in the request, since the receiver learns from it which
        // window to stop. A stop caused by a player event has kind 0 and neither flag set, unlike
        // the explicit stopPlay(1, true) tested at the end.
        const auto param = stopSpy.first().first().value<PlayCtrlParam>();
        QCOMPARE(param.winId, 7);
        QCOMPARE(param.kind, 0);
        QVERIFY(!param.clearState());
        QVERIFY(!param.keep());
    }
    if (shownError == 1) {
        // isHidden() reads the label's own flag. The window is never shown in this test, so
        // isVisible() would not tell a hidden label from one waiting for its window.
        QVERIFY(window.errorLabel()->isHidden());
    } else {
        QVERIFY(!window.errorLabel()->isHidden());
        QCOMPARE(window.getErrorText(), ZRPErrorCodeTranslator::instance()->translate(shownError));
        // A window with an error keeps the frame of a playing one, even where its state has become
        // 0 or 4.
        QCOMPARE(window.getPlayRect()->stated(), QStringLiteral("playing"));
    }
    // The loading widget may not exist yet; a null pointer counts as not spinning. The result is
    // compared just for rows that change the state, so a row such as 2 to 2 makes no demand on it.
    // Entering state 2 must start the spinner, and entering another state must leave it stopped.
    const bool spinning = window.loadingWidget() && window.loadingWidget()->isRunning();
    if (expected != initial)
        QCOMPARE(spinning, expected == 2);
}

void TestVideoSubWin::statisticsAreKeptWithoutStateChange()
{
    TestVideoWindow window;
    window.setPlayState(3);
    PlayStateChangeEvent event(6, 0);
    // The order is bit rate, width, height, frame rate, codec. The five values all differ, so two
    // swapped fields would show up in the checks below.
    const int values[5] = {2048, 640, 360, 25, 7};
    std::copy(values, values + 5, event.m_nStatistics);
    QCoreApplication::sendEvent(&window, &event);
    QCOMPARE(window.getPlayState(), 3);
    QCOMPARE(window.getBitRate(), 2048);
    QCOMPARE(window.getVideoWidth(), 640);
    QCOMPARE(window.getVideoHeight(), 360);
    QCOMPARE(window.getFrameRate(), 25);
    QCOMPARE(window.getCodecType(), 7);
}

void TestVideoSubWin::reapplyingTheStateChangesNothing()
{
    TestVideoWindow window;
    QSignalSpy stopSpy(&window, &VideoSubWin::stop);
    // A new window is already in state 1, so asking for 1 changes nothing and returns false.
    // refreshPlayStatus() takes the window's own states, whereas postState() takes the player's.
    QVERIFY(!window.refreshPlayStatus(1, 0));
    QVERIFY(window.refreshPlayStatus(4, -4011));
    QCOMPARE(stopSpy.count(), 1);
    QVERIFY(!window.refreshPlayStatus(4, -4011));
    // Player state 12 leads to window state 4, which the window already has. The event must
    // therefore not emit a second stop, or a failing player would have its window stopped again
    // and again.
    postState(&window, 12, 0);
    QCOMPARE(stopSpy.count(), 1);
    // A negative state is refused and the window stays in 4.
    QVERIFY(!window.refreshPlayStatus(-1, 0));
    QCOMPARE(window.getPlayState(), 4);
    // The factory's stop: the window is stopped again, painting back on, texts cleared.
    QVERIFY(window.refreshPlayStatus(1, 0));
    QVERIFY(window.errorLabel()->isHidden());
    QVERIFY(window.getPlayRect()->playUpdatesEnabled());
    QCOMPARE(window.getPlayRect()->stated(), QStringLiteral("unSelected"));
}

void TestVideoSubWin::zoomDrags_data()
{
    // With a start drag distance of 10, for example, extra 0 gives a drag 15 pixels wide, -1 gives
    // 14, which is too short, and 60 gives 75. Computing it from the platform's distance keeps the
    // limit exact on desktops with another setting.
    QTest::addColumn<int>("extra"); // width beyond the drag distance + 5
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("rectShown");
    QTest::addColumn<bool>("zooms");
    QTest::newRow("one pixel short") << -1 << 3 << "" << false << false;
    QTest::newRow("exactly the minimum") << 0 << 3 << "" << true << true;
    QTest::newRow("wide") << 60 << 3 << "" << true << true;
    QTest::newRow("wide while paused") << 60 << 5 << "" << true << true;
    // In the four-eye and fisheye modes the drag still ends in a zoomIn signal; just the rectangle
    // drawn during the drag is left out. That is why the two expectations are separate columns.
    QTest::newRow("four-eye hides the rectangle") << 60 << 3 << "foureye" << false << true;
    QTest::newRow("fisheye hides the rectangle") << 60 << 3 << "fisheye" << false << true;
    QTest::newRow("zoom not allowed") << 60 << 3 << "nozoom" << false << false;
    QTest::newRow("stopped window") << 60 << 1 << "" << false << false;
    QTest::newRow("connecting window") << 60 << 2 << "" << false << false;
}

void TestVideoSubWin::zoomDrags()
{
    QFETCH(int, extra);
    QFETCH(int, state);
    QFETCH(QString, mode);
    QFETCH(bool, rectShown);
    QFETCH(bool, zooms);
    TestVideoWindow window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.initForm();
    window.setPlayState(state);
    window.setFourEyeOpen(mode == QLatin1String("foureye"));
    window.setFishEyeOpen(mode == QLatin1String("fisheye"));
    window.setZoomAllowed(mode != QLatin1String("nozoom"));
    QSignalSpy zoomSpy(&window, &VideoSubWin::zoomIn);
    const int width = QApplication::startDragDistance() + 5 + extra;
    const QPoint from(50, 60);
    // The height is the same 80 pixels (60 to 140) in each row, so the width alone decides whether
    // the drag counts.
    const QPoint to(50 + width, 140);
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, from);
    dragTo(&window, to);
    // The rectangle has to be checked between move and release, because the release hides it
    // again. The checks at the end then confirm that neither the rectangle nor the selecting flag
    // survives the drag, whether it zoomed or not.
    QCOMPARE(window.getPlayRect()->zoomRectWidget()->isVisible(), rectShown);
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(zoomSpy.count(), zooms ? 1 : 0);
    // The signal carries x, y, width and height, with the size as the plain difference of the two
    // points. A QRect built from the corner points would count both edges and report width + 1 and
    // 81.
    if (zooms)
        QCOMPARE(zoomSpy.first(), QVariantList({50, 60, width, 80}));
    QVERIFY(!window.getPlayRect()->zoomRectWidget()->isVisible());
    QVERIFY(!window.isZoomSelecting());
}

void TestVideoSubWin::titleStripOnlyAtTheTop_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("showTitle");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("shown");
    // The strip reacts to rows 1 to 29: row 29 still shows it, row 30 does not, and row 0 and
    // column 0 belong to the window's border. A failed window (state 4) keeps its title reachable,
    // a stopped one (state 1) does not.
    QTest::newRow("inside") << QPoint(100, 15) << true << 3 << true;
    QTest::newRow("last row") << QPoint(100, 29) << true << 3 << true;
    QTest::newRow("row 30") << QPoint(100, 30) << true << 3 << false;
    QTest::newRow("row 0") << QPoint(100, 0) << true << 3 << false;
    QTest::newRow("column 0") << QPoint(0, 15) << true << 3 << false;
    QTest::newRow("stopped window") << QPoint(100, 15) << true << 1 << false;
    QTest::newRow("title switched off") << QPoint(100, 15) << false << 3 << false;
    QTest::newRow("below") << QPoint(100, 150) << true << 3 << false;
    QTest::newRow("failed window") << QPoint(100, 15) << true << 4 << true;
}

void TestVideoSubWin::titleStripOnlyAtTheTop()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, showTitle);
    QFETCH(int, state);
    QFETCH(bool, shown);
    TestVideoWindow window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.initForm();
    window.setTitleShown(showTitle);
    window.setPlayState(state);
    // No button has to be held here, so moving the cursor with the test library is enough and
    // dragTo() is not needed.
    QTest::mouseMove(&window, pos);
    QCOMPARE(window.titleWidget()->isVisible(), shown);
    if (shown) {
        // The strip leaves a one-pixel border on both sides: 400 - 2 = 398. Its position is
        // compared in screen coordinates, so it has to be placed with mapToGlobal() and not
        // relative to the video window.
        QCOMPARE(window.titleWidget()->size(), QSize(398, 30));
        QCOMPARE(window.titleWidget()->pos(), window.mapToGlobal(QPoint(1, 1)));
    }
}

void TestVideoSubWin::continuousSnapshot_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("interval");
    // The setting is in seconds and the timer in milliseconds, so 3 becomes 3000. Zero and
    // negative settings fall back to 10000; a timer with interval 0 would fire on each pass of the
    // event loop.
    QTest::newRow("unset") << 0 << 10000;
    QTest::newRow("negative") << -5 << 10000;
    QTest::newRow("three seconds") << 3 << 3000;
}

void TestVideoSubWin::continuousSnapshot()
{
    QFETCH(int, setting);
    QFETCH(int, interval);
    // The whole configuration is read, changed in one field and written back, so the other live
    // stream settings keep their values. It must be stored before startContinuousSnapshot(), after
    // which the timer's interval is checked.
    AppConfigLiveStream config = AppConfigHelper::instance()->getLiveStreamConfig();
    config.CaptureInterval = setting;
    AppConfigHelper::instance()->setLiveStreamConfig(config);
    TestVideoWindow window;
    window.initForm();
    window.setContinuousSnapshotFlag(true);
    QSignalSpy snapSpy(&window, &VideoSubWin::continuitySnapshoot);
    window.startContinuousSnapshot();
    QCOMPARE(snapSpy.count(), 1); // the first at once
    QVERIFY(window.snapshotTimer()->isActive());
    QCOMPARE(window.snapshotTimer()->interval(), interval);
    QCOMPARE(window.snapshotStates, QVector<bool>({true}));
    window.startContinuousSnapshot(); // already running: nothing
    QCOMPARE(snapSpy.count(), 1);
    QCOMPARE(window.snapshotStates.size(), 1);
    window.stopContinuousSnapshot();
    QVERIFY(!window.snapshotTimer()->isActive());
    QCOMPARE(window.snapshotStates, QVector<bool>({true, false}));
    // Stopping twice must not report a second false: the hook hears about real changes only, so
    // the list stays at true, false.
    window.stopContinuousSnapshot();
    QCOMPARE(window.snapshotStates.size(), 2);
    // Without the flag a tick takes nothing.
    window.setContinuousSnapshotFlag(false);
    // The slot is called directly instead of waiting for the timer, which was stopped above. The
    // count of 1 is still the picture taken at the start.
    window.slot_continuouslySnapshootTimer();
    QCOMPARE(snapSpy.count(), 1);
}

void TestVideoSubWin::continuousSnapshotSkipsMinimizedNavigation()
{
    QWidget navigation;
    // The window is a child of the navigation widget, which deletes it when the test ends. It is
    // also how the window comes to belong to a minimized navigation window.
    auto *window = new TestVideoWindow(&navigation);
    window->initForm();
    window->setContinuousSnapshotFlag(true);
    AppContext::instance()->setNavigationWindows({&navigation});
    QSignalSpy snapSpy(window, &VideoSubWin::continuitySnapshoot);
    navigation.setWindowState(Qt::WindowMinimized);
    // While the navigation window is minimized a tick is skipped, not queued: after restoring, one
    // call gives one snapshot and not two.
    window->slot_continuouslySnapshootTimer();
    QCOMPARE(snapSpy.count(), 0);
    navigation.setWindowState(Qt::WindowNoState);
    window->slot_continuouslySnapshootTimer();
    QCOMPARE(snapSpy.count(), 1);
    // The context holds a pointer to a widget on this stack frame, so the list is emptied before
    // that widget goes away.
    AppContext::instance()->setNavigationWindows({});
}

void TestVideoSubWin::bitRateLabelNeedsThreeHundredPixels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("bitRate");
    QTest::newRow("299") << 299 << false;
    // The limit is inclusive: at 300 pixels the second label with the bit rate appears, at 299 it
    // does not. The overlay itself is shown at all three widths.
    QTest::newRow("300") << 300 << true;
    QTest::newRow("120") << 120 << false;
}

void TestVideoSubWin::bitRateLabelNeedsThreeHundredPixels()
{
    QFETCH(int, width);
    QFETCH(bool, bitRate);
    TestVideoWindow window;
    window.resize(width, 200);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.initForm();
    window.setPlayState(3);
    window.updateStreamInfo(2);
    QVERIFY(window.streamInfoWidget()->isHidden()); // the overlay is not wanted
    window.setStreamInfoShown(true);
    window.updateStreamInfo(2);
    QVERIFY(window.streamInfoWidget()->isVisible());
    QCOMPARE(window.streamInfoWidget()->isSecondLabelVisible(), bitRate);
    // For a width of 300 the overlay is 298 by 40 and starts at (1, 160) in the window, so it ends
    // at the bottom edge. Like the title strip it is placed in screen coordinates.
    QCOMPARE(window.streamInfoWidget()->size(), QSize(width - 2, 40));
    QCOMPARE(window.streamInfoWidget()->pos(), window.mapToGlobal(QPoint(1, 200 - 40)));
    // State 5 still allows a zoom drag, but the next update takes the overlay away.
    window.setPlayState(5);
    window.updateStreamInfo(2);
    QVERIFY(window.streamInfoWidget()->isHidden());
}

void TestVideoSubWin::streamInfoTextsComeWithTheReply_data()
{
    QTest::addColumn<int>("result");
    // The number of list entries in the reply. 0 and -1 differ: 0 sends a response object with an
    // empty list, -1 sends a null response.
    QTest::addColumn<int>("entries"); // -1: no response at all
    QTest::addColumn<bool>("texts");
    QTest::newRow("answered") << 0 << 3 << true;
    QTest::newRow("failure answer") << -4011 << 0 << false;
    QTest::newRow("empty list") << 0 << 0 << false;
    QTest::newRow("no response") << 0 << -1 << false;
}

void TestVideoSubWin::streamInfoTextsComeWithTheReply()
{
    QFETCH(int, result);
    QFETCH(int, entries);
    QFETCH(bool, texts);
    TestVideoWindow window;
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.initForm();
    window.setPlayState(3);
    window.setStreamInfoShown(true);
    window.updateStreamInfo(2);
    // The expected texts are made from these values of the window. The reply's entries are
    // default-constructed and carry none of them, so a usable reply is just the signal to write
    // the texts.
    window.setStreamValues(2048, 640, 360, 25, 1);
    // This marker replaces whatever updateStreamInfo() may have written. If it is still there
    // after the reply, the reply did not touch the label.
    window.streamInfoWidget()->setFirstText(QStringLiteral("old"));
    // The handle must equal the last argument of the reply below, since a reply with another
    // handle is not taken for this request.
    window.awaitStreamInfo(77);
    ParlexGetVideoEncodeParamResponseMessage *response = nullptr;
    if (entries >= 0) {
        response = new ParlexGetVideoEncodeParamResponseMessage;
        for (int i = 0; i < entries; ++i)
            response->add(ParlexVideoEncodeChannel());
    }
    ZRPAsyncMessageRecvEvent reply(response, result, 77);
    // The event counts as handled in the failure rows too; a bad answer ends the request and
    // leaves the old texts in place.
    QVERIFY(QCoreApplication::sendEvent(&window, &reply));
    if (texts) {
        QCOMPARE(window.streamInfoWidget()->firstText(),
                 AppTranslationHelper::getCodecText(1) + QStringLiteral("(640*360*25fps)"));
        QCOMPARE(window.streamInfoWidget()->secondText(), QStringLiteral("    2048 Kbps"));
    } else {
        QCOMPARE(window.streamInfoWidget()->firstText(), QStringLiteral("old"));
    }
    // The answer is taken once: the same handle again is another window's business.
    window.streamInfoWidget()->setFirstText(QStringLiteral("again"));
    ZRPAsyncMessageRecvEvent late(new ParlexGetVideoEncodeParamResponseMessage, 0, 77);
    QCoreApplication::sendEvent(&window, &late);
    QCOMPARE(window.streamInfoWidget()->firstText(), QStringLiteral("again"));
}

void TestVideoSubWin::snapshotPathShowsBriefly()
{
    TestVideoWindow window;
    window.showSnapshotPath("/tmp/none.jpg"); // before initForm: nothing to show
    window.resize(400, 300);
    window.show();
    window.initForm();
    window.showSnapshotPath("/home/op/图片/a.jpg");
    QLabel *label = window.snapshotPathLabel();
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(),
             AppLanguageTr::text(QStringLiteral("TK_CaptureSuccess")) +
                     QStringLiteral("/home/op/图片/a.jpg"));
    // The label sits at (5, 10) inside the window but is positioned on the screen. It has to
    // disappear by itself within the three seconds allowed below.
    QCOMPARE(label->pos(), window.mapToGlobal(QPoint(5, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(!label->isVisible(), 3000);
}

void TestVideoSubWin::removedDeviceClosesItsWindowsOnce()
{
    ZrpClient *client = ZrpClient::instance();
    // The channels must be known to the client before the windows take them: setChannelId()
    // refuses an unknown id, as the 999 below shows.
    client->addDeviceToCurUser(makeDevice(10), {makeChannel(101, 10), makeChannel(102, 10)});
    client->addDeviceToCurUser(makeDevice(20), {makeChannel(201, 20)});
    // The windows live on the stack and are read after their device is gone, so slot_close() must
    // not delete them. Two share device 10, one uses device 20 and one has no channel, which must
    // not be mistaken for a removed one.
    TestVideoWindow first, second, other, empty;
    for (TestVideoWindow *w : {&first, &second, &other, &empty})
        w->initForm();
    first.setChannelId(101);
    second.setChannelId(102);
    other.setChannelId(201);
    QCOMPARE(first.getChannelId(), 101);
    QCOMPARE(first.getTitleText(), QStringLiteral("Camera 101"));
    QCOMPARE(first.titleWidget()->titleText(), QStringLiteral("Camera 101"));
    // An unknown channel changes nothing; 0 clears.
    empty.setChannelId(999);
    QCOMPARE(empty.getChannelId(), 0);
    QCOMPARE(empty.getChannelState(), -1);

    // A changed device closes nothing.
    emit client->signalDeviceInfoChanged(makeDevice(10), PARLEX_OPERATOR_MODIFY);
    QCOMPARE(first.closes, 0);
    client->removeDevicesFromCurUser({10});
    QCOMPARE(first.closes, 1);
    QCOMPARE(second.closes, 1);
    QCOMPARE(other.closes, 0);
    QCOMPARE(empty.closes, 0);
    client->removeDevicesFromCurUser({20});
    QCOMPARE(other.closes, 1);
    // The windows of device 10 were closed by the first removal; removing device 20 must not close
    // them a second time.
    QCOMPARE(first.closes, 1);
    other.setChannelId(0);
    QCOMPARE(other.getChannelId(), 0);
    QVERIFY(other.getTitleText().isEmpty());
    QVERIFY(other.titleWidget()->titleText().isEmpty());
}

void TestVideoSubWin::repliesForOtherHandlesAreIgnored()
{
    TestVideoWindow window;
    // With no request running the handle is 0, so the replies sent below with handle 0 match and
    // the one with 4711 does not.
    QCOMPARE(window.pendingRequestHandle(), 0L);
    // A reply for another request: dropped, the event counts as handled.
    auto *other = new ParlexGetAudioEncodeAbilityResponseMessage;
    // The dropped reply says true, so accepting it by mistake would change isTalkSupported() and
    // fail the check.
    other->ability_value = true;
    ZRPAsyncMessageRecvEvent mismatch(other, 0, 4711);
    QVERIFY(QCoreApplication::sendEvent(&window, &mismatch));
    QVERIFY(!window.isTalkSupported());
    // The awaited reply without a response: dropped.
    ZRPAsyncMessageRecvEvent empty(nullptr, -1, 0);
    QVERIFY(QCoreApplication::sendEvent(&window, &empty));
    QVERIFY(!window.isTalkSupported());
    // A reply of another class: nothing changes.
    ZRPAsyncMessageRecvEvent wrongKind(new ParlexGetVideoEncodeParamResponseMessage, 0, 0);
    QCoreApplication::sendEvent(&window, &wrongKind);
    QVERIFY(!window.isTalkSupported());
    auto *ability = new ParlexGetAudioEncodeAbilityResponseMessage;
    ability->ability_value = true;
    ZRPAsyncMessageRecvEvent reply(ability, 0, 0);
    QCoreApplication::sendEvent(&window, &reply);
    QVERIFY(window.isTalkSupported());
}

void TestVideoSubWin::styleFollowsSelectionAndLayout()
{
    TestVideoWindow window;
    QCOMPARE(window.getPlayRect()->stated(), QStringLiteral("unSelected"));
    window.setSelected(true);
    QCOMPARE(window.getPlayRect()->stated(), QStringLiteral("selected"));
    window.setPlayState(3);
    // Deselecting a playing window leaves its frame at selected for now; the frame turns to
    // playing once the layout mode is set to 6.
    window.setSelected(false);
    QCOMPARE(window.getPlayRect()->stated(), QStringLiteral("selected"));
    window.slot_setLayoutMode(6);
    QCOMPARE(window.getPlayRect()->stated(), QStringLiteral("playing"));
    QCOMPARE(window.getSplitMode(), 6);
    QSignalSpy stopSpy(&window, &VideoSubWin::stop);
    window.stopVideo();
    QCOMPARE(stopSpy.count(), 1);
    QCOMPARE(window.getPlayRect()->stated(), QStringLiteral("unSelected"));
    window.stopPlay(1, true);
    // Entry 0 of the spy belongs to stopVideo() above, so the request of stopPlay(1, true) is
    // entry 1.
    const auto param = stopSpy.at(1).first().value<PlayCtrlParam>();
    QVERIFY(param.clearState());
    QVERIFY(param.keep());
    QCOMPARE(param.kind, 1);
}

// Widgets need a QApplication, which this macro creates before the test object runs.
QTEST_MAIN(TestVideoSubWin)
#include "tst_videosubwin.moc"

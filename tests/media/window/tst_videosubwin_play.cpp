// A video window plays a platformd channel through the player manager into its native play
// rectangle, shows the playing state, and is stopped again. Runs under Xvfb; skipped without
// an X server.
#include "tests/media/window/TestVideoWindow.h"

#include "media/job/WorkThread.h"
#include "media/manager/Player.h"
#include "media/manager/PlayerManager.h"
#include "media/streaminfo/StreamInfoTextWidget.h"
#include "media/window/FormPlayRect.h"

#include "tests/media/MediaTestServer.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

class TestVideoSubWinPlay : public QObject
{
    Q_OBJECT

private:
    MediaTestServer server;

    PlayerCommand startCommand(TestVideoWindow &window)
    {
        PlayerCommand play;
        play.setCommandType(COMMAND_TYPE_PLAY_START);
        play.setWindow(&window);
        play.setShowWindow(window.getPlayRect());
        play.setWindowHandle(window.getPlayRectWndHandle());
        const QRect area = VideoSubWin::playAreaRect(&window);
        play.setRect(area.x(), area.y(), area.width(), area.height());
        play.setMediaPath(server.url(2, 0));
        return play;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run under Xvfb)");
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
    }

    void playsAndStops()
    {
        TestVideoWindow window;
        window.setWinId(1);
        window.resize(322, 242);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.initForm();
        const int jobsBefore = WorkThread::getPlayStatistics().openJobs;
        PlayerManager *manager = PlayerManager::instance();
        QCOMPARE(manager->setControlPlayer({startCommand(window)}), 0);
        Player *player = manager->playerOf(&window);
        QVERIFY(player);
        QTRY_COMPARE_WITH_TIMEOUT(window.getPlayState(), 3, 20000);
        QCOMPARE(window.getPlayRect()->stated(), QStringLiteral("playing"));
        QVERIFY(!window.getPlayRect()->playUpdatesEnabled());
        QVERIFY(window.errorLabel()->isHidden());

        // The pictures reach the play rectangle's native window.
        const WId wid = window.getPlayRect()->winId();
        auto showsPicture = [&] {
            const QImage shot = QGuiApplication::primaryScreen()->grabWindow(wid).toImage();
            return !shot.isNull() && qGray(shot.pixel(shot.width() / 2, shot.height() / 2)) > 12;
        };
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(), 20000);
        // The statistics of the job arrive as state 6 without changing the state.
        QTRY_VERIFY_WITH_TIMEOUT(window.getVideoWidth() == 640, 20000);
        QCOMPARE(window.getPlayState(), 3);

        // A second play of the running window is ignored.
        QCOMPARE(manager->setControlPlayer({startCommand(window)}), 0);
        QCOMPARE(manager->playerOf(&window), player);
        QCOMPARE(WorkThread::getPlayStatistics().openJobs, jobsBefore + 1);

        // The stream information asks the platform without waiting for it on this thread.
        window.setStreamInfoShown(true);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.updateStreamInfo(2);
        QVERIFY(window.streamInfoWidget()->isVisible());
        QTest::qWait(200);

        // The factory's stop: the player is freed, the job ends, the window is stopped.
        PlayerCommand stop;
        stop.setCommandType(COMMAND_TYPE_PLAY_STOP);
        stop.setWindow(&window);
        QCOMPARE(manager->setControlPlayer({stop}), 0);
        QVERIFY(!manager->playerOf(&window));
        QVERIFY(window.refreshPlayStatus(1, 0));
        QCOMPARE(window.getPlayState(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(WorkThread::getPlayStatistics().openJobs, jobsBefore, 10000);
        // Whatever the ended job still posted is dropped by the stopped window.
        QTest::qWait(300);
        QCOMPARE(window.getPlayState(), 1);
        QVERIFY(window.errorLabel()->isHidden());
        QCOMPARE(window.getPlayRect()->stated(), QStringLiteral("unSelected"));
    }
};

QTEST_MAIN(TestVideoSubWinPlay)
#include "tst_videosubwin_play.moc"

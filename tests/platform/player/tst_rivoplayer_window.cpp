/*
 * Feeds synthetic frames to a player port that draws into a real X11 window, then grabs that
 * window from the screen and judges the pixels. initTestCase loads the player functions and the
 * clip the ordinary-port tests share; each test then opens its own port, starts play on a window
 * id, hands over frames and closes the port. Drawing is not finished when inputAVFrame returns as
 * far as the tests assume, so results are polled with a timeout. One test destroys the window
 * first and judges progress by the port's time stamp instead.
 */
#include "tests/platform/player/RivoPlayerTestApi.h"

#include "platform/mediasynth/MediaSynthLibrary.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

// Drawing into a native X11 window; runs under Xvfb and is skipped without an X server.
class TestRivoPlayerWindow : public QObject
{
    Q_OBJECT

private:
    RivoPlayerTestApi api;
    std::shared_ptr<const MediaSynthClip> clip;

    static bool isDark(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 12; }

private slots:
    void initTestCase()
    {
        // QSKIP inside initTestCase skips every test of the class, so none of them hands a non-X11
        // window id to the player.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run under Xvfb)");
        QVERIFY(api.load());
        clip = MediaSynthLibrary::instance().clip(QStringLiteral("Lobby"), 3);
        QVERIFY(clip);
    }

    void drawsIntoWindow_data()
    {
        QTest::addColumn<bool>("stretch");
        QTest::newRow("stretched") << true;
        QTest::newRow("aspect kept") << false;
    }

    void drawsIntoWindow()
    {
        QFETCH(bool, stretch);
        // A tall window: with the aspect ratio kept, black bars stay above and below the picture.
        QWidget window;
        // The widget needs an X window of its own for winId() to name a surface the player can
        // draw on. The other attributes keep Qt from painting a background over the player's
        // picture.
        window.setAttribute(Qt::WA_NativeWindow);
        window.setAttribute(Qt::WA_PaintOnScreen);
        window.setAttribute(Qt::WA_NoSystemBackground);
        window.setAttribute(Qt::WA_OpaquePaintEvent);
        window.setAutoFillBackground(false);
        window.setFixedSize(300, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const WId wid = window.winId();

        int32_t port = 0;
        QCOMPARE(api.openStream(&port, 0, 0, RIVO_OPEN_NORMAL), RIVO_OK);
        QCOMPARE(api.setStretchMode(port, stretch), RIVO_OK);
        // The window id travels as two 32-bit halves, low half first. X11 ids fit into 32 bits, so
        // the high half is 0 here.
        QCOMPARE(api.play(port, static_cast<uint32_t>(wid & 0xFFFFFFFFu),
                          static_cast<uint32_t>(quint64(wid) >> 32)),
                 RIVO_OK);
        MediaSynthStream stream(clip, Q_INT64_C(1700000000000000));
        for (int i = 0; i < 25; ++i) {
            const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(stream.next());
            QCOMPARE(api.inputAVFrame(port, &frame), RIVO_OK);
        }
        QImage shot;
        // Each poll lets Qt handle pending window events and takes a fresh grab. The last grab
        // stays in shot for the bar check below, so a missing or still black picture must return
        // false here.
        auto grab = [&]() {
            QCoreApplication::processEvents();
            shot = QGuiApplication::primaryScreen()->grabWindow(wid).toImage();
            return shot.width() == 300 && !isDark(shot, 150, 250);
        };
        QTRY_VERIFY_WITH_TIMEOUT(grab(), 20000);
        // Centre shows the picture; the top edge is a black bar only when the aspect ratio is kept.
        QCOMPARE(isDark(shot, 150, 5) && isDark(shot, 20, 5) && isDark(shot, 280, 5), !stretch);

        QCOMPARE(api.stop(port), RIVO_OK);
        QCOMPARE(api.closeStream(port), RIVO_OK);
    }

    void fisheyePortDrawsTheCorrectedPicture()
    {
        const auto fisheyeClip = MediaSynthLibrary::instance().clip(
                QStringLiteral("Lobby fisheye"), 2, MediaSynthClip::Lens::Fisheye);
        QVERIFY(fisheyeClip);
        const auto showMode = RivoPlayerLoader::resolve<RivoFn_PortInt>(
                "Player_SetFisheyeCeilingDesktopShowMode");
        QVERIFY(showMode);
        // A window of the panorama's own size: the picture is drawn one to one.
        QWidget window;
        window.setAttribute(Qt::WA_NativeWindow);
        window.setAttribute(Qt::WA_PaintOnScreen);
        window.setAttribute(Qt::WA_NoSystemBackground);
        window.setAttribute(Qt::WA_OpaquePaintEvent);
        window.setAutoFillBackground(false);
        window.setFixedSize(640, 124);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const WId wid = window.winId();

        int32_t port = 0;
        QCOMPARE(api.openStream(&port, 0, 0, RIVO_OPEN_FISHEYE), RIVO_OK);
        QCOMPARE(showMode(port, RIVO_FISHEYE_SHOW_PANORAMA_360), RIVO_OK);
        QCOMPARE(api.play(port, static_cast<uint32_t>(wid & 0xFFFFFFFFu),
                          static_cast<uint32_t>(quint64(wid) >> 32)),
                 RIVO_OK);
        MediaSynthStream stream(fisheyeClip, Q_INT64_C(1700000000000000));
        for (int i = 0; i < 10; ++i) {
            const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(stream.next());
            QCOMPARE(api.inputAVFrame(port, &frame), RIVO_OK);
        }
        // The brightest pixel near a point of the window.
        auto brightestNear = [&](int cx, int cy) {
            QCoreApplication::processEvents();
            // A grab of another width skips the loops and yields 0, so a polling caller simply
            // tries again. The 5 by 5 search forgives a mark landing up to two pixels off. In the
            // 640 pixel wide panorama, 90 degrees lies at 640 * 90 / 360 = 160.
            const QImage shot = QGuiApplication::primaryScreen()->grabWindow(wid).toImage();
            int best = 0;
            for (int y = cy - 2; y <= cy + 2 && shot.width() == 640; ++y)
                for (int x = cx - 2; x <= cx + 2; ++x)
                    best = std::max(best, qGray(shot.pixel(x, y)));
            return best;
        };
        // The mark 60 degrees off the axis at 90 degrees round the circle.
        QTRY_VERIFY_WITH_TIMEOUT(brightestNear(160, 53) > 150, 20000);
        // Paused, a new show mode redraws the still picture: one view, looking at the mark
        // 60 degrees off the axis at 0 degrees, which lands in the middle.
        QCOMPARE(api.pause(port, 1), RIVO_OK);
        // The middle must be dim in the panorama; otherwise the bright mark expected there after
        // the mode change would prove nothing.
        QVERIFY(brightestNear(320, 62) < 150);
        QCOMPARE(showMode(port, RIVO_FISHEYE_SHOW_ONE_VIEW), RIVO_OK);
        QTRY_VERIFY_WITH_TIMEOUT(brightestNear(320, 62) > 150, 20000);
        QCOMPARE(api.stop(port), RIVO_OK);
        QCOMPARE(api.closeStream(port), RIVO_OK);
    }

    void windowDestroyedWhilePlaying()
    {
        int32_t port = 0;
        QCOMPARE(api.openStream(&port, 0, 0, RIVO_OPEN_NORMAL), RIVO_OK);
        WId wid = 0;
        {
            // This scope ends the widget's life, and with it the X window, after play has accepted
            // the id but before the first frame is handed over.
            QWidget window;
            window.setAttribute(Qt::WA_NativeWindow);
            window.resize(200, 150);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            wid = window.winId();
            QCOMPARE(api.play(port, static_cast<uint32_t>(wid), 0), RIVO_OK);
        }
        MediaSynthStream stream(clip, 0);
        for (int i = 0; i < 10; ++i) {
            const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(stream.next());
            QCOMPARE(api.inputAVFrame(port, &frame), RIVO_OK);
        }
        int64_t ts = -1;
        // The comma expression refreshes ts on each poll before comparing it. Ten frames from 0,
        // 40000 apart, end at 9 * 40000 = 360000, so the port must get through all of them without
        // a window.
        QTRY_VERIFY_WITH_TIMEOUT((api.getCurrentTimeStamp(port, &ts), ts == 9 * 40000), 20000);
        // No stop comes first, so closeStream has to end a port that is still playing.
        QCOMPARE(api.closeStream(port), RIVO_OK);
    }
};

QTEST_MAIN(TestRivoPlayerWindow)
#include "tst_rivoplayer_window.moc"

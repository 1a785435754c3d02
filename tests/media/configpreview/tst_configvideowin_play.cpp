// Under Xvfb against platformd: a configuration preview plays a camera channel's stream 1 in
// its video window while the shape-drawing overlay lies over the picture; a polygon drawn on
// the overlay with the mouse reads back in percent of the video. Without a compositing
// manager the overlay is cut to its shapes: a polygon drawn by pressing on the video shows on
// the screen over the playing picture, which stays visible inside it, also after the window
// holding the preview raised itself. Skipped without an X server.
#include "media/MediaInstall.h"
#include "media/configpreview/DevConfigVideoSubWin.h"
#include "media/configpreview/DrawTransParentRect.h"
#include "media/configpreview/OverlayCompositing.h"
#include "media/configpreview/SensorVideoWin.h"
#include "media/factory/VideoSubWinFactory.h"

#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

class TestConfigVideoWinPlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void playsUnderADrawableOverlay();
    void drawnShapeShowsOverThePlayingVideo();

private:
    int onlineChannel() const;
    // A 700 x 460 page holding a preview of an online channel, shown and playing stretched,
    // with an empty polygon overlay; null on failure (the test has failed then).
    DevConfigVideoSubWin *startPreview(QWidget &page, SensorVideoWin *&preview);

    PlatformdFixture m_pd;
};

void TestConfigVideoWinPlay::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under Xvfb)");
    ktInitResources();
    MediaInstall::install();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
}

int TestConfigVideoWinPlay::onlineChannel() const
{
    const auto channels = ZrpClient::instance()->getChannelMap();
    for (auto it = channels.cbegin(); it != channels.cend(); ++it) {
        const ParlexChannel *channel = ZrpClient::instance()->getChannelById(it.key());
        if (channel && channel->get_channel_state() == 1)
            return it.key();
    }
    return 0;
}

DevConfigVideoSubWin *TestConfigVideoWinPlay::startPreview(QWidget &page, SensorVideoWin *&preview)
{
    const int channelId = onlineChannel();
    if (channelId <= 0) {
        qWarning("no online channel");
        return nullptr;
    }
    page.resize(700, 460);
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(30, 30, 30, 30);
    preview = new SensorVideoWin(&page);
    layout->addWidget(preview);
    preview->createDrawOverlay(true);
    preview->setDrawMode(104);
    preview->setMaxShapeCount(4);
    preview->setMaxPointCount(8);
    preview->clearRegion(true);
    preview->setChannelId(channelId);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return nullptr;
    auto *win = qobject_cast<DevConfigVideoSubWin *>(preview->factory()->getSubWin(1));
    if (!win)
        return nullptr;
    preview->playStream(1);
    if (!QTest::qWaitFor([win] { return win->getPlayState() == 3; }, 20000) ||
        win->getChannelId() != channelId) {
        qWarning("the preview does not play channel %d", channelId);
        return nullptr;
    }
    QTest::qWait(500);
    preview->setVideoStretch(1, true);
    return win;
}

void TestConfigVideoWinPlay::playsUnderADrawableOverlay()
{
    QWidget page;
    SensorVideoWin *preview = nullptr;
    DevConfigVideoSubWin *win = startPreview(page, preview);
    QVERIFY(win);
    QVERIFY(win->isStretched());

    auto *overlay = qobject_cast<DrawTransParentRect *>(win->overlay());
    QVERIFY(overlay);
    QTRY_VERIFY(overlay->isVisible());
    QVERIFY(overlay->isWindow());
    QCOMPARE(overlay->geometry(), QRect(win->mapToGlobal(QPoint(0, 0)), win->size()));

    // A triangle: three clicks and a right click, on the overlay over the playing video.
    const QSize size = overlay->size();
    const QPoint corners[] = {{size.width() / 4, size.height() / 4},
                              {size.width() * 3 / 4, size.height() / 4},
                              {size.width() * 3 / 4, size.height() * 3 / 4}};
    for (const QPoint &corner : corners) {
        QTest::mousePress(overlay, Qt::LeftButton, Qt::NoModifier, corner);
        QTest::mouseRelease(overlay, Qt::LeftButton, Qt::NoModifier, corner);
    }
    QTest::mouseMove(overlay, QPoint(size.width() / 2, size.height() - 5));
    QTest::mouseClick(overlay, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));

    std::vector<QPolygonF> polygons;
    preview->getPolygons(polygons);
    QCOMPARE(polygons.size(), size_t(1));
    QCOMPARE(polygons[0].size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QPointF expected(100.0 * corners[i].x() / size.width(),
                               100.0 * corners[i].y() / size.height());
        QVERIFY2(std::fabs(polygons[0][i].x() - expected.x()) < 1e-3 &&
                         std::fabs(polygons[0][i].y() - expected.y()) < 1e-3,
                 qPrintable(
                         QStringLiteral("%1,%2").arg(polygons[0][i].x()).arg(polygons[0][i].y())));
    }
    // The video goes on under the overlay.
    QCOMPARE(win->getPlayState(), 3);
    // KT_SCREENSHOT names a file for a picture of the screen at this point (to look at it).
    const QString shot = qEnvironmentVariable("KT_SCREENSHOT");
    if (!shot.isEmpty()) {
        QTest::qWait(1500);
        if (QScreen *screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(shot);
    }

    // A tab switch stops the preview and hides the overlay.
    preview->stopVideo();
    preview->hide();
    QVERIFY(!overlay->isVisible());
    QTRY_COMPARE(win->getPlayState(), 1);
}

void TestConfigVideoWinPlay::drawnShapeShowsOverThePlayingVideo()
{
    QWidget page;
    SensorVideoWin *preview = nullptr;
    DevConfigVideoSubWin *win = startPreview(page, preview);
    QVERIFY(win);
    auto *overlay = qobject_cast<DrawTransParentRect *>(win->overlay());
    QVERIFY(overlay);
    QTRY_VERIFY(overlay->isVisible());
    QCOMPARE(overlay->cutToShapes(), !OverlayCompositing::windowsBlend());
    if (!overlay->cutToShapes())
        QSKIP("a compositing manager blends the overlay: nothing is cut");

    // A triangle drawn by pressing on the video: the overlay shows only its shapes and the
    // video window hands it the presses.
    const QSize size = win->size();
    const QPoint corners[] = {{size.width() / 4, size.height() / 4},
                              {size.width() * 3 / 4, size.height() / 4},
                              {size.width() / 2, size.height() * 3 / 4}};
    const auto pressOnVideo = [win](Qt::MouseButton button, QPoint at) {
        QWidget *target = win->childAt(at);
        if (!target)
            target = win;
        const QPoint local = target->mapFrom(win, at);
        QTest::mousePress(target, button, Qt::NoModifier, local);
        QTest::mouseRelease(target, button, Qt::NoModifier, local);
    };
    for (const QPoint &corner : corners)
        pressOnVideo(Qt::LeftButton, corner);
    pressOnVideo(Qt::RightButton, QPoint(10, 10));
    std::vector<QPolygonF> polygons;
    preview->getPolygons(polygons);
    QCOMPARE(polygons.size(), size_t(1));
    QCOMPARE(polygons[0].size(), 3);

    // The window holding the preview raises itself (as the main window does when it takes the
    // focus): the overlay comes back over it.
    page.raise();
    page.activateWindow();
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QImage drawn = overlay->grab().toImage();
    // The middle of the top edge: on the screen as the overlay paints it, solid.
    const QPoint edge(size.width() / 2, size.height() / 4);
    QCOMPARE(qAlpha(drawn.pixel(edge)), 255);
    // Inside the triangle the video shows, not the overlay's dark fill.
    const QPoint inside(size.width() / 2, size.height() * 5 / 12);
    QVERIFY(!overlay->mask().contains(inside));
    // The screen is read until the window system has put everything in place.
    QImage shown;
    const auto settled = [&] {
        shown = screen->grabWindow(0).toImage();
        return QColor(shown.pixel(overlay->mapToGlobal(edge))).rgb() ==
                QColor(drawn.pixel(edge)).rgb() &&
                QColor(shown.pixel(overlay->mapToGlobal(inside))).value() > 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
    const QString shot = qEnvironmentVariable("KT_SCREENSHOT");
    if (!shot.isEmpty())
        shown.save(shot);
    QCOMPARE(QColor(shown.pixel(overlay->mapToGlobal(edge))).rgb(),
             QColor(drawn.pixel(edge)).rgb());
    QVERIFY(QColor(shown.pixel(overlay->mapToGlobal(inside))).value() > 0);
    preview->stopVideo();
}

QTEST_MAIN(TestConfigVideoWinPlay)
#include "tst_configvideowin_play.moc"

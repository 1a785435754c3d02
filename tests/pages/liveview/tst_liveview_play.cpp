// The live-view page under Xvfb against platformd: a camera double-clicked in the device tree
// plays in the grid; its stream ended with a retryable code plays again by itself, ended
// with a final code the error stays. Skipped without an X server.

#include "pages/liveview/LiveViewInstall.h"
#include "pages/liveview/LiveViewWidget.h"

#include "media/MediaInstall.h"
#include "media/factory/VideoSubWinFactory.h"
#include "media/grid/FormPlayer.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/liveview/DeviceWidget.h"
#include "media/liveview/LiveViewVideoSubWin.h"
#include "media/toolbox/KtToolBox.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/tree/KtTreeView.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QtTest>

// One long test follows a single camera through playing, a retryable end and a final end; each
// stage starts from the state the one before has left.
class TestLiveViewPlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void doubleClickPlaysAndReconnects();

private:
    LiveViewVideoSubWin *windowOf(LiveViewWidget &page, int channelId);
    bool endStream(const QString &channelUid, int code);

    PlatformdFixture m_pd;
};

void TestLiveViewPlay::initTestCase()
{
    // A skip in initTestCase skips the whole test class, so neither the platform nor a page is
    // started without an X server.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under Xvfb)");
    ktInitResources();
    MediaInstall::install();
    LiveViewInstall::install();
    PlatformdFixture::Options options;
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
}

// Looks the window up by channel among the factory's windows and returns null while there is none,
// so the caller can poll with it. The entries are guarded pointers, and windows already deleted
// are passed over.
LiveViewVideoSubWin *TestLiveViewPlay::windowOf(LiveViewWidget &page, int channelId)
{
    VideoSubWinFactory *factory = page.videoPlayer()->player()->factory();
    for (const QPointer<VideoSubWin> &win : factory->subWins())
        if (win && win->getChannelId() == channelId)
            return qobject_cast<LiveViewVideoSubWin *>(win.data());
    return nullptr;
}

// Asks the platform to end the stream with a given code. The result is true only if the event went
// to at least one receiver, so an event that reached nobody fails at once and not in a later
// timeout.
bool TestLiveViewPlay::endStream(const QString &channelUid, int code)
{
    const QJsonObject answer = m_pd.control({{QStringLiteral("cmd"), QStringLiteral("streamEvent")},
                                             {QStringLiteral("channelUid"), channelUid},
                                             {QStringLiteral("code"), code},
                                             {QStringLiteral("end"), true}});
    return answer.value(QStringLiteral("ok")).toBool() &&
            answer.value(QStringLiteral("sent")).toInt() > 0;
}

void TestLiveViewPlay::doubleClickPlaysAndReconnects()
{
    LiveViewWidget page;
    page.resize(1100, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The first show is completed later by the event loop, so the page is polled before its tree
    // is used.
    QTRY_VERIFY_WITH_TIMEOUT(!page.isFirstShowPending(), 5000);
    DeviceWidget *tree = page.toolBox()->getDeviceWidget();
    QVERIFY(tree);
    QTRY_VERIFY_WITH_TIMEOUT(!tree->treeView()->isEmpty(), 5000);

    // An online single camera from the tree.
    QVector<Node> nodes;
    tree->getAllItemData(nodes);
    Node camera;
    for (const Node &node : qAsConst(nodes)) {
        const auto *channel = static_cast<const ParlexChannel *>(node.record);
        // The record is read as a channel only after the type and count have matched; the order of
        // these conditions matters, as other nodes may carry a different record or none.
        if (node.type == 1 && node.count <= 1 && channel && channel->get_channel_state() == 1) {
            camera = node;
            break;
        }
    }
    // If no camera matched, the default node is still there and its record is null.
    QVERIFY(camera.record);
    const auto *channel = static_cast<const ParlexChannel *>(camera.record);
    const int channelId = channel->get_id();
    const QString channelUid = QString::fromStdString(channel->get_channel_uid());
    // The slot is called directly with the node, so the test does not depend on where the row is
    // on the screen.
    tree->slot_treeItemDoubleClicked(camera);
    QTRY_VERIFY_WITH_TIMEOUT(windowOf(page, channelId), 10000);
    // The guarded pointer becomes null if the window is deleted while the waits below run the
    // event loop.
    QPointer<LiveViewVideoSubWin> win = windowOf(page, channelId);
    QTRY_COMPARE_WITH_TIMEOUT(win->getPlayState(), 3, 20000);

    // A retryable end: stopped, then played again by the reconnect timer.
    QVERIFY(endStream(channelUid, -7006));
    QTRY_COMPARE_WITH_TIMEOUT(win->lastErrorCode(), -7006, 10000);
    QVERIFY(win);
    // By the time the error is seen, the reconnect may be waiting, under way or already done, so
    // any of the three is accepted. The next wait then requires state 3.
    QVERIFY(win->reconnectTimer()->isActive() || win->getPlayState() == 2 ||
            win->getPlayState() == 3);
    QTRY_COMPARE_WITH_TIMEOUT(win->getPlayState(), 3, 30000);

    // A final end: the error stays and nothing reconnects.
    QVERIFY(endStream(channelUid, -7003));
    QTRY_COMPARE_WITH_TIMEOUT(win->lastErrorCode(), -7003, 10000);
    QVERIFY(win->getPlayState() == 0 || win->getPlayState() == 4);
    QVERIFY(!win->reconnectTimer()->isActive());
    // Waits one second longer than the reconnect interval. An inactive timer alone would not show
    // that nothing starts it a little later.
    QTest::qWait(LiveViewVideoSubWin::ReconnectMs + 1000);
    QVERIFY(win->getPlayState() == 0 || win->getPlayState() == 4);
    QCOMPARE(win->lastErrorCode(), -7003);
    // The final error stops the automatic retry, but the source still counts as playable.
    QVERIFY(win->isPlayable(win->getPlaySource()));
    page.doBeforeClose();
}

QTEST_MAIN(TestLiveViewPlay)
#include "tst_liveview_play.moc"

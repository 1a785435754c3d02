// The map page's full screen on a real X server: the map area (the map view and the video
// windows beside it) becomes a window of its own and comes back, and the native windows beside
// the map (the video windows, which the player draws into) stay above it, as they are in the
// page's own order. The dialogs over the map (the map's video window) belong to the window the
// map shows in, so a window manager keeps them above the full-screen map.

#include "gis/maptools/FunctionToolWidget.h"
#include "gis/page/GisMapPageBase.h"
#include "gis/tree/GisAddNewMapDialog.h"
#include "gis/video/MapAlarmVideoWidget.h"
#include "gis/view/GisMapGraphWidget.h"
#include "tests/gis/FakeGisPort.h"
#include "tests/gis/GisTestCache.h"
#include "tests/gis/MapPageTests.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

/// The children of a native window from the bottom of the stack to the top.
QVector<quint32> stackedChildren(WId parent)
{
    QVector<quint32> order;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return order;
    }
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(
            connection, xcb_query_tree(connection, static_cast<xcb_window_t>(parent)), nullptr);
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            order.append(children[i]);
        std::free(tree);
    }
    xcb_disconnect(connection);
    return order;
}

/// The window a window is a transient of, as the window manager reads it; 0 for none.
quint32 transientFor(WId window)
{
    quint32 owner = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return owner;
    }
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, static_cast<xcb_window_t>(window),
                             XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
    if (reply) {
        if (xcb_get_property_value_length(reply) >= int(sizeof(xcb_window_t)))
            owner = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
        std::free(reply);
    }
    xcb_disconnect(connection);
    return owner;
}

// A map page over the world map, shown.
struct ShownMapPage
{
    ShownMapPage()
    {
        port.maps = {gis_test::FakeGisPort::worldMap()};
        gis_test::resetClient();
        gis_test::signIn(1, 1);
        page = std::make_unique<GisMapPageBase>();
        page->resize(1200, 800);
        page->show();
    }
    gis_test::FakeGisPort port;
    std::unique_ptr<GisMapPageBase> page;
};

} // namespace

class TestGisFullScreenX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void videoWindowsStayAboveTheMapAfterFullScreen();
    void dialogsOverTheMapFollowItToFullScreen();

private:
    QTemporaryDir m_dir;
};

void TestGisFullScreenX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    gis_test::installMapPages(m_dir);
}

void TestGisFullScreenX11::cleanupTestCase()
{
    gis_test::resetMapFolders();
}

void TestGisFullScreenX11::videoWindowsStayAboveTheMapAfterFullScreen()
{
    ShownMapPage shown;
    GisMapPageBase &page = *shown.page;
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // A native window beside the map, as a video window is.
    auto *beside = new QWidget(page.mapContainer());
    beside->setAttribute(Qt::WA_NativeWindow);
    beside->setGeometry(20, 20, 200, 120);
    beside->show();
    beside->raise();
    QTRY_VERIFY(beside->isVisible());

    page.slotToolMenuClicked(FunctionToolWidget::FullScreen);
    // The map and the windows beside it go full screen together.
    QWidget *container = page.mapContainer();
    QVERIFY(container->isWindow());
    QVERIFY(QTest::qWaitForWindowExposed(container));
    // The whole screen, also where no window manager sizes it.
    QTRY_COMPARE(container->geometry(), container->screen()->geometry());
    QCOMPARE(beside->parentWidget(), container);
    QTRY_VERIFY(beside->isVisible());
    page.slotToolMenuClicked(FunctionToolWidget::FullScreen);
    QVERIFY(!container->isWindow());
    QCOMPARE(container->parentWidget(), &page);
    QCOMPARE(page.mapView()->parentWidget(), container);
    QCoreApplication::processEvents();

    const QVector<quint32> order = stackedChildren(page.mapContainer()->winId());
    const int besideAt = order.indexOf(static_cast<quint32>(beside->winId()));
    QVERIFY(besideAt >= 0);
    // The view may have come back with a native window of its own or none; with one, it lies
    // below the window beside it.
    const WId view = page.mapView()->internalWinId();
    if (view)
        QVERIFY2(order.indexOf(static_cast<quint32>(view)) < besideAt,
                 "the map view's window lies over the video window");
}

void TestGisFullScreenX11::dialogsOverTheMapFollowItToFullScreen()
{
    ShownMapPage shown;
    GisMapPageBase &page = *shown.page;
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QWidget *video = page.alarmVideo();
    const auto ownerOf = [video] { return transientFor(video->winId()); };
    // Open over the page: the page's window holds it.
    video->show();
    QVERIFY(QTest::qWaitForWindowExposed(video));
    QTRY_COMPARE(ownerOf(), quint32(page.window()->winId()));
    // The map goes full screen: so does the window open over it, and one opened there.
    page.slotToolMenuClicked(FunctionToolWidget::FullScreen);
    QWidget *container = page.mapContainer();
    QVERIFY(QTest::qWaitForWindowExposed(container));
    QTRY_COMPARE(ownerOf(), quint32(container->winId()));
    QVERIFY(video->isVisible());
    video->hide();
    video->show();
    QCoreApplication::processEvents();
    QTRY_COMPARE(ownerOf(), quint32(container->winId()));
    // So does every dialog of the page, such as the add-map dialog of the map's context menu.
    QWidget *addMap = page.addMapDialog();
    addMap->show();
    QTRY_COMPARE(transientFor(addMap->winId()), quint32(container->winId()));
    addMap->hide();
    // Back in the page, back to its window.
    page.slotToolMenuClicked(FunctionToolWidget::FullScreen);
    QTRY_COMPARE(ownerOf(), quint32(page.window()->winId()));
    video->hide();
}

QTEST_MAIN(TestGisFullScreenX11)
#include "tst_gis_fullscreen_x11.moc"

// The map's live video window (kind 7): its short menu, the entries that depend on the play
// state and on the settings, one connection per entry however often the menu opens, and close
// asking the factory to stop and close the window once.

#include "gis/video/MapLiveVideoSubWin.h"

#include "app/settings/AppConfigHelper.h"
#include "media/factory/VideoSubWinCreators.h"
#include "resources/KtResources.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

class TestGisLiveWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    void menuOfAStoppedWindow();
    void closeStopsAndClosesOnce();
    void closeAllStopsTheLivePlayers();
    void hardwareSettingIsReadAtEachOpening();
};

void TestGisLiveWindow::menuOfAStoppedWindow()
{
    MapLiveVideoSubWin win;
    QMenu *menu = win.mapMenu();
    QVERIFY(menu);
    const QList<QAction *> actions = menu->actions();
    // close, close all, separator, ratio submenu, restore, hardware acceleration
    QCOMPARE(actions.size(), 6);
    QCOMPARE(actions.at(0), win.closeAction());
    QCOMPARE(actions.at(1), win.closeAllAction());
    QVERIFY(actions.at(2)->isSeparator());
    QCOMPARE(actions.at(3)->menu(), win.ratioMenu());
    QVERIFY(win.closeAction()->isEnabled());
    QVERIFY(win.closeAllAction()->isEnabled());
    QVERIFY(!win.ratioMenu()->isEnabled());
    QVERIFY(!win.restoreAction()->isEnabled());
    QVERIFY(!win.hardwareAction()->isEnabled());
    QCOMPARE(win.mapMenu(), menu); // built once, brought up to date
    QCOMPARE(menu->actions().size(), 6);
}

void TestGisLiveWindow::closeStopsAndClosesOnce()
{
    MapLiveVideoSubWin win;
    win.mapMenu();
    win.mapMenu();
    QSignalSpy stop(&win, &VideoSubWin::stop);
    QSignalSpy close(&win, QOverload<int>::of(&VideoSubWin::close));
    win.closeAction()->trigger();
    QCOMPARE(stop.count(), 1);
    QCOMPARE(close.count(), 1);
    QCOMPARE(stop.first().at(0).value<PlayCtrlParam>().winId, win.getWinId());
}

void TestGisLiveWindow::closeAllStopsTheLivePlayers()
{
    MapLiveVideoSubWin win;
    win.mapMenu();
    win.mapMenu();
    QSignalSpy stopAll(&win, &VideoSubWin::stopAllPlayerVideo);
    QSignalSpy closeAll(&win, &VideoSubWin::closeAll);
    win.closeAllAction()->trigger();
    QCOMPARE(stopAll.count(), 1);
    QCOMPARE(stopAll.first().at(0).value<PlayerType>(), PlayerTypeLive);
    QCOMPARE(closeAll.count(), 1);
}

void TestGisLiveWindow::hardwareSettingIsReadAtEachOpening()
{
    MapLiveVideoSubWin win;
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.HardwareAcceleration = false;
    AppConfigHelper::instance()->setLoginConfig(login);
    win.mapMenu();
    QVERIFY(!win.hardwareAction()->isChecked());
    login.HardwareAcceleration = true;
    AppConfigHelper::instance()->setLoginConfig(login);
    win.mapMenu();
    QVERIFY(win.hardwareAction()->isChecked());
}

QTEST_MAIN(TestGisLiveWindow)
#include "tst_gis_livewindow.moc"

// The layout bar and its container: button enabling by the windows the grid reported, the
// loop button, saving a layout, and full screen through the container.
#include "tests/common/EscapeChecks.h"
#include "tests/media/factory/GridTestSupport.h"

#include "media/factory/VideoSubWinFactory.h"
#include "media/grid/FormPlayer.h"
#include "media/grid/MediaGridHooks.h"
#include "media/layoutbar/FormCtrlPlay.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/layouts/FormSaveLayout.h"

#include "widgets/layout/KtLayoutInfo.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Tests the layout bar, the container around bar and grid, and the form that asks for a layout
// name. The bar tests build a FormCtrlPlay alone and play the grid's part by calling its slots,
// then read button states and emitted signals. The container tests show a whole FormVideoPlayer
// with test windows, so a click or signal on the bar has to travel to the grid and back. Window
// type and channels are set up once, before the first test, and the hooks are reset after each
// one.
class TestFormVideoPlayer : public QObject
{
    Q_OBJECT

private:
    // Tells whether all layout buttons except the one for mode 12 are enabled. That one is
    // reported through twoEnabled, because it is enabled even before the grid has reported any
    // windows.
    static bool layoutButtonsEnabled(FormCtrlPlay &bar, bool *twoEnabled = nullptr)
    {
        bool all = true;
        for (const auto &entry : FormCtrlPlay::layoutButtons()) {
            QPushButton *b = bar.button(entry.first);
            if (entry.second == 12) {
                if (twoEnabled)
                    *twoEnabled = b->isEnabled();
                continue;
            }
            all = all && b->isEnabled();
        }
        return all;
    }

private slots:
    void initTestCase()
    {
        GridTestWindow::registerType();
        cacheTestChannels(40);
    }
    void cleanup() { MediaGridHooks::reset(); }

    void layoutButtonsFollowTheReportedWindows()
    {
        FormCtrlPlay bar;
        bar.initForm();
        bool two = false;
        QVERIFY(!layoutButtonsEnabled(bar, &two));
        QVERIFY(two);
        // The check above only proves that some button is disabled; this loop proves it for each
        // one except mode 12.
        for (const auto &entry : FormCtrlPlay::layoutButtons())
            QVERIFY(!bar.button(entry.first)->isEnabled() || entry.second == 12);
        bar.slot_setLayoutButtonEnabled(16);
        QVERIFY(layoutButtonsEnabled(bar));

        QSignalSpy chosen(&bar, &FormCtrlPlay::selectedLayoutMode);
        // Four windows are fewer than the 16 reported, so choosing them disables nothing.
        bar.slot_layout4();
        QVERIFY(layoutButtonsEnabled(bar));
        bar.slot_layout64(); // more windows than reported: disabled until the grid reports
        QVERIFY(!layoutButtonsEnabled(bar));
        QCOMPARE(chosen.count(), 2);
        // The signal carries the split mode, 8 for 64 windows, not the number of windows.
        QCOMPARE(chosen.at(1).at(0).toInt(), 8);
        bar.slot_setLayoutButtonEnabled(64);
        QVERIFY(layoutButtonsEnabled(bar));
    }

    void loopButtonOnlyWithATour()
    {
        FormCtrlPlay bar;
        bar.initForm();
        QPushButton *loop = bar.button(QStringLiteral("pushButton_loop"));
        QVERIFY(!loop->isEnabled());
        // A polling time of 0 counts as no tour, even though the first argument is true.
        bar.slot_showLoopButton(true, 0);
        QVERIFY(!loop->isEnabled());
        bar.slot_showLoopButton(true, 10);
        QVERIFY(loop->isEnabled());
        // The property names what the next click does: at stopcycle a click sends startScan(false)
        // and the property becomes startcycle.
        QCOMPARE(loop->property("stated").toString(), QStringLiteral("stopcycle"));
        QSignalSpy scan(&bar, &FormCtrlPlay::startScan);
        loop->click();
        QCOMPARE(scan.last().at(0).toBool(), false);
        QCOMPARE(loop->property("stated").toString(), QStringLiteral("startcycle"));
        loop->click();
        QCOMPARE(scan.last().at(0).toBool(), true);
    }

    void savingWithoutPairsReachesBarAndMessage()
    {
        int adds = 0;
        // The hook takes the place of the real adder: the comma expression counts the call and
        // then returns 0.
        MediaGridHooks::setLayoutAdder([&adds](KtLayoutInfo &) { return ++adds, 0; });
        FormVideoPlayer player;
        player.setFunctionWidget(GridTestWindow::Type);
        player.resize(800, 600);
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        QCOMPARE(player.player()->factory()->subWins().size(), 64);
        QSignalSpy barResult(player.ctrlBar(), &FormCtrlPlay::saveLayoutResult);
        // Nothing played through the bookkeeping: -10151 and nothing saved.
        emit player.ctrlBar()->saveCurrentLayout(QStringLiteral("Hall"));
        QCOMPARE(barResult.count(), 1);
        QCOMPARE(barResult.first().at(0).toInt(), -10151);
        // The save is turned down before the adder is reached, so the count stays 0.
        QCOMPARE(adds, 0);
    }

    void fullScreenThroughTheContainer()
    {
        FormVideoPlayer player;
        player.setFunctionWidget(GridTestWindow::Type);
        player.resize(800, 600);
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        QPushButton *full = player.ctrlBar()->button(QStringLiteral("pushButton_fullscreen"));
        // With this set, a click changes the grid's full-screen state and raises the container's
        // signal, but the grid stays a child of the container and never becomes a window of its
        // own.
        player.blockFullScreen(true);
        QSignalSpy toggled(&player, &FormVideoPlayer::fullScreen);
        full->click();
        QCOMPARE(toggled.count(), 1);
        QVERIFY(player.player()->isFullScreen());
        QVERIFY(player.player()->parentWidget() == &player);
        QVERIFY(!player.player()->isWindow());
        full->click();
        QVERIFY(!player.player()->isFullScreen());
    }

    void escapeLeavesTheGridsFullScreen()
    {
        // The grid itself a window over the screen: Escape in any of its video windows, which
        // take the keys there, leaves the full screen as the button does.
        FormVideoPlayer player;
        player.setFunctionWidget(GridTestWindow::Type);
        player.resize(800, 600);
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        FormPlayer *grid = player.player();
        QWidget *video = grid->factory()->subWins().value(1);
        QVERIFY(video);
        QPushButton *full = player.ctrlBar()->button(QStringLiteral("pushButton_fullscreen"));
        // The checker gets the video window that takes the key, a way to enter full screen and a
        // way to ask whether it is still on.
        EscapeChecks::checkEscapeLeavesFullScreen(
                video, [full] { full->click(); }, [grid] { return grid->isFullScreen(); });
        // After leaving, the grid must be back inside its container. The cast gives both sides the
        // same pointer type, which QCOMPARE needs.
        QCOMPARE(grid->parentWidget(), static_cast<QWidget *>(&player));
    }

    void saveFormAsksForAName()
    {
        FormSaveLayout form;
        QSignalSpy empty(&form, &FormSaveLayout::layoutNameIsNull);
        QSignalSpy save(&form, &FormSaveLayout::saveLayout);
        form.nameEdit()->setText(QStringLiteral("   "));
        form.saveButton()->click();
        // A name of blanks only counts as empty: the form reports it and asks for no save.
        QCOMPARE(empty.count(), 1);
        form.nameEdit()->setText(QStringLiteral(" Hall "));
        form.saveButton()->click();
        QCOMPARE(save.first().at(0).toString(), QStringLiteral("Hall"));
        form.slot_saveLayoutResult(-6);
        // The name is trimmed only in the signal; the field keeps its blanks. A failed save, here
        // -6, leaves the text for another try, and only the result 0 clears it.
        QCOMPARE(form.nameEdit()->text(), QStringLiteral(" Hall "));
        form.slot_saveLayoutResult(0);
        QVERIFY(form.nameEdit()->text().isEmpty());
    }
};

QTEST_MAIN(TestFormVideoPlayer)
#include "tst_formvideoplayer.moc"

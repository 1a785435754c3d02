// The playback video grid: the order in which its wiring delivers, the floating control bar's
// place on any screen, and the stop of every playback player before the page goes.
#include "pages/playback/grid/FormPlaybackVideoWidget.h"
#include "pages/playback/timeline/FormRecordResultList.h"

#include "media/grid/FormPlayer.h"
#include "media/playback/widgetCtrlPlay.h"
#include "serverlink/ZrpClient.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestPlaybackGrid : public QObject
{
    Q_OBJECT

private slots:
    // Takes a snapshot of both receivers while the signal is being delivered. The grid must
    // already have the new mode and the timeline must still have its old rows.
    void layoutReachesTheGridBeforeTheTimeline()
    {
        FormPlaybackVideoWidget page;
        page.recordResultList()->slot_blankLayoutSelected(0);
        QCOMPARE(page.recordResultList()->maxRows(), 1);
        // The value -1 stays if the lambda never runs, so a missing signal fails the comparison.
        int gridMode = -1;
        int timelineRows = -1;
        // Connected after the grid (1) and before the timeline (3).
        connect(&page, &FormPlaybackVideoWidget::selectedLayoutMode, &page, [&](int) {
            gridMode = page.player()->getSplitMode();
            timelineRows = page.recordResultList()->maxRows();
        });
        // A click on a disabled button does nothing, so the layout has to be enabled first.
        page.ctrlPlay()->slot_setLayoutButtonEnabled(16);
        page.ctrlPlay()->ui().pushButtonSixteenLayout->click();
        // Mode 6 is the split into sixteen windows, hence the 16 rows at the end.
        QCOMPARE(gridMode, 6);
        QCOMPARE(timelineRows, 1);
        QCOMPARE(page.recordResultList()->maxRows(), 16);
    }

    // The channel is registered with the client before the page is told of id 601. One bar at the
    // moment the grid gets its signal shows that the timeline was served first.
    void channelsReachTheTimelineBeforeTheGrid()
    {
        ParlexDevice device;
        device.set_id(60);
        ParlexChannel channel;
        channel.set_id(601);
        channel.set_channel_uid("CH60_1");
        ZrpClient::instance()->addDeviceToCurUser(device, {channel});
        FormPlaybackVideoWidget page;
        int barsWhenTheGridHeard = -1;
        connect(page.player(), &FormPlayer::addUsedChannel, &page, [&](QVector<int>) {
            barsWhenTheGridHeard = page.recordResultList()->shownBars().size();
        });
        emit page.addChannel({601});
        QCOMPARE(barsWhenTheGridHeard, 1);
        emit page.clearAllChannel();
        QVERIFY(page.recordResultList()->shownBars().isEmpty());
    }

    // The bar starts at the screen's left edge and ends at the height passed in: 1080 - 74 = 1006.
    // On the second screen it stays at 1006 although that screen is 1440 high.
    void floatingBar_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("first screen") << QRect(0, 0, 1920, 1080) << QRect(0, 1006, 1600, 74);
        QTest::newRow("second screen") << QRect(1920, 0, 2560, 1440) << QRect(1920, 1006, 1600, 74);
    }

    void floatingBar()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, expected);
        QCOMPARE(FormPlaybackVideoWidget::floatingBarGeometry(screen, 1600, 1080, 74), expected);
    }

    // Outside full screen a mouse position must not hide the control bar.
    void floatingBarOnlyInFullScreen()
    {
        FormPlaybackVideoWidget page;
        page.resize(1000, 800);
        page.show();
        QVERIFY(page.ctrlPlay()->isVisible());
        page.slot_sendMousePos(10); // not in full screen: nothing
        QVERIFY(page.ctrlPlay()->isVisible());
    }

    // The stop must be sent once, and its argument limits it to the playback type.
    void closingStopsThePlaybackPlayers()
    {
        FormPlaybackVideoWidget page;
        QSignalSpy stopAll(&page, &FormPlaybackVideoWidget::stopAllPlayerVideo);
        page.doBeforeClose();
        QCOMPARE(stopAll.count(), 1);
        QCOMPARE(stopAll.first().at(0).value<PlayerType>(), PlayerTypePlayback);
    }
};

QTEST_MAIN(TestPlaybackGrid)
#include "tst_playback_grid.moc"

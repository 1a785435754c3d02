// The grid: split modes, maximising a window, applying saved layouts and the channel tour,
// keyboard shortcuts and the pairs it hands out.
#include "tests/media/factory/GridTestSupport.h"

#include "media/factory/VideoSubWinFactory.h"
#include "media/grid/FormPlayer.h"
#include "media/grid/GridTourThread.h"
#include "media/grid/MediaGridHooks.h"

#include "app/core/AppContext.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QSignalSpy>
#include <QtTest>

// A tour that only remembers what the grid told it.
class FakeTour : public GridTourThread
{
    Q_OBJECT
public:
    using GridTourThread::GridTourThread;
    int pollingTime = 0;
    QMap<int, QVector<int>> plan;
    bool on = false;
    bool running = false;
    int resets = 0;
    QVector<int> steps;

    // Clears the plan and the running flag but keeps pollingTime, on and steps, so a test can
    // still read those after a reset.
    void resetTour() override
    {
        ++resets;
        running = false;
        plan.clear();
    }
    void setPlan(int seconds, const QMap<int, QVector<int>> &channels) override
    {
        pollingTime = seconds;
        plan = channels;
    }
    void setOn(bool v) override { on = v; }
    bool isOn() const override { return on; }
    bool isRunning() const override { return running; }
    void startTour() override { running = true; }
    // Logs the raw direction value, which lets a test check exactly what the grid passes for each
    // button.
    void step(int direction) override { steps.append(direction); }
    // The fake has no timer, so there is no dwell time to restart and tours never advance by
    // themselves.
    void restartDwell() override { }
};

// Each test builds its own grid with makeGrid, drives it through its slots and reads the outcome
// from signal spies, the test windows or the fake tour. The grid and hooks are torn down after
// every test, so no split mode, plan or tour carries over to the next.
class TestFormPlayer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FormPlayer> m_grid;
    // The tour gets the parent that the grid hands to the creator and may be deleted with it; the
    // QPointer then turns null instead of dangling.
    QPointer<FakeTour> m_tour;

    // The cast holds only because makeGrid sets GridTestWindow::Type as the window type. Window
    // ids start at 1.
    GridTestWindow *win(int id) { return static_cast<GridTestWindow *>(m_grid->getSubWin(id)); }

    void makeGrid(bool withTour)
    {
        // The creator is installed before the FormPlayer is constructed, so the grid finds it
        // whenever it first asks for a tour thread. Without it the grid runs with no tour.
        if (withTour)
            MediaGridHooks::setTourThreadCreator([this](QObject *parent) {
                m_tour = new FakeTour(parent);
                return m_tour.data();
            });
        m_grid = std::make_unique<FormPlayer>();
        m_grid->setFunctionWidget(GridTestWindow::Type);
        m_grid->resize(800, 600);
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        // All windows exist from the start, whatever the split mode. A mode only shows or hides
        // them, which is why a test may ask for win(5) while four are visible.
        QCOMPARE(m_grid->factory()->subWins().size(), FormPlayer::WindowCount);
    }

private slots:
    void initTestCase()
    {
        GridTestWindow::registerType();
        cacheTestChannels(40);
    }
    void cleanup()
    {
        // The grid goes first, while the hooks it was built with are still in place.
        m_grid.reset();
        MediaGridHooks::reset();
    }

    void warningsAreNotShownAsSuccess()
    {
        makeGrid(false);
        // A talk that did not start comes to the grid as a warning text.
        emit m_grid->factory()->sendWarning(QStringLiteral("Starting the talk failed(-10008)"));
        KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
        QVERIFY(toast);
        QCOMPARE(toast->text(), QStringLiteral("Starting the talk failed(-10008)"));
        QCOMPARE(toast->property("msgtype").toInt(),
                 int(KtMessageBoxFlowDownWidget::MessageWarning));
        // The toast is reached through a static current(), not through the grid, so it is hidden
        // here rather than left for the next test.
        KtMessageBoxFlowDownWidget::hideMessage();
    }

    void sameSplitModeIsNoChange()
    {
        makeGrid(false);
        CommandRecorder recorder;
        m_grid->slot_setLayout(1);
        QCOMPARE(m_grid->windowRects().size(), 4);
        QCOMPARE(m_grid->factory()->splitMode(), 1);
        QVERIFY(win(4)->isVisible());
        QVERIFY(!win(5)->isVisible());
        // Set up after the first switch, and the recorder is cleared as well, so both count only
        // what the repeated slot_setLayout(1) causes: nothing.
        QSignalSpy modes(m_grid->factory(), &VideoSubWinFactory::layoutMode);
        recorder.clear();
        m_grid->slot_setLayout(1);
        QCOMPARE(modes.count(), 0);
        QVERIFY(recorder.lists.isEmpty());
        // Modes are codes, not window counts: mode 1 has 4 windows and mode 6 has 16, hence 16
        // resize commands, one for each window.
        m_grid->slot_setLayout(6);
        QCOMPARE(modes.count(), 1);
        QCOMPARE(m_grid->windowRects().size(), 16);
        // The players follow the new window sizes.
        QCOMPARE(recorder.of(COMMAND_TYPE_PLAY_RESIZEWND).size(), 16);
    }

    void doubleClickMaximisesOnTheMainStreamAndBack()
    {
        makeGrid(false);
        // Mode 0 has a single window, so there is nothing to maximise and the double click is
        // ignored.
        m_grid->slot_setLayout(0);
        m_grid->slot_handleDoubleClickWinEvent(1);
        QVERIFY(!m_grid->isMaximized());

        m_grid->slot_setLayout(1);
        m_grid->slot_handleWndMax(3, true); // not maximised: nothing
        QVERIFY(!m_grid->isMaximized());
        m_grid->slot_handleDoubleClickWinEvent(3);
        QVERIFY(m_grid->isMaximized());
        // While maximised, the rectangles hold window 3 alone, at the full size of the grid; the
        // other three entries return on the second double click.
        QCOMPARE(m_grid->windowRects().keys(), QList<int> {3});
        QCOMPARE(m_grid->windowRects().value(3).size(), m_grid->size());
        QVERIFY(!win(1)->isVisible());
        // The test window logs each stream request: true when it is maximised, false when it goes
        // back. After the whole round trip the log reads {true, false}.
        QCOMPARE(win(3)->maximizedStreams, QVector<bool> {true});
        QVERIFY(m_grid->factory()->isFixedWindow());
        QCOMPARE(m_grid->factory()->fixedWindowId(), 3);

        m_grid->slot_handleDoubleClickWinEvent(3);
        QVERIFY(!m_grid->isMaximized());
        QCOMPARE(m_grid->windowRects().size(), 4);
        QCOMPARE(win(3)->maximizedStreams, (QVector<bool> {true, false}));
        QVERIFY(!m_grid->factory()->isFixedWindow());

        // A layout change ends a maximised state first.
        m_grid->slot_handleDoubleClickWinEvent(2);
        // Mode 1 is already set, yet the call is not skipped as an unchanged mode: it still ends
        // the maximised state and sends window 2 its false.
        m_grid->slot_setLayout(1);
        QVERIFY(!m_grid->isMaximized());
        QCOMPARE(win(2)->maximizedStreams, (QVector<bool> {true, false}));
        QCOMPARE(m_grid->windowRects().size(), 4);
    }

    // A tour needs three things at once: a tour thread, a polling time above 0 and a window with
    // more than one channel. Each of the other rows takes away just one of them.
    void savedLayoutsAndTheTour_data()
    {
        QTest::addColumn<bool>("withTour");
        QTest::addColumn<int>("polling");
        QTest::addColumn<bool>("twoChannels");
        QTest::addColumn<bool>("touring");
        QTest::newRow("one channel each") << true << 10 << false << false;
        QTest::newRow("two channels, polling") << true << 10 << true << true;
        QTest::newRow("two channels, no polling") << true << 0 << true << false;
        QTest::newRow("two channels, no tour thread") << false << 10 << true << false;
    }
    void savedLayoutsAndTheTour()
    {
        QFETCH(bool, withTour);
        QFETCH(int, polling);
        QFETCH(bool, twoChannels);
        QFETCH(bool, touring);
        makeGrid(withTour);
        // Each entry is a channel, a window and a string left empty. Adding {9, 2} gives window 2
        // the channels 8 and 9, which makes its plan {8, 9}.
        QVector<LayoutinfoStruct> windows {{7, 1, QString()}, {8, 2, QString()}};
        if (twoChannels)
            windows.append({9, 2, QString()});
        QSignalSpy button(m_grid.get(), &FormPlayer::refreshScanButtonState);
        QSignalSpy played(m_grid.get(), &FormPlayer::sendSelectedLayout);
        m_grid->slot_sendSelectedLayout(windows, 1, polling);
        QCOMPARE(m_grid->getSplitMode(), 1);
        // The button is told once in every case, with false when no tour starts.
        QCOMPARE(button.count(), 1);
        QCOMPARE(button.first().at(0).toBool(), touring);
        if (touring) {
            QVERIFY(m_tour->running && m_tour->on);
            QCOMPARE(m_tour->pollingTime, polling);
            QCOMPARE(m_tour->plan.value(2), (QVector<int> {8, 9}));
            QVERIFY(win(2)->marked);
            QVERIFY(!win(1)->marked);
            // With a tour the grid does not send the pairs out itself; the channels go to the tour
            // as its plan.
            QCOMPARE(played.count(), 0);
        } else {
            QCOMPARE(played.count(), 1);
            const auto pairs = played.first().at(0).value<QVector<QPair<int, int>>>();
            // Without a tour each window plays its first channel only: 8 goes to window 2, and 9
            // is left out even when it was in the list.
            QCOMPARE(pairs, (QVector<QPair<int, int>> {{7, 1}, {8, 2}}));
        }
        // The same layout twice is no change.
        m_grid->slot_sendSelectedLayout(windows, 1, polling);
        QCOMPARE(button.count(), 1);
        QCOMPARE(played.count(), touring ? 0 : 1);
    }

    void tourStepsAndStops()
    {
        makeGrid(true);
        m_grid->slot_upLoop(); // no tour yet: only logged
        QVERIFY(m_tour->steps.isEmpty());
        m_grid->slot_sendSelectedLayout({{7, 1, {}}, {8, 1, {}}}, 1, 5);
        m_grid->slot_upLoop();
        m_grid->slot_downLoop();
        // Up is passed as -1 and down as 0, not as +1.
        QCOMPARE(m_tour->steps, (QVector<int> {-1, 0}));
        m_grid->slot_startScan(false);
        QVERIFY(!m_tour->on);
        // The operator puts one channel into the touring window by hand: the tour stops.
        QSignalSpy button(m_grid.get(), &FormPlayer::refreshScanButtonState);
        // The window comes first here and the channel second, the reverse of the pairs. Channel 9
        // is not in the window's plan of 7 and 8.
        m_grid->slot_stopScanThread(1, 9);
        QCOMPARE(button.count(), 1);
        QCOMPARE(button.first().at(0).toBool(), false);
        QVERIFY(!win(1)->marked);
    }

    // A stopped window (no channel) leaves the plan: the tour never hands a window channel -1,
    // and the other touring window keeps touring.
    void stoppedWindowLeavesTheTour()
    {
        makeGrid(true);
        m_grid->slot_sendSelectedLayout(
                {{7, 1, {}}, {8, 1, {}}, {3, 2, {}}, {4, 2, {}}, {5, 3, {}}}, 1, 10);
        QCOMPARE(m_grid->tourPollingTime(), 10);
        QSignalSpy button(m_grid.get(), &FormPlayer::refreshScanButtonState);
        m_grid->slot_stopScanThread(2, -1);
        // Window 1 still has two channels to change between, so the button state is not sent
        // again.
        QCOMPARE(button.count(), 0);
        // Window 3 is in the plan too, though it has only one channel.
        QCOMPARE(m_grid->tourChannels(), (QMap<int, QVector<int>> {{1, {7, 8}}, {3, {5}}}));
        QVERIFY(win(1)->marked);
        // Stopping the last touring window ends the tour.
        m_grid->slot_stopScanThread(1, -1);
        // Window 3 remains with its single channel, but that alone does not keep a tour going.
        QCOMPARE(button.count(), 1);
        QCOMPARE(button.first().at(0).toBool(), false);
    }

    void pairsAreCutAtTheWindowCountOfTheMode()
    {
        makeGrid(false);
        for (int id = 1; id <= 5; ++id)
            win(id)->setChannelId(id * 10);
        m_grid->slot_setLayout(12);
        // Five windows hold channels 10 to 50, but mode 12 has two windows, so only windows 1 and
        // 2 are handed out.
        QCOMPARE(m_grid->getWindowChannels(), (QVector<QPair<int, int>> {{10, 1}, {20, 2}}));
        m_grid->slot_setLayout(1);
        QCOMPARE(m_grid->getWindowChannels().size(), 4);
        QCOMPARE(FormPlayer::pairCountOfMode(0), 1);
        // An unknown mode counts as one window.
        QCOMPARE(FormPlayer::pairCountOfMode(99), 1);
    }

    void shortcutsOnlyInTheActiveGrid()
    {
        makeGrid(false);
        AppContext::instance()->loadShortcutConfig();
        const QString fullScreenKey = AppContext::instance()->getPreviewFullScreenShortcut();
        QSignalSpy full(m_grid.get(), &FormPlayer::fullScreen);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyClick(m_grid.get(), Qt::Key_F2);
        QCOMPARE(full.count(), 0);
        m_grid->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_grid.get()));
        QTest::keyClick(m_grid.get(), Qt::Key_F2);
        // The shortcut comes from the loaded configuration, so F2 is expected to work only if it
        // is the key set there.
        QCOMPARE(full.count(), fullScreenKey == QLatin1String("F2") ? 1 : 0);
        // Escape leaves full screen only while in it.
        QTest::keyClick(m_grid.get(), Qt::Key_Escape);
        // The count may be 0 or 1 by now, depending on that key, so the Escape check compares
        // against it instead of a fixed number.
        const int before = full.count();
        m_grid->setFullScreen(true);
        QTest::keyClick(m_grid.get(), Qt::Key_Escape);
        QCOMPARE(full.count(), before + 1);
        m_grid->setFullScreen(false);
    }
};

QTEST_MAIN(TestFormPlayer)
#include "tst_formplayer.moc"

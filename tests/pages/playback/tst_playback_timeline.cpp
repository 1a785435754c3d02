// The timeline pieces offscreen: bar geometry and painting, cuts and highlights, the check
// column, and the panel's mouse, play-time, span and download rules.
#include "pages/playback/timeline/FormRecordResultList.h"
#include "pages/playback/timeline/RecordBar.h"
#include "pages/playback/timeline/RecordPixmapItem.h"
#include "pages/playback/timeline/TimeScale.h"
#include "pages/playback/timeline/ToolBarRect.h"

#include "media/playback/CameraRecordInfoThread.h"
#include "media/playback/PlaybackTime.h"
#include "media/playback/widgetCtrlPlay.h"
#include "media/util/TimeConvertHelper.h"
#include "serverlink/ZrpClient.h"

#include <QDateTime>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

namespace {
// Does not check whether the text could be parsed, so pass only full date and time text such as
// "2020-01-01 12:00:00".
quint32 at(const QString &text)
{
    quint32 s = 0;
    PlaybackTime::parse(text, s);
    return s;
}

// Builds one recording with a single value entry that carries the type. The times are stored as
// given, which lets unparsableSegmentsAreSkipped pass in "noon".
RecordList stretch(const QString &begin, const QString &end, int type = 1)
{
    RecordList r;
    r.beginTime = begin;
    r.endTime = end;
    r.values = {{1, type, 0, 0}};
    return r;
}

// Writes the channel uid into the record and into each of its segments, since stretch leaves the
// segments without one.
RecordInfoBySegment recordOf(const QString &uid, const QVector<RecordList> &segments)
{
    RecordInfoBySegment r;
    r.channelUid = uid;
    r.segments = segments;
    for (RecordList &s : r.segments)
        s.channelUid = uid;
    return r;
}

// Two cached channels (ids 501, 502) on one device, for the panel's channel lookups.
void cacheChannels()
{
    // The channels go into the ZrpClient singleton, which outlives the panels, so a second call
    // from makePanel must not add the device again.
    static bool done = false;
    if (done)
        return;
    done = true;
    ParlexDevice device;
    device.set_id(50);
    device.set_device_name("NVR50");
    device.set_device_ip("10.0.0.50");
    std::vector<ParlexChannel> channels;
    // Id and uid run in step: i = 1 gives id 501 with uid CH50_1, and i = 2 gives 502 with CH50_2.
    // The tests add channels by id and check them by uid.
    for (int i = 1; i <= 2; ++i) {
        ParlexChannel c;
        c.set_id(500 + i);
        c.set_channel_uid(QStringLiteral("CH50_%1").arg(i).toStdString());
        c.set_channel_name(QStringLiteral("Gate %1").arg(i).toStdString());
        c.set_channel_state(1);
        channels.push_back(c);
    }
    ZrpClient::instance()->addDeviceToCurUser(device, channels);
}

// Sends the event straight to the widget at a fixed height of 30. sendEvent returns after the
// event is handled, so the caller can check the result on the next line. On a release the button
// is no longer among the held ones, hence NoButton there.
void sendMouse(QWidget *w, QEvent::Type type, int x, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(type, QPointF(x, 30), w->mapToGlobal(QPoint(x, 30)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A panel 800 px wide with the query thread's answers faked and no pauses.
std::unique_ptr<FormRecordResultList> makePanel(ulong span)
{
    cacheChannels();
    // This state is static and would carry over from one test's panel to the next, so it is reset
    // before the new panel is built.
    widgetCtrlPlay::resetSharedState();
    auto panel = std::make_unique<FormRecordResultList>();
    // Answers every query with one recording over the whole requested range. Both fakes are
    // installed before a test adds a channel, so no request runs with the real functions.
    panel->queryThread()->setQueryFunction([](RecordInfoBySegment &r) {
        r.segments = {stretch(r.beginTime, r.endTime)};
        return 0;
    });
    panel->queryThread()->setPauseFunction([](int) { QThread::msleep(1); });
    panel->resize(800, 120);
    panel->show();
    // With 800 px for the span, 3600 s gives 4.5 s per pixel and 86400 s gives 108. The mouse
    // tests take their expected times from these values.
    panel->slot_setSpanTime(span);
    return panel;
}
} // namespace

// The first tests drive a bare RecordBar or ToolBarRect in a scene and check geometry, cuts,
// painting and row handling. From dragLocatesEarlier on, a whole panel from makePanel is used,
// where mouse, play-time and channel calls go in and the centre time, the bars and the signals are
// checked. Channel queries are answered on the query thread, so tests that depend on them wait
// with QTRY macros before going on.
class TestPlaybackTimeline : public QObject
{
    Q_OBJECT

private slots:
    // The expected x is 400 + deltaSeconds / 4.5 - offset.
    void timeToX_data()
    {
        QTest::addColumn<int>("deltaSeconds"); // from the centre
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("x");
        // Width 800, rectangle 2400 px, span 3600 s: 4.5 s per pixel, the centre at 400.
        QTest::newRow("centre") << 0 << 0 << 400;
        QTest::newRow("left edge") << -1800 << 0 << 0;
        QTest::newRow("right edge") << 1800 << 0 << 800;
        // 1845 s are 410 px, 10 more than the 400 left of the centre. The result goes negative and
        // is not clamped to 0.
        QTest::newRow("before the origin") << -1845 << 0 << -10;
        QTest::newRow("scrolled") << 0 << 100 << 300;
        // 4 s are 0.89 px. The fraction is dropped rather than rounded, so x stays at 400.
        QTest::newRow("partial pixel") << 4 << 0 << 400;
    }

    void timeToX()
    {
        QFETCH(int, deltaSeconds);
        QFETCH(int, offset);
        QFETCH(int, x);
        QGraphicsScene scene;
        RecordBar bar(&scene);
        // The rectangle is three visible widths: 800 px on either side of the visible 0 to 800.
        // Scale and centre follow from the visible third, not from the full 2400 px.
        bar.setBarRect(-800, 0, 2400, 13);
        bar.setSpan(3600);
        const quint32 centre = at(QStringLiteral("2020-01-01 12:00:00"));
        bar.setCentreTime(centre);
        bar.setXOffset(offset);
        // A negative delta wraps when cast to quint32, and the addition wraps back, so the sum is
        // still the earlier time.
        QCOMPARE(bar.timeToX(centre + quint32(deltaSeconds)), x);
    }

    // The cut from 10:00 to 10:05 is clipped to the recordings. The gap from 10:02 to 10:03 is
    // left out, which gives two parts instead of one.
    void highlightOverTwoRecordings()
    {
        QGraphicsScene scene;
        RecordBar bar(&scene);
        bar.applyRecord(recordOf(QStringLiteral("A"),
                                 {stretch("2020-01-01 09:58:00", "2020-01-01 10:02:00"),
                                  stretch("2020-01-01 10:03:00", "2020-01-01 10:10:00")}));
        bar.setCentreTime(at(QStringLiteral("2020-01-01 10:00:00")));
        // Switching cut mode on takes the current centre time as the start, and switching it off
        // takes the centre time of that moment as the end. The centre therefore has to be moved
        // before each call.
        bar.setCutMode(true);
        bar.setCentreTime(at(QStringLiteral("2020-01-01 10:05:00")));
        bar.setCutMode(false);
        QStringList parts;
        for (const RecordList &p : bar.highlightedParts())
            parts << p.beginTime.mid(11) + QLatin1Char('-') + p.endTime.mid(11);
        QCOMPARE(parts, QStringList({"10:00:00-10:02:00", "10:03:00-10:05:00"}));
        // A refresh must build the parts anew; appending would leave more than two after these
        // calls.
        bar.refresh();
        bar.refresh();
        QCOMPARE(bar.highlightedParts().size(), 2);
    }

    void cutEnds_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("range");
        QTest::newRow("forward") << "10:00:00"
                                 << "10:05:00"
                                 << "10:00:00-10:05:00";
        // Moving backwards during the cut is allowed: the ends are put in order, so the range
        // matches the forward one.
        QTest::newRow("swapped") << "10:05:00"
                                 << "10:00:00"
                                 << "10:00:00-10:05:00";
        // A cut with equal ends gives no range at all, so the joined text is empty.
        QTest::newRow("empty") << "10:00:00"
                               << "10:00:00"
                               << "";
    }

    void cutEnds()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, range);
        QGraphicsScene scene;
        RecordBar bar(&scene);
        bar.setCentreTime(at(QStringLiteral("2020-01-01 ") + start));
        bar.setCutMode(true);
        QVERIFY(bar.isCutMode());
        bar.setCentreTime(at(QStringLiteral("2020-01-01 ") + end));
        bar.setCutMode(false);
        QStringList ranges;
        for (const RecordList &p : bar.cutRanges())
            ranges << p.beginTime.mid(11) + QLatin1Char('-') + p.endTime.mid(11);
        QCOMPARE(ranges.join(QLatin1Char(',')), range);
        bar.clearCut();
        QVERIFY(bar.cutRanges().isEmpty());
        // A cut start of 0 stands for no cut.
        QCOMPARE(bar.cutStart(), ulong(0));
    }

    // The drawn window is three spans wide, 10:30 to 13:30. Its edge is inclusive: a recording
    // that ends exactly at 10:30:00 is painted, one that ends a second earlier is skipped.
    void drawnWindowEdge_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("painted");
        // Centre 12:00, span 1 h: the drawn window starts at 10:30.
        QTest::newRow("ends at the edge") << "2020-01-01 10:30:00" << true;
        QTest::newRow("ends a second before") << "2020-01-01 10:29:59" << false;
    }

    void drawnWindowEdge()
    {
        QFETCH(QString, end);
        QFETCH(bool, painted);
        QGraphicsScene scene;
        RecordBar bar(&scene);
        bar.setBarRect(-800, 0, 2400, 13);
        bar.setSpan(3600);
        bar.setCentreTime(at(QStringLiteral("2020-01-01 12:00:00")));
        // Ten minutes wide, ending at (or just before) the window's left edge.
        quint32 e = at(end);
        // Type 2 gives the stretch a colour of its own to look for against the black fill.
        bar.applyRecord(
                recordOf(QStringLiteral("A"), {stretch(PlaybackTime::format(e - 600), end, 2)}));
        QImage image(2400, 13, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.translate(1000, 0); // bar x = -1000 at image x = 0
        QStyleOptionGraphicsItem option;
        bar.paint(&painter, &option, nullptr);
        painter.end();
        // The stretch lies at bar x -934 .. -801, left of the visible width but drawn.
        QCOMPARE(image.pixelColor(100, 5) == RecordBar::colorOfType(2), painted);
    }

    void unparsableSegmentsAreSkipped()
    {
        QGraphicsScene scene;
        RecordBar bar(&scene);
        bar.setBarRect(-800, 0, 2400, 13);
        bar.setCentreTime(at(QStringLiteral("2020-01-01 12:00:00")));
        // Only the begin is unreadable. The valid end must not be enough to get the segment drawn,
        // so the sampled pixel keeps the black fill.
        bar.applyRecord(recordOf(QStringLiteral("A"), {stretch("noon", "2020-01-01 12:10:00")}));
        QImage image(2400, 13, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        bar.paint(&painter, &option, nullptr);
        painter.end();
        QCOMPARE(image.pixelColor(1200, 5), QColor(Qt::black));
    }

    void checkColumn()
    {
        QGraphicsScene scene;
        auto *column = new ToolBarRect();
        // The scene takes ownership of the column and deletes it at the end of the test.
        scene.addItem(column);
        column->setRect(0, 0, 14, 69);
        // Creates the pool of three row items that the calls below draw from. The limit of two
        // shown rows is passed to addRowItem separately.
        column->createRowItems(3);
        QSignalSpy toggled(column, &ToolBarRect::selectRecordUid);
        column->addRowItem(QStringLiteral("A"), 0, 2, 13);
        column->addRowItem(QStringLiteral("B"), 1, 2, 13);
        column->addRowItem(QStringLiteral("C"), 1, 2, 13); // past max rows
        QCOMPARE(column->shownItems().size(), 2);
        // Rows are 13 px high with 1 px between them, so the second starts at 14.
        QCOMPARE(column->shownItems().at(1)->pos(), QPointF(0, 14));
        // A click on a box of state 0 does nothing; on state 1 it toggles and reports.
        column->shownItems().at(0)->toggleCheck();
        QCOMPARE(toggled.count(), 0);
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        // y = 20 falls in the second row, which covers 14 to 27, so B is toggled. The press goes
        // to the column, which has to find the row itself.
        press.setPos(QPointF(5, 20));
        press.setScenePos(QPointF(5, 20));
        scene.sendEvent(column, &press);
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.first().at(0).toString(), QStringLiteral("B"));
        QCOMPARE(toggled.first().at(1).toBool(), true);
        QCOMPARE(column->getCheckedUids(), QVector<QString>({"B"}));
        // Checking a row never reports; unknown uids change nothing.
        column->checkRowItem(QStringLiteral("A"));
        column->checkRowItem(QStringLiteral("Z"));
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(column->getCheckedUids(), QVector<QString>({"A", "B"}));
        // Removing the first row moves the second up; uncheckAll forgets the checks.
        column->removeRowItemAndRelayout(QStringLiteral("A"));
        QCOMPARE(column->shownItems().size(), 1);
        QCOMPARE(column->shownItems().at(0)->pos(), QPointF(0, 0));
        column->uncheckAll();
        QVERIFY(column->getCheckedUids().isEmpty());
        // C was refused earlier at two rows; with only B left there is room for it.
        column->addRowItem(QStringLiteral("C"), 1, 2, 13);
        QCOMPARE(column->shownItems().at(1)->getRecordUid(), QStringLiteral("C"));
        column->clearRowItems();
        QVERIFY(column->shownItems().isEmpty());
        // Clearing hides the rows but keeps all three items in the pool for reuse.
        QCOMPARE(column->poolItems().size(), 3);
    }

    void dragLocatesEarlier()
    {
        auto panel = makePanel(3600);
        panel->slot_addChannel({501});
        QTRY_VERIFY(panel->queryThread()->isQueueEmpty());
        const ulong before = panel->centreTime();
        QSignalSpy shown(panel.get(), &FormRecordResultList::showtime);
        sendMouse(panel.get(), QEvent::MouseButtonPress, 400);
        // Built by hand because a move has no button of its own, only the held left one; sendMouse
        // would pass the same button for both.
        QMouseEvent move(QEvent::MouseMove, QPointF(500, 30), QPointF(500, 30), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel.get(), &move);
        QVERIFY(panel->isPreviewActive());
        // Dragging 100 px to the right pulls earlier time under the cursor: 100 * 4.5 = 450 s.
        QCOMPARE(panel->previewTime(), before - 450);
        QCOMPARE(panel->centreTime(), before); // not before the release
        sendMouse(panel.get(), QEvent::MouseButtonRelease, 500);
        QCOMPARE(panel->centreTime(), before - 450);
        // The whole drag emits showtime once; the preview is not reported through it.
        QCOMPARE(shown.count(), 1);
        QVERIFY(!panel->isPreviewActive());
    }

    // At 108 s per pixel, 200 px right of the middle is 21600 s, or six hours. The events follow
    // the order of a real double click, whose first press and release must not move the time.
    void doubleClickJumps()
    {
        auto panel = makePanel(86400);
        const ulong before = panel->centreTime();
        sendMouse(panel.get(), QEvent::MouseButtonPress, 600);
        sendMouse(panel.get(), QEvent::MouseButtonRelease, 600); // a click moves nothing
        QCOMPARE(panel->centreTime(), before);
        sendMouse(panel.get(), QEvent::MouseButtonDblClick, 600);
        sendMouse(panel.get(), QEvent::MouseButtonRelease, 600);
        QCOMPARE(panel->centreTime(), before + 6 * 3600);
    }

    void jumpRedrawsTheBarsAtTheNewTime()
    {
        auto panel = makePanel(3600);
        // One recording of ten minutes around the starting time, nothing else.
        const quint32 c = quint32(panel->centreTime());
        // Replaces the fake from makePanel, which would fill the whole range and leave no empty
        // place to jump to. It has to be set before the channel is added and queried.
        panel->queryThread()->setQueryFunction([c](RecordInfoBySegment &r) {
            r.segments = {stretch(PlaybackTime::format(c - 300), PlaybackTime::format(c + 300))};
            return 0;
        });
        panel->slot_addChannel({501});
        QTRY_VERIFY(panel->queryThread()->isQueueEmpty());
        QTRY_COMPARE(panel->shownBars().size(), 1);
        auto *view = panel->findChild<QGraphicsView *>(QStringLiteral("RecordBarListView"));
        QVERIFY(view);
        auto greenAtCursor = [&] {
            const QImage image = view->grab().toImage();
            // Samples 4 px right of the middle column, beside the cursor instead of on it. The
            // recording reaches about 66 px to each side, so this point lies inside it before the
            // jump.
            const QColor pixel = image.pixelColor(view->width() / 2 + 4, 6);
            return pixel.green() > 150 && pixel.red() < 100;
        };
        QTRY_VERIFY(greenAtCursor());
        // A double click 200 px right of the middle jumps 900 s later: the recording now lies
        // left of the cursor, and the bar shows it there at once.
        sendMouse(panel.get(), QEvent::MouseButtonPress, 600);
        sendMouse(panel.get(), QEvent::MouseButtonRelease, 600);
        sendMouse(panel.get(), QEvent::MouseButtonDblClick, 600);
        sendMouse(panel.get(), QEvent::MouseButtonRelease, 600);
        QCOMPARE(panel->centreTime(), ulong(c + 900));
        RecordBar *bar = panel->shownBars().first();
        QCOMPARE(bar->centreTime(), ulong(c + 900));
        // The jump recentres the bar; a scroll offset left over would shift the recording a second
        // time.
        QCOMPARE(bar->xOffset(), 0);
        QTRY_VERIFY(!greenAtCursor());
        // The time strip prints the new time at the cursor.
        auto *scale = panel->findChild<TimeScale *>();
        QVERIFY(scale);
        QCOMPARE(scale->time(), ulong(c + 900));
        QVERIFY(!scale->timeText().isEmpty());
    }

    void rulerPrintsTimesAlongTheTicks_data()
    {
        QTest::addColumn<ulong>("span");
        QTest::addColumn<QString>("format");
        QTest::newRow("one hour: minutes") << ulong(3600) << QStringLiteral("HH:mm");
        // A tick is span / 24, here 12.5 s, so minutes alone would print the same text for
        // neighbouring ticks. With an hour a tick is 150 s and minutes are enough.
        QTest::newRow("five minutes: seconds") << ulong(300) << QStringLiteral("HH:mm:ss");
    }

    void rulerPrintsTimesAlongTheTicks()
    {
        QFETCH(ulong, span);
        QFETCH(QString, format);
        auto panel = makePanel(span);
        auto *scale = panel->timeScale();
        const auto labels = scale->tickLabels();
        // Labels left and right of the cursor, none covering the cursor's own time.
        QVERIFY(labels.size() >= 4);
        const int middle = scale->width() / 2;
        QVERIFY(labels.first().first < middle && labels.last().first > middle);
        const QRect cursorText = scale->textRect();
        for (const auto &label : labels) {
            QVERIFY(!cursorText.contains(label.first, 5));
            // Each label is the time of its column: span / 24 seconds a tick from the cursor.
            const double tick = double(scale->width()) / 24;
            // Label positions are whole pixels while ticks need not be, so rounding recovers the
            // tick number, negative to the left of the cursor.
            const int fromCursor = qRound((label.first - middle) / tick);
            QDateTime expected;
            // Six ticks left of the cursor at one hour is -6 * 3600 / 24 = -900 s. The sum is
            // signed for that reason, and half seconds from the 12.5 s ticks are cut towards zero.
            TimeConvertHelper::instance()->secondsToDateTime(
                    quint32(qint64(scale->time()) + qint64(fromCursor * double(span) / 24)),
                    expected);
            QCOMPARE(label.second, expected.toString(format));
        }
        // A jump moves the printed times with it.
        const QString before = labels.first().second;
        // The slot takes a signed distance in seconds. The span is converted before the minus sign
        // because negating an unsigned value would wrap.
        panel->slot_locateTime(-long(span));
        QTRY_VERIFY(scale->tickLabels().first().second != before);
    }

    // A report carries a play time and the moment it was stamped. The panel compares that moment
    // with its relocation stamp to drop reports from before an operator's move.
    void playTimeReports()
    {
        auto panel = makePanel(3600);
        QSignalSpy shown(panel.get(), &FormRecordResultList::showtime);
        // Without bars nothing is followed.
        panel->slot_playbackTime(panel->centreTime() + 10, PlaybackTime::now() + 5);
        QCOMPARE(shown.count(), 0);
        panel->slot_addChannel({501});
        QTRY_VERIFY(panel->queryThread()->isQueueEmpty());
        // An operator move: reports stamped up to that moment are stale.
        const ulong moved = panel->centreTime() + 120;
        panel->slot_handleTime(moved);
        const ulong stamp = panel->relocationStamp();
        QVERIFY(stamp != 0);
        // Drops any signal from the move itself, so the final count covers the reports only.
        shown.clear();
        // A stamp equal to the relocation stamp is still stale, so even a time 50 s ahead is
        // ignored.
        panel->slot_playbackTime(moved + 50, stamp);
        QCOMPARE(panel->centreTime(), moved);
        // The first report after the move may go backwards. Accepting it clears the stamp to 0,
        // and from then on only forward times are followed.
        panel->slot_playbackTime(moved - 30, stamp + 1); // after the move: taken as it is
        QCOMPARE(panel->centreTime(), moved - 30);
        QCOMPARE(panel->relocationStamp(), ulong(0));
        // Playing forward, a report behind the cursor does not move it back.
        panel->slot_playbackTime(moved - 60, stamp + 2);
        QCOMPARE(panel->centreTime(), moved - 30);
        panel->slot_playbackTime(moved - 20, stamp + 3);
        QCOMPARE(panel->centreTime(), moved - 20);
        // The two accepted reports, moved - 30 and moved - 20, each emit showtime; the ignored
        // ones emit nothing.
        QCOMPARE(shown.count(), 2);
    }

    void spanChangeRequeries()
    {
        auto panel = makePanel(3600);
        panel->slot_addChannel({501, 502, 999}); // 999 is not cached: skipped
        QCOMPARE(panel->shownBars().size(), 2);
        QTRY_VERIFY(panel->queryThread()->isQueueEmpty());
        // The spies start after the queue for the first span has emptied, so they look at the span
        // change alone.
        QSignalSpy stops(panel.get(), &FormRecordResultList::stopAllChannel);
        QSignalSpy answers(panel.get(), &FormRecordResultList::addRecordData);
        panel->slot_setSpanTime(86400);
        QCOMPARE(stops.count(), 1);
        RecordInfoBySegment listed;
        // Read without waiting: the listed entry already has the new interval when
        // slot_setSpanTime returns, before the answers arrive.
        QVERIFY(panel->queryThread()->getRecordInfo(QStringLiteral("CH50_1"), listed));
        QCOMPARE(listed.interval, 295);
        QCOMPARE(panel->queryThread()->spanMargin(), 86400);
        // At least one answer for each of the two channels.
        QTRY_VERIFY(answers.count() >= 2);
        QCOMPARE(FormRecordResultList::intervalOfSpan(900), 10);
        QCOMPARE(FormRecordResultList::intervalOfSpan(5000000), 3600);
    }

    void downloadSelection_data()
    {
        QTest::addColumn<int>("cutSeconds");
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("error"); // "" for a started download
        // 60 s is long enough, so the missing check is the only reason left for the refusal.
        QTest::newRow("nothing checked") << 60 << false << "TK_NoSelectedChannel";
        // The shortest accepted cut is five seconds: 4 is refused and 5 goes through.
        QTest::newRow("exactly four seconds") << 4 << true << "TK_DOWNLOAD_LESS_5SEC";
        QTest::newRow("five seconds") << 5 << true << "";
    }

    void downloadSelection()
    {
        QFETCH(int, cutSeconds);
        QFETCH(bool, check);
        QFETCH(QString, error);
        auto panel = makePanel(3600);
        panel->slot_addChannel({501});
        // Waits until the bar holds its recording, as the download is made from the bar's cut.
        QTRY_COMPARE(panel->shownBars().first()->recordInfo().segments.size(), 1);
        QSignalSpy errors(panel.get(), &FormRecordResultList::showDownloadError);
        QSignalSpy downloads(panel.get(), &FormRecordResultList::download);
        panel->slot_cutRecord();
        // The row is already checked at this point without any step in the test, so the unchecked
        // case has to clear it after the cut has begun.
        if (!check)
            panel->checkColumn()->uncheckAll();
        // Moving the centre sets the length of the open cut, and slot_startDownload then works
        // with it; no second slot_cutRecord call is needed.
        panel->slot_handleTime(panel->centreTime() + ulong(cutSeconds));
        panel->slot_startDownload(2);
        // The error key in the data only selects the branch. A refusal must give exactly one
        // non-empty message and no download.
        if (error.isEmpty()) {
            QCOMPARE(errors.count(), 0);
            QCOMPARE(downloads.count(), 1);
            const auto records = downloads.first().at(0).value<QVector<RecordInfoBySegment>>();
            QCOMPARE(records.size(), 1);
            QCOMPARE(records.first().streamId, 2);
            QCOMPARE(records.first().channelUid, QStringLiteral("CH50_1"));
        } else {
            QCOMPARE(downloads.count(), 0);
            QCOMPARE(errors.count(), 1);
            QVERIFY(!errors.first().at(0).toString().isEmpty());
        }
        // The selection is dropped after a refusal as well as after a started download, so a new
        // attempt needs a new cut.
        QVERIFY(panel->shownBars().first()->cutRanges().isEmpty()); // selection cleared
    }

    void removingAndClearing()
    {
        auto panel = makePanel(3600);
        panel->slot_addChannel({501, 502});
        QTRY_VERIFY(panel->queryThread()->isQueueEmpty());
        panel->slot_winSelected(QStringLiteral("CH50_1"));
        QCOMPARE(panel->selectedChannelUid(), QStringLiteral("CH50_1"));
        QSignalSpy deleted(panel.get(), &FormRecordResultList::deleteChannel);
        // Removing the selected channel also clears the selection. The bar of CH50_2 moves up to y
        // = 0, and the check column loses its row in step with the bars.
        panel->slot_deleteChannel({501});
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(panel->shownBars().size(), 1);
        QCOMPARE(panel->shownBars().first()->recordInfo().channelUid, QStringLiteral("CH50_2"));
        QCOMPARE(panel->shownBars().first()->rect().y(), 0.0);
        QVERIFY(panel->selectedChannelUid().isEmpty());
        QCOMPARE(panel->checkColumn()->shownItems().size(), 1);
        QSignalSpy stops(panel.get(), &FormRecordResultList::stopAllChannel);
        panel->slot_clearAllChannel();
        QCOMPARE(stops.count(), 1);
        QCOMPARE(stops.first().at(1).toBool(), true);
        QVERIFY(panel->shownBars().isEmpty());
        RecordInfoBySegment listed;
        // Clearing empties the query thread's list too, not just the bars on screen.
        QVERIFY(!panel->queryThread()->getRecordInfo(QStringLiteral("CH50_2"), listed));
    }

    // The layout value sets the row limit: 12 gives two rows and 0 gives one. The limit applies
    // when channels are added, so the second of two gets no bar.
    void splitModeLimitsRows()
    {
        auto panel = makePanel(3600);
        panel->slot_blankLayoutSelected(12);
        QCOMPARE(panel->maxRows(), 2);
        panel->slot_blankLayoutSelected(0);
        QCOMPARE(panel->maxRows(), 1);
        panel->slot_addChannel({501, 502});
        QCOMPARE(panel->shownBars().size(), 1);
        panel->slot_blankLayoutSelected(3); // unknown to the timeline: unchanged
        QCOMPARE(panel->maxRows(), 1);
    }
};

QTEST_MAIN(TestPlaybackTimeline)
#include "tst_playback_timeline.moc"

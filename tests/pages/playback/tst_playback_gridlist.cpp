// The record strip of the time-grid view: the rules of its levels (snapping, query interval,
// tick texts, the query window), where the grid bar draws a time, dragging and double-clicking
// it with the mouse, and its queries reaching the grid (only those of the channel it shows).
#include "pages/playback/gridview/FormGridRecordResultList.h"
#include "pages/playback/gridview/GridRecordBar.h"

#include "media/playback/CameraRecordInfoThread.h"
#include "media/playback/PlaybackTime.h"
#include "serverlink/ZrpClient.h"

#include <QGraphicsScene>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Turns a text into seconds. A bad text is a mistake in the test itself and ends the run, as a
// function that returns a value cannot use QVERIFY.
ulong gridTime(const char *text)
{
    quint32 seconds = 0;
    if (!PlaybackTime::parse(QString::fromLatin1(text), seconds))
        qFatal("bad time %s", text);
    return seconds;
}

// Registers channels 801 and 802 on one device. The client outlives each list, so a second call
// finds the first uid and adds nothing. Both channels have the same name, which leaves the uid to
// tell them apart.
void addListChannels()
{
    if (ZrpClient::instance()->getChannelByUid("LIST_CH_1"))
        return;
    ParlexDevice device;
    device.set_id(80);
    std::vector<ParlexChannel> channels;
    for (int i = 1; i <= 2; ++i) {
        ParlexChannel channel;
        channel.set_id(800 + i);
        channel.set_device_id(80);
        channel.set_channel_uid("LIST_CH_" + std::to_string(i));
        channel.set_channel_name("List camera");
        channels.push_back(channel);
    }
    ZrpClient::instance()->addDeviceToCurUser(device, channels);
}

// A move with the left button held (QTest moves only the cursor).
void moveTo(QWidget &widget, const QPoint &pos)
{
    // A move has no button of its own; the held one goes into the set of buttons. sendEvent
    // returns after the widget has handled the event, so its state can be checked right away.
    QMouseEvent move(QEvent::MouseMove, pos, widget.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// A list shown at a known size: a ruler of 1000 px right of the 52 px button column.
void showList(FormGridRecordResultList &list, int level, ulong time)
{
    // The pixel sums of the mouse tests rest on these sizes. The ruler covers two spans, so at the
    // day level 1000 px are 48 hours and one pixel is 172.8 s.
    list.resize(1052, 120);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setGridType(level);
    list.updateSpan();
    list.setListTime(time);
    QCOMPARE(list.rulerWidth(), 1000);
}
} // namespace

class TestPlaybackGridList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { addListChannels(); }

    // The steps are 7200, 600 and 60 s for levels 0, 1 and 2. Offsets are cut towards zero in both
    // directions: 1259 gives 1200, and -7300 gives -7200 and not -14400.
    void snapOffset_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("snapped");
        QTest::newRow("day, under a step") << 7199 << 0 << 0;
        QTest::newRow("day, one step") << 7200 << 0 << 7200;
        QTest::newRow("day, back past a step") << -7300 << 0 << -7200;
        QTest::newRow("day, back under a step") << -100 << 0 << 0;
        QTest::newRow("two hours") << 1259 << 1 << 1200;
        QTest::newRow("twelve minutes, back") << -61 << 2 << -60;
        QTest::newRow("twelve minutes, back under a step") << -59 << 2 << 0;
    }

    void snapOffset()
    {
        QFETCH(int, offset);
        QFETCH(int, level);
        QFETCH(int, snapped);
        QCOMPARE(FormGridRecordResultList::snapOffset(offset, level), snapped);
    }

    // The rows agree with span / 300 + 7 in whole numbers, up to 3600. A day gives 288 + 7 = 295
    // and twelve minutes give 2 + 7 = 9, while an empty span still gets 7.
    void interval_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("interval");
        QTest::newRow("day") << 86400 << 295;
        QTest::newRow("two hours") << 7200 << 31;
        QTest::newRow("twelve minutes") << 720 << 9;
        QTest::newRow("nothing") << 0 << 7;
        QTest::newRow("capped") << 2000000 << 3600;
    }

    void interval()
    {
        QFETCH(int, span);
        QFETCH(int, interval);
        QCOMPARE(FormGridRecordResultList::intervalOfSpan(span), interval);
    }

    // The ruler shows one span on each side of the time, so at the day level every hour text comes
    // twice. For 13:47 the first "15" belongs to the day before and the second to the day itself.
    // At level 2 the texts are offsets from the time, four minutes apart, and keep its seconds.
    void tickTexts_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("day: every other line, 4 h apart")
                << 0 << "2026-12-14 13:47:25" << QStringList {"15", "19", "23", "03", "07", "11",
                                                              "15", "19", "23", "03", "07", "11"};
        QTest::newRow("two hours, across midnight")
                << 1 << "2026-12-15 00:30:00" << QStringList {"23", "00", "01"};
        QTest::newRow("twelve minutes: the times of lines 10 to 50")
                << 2 << "2026-12-14 12:00:00"
                << QStringList {"11:52:00", "11:56:00", "12:00:00", "12:04:00", "12:08:00"};
        QTest::newRow("twelve minutes, across midnight")
                << 2 << "2026-12-15 00:02:10"
                << QStringList {"23:54:10", "23:58:10", "00:02:10", "00:06:10", "00:10:10"};
    }

    void tickTexts()
    {
        QFETCH(int, level);
        QFETCH(QString, time);
        QFETCH(QStringList, texts);
        quint32 t = 0;
        QVERIFY(PlaybackTime::parse(time, t));
        QCOMPARE(FormGridRecordResultList::tickTexts(t, level), texts);
        // Every text stands on a line of the ruler: as many long lines as texts.
        const int lines = FormGridRecordResultList::lineCountOfLevel(level);
        // Rounds half a line up: five lines have their middle at 3, four at 2. A middle line that
        // is also a long line is counted once.
        const int middle = int(lines * 0.5 + 0.5);
        int placed = 0;
        for (int i = 1; i <= lines; ++i)
            if (FormGridRecordResultList::isLongLine(i, level) || (i == middle && level > 0))
                ++placed;
        QCOMPARE(placed, texts.size());
        // The middle line of level 2 carries the current time itself.
        if (level == 2)
            QCOMPARE(texts.at(2), time.right(8));
    }

    // 1500 px for three days are 500 px a day, and the time itself stands at 500. Half an hour on
    // is 1800 * 500 / 86400 = 10.4, drawn at 510. An offset shifts everything to the left by its
    // pixels, and times before the origin give negative places instead of being cut off.
    void timeToX_data()
    {
        QTest::addColumn<int>("secondsFromCurrent");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("x");
        // A bar of 1500 px holds three spans of a day, starting one span before the time.
        QTest::newRow("one span back: the ruler's left edge") << -86400 << 0 << 0;
        QTest::newRow("the current time: the ruler's middle") << 0 << 0 << 500;
        QTest::newRow("one span on: the ruler's right edge") << 86400 << 0 << 1000;
        QTest::newRow("before the bar's origin") << -2 * 86400 << 0 << -500;
        QTest::newRow("with an offset") << 0 << 10 << 490;
        QTest::newRow("half an hour on") << 1800 << 0 << 510;
    }

    void timeToX()
    {
        QFETCH(int, secondsFromCurrent);
        QFETCH(int, offset);
        QFETCH(int, x);
        QGraphicsScene scene;
        GridRecordBar bar(&scene);
        bar.setBarRect(-250, 0, 1500, 13);
        bar.setSpan(86400);
        const ulong current = gridTime("2026-12-14 12:00:00");
        bar.setCentreTime(current);
        bar.setXOffset(offset);
        // Added as signed numbers, since the seconds can be negative and ulong cannot.
        QCOMPARE(bar.timeToX(ulong(qint64(current) + secondsFromCurrent)), x);
    }

    // The window is three spans wide with the time in its middle, as much as the bar holds. For a
    // day that is 36 hours either way, so noon on the 14th gives midnight of the 13th to midnight
    // of the 16th.
    void queryWindow_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::newRow("day") << 86400 << "2026-12-13 00:00:00"
                             << "2026-12-16 00:00:00";
        QTest::newRow("two hours") << 7200 << "2026-12-14 09:00:00"
                                   << "2026-12-14 15:00:00";
        QTest::newRow("twelve minutes") << 720 << "2026-12-14 11:42:00"
                                        << "2026-12-14 12:18:00";
    }

    void queryWindow()
    {
        QFETCH(int, span);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        ulong b = 0;
        ulong e = 0;
        FormGridRecordResultList::queryWindow(gridTime("2026-12-14 12:00:00"), span, b, e);
        QCOMPARE(PlaybackTime::format(quint32(b)), begin);
        QCOMPARE(PlaybackTime::format(quint32(e)), end);
    }

    // Pulling the ruler to the left brings later times under the middle line, so a move to the
    // left is positive. The distance is cut to whole steps: 34560 / 7200 = 4.8 becomes 4 * 7200 =
    // 28800.
    void drag_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("fromX");
        QTest::addColumn<int>("toX");
        QTest::addColumn<int>("moved");
        // 200 px are 34560 s of a day: four whole 2-hour steps.
        QTest::newRow("day, back to the left") << 0 << 600 << 400 << 28800;
        QTest::newRow("day, to the right") << 0 << 400 << 600 << -28800;
        // 200 px are 288 s at twelve minutes: four 1-minute steps.
        QTest::newRow("twelve minutes") << 2 << 600 << 400 << 240;
    }

    // Press, move and release are separate events, so the state between them can be checked: the
    // offset exists from the move on, while the time and the signal wait for the release.
    void drag()
    {
        QFETCH(int, level);
        QFETCH(int, fromX);
        QFETCH(int, toX);
        QFETCH(int, moved);
        FormGridRecordResultList list;
        const ulong start = gridTime("2026-12-14 12:00:00");
        showList(list, level, start);
        QSignalSpy shown(&list, &FormGridRecordResultList::showtime);
        QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(fromX, 90));
        moveTo(list, QPoint(toX, 90));
        // Previewed only: the time moves on the release.
        QCOMPARE(list.dragOffset(), moved);
        QCOMPARE(list.currentTime(), start);
        QTest::mouseRelease(&list, Qt::LeftButton, {}, QPoint(toX, 90));
        QCOMPARE(list.currentTime(), ulong(qint64(start) + moved));
        QCOMPARE(shown.count(), 1);
        // The signal must carry the new time, not the offset or the time before the drag.
        QCOMPARE(shown.first().first().value<ulong>(), list.currentTime());
        QVERIFY(!list.isPressed());
    }

    // 30 px are 5184 s, which snaps to 0. The release then has no offset to apply, so there is no
    // signal and the list still counts as pressed.
    void dragUnderOneStepChangesNothing()
    {
        FormGridRecordResultList list;
        const ulong start = gridTime("2026-12-14 12:00:00");
        showList(list, 0, start);
        QSignalSpy shown(&list, &FormGridRecordResultList::showtime);
        QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(600, 90));
        moveTo(list, QPoint(570, 90)); // 5184 s: under one step
        QTest::mouseRelease(&list, Qt::LeftButton, {}, QPoint(570, 90));
        QCOMPARE(list.currentTime(), start);
        QCOMPARE(shown.count(), 0);
        QVERIFY(list.isPressed()); // until a release with an offset
    }

    // The distance from the middle line is turned into time and cut to whole steps. 300 px to the
    // left are 51840 s, or 7.2 steps, so the time goes back 7 * 7200 = 50400 s; 20 px are 3456 s
    // and move nothing.
    void doubleClick_data()
    {
        QTest::addColumn<int>("pixelsFromMiddle");
        QTest::addColumn<int>("moved");
        QTest::newRow("left half: back by whole steps") << -300 << -50400;
        QTest::newRow("right half") << 100 << 14400;
        QTest::newRow("under one step: no move") << -20 << 0;
    }

    void doubleClick()
    {
        QFETCH(int, pixelsFromMiddle);
        QFETCH(int, moved);
        FormGridRecordResultList list;
        const ulong start = gridTime("2026-12-14 12:00:00");
        showList(list, 0, start);
        // Measured from the list's own middle line, because the time clicked on is the one that
        // moves there.
        const QPoint pos(list.middleLineX() + pixelsFromMiddle, 90);
        // What a double click delivers: press, release, double click, release.
        QTest::mouseClick(&list, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(&list, Qt::LeftButton, {}, pos);
        QCOMPARE(list.currentTime(), start); // applied on the release that follows
        QTest::mouseRelease(&list, Qt::LeftButton, {}, pos);
        QCOMPARE(list.currentTime(), ulong(qint64(start) + moved));
    }

    // The drag snaps to eight hours back, which from 05:00 would be 21:00 on 31 December 1998. The
    // list then keeps its old time instead of stopping at the limit.
    void outsideTheRangeCannotBeReached()
    {
        FormGridRecordResultList list;
        const ulong start = gridTime("1999-01-01 05:00:00");
        showList(list, 0, start);
        QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(400, 90));
        moveTo(list, QPoint(600, 90)); // ten hours back: before 1999
        QTest::mouseRelease(&list, Qt::LeftButton, {}, QPoint(600, 90));
        QCOMPARE(list.currentTime(), start);
    }

    // Holds the query thread inside a query to get a fixed state in which one query runs and
    // another waits, then lets both go and follows the answer to the signal.
    void queriesReachTheGrid()
    {
        // The semaphores outlive the list and its query thread.
        QSemaphore entered;
        QSemaphore release;
        FormGridRecordResultList list;
        CameraRecordInfoThread *thread = list.queryThread();
        QVERIFY(thread);
        // Runs on the query thread. It announces itself through entered and then blocks until the
        // test gives out a permit. The segment carries the uid of the query, so the answer can be
        // traced to its channel.
        thread->setQueryFunction([&](RecordInfoBySegment &record) {
            entered.release();
            release.acquire();
            RecordList found;
            found.beginTime = QStringLiteral("2026-12-14 10:00:00");
            found.endTime = QStringLiteral("2026-12-14 11:00:00");
            found.channelUid = record.channelUid;
            record.segments = {found};
            return 0;
        });
        list.setListTime(gridTime("2026-12-14 12:00:00"));
        QSignalSpy data(&list, &FormGridRecordResultList::addRecordData);
        list.queryChannel(QStringLiteral("LIST_CH_1"));
        list.queryChannel(QStringLiteral("LIST_CH_1"));
        list.queryChannel(QStringLiteral("LIST_CH_2")); // one row only
        // Asking twice for the same channel gives one bar, and the second channel finds no room in
        // the single row.
        QCOMPARE(list.shownBars().size(), 1);
        // Waits until the first query is really inside the function. Without this the queue
        // checked next could be in any state.
        QVERIFY(entered.tryAcquire(1, 5000));
        // A query is under way and another waits: the mouse is ignored.
        QVERIFY(!thread->isQueueEmpty());
        list.resize(1052, 120);
        QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(600, 90));
        QVERIFY(!list.isPressed());
        QTest::mouseDClick(&list, Qt::LeftButton, {}, QPoint(100, 90));
        QCOMPARE(list.dragOffset(), 0);
        // One permit for the running query and one for the waiting one.
        release.release(2);
        // The answer comes from another thread and needs the event loop, which this macro keeps
        // running.
        QTRY_VERIFY(data.count() >= 1);
        QCOMPARE(data.first().at(0).value<ulong>(), gridTime("2026-12-14 12:00:00"));
        const auto segments = data.first().at(1).value<QVector<RecordList>>();
        QCOMPARE(segments.size(), 1);
        QCOMPARE(segments.first().channelUid, QStringLiteral("LIST_CH_1"));
        QTRY_VERIFY(thread->isQueueEmpty());
        // Spare permits, so that a further query cannot keep the thread blocked when the list is
        // destroyed at the end of the test.
        release.release(8);
    }

    // Hands the same answer in three times and changes only the uid or what the list shows. Just
    // the one for the channel on show may become a signal.
    void answerOfAChannelNotShownIsDropped()
    {
        FormGridRecordResultList list;
        // Queries fail at once: only the answers handed in below reach the list.
        list.queryThread()->setQueryFunction([](RecordInfoBySegment &) { return -1; });
        list.setListTime(gridTime("2026-12-14 12:00:00"));
        list.queryChannel(QStringLiteral("LIST_CH_1"));
        QCOMPARE(list.shownBars().size(), 1);
        QSignalSpy data(&list, &FormGridRecordResultList::addRecordData);
        RecordList found;
        found.beginTime = QStringLiteral("2026-12-14 10:00:00");
        found.endTime = QStringLiteral("2026-12-14 11:00:00");
        RecordInfoBySegment answer;
        answer.segments = {found};

        // A channel the client knows but this list does not show, so it is the list's own row that
        // decides.
        answer.channelUid = QStringLiteral("LIST_CH_2");
        list.slot_queryRecordInfoSuccess(answer);
        QCOMPARE(data.count(), 0);
        answer.channelUid = QStringLiteral("LIST_CH_1");
        list.slot_queryRecordInfoSuccess(answer);
        QCOMPARE(data.count(), 1);
        // An answer that arrives after its channel left the list.
        list.slot_clearAllChannel();
        list.slot_queryRecordInfoSuccess(answer);
        QCOMPARE(data.count(), 1);
    }

    // The slot is called directly and no channel is shown, so an error is passed on without the
    // check that answers go through. The signal carries a readable text first and the uid second;
    // the test asks only that the text is not empty, not for its wording.
    void failedQueryBecomesQueryError()
    {
        FormGridRecordResultList list;
        QSignalSpy errors(&list, &FormGridRecordResultList::queryError);
        list.slot_queryFailed(-5021, QStringLiteral("LIST_CH_1"));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(1).toString(), QStringLiteral("LIST_CH_1"));
        QVERIFY(!errors.first().at(0).toString().isEmpty());
    }
};

QTEST_MAIN(TestPlaybackGridList)
#include "tst_playback_gridlist.moc"

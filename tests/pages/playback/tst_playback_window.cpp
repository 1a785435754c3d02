// The playback video window: play requests from its segments, the play-time filter, what a
// starting stream takes from the control bar, failures and the stream change.
#include "pages/playback/window/PlayBackVideoSubWin.h"

#include "media/playback/PlaybackTime.h"
#include "media/playback/widgetCtrlPlay.h"
#include "media/util/TimeConvertHelper.h"

#include "app/events/PlayTimeChangeEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "serverlink/ZrpClient.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
void postTime(PlayBackVideoSubWin &win, qint64 playTime, const QDateTime &created)
{
    PlayTimeChangeEvent event;
    event.m_nCurrentTime = playTime;
    event.m_createTime = created;
    win.handlePlaybackTimeEvent(&event);
}

QDateTime wallClock(quint32 seconds)
{
    QDateTime t;
    TimeConvertHelper::instance()->secondsToDateTime(seconds, t);
    return t;
}

// Window 3 of the grid, its channel recorded from 1000 to 2000: the segments it is given.
QVector<QPair<uint, uint>> onOneRecording(PlayBackVideoSubWin &win)
{
    win.initForm();
    win.setWinId(3);
    const QVector<QPair<uint, uint>> merged {{1000, 2000}};
    win.setRecordSegments(merged);
    return merged;
}
} // namespace

class TestPlaybackWindow : public QObject
{
    Q_OBJECT

private slots:
    void playRequestsCarryTheSegment_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<int>("winId");
        QTest::addColumn<bool>("fourthFlag");
        QTest::newRow("playback window") << false << 3 << true;
        QTest::newRow("grid window 1") << true << 1 << true;
        QTest::newRow("grid window 2") << true << 2 << false;
    }

    void playRequestsCarryTheSegment()
    {
        QFETCH(bool, grid);
        QFETCH(int, winId);
        QFETCH(bool, fourthFlag);
        PlayBackVideoSubWin win;
        win.initForm();
        win.setWinId(winId);
        win.setGridPlay(grid);
        QSignalSpy play(&win, &VideoSubWin::play);
        const quint32 b = 1577836800u; // 2020-01-01 00:00:00
        win.setRecordTimes({{b, b + 600}, {b + 900, b + 1800}});
        win.handleTime(false, true, true, b + 700, {{b, b + 600}, {b + 900, b + 1800}});
        QCOMPARE(play.count(), 1);
        const auto param = play.first().at(0).value<PlayCtrlParam>();
        QCOMPARE(param.winId, winId);
        QCOMPARE(param.text1, QStringLiteral("2020-01-01 00:15:00"));
        QCOMPARE(param.text2, QStringLiteral("2020-01-01 00:15:00"));
        QCOMPARE(param.text3, QStringLiteral("2020-01-01 00:30:00"));
        QCOMPARE(param.flags[0], true);
        QCOMPARE(param.keep(), grid);
        QCOMPARE(param.flags[3], fourthFlag);
        QVERIFY(win.isInCurrentSegment(b + 1000));
        // Past the last recording the window stops.
        QSignalSpy stop(&win, &VideoSubWin::stop);
        win.handleTime(false, true, false, b + 4000, {{b, b + 600}, {b + 900, b + 1800}});
        QCOMPARE(stop.count(), 1);
        QCOMPARE(stop.first().at(0).value<PlayCtrlParam>().kind, 1);
    }

    void playTimeFilter()
    {
        PlayBackVideoSubWin win;
        win.initForm();
        win.setPlayState(3);
        QSignalSpy reported(&win, &VideoSubWin::playbackTime);
        const quint32 now = PlaybackTime::now();
        postTime(win, 1577836800, wallClock(now));
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.first().at(0).value<ulong>(), ulong(1577836800));
        QCOMPARE(reported.first().at(1).value<ulong>(), ulong(now));
        postTime(win, 1577836800, wallClock(now)); // the same time again
        QCOMPARE(reported.count(), 1);
        // After a seek, events created up to the seek moment are stale.
        win.setLocateMoment(now + 1);
        postTime(win, 1577836810, wallClock(now + 1));
        QCOMPARE(reported.count(), 1);
        postTime(win, 1577836811, wallClock(now + 2));
        QCOMPARE(reported.count(), 2);
        // Nothing while stopped, nothing for a zero time, and a foreign event is only logged.
        win.setPlayState(1);
        postTime(win, 1577836820, wallClock(now + 3));
        postTime(win, 0, wallClock(now + 4));
        QEvent other(QEvent::User);
        win.handlePlaybackTimeEvent(&other);
        QCOMPARE(reported.count(), 2);
    }

    // A seek while the stream is still opening (streams of recordings take seconds to open):
    // the factory leaves a connecting window alone, so the window sends the seek once its
    // stream plays, the last one only; a new start or a failure drops it.
    void seekWhileOpeningWaitsForTheStream()
    {
        PlayBackVideoSubWin win;
        win.initForm();
        win.setWinId(2);
        const QVector<RecordTimeParam> list {{1000, 2000}};
        win.setRecordTimes(list);
        win.handleTime(false, true, false, 1100, list);
        QSignalSpy located(&win, &VideoSubWin::locateTime);
        win.setPlayState(2);
        win.handleTime(true, true, false, 1300, list);
        win.handleTime(true, true, false, 1400, list);
        QCOMPARE(located.count(), 0);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(located.count(), 1);
        QCOMPARE(located.first().at(0).toInt(), 2);
        QCOMPARE(located.first().at(1).value<ulong>(), ulong(1400));
        QCOMPARE(located.first().at(2).value<ulong>(), ulong(1000));
        QCOMPARE(located.first().at(3).value<ulong>(), ulong(2000));
        // Playing, a seek goes at once, and nothing is left for the next start.
        win.handleTime(true, true, false, 1500, list);
        QCOMPARE(located.count(), 2);
        win.setPlayState(2);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(located.count(), 2);

        // A seek waiting when the stream fails, or when the window is started anew elsewhere,
        // is not sent to the next stream.
        win.setPlayState(2);
        win.handleTime(true, true, false, 1600, list);
        QVERIFY(win.refreshPlayStatus(4, -1));
        win.setPlayState(2);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(located.count(), 2);
        win.setPlayState(2);
        win.handleTime(true, true, false, 1700, list);
        win.slot_play(1800, 1000, 2000, false);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(located.count(), 2);
    }

    // The windows play one time line. A stream that opens while the others play on (the grid
    // hands their time round every second) goes where they are once it plays, instead of
    // playing seconds behind them for good; one that opened about there plays on; and a seek
    // made while it opened gives way to the time the others moved on to since; the time goes
    // on from when it was handed.
    void aLateStreamJoinsTheGridTime()
    {
        PlayBackVideoSubWin win;
        const QVector<QPair<uint, uint>> merged = onOneRecording(win);
        QSignalSpy play(&win, &VideoSubWin::play);
        win.setRecordRange(false, true, true, 1100, merged);
        QCOMPARE(play.count(), 1);
        QSignalSpy located(&win, &VideoSubWin::locateTime);
        win.setPlayState(2);
        for (ulong t = 1101; t <= 1106; ++t)
            win.setRecordRange(false, true, false, t, merged);
        QCOMPARE(located.count(), 0);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(located.count(), 1);
        QCOMPARE(located.first().at(0).toInt(), 3);
        QCOMPARE(located.first().at(1).value<ulong>(), ulong(1106));
        QCOMPARE(located.first().at(2).value<ulong>(), ulong(1000));
        QCOMPARE(located.first().at(3).value<ulong>(), ulong(2000));
        // Playing, the grid's time is the window's own: nothing more.
        win.setRecordRange(false, true, false, 1110, merged);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(located.count(), 1);

        // Opened two seconds from where the others are: no locate for that.
        win.slot_play(1200, 1000, 2000, false);
        win.setPlayState(2);
        win.setRecordRange(false, true, false, 1202, merged);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(located.count(), 1);

        // A seek while opening, then the others play on from it.
        win.setPlayState(2);
        win.setRecordRange(true, true, false, 1500, merged);
        QCOMPARE(located.count(), 1);
        win.setRecordRange(false, true, false, 1501, merged);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(located.count(), 2);
        QCOMPARE(located.last().at(1).value<ulong>(), ulong(1501));

        // The grid's time handed a while before the stream plays: the others played on since,
        // by a second at most. They report once a second: seconds without a new time mean they
        // stand where they were (a loaded machine, a stalled stream), and the late one does not
        // go past them.
        const struct
        {
            ulong opened;
            ulong handed;
            int waitMs;
        } waits[] = {{1600, 1610, 800}, {1700, 1710, 3000}};
        for (const auto &w : waits) {
            win.slot_play(w.opened, 1000, 2000, false);
            win.setPlayState(2);
            win.setRecordRange(false, true, false, w.handed, merged);
            QTest::qWait(w.waitMs);
            QVERIFY(win.refreshPlayStatus(3, 0));
            QCOMPARE(located.last().at(1).value<ulong>(), w.handed + 1);
        }
        QCOMPARE(located.count(), 4);

        // A failed stream, or a window of the time grid, takes nothing of it.
        win.setPlayState(2);
        win.setRecordRange(false, true, false, 1520, merged);
        QVERIFY(win.refreshPlayStatus(4, -1));
        win.setPlayState(2);
        QVERIFY(win.refreshPlayStatus(3, 0));
        win.setGridPlay(true);
        win.setPlayState(2);
        win.setRecordRange(false, true, false, 1540, merged);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(located.count(), 4);
    }

    // The late stream's locate takes a while (seconds on a loaded machine) while the others
    // play on. Until the player is there the window reports nothing of the place it left;
    // arrived further than the tolerance behind them, it goes again, ahead of their time by
    // what it fell behind (less after overshooting), and reports once it plays with them, or
    // after the last of its tries.
    void aLateStreamThatArrivesBehindGoesAgain()
    {
        PlayBackVideoSubWin win;
        const QVector<QPair<uint, uint>> merged = onOneRecording(win);
        win.setRecordRange(false, true, true, 1100, merged);
        QSignalSpy located(&win, &VideoSubWin::locateTime);
        QSignalSpy reported(&win, &VideoSubWin::playbackTime);
        const quint32 now =
                TimeConvertHelper::instance()->dateTimeToSeconds(QDateTime::currentDateTime());
        quint32 stamp = now;
        auto report = [&](qint64 t) { postTime(win, t, wallClock(++stamp)); };
        auto hand = [&](ulong from, ulong to) {
            for (ulong t = from; t <= to; ++t)
                win.setRecordRange(false, true, false, t, merged);
        };
        // The grid's time moves on by a second at most while the test runs (a loaded machine).
        auto lastLocate = [&] { return located.last().at(1).value<ulong>(); };
        auto near = [](ulong got, ulong want) { return got >= want && got <= want + 1; };

        win.setPlayState(2);
        hand(1101, 1110);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(located.count(), 1);
        QVERIFY(near(lastLocate(), 1110));
        report(1101); // the place it left
        QCOMPARE(reported.count(), 0);
        hand(1111, 1114);
        report(1110); // there, four seconds behind the others
        QCOMPARE(located.count(), 2);
        QVERIFY2(near(lastLocate(), 1118), qPrintable(QString::number(lastLocate())));
        QCOMPARE(reported.count(), 0);
        hand(1115, 1118);
        report(1118); // with them
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.last().at(0).value<ulong>(), ulong(1118));
        report(1119);
        QCOMPARE(reported.count(), 2);
        QCOMPARE(located.count(), 2);

        // Behind, then past them (the others slowed down), then behind again after the last try:
        // it plays where it is.
        win.slot_play(1300, 1000, 2000, false);
        win.setPlayState(2);
        hand(1301, 1310);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(located.count(), 3);
        hand(1311, 1316);
        report(1310);
        QCOMPARE(located.count(), 4);
        QVERIFY2(near(lastLocate(), 1322), qPrintable(QString::number(lastLocate())));
        hand(1317, 1318);
        report(1322); // four past them: two seconds ahead of their time next
        QCOMPARE(located.count(), 5);
        QVERIFY2(near(lastLocate(), 1320), qPrintable(QString::number(lastLocate())));
        QCOMPARE(reported.count(), 2);
        hand(1319, 1326);
        report(1320);
        QCOMPARE(located.count(), 5);
        QCOMPARE(reported.count(), 3);
        QCOMPARE(reported.last().at(0).value<ulong>(), ulong(1320));

        // A seek while it joins ends the join: the seek's time is what counts.
        win.slot_play(1500, 1000, 2000, false);
        win.setPlayState(2);
        hand(1501, 1510);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(located.count(), 6);
        win.slot_locateTime(1700, 1000, 2000);
        QCOMPARE(located.count(), 7);
        report(1700);
        QCOMPARE(located.count(), 7);
        QCOMPARE(reported.count(), 4);
        QCOMPARE(reported.last().at(0).value<ulong>(), ulong(1700));
    }

    // A time where the channel recorded nothing stops the window; it says so instead of staying
    // blank, and the text goes when the next recording plays.
    void aGapSaysNoRecording()
    {
        ParlexDevice device;
        device.set_id(7100);
        device.set_device_uid("GAPCAM");
        device.set_device_type_id(1);
        ParlexChannel channel;
        channel.set_id(7101);
        channel.set_channel_uid("GAPCAM_1");
        channel.set_channel_name("Gap camera");
        ZrpClient::instance()->addDeviceToCurUser(device, {channel});
        PlayBackVideoSubWin win;
        win.initForm();
        win.resize(400, 300);
        win.setChannelId(7101);
        QCOMPARE(win.getChannelId(), 7101);
        const QVector<RecordTimeParam> list {{1000, 2000}, {3000, 4000}};
        win.setRecordTimes(list);
        win.handleTime(false, true, false, 1500, list);
        QLabel *label = win.errorLabel();
        QVERIFY(label && label->isHidden());
        win.handleTime(false, true, false, 2500, {{1000, 2000}, {2400, 2600}, {3000, 4000}});
        QVERIFY(!label->isHidden());
        const QString shown = label->toolTip().isEmpty() ? label->text() : label->toolTip();
        QCOMPARE(shown, AppLanguageTr::text(QStringLiteral("TK_NoRecordAtThisTime")));
        QVERIFY(win.refreshPlayStatus(3, 0));
        QVERIFY(label->isHidden());
    }

    void startingStreamFollowsTheBar_data()
    {
        QTest::addColumn<int>("barState");
        QTest::addColumn<QString>("clicks"); // speed steps on a bar: u up, b back play
        QTest::addColumn<QString>("expected"); // "pause", "speed N" or ""
        QTest::newRow("bar paused") << 5 << ""
                                    << "pause";
        QTest::newRow("bar stepping") << 7 << ""
                                      << "pause";
        QTest::newRow("2x forward") << 3 << "u"
                                    << "speed 4";
        QTest::newRow("normal speed") << 3 << ""
                                      << "";
        QTest::newRow("reverse") << 3 << "b"
                                 << "speed 9";
    }

    void startingStreamFollowsTheBar()
    {
        QFETCH(int, barState);
        QFETCH(QString, clicks);
        QFETCH(QString, expected);
        widgetCtrlPlay::resetSharedState();
        widgetCtrlPlay bar;
        bar.initForm();
        bar.slot_refreshCtrlState(3);
        for (QChar c : clicks)
            (c == 'u' ? bar.ui().pushButtonSpeedUp : bar.ui().pushButtonBackPlay)->click();
        bar.slot_refreshCtrlState(barState);
        PlayBackVideoSubWin win;
        win.initForm();
        win.setWinId(4);
        QSignalSpy pause(&win, &VideoSubWin::pauseVideo);
        QSignalSpy speed(&win, &VideoSubWin::speedPlay);
        QSignalSpy state(&win, &VideoSubWin::refreshCtrlState);
        QVERIFY(win.refreshPlayStatus(3, 0));
        QCOMPARE(state.count(), 1);
        QStringList got;
        if (!pause.isEmpty())
            got << QStringLiteral("pause");
        if (!speed.isEmpty())
            got << QStringLiteral("speed %1").arg(speed.first().at(1).toInt());
        QCOMPARE(got.join(QLatin1Char(',')), expected);
    }

    void failures_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("reopen");
        QTest::addColumn<bool>("skip");
        QTest::newRow("-4011") << -4011 << true << false;
        QTest::newRow("-4005") << -4005 << true << false;
        QTest::newRow("-5020 end of segment") << -5020 << false << true;
        QTest::newRow("-1") << -1 << false << false;
    }

    void failures()
    {
        QFETCH(int, code);
        QFETCH(bool, reopen);
        QFETCH(bool, skip);
        PlayBackVideoSubWin win;
        win.initForm();
        const QVector<RecordTimeParam> list {{1000, 2000}};
        win.setRecordTimes(list);
        win.handleTime(false, true, false, 1500, list);
        QSignalSpy skipped(&win, &VideoSubWin::isSkipTime);
        QVERIFY(win.refreshPlayStatus(4, code));
        QCOMPARE(win.isNeedReopen(), reopen);
        // The factory opens a broken window again at its next locate (a locate alone would go
        // to a stream that is gone).
        QCOMPARE(win.isConnectionBroken(), reopen);
        QCOMPARE(skipped.count(), skip ? 1 : 0);
        if (skip) {
            QCOMPARE(skipped.first().at(0).toInt(), 1000);
            QCOMPARE(skipped.first().at(1).toInt(), 2000);
        }
    }

    void streamChangeAndMenu()
    {
        PlayBackVideoSubWin win;
        win.initForm();
        win.setWinId(2);
        QSignalSpy change(&win, &VideoSubWin::changeStream);
        win.slot_stream1(); // already the main stream
        QCOMPARE(change.count(), 0);
        win.slot_stream2();
        QCOMPARE(change.count(), 1);
        const auto param = change.first().at(0).value<PlayCtrlParam>();
        QCOMPARE(param.streamId, 2);
        QCOMPARE(param.kind, 1);
        QMenu *menu = win.contextMenu();
        QVERIFY(menu);
        const int entries = menu->actions().size();
        QCOMPARE(win.contextMenu(), menu);
        QCOMPARE(menu->actions().size(), entries); // entries are created once
        QVERIFY(!menu->actions().first()->text().isEmpty());
    }
};

QTEST_MAIN(TestPlaybackWindow)
#include "tst_playback_window.moc"

/*
 * Runs MediaSynthPlayout against the real clock and checks what reaches its receiver as a live
 * stream, a ranged playback and a download. Most tests hand start() the two sinks of a Received,
 * which record packets and event codes under a mutex while the test thread polls the counts with
 * QTRY macros. Controls such as pause, locate and speed go straight to the playout, and their
 * return codes are compared with 0 or an error constant. Received is declared before the playout
 * that uses it, so it is destroyed later and the sinks' captured pointer stays valid.
 */
#include "platform/mediasynth/MediaSynthLibrary.h"
#include "platform/mediasynth/MediaSynthPlayout.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QtTest>

namespace {
// Everything the sinks write is guarded by mutex. The tests read the vectors directly only while
// holding it; the small getters take it themselves, so calling one with the lock already held
// would deadlock.
struct Received
{
    QMutex mutex;
    QVector<MediaSynthStream::Packet> packets;
    // Filled in the same locked step as packets, so index i in both vectors belongs to the same
    // packet.
    QVector<int64_t> receivedUs; // the wall clock as each packet came
    // The default of -1 can never equal a vector size, so no stall happens unless a test sets it.
    int stallAt = -1; // the packet after which the receiver stops for a while
    QVector<int> events;
    // The speed test starts this just before start(), which makes endedAfterMs the wall time the
    // whole range took to play.
    QElapsedTimer sinceStart;
    qint64 endedAfterMs = -1;

    MediaSynthPlayout::FrameSink frameSink()
    {
        return [this](const MediaSynthStream::Packet &p) {
            QMutexLocker lock(&mutex);
            packets.append(p);
            receivedUs.append(MediaSynthPlayout::wallClockUs());
            // Compared after the append: with stallAt 10 the pause follows the tenth packet, at
            // index 9, whose receive time has already been noted.
            if (packets.size() == stallAt) {
                // Released before the sleep, or count() on the test thread would block for the
                // whole 3 s.
                lock.unlock();
                QThread::msleep(3000);
            }
            // True asks for more packets; goneReceiverEndsQuietly shows what false does.
            return true;
        };
    }
    MediaSynthPlayout::EventSink eventSink()
    {
        return [this](int code) {
            QMutexLocker lock(&mutex);
            events.append(code);
            endedAfterMs = sinceStart.elapsed();
        };
    }
    int count()
    {
        QMutexLocker lock(&mutex);
        return packets.size();
    }
    int eventCount()
    {
        QMutexLocker lock(&mutex);
        return events.size();
    }
    // Returns a copy, so the result stays usable after the lock is gone. At least one packet must
    // have arrived, since last() on an empty vector is not allowed.
    MediaSynthStream::Packet last()
    {
        QMutexLocker lock(&mutex);
        return packets.last();
    }
};

// In microseconds, like the packet time stamps. Offsets added to it read the same way: 20300000 is
// 20.3 s into the range.
const qint64 kRangeStart = Q_INT64_C(1765000000000000);
} // namespace

class TestMediaSynthPlayout : public QObject
{
    Q_OBJECT

private:
    // Set once in initTestCase and shared by every playout here; being const, it can't be changed
    // by one test under another.
    std::shared_ptr<const MediaSynthClip> clip;

private slots:
    void initTestCase()
    {
        clip = MediaSynthLibrary::instance().clip(QStringLiteral("Yard"), 3);
        QVERIFY(clip);
        QCOMPARE(clip->params().width, 352);
        QCOMPARE(clip->params().height, 288);
    }

    // Key frames are expected at indexes 0, 50 and so on, that is every 2 s at 25 fps. A run of 2
    // s may just reach the second one.
    void liveRunsInRealTimeWithCurrentTimes()
    {
        Received got;
        const qint64 before = MediaSynthPlayout::wallClockUs();
        MediaSynthPlayout live(clip, MediaSynthPlayout::Kind::Live);
        live.start(got.frameSink(), got.eventSink());
        QTest::qWait(2000);
        // Stopped before the mutex is taken: a sink waiting for the lock could otherwise hold up a
        // stop that waits for the sink.
        live.stop();
        QMutexLocker lock(&got.mutex);
        // 2 s at 25 fps; generous bounds for a loaded machine.
        QVERIFY2(got.packets.size() >= 35 && got.packets.size() <= 56,
                 qPrintable(QString::number(got.packets.size())));
        QVERIFY(got.packets.first().key);
        QVERIFY(qAbs(got.packets.first().timeStampUs - before) < 1000000);
        for (int i = 1; i < got.packets.size(); ++i) {
            // Evenly spaced while on time; always rising and on the clock.
            const qint64 step = got.packets[i].timeStampUs - got.packets[i - 1].timeStampUs;
            QVERIFY2(step > 0, qPrintable(QString::number(step)));
            QVERIFY(qAbs(got.packets[i].timeStampUs - got.receivedUs[i]) < 1000000);
            QCOMPARE(got.packets[i].key, i % 50 == 0);
        }
        // Stopping a live stream from this side reports no end event.
        QVERIFY(got.events.isEmpty());
        QCOMPARE(live.control(MediaSynthPlayout::CtrlPause, 0, 0),
                 MediaSynthPlayout::kErrorBadControl);
    }

    void liveStaysOnTheClockAfterAStall()
    {
        // The receiver stops for 3 s: what comes after is stamped with the time it leaves,
        // not 3 s in the past.
        Received got;
        got.stallAt = 10;
        MediaSynthPlayout live(clip, MediaSynthPlayout::Kind::Live);
        live.start(got.frameSink(), got.eventSink());
        // Forty packets mean at least thirty after the stall, enough to see the stamps settle.
        QTRY_VERIFY_WITH_TIMEOUT(got.count() >= 40, 20000);
        live.stop();
        QMutexLocker lock(&got.mutex);
        for (int i = 0; i < got.packets.size(); ++i) {
            // Without new stamps after the stall, packets would come about 3000000 us late, well
            // over the 1000000 us allowed.
            const qint64 late = got.receivedUs[i] - got.packets[i].timeStampUs;
            QVERIFY2(qAbs(late) < 1000000,
                     qPrintable(QStringLiteral("frame %1 %2 us").arg(i).arg(late)));
            if (i > 0)
                QVERIFY(got.packets[i].timeStampUs > got.packets[i - 1].timeStampUs);
        }
    }

    // Key frames lie every 2 s from the range start, and the landing place must be within 1 s of
    // the target. For 21.9 s the key at 20 s is 1.9 s off, so only the one at 22 s passes. For
    // 40.99 s the key at 40 s is 0.99 s off and just passes, while 42 s is 1.01 s off.
    void locateLandsNearTarget_data()
    {
        QTest::addColumn<qint64>("target");
        QTest::newRow("just after a key frame") << kRangeStart + 20300000;
        QTest::newRow("just before a key frame") << kRangeStart + 21900000;
        QTest::newRow("mid interval") << kRangeStart + 40990000;
    }

    void locateLandsNearTarget()
    {
        QFETCH(qint64, target);
        Received got;
        MediaSynthPlayout playback(clip, MediaSynthPlayout::Kind::Playback, kRangeStart,
                                   kRangeStart + 60000000, 0);
        playback.start(got.frameSink(), got.eventSink());
        QTRY_VERIFY(got.count() >= 3);
        QCOMPARE(playback.control(MediaSynthPlayout::CtrlLocate, 0, target), 0);
        int firstAfter = 0;
        {
            QMutexLocker lock(&got.mutex);
            firstAfter = got.packets.size();
        }
        // Waits for two more packets, so that one left over from the old place still leaves one
        // from the new.
        QTRY_VERIFY(got.count() > firstAfter + 1);
        playback.stop();
        QMutexLocker lock(&got.mutex);
        // Frames already on their way may arrive; the first one at the new place is a key frame.
        int i = firstAfter;
        // Old frames are from the first moments of the range, many seconds from any of the
        // targets, so distance alone tells them apart.
        while (i < got.packets.size() && qAbs(got.packets[i].timeStampUs - target) > 1000000)
            ++i;
        QVERIFY(i < got.packets.size() && i <= firstAfter + 1);
        QVERIFY(got.packets[i].key);
        QVERIFY(qAbs(got.packets[i].timeStampUs - target) <= 1000000);
        // One microsecond before the range is already refused, with a different code from that of
        // a bad control.
        QCOMPARE(playback.control(MediaSynthPlayout::CtrlLocate, 0, kRangeStart - 1),
                 MediaSynthPlayout::kErrorBadTime);
    }

    // The same 3 s are played at speed indexes 3 and 4. The second should take about half as long,
    // so the ratio is near 2; the limits 1.5 and 2.6 leave room for scheduling delays.
    void speedTwoHalvesTheWallTime()
    {
        qint64 elapsed[2] = {0, 0};
        const int indexes[2] = {3, 4};
        for (int k = 0; k < 2; ++k) {
            Received got;
            MediaSynthPlayout playback(clip, MediaSynthPlayout::Kind::Playback, kRangeStart,
                                       kRangeStart + 3000000, 0);
            // Set before start(), so the whole range runs at the chosen speed. Both speeds must
            // still deliver all 76 frames: 75 steps of 40 ms plus the first.
            QCOMPARE(playback.control(MediaSynthPlayout::CtrlSpeed, indexes[k], 0), 0);
            got.sinceStart.start();
            playback.start(got.frameSink(), got.eventSink());
            QTRY_COMPARE_WITH_TIMEOUT(got.eventCount(), 1, 20000);
            QMutexLocker lock(&got.mutex);
            QCOMPARE(got.events.first(), MediaSynthPlayout::kEventPlaybackEnd);
            QCOMPARE(got.packets.size(), 76); // 0 s .. 3 s inclusive
            elapsed[k] = got.endedAfterMs;
        }
        const double ratio = double(elapsed[0]) / double(qMax<qint64>(1, elapsed[1]));
        QVERIFY2(ratio > 1.5 && ratio < 2.6,
                 qPrintable(QStringLiteral("%1 ms vs %2 ms").arg(elapsed[0]).arg(elapsed[1])));
    }

    // A client seeks back while the recording reaches its end (its locate and the end cross on
    // the way): the stream stays open after its end and plays again from the place sought,
    // rather than answering the locate and sending nothing more.
    void aLocateAfterTheEndPlaysOn()
    {
        Received got;
        MediaSynthPlayout playback(clip, MediaSynthPlayout::Kind::Playback, kRangeStart,
                                   kRangeStart + 2000000, 0);
        // At this speed the 2 s range is over in about a quarter of a second.
        QCOMPARE(playback.control(MediaSynthPlayout::CtrlSpeed, 6, 0), 0); // x8
        playback.start(got.frameSink(), got.eventSink());
        QTRY_COMPARE_WITH_TIMEOUT(got.eventCount(), 1, 20000);
        const int atEnd = got.count();
        // Shows that nothing trickles in after the end event, so atEnd is the index of the first
        // packet sent after the locate.
        QTest::qWait(200);
        QCOMPARE(got.count(), atEnd);
        QCOMPARE(playback.control(MediaSynthPlayout::CtrlLocate, 0, kRangeStart), 0);
        QTRY_VERIFY(got.count() > atEnd + 3);
        {
            QMutexLocker lock(&got.mutex);
            QVERIFY(got.packets.at(atEnd).key);
            // The old run ended at 2 s, so a stamp below 1.5 s can only come from the place
            // sought.
            QVERIFY(got.packets.at(atEnd).timeStampUs < kRangeStart + 1500000);
        }
        // ... and says again when it gets to the end.
        QTRY_COMPARE_WITH_TIMEOUT(got.eventCount(), 2, 20000);
        QMutexLocker lock(&got.mutex);
        QCOMPARE(got.events,
                 (QVector<int> {MediaSynthPlayout::kEventPlaybackEnd,
                                MediaSynthPlayout::kEventPlaybackEnd}));
    }

    void pauseStepAndResume()
    {
        Received got;
        MediaSynthPlayout playback(clip, MediaSynthPlayout::Kind::Playback, kRangeStart,
                                   kRangeStart + 60000000, 0);
        playback.start(got.frameSink(), got.eventSink());
        QTRY_VERIFY(got.count() >= 2);
        QCOMPARE(playback.control(MediaSynthPlayout::CtrlPause, 0, 0), 0);
        // Lets a frame already on its way arrive before the count is taken; the 400 ms that follow
        // would bring about ten more if play went on.
        QTest::qWait(100);
        const int paused = got.count();
        QTest::qWait(400);
        QCOMPARE(got.count(), paused);
        const qint64 lastTime = got.last().timeStampUs;
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(playback.control(MediaSynthPlayout::CtrlStep, 0, 0), 0);
            QTRY_COMPARE(got.count(), paused + i);
            // One step is one frame: 40000 us at 25 fps, counted from the last frame shown before
            // the pause.
            QCOMPARE(got.last().timeStampUs, lastTime + i * 40000);
        }
        QTest::qWait(300);
        QCOMPARE(got.count(), paused + 3);
        QCOMPARE(playback.control(MediaSynthPlayout::CtrlResume, 0, 0), 0);
        QTRY_VERIFY(got.count() > paused + 6);
        // Paused again to show that CtrlContinue ends a pause just as CtrlResume does.
        QCOMPARE(playback.control(MediaSynthPlayout::CtrlPause, 0, 0), 0);
        QCOMPARE(playback.control(MediaSynthPlayout::CtrlContinue, 0, 0), 0);
        const int resumed = got.count();
        QTRY_VERIFY(got.count() > resumed + 3);
        QCOMPARE(playback.control(99, 0, 0), MediaSynthPlayout::kErrorBadControl);
        QCOMPARE(playback.control(MediaSynthPlayout::CtrlSpeed, 14, 0),
                 MediaSynthPlayout::kErrorBadControl);
    }

    void gridLocateSendsOnePicture()
    {
        Received got;
        MediaSynthPlayout playback(clip, MediaSynthPlayout::Kind::Playback, kRangeStart,
                                   kRangeStart + 60000000, 0);
        // Paused before start(), so no ordinary frame goes out and the single packet counted must
        // come from the grid locate.
        QCOMPARE(playback.control(MediaSynthPlayout::CtrlPause, 0, 0), 0);
        playback.start(got.frameSink(), got.eventSink());
        // 30 s is a multiple of the 2 s key interval, so the picture can carry exactly the time
        // asked for.
        QCOMPARE(playback.control(MediaSynthPlayout::CtrlGridLocate, 0, kRangeStart + 30000000), 0);
        QTRY_COMPARE(got.count(), 1);
        QTest::qWait(300);
        QCOMPARE(got.count(), 1);
        QVERIFY(got.last().key);
        QCOMPARE(got.last().timeStampUs, kRangeStart + 30000000);
    }

    void reversePlaysKeyFramesBackToTheStart()
    {
        Received got;
        // The last argument is where play begins: 6 s in here, while 0 elsewhere means the start
        // of the range. Going backwards, the end is reached at the range start.
        MediaSynthPlayout playback(clip, MediaSynthPlayout::Kind::Playback, kRangeStart,
                                   kRangeStart + 20000000, kRangeStart + 6000000);
        QCOMPARE(playback.control(MediaSynthPlayout::CtrlSpeedReverse, 13, 0), 0); // -32
        playback.start(got.frameSink(), got.eventSink());
        QTRY_COMPARE_WITH_TIMEOUT(got.eventCount(), 1, 20000);
        QMutexLocker lock(&got.mutex);
        QCOMPARE(got.events.first(), MediaSynthPlayout::kEventPlaybackEnd);
        QVector<qint64> times;
        for (const auto &p : got.packets) {
            QVERIFY(p.key);
            times.append(p.timeStampUs - kRangeStart);
        }
        QCOMPARE(times, (QVector<qint64> {6000000, 4000000, 2000000, 0}));
    }

    void downloadEndsWithItsOwnEvent()
    {
        Received got;
        MediaSynthPlayout download(clip, MediaSynthPlayout::Kind::Download, kRangeStart,
                                   kRangeStart + 4000000, 0);
        download.start(got.frameSink(), got.eventSink());
        QTRY_COMPARE_WITH_TIMEOUT(got.eventCount(), 1, 20000);
        QMutexLocker lock(&got.mutex);
        QCOMPARE(got.events.first(), MediaSynthPlayout::kEventDownloadEnd);
        // 4 s hold 100 steps of 40 ms, and both ends are included.
        QCOMPARE(got.packets.size(), 101);
        QCOMPARE(got.packets.last().timeStampUs, kRangeStart + 4000000);
        QVERIFY(download.finished());
    }

    void goneReceiverEndsQuietly()
    {
        int calls = 0;
        MediaSynthPlayout live(clip, MediaSynthPlayout::Kind::Live);
        bool ended = false;
        // Calls one and two return true and the third returns false, so calls must stop at exactly
        // 3 and no event follows.
        live.start([&](const MediaSynthStream::Packet &) { return ++calls < 3; },
                   [&](int) { ended = true; });
        QTRY_VERIFY(live.finished());
        QCOMPARE(calls, 3);
        QVERIFY(!ended);
    }
};

QTEST_GUILESS_MAIN(TestMediaSynthPlayout)
#include "tst_mediasynthplayout.moc"

// Play jobs with a stream source that the test drives, the fake player library and a clock
// the test sets; and one job on a platformd stream for the stream events.
#include "media/job/WorkThread.h"
#include "media/player/KtPlayer.h"

#include "tests/media/MediaTestServer.h"
#include "tests/media/fake/FakePlayerControl.h"
#include "tests/media/job/JobTestSupport.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {
QMutex g_logMutex;
QStringList g_log;
void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&g_logMutex);
    g_log.append(message);
}

const QByteArray kLiveUrl("zrp://127.0.0.1:1/?username=u&password=secret&channelUid=KT01_001"
                          "&streamId=1&startTime=&endTime=&playRecTime=&type=0");
const QByteArray kDownloadUrl("zrp://127.0.0.1:1/?username=u&password=secret"
                              "&channelUid=KT01_001&streamId=2&startTime=2025-01-01 00:00:00"
                              "&endTime=2025-01-01 00:00:20&playRecTime=&type=2");
const qint64 kDownloadStart = Q_INT64_C(1735689600); // 2025-01-01 00:00:00 UTC

ST_AVFrameData videoFrame(int sequence, qint64 timeUs, bool key, const QByteArray &data,
                          int width = 640, int height = 360)
{
    ST_AVFrameData f {};
    f.nFrameKind = RIVO_FRAME_VIDEO;
    f.nCodecType = RIVO_CODEC_H264;
    f.nSequence = sequence;
    f.nFrameType = key ? RIVO_FRAMETYPE_KEY : 0;
    f.nTimeStamp = timeUs;
    f.pData = reinterpret_cast<const uint8_t *>(data.constData());
    f.nDataLen = data.size();
    f.nFrameRate = 25;
    f.nWord56 = 1;
    f.nWidth = width;
    f.nHeight = height;
    f.nVideoFlag = 1;
    return f;
}
} // namespace

class TestWorkThread : public QObject
{
    Q_OBJECT

private:
    std::atomic<qint64> clock {1000};
    KtPlayer player;
    std::unique_ptr<EventWindow> window;
    QPointer<QWidget> guard;
    FakeTalkHub hub;

    // A job on a fake source, not yet started (the caller starts it).
    WorkThread *makeJob(const QByteArray &url, FakeZrpSource **sourceOut = nullptr,
                        qint64 winId = 42)
    {
        auto *job = new WorkThread;
        job->setClock([this] { return clock.load(); });
        job->setFilePath(url);
        job->setPlayer(&player);
        job->setWinId(winId);
        job->setWidget(&guard);
        auto source = std::make_unique<FakeZrpSource>();
        if (sourceOut)
            *sourceOut = source.get();
        if (!job->openDataSource(std::move(source))) {
            delete job;
            return nullptr;
        }
        return job;
    }

    // Starts a job and waits until its pool thread has opened the source.
    static bool start(WorkThread *job)
    {
        if (!job->startThread())
            return false;
        FakeZrpSource *source = FakeZrpSource::of(job);
        QElapsedTimer t;
        t.start();
        while (source && source->opens.load() == 0 && t.elapsed() < 10000)
            QThread::msleep(2);
        return !source || source->opens.load() == 1;
    }

    // Stops a running job and waits until the pool has let go of it.
    static void stopAndWait(WorkThread *job)
    {
        QPointer<WorkThread> alive(job);
        QSignalSpy finished(job, &WorkThread::finished);
        job->stopThread();
        QTRY_VERIFY(finished.count() == 1 || !alive);
    }

    // What the job posted reaches the window: from its other threads through the GUI thread,
    // which posts it on (a second round).
    void flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FakePlayerControl::loaded());
        TalkDataManage::setInstance(&hub);
    }

    void init()
    {
        FakePlayerControl::clear();
        window = std::make_unique<EventWindow>();
        guard = window.get();
        clock = 1000;
    }

    void firstFrameAndStatistics()
    {
        WorkThread *job = makeJob(kLiveUrl);
        QVERIFY(job);
        QCOMPARE(job->playType(), 0);
        QCOMPARE(WorkThread::getPlayStatistics().liveMainJobs, 1);
        QVERIFY(start(job));
        QTRY_VERIFY(window->has(WorkThread::StateOpening, 0));
        QCOMPARE(FakePlayerControl::calls("Player_SetLivePlayFlag"), 1);

        const QByteArray data(1920, 'x');
        job->handleAVFrame(nullptr); // ignored
        job->handleIdelEvent(); // no frame yet: nothing to report
        const ST_AVFrameData f0 = videoFrame(0, 0, true, data);
        const ST_AVFrameData f1 = videoFrame(1, 40000, false, data);
        job->handleAVFrame(&f0);
        job->handleAVFrame(&f1);
        QCOMPARE(FakePlayerControl::calls("Player_InputAVFrame"), 2);
        job->handleIdelEvent();
        flush();
        QCOMPARE(window->count(WorkThread::StateFirstFrame), 1);
        QCOMPARE(window->count(WorkThread::StateStatistics), 1);
        const PostedState *stats = window->last(WorkThread::StateStatistics);
        QCOMPARE(stats->statistics[0], 2 * 1920 / 384);
        QCOMPARE(stats->statistics[1], 640);
        QCOMPARE(stats->statistics[2], 360);
        QCOMPARE(stats->statistics[3], 25);
        QCOMPARE(stats->statistics[4], int(RIVO_CODEC_H264));

        // The next report comes 3 s later, with the bytes of those 3 s only.
        job->handleAVFrame(&f1);
        clock = 1002;
        job->handleIdelEvent();
        flush();
        QCOMPARE(window->count(WorkThread::StateStatistics), 1);
        clock = 1003;
        job->handleIdelEvent();
        flush();
        QCOMPARE(window->count(WorkThread::StateStatistics), 2);
        QCOMPARE(window->last(WorkThread::StateStatistics)->statistics[0], 1920 / 384);
        QCOMPARE(window->count(WorkThread::StateFirstFrame), 1);
        stopAndWait(job);
        QCOMPARE(WorkThread::getPlayStatistics().liveMainJobs, 0);
    }

    // The window hears of each new second of the pictures decoded, once, whichever thread
    // decodes them: the jobs playing into a window share what it was last told.
    void playTimeOncePerSecond()
    {
        WorkThread *job = makeJob(kLiveUrl);
        QVERIFY(job);
        QVERIFY(start(job));
        flush();
        const qint64 base = 7000; // seconds no other test reports
        for (const qint64 us : {base * 1000000, base * 1000000 + 400000, base * 1000000 + 960000,
                                qint64(0), qint64(-5), (base + 1) * 1000000,
                                (base + 1) * 1000000 + 500000, (base + 3) * 1000000 + 200000})
            FakePlayerControl::decoded(us);
        flush();
        QCOMPARE(window->playTimes, QVector<qint64>({base, base + 1, base + 3}));

        // Another thread decoding for the same window: the second already told is not told
        // again, a new one is, and going back to an earlier one tells it again.
        window->playTimes.clear();
        const auto onThread = [](std::initializer_list<qint64> seconds) {
            std::thread decoder([&seconds] {
                for (const qint64 s : seconds)
                    FakePlayerControl::decoded(s * 1000000 + 1);
            });
            decoder.join();
        };
        onThread({base + 3, base + 4});
        FakePlayerControl::decoded((base + 4) * 1000000 + 10);
        onThread({base + 4, base + 2});
        flush();
        QCOMPARE(window->playTimes, QVector<qint64>({base + 4, base + 2}));

        // Many threads at once with the pictures of one second: told once.
        window->playTimes.clear();
        std::vector<std::thread> decoders;
        for (int t = 0; t < 4; ++t)
            decoders.emplace_back([base] {
                for (int i = 0; i < 500; ++i)
                    FakePlayerControl::decoded((base + 9) * 1000000 + i);
            });
        for (std::thread &decoder : decoders)
            decoder.join();
        flush();
        QCOMPARE(window->playTimes, QVector<qint64>({base + 9}));

        // A stopped job reports nothing more.
        stopAndWait(job);
        FakePlayerControl::decoded((base + 20) * 1000000);
        flush();
        QCOMPARE(window->playTimes, QVector<qint64>({base + 9}));
    }

    void videoLostAfterThirtySeconds()
    {
        WorkThread *job = makeJob(kLiveUrl);
        QVERIFY(start(job));
        const QByteArray data(100, 'x');
        const ST_AVFrameData f = videoFrame(0, 0, true, data);
        job->handleAVFrame(&f);
        clock = 1030;
        job->handleIdelEvent();
        flush();
        QVERIFY(!window->has(WorkThread::StateEnded, WorkThread::ErrConnectionLost));
        clock = 1031;
        job->handleIdelEvent();
        job->handleIdelEvent(); // an ordinary live job warns on every tick
        flush();
        QCOMPARE(window->count(WorkThread::StateEnded), 2);
        QVERIFY(window->has(WorkThread::StateEnded, WorkThread::ErrConnectionLost));
        QVERIFY(!job->isStopped());
        // Video returning after a loss (no error state between) posts no second first frame.
        job->handleAVFrame(&f);
        flush();
        QCOMPARE(window->count(WorkThread::StateFirstFrame), 1);
        stopAndWait(job);
    }

    // A paused (or stepping, or grid-located) stream sends no pictures on purpose: it is never
    // reported lost while it rests, and is watched again from the moment it is set going.
    void restingStreamIsNotLost_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<int>("rest");
        QTest::addColumn<int>("go");
        enum { Pause, StepOn, GridLocate, Resume, StepOff, Continue };
        QTest::newRow("download paused, resumed") << kDownloadUrl << int(Pause) << int(Resume);
        QTest::newRow("playback paused, continued") << kLiveUrl << int(Pause) << int(Continue);
        QTest::newRow("stepping, then left") << kLiveUrl << int(StepOn) << int(StepOff);
        QTest::newRow("grid picture, then resumed") << kLiveUrl << int(GridLocate) << int(Resume);
    }

    void restingStreamIsNotLost()
    {
        QFETCH(QByteArray, url);
        QFETCH(int, rest);
        QFETCH(int, go);
        FakeZrpSource *source = nullptr;
        WorkThread *job = makeJob(url, &source);
        QVERIFY(job);
        QVERIFY(start(job));
        const QByteArray data(100, 'x');
        const ST_AVFrameData f = videoFrame(0, 0, true, data);
        job->handleAVFrame(&f);
        const auto control = [job](int which) {
            switch (which) {
            case 0:
                return job->pause();
            case 1:
                return job->stepFrame(true);
            case 2:
                return job->locateGridPixmap(0);
            case 3:
                return job->resume();
            case 4:
                return job->stepFrame(false);
            default:
                return job->continuePlay(QStringLiteral("2025-01-01 00:00:05"));
            }
        };
        QCOMPARE(control(rest), 0);
        clock = 1000 + 600; // ten minutes at rest
        job->handleIdelEvent();
        flush();
        QVERIFY(!window->has(WorkThread::StateEnded, WorkThread::ErrConnectionLost));

        QCOMPARE(control(go), 0);
        clock += WorkThread::VideoLostSeconds;
        job->handleIdelEvent();
        flush();
        QVERIFY(!window->has(WorkThread::StateEnded, WorkThread::ErrConnectionLost));
        clock += 1; // still silent a whole grace period after being set going: lost
        job->handleIdelEvent();
        flush();
        QVERIFY(window->has(WorkThread::StateEnded, WorkThread::ErrConnectionLost));
        stopAndWait(job);
    }

    // A pause the server refused leaves the stream playing, so its silence is still a loss.
    void refusedPauseKeepsWatching()
    {
        FakeZrpSource *source = nullptr;
        WorkThread *job = makeJob(kLiveUrl, &source);
        QVERIFY(job);
        QVERIFY(start(job));
        const QByteArray data(100, 'x');
        const ST_AVFrameData f = videoFrame(0, 0, true, data);
        job->handleAVFrame(&f);
        source->controlResult = -4011;
        QCOMPARE(job->pause(), -4011);
        clock = 1000 + WorkThread::VideoLostSeconds + 1;
        job->handleIdelEvent();
        flush();
        QVERIFY(window->has(WorkThread::StateEnded, WorkThread::ErrConnectionLost));
        stopAndWait(job);
    }

    void streamErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("keepsRunning");
        for (int code : {-7001, -7002, -7003, -7004, -7005, -7008, -7011, -7999, -4005})
            QTest::newRow(qPrintable(QString::number(code))) << code << true;
        for (int code : {-7006, -7007, -7000, -4004, -5003})
            QTest::newRow(qPrintable(QString::number(code))) << code << false;
    }

    void streamErrors()
    {
        QFETCH(int, code);
        QFETCH(bool, keepsRunning);
        WorkThread *job = makeJob(kLiveUrl);
        QPointer<WorkThread> alive(job);
        QSignalSpy finished(job, &WorkThread::finished);
        QVERIFY(start(job));
        const QByteArray data(100, 'x');
        const ST_AVFrameData f = videoFrame(0, 0, true, data);
        job->handleAVFrame(&f);
        job->handleAVEvent(code);
        flush();
        QVERIFY(window->has(WorkThread::StateStreamError, code));
        QCOMPARE(job->isStopped(), !keepsRunning);
        if (keepsRunning) {
            // The next frame after an error state announces the picture again.
            job->handleAVFrame(&f);
            flush();
            QCOMPARE(window->count(WorkThread::StateFirstFrame), 2);
            stopAndWait(job);
        } else {
            QTRY_VERIFY(finished.count() == 1 || !alive);
        }
    }

    void streamEndAndLostLink()
    {
        WorkThread *job = makeJob(kLiveUrl);
        QSignalSpy interrupted(job, &WorkThread::interrupt);
        QVERIFY(start(job));
        const QByteArray data(100, 'x');
        const ST_AVFrameData f = videoFrame(0, 0, true, data);
        job->handleAVFrame(&f);
        job->handleAVEvent(-5019);
        job->handleAVEvent(3); // other link states: nothing
        flush();
        QVERIFY(window->has(WorkThread::StateEnded, -5019));
        QVERIFY(!job->isStopped());
        // The stream ended: no picture is missing, so no loss is reported however long it rests.
        clock = 1100;
        job->handleIdelEvent();
        flush();
        QVERIFY(!window->has(WorkThread::StateEnded, WorkThread::ErrConnectionLost));
        job->handleAVFrame(&f);
        flush();
        QCOMPARE(window->count(WorkThread::StateFirstFrame), 2);
        QPointer<WorkThread> alive(job);
        job->handleAVEvent(5);
        QCOMPARE(interrupted.count(), 1);
        flush();
        QVERIFY(window->has(WorkThread::StateEnded, WorkThread::ErrConnectionLost));
        QTRY_VERIFY(!alive); // the pool deletes the ended job
    }

    void bufferFullResetsPlayer()
    {
        WorkThread *job = makeJob(kLiveUrl);
        QVERIFY(start(job));
        FakePlayerControl::setResult("Player_InputAVFrame", RIVO_ERR_BUFFER_FULL);
        const QByteArray data(100, 'x');
        const ST_AVFrameData f = videoFrame(0, 0, true, data);
        job->handleAVFrame(&f);
        QCOMPARE(FakePlayerControl::calls("Player_Reset"), 1);
        FakePlayerControl::setResult("Player_InputAVFrame", -2);
        job->handleAVFrame(&f);
        QCOMPARE(FakePlayerControl::calls("Player_Reset"), 1); // only a full buffer resets
        stopAndWait(job);
    }

    void openFailureEndsJob()
    {
        FakeZrpSource *source = nullptr;
        WorkThread *job = makeJob(kLiveUrl, &source);
        source->openResult = -4004;
        QPointer<WorkThread> alive(job);
        QVERIFY(job->startThread());
        QTRY_VERIFY(!alive);
        flush();
        QVERIFY(window->has(WorkThread::StateOpenFailed, -4004));
        QCOMPARE(WorkThread::getPlayStatistics().openJobs, 0);
    }

    void stopWakesTheWaitingPlayLoop()
    {
        // The source's play loop waits on its own pool thread between its idle ticks; a stop
        // ends the wait at once instead of at the next tick (here ten minutes away). The job
        // deletes itself on that thread once it has finished, so only its signal is awaited.
        FakeZrpSource *source = nullptr;
        WorkThread *job = makeJob(kLiveUrl, &source);
        QVERIFY(job);
        source->waitsForStop = true;
        QSignalSpy finished(job, &WorkThread::finished);
        QVERIFY(start(job));
        QThread::msleep(50);
        QCOMPARE(finished.count(), 0); // the job plays: still waiting
        job->stopThread();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    }

    void windowClosedDropsEvents()
    {
        WorkThread *job = makeJob(kLiveUrl);
        QVERIFY(start(job));
        window.reset(); // the guard goes null
        const QByteArray data(100, 'x');
        const ST_AVFrameData f = videoFrame(0, 0, true, data);
        job->handleAVFrame(&f);
        job->handleAVEvent(-7006);
        stopAndWait(job);
    }

    // The window closes on the GUI thread while the job's threads go on posting to it: what
    // was posted reaches it while it is there and nothing once it is gone. Before, an event
    // posted between the job's look at the window and its post reached the freed window (the
    // sanitizer build reports it; the normal one corrupted the heap now and then).
    void windowClosedWhileEventsArrive()
    {
        for (int round = 0; round < 30; ++round) {
            window = std::make_unique<EventWindow>();
            guard = window.get();
            WorkThread *job = makeJob(kLiveUrl);
            QVERIFY(job);
            QVERIFY(start(job));
            std::atomic<bool> done {false};
            // A stream error the job lives on: each one posts a state to the window.
            std::thread poster([&] {
                while (!done)
                    job->handleAVEvent(-7011);
            });
            QTRY_VERIFY(window->count(WorkThread::StateStreamError) > 0);
            window.reset();
            // What was on its way when the window went is delivered (to nobody) meanwhile.
            for (int i = 0; i < 10; ++i)
                QCoreApplication::processEvents();
            done = true;
            poster.join();
            stopAndWait(job);
            QCoreApplication::sendPostedEvents();
        }
    }

    void downloadProgress()
    {
        QTemporaryDir dir;
        WorkThread *job = makeJob(kDownloadUrl);
        QCOMPARE(job->playType(), 2);
        QVERIFY(start(job));
        QVERIFY(job->startRecordMediaStream(dir.path(), QStringLiteral("KT01_001"), 64));
        const QByteArray data(200, 'x');
        // Ten seconds of media, a frame every 250 ms.
        for (int i = 0; i <= 40; ++i) {
            const ST_AVFrameData f =
                    videoFrame(i, (kDownloadStart * 4 + i) * 250000, i % 8 == 0, data);
            job->handleAVFrame(&f);
        }
        QCOMPARE(FakePlayerControl::calls("Player_InputAVFrame"), 0); // downloads are not shown
        flush();
        QVERIFY(!window->progress.isEmpty());
        QVERIFY(window->progress.size() <= 5);
        QCOMPARE(window->progress.first(), 10); // 2 s of 20
        QCOMPARE(window->progressTimes.first(), QStringLiteral("2025-01-01 00:00:02"));
        QCOMPARE(window->progress.last(), 50);
        QVERIFY(!window->has(WorkThread::StateOpening, 0));
        job->handleAVEvent(-5020);
        flush();
        QCOMPARE(window->progress.last(), 100);
        QVERIFY(!window->has(WorkThread::StateEnded, -5020)); // downloads show no play state
        // A write failure is a download failure that stops it.
        FakePlayerControl::setResult("MP4Package_Write", -8);
        const ST_AVFrameData f = videoFrame(41, (kDownloadStart + 11) * 1000000, true, data);
        job->handleAVFrame(&f);
        flush();
        QCOMPARE(window->failures, QVector<int> {-8});
        QCOMPARE(window->failureStops, QVector<bool> {true});
        stopAndWait(job);
        QVERIFY(!QDir(dir.path()).entryList({QStringLiteral("*.mp4")}).isEmpty());
    }

    void recorderFailureAllowsNewStart()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        WorkThread *job = makeJob(kLiveUrl);
        QVERIFY(start(job));
        // A folder below a plain file cannot be made: the start fails and leaves nothing behind.
        QVERIFY(!job->startRecordMediaStream(dir.filePath(QStringLiteral("file/sub")),
                                             QStringLiteral("C"), 64));
        QVERIFY(!job->isRecording());
        FakePlayerControl::setResult("MP4Package_Open", -5);
        QVERIFY(!job->startRecordMediaStream(dir.path(), QStringLiteral("C"), 64));
        QVERIFY(!job->isRecording());
        FakePlayerControl::setResult("MP4Package_Open", 0);
        QVERIFY(job->startRecordMediaStream(dir.path(), QStringLiteral("C"), 64));
        QVERIFY(!job->startRecordMediaStream(dir.path(), QStringLiteral("C"), 64)); // in recording
        QVERIFY(job->stopRecordMediaStream());
        QVERIFY(!job->stopRecordMediaStream());
        stopAndWait(job);
    }

    void talkBack()
    {
        FakeZrpSource *source = nullptr;
        WorkThread *job = makeJob(kLiveUrl, &source);
        QCOMPARE(job->startTalk(101), 4); // not started yet
        QVERIFY(start(job));
        QCOMPARE(job->startTalk(101), 0);
        QCOMPARE(FakePlayerControl::calls("AudioCapture_SetStreamFormat"), 1);
        QCOMPARE(FakePlayerControl::calls("AudioCapture_SetEncoderType"), 1);
        QCOMPARE(FakePlayerControl::calls("AudioCapture_Start"), 1);
        QCOMPARE(FakePlayerControl::calls("Player_PlaySound"), 1);
        QCOMPARE(hub.sources.size(), 1);
        const QByteArray audio(160, '\x55');
        ST_AVFrameData captured {};
        captured.nFrameKind = RIVO_FRAME_AUDIO;
        captured.pData = reinterpret_cast<const uint8_t *>(audio.constData());
        captured.nDataLen = audio.size();
        FakePlayerControl::capture(&captured);
        QCOMPARE(hub.frames, 1);
        QCOMPARE(job->stopTalk(), 0);
        QCOMPARE(FakePlayerControl::calls("AudioCapture_Stop"), 1);
        QCOMPARE(hub.sources.size(), 0);

        // A capture device that cannot start: the talk is closed again and the code returned.
        FakePlayerControl::setResult("AudioCapture_Start", RIVO_ERR_AUDIO_DEVICE);
        const int closesBefore = source->talkCloses;
        QCOMPARE(job->startTalk(101), int(RIVO_ERR_AUDIO_DEVICE));
        QCOMPARE(source->talkCloses.load(), closesBefore + 1);
        QCOMPARE(hub.sources.size(), 0);
        stopAndWait(job);
    }

    void commandsNeedRunningJob()
    {
        WorkThread job;
        QCOMPARE(job.locate(10), 4);
        QCOMPARE(job.pause(), 4);
        QCOMPARE(job.setSpeed(8), 4);
        QCOMPARE(job.stopTalk(), 4);
        QVERIFY(!job.openDataSource()); // no path
        job.setFilePath("/tmp/clip.avi");
        QVERIFY(!job.openDataSource()); // no player
        job.setPlayer(&player);
        QVERIFY(!job.openDataSource()); // unknown kind
        job.setFilePath("/tmp/clip.ts");
        QVERIFY(job.openDataSource());
        QCOMPARE(WorkThread::getPlayStatistics().openJobs, 1);
        job.setFilePath("rtsp://10.0.0.1/cam.rtsp");
        QVERIFY(job.openDataSource()); // kind by its ending: an empty source
        QCOMPARE(WorkThread::getPlayStatistics().openJobs, 1);
        job.setAutoDelete(false);
    }

    void logsNeverCarryThePassword()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(&keepMessage);
        {
            FakeZrpSource *source = nullptr;
            WorkThread *job = makeJob(kLiveUrl, &source);
            QVERIFY(start(job));
            const QByteArray data(100, 'x');
            const ST_AVFrameData f = videoFrame(0, 0, true, data);
            job->handleAVFrame(&f);
            FakePlayerControl::setResult("Player_InputAVFrame", RIVO_ERR_BUFFER_FULL);
            job->handleAVFrame(&f);
            job->handleAVEvent(-5019);
            job->handleAVEvent(4);
            job->stopThread();
            WorkThread *failing = makeJob(kLiveUrl, &source);
            source->openResult = -4004;
            QPointer<WorkThread> alive(failing);
            QVERIFY(failing->startThread());
            QTRY_VERIFY(!alive);
            // A real source that cannot reach its server.
            auto *unreachable = new WorkThread;
            unreachable->setFilePath(kLiveUrl);
            unreachable->setPlayer(&player);
            QVERIFY(unreachable->openDataSource());
            QPointer<WorkThread> unreachableAlive(unreachable);
            QVERIFY(unreachable->startThread());
            QTRY_VERIFY_WITH_TIMEOUT(!unreachableAlive, 20000);
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QMutexLocker lock(&g_logMutex);
        QVERIFY(!g_log.isEmpty());
        QVERIFY(g_log.join('\n').contains(QStringLiteral("channel KT01_001 stream 1")));
        for (const QString &line : qAsConst(g_log))
            QVERIFY2(!line.contains(QStringLiteral("secret")), qPrintable(line));
    }

    void poolExhausted()
    {
        QVector<QPointer<WorkThread>> running;
        for (int i = 0; i < WorkThread::MaxPoolThreads; ++i) {
            WorkThread *job = makeJob(kLiveUrl, nullptr, 1000 + i);
            QVERIFY(job->startThread());
            running.append(job);
        }
        QCOMPARE(WorkThread::getPlayStatistics().openJobs, WorkThread::MaxPoolThreads);
        WorkThread *refused = makeJob(kLiveUrl, nullptr, 5000);
        QPointer<WorkThread> refusedGuard(refused);
        QSignalSpy finished(refused, &WorkThread::finished);
        QVERIFY(!refused->startThread());
        QCOMPARE(finished.count(), 1);
        QVERIFY(refused->isStopped());
        QCOMPARE(WorkThread::getPlayStatistics().openJobs, WorkThread::MaxPoolThreads);
        QVERIFY(!WorkThread::getPlayStatistics().paths.contains(5000));
        flush();
        QVERIFY(window->has(WorkThread::StateEnded, WorkThread::ErrNoPoolThread));
        QTRY_VERIFY(!refusedGuard); // let go of
        for (const QPointer<WorkThread> &job : running)
            if (job)
                job->stopThread();
        QTRY_VERIFY_WITH_TIMEOUT(WorkThread::threadPool()->activeThreadCount() == 0, 20000);
        QCOMPARE(WorkThread::getPlayStatistics().openJobs, 0);
    }

    void platformdStreamEvents()
    {
        MediaTestServer server;
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        auto *job = new WorkThread;
        job->setFilePath(server.url(2, 0));
        job->setPlayer(&player);
        job->setWinId(77);
        job->setWidget(&guard);
        QVERIFY(job->openDataSource());
        QPointer<WorkThread> alive(job);
        QVERIFY(job->startThread());
        QTRY_VERIFY_WITH_TIMEOUT(window->count(WorkThread::StateFirstFrame) == 1, 20000);
        QVERIFY(FakePlayerControl::calls("Player_InputAVFrame") > 0);
        QCOMPARE(server.streamEvent(-7001), 1);
        QTRY_VERIFY_WITH_TIMEOUT(window->has(WorkThread::StateStreamError, -7001), 10000);
        QVERIFY(!job->isStopped());
        QTRY_VERIFY_WITH_TIMEOUT(window->count(WorkThread::StateFirstFrame) == 2, 10000);
        QCOMPARE(server.streamEvent(-7006), 1);
        QTRY_VERIFY_WITH_TIMEOUT(window->has(WorkThread::StateStreamError, -7006), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        QCOMPARE(server.streamEvent(-7001), 0); // the job closed its stream
    }

    void platformdLost()
    {
        MediaTestServer server;
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        auto *job = new WorkThread;
        job->setFilePath(server.url(2, 0));
        job->setPlayer(&player);
        job->setWidget(&guard);
        QVERIFY(job->openDataSource());
        QPointer<WorkThread> alive(job);
        QSignalSpy interrupted(job, &WorkThread::interrupt);
        QVERIFY(job->startThread());
        QTRY_VERIFY_WITH_TIMEOUT(window->count(WorkThread::StateFirstFrame) == 1, 20000);
        server.platformd.stop(); // the stream is cut wherever it stands
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 20000);
        QCOMPARE(interrupted.count(), 1);
        QTRY_VERIFY(window->has(WorkThread::StateEnded, WorkThread::ErrConnectionLost));
    }
};

QTEST_MAIN(TestWorkThread)
#include "tst_workthread.moc"

/*
 * Loads the player library at run time, feeds it synthetic camera clips through its C functions
 * and compares what comes back through callbacks, snapshots and recorded MP4 files. Qt Test runs
 * the private slots in the order they are declared, and they share the loaded functions, one clip
 * and a fixed start time. A test opens its own port, registers a callback with a log on its stack,
 * feeds frames and then polls the log, since decoding may finish on another thread after the
 * feeding call has returned. A log must stay alive until its port is closed or has been given
 * another log.
 */
#include "tests/platform/player/RivoPlayerTestApi.h"

#include "platform/mediasynth/MediaSynthLibrary.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {
// Entry i of the three lists describes the same decoded frame. The player may append from its own
// thread while a test reads, so direct access to the lists needs the mutex.
struct DecodeLog
{
    QMutex mutex;
    QVector<qint64> timeStamps;
    QVector<int> frameTypes;
    QVector<QSize> sizes;
    // Takes the mutex itself, so a caller must not hold it already: QMutex is not recursive and
    // the thread would block on itself.
    int count()
    {
        QMutexLocker l(&mutex);
        return timeStamps.size();
    }
};

void rivoTestDecodeCallback(int32_t, int32_t frameType, int32_t, const ST_DecodedFrameInfo *info,
                            void *user)
{
    // The player hands back the pointer given to setDecodeCallBack, so this callback may only be
    // registered together with a DecodeLog.
    auto *log = static_cast<DecodeLog *>(user);
    QMutexLocker lock(&log->mutex);
    log->timeStamps.append(info->nTimeStamp);
    log->frameTypes.append(frameType);
    log->sizes.append(QSize(info->nWidth, info->nHeight));
}

// The threads the decode callback ran on; with `closing` set, the first call closes its port.
struct CallbackThreads
{
    QMutex mutex;
    QVector<std::thread::id> threads;
    RivoFn_PortOnly closeStream = nullptr;
    // Keeps this start value until the callback has closed the port, then holds the result of that
    // close.
    int closeResult = 1;
    int count()
    {
        QMutexLocker lock(&mutex);
        return threads.size();
    }
};

void rivoTestThreadCallback(int32_t port, int32_t, int32_t, const ST_DecodedFrameInfo *, void *user)
{
    auto *log = static_cast<CallbackThreads *>(user);
    // The mutex stays held during the close below, so a callback for the same log on another
    // thread waits until the close has returned.
    QMutexLocker lock(&log->mutex);
    log->threads.append(std::this_thread::get_id());
    // The thread was appended just before, so a size of 1 means this is the first call; later
    // calls do not close again.
    if (log->closeStream && log->threads.size() == 1)
        log->closeResult = log->closeStream(port);
}

// The counters are atomic because the capture callback adds to them while the test polls them; no
// lock is needed to read a single one.
struct CaptureLog
{
    std::atomic<int> frames {0};
    std::atomic<int> bytes {0};
    std::atomic<int> nonSilence {0};
    std::atomic<int> codec {0};
};

void rivoTestCaptureCallback(int32_t, const ST_AVFrameData *frame, void *user)
{
    auto *log = static_cast<CaptureLog *>(user);
    log->frames++;
    log->bytes += static_cast<int>(frame->nDataLen);
    log->codec = frame->nCodecType;
    for (int64_t i = 0; i < frame->nDataLen; ++i) {
        // 0xD5 is the A-law code for silence, so a stream of pure silence leaves the counter at 0.
        if (frame->pData[i] != 0xD5)
            log->nonSilence++;
    }
}
} // namespace

class TestRivoPlayer : public QObject
{
    Q_OBJECT

private:
    RivoPlayerTestApi api;
    std::shared_ptr<const MediaSynthClip> subClip;
    // In microseconds. Frames are 40000 apart, so frame 50 has the time origin + 2000000.
    const qint64 origin = Q_INT64_C(1700000000000000);

    // Returns 0 when the port cannot be opened, which is why callers check for a value above 0.
    // The caller closes the port.
    int openPort()
    {
        int32_t port = 0;
        if (api.openStream(&port, 0, 0, RIVO_OPEN_NORMAL) != RIVO_OK)
            return 0;
        return port;
    }

    // Feeds `count` frames of the sub stream starting at frame `first`.
    int feed(int port, int first, int count)
    {
        MediaSynthStream stream(subClip, origin);
        // A seek lands on the key frame at or before the wanted time, so the loop below drops
        // packets up to the exact frame. With first = 45 the seek lands on frame 0 and 45 packets
        // are dropped.
        stream.seek(origin + first * subClip->frameDurationUs());
        while (stream.position() < first)
            stream.next();
        // Stops at the first refused frame and returns its result; frames before it stay with the
        // player. With count = 0 nothing is fed and the result is RIVO_OK.
        for (int i = 0; i < count; ++i) {
            const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(stream.next());
            const int r = api.inputAVFrame(port, &frame);
            if (r != RIVO_OK)
                return r;
        }
        return RIVO_OK;
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the other tests, so they can use the functions and the
        // clip without checking them again.
        QVERIFY2(api.load(), qPrintable(RivoPlayerLoader::library()->errorString()));
        subClip = MediaSynthLibrary::instance().clip(QStringLiteral("Gate 7"), 2);
        QVERIFY(subClip);
    }

    void syntheticClipHasKeyFramesEveryTwoSeconds()
    {
        QCOMPARE(subClip->params().width, 640);
        QCOMPARE(subClip->params().height, 360);
        // With a whole number of 50-frame groups, the distance between key frames stays the same
        // where the clip loops.
        QCOMPARE(subClip->frameCount() % 50, 0);
        for (int i = 0; i < subClip->frameCount(); ++i)
            QCOMPARE(subClip->frame(i).key, i % 50 == 0);

        // Looping keeps time stamps rising; a seek lands on a key frame.
        MediaSynthStream stream(subClip, origin);
        qint64 last = -1;
        // Runs 60 packets past the end, so it crosses the loop point and also the second key frame
        // of the next round.
        for (int i = 0; i < subClip->frameCount() + 60; ++i) {
            const MediaSynthStream::Packet p = stream.next();
            QVERIFY(p.timeStampUs > last);
            // The sequence number counts on across the loop and does not start again at 0.
            QCOMPARE(p.sequence, i);
            last = p.timeStampUs;
        }
        // 3.7 s lies between frames 92 and 93; the last key frame before it is frame 50, at 2.0 s.
        stream.seek(origin + 3700000);
        const MediaSynthStream::Packet p = stream.next();
        QVERIFY(p.key);
        QCOMPARE(p.timeStampUs, origin + 2000000);
    }

    void decodesStreamWithTimes()
    {
        const int port = openPort();
        QVERIFY(port > 0);
        DecodeLog log;
        QCOMPARE(api.setDecodeCallBack(port, &rivoTestDecodeCallback, &log), RIVO_OK);
        // Frames before the first key frame are skipped: start 5 frames before a key frame.
        QCOMPARE(feed(port, 45, 5 + 75), RIVO_OK);
        // Of the 80 frames fed, 45 to 49 are dropped and 50 to 124 are reported, which makes 75.
        QTRY_COMPARE_WITH_TIMEOUT(log.count(), 75, 30000);
        QMutexLocker lock(&log.mutex);
        for (int i = 0; i < 75; ++i) {
            // The first reported frame is number 50, so i = 0 gives origin + 2000000. Key frames
            // are then at i = 0 and i = 50, which are clip frames 50 and 100.
            QCOMPARE(log.timeStamps[i], origin + (50 + i) * 40000);
            QCOMPARE(log.frameTypes[i] == RIVO_FRAMETYPE_KEY, i % 50 == 0);
            QCOMPARE(log.sizes[i], QSize(640, 360));
        }
        // Released before the player is called again, so a callback that wants the mutex is not
        // held up by this thread.
        lock.unlock();
        int64_t current = 0;
        QCOMPARE(api.getCurrentTimeStamp(port, &current), RIVO_OK);
        // The time of the last decoded frame: 50 + 74 = 124.
        QCOMPARE(current, origin + 124 * 40000);
        QCOMPARE(api.closeStream(port), RIVO_OK);
        // A port number is invalid once closed, so a second close is refused rather than ignored.
        QCOMPARE(api.closeStream(port), RIVO_ERR_PORT);
    }

    void snapshotHasStreamSize_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("jpg") << "JPG"
                             << "shot.jpg" << QByteArray("\xFF\xD8", 2);
        QTest::newRow("bmp") << "BMP"
                             << "shot.bmp" << QByteArray("BM");
        // The null format becomes a null pointer in the test, and the player then has to take the
        // format from the file name's ending.
        QTest::newRow("by name") << QString() << "shot2.bmp" << QByteArray("BM");
    }

    void snapshotHasStreamSize()
    {
        QFETCH(QString, format);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, magic);
        QTemporaryDir dir;
        // Kept in named variables because the pointers from constData() are only valid while the
        // byte arrays live.
        const QByteArray path = dir.filePath(fileName).toUtf8();
        const QByteArray fmt = format.toUtf8();
        const int port = openPort();
        QVERIFY(port > 0);
        // Nothing has been decoded on this port yet, so there is no picture to save, even though
        // path and format are good.
        QCOMPARE(api.snapshot(port, path.constData(), fmt.isEmpty() ? nullptr : fmt.constData()),
                 RIVO_ERR_NO_PICTURE);
        QCOMPARE(feed(port, 0, 10), RIVO_OK);
        int64_t current = 0;
        // The comma expression fetches the time anew at each poll and then compares it. Frames 0
        // to 9 were fed, so the last one is at origin + 360000, and from then on a picture is
        // there.
        QTRY_VERIFY_WITH_TIMEOUT(
                (api.getCurrentTimeStamp(port, &current), current == origin + 9 * 40000), 20000);
        QCOMPARE(api.snapshot(port, path.constData(), fmt.isEmpty() ? nullptr : fmt.constData()),
                 RIVO_OK);
        QFile file(QString::fromUtf8(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(2), magic);
        const QImage image(QString::fromUtf8(path));
        QCOMPARE(image.size(), QSize(640, 360));
        // The picture is not blank: the caption box and the moving pattern differ in brightness.
        QVERIFY(qGray(image.pixel(5, 5)) != qGray(image.pixel(320, 180)) ||
                qGray(image.pixel(600, 300)) > 20);
        QCOMPARE(api.snapshot(port, "/nonexistent-folder/x.jpg", "JPG"), RIVO_ERR_FILE);
        // The path is the one that worked above, so only the unknown format can cause this
        // refusal.
        QCOMPARE(api.snapshot(port, path.constData(), "GIF"), RIVO_ERR_PARAM);
        api.closeStream(port);
    }

    void mp4FromThreeSecondsOpensWithDurationAndCodec()
    {
        QTemporaryDir dir;
        const QByteArray path = dir.filePath(QStringLiteral("rec.mp4")).toUtf8();
        int32_t handle = 0;
        QCOMPARE(api.mp4Open(&handle, path.constData()), RIVO_OK);
        QVERIFY(handle > 0);
        MediaSynthStream stream(subClip, origin);
        // Steps packet by packet instead of seeking, because a seek would go back to a key frame
        // and the recording is meant to start with delta frames.
        while (stream.position() < 45)
            stream.next();
        // 5 delta frames before the first key frame are left out, then 3 s of frames.
        for (int i = 0; i < 80; ++i) {
            const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(stream.next());
            QCOMPARE(api.mp4Write(handle, &frame), RIVO_OK);
        }
        ST_AVFrameData audio {};
        const uint8_t g711[160] = {0};
        audio.nFrameKind = RIVO_FRAME_AUDIO;
        audio.nCodecType = RIVO_CODEC_G711A;
        audio.pData = g711;
        audio.nDataLen = sizeof g711;
        // The audio frame is accepted but not recorded: the file is later found to have one stream
        // with 75 frames.
        QCOMPARE(api.mp4Write(handle, &audio), RIVO_OK);
        QCOMPARE(api.mp4Write(handle, nullptr), RIVO_ERR_PARAM);
        QCOMPARE(api.mp4Close(handle), RIVO_OK);
        QCOMPARE(api.mp4Close(handle), RIVO_ERR_MP4_HANDLE);
        QCOMPARE(api.mp4Write(handle, &audio), RIVO_ERR_MP4_HANDLE);

        // Read back with libavformat only after mp4Close, so the check sees the finished file as
        // another program would.
        AVFormatContext *format = nullptr;
        QCOMPARE(avformat_open_input(&format, path.constData(), nullptr, nullptr), 0);
        QVERIFY(avformat_find_stream_info(format, nullptr) >= 0);
        QCOMPARE(int(format->nb_streams), 1);
        const AVCodecParameters *par = format->streams[0]->codecpar;
        QCOMPARE(par->codec_id, AV_CODEC_ID_H264);
        QCOMPARE(par->width, 640);
        QCOMPARE(par->height, 360);
        // The duration is in units of 1 / AV_TIME_BASE seconds. 75 frames of 40 ms give 3.0 s; the
        // tolerance of 0.1 s is two and a half frames.
        const double seconds = double(format->duration) / AV_TIME_BASE;
        QVERIFY2(qAbs(seconds - 3.0) < 0.1, qPrintable(QString::number(seconds)));
        QCOMPARE(int(format->streams[0]->nb_frames), 75);
        avformat_close_input(&format);

        QCOMPARE(api.mp4Open(&handle, "/nonexistent-folder/rec.mp4"), RIVO_ERR_FILE);
        QCOMPARE(api.mp4Open(&handle, ""), RIVO_ERR_PARAM);
    }

    void fullBufferRefusesUntilReset()
    {
        const int port = openPort();
        QVERIFY(port > 0);
        // Paused so that playing does not drain the buffer; otherwise the number of accepted
        // frames would depend on decoding speed.
        QCOMPARE(api.pause(port, 1), RIVO_OK);
        MediaSynthStream stream(subClip, origin);
        int accepted = 0;
        int result = RIVO_OK;
        // The limit of 1000 ends the loop if the player never refuses a frame; the check of the
        // result then fails instead of the test hanging.
        while (result == RIVO_OK && accepted < 1000) {
            const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(stream.next());
            result = api.inputAVFrame(port, &frame);
            if (result == RIVO_OK)
                ++accepted;
        }
        QCOMPARE(result, RIVO_ERR_BUFFER_FULL);
        // Frames 0 to 249 fit and the 251st is refused. The refused frame is not counted.
        QCOMPARE(accepted, 250);
        QCOMPARE(api.reset(port), RIVO_OK);
        QCOMPARE(feed(port, 0, 1), RIVO_OK);
        api.closeStream(port);
    }

    void speedScalesPlayTime()
    {
        // With time stamps used for recorded video, 50 frames (2 s) take about 2 s at speed 1
        // and about 1 s at speed 2.
        qint64 elapsed[2] = {0, 0};
        const float speeds[2] = {1.0f, 2.0f};
        for (int k = 0; k < 2; ++k) {
            const int port = openPort();
            QVERIFY(port > 0);
            DecodeLog log;
            api.setDecodeCallBack(port, &rivoTestDecodeCallback, &log);
            // Both settings must be made before the first frame, because an idle live port decodes
            // that one at once instead of pacing it.
            api.setLivePlayFlag(port, 0);
            api.setUseTimeStamp(port, 1);
            QCOMPARE(api.setSpeed(port, speeds[k]), RIVO_OK);
            QElapsedTimer timer;
            timer.start();
            // 51 frames have 50 gaps of 40 ms between them: 2000 ms at speed 1 and 1000 ms at
            // speed 2. Feeding 50 frames would give only 49 gaps.
            QCOMPARE(feed(port, 0, 51), RIVO_OK);
            QTRY_COMPARE_WITH_TIMEOUT(log.count(), 51, 30000);
            elapsed[k] = timer.elapsed();
            // Closed inside the loop because the log the callback writes to ends with this round.
            api.closeStream(port);
        }
        // The bounds leave room for timer and scheduling jitter: 1800 ms is 10 % under the ideal
        // time, and the ratio is expected near 2.
        QVERIFY2(elapsed[0] >= 1800, qPrintable(QString::number(elapsed[0])));
        const double ratio = double(elapsed[0]) / double(elapsed[1]);
        QVERIFY2(ratio > 1.5 && ratio < 2.6, qPrintable(QString::number(ratio)));
        int32_t port = openPort();
        QCOMPARE(api.setSpeed(port, 0.0f), RIVO_ERR_PARAM);
        api.closeStream(port);
    }

    void argumentsAndPortsChecked()
    {
        QCOMPARE(api.openStream(nullptr, 0, 0, 0), RIVO_ERR_PARAM);
        int32_t port = 0;
        QCOMPARE(api.openStream(&port, 0, 0, 7), RIVO_ERR_PARAM);
        port = openPort();
        QCOMPARE(api.play(port, 0, 0), RIVO_ERR_PARAM);
        QCOMPARE(api.inputAVFrame(port, nullptr), RIVO_ERR_PARAM);
        ST_AVFrameData empty {};
        QCOMPARE(api.inputAVFrame(port, &empty), RIVO_ERR_PARAM);
        // Garbage data is decoded without harm.
        QByteArray junk(4096, '\x5A');
        ST_AVFrameData bad {};
        bad.nFrameKind = RIVO_FRAME_VIDEO;
        bad.nCodecType = RIVO_CODEC_H265;
        bad.nFrameType = RIVO_FRAMETYPE_KEY;
        bad.pData = reinterpret_cast<const uint8_t *>(junk.constData());
        bad.nDataLen = junk.size();
        // RIVO_OK only says that the frame was taken; that its data cannot be decoded is not
        // reported here.
        QCOMPARE(api.inputAVFrame(port, &bad), RIVO_OK);
        // The same bytes under another codec also make the port change codec between two frames.
        bad.nCodecType = RIVO_CODEC_MJPEG;
        QCOMPARE(api.inputAVFrame(port, &bad), RIVO_OK);

        ST_FisheyeRectifyParam in {};
        in.nMountType = RIVO_FISHEYE_MOUNT_WALL;
        in.nShowMode = RIVO_FISHEYE_SHOW_FOUR_VIEWS;
        // Each view needs a zoom other than 0, or the player refuses the whole block; a zeroed
        // structure alone would not do.
        for (int i = 0; i < RIVO_FISHEYE_VIEWS; ++i)
            in.fZoom[i] = 1.0f;
        // A value in a late array element shows that the views are copied through to it. 1.25 is
        // exact in binary, so it can be compared directly.
        in.fZoom[7] = 1.25f;
        QCOMPARE(api.setFisheyeParams(port, &in), RIVO_OK);
        ST_FisheyeRectifyParam out {};
        QCOMPARE(api.getFisheyeParams(port, &out), RIVO_OK);
        QCOMPARE(out.nMountType, 2);
        QCOMPARE(out.nShowMode, int(RIVO_FISHEYE_SHOW_FOUR_VIEWS));
        QCOMPARE(out.fZoom[7], 1.25f);
        // The structure crosses the library boundary, so its size has to stay the same on both
        // sides.
        QCOMPARE(int(sizeof(ST_FisheyeRectifyParam)), 104);
        QCOMPARE(api.setFisheyeParams(port, nullptr), RIVO_ERR_PARAM);
        QCOMPARE(api.getFisheyeParams(port, nullptr), RIVO_ERR_PARAM);

        QCOMPARE(api.closeStream(port), RIVO_OK);
        QCOMPARE(api.play(port, 1, 0), RIVO_ERR_PORT);
        QCOMPARE(api.snapshot(port, "x.jpg", "JPG"), RIVO_ERR_PORT);
    }

    void fisheyePortCorrectsPicturesSnapshotsAndCallback()
    {
        MediaSynthLibrary::instance().setClipSeconds(2); // a short clip is enough here
        const auto fisheyeClip = MediaSynthLibrary::instance().clip(
                QStringLiteral("Lobby fisheye"), 2, MediaSynthClip::Lens::Fisheye);
        // The clip length is a setting of the shared library object. It is restored before the
        // check below, so a failing check cannot leave later tests with short clips.
        MediaSynthLibrary::instance().setClipSeconds(10);
        QVERIFY(fisheyeClip);
        const auto showMode = RivoPlayerLoader::resolve<RivoFn_PortInt>(
                "Player_SetFisheyeCeilingDesktopShowMode");
        const auto viewPort = RivoPlayerLoader::resolve<RivoFn_Player_SetWindowViewPort>(
                "Player_SetWindowViewPort");
        const auto mouseButton = RivoPlayerLoader::resolve<RivoFn_Player_SetMouseButtonOperation>(
                "Player_SetMouseButtonOperation");
        const auto mouseDrag = RivoPlayerLoader::resolve<RivoFn_Player_SetMouseDragOperation>(
                "Player_SetMouseDragOperation");
        // Functions looked up by name may be missing, and calling a null pointer would crash the
        // test run.
        QVERIFY(showMode && viewPort && mouseButton && mouseDrag);

        int32_t port = 0;
        QCOMPARE(api.openStream(&port, 0, 0, RIVO_OPEN_FISHEYE), RIVO_OK);
        DecodeLog log;
        api.setDecodeCallBack(port, &rivoTestDecodeCallback, &log);
        QCOMPARE(showMode(port, RIVO_FISHEYE_SHOW_PANORAMA_360), RIVO_OK);
        QCOMPARE(showMode(port, 12), RIVO_ERR_PARAM);
        MediaSynthStream stream(fisheyeClip, origin);
        for (int i = 0; i < 10; ++i) {
            const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(stream.next());
            QCOMPARE(api.inputAVFrame(port, &frame), RIVO_OK);
        }
        QTRY_COMPARE_WITH_TIMEOUT(log.count(), 10, 30000);
        {
            // The decode callback reports the corrected picture's size.
            QMutexLocker lock(&log.mutex);
            // 640 pixels cover 360 degrees, so the panorama's 70 degrees take 70 * 640 / 360 =
            // 124.4 pixels, rounded down to 124.
            QCOMPARE(log.sizes.last(), QSize(640, 124));
        }
        QTemporaryDir dir;
        const QByteArray path = dir.filePath(QStringLiteral("panorama.bmp")).toUtf8();
        QCOMPARE(api.snapshot(port, path.constData(), "BMP"), RIVO_OK);
        const QImage image(QString::fromUtf8(path));
        QCOMPARE(image.size(), QSize(640, 124));
        // The mark 60 degrees off the axis at 90 degrees round the circle: a quarter across
        // the panorama, 30 of its 70 degrees down.
        int brightest = 0;
        // A quarter of 640 is x = 160, and 30 / 70 of 124 is about y = 53. Searching two pixels to
        // each side allows for rounding and for blur from coding and scaling.
        for (int y = 51; y <= 55; ++y)
            for (int x = 158; x <= 162; ++x)
                brightest = std::max(brightest, qGray(image.pixel(x, y)));
        QVERIFY2(brightest > 170, qPrintable(QString::number(brightest)));

        // Back to the circle as it comes: snapshots and the callback have the decoded picture
        // again, and a picture kept as shown does not outlive the next one's correction.
        for (const int mode : {RIVO_FISHEYE_SHOW_CIRCLE, RIVO_FISHEYE_SHOW_PANORAMA_360}) {
            QCOMPARE(showMode(port, mode), RIVO_OK);
            // The log keeps growing over the whole test, so the three new frames are counted from
            // here. The earlier ones have all been reported by now.
            const int before = log.count();
            for (int i = 0; i < 3; ++i) {
                const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(stream.next());
                QCOMPARE(api.inputAVFrame(port, &frame), RIVO_OK);
            }
            QTRY_COMPARE_WITH_TIMEOUT(log.count(), before + 3, 30000);
            const QSize expected = mode == RIVO_FISHEYE_SHOW_CIRCLE
                    ? QSize(fisheyeClip->params().width, fisheyeClip->params().height)
                    : QSize(640, 124);
            {
                QMutexLocker lock(&log.mutex);
                QCOMPARE(log.sizes.last(), expected);
            }
            QCOMPARE(api.snapshot(port, path.constData(), "BMP"), RIVO_OK);
            QCOMPARE(QImage(QString::fromUtf8(path)).size(), expected);
        }

        // A drag across the window (twice the picture's size) turns view 0 by the angle the
        // drag spans in the picture: 50 picture pixels at a focal length of 320 pixels.
        QCOMPARE(showMode(port, RIVO_FISHEYE_SHOW_ONE_VIEW), RIVO_OK);
        QCOMPARE(viewPort(port, ST_RivoRect {0, 0, 1280, 720}), RIVO_OK);
        ST_FisheyeRectifyParam before {};
        QCOMPARE(api.getFisheyeParams(port, &before), RIVO_OK);
        // The press sets the point the drag is measured from: 740 - 640 = 100 window pixels, or 50
        // picture pixels.
        QCOMPARE(mouseButton(port, 0, 1, 640, 360), RIVO_OK);
        QCOMPARE(mouseDrag(port, 740, 360), RIVO_OK);
        QCOMPARE(mouseButton(port, 0, 0, 740, 360), RIVO_OK);
        ST_FisheyeRectifyParam after {};
        QCOMPARE(api.getFisheyeParams(port, &after), RIVO_OK);
        // 50 / 320 radians are about 8.95 degrees. In a tilted view a pan moves the centre by only
        // the cosine of the tilt, so more pan is needed: at a tilt of 60 degrees it would be twice
        // as much.
        const double turned =
                50.0 / 320.0 * 180.0 / M_PI / std::cos(before.fTilt[0] * M_PI / 180.0);
        // Adding 360 before the remainder handles a pan that wraps: from 5 to 356.05 degrees gives
        // -351.05 + 360 = 8.95.
        QVERIFY2(std::fabs(std::fmod(before.fPan[0] - after.fPan[0] + 360.0, 360.0) - turned) < 0.2,
                 qPrintable(QString("%1 -> %2").arg(before.fPan[0]).arg(after.fPan[0])));
        // The pointer moved only sideways, so the tilt must be exactly the same.
        QCOMPARE(after.fTilt[0], before.fTilt[0]);

        // A malformed block is refused and changes nothing.
        ST_FisheyeRectifyParam bad = after;
        bad.fZoom[2] = 0.0f;
        QCOMPARE(api.setFisheyeParams(port, &bad), RIVO_ERR_PARAM);
        ST_FisheyeRectifyParam still {};
        QCOMPARE(api.getFisheyeParams(port, &still), RIVO_OK);
        // Compared as raw bytes, so a single field taken over from the refused block would show.
        QVERIFY(std::memcmp(&still, &after, sizeof still) == 0);
        api.closeStream(port);
    }

    void fourEyePortArrangesTheSensors()
    {
        MediaSynthLibrary::instance().setClipSeconds(2);
        const auto clip = MediaSynthLibrary::instance().clip(QStringLiteral("Yard four-eye"), 2,
                                                             MediaSynthClip::Lens::FourEye);
        MediaSynthLibrary::instance().setClipSeconds(10);
        QVERIFY(clip);
        // The four sensor pictures lie side by side, each 160 x 120.
        QCOMPARE(QSize(clip->params().width, clip->params().height), QSize(640, 120));
        const auto panoMode = RivoPlayerLoader::resolve<RivoFn_PortInt>("Player_SetPanoShowMode");
        QVERIFY(panoMode);
        int32_t port = 0;
        QCOMPARE(api.openStream(&port, 0, 0, RIVO_OPEN_FOUR_EYE), RIVO_OK);
        QCOMPARE(panoMode(port, 1), RIVO_OK); // 2 x 2
        // The refused mode must leave the 2 x 2 arrangement in place, as the size checked below
        // depends on it.
        QCOMPARE(panoMode(port, 6), RIVO_ERR_PARAM);
        DecodeLog log;
        api.setDecodeCallBack(port, &rivoTestDecodeCallback, &log);
        MediaSynthStream stream(clip, origin);
        for (int i = 0; i < 5; ++i) {
            const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(stream.next());
            QCOMPARE(api.inputAVFrame(port, &frame), RIVO_OK);
        }
        QTRY_COMPARE_WITH_TIMEOUT(log.count(), 5, 30000);
        QMutexLocker lock(&log.mutex);
        // Two sensors across and two down: 2 * 160 = 320 and 2 * 120 = 240.
        QCOMPARE(log.sizes.last(), QSize(320, 240));
        lock.unlock();
        api.closeStream(port);
    }

    void decodesOnTheFeedingThreadWhenIdle_data()
    {
        QTest::addColumn<bool>("paced");
        QTest::addColumn<int>("frames");
        QTest::newRow("live, one frame") << false << 1;
        QTest::newRow("live, a burst") << false << 30;
        QTest::newRow("paced by time stamps") << true << 3;
    }

    void decodesOnTheFeedingThreadWhenIdle()
    {
        // An idle live port decodes the first frame before Player_InputAVFrame returns, on the
        // thread that gave it; the rest of a burst and paced frames go to the port's own thread.
        // Every frame is decoded once, in order.
        QFETCH(bool, paced);
        QFETCH(int, frames);
        const int port = openPort();
        QVERIFY(port > 0);
        CallbackThreads threads;
        DecodeLog log;
        QCOMPARE(api.setDecodeCallBack(port, &rivoTestThreadCallback, &threads), RIVO_OK);
        if (paced) {
            api.setLivePlayFlag(port, 0);
            api.setUseTimeStamp(port, 1);
        }
        QCOMPARE(feed(port, 0, 1), RIVO_OK);
        // Checked without waiting: the callback must already have run when feed() returned. The
        // polling check below is for the paced port.
        if (!paced)
            QCOMPARE(threads.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(threads.count(), 1, 10000);
        {
            QMutexLocker lock(&threads.mutex);
            // The two sides must agree: the feeding thread for a live port, another thread for a
            // paced one.
            QCOMPARE(threads.threads.first() == std::this_thread::get_id(), !paced);
        }
        // From here frames go to the other log, which therefore expects one frame less than the
        // row gives. In the one-frame row feed() gets a count of 0 and the log stays empty.
        QCOMPARE(api.setDecodeCallBack(port, &rivoTestDecodeCallback, &log), RIVO_OK);
        QCOMPARE(feed(port, 1, frames - 1), RIVO_OK);
        QTRY_COMPARE_WITH_TIMEOUT(log.count(), frames - 1, 20000);
        QMutexLocker lock(&log.mutex);
        // Strictly rising times together with the right count show that no frame was repeated,
        // lost or reordered.
        for (int i = 1; i < log.timeStamps.size(); ++i)
            QVERIFY(log.timeStamps.at(i) > log.timeStamps.at(i - 1));
        lock.unlock();
        QCOMPARE(api.closeStream(port), RIVO_OK);
    }

    void portClosedFromItsCallbackOnTheFeedingThread()
    {
        // The decode callback of a frame decoded on the feeding thread closes the port: the call
        // returns, the port is gone and the process goes on.
        const int port = openPort();
        QVERIFY(port > 0);
        CallbackThreads threads;
        threads.closeStream = api.closeStream;
        QCOMPARE(api.setDecodeCallBack(port, &rivoTestThreadCallback, &threads), RIVO_OK);
        QCOMPARE(feed(port, 0, 1), RIVO_OK);
        // No polling is needed, and closeResult can be read without the lock, because the callback
        // ran on this thread inside feed().
        QCOMPARE(threads.count(), 1);
        QCOMPARE(threads.closeResult, RIVO_OK);
        QCOMPARE(feed(port, 1, 1), RIVO_ERR_PORT);
        QCOMPARE(api.closeStream(port), RIVO_ERR_PORT);
        // Other ports still play.
        const int other = openPort();
        DecodeLog log;
        api.setDecodeCallBack(other, &rivoTestDecodeCallback, &log);
        QCOMPARE(feed(other, 0, 3), RIVO_OK);
        QTRY_COMPARE_WITH_TIMEOUT(log.count(), 3, 20000);
        QCOMPARE(api.closeStream(other), RIVO_OK);
    }

    void talkCaptureWithoutDeviceFails()
    {
        qputenv("RIVO_AUDIO_CAPTURE_DEVICE", "rivo_no_such_device");
        const int port = openPort();
        CaptureLog log;
        QCOMPARE(api.audioSetCallback(port, &rivoTestCaptureCallback, &log), RIVO_OK);
        QCOMPARE(api.audioStart(port), RIVO_ERR_AUDIO_DEVICE);
        // Stopping is allowed even though the start failed, so callers need not remember whether
        // capture was running.
        QCOMPARE(api.audioStop(port), RIVO_OK);
        QCOMPARE(api.audioSetEncoderType(port, 55), RIVO_ERR_NOT_SUPPORTED);
        api.closeStream(port);
        qunsetenv("RIVO_AUDIO_CAPTURE_DEVICE");
    }

    void talkCaptureDeliversG711()
    {
        // ALSA's null device delivers silence: it must arrive as A-law silence frames.
        qputenv("RIVO_AUDIO_CAPTURE_DEVICE", "null");
        const int port = openPort();
        CaptureLog log;
        api.audioSetCallback(port, &rivoTestCaptureCallback, &log);
        QCOMPARE(api.audioSetEncoderType(port, RIVO_AUDIO_ENC_G711A), RIVO_OK);
        const int started = api.audioStart(port);
        // The device name is only needed until audioStart has returned. Removing it here, before
        // the skip below, keeps it out of later tests on both paths.
        qunsetenv("RIVO_AUDIO_CAPTURE_DEVICE");
        if (started != RIVO_OK) {
            // QSKIP leaves the function, so the port has to be closed before it.
            api.closeStream(port);
            QSKIP("no ALSA null device here");
        }
        // Capture is already running, so a second start is refused and the first one goes on
        // delivering.
        QCOMPARE(api.audioStart(port), RIVO_ERR_AUDIO_BUSY);
        QTRY_VERIFY_WITH_TIMEOUT(log.frames.load() >= 5, 10000);
        // The totals below are read after the stop and not while capture is still adding to them.
        QCOMPARE(api.audioStop(port), RIVO_OK);
        QCOMPARE(log.codec.load(), RIVO_CODEC_G711A);
        // A-law takes one byte per sample, so 320 bytes are 40 ms at 8000 samples per second. The
        // total divides evenly only if no partial frame is left over.
        QCOMPARE(log.bytes.load() % 320, 0);
        QCOMPARE(log.nonSilence.load(), 0);
        api.closeStream(port);
    }
};

// Provides main(). The .moc file has to be included after it because the Q_OBJECT class is defined
// in a .cpp file and not in a header.
QTEST_MAIN(TestRivoPlayer)
#include "tst_rivoplayer.moc"

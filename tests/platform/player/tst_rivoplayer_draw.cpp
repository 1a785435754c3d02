// What the player draws into a window, read back from X servers of the test's own: the picture
// matches the decoded one through the shared-memory and the plain path, shared segments are
// released on resize and close, hidden windows and superseded pictures are not drawn, and the
// ports of a process that share one connection to the server each draw their own window.
#include "tests/platform/player/RivoPlayerTestApi.h"
#include "tests/platform/player/RivoTestXServer.h"

#include "platform/mediasynth/MediaSynthLibrary.h"

#include <QFile>
#include <QtTest>

#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace {
// Shared memory segments this process created that still exist (removed ones linger until the
// last attachment goes).
// Their sizes in bytes.
QList<qint64> ownSegmentSizes()
{
    QFile file(QStringLiteral("/proc/sysvipc/shm"));
    if (!file.open(QIODevice::ReadOnly))
        return {-1};
    const QList<QByteArray> lines = file.readAll().split('\n');
    QList<qint64> sizes;
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        // key shmid perms size cpid lpid nattch ...
        if (fields.size() > 4 && fields.at(4).toLongLong() == getpid())
            sizes.append(fields.at(3).toLongLong());
    }
    return sizes;
}

int ownSegments()
{
    const QList<qint64> sizes = ownSegmentSizes();
    return sizes.value(0) == -1 ? -1 : sizes.size();
}

// A window keeps one or two shared images (BGRA rows aligned to 64 bytes) of its drawn size.
bool segmentsFitWindows(const QList<QSize> &windows)
{
    QList<qint64> left = ownSegmentSizes();
    for (const QSize &size : windows) {
        const qint64 bytes = qint64((size.width() * 4 + 63) / 64 * 64) * size.height();
        const int before = left.size();
        left.removeAll(bytes);
        const int taken = before - left.size();
        if (taken < 1 || taken > 2 * windows.count(size))
            return false;
    }
    return left.isEmpty();
}

// The clip's first picture scaled with swscale's (slower) bilinear scaler, as RGB32.
QImage referencePicture(const MediaSynthClip &clip, int w, int h)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    avcodec_open2(ctx, codec, nullptr);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    QImage image;
    const QByteArray &data = clip.frame(0).data;
    av_new_packet(packet, data.size());
    memcpy(packet->data, data.constData(), size_t(data.size()));
    avcodec_send_packet(ctx, packet);
    avcodec_send_packet(ctx, nullptr);
    if (avcodec_receive_frame(ctx, frame) == 0) {
        image = QImage(w, h, QImage::Format_RGB32);
        SwsContext *sws =
                sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), w, h,
                               AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        uint8_t *out[4] = {image.bits(), nullptr, nullptr, nullptr};
        const int outStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
        sws_scale(sws, frame->data, frame->linesize, 0, frame->height, out, outStride);
        sws_freeContext(sws);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    return image;
}

// Mean difference of the colour channels between two pictures of the same size, and the share
// of pixels where a channel differs by more than 24 (scalers differ a little at sharp edges).
void compare(const QImage &a, const QImage &b, double *farOff, double *meanDiff)
{
    *farOff = 1;
    *meanDiff = 255;
    if (a.size() != b.size() || a.isNull())
        return;
    int64_t sum = 0;
    int64_t far = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d[3] = {std::abs(qRed(pa[x]) - qRed(pb[x])),
                              std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                              std::abs(qBlue(pa[x]) - qBlue(pb[x]))};
            far += std::max({d[0], d[1], d[2]}) > 24 ? 1 : 0;
            sum += d[0] + d[1] + d[2];
        }
    }
    *farOff = double(far) / (a.width() * a.height());
    *meanDiff = double(sum) / (3.0 * a.width() * a.height());
}

bool allPixels(const QImage &image, const QRect &rect, QRgb colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                return false;
    return true;
}
} // namespace

class TestRivoPlayerDraw : public QObject
{
    Q_OBJECT

private:
    RivoPlayerTestApi api;
    RivoFn_Player_GetPlayStatistics statistics = nullptr;
    std::shared_ptr<const MediaSynthClip> clip; // CIF, 352 x 288
    std::unique_ptr<RivoTestXServer> server; // with MIT-SHM
    std::unique_ptr<RivoTestXServer> serverWithoutShm;
    std::vector<int32_t> openPorts; // closed after each test, also when it failed

    int64_t drawn(int32_t port)
    {
        int64_t value = -1;
        statistics(port, nullptr, &value, nullptr);
        return value;
    }
    int64_t decoded(int32_t port)
    {
        int64_t value = -1;
        statistics(port, &value, nullptr, nullptr);
        return value;
    }
    int32_t openAndPlay(uint32_t window, bool stretch)
    {
        int32_t port = 0;
        if (api.openStream(&port, 0, 0, RIVO_OPEN_NORMAL) != RIVO_OK)
            return 0;
        openPorts.push_back(port);
        api.setStretchMode(port, stretch);
        api.play(port, window, 0);
        return port;
    }
    void input(int32_t port, MediaSynthStream &stream)
    {
        const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(stream.next());
        QCOMPARE(api.inputAVFrame(port, &frame), RIVO_OK);
    }
    /// Feeds the port one more frame and waits until it has drawn one more picture.
    void drawAnother(int32_t port, MediaSynthStream &stream)
    {
        const int64_t before = drawn(port);
        input(port, stream);
        QTRY_VERIFY_WITH_TIMEOUT(drawn(port) > before, 20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(api.load());
        statistics = RivoPlayerLoader::resolve<RivoFn_Player_GetPlayStatistics>(
                "Player_GetPlayStatistics");
        QVERIFY(statistics);
        clip = MediaSynthLibrary::instance().clip(QStringLiteral("Lobby"), 3);
        QVERIFY(clip);
        server = std::make_unique<RivoTestXServer>();
        if (!server->start())
            QSKIP("needs Xvfb");
        QVERIFY(server->hasExtension("MIT-SHM"));
        serverWithoutShm = std::make_unique<RivoTestXServer>(
                QStringList {QStringLiteral("-extension"), QStringLiteral("MIT-SHM")});
        QVERIFY(serverWithoutShm->start());
        QVERIFY(!serverWithoutShm->hasExtension("MIT-SHM"));
        QCOMPARE(ownSegments(), 0);
    }

    void cleanup()
    {
        for (int32_t port : openPorts)
            api.closeStream(port);
        openPorts.clear();
        qunsetenv("RIVO_PLAYER_NO_SHM");
        QTRY_COMPARE(ownSegments(), 0);
    }

    void drawnPictureMatchesDecoded_data()
    {
        QTest::addColumn<bool>("withoutShmServer");
        QTest::addColumn<bool>("forcePlain");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("picture"); // where the picture lands in the window

        // 352 x 288 into a tall window keeps 352:288 at 300 x 245, centred vertically.
        const QRect tall(0, 77, 300, 245);
        QTest::newRow("shared, stretched")
                << false << false << true << QSize(480, 270) << QRect(0, 0, 480, 270);
        QTest::newRow("shared, aspect kept") << false << false << false << QSize(300, 400) << tall;
        QTest::newRow("shared, small tile")
                << false << false << true << QSize(240, 135) << QRect(0, 0, 240, 135);
        QTest::newRow("shared, one to one")
                << false << false << false << QSize(352, 288) << QRect(0, 0, 352, 288);
        QTest::newRow("plain forced, stretched")
                << false << true << true << QSize(480, 270) << QRect(0, 0, 480, 270);
        QTest::newRow("plain forced, aspect kept")
                << false << true << false << QSize(300, 400) << tall;
        QTest::newRow("server without MIT-SHM, stretched")
                << true << false << true << QSize(480, 270) << QRect(0, 0, 480, 270);
        QTest::newRow("server without MIT-SHM, aspect kept")
                << true << false << false << QSize(300, 400) << tall;
    }

    void drawnPictureMatchesDecoded()
    {
        QFETCH(bool, withoutShmServer);
        QFETCH(bool, forcePlain);
        QFETCH(bool, stretch);
        QFETCH(QSize, window);
        QFETCH(QRect, picture);
        RivoTestXServer &x = withoutShmServer ? *serverWithoutShm : *server;
        qputenv("DISPLAY", x.display().toLatin1());
        if (forcePlain)
            qputenv("RIVO_PLAYER_NO_SHM", "1");
        const uint32_t wid = x.createWindow(0, 0, window.width(), window.height());
        const int32_t port = openAndPlay(wid, stretch);
        QVERIFY(port > 0);
        MediaSynthStream stream(clip, 0);
        input(port, stream);
        QTRY_COMPARE_WITH_TIMEOUT(drawn(port), int64_t(1), 20000);

        // One shared segment for the window on the shared path, none on the plain one.
        QCOMPARE(ownSegments(), (withoutShmServer || forcePlain) ? 0 : 1);
        // A put reaches the server within a few milliseconds of being counted.
        QTRY_VERIFY(!allPixels(x.grab(wid, window.width(), window.height()), picture, 0x808080));
        const QImage shot = x.grab(wid, window.width(), window.height());
        QCOMPARE(shot.size(), window);
        double farOff = 0;
        double meanDiff = 0;
        compare(shot.copy(picture), referencePicture(*clip, picture.width(), picture.height()),
                &farOff, &meanDiff);
        QVERIFY2(farOff < 0.01 && meanDiff < 2.5,
                 qPrintable(QStringLiteral("far off %1 mean %2").arg(farOff).arg(meanDiff)));
        // Around the picture the window is cleared to black (its own background is grey).
        if (picture.top() > 0) {
            QVERIFY(allPixels(shot, QRect(0, 0, window.width(), picture.top()), 0));
            QVERIFY(allPixels(shot,
                              QRect(0, picture.bottom() + 1, window.width(),
                                    window.height() - picture.bottom() - 1),
                              0));
        }
        QCOMPARE(api.closeStream(port), RIVO_OK);
        x.destroyWindow(wid);
        QTRY_COMPARE(ownSegments(), 0);
    }

    void resizeAndCloseDuringPlayback()
    {
        qputenv("DISPLAY", server->display().toLatin1());
        uint32_t wid = server->createWindow(0, 0, 320, 240);
        const int32_t port = openAndPlay(wid, true);
        QVERIFY(port > 0);
        MediaSynthStream stream(clip, 0);
        const QSize sizes[] = {{640, 360}, {200, 150}, {353, 289}, {800, 600}};
        for (const QSize &size : sizes) {
            const int64_t before = drawn(port);
            server->resizeWindow(wid, size.width(), size.height());
            for (int i = 0; i < 8; ++i) {
                input(port, stream);
                QTest::qWait(5);
            }
            QTRY_VERIFY_WITH_TIMEOUT(drawn(port) > before, 20000);
            // The old size's segments are gone.
            QTRY_VERIFY2(segmentsFitWindows({size}), qPrintable(QString::number(ownSegments())));
            // The picture follows the new size to its far corner (no background left there).
            const int64_t drawnNow = drawn(port);
            input(port, stream);
            QTRY_VERIFY_WITH_TIMEOUT(drawn(port) > drawnNow, 20000);
            QTRY_VERIFY(!allPixels(server->grab(wid, size.width(), size.height()),
                                   QRect(size.width() - 4, size.height() - 4, 4, 4), 0x808080));
        }
        // The window goes away while frames keep coming: decoding goes on, nothing crashes.
        server->destroyWindow(wid);
        const int64_t decodedBefore = decoded(port);
        for (int i = 0; i < 10; ++i)
            input(port, stream);
        QTRY_VERIFY_WITH_TIMEOUT(decoded(port) >= decodedBefore + 10, 20000);
        QTRY_COMPARE(ownSegments(), 0);
        // A new window for the same port draws again; closing the port releases its segment.
        wid = server->createWindow(0, 0, 160, 120);
        QCOMPARE(api.play(port, wid, 0), RIVO_OK);
        const int64_t drawnBefore = drawn(port);
        input(port, stream);
        QTRY_VERIFY_WITH_TIMEOUT(drawn(port) > drawnBefore, 20000);
        QVERIFY(segmentsFitWindows({QSize(160, 120)}));
        QCOMPARE(api.closeStream(port), RIVO_OK);
        QTRY_COMPARE(ownSegments(), 0);
        server->destroyWindow(wid);
    }

    void redrawAfterResizeTakesTheNewSize()
    {
        // A paused picture redrawn right after its window changed size fills the new size, even
        // when another window of the connection has just read the events (before the change).
        qputenv("DISPLAY", server->display().toLatin1());
        const uint32_t pausedWindow = server->createWindow(0, 0, 320, 240);
        const uint32_t playingWindow = server->createWindow(400, 0, 320, 240);
        const int32_t paused = openAndPlay(pausedWindow, true);
        const int32_t playing = openAndPlay(playingWindow, true);
        QVERIFY(paused > 0 && playing > 0);
        MediaSynthStream pausedStream(clip, 0);
        MediaSynthStream playingStream(clip, 0);
        drawAnother(paused, pausedStream);
        QCOMPARE(api.pause(paused, 1), RIVO_OK);
        const QSize sizes[] = {{480, 360}, {640, 400}, {700, 500}};
        for (const QSize &size : sizes) {
            drawAnother(playing, playingStream);
            server->resizeWindow(pausedWindow, size.width(), size.height());
            const int64_t before = drawn(paused);
            QCOMPARE(api.refresh(paused), RIVO_OK);
            QTRY_VERIFY_WITH_TIMEOUT(drawn(paused) > before, 20000);
            QTRY_VERIFY(!allPixels(server->grab(pausedWindow, size.width(), size.height()),
                                   QRect(size.width() - 4, size.height() - 4, 4, 4), 0x808080));
        }
        server->destroyWindow(pausedWindow);
        server->destroyWindow(playingWindow);
    }

    void manyWindowsEachGetTheirOwnPicture()
    {
        // Ports of different windows draw over one connection with puts flushed together: each
        // window shows its own stream at its own size, with frames coming in bursts.
        qputenv("DISPLAY", server->display().toLatin1());
        MediaSynthLibrary::instance().setClipSeconds(1);
        const QStringList captions = {QStringLiteral("Gate"), QStringLiteral("Dock"),
                                      QStringLiteral("Hall"), QStringLiteral("Yard")};
        struct Tile
        {
            QSize size;
            uint32_t window = 0;
            int32_t port = 0;
            std::shared_ptr<const MediaSynthClip> clip;
            std::unique_ptr<MediaSynthStream> stream;
        };
        std::vector<Tile> tiles(8);
        QList<QSize> sizes;
        for (size_t i = 0; i < tiles.size(); ++i) {
            Tile &tile = tiles[i];
            tile.size = QSize(160 + 16 * int(i), 120 + 10 * int(i));
            sizes.append(tile.size);
            tile.window = server->createWindow(int(i % 4) * 300, int(i / 4) * 300,
                                               tile.size.width(), tile.size.height());
            tile.port = openAndPlay(tile.window, true);
            QVERIFY(tile.port > 0);
            tile.clip = MediaSynthLibrary::instance().clip(captions.at(int(i % 4)), 3);
            QVERIFY(tile.clip);
            tile.stream = std::make_unique<MediaSynthStream>(tile.clip, 0);
        }
        MediaSynthLibrary::instance().setClipSeconds(10);
        // The first frame to every port, port after port: the puts go out together.
        for (Tile &tile : tiles)
            input(tile.port, *tile.stream);
        for (Tile &tile : tiles)
            QTRY_COMPARE_WITH_TIMEOUT(drawn(tile.port), int64_t(1), 20000);
        for (Tile &tile : tiles) {
            const QImage reference =
                    referencePicture(*tile.clip, tile.size.width(), tile.size.height());
            double farOff = 1;
            double meanDiff = 255;
            QTRY_VERIFY2_WITH_TIMEOUT(
                    (compare(server->grab(tile.window, tile.size.width(), tile.size.height()),
                             reference, &farOff, &meanDiff),
                     farOff < 0.03 && meanDiff < 3),
                    qPrintable(QStringLiteral("port %1: far off %2 mean %3")
                                       .arg(tile.port)
                                       .arg(farOff)
                                       .arg(meanDiff)),
                    5000);
        }
        // More frames in bursts: every one decoded, each window with images of its own size.
        for (int frame = 0; frame < 6; ++frame)
            for (Tile &tile : tiles)
                input(tile.port, *tile.stream);
        for (Tile &tile : tiles) {
            QTRY_COMPARE_WITH_TIMEOUT(decoded(tile.port), int64_t(7), 20000);
            QTRY_VERIFY(drawn(tile.port) >= 2);
        }
        QVERIFY2(segmentsFitWindows(sizes), qPrintable(QString::number(ownSegments())));
        for (Tile &tile : tiles) {
            QCOMPARE(api.closeStream(tile.port), RIVO_OK);
            server->destroyWindow(tile.window);
        }
        openPorts.clear();
        QTRY_COMPARE(ownSegments(), 0);
    }

    void windowClosedWithPutsInFlight()
    {
        // Windows destroyed while their puts are still on the way: the server refuses those puts
        // on the shared connection. Ports closed right behind a burst, some of whose puts may
        // still wait to be sent: those go out before the port's segments go. Either way the other
        // windows go on drawing and nothing leaks.
        qputenv("DISPLAY", server->display().toLatin1());
        const uint32_t keep = server->createWindow(0, 0, 320, 240);
        const int32_t keepPort = openAndPlay(keep, true);
        MediaSynthStream keepStream(clip, 0);
        for (int round = 0; round < 8; ++round) {
            const uint32_t doomed = server->createWindow(400, 0, 240, 180);
            const int32_t port = openAndPlay(doomed, true);
            MediaSynthStream stream(clip, 0);
            input(port, stream);
            QTRY_COMPARE_WITH_TIMEOUT(drawn(port), int64_t(1), 20000);
            for (int i = 0; i < 6; ++i) {
                input(port, stream);
                input(keepPort, keepStream);
            }
            if (round % 2 == 1) {
                QCOMPARE(api.closeStream(port), RIVO_OK);
                openPorts.erase(std::find(openPorts.begin(), openPorts.end(), port));
                server->destroyWindow(doomed);
                continue;
            }
            server->destroyWindow(doomed); // puts of it may still be queued
            for (int i = 0; i < 4; ++i)
                input(port, stream);
            QTRY_COMPARE_WITH_TIMEOUT(decoded(port), int64_t(11), 20000);
            QCOMPARE(api.closeStream(port), RIVO_OK);
            openPorts.erase(std::find(openPorts.begin(), openPorts.end(), port));
        }
        // The connection still works: a new picture of the kept window reaches the server.
        server->setMapped(keep, false);
        server->setMapped(keep, true);
        drawAnother(keepPort, keepStream);
        QTRY_VERIFY(!allPixels(server->grab(keep, 320, 240), QRect(0, 0, 320, 240), 0x808080));
        QTRY_VERIFY(segmentsFitWindows({QSize(320, 240)}));
        QCOMPARE(api.closeStream(keepPort), RIVO_OK);
        server->destroyWindow(keep);
    }

    void layoutChangeAfterQueuedPuts()
    {
        // A window switched from stretched to aspect kept right behind a burst of pictures, some
        // of which may still wait to be sent: the bands above and below the new picture end
        // black, never covered by a stretched picture that reached the server after the fill.
        qputenv("DISPLAY", server->display().toLatin1());
        const QSize size(300, 400);
        const QRect top(0, 0, 300, 77);
        const QRect bottom(0, 322, 300, 78);
        const uint32_t keep = server->createWindow(400, 0, 320, 240);
        const int32_t keepPort = openAndPlay(keep, true);
        MediaSynthStream keepStream(clip, 0);
        const uint32_t wid = server->createWindow(0, 0, size.width(), size.height());
        const int32_t port = openAndPlay(wid, true);
        QVERIFY(port > 0 && keepPort > 0);
        MediaSynthStream stream(clip, 0);
        const auto bandsBlack = [&] {
            const QImage shot = server->grab(wid, size.width(), size.height());
            return allPixels(shot, top, 0) && allPixels(shot, bottom, 0);
        };
        int64_t fed = 0;
        for (int round = 0; round < 12; ++round) {
            QCOMPARE(api.setStretchMode(port, true), RIVO_OK);
            drawAnother(port, stream);
            QTRY_VERIFY(!allPixels(server->grab(wid, size.width(), size.height()), top, 0));
            for (int i = 0; i < 4; ++i) {
                input(port, stream);
                input(keepPort, keepStream);
            }
            QCOMPARE(api.setStretchMode(port, false), RIVO_OK);
            for (int i = 0; i < 4; ++i)
                input(port, stream);
            fed += 9;
            QTRY_VERIFY_WITH_TIMEOUT(decoded(port) >= fed, 20000);
            QTRY_VERIFY2(bandsBlack(), qPrintable(QStringLiteral("round %1").arg(round)));
        }
        QCOMPARE(api.closeStream(port), RIVO_OK);
        QCOMPARE(api.closeStream(keepPort), RIVO_OK);
        openPorts.clear();
        QTRY_COMPARE(ownSegments(), 0);
        server->destroyWindow(wid);
        server->destroyWindow(keep);
    }

    void windowOutsideTheTargetAreaIsCleared()
    {
        // The client gives its play window the area (1, 1, w, h) of the frame around it: the
        // strip that leaves at the window's top and left is cleared with the bands, at once and
        // again after the window was covered, instead of keeping what lay over it last.
        qputenv("DISPLAY", server->display().toLatin1());
        const QSize size(318, 238);
        const uint32_t wid = server->createWindow(0, 0, size.width(), size.height());
        const int32_t port = openAndPlay(wid, false);
        QVERIFY(port > 0);
        QCOMPARE(api.resizeVideoWnd(port, 1, 1, size.width(), size.height()), RIVO_OK);
        MediaSynthStream stream(clip, 0);
        const QRect topRow(0, 0, size.width(), 1);
        const QRect leftColumn(0, 0, 1, size.height());
        const auto stripsBlack = [&] {
            const QImage shot = server->grab(wid, size.width(), size.height());
            return allPixels(shot, topRow, 0) && allPixels(shot, leftColumn, 0);
        };
        for (int round = 0; round < 2; ++round) {
            drawAnother(port, stream);
            QTRY_VERIFY2(stripsBlack(), qPrintable(QStringLiteral("round %1").arg(round)));
            // Unmapped and mapped again: the server paints the window's background over all of
            // it, as over the strip a passing window uncovers.
            server->setMapped(wid, false);
            server->setMapped(wid, true);
            server->sync();
        }
        QCOMPARE(api.closeStream(port), RIVO_OK);
        openPorts.clear();
        server->destroyWindow(wid);
    }

    void windowHandedFromPortToPort()
    {
        // Two ports draw into one window; when the first lets go, the second still learns the
        // window's new size; a port moved to another window leaves the first one alone.
        qputenv("DISPLAY", server->display().toLatin1());
        const uint32_t wid = server->createWindow(0, 0, 320, 240);
        const uint32_t other = server->createWindow(400, 0, 200, 150);
        const int32_t first = openAndPlay(wid, true);
        const int32_t second = openAndPlay(wid, true);
        MediaSynthStream firstStream(clip, 0);
        MediaSynthStream secondStream(clip, 0);
        input(first, firstStream);
        input(second, secondStream);
        QTRY_COMPARE_WITH_TIMEOUT(drawn(first), int64_t(1), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(drawn(second), int64_t(1), 20000);

        // The first port moves to another window, then closes.
        QCOMPARE(api.play(first, other, 0), RIVO_OK);
        drawAnother(first, firstStream);
        QTRY_VERIFY(!allPixels(server->grab(other, 200, 150), QRect(196, 146, 4, 4), 0x808080));
        QCOMPARE(api.closeStream(first), RIVO_OK);
        openPorts.erase(std::find(openPorts.begin(), openPorts.end(), first));

        // The window grows: the second port follows to the new far corner.
        server->resizeWindow(wid, 500, 400);
        for (int i = 0; i < 3; ++i)
            drawAnother(second, secondStream);
        QTRY_VERIFY(!allPixels(server->grab(wid, 500, 400), QRect(496, 396, 4, 4), 0x808080));
        QTRY_VERIFY(segmentsFitWindows({QSize(500, 400)}));
        QCOMPARE(api.closeStream(second), RIVO_OK);
        QTRY_COMPARE(ownSegments(), 0);
        server->destroyWindow(wid);
        server->destroyWindow(other);
    }

    void hiddenWindowIsNotDrawn()
    {
        qputenv("DISPLAY", server->display().toLatin1());
        const uint32_t wid = server->createWindow(0, 0, 352, 288);
        const int32_t port = openAndPlay(wid, true);
        MediaSynthStream stream(clip, 0);
        input(port, stream);
        QTRY_COMPARE_WITH_TIMEOUT(drawn(port), int64_t(1), 20000);
        server->setMapped(wid, false);
        // Events are read at most every few milliseconds while a window is drawn.
        QTest::qWait(20);
        for (int i = 0; i < 5; ++i)
            input(port, stream);
        QTRY_COMPARE_WITH_TIMEOUT(decoded(port), int64_t(6), 20000);
        QCOMPARE(drawn(port), int64_t(1));
        server->setMapped(wid, true);
        input(port, stream);
        QTRY_COMPARE_WITH_TIMEOUT(drawn(port), int64_t(2), 20000);
        QCOMPARE(api.closeStream(port), RIVO_OK);
        server->destroyWindow(wid);
    }

    void latestPictureWins()
    {
        // Frames piling up while paused are all decoded on resume, but only the newest is drawn.
        qputenv("DISPLAY", server->display().toLatin1());
        const uint32_t wid = server->createWindow(0, 0, 352, 288);
        const int32_t port = openAndPlay(wid, true);
        QCOMPARE(api.pause(port, 1), RIVO_OK);
        MediaSynthStream stream(clip, 0);
        for (int i = 0; i < 30; ++i)
            input(port, stream);
        QCOMPARE(api.pause(port, 0), RIVO_OK);
        QTRY_COMPARE_WITH_TIMEOUT(decoded(port), int64_t(30), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(drawn(port), int64_t(1), 20000);
        int64_t ts = 0;
        QCOMPARE(api.getCurrentTimeStamp(port, &ts), RIVO_OK);
        QCOMPARE(ts, int64_t(29 * 40000));
        QCOMPARE(api.closeStream(port), RIVO_OK);
        server->destroyWindow(wid);
    }
};

QTEST_GUILESS_MAIN(TestRivoPlayerDraw)
#include "tst_rivoplayer_draw.moc"

// A platformd channel played by a play job into a native window through the player library,
// and recorded to an MP4 file on the way. Runs under Xvfb; skipped without an X server.
#include "media/job/WorkThread.h"
#include "media/player/KtPlayer.h"

#include "tests/media/MediaTestServer.h"
#include "tests/media/job/JobTestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

extern "C" {
#include <libavformat/avformat.h>
}

class TestWorkThreadWindow : public QObject
{
    Q_OBJECT

private:
    MediaTestServer server;

    static bool isDark(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 12; }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run under Xvfb)");
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
    }

    void playsAndRecords()
    {
        EventWindow window;
        window.setAttribute(Qt::WA_NativeWindow);
        window.setAttribute(Qt::WA_PaintOnScreen);
        window.setAttribute(Qt::WA_NoSystemBackground);
        window.setAutoFillBackground(false);
        window.setFixedSize(320, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const qint64 wid = qint64(window.winId());
        QPointer<QWidget> guard(&window);

        // The window's player, set up in the order a video window uses.
        KtPlayer player;
        QCOMPARE(player.openStream(RIVO_OPEN_NORMAL), 0);
        const bool grid = false;
        player.setGridTypeFlag(&grid);
        QCOMPARE(player.setStretchMode(true), 0);
        QCOMPARE(player.setDecodeMode(0), 0);
        player.setPlayWindow(wid);
        QCOMPARE(player.play(), 0);
        QCOMPARE(player.setSpeed(1.0f), 0);
        player.stopSound();
        player.setVolume(100);

        auto *job = new WorkThread;
        QPointer<WorkThread> alive(job);
        job->setFilePath(server.url(2, 0));
        job->setPlayer(&player);
        job->setWinId(wid);
        job->setWidget(&guard);
        QVERIFY(job->openDataSource());
        QVERIFY(job->startThread());
        QTRY_VERIFY_WITH_TIMEOUT(window.count(WorkThread::StateFirstFrame) == 1, 20000);

        QImage shot;
        auto showsPicture = [&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(WId(wid)).toImage();
            return shot.width() == 320 && !isDark(shot, 160, 120);
        };
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(), 20000);
        // The decode callback reports each second of played media.
        QTRY_VERIFY_WITH_TIMEOUT(!window.playTimes.isEmpty(), 20000);

        QTemporaryDir dir;
        QVERIFY(job->startRecordMediaStream(dir.path(), QStringLiteral("KT0000000001_001"), 64));
        const int timesBefore = window.playTimes.size();
        QTRY_VERIFY_WITH_TIMEOUT(window.playTimes.size() >= timesBefore + 4, 30000);
        QVERIFY(job->stopRecordMediaStream());

        // Garbage in the stream: the player skips it and the picture goes on.
        QByteArray garbage(4096, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919) & 0xff);
        ST_AVFrameData bad {};
        bad.nFrameKind = RIVO_FRAME_VIDEO;
        bad.nCodecType = RIVO_CODEC_H264;
        bad.nFrameType = RIVO_FRAMETYPE_KEY;
        bad.nTimeStamp = Q_INT64_C(1700000000000000);
        bad.pData = reinterpret_cast<const uint8_t *>(garbage.constData());
        bad.nWidth = 640;
        bad.nHeight = 360;
        for (int len : {4096, 17, 1})
            for (int i = 0; i < 5; ++i) {
                bad.nDataLen = len;
                job->handleAVFrame(&bad);
            }
        const int timesAfterGarbage = window.playTimes.size();
        QTRY_VERIFY_WITH_TIMEOUT(window.playTimes.size() >= timesAfterGarbage + 2, 20000);
        QVERIFY(!job->isStopped());
        qint64 decoded = 0, drawn = 0, dropped = -1;
        QCOMPARE(player.getPlayStatistics(&decoded, &drawn, &dropped), 0);
        QVERIFY(decoded > 0 && drawn > 0 && drawn <= decoded && dropped >= 0);
        job->stopThread();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 10000);
        QCOMPARE(player.stop(), 0);
        QCOMPARE(player.closeStream(), 0);
        QCOMPARE(WorkThread::getPlayStatistics().openJobs, 0);

        const QStringList names = QDir(dir.path()).entryList({QStringLiteral("*.mp4")});
        QCOMPARE(names.size(), 1);
        QVERIFY(names.first().startsWith(QStringLiteral("KT0000000001_001_")));
        const QByteArray path = dir.filePath(names.first()).toLocal8Bit();
        AVFormatContext *format = nullptr;
        QCOMPARE(avformat_open_input(&format, path.constData(), nullptr, nullptr), 0);
        QVERIFY(avformat_find_stream_info(format, nullptr) >= 0);
        const AVCodecParameters *par = format->streams[0]->codecpar;
        QCOMPARE(par->codec_id, AV_CODEC_ID_H264);
        QCOMPARE(par->width, 640);
        QCOMPARE(par->height, 360);
        const double seconds = double(format->duration) / AV_TIME_BASE;
        QVERIFY2(seconds >= 1.0, qPrintable(QString::number(seconds)));
        avformat_close_input(&format);
    }
};

QTEST_MAIN(TestWorkThreadWindow)
#include "tst_workthread_window.moc"

// The player wrapper without its library: every call fails cleanly.
#include "media/player/KtPlayer.h"

#include <QtTest>

#include <memory>

class TestKtPlayerNoLib : public QObject
{
    Q_OBJECT

private slots:
    void everyCallFails()
    {
        KtPlayer player;
        player.setPlayWindow(0x1234);
        const bool flag = true;
        qint64 ts = 77;
        char block[104] = {0};
        const ST_AVFrameData frame {};
        const int results[] = {player.openStream(0),
                               player.inputAVFrame(&frame),
                               player.reset(),
                               player.play(),
                               player.pause(1),
                               player.stop(),
                               player.setSpeed(2.0f),
                               player.refresh(),
                               player.reShowWindow(),
                               player.resizeVideoWnd(0, 0, 10, 10),
                               player.restoreVideo(),
                               player.zoomInVideoEx(1, 1, 5, 5),
                               player.setWindowViewPort(0, 0, 10, 10),
                               player.playSound(),
                               player.stopSound(),
                               player.setVolume(100),
                               player.snapshot("/tmp/x.jpg", "jpg"),
                               player.setCharSet(1),
                               player.setDecodeCallBack(nullptr, nullptr),
                               player.setDecodeMode(1),
                               player.setDrawVideoFlag(flag),
                               player.setStretchMode(true),
                               player.setUseTimeStamp(1),
                               player.setAutoResizeFlag(1),
                               player.setLivePlayFlag(1),
                               player.setMaxDelayTime(1000),
                               player.setFisheyeMountType(1),
                               player.setFisheyeCeilingDesktopShowMode(1),
                               player.setFisheyeWallShowMode(1),
                               player.setFisheyeRectifyParameters(block),
                               player.getFisheyeRectifyParameters(block),
                               player.setPanoShowMode(1),
                               player.setAutoCruise(1),
                               player.setMouseButtonOperation(1, 1, 0.5, 0.5),
                               player.setMouseDragOperation(0.1, 0.1),
                               player.setMouseScrollOperation(1.0, 0.5, 0.5),
                               player.audioStart(),
                               player.audioStop(),
                               player.setAudioCaptureCallback(nullptr, nullptr),
                               player.setAudioEncoderType(101),
                               player.setAudioStreamFormat(1),
                               player.closeStream()};
        for (int i = 0; i < int(sizeof results / sizeof results[0]); ++i)
            QVERIFY2(results[i] == -1, qPrintable(QString::number(i)));
        player.setGridTypeFlag(&flag); // returns nothing, must not crash
        QCOMPARE(player.getCurrentAVFrameTimeStamp(&ts), 0);
        QCOMPARE(ts, 77); // untouched

        int error = 0;
        QVERIFY(!player.Mp4FileOpen("/tmp/never.mp4"));
        QVERIFY(!player.Mp4FileOpen(nullptr));
        QVERIFY(!player.Mp4FileOpen(""));
        QVERIFY(!player.Mp4FileWrite(&frame, error));
        QVERIFY(!player.Mp4FileClose());
        QCOMPARE(player.mp4FileHandle(), 0);
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/never.mp4")));
    }

    void playNeedsWindow()
    {
        KtPlayer player;
        QCOMPARE(player.play(), -1);
    }

    void destroyingPlayersKeepsOthersWorking()
    {
        auto first = std::make_unique<KtPlayer>();
        auto second = std::make_unique<KtPlayer>();
        first.reset();
        QCOMPARE(second->reset(), -1); // still answers, no crash
    }
};

QTEST_GUILESS_MAIN(TestKtPlayerNoLib)
#include "tst_ktplayer_nolib.moc"

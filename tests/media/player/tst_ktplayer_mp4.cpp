// The wrapper's MP4 handle rules and its calling of the library.
#include "media/player/KtPlayer.h"

#include "tests/media/fake/FakePlayerControl.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestKtPlayerMp4 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(FakePlayerControl::loaded()); }
    void init() { FakePlayerControl::clear(); }

    void openRefusedWhileOpen()
    {
        QTemporaryDir dir;
        KtPlayer player;
        const QByteArray first = dir.filePath(QStringLiteral("a.mp4")).toLocal8Bit();
        const QByteArray second = dir.filePath(QStringLiteral("b.mp4")).toLocal8Bit();
        QVERIFY(player.Mp4FileOpen(first.constData()));
        const int handle = player.mp4FileHandle();
        QVERIFY(handle > 0);
        QVERIFY(!player.Mp4FileOpen(second.constData()));
        QCOMPARE(player.mp4FileHandle(), handle);
        QCOMPARE(FakePlayerControl::calls("MP4Package_Open"), 1);
        QVERIFY(!QFile::exists(QString::fromLocal8Bit(second)));

        const QByteArray bytes("abcdef");
        ST_AVFrameData frame {};
        frame.pData = reinterpret_cast<const uint8_t *>(bytes.constData());
        frame.nDataLen = bytes.size();
        int error = 0;
        QVERIFY(player.Mp4FileWrite(&frame, error));
        QVERIFY(!player.Mp4FileWrite(nullptr, error));
        FakePlayerControl::setResult("MP4Package_Write", -8);
        QVERIFY(!player.Mp4FileWrite(&frame, error));
        QCOMPARE(error, -8);
        QVERIFY(player.Mp4FileClose());
        QCOMPARE(QFileInfo(QString::fromLocal8Bit(first)).size(), qint64(6));
    }

    void closeResetsHandleOnError()
    {
        QTemporaryDir dir;
        KtPlayer player;
        QVERIFY(player.Mp4FileOpen(dir.filePath(QStringLiteral("a.mp4")).toLocal8Bit()));
        FakePlayerControl::setResult("MP4Package_Close", -8);
        QVERIFY(!player.Mp4FileClose());
        QCOMPARE(player.mp4FileHandle(), 0);
        QVERIFY(!player.Mp4FileClose()); // nothing open any more
        FakePlayerControl::setResult("MP4Package_Close", 0);
        QVERIFY(player.Mp4FileOpen(dir.filePath(QStringLiteral("b.mp4")).toLocal8Bit()));
        QVERIFY(player.Mp4FileClose());
    }

    void openFailureKeepsNoHandle()
    {
        KtPlayer player;
        FakePlayerControl::setResult("MP4Package_Open", -5);
        QVERIFY(!player.Mp4FileOpen("/nonexistent/x.mp4"));
        QCOMPARE(player.mp4FileHandle(), 0);
    }

    void streamCallsPassResults()
    {
        KtPlayer player;
        QCOMPARE(player.openStream(0), 0);
        QCOMPARE(player.port(), 7);
        FakePlayerControl::setResult("Player_InputAVFrame", RIVO_ERR_BUFFER_FULL);
        const ST_AVFrameData frame {};
        QCOMPARE(player.inputAVFrame(&frame), RIVO_ERR_BUFFER_FULL);
        QCOMPARE(player.play(), -1); // no window: the library is not called
        QCOMPARE(FakePlayerControl::calls("Player_Play"), 0);
        player.setPlayWindow(Q_INT64_C(0x100000002));
        QCOMPARE(player.play(), 0);
        QCOMPARE(player.setSpeed(1.0f), -1); // not in this library
        QCOMPARE(player.closeStream(), 0);
    }
};

QTEST_GUILESS_MAIN(TestKtPlayerMp4)
#include "tst_ktplayer_mp4.moc"

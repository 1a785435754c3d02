// The recorder's file rules with the fake player library, which writes the frame bytes as
// they come: key-frame start, size limit, picture-size change and the final names.
#include "media/player/KtPlayer.h"
#include "media/record/MP4Recorder.h"

#include "tests/media/fake/FakePlayerControl.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const qint64 kBaseUs = Q_INT64_C(1735689600) * 1000000; // 2025-01-01 00:00:00 UTC

struct Frames
{
    QVector<QByteArray> data;
    ST_AVFrameData make(int size, bool key, qint64 timeUs, int width = 640, int height = 360,
                        int kind = RIVO_FRAME_VIDEO)
    {
        data.append(QByteArray(size, key ? 'K' : 'd'));
        ST_AVFrameData f {};
        f.nFrameKind = kind;
        f.nFrameType = key ? RIVO_FRAMETYPE_KEY : 0;
        f.nTimeStamp = timeUs;
        f.pData = reinterpret_cast<const uint8_t *>(data.last().constData());
        f.nDataLen = size;
        f.nWidth = width;
        f.nHeight = height;
        f.nFrameRate = 25;
        return f;
    }
};

QString localText(qint64 timeUs)
{
    return QDateTime::fromMSecsSinceEpoch(timeUs / 1000).toString(QStringLiteral("yyyyMMddHHmmss"));
}

QStringList files(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.mp4")}, QDir::Files, QDir::Name);
}
} // namespace

class TestMP4Recorder : public QObject
{
    Q_OBJECT

private:
    KtPlayer player;

private slots:
    void initTestCase() { QVERIFY(FakePlayerControl::loaded()); }
    void init() { FakePlayerControl::clear(); }

    void waitsForKeyFrame()
    {
        QTemporaryDir dir;
        MP4Recorder recorder(&player);
        QVERIFY(recorder.startRecorder(dir.path(), QStringLiteral("C1"), 64));
        Frames frames;
        int error = 0;
        const ST_AVFrameData audio = frames.make(10, false, kBaseUs, 0, 0, RIVO_FRAME_AUDIO);
        const ST_AVFrameData delta = frames.make(10, false, kBaseUs);
        const ST_AVFrameData key = frames.make(20, true, kBaseUs + 40000);
        QVERIFY(recorder.recordFrame(&audio, error));
        QVERIFY(recorder.recordFrame(&delta, error));
        QCOMPARE(FakePlayerControl::calls("MP4Package_Write"), 0);
        QVERIFY(recorder.recordFrame(&key, error));
        QVERIFY(recorder.recordFrame(&delta, error));
        QVERIFY(recorder.recordFrame(&audio, error)); // audio after the start is written
        QCOMPARE(FakePlayerControl::calls("MP4Package_Write"), 3);
        QVERIFY(recorder.stopRecorder());
        QCOMPARE(QFileInfo(dir.filePath(files(dir.path()).value(0))).size(), qint64(40));
    }

    void zeroLimitKeepsOneKeyFramePerFile()
    {
        QTemporaryDir dir;
        MP4Recorder recorder(&player);
        QVERIFY(recorder.startRecorder(dir.path(), QStringLiteral("C1"), 0));
        Frames frames;
        int error = 0;
        for (int second = 0; second < 3; ++second) {
            const qint64 t = kBaseUs + second * 2000000;
            const ST_AVFrameData key = frames.make(100 + second, true, t);
            const ST_AVFrameData delta = frames.make(7, false, t + 40000);
            QVERIFY(recorder.recordFrame(&key, error));
            QVERIFY(recorder.recordFrame(&delta, error));
        }
        const QString open = QFileInfo(recorder.currentPath()).fileName();
        QVERIFY(recorder.stopRecorder());
        QStringList names = files(dir.path());
        names.removeAll(open); // the file opened after the last key frame, left empty
        QCOMPARE(names.size(), 3);
        for (int second = 0; second < 3; ++second) {
            const QString time = localText(kBaseUs + second * 2000000);
            const QString name = QStringLiteral("C1_%1_%1.mp4").arg(time);
            QVERIFY2(names.contains(name), qPrintable(names.join(' ')));
            QCOMPARE(QFileInfo(dir.filePath(name)).size(), qint64(100 + second));
        }
    }

    void sizeChangeRollsOver()
    {
        QTemporaryDir dir;
        MP4Recorder recorder(&player);
        QVERIFY(recorder.startRecorder(dir.path(), QStringLiteral("C2"), 64));
        Frames frames;
        int error = 0;
        const ST_AVFrameData a = frames.make(10, true, kBaseUs);
        const ST_AVFrameData b = frames.make(10, false, kBaseUs + 1000000);
        const ST_AVFrameData c = frames.make(10, true, kBaseUs + 2000000, 352, 288);
        const ST_AVFrameData d = frames.make(10, true, kBaseUs + 3000000, 352, 288);
        for (const ST_AVFrameData *f : {&a, &b, &c, &d})
            QVERIFY(recorder.recordFrame(f, error));
        QCOMPARE(FakePlayerControl::calls("MP4Package_Close"), 1);
        QVERIFY(recorder.stopRecorder());
        const QString first = QStringLiteral("C2_%1_%2.mp4")
                                      .arg(localText(kBaseUs), localText(kBaseUs + 2000000));
        const QString second = QStringLiteral("C2_%1_%1.mp4").arg(localText(kBaseUs + 3000000));
        QCOMPARE(files(dir.path()), QStringList({first, second}));
        QCOMPARE(QFileInfo(dir.filePath(first)).size(), qint64(30)); // the new size stays here
        QCOMPARE(QFileInfo(dir.filePath(second)).size(), qint64(10));
    }

    void exactLimitStaysOpen()
    {
        QTemporaryDir dir;
        MP4Recorder recorder(&player);
        QVERIFY(recorder.startRecorder(dir.path(), QStringLiteral("C3"), 1));
        Frames frames;
        int error = 0;
        const ST_AVFrameData key = frames.make(1048576, true, kBaseUs);
        const ST_AVFrameData one = frames.make(1, false, kBaseUs + 40000);
        QVERIFY(recorder.recordFrame(&key, error));
        QCOMPARE(FakePlayerControl::calls("MP4Package_Close"), 0);
        QVERIFY(recorder.recordFrame(&one, error));
        QCOMPARE(FakePlayerControl::calls("MP4Package_Close"), 1);
        QCOMPARE(FakePlayerControl::calls("MP4Package_Open"), 2);
        QVERIFY(recorder.stopRecorder());
    }

    void failuresReported()
    {
        QTemporaryDir dir;
        MP4Recorder recorder(&player);
        QVERIFY(recorder.startRecorder(dir.path(), QStringLiteral("C4"), 0));
        Frames frames;
        int error = 0;
        const ST_AVFrameData key = frames.make(10, true, kBaseUs);
        FakePlayerControl::setResult("MP4Package_Write", -8);
        QVERIFY(!recorder.recordFrame(&key, error));
        QCOMPARE(error, -8);
        FakePlayerControl::setResult("MP4Package_Write", 0);
        // A failed close at roll-over starts no new file.
        FakePlayerControl::setResult("MP4Package_Close", -8);
        QVERIFY(!recorder.recordFrame(&key, error));
        QCOMPARE(FakePlayerControl::calls("MP4Package_Open"), 1);
        QCOMPARE(player.mp4FileHandle(), 0);
    }

    void namesWithoutFrames()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("a/b/c")); // made with its parents
        MP4Recorder recorder(&player);
        QDateTime now(QDate(2025, 3, 4), QTime(5, 6, 7));
        recorder.setClock([&now] { return now; });
        QVERIFY(recorder.startRecorder(folder, QStringLiteral("C5"), 64));
        QCOMPARE(files(folder),
                 QStringList {QStringLiteral("C5_20250304050607_20250304050607.mp4")});
        now = now.addSecs(3);
        QVERIFY(recorder.stopRecorder());
        QCOMPARE(files(folder),
                 QStringList {QStringLiteral("C5_20250304050610_20250304050610.mp4")});
    }
};

QTEST_GUILESS_MAIN(TestMP4Recorder)
#include "tst_mp4recorder.moc"

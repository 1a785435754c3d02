// The "zrp://" stream source: URL reading, frame records, stream events and playback controls,
// against platformd's media server.
#include "media/source/AVStreamListener.h"
#include "media/source/ParseZRPFile.h"
#include "media/source/ZRPLiveStreamControler.h"
#include "media/source/ZRPRecordStreamControler.h"

#include "tests/media/MediaTestServer.h"

#include "platform/parlex/generated/ParlexPlayback.h"

#include <QMutex>
#include <QtTest>

namespace {
struct RecordingListener : AVStreamListener
{
    QMutex mutex;
    QVector<ST_AVFrameData> frames; // pData cleared
    QVector<int> events;
    bool negativeFrame = false;

    void handleAVFrame(const ST_AVFrameData *frame) override
    {
        QMutexLocker lock(&mutex);
        if (frame->nSequence < 0)
            negativeFrame = true;
        ST_AVFrameData copy = *frame;
        copy.pData = frame->pData ? reinterpret_cast<const uint8_t *>(1) : nullptr;
        frames.append(copy);
    }
    void handleAVEvent(int code) override
    {
        QMutexLocker lock(&mutex);
        events.append(code);
    }
    bool isStopped() override { return false; }
    int frameCount()
    {
        QMutexLocker lock(&mutex);
        return frames.size();
    }
    bool hasEvent(int code)
    {
        QMutexLocker lock(&mutex);
        return events.contains(code);
    }
};

// Keeps the playback controls instead of sending them.
struct ControlRecorder : ZRPStreamControler
{
    QVector<ParlexPlayBackRequestMessage> requests;
    int open(const std::string &, int, const std::string &, const std::string &,
             const std::string &, int, ZRP_AVFrameCallBackFun, ZRP_StreamEventCallBackFun, void *,
             long &, long) override
    {
        return 0;
    }
    int close(long, bool) override { return 0; }
    int playBackCtrl(long, ParlexRequestMessage *request, ParlexResponseMessage *) override
    {
        requests.append(*dynamic_cast<ParlexPlayBackRequestMessage *>(request));
        return 0;
    }
};
} // namespace

class TestParseZRPFile : public QObject
{
    Q_OBJECT

private:
    MediaTestServer server;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
    }

    void readsUrl_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QString>("controler"); // live, playback, download or none
        QTest::addColumn<int>("playType");
        QTest::addColumn<int>("streamId");
        QTest::newRow("live") << QByteArray("zrp://10.0.0.5:9000/?username=u&password=p"
                                            "&channelUid=C_001&streamId=2&startTime=&endTime="
                                            "&playRecTime=&type=0")
                              << "live" << 0 << 2;
        QTest::newRow("playback")
                << QByteArray("zrp://10.0.0.5:9000/?username=u&password=p&channelUid=C_001"
                              "&streamId=1&startTime=2025-01-01 00:00:00"
                              "&endTime=2025-01-01 01:00:00&playRecTime=&type=1")
                << "playback" << 1 << 1;
        QTest::newRow("download")
                << QByteArray("zrp://10.0.0.5:9000/?username=u&password=p&channelUid=C_001"
                              "&streamId=3&startTime=2025-01-01 00:00:00"
                              "&endTime=2025-01-01 01:00:00&playRecTime=&type=2")
                << "download" << 2 << 3;
        QTest::newRow("type 3") << QByteArray("zrp://10.0.0.5:9000/?username=u&password=p"
                                              "&channelUid=C_001&streamId=2&type=3")
                                << "none" << 3 << 2;
        QTest::newRow("other scheme") << QByteArray("rtsp://10.0.0.5:9000/?username=u&password=p"
                                                    "&channelUid=C_001&streamId=2&type=0")
                                      << "none" << 0 << 0;
        QTest::newRow("no password") << QByteArray("zrp://10.0.0.5:9000/?username=u&password="
                                                   "&channelUid=C_001&streamId=2&type=0")
                                     << "none" << 0 << 0;
        QTest::newRow("no query") << QByteArray("zrp://10.0.0.5:9000/") << "none" << 0 << 0;
    }

    void readsUrl()
    {
        QFETCH(QByteArray, url);
        QFETCH(QString, controler);
        QFETCH(int, playType);
        QFETCH(int, streamId);
        ParseZRPFile source;
        source.setFilePath(url);
        QCOMPARE(source.getPlayType(), playType);
        QCOMPARE(source.getStreamId(), streamId);
        ZRPStreamControler *c = source.controler();
        if (controler == QLatin1String("none")) {
            QVERIFY(!c);
            QCOMPARE(source.open(), -4);
            QCOMPARE(source.close(), -4);
            QCOMPARE(source.pause(), -4);
            const ST_AVFrameData frame {};
            QCOMPARE(source.sendMediaData(&frame), -4);
            return;
        }
        QVERIFY(c);
        if (controler == QLatin1String("live")) {
            QVERIFY(dynamic_cast<ZRPLiveStreamControler *>(c));
        } else {
            QVERIFY(dynamic_cast<ZRPRecordStreamControler *>(c));
            QCOMPARE(c->recordType(), controler == QLatin1String("download") ? 1 : 0);
            QCOMPARE(source.startTime(), QStringLiteral("2025-01-01 00:00:00"));
        }
        QCOMPARE(source.channelUid(), QStringLiteral("C_001"));
    }

    void mapsFrameFields()
    {
        const uint8_t bytes[4] = {0, 0, 0, 1};
        ST_SDKAVFrameInfo sdk;
        sdk.nWord0 = 11;
        sdk.nFrameKind = 1;
        sdk.nCodecType = 2;
        sdk.nWord12 = 13;
        sdk.nSequence = 14;
        sdk.nFrameType = 1;
        sdk.nTimeStamp = Q_INT64_C(1700000000123456);
        sdk.nFrameRate = 25;
        sdk.nWord36 = 36;
        sdk.nWidth = 640;
        sdk.nHeight = 360;
        sdk.nWord48 = 48;
        sdk.pData = bytes;
        sdk.nDataLen = 4;
        ST_AVFrameData f;
        ParseZRPFile::fillFrameData(sdk, f);
        QCOMPARE(f.nWord0, 11);
        QCOMPARE(f.nFrameKind, 1);
        QCOMPARE(f.nCodecType, 2);
        QCOMPARE(f.nWord12, 13);
        QCOMPARE(f.nSequence, 14);
        QCOMPARE(f.nFrameType, 1);
        QCOMPARE(qint64(f.nTimeStamp), Q_INT64_C(1700000000123456));
        QCOMPARE(qint64(f.nValue64), qint64(0));
        QCOMPARE(f.pData, bytes);
        QCOMPARE(qint64(f.nDataLen), qint64(4));
        QCOMPARE(f.nFrameRate, 25);
        QCOMPARE(f.nWord52, 36);
        QCOMPARE(f.nWord56, 1);
        QCOMPARE(f.nWidth, 640);
        QCOMPARE(f.nHeight, 360);
        QCOMPARE(f.nVideoFlag, 1);
        QCOMPARE(f.nWord72, 0);
        QCOMPARE(f.nWord76, 48);
        QCOMPARE(f.nWord80, 0);
        QCOMPARE(f.nWord84, 0);
        sdk.nFrameKind = 2;
        ParseZRPFile::fillFrameData(sdk, f);
        QCOMPARE(f.nVideoFlag, 0);

        // Talk-back goes the other way.
        ST_SDKAVFrameInfo back;
        ParseZRPFile::fillSdkFrame(f, back);
        QCOMPARE(back.nWord0, 11);
        QCOMPARE(back.nFrameKind, 2);
        QCOMPARE(back.nSequence, 14);
        QCOMPARE(qint64(back.nTimeStamp), Q_INT64_C(1700000000123456));
        QCOMPARE(back.nFrameRate, 25);
        QCOMPARE(back.nWord36, 36);
        QCOMPARE(back.nWidth, 640);
        QCOMPARE(back.nWord48, 48);
        QCOMPARE(back.pData, bytes);
        QCOMPARE(qint64(back.nDataLen), qint64(4));
    }

    void dropsEmptyRecords()
    {
        ParseZRPFile source;
        RecordingListener listener;
        source.setListener(&listener);
        ST_SDKAVFrameInfo empty;
        empty.nSequence = 5;
        QCOMPARE(ParseZRPFile::avStreamCallBack(1, &empty, &source), 0);
        QCOMPARE(ParseZRPFile::avStreamCallBack(1, nullptr, &source), 0);
        QCOMPARE(ParseZRPFile::avStreamCallBack(1, &empty, nullptr), 0);
        empty.nSequence = -7001;
        QCOMPARE(ParseZRPFile::avStreamCallBack(1, &empty, &source), 0);
        QCOMPARE(listener.frameCount(), 0);
        QVERIFY(listener.hasEvent(-7001));
        QCOMPARE(ParseZRPFile::streamEventCallBack(1, ZRPSocketEventType(5), &source), 0);
        QVERIFY(listener.hasEvent(5));
        source.setListener(nullptr);
        QCOMPARE(ParseZRPFile::streamEventCallBack(1, ZRPSocketEventType(5), &source), 0);
    }

    void livePlatformdStream()
    {
        ParseZRPFile source;
        RecordingListener listener;
        source.setWinId(Q_INT64_C(0x1ffffffff));
        source.setFilePath(server.url(2, 0));
        source.setListener(&listener);
        QCOMPARE(source.open(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(listener.frameCount() >= 10, 20000);
        // A stream event arrives as a negative sequence number, never as a frame.
        QCOMPARE(server.streamEvent(-7001), 1);
        QTRY_VERIFY_WITH_TIMEOUT(listener.hasEvent(-7001), 10000);
        QCOMPARE(source.close(), 0);
        QMutexLocker lock(&listener.mutex);
        QVERIFY(!listener.negativeFrame);
        const ST_AVFrameData &first = listener.frames.first();
        QCOMPARE(first.nFrameKind, 1);
        QCOMPARE(first.nWidth, 640);
        QCOMPARE(first.nHeight, 360);
        QCOMPARE(first.nVideoFlag, 1);
        QCOMPARE(first.nWord56, 1);
        QVERIFY(first.pData && first.nDataLen > 0 && first.nTimeStamp > 0);
        QCOMPARE(listener.frames.first().nFrameType, 1); // starts on a key frame
    }

    void unknownChannelFailsToOpen()
    {
        ParseZRPFile source;
        QByteArray url = server.url(2, 0);
        url.replace(MediaTestServer::channel(), "KT9999999999_001");
        source.setFilePath(url);
        QVERIFY(source.open() != 0);
    }

    void playbackControls_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("time");
        QTest::newRow("pause") << 0 << 0 << 12 << -99999 << QString();
        QTest::newRow("continue") << 1 << 0 << 13 << -99999 << "2025-01-01 00:00:05";
        QTest::newRow("step forward") << 2 << 1 << 18 << -99999 << QString();
        QTest::newRow("step back") << 2 << 0 << 19 << -99999 << QString();
        QTest::newRow("resume") << 3 << 0 << 19 << -99999 << QString();
        QTest::newRow("speed 8") << 4 << 8 << 16 << 8 << QString();
        QTest::newRow("speed 9") << 4 << 9 << 17 << 9 << QString();
        QTest::newRow("locate") << 5 << 86400 << 14 << -99999 << "1970-01-02 00:00:00";
        QTest::newRow("drag") << 6 << 1735689600 << 15 << -99999 << "2025-01-01 00:00:00";
        QTest::newRow("grid") << 7 << 59 << 20 << -99999 << "1970-01-01 00:00:59";
    }

    void playbackControls()
    {
        QFETCH(int, op);
        QFETCH(int, argument);
        QFETCH(int, code);
        QFETCH(int, speed);
        QFETCH(QString, time);
        ParseZRPFile source;
        auto recorder = std::make_unique<ControlRecorder>();
        ControlRecorder *controls = recorder.get();
        source.setControler(std::move(recorder));
        const bool flag = argument != 0;
        switch (op) {
        case 0:
            QCOMPARE(source.pause(), 0);
            break;
        case 1:
            QCOMPARE(source.continuePlay(time), 0);
            break;
        case 2:
            QCOMPARE(source.stepFrame(&flag), 0);
            break;
        case 3:
            QCOMPARE(source.resume(), 0);
            break;
        case 4:
            QCOMPARE(source.setSpeed(&argument), 0);
            break;
        case 5:
            QCOMPARE(source.locate(&argument), 0);
            break;
        case 6:
            QCOMPARE(source.drag(&argument), 0);
            break;
        case 7:
            QCOMPARE(source.locateGridPixmap(&argument), 0);
            break;
        }
        QCOMPARE(controls->requests.size(), 1);
        QCOMPARE(controls->requests.first().control_code, code);
        QCOMPARE(controls->requests.first().speed_member, speed);
        QCOMPARE(QString::fromStdString(controls->requests.first().play_rec_time), time);
    }

    void playbackAgainstPlatformd()
    {
        ParseZRPFile source;
        RecordingListener listener;
        source.setFilePath(server.url(2, 1, QStringLiteral("2025-12-06 05:46:40"),
                                      QStringLiteral("2025-12-06 05:47:40")));
        source.setListener(&listener);
        QCOMPARE(source.open(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(listener.frameCount() >= 5, 20000);
        int index = 9;
        QCOMPARE(source.setSpeed(&index), 0); // reverse play is accepted
        const int locateTo = 1765000000 + 30;
        QCOMPARE(source.locate(&locateTo), 0);
        QCOMPARE(source.close(), 0);
    }
};

QTEST_GUILESS_MAIN(TestParseZRPFile)
#include "tst_parsezrpfile.moc"

// The talk-back hub: microphone frames cut into 800-byte packets, numbered per talk stream.
#include "media/talk/TalkDataManage.h"

#include "media/source/ParseFile.h"

#include <QMutex>
#include <QThread>
#include <QtTest>

#include <vector>

namespace talk_test {

// A talk stream that keeps what it was sent.
class RecordingSource : public ParseFile
{
public:
    // Copy of one received frame. header holds nWord0, nFrameKind and nCodecType in that order,
    // which the packetiser test relies on.
    struct Packet
    {
        int sequence;
        qint64 length;
        int header[3];
        QByteArray data;
    };
    // Guards packets, because sendMediaData can run on the capture thread. Tests that stay on one
    // thread read packets directly.
    QMutex mutex;
    QVector<Packet> packets;

    int open() override { return 0; }
    int close() override { return 0; }
    int setParam(int, int, int) override { return 0; }
    int sendMediaData(const ST_AVFrameData *frame) override
    {
        QMutexLocker lock(&mutex);
        // The QByteArray constructor copies the payload, so a recorded packet stays the same
        // whatever later happens to the sender's buffer.
        packets.append(
                {frame->nSequence,
                 frame->nDataLen,
                 {frame->nWord0, frame->nFrameKind, frame->nCodecType},
                 QByteArray(reinterpret_cast<const char *>(frame->pData), int(frame->nDataLen))});
        return 0;
    }
    QVector<int> sequences()
    {
        QMutexLocker lock(&mutex);
        QVector<int> out;
        for (const Packet &p : qAsConst(packets))
            out.append(p.sequence);
        return out;
    }
};

// Pushes a frame of `length` bytes, each byte `fill`.
void push(TalkDataManage &hub, int length, char fill = 'a')
{
    const QByteArray data(length, fill);
    // Zero-initialised, so the sequence number handed to the hub is always 0 and the numbers seen
    // by the streams come from the hub.
    ST_AVFrameData frame {};
    frame.nWord0 = 11;
    frame.nFrameKind = RIVO_FRAME_AUDIO;
    frame.nCodecType = 7;
    // The pointer refers to a local array that is gone when push returns, so the hub has to take
    // the bytes during the call.
    frame.pData = reinterpret_cast<const uint8_t *>(data.constData());
    frame.nDataLen = length;
    hub.pushAudioFrame(&frame);
}

} // namespace talk_test

using namespace talk_test;

// Drives the hub with frames of chosen lengths and reads the result from recording streams and
// from bufferedBytes(). The rows and sequences below fix the contract: bytes collect until 800 are
// there, one push sends at most one packet, a frame that does not fit is refused whole, and
// numbering belongs to each registration.
class TestTalkDataManage : public QObject
{
    Q_OBJECT

private slots:
    void packetiser_data()
    {
        QTest::addColumn<int>("buffered");
        QTest::addColumn<QList<int>>("frames");
        QTest::addColumn<int>("packets");
        QTest::addColumn<int>("left");
        // Three frames make 960 bytes: one packet of 800 goes out and 160 bytes stay.
        QTest::newRow("320-byte frames") << 0 << QList<int> {320, 320, 320} << 1 << 160;
        QTest::newRow("two more after the first packet")
                << 0 << QList<int> {320, 320, 320, 320, 320} << 2 << 0;
        QTest::newRow("exactly 800") << 0 << QList<int> {800} << 1 << 0;
        QTest::newRow("exactly 800 in two") << 0 << QList<int> {500, 300} << 1 << 0;
        // 700 + 1000 = 1700 bytes do not fit, so the whole frame is refused and the 700 bytes stay
        // as they were.
        QTest::newRow("1000 refused at 700") << 700 << QList<int> {1000} << 0 << 700;
        // 100 + 1500 = 1600 bytes still fit. Only one packet leaves in this push, although the 800
        // bytes left would fill another.
        QTest::newRow("1500 at 100 leaves 800") << 100 << QList<int> {1500} << 1 << 800;
        QTest::newRow("below 800 is kept") << 0 << QList<int> {799} << 0 << 799;
    }

    // Two streams get every packet, each numbered 1, 2, ... of its own.
    void packetiser()
    {
        QFETCH(int, buffered);
        QFETCH(QList<int>, frames);
        QFETCH(int, packets);
        QFETCH(int, left);
        TalkDataManage hub;
        RecordingSource first;
        RecordingSource second;
        hub.registerTalk(&first);
        hub.registerTalk(&second);
        // The first fill uses 'b' and stays below 800 bytes, so it sends nothing and can be told
        // apart from the 'a' frames that follow.
        if (buffered > 0)
            push(hub, buffered, 'b');
        for (int length : qAsConst(frames))
            push(hub, length);
        QCOMPARE(hub.bufferedBytes(), left);
        QVector<int> expected;
        for (int i = 1; i <= packets; ++i)
            expected.append(i);
        QCOMPARE(first.sequences(), expected);
        QCOMPARE(second.sequences(), expected);
        for (const RecordingSource::Packet &p : qAsConst(first.packets)) {
            QCOMPARE(p.length, qint64(TalkDataManage::kPacketBytes));
            QCOMPARE(p.data.size(), TalkDataManage::kPacketBytes);
            QCOMPARE(p.header[0], 11);
            QCOMPARE(p.header[1], int(RIVO_FRAME_AUDIO));
            QCOMPARE(p.header[2], 7);
        }
        // Bytes leave in the order they came: the 100 buffered ones first, then the first 700 of
        // the new frame.
        if (QTest::currentDataTag() == QLatin1String("1500 at 100 leaves 800"))
            QCOMPARE(first.packets[0].data, QByteArray(100, 'b') + QByteArray(700, 'a'));
    }

    // One stream stopping neither renumbers nor starves the one still talking; a stream that
    // registers again starts at 1.
    void streamsKeepTheirOwnNumbers()
    {
        TalkDataManage hub;
        RecordingSource first;
        RecordingSource second;
        RecordingSource stranger;
        push(hub, 800); // nobody talks yet: dropped
        QVERIFY(!hub.isActive());
        hub.registerTalk(&first);
        // Registering the same stream twice keeps one entry. It still gets each packet once, and a
        // single unregister removes it below.
        hub.registerTalk(&first);
        QVERIFY(hub.isRegistered(&first));
        QVERIFY(!hub.isRegistered(nullptr));
        push(hub, 800);
        push(hub, 800);
        hub.registerTalk(&second);
        push(hub, 400);
        // Unregistering a stream that was never registered must not clear the 400 bytes already
        // collected.
        hub.unregisterTalk(&stranger);
        QCOMPARE(hub.bufferedBytes(), 400);
        // Completes the half-filled packet, which becomes number 3 for first and number 1 for
        // second, since second joined later.
        push(hub, 400);
        hub.unregisterTalk(&second);
        push(hub, 800);
        QCOMPARE(first.sequences(), (QVector<int> {1, 2, 3, 4}));
        QCOMPARE(second.sequences(), (QVector<int> {1}));
        hub.registerTalk(&second);
        push(hub, 800);
        // The second 1 comes from the new registration, while first carries on to 5 undisturbed.
        QCOMPARE(second.sequences(), (QVector<int> {1, 1}));
        QCOMPARE(first.sequences().last(), 5);

        hub.unregisterTalk(&first);
        hub.unregisterTalk(&second);
        QVERIFY(!hub.isActive());
        push(hub, 800);
        // With the last stream gone the frame is dropped, so first still has its five packets.
        QCOMPARE(first.packets.size(), 5);
    }

    // Capture and play-job threads push and register at the same time.
    void threadsMeetInTheHub()
    {
        TalkDataManage hub;
        RecordingSource steady;
        // Registered before the threads start and never removed, so this stream must receive every
        // packet.
        hub.registerTalk(&steady);
        // Held by pointer because a source contains a QMutex and cannot be copied or moved when
        // the vector grows.
        std::vector<std::unique_ptr<RecordingSource>> others;
        for (int i = 0; i < 8; ++i)
            others.push_back(std::make_unique<RecordingSource>());
        QThread *capture = QThread::create([&hub] {
            for (int i = 0; i < 4000; ++i)
                push(hub, 160);
        });
        QThread *jobs = QThread::create([&hub, &others] {
            for (int round = 0; round < 200; ++round)
                for (auto &source : others) {
                    hub.registerTalk(source.get());
                    hub.unregisterTalk(source.get());
                }
        });
        capture->start();
        jobs->start();
        // Both threads must have finished before they are deleted and the results are read.
        QVERIFY(capture->wait(30000));
        QVERIFY(jobs->wait(30000));
        delete capture;
        delete jobs;
        const QVector<int> numbers = steady.sequences();
        // 4000 frames of 160 bytes are 640000 bytes, or 800 packets, with every fifth frame
        // completing one.
        QCOMPARE(numbers.size(), 4000 * 160 / TalkDataManage::kPacketBytes);
        // An unbroken run from 1 shows that the other streams coming and going neither lost,
        // repeated nor reordered a packet.
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers[i], i + 1);
    }
};

QTEST_APPLESS_MAIN(TestTalkDataManage)
#include "tst_talkdatamanage.moc"

// Framing of the wire protocol and the reversible text transform.
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpFrame.h"
#include "platform/zrp/ZrpSdk.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

// Exercises ZrpFrameCodec by encoding frames, feeding the bytes back in various pieces and
// draining next() after each feed. The last two tests cover ZRP_TransEncrypt() and
// ZRP_TransDecrypt() and need no codec.
class TestZrpFrame : public QObject
{
    Q_OBJECT
private slots:
    void roundTripByteByByte();
    void largeFramesInReadsOfAnySize_data();
    void largeFramesInReadsOfAnySize();
    void recycledPayloadsCarryTheNextFrames();
    void malformed_data();
    void malformed();
    void textTransformIsReversible();
    void textTransformLeavesForeignTextAlone();
};

void TestZrpFrame::roundTripByteByByte()
{
    QByteArray stream;
    QList<ZrpFrame> sent;
    for (int i = 0; i < 5; ++i) {
        // The frames alternate between two kinds, carry codes from 0 down to -4 and grow by 1000
        // bytes each. The first has an empty payload and the last holds 4000 times 'e'.
        ZrpFrame f = ZrpFrame::make(i % 2 ? ZrpFrameKind::Request : ZrpFrameKind::FileChunk,
                                    quint32(1000 + i), -i, QByteArray(i * 1000, char('a' + i)));
        sent << f;
        stream += ZrpFrameCodec::encode(f);
    }
    ZrpFrameCodec codec;
    QList<ZrpFrame> got;
    for (char c : stream) {
        // With single-byte feeds, every position inside a header or payload is a read boundary
        // once.
        codec.feed(QByteArray(1, c));
        ZrpFrame f;
        while (codec.next(f) == ZrpFrameCodec::Result::Frame)
            got << f;
    }
    // Comparing the counts first keeps the indexing below within both lists.
    QCOMPARE(got.size(), sent.size());
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].kind, sent[i].kind);
        QCOMPARE(got[i].seq, sent[i].seq);
        QCOMPARE(got[i].code, sent[i].code);
        QCOMPARE(got[i].payload, sent[i].payload);
    }
}

void TestZrpFrame::largeFramesInReadsOfAnySize_data()
{
    QTest::addColumn<int>("readSize");
    // raw: the bytes are copied into the codec's own buffer, which is used again from read to
    // read; the frames already taken must not change under it.
    QTest::addColumn<bool>("raw");
    for (const bool raw : {false, true}) {
        const char *how = raw ? ", copied in" : ", shared";
        // A read size of 0 stands for the whole stream in a single feed.
        QTest::newRow(qPrintable(QStringLiteral("all at once%1").arg(how))) << 0 << raw;
        QTest::newRow(qPrintable(QStringLiteral("socket-sized reads%1").arg(how)))
                << 65536 + 17 << raw;
        // Seven bytes are fewer than a 13-byte header, so no header can arrive within one read.
        QTest::newRow(qPrintable(QStringLiteral("reads that split headers%1").arg(how)))
                << 7 << raw;
    }
}

void TestZrpFrame::largeFramesInReadsOfAnySize()
{
    QFETCH(int, readSize);
    QFETCH(bool, raw);
    // Large and small frames back to back, so reads end inside headers and payloads.
    QList<ZrpFrame> sent;
    QByteArray stream;
    for (int size : {3 * 1024 * 1024 + 5, 0, 700 * 1024, 1, 2 * 1024 * 1024}) {
        QByteArray payload(size, '\0');
        // A changing mark every 4093 bytes makes payload bytes that land at the wrong offset show
        // up in the comparison, which a uniform fill would hide.
        for (int i = 0; i < size; i += 4093)
            payload[i] = char(i / 4093);
        sent << ZrpFrame::make(ZrpFrameKind::Response, quint32(sent.size() + 1), 0, payload);
        stream += ZrpFrameCodec::encode(sent.last());
    }
    // The cut keeps the first frame, the second with its empty payload, and the beginning of the
    // third. That is why this row expects two frames, with the third left incomplete.
    if (readSize == 7)
        stream.truncate(ZrpFrameCodec::encode(sent[0]).size() + 64); // byte steps are slow
    ZrpFrameCodec codec(8 * 1024 * 1024);
    QList<ZrpFrame> got;
    const int step = readSize > 0 ? readSize : stream.size();
    for (int at = 0; at < stream.size(); at += step) {
        // The pointer overload needs the exact length of the last, shorter read, whereas mid() in
        // the other branch trims it by itself.
        if (raw)
            codec.feed(stream.constData() + at, qMin(step, stream.size() - at));
        else
            codec.feed(stream.mid(at, step));
        ZrpFrame f;
        ZrpFrameCodec::Result r;
        while ((r = codec.next(f)) == ZrpFrameCodec::Result::Frame)
            got << f;
        // The loop above also ends on Malformed, so the result is checked to be a plain request
        // for more bytes, including when a read ends exactly on a frame boundary.
        QCOMPARE(r, ZrpFrameCodec::Result::NeedMore);
    }
    QCOMPARE(got.size(), readSize == 7 ? 2 : sent.size());
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].seq, sent[i].seq);
        QCOMPARE(got[i].payload, sent[i].payload);
    }
}

void TestZrpFrame::recycledPayloadsCarryTheNextFrames()
{
    // Payloads given back carry later frames, larger and smaller, and one still held elsewhere
    // keeps its bytes for its holder.
    const QList<int> sizes {5000, 700, 90000, 1, 64};
    QByteArray stream;
    for (int i = 0; i < sizes.size(); ++i)
        stream += ZrpFrameCodec::encode(ZrpFrame::make(ZrpFrameKind::StreamFrame, quint32(i), 0,
                                                       QByteArray(sizes[i], char('a' + i))));
    ZrpFrameCodec codec;
    // All five frames are buffered before the first is taken, so payloads are recycled while later
    // frames still wait in the codec.
    codec.feed(stream.constData(), stream.size());
    QByteArray held;
    for (int i = 0; i < sizes.size(); ++i) {
        ZrpFrame f;
        QCOMPARE(codec.next(f), ZrpFrameCodec::Result::Frame);
        QCOMPARE(f.seq, quint32(i));
        QCOMPARE(f.payload, QByteArray(sizes[i], char('a' + i)));
        // QByteArray shares its data on copy, so `held` and the payload handed back next refer to
        // the same bytes.
        if (i == 1)
            held = f.payload; // still in use: must not come back
        codec.recycle(std::move(f.payload));
        QVERIFY(f.payload.isEmpty());
    }
    // Had the shared buffer been reused, the 90000 'c' bytes of the following frame would have
    // shown up here.
    QCOMPARE(held, QByteArray(700, 'b'));
    ZrpFrame f;
    QCOMPARE(codec.next(f), ZrpFrameCodec::Result::NeedMore);
}

void TestZrpFrame::malformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Builds a bare header: a big-endian length in bytes 0 to 3, the kind in byte 4 and zeros in
    // the remaining eight.
    auto header = [](quint32 len, quint8 kind) {
        QByteArray b(13, '\0');
        qToBigEndian<quint32>(len, reinterpret_cast<uchar *>(b.data()));
        b[4] = char(kind);
        return b;
    };
    // The length excludes its own four bytes, so a header without payload announces 9, and 3
    // cannot cover even that.
    QTest::newRow("too short") << header(3, 0x10);
    // Only 13 bytes are ever fed, so the codec must reject this length from the header instead of
    // waiting for the payload.
    QTest::newRow("oversized") << header(0x7fffffff, 0x10);
    // The length is valid here, which leaves the kind as the sole reason for rejection.
    QTest::newRow("unknown kind") << header(9, 0x99);
    QTest::newRow("zero kind") << header(9, 0x00);
}

void TestZrpFrame::malformed()
{
    QFETCH(QByteArray, bytes);
    ZrpFrameCodec codec(1024 * 1024);
    codec.feed(bytes);
    ZrpFrame f;
    QCOMPARE(codec.next(f), ZrpFrameCodec::Result::Malformed);
    QVERIFY(!codec.lastError().isEmpty());
}

void TestZrpFrame::textTransformIsReversible()
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(char(i));
    // The single NUL is built by count because a "\0" literal would convert to an empty string.
    QList<std::string> samples {
            std::string(),       "admin", "pass word!", all, "\xe4\xb8\xad\xe6\x96\x87",
            std::string(1, '\0')};
    for (int i = 0; i < 50; ++i) {
        std::string s;
        const int n = QRandomGenerator::global()->bounded(64);
        for (int k = 0; k < n; ++k)
            s.push_back(char(QRandomGenerator::global()->bounded(256)));
        samples << s;
    }
    for (const std::string &s : samples) {
        const std::string enc = ZRP_TransEncrypt(s);
        // The accepted range ends at 0x7e and leaves out the space. An empty result would pass
        // this loop unnoticed, but the check after it rules that out for the empty sample.
        for (char c : enc)
            QVERIFY2(c >= 0x21 && c < 0x7f, "encoded text is printable ASCII");
        QVERIFY(enc != s);
        QCOMPARE(ZRP_TransDecrypt(enc), s);
    }
}

void TestZrpFrame::textTransformLeavesForeignTextAlone()
{
    // Text that is not a valid encoding must come back unchanged, even when it begins with "zt1:"
    // or is just "zt1".
    for (const std::string &s : {std::string("plain"), std::string("zt1:***"), std::string("zt1")})
        QCOMPARE(ZRP_TransDecrypt(s), s);
}

QTEST_GUILESS_MAIN(TestZrpFrame)
#include "tst_zrpframe.moc"

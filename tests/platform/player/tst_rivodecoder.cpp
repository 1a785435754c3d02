// The player's decoder: one thread for ordinary streams, frame threads for a stream played fast
// or with pictures above 1080p, switched only at key frames and without losing a picture.
#include "platform/mediasynth/MediaSynthClip.h"
#include "platform/player/RivoVideoDecoder.h"
#include "platform/playerapi/RivoPlayerSDK.h"

#include <QtTest>

#include <memory>
#include <vector>

// Feeds 40 synthetic frames one at a time into a fresh decoder for each data row, setting or
// clearing the fast hint just before the frames a row names. After chosen frames it asks the
// decoder whether frame threads are on, and at the end it checks the sequence numbers of the
// pictures handed to the callback. Both clips are built once in initTestCase() and then just read
// by the rows, which count on key frames at multiples of ten.
class TestRivoDecoder : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MediaSynthClip> cif;
    std::unique_ptr<MediaSynthClip> large;

    static std::unique_ptr<MediaSynthClip> makeClip(int w, int h)
    {
        MediaSynthClip::Params params;
        params.caption = QStringLiteral("Decoder");
        params.width = w;
        params.height = h;
        // The rows' switch points (10 and 20) are multiples of this interval; changing it means
        // changing their frame lists too.
        params.keyInterval = 10;
        params.seconds = 1;
        return std::make_unique<MediaSynthClip>(params);
    }

private slots:
    void initTestCase()
    {
        cif = makeClip(352, 288);
        large = makeClip(2560, 1440);
        QVERIFY(cif->isValid());
        QVERIFY(large->isValid());
        // The test loops the clip, so a whole number of key intervals is needed for key frames to
        // stay at multiples of ten after the wrap. With 25 frames, frame 30 would be clip frame 5,
        // no key frame.
        QCOMPARE(cif->frameCount() % 10, 0);
    }

    void threadsFollowTheStream_data()
    {
        QTest::addColumn<bool>("largePictures");
        QTest::addColumn<int>("hintOn"); // frame from which the fast hint is set (-1 never)
        QTest::addColumn<int>("hintOff"); // frame from which it is cleared again (-1 never)
        QTest::addColumn<QVector<int>>("frameThreadsAt"); // frames after which threads are on
        QTest::addColumn<QVector<int>>("oneThreadAt"); // frames after which one thread decodes

        QTest::newRow("ordinary live stream")
                << false << -1 << -1 << QVector<int> {} << QVector<int> {0, 15, 39};
        QTest::newRow("played fast from the start")
                << false << 0 << -1 << QVector<int> {0, 15, 39} << QVector<int> {};
        // The hint comes at frame 13, inside a key interval. Frames 13 to 19 still refer to
        // earlier pictures, so the change waits for frame 20; checking 19 and 20 pins it to the
        // exact frame.
        QTest::newRow("sped up between key frames: threads from the next key frame")
                << false << 13 << -1 << QVector<int> {20, 39} << QVector<int> {13, 19};
        QTest::newRow("slowed down again at a key frame")
                << false << 0 << 20 << QVector<int> {0, 19} << QVector<int> {20, 39};
        // No hint is given: the first interval runs on one thread, and the large size takes effect
        // at key frame 10.
        QTest::newRow("above 1080p: threads once the size is known")
                << true << -1 << -1 << QVector<int> {10, 39} << QVector<int> {0, 9};
    }

    void threadsFollowTheStream()
    {
        QFETCH(bool, largePictures);
        QFETCH(int, hintOn);
        QFETCH(int, hintOff);
        QFETCH(QVector<int>, frameThreadsAt);
        QFETCH(QVector<int>, oneThreadAt);
        const MediaSynthClip &clip = largePictures ? *large : *cif;
        RivoVideoDecoder decoder;
        std::vector<int32_t> sequences;
        const int frames = 40;
        for (int i = 0; i < frames; ++i) {
            // The hint is changed before the frame is decoded, so a change at a key frame already
            // applies to that same frame. With -1 neither condition is ever met.
            if (i == hintOn)
                decoder.setFastHint(true);
            if (i == hintOff)
                decoder.setFastHint(false);
            const MediaSynthClip::Frame &frame = clip.frame(i % clip.frameCount());
            QCOMPARE(decoder.decode(reinterpret_cast<const uint8_t *>(frame.data.constData()),
                                    size_t(frame.data.size()), RIVO_CODEC_H264, i * 40000, i,
                                    frame.key ? RIVO_FRAMETYPE_KEY : 0,
                                    [&](const RivoVideoDecoder::Picture &picture) {
                                        sequences.push_back(picture.sequence);
                                    }),
                     RIVO_OK);
            if (frameThreadsAt.contains(i))
                QVERIFY2(decoder.usesFrameThreads(), qPrintable(QString::number(i)));
            if (oneThreadAt.contains(i))
                QVERIFY2(!decoder.usesFrameThreads(), qPrintable(QString::number(i)));
        }
        // Every picture in order, none twice; frame threads may still hold the last few.
        QVERIFY(int(sequences.size()) >= frames - RivoVideoDecoder::frameThreadCount());
        // Starting at 0 without gaps also covers the switches: pictures still held back at a
        // switch must come out before the later ones.
        for (size_t i = 0; i < sequences.size(); ++i)
            QCOMPARE(sequences[i], int32_t(i));
        if (!decoder.usesFrameThreads())
            QCOMPARE(int(sequences.size()), frames);
    }
};

QTEST_GUILESS_MAIN(TestRivoDecoder)
#include "tst_rivodecoder.moc"

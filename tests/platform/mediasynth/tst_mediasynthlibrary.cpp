// The cache of encoded clips stays within its count and its bytes whatever sizes and frame
// rates are asked for, never lets go of a clip a stream still plays, and drops those nobody
// plays once they were unused for a while.
#include "platform/mediasynth/MediaSynthLibrary.h"

#include <memory>
#include <vector>
#include <QtTest>

class TestMediaSynthLibrary : public QObject
{
    Q_OBJECT

private:
    static std::shared_ptr<const MediaSynthClip> smallClip(int frameRate)
    {
        // One caption at many frame rates: a camera whose encoding is changed again and again.
        return MediaSynthLibrary::instance().clip(QStringLiteral("Cycled"), 3,
                                                  MediaSynthClip::Lens::Flat, 160, 90, frameRate);
    }

private slots:
    void init()
    {
        MediaSynthLibrary &library = MediaSynthLibrary::instance();
        library.clear();
        library.setClipSeconds(2);
    }
    void cleanupTestCase()
    {
        MediaSynthLibrary::instance().clear();
        MediaSynthLibrary::instance().setLimits(48, qint64(96) * 1024 * 1024);
    }

    void countBoundedButClipsInUseKept()
    {
        MediaSynthLibrary &library = MediaSynthLibrary::instance();
        library.setLimits(3, qint64(1) << 30);
        const std::shared_ptr<const MediaSynthClip> held = smallClip(1);
        QVERIFY(held);
        for (int rate = 2; rate <= 8; ++rate)
            QVERIFY(smallClip(rate));
        QCOMPARE(library.clipCount(), 3);
        // The clip still played stayed, and is the same one when asked for again.
        QCOMPARE(smallClip(1).get(), held.get());
    }

    void bytesBounded()
    {
        MediaSynthLibrary &library = MediaSynthLibrary::instance();
        const std::shared_ptr<const MediaSynthClip> one = smallClip(5);
        QVERIFY(one && one->byteSize() > 0);
        library.clear();
        // Room for about two such clips.
        library.setLimits(100, one->byteSize() * 5 / 2);
        for (int rate = 1; rate <= 6; ++rate)
            QVERIFY(smallClip(rate));
        QVERIFY2(library.clipBytes() <= one->byteSize() * 5 / 2,
                 qPrintable(QString::number(library.clipBytes())));
        QVERIFY(library.clipCount() >= 1);
    }

    void unusedClipsDropped()
    {
        MediaSynthLibrary &library = MediaSynthLibrary::instance();
        library.setLimits(48, qint64(1) << 30);
        std::shared_ptr<const MediaSynthClip> playing = smallClip(4);
        QVERIFY(smallClip(6));
        QCOMPARE(library.clipCount(), 2);
        // Not idle long enough: both stay.
        QCOMPARE(library.dropUnused(60000), 0);
        QCOMPARE(library.dropUnused(0), 1);
        QCOMPARE(library.clipCount(), 1);
        playing.reset();
        QCOMPARE(library.dropUnused(0), 1);
        QCOMPARE(library.clipCount(), 0);
        QCOMPARE(library.clipBytes(), qint64(0));
    }
};

QTEST_MAIN(TestMediaSynthLibrary)
#include "tst_mediasynthlibrary.moc"

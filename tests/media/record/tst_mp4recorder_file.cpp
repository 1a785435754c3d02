// A recording through the real player library: the file reads back in libavformat with the
// picture size and the duration of the frames given.
#include "media/player/KtPlayer.h"
#include "media/record/MP4Recorder.h"

#include "tests/platform/player/RivoPlayerTestApi.h"

#include "platform/mediasynth/MediaSynthLibrary.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

extern "C" {
#include <libavformat/avformat.h>
}

class TestMP4RecorderFile : public QObject
{
    Q_OBJECT

private slots:
    void recordsReadableFile()
    {
        std::shared_ptr<const MediaSynthClip> clip =
                MediaSynthLibrary::instance().clip(QStringLiteral("Yard"), 3);
        QVERIFY(clip);
        QTemporaryDir dir;
        KtPlayer player;
        MP4Recorder recorder(&player);
        QVERIFY(recorder.startRecorder(dir.path(), QStringLiteral("KT01_001"), 64));
        // Enter a GOP in the middle: the frames before the next key frame are skipped.
        MediaSynthStream stream(clip, Q_INT64_C(1735689600000000));
        stream.seek(stream.timeOf(10));
        for (int i = 0; i < 10; ++i)
            stream.next();
        int error = 0;
        int written = 0;
        bool started = false;
        while (written < 100) {
            const MediaSynthStream::Packet p = stream.next();
            started = started || p.key;
            const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(p);
            QVERIFY(recorder.recordFrame(&frame, error));
            written += started;
        }
        QVERIFY(recorder.stopRecorder());
        const QStringList names = QDir(dir.path()).entryList({QStringLiteral("*.mp4")});
        QCOMPARE(names.size(), 1);

        const QByteArray path = dir.filePath(names.first()).toLocal8Bit();
        AVFormatContext *format = nullptr;
        QCOMPARE(avformat_open_input(&format, path.constData(), nullptr, nullptr), 0);
        QVERIFY(avformat_find_stream_info(format, nullptr) >= 0);
        QCOMPARE(int(format->nb_streams), 1);
        const AVCodecParameters *par = format->streams[0]->codecpar;
        QCOMPARE(par->codec_id, AV_CODEC_ID_H264);
        QCOMPARE(par->width, 352);
        QCOMPARE(par->height, 288);
        const double seconds = double(format->duration) / AV_TIME_BASE;
        QVERIFY2(qAbs(seconds - 4.0) < 0.1, qPrintable(QString::number(seconds)));
        QCOMPARE(int(format->streams[0]->nb_frames), 100);
        avformat_close_input(&format);
    }
};

QTEST_GUILESS_MAIN(TestMP4RecorderFile)
#include "tst_mp4recorder_file.moc"

// The date and time drawn into the pictures of a recorded stream are the frames' own time
// stamps (the times the client's timeline shows), across clip loops, seeks, reverse play and
// local daylight-saving changes; live pictures keep the looping clip, which draws no time.
#include "platform/mediasynth/MediaSynthLibrary.h"
#include "platform/mediasynth/MediaSynthPlayout.h"
#include "platform/mediasynth/MediaSynthStream.h"

#include <QDateTime>
#include <QMutex>
#include <QtTest>

#include <ctime>

namespace {
// Wall-clock text in microseconds, fields read as UTC (the scale of recorded time stamps).
int64_t wallClockUs(const char *text)
{
    // Parsed as UTC: a local wall-clock time may not exist (skipped hour) or be ambiguous.
    const QStringList parts = QString::fromLatin1(text).split(QLatin1Char(' '));
    const QDateTime t(QDate::fromString(parts.at(0), "yyyy-MM-dd"),
                      QTime::fromString(parts.at(1), "HH:mm:ss"), Qt::UTC);
    return t.toMSecsSinceEpoch() * 1000;
}

QString drawnText(const MediaSynthStream::Packet &packet)
{
    return QDateTime::fromMSecsSinceEpoch(packet.clockUs / 1000, Qt::UTC)
            .toString("yyyy-MM-dd HH:mm:ss");
}
} // namespace

class TestMediaSynthClock : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<const MediaSynthClip> clip;

private slots:
    void initTestCase()
    {
        // A zone with daylight saving: the drawn time must not move with it.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        MediaSynthLibrary::instance().setClipSeconds(2);
        clip = MediaSynthLibrary::instance().clip(QStringLiteral("Gate"), 3);
        QVERIFY(clip);
        QCOMPARE(clip->frameCount(), clip->params().keyInterval); // one interval per loop
    }

    void recordedFramesShowTheirTime_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("seekSeconds");
        QTest::newRow("an afternoon") << "2026-12-14 13:47:00" << 0;
        QTest::newRow("across midnight") << "2026-12-14 23:59:57" << 0;
        QTest::newRow("after a seek") << "2026-12-14 10:00:00" << 36;
        QTest::newRow("the hour the clocks skip") << "2026-03-29 02:30:00" << 0;
        QTest::newRow("the hour the clocks repeat") << "2026-10-25 02:30:00" << 4;
    }

    void recordedFramesShowTheirTime()
    {
        QFETCH(QString, start);
        QFETCH(int, seekSeconds);
        const int64_t origin = wallClockUs(start.toLatin1().constData());
        MediaSynthStream stream(clip, origin);
        stream.setClockFollowsTime(true);
        if (seekSeconds > 0)
            stream.seek(origin + int64_t(seekSeconds) * 1000000);
        const int64_t firstStamp = stream.peek().timeStampUs;
        // Three loops of the clip: the time goes on, it does not start over.
        for (int i = 0; i < 3 * clip->frameCount(); ++i) {
            const MediaSynthStream::Packet packet = stream.next();
            QVERIFY(packet.data && !packet.data->isEmpty());
            QCOMPARE(packet.clockUs, packet.timeStampUs);
            QCOMPARE(packet.key, i % clip->params().keyInterval == 0);
        }
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(firstStamp / 1000, Qt::UTC)
                         .addSecs(-seekSeconds)
                         .toString("yyyy-MM-dd HH:mm:ss"),
                 start);
        MediaSynthStream again(clip, origin);
        again.setClockFollowsTime(true);
        if (seekSeconds == 0)
            QCOMPARE(drawnText(again.peek()), start);
    }

    void reversePlayShowsTheKeyFramesTime()
    {
        const int64_t origin = wallClockUs("2026-12-14 08:00:00");
        MediaSynthStream stream(clip, origin);
        stream.setClockFollowsTime(true);
        stream.seek(origin + 9 * 1000000);
        stream.setReverse(true);
        for (int i = 0; i < 4; ++i) {
            const MediaSynthStream::Packet packet = stream.next();
            QVERIFY(packet.key);
            QCOMPARE(packet.clockUs, packet.timeStampUs);
        }
    }

    void playbackDeliversFramesWithTheirTime()
    {
        const int64_t origin = wallClockUs("2026-12-14 22:25:00");
        MediaSynthPlayout playout(clip, MediaSynthPlayout::Kind::Playback, origin,
                                  origin + 600 * 1000000LL, 0);
        QMutex mutex;
        QVector<MediaSynthStream::Packet> packets;
        playout.start(
                [&](const MediaSynthStream::Packet &packet) {
                    QMutexLocker lock(&mutex);
                    packets.append(packet);
                    return true;
                },
                nullptr);
        QTRY_VERIFY([&] {
            QMutexLocker lock(&mutex);
            return packets.size() >= 3;
        }());
        playout.stop();
        QMutexLocker lock(&mutex);
        QCOMPARE(drawnText(packets.first()), QStringLiteral("2026-12-14 22:25:00"));
        for (const MediaSynthStream::Packet &packet : qAsConst(packets))
            QCOMPARE(packet.clockUs, packet.timeStampUs);
    }

    void liveClipDrawsNoTime()
    {
        // The looping clip of live video draws no date and time: encoded for another moment,
        // its pictures are the same; a clip that draws its time differs.
        QVERIFY(!clip->params().drawClock);
        QCOMPARE(clip->clockUsOf(0), int64_t(0));
        MediaSynthClip::Params params = clip->params();
        params.clockStart = QDateTime::currentDateTime().addSecs(-3600);
        const MediaSynthClip later(params);
        params.drawClock = true;
        const MediaSynthClip drawn(params);
        QVERIFY(later.isValid() && drawn.isValid());
        QCOMPARE(later.frameCount(), clip->frameCount());
        bool differs = false;
        for (int i = 0; i < clip->frameCount(); ++i) {
            QCOMPARE(later.frame(i).data, clip->frame(i).data);
            differs = differs || drawn.frame(i).data != clip->frame(i).data;
        }
        QVERIFY(differs);
    }

    void liveKeepsTheLoopingClip()
    {
        MediaSynthStream stream(clip, wallClockUs("2026-12-14 12:00:00"));
        const MediaSynthStream::Packet packet = stream.next();
        QCOMPARE(packet.owner.get(), clip.get());
        QCOMPARE(packet.data, &clip->frame(0).data);
    }
};

QTEST_MAIN(TestMediaSynthClock)
#include "tst_mediasynthclock.moc"

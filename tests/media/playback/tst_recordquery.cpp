// The record-query pieces without a platform: wall-clock seconds, the query queue and worker
// with a fake manager, the snapping of play times onto recordings, the speed texts.
#include "media/playback/CameraRecordInfoThread.h"
#include "media/playback/OperatorRecordTime.h"
#include "media/playback/PlaySpeedText.h"
#include "media/playback/PlaybackTime.h"
#include "media/util/TimeConvertHelper.h"

#include <QMutex>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

namespace {
quint32 at(const char *text)
{
    quint32 s = 0;
    PlaybackTime::parse(QString::fromLatin1(text), s);
    return s;
}

// Query log shared with the worker: "Q:<uid>" for each query sent, "P:<ms>" for each pause.
struct FakeManager
{
    QMutex lock;
    QStringList log;
    QHash<QString, int> results; // uid -> result code (default 0)

    void install(CameraRecordInfoThread &thread)
    {
        thread.setQueryFunction([this](RecordInfoBySegment &r) {
            QMutexLocker l(&lock);
            log << QStringLiteral("Q:") + r.channelUid;
            const int rc = results.value(r.channelUid, 0);
            if (rc == 0) {
                RecordList s;
                s.beginTime = r.beginTime;
                s.endTime = r.endTime;
                s.channelUid = r.channelUid;
                s.values = {{1, 2, 0, 0}};
                r.segments = {s};
                r.pageNumber = 1;
                r.pageCount = 1;
                r.pageSize = 500;
                r.totalCount = 1;
            }
            return rc;
        });
        thread.setPauseFunction([this](int ms) {
            {
                QMutexLocker l(&lock);
                if (log.isEmpty() || log.last() != QStringLiteral("P:%1").arg(ms))
                    log << QStringLiteral("P:%1").arg(ms);
            }
            QThread::msleep(2);
        });
    }
    QStringList queries()
    {
        QMutexLocker l(&lock);
        QStringList out;
        for (const QString &e : qAsConst(log))
            if (e.startsWith(QLatin1String("Q:")))
                out << e.mid(2);
        return out;
    }
    QStringList snapshot()
    {
        QMutexLocker l(&lock);
        return log;
    }
};
} // namespace

class TestRecordQuery : public QObject
{
    Q_OBJECT

private slots:
    void calendarFormula_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("seconds");
        QTest::newRow("2020 new year") << "2020-01-01 00:00:00" << 1577836800u;
        QTest::newRow("leap day 2020") << "2020-02-29 23:59:59" << 1583020799u;
        QTest::newRow("day after leap day") << "2020-03-01 00:00:00" << 1583020800u;
        QTest::newRow("leap day 2000") << "2000-02-29 12:00:00" << 951825600u;
        QTest::newRow("no leap day 2100") << "2100-03-01 00:00:00" << 4107542400u;
        QTest::newRow("lower timeline limit") << "1999-01-01 00:00:00" << 915148800u;
    }

    void calendarFormula()
    {
        QFETCH(QString, text);
        QFETCH(quint32, seconds);
        // Read as wall-clock fields: the zone of the test (eight hours east) changes nothing.
        quint32 parsed = 0;
        QVERIFY(PlaybackTime::parse(text, parsed));
        QCOMPARE(parsed, seconds);
        QCOMPARE(PlaybackTime::format(seconds), text);
        QDateTime local = QDateTime::currentDateTime();
        TimeConvertHelper::instance()->secondsToDateTime(seconds, local);
        QCOMPARE(local.timeSpec(), Qt::LocalTime);
        QCOMPARE(TimeConvertHelper::instance()->dateTimeToSeconds(local), seconds);
    }

    void unparsableTextsAreRefused()
    {
        quint32 s = 7;
        for (const char *bad : {"", "2020-13-01 00:00:00", "yesterday", "2020-02-30 00:00:00"})
            QVERIFY(!PlaybackTime::parse(QString::fromLatin1(bad), s));
        QCOMPARE(s, 7u);
    }

    void speedTexts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        const char *texts[] = {"1/8x", "1/4x", "1/2x", "1x",  "2x",  "4x",
                               "8x",   "1x",   "1x",   "-2x", "-4x", "-8x"};
        for (int i = 0; i < 12; ++i)
            QTest::addRow("%d", i) << i << QString::fromLatin1(texts[i]);
        QTest::newRow("12") << 12 << "1x";
        QTest::newRow("-1") << -1 << "1x";
    }

    void speedTexts()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QCOMPARE(getPlaySpeedText(index), text);
    }

    void queueDropsEveryQueryOfAChannel()
    {
        RecordQueryQueue queue;
        for (const char *uid : {"A", "B", "A", "C", "A"}) {
            RecordInfoBySegment r;
            r.channelUid = QString::fromLatin1(uid);
            QVERIFY(queue.enqueue(r));
        }
        queue.removeByChannelUid(QStringLiteral("A"));
        QStringList left;
        RecordInfoBySegment r;
        while (queue.dequeue(r))
            left << r.channelUid;
        QCOMPARE(left, QStringList({"B", "C"}));
        QVERIFY(queue.isEmpty());
        QVERIFY(!queue.dequeue(r));
    }

    void addingAndRanges()
    {
        CameraRecordInfoThread thread;
        thread.setQueryRange(at("2020-01-01 12:00:00"), 3600, 19);
        QCOMPARE(thread.beginTime(), ulong(at("2020-01-01 10:30:00")));
        QCOMPARE(thread.endTime(), ulong(at("2020-01-01 13:30:00")));
        QVERIFY(thread.addChannel(QStringLiteral("A"), 1, 19, {0}, {0}));
        QVERIFY(!thread.addChannel(QStringLiteral("A"), 1, 19, {0}, {0}));
        QCOMPARE(thread.queuedCount(), 1);
        RecordInfoBySegment listed;
        QVERIFY(thread.getRecordInfo(QStringLiteral("A"), listed));
        QCOMPARE(listed.beginTime, QStringLiteral("2020-01-01 10:30:00"));
        QCOMPARE(listed.endTime, QStringLiteral("2020-01-01 13:30:00"));
        QCOMPARE(listed.pageSize, 500);
        QCOMPARE(listed.recordTypes, QList<int>({0}));
        // A new range resets and re-queues every listed channel.
        thread.setQueryRange(at("2020-01-02 00:00:00"), 86400, 295);
        QCOMPARE(thread.queuedCount(), 2);
        QVERIFY(thread.getRecordInfo(QStringLiteral("A"), listed));
        QCOMPARE(listed.interval, 295);
        QCOMPARE(listed.beginTime, QStringLiteral("2019-12-31 12:00:00"));
        QVERIFY(!thread.getRecordInfo(QStringLiteral("B"), listed));
        thread.clearAll();
        QVERIFY(thread.isQueueEmpty());
    }

    void needRequery_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("segments");
        QTest::addColumn<bool>("expected");
        // Listed range 10:30 to 13:30, edge margin 3600 (a quarter: 900 s).
        QTest::newRow("middle, recordings") << "2020-01-01 12:00:00" << false << true << false;
        QTest::newRow("middle, no recordings") << "2020-01-01 12:00:00" << false << false << true;
        QTest::newRow("exactly the begin") << "2020-01-01 10:30:00" << false << true << true;
        QTest::newRow("exactly the end") << "2020-01-01 13:30:00" << false << true << true;
        QTest::newRow("inside a quarter margin") << "2020-01-01 10:44:59" << false << true << true;
        QTest::newRow("at a quarter margin") << "2020-01-01 10:45:00" << false << true << false;
        QTest::newRow("inside the wide margin") << "2020-01-01 11:29:59" << true << true << true;
        QTest::newRow("outside the range") << "2020-01-01 09:00:00" << false << true << true;
    }

    void needRequery()
    {
        QFETCH(QString, time);
        QFETCH(bool, wide);
        QFETCH(bool, segments);
        QFETCH(bool, expected);
        // The fake outlives the worker: the thread object, declared last, stops it first.
        FakeManager fake;
        CameraRecordInfoThread thread;
        fake.install(thread);
        thread.setQueryRange(at("2020-01-01 12:00:00"), 3600, 19);
        QVERIFY(thread.addChannel(QStringLiteral("A"), 1, 19, {0}, {0}));
        if (segments) {
            fake.results.insert(QStringLiteral("A"), 0);
            QSignalSpy answered(&thread, &CameraRecordInfoThread::querySuccess);
            thread.start();
            QTRY_COMPARE(answered.count(), 1);
        }
        quint32 t = 0;
        QVERIFY(PlaybackTime::parse(time, t));
        QCOMPARE(thread.needRequery(t, wide), expected);
    }

    void workerSendsOneQueryPerPause()
    {
        // The fake outlives the worker: the thread object, declared last, stops it first.
        FakeManager fake;
        CameraRecordInfoThread thread;
        fake.install(thread);
        fake.results.insert(QStringLiteral("C"), -7018);
        QSignalSpy answered(&thread, &CameraRecordInfoThread::querySuccess);
        QSignalSpy failed(&thread, &CameraRecordInfoThread::queryFailed);
        thread.setQueryRange(at("2020-01-01 12:00:00"), 3600, 19);
        for (const char *uid : {"A", "B", "C"})
            QVERIFY(thread.addChannel(QString::fromLatin1(uid), 1, 19, {0}, {0}));
        // Two quick range changes queue every channel twice more.
        thread.setQueryRange(at("2020-01-01 12:10:00"), 3600, 19);
        thread.setQueryRange(at("2020-01-01 12:20:00"), 3600, 19);
        // A channel leaving playback takes every waiting query of it along.
        thread.removeChannel(QStringLiteral("B"));
        thread.removeQueuedRequest(QStringLiteral("B"));
        thread.start();
        QTRY_COMPARE(fake.queries().size(), 6);
        QTRY_VERIFY(thread.isQueueEmpty());
        QCOMPARE(fake.queries(), QStringList({"A", "C", "A", "C", "A", "C"}));
        // Every query is followed by the pause before the next one.
        const QStringList log = fake.snapshot();
        for (int i = 0; i + 1 < log.size(); ++i)
            if (log.at(i).startsWith(QLatin1String("Q:")))
                QCOMPARE(log.at(i + 1), QStringLiteral("P:1000"));
        QTRY_COMPARE(answered.count(), 3);
        QTRY_COMPARE(failed.count(), 3);
        QCOMPARE(failed.first().at(0).toInt(), -7018);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("C"));
        // The answer replaced the listed entry; the failing channel kept its own.
        RecordInfoBySegment listed;
        QVERIFY(thread.getRecordInfo(QStringLiteral("A"), listed));
        QCOMPARE(listed.segments.size(), 1);
        QCOMPARE(listed.beginTime, QStringLiteral("2020-01-01 10:50:00"));
        QVERIFY(thread.getRecordInfo(QStringLiteral("C"), listed));
        QVERIFY(listed.segments.isEmpty());
        QVERIFY(!thread.getRecordInfo(QStringLiteral("B"), listed));
    }

    void answerOfARemovedChannelIsDropped()
    {
        CameraRecordInfoThread thread;
        QSemaphore inQuery;
        QSemaphore release;
        thread.setQueryFunction([&](RecordInfoBySegment &r) {
            inQuery.release();
            release.acquire();
            r.segments = {RecordList()};
            return 0;
        });
        QSignalSpy answered(&thread, &CameraRecordInfoThread::querySuccess);
        QVERIFY(thread.addChannel(QStringLiteral("A"), 1, 19, {0}, {0}));
        thread.start();
        QVERIFY(inQuery.tryAcquire(1, 5000));
        thread.removeChannel(QStringLiteral("A"));
        release.release();
        QTRY_VERIFY(thread.isQueueEmpty());
        QTest::qWait(50);
        QCOMPARE(answered.count(), 0);
        RecordInfoBySegment listed;
        QVERIFY(!thread.getRecordInfo(QStringLiteral("A"), listed));
    }

    void destructionEndsTheLoop()
    {
        // The real pause wakes up for the destructor; no second is waited out.
        auto thread = std::make_unique<CameraRecordInfoThread>();
        thread->setQueryFunction([](RecordInfoBySegment &) { return 0; });
        thread->start();
        QTRY_VERIFY(thread->isRunning());
        thread.reset();
        QVERIFY(!thread);
    }

    void snapping_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<uint>("time");
        QTest::addColumn<QString>("segments"); // "b-e,b-e"
        QTest::addColumn<QString>("expected"); // "play t b e", "stop" or "locate t b e"
        QTest::addColumn<QString>("current"); // "b-e" of the current segment or ""
        QTest::newRow("forward over a gap") << true << 250u << "100-200,300-400"
                                            << "play 300 300 400"
                                            << "";
        QTest::newRow("reverse over a gap") << false << 250u << "100-200,300-400"
                                            << "play 198 100 200"
                                            << "";
        QTest::newRow("reverse passes a short last segment")
                << false << 600u << "100-200,300-400,500-501"
                << "play 398 300 400"
                << "";
        QTest::newRow("forward at a segment end") << true << 200u << "100-200,300-400"
                                                  << "play 300 300 400"
                                                  << "";
        QTest::newRow("reverse at a segment begin") << false << 300u << "100-200,300-400"
                                                    << "play 198 100 200"
                                                    << "";
        QTest::newRow("forward past the last") << true << 450u << "100-200,300-400"
                                               << "stop"
                                               << "";
        QTest::newRow("inside the current") << true << 350u << "100-200,300-400"
                                            << "locate 350 300 400"
                                            << "300-400";
    }

    void snapping()
    {
        QFETCH(bool, forward);
        QFETCH(uint, time);
        QFETCH(QString, segments);
        QFETCH(QString, expected);
        QFETCH(QString, current);
        QVector<RecordTimeParam> list;
        for (const QString &part : segments.split(QLatin1Char(','))) {
            const QStringList be = part.split(QLatin1Char('-'));
            list.append(RecordTimeParam {be.at(0).toULong(), be.at(1).toULong()});
        }
        OperatorRecordTime times;
        times.setRecordTimes(list);
        if (!current.isEmpty()) {
            const QStringList be = current.split(QLatin1Char('-'));
            times.handleTime(false, true, false, be.at(0).toULong(), list);
            QCOMPARE(times.beginSegment(), be.at(0).toULong());
        }
        QSignalSpy play(&times, &OperatorRecordTime::play);
        QSignalSpy stop(&times, &OperatorRecordTime::stop);
        QSignalSpy locate(&times, &OperatorRecordTime::locateTime);
        times.handleTime(true, forward, true, time, list);
        QStringList got;
        for (const auto &args : qAsConst(play))
            got << QStringLiteral("play %1 %2 %3")
                            .arg(args.at(0).toULongLong())
                            .arg(args.at(1).toULongLong())
                            .arg(args.at(2).toULongLong());
        for (const auto &args : qAsConst(locate))
            got << QStringLiteral("locate %1 %2 %3")
                            .arg(args.at(0).toULongLong())
                            .arg(args.at(1).toULongLong())
                            .arg(args.at(2).toULongLong());
        if (!stop.isEmpty())
            got << QStringLiteral("stop");
        QCOMPARE(got, QStringList({expected}));
        if (!play.isEmpty())
            QCOMPARE(play.first().at(3).toBool(), true); // the write-log flag goes along
    }

    void insideTheCurrentWithoutLocateSaysNothing()
    {
        const QVector<RecordTimeParam> list {{100, 200}, {300, 400}};
        OperatorRecordTime times;
        times.setRecordTimes(list);
        times.handleTime(false, true, false, 310, list);
        QSignalSpy play(&times, &OperatorRecordTime::play);
        QSignalSpy locate(&times, &OperatorRecordTime::locateTime);
        QSignalSpy stop(&times, &OperatorRecordTime::stop);
        times.handleTime(false, true, false, 350, list);
        QCOMPARE(play.count() + locate.count() + stop.count(), 0);
        QVERIFY(times.contains(350));
        times.clear();
        QVERIFY(!times.contains(350));
        QVERIFY(times.contains(0));
    }
};

QTEST_GUILESS_MAIN(TestRecordQuery)
#include "tst_recordquery.moc"

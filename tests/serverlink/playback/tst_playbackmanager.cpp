// Recording queries against platformd: segments from a worker thread with their paging, the
// refusals before any request, record days answered to the receiver, one manager for all
// threads.

#include "app/events/VarnokEvent.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "platform/parlex/generated/ParlexMisc.h"
#include "platform/parlex/generated/ParlexPlayback.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/playback/ZRPClientPlaybackManager.h"
#include "tests/common/PlatformdFixture.h"

#include <atomic>
#include <thread>
#include <QtTest>

namespace {

class DaysCatcher : public QObject
{
public:
    int replies = 0;
    int code = 1;
    QStringList days;
    QString channelUid;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != static_cast<QEvent::Type>(kZRPAsyncMessageRecvEventType))
            return QObject::event(e);
        auto *ev = static_cast<ZRPAsyncMessageRecvEvent *>(e);
        ++replies;
        code = ev->getResultCode();
        if (auto *r = dynamic_cast<ParlexQueryRecordDateResponseMessage *>(ev->getResponse())) {
            for (const std::string &d : r->get())
                days << QString::fromStdString(d);
            channelUid = QString::fromStdString(r->channel_uid);
        }
        return true;
    }
};

// Runs the segment query on a thread of its own, as the record search does.
int queryOnWorker(RecordInfoBySegment &query)
{
    int rc = 12345;
    std::thread worker(
            [&] { rc = ZRPClientPlaybackManager::instance()->queryRecordBySegment(query); });
    worker.join();
    return rc;
}

const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Every segment the query finds, in one page.
QVector<RecordList> allSegments(RecordInfoBySegment q)
{
    q.pageNumber = 1;
    q.pageSize = 500;
    if (queryOnWorker(q) != 0)
        return {};
    return q.segments;
}

} // namespace

class TestPlaybackManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    QString m_channel;
    QString m_yesterday;

    RecordInfoBySegment yesterdayMorning() const
    {
        RecordInfoBySegment q;
        q.channelUid = m_channel;
        q.beginTime = m_yesterday + QStringLiteral(" 00:00:00");
        q.endTime = m_yesterday + QStringLiteral(" 05:30:00");
        q.recordTypes = {0};
        q.pageNumber = 1;
        q.pageSize = 100;
        return q;
    }

private slots:
    void initTestCase()
    {
        ZrpClient::setRestartHandler([] {});
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    }

    void createdOnceFromTwoThreads()
    {
        // Before anything else has used it: two threads race to the first call.
        std::atomic<bool> go {false};
        ZRPClientPlaybackManager *seen[2] = {nullptr, nullptr};
        std::thread a([&] {
            while (!go) { }
            seen[0] = ZRPClientPlaybackManager::instance();
        });
        std::thread b([&] {
            while (!go) { }
            seen[1] = ZRPClientPlaybackManager::instance();
        });
        go = true;
        a.join();
        b.join();
        QVERIFY(seen[0]);
        QCOMPARE(seen[0], seen[1]);
        QCOMPARE(seen[0], ZRPClientPlaybackManager::instance());
        QCOMPARE(seen[0]->thread(), QCoreApplication::instance()->thread());
    }

    void login()
    {
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
        QVERIFY(!ZrpClient::instance()->getChannelMap().isEmpty());
        m_channel = QString::fromStdString(
                ZrpClient::instance()->getChannelMap().first().get_channel_uid());
        m_yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    }

    void segmentsFromAWorkerThread()
    {
        RecordInfoBySegment q = yesterdayMorning();
        QCOMPARE(queryOnWorker(q), 0);
        QVERIFY(!q.segments.isEmpty());
        QCOMPARE(q.totalCount, q.segments.size());
        QCOMPARE(q.pageCount, 1);
        QDateTime previousEnd = QDateTime::fromString(q.beginTime, kFormat);
        const QDateTime queryEnd = QDateTime::fromString(q.endTime, kFormat);
        for (const RecordList &segment : qAsConst(q.segments)) {
            const QDateTime begin = QDateTime::fromString(segment.beginTime, kFormat);
            const QDateTime end = QDateTime::fromString(segment.endTime, kFormat);
            QVERIFY(begin.isValid() && end.isValid());
            // Ascending, inside the asked span, without overlaps.
            QVERIFY(previousEnd <= begin);
            QVERIFY(begin < end);
            QVERIFY(end <= queryEnd);
            QCOMPARE(segment.channelUid, m_channel);
            QCOMPARE(segment.values[2], int(begin.secsTo(end))); // seconds in the segment
            QVERIFY(segment.values[1] >= 1 && segment.values[1] <= 3); // record type
            previousEnd = end;
        }
    }

    void pagingOfSegments_data()
    {
        QTest::addColumn<int>("pageNumber");
        QTest::addColumn<int>("answeredPage");
        QTest::addColumn<int>("firstIndex");
        QTest::newRow("page 0 asks page 1") << 0 << 1 << 0;
        QTest::newRow("negative page asks page 1") << -3 << 1 << 0;
        QTest::newRow("second page") << 2 << 2 << 2;
    }

    void pagingOfSegments()
    {
        QFETCH(int, pageNumber);
        QFETCH(int, answeredPage);
        QFETCH(int, firstIndex);
        const QVector<RecordList> all = allSegments(yesterdayMorning());
        // The plan records at least three stretches in any five and a half hours.
        QVERIFY(all.size() >= 3);
        RecordInfoBySegment q = yesterdayMorning();
        q.pageNumber = pageNumber;
        q.pageSize = 2;
        QCOMPARE(queryOnWorker(q), 0);
        QCOMPARE(q.pageNumber, answeredPage);
        QCOMPARE(q.pageCount, (all.size() + 1) / 2);
        QCOMPARE(q.totalCount, all.size());
        QCOMPARE(q.segments.size(), qMin(2, all.size() - firstIndex));
        QCOMPARE(q.segments.first().beginTime, all.at(firstIndex).beginTime);
    }

    void nothingFoundEmptiesTheSegments()
    {
        RecordInfoBySegment q = yesterdayMorning();
        QCOMPARE(queryOnWorker(q), 0);
        QVERIFY(!q.segments.isEmpty());
        const QString tomorrow =
                QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        q.beginTime = tomorrow + QStringLiteral(" 00:00:00");
        q.endTime = tomorrow + QStringLiteral(" 08:00:00");
        QCOMPARE(queryOnWorker(q), 0);
        QVERIFY(q.segments.isEmpty());
    }

    void refusedBeforeAnyRequest()
    {
        // Any request sent would meet this fault instead of -1.
        QVERIFY(m_pd.fault(QStringLiteral("*"), -7018));
        RecordInfoBySegment unknown = yesterdayMorning();
        unknown.channelUid = QStringLiteral("NOSUCHDEVICE_001");
        QCOMPARE(queryOnWorker(unknown), -1);

        // A channel whose device is not cached.
        std::vector<ParlexDevice> &devices = ZrpClient::instance()->getDevices();
        const ParlexChannel *channel =
                ZrpClient::instance()->getChannelByUid(m_channel.toStdString());
        QVERIFY(channel);
        const std::vector<ParlexDevice> saved = devices;
        devices.erase(std::remove_if(devices.begin(), devices.end(),
                                     [&](const ParlexDevice &d) {
                                         return d.get_id() == channel->get_device_id();
                                     }),
                      devices.end());
        RecordInfoBySegment orphan = yesterdayMorning();
        QCOMPARE(queryOnWorker(orphan), -1);
        RecordDateQuery days;
        days.channelUid = m_channel;
        QVERIFY(!ZRPClientPlaybackManager::instance()->queryRecordDate(days));
        devices = saved;
        m_pd.clearFaults();
    }

    void failedQueryKeepsTheQuery()
    {
        RecordInfoBySegment q = yesterdayMorning();
        QCOMPARE(queryOnWorker(q), 0);
        QVERIFY(m_pd.fault(QStringLiteral("ParlexRecordQueryRequestMessage"), -7018));
        RecordInfoBySegment before = q;
        q.pageNumber = 1;
        QCOMPARE(queryOnWorker(q), -7018);
        QCOMPARE(q.segments.size(), before.segments.size());
        QCOMPARE(q.totalCount, before.totalCount);
        m_pd.clearFaults();
    }

    void recordDaysReachTheReceiver()
    {
        DaysCatcher catcher;
        RecordDateQuery query;
        query.channelUid = m_channel;
        query.recordTypes = {0};
        // The demo recorder's days are UTC days; each day's first recording starts within 20
        // minutes of midnight, so just after midnight today has none yet.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QDate today = now.date();
        const bool todayStarted = now.time() >= QTime(0, 20);
        query.year = today.year();
        query.month = today.month();
        query.receiver = &catcher;
        QVERIFY(ZRPClientPlaybackManager::instance()->queryRecordDate(query));
        QTRY_COMPARE(catcher.replies, 1);
        QCOMPARE(catcher.code, 0);
        QCOMPARE(catcher.channelUid, m_channel);
        if (todayStarted || catcher.days.size() == today.day()) {
            QCOMPARE(catcher.days.size(), today.day());
            QCOMPARE(catcher.days.last(), today.toString(QStringLiteral("yyyy-MM-dd")));
        } else if (today.day() > 1) {
            QCOMPARE(catcher.days.size(), today.day() - 1);
            QCOMPARE(catcher.days.last(), today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")));
        }

        DaysCatcher none;
        query.channelUid = QStringLiteral("NOSUCHDEVICE_001");
        query.receiver = &none;
        QVERIFY(!ZRPClientPlaybackManager::instance()->queryRecordDate(query));
        QTest::qWait(100);
        QCOMPARE(none.replies, 0);
    }

    void outsideTheRoleIsRefused()
    {
        // A channel outside the North region, which is all the operator's role covers.
        QString foreign;
        for (const ParlexChannel &c : ZrpClient::instance()->getChannelMap()) {
            const int orga = c.get_organization_id();
            if (orga != 2 && orga != 3 && orga != 4) {
                foreign = QString::fromStdString(c.get_channel_uid());
                break;
            }
        }
        QVERIFY(!foreign.isEmpty());
        long handle = 0, userId = 0;
        std::string cmu;
        QCOMPARE(ZRP_Login(m_pd.host(), m_pd.centralPort(), m_pd.operatorUser(),
                           m_pd.operatorPassword(), &handle, &userId, &cmu),
                 0);
        ParlexRecord criteria;
        criteria.setChannelUID(foreign.toStdString());
        criteria.setBeginTime((m_yesterday + QStringLiteral(" 00:00:00")).toStdString());
        criteria.setEndTime((m_yesterday + QStringLiteral(" 05:30:00")).toStdString());
        ParlexRecordQueryRequestMessage request;
        request.setRecord(criteria);
        ParlexRecordQueryResponseMessage response;
        QCOMPARE(ZRP_SendReqAndRecvResp(handle, &request, &response), int(ZRP_ERR_NO_PRIVILEGE));
        QVERIFY(response.get().empty());
        ZRP_Logout("", handle);
    }
};

QTEST_GUILESS_MAIN(TestPlaybackManager)
#include "tst_playbackmanager.moc"

// The import's companion threads with a fake adder and no real sleeping: groups of at most
// 50, a refused group retried person by person, an empty answer counted as a failure, and the
// relay handing on one result at a time.
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "serverlink/face/import/AddPersonInfoThread.h"
#include "serverlink/face/import/SendEventThread.h"

#include <QMutex>
#include <QThread>
#include <QtTest>

#include <map>

namespace {

ParlexArchiveInfo personNumbered(int n)
{
    ParlexArchive a;
    a.set_name("P" + std::to_string(n));
    a.set_certificate_no("N" + std::to_string(n));
    ParlexArchiveInfo info;
    info.set_archive(a);
    return info;
}

struct FakePlatform
{
    QMutex mutex;
    QList<int> groupSizes;
    bool refuseGroups = false;
    std::string refused; // number refused alone
    std::string silent; // number answered with an empty list
};

// What the adder reports from its own thread, received on the test's thread as a page receives
// it (queued): a QSignalSpy records on the emitting thread while the test reads it.
struct Reports : QObject
{
    explicit Reports(AddPersonInfoThread &adder)
    {
        connect(&adder, &AddPersonInfoThread::sendSuccessItem, this, [this] { ++ok; });
        connect(&adder, &AddPersonInfoThread::sendFailItem, this,
                [this](const QString &, const ParlexArchiveInfoList &persons) {
                    failed << persons;
                });
    }
    int ok = 0;
    QList<ParlexArchiveInfoList> failed;
};
} // namespace

class TestImportWorkers : public QObject
{
    Q_OBJECT

private:
    static void feed(AddPersonInfoThread &adder, int count)
    {
        std::map<std::string, ParlexArchiveInfo> all;
        for (int i = 0; i < count; ++i)
            all["N" + std::to_string(i)] = personNumbered(i);
        adder.setPersonsList(all);
        for (int i = 0; i < count; ++i)
            adder.addPersonKey("N" + std::to_string(i));
    }

    static void wire(AddPersonInfoThread &adder, FakePlatform &fake)
    {
        adder.setSleeper([](int) { QThread::msleep(1); });
        adder.setSender([&fake](ParlexAddArchivesRequestMessage &request,
                                ParlexAddArchivesResponseMessage &response, QString *error) {
            QMutexLocker lock(&fake.mutex);
            const auto &list = request.archive_info_list;
            fake.groupSizes << int(list.size());
            if (fake.refuseGroups && list.size() > 1) {
                *error = QStringLiteral("busy");
                return false;
            }
            for (const ParlexArchiveInfo &info : list) {
                const std::string number = info.get_archive().get_certificate_no();
                if (number == fake.refused) {
                    *error = QStringLiteral("duplicate");
                    return false;
                }
                if (number == fake.silent)
                    return true;
                ParlexArchive a = info.get_archive();
                a.set_id(1000 + fake.groupSizes.size());
                response.archive_list.push_back(a);
            }
            return true;
        });
    }

private slots:
    void groupsOfFifty()
    {
        FakePlatform fake;
        AddPersonInfoThread adder;
        wire(adder, fake);
        Reports reports(adder);
        adder.setTotalCount(120);
        // 30 pending out of 120: nothing goes out yet.
        std::map<std::string, ParlexArchiveInfo> all;
        for (int i = 0; i < 120; ++i)
            all["N" + std::to_string(i)] = personNumbered(i);
        adder.setPersonsList(all);
        for (int i = 0; i < 30; ++i)
            adder.addPersonKey("N" + std::to_string(i));
        adder.start();
        QTest::qWait(100);
        {
            QMutexLocker lock(&fake.mutex);
            QVERIFY(fake.groupSizes.isEmpty());
        }
        for (int i = 30; i < 120; ++i)
            adder.addPersonKey("N" + std::to_string(i));
        QTRY_COMPARE(reports.ok, 2);
        // The last 20 go once the first 100 are counted.
        adder.setSuccessCount(100);
        QTRY_COMPARE(reports.ok, 3);
        adder.stop();
        adder.wait();
        QMutexLocker lock(&fake.mutex);
        QCOMPARE(fake.groupSizes, QList<int>({50, 50, 20}));
    }

    void refusedGroupRetriedOneByOne()
    {
        FakePlatform fake;
        fake.refuseGroups = true;
        fake.refused = "N3";
        fake.silent = "N5";
        AddPersonInfoThread adder;
        wire(adder, fake);
        Reports reports(adder);
        adder.setTotalCount(8);
        feed(adder, 8);
        adder.start();
        QTRY_COMPARE(reports.ok + reports.failed.size(), 8);
        adder.stop();
        adder.wait();
        QCoreApplication::processEvents(); // nothing more is on its way
        QCOMPARE(reports.ok, 6);
        QCOMPARE(reports.failed.size(), 2);
        // Each failure names its one person; the empty answer is a failure too.
        QStringList refused;
        for (const ParlexArchiveInfoList &list : qAsConst(reports.failed)) {
            QCOMPARE(int(list.size()), 1);
            refused << QString::fromStdString(list.front().get_archive().get_certificate_no());
        }
        QCOMPARE(refused, QStringList({"N3", "N5"}));
        QMutexLocker lock(&fake.mutex);
        QCOMPARE(fake.groupSizes.first(), 8);
        QCOMPARE(fake.groupSizes.size(), 9);
    }

    void nothingToDoOnlyWaits()
    {
        FakePlatform fake;
        AddPersonInfoThread adder;
        wire(adder, fake);
        adder.start();
        QTest::qWait(50);
        adder.stop();
        adder.wait();
        QMutexLocker lock(&fake.mutex);
        QVERIFY(fake.groupSizes.isEmpty());
    }

    void relayHandsOnOneAtATime()
    {
        SendEventThread relay;
        QList<int> seen;
        connect(&relay, &SendEventThread::sendCustomData, this,
                [&seen](FileTransData d) { seen << d.taskId; });
        relay.start();
        for (int id : {7, 8, 9}) {
            FileTransData d;
            d.taskId = id;
            relay.addEvent(d);
        }
        QTRY_COMPARE(seen, QList<int>({7}));
        QTest::qWait(150);
        QCOMPARE(seen, QList<int>({7}));
        relay.m_bFinish = true;
        QTRY_COMPARE(seen, QList<int>({7, 8}));
        relay.clearEvents();
        relay.m_bFinish = true;
        QTest::qWait(150);
        QCOMPARE(seen, QList<int>({7, 8}));
    }
};

QTEST_GUILESS_MAIN(TestImportWorkers)
#include "tst_importworkers.moc"

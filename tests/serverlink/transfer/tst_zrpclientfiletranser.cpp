// The pooled transfer against platformd: files moved both ways, a time-out with its retry
// (slow chunks), one local name downloaded by two tasks, cancelling waiting and running tasks,
// a broken transfer, the waiting limit, and a bulk upload on every transfer the client runs at
// once, which the server takes without a busy refusal.

#include "serverlink/ZrpClient.h"
#include "serverlink/transfer/FileTransThread.h"
#include "serverlink/transfer/ZRPClientFileTranser.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/TestFiles.h"
#include "tests/serverlink/transfer/TransferEventSink.h"

#include <atomic>
#include <QtTest>

namespace {

using namespace test_files;

// Upload opens the server answered busy (-6), through either transfer class.
std::atomic<int> g_pooledBusyOpens {0};

int pooledCountingUploadOpen(long handle, const std::string &localName,
                             const std::string &remoteName, ZRP_FileTransCallBackFun callback,
                             void *user, long *transfer)
{
    const int rc =
            FileTransSdk::zrp().uploadOpen(handle, localName, remoteName, callback, user, transfer);
    if (rc == ZRP_ERR_BUSY)
        ++g_pooledBusyOpens;
    return rc;
}

} // namespace

class TestZRPClientFileTranser : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    QTemporaryDir m_local;
    ZRPClientFileTranser *m_transer = nullptr;

    int handle() const { return int(ZrpClient::instance()->getLoginHandle()); }
    QString remotePath(const QString &name) const { return m_pd.filesDir() + "/" + name; }

    TransTaskInfo task(TransferEventSink &sink, const QList<TransTaskInfo::FilePair> &files,
                       int type = 0, int tries = 3, int timeout = 3)
    {
        TransTaskInfo t;
        t.init(handle(), files, type, &sink, &sink);
        t.tryTimes = tries;
        t.timeout = timeout;
        return t;
    }

    bool login()
    {
        return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                            QString::fromStdString(m_pd.adminUser()),
                                            QString::fromStdString(m_pd.adminPassword()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        ZrpClient::setRestartHandler([] {});
        QVERIFY(login());
        QVERIFY(m_local.isValid());
        // Four chunks of 64 KiB: slow chunks make the transfer take seconds.
        QVERIFY(writeFile(remotePath("pics/big.bin"), pattern(256 * 1024, 1, 13)));
        QVERIFY(writeFile(remotePath("pics/small.bin"), pattern(20 * 1024, 2, 13)));
        m_transer = ZRPClientFileTranser::instance();
    }

    void cleanup()
    {
        m_transer->setPaused(false);
        m_transer->setSdk(FileTransSdk::zrp());
        FileTransThread::instance()->setSdk(FileTransSdk::zrp());
        QVERIFY(m_pd.set(QJsonObject {{"chunkDelayMs", 0}}));
    }

    void bothWays()
    {
        TransferEventSink sink;
        const QString d1 = m_local.filePath("bw/d1"), d2 = m_local.filePath("bw/d2");
        const TransTaskInfo down = task(sink, {{d1, "pics/small.bin"}, {d2, "pics/big.bin"}});
        QCOMPARE(m_transer->addTransTask(down), down.taskId);
        QTRY_COMPARE_WITH_TIMEOUT(sink.finalTexts(down.taskId),
                                  (QStringList {"1:1:100", "2:1:100"}), 10000);
        QCOMPARE(readFile(d1), readFile(remotePath("pics/small.bin")));
        QCOMPARE(readFile(d2), readFile(remotePath("pics/big.bin")));

        const TransTaskInfo up = task(sink, {{d2, "register/copy.bin"}}, 1);
        QCOMPARE(m_transer->addTransTask(up), up.taskId);
        QTRY_COMPARE_WITH_TIMEOUT(sink.finalTexts(up.taskId), QStringList {"1:1:100"}, 10000);
        QCOMPARE(readFile(remotePath("register/copy.bin")), readFile(d2));

        // A local file with data counts as fetched; failures end with -1 after the last try.
        const TransTaskInfo rest = task(sink,
                                        {{d1, "pics/none.bin"},
                                         {m_local.filePath("bw/none"), "pics/none.bin"},
                                         {QString(), "pics/small.bin"}},
                                        0, 1);
        QCOMPARE(m_transer->addTransTask(rest), rest.taskId);
        QTRY_COMPARE_WITH_TIMEOUT(sink.finalTexts(rest.taskId),
                                  (QStringList {"1:1:100", "2:0:-1", "3:0:-1"}), 10000);
        QVERIFY(!QFileInfo::exists(m_local.filePath("bw/none")));
        for (const TransferEventSink::Entry &e : sink.entries) {
            QVERIFY(!e.queue);
            QCOMPARE(e.userData, static_cast<void *>(&sink));
        }

        // Without a connection every file is reported failed.
        TransTaskInfo noLink = task(sink, {{m_local.filePath("bw/x"), "pics/small.bin"}});
        noLink.clientHandle = 0;
        QCOMPARE(m_transer->addTransTask(noLink), noLink.taskId);
        QTRY_COMPARE(sink.finalTexts(noLink.taskId), QStringList {"1:0:-1"});
    }

    // A transfer slower than the time-out fails each try; the one event comes after the last,
    // and the abandoned transfer leaves no file behind.
    void timeoutOnEveryTry()
    {
        QVERIFY(m_pd.set(QJsonObject {{"chunkDelayMs", 800}}));
        TransferEventSink sink;
        const QString local = m_local.filePath("slow/t1");
        const TransTaskInfo t = task(sink, {{local, "pics/big.bin"}}, 0, 2, 1);
        QCOMPARE(m_transer->addTransTask(t), t.taskId);
        QTRY_COMPARE_WITH_TIMEOUT(sink.finalTexts(t.taskId), QStringList {"1:0:-1"}, 15000);
        QCOMPARE(sink.entries.size(), 1);
        QVERIFY(!QFileInfo::exists(local));
        QTRY_VERIFY(!QFileInfo::exists(local + ".part"));
        QVERIFY(!m_transer->isTransing(local));
    }

    // The first try times out; once the server is fast again the retry brings the whole file.
    void timeoutThenRetry()
    {
        QVERIFY(m_pd.set(QJsonObject {{"chunkDelayMs", 1000}}));
        TransferEventSink sink;
        const QString local = m_local.filePath("slow/t2");
        const TransTaskInfo t = task(sink, {{local, "pics/big.bin"}}, 0, 3, 2);
        QCOMPARE(m_transer->addTransTask(t), t.taskId);
        // The first try writes its part, and drops it when given up.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(local + ".part"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(local + ".part"), 5000);
        QVERIFY(m_pd.set(QJsonObject {{"chunkDelayMs", 0}}));
        QTRY_COMPARE_WITH_TIMEOUT(sink.finalTexts(t.taskId), QStringList {"1:1:100"}, 15000);
        QCOMPARE(sink.entries.size(), 1);
        QCOMPARE(readFile(local), readFile(remotePath("pics/big.bin")));
    }

    // Two tasks download into one local name: the second waits its turn through a retry and
    // then finds the finished file.
    void oneLocalNameTwice()
    {
        QVERIFY(m_pd.set(QJsonObject {{"chunkDelayMs", 200}}));
        TransferEventSink sink;
        const QString local = m_local.filePath("twice/same");
        const TransTaskInfo a = task(sink, {{local, "pics/big.bin"}});
        const TransTaskInfo b = task(sink, {{local, "pics/big.bin"}}, 0, 10);
        QCOMPARE(m_transer->addTransTask(a), a.taskId);
        QTRY_VERIFY(QFileInfo::exists(local + ".part"));
        QVERIFY(m_transer->isTransing(local));
        QCOMPARE(m_transer->addTransTask(b), b.taskId);
        QTRY_COMPARE_WITH_TIMEOUT(sink.finalTexts(a.taskId), QStringList {"1:1:100"}, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(sink.finalTexts(b.taskId), QStringList {"1:1:100"}, 10000);
        QCOMPARE(sink.entries.size(), 2);
        QCOMPARE(readFile(local), readFile(remotePath("pics/big.bin")));
        QVERIFY(!m_transer->isTransing(local));
    }

    void cancelWaitingAndRunning()
    {
        TransferEventSink sink;
        // Waiting: held in the queue, then cancelled.
        m_transer->setPaused(true);
        const TransTaskInfo waiting = task(sink, {{m_local.filePath("c/w"), "pics/small.bin"}});
        QCOMPARE(m_transer->addTransTask(waiting), waiting.taskId);
        m_transer->stopTransTask({waiting.taskId});
        QCOMPARE(m_transer->waitingCount(), 0);
        m_transer->setPaused(false);

        // Running: the transfer stops, its part is dropped and the worker is free again.
        QVERIFY(m_pd.set(QJsonObject {{"chunkDelayMs", 500}}));
        const QString local = m_local.filePath("c/r");
        const TransTaskInfo running = task(sink, {{local, "pics/big.bin"}}, 0, 3, 30);
        QCOMPARE(m_transer->addTransTask(running), running.taskId);
        QTRY_VERIFY(QFileInfo::exists(local + ".part"));
        m_transer->stopTransTask({running.taskId});
        QTRY_VERIFY(!QFileInfo::exists(local + ".part"));
        QTRY_VERIFY(!m_transer->isTransing(local));
        QVERIFY(m_pd.set(QJsonObject {{"chunkDelayMs", 0}}));
        const TransTaskInfo after = task(sink, {{m_local.filePath("c/a"), "pics/small.bin"}});
        QCOMPARE(m_transer->addTransTask(after), after.taskId);
        QTRY_COMPARE(sink.finalTexts(after.taskId), QStringList {"1:1:100"});
        QTest::qWait(300);
        QVERIFY(sink.finals(waiting.taskId).isEmpty());
        QVERIFY(sink.finals(running.taskId).isEmpty());
        QVERIFY(!QFileInfo::exists(local));
        QVERIFY(!QFileInfo::exists(m_local.filePath("c/w")));
    }

    // The link breaks during a transfer: -1 after the last try, nothing half written.
    void brokenTransfer()
    {
        QVERIFY(m_pd.set(QJsonObject {{"chunkDelayMs", 400}}));
        TransferEventSink sink;
        const QString local = m_local.filePath("broken/b");
        const TransTaskInfo t = task(sink, {{local, "pics/big.bin"}}, 0, 1, 10);
        QCOMPARE(m_transer->addTransTask(t), t.taskId);
        QTRY_VERIFY(QFileInfo::exists(local + ".part"));
        QVERIFY(m_pd.dropSessions(0));
        QTRY_COMPARE_WITH_TIMEOUT(sink.finalTexts(t.taskId), QStringList {"1:0:-1"}, 10000);
        QVERIFY(!QFileInfo::exists(local));
        QTRY_VERIFY(!QFileInfo::exists(local + ".part"));
        QVERIFY(login());
    }

    // An operator's bulk import: a few hundred pictures, one task each, on every pooled worker
    // at once and the transfer queue beside them, all on the login session of a server with its
    // own limits. Not one open is answered busy, so no file waits for a retry or uses one up.
    void bulkUploadIsNeverRefused()
    {
        constexpr int kFiles = 300;
        QList<QString> locals;
        for (int i = 0; i < kFiles; ++i) {
            locals << m_local.filePath(QStringLiteral("bulk/p%1.jpg").arg(i));
            QVERIFY(writeFile(locals.last(), pattern(48 * 1024, char(i), 11)));
        }
        FileTransSdk counting = FileTransSdk::zrp();
        counting.uploadOpen = &pooledCountingUploadOpen;
        g_pooledBusyOpens = 0;
        m_transer->setSdk(counting);
        FileTransThread::instance()->setSdk(counting);
        TransferEventSink sink;
        // Held until every task waits, so that all the workers open their uploads together.
        m_transer->setPaused(true);
        QList<int> ids;
        for (int i = 0; i < kFiles; ++i) {
            // One try, and time enough for a loaded machine's disk: only a refusal fails.
            const TransTaskInfo t =
                    task(sink, {{locals.at(i), QStringLiteral("register/bulk/p%1.jpg").arg(i)}}, 1,
                         1, 120);
            QCOMPARE(m_transer->addTransTask(t), t.taskId);
            ids << t.taskId;
        }
        QList<FileTransTask::FilePair> queued;
        for (int i = 0; i < 20; ++i)
            queued << FileTransTask::FilePair(locals.at(i),
                                              QStringLiteral("register/bulk/q%1.jpg").arg(i));
        FileTransTask queueTask;
        queueTask.init(handle(), queued, 1, &sink, nullptr, 0);
        const int queueId = FileTransThread::instance()->addTransTask(queueTask);
        m_transer->setPaused(false);
        // The two classes count their ids apart: their events are told apart by their class.
        auto finals = [&sink](bool queue, int id) {
            QList<TransferEventSink::Entry> out;
            for (const TransferEventSink::Entry &e : sink.finals(id))
                if (e.queue == queue)
                    out << e;
            return out;
        };
        auto finished = [&] {
            int n = finals(true, queueId).size();
            for (int id : qAsConst(ids))
                n += finals(false, id).size();
            return n;
        };
        QTRY_COMPARE_WITH_TIMEOUT(finished(), kFiles + int(queued.size()), 240000);
        m_transer->setSdk(FileTransSdk::zrp());
        FileTransThread::instance()->setSdk(FileTransSdk::zrp());
        QCOMPARE(g_pooledBusyOpens.load(), 0);
        for (int i = 0; i < kFiles; ++i) {
            const QList<TransferEventSink::Entry> done = finals(false, ids.at(i));
            QCOMPARE(done.size(), 1);
            QCOMPARE(done.first().progress, 100);
            QCOMPARE(readFile(remotePath(QStringLiteral("register/bulk/p%1.jpg").arg(i))),
                     readFile(locals.at(i)));
        }
        // The queue reports each file stored, and its last report the whole task.
        const QList<TransferEventSink::Entry> queueDone = finals(true, queueId);
        for (const TransferEventSink::Entry &e : queueDone)
            QCOMPARE(e.progress, 100);
        QVERIFY(queueDone.last().success);
    }

    void idsAndLimit()
    {
        TransTaskInfo::setNextTaskId(999999);
        TransTaskInfo a, b;
        a.init(1, {}, 0, nullptr, nullptr);
        b.init(1, {}, 0, nullptr, nullptr);
        QCOMPARE(a.taskId, 999999);
        QCOMPARE(b.taskId, 0);
        QCOMPARE(b.tryTimes, 3);
        QCOMPARE(b.timeout, 3);

        m_transer->setPaused(true);
        TransTaskInfo t;
        for (int i = 0; i <= ZRPClientFileTranser::kMaxWaiting; ++i) {
            t.init(1, {}, 0, nullptr, nullptr);
            QCOMPARE(m_transer->addTransTask(t), t.taskId);
        }
        t.init(1, {}, 0, nullptr, nullptr);
        QCOMPARE(m_transer->addTransTask(t), ZRPClientFileTranser::kRefused);
        QCOMPARE(m_transer->waitingCount(), ZRPClientFileTranser::kMaxWaiting + 1);
        m_transer->setPaused(false);
        QTRY_COMPARE_WITH_TIMEOUT(m_transer->waitingCount(), 0, 30000);
    }
};

QTEST_MAIN(TestZRPClientFileTranser)
#include "tst_zrpclientfiletranser.moc"

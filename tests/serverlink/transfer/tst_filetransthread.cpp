// The file-transfer queue against platformd: the table of task outcomes, a broken transfer,
// the task ids, the waiting limit; and, through a stand-in of the SDK's transfer functions,
// the reports a real server never sends twice (repeated ends, 0-byte ends, busy opens).

#include "app/files/PictureCachePath.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/transfer/FileTransThread.h"
#include "serverlink/transfer/TransEventPost.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/TestFiles.h"
#include "tests/serverlink/transfer/TransferEventSink.h"

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <QtTest>

namespace {

using namespace test_files;

// ---- stand-in of the SDK's transfer functions: opens are recorded, the test drives the
// callbacks itself.
struct FakeSdk
{
    std::mutex mutex;
    int opens = 0;
    int closes = 0;
    int busyAnswers = 0; ///< opens still answered with -6
    long long size = 10;
    ZRP_FileTransCallBackFun callback = nullptr;
    void *user = nullptr;
};
FakeSdk g_fake;

/// What the fake SDK has seen, read under its lock: the transfer thread calls it meanwhile.
template<typename Read>
auto fakeSeen(Read read) -> decltype(read())
{
    std::lock_guard<std::mutex> lock(g_fake.mutex);
    return read();
}

int fakeDownloadOpen(long, const std::string &, const std::string &,
                     ZRP_FileTransCallBackFun callback, void *user, long *transfer, long long *size)
{
    std::lock_guard<std::mutex> lock(g_fake.mutex);
    ++g_fake.opens;
    if (g_fake.busyAnswers > 0) {
        --g_fake.busyAnswers;
        return ZRP_ERR_BUSY;
    }
    g_fake.callback = callback;
    g_fake.user = user;
    *transfer = 1000 + g_fake.opens;
    *size = g_fake.size;
    return 0;
}

int fakeUploadOpen(long, const std::string &, const std::string &, ZRP_FileTransCallBackFun, void *,
                   long *)
{
    return ZRP_ERR_FILE_OPEN;
}

int fakeClose(long)
{
    std::lock_guard<std::mutex> lock(g_fake.mutex);
    ++g_fake.closes;
    return 0;
}

void fakeReport(int state, long long bytes)
{
    ZRP_FileTransCallBackFun cb = nullptr;
    void *user = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_fake.mutex);
        cb = g_fake.callback;
        user = g_fake.user;
    }
    // From a thread of its own, like the SDK.
    std::thread([cb, user, state, bytes] {
        cb(1, 1000, ZRPFileTransferState(state), bytes, user);
    }).join();
}

} // namespace

class TestFileTransThread : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    QTemporaryDir m_local;
    FileTransThread *m_queue = nullptr;

    long handle() const { return ZrpClient::instance()->getLoginHandle(); }
    QString remotePath(const QString &name) const { return m_pd.filesDir() + "/" + name; }

    int run(TransferEventSink &sink, int clientHandle, const QList<FileTransTask::FilePair> &files,
            int type, int expectedFinals)
    {
        FileTransTask task;
        task.init(clientHandle, files, type, &sink, &sink, 7);
        const int id = m_queue->addTransTask(task);
        if (id != task.taskId)
            return -1;
        const bool ended =
                QTest::qWaitFor([&] { return sink.finals(id).size() >= expectedFinals; }, 15000);
        Q_UNUSED(ended) // the caller compares what arrived
        return id;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
        QVERIFY(m_local.isValid());
        QVERIFY(writeFile(remotePath("pics/a.bin"), pattern(200 * 1024, 1)));
        QVERIFY(writeFile(remotePath("pics/b.bin"), pattern(3000, 2)));
        QVERIFY(writeFile(remotePath("pics/empty.bin"), QByteArray()));
        m_queue = FileTransThread::instance();
    }

    void cleanup()
    {
        m_queue->setSdk(FileTransSdk::zrp());
        m_queue->setPaused(false);
        m_pd.set(QJsonObject {{"chunkDelayMs", 0}, {"maxTransfers", 32}});
    }

    // Every way a task can end, against the real server. Local names: "new:<n>" a file not
    // there yet, "have:<n>" a file with data, "" no name.
    void outcomes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("validHandle");
        QTest::addColumn<QStringList>("locals");
        QTest::addColumn<QStringList>("remotes");
        QTest::addColumn<QStringList>("finals");
        QTest::addColumn<QStringList>("fetched"); ///< local names holding their remote file

        QTest::newRow("download") << 0 << true << QStringList {"new:d1"}
                                  << QStringList {"pics/a.bin"} << QStringList {"1:1:100"}
                                  << QStringList {"d1"};
        QTest::newRow("three local files present: no transfer")
                << 0 << true << QStringList {"have:p1", "have:p2", "have:p3"}
                << QStringList {"pics/none1", "pics/none2", "pics/none3"}
                << QStringList {"1:0:100", "2:0:100", "3:1:100"} << QStringList();
        QTest::newRow("handle 0") << 0 << false << QStringList {"new:h0"}
                                  << QStringList {"pics/a.bin"} << QStringList {"0:0:-1"}
                                  << QStringList();
        QTest::newRow("empty local name")
                << 0 << true << QStringList {""} << QStringList {"pics/a.bin"}
                << QStringList {"1:0:-1"} << QStringList();
        QTest::newRow("empty remote name")
                << 0 << true << QStringList {"new:e2"} << QStringList {""} << QStringList {"1:0:-1"}
                << QStringList();
        QTest::newRow("remote missing")
                << 0 << true << QStringList {"new:m1"} << QStringList {"pics/nothing.bin"}
                << QStringList {"1:0:-1"} << QStringList();
        QTest::newRow("remote outside the store")
                << 0 << true << QStringList {"new:m2"} << QStringList {"../platform.db"}
                << QStringList {"1:0:-1"} << QStringList();
        QTest::newRow("0-byte end")
                << 0 << true << QStringList {"new:z1"} << QStringList {"pics/empty.bin"}
                << QStringList {"1:0:-1"} << QStringList();
        QTest::newRow("upload") << 1 << true << QStringList {"have:u1"}
                                << QStringList {"register/u1.bin"} << QStringList {"1:1:100"}
                                << QStringList {"u1"};
        QTest::newRow("upload file missing")
                << 1 << true << QStringList {"new:u2"} << QStringList {"register/u2.bin"}
                << QStringList {"1:0:-1"} << QStringList();
    }

    void outcomes()
    {
        QFETCH(int, type);
        QFETCH(bool, validHandle);
        QFETCH(QStringList, locals);
        QFETCH(QStringList, remotes);
        QFETCH(QStringList, finals);
        QFETCH(QStringList, fetched);
        QList<FileTransTask::FilePair> files;
        QMap<QString, QByteArray> before;
        for (int i = 0; i < locals.size(); ++i) {
            QString local;
            if (!locals[i].isEmpty()) {
                const QString name = locals[i].section(':', 1);
                local = m_local.filePath(name);
                QFile::remove(local);
                if (locals[i].startsWith("have:")) {
                    before[name] = pattern(5000 + i, char(40 + i));
                    QVERIFY(writeFile(local, before[name]));
                }
            }
            files.append({local, remotes[i]});
        }
        TransferEventSink sink;
        const int id = run(sink, validHandle ? int(handle()) : 0, files, type, finals.size());
        QVERIFY(id >= 0);
        QTest::qWait(100); // nothing further may come
        QCOMPARE(sink.finalTexts(id), finals);
        for (const TransferEventSink::Entry &e : sink.entries) {
            QVERIFY(e.queue);
            QCOMPARE(e.fileCount, files.size());
            QCOMPARE(e.userIndex, 7);
            QCOMPARE(e.userData, static_cast<void *>(&sink));
        }
        for (const QString &name : fetched) {
            const int i = locals.indexOf(QRegularExpression(".*:" + name));
            const QByteArray remote = readFile(remotePath(remotes[i]));
            QVERIFY(!remote.isEmpty());
            QCOMPARE(readFile(m_local.filePath(name)), remote);
        }
        // A failed download leaves nothing behind, not even a part.
        for (int i = 0; i < locals.size(); ++i) {
            if (!locals[i].startsWith("new:") || fetched.contains(locals[i].section(':', 1)))
                continue;
            if (QFileInfo(remotePath(remotes[i])).size() == 0 && !remotes[i].isEmpty() &&
                QFileInfo::exists(remotePath(remotes[i])))
                continue; // an empty remote file arrives whole, but is reported failed
            QVERIFY(!QFileInfo::exists(files[i].first));
            QVERIFY(!QFileInfo::exists(files[i].first + ".part"));
        }
        QTRY_COMPARE(m_queue->runningCount(), 0);
    }

    // A server that keeps pictures in a folder per day names two of them "1.jpg": each gets a
    // file of its own, so a picture already fetched, which the queue does not fetch again, is
    // never shown for the other name.
    void sameNameInTwoFoldersStaysApart()
    {
        QVERIFY(writeFile(remotePath("day1/1.jpg"), pattern(4000, 11)));
        QVERIFY(writeFile(remotePath("day2/1.jpg"), pattern(4000, 22)));
        const QString folder = m_local.filePath("cache");
        const QString server = QStringLiteral("CMU");
        const QString first = PictureCachePath::inFolder(folder, server, "day1/1.jpg");
        const QString second = PictureCachePath::inFolder(folder, server, "day2/1.jpg");
        QVERIFY(first != second);
        TransferEventSink sink;
        for (int round = 0; round < 2; ++round) {
            // The second round finds both files and fetches nothing: each keeps its own bytes.
            const int a = run(sink, int(handle()), {{first, "day1/1.jpg"}}, 0, 1);
            const int b = run(sink, int(handle()), {{second, "day2/1.jpg"}}, 0, 1);
            QCOMPARE(sink.finalTexts(a), QStringList {"1:1:100"});
            QCOMPARE(sink.finalTexts(b), QStringList {"1:1:100"});
            QCOMPARE(readFile(first), readFile(remotePath("day1/1.jpg")));
            QCOMPARE(readFile(second), readFile(remotePath("day2/1.jpg")));
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
    }

    // The same picture asked for twice while the first download still runs (two records of
    // one person): the second waits for the first and finds its file, so both succeed and the
    // file stays whole, not taken away by a second download over it.
    void samePictureTwiceAtOnce()
    {
        QVERIFY(m_pd.set(QJsonObject {{"chunkDelayMs", 40}}));
        const QString local = m_local.filePath("twice.bin");
        QFile::remove(local);
        TransferEventSink sink;
        FileTransTask first;
        first.init(int(handle()), {{local, "pics/a.bin"}}, 0, &sink, nullptr);
        FileTransTask second;
        second.init(int(handle()), {{local, "pics/a.bin"}}, 0, &sink, nullptr);
        QCOMPARE(m_queue->addTransTask(first), first.taskId);
        QCOMPARE(m_queue->addTransTask(second), second.taskId);
        QTRY_COMPARE_WITH_TIMEOUT(sink.finalTexts(first.taskId), QStringList {"1:1:100"}, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(sink.finalTexts(second.taskId), QStringList {"1:1:100"}, 15000);
        QCOMPARE(readFile(local), readFile(remotePath("pics/a.bin")));
        QVERIFY(!QFileInfo::exists(local + ".part"));
        QTRY_COMPARE(m_queue->runningCount(), 0);
    }

    // The server is busy (-6) for the second of two slow downloads: that file is opened again
    // after the pause and arrives as well.
    void busyThenSuccess()
    {
        QVERIFY(m_pd.set(QJsonObject {{"maxTransfers", 1}, {"chunkDelayMs", 150}}));
        const QString l1 = m_local.filePath("busy1"), l2 = m_local.filePath("busy2");
        TransferEventSink sink;
        const int id = run(sink, int(handle()), {{l1, "pics/a.bin"}, {l2, "pics/b.bin"}}, 0, 2);
        QVERIFY(id >= 0);
        QCOMPARE(sink.finals(id).last().success, true);
        QCOMPARE(readFile(l1), readFile(remotePath("pics/a.bin")));
        QCOMPARE(readFile(l2), readFile(remotePath("pics/b.bin")));
    }

    // A transfer broken by the server: one -1 report, no file, the queue goes on.
    void brokenTransfer()
    {
        QVERIFY(m_pd.set(QJsonObject {{"chunkDelayMs", 300}}));
        const QString local = m_local.filePath("broken");
        TransferEventSink sink;
        FileTransTask task;
        task.init(int(handle()), {{local, "pics/a.bin"}}, 0, &sink, nullptr);
        QCOMPARE(m_queue->addTransTask(task), task.taskId);
        QTRY_VERIFY(QFileInfo::exists(local + ".part"));
        QVERIFY(m_pd.dropSessions(0));
        QTRY_COMPARE_WITH_TIMEOUT(sink.finalTexts(task.taskId), QStringList {"1:0:-1"}, 10000);
        QVERIFY(!QFileInfo::exists(local));
        QTRY_VERIFY(!QFileInfo::exists(local + ".part"));
        QTRY_COMPARE(m_queue->runningCount(), 0);
        // Logged in again, the queue serves the next task.
        QVERIFY(loginClientAsAdmin(m_pd));
        QVERIFY(m_pd.set(QJsonObject {{"chunkDelayMs", 0}}));
        TransferEventSink again;
        const int id = run(again, int(handle()), {{local, "pics/b.bin"}}, 0, 1);
        QCOMPARE(again.finalTexts(id), QStringList {"1:1:100"});
    }

    // Reports the real server never repeats, through the stand-in.
    void callbackReports()
    {
        FileTransSdk fake {&fakeDownloadOpen, &fakeUploadOpen, &fakeClose, &fakeClose};
        m_queue->setSdk(fake);
        {
            std::lock_guard<std::mutex> lock(g_fake.mutex);
            g_fake.opens = 0;
            g_fake.closes = 0;
            g_fake.callback = nullptr;
            g_fake.user = nullptr;
            g_fake.size = 0; // size not known yet
            g_fake.busyAnswers = 1;
        }
        TransferEventSink sink;
        FileTransTask task;
        task.init(5, {{m_local.filePath("fake1"), "r"}}, 0, &sink, nullptr);
        QCOMPARE(m_queue->addTransTask(task), task.taskId);
        // Busy once, then opened again.
        QTRY_VERIFY_WITH_TIMEOUT(fakeSeen([] { return g_fake.callback != nullptr; }), 5000);
        QCOMPARE(fakeSeen([] { return g_fake.opens; }), 2);
        fakeReport(ZRP_FILE_TRANSFER_PROGRESS, 5); // size unknown: no report
        fakeReport(ZRP_FILE_TRANSFER_FINISHED, 10);
        fakeReport(ZRP_FILE_TRANSFER_FINISHED, 10); // the same end again
        fakeReport(ZRP_FILE_TRANSFER_FAILED, 10); // and a late failure
        QCoreApplication::processEvents();
        QTest::qWait(50);
        QCoreApplication::processEvents();
        QCOMPARE(sink.entries.size(), 1);
        QCOMPARE(sink.finalTexts(task.taskId), QStringList {"1:1:100"});
        QCOMPARE(fakeSeen([] { return g_fake.closes; }), 1);

        // An end with 0 bytes fails the file; progress with a known size is reported.
        {
            std::lock_guard<std::mutex> lock(g_fake.mutex);
            g_fake.callback = nullptr;
            g_fake.size = 200;
        }
        TransferEventSink sink2;
        FileTransTask task2;
        task2.init(5, {{m_local.filePath("fake2"), "r"}}, 0, &sink2, nullptr);
        QCOMPARE(m_queue->addTransTask(task2), task2.taskId);
        QTRY_VERIFY(fakeSeen([] { return g_fake.callback != nullptr; }));
        QTest::qWait(50); // the size is stored once the open returned
        fakeReport(ZRP_FILE_TRANSFER_PROGRESS, 50);
        fakeReport(ZRP_FILE_TRANSFER_FINISHED, 0);
        QTRY_COMPARE(sink2.entries.size(), 2);
        QCOMPARE(sink2.entries[0].progress, 25);
        QCOMPARE(sink2.finalTexts(task2.taskId), QStringList {"1:0:-1"});
        QTRY_COMPARE(m_queue->runningCount(), 0);
    }

    void taskIds()
    {
        FileTransTask::setNextTaskId(999999);
        FileTransTask a, b;
        a.init(1, {}, 0, nullptr, nullptr);
        b.init(1, {}, 0, nullptr, nullptr);
        QCOMPARE(a.taskId, 999999);
        QCOMPARE(b.taskId, 0);
        QCOMPARE(a.timeout, 3);

        // Ids drawn on several threads at once are all different.
        std::vector<std::thread> threads;
        std::mutex mutex;
        std::set<int> seen;
        std::atomic<int> duplicates {0};
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < 20000; ++i) {
                    const int id = FileTransTask::nextTaskId();
                    std::lock_guard<std::mutex> lock(mutex);
                    if (!seen.insert(id).second)
                        ++duplicates;
                }
            });
        }
        for (auto &t : threads)
            t.join();
        QCOMPARE(duplicates.load(), 0);
        QCOMPARE(int(seen.size()), 80000);
    }

    // Past the limit only the new task is refused; the waiting ones keep their places.
    void waitingLimit()
    {
        m_queue->setPaused(true);
        FileTransTask task;
        for (int i = 0; i <= FileTransThread::kMaxWaiting; ++i) {
            task.init(1, {}, 0, nullptr, nullptr);
            QCOMPARE(m_queue->addTransTask(task), task.taskId);
        }
        QCOMPARE(m_queue->waitingCount(), FileTransThread::kMaxWaiting + 1);
        task.init(1, {}, 0, nullptr, nullptr);
        QCOMPARE(m_queue->addTransTask(task), FileTransThread::kRefused);
        QCOMPARE(m_queue->waitingCount(), FileTransThread::kMaxWaiting + 1);
        m_queue->setPaused(false);
        QTRY_COMPARE_WITH_TIMEOUT(m_queue->waitingCount(), 0, 20000);
    }

    // Receivers come and go on this thread while another thread posts to them, as a page
    // closes while its downloads still report: nothing reaches a destroyed receiver (that was
    // a crash), and an object that takes a freed address gets none of the old events.
    void receiversDestroyedWhileEventsArrive()
    {
        const auto kind = QEvent::Type(QEvent::User + 71);
        struct Counter : QObject
        {
            QEvent::Type kind;
            int seen = 0;
            explicit Counter(QEvent::Type k)
                : kind(k)
            {
            }
            bool event(QEvent *e) override
            {
                if (e->type() == kind) {
                    ++seen;
                    return true;
                }
                return QObject::event(e);
            }
        };
        std::atomic<quint64> current {0};
        std::atomic<bool> stop {false};
        std::atomic<int> posts {0};
        std::thread poster([&] {
            while (!stop.load()) {
                if (const quint64 token = current.load()) {
                    TransEventPost::post(token, new QEvent(kind));
                    ++posts;
                }
            }
        });
        int delivered = 0;
        for (int round = 0; round < 2000; ++round) {
            auto *counter = new Counter(kind);
            current.store(TransEventPost::watch(counter));
            if (round == 0) {
                // However busy the machine, the first receiver hears from the poster.
                const int before = posts.load();
                QTRY_VERIFY_WITH_TIMEOUT(posts.load() > before + 1, 20000);
            }
            QCoreApplication::processEvents();
            delivered += counter->seen;
            delete counter; // while the poster may be posting to it
        }
        stop.store(true);
        poster.join();
        QVERIFY(posts.load() > 0);
        QVERIFY(delivered > 0);
        QCoreApplication::processEvents();

        // A dead token posts nothing, even to a new object at the same address.
        auto *first = new Counter(kind);
        const quint64 old = TransEventPost::watch(first);
        QCOMPARE(TransEventPost::watch(first), old); // one token per live object
        delete first;
        QVERIFY(!TransEventPost::alive(old));
        auto *second = new Counter(kind);
        const quint64 fresh = TransEventPost::watch(second);
        QVERIFY(fresh != old);
        TransEventPost::post(old, new QEvent(kind));
        TransEventPost::post(fresh, new QEvent(kind));
        QCoreApplication::processEvents();
        QCOMPARE(second->seen, 1);
        delete second;
    }
};

QTEST_MAIN(TestFileTransThread)
#include "tst_filetransthread.moc"

// Zip round trip and refused archives, load figures from /proc, the memory pool
// and the scoped lock.
#include "platform/utility/MemoryPool.h"
#include "platform/utility/ParlexFileZipPath.h"
#include "platform/utility/ParlexMutex.h"
#include "platform/utility/System.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

#include <zip.h>

#include <atomic>

// The zip tests build small trees in temporary folders and pack and unpack them through zip() and
// unzip(), which share callZipPath() so that paths arrive in the client's form. Archives that have
// to be refused come from makeArchive(), which uses libzip directly and can therefore store
// whatever entry name a test needs. For the load figures, the parsers and the percentage are fed
// fixed numbers with known results, while the live readings are checked for range and for
// agreement with one another. The pool keeps static state, so its test sets the block size first
// and puts it back at the end, and the lock test lets pool threads compete for one mutex.
class TestPxUtility : public QObject
{
    Q_OBJECT
private slots:
    void zipRoundTrip();
    void zipSingleFileIntoFolder();
    void zipArgumentsChecked();
    void unsafeEntryRefused_data();
    void unsafeEntryRefused();
    void linkedFolderRefused();
    void malformedArchive_data();
    void malformedArchive();
    void cpuPercent_data();
    void cpuPercent();
    void procParsers();
    void liveLoadFigures();
    void memoryPool();
    void scopedLock();

private:
    static void writeFile(const QString &path, const QByteArray &data);
    static QByteArray readFile(const QString &path);
    static void makeArchive(const QString &path,
                            const QList<QPair<QByteArray, QByteArray>> &entries);
    static int unzip(const QString &archive, const QString &folder);
    static int zip(const QString &source, const QString &target);
};

void TestPxUtility::writeFile(const QString &path, const QByteArray &data)
{
    // Creates the parent folders first, so a test can name a nested path at once.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray TestPxUtility::readFile(const QString &path)
{
    QFile f(path);
    // The marker tells a file that is not there from one that is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void TestPxUtility::makeArchive(const QString &path,
                                const QList<QPair<QByteArray, QByteArray>> &entries)
{
    int err = 0;
    // ZIP_TRUNCATE replaces an existing archive, which lets a test build a second one under the
    // same name.
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(za);
    for (const auto &e : entries) {
        // The final 0 tells libzip not to free the buffer. It does not copy the data either and
        // reads it in zip_close(), so the caller's entries have to live until then.
        zip_source_t *src =
                zip_source_buffer(za, e.second.constData(), zip_uint64_t(e.second.size()), 0);
        QVERIFY(src);
        // After a successful add the archive owns the source, so it is not freed here.
        QVERIFY(zip_file_add(za, e.first.constData(), src, ZIP_FL_ENC_UTF_8) >= 0);
    }
    QCOMPARE(zip_close(za), 0);
}

// The way the client calls: backslash paths, target in a writable 300-byte buffer.
static int callZipPath(int (ParlexFileZipPath::*op)(const char *, char *), const QString &source,
                       const QString &target)
{
    const QByteArray src = QString(source).replace('/', '\\').toUtf8();
    // At most 299 of the 300 zeroed bytes are filled, so a terminating zero remains. A longer
    // target path would be cut short.
    QByteArray dst(300, '\0');
    const QByteArray t = QString(target).replace('/', '\\').toUtf8();
    memcpy(dst.data(), t.constData(), size_t(qMin(t.size(), 299)));
    // A new object for every call keeps one operation from affecting the next.
    ParlexFileZipPath job;
    return (job.*op)(src.constData(), dst.data());
}

int TestPxUtility::unzip(const QString &archive, const QString &folder)
{
    return callZipPath(&ParlexFileZipPath::unzipFileToDirectory, archive, folder);
}

int TestPxUtility::zip(const QString &source, const QString &target)
{
    return callZipPath(&ParlexFileZipPath::zipFileToDirectory, source, target);
}

void TestPxUtility::zipRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString src = dir.path() + QStringLiteral("/log");
    QByteArray binary;
    // Since 7 is odd, the bytes run through all 256 values, zero included, so handling the data as
    // text would damage it.
    for (int i = 0; i < 300000; ++i)
        binary.append(char(i * 7));
    writeFile(src + QStringLiteral("/cu.log"), "line one\nline two\n");
    writeFile(src + QStringLiteral("/client_20200407-090503-042.dmp"), binary);
    writeFile(src + QStringLiteral("/sub/\u65e5\u5fd7.txt"), "unicode name");
    // No file lies inside this folder, so it comes back only if the archive has an entry for the
    // folder itself.
    QVERIFY(QDir().mkpath(src + QStringLiteral("/empty")));

    // The folder "out" is not created by the test; zipping has to make it.
    const QString archive = dir.path() + QStringLiteral("/out/CU_2020-04-07 09-05-03.zip");
    QCOMPARE(zip(src, archive), 0);
    QVERIFY(QFileInfo(archive).size() > 0);

    const QString back = dir.path() + QStringLiteral("/back");
    QVERIFY(QDir().mkpath(back));
    QCOMPARE(unzip(archive, back), 0);
    QCOMPARE(readFile(back + QStringLiteral("/cu.log")), QByteArray("line one\nline two\n"));
    QCOMPARE(readFile(back + QStringLiteral("/client_20200407-090503-042.dmp")), binary);
    QCOMPARE(readFile(back + QStringLiteral("/sub/\u65e5\u5fd7.txt")), QByteArray("unicode name"));
    QVERIFY(QFileInfo(back + QStringLiteral("/empty")).isDir());

    // Zipping a folder into itself leaves the archive out of the archive.
    QCOMPARE(zip(src, src + QStringLiteral("/self.zip")), 0);
    // A second folder is used so that files from the first unpacking cannot satisfy the checks.
    const QString back2 = dir.path() + QStringLiteral("/back2");
    QVERIFY(QDir().mkpath(back2));
    QCOMPARE(unzip(src + QStringLiteral("/self.zip"), back2), 0);
    QVERIFY(!QFile::exists(back2 + QStringLiteral("/self.zip")));
    QVERIFY(QFile::exists(back2 + QStringLiteral("/cu.log")));
}

void TestPxUtility::zipSingleFileIntoFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.path() + QStringLiteral("/a/report.txt"), "report");
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/target")));
    // With an existing folder as the target, the archive takes the source's name plus ".zip", and
    // the file is stored without its parent folders.
    QCOMPARE(zip(dir.path() + QStringLiteral("/a/report.txt"),
                 dir.path() + QStringLiteral("/target/")),
             0);
    const QString archive = dir.path() + QStringLiteral("/target/report.txt.zip");
    QVERIFY(QFile::exists(archive));
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/x")));
    QCOMPARE(unzip(archive, dir.path() + QStringLiteral("/x")), 0);
    QCOMPARE(readFile(dir.path() + QStringLiteral("/x/report.txt")), QByteArray("report"));
}

void TestPxUtility::zipArgumentsChecked()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ParlexFileZipPath z;
    char target[300] = {};
    QCOMPARE(z.zipFileToDirectory("", target), int(ParlexFileZipPath::ErrorArgument));
    QCOMPARE(z.zipFileToDirectory(nullptr, nullptr), int(ParlexFileZipPath::ErrorArgument));
    QCOMPARE(zip(dir.path() + QStringLiteral("/nothing"), dir.path() + QStringLiteral("/n.zip")),
             int(ParlexFileZipPath::ErrorSourceMissing));
    // The content "x" is no archive, yet the missing folder is what gets reported, so that error
    // takes precedence over the bad content.
    writeFile(dir.path() + QStringLiteral("/a.zip"), "x");
    QCOMPARE(unzip(dir.path() + QStringLiteral("/a.zip"), dir.path() + QStringLiteral("/missing")),
             int(ParlexFileZipPath::ErrorTargetFolder));
    QCOMPARE(unzip(dir.path() + QStringLiteral("/none.zip"), dir.path()),
             int(ParlexFileZipPath::ErrorSourceMissing));
}

void TestPxUtility::unsafeEntryRefused_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("parent") << QByteArray("../evil.txt");
    // One step down and two up ends a level above the target.
    QTest::newRow("deep parent") << QByteArray("a/../../evil.txt");
    QTest::newRow("absolute") << QByteArray("/tmp/evil.txt");
    // On Linux a backslash is an ordinary character in a file name, so this entry is refused only
    // if backslashes are treated as separators.
    QTest::newRow("backslash parent") << QByteArray("..\\evil.txt");
    // Here this would be a plain relative path; it is refused all the same.
    QTest::newRow("drive") << QByteArray("C:/evil.txt");
}

void TestPxUtility::unsafeEntryRefused()
{
    QFETCH(QByteArray, entry);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString archive = dir.path() + QStringLiteral("/bad.zip");
    // The harmless entry stands first, so an unpacker that checked names while writing would leave
    // good.txt behind.
    makeArchive(archive, {{"good.txt", "fine"}, {entry, "evil"}});
    // The nested target keeps a file that escaped by one level inside the temporary folder, where
    // the check below looks for it.
    const QString target = dir.path() + QStringLiteral("/inner/target");
    QVERIFY(QDir().mkpath(target));
    QCOMPARE(unzip(archive, target), int(ParlexFileZipPath::ErrorUnsafeEntry));
    // Nothing at all is written, not even the good entry.
    QVERIFY(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/inner/evil.txt")));
    // A file of this name from elsewhere is tolerated as long as it does not hold this test's
    // text.
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/evil.txt")) ||
            readFile(QStringLiteral("/tmp/evil.txt")) != "evil");
}

void TestPxUtility::linkedFolderRefused()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.path() + QStringLiteral("/target");
    const QString outside = dir.path() + QStringLiteral("/outside");
    QVERIFY(QDir().mkpath(target));
    QVERIFY(QDir().mkpath(outside));
    // The entry name "link/escaped.txt" looks ordinary. What leads out of the target is the link
    // on disk, so checking names alone would not catch it.
    QVERIFY(QFile::link(outside, target + QStringLiteral("/link")));
    // victim.txt does not exist, so the link dangles. Writing through it would create the file,
    // which the last checks rule out.
    QVERIFY(QFile::link(outside + QStringLiteral("/victim.txt"),
                        target + QStringLiteral("/file-link.txt")));
    const QString archive = dir.path() + QStringLiteral("/bad.zip");
    makeArchive(archive, {{"link/escaped.txt", "evil"}});
    QCOMPARE(unzip(archive, target), int(ParlexFileZipPath::ErrorUnsafeEntry));
    QVERIFY(!QFile::exists(outside + QStringLiteral("/escaped.txt")));

    // A file link in the target is replaced, not written through.
    makeArchive(archive, {{"file-link.txt", "new content"}});
    QCOMPARE(unzip(archive, target), 0);
    QVERIFY(!QFile::exists(outside + QStringLiteral("/victim.txt")));
    QCOMPARE(readFile(target + QStringLiteral("/file-link.txt")), QByteArray("new content"));
}

void TestPxUtility::malformedArchive_data()
{
    // The value selects the damage: 0 empties the file, -2 keeps the first half, and another
    // negative number removes that many bytes from the end. With garbage set it is ignored.
    QTest::addColumn<int>("cut");
    QTest::addColumn<bool>("garbage");
    QTest::newRow("empty file") << 0 << false;
    QTest::newRow("half") << -2 << false;
    // The end record of a zip without a comment is 22 bytes long, so losing 10 leaves it
    // incomplete.
    QTest::newRow("end record cut") << -10 << false;
    QTest::newRow("not a zip") << 0 << true;
}

void TestPxUtility::malformedArchive()
{
    QFETCH(int, cut);
    QFETCH(bool, garbage);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString good = dir.path() + QStringLiteral("/good.zip");
    QByteArray payload(200000, 'a');
    for (int i = 0; i < payload.size(); i += 3)
        payload[i] = char(i);
    makeArchive(good, {{"a.bin", payload}, {"b.txt", "text"}});
    QByteArray data = readFile(good);
    if (garbage)
        data = QByteArray(5000, '\x50');
    else if (cut == 0)
        data.clear();
    else if (cut == -2)
        data = data.left(data.size() / 2);
    else
        data.chop(-cut);
    const QString bad = dir.path() + QStringLiteral("/bad.zip");
    writeFile(bad, data);
    const QString target = dir.path() + QStringLiteral("/t");
    QVERIFY(QDir().mkpath(target));
    // The kind of damage decides the code, so the test asks just for a negative one.
    QVERIFY(unzip(bad, target) < 0);
}

void TestPxUtility::cpuPercent_data()
{
    QTest::addColumn<quint64>("busy0");
    QTest::addColumn<quint64>("total0");
    QTest::addColumn<quint64>("busy1");
    QTest::addColumn<quint64>("total1");
    QTest::addColumn<uint>("expected");
    QTest::newRow("idle") << quint64(100) << quint64(1000) << quint64(100) << quint64(2000) << 0u;
    // Busy grows by 500 while the total grows by 1000, which is 50 percent.
    QTest::newRow("half") << quint64(100) << quint64(1000) << quint64(600) << quint64(2000) << 50u;
    QTest::newRow("full") << quint64(0) << quint64(0) << quint64(400) << quint64(400) << 100u;
    // The total has not moved, so a plain division would be by zero; the answer is 0.
    QTest::newRow("no time passed") << quint64(5) << quint64(10) << quint64(5) << quint64(10) << 0u;
    // The differences would wrap to huge values in unsigned arithmetic; the answer is 0.
    QTest::newRow("counter went back")
            << quint64(500) << quint64(1000) << quint64(10) << quint64(20) << 0u;
}

void TestPxUtility::cpuPercent()
{
    QFETCH(quint64, busy0);
    QFETCH(quint64, total0);
    QFETCH(quint64, busy1);
    QFETCH(quint64, total1);
    QFETCH(uint, expected);
    QCOMPARE(System::cpuPercent(busy0, total0, busy1, total1), expected);
}

void TestPxUtility::procParsers()
{
    quint64 busy = 0, total = 0;
    // The fields add up to 1010. Without 800 idle and 50 waiting for I/O, 160 are busy. The cpu0
    // line is not counted.
    QVERIFY(System::parseCpuTimes("cpu  100 20 30 800 50 5 5 0 0 0\ncpu0 1 2 3 4\n", busy, total));
    QCOMPARE(total, quint64(1010));
    QCOMPARE(busy, quint64(160));
    QVERIFY(!System::parseCpuTimes("intr 1 2 3\n", busy, total));
    QVERIFY(!System::parseCpuTimes("cpu x y z w\n", busy, total));

    quint64 totalKb = 0, availKb = 0;
    QVERIFY(System::parseMemInfo(
            "MemTotal:  8000000 kB\nMemFree: 1000 kB\nMemAvailable: 3000000 kB\n", totalKb,
            availKb));
    QCOMPARE(totalKb, quint64(8000000));
    QCOMPARE(availKb, quint64(3000000));
    // Without a MemAvailable line the figure is put together from free, buffers and cached: 100 +
    // 50 + 250 = 400.
    QVERIFY(System::parseMemInfo(
            "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n", totalKb,
            availKb));
    QCOMPARE(availKb, quint64(400));
    QVERIFY(!System::parseMemInfo("garbage", totalKb, availKb));
}

void TestPxUtility::liveLoadFigures()
{
    System *sys = System::getInstance();
    QCOMPARE(sys, System::getInstance());
    QCOMPARE(sys->init(), 0);
    // 999 lies outside the valid range, so a call that left the variable untouched would fail the
    // check below.
    unsigned load = 999, cpus = 0;
    QVERIFY(System::getSystemCpuInfo(load, cpus, 0));
    QVERIFY(load <= 100);
    QVERIFY(cpus >= 1);
    // A reader a moment after another (20 ms) gets that figure, not one of a few ticks'
    // counts (0, 50 or 100 % whatever the load). Only a pair read close together tells.
    for (int attempt = 0; attempt < 5; ++attempt) {
        QElapsedTimer clock;
        clock.start();
        unsigned first = 999, second = 999;
        QVERIFY(System::getSystemCpuInfo(first, cpus, 0));
        QThread::msleep(20);
        QVERIFY(System::getSystemCpuInfo(second, cpus, 0));
        // The time covers both readings, so a pair stretched by a busy machine is thrown away and
        // tried again, up to five times.
        if (clock.elapsed() > 60)
            continue;
        QCOMPARE(second, first);
        break;
    }
    // With 4 as the third argument a growth of 3 is too little and one of 40 is enough. A total
    // that falls from 1000 to 900 is refused; an unsigned difference would look enormous.
    QVERIFY(!System::spansEnough(1000, 1003, 4));
    QVERIFY(System::spansEnough(1000, 1040, 4));
    QVERIFY(!System::spansEnough(1000, 900, 1));
    unsigned total = 0, inUse = 0, available = 0;
    QVERIFY(System::getSystemMemoryInfo(total, inUse, available, 0));
    QVERIFY(total > 0);
    QVERIFY(inUse <= total);
    // The sum has to match to the unit, so the three figures cannot each be rounded on their own.
    QCOMPARE(inUse + available, total);
    // A last argument of 1 makes the call fail, where 0 succeeded above.
    QVERIFY(!System::getSystemMemoryInfo(total, inUse, available, 1));
    sys->unInit();
}

void TestPxUtility::memoryPool()
{
    // The pool is static, so the test starts by setting a known block size of 131072 bytes.
    MemoryPool::config(0x20000);
    QCOMPARE(MemoryPool::blockSize(), std::size_t(0x20000));
    void *a = MemoryPool::get();
    QVERIFY(a);
    memset(a, 0x5a, 0x20000); // the whole block is usable
    MemoryPool::release(a);
    QCOMPARE(MemoryPool::freeBlockCount(), std::size_t(1));
    void *b = MemoryPool::get();
    QCOMPARE(b, a); // reused
    MemoryPool::config(0x1000);
    QCOMPARE(MemoryPool::freeBlockCount(), std::size_t(0));
    // release() is given the pointer alone, so the pool has to know a block's size by itself to
    // tell old blocks from current ones.
    MemoryPool::release(b); // a block of the old size is freed, not pooled
    QCOMPARE(MemoryPool::freeBlockCount(), std::size_t(0));
    // Releasing null is allowed and does nothing.
    MemoryPool::release(nullptr);
    MemoryPool::config(0x20000);
}

void TestPxUtility::scopedLock()
{
    Poco::Mutex mutex;
    std::atomic<int> inside {0};
    std::atomic<int> overlap {0};
    auto worker = [&] {
        for (int i = 0; i < 200; ++i) {
            ParlexMutex lock(mutex, 210);
            // A count above 1 means that both workers are inside at once. The counters are atomic
            // so that they would stay reliable even if the lock let both in.
            if (++inside > 1)
                ++overlap;
            // Runs before the lock's destructor at the end of the pass, so the count drops while
            // the mutex is still held.
            --inside;
        }
    };
    QFuture<void> f1 = QtConcurrent::run(worker);
    QFuture<void> f2 = QtConcurrent::run(worker);
    f1.waitForFinished();
    f2.waitForFinished();
    QCOMPARE(overlap.load(), 0);

    // Held longer than the patience: the waiter still gets the lock, later.
    std::atomic<bool> held {false};
    QFuture<void> holder = QtConcurrent::run([&] {
        ParlexMutex lock(mutex, 210);
        held = true;
        QThread::msleep(600);
    });
    // Without this wait the main thread could take the mutex before the holder does, and there
    // would be nothing to wait for.
    QTRY_VERIFY(held.load());
    {
        // The holder sleeps for 600 ms and the patience here is 50 ms, so the lock notes a long
        // wait and still returns with the mutex held.
        ParlexMutex lock(mutex, 50);
        QVERIFY(lock.waitedLong());
    }
    // Once the holder has finished the mutex is free, so the next lock is taken at once and
    // reports no long wait.
    holder.waitForFinished();
    ParlexMutex quick(mutex, 210);
    QVERIFY(!quick.waitedLong());
}

QTEST_GUILESS_MAIN(TestPxUtility)
#include "tst_pxutility.moc"

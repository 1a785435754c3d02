// The seed's picture cache: a drawing is made once per key and served whole afterwards, a
// changed key or a damaged entry is drawn again, several processes fill one folder at once,
// and without a folder nothing is cached.
#include "platform/server/store/SeedPictureCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Pictures of a key: a few files of sizes and bytes that follow from the key alone.
QVector<QByteArray> seedPicturesOf(const QByteArray &key)
{
    QRandomGenerator gen(qHash(key));
    QVector<QByteArray> out;
    for (int n = 0; n < 2; ++n) {
        QByteArray bytes(int(gen.bounded(1000, 300000)), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(gen.generate());
        out << bytes;
    }
    return out;
}

QByteArray seedReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

bool seedWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

constexpr int kSeedChildKeys = 40;

// This test's program run again as a child that fills a cache folder (a program of an area's
// tests runs the test its first argument names).
QStringList seedChildArguments(const QString &cacheFolder, const QString &outFolder)
{
    QStringList args {QStringLiteral("--fill"), cacheFolder, outFolder};
    if (QFileInfo(QCoreApplication::applicationFilePath()).fileName() !=
        QLatin1String("tst_seedpictures"))
        args.prepend(QStringLiteral("tst_seedpictures"));
    return args;
}

// A child process: writes every key's pictures through the cache folder and checks them.
int seedFillChild(const QString &cacheFolder, const QString &outFolder)
{
    const SeedPictureCache cache(cacheFolder);
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < kSeedChildKeys; ++k) {
            const QByteArray key = "key " + QByteArray::number(k);
            const QStringList paths {QDir(outFolder).filePath(QStringLiteral("%1a").arg(k)),
                                     QDir(outFolder).filePath(QStringLiteral("%1b").arg(k))};
            const bool ok = cache.write(key, paths, [&key](QVector<QByteArray> &out) {
                out = seedPicturesOf(key);
                return true;
            });
            const QVector<QByteArray> expected = seedPicturesOf(key);
            if (!ok || seedReadFile(paths.at(0)) != expected.at(0) ||
                seedReadFile(paths.at(1)) != expected.at(1))
                return 1;
        }
    return 0;
}

} // namespace

class TestSeedPictures : public QObject
{
    Q_OBJECT
private slots:
    void withoutAFolderEveryPictureIsDrawn();
    void drawnOnceThenServed();
    void damagedEntriesAreDrawnAgain_data();
    void damagedEntriesAreDrawnAgain();
    void processesFillOneFolderAtOnce();
};

void TestSeedPictures::withoutAFolderEveryPictureIsDrawn()
{
    QTemporaryDir out;
    const SeedPictureCache cache;
    QVERIFY(!cache.isOn());
    QVERIFY(cache.entryPath("k").isEmpty());
    int draws = 0;
    const QString path = out.filePath(QStringLiteral("p.jpg"));
    for (int i = 0; i < 2; ++i)
        QVERIFY(cache.write("k", {path}, [&draws](QVector<QByteArray> &files) {
            ++draws;
            files = {QByteArray("drawn")};
            return true;
        }));
    QCOMPARE(draws, 2);
    QCOMPARE(seedReadFile(path), QByteArray("drawn"));
    QCOMPARE(QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList {QStringLiteral("p.jpg")});
    // A failed drawing writes nothing and says so.
    QVERIFY(!cache.write("k", {out.filePath(QStringLiteral("q.jpg"))},
                         [](QVector<QByteArray> &) { return false; }));
    QVERIFY(!QFile::exists(out.filePath(QStringLiteral("q.jpg"))));
}

void TestSeedPictures::drawnOnceThenServed()
{
    QTemporaryDir folder;
    QTemporaryDir out;
    const SeedPictureCache cache(folder.filePath(QStringLiteral("cache")));
    QVERIFY(cache.isOn());
    QHash<QByteArray, int> draws;
    const auto write = [&](const QByteArray &key, const QString &name) {
        const QStringList paths {out.filePath(name + QStringLiteral(".scene")),
                                 out.filePath(name + QStringLiteral(".crop"))};
        const bool ok = cache.write(key, paths, [&](QVector<QByteArray> &files) {
            ++draws[key];
            files = seedPicturesOf(key);
            return true;
        });
        return ok && seedReadFile(paths.at(0)) == seedPicturesOf(key).at(0) &&
                seedReadFile(paths.at(1)) == seedPicturesOf(key).at(1);
    };
    const int hits = SeedPictureCache::hits();
    QVERIFY(write("plates 1\n7\nAB123", QStringLiteral("a")));
    QVERIFY(QFile::exists(cache.entryPath("plates 1\n7\nAB123")));
    QVERIFY(write("plates 1\n7\nAB123", QStringLiteral("b")));
    QVERIFY(write("plates 1\n7\nAB123", QStringLiteral("a"))); // over the file it wrote
    QCOMPARE(draws.value("plates 1\n7\nAB123"), 1);
    QCOMPARE(SeedPictureCache::hits() - hits, 2);
    // Any change of the key (another argument, another drawing version) is another picture.
    QVERIFY(write("plates 1\n8\nAB123", QStringLiteral("c")));
    QVERIFY(write("plates 2\n7\nAB123", QStringLiteral("d")));
    QCOMPARE(draws.value("plates 1\n8\nAB123"), 1);
    QCOMPARE(draws.value("plates 2\n7\nAB123"), 1);
    // Asked for another number of files, the entry is no answer.
    int draws3 = 0;
    QVERIFY(cache.write("plates 1\n7\nAB123", {out.filePath(QStringLiteral("one"))},
                        [&draws3](QVector<QByteArray> &files) {
                            ++draws3;
                            files = {QByteArray("one")};
                            return true;
                        }));
    QCOMPARE(draws3, 1);
    QCOMPARE(seedReadFile(out.filePath(QStringLiteral("one"))), QByteArray("one"));
    // The entries of this process's code lie in a folder of their own.
    QCOMPARE(QDir(folder.filePath(QStringLiteral("cache")))
                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                     .size(),
             1);
}

void TestSeedPictures::damagedEntriesAreDrawnAgain_data()
{
    QTest::addColumn<int>("cut"); // bytes kept of the entry, -1 all
    QTest::addColumn<int>("flip"); // byte inverted, -1 none
    QTest::newRow("empty") << 0 << -1;
    QTest::newRow("only its checksum's size") << 32 << -1;
    QTest::newRow("cut short") << 5000 << -1;
    QTest::newRow("last byte missing") << -2 << -1;
    QTest::newRow("a byte of a picture changed") << -1 << 9000;
    QTest::newRow("its header changed") << -1 << 2;
    QTest::newRow("its checksum changed") << -1 << -2;
}

void TestSeedPictures::damagedEntriesAreDrawnAgain()
{
    QFETCH(int, cut);
    QFETCH(int, flip);
    QTemporaryDir folder;
    QTemporaryDir out;
    const SeedPictureCache cache(folder.path());
    const QByteArray key("scene 3");
    int draws = 0;
    const QStringList paths {out.filePath(QStringLiteral("s")), out.filePath(QStringLiteral("c"))};
    const auto write = [&] {
        return cache.write(key, paths, [&](QVector<QByteArray> &files) {
            ++draws;
            files = seedPicturesOf(key);
            return true;
        });
    };
    QVERIFY(write());
    QByteArray entry = seedReadFile(cache.entryPath(key));
    QVERIFY(entry.size() > 10000);
    if (cut == -2)
        entry.chop(1);
    else if (cut >= 0)
        entry.truncate(cut);
    if (flip != -1) {
        const int at = flip >= 0 ? flip : entry.size() + flip;
        entry[at] = char(~entry.at(at));
    }
    QVERIFY(seedWriteFile(cache.entryPath(key), entry));
    QVERIFY(QFile::remove(paths.at(0)));
    QVERIFY(write());
    QCOMPARE(draws, 2);
    QCOMPARE(seedReadFile(paths.at(0)), seedPicturesOf(key).at(0));
    QCOMPARE(seedReadFile(paths.at(1)), seedPicturesOf(key).at(1));
    // Drawn again, the entry is whole again and served.
    QVERIFY(write());
    QCOMPARE(draws, 2);
}

void TestSeedPictures::processesFillOneFolderAtOnce()
{
    QTemporaryDir folder;
    std::vector<std::unique_ptr<QProcess>> children;
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    for (int i = 0; i < 4; ++i) {
        dirs.emplace_back(new QTemporaryDir);
        children.emplace_back(new QProcess);
        children.back()->setProcessChannelMode(QProcess::ForwardedChannels);
        children.back()->start(QCoreApplication::applicationFilePath(),
                               seedChildArguments(folder.path(), dirs.back()->path()));
    }
    for (const auto &child : children) {
        QVERIFY(child->waitForFinished(120000));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QCOMPARE(child->exitCode(), 0);
    }
    // Every key's entry is whole and nothing half written is left behind.
    const QStringList folders = QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 1);
    const QDir entries(folder.filePath(folders.first()));
    QCOMPARE(entries.entryList(QDir::Files | QDir::Hidden).size(), kSeedChildKeys);
    QCOMPARE(entries.entryList({QStringLiteral("*.pic")}, QDir::Files).size(), kSeedChildKeys);
    // A process of the same code is served what they stored.
    QProcess again;
    QTemporaryDir out;
    again.start(QCoreApplication::applicationFilePath(),
                seedChildArguments(folder.path(), out.path()));
    QVERIFY(again.waitForFinished(120000));
    QCOMPARE(again.exitCode(), 0);
    QCOMPARE(entries.entryList(QDir::Files | QDir::Hidden).size(), kSeedChildKeys);
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--fill") == 0) {
        QCoreApplication app(argc, argv);
        return seedFillChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    TestSeedPictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_seedpictures.moc"

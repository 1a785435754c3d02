// Offline tile packages: the layout is looked at before anything is written (with or without
// the source folder), a package holding an escaping entry ("..", absolute) or no tiles at all
// is refused whole with the cache left as it was, a damaged archive too, and a good one lands
// in the cache's layout replacing older tiles. The zip worker takes paths of any length with
// "/" or "\" (no fixed buffer).

#include "ZipMaker.h"
#include "gis/files/TilePackage.h"

#include "widgets/helpers/ZipAndUnzip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using ZipEntries = QVector<QPair<QString, QByteArray>>;

// Paths come back relative to root and sorted, because the iterator promises no order and the
// lists are compared whole. QDir::Hidden matters when the root is the temporary folder: the cache
// there has a name starting with a dot, and without the flag its tiles would be missing on Unix.
// Empty folders don't show up, as just files are listed.
QStringList filesUnder(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace

class TestGisTilePackage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // another row's files.
    void init();

    void layouts_data();
    void layouts();
    void goodPackageLandsInTheCache();
    void refusedPackagesWriteNothing_data();
    void refusedPackagesWriteNothing();
    void zipWorkerTakesLongBackslashPaths();

private:
    // Replacing the pointer in init() deletes the previous folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Just a path: init() doesn't create the folder, so a test that needs older tiles makes it
    // first.
    QString m_cache;
};

void TestGisTilePackage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_cache = m_dir->filePath(QStringLiteral(".MapGraphicsCache"));
}

void TestGisTilePackage::layouts_data()
{
    // The layout travels as an int, so the enum needs no metatype registration to be a test
    // column.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("layout");
    QTest::newRow("with the source folder")
            << QStringList {"OpenStreetMapTiles/3/1/2.png", "OpenStreetMapTiles/3/1/3.png"}
            << int(TilePackage::WithSourceFolder);
    QTest::newRow("the folder's content")
            << QStringList {"3/1/2.png", "4/2/5.png"} << int(TilePackage::SourceFolderContent);
    // "photos/a.png" is a PNG below a folder, yet its path lacks the numeric zoom/x/y form, so the
    // extension alone must not make it a tile.
    QTest::newRow("no tiles") << QStringList {"readme.txt", "photos/a.png"}
                              << int(TilePackage::Invalid);
}

void TestGisTilePackage::layouts()
{
    QFETCH(QStringList, names);
    QFETCH(int, layout);
    QVector<QPair<QString, QByteArray>> entries;
    for (const QString &n : names)
        entries << qMakePair(n, zip_maker::tile(Qt::red));
    const QString zip = m_dir->filePath(QStringLiteral("p.zip"));
    QVERIFY(zip_maker::write(zip, entries));
    QString error;
    QCOMPARE(int(TilePackage::inspect(zip, &error)), layout);
    // The error text must be empty exactly when the layout is usable: set for "no tiles", empty
    // for the two good rows.
    QCOMPARE(error.isEmpty(), layout != int(TilePackage::Invalid));
}

void TestGisTilePackage::goodPackageLandsInTheCache()
{
    // An older copy of one tile is replaced.
    QVERIFY(QDir().mkpath(m_cache + QStringLiteral("/OpenStreetMapTiles/3/1")));
    // The three bytes "old" are no image, so the colour check further down can pass only if the
    // file was really replaced.
    QFile old(m_cache + QStringLiteral("/OpenStreetMapTiles/3/1/2.png"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const QString zip = m_dir->filePath(QStringLiteral("tiles.zip"));
    QVERIFY(zip_maker::write(zip,
                             {{"OpenStreetMapTiles/3/1/2.png", zip_maker::tile(Qt::green)},
                              {"OpenStreetMapTiles/4/2/5.png", zip_maker::tile(Qt::blue)}}));
    QString error;
    // The third argument demands the source folder inside the package; this package has it.
    QVERIFY2(TilePackage::install(zip, m_cache, true, &error), qPrintable(error));
    // The whole listing is compared, so a stray file left in the cache by the installation would
    // fail here too.
    QCOMPARE(filesUnder(m_cache),
             QStringList({"OpenStreetMapTiles/3/1/2.png", "OpenStreetMapTiles/4/2/5.png"}));
    QCOMPARE(QImage(m_cache + QStringLiteral("/OpenStreetMapTiles/3/1/2.png")).pixelColor(5, 5),
             QColor(Qt::green));
    // The folder's content alone goes under the source folder.
    const QString bare = m_dir->filePath(QStringLiteral("bare.zip"));
    QVERIFY(zip_maker::write(bare, {{"5/7/9.png", zip_maker::tile(Qt::yellow)}}));
    // With the demand dropped, "5/7/9.png" is accepted and gets the source folder put in front.
    // The same kind of package is refused in the test below, where the flag is true.
    QVERIFY(TilePackage::install(bare, m_cache, false, &error));
    QVERIFY(QFile::exists(m_cache + QStringLiteral("/OpenStreetMapTiles/5/7/9.png")));
}

void TestGisTilePackage::refusedPackagesWriteNothing_data()
{
    QTest::addColumn<ZipEntries>("entries");
    QTest::addColumn<bool>("requireFolder");
    const QByteArray png = zip_maker::tile(Qt::red);
    // The good tile stands before the bad entry here and in the next two rows. An installer that
    // checked entries while unpacking would have written 2.png by the time it met the bad one.
    // Seen from the cache, the two ".." steps lead to evil.png beside it, in the temporary folder.
    QTest::newRow("an entry climbing out")
            << ZipEntries {{"OpenStreetMapTiles/3/1/2.png", png},
                           {"OpenStreetMapTiles/../../evil.png", png}}
            << true;
    QTest::newRow("an entry with backslashes climbing out")
            << ZipEntries {{"OpenStreetMapTiles/3/1/2.png", png},
                           {"OpenStreetMapTiles\\..\\..\\evil.png", png}}
            << true;
    QTest::newRow("an absolute entry")
            << ZipEntries {{"OpenStreetMapTiles/3/1/2.png", png}, {"/tmp/evil.png", png}} << true;
    // These names would do without the flag, so the refusal comes from the missing folder alone.
    QTest::newRow("no source folder where one is needed")
            << ZipEntries {{"3/1/2.png", png}} << true;
    // The folder isn't demanded here, so the refusal can only come from the lack of tiles.
    QTest::newRow("no tiles") << ZipEntries {{"readme.txt", "hi"}} << false;
}

void TestGisTilePackage::refusedPackagesWriteNothing()
{
    QFETCH(ZipEntries, entries);
    QFETCH(bool, requireFolder);
    // A tile that none of the packages contains: it must outlive the refusal.
    QVERIFY(QDir().mkpath(m_cache + QStringLiteral("/OpenStreetMapTiles/1/0")));
    QFile kept(m_cache + QStringLiteral("/OpenStreetMapTiles/1/0/0.png"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();
    // Taken after the kept tile is written and before the zip exists, over the whole temporary
    // folder and not just the cache, so that a file landing next to the cache is noticed as well.
    // The zip itself is taken out of the second listing for the same reason.
    const QStringList before = filesUnder(m_dir->path());
    const QString zip = m_dir->filePath(QStringLiteral("bad.zip"));
    QVERIFY(zip_maker::write(zip, entries));
    QString error;
    QVERIFY(!TilePackage::install(zip, m_cache, requireFolder, &error));
    QVERIFY(!error.isEmpty());
    QStringList after = filesUnder(m_dir->path());
    after.removeAll(QStringLiteral("bad.zip"));
    QStringList expected = before;
    QCOMPARE(after, expected);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("evil.png"))));
    // This place lies outside the temporary folder and may hold a file from elsewhere, so one last
    // modified more than 60 s ago is tolerated.
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/evil.png")) ||
            QFileInfo(QStringLiteral("/tmp/evil.png"))
                            .lastModified()
                            .secsTo(QDateTime::currentDateTime()) > 60);
}

void TestGisTilePackage::zipWorkerTakesLongBackslashPaths()
{
    // A target folder with a path far beyond 300 characters, given with backslashes.
    QString deep = m_dir->path();
    // Ten parts of 28 characters and two of 29 add 338, so the limit is passed however short the
    // temporary folder's own path is.
    for (int i = 0; i < 12; ++i)
        deep += QStringLiteral("/a-rather-long-folder-name-%1").arg(i);
    QVERIFY(deep.size() > 300);
    QVERIFY(QDir().mkpath(deep));
    const QString zip = m_dir->filePath(QStringLiteral("tiles.zip"));
    QVERIFY(zip_maker::write(zip, {{"3/1/2.png", zip_maker::tile(Qt::red)}}));
    ZipAndUnzip worker;
    // The replacement works on copies: zip and deep keep their forward slashes for the check at
    // the end.
    worker.setPath(QString(zip).replace(QLatin1Char('/'), QLatin1Char('\\')),
                   QString(deep).replace(QLatin1Char('/'), QLatin1Char('\\')));
    QSignalSpy finished(&worker, &ZipAndUnzip::signalFinished);
    QVERIFY(worker.unzipFileToDirectory());
    // The signal is already counted when the call returns, without an event loop, so the worker
    // has to emit it before returning.
    QCOMPARE(finished.count(), 1);
    QVERIFY(finished.first().at(0).toBool());
    QVERIFY(QFile::exists(deep + QStringLiteral("/3/1/2.png")));
}

QTEST_MAIN(TestGisTilePackage)
#include "tst_gis_tilepackage.moc"

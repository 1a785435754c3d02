// The tile source base: cache ids, the finished-tile store (100 tiles, taken once), the memory
// and disk caches with their expiry table (round trip, an expired disk tile deleted, a tile
// without entry never stale, an unreadable table read as empty), caching mode 0, requests from
// another thread, and a save of the table while the source's thread writes it.

#include "gis/tiles/MapTileSource.h"

#include <atomic>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// A source whose fetch makes a tile of a colour derived from the key and counts the fetches.
class CountingTileSource : public MapTileSource
{
public:
    QPointF lonLatToScene(const QPointF &p, quint8) const override { return p; }
    QPointF sceneToLonLat(const QPointF &p, quint8) const override { return p; }
    quint64 tileCountAt(quint8 z) const override { return quint64(1) << (2 * z); }
    quint16 tileSide() const override { return 16; }
    quint8 lowestZoom(QPointF) const override { return 0; }
    quint8 highestZoom(QPointF) const override { return 18; }
    QString sourceName() const override { return QStringLiteral("CountingTiles"); }
    QString fileExtension() const override { return QStringLiteral("png"); }

    // Gives neighbouring tiles different colours, so a mixed-up key shows in the pixels. Tile (5,
    // 3) at zoom 4 becomes 5 * 37 = 185, 3 * 59 = 177, 4 * 11 = 44. The remainder keeps each part
    // within 0 to 255, which QColor requires.
    static QColor colourOf(quint32 x, quint32 y, quint8 z)
    {
        return QColor(int(x * 37 % 256), int(y * 59 % 256), int(z * 11 % 256));
    }

    // Atomic because fetchTile() runs in the source's thread, which in some tests is not the one
    // that runs the test.
    std::atomic<int> fetches {0};
    QDateTime expiry; // what fetched tiles expire at (null: 30 days)

    // Test access to the protected operations.
    void deliver(quint32 x, quint32 y, quint8 z, const QDateTime &at)
    {
        auto image = std::make_unique<QImage>(16, 16, QImage::Format_RGB32);
        image->fill(colourOf(x, y, z));
        deliverTile(x, y, z, std::move(image), at);
    }
    QDateTime expiryOf(const QString &id) { return getTileExpirationTime(id); }

protected:
    // The tile is delivered before this returns, unlike a network source that answers later.
    // Counting here shows whether a request was answered from a cache or had to be fetched.
    void fetchTile(quint32 x, quint32 y, quint8 z) override
    {
        ++fetches;
        deliver(x, y, z, expiry);
    }
};

QColor pixelOf(const QImage *image)
{
    return image ? image->pixelColor(1, 1) : QColor();
}

// Writes the table in the form the source reads, a QHash streamed with QDataStream, and creates
// the folder first because QFile does not. QVERIFY leaves only this helper when it fails, and it
// needs a function that returns void.
void writeExpiryTable(const QString &path, const QHash<QString, QDateTime> &table)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out << table;
}

// Puts a tile on disk as if an earlier run had cached it, without an entry in the expiry table.
// QImage::save() creates no folders, so this counts on cacheFileFor() to have made them.
void writeTileFile(CountingTileSource &source, quint32 x, quint32 y, quint8 z, QColor colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(source.cacheFileFor(x, y, z), "PNG"));
}

} // namespace

class TestGisTileSource : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cacheIdsParse_data();
    void cacheIdsParse();
    void finishedTileIsTakenOnce();
    void storeKeepsTheNewestHundred();
    void memoryCacheAnswersWithoutFetching();
    void expiryTableRoundTrip();
    void expiredDiskTileIsDeletedAndFetched();
    void tileWithoutExpiryIsNeverStale();
    void unreadableExpiryFileReadsAsEmpty();
    void cachingOffAlwaysFetchesAndTouchesNoDisk();
    void requestsFromAnotherThread();
    void saveWhileTheSourceThreadWrites();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Each test gets an empty cache root, set before its source is made, so neither tiles nor expiry
// tables pass from one test to the next.
void TestGisTileSource::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    MapTileSource::setCacheRoot(m_dir->filePath(QStringLiteral(".MapGraphicsCache")));
}

void TestGisTileSource::cleanup()
{
    MapTileSource::setCacheRoot(QString());
    m_dir.reset();
}

void TestGisTileSource::cacheIdsParse_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("x");
    QTest::addColumn<uint>("y");
    QTest::addColumn<uint>("z");
    QTest::newRow("plain") << "5,3,4" << true << 5u << 3u << 4u;
    // 4294967295 is 2^32 - 1, the largest column the type can hold. Parsing does not check whether
    // the zoom really has such a column.
    QTest::newRow("large column") << "4294967295,0,18" << true << 4294967295u << 0u << 18u;
    QTest::newRow("two parts") << "1,2" << false << 0u << 0u << 0u;
    QTest::newRow("four parts") << "1,2,3,4" << false << 0u << 0u << 0u;
    QTest::newRow("not numbers") << "a,b,c" << false << 0u << 0u << 0u;
    QTest::newRow("negative") << "-1,2,3" << false << 0u << 0u << 0u;
    // 300 does not fit the eight bits of a zoom. Cut down to a byte it would become 300 - 256 =
    // 44, so the id must be rejected and not shortened.
    QTest::newRow("zoom beyond a byte") << "1,2,300" << false << 0u << 0u << 0u;
    QTest::newRow("empty") << "" << false << 0u << 0u << 0u;
}

void TestGisTileSource::cacheIdsParse()
{
    QFETCH(QString, id);
    QFETCH(bool, ok);
    QFETCH(uint, x);
    QFETCH(uint, y);
    QFETCH(uint, z);
    quint32 px = 0;
    quint32 py = 0;
    quint8 pz = 0;
    // Only an id without exactly three parts is reported with a warning. One with three bad parts,
    // such as "-1,2,3", is refused silently, and expecting a warning there would fail the test.
    if (id.split(',').size() != 3)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Bad cacheID")));
    QCOMPARE(MapTileSource::parseCacheId(id, px, py, pz), ok);
    if (!ok)
        return;
    QCOMPARE(uint(px), x);
    QCOMPARE(uint(py), y);
    QCOMPARE(uint(pz), z);
    QCOMPARE(MapTileSource::makeCacheId(px, py, pz), id);
}

void TestGisTileSource::finishedTileIsTakenOnce()
{
    CountingTileSource source;
    source.setCachingMode(MapTileSource::CachingOff);
    QSignalSpy retrieved(&source, &MapTileSource::tileRetrieved);
    source.queueTileRequest(5, 3, 4);
    source.queueTileRequest(5, 3, 4);
    // With caching off both requests are fetched and both are announced. The store keeps one tile
    // per key, though, so the second delivery replaces the first and a single take empties it.
    QTRY_COMPARE(retrieved.count(), 2);
    std::unique_ptr<QImage> first = source.getFinishedTile(5, 3, 4);
    QVERIFY(first);
    QCOMPARE(pixelOf(first.get()), CountingTileSource::colourOf(5, 3, 4));
    QTest::ignoreMessage(QtWarningMsg, "getFinishedTile() called, but the tile is not present");
    QVERIFY(!source.getFinishedTile(5, 3, 4));
}

void TestGisTileSource::storeKeepsTheNewestHundred()
{
    CountingTileSource source;
    source.setCachingMode(MapTileSource::CachingOff);
    QSignalSpy retrieved(&source, &MapTileSource::tileRetrieved);
    // 101 tiles are one more than the store holds, and none is taken before all have arrived, so
    // exactly one has to give way.
    for (quint32 x = 0; x < 101; ++x)
        source.queueTileRequest(x, 0, 10);
    QTRY_COMPARE(retrieved.count(), 101);
    QTest::ignoreMessage(QtWarningMsg, "getFinishedTile() called, but the tile is not present");
    QVERIFY(!source.getFinishedTile(0, 0, 10)); // the least recently used was dropped
    // Tiles 1 to 100 must all still be there, which shows that only the oldest was dropped and not
    // a larger batch.
    for (quint32 x = 1; x < 101; ++x)
        QVERIFY2(source.getFinishedTile(x, 0, 10), qPrintable(QString::number(x)));
}

void TestGisTileSource::memoryCacheAnswersWithoutFetching()
{
    CountingTileSource source;
    QSignalSpy retrieved(&source, &MapTileSource::tileRetrieved);
    source.queueTileRequest(7, 8, 9);
    QTRY_COMPARE(retrieved.count(), 1);
    // Taking the tile also removes it from the finished-tile store, so that store cannot supply
    // the second answer.
    QVERIFY(source.getFinishedTile(7, 8, 9));
    // The disk copy goes away: a second answer can only come from memory.
    QVERIFY(QFile::remove(source.cacheFileFor(7, 8, 9)));
    source.queueTileRequest(7, 8, 9);
    QTRY_COMPARE(retrieved.count(), 2);
    // Still one fetch after two answers: the second request never reached fetchTile().
    QCOMPARE(source.fetches.load(), 1);
    QCOMPARE(pixelOf(source.getFinishedTile(7, 8, 9).get()), CountingTileSource::colourOf(7, 8, 9));
}

void TestGisTileSource::expiryTableRoundTrip()
{
    const QDateTime at = QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9), Qt::UTC);
    QString file;
    {
        CountingTileSource source;
        source.expiry = at;
        QSignalSpy retrieved(&source, &MapTileSource::tileRetrieved);
        source.queueTileRequest(1, 2, 3);
        QTRY_COMPARE(retrieved.count(), 1);
        // The table is saved explicitly, so the test does not depend on what the destructor
        // writes.
        source.saveExpiryTable();
        file = source.expiryFilePath();
    }
    QVERIFY(file.endsWith(QLatin1String("/CountingTiles/0/0/cacheExpirations.db")));
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QDataStream in(&raw);
    QHash<QString, QDateTime> table;
    in >> table;
    // A failed read could also leave a table behind, so the stream's status is checked before its
    // content is.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(table.value(QStringLiteral("1,2,3")), at);
    // A second source has seen no tile yet, so the expiry it reports can only come from the file.
    CountingTileSource again;
    QCOMPARE(again.expiryOf(QStringLiteral("1,2,3")), at);
}

void TestGisTileSource::expiredDiskTileIsDeletedAndFetched()
{
    CountingTileSource source;
    const QString tile = source.cacheFileFor(4, 5, 6);
    // Black stands for the outdated picture. The fetched tile (4, 5) at zoom 6 has the colour 148,
    // 295 - 256 = 39, 66, so the two cannot be confused.
    writeTileFile(source, 4, 5, 6, Qt::black);
    // The source already exists when the table is written. The test therefore counts on the table
    // being read when first needed and not in the constructor.
    writeExpiryTable(source.expiryFilePath(),
                     {{QStringLiteral("4,5,6"), QDateTime::currentDateTimeUtc().addSecs(-60)}});
    QSignalSpy retrieved(&source, &MapTileSource::tileRetrieved);
    source.queueTileRequest(4, 5, 6);
    QTRY_COMPARE(retrieved.count(), 1);
    QCOMPARE(source.fetches.load(), 1);
    QCOMPARE(pixelOf(source.getFinishedTile(4, 5, 6).get()), CountingTileSource::colourOf(4, 5, 6));
    // The fresh tile was written again, with a fresh expiry.
    QVERIFY(QFile::exists(tile));
    // The test leaves the source's expiry null, so the new entry lies 30 days ahead. Comparing
    // with 29 days leaves room for the time since the fetch.
    QVERIFY(source.expiryOf(QStringLiteral("4,5,6")) > QDateTime::currentDateTimeUtc().addDays(29));
}

void TestGisTileSource::tileWithoutExpiryIsNeverStale()
{
    CountingTileSource source;
    writeTileFile(source, 9, 9, 9, QColor(10, 20, 30));
    QSignalSpy retrieved(&source, &MapTileSource::tileRetrieved);
    // The first round finds the tile on disk, the second after it has already been loaded once. In
    // neither may a missing entry be taken for an expired one.
    for (int round = 1; round <= 2; ++round) {
        source.queueTileRequest(9, 9, 9);
        QTRY_COMPARE(retrieved.count(), round);
        QCOMPARE(pixelOf(source.getFinishedTile(9, 9, 9).get()), QColor(10, 20, 30));
    }
    QCOMPARE(source.fetches.load(), 0);
    QVERIFY(QFile::exists(source.cacheFileFor(9, 9, 9)));
}

void TestGisTileSource::unreadableExpiryFileReadsAsEmpty()
{
    CountingTileSource source;
    // Asking for the path also has to create the folder, as opening the file for writing below
    // would fail without it.
    const QString path = source.expiryFilePath();
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("\xff\xff\xff\x7f garbage that is no table");
    junk.close();
    writeTileFile(source, 2, 2, 2, QColor(1, 2, 3));
    QSignalSpy retrieved(&source, &MapTileSource::tileRetrieved);
    source.queueTileRequest(2, 2, 2);
    QTRY_COMPARE(retrieved.count(), 1);
    QCOMPARE(source.fetches.load(), 0); // unknown expiry: served from disk
    // Saving replaces the junk with a valid table. It is empty because the only tile came from
    // disk and had no expiry to record.
    source.saveExpiryTable();
    QFile reread(path);
    QVERIFY(reread.open(QIODevice::ReadOnly));
    QDataStream in(&reread);
    QHash<QString, QDateTime> table;
    in >> table;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(table.isEmpty());
}

void TestGisTileSource::cachingOffAlwaysFetchesAndTouchesNoDisk()
{
    CountingTileSource source;
    source.setCachingMode(MapTileSource::CachingOff);
    QSignalSpy retrieved(&source, &MapTileSource::tileRetrieved);
    // Three requests for one key must give three fetches, as there is no cache to answer the later
    // ones.
    for (int i = 0; i < 3; ++i)
        source.queueTileRequest(1, 1, 1);
    QTRY_COMPARE(retrieved.count(), 3);
    QCOMPARE(source.fetches.load(), 3);
    source.saveExpiryTable();
    // Even an explicit save must write nothing in this mode. sourceFolder() only names the folder,
    // otherwise this very check would create it.
    QVERIFY(!QDir(source.sourceFolder()).exists());
}

void TestGisTileSource::requestsFromAnotherThread()
{
    QThread thread;
    thread.start();
    auto *source = new CountingTileSource;
    source->moveToThread(&thread);
    QSignalSpy retrieved(source, &MapTileSource::tileRetrieved);
    // The requests are plain calls from the test's thread, and the source has to pass the work to
    // its own. 20 tiles stay well below the store's 100, so none is dropped before it is taken.
    for (quint32 y = 0; y < 20; ++y)
        source->queueTileRequest(3, y, 12);
    QTRY_COMPARE(retrieved.count(), 20);
    for (const QList<QVariant> &args : qAsConst(retrieved)) {
        const quint32 y = args.at(1).toUInt();
        // The tile is taken in the test's thread while the source lives in the other, so the
        // finished-tile store is used from both sides.
        std::unique_ptr<QImage> tile = source->getFinishedTile(3, y, 12);
        QVERIFY(tile);
        QCOMPARE(pixelOf(tile.get()), CountingTileSource::colourOf(3, y, 12));
    }
    QCOMPARE(source->thread(), &thread);
    // A QObject has to be deleted in the thread it lives in. The call blocks until that is done,
    // and only then is the event loop told to stop.
    QMetaObject::invokeMethod(
            source, [source] { delete source; }, Qt::BlockingQueuedConnection);
    thread.quit();
    QVERIFY(thread.wait(5000));
}

void TestGisTileSource::saveWhileTheSourceThreadWrites()
{
    QThread thread;
    thread.start();
    auto *source = new CountingTileSource;
    source->moveToThread(&thread);
    QSignalSpy retrieved(source, &MapTileSource::tileRetrieved);
    // Enough tiles for many saves to fall between two new entries. It is more than the
    // finished-tile store holds, which does not matter here because only the expiry table is
    // examined.
    const int tiles = 300;
    for (quint32 x = 0; x < quint32(tiles); ++x)
        source->queueTileRequest(x, 1, 14);
    // The GUI thread saves over and over while the source's thread adds entries.
    while (retrieved.count() < tiles) {
        source->saveExpiryTable();
        // Keeps this thread's own events moving while the loop waits for the last tile.
        QCoreApplication::processEvents();
    }
    // The last save in the loop may have run before the final entries were added, so one more is
    // needed once all tiles are in.
    source->saveExpiryTable();
    QFile file(source->expiryFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDataStream in(&file);
    QHash<QString, QDateTime> table;
    in >> table;
    QCOMPARE(in.status(), QDataStream::Ok);
    // The 300 columns give 300 different keys. An entry lost between a save and a simultaneous
    // write would make the count fall short, and a half-written file would already fail the status
    // check above.
    QCOMPARE(table.size(), tiles);
    QMetaObject::invokeMethod(
            source, [source] { delete source; }, Qt::BlockingQueuedConnection);
    thread.quit();
    QVERIFY(thread.wait(5000));
}

QTEST_MAIN(TestGisTileSource)
#include "tst_gis_tilesource.moc"

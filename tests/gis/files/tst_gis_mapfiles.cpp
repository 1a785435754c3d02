// The offline package after login and the map pictures: no package starts no thread and
// touches nothing; an installed package is deleted, or stamped as installed when it cannot be
// deleted so that the next login leaves it alone; a failed one stays for the next login; the
// download poll is silent while running, reports the end once, and a failure with the
// manager's code; and a map picture comes from the platform into the maps folder. The demo's
// package, written by platformd, is unpacked like any other and gives the packaged tiles.

#include "ZipMaker.h"
#include "gis/files/MapAutoTaskThread.h"
#include "gis/files/MapUtil.h"

#include "platform/server/store/seed/MapSeed.h"
#include "platform/server/tiles/TilePackageWriter.h"
#include "platform/server/tiles/TileRenderer.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Dirs
{
    QTemporaryDir root;
    QString program() const { return root.filePath(QStringLiteral("program")); }
    QString data() const { return root.filePath(QStringLiteral("data")); }
    QString cache() const { return root.filePath(QStringLiteral("data/.MapGraphicsCache")); }
    Dirs()
    {
        QDir().mkpath(program());
        QDir().mkpath(data());
    }
};

bool writePackage(const QString &path, bool good)
{
    if (good)
        return zip_maker::write(path, {{"3/1/2.png", zip_maker::tile(Qt::red)}});
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("PK\x03\x04 truncated") > 0;
}

} // namespace

class TestGisMapFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    void noPackageStartsNothing();
    void installedPackageIsDeleted_data();
    void installedPackageIsDeleted();
    void undeletablePackageIsStamped();
    void failedPackageStays();
    void demoPackageGivesThePackagedTiles();
    void demoPackageWriteFailureLeavesNoFile();
    void downloadPoll_data();
    void downloadPoll();
    void refusedDownloadEmitsNothing();
    void serverMapNamesStayInTheMapsFolder();
    void mapPictureFromThePlatform();
};

void TestGisMapFiles::noPackageStartsNothing()
{
    Dirs d;
    MapAutoTaskThread task(nullptr, d.program(), d.data(), d.cache());
    task.startUnzip();
    QVERIFY(!task.wasStarted());
    QVERIFY(!task.isRunning());
    QVERIFY(!QDir(d.cache()).exists());
}

void TestGisMapFiles::installedPackageIsDeleted_data()
{
    QTest::addColumn<bool>("besideTheProgram");
    QTest::newRow("beside the program") << true;
    QTest::newRow("in the data folder") << false;
}

void TestGisMapFiles::installedPackageIsDeleted()
{
    QFETCH(bool, besideTheProgram);
    Dirs d;
    const QString package = QDir(besideTheProgram ? d.program() : d.data())
                                    .filePath(QStringLiteral("gismapdata.zip"));
    QVERIFY(writePackage(package, true));
    MapAutoTaskThread task(nullptr, d.program(), d.data(), d.cache());
    QSignalSpy installed(&task, &MapAutoTaskThread::installed);
    task.startUnzip();
    QVERIFY(task.wasStarted());
    QVERIFY(installed.wait(10000));
    QVERIFY(installed.first().at(0).toBool());
    QVERIFY(!QFile::exists(package));
    QVERIFY(QFile::exists(d.cache() + QStringLiteral("/OpenStreetMapTiles/3/1/2.png")));
    QVERIFY(!task.isRunning());
}

void TestGisMapFiles::demoPackageGivesThePackagedTiles()
{
    Dirs d;
    const QString package = QDir(d.data()).filePath(QStringLiteral("gismapdata.zip"));
    TilePackageWriter::Options options;
    options.fullZoom = 2;
    options.maxZoom = 15;
    options.radius = 1;
    options.longitude = MapSeed::kWorldLongitude;
    options.latitude = MapSeed::kWorldLatitude;
    QString error;
    QVERIFY2(TilePackageWriter::write(package, options, &error), qPrintable(error));
    QVERIFY(!QFile::exists(package + QStringLiteral(".part")));

    MapAutoTaskThread task(nullptr, d.program(), d.data(), d.cache());
    QSignalSpy installed(&task, &MapAutoTaskThread::installed);
    task.startUnzip();
    QVERIFY(installed.wait(30000));
    QVERIFY(installed.first().at(0).toBool());
    QVERIFY(!QFile::exists(package));

    // Every tile of the package landed: all of zoom 0-2, a 3 x 3 square at each deeper zoom
    // (the world map's centre is far from the edges).
    const QString tiles = d.cache() + QStringLiteral("/OpenStreetMapTiles");
    int count = 0;
    for (QDirIterator it(tiles, {QStringLiteral("*.png")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext(); it.next())
        ++count;
    QCOMPARE(count, 1 + 4 + 16 + 13 * 9);
    QCOMPARE(TilePackageWriter::tileCount(options), count);

    // The tile under the world map's centre at its zoom is the packaged one: drawn as the
    // server draws that tile inside, with the package's frame at the edge.
    qint64 x = 0;
    qint64 y = 0;
    const int z = MapSeed::kWorldZoom;
    TilePackageWriter::tileOf(MapSeed::kWorldLongitude, MapSeed::kWorldLatitude, z, x, y);
    QCOMPARE(x, qint64(13486)); // 116.3275 E at zoom 14
    QCOMPARE(y, qint64(6208)); //  39.905 N at zoom 14
    QImage packaged(QStringLiteral("%1/%2/%3/%4.png").arg(tiles).arg(z).arg(x).arg(y));
    QVERIFY(!packaged.isNull());
    TileRenderer renderer;
    const QImage generated = QImage::fromData(renderer.generatedTile(z, x, y));
    QCOMPARE(packaged.pixel(100, 60), generated.pixel(100, 60));
    QCOMPARE(packaged.pixel(128, 5), qRgb(20, 120, 60));
    QVERIFY(generated.pixel(128, 5) != qRgb(20, 120, 60));
}

void TestGisMapFiles::demoPackageWriteFailureLeavesNoFile()
{
    Dirs d;
    // A folder cannot be made under a regular file (this also holds for root).
    QFile blocker(d.root.filePath(QStringLiteral("plain")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TilePackageWriter::Options options;
    options.maxZoom = 1;
    options.fullZoom = 1;
    QString error;
    QVERIFY(!TilePackageWriter::write(d.root.filePath(QStringLiteral("plain/sub/gismapdata.zip")),
                                      options, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(d.root.filePath(QStringLiteral("plain/sub"))));
}

void TestGisMapFiles::undeletablePackageIsStamped()
{
    Dirs d;
    const QString package = QDir(d.program()).filePath(QStringLiteral("gismapdata.zip"));
    QVERIFY(writePackage(package, true));
    {
        MapAutoTaskThread task(nullptr, d.program(), d.data(), d.cache());
        task.setRemoveFunction([](const QString &) { return false; });
        QSignalSpy installed(&task, &MapAutoTaskThread::installed);
        task.startUnzip();
        QVERIFY(installed.wait(10000));
        QVERIFY(installed.first().at(0).toBool());
        QVERIFY(QFile::exists(package));
    }
    // The next login finds it installed already.
    QFile::remove(d.cache() + QStringLiteral("/OpenStreetMapTiles/3/1/2.png"));
    MapAutoTaskThread next(nullptr, d.program(), d.data(), d.cache());
    QVERIFY(next.findPackage().isEmpty());
    next.startUnzip();
    QVERIFY(!next.wasStarted());
    QVERIFY(!QFile::exists(d.cache() + QStringLiteral("/OpenStreetMapTiles/3/1/2.png")));
}

void TestGisMapFiles::failedPackageStays()
{
    Dirs d;
    const QString package = QDir(d.data()).filePath(QStringLiteral("gismapdata.zip"));
    QVERIFY(writePackage(package, false));
    MapAutoTaskThread task(nullptr, d.program(), d.data(), d.cache());
    QSignalSpy installed(&task, &MapAutoTaskThread::installed);
    task.startUnzip();
    QVERIFY(installed.wait(10000));
    QVERIFY(!installed.first().at(0).toBool());
    QVERIFY(QFile::exists(package));
    QVERIFY(!QDir(d.cache() + QStringLiteral("/OpenStreetMapTiles/3")).exists());
    MapAutoTaskThread next(nullptr, d.program(), d.data(), d.cache());
    QCOMPARE(next.findPackage(), QFileInfo(package).absoluteFilePath()); // tried again
}

void TestGisMapFiles::downloadPoll_data()
{
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("result"); // -1: no signal
    QTest::newRow("running, then finished") << QList<int> {1, 2, 3, 3, 4} << 0;
    QTest::newRow("upload-stored end") << QList<int> {3, 5} << 0;
    QTest::newRow("failure reports the code") << QList<int> {3, 6} << -7018;
    QTest::newRow("still running") << QList<int> {1, 2, 3} << -1;
    QTest::newRow("not started yet, then finished") << QList<int> {0, 0, 3, 4} << 0;
}

void TestGisMapFiles::downloadPoll()
{
    QFETCH(QList<int>, states);
    QFETCH(int, result);
    QTemporaryDir data;
    MapUtil::setDataDir(data.path());
    MapUtil util;
    int polls = 0;
    int closes = 0;
    QString local;
    QString remote;
    MapUtil::TransferOps ops;
    ops.download = [&](const QString &l, const QString &r) {
        local = l;
        remote = r;
        return true;
    };
    ops.close = [&] { ++closes; };
    ops.state = [&] {
        MapFileTransState s;
        s.m_nFileTransState = states.value(qMin(polls++, states.size() - 1));
        return s;
    };
    ops.lastCode = [] { return -7018; };
    util.setTransferOps(ops);
    QSignalSpy finished(&util, &MapUtil::downloadFinished);
    QVERIFY(util.downloadMapFile(QStringLiteral("001001.png")));
    QCOMPARE(remote, QStringLiteral("map/001001.png"));
    QCOMPARE(local, MapUtil::getMapFilePath(QStringLiteral("001001.png")));
    QCOMPARE(QFileInfo(local).absolutePath(), QDir(data.path()).filePath(QStringLiteral("maps")));
    QTest::qWait(MapUtil::kPollMs * (states.size() + 3));
    if (result == -1) {
        QCOMPARE(finished.count(), 0);
        QVERIFY(util.isPolling());
    } else {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).toInt(), result);
        QCOMPARE(closes, 1);
        QVERIFY(!util.isPolling());
    }
    MapUtil::setDataDir(QString());
}

void TestGisMapFiles::refusedDownloadEmitsNothing()
{
    MapUtil util;
    int closes = 0;
    MapUtil::TransferOps ops;
    ops.download = [](const QString &, const QString &) { return false; };
    ops.close = [&] { ++closes; };
    util.setTransferOps(ops);
    QSignalSpy finished(&util, &MapUtil::downloadFinished);
    QVERIFY(!util.downloadMapFile(QStringLiteral("x.png")));
    QCOMPARE(closes, 1);
    QTest::qWait(300);
    QCOMPARE(finished.count(), 0);
}

// A map's picture name from the platform never names a file outside the maps folder: names
// that climb out, or hold a back slash, get none and fetch nothing; names that differ only in
// their folders get files of their own.
void TestGisMapFiles::serverMapNamesStayInTheMapsFolder()
{
    QTemporaryDir data;
    MapUtil::setDataDir(data.path());
    const QString maps = MapUtil::getMapsDir();
    MapUtil util;
    QStringList asked;
    MapUtil::TransferOps ops;
    ops.download = [&](const QString &local, const QString &) {
        asked << local;
        return true;
    };
    ops.close = [] {};
    ops.state = [] { return MapFileTransState(); };
    ops.lastCode = [] { return 0; };
    util.setTransferOps(ops);
    for (const QString &hostile : {QStringLiteral("../../kt-escape.png"),
                                   QStringLiteral("..\\..\\kt-escape.png"), QString()}) {
        QVERIFY(MapUtil::getMapFilePath(hostile).isEmpty());
        QVERIFY(!MapUtil::isMapFileExist(hostile));
        QVERIFY(!util.downloadMapFile(hostile));
    }
    QVERIFY(asked.isEmpty());
    const QString a = MapUtil::getMapFilePath(QStringLiteral("a/1.png"));
    const QString b = MapUtil::getMapFilePath(QStringLiteral("b/1.png"));
    QVERIFY(a != b);
    for (const QString &path : {a, b})
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(maps).absolutePath());
    QVERIFY(util.downloadMapFile(QStringLiteral("a/1.png")));
    QCOMPARE(asked, QStringList {a});
    MapUtil::setDataDir(QString());
}

void TestGisMapFiles::mapPictureFromThePlatform()
{
    PlatformdFixture pd;
    QVERIFY2(pd.start(), qPrintable(pd.errorString()));
    ZrpClient::setRestartHandler([] {});
    QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                         QString::fromStdString(pd.operatorUser()),
                                         QString::fromStdString(pd.operatorPassword())));
    QTemporaryDir data;
    MapUtil::setDataDir(data.path());
    MapUtil util;
    QVERIFY(!MapUtil::isMapFileExist(QStringLiteral("001001.png")));
    QSignalSpy finished(&util, &MapUtil::downloadFinished);
    QVERIFY(util.downloadMapFile(QStringLiteral("001001.png")));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toInt(), 0);
    QVERIFY(MapUtil::isMapFileExist(QStringLiteral("001001.png")));
    QCOMPARE(QImage(MapUtil::getMapFilePath(QStringLiteral("001001.png"))).size(),
             QSize(1600, 1000));
    // A missing picture fails with the platform's code and leaves no half file.
    QVERIFY(!util.downloadMapFile(QStringLiteral("missing.png")) || finished.wait(20000));
    QVERIFY(!MapUtil::isMapFileExist(QStringLiteral("missing.png")));
    MapUtil::setDataDir(QString());
}

QTEST_MAIN(TestGisMapFiles)
#include "tst_gis_mapfiles.moc"

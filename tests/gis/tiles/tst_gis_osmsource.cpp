// The online tile source against platformd's tile endpoint: conversions with known values and
// round trips; one download for two requests of a tile; the tile is the one asked for (its
// colour); a zoom change aborts the old level's downloads and lets them be asked again; an
// answer that is no picture leaves the tile undelivered until asked again; the 30-day expiry
// whatever the server's cache headers; a certificate other than the platform's refused; and
// the endpoint's own answers (404, 400, 405, the folder's tile).

#include "app/settings/AppConfigHelper.h"
#include "gis/tiles/OSMTileSource.h"
#include "gis/tiles/TileServerSettings.h"
#include "gis/tiles/TileServerSetup.h"
#include "tests/common/ClientLogin.h"

#include "platform/server/tiles/TileRenderer.h"
#include "tests/common/PlatformdFixture.h"

#include <cmath>
#include <QDir>
#include <QEventLoop>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// An online source in a thread of its own, deleted there.
struct SourceInThread
{
    // The source is created in the calling thread and then handed over, because moveToThread()
    // must be called from the thread that owns the object. From then on its queued work runs in
    // the event loop of its own thread, as it would beside a GUI.
    explicit SourceInThread(const QString &base)
    {
        thread.start();
        source = new OSMTileSource(OSMTileSource::OSMTiles, base);
        source->moveToThread(&thread);
    }
    // The source is deleted inside its own thread, since a QObject with replies under way must not
    // be destroyed from another one. The blocking call returns only when the delete is done, so
    // quit() cannot stop the event loop before it has run. Destroying this struct from within that
    // thread would deadlock.
    ~SourceInThread()
    {
        OSMTileSource *s = source;
        QMetaObject::invokeMethod(
                s, [s] { delete s; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait(5000);
    }
    // The count is read in the source's thread, so it cannot race with a download being added or
    // finished. Events of equal priority are handled in order, so the read comes after the ones
    // already posted to the source. The lambda may write to the local n because the call blocks
    // until it has run.
    int pending()
    {
        int n = 0;
        OSMTileSource *s = source;
        QMetaObject::invokeMethod(
                s, [s, &n] { n = s->pendingCount(); }, Qt::BlockingQueuedConnection);
        return n;
    }
    QThread thread;
    OSMTileSource *source = nullptr;
};

// Looks through the recorded signals for one key, whose arguments come as column, row, zoom. A
// count alone would not tell which tile arrived.
bool keyedSpyHas(const QSignalSpy &spy, quint32 x, quint32 y, quint8 z)
{
    for (const QList<QVariant> &args : spy) {
        if (args.at(0).toUInt() == x && args.at(1).toUInt() == y && args.at(2).toUInt() == z)
            return true;
    }
    return false;
}

} // namespace

// One platformd serves the whole run, while each test gets its own cache folder and a server set
// back to plain answers. Tests that slow the server down or spoil its answers therefore need not
// undo it themselves.
class TestGisOsmSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void conversionsKnownValues_data();
    void conversionsKnownValues();
    void conversionsRoundTrip();
    void twoRequestsOneDownload();
    void zoomChangeAbortsTheOldLevel();
    void nonImageAnswerLeavesTheTileBlank();
    void expiryIsThirtyDaysWhateverTheHeaders();
    void otherCertificateIsRefused_data();
    void otherCertificateIsRefused();
    void endpointAnswers_data();
    void endpointAnswers();
    void folderTileIsServed();
    void tileServerAddress_data();
    void tileServerAddress();
    void tilesComeFromThePortThePlatformNames();

private:
    int tileRequests(const QString &key = QString());
    QString base() const;

    PlatformdFixture m_pd;
    std::unique_ptr<QTemporaryDir> m_cache;
};

// A check that fails here keeps the test functions from running, so they can rely on a started
// server and a valid tiles port.
void TestGisOsmSource::initTestCase()
{
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(m_pd.tilesPort() > 0);
}

// A new cache folder for each test means a tile stored by an earlier one cannot answer a request
// and hide a missing download. The address and the fingerprint go into the process-wide settings,
// which the sources made later work with.
void TestGisOsmSource::init()
{
    m_cache = std::make_unique<QTemporaryDir>();
    MapTileSource::setCacheRoot(m_cache->filePath(QStringLiteral(".MapGraphicsCache")));
    TileServerSettings settings;
    settings.baseUrl = base();
    settings.pinnedFingerprint = m_pd.certificateFingerprint();
    TileServerSettings::setCurrent(settings);
    // The server outlives the single test, so its request counts, delay and answer mode are all
    // set back here. Without that, a delay of 400 ms or the no-picture mode would carry over into
    // the next test.
    m_pd.control({{QStringLiteral("cmd"), QStringLiteral("tiles")},
                  {QStringLiteral("reset"), true},
                  {QStringLiteral("delayMs"), 0},
                  {QStringLiteral("status"), 0},
                  {QStringLiteral("nonImage"), false}});
}

// Runs after a failed test too, so the process-wide settings and cache root do not leak into the
// next one. The root is cleared while the folder still exists, and only then is the folder
// removed.
void TestGisOsmSource::cleanup()
{
    TileServerSettings::setCurrent(TileServerSettings());
    MapTileSource::setCacheRoot(QString());
    m_cache.reset();
}

// The port is known only once the server has started, so the address is built on each call and not
// kept.
QString TestGisOsmSource::base() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_pd.tilesPort());
}

// Asks the server what it has counted: with a key, the requests for that tile, otherwise the
// total. Keys are written zoom/column/row, so tile (100, 200) at zoom 10 is "10/100/200". A tile
// nobody asked for is missing from the answer and reads as 0.
int TestGisOsmSource::tileRequests(const QString &key)
{
    const QJsonObject answer = m_pd.control({{QStringLiteral("cmd"), QStringLiteral("tiles")}});
    if (key.isEmpty())
        return answer.value(QStringLiteral("requests")).toInt();
    return answer.value(QStringLiteral("tiles")).toObject().value(key).toInt();
}

void TestGisOsmSource::conversionsKnownValues_data()
{
    QTest::addColumn<QPointF>("lonLat");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPointF>("scene");
    // The scene is a square of 256 * 2^zoom pixels, so at zoom 0 the point 0,0 lies in the middle,
    // at 128,128.
    QTest::newRow("origin, zoom 0") << QPointF(0, 0) << 0 << QPointF(128, 128);
    // Web Mercator cuts the world off near 85.0511 degrees so that it becomes a square. That
    // latitude is therefore the top edge, y = 0, and its negative the bottom edge.
    QTest::newRow("north-west corner") << QPointF(-180, 85.0511287798) << 0 << QPointF(0, 0);
    QTest::newRow("south-east, zoom 1") << QPointF(180, -85.0511287798) << 1 << QPointF(512, 512);
    // At zoom 2 the scene is 1024 pixels wide: (90 + 180) / 360 * 1024 = 768, and the equator lies
    // at 1024 / 2 = 512.
    QTest::newRow("lon 90 at zoom 2") << QPointF(90, 0) << 2 << QPointF(768, 512);
}

void TestGisOsmSource::conversionsKnownValues()
{
    QFETCH(QPointF, lonLat);
    QFETCH(int, zoom);
    QFETCH(QPointF, scene);
    OSMTileSource source;
    const QPointF got = source.lonLatToScene(lonLat, quint8(zoom));
    // The comparison allows a thousandth of a pixel, because the edge latitude is a rounded
    // decimal and the projection works in floating point.
    QVERIFY2(qAbs(got.x() - scene.x()) < 1e-3 && qAbs(got.y() - scene.y()) < 1e-3,
             qPrintable(QStringLiteral("%1,%2").arg(got.x()).arg(got.y())));
    // Each zoom step splits a tile into four, so zoom 2 has 4^2 = 16 tiles, four to a side.
    QCOMPARE(source.tileCountAt(quint8(zoom)), quint64(std::pow(4.0, zoom)));
}

void TestGisOsmSource::conversionsRoundTrip()
{
    OSMTileSource source;
    for (int zoom : {3, 10, 18}) {
        // The points lie on both sides of the equator and of the zero meridian, where a wrong sign
        // would show. The last one is almost at the origin, where small values are easily lost.
        for (const QPointF &p : {QPointF(114.2935, 30.5623), QPointF(-73.98, 40.75),
                                 QPointF(151.2, -33.86), QPointF(0.0001, -0.0001)}) {
            const QPointF back =
                    source.sceneToLonLat(source.lonLatToScene(p, quint8(zoom)), quint8(zoom));
            // 1e-9 degrees is about a tenth of a millimetre on the ground. A conversion that
            // rounded to whole pixels would fail, since even at zoom 18 a pixel is 360 / (256 *
            // 2^18), about 5.4e-6 degrees, wide.
            QVERIFY2(qAbs(back.x() - p.x()) < 1e-9 && qAbs(back.y() - p.y()) < 1e-9,
                     qPrintable(QStringLiteral("zoom %1").arg(zoom)));
        }
    }
    QCOMPARE(int(source.lowestZoom()), 3);
    QCOMPARE(int(source.highestZoom()), 18);
    QCOMPARE(source.sourceName(), QStringLiteral("OpenStreetMapTiles"));
}

void TestGisOsmSource::twoRequestsOneDownload()
{
    // The delay keeps the first download open while the second request comes in. The second then
    // meets a running download and not a tile that is already cached.
    m_pd.control(
            {{QStringLiteral("cmd"), QStringLiteral("tiles")}, {QStringLiteral("delayMs"), 300}});
    SourceInThread s(base());
    QSignalSpy retrieved(s.source, &MapTileSource::tileRetrieved);
    s.source->queueTileRequest(100, 200, 10);
    s.source->queueTileRequest(100, 200, 10);
    QTRY_COMPARE_WITH_TIMEOUT(retrieved.count(), 1, 10000);
    // Waits longer than the server's 300 ms delay, so a second download or a second signal would
    // have time to show before the counts are checked.
    QTest::qWait(400);
    QCOMPARE(retrieved.count(), 1);
    QCOMPARE(tileRequests(QStringLiteral("10/100/200")), 1);
    std::unique_ptr<QImage> tile = s.source->getFinishedTile(100, 200, 10);
    QVERIFY(tile);
    QCOMPARE(tile->size(), QSize(256, 256));
    // The tile is the one asked for: its background is the key's colour.
    QCOMPARE(tile->pixelColor(10, 10).rgb(), TileRenderer::keyColor(10, 100, 200).rgb());
    // It went into the disk cache in the engine's layout.
    QVERIFY(QFile::exists(m_cache->filePath(
            QStringLiteral(".MapGraphicsCache/OpenStreetMapTiles/10/100/200.png"))));
}

void TestGisOsmSource::zoomChangeAbortsTheOldLevel()
{
    // With answers held back for 400 ms, the three tiles of zoom 10 are still under way when the
    // request for zoom 11 arrives.
    m_pd.control(
            {{QStringLiteral("cmd"), QStringLiteral("tiles")}, {QStringLiteral("delayMs"), 400}});
    SourceInThread s(base());
    QSignalSpy retrieved(s.source, &MapTileSource::tileRetrieved);
    for (quint32 x = 0; x < 3; ++x)
        s.source->queueTileRequest(x, 5, 10);
    // Nothing cancels the old downloads explicitly; the request for another zoom is what makes the
    // source drop them.
    s.source->queueTileRequest(7, 7, 11);
    QTRY_COMPARE_WITH_TIMEOUT(retrieved.count(), 1, 10000);
    // 600 ms is longer than the 400 ms delay, so an old download that had not been aborted would
    // have delivered its tile by now and raised the count above 1.
    QTest::qWait(600);
    QCOMPARE(retrieved.count(), 1);
    QVERIFY(keyedSpyHas(retrieved, 7, 7, 11));
    QCOMPARE(s.pending(), 0); // the old level's downloads were aborted and forgotten
    // Back at the old level, its tiles are downloaded again.
    m_pd.control(
            {{QStringLiteral("cmd"), QStringLiteral("tiles")}, {QStringLiteral("delayMs"), 0}});
    // This key was asked for before and aborted. If it were still held as pending, the new request
    // would count as a duplicate and the tile would never come.
    s.source->queueTileRequest(0, 5, 10);
    QTRY_VERIFY_WITH_TIMEOUT(keyedSpyHas(retrieved, 0, 5, 10), 10000);
}

void TestGisOsmSource::nonImageAnswerLeavesTheTileBlank()
{
    m_pd.control(
            {{QStringLiteral("cmd"), QStringLiteral("tiles")}, {QStringLiteral("nonImage"), true}});
    SourceInThread s(base());
    QSignalSpy retrieved(s.source, &MapTileSource::tileRetrieved);
    // The expected warning has to be announced before it is logged. Qt Test also fails the test if
    // it never comes, so this line checks that the source noticed the bad answer.
    QTest::ignoreMessage(QtWarningMsg, "Failed to make QImage from network bytes");
    s.source->queueTileRequest(3, 4, 5);
    QTRY_COMPARE_WITH_TIMEOUT(tileRequests(QStringLiteral("5/3/4")), 1, 10000);
    // The server counts the request before the client has dealt with the answer. Only when nothing
    // is pending any more do the checks for a missing signal and a missing file mean something.
    QTRY_COMPARE(s.pending(), 0);
    QCOMPARE(retrieved.count(), 0);
    // An answer that is no picture must not reach the disk cache either, where a later request for
    // the same tile would find it.
    QVERIFY(!QFile::exists(
            m_cache->filePath(QStringLiteral(".MapGraphicsCache/OpenStreetMapTiles/5/3/4.png"))));
    m_pd.control({{QStringLiteral("cmd"), QStringLiteral("tiles")},
                  {QStringLiteral("nonImage"), false}});
    // The same key succeeds now only because the failed download was forgotten and nothing was
    // cached for it.
    s.source->queueTileRequest(3, 4, 5);
    QTRY_COMPARE_WITH_TIMEOUT(retrieved.count(), 1, 10000);
}

void TestGisOsmSource::expiryIsThirtyDaysWhateverTheHeaders()
{
    {
        // The inner block ends the source and its thread before the table is read, so nothing can
        // be writing to the file at that moment.
        SourceInThread s(base());
        QSignalSpy retrieved(s.source, &MapTileSource::tileRetrieved);
        s.source->queueTileRequest(1, 1, 4);
        QTRY_COMPARE_WITH_TIMEOUT(retrieved.count(), 1, 10000);
        s.source->saveExpiryTable();
    }
    QFile file(m_cache->filePath(
            QStringLiteral(".MapGraphicsCache/OpenStreetMapTiles/0/0/cacheExpirations.db")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDataStream in(&file);
    // A QDataStream carries no type information, so the table must be read back as exactly the
    // type it was written from. Its keys are "column,row,zoom", not the zoom/column/row order of
    // the tile files.
    QHash<QString, QDateTime> table;
    in >> table;
    const QDateTime expiry = table.value(QStringLiteral("1,1,4"));
    QVERIFY(expiry.isValid());
    // Whole days are cut off, not rounded. 30 days are 2,592,000 seconds; one second after the
    // fetch 2,591,999 / 86400 gives 29, and within the same second it gives 30, so both are
    // accepted.
    const qint64 days = QDateTime::currentDateTimeUtc().secsTo(expiry) / 86400;
    QVERIFY2(days >= 29 && days <= 30, qPrintable(QString::number(days)));
}

void TestGisOsmSource::otherCertificateIsRefused_data()
{
    QTest::addColumn<QByteArray>("pin");
    // 64 hex digits are the length of a SHA-256 fingerprint, so this pin is well formed and fails
    // only because it does not match.
    QTest::newRow("another pinned certificate") << QByteArray(64, 'a');
    QTest::newRow("no pin: the system's certificates") << QByteArray();
}

void TestGisOsmSource::otherCertificateIsRefused()
{
    QFETCH(QByteArray, pin);
    TileServerSettings settings;
    settings.baseUrl = base();
    settings.pinnedFingerprint = pin;
    // Replaces the settings made by init() before the source exists, so its first connection
    // already works with the other pin.
    TileServerSettings::setCurrent(settings);
    SourceInThread s(base());
    QSignalSpy retrieved(s.source, &MapTileSource::tileRetrieved);
    s.source->queueTileRequest(2, 2, 4);
    QTRY_COMPARE_WITH_TIMEOUT(s.pending(), 0, 10000);
    QTest::qWait(100);
    QCOMPARE(retrieved.count(), 0);
    // A refused certificate ends the TLS handshake before any HTTP is sent, so the server must not
    // have counted the tile. The missing signal alone would not show that.
    QCOMPARE(tileRequests(QStringLiteral("4/2/2")), 0); // no request got through
}

void TestGisOsmSource::endpointAnswers_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("a tile") << QByteArray("GET") << "/3/1/2.png" << 200;
    // 404 is for a well-formed path to a tile that does not exist; a path of the wrong form gets
    // 400.
    QTest::newRow("zoom beyond 18") << QByteArray("GET") << "/19/0/0.png" << 404;
    // Zoom 2 has 2^2 = 4 columns, numbered 0 to 3, so column 4 is the first one outside.
    QTest::newRow("column outside the level") << QByteArray("GET") << "/2/4/0.png" << 404;
    QTest::newRow("not a tile path") << QByteArray("GET") << "/tiles/../../etc/passwd" << 400;
    QTest::newRow("escaping path") << QByteArray("GET") << "/1/../../platform.db" << 400;
    QTest::newRow("other extension") << QByteArray("GET") << "/1/0/0.jpg" << 400;
    QTest::newRow("not GET") << QByteArray("POST") << "/1/0/0.png" << 405;
}

void TestGisOsmSource::endpointAnswers()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QNetworkAccessManager net;
    QNetworkRequest request(QUrl(base() + path));
    QNetworkReply *reply = net.sendCustomRequest(request, method);
    const QByteArray pin = m_pd.certificateFingerprint();
    // Certificate errors are ignored only if the server's SHA-256 fingerprint equals that of the
    // fixture. This has to happen inside the signal handler, because the handshake is given up
    // once it returns. toHex() writes lower case and the comparison is exact.
    connect(reply, &QNetworkReply::sslErrors, reply, [reply, pin](const QList<QSslError> &e) {
        if (reply->sslConfiguration()
                    .peerCertificate()
                    .digest(QCryptographicHash::Sha256)
                    .toHex() == pin)
            reply->ignoreSslErrors(e);
    });
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    // If the connection fails there is no status and the attribute reads as 0, which matches none
    // of the rows. A failed handshake therefore cannot pass for an expected refusal.
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    if (status == 200)
        QVERIFY(!QImage::fromData(reply->readAll()).isNull());
    reply->deleteLater();
}

void TestGisOsmSource::folderTileIsServed()
{
    // The folder below the data directory is laid out as zoom/column/row, so this file answers the
    // request for (10, 20) at zoom 6 further down.
    const QString folder = QDir(m_pd.dataDir()).filePath(QStringLiteral("tiles/6/10/20.png"));
    QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QImage own(256, 256, QImage::Format_RGB32);
    own.fill(QColor(1, 2, 3));
    // PNG is lossless, so the exact colour can be compared after the trip through the server and
    // the client.
    QVERIFY(own.save(folder, "PNG"));
    SourceInThread s(base());
    QSignalSpy retrieved(s.source, &MapTileSource::tileRetrieved);
    s.source->queueTileRequest(10, 20, 6);
    QTRY_COMPARE_WITH_TIMEOUT(retrieved.count(), 1, 10000);
    QCOMPARE(s.source->getFinishedTile(10, 20, 6)->pixelColor(100, 100), QColor(1, 2, 3));
}

void TestGisOsmSource::tileServerAddress_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("loginHost");
    QTest::addColumn<int>("tilesPort");
    QTest::addColumn<QString>("base");
    QTest::newRow("the platform's port") << ""
                                         << "10.1.2.3" << 22021 << "https://10.1.2.3:22021";
    // An IPv6 address needs brackets in a URL, since its own colons could not be told from the one
    // before the port.
    QTest::newRow("an IPv6 host") << ""
                                  << "::1" << 22021 << "https://[::1]:22021";
    // The spaces around the setting and its trailing slash must go, because tile paths that begin
    // with a slash are appended to this address.
    QTest::newRow("the setting wins") << " https://tiles.example:8443/ "
                                      << "10.1.2.3" << 22021 << "https://tiles.example:8443";
    QTest::newRow("the setting without a port named") << "https://tiles.example"
                                                      << "10.1.2.3" << 0 << "https://tiles.example";
    // No guess at a port the platform did not name: the map shows what its caches hold.
    QTest::newRow("no port named") << ""
                                   << "10.1.2.3" << 0 << "";
    QTest::newRow("no login") << ""
                              << "" << 22021 << "";
}

void TestGisOsmSource::tileServerAddress()
{
    QFETCH(QString, configured);
    QFETCH(QString, loginHost);
    QFETCH(int, tilesPort);
    QFETCH(QString, base);
    QCOMPARE(TileServerSetup::baseUrlFor(configured, loginHost, tilesPort), base);
}

void TestGisOsmSource::tilesComeFromThePortThePlatformNames()
{
    // The test's platformd has its tiles on a free port, never the usual one: after the login
    // the map asks for them there, under the certificate the login accepted.
    AppConfigMap map;
    AppConfigHelper::instance()->setMapConfig(map);
    // The login has to come first: configureFromLogin() takes the host, the tiles port and the
    // accepted certificate from it.
    QVERIFY(loginClientAsAdmin(m_pd));
    const TileServerSettings settings = TileServerSetup::configureFromLogin();
    QCOMPARE(settings.baseUrl, base());
    // Fingerprints are hex text, so upper and lower case mean the same and are levelled before
    // comparing.
    QCOMPARE(settings.pinnedFingerprint.toLower(), m_pd.certificateFingerprint().toLower());
    QCOMPARE(TileServerSettings::current().baseUrl, base());
    // Made without an address of its own, the source takes the one in the current settings.
    OSMTileSource source;
    QCOMPARE(source.baseUrl(), base());
}

QTEST_MAIN(TestGisOsmSource)
#include "tst_gis_osmsource.moc"

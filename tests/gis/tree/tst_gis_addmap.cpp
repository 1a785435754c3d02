// The add-map dialog: its rows and height by map type and load type, the name and path checks
// (space, special character, 21 characters, hidden fields unchecked), the picture choice,
// a tile package made here unpacked into a temporary cache, and packages refused with
// nothing written: a hostile entry, no tile layout (with its tip), not a zip.

#include "gis/tiles/MapTileSource.h"
#include "gis/tiles/OSMTileSource.h"
#include "gis/tree/GisAddNewMapDialog.h"

#include "../files/ZipMaker.h"
#include "resources/KtResources.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads the widget's own hide flag rather than isVisible(), which would also need every ancestor
// to be on screen. A null pointer counts as not visible, so a missing field fails a check instead
// of crashing it.
bool visible(const QWidget *w)
{
    return w && !w->isHidden();
}

// Returns paths relative to root, sorted because QDirIterator promises no order, so a test can
// compare the whole list at once. Hidden entries are included so that a leftover dot file would
// show up too. A root that does not exist gives an empty list.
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

// Each test builds its own dialog and calls its slots directly, with a function given to
// setFileChooser() in place of a real file choice. Temporary directories hold the pictures,
// packages and caches. Where a GIS map is confirmed, the test also plays the part of the page: it
// catches gisMapModeSelected and answers with addEnded().
class TestGisAddMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    void rowsAndHeights();
    void pictureChoice();
    void nameChecks_data();
    void nameChecks();
    void hiddenFieldsAreNotChecked();
    void onlineGisMap();
    void offlinePackageIsUnpacked();
    void refusedPackagesWriteNothing_data();
    void refusedPackagesWriteNothing();
};

// Walks one dialog through its layouts, so each step starts from the state the step before left.
// The order matters: the last check relies on the offline choice made earlier.
void TestGisAddMap::rowsAndHeights()
{
    GisAddNewMapDialog dialog;
    dialog.openForNewMap(false);
    // The height the dialog works out and the height it really has are compared separately, so a
    // value computed but not applied would be noticed.
    QCOMPARE(dialog.dialogHeight(), 280);
    QCOMPARE(dialog.height(), 280);
    QVERIFY(!visible(dialog.mapTypeBox()));
    QVERIFY(visible(dialog.nameEdit()) && visible(dialog.pathEdit()));
    QVERIFY(!visible(dialog.loadTypeBox()));
    dialog.close();
    dialog.openForNewMap(true);
    QCOMPARE(dialog.height(), 350);
    QVERIFY(visible(dialog.mapTypeBox()));
    // The entry's data and its index differ: index 0 carries 1 for GIS, while the picture map is
    // chosen below by index 1.
    QCOMPARE(dialog.mapTypeBox()->currentData().toInt(), 1); // GIS first
    QVERIFY(visible(dialog.loadTypeBox()));
    QVERIFY(!visible(dialog.nameEdit()));
    QVERIFY(!visible(dialog.offlinePathEdit()));
    dialog.loadTypeBox()->setCurrentIndex(1); // offline
    QCOMPARE(dialog.height(), 430);
    QVERIFY(visible(dialog.offlinePathEdit()));
    // The picture map hides the package row, and the height falls from 430 to 350. The load type
    // box still stands at offline underneath, which is why reopening for a GIS map gives 430 and
    // not 350.
    dialog.mapTypeBox()->setCurrentIndex(1); // picture map
    QVERIFY(visible(dialog.nameEdit()));
    QVERIFY(!visible(dialog.offlinePathEdit()));
    QCOMPARE(dialog.height(), 350);
    dialog.close();
    // The load type is kept: offline again at once.
    dialog.openForNewMap(true);
    QCOMPARE(dialog.height(), 430);
}

void TestGisAddMap::pictureChoice()
{
    QTemporaryDir dir;
    // The space in the file name is deliberate: the name offered from this file is one the name
    // check must refuse.
    const QString picture = dir.filePath(QStringLiteral("Hall 2.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(picture));
    GisAddNewMapDialog dialog;
    QString offered;
    // Records the filter it is given and hands the path back with backslashes. The path field is
    // later compared with the forward slash form, so the dialog has to convert it.
    dialog.setFileChooser([picture, &offered](const QString &, const QString &filter) {
        offered = filter;
        return filter.contains(QLatin1String("*.png"))
                ? QString(picture).replace(QLatin1Char('/'), QLatin1Char('\\'))
                : QString();
    });
    dialog.openForNewMap(false);
    dialog.on_pushButtonSelectMap_clicked();
    // Every picture kind the map takes, each as a pattern of its suffix.
    QCOMPARE(offered, QStringLiteral("*.png *.xpm *.jpg *.jpeg"));
    QCOMPARE(dialog.pathEdit()->text(), picture);
    // The name is the file name without its suffix: "Hall 2.png" gives "Hall 2".
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Hall 2"));
    QSignalSpy chosen(&dialog, &GisAddNewMapDialog::signalMapSelectFinished);
    dialog.on_pushButtonConfirm_clicked();
    QCOMPARE(chosen.count(), 0); // the space is refused
    // The refused name stays for the operator to correct, with why it was refused.
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Hall 2"));
    QVERIFY(dialog.isVisible());
    // The name is put right before the file is broken, so the next refusal can only come from the
    // picture.
    dialog.nameEdit()->setText(QStringLiteral("Hall2"));
    // A file that is no picture: refused, the dialog stays open and the path stays.
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The suffix is a valid one but the content is not, so a check of the suffix alone would let
    // this file through.
    file.write("not a picture");
    file.close();
    dialog.pathEdit()->setText(broken);
    dialog.on_pushButtonConfirm_clicked();
    QCOMPARE(chosen.count(), 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.pathEdit()->text(), broken);
    QVERIFY(BaseWidget::isRefusedInput(dialog.pathEdit()));
    // A good picture chosen with the button takes the mark off at once.
    dialog.on_pushButtonSelectMap_clicked();
    QCOMPARE(dialog.pathEdit()->text(), picture);
    QVERIFY(!BaseWidget::isRefusedInput(dialog.pathEdit()));
    dialog.on_pushButtonConfirm_clicked();
    QCOMPARE(chosen.count(), 1);
    // The second choice of "Hall 2.png" did not replace the name: a name already in the field is
    // kept, and "Hall2" is what gets reported.
    QCOMPARE(chosen.first().at(0).toString(), QStringLiteral("Hall2"));
    QCOMPARE(chosen.first().at(1).toString(), picture);
}

void TestGisAddMap::nameChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::newRow("plain") << "Warehouse" << true;
    QTest::newRow("space") << "Ware house" << false;
    QTest::newRow("special character") << "Ware*house" << false;
    // The two rows of 20 and 21 characters pin the limit from both sides: 20 is the longest name
    // accepted.
    QTest::newRow("20 characters") << QString(20, QLatin1Char('w')) << true;
    QTest::newRow("21 characters") << QString(21, QLatin1Char('w')) << false;
    QTest::newRow("empty") << QString() << false;
}

void TestGisAddMap::nameChecks()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    GisAddNewMapDialog dialog;
    dialog.openForNewMap(false);
    dialog.nameEdit()->setText(name);
    QString error;
    QCOMPARE(dialog.checkLineEditInput(dialog.nameEdit(), error), ok);
    // The error text is filled exactly when the name is refused, so an accepted name must leave it
    // empty.
    QCOMPARE(error.isEmpty(), ok);
}

// The three fields are empty, which would be refused if they were on show. Switching to offline
// reveals the package field, and the same empty text then fails.
void TestGisAddMap::hiddenFieldsAreNotChecked()
{
    GisAddNewMapDialog dialog;
    dialog.openForNewMap(true); // GIS, online: no name, no path, no package
    QString error;
    QVERIFY(dialog.checkLineEditInput(dialog.nameEdit(), error));
    QVERIFY(dialog.checkLineEditInput(dialog.pathEdit(), error));
    QVERIFY(dialog.checkLineEditInput(dialog.offlinePathEdit(), error));
    dialog.loadTypeBox()->setCurrentIndex(1);
    QVERIFY(!dialog.checkLineEditInput(dialog.offlinePathEdit(), error));
    QVERIFY(error.contains(QLatin1String("SelectOfflineMapPak")) || !error.isEmpty());
}

// Follows the exchange with the page: Confirm emits the signal and locks the dialog, and
// addEnded() either unlocks it for another try or closes it.
void TestGisAddMap::onlineGisMap()
{
    GisAddNewMapDialog dialog;
    dialog.openForNewMap(true);
    // Set explicitly so the test does not depend on which load type a new dialog starts with.
    dialog.loadTypeBox()->setCurrentIndex(0);
    QSignalSpy gis(&dialog, &GisAddNewMapDialog::gisMapModeSelected);
    dialog.on_pushButtonConfirm_clicked();
    QCOMPARE(gis.count(), 1);
    // The dialog waits for the page's add: Confirm takes nothing meanwhile.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.isAdding());
    QVERIFY(!dialog.confirmButton()->isEnabled());
    // Calling the slot directly goes past the disabled button, so this checks that the slot itself
    // ignores a second Confirm while an add is running.
    dialog.on_pushButtonConfirm_clicked();
    QCOMPARE(gis.count(), 1);
    // Refused by the platform: the dialog stays for another try.
    dialog.addEnded(false);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.confirmButton()->isEnabled());
    dialog.on_pushButtonConfirm_clicked();
    QCOMPARE(gis.count(), 2);
    // Added: it closes.
    dialog.addEnded(true);
    QVERIFY(!dialog.isVisible());
}

void TestGisAddMap::offlinePackageIsUnpacked()
{
    QTemporaryDir dir;
    // Neither data nor the cache folder exists yet, so unpacking has to create both.
    const QString cache = dir.filePath(QStringLiteral("data/.MapGraphicsCache"));
    const QString zip = dir.filePath(QStringLiteral("tiles.zip"));
    // The tiles differ in colour so that the lookup further down can tell which of the two was
    // read.
    QVERIFY(zip_maker::write(zip,
                             {{"OpenStreetMapTiles/3/1/2.png", zip_maker::tile(Qt::red)},
                              {"OpenStreetMapTiles/3/1/3.png", zip_maker::tile(Qt::blue)}}));
    GisAddNewMapDialog dialog;
    dialog.setCacheRoot(cache);
    // Answers only to the exact zip filter; with any other the path field would stay empty and the
    // next comparison would fail.
    dialog.setFileChooser([zip](const QString &, const QString &filter) {
        return filter == QLatin1String("*.zip") ? zip : QString();
    });
    dialog.openForNewMap(true);
    dialog.loadTypeBox()->setCurrentIndex(1);
    dialog.on_pushButtonSelectOfflinePath_clicked();
    QCOMPARE(dialog.offlinePathEdit()->text(), zip);
    QSignalSpy gis(&dialog, &GisAddNewMapDialog::gisMapModeSelected);
    dialog.on_pushButtonConfirm_clicked();
    // Unpacking ends after the slot has returned, so the signal is waited for. The spy is created
    // before Confirm so that an early signal is not missed.
    QVERIFY(gis.wait(10000));
    QVERIFY(dialog.isAdding());
    dialog.addEnded(true); // as the page answers once the map is added
    QVERIFY(!dialog.isVisible());
    // Comparing the complete list also shows that unpacking left no temporary files behind.
    QCOMPARE(filesUnder(cache),
             QStringList({"OpenStreetMapTiles/3/1/2.png", "OpenStreetMapTiles/3/1/3.png"}));
    // The map's tile source shows the package's tiles with no server to ask (nothing listens
    // on port 1).
    MapTileSource::setCacheRoot(cache);
    {
        // The inner block destroys the source before the cache root is changed back.
        OSMTileSource source(OSMTileSource::OSMTiles, QStringLiteral("https://127.0.0.1:1"));
        QSignalSpy retrieved(&source, &MapTileSource::tileRetrieved);
        // Column 1, row 3, zoom 3 is stored as zoom/column/row, so this asks for 3/1/3.png, the
        // blue tile.
        source.queueTileRequest(1, 3, 3);
        QTRY_COMPARE(retrieved.count(), 1);
        const std::unique_ptr<QImage> tile = source.getFinishedTile(1, 3, 3);
        QVERIFY(tile);
        QCOMPARE(tile->pixelColor(100, 100), QColor(Qt::blue));
    }
    // The cache root is static and shared by the whole process; left as it was, it would point
    // into a temporary directory that is removed when this test returns.
    MapTileSource::setCacheRoot(QString());
}

void TestGisAddMap::refusedPackagesWriteNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("an entry climbing out") << 0;
    QTest::newRow("no tile layout") << 1;
    QTest::newRow("not a zip") << 2;
    QTest::newRow("truncated zip") << 3;
}

void TestGisAddMap::refusedPackagesWriteNothing()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("data/.MapGraphicsCache"));
    const QString zip = dir.filePath(QStringLiteral("package.zip"));
    const QByteArray png = zip_maker::tile(Qt::red);
    if (kind == 0) {
        // The good entry comes first, so the empty cache checked at the end shows that nothing is
        // kept from a package that turns bad later on.
        QVERIFY(zip_maker::write(
                zip, {{"OpenStreetMapTiles/3/1/2.png", png}, {"../../outside.png", png}}));
    } else if (kind == 1) {
        // The same tile path as in the good package, but without the OpenStreetMapTiles folder
        // above it.
        QVERIFY(zip_maker::write(zip, {{"3/1/2.png", png}}));
    } else {
        QVERIFY(zip_maker::write(zip, {{"OpenStreetMapTiles/3/1/2.png", png}}));
        QFile f(zip);
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (kind == 2)
            f.write("this is no zip at all");
        // For kind 2 the text overwrites the start and the file is cut to its 21 characters, so no
        // zip data remains. For kind 3 the first half stays intact, but the directory that a zip
        // keeps at its end is lost.
        f.resize(kind == 2 ? 21 : f.size() / 2);
        f.close();
    }
    GisAddNewMapDialog dialog;
    dialog.setCacheRoot(cache);
    dialog.setFileChooser([zip](const QString &, const QString &) { return zip; });
    dialog.openForNewMap(true);
    dialog.loadTypeBox()->setCurrentIndex(1);
    dialog.on_pushButtonSelectOfflinePath_clicked();
    QSignalSpy gis(&dialog, &GisAddNewMapDialog::gisMapModeSelected);
    dialog.on_pushButtonConfirm_clicked();
    // Both conditions are needed: before unpacking starts the dialog is not unpacking either, and
    // only the error text shows that the attempt has finished.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isUnpacking() && !dialog.lastUnpackError().isEmpty(), 10000);
    QCOMPARE(gis.count(), 0);
    QVERIFY(dialog.isVisible()); // open for another try
    QVERIFY(filesUnder(cache).isEmpty());
    // From data/.MapGraphicsCache two steps up lead to the temporary directory itself, so this is
    // where the climbing entry would have landed.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("outside.png"))));
    if (kind == 1)
        QVERIFY(dialog.lastUnpackError().contains(QLatin1String("OpenStreetMapTiles")));
}

QTEST_MAIN(TestGisAddMap)
#include "tst_gis_addmap.moc"

// The tile item: one request per key unless forced, only its own key taken, a source's
// invalidation asks again, a new source is asked, and the wheel and double click ask for zooms.

#include "gis/tiles/MapTileGraphicsObject.h"
#include "gis/tiles/MapTileSource.h"

#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The smallest source that can feed a tile item: it paints each tile in one colour, without
// network or disk. The colour tells the tests which source a picture came from. The conversions
// just return their input, as nothing here depends on a projection.
class ColourSource : public MapTileSource
{
public:
    explicit ColourSource(QColor colour)
        : m_colour(colour)
    {
        // With caching off each request goes through to fetchTile(), so no test depends on what
        // another one left behind.
        setCachingMode(CachingOff);
    }
    QPointF lonLatToScene(const QPointF &p, quint8) const override { return p; }
    QPointF sceneToLonLat(const QPointF &p, quint8) const override { return p; }
    // Shifting by 2 * z is 4^z: zoom 3 gives 1 << 6 = 64 tiles.
    quint64 tileCountAt(quint8 z) const override { return quint64(1) << (2 * z); }
    quint16 tileSide() const override { return 16; }
    quint8 lowestZoom(QPointF) const override { return 0; }
    quint8 highestZoom(QPointF) const override { return 18; }
    QString sourceName() const override { return QStringLiteral("Colour"); }
    QString fileExtension() const override { return QStringLiteral("png"); }
    // Lets a test raise the signal from outside, as a source does when its tiles are no longer
    // valid.
    void invalidate() { emit allTilesInvalidated(); }

protected:
    void fetchTile(quint32 x, quint32 y, quint8 z) override
    {
        auto image = std::make_unique<QImage>(16, 16, QImage::Format_RGB32);
        image->fill(m_colour);
        deliverTile(x, y, z, std::move(image), QDateTime());
    }

private:
    QColor m_colour;
};

// deleteLater leaves the deletion to the event loop. A source whose last reference goes away while
// one of its signals is being handled is thus not destroyed in the middle of that call.
QSharedPointer<MapTileSource> shared(ColourSource *source)
{
    return QSharedPointer<MapTileSource>(source, &QObject::deleteLater);
}

// Without a picture this gives an invalid colour, which equals none of the expected ones.
// QTRY_COMPARE can therefore poll it until the tile arrives.
QColor shownColour(const MapTileGraphicsObject &item)
{
    return item.picture() ? item.picture()->toImage().pixelColor(2, 2) : QColor();
}

} // namespace

class TestGisTileItem : public QObject
{
    Q_OBJECT

private slots:
    void sameKeyIsAskedOnce();
    void foreignKeysAreIgnored();
    void invalidationAsksAgain();
    void newSourceIsAsked();
    void wheelAndDoubleClickAskForZooms_data();
    void wheelAndDoubleClickAskForZooms();
};

void TestGisTileItem::sameKeyIsAskedOnce()
{
    auto source = shared(new ColourSource(Qt::red));
    QSignalSpy requested(source.data(), &MapTileSource::tileRequested);
    MapTileGraphicsObject item(16);
    item.setSource(source);
    item.showTile(1, 2, 3);
    item.showTile(1, 2, 3);
    // Checked without waiting, since the request signal is sent within showTile(). The picture
    // itself needs the event loop, hence the QTRY_VERIFY below.
    QCOMPARE(requested.count(), 1);
    QTRY_VERIFY(item.hasPicture());
    QCOMPARE(shownColour(item), QColor(Qt::red));
    item.showTile(1, 2, 3, true);
    QCOMPARE(requested.count(), 2);
    QVERIFY(!item.hasPicture()); // grey until the forced tile is back
    QTRY_VERIFY(item.hasPicture());
}

void TestGisTileItem::foreignKeysAreIgnored()
{
    auto source = shared(new ColourSource(Qt::blue));
    MapTileGraphicsObject mine(16);
    MapTileGraphicsObject other(16);
    mine.setSource(source);
    other.setSource(source);
    // Both items listen to the same source, so each hears of both tiles and must take only its
    // own. An item that took the other's tile would leave that one without a picture.
    other.showTile(9, 9, 9);
    mine.showTile(1, 1, 1);
    QTRY_VERIFY(mine.hasPicture() && other.hasPicture());
    // Each took its own tile once: nothing is left in the store.
    QTest::ignoreMessage(QtWarningMsg, "getFinishedTile() called, but the tile is not present");
    QVERIFY(!source->getFinishedTile(1, 1, 1));
    QCOMPARE(mine.tileX(), 1u);
    QCOMPARE(other.tileX(), 9u);
}

void TestGisTileItem::invalidationAsksAgain()
{
    auto source = shared(new ColourSource(Qt::green));
    MapTileGraphicsObject item(16);
    MapTileGraphicsObject keyless(16);
    item.setSource(source);
    keyless.setSource(source);
    item.showTile(4, 5, 6);
    QTRY_VERIFY(item.hasPicture());
    // This spy is made after the first tile has arrived, so it counts only what the invalidation
    // causes.
    QSignalSpy requested(source.data(), &MapTileSource::tileRequested);
    static_cast<ColourSource *>(source.data())->invalidate();
    QCOMPARE(requested.count(), 1); // the keyless item asks nothing
    QTRY_VERIFY(item.hasPicture());
}

void TestGisTileItem::newSourceIsAsked()
{
    auto red = shared(new ColourSource(Qt::red));
    auto yellow = shared(new ColourSource(Qt::yellow));
    MapTileGraphicsObject item(16);
    item.setSource(red);
    item.showTile(0, 0, 2);
    QTRY_COMPARE(shownColour(item), QColor(Qt::red));
    // showTile() is not called again: the item keeps its key, drops the old source's picture at
    // once and asks the new source by itself.
    item.setSource(yellow);
    QVERIFY(!item.hasPicture());
    QTRY_COMPARE(shownColour(item), QColor(Qt::yellow));
}

void TestGisTileItem::wheelAndDoubleClickAskForZooms_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("in");
    QTest::newRow("forward") << 120 << true;
    QTest::newRow("backward") << -120 << false;
    // Only a positive delta zooms in, so a delta of 0 falls on the other side and asks for one
    // zoom out.
    QTest::newRow("no turn") << 0 << false;
}

void TestGisTileItem::wheelAndDoubleClickAskForZooms()
{
    QFETCH(int, delta);
    QFETCH(bool, in);
    QGraphicsScene scene;
    auto *item = new MapTileGraphicsObject(16);
    // The scene takes ownership of the item here, so the test does not delete it. sendEvent() also
    // needs the item to be in the scene.
    scene.addItem(item);
    QSignalSpy zoomIn(item, &MapTileGraphicsObject::zoomIn);
    QSignalSpy zoomOut(item, &MapTileGraphicsObject::zoomOut);
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    wheel.setDelta(delta);
    scene.sendEvent(item, &wheel);
    QCOMPARE(zoomIn.count(), in ? 1 : 0);
    QCOMPARE(zoomOut.count(), in ? 0 : 1);
    // An event left unaccepted would travel on, and the view could scroll as well as zoom.
    QVERIFY(wheel.isAccepted());
    QGraphicsSceneMouseEvent doubleClick(QEvent::GraphicsSceneMouseDoubleClick);
    doubleClick.setButton(Qt::LeftButton);
    scene.sendEvent(item, &doubleClick);
    // The double click adds one zoom in to whatever the wheel did: 1 + 1 = 2 after a forward turn,
    // 0 + 1 = 1 otherwise.
    QCOMPARE(zoomIn.count(), in ? 2 : 1);
}

QTEST_MAIN(TestGisTileItem)
#include "tst_gis_tileitem.moc"

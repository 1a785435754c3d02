// The composite tile source over layers in threads of their own: the empty composite answers
// white, one layer is drawn at full opacity whatever its opacity, a second request restarts
// the collection, a layer's second answer for one tile is ignored, two layers are drawn
// bottom first, and destruction waits for the layer threads.

#include "gis/tiles/CompositeTileSource.h"

#include <atomic>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

// A layer answering every request with a plain tile of its colour; `answers` tiles per request.
class PlainLayer : public MapTileSource
{
public:
    PlainLayer(QColor colour, int answers = 1)
        : m_colour(colour)
        , m_answers(answers)
    {
        setCachingMode(CachingOff);
    }
    QPointF lonLatToScene(const QPointF &p, quint8 z) const override { return p * (z + 1); }
    QPointF sceneToLonLat(const QPointF &p, quint8 z) const override { return p / (z + 1); }
    quint64 tileCountAt(quint8 z) const override { return quint64(1) << (2 * z); }
    quint16 tileSide() const override { return 8; }
    quint8 lowestZoom(QPointF) const override { return m_low; }
    quint8 highestZoom(QPointF) const override { return m_high; }
    QString sourceName() const override { return QStringLiteral("Plain"); }
    QString fileExtension() const override { return QStringLiteral("png"); }

    std::atomic<int> requests {0};
    quint8 m_low = 2;
    quint8 m_high = 16;
    QColor m_colour;

protected:
    void fetchTile(quint32 x, quint32 y, quint8 z) override
    {
        ++requests;
        answer(x, y, z, m_colour);
        // A second answer comes a little later, after the first was taken.
        if (m_answers > 1)
            QTimer::singleShot(50, this, [this, x, y, z] { answer(x, y, z, Qt::green); });
    }
    void answer(quint32 x, quint32 y, quint8 z, QColor colour)
    {
        auto image = std::make_unique<QImage>(8, 8, QImage::Format_ARGB32);
        image->fill(colour);
        deliverTile(x, y, z, std::move(image), QDateTime());
    }

private:
    int m_answers;
};

QSharedPointer<MapTileSource> layer(PlainLayer *source)
{
    return QSharedPointer<MapTileSource>(source, &QObject::deleteLater);
}

} // namespace

class TestGisComposite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyCompositeIsWhite();
    void oneLayerIsFullyOpaque();
    void secondRequestRestartsTheCollection();
    void secondAnswerOfALayerIsIgnored();
    void layersAreDrawnBottomFirst();
    void zoomRangeIsTheLayersCommonRange();
    void destructionWaitsForTheLayerThreads();

private:
    QTemporaryDir m_dir;
};

void TestGisComposite::initTestCase()
{
    QVERIFY(m_dir.isValid());
    MapTileSource::setCacheRoot(m_dir.path());
}

void TestGisComposite::emptyCompositeIsWhite()
{
    CompositeTileSource composite;
    QSignalSpy retrieved(&composite, &MapTileSource::tileRetrieved);
    composite.queueTileRequest(1, 2, 3);
    QTRY_COMPARE(retrieved.count(), 1);
    std::unique_ptr<QImage> tile = composite.getFinishedTile(1, 2, 3);
    QVERIFY(tile);
    QCOMPARE(tile->size(), QSize(256, 256));
    QCOMPARE(tile->pixelColor(2, 2), QColor(Qt::white));
    QTest::ignoreMessage(QtWarningMsg, "Composite tile source is empty --- results undefined");
    QCOMPARE(composite.lonLatToScene(QPointF(10, 20), 4), QPointF(0, 0));
}

void TestGisComposite::oneLayerIsFullyOpaque()
{
    CompositeTileSource composite;
    composite.appendSource(layer(new PlainLayer(QColor(200, 10, 10))), 0.3);
    QSignalSpy retrieved(&composite, &MapTileSource::tileRetrieved);
    composite.queueTileRequest(4, 4, 4);
    QTRY_COMPARE(retrieved.count(), 1);
    std::unique_ptr<QImage> tile = composite.getFinishedTile(4, 4, 4);
    QVERIFY(tile);
    QCOMPARE(tile->pixelColor(3, 3), QColor(200, 10, 10));
    QCOMPARE(composite.lonLatToScene(QPointF(1, 1), 1), QPointF(2, 2)); // the layer's
    QCOMPARE(composite.pendingCount(), 0);
}

void TestGisComposite::secondRequestRestartsTheCollection()
{
    auto *slow = new PlainLayer(Qt::blue);
    auto *fast = new PlainLayer(Qt::red);
    CompositeTileSource composite;
    composite.appendSource(layer(fast), 1.0);
    composite.appendSource(layer(slow), 1.0);
    // The slow layer's thread is held busy while the tile is asked twice.
    QSemaphore gate;
    QMetaObject::invokeMethod(
            slow, [&gate] { gate.acquire(); }, Qt::QueuedConnection);
    QSignalSpy retrieved(&composite, &MapTileSource::tileRetrieved);
    composite.queueTileRequest(1, 1, 5);
    QTRY_COMPARE(fast->requests.load(), 1);
    composite.queueTileRequest(1, 1, 5);
    QTRY_COMPARE(fast->requests.load(), 2);
    gate.release();
    QTRY_COMPARE(slow->requests.load(), 2);
    // The collection started anew with the second request: the first complete set of layer
    // tiles is composed once; the slow layer's late second answer finds nothing pending.
    QTRY_COMPARE(retrieved.count(), 1);
    QTest::qWait(100);
    QCOMPARE(retrieved.count(), 1);
    QVERIFY(composite.getFinishedTile(1, 1, 5));
    QCOMPARE(composite.pendingCount(), 0);
}

void TestGisComposite::secondAnswerOfALayerIsIgnored()
{
    auto *twice = new PlainLayer(Qt::red, 2); // answers red, then green
    auto *slow = new PlainLayer(Qt::blue);
    CompositeTileSource composite;
    composite.appendSource(layer(twice), 1.0);
    composite.appendSource(layer(slow), 0.0);
    QSemaphore gate;
    QMetaObject::invokeMethod(
            slow, [&gate] { gate.acquire(); }, Qt::QueuedConnection);
    QSignalSpy retrieved(&composite, &MapTileSource::tileRetrieved);
    composite.queueTileRequest(2, 3, 6);
    QTRY_COMPARE(twice->requests.load(), 1);
    QTest::qWait(150); // both answers of the top layer reach the composite first
    gate.release();
    QTRY_COMPARE(retrieved.count(), 1);
    std::unique_ptr<QImage> tile = composite.getFinishedTile(2, 3, 6);
    QVERIFY(tile);
    QCOMPARE(tile->pixelColor(1, 1), QColor(Qt::red)); // the first answer, not the green one
}

void TestGisComposite::layersAreDrawnBottomFirst()
{
    CompositeTileSource composite;
    composite.appendSource(layer(new PlainLayer(QColor(0, 0, 255))), 0.5); // top
    composite.appendSource(layer(new PlainLayer(QColor(255, 0, 0))), 1.0); // bottom
    QSignalSpy retrieved(&composite, &MapTileSource::tileRetrieved);
    composite.queueTileRequest(0, 0, 3);
    QTRY_COMPARE(retrieved.count(), 1);
    const QColor c = composite.getFinishedTile(0, 0, 3)->pixelColor(0, 0);
    QVERIFY2(qAbs(c.red() - 128) <= 2 && qAbs(c.blue() - 128) <= 2,
             qPrintable(c.name(QColor::HexArgb)));
}

void TestGisComposite::zoomRangeIsTheLayersCommonRange()
{
    auto *a = new PlainLayer(Qt::red);
    a->m_low = 3;
    a->m_high = 18;
    auto *b = new PlainLayer(Qt::blue);
    b->m_low = 1;
    b->m_high = 15;
    CompositeTileSource composite;
    QCOMPARE(int(composite.lowestZoom()), 0);
    QCOMPARE(int(composite.highestZoom()), 50);
    composite.appendSource(layer(a), 1.0);
    composite.appendSource(layer(b), 1.0);
    QCOMPARE(int(composite.lowestZoom()), 3);
    QCOMPARE(int(composite.highestZoom()), 15);
}

void TestGisComposite::destructionWaitsForTheLayerThreads()
{
    QList<QPointer<QThread>> threads;
    {
        CompositeTileSource composite;
        for (int i = 0; i < 3; ++i) {
            auto *l = new PlainLayer(Qt::red);
            composite.appendSource(layer(l), 1.0);
            threads << QPointer<QThread>(l->thread());
        }
        for (const QPointer<QThread> &t : qAsConst(threads))
            QVERIFY(t && t->isRunning());
    }
    // The threads were waited for and deleted with the composite.
    for (const QPointer<QThread> &t : qAsConst(threads))
        QVERIFY(t.isNull());
}

QTEST_MAIN(TestGisComposite)
#include "tst_gis_composite.moc"

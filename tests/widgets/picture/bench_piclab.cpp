// A result flow of 200 selection-mode tiles (type 3) holding 640 x 480 JPEG snapshots, under
// the client's style sheet: laying them out and painting them once the pictures are decoded
// and scaled must stay within 300 ms. Decoding (setPicture) is timed on its own.
#include "widgets/picture/Piclab.h"

#include "app/style/BaseHelper.h"
#include "resources/KtResources.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Measures how long a grid of picture tiles takes to lay out and paint, apart from the time taken
// to create and fill the tiles. initTestCase writes twenty JPEG files into a temporary folder; the
// benchmark then builds the whole flow afresh five times and keeps the shortest time of each
// phase. Only the layout and paint time is held to a limit, while the other is just printed.
constexpr int kTiles = 200;
constexpr int kColumns = 10;

// A snapshot-like picture: a gradient, some shapes and noise, so that the JPEG is not trivial.
QImage snapshot(int seed)
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 640, 480);
    g.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 120, 200));
    g.setColorAt(1, QColor::fromHsv((seed * 91) % 360, 200, 60));
    p.fillRect(image.rect(), g);
    QRandomGenerator rng(quint32(seed) + 1);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromRgb(rng.generate()));
        p.drawEllipse(QPoint(rng.bounded(640), rng.bounded(480)), rng.bounded(10, 80),
                      rng.bounded(10, 80));
    }
    // The painter has to be finished before setPixel writes to the image directly.
    p.end();
    for (int i = 0; i < 20000; ++i)
        image.setPixel(rng.bounded(640), rng.bounded(480), rng.generate());
    return image;
}

} // namespace

class BenchPiclab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layOutAndPaintTwoHundredTiles();

private:
    QTemporaryDir m_dir;
    QStringList m_pictures;
};

void BenchPiclab::initTestCase()
{
    ktInitResources();
    BaseHelper::applyDefaultStyle();
    QVERIFY(m_dir.isValid());
    // Twenty distinct pictures, each shown by ten tiles.
    for (int i = 0; i < 20; ++i) {
        const QString path = m_dir.filePath(QStringLiteral("snap%1.jpg").arg(i));
        QVERIFY(snapshot(i).save(path, "JPEG", 85));
        m_pictures << path;
    }
}

void BenchPiclab::layOutAndPaintTwoHundredTiles()
{
    qint64 bestLayoutPaint = std::numeric_limits<qint64>::max();
    qint64 bestDecode = std::numeric_limits<qint64>::max();
    // The shortest of five rounds counts, which keeps a pause caused by other load on the machine
    // from failing the test.
    for (int round = 0; round < 5; ++round) {
        auto flow = std::make_unique<QWidget>();
        auto *grid = new QGridLayout(flow.get());
        grid->setSpacing(10);
        QList<Piclab *> tiles;
        QElapsedTimer decode;
        // This clock covers creating the tiles and setting their type and texts as well as loading
        // the pictures.
        decode.start();
        for (int i = 0; i < kTiles; ++i) {
            auto *tile = new Piclab(flow.get());
            tile->setType(3);
            tile->setSecondLabelText(QStringLiteral("Camera %1").arg(i));
            tile->setThirdLabelText(
                    QStringLiteral("2026-01-02 03:04:%1").arg(i % 60, 2, 10, QLatin1Char('0')));
            tile->setTagLabelText(QStringLiteral("%1%").arg(60 + i % 40));
            tile->setPicture(m_pictures.at(i % m_pictures.size()));
            // A tile without its picture would paint faster and make the result meaningless.
            QVERIFY(tile->hasPicture());
            tiles << tile;
        }
        bestDecode = qMin(bestDecode, decode.elapsed());

        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kTiles; ++i)
            grid->addWidget(tiles.at(i), i / kColumns, i % kColumns);
        flow->show();
        // Forces the layout now instead of waiting for an event, so its cost falls inside the
        // timed span and the canvas gets the final size.
        grid->activate();
        QImage canvas(flow->size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::black);
        flow->render(&canvas);
        bestLayoutPaint = qMin(bestLayoutPaint, timer.elapsed());
        QCOMPARE(tiles.last()->size(), QSize(144, 200));
    }
    qInfo("200 type-3 tiles: decode and scale %lld ms, lay out and paint %lld ms (best of 5)",
          bestDecode, bestLayoutPaint);
    QVERIFY2(bestLayoutPaint < 300, qPrintable(QString::number(bestLayoutPaint)));
}

QTEST_MAIN(BenchPiclab)
#include "bench_piclab.moc"

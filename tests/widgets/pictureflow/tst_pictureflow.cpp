// Perspective slide strip: fixed-point arithmetic, geometry, motion and rendering.
#include "widgets/pictureflow/PictureFlow.h"
#include "widgets/pictureflow/PictureFlowData.h"
#include "widgets/pictureflow/PictureFlowFixed.h"
#include "widgets/pictureflow/PictureFlowMotion.h"
#include "widgets/pictureflow/PictureFlowSoftwareRenderer.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

class TstKit2PictureFlow : public QObject
{
    Q_OBJECT

private:
    static QImage solid(QColor color, int w = 150, int h = 200)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }

private slots:
    void fixedPoint_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("expected");
        QTest::newRow("sin 0 is the table's 3") << fixedSin(0) << 3;
        QTest::newRow("sin quarter turn") << fixedSin(256) << 1023;
        QTest::newRow("sin 199") << fixedSin(199) << 961;
        QTest::newRow("cos 199, truncated toward zero") << fixedCos(199) << 347;
        QTest::newRow("sin -256") << fixedSin(-256) << -1024;
        QTest::newRow("sin wraps a full turn") << fixedSin(199 + 1024) << 961;
        QTest::newRow("sin -199") << fixedSin(-199) << fixedSin(825);
        QTest::newRow("mul") << fixedMul(3 * 1024, 512) << 1536;
        QTest::newRow("mul shifts arithmetically") << fixedMul(-3, 512) << -2;
        QTest::newRow("mul 64-bit product") << fixedMul(204375, 1000) << 199584;
        QTest::newRow("div") << fixedDiv(1, 3) << 341;
        QTest::newRow("div negative") << fixedDiv(-1, 3) << -342;
        QTest::newRow("div 64-bit") << fixedDiv(3000000, 1024) << 3000000;
        QTest::newRow("div by zero") << fixedDiv(5, 0) << 0;
    }
    void fixedPoint()
    {
        QFETCH(int, result);
        QFETCH(int, expected);
        QCOMPARE(result, expected);
    }

    void blending()
    {
        QCOMPARE(blendPixel(0xFF204060u, 0x00000000u, 128), QRgb(0x7F102030u));
        QCOMPARE(blendPixel(0xFF204060u, 0x10101010u, 256), QRgb(0xFF204060u));
        QCOMPARE(blendPixel(0xFF204060u, 0x10101010u, 0), QRgb(0x10101010u));
        QCOMPARE(blendPixel(0xFFFFFFFFu, 0x00000000u, 255), QRgb(0xFEFEFEFEu));
    }

    void geometryAndPlacements()
    {
        PictureFlowData data;
        data.computeGeometry();
        QCOMPARE(data.tilt, 199);
        QCOMPARE(data.spacing, 40);
        QCOMPARE(data.offsetX, 75 * 677 + 153600);
        QCOMPARE(data.offsetY, 75 * 961 + 38400);
        data.centerIndex = 3;
        data.placeSlides();
        QCOMPARE(data.centerSlide.slideIndex, 3);
        QCOMPARE(data.leftSlides.at(0).slideIndex, 2);
        QCOMPARE(data.leftSlides.at(2).cx, -(204375 + 40 * 2 * 1024));
        QCOMPARE(data.leftSlides.at(4).blend, 128);
        QCOMPARE(data.leftSlides.at(5).blend, 0);
        QCOMPARE(data.rightSlides.at(1).cx, 204375 + 40 * 1024);
        QCOMPARE(data.rightSlides.at(1).angle, -199);
        QCOMPARE(data.rightSlides.at(5).slideIndex, 9);
    }

    void motionSpeedAndArrival()
    {
        PictureFlowData data;
        data.slideImages.resize(5);
        data.computeGeometry();
        data.placeSlides();
        PictureFlowMotion motion(&data);
        motion.moveTo(4);
        QCOMPARE(motion.step, 1);
        QVERIFY(motion.timer.isActive());
        motion.advance();
        QCOMPARE(motion.frame, 49640); // two or more slides to go: full speed
        QCOMPARE(data.centerIndex, 0);
        QCOMPARE(data.centerSlide.angle, (49640 * 199) >> 16);
        QCOMPARE(data.centerSlide.cx, -fixedMul(data.offsetX, (49640 * 1024) >> 16));

        int guard = 0;
        while (motion.step != 0 && guard++ < 1000)
            motion.advance();
        QVERIFY(guard < 1000);
        QCOMPARE(data.centerIndex, 4);
        QCOMPARE(motion.frame, 4 * 65536);
        QVERIFY(!motion.timer.isActive());
        QCOMPARE(data.centerSlide.cx, 0);
        QCOMPARE(data.leftSlides.at(0).slideIndex, 3);
        QCOMPARE(data.leftSlides.at(0).cx, -data.offsetX);

        // One slide to go: 512 + 24 * (1024 + fixedSin(0)).
        motion.moveTo(3);
        QCOMPARE(motion.step, -1);
        motion.advance();
        QCOMPARE(motion.frame, 4 * 65536 - (512 + 24 * 1027));
        QCOMPARE(data.centerIndex, 4);
    }

    void slidesAndNavigation()
    {
        PictureFlow flow;
        QSignalSpy centre(&flow, &PictureFlow::centerIndexChanged);
        flow.setSlideReverse(true);
        flow.addSlide(solid(Qt::red));
        flow.addSlide(solid(Qt::green));
        flow.addSlide(solid(Qt::blue));
        QCOMPARE(flow.slideCount(), 3);
        QCOMPARE(flow.slideAt(0).pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(flow.slideAt(2).pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(flow.slideAt(3).isNull());
        flow.setSlideReverse(false);
        flow.addSlide(solid(Qt::white));
        flow.addSlide(QImage());
        QCOMPARE(flow.slideAt(3).pixelColor(0, 0), QColor(Qt::white));
        QVERIFY(flow.slideAt(4).isNull());

        flow.setCenterIndex(7);
        QCOMPARE(flow.centerIndex(), 4);
        QCOMPARE(centre.count(), 0);
        flow.setCenterIndex(0);

        // Right with Control and Shift is not exactly Control: one step.
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::sendEvent(&flow, &right);
        QCOMPARE(flow.motion()->target, 1);
        QCOMPARE(flow.motion()->step, 1);
        flow.showNext();
        QCOMPARE(flow.motion()->target, 2);
        flow.showNext();
        QCOMPARE(flow.motion()->target, 2);
        QTRY_COMPARE_WITH_TIMEOUT(flow.centerIndex(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(flow.motion()->step, 0, 10000);
        QVERIFY(centre.count() >= 2);
        QCOMPARE(centre.last().at(0).toInt(), 2);

        QKeyEvent controlLeft(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier);
        QApplication::sendEvent(&flow, &controlLeft);
        QCOMPARE(flow.motion()->target, 0);

        PictureFlow empty;
        QSignalSpy emptyCentre(&empty, &PictureFlow::centerIndexChanged);
        empty.showSlide(3);
        QTRY_COMPARE_WITH_TIMEOUT(emptyCentre.count(), 1, 10000);
        QCOMPARE(emptyCentre.last().at(0).toInt(), -1);
    }

    void rendering()
    {
        PictureFlow flow;
        flow.resize(400, 300);
        flow.setRenderEffect(0);
        flow.addSlide(solid(Qt::red));
        flow.addSlide(QImage());
        flow.addSlide(solid(Qt::green));
        flow.setCenterIndex(0);
        PictureFlowSoftwareRenderer *renderer = flow.renderer();
        renderer->initBuffer();
        QCOMPARE(renderer->rays().size(), 400);
        QCOMPARE(renderer->rays().at(199), -((512) / 300));
        QCOMPARE(renderer->rays().at(399), (512 + 1024 * 199) / 300);
        renderer->drawSlides();
        const QImage &frame = renderer->buffer();
        QCOMPARE(frame.size(), QSize(400, 300));
        QCOMPARE(QColor(frame.pixel(200, 150)), QColor(Qt::red));
        QCOMPARE(qAlpha(frame.pixel(0, 0)), 0); // transparent background

        // The empty slide shows the shared blank surface.
        QImage *blank = renderer->surfaceOf(1);
        QVERIFY(blank);
        QCOMPARE(blank->size(), QSize(400, 150));
        flow.setSlide(2, QImage());
        QCOMPARE(renderer->surfaceOf(2), blank);
        QVERIFY(!renderer->surfaceOf(3));

        // Surfaces are transposed: 2h wide, w high, picture from column h / 3.
        const QImage surface = PictureFlowSoftwareRenderer::makeSurface(solid(Qt::blue, 10, 30), 10,
                                                                        30, 0xff000000u, 1);
        QCOMPARE(surface.size(), QSize(60, 10));
        QCOMPARE(QColor(surface.pixel(10, 0)), QColor(Qt::blue));
        QCOMPARE(qAlpha(surface.pixel(9, 0)), 0);
        QCOMPARE(qAlpha(surface.pixel(40, 0)), 128); // the reflection starts half transparent
        QCOMPARE(qAlpha(surface.pixel(59, 0)), 6);

        // A one pixel wide strip draws at most column 0 and does not fail.
        PictureFlow thin;
        thin.resize(1, 50);
        thin.addSlide(solid(Qt::red));
        thin.renderer()->initBuffer();
        QCOMPARE(thin.renderer()->rays().size(), 2);
        thin.renderer()->drawSlides();
        QCOMPARE(thin.renderer()->buffer().width(), 1);
    }
};

QTEST_MAIN(TstKit2PictureFlow)
#include "tst_pictureflow.moc"

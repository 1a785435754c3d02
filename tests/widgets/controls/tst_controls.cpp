// Ring indicator, numbered toggle cell and the chart windows' palette.
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "tests/common/RingFigure.h"
#include "widgets/controls/CellWidget.h"
#include "widgets/controls/ChartWindowPalette.h"
#include "widgets/controls/CircleWidget.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>

class TstKit2SmallWidgets : public QObject
{
    Q_OBJECT

private:
    static QImage grab(QWidget &widget)
    {
        QImage image(widget.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

private slots:
    void circleFaces_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("span");
        QTest::addColumn<QString>("text");
        QTest::newRow("comparison 75") << 1 << 75 << 270 << QStringLiteral("75%");
        QTest::newRow("comparison 100 closes the ring")
                << 1 << 100 << 360 << QStringLiteral("100%");
        QTest::newRow("not recognised") << 1 << -100 << 360 << QStringLiteral("TK_NoRecognition");
        QTest::newRow("stranger") << 1 << 0 << 360 << QStringLiteral("TK_Stranger");
        QTest::newRow("stranger below zero") << 1 << -5 << 360 << QStringLiteral("TK_Stranger");
        QTest::newRow("gauge 61") << 2 << 61 << 219 << QStringLiteral("61%");
        QTest::newRow("gauge 60") << 2 << 60 << 216 << QStringLiteral("60%");
        QTest::newRow("other mode") << 5 << 60 << 0 << QString();
    }
    void circleFaces()
    {
        QFETCH(int, mode);
        QFETCH(int, value);
        QFETCH(int, span);
        QFETCH(QString, text);
        CircleWidget circle;
        circle.resize(200, 100);
        circle.setMode(mode);
        CircleData data;
        data.value = value;
        data.text = QStringLiteral("12:00:00");
        data.discColor = QColor(32, 33, 39);
        data.innerColor = QColor(32, 33, 39);
        data.spareColor = Qt::transparent;
        data.valueColor = Qt::cyan;
        circle.setData(data);
        const CircleWidget::Face face = circle.face();
        QCOMPARE(face.spanDegrees, span);
        QCOMPARE(face.text, text);
        QCOMPARE(face.diameter, mode == 1 ? 80 : (mode == 2 ? 51 : 100));
        grab(circle); // painting sets the state colours
        if (mode == 1 && value == -100)
            QCOMPARE(circle.valueColor(), QColor(140, 140, 140));
        else if (mode == 1 && value <= 0)
            QCOMPARE(circle.valueColor(), QColor(255, 140, 0));
        else if (mode == 2 && value > 60)
            QCOMPARE(circle.valueColor(), QColor(255, 122, 67));
        else if (mode == 1)
            QCOMPARE(circle.valueColor(), QColor(Qt::cyan));
    }

    void circleRingIsPainted()
    {
        CircleWidget circle;
        circle.resize(200, 100);
        CircleData data;
        data.value = 75;
        data.discColor = QColor(10, 10, 10);
        data.innerColor = QColor(20, 20, 20);
        data.valueColor = Qt::cyan;
        circle.setData(data);
        const QImage image = grab(circle);
        // Disc of 80 centred at (100, 50): the ring at 12 o'clock and at 3 o'clock is
        // the arc; half-way between 9 and 12 o'clock (not covered by 75 %) it is the disc.
        QVERIFY(image.pixelColor(100, 12) != QColor(10, 10, 10));
        QVERIFY(image.pixelColor(138, 50) != QColor(10, 10, 10));
        QCOMPARE(image.pixelColor(73, 23), QColor(10, 10, 10));
        QCOMPARE(image.pixelColor(100, 50 - 20), QColor(20, 20, 20));
        QCOMPARE(image.pixelColor(5, 50), QColor(Qt::black)); // outside the disc
    }

    // A gauge as small as the load panel's: every figure lies inside the inner disc, all
    // at the size of the widest ("100%"), in a colour that stands out from the disc even
    // where the given value colour is the disc's own.
    void gaugeFiguresReadWhole()
    {
        CircleWidget circle;
        circle.setMinimumSize(0, 0);
        circle.resize(60, 62);
        circle.setMode(CircleWidget::ModeGauge);
        int size = -1;
        for (int value : {0, 7, 45, 60, 61, 99, 100}) {
            CircleData data;
            data.value = value;
            data.text = QStringLiteral("Memory");
            data.discColor = QColor(42, 43, 49);
            data.innerColor = QColor(42, 43, 49);
            data.valueColor = QColor(42, 43, 49);
            circle.setData(data);
            const QImage image = grab(circle);
            const CircleWidget::Face face = circle.face();
            QVERIFY2(ringFigureInsideInnerDisc(face), qPrintable(face.text));
            if (size < 0)
                size = QFontInfo(face.font).pixelSize();
            QCOMPARE(QFontInfo(face.font).pixelSize(), size);
            QVERIFY(CircleWidget::contrast(circle.figureColor(), QColor(42, 43, 49)) >= 3.0);
            // The figure is drawn: pixels of its colour inside the inner disc.
            const int inked = ringFigureInk(image, face, QColor(42, 43, 49));
            QVERIFY2(inked > 10, qPrintable(face.text));
        }
    }

    void circleStartsWithTheTime()
    {
        CircleWidget circle;
        QVERIFY(QTime::fromString(circle.bottomText(), QStringLiteral("hh:mm:ss")).isValid());
        QCOMPARE(circle.minimumSize(), QSize(100, 100));
    }

    void cellToggles()
    {
        QWidget parent;
        auto *cell = new CellWidget(&parent);
        cell->setText(QStringLiteral("12"));
        QCOMPARE(cell->size(), QSize(20, 20));
        QVERIFY(!cell->isSelected());
        QTest::mouseClick(cell, Qt::LeftButton);
        QVERIFY(cell->isSelected());
        QTest::mouseClick(cell, Qt::RightButton);
        QVERIFY(!cell->isSelected());
        cell->setSelected(true);
        grab(*cell);
        QCOMPARE(cell->color(), CellWidget::colorFor(true));
        cell->setSelected(false);
        const QImage image = grab(*cell);
        QCOMPARE(cell->color(), QColor(89, 92, 102));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black)); // separating line left and top
        QCOMPARE(image.pixelColor(1, 1), QColor(89, 92, 102));
        QCOMPARE(image.pixelColor(19, 19), QColor(89, 92, 102));
    }

    // The palette goes to the top-level window, whichever child asks, in every colour group;
    // other roles keep their colours.
    void chartWindowPalette()
    {
        QWidget window;
        auto *child = new QWidget(new QWidget(&window));
        const QColor base = window.palette().color(QPalette::Base);
        setChartWindowPalette(child);
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(window.palette().color(group, QPalette::Window), QColor(0x19, 0x1a, 0x1e));
            QCOMPARE(window.palette().color(group, QPalette::WindowText), QColor(0xd6, 0xd6, 0xd6));
            QCOMPARE(window.palette().brush(group, QPalette::Window).style(), Qt::SolidPattern);
        }
        QCOMPARE(window.palette().color(QPalette::Base), base);
        setChartWindowPalette(nullptr); // nothing to do
    }

    // Last, as it loads the English texts that the cases above compare as keys: in a ring
    // as small as the comparison list's, "Not recognised" reads on one line inside the inner
    // disc, not on two small lines; "Stranger" too.
    void stateWordsReadOnOneLine()
    {
        AppLanguageTr::instance()->loadAllLanguage(
                AppTranslationHelper::instance()->getLanguageList());
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
        QVERIFY(AppLanguageTr::text(QStringLiteral("TK_NoRecognition")).contains(QLatin1Char(' ')));
        CircleWidget circle;
        circle.setMinimumSize(90, 90);
        circle.resize(90, 90);
        for (int value : {-100, 0}) {
            CircleData data;
            data.value = value;
            data.innerColor = QColor(32, 33, 39);
            circle.setData(data);
            const CircleWidget::Face face = circle.face();
            QVERIFY2(face.oneLine, qPrintable(face.text));
            QVERIFY2(ringFigureInsideInnerDisc(face), qPrintable(face.text));
            QVERIFY(face.textBox.height() < QFontMetricsF(face.font).height() * 1.5);
        }
    }
};

QTEST_MAIN(TstKit2SmallWidgets)
#include "tst_controls.moc"

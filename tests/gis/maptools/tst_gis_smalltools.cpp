// The small map tools: the tool strip's buttons, the zoom control and the scale bar, the
// add-first-map button and the node marker, the point texts and the map-name check.

#include "gis/maptools/FunctionToolWidget.h"
#include "gis/maptools/GisAddFirstMapWidget.h"
#include "gis/maptools/GisMapNodeUnitWidget.h"
#include "gis/maptools/MapPointText.h"
#include "gis/maptools/ScaleOfMapToolWidget.h"
#include "gis/maptools/ZoomToolWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "resources/KtResources.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Drives the small map widgets and text helpers directly, with no map page, no event loop and no
// widget ever shown. Qt Test calls the private slots in the order they are declared and runs a
// test once per row of the _data slot of the same name. Widgets are built afresh inside each test,
// so the only state carried from one test to the next is what initTestCase sets up. Clicks and
// slot calls take effect synchronously, which is why signal spies and getters are read straight
// after them.
class TestGisSmallTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    void toolStripEmitsItsButton_data();
    void toolStripEmitsItsButton();
    void disabledSearchEmitsNothing();
    void scaleTable_data();
    void scaleTable();
    void scaleFollowsTheLatitude();
    void percentIsRounded_data();
    void percentIsRounded();
    void tileMapHidesThePercent();
    void addFirstMapButtonAsksAtTheOrigin();
    void nodeMarkerShowsFourDecimals();
    void pointTexts_data();
    void pointTexts();
    void mapNames_data();
    void mapNames();
};

void TestGisSmallTools::toolStripEmitsItsButton_data()
{
    // The enum travels through the table as an int; the test casts it back to ClickStatus.
    QTest::addColumn<int>("status");
    QTest::newRow("area selection") << int(FunctionToolWidget::DeviceSelect);
    QTest::newRow("full screen") << int(FunctionToolWidget::FullScreen);
    QTest::newRow("resource filter") << int(FunctionToolWidget::ResourcesFilter);
    QTest::newRow("map search") << int(FunctionToolWidget::MapNodeSelect);
}

void TestGisSmallTools::toolStripEmitsItsButton()
{
    QFETCH(int, status);
    FunctionToolWidget strip;
    // Enabled explicitly, because the map search row clicks a button that this setter can switch
    // off.
    strip.setMapNodeEnabled(true);
    QSignalSpy clicked(&strip, &FunctionToolWidget::menuClicked);
    QPushButton *button = strip.button(FunctionToolWidget::ClickStatus(status));
    QVERIFY(button);
    QVERIFY(button->text().isEmpty());
    QVERIFY(!button->toolTip().isEmpty());
    button->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).value<FunctionToolWidget::ClickStatus>(),
             FunctionToolWidget::ClickStatus(status));
}

void TestGisSmallTools::disabledSearchEmitsNothing()
{
    FunctionToolWidget strip;
    QSignalSpy clicked(&strip, &FunctionToolWidget::menuClicked);
    strip.setMapNodeEnabled(false);
    // click() does nothing on a disabled QPushButton. The same spy goes on counting after the
    // button is enabled again, so a total of 1 also shows that this click was not delivered late.
    strip.button(FunctionToolWidget::MapNodeSelect)->click();
    QCOMPARE(clicked.count(), 0);
    strip.setMapNodeEnabled(true);
    strip.button(FunctionToolWidget::MapNodeSelect)->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).value<FunctionToolWidget::ClickStatus>(),
             FunctionToolWidget::MapNodeSelect);
}

void TestGisSmallTools::scaleTable_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    // The index is the zoom level, so the order matters: rows[4] is 500 km at 62 pixels, rows[14]
    // is 500 m at 58. Levels 0 and 1 share one entry.
    const struct
    {
        const char *text;
        int width;
    } rows[] = {{"5000 km", 78}, {"5000 km", 78}, {"3000 km", 92}, {"1000 km", 53}, {"500 km", 62},
                {"300 km", 72},  {"200 km", 94},  {"100 km", 92},  {"50 km", 92},   {"20 km", 71},
                {"10 km", 72},   {"5 km", 72},    {"3 km", 84},    {"1 km", 57},    {"500 m", 58},
                {"300 m", 69},   {"200 m", 92},   {"100 m", 92},   {"50 m", 92}};
    // The bound must stay in step with the 19 entries above, since rows is indexed without a
    // check.
    for (int level = 0; level <= 18; ++level)
        QTest::newRow(qPrintable(QStringLiteral("level %1").arg(level)))
                << level << QString::fromLatin1(rows[level].text) << rows[level].width;
    // Levels on either side of 0 to 18 give an empty text and a width of 92.
    QTest::newRow("level 19") << 19 << QString() << 92;
    QTest::newRow("level -1") << -1 << QString() << 92;
}

void TestGisSmallTools::scaleTable()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(int, width);
    ScaleOfMapToolWidget bar;
    QCOMPARE(bar.scaleText(), QStringLiteral("500 km")); // level 4 at first
    // No latitude is set here, so the widths are the fixed ones of the table: level 14 gives 58
    // pixels, not the 52 computed for the equator in scaleFollowsTheLatitude.
    bar.setZoomLevel(level);
    QCOMPARE(bar.scaleText(), text);
    QCOMPARE(bar.barWidth(), width);
}

void TestGisSmallTools::scaleFollowsTheLatitude()
{
    // At zoom 14 a pixel is 9.55 m at the equator and 7.33 m at latitude 39.9: 500 m are 52
    // and 68 pixels.
    QCOMPARE(ScaleOfMapToolWidget::barWidthAt(500, 14, 0), 52);
    // Metres per pixel shrink with the cosine of the latitude: 9.55 x 0.767 = 7.33, and 500 / 7.33
    // = 68.2, shown as 68.
    QCOMPARE(ScaleOfMapToolWidget::barWidthAt(500, 14, 39.9), 68);
    ScaleOfMapToolWidget bar;
    bar.setLatitude(39.9);
    bar.setZoomLevel(14);
    QCOMPARE(bar.scaleText(), QStringLiteral("500 m"));
    QCOMPARE(bar.barWidth(), 68);
    // A new latitude alone must resize the bar, without another setZoomLevel. Zero counts as a
    // real latitude: the width becomes 52 and does not fall back to the table's 58.
    bar.setLatitude(0);
    QCOMPARE(bar.barWidth(), 52);
}

void TestGisSmallTools::percentIsRounded_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("shown");
    // The rows tell rounding from its neighbours: truncation would give 149 here, and rounding up
    // would give 49 for 48.225.
    QTest::newRow("149.6") << 149.6 << "150";
    QTest::newRow("48.2") << 48.225 << "48";
    QTest::newRow("100") << 100.0 << "100";
    QTest::newRow("298.6") << 298.5984 << "299";
}

void TestGisSmallTools::percentIsRounded()
{
    QFETCH(double, percent);
    QFETCH(QString, shown);
    ZoomToolWidget zoom;
    QCOMPARE(zoom.percentText(), QStringLiteral("100"));
    zoom.slotPercentChanged(percent);
    QCOMPARE(zoom.percentText(), shown);
}

void TestGisSmallTools::tileMapHidesThePercent()
{
    ZoomToolWidget zoom;
    // A value other than the initial 100, so that the check after the mode switches can tell a
    // kept percent from a reset one.
    zoom.slotPercentChanged(172.8);
    QCOMPARE(zoom.size(), QSize(35, 100));
    zoom.setLocalMapMode(false);
    QCOMPARE(zoom.size(), QSize(35, 70));
    // isHidden() is asked because the control itself is never shown: isVisible() would be false
    // for the label in either mode.
    QVERIFY(zoom.findChild<QWidget *>(QStringLiteral("labelPercent"))->isHidden());
    zoom.setLocalMapMode(true);
    QCOMPARE(zoom.size(), QSize(35, 100));
    QCOMPARE(zoom.percentText(), QStringLiteral("173")); // the last one shown
    QSignalSpy in(&zoom, &ZoomToolWidget::zoomIn);
    QSignalSpy out(&zoom, &ZoomToolWidget::zoomOut);
    // The buttons are found by object name, so renaming them in the widget breaks these lookups.
    zoom.findChild<QPushButton *>(QStringLiteral("pushButtonZoomIn"))->click();
    zoom.findChild<QPushButton *>(QStringLiteral("pushButtonZoomOut"))->click();
    // Counted after both clicks, so a button that emitted both signals would show up as a 2.
    QCOMPARE(in.count(), 1);
    QCOMPARE(out.count(), 1);
}

void TestGisSmallTools::addFirstMapButtonAsksAtTheOrigin()
{
    GisAddFirstMapWidget panel;
    // The panel must not show itself on construction; its button still answers click() while
    // hidden.
    QVERIFY(panel.isHidden());
    QSignalSpy clicked(&panel, &GisAddFirstMapWidget::signalAddButtonClicked);
    panel.addButton()->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).toPointF(), QPointF(0, 0));
}

void TestGisSmallTools::nodeMarkerShowsFourDecimals()
{
    GisMapNodeUnitWidget marker;
    QPointF centre;
    // Starts at a value other than the expected 4, so the check proves that getCenter writes it.
    int zoom = 0;
    marker.getCenter(centre, zoom);
    QCOMPARE(centre, QPointF(114.0, 31.0));
    QCOMPARE(zoom, 4);
    marker.slotMapCenterPointChanged(QPointF(116.4, 39.9), 10);
    QCOMPARE(marker.positionText(), QStringLiteral("116.4000 , 39.9000"));
    marker.getMapCenter(centre, zoom);
    QCOMPARE(centre, QPointF(116.4, 39.9));
    QCOMPARE(zoom, 10);
    // Rounded, not cut: -0.123456 becomes -0.1235, where truncation would give -0.1234. Short
    // fractions are padded, so 51.5 reads 51.5000.
    marker.slotMapCenterPointChanged(QPointF(-0.123456, 51.5), 4);
    QCOMPARE(marker.positionText(), QStringLiteral("-0.1235 , 51.5000"));
}

void TestGisSmallTools::pointTexts_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("text");
    QTest::newRow("(120,-35)") << QPoint(120, -35) << "120,-35";
    QTest::newRow("(0,0)") << QPoint(0, 0) << "0,0";
    QTest::newRow("(-5,7)") << QPoint(-5, 7) << "-5,7";
}

void TestGisSmallTools::pointTexts()
{
    QFETCH(QPoint, point);
    QFETCH(QString, text);
    QCOMPARE(pointToString(point), text);
    QCOMPARE(stringToPoint(text), point);
    // A text without a comma is taken as x, and y becomes 0. This check and the ones below do not
    // depend on the row and simply repeat with each.
    QCOMPARE(stringToPoint(QStringLiteral("12")), QPoint(12, 0));
    QCOMPARE(positionToString(QPointF(250.4, 120.6)), QStringLiteral("250.400000,120.600000"));
    QCOMPARE(stringToPosition(QStringLiteral("116.300000,39.900000")), QPointF(116.3, 39.9));
    QCOMPARE(stringToPosition(QString()), QPointF(0, 0));
}

void TestGisSmallTools::mapNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reasonKey");
    QTest::newRow("empty") << QString() << false << "TK_MapNameEmpty";
    // Names are not trimmed before the check; otherwise this row would be reported as empty.
    QTest::newRow("spaces only") << "   " << false << "TK_IllegalCharacters";
    QTest::newRow("a space inside") << "Hall 2" << false << "TK_IllegalCharacters";
    QTest::newRow("special character") << "Hall#2" << false << "TK_WithSpecialChar";
    // This row and the next pin the limit: 20 characters pass, 21 do not.
    QTest::newRow("20 characters") << QString(20, QLatin1Char('a')) << true << QString();
    QTest::newRow("21 characters")
            << QString(21, QLatin1Char('a')) << false << "TK_StrCanNotMoreThen";
}

void TestGisSmallTools::mapNames()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(QString, reasonKey);
    QWidget page;
    QString reason;
    QCOMPARE(checkMapName(name, &page, &reason), ok);
    // An accepted name must leave the reason empty, and its row has no key to compare with.
    if (ok) {
        QVERIFY(reason.isEmpty());
        return;
    }
    QVERIFY(!reason.isEmpty());
    // Only the first four characters of the translated text are compared, so the rest of the
    // reason may differ from it; a failure prints the whole reason.
    QVERIFY2(reason.startsWith(AppLanguageTr::text(reasonKey).left(4)), qPrintable(reason));
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestGisSmallTools)
#include "tst_gis_smalltools.moc"

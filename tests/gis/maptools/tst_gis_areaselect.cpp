// Area selection: the rubber band reports one normalised whole-pixel rectangle for every drag
// direction and for a drag without movement, from the first repaint after the release; the
// result dialog lists the rows newest on top with their numbers, couples the select-all box
// with the rows, does nothing without a checked row, and hands the map back on close.

#include "gis/maptools/AreaSelectDialog.h"
#include "gis/maptools/GisAreaSelectObj.h"

#include "resources/KtResources.h"

#include <QCheckBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The type is the same for all rows; the tests tell rows apart by channel number.
AreaSelectUnitWidget::Param row(int channelId, const char *name)
{
    AreaSelectUnitWidget::Param p;
    p.typeId = 1;
    p.name = QString::fromLatin1(name);
    p.channelId = channelId;
    return p;
}

// The band reports from its painting, so a test has to make it paint. Rendering the scene into an
// image does that at once, without showing the view or running an event loop; the pixels are not
// looked at.
void repaint(QGraphicsScene &scene)
{
    QImage target(200, 200, QImage::Format_ARGB32);
    QPainter painter(&target);
    scene.render(&painter);
}

} // namespace

class TestGisAreaSelect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    void rubberBandIsNormalised_data();
    void rubberBandIsNormalised();
    void dialogListsNewestFirst();
    void selectAllFollowsTheRows();
    void actionsNeedACheckedRow();
    void closingHandsTheMapBack_data();
    void closingHandsTheMapBack();
    void emptyListOpensNothing();
};

void TestGisAreaSelect::rubberBandIsNormalised_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QRectF>("rect");
    // The four directions use the same two corners and must give the same rectangle. Coordinates
    // are cut, not rounded: 10.7 and 60.9 become 10 and 60, so x is 10 and the width 50; 20.2 and
    // 80.5 become 20 and 80, so the height is 60. Rounding would give 11 for the left edge and 81
    // for the bottom.
    QTest::newRow("down right") << QPointF(10.7, 20.2) << QPointF(60.9, 80.5)
                                << QRectF(10, 20, 50, 60);
    QTest::newRow("up left") << QPointF(60.9, 80.5) << QPointF(10.7, 20.2)
                             << QRectF(10, 20, 50, 60);
    QTest::newRow("down left") << QPointF(60.9, 20.2) << QPointF(10.7, 80.5)
                               << QRectF(10, 20, 50, 60);
    QTest::newRow("up right") << QPointF(10.7, 80.5) << QPointF(60.9, 20.2)
                              << QRectF(10, 20, 50, 60);
    // A plain click still has to be reported, as an empty rectangle at the cut position.
    QTest::newRow("no movement") << QPointF(33.6, 44.4) << QPointF(33.6, 44.4)
                                 << QRectF(33, 44, 0, 0);
}

void TestGisAreaSelect::rubberBandIsNormalised()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QRectF, rect);
    QGraphicsScene scene(0, 0, 200, 200);
    QGraphicsView view(&scene);
    // The band puts itself into the view's scene, and a scene deletes its items, so the test must
    // not delete it.
    auto *band = new GisAreaSelectObj(&view);
    QCOMPARE(band->scene(), &scene);
    QCOMPARE(band->zValue(), 999.0);
    QSignalSpy finished(band, &GisAreaSelectObj::signalSelectFinished);
    // A null point means "leave this one as it is": the start is given once here, the later calls
    // pass a null start, and the reported rectangle still begins at it.
    band->setSelectPoints(start, QPointF(), true);
    repaint(scene);
    band->setSelectPoints(QPointF(), end, true);
    repaint(scene);
    QCOMPARE(finished.count(), 0); // nothing while the button is down
    band->setSelectPoints(QPointF(), end, false);
    QCOMPARE(finished.count(), 0); // the release only stores the end
    repaint(scene);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toRectF(), rect);
    // The points are cleared once the rectangle is reported; that is what keeps the next repaint
    // from reporting it again.
    QVERIFY(band->startPoint().isNull() && band->endPoint().isNull() && !band->isPressed());
    repaint(scene);
    QCOMPARE(finished.count(), 1);
}

void TestGisAreaSelect::dialogListsNewestFirst()
{
    AreaSelectDialog dialog;
    // Numbers follow the order of the list while the display turns it round: channel 5 gets number
    // 1 and ends at the bottom, channel 2 gets number 3 and stands on top.
    dialog.slotOpenDialog({row(5, "a"), row(9, "b"), row(2, "c")});
    QVERIFY(dialog.isVisible());
    // The title ends with the number of rows.
    QVERIFY(dialog.titleLabel()->text().endsWith(QLatin1String("-3")));
    const QList<AreaSelectUnitWidget *> units = dialog.units();
    QCOMPARE(units.size(), 3);
    QCOMPARE(units.at(0)->getParam().channelId, 2);
    QCOMPARE(units.at(0)->getParam().number, 3);
    QCOMPARE(units.at(2)->getParam().channelId, 5);
    QCOMPARE(units.at(2)->getParam().number, 1);
    QVERIFY(dialog.selectAllBox()->isChecked());
    // A second opening replaces the rows.
    dialog.slotOpenDialog({row(7, "d")});
    QCOMPARE(dialog.units().size(), 1);
    // Numbering starts again with each opening; carrying on would give 4 here.
    QCOMPARE(dialog.units().first()->getParam().number, 1);
}

void TestGisAreaSelect::selectAllFollowsTheRows()
{
    AreaSelectDialog dialog;
    dialog.slotOpenDialog({row(1, "a"), row(2, "b"), row(3, "c")});
    QList<AreaSelectUnitWidget *> units = dialog.units();
    // Clearing one row clears the select-all box, but that change must not travel back down to the
    // rows, or the other two would lose their check marks as well.
    units.at(1)->setChecked(false);
    QVERIFY(!dialog.selectAllBox()->isChecked());
    QVERIFY(units.at(0)->isChecked() && units.at(2)->isChecked()); // the others stay
    units.at(1)->setChecked(true);
    QVERIFY(dialog.selectAllBox()->isChecked());
    // Set directly, the box does drive the rows, in both directions.
    dialog.selectAllBox()->setChecked(false);
    for (AreaSelectUnitWidget *unit : dialog.units())
        QVERIFY(!unit->isChecked());
    dialog.selectAllBox()->setChecked(true);
    for (AreaSelectUnitWidget *unit : dialog.units())
        QVERIFY(unit->isChecked());
}

void TestGisAreaSelect::actionsNeedACheckedRow()
{
    AreaSelectDialog dialog;
    dialog.slotOpenDialog({row(5, "a"), row(9, "b")});
    QSignalSpy live(&dialog, &AreaSelectDialog::startLiveview);
    QSignalSpy playback(&dialog, &AreaSelectDialog::startPlayBack);
    QSignalSpy alarms(&dialog, &AreaSelectDialog::startAlarmSearch);
    // Rows open checked, so they have to be cleared to reach the case without a choice.
    dialog.selectAllBox()->setChecked(false);
    dialog.on_pushButtonPreview_clicked();
    QCOMPARE(live.count(), 0);
    // Without a checked row the button neither signals nor closes the dialog.
    QVERIFY(dialog.isVisible());
    dialog.units().at(1)->setChecked(true); // channel 5, the older row
    dialog.on_pushButtonAlarmSearch_clicked();
    QCOMPARE(alarms.count(), 1);
    QCOMPARE(alarms.first().at(0).value<QList<int>>(), QList<int>({5}));
    // An action that goes through closes the dialog, hence the second opening, which also brings
    // both rows back checked.
    QVERIFY(!dialog.isVisible());
    dialog.slotOpenDialog({row(5, "a"), row(9, "b")});
    dialog.on_pushButtonPlayBack_clicked();
    QCOMPARE(playback.first().at(0).value<QList<int>>(), QList<int>({9, 5})); // top to bottom
}

void TestGisAreaSelect::closingHandsTheMapBack_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close button") << false;
    QTest::newRow("Escape") << true;
}

void TestGisAreaSelect::closingHandsTheMapBack()
{
    QFETCH(bool, escape);
    AreaSelectDialog dialog;
    dialog.slotOpenDialog({row(5, "a")});
    QSignalSpy recovered(&dialog, &AreaSelectDialog::recoveryDrag);
    // Escape is stood in for by calling doCancel() directly, while the close button is found by
    // its object name and really clicked, so its connection is tested too.
    if (escape)
        dialog.doCancel();
    else
        dialog.findChild<QPushButton *>(QStringLiteral("pushButtonClose"))->click();
    QCOMPARE(recovered.count(), 1);
    QVERIFY(!dialog.isVisible());
}

void TestGisAreaSelect::emptyListOpensNothing()
{
    // The dialog must not show itself on construction either, or this check would fail.
    AreaSelectDialog dialog;
    dialog.slotOpenDialog({});
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestGisAreaSelect)
#include "tst_gis_areaselect.moc"

// Escape on the map pages: every dialog of the map layer closes (the map's video window stays
// open: there Escape only leaves its grid's full screen), and the full-screen map comes back
// into its page, whichever part of it has the focus.

#include "gis/maptools/AreaSelectDialog.h"
#include "gis/maptools/FunctionToolWidget.h"
#include "gis/page/GisMapPageBase.h"
#include "gis/track/GisMapTrackReplayDialog.h"
#include "gis/tree/GisAddNewMapDialog.h"
#include "gis/video/MapAlarmVideoTimeWidget.h"
#include "gis/video/MapAlarmVideoWidget.h"
#include "gis/view/GisMapGraphWidget.h"
#include "tests/common/EscapeChecks.h"
#include "tests/gis/FakeGisPort.h"
#include "tests/gis/GisTestCache.h"
#include "tests/gis/MapPageTests.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QVector<EscapeChecks::Case> &gisCases()
{
    static const QVector<EscapeChecks::Case> cases = {
            {"AreaSelectDialog", EscapeChecks::centred<AreaSelectDialog>},
            {"GisMapTrackReplayDialog", EscapeChecks::centred<GisMapTrackReplayDialog>},
            {"GisAddNewMapDialog", EscapeChecks::centred<GisAddNewMapDialog>},
            {"MapAlarmVideoTimeWidget", EscapeChecks::centred<MapAlarmVideoTimeWidget>},
            {"MapAlarmVideoWidget", EscapeChecks::centred<MapAlarmVideoWidget>, false},
    };
    return cases;
}

} // namespace

class TestGisEscape : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { gis_test::installMapPages(m_dir); }
    void cleanupTestCase() { gis_test::resetMapFolders(); }
    void everyMapDialog_data() { EscapeChecks::addRows(gisCases()); }
    void everyMapDialog() { EscapeChecks::check(gisCases()); }
    void escapeLeavesTheFullScreenMap();

private:
    QTemporaryDir m_dir;
};

void TestGisEscape::escapeLeavesTheFullScreenMap()
{
    gis_test::FakeGisPort port;
    port.maps = {gis_test::FakeGisPort::worldMap()};
    gis_test::resetClient();
    gis_test::signIn(1, 1);
    GisMapPageBase page;
    page.resize(1200, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The key lands in the map view, which has the focus there.
    EscapeChecks::checkEscapeLeavesFullScreen(
            page.mapView(), [&page] { page.slotToolMenuClicked(FunctionToolWidget::FullScreen); },
            [&page] { return page.isFullScreenMode(); });
    QCOMPARE(page.mapContainer()->parentWidget(), static_cast<QWidget *>(&page));
}

QTEST_MAIN(TestGisEscape)
#include "tst_gis_escape.moc"

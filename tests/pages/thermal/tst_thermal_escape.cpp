// Escape in the temperature pages' dialogs: the health dialogs, the over-temperature reasons,
// copying a snap policy, the live temperature curve and the history's area chooser close.
// (Escape leaving the screening page's own full screen is a test of its own, with the page.)
#include "pages/thermal/health/HealthDynamicDlg.h"
#include "pages/thermal/health/HealthHistoryWidget.h"
#include "pages/thermal/health/HealthSearchMoreInfoDlg.h"
#include "pages/thermal/history/ChoiceShowLineWidget.h"
#include "pages/thermal/live/TemperatureCurve.h"
#include "pages/thermal/reasons/AddOverTmpReason.h"
#include "pages/thermal/snappolicy/FormStrategyCopyWidget.h"
#include "tests/common/EscapeChecks.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QVector<EscapeChecks::Case> &thermalCases()
{
    static const QVector<EscapeChecks::Case> cases = {
            {"HealthDynamicDlg", EscapeChecks::centred<HealthDynamicDlg>},
            {"HealthHistoryWidget", EscapeChecks::centred<HealthHistoryWidget>},
            {"HealthSearchMoreInfoDlg", EscapeChecks::centred<HealthSearchMoreInfoDlg>},
            {"AddOverTmpReason", EscapeChecks::centred<AddOverTmpReason>},
            {"FormStrategyCopyWidget", EscapeChecks::centred<FormStrategyCopyWidget>},
            {"TemperatureCurve", EscapeChecks::shown<TemperatureCurve>},
            {"ChoiceShowLineWidget", EscapeChecks::shown<ChoiceShowLineWidget>},
    };
    return cases;
}

} // namespace

class TestThermalEscape : public QObject
{
    Q_OBJECT
private slots:
    void everyThermalDialog_data() { EscapeChecks::addRows(thermalCases()); }
    void everyThermalDialog() { EscapeChecks::check(thermalCases()); }
    void areaChooserLeftWithEscapeChoosesNothing();
};

void TestThermalEscape::areaChooserLeftWithEscapeChoosesNothing()
{
    QWidget owner;
    owner.show();
    auto *chooser = new ChoiceShowLineWidget(&owner);
    chooser->setLineData({{1, QStringLiteral("Area 1")}, {2, QStringLiteral("Area 2")}}, {});
    chooser->show();
    QSignalSpy chosen(chooser, &ChoiceShowLineWidget::signal_refreshCurve);
    QSignalSpy done(chooser, &ChoiceShowLineWidget::signal_closeWidget);
    EscapeChecks::pressEscapeIn(chooser);
    QVERIFY(!chooser->isVisible());
    QCOMPARE(chosen.count(), 0);
    // Its owner discards it, as after a choice.
    QCOMPARE(done.count(), 1);
}

QTEST_MAIN(TestThermalEscape)
#include "tst_thermal_escape.moc"

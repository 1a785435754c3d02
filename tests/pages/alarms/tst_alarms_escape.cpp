// Escape in the alarm pages' dialogs: processing an alarm and processing an over-temperature
// alarm close as their close buttons do.
#include "pages/alarms/AlarmSearchProcessDlg.h"
#include "pages/alarms/OverTemperatureProcessDialog.h"
#include "resources/KtResources.h"
#include "tests/common/EscapeChecks.h"

#include <QtTest>

namespace {

const QVector<EscapeChecks::Case> &alarmsCases()
{
    static const QVector<EscapeChecks::Case> cases = {
            {"AlarmSearchProcessDlg", EscapeChecks::centred<AlarmSearchProcessDlg>},
            {"OverTemperatureProcessDialog", EscapeChecks::centred<OverTemperatureProcessDialog>},
    };
    return cases;
}

} // namespace

class TestAlarmsEscape : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ktInitResources(); }
    void everyAlarmsDialog_data() { EscapeChecks::addRows(alarmsCases()); }
    void everyAlarmsDialog() { EscapeChecks::check(alarmsCases()); }
};

QTEST_MAIN(TestAlarmsEscape)
#include "tst_alarms_escape.moc"

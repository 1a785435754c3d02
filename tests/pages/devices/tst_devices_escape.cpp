// Escape in the device management dialogs: adding, its report, discovery, export, import, the
// status list, the upgrade, the related servers and the filter pop-up close as their close
// buttons do.
#include "pages/devices/DevAddDialog.h"
#include "pages/devices/DevAddReportDialog.h"
#include "pages/devices/DevDiscoveryDialog.h"
#include "pages/devices/DevExportDialog.h"
#include "pages/devices/DevImportDialog.h"
#include "pages/devices/DevStatusDlg.h"
#include "pages/devices/DeviceFilterDlg.h"
#include "pages/devices/DeviceUpgradeDlg.h"
#include "pages/devices/ServerRelateDialog.h"
#include "tests/common/EscapeChecks.h"

#include <QtTest>

namespace {

// The table is a function-local static: it is built on the first call and then handed out by
// reference, so the data slot and the test slot work from the same rows in the same order.
const QVector<EscapeChecks::Case> &devicesCases()
{
    static const QVector<EscapeChecks::Case> cases = {
            {"DevAddDialog", EscapeChecks::centred<DevAddDialog>},
            {"DevAddReportDialog", EscapeChecks::centred<DevAddReportDialog>},
            {"DevDiscoveryDialog", EscapeChecks::centred<DevDiscoveryDialog>},
            {"DevExportDialog", EscapeChecks::centred<DevExportDialog>},
            {"DevImportDialog", EscapeChecks::centred<DevImportDialog>},
            {"DevStatusDlg", EscapeChecks::centred<DevStatusDlg>},
            {"DeviceUpgradeDlg (its close button asks its owner to drop it)",
             [](QWidget *owner) -> QWidget * {
                 // The lambda stands in for the owner. The close signal leads to deleteLater and
                 // not to a direct delete, because the dialog is still running its own code while
                 // it emits; the object goes once control is back in the event loop.
                 auto *d = new DeviceUpgradeDlg(owner);
                 QObject::connect(d, &DeviceUpgradeDlg::signalCloseDlg, d, &QObject::deleteLater);
                 d->show();
                 return d;
             }},
            {"ServerRelateDialog", EscapeChecks::centred<ServerRelateDialog>},
            {"DeviceFilterDlg", EscapeChecks::shown<DeviceFilterDlg>},
    };
    return cases;
}

} // namespace

// Qt Test finds the rows through the _data suffix, so the two slot names must stay paired. A
// further dialog needs only an entry in devicesCases().
class TestDevicesEscape : public QObject
{
    Q_OBJECT
private slots:
    void everyDevicesDialog_data() { EscapeChecks::addRows(devicesCases()); }
    void everyDevicesDialog() { EscapeChecks::check(devicesCases()); }
};

QTEST_MAIN(TestDevicesEscape)
#include "tst_devices_escape.moc"

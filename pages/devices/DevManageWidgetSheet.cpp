// Import and export of device lists, slots of the device management page.

#include "app/i18n/AppLanguageTr.h"
#include "pages/devices/DevExportDialog.h"
#include "pages/devices/DevImportDialog.h"
#include "pages/devices/DevManageWidget.h"
#include "pages/devices/DeviceAddFollowUp.h"
#include "pages/devices/DeviceAddRule.h"
#include "pages/devices/DeviceSheet.h"
#include "pages/devices/DevicesTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "serverlink/orgs/ZrpClientOrgaManager.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ExcelRows.h"
#include "widgets/sheet/ImportResult.h"
#include "widgets/table/KtPageToolView.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

bool DevManageWidget::resolveOrgaPath(const QString &path, int *id)
{
    return ZrpClientOrgaManager::instance()->getOrgaIdByPath(path, id) ==
            ZrpClientOrgaManager::PathOk;
}

void DevManageWidget::on_pushButtonImport_clicked()
{
    m_pImportDialog->openDialog();
}

void DevManageWidget::on_pushButtonExport_clicked()
{
    m_pExportDialog->showInCenter();
}

void DevManageWidget::slotImportFileSelected(QString filePath)
{
    qDebug() << "DevManageWidget::slotImportFileSelected() filePath:" << filePath;
    QFile file(filePath);
    if (!file.exists()) {
        showToast(devicesTr("TK_SeleteFileNotFound"), 2);
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        showToast(devicesTr("TK_SeleteFileOpenFaile"), 2);
        return;
    }
    file.close();
    const qint64 importTime = QDateTime::currentSecsSinceEpoch();
    // Kept compact; each row's texts are made as it is taken.
    ExcelRows rows;
    ExcelHelper::instance()->getExcelRows(filePath, rows);
    if (rows.isEmpty()) {
        showToast(devicesTr("TK_SeleteFileOpenFaile"), 2);
        return;
    }
    // A workbook read only in part says so when the import ends.
    const QString readWarning = rows.warning();
    int rootId = 0;
    ZrpClientOrgaManager::instance()->getRootOrga(nullptr, &rootId);
    CuZRPClientDeviceManager *manager = CuZRPClientDeviceManager::instance();
    std::vector<ParlexServer> iaus;
    manager->getCurIAUList(iaus);
    const int firstIau = iaus.empty() ? 0 : iaus.front().get_id();
    std::vector<ParlexDevice> devices;
    QList<QVariantList> failedRows;
    // The same rule as a device typed into the add dialog: its fields, and no second device
    // with the name or the address and port, on the platform or earlier in the sheet.
    std::vector<ParlexDevice> known = ZrpClient::instance()->getDevices();
    int ordinal = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QVariantList row = rows.row(r);
        ++ordinal;
        QStringList cells;
        for (const QVariant &v : row)
            cells << v.toString();
        QString error;
        const bool parsed = DeviceSheet::processLine(
                cells, devices, DeviceSheet::importUid(importTime, ordinal), error, rootId,
                &DevManageWidget::resolveOrgaPath, firstIau);
        if (parsed) {
            error = DeviceAddRule::reason(devices.back(), known);
            if (error.isEmpty())
                known.push_back(devices.back());
            else
                devices.pop_back();
        }
        if (!error.isEmpty()) {
            QVariantList failed;
            for (const QString &c : cells)
                failed << c;
            // The password cell of a refused row is not written back either.
            if (failed.size() > 5)
                failed[5] = QString();
            failed << error;
            failedRows << failed;
        }
    }
    if (devices.empty() && failedRows.isEmpty()) {
        showToast(devicesTr("TK_SeleteFileNoDevToAdd"), 2);
        return;
    }
    const int total = failedRows.size() + int(devices.size());
    auto progress = std::make_unique<DevProgressDialog>(this, false);
    progress->showProgress(0, total);
    int failed = failedRows.size();
    int succeeded = 0;
    // Every row of the sheet gets its result, also when none of them could be added; the
    // ending's counts are the result rows'.
    QList<QVariantList> result {DeviceSheet::resultHeaderRow()};
    ImportResult ending;
    for (ParlexDevice &device : devices) {
        QString outcome;
        const int type = device.get_device_type_id();
        const bool added = manager->addDevice(device);
        if (added) {
            DeviceAddFollowUp::afterAddedLogged(device, type);
            ++succeeded;
            outcome = devicesTr("TK_Success");
        } else {
            ++failed;
            outcome = manager->getErrorString();
        }
        progress->setProgress(total, failed, succeeded);
        QVariantList row = DeviceSheet::deviceRow(
                device, ZrpClientOrgaManager::instance()->getOrgaPath(device.get_group_id()));
        ending.addRow(row, added, outcome);
        row << outcome;
        result << row;
    }
    for (const QVariantList &row : qAsConst(failedRows))
        ending.addRow(row.mid(0, row.size() - 1), false, row.value(row.size() - 1).toString());
    result << failedRows;
    // The result is an XLSX workbook, whatever the format of the sheet imported.
    const QString defaultPath = QStringLiteral("%1/Import_Result_%2.xlsx")
                                        .arg(FileDialogFolder::start(FileDialogFolder::Workbook),
                                             QFileInfo(filePath).completeBaseName());
    const QString resultPath = m_fnResultPath
            ? m_fnResultPath(defaultPath)
            : FileDialogFolder::saveFile(this, FileDialogFolder::Workbook,
                                         devicesTr("TK_SaveImportResult"), defaultPath,
                                         QStringLiteral("*.xlsx"));
    ExcelSaveResult saved;
    if (!resultPath.isEmpty()) {
        saved = ExcelHelper::instance()->setExcel(resultPath, result);
        if (saved)
            qDebug() << "DevManageWidget::slotImportFileSelected save rs to"
                     << QFileInfo(resultPath).absoluteFilePath();
    }
    reloadFirstPage();
    startRefreshTimers();
    // How the import ended follows what it did, with its counts and where its result went.
    const QString text = ending.report(readWarning, saved);
    const int type = ending.messageType(!readWarning.isEmpty(), saved);
    QTimer::singleShot(100, this, [this, text, type] { showToast(text, type); });
}

void DevManageWidget::slotStartExportDevices(QString filePath)
{
    const std::vector<ParlexDevice> devices = ZrpClient::instance()->getDevices();
    QList<QVariantList> rows {DeviceSheet::headerRow()};
    for (const ParlexDevice &d : devices)
        rows << DeviceSheet::deviceRow(
                d, ZrpClientOrgaManager::instance()->getOrgaPath(d.get_group_id()));
    // Written beside the file and renamed over it: a failed export leaves a workbook already
    // there as it was.
    const ExcelSaveResult saved = ExcelHelper::instance()->setExcel(filePath, rows);
    if (!saved) {
        showToast(saved.report(QString(), devicesTr("TK_ExportFailed")), 2);
        return;
    }
    qDebug() << "DevManageWidget::slotStartExportDevices Export Path:"
             << QFileInfo(filePath).absoluteFilePath();
    reloadFirstPage();
    QTimer::singleShot(100, this, [this, filePath] { slotExportSuccess(filePath); });
}

/*
 * Asks for the workbook file, proposing a time-stamped name in the documents folder, and hands the
 * path and the picture mode to the listener, which does the export.
 */
#include "pages/face/comparesearch/AICompareSearchExport.h"

#include "pages/face/library/FaceFileDialogs.h"

#include "app/i18n/AppLanguageTr.h"

#include <QDateTime>

AICompareSearchExport::AICompareSearchExport(QWidget *parent)
    : FaceExportDialog(parent)
{
    resize(415, 219);
}

void AICompareSearchExport::on_pushButtonOK_clicked()
{
    const QString proposed =
            QStringLiteral("%1/AICompareSearchExport_%2.xlsx")
                    .arg(FaceFileDialogs::documentsFolder(),
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString path = FaceFileDialogs::saveFile(
            this, AppLanguageTr::text(QStringLiteral("TK_SaveImportResult")), proposed,
            QStringLiteral("*.xlsx"));
    // Without a chosen file nothing is emitted and this dialog stays open, its picture choice
    // kept.
    if (path.isEmpty())
        return;
    emit sig_exportParamConfirmed(path, picMode());
    closeDialog();
}

void AICompareSearchExport::on_pushButtonCancel_clicked()
{
    closeDialog();
}

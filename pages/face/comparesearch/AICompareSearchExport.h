#pragma once

#include "pages/face/attrsearch/FaceExportDialog.h"

// The export dialog of the comparison record search: the picture choice, then the workbook
// file; confirmed with sig_exportParamConfirmed.
class AICompareSearchExport : public FaceExportDialog
{
    Q_OBJECT
public:
    enum ExportImageType { NoImage = 0, SmallImage = 1, BigImage = 2 };

    explicit AICompareSearchExport(QWidget *parent = nullptr);

signals:
    void sig_exportParamConfirmed(const QString &exportRsFileName, int type);

protected:
    void on_pushButtonOK_clicked() override;
    void on_pushButtonCancel_clicked() override;
};

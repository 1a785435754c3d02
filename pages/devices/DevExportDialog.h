#pragma once

#include "widgets/dialog/KtDialog.h"
#include "widgets/sheet/ExcelSaveResult.h"

#include <QList>
#include <QVariantList>

class QLabel;
class QPushButton;

// Exports the user's devices, or writes the empty import template.
class DevExportDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit DevExportDialog(QWidget *parent = nullptr);

    // Writes the template (the header row only) to the path; false when it cannot be written.
    static ExcelSaveResult writeTemplate(const QString &path);

signals:
    void signalStartExportDevices(QString filePath);
    // The template was written to filePath.
    void signalExportTmpSuccess(const QString &filePath);

public slots:
    void on_pushButtonExportDev_clicked();
    void on_pushButtonExportTemplet_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override { }
    void doCancel() override { closeDialog(); }

private:
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pPushButtonExportTemplet = nullptr;
    QPushButton *m_pPushButtonExportDev = nullptr;
    QPushButton *m_pPushButtonCancel = nullptr;
};

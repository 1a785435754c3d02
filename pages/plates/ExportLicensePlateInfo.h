#pragma once

#include "pages/plates/PlateFileChooser.h"
#include "widgets/dialog/KtDialog.h"

#include <QDateTime>

class QLabel;
class QPushButton;

// The export choice of the plate library page: writes the empty import template, or asks
// for the workbook the page then exports the plates into.
class ExportLicensePlateInfo : public KtDialog
{
    Q_OBJECT
public:
    explicit ExportLicensePlateInfo(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;

    PlateFileChooser &fileChooser() { return m_chooser; }
    // The proposed export file for a click at `now`, in `folder`.
    static QString proposedExportPath(const QString &folder, const QDateTime &now);

signals:
    void signalStartExportLicensePlate(QString filepath);
    // The template was written to filePath.
    void exportSuccess(const QString &filePath);

public slots:
    void on_pushButtonExportLicensePlateInfoTemplet_clicked();
    void on_pushButtonExportLicensePlateInfo_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtoncancel_clicked();

private:
    void buildForm();

    PlateFileChooser m_chooser;
    QLabel *m_pIcon = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QPushButton *m_pTemplet = nullptr;
    QPushButton *m_pExport = nullptr;
    QPushButton *m_pCancel = nullptr;
};

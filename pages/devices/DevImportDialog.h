#pragma once

#include "widgets/dialog/KtDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Chooses the spreadsheet (.xls or .xlsx) of a device import.
class DevImportDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit DevImportDialog(QWidget *parent = nullptr);

    void openDialog();
    QLineEdit *pathEdit() const { return m_pLineEditMapPath; }

signals:
    void signalFileSelected(QString filePath);

public slots:
    void on_pushButtonSelectImportFile_clicked();
    void on_pushButtonConfirm_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doConfirm() override { on_pushButtonConfirm_clicked(); }
    void doCancel() override { closeDialog(); }

private:
    QLabel *m_pLabelTitle = nullptr;
    QLabel *m_pLabelPath = nullptr;
    QLineEdit *m_pLineEditMapPath = nullptr;
    QPushButton *m_pPushButtonConfirm = nullptr;
    QPushButton *m_pPushButtonCancel = nullptr;
    QPushButton *m_pPushButtonBrowse = nullptr;
};

#pragma once

#include "serverlink/face/import/ImportPersonInfoTask.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtDialog.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// Imports persons from a folder of face pictures named "name#gender#yyyy-MM-dd#number#Lib-Sub#
// Type.jpg": runs the person import in picture mode, shows its progress and offers its result
// workbook.
class ImportImage : public KtDialog
{
    Q_OBJECT
public:
    explicit ImportImage(QWidget *parent = nullptr);

    QLineEdit *folderEdit() const { return m_pFolder; }
    QLabel *countLabel() const { return m_pCount; }
    ImportPersonInfoTask *task() const { return m_pimportPersonThread; }
    DevProgressDialog *progressDialog() const { return m_pProgressDlg; }
    void setFolder(const QString &folder);
    void setGuardianMode(bool on) { m_bGuardianMode = on; }

    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

signals:
    void refreshTree();
    void errorInfo(const QString &text, const int &kind);
    void closeParentDialog();
    // The import ended, whatever the way (after errorInfo told how).
    void importFinished();

public slots:
    void on_pushButtonFolder_clicked();
    void on_pushButtonImportImage_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slotUpdatetransResult(int total, int failed, int succeeded);
    // The import ended, whatever the way: its progress closes and the page hears how it went.
    void slotImportEnded(const QString &resultPath, const QString &note);
    void slot_errorInfo(const QString &text, const int &kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<DevProgressDialog> m_pProgressDlg;
    QPointer<ImportPersonInfoTask> m_pimportPersonThread;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QLabel *m_pFolderLabel = nullptr;
    QLineEdit *m_pFolder = nullptr;
    QPushButton *m_pFolderButton = nullptr;
    QLabel *m_pTips = nullptr;
    QLabel *m_pFormat = nullptr;
    QLabel *m_pExample = nullptr;
    QLabel *m_pExampleFormat = nullptr;
    QLabel *m_pContains = nullptr;
    QLabel *m_pCount = nullptr;
    QPushButton *m_pHelp = nullptr;
    QPushButton *m_pImport = nullptr;
    QPushButton *m_pCancel = nullptr;
    bool m_bGuardianMode = false;
};

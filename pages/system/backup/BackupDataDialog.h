#pragma once

#include "widgets/dialog/KtDialog.h"

#include <memory>
#include <QString>

class BackupDataDialogForm;

// Makes the platform back up its data (everything, the database, the logs or the alarms) and
// downloads the backup file into a local folder once the platform reports 100. The server
// management page creates it once and calls openDialog() from its Back button; dismissing it
// emits stopAutoRefresh(), after which the page refreshes on its own again.
class BackupDataDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit BackupDataDialog(QWidget *parent);
    ~BackupDataDialog() override;

    void openDialog();

    // For tests and the page: the widgets, the file being downloaded and the server's name.
    const BackupDataDialogForm *form() const { return m_form.get(); }
    QString localFile() const { return m_strLocalFile; }
    QString backupFile() const { return m_strBackupFile; }
    /// Takes the name as if the platform had answered a backup request with it (tests).
    void setBackupFileForTest(const QString &name) { m_strBackupFile = name; }

signals:
    void stopAutoRefresh();

protected:
    bool event(QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;

private slots:
    void on_pushButtonBackup_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void showFileSelectDlg(bool checked);
    void slotBackupProcessChanged(int process);

private:
    void initBackupTypes();
    void downloadBackupFile(const QString &remoteName);
    void setButtonsEnabled(bool enabled);
    void showFailure(const QString &detail);

    std::unique_ptr<BackupDataDialogForm> m_form;
    QString m_strLocalFile;
    QString m_strBackupFile;
};

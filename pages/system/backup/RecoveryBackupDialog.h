#pragma once

#include "widgets/dialog/KtDialog.h"

#include <functional>
#include <memory>

class QTimer;
class RecoveryBackupDialogForm;

// Restores the platform's data from a backup archive: uploads the chosen "*.zip" under
// "ParlexDatabase\<file name>", asks the platform to restore from it and, once the platform
// reports 100, counts five seconds down and ends the client, whose data were replaced under
// it. The server management page creates it once and calls openDialog() from its Recover
// button; dismissing it emits stopAutoRefresh().
class RecoveryBackupDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit RecoveryBackupDialog(QWidget *parent);
    ~RecoveryBackupDialog() override;

    void openDialog();

    /// How the client ends after the countdown; by default the core's quit path. Tests put
    /// their own in; an empty function restores the default.
    static void setQuitHandler(std::function<void()> handler);
    // What a failed restore says: the platform's reason of a negative progress (-2 not a
    // backup, -3 damaged, -4 not applied), the bare failure for any other.
    static QString failureText(int process);

    // For tests and the page.
    const RecoveryBackupDialogForm *form() const { return m_form.get(); }
    /// Sets the chosen file as the file dialog would (shown with the platform's separators).
    void setFilePath(const QString &path);
    bool isCountingDown() const;
    int countDown() const { return m_nCountDown; }

signals:
    void stopAutoRefresh();

protected:
    bool event(QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;

private slots:
    void on_pushButtonBeginRecovery_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();
    void showFileSelectDlg(bool checked);
    void slotRestoreProcessChanged(int process);
    void slotCountDown();

private:
    bool reqRecovery();
    void setBusy(bool busy);
    // Shows why the restore failed, frees the buttons and writes it to the operation log.
    void showFailure(const QString &text);

    std::unique_ptr<RecoveryBackupDialogForm> m_form;
    QTimer *m_pCountDownTimer = nullptr;
    int m_nCountDown = 5;
    /// Set once the countdown starts: the client is ending, nothing starts it again.
    bool m_bCountDownStarted = false;
};

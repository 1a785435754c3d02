#pragma once

#include "widgets/dialog/KtDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

// Small frameless, window-modal progress box of every bulk job, centred on the window that
// runs the job: three counters (total, failed, succeeded), a bar whose value is failed +
// succeeded and an optional tip line. It holds no job logic: the owner drives it and closes
// or destroys it on every way the job ends (done, failed, cancelled, nothing to do). A job
// that can stop gives it a cancel button (setCancellable), which Escape presses too; the
// owner hears cancelRequested, stops the job and then closes the dialog as on any end.
class DevProgressDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit DevProgressDialog(BaseWidget *parent, bool showTipLine = false);

    void showProgress(int minimum, int maximum);
    void setProgress(int total, int failed, int succeeded);
    void setTipText(const QString &text);
    // A cancel button for a job that can stop; Escape presses it. Without one (the default)
    // no key closes the dialog: the job goes on and its owner closes it at the end.
    void setCancellable(bool cancellable);
    bool isCancellable() const { return m_bCancellable; }
    // True once cancel was pressed (the button then waits, disabled, for the job to end).
    bool isCancelRequested() const { return m_bCancelRequested; }

    QProgressBar *progressBar() const { return m_pProgressBar; }
    QString totalText() const;
    QString failText() const;
    QString successText() const;
    bool isTipLineShown() const { return m_bShowTip; }
    QPushButton *cancelButton() const { return m_pCancel; }

signals:
    // Cancel was pressed (once per job): the owner stops the job.
    void cancelRequested();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override { }
    void doCancel() override;

private:
    void buildForm();

    QLabel *m_pLabelText = nullptr;
    QProgressBar *m_pProgressBar = nullptr;
    QLabel *m_pCaptionTotal = nullptr;
    QLabel *m_pLabelTotal = nullptr;
    QLabel *m_pCaptionFail = nullptr;
    QLabel *m_pLabelFail = nullptr;
    QLabel *m_pCaptionSuccess = nullptr;
    QLabel *m_pLabelSuccess = nullptr;
    QPushButton *m_pCancel = nullptr;
    bool m_bShowTip = false;
    bool m_bCancellable = false;
    bool m_bCancelRequested = false;
};

#pragma once

#include "widgets/dialog/KtDialog.h"

class QLabel;
class QProgressBar;

// Small frameless, window-modal progress box of every bulk job: three counters (total,
// failed, succeeded), a bar whose value is failed + succeeded and an optional tip line. It
// holds no job logic and has no buttons: the owner drives it and closes or destroys it.
class DevProgressDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit DevProgressDialog(BaseWidget *parent, bool showTipLine = false);

    void showProgress(int minimum, int maximum);
    void setProgress(int total, int failed, int succeeded);
    void setTipText(const QString &text);

    QProgressBar *progressBar() const { return m_pProgressBar; }
    QString totalText() const;
    QString failText() const;
    QString successText() const;
    bool isTipLineShown() const { return m_bShowTip; }

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override { }
    void doCancel() override { }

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
    bool m_bShowTip = false;
};

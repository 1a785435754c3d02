#pragma once

#include "widgets/dialog/KtDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class SubmitWait;

// Changes the logged-in operator's own platform password. The inputs are checked here
// first; the request carries the current and the new password and the platform checks
// the current one and that the user is the caller. After a change the lock screen, the
// server link's sign-in password and the remembered login password all take the new one.
class ModifyPwd : public KtDialog
{
    Q_OBJECT
public:
    explicit ModifyPwd(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

    QLineEdit *currentEdit() const { return m_pCurrentPwdlineEdit; }
    QLineEdit *newEdit() const { return m_pNewPwdlineEdit; }
    QLineEdit *repeatEdit() const { return m_pRepeatNewPwdlineEdit; }
    QLabel *currentTip() const { return m_pCurTiplab; }
    QLabel *newTip() const { return m_pNewPwdTiplab; }
    QLabel *repeatTip() const { return m_pRepeatTiplab; }

    // Puts the new password wherever the session and this computer keep the old one.
    static void adoptNewPassword(const QString &fresh);

public slots:
    void on_pushBtnOK_clicked();
    void on_pushBtnCancel_clicked();
    void clearWidget();
    void slot_curTipClear();
    void slot_newPwdTipClear();
    void slot_repeatTipClear();

signals:
    void signalModifySuccess();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool checkInputs(const QString &current, const QString &fresh, const QString &repeat);

    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QPushButton *m_pPushButtonClose = nullptr;
    QLabel *m_pCurrentPwdlab = nullptr;
    QLineEdit *m_pCurrentPwdlineEdit = nullptr;
    QLabel *m_pCurTiplab = nullptr;
    QLabel *m_pNewPwdlab = nullptr;
    QLineEdit *m_pNewPwdlineEdit = nullptr;
    QLabel *m_pNewPwdTiplab = nullptr;
    QLabel *m_pRepeatNewPwdlab = nullptr;
    QLineEdit *m_pRepeatNewPwdlineEdit = nullptr;
    QLabel *m_pRepeatTiplab = nullptr;
    QPushButton *m_pPushBtnOK = nullptr;
    QPushButton *m_pPushBtnCancel = nullptr;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};

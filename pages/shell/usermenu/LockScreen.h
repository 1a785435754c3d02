#pragma once

#include "widgets/dialog/KtDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Locks the client while the operator is away: shows the signed-in user's name and hides
// again only when that user's password is typed. The typed password is checked against
// the one-way hash of the sign-in password (ShellCredential); no password is kept here.
// The lock is application-modal, so every navigation window of the client is blocked
// while it is shown, not only the one that owns it. Escape does nothing.
class LockScreen : public KtDialog
{
    Q_OBJECT
public:
    explicit LockScreen(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;

    QString tipText() const;
    QLineEdit *passwordEdit() const { return m_pLineEdit; }
    // Whether any lock screen of the process is shown.
    static bool isAnyLocked();

public slots:
    void on_pushBtnUnlock_clicked();
    void slot_passwordInput();

private:
    QString userLine() const;

    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QLabel *m_pLabelPicture = nullptr;
    QLabel *m_pLoginUserLab = nullptr;
    QLineEdit *m_pLineEdit = nullptr;
    QPushButton *m_pPushBtnUnlock = nullptr;
    QLabel *m_pTiplab = nullptr;
};

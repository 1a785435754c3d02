#pragma once

#include "widgets/dialog/KtDialog.h"

class QBoxLayout;
class QCloseEvent;
class QLabel;
class QPushButton;
class SubmitWait;

// What the plate and library dialogs share: the title row (logo, title, close button), the
// save-and-new, save and cancel buttons, the enabling of every button, and the close
// notification.
class PlateDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit PlateDialog(QWidget *parent = nullptr);

    QPushButton *saveButton() const { return m_pSave; }
    QPushButton *saveNewButton() const { return m_pSaveNew; }
    QLabel *titleLabel() const { return m_pTitle; }
    // A save on its way: a spinner after a moment, no second save (nor Return).
    SubmitWait *submitWait() const { return m_pSubmit; }

signals:
    void signal_closeDlg();

public slots:
    // Enables or disables every push button inside the dialog; saving stays off without a
    // chosen library.
    void setButtonEnable(bool enabled);

protected:
    void closeEvent(QCloseEvent *event) override;
    void buildTitleRow(QBoxLayout *layout);
    // The three buttons, not yet laid out.
    void buildButtons();
    // The add or edit title and logo.
    void showTitle(bool add, const char *addKey, const char *editKey);
    virtual void updateSaveEnabled() = 0;

    QLabel *m_pLogo = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QPushButton *m_pSaveNew = nullptr;
    QPushButton *m_pSave = nullptr;
    QPushButton *m_pCancel = nullptr;
    SubmitWait *m_pSubmit = nullptr;
};

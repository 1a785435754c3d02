#pragma once

#include "widgets/dialog/KtDialog.h"

class QLabel;
class QPushButton;

// Small frameless dialog with an icon, a title, a message and two buttons (three for a
// question about unsaved edits), for confirmations and notices. It does not block; the page reacts
// to its signals.
class KtMessageDialog : public KtDialog
{
    Q_OBJECT
public:
    enum Kind { Notice = 0, Question = 1, Warning = 2 };

    explicit KtMessageDialog(QWidget *parent = nullptr);

    void useYesNoButtons();
    /// Save, Discard and Cancel, for a question about unsaved edits: Save confirms, Discard
    /// emits signalDiscarded, Cancel cancels.
    void useSaveDiscardButtons();
    void setCancelButtonHidden(bool hide);
    void setFixedDialogSize(const QSize &size);
    void showMessage(const QString &title, const QString &message, int kind);

    static QString iconPath(int kind);

signals:
    void signalConfirmed(int p_nDialogCode = 1);
    void signalCanceled(int p_nDialogCode = 0);
    void signalDiscarded(int p_nDialogCode = 2);

private slots:
    void on_pushButtonConfirm_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonDiscard_clicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

private:
    void buildForm();

    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QLabel *m_pLabelMessage = nullptr;
    QPushButton *m_pButtonConfirm = nullptr;
    QPushButton *m_pButtonCancel = nullptr;
    QPushButton *m_pButtonDiscard = nullptr;
    bool m_bUseYesNo = false;
    bool m_bUseSaveDiscard = false;
};

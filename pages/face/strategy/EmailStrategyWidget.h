#pragma once

#include "widgets/strategy/MailStrategyEditor.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QString>

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SubmitWait;

// The form of one alarm mail strategy on the mail tab: SMTP server, account, sender,
// recipients, picture quality and transport security; tests whether mail can go out with
// these settings, saves the strategy (added the first time, modified afterwards) and asks the
// list to delete it. The account password is never shown: the field starts empty, meaning
// "unchanged", and a password goes to the platform only when one is typed.
class EmailStrategyWidget : public MailStrategyEditor
{
    Q_OBJECT
public:
    static constexpr int ShownRecipientRows = 5;

    explicit EmailStrategyWidget(QWidget *parent = nullptr);

    void setStrategy(ST_MSGMailStrategy strategy);
    void setStrategy(const MailStrategyInfo &strategy) override;

    // The recipients to send: the non-empty texts of the shown rows, in row order, followed
    // by those the record held beyond the rows this form shows.
    std::vector<std::string> recipients() const;
    // The toast text for a connectivity test's answer; empty when nothing is to be shown.
    static QString testResultText(int resultCode, const std::vector<int> &perRecipient,
                                  int *kind = nullptr);
    // True for "1" to "65535" without a leading zero.
    static bool portAccepted(const QString &text);

    // For the list and tests.
    QLineEdit *nameEdit() const { return m_pLineEditName; }
    QLineEdit *hostEdit() const { return m_pLineEditSmtpAddress; }
    QLineEdit *portEdit() const { return m_pLineEditSmtpProt; }
    QLineEdit *userEdit() const { return m_pLineEditUserName; }
    QLineEdit *passwordEdit() const { return m_pLineEditPassword; }
    QLineEdit *senderEdit() const { return m_pLineEditSendPeople; }
    QComboBox *qualityCombo() const { return m_pComboBoxEmailQuality; }
    QComboBox *transportCombo() const { return m_pComboBoxTranMode; }
    QLineEdit *recipientEdit(int row) const { return m_listRecipientEdits.value(row - 1); }
    QPushButton *recipientButton(int row) const { return m_listRecipientButtons.value(row - 1); }
    QLabel *titleLabel() const { return m_pLabelTitle; }
    QAction *viewAction() const { return m_pViewAction; }
    int shownRecipients() const { return m_nShownRecipients; }
    int extraRecipientCount() const { return int(m_vecExtraRecipients.size()); }
    // The last toast (translated text) and its kind.
    QString lastToast() const { return m_strLastToast; }
    int lastToastKind() const { return m_nLastToastKind; }

public slots:
    void slot_addRecipient();
    void slot_subRecipient();
    void slot_emailTest();
    void slot_saveStrategy();
    void slot_viewPassword(bool state = false);

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    void buildForm();
    void showRecipient();
    void toast(const QString &text, int kind);
    // The port and the recipients checked at once; false, with one toast naming each refused.
    bool fieldsAccepted();
    void refreshExtraRecipients();

    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonDelete = nullptr;
    QLabel *m_pLabelStrategyName = nullptr;
    QLineEdit *m_pLineEditName = nullptr;
    QLabel *m_pLabelSmtpAddress = nullptr;
    QLineEdit *m_pLineEditSmtpAddress = nullptr;
    QLabel *m_pLabelSmtpProt = nullptr;
    QLineEdit *m_pLineEditSmtpProt = nullptr;
    QLabel *m_pLabelUserName = nullptr;
    QLineEdit *m_pLineEditUserName = nullptr;
    QLabel *m_pLabelPassword = nullptr;
    QLineEdit *m_pLineEditPassword = nullptr;
    QLabel *m_pLabelSendPeople = nullptr;
    QLineEdit *m_pLineEditSendPeople = nullptr;
    QLabel *m_pLabelEmailQuality = nullptr;
    QComboBox *m_pComboBoxEmailQuality = nullptr;
    QLabel *m_pLabelTranMode = nullptr;
    QComboBox *m_pComboBoxTranMode = nullptr;
    QLabel *m_pLabelExtraRecipients = nullptr;
    QPushButton *m_pButtonEmailTest = nullptr;
    QPushButton *m_pButtonSave = nullptr;

    int m_nShownRecipients = 0;
    QString m_strPendingRecipient;
    QList<QLabel *> m_listRecipientLabels;
    QList<QLineEdit *> m_listRecipientEdits;
    QList<QPushButton *> m_listRecipientButtons;
    // Recipients of the record beyond the five rows: kept and saved with it.
    std::vector<std::string> m_vecExtraRecipients;
    QAction *m_pViewAction = nullptr;
    bool m_bPasswordShown = true;
    QString m_strLastToast;
    int m_nLastToastKind = 0;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};

#pragma once

#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "widgets/dialog/KtDialog.h"

#include <map>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

// Chooses the analysis server (type 5) and the media server (type 3) of the user's domain
// that new devices are bound to. Answers at once, without showing itself, unless an analysis
// server is wanted and there are at least two to choose from.
class ServerRelateDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit ServerRelateDialog(QWidget *parent = nullptr);

    void openDialog(bool wantIau);
    void updateServerInfo(bool wantIau);

    // The domain whose central server (type 2) has the uid cmuId; false when none has.
    static bool findUserDomain(const std::vector<ParlexDomain> &domains,
                               const std::map<int, std::vector<ParlexServer>> &servers,
                               const QString &cmuId, int *domainId, QString *domainName);

    QComboBox *iauCombo() const { return m_pComboBoxIau; }
    QComboBox *mduCombo() const { return m_pComboBoxMdu; }

signals:
    void serverChoosed(int nIauId, int nMduId);

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override { on_pushButtonOk_clicked(); }
    void doCancel() override { closeDialog(); }

private:
    void buildForm();

    std::vector<ParlexDomain> m_vecDomain;
    std::map<int, std::vector<ParlexServer>> m_mapServer;
    QLabel *m_pLabelTitle = nullptr;
    QLabel *m_pLabelDomain = nullptr;
    QLabel *m_pLabelIau = nullptr;
    QLabel *m_pLabelMdu = nullptr;
    QLabel *m_pLabelNru = nullptr;
    QComboBox *m_pComboBoxDomain = nullptr;
    QComboBox *m_pComboBoxIau = nullptr;
    QComboBox *m_pComboBoxMdu = nullptr;
    QComboBox *m_pComboBoxNru = nullptr;
    QPushButton *m_pPushButtonClose = nullptr;
    QPushButton *m_pPushButtonOk = nullptr;
    QPushButton *m_pPushButtonCancel = nullptr;
};

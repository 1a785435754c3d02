#pragma once

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexDevparams.h"

#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The dynamic-DNS registration of a device: on or off, the provider, the network card, the
// host name, and the account and password at the provider. The host fills it from the
// device's provider list and parameter, reads it back to save or test and asks whether it
// changed. Switching provider shows the kept texts only for the kept provider. The password
// shows in clear only while the eye is toggled, and is never logged.
class ddnsWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int UnsetProvider = -99999;

    explicit ddnsWidget(QWidget *parent = nullptr);

    void setDDNSProviders(const ParlexGetDDNSProviderResponseMessage &providers);
    void loadDDNSParam(const ParlexGetDDNSResponseMessage &reply);
    void setDDNSParam(const ParlexDDNSParam &param);
    void getDDNSParam(ParlexDDNSParam &out) const;
    bool isDDNSEnabled() const;
    bool isChanged() const;
    void restoreParam();
    void clearInput();
    bool isInputComplete();

    const ParlexDDNSParam &keptParam() const { return m_objKept; }
    bool isPasswordShown() const { return m_bPasswordShown; }
    QAction *eyeAction() const { return m_pEyeAction; }
    QCheckBox *ddnsBox() const { return m_pDDNS; }
    QComboBox *providerBox() const { return m_pProviderBox; }
    QComboBox *networkCardBox() const { return m_pNetworkCardBox; }
    QLineEdit *hostNameEdit() const { return m_pHostName; }
    QLineEdit *accountEdit() const { return m_pAccount; }
    QLineEdit *passwordEdit() const { return m_pPassword; }
    QPushButton *testButton() const { return m_pTestDDNSButton; }

    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;

signals:
    void testDDNS();

public slots:
    void viewPassword(bool checked = false);
    void testDDNSSlot(bool checked = false);
    void switchDDNSProviderSlot(int index);
    void on_DDNS_toggled(bool on);

private:
    void buildForm();
    void selectProvider(int id);
    bool isListedProvider(int id) const;

    QCheckBox *m_pDDNS = nullptr;
    QFrame *m_pLine = nullptr;
    QLabel *m_pProviderText = nullptr;
    QComboBox *m_pProviderBox = nullptr;
    QLabel *m_pNetworkCardText = nullptr;
    QComboBox *m_pNetworkCardBox = nullptr;
    QLabel *m_pHostNameText = nullptr;
    QLineEdit *m_pHostName = nullptr;
    QLabel *m_pAccountText = nullptr;
    QLineEdit *m_pAccount = nullptr;
    QLabel *m_pPasswordText = nullptr;
    QLineEdit *m_pPassword = nullptr;
    QFrame *m_pLine2 = nullptr;
    QPushButton *m_pTestDDNSButton = nullptr;

    bool m_bPasswordShown = false;
    QAction *m_pEyeAction = nullptr;
    ParlexDDNSParam m_objKept;
    std::vector<ParlexDDNSProvider> m_vecProviders;
};

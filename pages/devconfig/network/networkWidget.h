#pragma once

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexDevparams.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSpacerItem;

// The settings of one network card of a device, for display: IP protocol, DHCP, the address
// obtained by DHCP or the static address with mask and gateway, the DNS servers and the MTU.
// Nothing is read back; the DHCP check box only switches which address rows show.
class networkWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit networkWidget(QWidget *parent = nullptr);

    void setNetworkCardName(const QString &name);
    void setHostNetwork(ParlexHostNetwork network, int mtu);

    QCheckBox *dhcpBox() const { return m_pDHCP; }
    QComboBox *protocolBox() const { return m_pIpProtocolBox; }
    QLineEdit *dhcpIpEdit() const { return m_pDhcpIp; }
    QLineEdit *ipAddressEdit() const { return m_pIpAddress; }
    QLineEdit *maskEdit() const { return m_pMask; }
    QLineEdit *gatewayEdit() const { return m_pGateway; }
    QLineEdit *preferredDnsEdit() const { return m_pFristChoiceDns; }
    QLineEdit *alternativeDnsEdit() const { return m_pSecondChoiceDns; }
    QLineEdit *mtuEdit() const { return m_pMtu; }
    QLabel *cardName() const { return m_pNetworkName; }
    QFrame *separator() const { return m_pLine2; }

    void initForm() override;
    void retranslateTexts() override;

public slots:
    void slot_dhcpSwitchChanged(bool dhcp);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();

    QFrame *m_pLine = nullptr;
    QLabel *m_pNetworkName = nullptr;
    QLabel *m_pIpProtocolText = nullptr;
    QComboBox *m_pIpProtocolBox = nullptr;
    QFrame *m_pLine2 = nullptr;
    QCheckBox *m_pDHCP = nullptr;
    QLabel *m_pDhcpIpText = nullptr;
    QLineEdit *m_pDhcpIp = nullptr;
    QLabel *m_pIpAddressText = nullptr;
    QLineEdit *m_pIpAddress = nullptr;
    QLabel *m_pMaskText = nullptr;
    QLineEdit *m_pMask = nullptr;
    QLabel *m_pGatewayText = nullptr;
    QLineEdit *m_pGateway = nullptr;
    QSpacerItem *m_pRowSpacers[4] = {nullptr, nullptr, nullptr, nullptr};
    QFrame *m_pLine3 = nullptr;
    QLabel *m_pFristChoiceDnsText = nullptr;
    QLineEdit *m_pFristChoiceDns = nullptr;
    QLabel *m_pSecondChoiceDnsText = nullptr;
    QLineEdit *m_pSecondChoiceDns = nullptr;
    QLabel *m_pMtuText = nullptr;
    QLineEdit *m_pMtu = nullptr;
};

/*
 * Shows the network settings it is given in a form and swaps address rows depending on DHCP.
 * setHostNetwork() fills the fields and then calls slot_dhcpSwitchChanged(), the same slot a click
 * on the check box runs, so both ways lead to the same layout. The slot works on four grid rows,
 * each made of a label, an edit and a spacer kept in m_pRowSpacers. Until one of the two has
 * happened, all four rows are visible.
 */
#include "pages/devconfig/network/networkWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/DevConfigUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

networkWidget::networkWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

void networkWidget::buildForm()
{
    setObjectName(QStringLiteral("networkWidget"));
    // The separators do not exist yet at this point. The widget is still hidden, and Qt holds the
    // resize event back until it is shown, so resizeEvent() finds them created.
    resize(383, 478);
    setMinimumSize(10, 0);
    setStyleSheet(QStringLiteral("background-color: rgb(19, 20, 23);"));
    auto *vertical = new QVBoxLayout(this);

    auto *title = new QHBoxLayout;
    m_pLine = devConfigNamed<QFrame>(this, "line");
    m_pLine->setFrameShape(QFrame::VLine);
    m_pLine->setFrameShadow(QFrame::Sunken);
    m_pLine->setMaximumSize(10, 40);
    m_pNetworkName = devConfigNamed<QLabel>(this, "networkName");
    m_pNetworkName->setMaximumHeight(30);
    title->addWidget(m_pLine);
    title->addWidget(m_pNetworkName);
    title->addStretch();
    vertical->addLayout(title);

    auto *protocol = new QHBoxLayout;
    protocol->setContentsMargins(40, 0, 0, 0);
    m_pIpProtocolText = devConfigNamed<QLabel>(this, "IpProtocolText");
    m_pIpProtocolBox = devConfigNamed<QComboBox>(this, "IpProtocolBox");
    protocol->addWidget(m_pIpProtocolText);
    protocol->addWidget(m_pIpProtocolBox);
    protocol->addStretch();
    vertical->addLayout(protocol);
    m_pLine2 = devConfigSeparator(this, "line_2");
    m_pLine2->setMinimumWidth(200);
    vertical->addWidget(m_pLine2);

    auto *dhcp = new QHBoxLayout;
    dhcp->setContentsMargins(40, 0, 0, 0);
    m_pDHCP = devConfigNamed<QCheckBox>(this, "DHCP");
    dhcp->addWidget(m_pDHCP);
    dhcp->addStretch();
    vertical->addLayout(dhcp);

    auto *addresses = new QGridLayout;
    addresses->setContentsMargins(40, 0, 0, 0);
    m_pDhcpIpText = devConfigNamed<QLabel>(this, "DhcpIpText");
    m_pDhcpIp = devConfigNamed<QLineEdit>(this, "DhcpIp");
    m_pIpAddressText = devConfigNamed<QLabel>(this, "IpAddressText");
    m_pIpAddress = devConfigNamed<QLineEdit>(this, "IpAddress");
    m_pMaskText = devConfigNamed<QLabel>(this, "MaskText");
    m_pMask = devConfigNamed<QLineEdit>(this, "Mask");
    m_pGatewayText = devConfigNamed<QLabel>(this, "GatewayText");
    m_pGateway = devConfigNamed<QLineEdit>(this, "Gateway");
    const std::pair<QLabel *, QLineEdit *> rows[] = {{m_pDhcpIpText, m_pDhcpIp},
                                                     {m_pIpAddressText, m_pIpAddress},
                                                     {m_pMaskText, m_pMask},
                                                     {m_pGatewayText, m_pGateway}};
    for (int row = 0; row < 4; ++row) {
        addresses->addWidget(rows[row].first, row, 0);
        addresses->addWidget(rows[row].second, row, 1);
        // The grid owns the spacers after addItem(). The pointers are kept so that
        // slot_dhcpSwitchChanged() can collapse and restore each row.
        m_pRowSpacers[row] = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        addresses->addItem(m_pRowSpacers[row], row, 2);
    }
    vertical->addLayout(addresses);
    m_pLine3 = devConfigSeparator(this, "line_3");
    m_pLine3->setMinimumWidth(200);
    vertical->addWidget(m_pLine3);

    auto *dns = new QGridLayout;
    dns->setContentsMargins(40, 0, 0, 0);
    dns->setVerticalSpacing(10);
    m_pFristChoiceDnsText = devConfigNamed<QLabel>(this, "FristChoiceDnsText");
    m_pFristChoiceDns = devConfigNamed<QLineEdit>(this, "FristChoiceDns");
    m_pSecondChoiceDnsText = devConfigNamed<QLabel>(this, "SecondChoiceDnsText");
    m_pSecondChoiceDns = devConfigNamed<QLineEdit>(this, "SecondChoiceDns");
    m_pMtuText = devConfigNamed<QLabel>(this, "MtuText");
    m_pMtu = devConfigNamed<QLineEdit>(this, "Mtu");
    dns->addWidget(m_pFristChoiceDnsText, 0, 0);
    dns->addWidget(m_pFristChoiceDns, 0, 1);
    dns->addWidget(m_pSecondChoiceDnsText, 1, 0);
    dns->addWidget(m_pSecondChoiceDns, 1, 1);
    dns->addWidget(m_pMtuText, 2, 0);
    dns->addWidget(m_pMtu, 2, 1);
    vertical->addLayout(dns);
    vertical->addItem(new QSpacerItem(20, 78, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void networkWidget::initForm()
{
    retranslateTexts();
    // The DHCP address is shown but cannot be edited.
    m_pDhcpIp->setEnabled(false);
    // The positions matter: setHostNetwork() selects IPv4 as index 0 and IPv6 as index 1.
    m_pIpProtocolBox->insertItem(0, QStringLiteral("IPv4"));
    m_pIpProtocolBox->insertItem(1, QStringLiteral("IPv6"));
    // clicked comes only from the user, not from setChecked(), which is why setHostNetwork() calls
    // the slot itself.
    connect(m_pDHCP, &QCheckBox::clicked, this, &networkWidget::slot_dhcpSwitchChanged);
}

void networkWidget::retranslateTexts()
{
    m_pIpProtocolText->setText(devConfigTr("TK_IpProtocol"));
    m_pDHCP->setText(devConfigTr("TK_DHCP"));
    m_pDhcpIpText->setText(devConfigTr("TK_DHCPIP"));
    m_pIpAddressText->setText(devConfigTr("TK_IpAddress"));
    m_pMaskText->setText(devConfigTr("TK_SubnetMask"));
    m_pGatewayText->setText(devConfigTr("TK_DefaultGateway"));
    m_pFristChoiceDnsText->setText(devConfigTr("TK_FristChoiceDns"));
    m_pSecondChoiceDnsText->setText(devConfigTr("TK_SecondChoiceDns"));
    m_pMtuText->setText(devConfigTr("TK_Mtu"));
}

void networkWidget::setNetworkCardName(const QString &name)
{
    m_pNetworkName->setText(name);
}

void networkWidget::setHostNetwork(ParlexHostNetwork network, int mtu)
{
    // Protocol 1 selects index 0 and protocol 2 selects index 1; any other value leaves the box as
    // it was.
    if (network.get_ip_protocol() == 1)
        m_pIpProtocolBox->setCurrentIndex(0);
    else if (network.get_ip_protocol() == 2)
        m_pIpProtocolBox->setCurrentIndex(1);
    {
        // Keeps toggled and stateChanged from reaching anyone connected to the box, which
        // dhcpBox() hands out. The block ends with this scope.
        const QSignalBlocker block(m_pDHCP);
        m_pDHCP->setChecked(network.get_dhcp_flag());
    }
    const QString address = QString::fromStdString(network.get_ip_address());
    // The one address goes into both edits, since only one of their rows shows at a time. A click
    // on DHCP then swaps the rows without needing new data.
    m_pDhcpIp->setText(address);
    m_pIpAddress->setText(address);
    m_pMask->setText(QString::fromStdString(network.get_subnet_mask()));
    m_pGateway->setText(QString::fromStdString(network.get_default_gateway()));
    m_pFristChoiceDns->setText(QString::fromStdString(network.get_preferred_dns()));
    m_pSecondChoiceDns->setText(QString::fromStdString(network.get_alternative_dns()));
    // Called after the fields are filled and whether or not the flag changed, so the rows match
    // even on the first call.
    slot_dhcpSwitchChanged(network.get_dhcp_flag());
    m_pMtu->setText(QString::number(mtu));
}

// Hides all four rows and then shows those that apply, so the result does not depend on what was
// visible before.
void networkWidget::slot_dhcpSwitchChanged(bool dhcp)
{
    QWidget *const rows[4][2] = {{m_pDhcpIpText, m_pDhcpIp},
                                 {m_pIpAddressText, m_pIpAddress},
                                 {m_pMaskText, m_pMask},
                                 {m_pGatewayText, m_pGateway}};
    for (int row = 0; row < 4; ++row) {
        rows[row][0]->hide();
        rows[row][1]->hide();
        // Hiding the widgets is not enough: a spacer of 20 by 20 would still hold its row open.
        m_pRowSpacers[row]->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    // The table order decides the range. With DHCP on, only row 0 (the DHCP address) shows; with
    // it off, rows 1 to 3 (address, mask and gateway) do.
    const int first = dhcp ? 0 : 1;
    const int last = dhcp ? 0 : 3;
    for (int row = first; row <= last; ++row) {
        m_pRowSpacers[row]->changeSize(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        rows[row][0]->show();
        rows[row][1]->show();
    }
    // changeSize() does not notify the layout, so its cached sizes have to be dropped here.
    if (layout())
        layout()->invalidate();
}

void networkWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // Integer division comes first: a width of 383 gives 127 * 2 = 254. setFixedWidth() also
    // replaces the minimum of 200 set in buildForm().
    const int width = this->width() / 3 * 2;
    m_pLine2->setFixedWidth(width);
    m_pLine3->setFixedWidth(width);
}

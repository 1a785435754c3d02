#include "pages/devconfig/network/networkWidget.h"

#include "app/i18n/AppLanguageTr.h"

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

namespace {
QString trKeyNetworkWidget(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

template<typename T>
T *namedNetworkWidget(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QFrame *separatorLineNetworkWidget(QWidget *parent, const char *name)
{
    auto *line = namedNetworkWidget<QFrame>(parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumWidth(200);
    line->setFixedHeight(1);
    return line;
}
} // namespace

networkWidget::networkWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

void networkWidget::buildForm()
{
    setObjectName(QStringLiteral("networkWidget"));
    resize(383, 478);
    setMinimumSize(10, 0);
    setStyleSheet(QStringLiteral("background-color: rgb(19, 20, 23);"));
    auto *vertical = new QVBoxLayout(this);

    auto *title = new QHBoxLayout;
    m_pLine = namedNetworkWidget<QFrame>(this, "line");
    m_pLine->setFrameShape(QFrame::VLine);
    m_pLine->setFrameShadow(QFrame::Sunken);
    m_pLine->setMaximumSize(10, 40);
    m_pNetworkName = namedNetworkWidget<QLabel>(this, "networkName");
    m_pNetworkName->setMaximumHeight(30);
    title->addWidget(m_pLine);
    title->addWidget(m_pNetworkName);
    title->addStretch();
    vertical->addLayout(title);

    auto *protocol = new QHBoxLayout;
    protocol->setContentsMargins(40, 0, 0, 0);
    m_pIpProtocolText = namedNetworkWidget<QLabel>(this, "IpProtocolText");
    m_pIpProtocolBox = namedNetworkWidget<QComboBox>(this, "IpProtocolBox");
    protocol->addWidget(m_pIpProtocolText);
    protocol->addWidget(m_pIpProtocolBox);
    protocol->addStretch();
    vertical->addLayout(protocol);
    m_pLine2 = separatorLineNetworkWidget(this, "line_2");
    vertical->addWidget(m_pLine2);

    auto *dhcp = new QHBoxLayout;
    dhcp->setContentsMargins(40, 0, 0, 0);
    m_pDHCP = namedNetworkWidget<QCheckBox>(this, "DHCP");
    dhcp->addWidget(m_pDHCP);
    dhcp->addStretch();
    vertical->addLayout(dhcp);

    auto *addresses = new QGridLayout;
    addresses->setContentsMargins(40, 0, 0, 0);
    m_pDhcpIpText = namedNetworkWidget<QLabel>(this, "DhcpIpText");
    m_pDhcpIp = namedNetworkWidget<QLineEdit>(this, "DhcpIp");
    m_pIpAddressText = namedNetworkWidget<QLabel>(this, "IpAddressText");
    m_pIpAddress = namedNetworkWidget<QLineEdit>(this, "IpAddress");
    m_pMaskText = namedNetworkWidget<QLabel>(this, "MaskText");
    m_pMask = namedNetworkWidget<QLineEdit>(this, "Mask");
    m_pGatewayText = namedNetworkWidget<QLabel>(this, "GatewayText");
    m_pGateway = namedNetworkWidget<QLineEdit>(this, "Gateway");
    const std::pair<QLabel *, QLineEdit *> rows[] = {{m_pDhcpIpText, m_pDhcpIp},
                                                     {m_pIpAddressText, m_pIpAddress},
                                                     {m_pMaskText, m_pMask},
                                                     {m_pGatewayText, m_pGateway}};
    for (int row = 0; row < 4; ++row) {
        addresses->addWidget(rows[row].first, row, 0);
        addresses->addWidget(rows[row].second, row, 1);
        m_pRowSpacers[row] = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        addresses->addItem(m_pRowSpacers[row], row, 2);
    }
    vertical->addLayout(addresses);
    m_pLine3 = separatorLineNetworkWidget(this, "line_3");
    vertical->addWidget(m_pLine3);

    auto *dns = new QGridLayout;
    dns->setContentsMargins(40, 0, 0, 0);
    dns->setVerticalSpacing(10);
    m_pFristChoiceDnsText = namedNetworkWidget<QLabel>(this, "FristChoiceDnsText");
    m_pFristChoiceDns = namedNetworkWidget<QLineEdit>(this, "FristChoiceDns");
    m_pSecondChoiceDnsText = namedNetworkWidget<QLabel>(this, "SecondChoiceDnsText");
    m_pSecondChoiceDns = namedNetworkWidget<QLineEdit>(this, "SecondChoiceDns");
    m_pMtuText = namedNetworkWidget<QLabel>(this, "MtuText");
    m_pMtu = namedNetworkWidget<QLineEdit>(this, "Mtu");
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
    m_pDhcpIp->setEnabled(false);
    m_pIpProtocolBox->insertItem(0, QStringLiteral("IPv4"));
    m_pIpProtocolBox->insertItem(1, QStringLiteral("IPv6"));
    connect(m_pDHCP, &QCheckBox::clicked, this, &networkWidget::slot_dhcpSwitchChanged);
}

void networkWidget::retranslateTexts()
{
    m_pIpProtocolText->setText(trKeyNetworkWidget("TK_IpProtocol"));
    m_pDHCP->setText(trKeyNetworkWidget("TK_DHCP"));
    m_pDhcpIpText->setText(trKeyNetworkWidget("TK_DHCPIP"));
    m_pIpAddressText->setText(trKeyNetworkWidget("TK_IpAddress"));
    m_pMaskText->setText(trKeyNetworkWidget("TK_SubnetMask"));
    m_pGatewayText->setText(trKeyNetworkWidget("TK_DefaultGateway"));
    m_pFristChoiceDnsText->setText(trKeyNetworkWidget("TK_FristChoiceDns"));
    m_pSecondChoiceDnsText->setText(trKeyNetworkWidget("TK_SecondChoiceDns"));
    m_pMtuText->setText(trKeyNetworkWidget("TK_Mtu"));
}

void networkWidget::setNetworkCardName(const QString &name)
{
    m_pNetworkName->setText(name);
}

void networkWidget::setHostNetwork(ParlexHostNetwork network, int mtu)
{
    if (network.get_ip_protocol() == 1)
        m_pIpProtocolBox->setCurrentIndex(0);
    else if (network.get_ip_protocol() == 2)
        m_pIpProtocolBox->setCurrentIndex(1);
    {
        const QSignalBlocker block(m_pDHCP);
        m_pDHCP->setChecked(network.get_dhcp_flag());
    }
    const QString address = QString::fromStdString(network.get_ip_address());
    m_pDhcpIp->setText(address);
    m_pIpAddress->setText(address);
    m_pMask->setText(QString::fromStdString(network.get_subnet_mask()));
    m_pGateway->setText(QString::fromStdString(network.get_default_gateway()));
    m_pFristChoiceDns->setText(QString::fromStdString(network.get_preferred_dns()));
    m_pSecondChoiceDns->setText(QString::fromStdString(network.get_alternative_dns()));
    slot_dhcpSwitchChanged(network.get_dhcp_flag());
    m_pMtu->setText(QString::number(mtu));
}

void networkWidget::slot_dhcpSwitchChanged(bool dhcp)
{
    QWidget *const rows[4][2] = {{m_pDhcpIpText, m_pDhcpIp},
                                 {m_pIpAddressText, m_pIpAddress},
                                 {m_pMaskText, m_pMask},
                                 {m_pGatewayText, m_pGateway}};
    for (int row = 0; row < 4; ++row) {
        rows[row][0]->hide();
        rows[row][1]->hide();
        m_pRowSpacers[row]->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    const int first = dhcp ? 0 : 1;
    const int last = dhcp ? 0 : 3;
    for (int row = first; row <= last; ++row) {
        m_pRowSpacers[row]->changeSize(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        rows[row][0]->show();
        rows[row][1]->show();
    }
    if (layout())
        layout()->invalidate();
}

void networkWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    const int width = this->width() / 3 * 2;
    m_pLine2->setFixedWidth(width);
    m_pLine3->setFixedWidth(width);
}

// The network card page: the record shown, the rows that suit DHCP, the protocol choice and
// the separators' width.
#include "pages/devconfig/network/networkWidget.h"

#include "resources/KtResources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {
// The addresses are the same for both modes, so the flag alone accounts for any difference in the
// rows.
ParlexHostNetwork card(bool dhcp, int protocol)
{
    ParlexHostNetwork n;
    n.set_dhcp_flag(dhcp);
    n.set_ip_protocol(protocol);
    n.set_ip_address("192.168.1.64");
    n.set_subnet_mask("255.255.255.0");
    n.set_default_gateway("192.168.1.1");
    n.set_preferred_dns("192.168.1.1");
    n.set_alternative_dns("8.8.8.8");
    return n;
}
} // namespace

class TestNetworkWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ktInitResources(); }
    void rowsFollowDhcp_data();
    void rowsFollowDhcp();
    void protocolChoice_data();
    void protocolChoice();
    void separatorsTwoThirdsWide();
};

void TestNetworkWidget::rowsFollowDhcp_data()
{
    QTest::addColumn<bool>("dhcp");
    QTest::newRow("dhcp") << true;
    QTest::newRow("static") << false;
}

// The page must be shown, because isVisible() is false for every child of a hidden window.
void TestNetworkWidget::rowsFollowDhcp()
{
    QFETCH(bool, dhcp);
    networkWidget page;
    page.setNetworkCardName(QStringLiteral("eth0"));
    page.show();
    QVERIFY(page.ipAddressEdit()->isVisible()); // every row until a record comes
    page.setHostNetwork(card(dhcp, 1), 1500);
    QCOMPARE(page.cardName()->text(), QStringLiteral("eth0"));
    QCOMPARE(page.dhcpBox()->isChecked(), dhcp);
    // The address given by DHCP is for display, so its edit is disabled in both modes; only its
    // visibility follows the flag.
    QVERIFY(!page.dhcpIpEdit()->isEnabled());
    QCOMPARE(page.dhcpIpEdit()->isVisible(), dhcp);
    QCOMPARE(page.ipAddressEdit()->isVisible(), !dhcp);
    QCOMPARE(page.maskEdit()->isVisible(), !dhcp);
    QCOMPARE(page.gatewayEdit()->isVisible(), !dhcp);
    QVERIFY(page.preferredDnsEdit()->isVisible() && page.mtuEdit()->isVisible());
    // Both address edits are filled from the record, also the hidden one, so a switch of the box
    // has a text to show.
    QCOMPARE(page.dhcpIpEdit()->text(), QStringLiteral("192.168.1.64"));
    QCOMPARE(page.ipAddressEdit()->text(), QStringLiteral("192.168.1.64"));
    QCOMPARE(page.alternativeDnsEdit()->text(), QStringLiteral("8.8.8.8"));
    QCOMPARE(page.mtuEdit()->text(), QStringLiteral("1500"));

    // A click switches the rows only; the texts stay.
    QTest::mouseClick(page.dhcpBox(), Qt::LeftButton);
    // The expectations are the reverse of those above, as the click has inverted the box.
    QCOMPARE(page.ipAddressEdit()->isVisible(), dhcp);
    QCOMPARE(page.maskEdit()->text(), QStringLiteral("255.255.255.0"));
    QCOMPARE(page.dhcpIpEdit()->isVisible(), !dhcp);
}

// Two records are shown in turn: 1 selects IPv4, 2 selects IPv6, and another number leaves the
// choice as it was.
void TestNetworkWidget::protocolChoice_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("shown");
    QTest::newRow("IPv4") << 1 << 1 << "IPv4";
    QTest::newRow("IPv6") << 1 << 2 << "IPv6";
    QTest::newRow("other keeps IPv6") << 2 << 0 << "IPv6";
    // Neither 0 nor 7 selects anything, so the box still has its initial IPv4.
    QTest::newRow("other on a fresh page") << 0 << 7 << "IPv4";
}

void TestNetworkWidget::protocolChoice()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, shown);
    networkWidget page;
    page.setHostNetwork(card(false, first), 1500);
    page.setHostNetwork(card(false, second), 0);
    QCOMPARE(page.protocolBox()->currentText(), shown);
    // An MTU of 0 is shown as a number and not as an empty edit.
    QCOMPARE(page.mtuEdit()->text(), QStringLiteral("0"));
}

void TestNetworkWidget::separatorsTwoThirdsWide()
{
    // Widths above what the page's rows need (its layout keeps it wider than that).
    networkWidget page;
    page.resize(600, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // If the layout forced the page wider than asked, the widths expected below would be wrong for
    // that reason.
    QCOMPARE(page.width(), 600);
    QTRY_COMPARE(page.separator()->width(), 400);
    page.resize(901, 500);
    // 901 * 2 / 3 is 600.67 and is cut to 600; rounding would give 601.
    QTRY_COMPARE(page.separator()->width(), 600);
}

QTEST_MAIN(TestNetworkWidget)
#include "tst_networkwidget.moc"

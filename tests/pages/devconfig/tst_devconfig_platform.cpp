// The configuration page against platformd's simulated devices: the page lists the devices and
// selects the first, the information per kind of item, a rename read back after a new login, a
// refused rename restoring the old name, a reply that never comes, the upgrade ability and the
// simulated device's web link. On a server that stalls (platformd holds the answers): a device
// chosen while another's base parameters are late shows its own name at once, its information
// and tabs empty and waiting, and none of the other device's values; the late answer is
// dropped; a timed-out answer ends in a message over the dialogs whose Retry loads the device;
// a tab whose load times out says so over its page and loads again on Retry.

#include "app/core/DeviceDialogHooks.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/devconfig/DevConfigInstall.h"
#include "pages/devconfig/DevConfigNodes.h"
#include "pages/devconfig/DevConfigWidget.h"
#include "pages/devconfig/FormDevConfigWidget.h"
#include "pages/devconfig/FormDevTreeWidget.h"
#include "pages/devconfig/camera/FormConfigSetWidget.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/DeviceTypeNames.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/devconfig/DevConfigTestText.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtWaitingOverlay.h"
#include "widgets/tree/KtTreeView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using dev_config_test::itemOf;
using dev_config_test::toastText;
using dev_config_test::tr_;

namespace {

// Used once for the whole run and again inside the rename tests, where a second login makes the
// client take the names from platformd anew instead of from what it remembered after the rename.
bool login(PlatformdFixture &pd)
{
    return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                        QString::fromStdString(pd.adminUser()),
                                        QString::fromStdString(pd.adminPassword()));
}

// Holding, counting and releasing all go by this name, so a test must use the same string for the
// three or it would count and release answers it never held.
const QString kBaseParam = QStringLiteral("ParlexGetDeviceBaseParamRequestMessage");

// An empty text means that no base parameters are on screen. The tests use this as their sign of
// arrival, because the name is shown before the answer comes and so proves nothing.
QString serialOf(const FormDevConfigWidget &area)
{
    return area.findLabel("SerialNumValue")->text();
}

// Reads the name from the client at the moment of the call, and gives an empty string for an
// unknown id. Tests running after the rename test need this: device 3 is then called "Gate dome",
// so a literal of the seeded name would fail.
QString nameOf(int deviceId)
{
    const ParlexDevice *device = ZrpClient::instance()->getDevicesById(deviceId);
    return device ? QString::fromStdString(device->get_device_name()) : QString();
}

// The cast gives null when the area's camera dialog is of another class.
FormConfigSetWidget *cameraOf(const FormDevConfigWidget &area)
{
    return qobject_cast<FormConfigSetWidget *>(area.cameraDialog());
}

// A camera chosen in the tree, as the tree tells the area.
void choose(FormDevConfigWidget &area, int deviceId)
{
    // The kind of dialog is announced first, then the item. Tests that look only at the
    // information part call the second slot alone and leave the dialogs out.
    area.deviceOrChannelConfigSlot(dev_config_nodes::KindCamera);
    area.treeItemDoubleClickedSlot(itemOf(deviceId));
}

} // namespace

// All tests share one platformd and one client, and Qt Test runs them in the order of their
// declaration. What a test changes on the server therefore stays for those after it: once the
// rename test has run, device 3 and channel 4 of recorder 2 carry new names. A new test should
// compare serial numbers or ask nameOf() rather than expect seeded names.
class TestDevConfigPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after each test and each data row, also when a failed check left the function early.
    // The time limits are static and hold for every widget of the class, so a limit of one second
    // left behind would make slow but healthy answers in the next test time out.
    void cleanup()
    {
        m_pd.clearFaults();
        FormDevConfigWidget::setAsyncTimeoutSeconds(0);
        FormConfigSetWidget::setAsyncTimeoutSeconds(0);
        KtMessageBoxFlowDownWidget::hideMessage();
    }

    void pageListsDevicesAndSelectsTheFirst();
    void informationPerKind_data();
    void informationPerKind();
    void everyDemoDeviceTypedAsDeviceManagementTypesIt();
    void renameReadsBackAfterNewLogin();
    void refusedRenameRestoresTheName();
    void lostReplyIsATimeOut();
    void deviceChosenWhileAnotherAnswerIsLate();
    void timedOutBaseParametersEndInAMessageWithRetry();
    void timedOutTabLoadEndsInAMessageWithRetry();
    void upgradeAbility();
    void simulatedDeviceGetsItsWebLink();

private:
    // Started once in initTestCase() and kept until the object goes, so faults have to be cleared
    // between tests while renames persist.
    PlatformdFixture m_pd;
};

// The order matters at the end: the central port is known only after platformd has started, and
// the login needs it. A failed check here makes Qt Test skip all the tests.
void TestDevConfigPlatform::initTestCase()
{
    ktInitResources();
    DevConfigInstall::install();
    // Qt looks the type up by this name when a ParlexDevice is an argument of a queued signal.
    qRegisterMetaType<ParlexDevice>("ParlexDevice");
    // An empty widget takes the place of the upgrade dialog and the device handed to it is
    // ignored. The upgrade test looks at the ability and the button, not at the dialog's content.
    DeviceDialogHooks::setUpgradeDialog([](QWidget *parent) { return new QWidget(parent); },
                                        [](QWidget *, const ParlexDevice *) {});
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    ZrpClient::setRestartHandler([] {});
    QVERIFY(login(m_pd));
}

// Counts the devices twice, once from the tree's items and once from the client's list with the
// rules for what the tree may show, and compares the two. Then it looks at the area, where the
// page must have chosen the first device without a click.
void TestDevConfigPlatform::pageListsDevicesAndSelectsTheFirst()
{
    DevConfigWidget page;
    page.resize(1200, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The tree gets its items with its first show, so they are read only after it reports that
    // this has happened.
    QTRY_VERIFY(page.treeWidget()->isShownOnce());
    QVector<Node> all;
    page.treeWidget()->treeView()->getAllItemData(all);
    int devices = 0;
    for (const Node &n : all)
        devices += n.uid.count(QLatin1Char('#')) == 1 ? 1 : 0;
    // Every seeded device with channels to configure, less the hidden types.
    int expected = 0;
    ZrpClient *client = ZrpClient::instance();
    for (const ParlexDevice &d : client->getDevices()) {
        std::vector<ParlexChannel> channels;
        client->getChannelsOfDevice(d.get_id(), channels);
        if (!channels.empty() && !FormDevTreeWidget::isHiddenDeviceType(d.get_device_type_id()))
            ++expected;
    }
    // Without a lower bound, a login that brought no devices would pass with 0 equal to 0.
    QVERIFY(expected >= 40);
    QCOMPARE(devices, expected);
    FormDevConfigWidget *area = page.configWidget();
    QVERIFY(area->isVisible());
    // Waited for, since the serial number comes with the device's answer. The name is then
    // compared directly.
    QTRY_COMPARE(area->findLabel("SerialNumValue")->text(), QStringLiteral("KT001S00000001"));
    QCOMPARE(area->nameEdit()->text(), QStringLiteral("Camera 001"));
}

void TestDevConfigPlatform::informationPerKind_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("type"); // -1: the type of the channel's camera
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("typeName");
    QTest::newRow("speed dome") << 3 << 0 << tr_("TK_DeviceInfo") << 4
                                << QStringLiteral("KT004S00000003") << tr_("TK_SpeedDome");
    QTest::newRow("recorder") << 2 << 0 << tr_("TK_DeviceInfo") << 2
                              << QStringLiteral("KT002S00000002") << tr_("TK_NVR");
    // The camera type behind the channel is not fixed here: -1 makes the test look it up, and the
    // empty type name skips the comparison with a literal. The serial number is the recorder's
    // with the channel number added.
    QTest::newRow("recorder channel 3") << 2 << 3 << tr_("TK_ChannelInfo") << -1
                                        << QStringLiteral("KT002S00000002-3") << QString();
}

void TestDevConfigPlatform::informationPerKind()
{
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(QString, title);
    QFETCH(int, type);
    QFETCH(QString, serial);
    QFETCH(QString, typeName);
    const Node node = itemOf(device, channel);
    QVERIFY(!node.uid.isEmpty());
    // A channel item's id is the channel's own id, not the recorder's, so it leads straight to the
    // channel and its type.
    if (type < 0) {
        const ParlexChannel *c = ZrpClient::instance()->getChannelById(node.id);
        QVERIFY(c);
        type = c->get_channel_type_id();
    }
    FormDevConfigWidget area;
    area.show();
    area.treeItemDoubleClickedSlot(node);
    // Only the serial number is waited for. The labels below must be filled by then, so they are
    // compared once, without a second wait.
    QTRY_COMPARE(area.findLabel("SerialNumValue")->text(), serial);
    QCOMPARE(area.findLabel("BaseInfoLabel")->text(), title);
    // Named as Device Management names it: by the platform's type table.
    QCOMPARE(area.findLabel("TypeValue")->text(), DeviceTypeNames::name(type));
    // The check above takes both sides from one table and would not notice a wrong entry in it;
    // the literal name does.
    if (typeName.size())
        QCOMPARE(area.findLabel("TypeValue")->text(), typeName);
    QCOMPARE(area.findLabel("IpValue")->text(), QStringLiteral("192.168.10.%1").arg(10 + device));
}

// The type the configuration page names for each demo device is the name Device Management
// gives the device's type (the one table of device-type names).
void TestDevConfigPlatform::everyDemoDeviceTypedAsDeviceManagementTypesIt()
{
    // One area serves all devices in turn, so each answer also has to replace the type of the
    // device before.
    FormDevConfigWidget area;
    area.show();
    int checked = 0;
    for (const ParlexDevice &d : ZrpClient::instance()->getDevices()) {
        if (d.get_device_state() != 1)
            continue; // an offline device answers no base parameters
        const Node node = itemOf(d.get_id());
        // No item for this device, for instance because the tree would not list it.
        if (node.uid.isEmpty())
            continue;
        const QString expected = DeviceTypeNames::name(d.get_device_type_id());
        QVERIFY(!expected.isEmpty());
        area.treeItemDoubleClickedSlot(node);
        QTRY_COMPARE_WITH_TIMEOUT(area.findLabel("TypeValue")->text(), expected, 15000);
        ++checked;
    }
    // Both skips above could empty the loop and let the test pass without a comparison; this
    // demands at least 21 devices checked.
    QVERIFY(checked > 20);
}

void TestDevConfigPlatform::renameReadsBackAfterNewLogin()
{
    {
        // The area lives only in this block and is gone before the new login, so the names read
        // afterwards come from the client alone.
        FormDevConfigWidget area;
        area.show();
        area.treeItemDoubleClickedSlot(itemOf(3));
        QTRY_VERIFY(!area.findLabel("SerialNumValue")->text().isEmpty());
        // One button does both steps: the first click opens the name for editing, the second sends
        // it.
        area.editButton()->click();
        area.nameEdit()->setText(QStringLiteral("Gate dome"));
        area.editButton()->click();
        // Compared without waiting, so the outcome has to be known by the time the click returns.
        QCOMPARE(toastText(), tr_("TK_DeviceNameModifSuccess"));

        // A channel is renamed through the same field and button, but must report success with the
        // channel's own message.
        area.treeItemDoubleClickedSlot(itemOf(2, 4));
        QTRY_COMPARE(area.findLabel("SerialNumValue")->text(), QStringLiteral("KT002S00000002-4"));
        area.editButton()->click();
        area.nameEdit()->setText(QStringLiteral("Loading bay"));
        area.editButton()->click();
        QCOMPARE(toastText(), tr_("TK_ChannelNameModifSuccess"));
    }
    QVERIFY(login(m_pd));
    ZrpClient *client = ZrpClient::instance();
    QCOMPARE(client->getDevicesById(3)->get_device_name(), std::string("Gate dome"));
    // This is the channel's uid on the platform, not the uid of its tree item, which is built with
    // '#'.
    const ParlexChannel *c = client->getChannelByUid("KT0000000002_004");
    QVERIFY(c);
    QCOMPARE(c->get_channel_name(), std::string("Loading bay"));
}

void TestDevConfigPlatform::refusedRenameRestoresTheName()
{
    FormDevConfigWidget area;
    area.show();
    area.treeItemDoubleClickedSlot(itemOf(5));
    QTRY_VERIFY(!area.findLabel("SerialNumValue")->text().isEmpty());
    const QString before = area.nameEdit()->text();
    area.editButton()->click();
    // Device 1 is called "Camera 001". The new name differs from it only in its first letter's
    // case, so the refusal also shows that names are compared without regard to case.
    area.nameEdit()->setText(QStringLiteral("camera 001")); // device 1's name
    area.editButton()->click();
    QCOMPARE(toastText(), tr_("TK_DeviceNameModifFailed"));
    QCOMPARE(area.nameEdit()->text(), before);
    // The field could show the old name while the platform had taken the new one; a new login
    // settles what was stored.
    QVERIFY(login(m_pd));
    QCOMPARE(QString::fromStdString(ZrpClient::instance()->getDevicesById(5)->get_device_name()),
             before);
}

void TestDevConfigPlatform::lostReplyIsATimeOut()
{
    // Set before the device is chosen, so that it applies to the request that choice sends.
    FormDevConfigWidget::setAsyncTimeoutSeconds(1);
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetDeviceBaseParamRequestMessage"), 0, 3000));
    FormDevConfigWidget area;
    area.show();
    area.treeItemDoubleClickedSlot(itemOf(3));
    QTRY_COMPARE_WITH_TIMEOUT(area.baseParamWait()->messageText(), WaitingState::failureText(0),
                              5000);
    // A time-out must leave the information empty instead of filling in anything.
    QVERIFY(area.findLabel("SerialNumValue")->text().isEmpty());
}

void TestDevConfigPlatform::upgradeAbility()
{
    FormDevConfigWidget area;
    area.show();
    area.treeItemDoubleClickedSlot(itemOf(3));
    QTRY_VERIFY(area.isUpgradeSupported());
    QVERIFY(area.upgradeButton()->isVisible());
    // A box camera reached through a foreign protocol takes no upgrades.
    area.treeItemDoubleClickedSlot(itemOf(5));
    QTRY_COMPARE(area.findLabel("SerialNumValue")->text(), QStringLiteral("KT006S00000005"));
    // The ability being absent cannot be waited for, because a QTRY check would pass at its first
    // look. The pause gives an answer that wrongly grants the upgrade time to arrive.
    QTest::qWait(300);
    QVERIFY(!area.isUpgradeSupported());
    QVERIFY(!area.upgradeButton()->isVisible());
}

void TestDevConfigPlatform::simulatedDeviceGetsItsWebLink()
{
    FormDevConfigWidget area;
    area.show();
    area.treeItemDoubleClickedSlot(itemOf(1));
    QTRY_COMPARE(area.findLabel("IpValue")->text(), QStringLiteral("127.0.0.1"));
    // The link appears later than the address, so it has a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(!area.webLinkUrl().isEmpty(), 5000);
    // The port differs from run to run; only the parts before and after it are compared.
    QVERIFY(area.webLinkUrl().startsWith(QStringLiteral("http://127.0.0.1:")));
    QVERIFY(area.webLinkUrl().endsWith(QStringLiteral("/page/index.html")));
    QVERIFY(area.linkWidget()->isVisible());
    // A device whose web port nobody answers gets no link.
    area.treeItemDoubleClickedSlot(itemOf(3));
    QTRY_COMPARE(area.findLabel("IpValue")->text(), QStringLiteral("192.168.10.13"));
    QVERIFY(area.webLinkUrl().isEmpty());
    QVERIFY(!area.linkWidget()->isVisible());
}

// Follows one area through three choices: device 1 answered, device 3 held, device 1 again. The
// held answer is released last, when it belongs to a device no longer chosen.
void TestDevConfigPlatform::deviceChosenWhileAnotherAnswerIsLate()
{
    FormDevConfigWidget area;
    area.resize(1300, 860);
    area.show();
    FormConfigSetWidget *camera = cameraOf(area);
    QVERIFY(camera);
    // Camera 001 on screen, its tabs loaded.
    choose(area, 1);
    QTRY_COMPARE_WITH_TIMEOUT(serialOf(area), QStringLiteral("KT001S00000001"), 20000);
    // The tab has to be loaded first, or the later check that it is not loaded would prove
    // nothing.
    QTRY_VERIFY_WITH_TIMEOUT(camera->isTabLoaded(FormConfigSetWidget::TabVideoCode), 20000);
    const int firstChannel = camera->channelId();
    QVERIFY(firstChannel > 0);

    // The speed dome's answer is held.
    QVERIFY(m_pd.hold(kBaseParam, 1));
    choose(area, 3);
    // These checks do not wait: clearing the old values and showing the new name must happen
    // within the choice itself, before any answer.
    QCOMPARE(area.nameEdit()->text(), nameOf(3));
    QVERIFY(serialOf(area).isEmpty());
    QVERIFY(area.findLabel("IpValue")->text().isEmpty());
    // The dialog has forgotten Camera 001: nothing loaded, nothing to send to.
    QCOMPARE(camera->channelId(), 0);
    QVERIFY(!camera->isTabLoaded(FormConfigSetWidget::TabVideoCode));
    QVERIFY(!camera->isEnabled());
    WaitingState *wait = area.baseParamWait();
    QVERIFY(wait->isWaiting());
    // Waiting begins at once, while the busy sign may follow later, hence the polling here only.
    QTRY_VERIFY_WITH_TIMEOUT(wait->isBusyShown(), 10000);
    QCOMPARE(wait->overlay()->parentWidget()->objectName(), QStringLiteral("widgetConfigDialogs"));
    // The operator may move on only when platformd really has the answer in hand. One answer is
    // held, and this makes sure it is device 3's and not the one for the next choice.
    QTRY_COMPARE_WITH_TIMEOUT(m_pd.heldCount(kBaseParam), 1, 10000);

    // The operator moves on to a camera whose answer comes; then the held one arrives.
    choose(area, 1);
    QCOMPARE(area.nameEdit()->text(), nameOf(1));
    QTRY_COMPARE_WITH_TIMEOUT(serialOf(area), QStringLiteral("KT001S00000001"), 20000);
    QVERIFY(!wait->isWaiting());
    QVERIFY(wait->overlay()->isHidden());
    QCOMPARE(m_pd.release(kBaseParam), 1);
    QTRY_COMPARE(m_pd.heldCount(kBaseParam), 0);
    // Time for the late answer to reach the client. That nothing changes can only be seen by
    // looking again after a pause.
    QTest::qWait(500);
    QCOMPARE(serialOf(area), QStringLiteral("KT001S00000001"));
    QCOMPARE(area.nameEdit()->text(), nameOf(1));
    // The dialog went to 0 when device 3 was chosen; it must come back to the very channel it had
    // at the start.
    QTRY_COMPARE_WITH_TIMEOUT(camera->channelId(), firstChannel, 10000);
    QVERIFY(camera->isEnabled());
    QVERIFY(!wait->isMessageShown());
}

void TestDevConfigPlatform::timedOutBaseParametersEndInAMessageWithRetry()
{
    FormDevConfigWidget::setAsyncTimeoutSeconds(1);
    FormDevConfigWidget area;
    area.resize(1300, 860);
    area.show();
    // Just one answer is held, so the request sent by Retry gets its own answer.
    QVERIFY(m_pd.hold(kBaseParam, 1));
    choose(area, 3);
    WaitingState *wait = area.baseParamWait();
    QTRY_VERIFY_WITH_TIMEOUT(wait->isMessageShown(), 10000);
    QCOMPARE(wait->messageText(), WaitingState::failureText(0));
    // The chosen device's name stays; nothing of it is shown as known.
    QCOMPARE(area.nameEdit()->text(), nameOf(3));
    QVERIFY(serialOf(area).isEmpty());
    QPushButton *retry = wait->overlay()->retryButton();
    QVERIFY(retry->isVisible());
    QCOMPARE(m_pd.release(kBaseParam), 1);
    QTest::mouseClick(retry, Qt::LeftButton);
    // The message goes with the click, before the new answer is in. The serial number that follows
    // shows that Retry loads device 3 without a new choice in the tree.
    QVERIFY(!wait->isMessageShown());
    QTRY_COMPARE_WITH_TIMEOUT(serialOf(area), QStringLiteral("KT004S00000003"), 20000);
    QVERIFY(!wait->isWaiting());
    QVERIFY(wait->overlay()->isHidden());
}

void TestDevConfigPlatform::timedOutTabLoadEndsInAMessageWithRetry()
{
    // This limit belongs to the camera dialog. The area's own limit is left alone, so the base
    // parameters still arrive and the failure stays with the tab.
    FormConfigSetWidget::setAsyncTimeoutSeconds(1);
    FormDevConfigWidget area;
    area.resize(1300, 860);
    area.show();
    FormConfigSetWidget *camera = cameraOf(area);
    const QString ability = QStringLiteral("ParlexGetDeviceEncodeAbilityRequestMessage");
    QVERIFY(m_pd.hold(ability, 1));
    choose(area, 1);
    QTRY_COMPARE_WITH_TIMEOUT(serialOf(area), QStringLiteral("KT001S00000001"), 20000);
    WaitingState *tabWait = camera->tabWait();
    // Either state is accepted: with a limit of one second, the waiting could turn into the
    // message between two looks.
    QTRY_VERIFY_WITH_TIMEOUT(tabWait->isWaiting() || tabWait->isMessageShown(), 10000);
    // Under the tab bar: the other tabs stay within reach.
    QVERIFY(tabWait->overlay()->parentWidget() != camera->tabWidget());
    // Together with the check above: the overlay lies inside the tab widget but not directly on
    // it, so it covers a page and not the bar.
    QVERIFY(camera->tabWidget()->isAncestorOf(tabWait->overlay()));
    QTRY_VERIFY_WITH_TIMEOUT(tabWait->isMessageShown(), 10000);
    QCOMPARE(tabWait->messageText(), WaitingState::failureText(0));
    QVERIFY(!camera->isTabLoaded(FormConfigSetWidget::TabVideoCode));
    QCOMPARE(m_pd.release(ability), 1);
    QTest::mouseClick(tabWait->overlay()->retryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(camera->isTabLoaded(FormConfigSetWidget::TabVideoCode), 20000);
    QVERIFY(!tabWait->isWaiting());
    QVERIFY(!tabWait->isMessageShown());
}

QTEST_MAIN(TestDevConfigPlatform)
#include "tst_devconfig_platform.moc"

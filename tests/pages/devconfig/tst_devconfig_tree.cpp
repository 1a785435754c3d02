// The configuration page and its tree without a platform: which kind of dialog an item needs,
// which items can be configured, the hidden device types, selections asked for before the
// first show, and the page's parameter map.

#include "pages/devconfig/DevConfigWidget.h"
#include "pages/devconfig/FormDevConfigWidget.h"
#include "pages/devconfig/FormDevTreeWidget.h"
#include "platform/parlex/generated/ParlexCoreMeta.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "resources/KtResources.h"
#include "tests/pages/devconfig/DevConfigTestCache.h"
#include "tests/pages/devconfig/DevConfigTestText.h"
#include "widgets/tree/KtTreeView.h"

#include <algorithm>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace dev_config_test;

namespace {

// The devices of the tests: a camera, recorders of the three types with two channels, a
// four-sensor camera with two channels, the two hidden types, an offline camera and one playing.
void fillCache()
{
    // Starts from an empty cache, so calling it again gives the same devices and not a second set.
    // The arguments are id, type and number of channels; 908 and 909 add their states, 0 for
    // offline and 5 for playing. Channel ids are the device id with the channel number behind it:
    // 902 gets 9021 and 9022.
    resetCache();
    addDevice(901, 1, 1);
    addDevice(902, 2, 2);
    addDevice(903, 5, 2);
    addDevice(904, 10, 2);
    addDevice(905, 11, 2);
    addDevice(906, 104, 1);
    addDevice(907, 121, 1);
    addDevice(908, 1, 1, 0, 0);
    addDevice(909, 1, 1, 5, 5);
}

} // namespace

// Most tests drive the tree by its slots and read the result from its signals, with the client's
// cache filled by hand. No test gets an answer from a device, so what the area would load is
// outside their reach.
class TestDevConfigTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ktInitResources();
        // Has to come before the data functions and signal spies, which both carry a Node inside a
        // QVariant.
        Node::registerMetaTypes();
        qRegisterMetaType<ParlexDevice>("ParlexDevice");
        // The data functions build their items before init() runs.
        fillCache();
    }
    // Runs before each test and each data row. Some tests empty the cache, add a device or remove
    // one, and the next must not see that.
    void init()
    {
        fillCache();
        FormDevConfigWidget::setRequests(
                {[](ParlexRequestMessage &, QObject *) { return 1L; }, nullptr, nullptr, nullptr});
    }
    // The request functions are static, so they are put back even after a test that failed midway.
    void cleanup() { FormDevConfigWidget::resetRequests(); }

    void itemKinds_data();
    void itemKinds();
    void hiddenTypesAreDropped();
    void emptyTreeShowsNoDevice();
    void pendingDeviceWinsOverTheFirstItem();
    void sameDeviceTwiceKeepsTheFirstTab();
    void channelSelectionIgnoresItsState();
    void organizationClickChangesNothing();
    void addedDeviceReloadsAtNextShow();
    void removedItemLeavesTheTreeWithANote_data();
    void removedItemLeavesTheTreeWithANote();
    void pageParameters_data();
    void pageParameters();
    void pageShowsMessageInPlaceOfArea();
};

// The kind follows from the device type for a device item, but a channel item always expects 0:
// recorder 902 gives 1 and its channel 9022 gives 0.
void TestDevConfigTree::itemKinds_data()
{
    QTest::addColumn<Node>("node");
    QTest::addColumn<int>("kind"); // -1: abnormal, nothing sent
    QTest::newRow("camera") << deviceNode(901) << 0;
    QTest::newRow("recorder 2") << deviceNode(902) << 1;
    QTest::newRow("recorder 5") << deviceNode(903) << 1;
    QTest::newRow("recorder 10") << deviceNode(904) << 1;
    QTest::newRow("recorder channel") << channelNode(902, 2) << 0;
    QTest::newRow("multi-sensor camera") << deviceNode(905) << 2;
    QTest::newRow("its channel") << channelNode(905, 1) << 0;
    // The same type as 901, so only the state makes the difference. The row after it shows that
    // state 5 still counts as usable.
    QTest::newRow("offline camera") << deviceNode(908) << -1;
    QTest::newRow("playing camera") << deviceNode(909) << 0;
}

// Each row clicks one item and counts the signals. A usable item must send its kind and itself
// once each; an abnormal one must send neither, only an error and a request to hide the area.
void TestDevConfigTree::itemKinds()
{
    QFETCH(Node, node);
    QFETCH(int, kind);
    QVERIFY(!node.uid.isEmpty());
    FormDevTreeWidget tree;
    QSignalSpy kinds(&tree, &FormDevTreeWidget::deviceOrChannelConfigSignal);
    QSignalSpy items(&tree, &FormDevTreeWidget::treeItemDoubleClickedSignal);
    QSignalSpy area(&tree, &FormDevTreeWidget::showOrHideDevConfigAreaSignal);
    QSignalSpy errors(&tree, &FormDevTreeWidget::deviceErrorInfoSignal);
    tree.treeItemClickedSlot(node);
    if (kind < 0) {
        QCOMPARE(kinds.count(), 0);
        QCOMPARE(items.count(), 0);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(area.count(), 1);
        // The first argument says whether the area is shown, the second gives the text to show in
        // its place.
        QCOMPARE(area.at(0).at(0).toBool(), false);
        QCOMPARE(area.at(0).at(1).toString(), tr_("TK_DeviceAbnormal"));
        // An online item afterwards shows the area again.
        tree.treeItemDoubleClickedSlot(deviceNode(901));
        // Exactly one more signal than before, and this time with true: a device that works must
        // undo the message left by the one that did not.
        QCOMPARE(area.count(), 2);
        QCOMPARE(area.at(1).at(0).toBool(), true);
        return;
    }
    QCOMPARE(kinds.count(), 1);
    QCOMPARE(kinds.at(0).at(0).toInt(), kind);
    QCOMPARE(items.count(), 1);
    QCOMPARE(items.at(0).at(0).value<Node>().uid, node.uid);
    QCOMPARE(errors.count(), 0);
}

void TestDevConfigTree::hiddenTypesAreDropped()
{
    FormDevTreeWidget tree;
    QSignalSpy items(&tree, &FormDevTreeWidget::treeItemDoubleClickedSignal);
    // Stands in for the first show, so the tree is filled without a window on screen.
    tree.doAfterWidgetShow();
    QVERIFY(tree.isShownOnce());
    QVector<Node> all;
    tree.treeView()->getAllItemData(all);
    QStringList uids;
    for (const Node &n : all)
        uids << n.uid;
    // A device item's uid is the organization's uid and the device id; a channel item adds the
    // channel id. The second uid checked is thus the first channel of recorder 902.
    QVERIFY(uids.contains(QStringLiteral("001#901")));
    QVERIFY(uids.contains(QStringLiteral("001#902#9021")));
    QVERIFY(!uids.contains(QStringLiteral("001#906")));
    QVERIFY(!uids.contains(QStringLiteral("001#907")));
    // The first item is selected.
    QCOMPARE(items.count(), 1);
    QCOMPARE(items.at(0).at(0).value<Node>().uid, QStringLiteral("001#901"));
}

void TestDevConfigTree::emptyTreeShowsNoDevice()
{
    // The client still has a device, but one of a hidden type. The message must depend on what the
    // tree lists, not on what the client knows.
    resetCache();
    addDevice(906, 104, 1);
    FormDevTreeWidget tree;
    QSignalSpy area(&tree, &FormDevTreeWidget::showOrHideDevConfigAreaSignal);
    tree.doAfterWidgetShow();
    QCOMPARE(area.count(), 1);
    QCOMPARE(area.at(0).at(0).toBool(), false);
    QCOMPARE(area.at(0).at(1).toString(), tr_("TK_NoDevice"));
    // A language change says it again.
    tree.retranslateTexts();
    // The text went out ready translated in the signal's argument, so a new language reaches the
    // page only when the signal is sent again.
    QCOMPARE(area.count(), 2);
    QCOMPARE(area.at(1).at(1).toString(), tr_("TK_NoDevice"));
}

void TestDevConfigTree::pendingDeviceWinsOverTheFirstItem()
{
    FormDevTreeWidget tree;
    QSignalSpy items(&tree, &FormDevTreeWidget::treeItemDoubleClickedSignal);
    // This is the device's own uid, not that of its tree item: TD903 becomes 001#903. Before the
    // first show there is no item to choose, so device and tab name are only kept.
    tree.setCurrentDevice(QStringLiteral("TD903"), QStringLiteral("InfraredThermalConfigTab"));
    QCOMPARE(items.count(), 0);
    QCOMPARE(tree.pendingDeviceUid(), QStringLiteral("TD903"));
    tree.doAfterWidgetShow();
    QCOMPARE(items.count(), 2); // the first item, then the device asked for
    QCOMPARE(items.last().at(0).value<Node>().uid, QStringLiteral("001#903"));
    QCOMPARE(items.last().at(1).toString(), QStringLiteral("InfraredThermalConfigTab"));
    QCOMPARE(tree.currentItem().uid, QStringLiteral("001#903"));
    // The request is used up once it has been carried out.
    QVERIFY(tree.pendingDeviceUid().isEmpty());
    // After the first show a selection acts at once; an unknown uid selects nothing.
    tree.setCurrentDevice(QStringLiteral("TD999"), QString());
    // Still 2: the unknown uid sent no item and left the choice as it was.
    QCOMPARE(items.count(), 2);
    tree.setCurrentDevice(QStringLiteral("TD902"), QString());
    QCOMPARE(items.count(), 3);
    QCOMPARE(items.last().at(0).value<Node>().uid, QStringLiteral("001#902"));
}

// Neither call is carried out, as the tree has not been shown. The second call names the same
// device, so it must not replace the tab name kept from the first.
void TestDevConfigTree::sameDeviceTwiceKeepsTheFirstTab()
{
    FormDevTreeWidget tree;
    tree.setCurrentDevice(QStringLiteral("TD903"), QStringLiteral("DDNSTab"));
    tree.setCurrentDevice(QStringLiteral("TD903"), QStringLiteral("OSDTab"));
    QCOMPARE(tree.pendingTabName(), QStringLiteral("DDNSTab"));
}

// A click on the offline device 908 ends in an error, as the kinds test shows. A channel asked for
// by the program is chosen all the same, with the camera kind and no error.
void TestDevConfigTree::channelSelectionIgnoresItsState()
{
    FormDevTreeWidget tree;
    QSignalSpy kinds(&tree, &FormDevTreeWidget::deviceOrChannelConfigSignal);
    QSignalSpy items(&tree, &FormDevTreeWidget::treeItemDoubleClickedSignal);
    QSignalSpy errors(&tree, &FormDevTreeWidget::deviceErrorInfoSignal);
    tree.setCurrentChannel(QStringLiteral("001#908#9081"), 9081); // offline
    QCOMPARE(tree.pendingChannelUid(), QStringLiteral("001#908#9081"));
    tree.doAfterWidgetShow();
    // The last signal is read because the first item is chosen before the pending one.
    QCOMPARE(items.last().at(0).value<Node>().uid, QStringLiteral("001#908#9081"));
    // The request gave only a uid and an id; the name has to be looked up from the channel.
    QCOMPARE(items.last().at(0).value<Node>().name, QStringLiteral("Device 908-1"));
    QCOMPARE(kinds.last().at(0).toInt(), 0);
    QCOMPARE(errors.count(), 0);
    QVERIFY(tree.pendingChannelUid().isEmpty());
    // An unknown channel is not kept.
    tree.setCurrentChannel(QStringLiteral("001#1#1"), 123456);
    QVERIFY(tree.pendingChannelUid().isEmpty());
}

// An organization has a uid without '#' and type 0. The tree was never shown, so nothing was
// chosen before, and the click must leave the current item empty.
void TestDevConfigTree::organizationClickChangesNothing()
{
    FormDevTreeWidget tree;
    QSignalSpy items(&tree, &FormDevTreeWidget::treeItemDoubleClickedSignal);
    Node orga;
    orga.uid = QStringLiteral("001");
    orga.type = 0;
    orga.id = 1;
    tree.treeItemClickedSlot(orga);
    QCOMPARE(items.count(), 0);
    QVERIFY(tree.currentItem().uid.isEmpty());
}

void TestDevConfigTree::addedDeviceReloadsAtNextShow()
{
    FormDevTreeWidget tree;
    tree.doAfterWidgetShow();
    // Added after the tree was filled. The tree only marks itself and keeps its old items until it
    // is shown.
    addDevice(910, 1, 1);
    QVERIFY(tree.isReloadMarked());
    tree.show();
    // The mark is gone after the show, so later shows need not build the tree again.
    QVERIFY(!tree.isReloadMarked());
    QVector<Node> all;
    tree.treeView()->getAllItemData(all);
    bool found = false;
    for (const Node &n : all)
        found = found || n.uid == QStringLiteral("001#910");
    QVERIFY(found);
}

// Both rows remove the whole recorder; they differ in whether the recorder itself or one of its
// channels is then clicked.
void TestDevConfigTree::removedItemLeavesTheTreeWithANote_data()
{
    QTest::addColumn<bool>("channelItem");
    QTest::newRow("recorder") << false;
    QTest::newRow("its channel") << true;
}

// Another operator removed a recorder; the tree is rebuilt only on its next show, so its items
// are still listed. Choosing one leaves the device on screen chosen and the item goes.
void TestDevConfigTree::removedItemLeavesTheTreeWithANote()
{
    QFETCH(bool, channelItem);
    FormDevTreeWidget tree;
    tree.doAfterWidgetShow();
    tree.show();
    tree.treeItemClickedSlot(deviceNode(901));
    // Taken before the removal, because the helpers build their items from the cache and recorder
    // 902 is about to leave it.
    const Node gone = channelItem ? channelNode(902, 2) : deviceNode(902);
    QVERIFY(!gone.uid.isEmpty());
    // Created only after 901 was chosen, so the counts of 0 below speak for the removed item
    // alone.
    QSignalSpy kinds(&tree, &FormDevTreeWidget::deviceOrChannelConfigSignal);
    QSignalSpy items(&tree, &FormDevTreeWidget::treeItemDoubleClickedSignal);
    ZrpClient::instance()->removeDevicesFromCurUser({902});
    // The tree is already on screen, so nothing has rebuilt it yet and the removed items can still
    // be clicked.
    QVERIFY(tree.isReloadMarked());
    // Clicked: the view made it current.
    tree.treeView()->setCurrentIndexByUid(gone.uid);
    tree.treeItemClickedSlot(gone);
    QCOMPARE(kinds.count(), 0);
    QCOMPARE(items.count(), 0);
    QCOMPARE(tree.currentItem().uid, QStringLiteral("001#901"));
    QCOMPARE(toastText(), tr_("TK_ChosenDeviceRemoved"));
    // The recorder goes with its channels; the device on screen is current again.
    auto listed = [&tree](const QString &prefix) {
        QVector<Node> all;
        tree.treeView()->getAllItemData(all);
        return std::any_of(all.begin(), all.end(),
                           [&prefix](const Node &n) { return n.uid.startsWith(prefix); });
    };
    // Polled, since the item may leave the view after the slot has returned. The prefix takes in
    // the recorder and its channels at once.
    QTRY_VERIFY(!listed(QStringLiteral("001#902")));
    QVERIFY(listed(QStringLiteral("001#903")));
    // The tree's own current item was checked above; the row marked in the view is a second state
    // and must agree with it.
    QCOMPARE(tree.treeView()->currentIndex().data(Node::DataRole).value<Node>().uid,
             QStringLiteral("001#901"));
    // The note is shown through a shared message and would outlast this tree.
    KtMessageBoxFlowDownWidget::hideMessage();
}

void TestDevConfigTree::pageParameters_data()
{
    QTest::addColumn<ParamMap>("params");
    QTest::addColumn<QString>("pendingDevice");
    QTest::addColumn<QString>("pendingChannel");
    // Turns pairs of literals into the page's parameter map, to keep each row short.
    auto map = [](std::initializer_list<std::pair<const char *, const char *>> l) {
        ParamMap m;
        for (const auto &p : l)
            m.insert(QLatin1String(p.first), QLatin1String(p.second));
        return m;
    };
    // Two different devices are named on purpose: the result TD902 shows that the uid is used and
    // devId 903 ignored.
    QTest::newRow("device uid wins")
            << map({{"deviceUid", "TD902"}, {"devId", "903"}, {"type", "device"}})
            << QStringLiteral("TD902") << QString();
    QTest::newRow("device by id") << map({{"type", "devices"}, {"devId", "903"}})
                                  << QStringLiteral("TD903") << QString();
    // Here 1 is the organization's id and no device has it, so nothing may be kept.
    QTest::newRow("organization id as device id")
            << map({{"type", "devices"}, {"devId", "1"}}) << QString() << QString();
    QTest::newRow("device id not a number")
            << map({{"type", "device"}, {"devId", "x"}}) << QString() << QString();
    // A channel id is enough without a type. The pending uid is taken from codeId, which is the
    // uid of the tree item.
    QTest::newRow("channel without type")
            << map({{"channelId", "9022"}, {"codeId", "001#902#9022"}}) << QString()
            << QStringLiteral("001#902#9022");
    QTest::newRow("unknown channel")
            << map({{"type", "channel"}, {"channelId", "77"}, {"codeId", "001#1#77"}}) << QString()
            << QString();
    QTest::newRow("nothing") << ParamMap() << QString() << QString();
}

// The page is never shown, so the tree cannot act on the request yet and it can still be read as
// pending.
void TestDevConfigTree::pageParameters()
{
    QFETCH(ParamMap, params);
    QFETCH(QString, pendingDevice);
    QFETCH(QString, pendingChannel);
    DevConfigWidget page;
    page.processSpecialParam(params);
    QCOMPARE(page.treeWidget()->pendingDeviceUid(), pendingDevice);
    QCOMPARE(page.treeWidget()->pendingChannelUid(), pendingChannel);
}

// Message and area take turns: each call must show one and hide the other. In between, the label
// has to stay centred when the page grows and widen for a long text.
void TestDevConfigTree::pageShowsMessageInPlaceOfArea()
{
    DevConfigWidget page;
    page.resize(900, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.messageWidget());
    page.showOrHideDevConfigAreaSlot(false, tr_("TK_NoDevice"));
    QVERIFY(page.messageWidget()->isVisible());
    QVERIFY(!page.configWidget()->isVisible());
    QCOMPARE(page.messageLabel()->text(), tr_("TK_NoDevice"));
    page.resize(1200, 800);
    // The panel follows the page's new size through events, so its width is waited for before the
    // label's place is computed.
    QTRY_VERIFY(page.messageWidget()->width() > 500);
    QApplication::processEvents();
    const QLabel *label = page.messageLabel();
    const QWidget *panel = page.messageWidget();
    // Each half is rounded down by itself, as the expected value must match to the pixel: a panel
    // of 500 and a label of 101 give 250 - 50 = 200, while half of the difference, 399, would give
    // 199.
    QCOMPARE(label->x(), panel->width() / 2 - label->width() / 2);
    QCOMPARE(label->y(), panel->height() / 2 - label->height() / 2);
    // A message longer than the label's usual width is shown whole.
    const QString longText = QStringLiteral("The chosen device is not online at the moment");
    page.showOrHideDevConfigAreaSlot(false, longText);
    // Measured with the label's own font, so the check holds whatever font the machine uses.
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(longText));
    page.showOrHideDevConfigAreaSlot(true, QString());
    QVERIFY(!page.messageWidget()->isVisible());
    QVERIFY(page.configWidget()->isVisible());
}

QTEST_MAIN(TestDevConfigTree)
#include "tst_devconfig_tree.moc"

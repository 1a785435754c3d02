// The live view's device tree and thermal read-out against platformd: the channel filters
// over the seeded recorder, the 64-channel cap of the context menu, the search line, a
// device removal from the cache, and the point temperature of a thermal camera.

#include "media/liveview/DeviceWidget.h"
#include "pages/liveview/LiveViewInstall.h"

#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/tree/KtTreeView.h"

#include "platform/parlex/generated/ParlexThermal.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <set>

namespace {
// The seeded recorders: the first plain one carries the analysis channel types, the extra
// one has 64 channels.
int firstRecorderId()
{
    // 0 stands for "none found yet", which assumes that real ids are positive. With recorders 9, 4
    // and 6 the loop takes 9, then 4, and keeps 4, so the result does not depend on the order of
    // the device list.
    int id = 0;
    for (const ParlexDevice &d : ZrpClient::instance()->getDevices())
        if (d.get_device_type_id() == 2 && (id == 0 || d.get_id() < id))
            id = d.get_id();
    return id;
}

int largestDeviceId()
{
    // Picks the device with the longest channel list. The comparison is strict, so the first of
    // two equally long lists wins, and without any channels the result is 0.
    int best = 0;
    size_t most = 0;
    for (const auto &entry : ZrpClient::instance()->getChannelList()) {
        if (entry.second.size() > most) {
            most = entry.second.size();
            best = entry.first;
        }
    }
    return best;
}

// Gathers the types of the channels that the tree shows below one device. A multiset keeps
// duplicates and sorts them, so the result can be compared with a list whatever the order in the
// tree.
std::multiset<int> channelTypesOfDevice(DeviceWidget &tree, int deviceId)
{
    QVector<Node> nodes;
    tree.getAllItemData(nodes);
    std::multiset<int> types;
    for (const Node &node : qAsConst(nodes)) {
        // A channel's uid has three parts separated by '#', with the device id in the middle: in
        // "3#12#40" the device is 12. Uids with two parts belong to devices and are passed over
        // here.
        const QStringList parts = node.uid.split(QLatin1Char('#'));
        if (parts.size() == 3 && parts.at(1).toInt() == deviceId)
            types.insert(node.type);
    }
    return types;
}

// Finds the node of the device itself, whose uid has two parts and ends in the device id.
Node nodeOfDevice(DeviceWidget &tree, int deviceId)
{
    QVector<Node> nodes;
    tree.getAllItemData(nodes);
    for (const Node &node : qAsConst(nodes)) {
        const QStringList parts = node.uid.split(QLatin1Char('#'));
        if (parts.size() == 2 && parts.at(1).toInt() == deviceId)
            return node;
    }
    // A default node with an empty uid means "not in the tree"; deviceRemovalLeavesTheTree checks
    // for just that.
    return Node();
}
} // namespace

// The tests share one platform and one logged-in client, and Qt Test runs the slots in the order
// they are declared. deviceRemovalLeavesTheTree takes the first recorder out of the client's
// cache, so filterKinds, which expects that recorder's channels, has to stay before it.
class TestLiveViewPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filterKinds_data();
    void filterKinds();
    void menuCollectsAtMost64();
    void searchFiltersAndClears();
    void deviceRemovalLeavesTheTree();
    void pointTemperature_data();
    void pointTemperature();

private:
    PlatformdFixture m_pd;
};

void TestLiveViewPlatform::initTestCase()
{
    ktInitResources();
    LiveViewInstall::install();
    PlatformdFixture::Options options;
    // menuCollectsAtMost64 needs this additional recorder. The setting goes into the options
    // before the start, since they are passed to start().
    options.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QStringLiteral("1"));
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    // The helper returns 0 if no recorder was seeded, so a missing one stops the run here and not
    // in a later comparison.
    QVERIFY(firstRecorderId() > 0);
}

void TestLiveViewPlatform::filterKinds_data()
{
    QTest::addColumn<int>("kind");
    // The expected types must be listed in ascending order with their duplicates, because they are
    // compared with the sorted contents of a multiset.
    QTest::addColumn<QList<int>>("types");
    // The first recorder's six channels carry 14, 15, 16, 18, 14, 15.
    QTest::newRow("live view: all") << 6 << QList<int> {14, 14, 15, 15, 16, 18};
    QTest::newRow("face") << 1 << QList<int> {14, 14, 15, 15, 18};
    QTest::newRow("plates") << 2 << QList<int> {16};
    QTest::newRow("intelligent") << 3 << QList<int> {16, 18};
    QTest::newRow("attendance") << 4 << QList<int> {15, 15};
    QTest::newRow("temperature") << 5 << QList<int> {14, 14};
}

void TestLiveViewPlatform::filterKinds()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, types);
    DeviceWidget tree;
    // The kind is set before the after-show hook runs, so the tree is read with the filter already
    // in force.
    tree.setDeviceFilterType(kind);
    // The widget is never shown here; calling the hook is enough to get a tree that can be read.
    tree.doAfterWidgetShow();
    const std::multiset<int> seen = channelTypesOfDevice(tree, firstRecorderId());
    QCOMPARE(QList<int>(seen.begin(), seen.end()), types);
    // Device types hidden from the trees never appear; single cameras keep their channel.
    QVector<Node> nodes;
    tree.getAllItemData(nodes);
    bool thermal = false;
    for (const Node &node : qAsConst(nodes)) {
        QVERIFY(node.type != 104 && node.type != 121 && node.type != 21);
        // At least one node of type 13 must be left under every kind, even under the plates
        // filter, which reduces the first recorder to its single channel of type 16.
        thermal = thermal || node.type == 13;
    }
    QVERIFY(thermal);
}

void TestLiveViewPlatform::menuCollectsAtMost64()
{
    DeviceWidget tree;
    // The view is made tall so that many expanded rows fit into it. The menu is later asked for by
    // position, which needs a row with a real rectangle.
    tree.resize(400, 3000);
    tree.show();
    tree.doAfterWidgetShow();
    KtTreeView *view = tree.treeView();
    // A row below a collapsed parent has no visual rectangle, so everything is expanded before a
    // position is computed.
    view->expandAllNodes();
    // The organization of the large recorder holds its 64 channels and further cameras.
    const Node recorder = nodeOfDevice(tree, largestDeviceId());
    QCOMPARE(recorder.count, 64);
    // The part before the first '#' is the uid of the organization: "3#12" gives "3".
    const QString orgaUid = recorder.uid.section(QLatin1Char('#'), 0, 0);
    QVector<Node> nodes;
    tree.getAllItemData(nodes);
    int playable = 0;
    for (const Node &node : qAsConst(nodes)) {
        const int parts = node.uid.split(QLatin1Char('#')).size();
        // Counts what the menu could play: channels, whose uids have three parts, and single
        // cameras, which have two parts and at most one channel. The '#' added to the prefix keeps
        // organization "1" from also matching "10#5".
        if (node.uid.startsWith(orgaUid + QLatin1Char('#')) &&
            (parts == 3 || (parts == 2 && node.count <= 1 && node.type != 0)))
            ++playable;
    }
    // With 64 or fewer playable nodes the cap would never be reached and the size check below
    // would prove nothing.
    QVERIFY(playable > DeviceWidget::MaxMenuChannels);
    QModelIndex index;
    QVERIFY(view->getIndexByUid(orgaUid, index));
    // Scrolling comes before visualRect, because the rectangle is relative to the viewport and
    // changes with the scroll position.
    view->scrollTo(index);
    QSignalSpy plays(&tree, &DeviceWidget::startPlay);
    QStringList keys;
    // Preparing the menu fills the list of entry keys and also collects the channels that
    // slot_playAll uses afterwards, so this call has to come first.
    QVERIFY(tree.prepareMenuAt(view->visualRect(index).center(), &keys));
    QCOMPARE(keys, QStringList({"TK_PlayAll", "TK_CloseAllDevice"}));
    QCOMPARE(tree.menuChannels().size(), DeviceWidget::MaxMenuChannels);
    tree.slot_playAll();
    // The channels go out together in one signal with 64 ids, not in one signal per channel.
    QCOMPARE(plays.count(), 1);
    QCOMPARE(plays.at(0).at(0).value<QVector<int>>().size(), 64);
    // A recorder's configuration names the recorder.
    const ParamMap params = DeviceWidget::devConfigParams(recorder);
    QCOMPARE(params.value(QStringLiteral("type")), QStringLiteral("devices"));
    QCOMPARE(params.value(QStringLiteral("devId")), QString::number(recorder.id));
    // The stream actions do nothing without a camera menu.
    QSignalSpy streams(&tree, &DeviceWidget::changeStream);
    // The menu prepared last was the organization's, so there is no single camera whose stream
    // could change.
    tree.slot_stream2();
    QCOMPARE(streams.count(), 0);
}

void TestLiveViewPlatform::searchFiltersAndClears()
{
    DeviceWidget tree;
    tree.show();
    tree.doAfterWidgetShow();
    KtTreeView *view = tree.treeView();
    QVector<Node> nodes;
    // This snapshot is taken before the search and serves as the full list for both checks, while
    // filtering and after clearing.
    tree.getAllItemData(nodes);
    QString camUid;
    for (const Node &node : qAsConst(nodes)) {
        if (node.type == 0)
            continue;
        if (camUid.isEmpty() && node.name.contains(QStringLiteral("Camera 001")))
            camUid = node.uid;
    }
    QVERIFY(!camUid.isEmpty());
    // A uid that the view can't find counts as hidden too, so the checks hold whether the search
    // hides rows or removes them. Just the row itself is looked at, not its parents.
    auto hidden = [view](const QString &uid) {
        QModelIndex index;
        if (!view->getIndexByUid(uid, index))
            return true;
        return view->isRowHidden(index.row(), index.parent());
    };
    tree.showSearch(true);
    // The text is in capitals while the node is named "Camera 001", so the match must ignore case.
    tree.searchLine()->setText(QStringLiteral("CAMERA 001"));
    QVERIFY(!hidden(camUid));
    int hiddenDevices = 0;
    for (const Node &node : qAsConst(nodes))
        if (node.type != 0 && node.uid.split(QLatin1Char('#')).size() == 2 && hidden(node.uid))
            ++hiddenDevices;
    // A loose lower bound shows that the search really hides devices without tying the test to the
    // exact number seeded.
    QVERIFY(hiddenDevices > 10);
    tree.searchLine()->clear();
    for (const Node &node : qAsConst(nodes))
        QVERIFY2(!hidden(node.uid), qPrintable(node.uid));
}

void TestLiveViewPlatform::deviceRemovalLeavesTheTree()
{
    DeviceWidget tree;
    tree.doAfterWidgetShow();
    const int recorder = firstRecorderId();
    QVERIFY(!channelTypesOfDevice(tree, recorder).empty());
    // The timer is stopped first, so finding it active afterwards proves that the removal started
    // it.
    tree.toolTipTimer()->stop();
    ZrpClient::instance()->removeDevicesFromCurUser({recorder});
    QVERIFY(channelTypesOfDevice(tree, recorder).empty());
    QVERIFY(nodeOfDevice(tree, recorder).uid.isEmpty());
    // The organizations' online counts follow 5 s later.
    QVERIFY(tree.toolTipTimer()->isActive());
    QCOMPARE(tree.toolTipTimer()->interval(), 5000);
    // A change for a device the cache does not know is ignored.
    ParlexDevice unknown;
    unknown.set_id(999999);
    unknown.set_device_type_id(1);
    QVector<Node> before;
    tree.getAllItemData(before);
    // Both operations are tried, since an addition could otherwise insert a device that the cache
    // can't describe. The node count must stay as it was.
    tree.slot_deviceInfoChanged(unknown, PARLEX_OPERATOR_MODIFY);
    tree.slot_deviceInfoChanged(unknown, PARLEX_OPERATOR_ADD);
    QVector<Node> after;
    tree.getAllItemData(after);
    QCOMPARE(after.size(), before.size());
}

void TestLiveViewPlatform::pointTemperature_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("code");
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    // The bounds matter for the rows with code 0. The failing rows, a point at x = 1280 and a
    // device of type 1, both expect -7009 and leave the bounds at 0.
    QTest::newRow("warm middle") << 13 << QPoint(640, 360) << 0 << 35.0f << 37.5f;
    QTest::newRow("cool corner") << 13 << QPoint(1, 1) << 0 << 21.0f << 23.0f;
    QTest::newRow("outside the picture") << 13 << QPoint(1280, 10) << -7009 << 0.0f << 0.0f;
    QTest::newRow("not a thermal camera") << 1 << QPoint(640, 360) << -7009 << 0.0f << 0.0f;
}

void TestLiveViewPlatform::pointTemperature()
{
    QFETCH(int, deviceType);
    QFETCH(QPoint, point);
    QFETCH(int, code);
    QFETCH(float, low);
    QFETCH(float, high);
    ZrpClient *client = ZrpClient::instance();
    const ParlexDevice *device = nullptr;
    for (const ParlexDevice &d : client->getDevices())
        if (d.get_device_type_id() == deviceType && d.get_device_state() == 1) {
            device = &d;
            break;
        }
    QVERIFY(device);
    std::vector<ParlexChannel> channels;
    client->getChannelsOfDevice(device->get_id(), channels);
    QVERIFY(!channels.empty());
    ParlexGetThermalPointTemperatureRequestMessage request;
    request.setChannelUid(channels.front().get_channel_uid());
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.device_id = device->get_id();
    request.x = point.x();
    request.y = point.y();
    ParlexGetThermalPointTemperatureResponseMessage response;
    const bool ok = ZRPClientDeviceParamManager::instance()->sendsyncMessage(request, response);
    // Success and code must agree: the call returns true exactly in the rows that expect code 0.
    QCOMPARE(ok, code == 0);
    if (code != 0) {
        // The code is read directly after the failed call, because it is kept in the shared
        // manager as the last error.
        QCOMPARE(ZRPClientDeviceParamManager::instance()->getLastErrorCode(), code);
        // A failed request has no temperature to check, so the range comparison is skipped.
        return;
    }
    // Both bounds are included, and the measured value is printed on failure because the range
    // alone would not tell how far off it was.
    QVERIFY2(response.temperature_value >= low && response.temperature_value <= high,
             qPrintable(QString::number(response.temperature_value)));
    QCOMPARE(response.unit, 0);
}

QTEST_MAIN(TestLiveViewPlatform)
#include "tst_liveview_platform.moc"

// Predicates, filters, channel uids, cache updates and tree nodes over a small hand-filled
// cache (no server).

#include "app/core/ServerLinkHooks.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/ServerLink.h"
#include "serverlink/ZrpClient.h"
#include "widgets/tree/KtDeviceDirectory.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The name is derived from the uid, so "CAM10" gives "dev-CAM10", which lookups() and
// deviceNodes() expect in shown names and tool tips. The groupId ties the device to an orga by id
// and may name one that is not in the cache.
ParlexDevice cachedDevice(int id, const char *uid, int type, int state, int groupId)
{
    ParlexDevice d;
    d.set_id(id);
    d.set_device_uid(uid);
    d.set_device_name(std::string("dev-") + uid);
    d.set_device_type_id(type);
    d.set_device_state(state);
    d.set_group_id(groupId);
    d.set_device_ip("10.0.0.1");
    return d;
}

// The name is "ch-" plus the uid, which lets a test tell a channel's own name from its device's
// "dev-" name. The type defaults to 1 and matters only where a test filters channels by type.
ParlexChannel cachedChannel(int id, int deviceId, const std::string &uid, int state, int type = 1)
{
    ParlexChannel c;
    c.set_id(id);
    c.set_device_id(deviceId);
    c.set_channel_uid(uid);
    c.set_channel_name("ch-" + uid);
    c.set_channel_state(state);
    c.set_channel_type_id(type);
    return c;
}

// The code carries the hierarchy: a child's code starts with its parent's code, as in "001",
// "001001", "001001001". Sub-orga lookups and node uids depend on it, so new test orgas must keep
// that pattern.
ParlexGroup orga(int id, const char *code)
{
    ParlexGroup g;
    g.set_id(id);
    g.set_group_code(code);
    g.set_group_name(std::string("orga ") + code);
    return g;
}

// Reduces devices to their types in list order, so comparing with an expected vector also checks
// that filtering kept the order.
std::vector<int> typesOf(const std::vector<ParlexDevice> &devices)
{
    std::vector<int> out;
    for (const ParlexDevice &d : devices)
        out.push_back(d.get_device_type_id());
    return out;
}

} // namespace

// All tests work on the one ZrpClient instance. Qt Test runs init() before each test function and
// again before each data row, so a test may change states, uids or orgas without disturbing the
// next one. No server is contacted; the cache is filled directly through the client's own
// containers.
class TestZrpClientCache : public QObject
{
    Q_OBJECT

private:
    // Points to the shared instance, fetched again in init(); the test does not own it.
    ZrpClient *c = nullptr;

private slots:
    void init()
    {
        c = ZrpClient::instance();
        // The instance outlives a single test, so what the previous one left must go before the
        // set is filled again. Without this the orgas and devices would pile up.
        c->resetCaches();
        c->getOrgas() << orga(1, "001") << orga(2, "001001") << orga(3, "001001001");
        ParlexUser user;
        user.set_id(1);
        // Group 2 makes orga "001001" the user's own, which is why orgaNodes() expects the second
        // node, not the first, to be top level.
        user.set_group_id(2);
        // The user name is kept in its transformed form; startUpRegistration() reads it back as
        // plain "alice".
        user.set_user_name(ZRP_TransEncrypt("alice"));
        c->loginUserResponse().addUser(user);
        // A reference into the client, so what is added below lands in the live cache. Channels
        // are filed under the device id, which has to match the deviceId inside each channel.
        ParlexDeviceChannelPrivilege &set = c->privilegeSet();
        // 10: camera with one channel; 11: camera with two; 12: NVR in state 3 with one
        // channel; 13: NVR whose channels need privilege 5; 14: camera of a missing orga;
        // 15: NVR with four channels, two online; 16: body-temperature detector, two channels.
        set.AddDevice(cachedDevice(10, "CAM10", 1, 1, 2));
        set.AddChannel(10, cachedChannel(101, 10, "CAM10_001", 1));
        set.AddDevice(cachedDevice(11, "CAM11", 1, 1, 2));
        set.AddChannel(
                11,
                {cachedChannel(111, 11, "CAM11_001", 1), cachedChannel(112, 11, "CAM11_002", 0)});
        set.AddDevice(cachedDevice(12, "NVR12", 5, 3, 3));
        set.AddChannel(12, cachedChannel(121, 12, "NVR12_001", 1));
        set.AddDevice(cachedDevice(13, "NVR13", 5, 1, 3));
        set.AddChannel(13, cachedChannel(131, 13, "NVR13_001", 1));
        // No orga has id 99. The device is still cached and found by id, but deviceNodes() expects
        // it to be absent from the tree.
        set.AddDevice(cachedDevice(14, "CAM14", 1, 1, 99));
        set.AddChannel(14, cachedChannel(141, 14, "CAM14_001", 1));
        set.AddDevice(cachedDevice(15, "NVR15", 2, 1, 1));
        // The four channel types differ so that filterDeviceChannelMap() can show which ones a
        // kind keeps. 151 and 153 are online, which gives the 2/4 in the recorder's tool tip.
        set.AddChannel(15,
                       {cachedChannel(151, 15, "NVR15_001", 1, 14),
                        cachedChannel(152, 15, "NVR15_002", 0, 15),
                        cachedChannel(153, 15, "NVR15_003", 1, 16),
                        cachedChannel(154, 15, "NVR15_004", 0, 18)});
        set.AddDevice(cachedDevice(16, "TD16", 14, 1, 1));
        set.AddChannel(16,
                       {cachedChannel(161, 16, "TD16_001", 1, 14),
                        cachedChannel(162, 16, "TD16_002", 1, 14)});
        ParlexChannelPrivilege p;
        // The id is the privilege number that hasChannelPrivilege() and initDeviceTree() are asked
        // for. Only channel 101 gets it, so a query for 5 singles out camera 10.
        p.set_id(5);
        set.AddChannelPrivilege(101, p);
        // Has to follow the last AddChannel(), because the map behind getChannelById() is built
        // from the set as it stands now.
        c->buildChannelMap();
        ParlexDeviceType t;
        // Supplies the type name for code 1; deviceNodes() finds "TK_IPC" in the camera's tool tip
        // through this row.
        t.set_device_type_code(1);
        t.set_device_type_name("TK_IPC");
        c->typeTables().device_types.push_back(t);
    }

    // Builds one row per type from three lists of members. The groups overlap: 15, 16, 18 and 21
    // are both ipc and noConfig, 2 and 5 are both recorder and noConfig, 10 is a recorder only,
    // and 14 is noConfig only. 0, 3, 7 and 100 belong to none of them.
    void predicates_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("ipc");
        QTest::addColumn<bool>("recorder");
        QTest::addColumn<bool>("noConfig");
        for (int type :
             {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 13, 14, 15, 16, 18, 21, 104, 121, 999, 0, 100}) {
            const bool ipc =
                    QList<int> {1, 4, 6, 9, 11, 13, 15, 16, 18, 21, 104, 121, 999}.contains(type);
            const bool rec = QList<int> {2, 5, 10}.contains(type);
            const bool noc = QList<int> {2, 5, 14, 15, 16, 18, 21}.contains(type);
            QTest::addRow("type %d", type) << type << ipc << rec << noc;
        }
    }

    void predicates()
    {
        QFETCH(int, type);
        QFETCH(bool, ipc);
        QFETCH(bool, recorder);
        QFETCH(bool, noConfig);
        QCOMPARE(ZrpClient::isIPCDeviceType(type), ipc);
        QCOMPARE(ZrpClient::isRecorderDeviceType(type), recorder);
        QCOMPARE(ZrpClient::isNoConfigDeviceType(type), noConfig);
        // These three predicates each accept a single type, so the expected value is computed here
        // and needs no column.
        QCOMPARE(ZrpClient::isTemperatureDeviceType(type), type == 14);
        QCOMPARE(ZrpClient::isDeviceType16(type), type == 16);
        QCOMPARE(ZrpClient::isDeviceType18(type), type == 18);
    }

    // The device and number columns also fix what a failed split leaves behind. A uid refused for
    // its length or missing underscore leaves both outputs untouched, while one refused for its
    // number has already written the device part and 0.
    void splitChannelUid_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("number");
        QTest::newRow("first channel") << "abc_001" << true << "abc" << 1;
        QTest::newRow("last channel") << "KT0001_999" << true << "KT0001" << 999;
        // Channel numbers start at 1, so "_000" is refused although it consists of three digits.
        QTest::newRow("channel zero") << "abc_000" << false << "abc" << 0;
        QTest::newRow("no underscore") << "abcd0001" << false << "" << -1;
        QTest::newRow("too short") << "a_01" << false << "" << -1;
        // 61 characters plus the four of "_001" make 65, one over the limit; the next row has 60 +
        // 4 = 64 and is accepted.
        QTest::newRow("65 characters") << QString(61, 'x') + "_001" << false << "" << -1;
        QTest::newRow("64 characters")
                << QString(60, 'x') + "_002" << true << QString(60, 'x') << 2;
        // The suffix must be digits throughout: "0x1" is not read as hexadecimal, and the number
        // comes out as 0.
        QTest::newRow("not digits") << "abc_0x1" << false << "abc" << 0;
    }

    void splitChannelUid()
    {
        QFETCH(QString, uid);
        QFETCH(bool, ok);
        QFETCH(QString, device);
        QFETCH(int, number);
        std::string dev;
        // -1 is a value no split produces in these rows, so finding it afterwards shows that the
        // function did not write the number.
        int no = -1;
        QCOMPARE(ZrpClient::splitChannelUid(uid.toStdString(), dev, no), ok);
        QCOMPARE(QString::fromStdString(dev), device);
        QCOMPARE(no, number);
    }

    // Each row lists the types that survive one filter kind, out of the twelve that
    // filterDevices() feeds in. Kind 1 keeps just the noConfig types of predicates_data() and kind
    // 2 just the ipc types, so a change to those predicates may show up here too.
    void filterDevices_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::vector<int>>("kept");
        // Must hold the same types in the same order as the loop in filterDevices(), since the
        // rows for kind 5 and for an unknown kind expect the input back unchanged.
        const std::vector<int> all {1, 2, 5, 10, 13, 14, 15, 16, 18, 21, 104, 121};
        QTest::newRow("0") << 0 << std::vector<int> {1, 2, 5, 10, 13, 14, 15, 16, 18, 21};
        QTest::newRow("1") << 1 << std::vector<int> {2, 5, 14, 15, 16, 18, 21};
        QTest::newRow("2") << 2 << std::vector<int> {1, 13, 15, 16, 18, 21, 104, 121};
        QTest::newRow("3") << 3 << std::vector<int> {2, 5, 10, 14};
        QTest::newRow("4") << 4 << std::vector<int> {13};
        QTest::newRow("5") << 5 << all;
        QTest::newRow("7") << 7 << std::vector<int> {2, 5, 10, 16, 18};
        QTest::newRow("9") << 9 << std::vector<int> {2, 5, 10, 16};
        QTest::newRow("10") << 10 << std::vector<int> {2, 5, 14, 15, 18};
        QTest::newRow("11") << 11 << std::vector<int> {2, 5, 10, 14};
        QTest::newRow("12") << 12 << std::vector<int> {5};
        QTest::newRow("13") << 13 << std::vector<int> {1, 2, 5, 10, 13, 14, 15, 16, 18, 104, 121};
        QTest::newRow("14") << 14 << std::vector<int> {1, 2, 5, 10, 13, 14, 15, 16, 18};
        // A kind the filter does not know removes nothing.
        QTest::newRow("unknown") << 77 << all;
    }

    void filterDevices()
    {
        QFETCH(int, kind);
        QFETCH(std::vector<int>, kept);
        std::vector<ParlexDevice> devices;
        int id = 1;
        for (int t : {1, 2, 5, 10, 13, 14, 15, 16, 18, 21, 104, 121})
            devices.push_back(cachedDevice(id++, "X", t, 1, 1));
        // Filters the vector in place. The uid is the same for all entries and the ids are
        // distinct, so only the type can decide what is kept.
        c->filterDevices(devices, kind);
        QCOMPARE(typesOf(devices), kept);
    }

    // The filter returns a new map and leaves its input alone, which is why the same source map
    // can be passed again for each kind.
    void filterDeviceChannelMap()
    {
        const auto &all = c->getChannelList();
        auto kind0 = c->filterDeviceChannelMap(all, 0);
        QCOMPARE(kind0.at(16).size(), size_t(1)); // detector loses its last channel
        // Of 161 and 162 the first one stays.
        QCOMPARE(kind0.at(16).front().get_id(), 161);
        QCOMPARE(kind0.at(11).size(), size_t(2));
        auto kind3 = c->filterDeviceChannelMap(all, 3);
        QCOMPARE(kind3.at(15).size(), size_t(2)); // recorder keeps types 16 and 18
        QCOMPARE(kind3.at(15).front().get_channel_type_id(), 16);
        QCOMPARE(kind3.at(11).size(), size_t(2)); // not a recorder: untouched
        // Kind 6 drops no device entry. Only the number of devices is compared here, not the
        // channels under them.
        QCOMPARE(c->filterDeviceChannelMap(all, 6).size(), all.size());
        // Devices that are not cached keep their channels.
        std::map<int, std::vector<ParlexChannel>> foreign {
                {777, {cachedChannel(1, 777, "F_001", 1)}}};
        QCOMPARE(c->filterDeviceChannelMap(foreign, 1).at(777).size(), size_t(1));
    }

    void lookups()
    {
        // A camera with one channel is shown under the device's name, a recorder's channel under
        // its own, and an unknown uid is returned as it came.
        QCOMPARE(c->getChannelShowName("CAM10_001"), QStringLiteral("dev-CAM10"));
        QCOMPARE(c->getChannelShowName("NVR15_002"), QStringLiteral("ch-NVR15_002"));
        QCOMPARE(c->getChannelShowName("NOPE_001"), QStringLiteral("NOPE_001"));
        // An unknown channel uid is reported as type 1, so a caller cannot tell it from a real
        // camera by the type alone.
        QCOMPARE(c->getDeviceTypeByChannelUid("NOPE_001"), 1);
        QCOMPARE(c->getDeviceTypeByChannelUid("NVR15_001"), 2);
        std::vector<ParlexGroup> subs;
        // The result is what lies below the code at any depth, without the orga itself: "001"
        // yields "001001" and "001001001". An orga with nothing below it returns false.
        QVERIFY(c->getSubOrgas("001", subs));
        QCOMPARE(subs.size(), size_t(2));
        subs.clear();
        QVERIFY(!c->getSubOrgas("001001001", subs));
        // Privilege 0 means no particular privilege is asked for and is granted even for channel
        // 999, which does not exist. Other numbers need an entry on that very channel.
        QVERIFY(c->hasChannelPrivilege(999, 0));
        QVERIFY(c->hasChannelPrivilege(101, 5));
        QVERIFY(!c->hasChannelPrivilege(131, 5));
    }

    // Channel states follow the device in some cases only: a camera or a recorder going offline
    // takes its channels along, while a recorder coming online does not touch them.
    void singleCameraGoingOffline()
    {
        QSignalSpy spy(c, &ZrpClient::signalDeviceInfoChanged);
        c->changeDeviceState(c->getDevicesById(10), 0);
        QCOMPARE(spy.count(), 1);
        // A channel is held twice, once in the map by id and once in the list under its device.
        // Both have to change, or the tree and the lookups would disagree.
        QCOMPARE(c->getChannelById(101)->get_channel_state(), 0);
        QCOMPARE(c->getChannelList().at(10).front().get_channel_state(), 0);
        // A recorder going online leaves its channels as they are.
        c->changeDeviceState(c->getDevicesById(15), 1);
        QCOMPARE(c->getChannelById(152)->get_channel_state(), 0);
        c->changeDeviceState(c->getDevicesById(15), 0);
        QCOMPARE(c->getChannelById(151)->get_channel_state(), 0);
        // A null device is ignored and sends no signal. The count of 3 comes from the three calls
        // before it, including the one that set recorder 15 to the state it already had.
        c->changeDeviceState(nullptr, 1);
        QCOMPARE(spy.count(), 3);
    }

    // When the device uid changes, the channel uid is rebuilt as the new uid plus "_001", again in
    // both copies of the channel.
    void ipcChannelUidFollowsDevice()
    {
        c->updateIPCChannelUid(10, QStringLiteral("NEWUID"));
        QCOMPARE(c->getChannelById(101)->get_channel_uid(), std::string("NEWUID_001"));
        QCOMPARE(c->getChannelList().at(10).front().get_channel_uid(), std::string("NEWUID_001"));
    }

    // A node uid is the orga code, the device id and, for a channel node, the channel id, joined
    // by '#': channel 111 of camera 11 in orga "001001" is "001001#11#111". The checks below
    // address nodes by their position in this list.
    void deviceNodes()
    {
        QVector<Node> nodes;
        // The third argument is the privilege a channel must hold; 0 lets them all through.
        c->initDeviceTree(c->getDevices(), c->getChannelList(), 0, nodes);
        QStringList uids;
        for (const Node &n : nodes)
            uids << n.uid;
        // Orga 99 is missing: device 14 has no node at all.
        QCOMPARE(uids,
                 (QStringList {"001001#10", "001001#11", "001001#11#111", "001001#11#112",
                               "001001001#12", "001001001#13", "001001001#13#131", "001#15",
                               "001#15#151", "001#15#152", "001#15#153", "001#15#154", "001#16",
                               "001#16#161", "001#16#162"}));
        // Refers into the vector, so it must not be used after nodes is cleared further down.
        const Node &cam = nodes.at(0);
        QCOMPARE(cam.id, 101); // one node for camera and channel, id of the channel
        // The record is the address of the cached channel, not a copy, so it is good only as long
        // as that map entry exists.
        QCOMPARE(cam.record, static_cast<const void *>(c->getChannelById(101)));
        QVERIFY(ZrpClient::isPlayableTreeItem(cam.uid, cam.type, cam.count));
        QVERIFY(cam.toolTip.startsWith(
                QStringLiteral("TK_DevType:TK_IPC\nTK_DevName:dev-CAM10\n")));
        // With two channels the camera becomes a parent node: it cannot be played itself, but its
        // channel nodes can.
        QCOMPARE(nodes.at(1).count, 2);
        QVERIFY(!ZrpClient::isPlayableTreeItem(nodes.at(1).uid, nodes.at(1).type,
                                               nodes.at(1).count));
        QVERIFY(ZrpClient::isPlayableTreeItem(nodes.at(2).uid, nodes.at(2).type,
                                              nodes.at(2).count));
        // The recorder in state 3 shows its device node only.
        QCOMPARE(nodes.at(4).uid, QStringLiteral("001001001#12"));
        // Index 7 is recorder 15; channels 151 and 153 are online out of four.
        QVERIFY(nodes.at(7).toolTip.endsWith(QStringLiteral("\nTK_Online/TK_PageTotalSize:2/4")));
        QCOMPARE(nodes.at(7).iconPath, QStringLiteral(":images/default/liveview/dvr.png"));

        // Privilege 5: only the camera whose channel holds it.
        nodes.clear();
        // Recorders disappear together with their channels when none of these holds the privilege,
        // and so does recorder 12, which has only a device node in the unrestricted tree.
        c->initDeviceTree(c->getDevices(), c->getChannelList(), 5, nodes);
        QCOMPARE(nodes.size(), 1);
        QCOMPARE(nodes.first().uid, QStringLiteral("001001#10"));
    }

    void orgaNodes()
    {
        const QVector<Node> nodes = c->getOrgaUserNodes();
        QCOMPARE(nodes.size(), 3);
        QVERIFY(!nodes.at(0).topLevel);
        QVERIFY(nodes.at(1).topLevel); // the user's own organization
        // The requested orga is part of the result here: 2 itself and 3 below it. getSubOrgas()
        // leaves it out.
        QCOMPARE(c->getOrgaNodesByOrgaId(2).size(), 2);
        QList<ParlexPersonGroup> groups;
        // Two groups with nothing but an id give a single node with the uid "001".
        for (int i = 0; i < 2; ++i) {
            ParlexPersonGroup g;
            g.set_id(i + 1);
            groups << g;
        }
        const QVector<Node> libs = c->buildPersonGroupTreeNodes(groups);
        QCOMPARE(libs.size(), 1);
        QCOMPARE(libs.first().uid, QStringLiteral("001"));
        std::vector<ParlexLocalMap> maps(2);
        // Both maps have type 1, so the code alone decides the picture: the three-character "001"
        // gets the root icon and the longer "0011" the ordinary one.
        maps[0].set_local_map_code("001");
        maps[0].set_local_map_type(1);
        maps[1].set_local_map_code("0011");
        maps[1].set_local_map_type(1);
        const QVector<Node> mapNodes = c->buildMapTreeNodes(maps);
        QCOMPARE(mapNodes.at(0).iconPath, QStringLiteral(":images/default/map/tree_GIS_root.png"));
        QCOMPARE(mapNodes.at(1).iconPath, QStringLiteral(":images/default/map/tree_GIS.png"));
    }

    // Covers the less regular cases. An orga has one picture even for state 7, a recorder has none
    // for state 5 and shows the unusable one, and a fisheye camera in state 2 borrows the general
    // camera's picture although it has its own for offline.
    void iconTable_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("icon");
        QTest::newRow("orga") << 0 << 7 << "tree_organization";
        QTest::newRow("ipc no channel") << 1 << 2 << "dvr_noChannel";
        QTest::newRow("onvif 2") << 6 << 2 << "ip_camera_unusable";
        QTest::newRow("nvr playing") << 5 << 5 << "dvr_unusable";
        QTest::newRow("dome playing") << 4 << 5 << "ip_dome_play";
        QTest::newRow("fisheye offline") << 9 << 0 << "fishCamera_offline";
        QTest::newRow("fisheye 2") << 9 << 2 << "ip_camera_unusable";
        QTest::newRow("detector") << 14 << 1 << "ip_bodyTemperature";
        QTest::newRow("face box playing") << 21 << 5 << "face_playing";
        QTest::newRow("other state") << 999 << 9 << "unknown_unusable";
        // An empty icon stands for an empty path: a type the table does not know gets no picture
        // at all.
        QTest::newRow("unknown type") << 77 << 1 << "";
    }

    void iconTable()
    {
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(QString, icon);
        const QString path = ZrpClient::getNodeIconPath(type, state);
        if (icon.isEmpty())
            QVERIFY(path.isEmpty());
        else
            QCOMPARE(path, QStringLiteral(":images/default/liveview/%1.png").arg(icon));
        // Type 1000 takes its picture from the map folder, so it does not fit the liveview pattern
        // of the rows.
        QCOMPARE(ZrpClient::getNodeIconPath(1000, 0),
                 QStringLiteral(":images/default/map/tree_customMap.png"));
    }

    void everyTreeIconIsBuiltIn()
    {
        // Every picture the device trees ask for exists and loads.
        ktInitResources();
        // Unlike iconTable_data() this leaves out 77, whose path is empty. State 9 is included to
        // exercise the fallback picture of each type.
        for (int type :
             {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 13, 14, 15, 16, 18, 21, 104, 121, 999, 1000, 1001})
            for (int state : {0, 1, 2, 5, 9}) {
                const QString path = ZrpClient::getNodeIconPath(type, state);
                QVERIFY(!path.isEmpty());
                QVERIFY2(!QImage(path).isNull(), qPrintable(path));
            }
    }

    // After install() the directory and the hooks answer from the cache filled in init(): device
    // 12 is known in state 3 and 4711 is not known at all.
    void startUpRegistration()
    {
        ServerLink::install();
        int state = -1;
        QVERIFY(KtDeviceDirectory::instance()->deviceState(12, state));
        QCOMPARE(state, 3);
        QVERIFY(!KtDeviceDirectory::instance()->deviceState(4711, state));
        QVERIFY(KtDeviceDirectory::instance()->isPlayableTreeItem(QStringLiteral("001#10"), 1, 1));
        QCOMPARE(ServerLinkHooks::currentUserName(), QStringLiteral("alice"));
        // The registered directory is shared by the whole process and init() does not reset it, so
        // it is taken out again here.
        KtDeviceDirectory::registerDirectory(nullptr);
    }

    // Adding and deleting orga 4 send one signal each. The second delete finds nothing and stays
    // silent, hence 2 and not 3.
    void orgaUpdatesSignal()
    {
        QSignalSpy spy(c, &ZrpClient::signalOrgaInfoChanged);
        c->addOrga(orga(4, "002"));
        c->deleteOrga(4);
        c->deleteOrga(4);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(1).value<ParlexOperatorType>(), PARLEX_OPERATOR_DELETE);
    }
};

QTEST_MAIN(TestZrpClientCache)
#include "tst_zrpclientcache.moc"

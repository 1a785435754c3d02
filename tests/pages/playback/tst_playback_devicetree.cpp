// The playback channel tree against platformd: checks become add, delete and clear signals,
// the split mode limits the checks (a device node included), windows uncheck channels, and
// devices added, changed and removed on the platform by someone else reach the tree.
#include "pages/playback/devicetree/FormDeviceWidget.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/tree/KtStandardItemModel.h"
#include "widgets/tree/KtTreeView.h"

#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>

namespace {

// A second session of the administrator, as another operator's client would hold.
struct OtherSession
{
    // Stays 0 until a login fills it in, and the destructor reads it to see whether there is a
    // session to end.
    long handle = 0;
    int code = 0;
    // The login's result is kept in code instead of being reported here, so a test compares code
    // with 0 before it uses the handle.
    OtherSession(const std::string &host, int port, const std::string &user,
                 const std::string &password)
    {
        long userId = 0;
        std::string cmu;
        code = ZRP_Login(host, port, user, password, &handle, &userId, &cmu);
    }
    // The session ends with the scope of the object, also when a failed check returns early from
    // the test. Without a positive handle there is no logout.
    ~OtherSession()
    {
        if (handle > 0)
            ZRP_Logout("", handle);
    }
};

// Writes the ids in the order given and does not sort them, so a comparison with the log also
// checks the order in which a signal carried its ids.
QStringList idsText(const QVector<int> &ids)
{
    QStringList out;
    for (const int id : ids)
        out << QString::number(id);
    return out;
}

} // namespace

class TestPlaybackDeviceTree : public QObject
{
    Q_OBJECT

    PlatformdFixture m_pd;
    // The signals of the tree under test, one text per emission in the order they arrived, such as
    // "add 3,5", "delete 3" or "clear". All tests share it, so each step clears it before the
    // action it wants to watch.
    QStringList m_events;

    // Starts an empty log and connects the three change signals to it. Call it once per tree: a
    // second call would connect again and log each signal twice. The connections end with the
    // tree, so a later test's tree starts without them.
    void record(FormDeviceWidget &tree)
    {
        m_events.clear();
        connect(&tree, &FormDeviceWidget::addChannel, this,
                [this](QVector<int> ids) { m_events << "add " + idsText(ids).join(','); });
        connect(&tree, &FormDeviceWidget::deleteChannel, this,
                [this](QVector<int> ids) { m_events << "delete " + idsText(ids).join(','); });
        connect(&tree, &FormDeviceWidget::clearAllChannel, this,
                [this] { m_events << QStringLiteral("clear"); });
    }

    // Channel nodes of the loaded tree standing for one channel each.
    static QVector<Node> channelNodes(FormDeviceWidget &tree)
    {
        // Reads the whole tree and keeps the nodes that pass three tests: a channel node, with a
        // record behind it, with a positive id. The result is in tree order and holds copies, so a
        // later check in the tree does not show in them.
        QVector<Node> all;
        tree.treeView()->getAllItemData(all);
        QVector<Node> out;
        for (const Node &node : qAsConst(all))
            if (FormDeviceWidget::isChannelNode(node) && node.record && node.id > 0)
                out.append(node);
        return out;
    }

    // A device node holding at least `channels` channels.
    static bool recorderNode(FormDeviceWidget &tree, int channels, Node &out)
    {
        // Takes the first node whose uid has exactly one '#', which is how a device node is told
        // from its channels here. Both the node's own count and the channel nodes really found
        // under it must reach the wanted number. Without a match, out is left as it was.
        QVector<Node> all;
        tree.treeView()->getAllItemData(all);
        for (const Node &node : qAsConst(all))
            if (node.uid.count(QLatin1Char('#')) == 1 && node.count >= channels &&
                tree.treeView()->getChannelNodes(node).size() >= channels) {
                out = node;
                return true;
            }
        return false;
    }

    // Toggles the check through the model, without a mouse event, so the node need not be visible.
    // The node is looked up by uid because a Node is only a copy. A failed QVERIFY returns from
    // this helper alone and the calling test runs on.
    static void click(FormDeviceWidget &tree, const Node &node)
    {
        QModelIndex index;
        QVERIFY(tree.treeView()->getIndexByUid(node.uid, index));
        KtStandardItemModel *model = tree.treeView()->treeModel();
        model->toggleItemCheck(model->itemFromIndex(index));
    }

    // Reads the state from the tree again, since the checked flag of a node fetched earlier is
    // that of the moment it was copied. A uid that is not in the tree counts as unchecked.
    static bool isChecked(FormDeviceWidget &tree, const Node &node)
    {
        QVector<Node> all;
        tree.treeView()->getAllItemData(all);
        for (const Node &n : qAsConst(all))
            if (n.uid == node.uid)
                return n.checked;
        return false;
    }

    // Takes the node by value, so the caller's copy keeps its old flag. Tests follow it with
    // slot_selectedItems, which has the tree report the difference.
    static void setChecked(FormDeviceWidget &tree, Node node, bool checked)
    {
        node.checked = checked;
        tree.treeView()->updateItemCheckState({node});
    }

private slots:
    // Runs once before the tests. They all share this login, because the trees take their devices
    // from the one ZrpClient instance; when it fails, no test function runs.
    void initTestCase()
    {
        // Replaces the restart action with one that does nothing, so a restart asked for by the
        // client cannot touch the test process.
        ZrpClient::setRestartHandler([] {});
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
    }

    // The mode is an identifier and not a number of windows: 5 allows nine channels and 12 allows
    // two. A mode without a limit of its own, such as 7, allows one.
    void limitOfEachSplitMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("limit");
        QTest::newRow("four windows") << 1 << 4;
        QTest::newRow("nine windows") << 5 << 9;
        QTest::newRow("sixteen windows") << 6 << 16;
        QTest::newRow("twelve, two rows") << 12 << 2;
        QTest::newRow("one window") << 0 << 1;
        QTest::newRow("any other") << 7 << 1;
    }

    void limitOfEachSplitMode()
    {
        QFETCH(int, mode);
        QFETCH(int, limit);
        FormDeviceWidget tree;
        tree.setTreeCheckable(true);
        record(tree);
        tree.slot_selectedLayoutMode(mode);
        QCOMPARE(tree.maxCheckedCount(), limit);
        // Nothing checked: nothing to take back.
        QVERIFY(m_events.isEmpty());
    }

    // A change of the split mode may only take channels away when the new limit is lower than the
    // number checked. It then keeps the start of the checked list and reports the rest.
    void splitChangeKeepsTheChannelsThatFit()
    {
        FormDeviceWidget tree;
        tree.setTreeCheckable(true);
        tree.slot_selectedLayoutMode(0); // one window
        record(tree);
        const QVector<Node> nodes = channelNodes(tree);
        QVERIFY(nodes.size() >= 5);
        tree.setCheckedNodes({nodes.at(0)});
        QCOMPARE(tree.checkedChannelIds(), QVector<int>({nodes.at(0).id}));
        // From one window to four: the playing channel stays checked, nothing is reported.
        m_events.clear();
        tree.slot_selectedLayoutMode(1);
        QVERIFY(m_events.isEmpty());
        QCOMPARE(tree.checkedChannelIds(), QVector<int>({nodes.at(0).id}));
        QVERIFY(isChecked(tree, nodes.at(0)));
        // Four checked, back to one window: the first stays, the rest are taken back.
        tree.slot_treeEnabled(true);
        // The call adds to the checks already there: nodes.at(0) is still checked from above, so
        // these three make four.
        tree.setCheckedNodes({nodes.at(1), nodes.at(2), nodes.at(3)});
        QCOMPARE(tree.checkedChannelIds().size(), 4);
        // Keeps the order of the widget's own list, because that order decides which channel
        // survives. With ids 7, 2, 9, 4 checked, 7 would stay and the signal would read "delete
        // 2,9,4".
        const QVector<int> before = tree.checkedChannelIds();
        m_events.clear();
        tree.slot_selectedLayoutMode(0);
        QCOMPARE(tree.checkedChannelIds(), before.mid(0, 1));
        // The three channels leave in a single signal, not in one signal each.
        QCOMPARE(m_events, QStringList({"delete " + idsText(before.mid(1)).join(',')}));
        // The list of ids and the check marks are separate states, so the marks of the channels
        // taken back are tested as well.
        for (int id : before.mid(1))
            for (const Node &node : nodes)
                if (node.id == id)
                    QVERIFY(!isChecked(tree, node));
    }

    // Each step changes the checks and then compares the whole log, so an extra signal fails the
    // test just as a missing one does.
    void checksBecomeChangeSignals()
    {
        FormDeviceWidget tree;
        tree.setTreeCheckable(true);
        tree.slot_selectedLayoutMode(1);
        record(tree);
        const QVector<Node> nodes = channelNodes(tree);
        QVERIFY(nodes.size() >= 3);
        // Tree order is not id order: report ascending ids however the nodes come.
        const Node a = nodes.at(2);
        const Node b = nodes.at(0);
        const Node c = nodes.at(1);

        tree.setCheckedNodes({a, b});
        QVector<int> ab {a.id, b.id};
        // The nodes went in as a, b, but the signal must carry ascending ids whatever their order,
        // so the expected list is sorted too.
        std::sort(ab.begin(), ab.end());
        QCOMPARE(m_events, QStringList({"add " + idsText(ab).join(',')}));

        // b is unchecked and c checked between two reports: delete comes first.
        m_events.clear();
        setChecked(tree, b, false);
        setChecked(tree, c, true);
        // The empty argument shows that the slot does not take the selection from its caller: it
        // compares the checks in the tree with what it reported last.
        tree.slot_selectedItems({});
        QCOMPARE(m_events,
                 QStringList({"delete " + QString::number(b.id), "add " + QString::number(c.id)}));
        QVector<int> ac = tree.checkedChannelIds();
        std::sort(ac.begin(), ac.end());
        QVector<int> expected {a.id, c.id};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(ac, expected);

        // A window closes c; a channel nobody checked changes nothing.
        m_events.clear();
        // An id that is not among the checked ones, so there must be neither a delete nor a clear.
        tree.slot_cancelCheckedByChannelId(987654);
        QVERIFY(m_events.isEmpty());
        // One of two channels goes, so this is a delete. It would be a clear only if nothing
        // stayed checked.
        tree.slot_cancelCheckedByChannelId(c.id);
        QCOMPARE(m_events, QStringList({"delete " + QString::number(c.id)}));
        QCOMPARE(tree.checkedChannelIds(), QVector<int>({a.id}));

        // Unchecking the last channel clears, without a delete.
        m_events.clear();
        setChecked(tree, a, false);
        tree.slot_selectedItems({});
        QCOMPARE(m_events, QStringList({QStringLiteral("clear")}));
        QVERIFY(tree.checkedChannelIds().isEmpty());
    }

    // The limit holds for a device node as a whole: either all its channels fit or none is
    // checked. It is tried first with a real click on such a node, then with single channels.
    void theLimitRefusesChannelsAndDeviceNodes()
    {
        FormDeviceWidget tree;
        tree.setTreeCheckable(true);
        tree.resize(400, 600);
        tree.show(); // the first show limits the tree to one channel
        QCOMPARE(tree.maxCheckedCount(), 1);
        tree.slot_selectedLayoutMode(1); // four channels
        record(tree);
        // Counts the refusals: one for the device node, then a second for the fifth single
        // channel.
        QSignalSpy full(&tree, &FormDeviceWidget::checkedCountIsFull);
        Node recorder;
        // Two channels are the least that make the refusal certain, as 3 + 2 = 5 goes past the
        // limit of four. A device with one channel would still fit.
        QVERIFY(recorderNode(tree, 2, recorder));
        const QVector<Node> inside = tree.treeView()->getChannelNodes(recorder);
        // Channels outside the recorder, so that checking them does not use up its own. The '#'
        // after the uid matters: without it "3#1" would also match the channels of "3#12".
        QVector<Node> singles;
        for (const Node &node : channelNodes(tree))
            if (!node.uid.startsWith(recorder.uid + QLatin1Char('#')))
                singles.append(node);
        // Five are needed: three to start with, a fourth that fits and a fifth that is refused.
        QVERIFY(singles.size() >= 5);

        // Three checked: the device node would add two or more and go past four.
        for (int i = 0; i < 3; ++i)
            click(tree, singles.at(i));
        QCOMPARE(tree.checkedChannelIds().size(), 3);
        m_events.clear();
        tree.slot_treeEnabled(true); // as the page does once it took the change
        // The click goes through the viewport as a user's would. The row is scrolled into view
        // first, because the rectangle of a row further down lies outside the viewport and the
        // click would miss it.
        QModelIndex index;
        QVERIFY(tree.treeView()->getIndexByUid(recorder.uid, index));
        tree.treeView()->scrollTo(index);
        QTest::mouseClick(tree.treeView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree.treeView()->visualRect(index).center());
        QCOMPARE(full.count(), 1);
        QVERIFY(m_events.isEmpty());
        QCOMPARE(tree.checkedChannelIds().size(), 3);
        // The ids staying at three is not enough, as the tree could still show marks. The prefix
        // is compared without a '#' here, so the device node itself is covered along with its
        // channels.
        QVector<Node> checked;
        tree.treeView()->getCheckedItemData(checked, false);
        for (const Node &node : qAsConst(checked))
            QVERIFY2(!node.uid.startsWith(recorder.uid), qPrintable(node.uid));

        // The fourth single channel is taken, a fifth refused.
        click(tree, singles.at(3));
        QCOMPARE(tree.checkedChannelIds().size(), 4);
        click(tree, singles.at(4));
        QCOMPARE(full.count(), 2);
        QCOMPARE(tree.checkedChannelIds().size(), 4);
        QVERIFY(inside.size() >= 2);
    }

    // A second session makes each change, so this client can learn of it only from the platform.
    // The three steps build on each other through the id of the device added first.
    void devicesChangedElsewhereReachTheTree()
    {
        FormDeviceWidget tree;
        tree.setTreeCheckable(true);
        // Created before the first change, so that its notification cannot be missed.
        QSignalSpy changes(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged);
        OtherSession other(m_pd.host(), m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
        QCOMPARE(other.code, 0);

        ParlexDevice fresh;
        fresh.set_device_name("Loading bay");
        fresh.set_device_ip("10.7.7.7");
        fresh.set_device_port(8000);
        fresh.set_device_type_id(2);
        // Four inputs become the four channel nodes counted below.
        fresh.set_input_number(4);
        fresh.set_group_id(3);
        // Set so that the check for an empty password in the cache means something.
        fresh.set_device_authpassword("device-secret");
        ParlexAddDeviceRequestMessage add;
        add.deviceInfo().addDevice(fresh);
        ParlexAddDeviceResponseMessage added;
        QCOMPARE(ZRP_AddDevice(other.handle, &add, &added), 0);
        // The platform gives out the id, and the response finds it by the address that was sent.
        const int id = added.getID("10.7.7.7");
        QVERIFY(id > 0);

        // Looks for a uid that ends in the id and has a single '#'. With the ending alone, a
        // channel node such as "3#7#12" would be taken for device 12. Each call reads the tree
        // anew and overwrites out when it finds the device.
        auto nodeOfDevice = [&tree, id](Node &out) {
            QVector<Node> all;
            tree.treeView()->getAllItemData(all);
            for (const Node &node : qAsConst(all))
                if (node.uid.endsWith(QStringLiteral("#%1").arg(id)) &&
                    node.uid.count(QLatin1Char('#')) == 1) {
                    out = node;
                    return true;
                }
            return false;
        };
        Node node;
        // The notification arrives some time after the request returns, so the tree is polled for
        // up to ten seconds while events are processed.
        QTRY_VERIFY_WITH_TIMEOUT(nodeOfDevice(node), 10000);
        QCOMPARE(node.name, QStringLiteral("Loading bay"));
        QCOMPARE(tree.treeView()->getChannelNodes(node).size(), 4);
        const ParlexDevice *cached = ZrpClient::instance()->getDevicesById(id);
        QVERIFY(cached);
        QVERIFY(cached->get_device_authpassword().empty());
        QCOMPARE(changes.last().at(1).value<ParlexOperatorType>(), PARLEX_OPERATOR_ADD);

        // A copy, so the cached device keeps its old name and the new one can reach the tree only
        // through the platform.
        ParlexDevice renamed = *cached;
        renamed.set_device_name("Loading bay north");
        ParlexModifyDeviceRequestMessage modify;
        modify.setDevice(renamed);
        ParlexModifyDeviceResponseMessage modified;
        QCOMPARE(ZRP_ModifyDevice(other.handle, &modify, &modified), 0);
        // Each poll fills node again, so the name compared is the one in the tree at that moment.
        QTRY_VERIFY_WITH_TIMEOUT(nodeOfDevice(node) && node.name == "Loading bay north", 10000);
        QCOMPARE(changes.last().at(1).value<ParlexOperatorType>(), PARLEX_OPERATOR_MODIFY);

        ParlexDelDeviceRequestMessage remove;
        remove.addID(id);
        ParlexDelDeviceResponseMessage removed;
        QCOMPARE(ZRP_DeleteDevice(other.handle, &remove, &removed), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!nodeOfDevice(node), 10000);
        QCOMPARE(changes.last().at(1).value<ParlexOperatorType>(), PARLEX_OPERATOR_DELETE);
        // The device must leave the client's cache as well as the tree.
        QVERIFY(!ZrpClient::instance()->getDevicesById(id));
    }

    // The device could enter the cache twice, once by the client's own add and once by the
    // notification, and must be there a single time.
    void ownAddIsCachedOnce()
    {
        // The client adds a device itself; the platform's notification of it comes back too.
        ParlexDevice fresh;
        fresh.set_device_name("Side door");
        fresh.set_device_ip("10.7.7.8");
        fresh.set_device_port(8000);
        fresh.set_device_type_id(2);
        fresh.set_input_number(2);
        fresh.set_group_id(3);
        QVERIFY(CuZRPClientDeviceManager::instance()->addDevice(fresh));
        // The id was not set above; addDevice writes the one it got into the object passed to it.
        const int id = fresh.get_id();
        QVERIFY(id > 0);
        // A fixed wait, since polling would succeed at once, before a second copy had time to
        // appear. One second leaves room for about five rounds.
        QTest::qWait(1000); // the notification is drained every 200 ms
        // Counted over the whole list, because a lookup by id gives one device even when two are
        // stored.
        int copies = 0;
        for (const ParlexDevice &d : ZrpClient::instance()->getDevices())
            copies += d.get_id() == id ? 1 : 0;
        QCOMPARE(copies, 1);
    }
};

QTEST_MAIN(TestPlaybackDeviceTree)
#include "tst_playback_devicetree.moc"

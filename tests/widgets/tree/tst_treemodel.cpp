// The shared tree model: building from a seeded cache, indexes, updates and removal,
// renames, and the check states (cascade, limit, change list).
#include "tests/widgets/tree/KtFakeDeviceDirectory.h"
#include "widgets/tree/KtStandardItemModel.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// Exercises KtStandardItemModel with seeded node lists and no view. A test appends nodes, looks
// items up by uid and reads their parent, text, tool tip or check state. Check tests go through
// toggleItemCheck() and look at both sides of the result: the states of the items, and the node
// lists carried by stateChangedItems, caught with a QSignalSpy. A uid spells out the place of a
// node: the organization code, then #device, then #channel. The model and the directory are
// rebuilt around each test, so nothing carries over.
class TestKitTreeModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyListIsRefused();
    void buildPlacesNodesByUid();
    void onlineCountGoesIntoOrganizationToolTip();
    void duplicatesOrphansAndBadUidsAreSkipped();
    void channelsNeedTheirDevice();
    void removeKeepsIndexesInStep();
    void rename_data();
    void rename();
    void channelNodesStopAt64();

    void limitRefusesAndUncheckAlwaysWorks();
    void cascadeStopsAtLimitInDepthFirstOrder();
    void partiallyCheckedOrganizationAtLimitUnchecks();
    void nonCheckableAndEmptyOrganizations();
    void checkingAlreadyCheckedChannelsReportsNothing();
    void multiChannelDeviceCascadesToItsChannels();
    void cascadeStopsWhenTheTreeWentMeanwhile();

private:
    // Both objects exist only between init() and cleanup(); item pointers taken from the model in
    // a test must not be kept longer.
    KtStandardItemModel *m_pModel = nullptr;
    KtFakeDeviceDirectory *m_pDirectory = nullptr;
    QVector<Node> seedTwoOrgs(int devicesPerOrg) const;
};

// Lists the three organizations first, then one East and one West device per pass. Two devices
// each give East 100 and 101, West 200 and 201. Device ids of the two stay apart for up to 100
// devices per organization.
QVector<Node> TestKitTreeModel::seedTwoOrgs(int devicesPerOrg) const
{
    QVector<Node> nodes {KtTreeSeed::org("001", "Root", 1), KtTreeSeed::org("001001", "East", 2),
                         KtTreeSeed::org("001002", "West", 3)};
    for (int i = 0; i < devicesPerOrg; ++i) {
        nodes << KtTreeSeed::device("001001", 100 + i);
        nodes << KtTreeSeed::device("001002", 200 + i);
    }
    return nodes;
}

// Qt Test runs this before each test function, and for rename() before each data row. The
// directory registers itself on construction, so it has to be there before a test appends nodes
// and the online counts are taken.
void TestKitTreeModel::init()
{
    m_pDirectory = new KtFakeDeviceDirectory;
    m_pModel = new KtStandardItemModel;
    m_pModel->setCheckable(true);
    m_pModel->setMaxCheckedCount(50000);
}

// Reverse order of init(): the model goes first, so the directory stays registered for as long as
// the model lives.
void TestKitTreeModel::cleanup()
{
    delete m_pModel;
    delete m_pDirectory;
}

void TestKitTreeModel::emptyListIsRefused()
{
    QVERIFY(!m_pModel->appendItemData({}, true));
    QVERIFY(m_pModel->isEmpty());
}

void TestKitTreeModel::buildPlacesNodesByUid()
{
    QVector<Node> nodes = seedTwoOrgs(3);
    // The node announces four channels but only two channel nodes follow. The recorder must end up
    // with two rows: rows come from the nodes in the list, not from count.
    nodes << KtTreeSeed::device("001001", 900, 3, 4); // a four-channel recorder
    nodes << KtTreeSeed::channel("001001", 900, 1) << KtTreeSeed::channel("001001", 900, 2);
    QVERIFY(m_pModel->appendItemData(nodes, true));

    QStandardItem *root = m_pModel->findItemByUid("001");
    QVERIFY(root);
    // QStandardItem::parent() is null for a top-level item, although the item hangs below the
    // invisible root.
    QCOMPARE(root->parent(), nullptr);
    QCOMPARE(root->rowCount(), 2);
    QStandardItem *east = m_pModel->findItemByUid("001001");
    QCOMPARE(east->parent(), root);
    // Three seeded devices plus the recorder.
    QCOMPARE(east->rowCount(), 4);
    QCOMPARE(m_pModel->findItemByUid("001002#201")->parent(), m_pModel->findItemByUid("001002"));
    QStandardItem *nvr = m_pModel->findItemByUid("001001#900");
    QCOMPARE(nvr->rowCount(), 2);
    QCOMPARE(nvr->child(1)->text(), QString("ch900-2"));

    // Node carried in the item; tristate only for organizations and multi-channel devices.
    const Node stored = KtStandardItemModel::nodeOf(m_pModel->findItemByUid("001001#101"));
    QCOMPARE(stored.id, 101);
    QCOMPARE(stored.type, 1);
    QVERIFY(east->isUserTristate());
    QVERIFY(nvr->isUserTristate());
    QVERIFY(!m_pModel->findItemByUid("001001#101")->isUserTristate());
    QVERIFY(!nvr->child(0)->isUserTristate());

    QModelIndex index;
    // The return value tells whether the uid was found, and the index comes back through the
    // argument. indexByUid() below has no such flag and answers an unknown uid with an invalid
    // index.
    QVERIFY(m_pModel->getIndexByUid("001001#900#2", index));
    QCOMPARE(index.data().toString(), QString("ch900-2"));
    QVERIFY(!m_pModel->indexByUid("001009").isValid());
}

void TestKitTreeModel::onlineCountGoesIntoOrganizationToolTip()
{
    // East has states 1, 0, 1 and so 2 of 3 online. In West only device 200 is known; 201 and 202
    // are missing from the map and count in the total but not as online.
    m_pDirectory->states = {{100, 1}, {101, 0}, {102, 1}, {200, 1}};
    QVERIFY(m_pModel->appendItemData(seedTwoOrgs(3), true));
    QCOMPARE(m_pModel->findItemByUid("001001")->toolTip(),
             QString("TK_Online/TK_PageTotalSize:2/3"));
    QCOMPARE(m_pModel->findItemByUid("001002")->toolTip(),
             QString("TK_Online/TK_PageTotalSize:1/3"));

    // A later append does not recount an organization that already has its count.
    m_pDirectory->states[103] = 1;
    QVERIFY(m_pModel->appendItemData({KtTreeSeed::device("001001", 103)}, true));
    QCOMPARE(m_pModel->findItemByUid("001001")->toolTip(),
             QString("TK_Online/TK_PageTotalSize:2/3"));

    // The keys are organization ids, here 2 for East and 3 for West. An empty text leaves the tool
    // tip as it was, so West keeps 1/3.
    m_pModel->updateOrgaToolTips({{2, "5/9"}, {3, QString()}});
    QCOMPARE(m_pModel->findItemByUid("001001")->toolTip(),
             QString("TK_Online/TK_PageTotalSize:5/9"));
    QCOMPARE(m_pModel->findItemByUid("001002")->toolTip(),
             QString("TK_Online/TK_PageTotalSize:1/3"));
}

void TestKitTreeModel::duplicatesOrphansAndBadUidsAreSkipped()
{
    // There is no 001005 in the list, so 001005007 has no parent to go under.
    QVector<Node> nodes {KtTreeSeed::org("001", "Root"), KtTreeSeed::org("001005007", "Orphan")};
    Node bad = KtTreeSeed::channel("001", 1, 1);
    // Makes the uid 001#1#1#9, one part more than a channel has. Such a node is left out, yet the
    // append as a whole still returns true.
    bad.uid += "#9";
    nodes << bad;
    QVERIFY(m_pModel->appendItemData(nodes, true));
    QCOMPARE(m_pModel->findItemByUid("001005007")->parent(), nullptr); // went to the invisible root
    QVERIFY(!m_pModel->findItemByUid(bad.uid));

    Node again = KtTreeSeed::org("001", "Renamed");
    // The uid is taken already: the first item keeps its name and no row is added. The two
    // top-level rows counted below are Root and Orphan.
    QVERIFY(m_pModel->appendItemData({again}, true));
    QCOMPARE(m_pModel->findItemByUid("001")->text(), QString("Root"));
    QCOMPARE(m_pModel->invisibleRootItem()->rowCount(), 2);
}

void TestKitTreeModel::channelsNeedTheirDevice()
{
    QVERIFY(m_pModel->appendItemData(seedTwoOrgs(1), true));
    // The device is in the tree, but with false as the second argument the channel is left out.
    // The next append passes true and fails on the missing device 555; only the third meets both
    // conditions. All three return true, so the caller has to look the uid up to know.
    QVERIFY(m_pModel->appendItemData({KtTreeSeed::channel("001001", 100, 1)}, false));
    QVERIFY(!m_pModel->findItemByUid("001001#100#1"));
    QVERIFY(m_pModel->appendItemData({KtTreeSeed::channel("001001", 555, 1)}, true));
    QVERIFY(!m_pModel->findItemByUid("001001#555#1"));
    QVERIFY(m_pModel->appendItemData({KtTreeSeed::channel("001001", 100, 1)}, true));
    QVERIFY(m_pModel->findItemByUid("001001#100#1"));
}

void TestKitTreeModel::removeKeepsIndexesInStep()
{
    QVector<Node> nodes = seedTwoOrgs(2);
    Node top = KtTreeSeed::org("009009", "Shared");
    top.topLevel = true;
    nodes << top;
    QVERIFY(m_pModel->appendItemData(nodes, true));

    // Removal works on freshly built nodes that share the uid of the stored ones. Taking out an
    // organization must also drop the uids of everything below it, or the index would lead to
    // deleted items.
    m_pModel->removeItemData(
            {KtTreeSeed::org("001001", "East"), KtTreeSeed::device("001002", 200)});
    QVERIFY(!m_pModel->findItemByUid("001001"));
    QVERIFY(!m_pModel->findItemByUid("001001#100")); // below the removed organization
    QVERIFY(!m_pModel->findItemByUid("001002#200"));
    QVERIFY(m_pModel->findItemByUid("001002#201"));
    QCOMPARE(m_pModel->findItemByUid("001")->rowCount(), 1);

    // A top-level item with a longer uid stays; the top organization goes.
    m_pModel->removeItemData({top});
    QVERIFY(m_pModel->findItemByUid("009009"));
    m_pModel->removeItemData({KtTreeSeed::org("001", "Root")});
    QVERIFY(!m_pModel->findItemByUid("001"));
    QVERIFY(!m_pModel->findItemByUid("001002#201"));
    QCOMPARE(m_pModel->invisibleRootItem()->rowCount(), 1);
}

// The last two rows pin the length limit from both sides: 21 characters are refused, 20 pass. The
// first row shows that a space inside the name is fine, while a leading one is not.
void TestKitTreeModel::rename_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Lobby 2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("leading space") << " Lobby" << false;
    QTest::newRow("special") << "Lobby#2" << false;
    QTest::newRow("21 chars") << QString(21, QChar('a')) << false;
    QTest::newRow("20 chars") << QString(20, QChar('a')) << true;
}

void TestKitTreeModel::rename()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QVERIFY(m_pModel->appendItemData(seedTwoOrgs(1), true));
    QStandardItem *item = m_pModel->findItemByUid("001001#100");
    QSignalSpy spy(m_pModel, &KtStandardItemModel::nameChanged);
    // setData() returns true and nameChanged carries the typed text for refused names too. Only
    // the item tells them apart: its text and the name in its node change together or both stay
    // dev100.
    QVERIFY(m_pModel->setData(item->index(), text, Qt::EditRole));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toString(), text);
    QCOMPARE(item->text(), accepted ? text : QString("dev100"));
    QCOMPARE(KtStandardItemModel::nodeOf(item).name, accepted ? text : QString("dev100"));
    // A check state can't be written through setData(), even in a checkable model; the tests
    // change it with toggleItemCheck().
    QVERIFY(!m_pModel->setData(item->index(), Qt::Checked, Qt::CheckStateRole));
}

void TestKitTreeModel::channelNodesStopAt64()
{
    QVector<Node> nodes {KtTreeSeed::org("001", "Root")};
    for (int i = 0; i < 100; ++i)
        nodes << KtTreeSeed::device("001", 1000 + i);
    QVERIFY(m_pModel->appendItemData(nodes, true));
    const QVector<Node> leaves = m_pModel->getChannelNodes(KtTreeSeed::org("001", "Root"));
    // Collecting stops at 64 leaves in row order: ids 1000 to 1000 + 63 = 1063. The devices have
    // no channel nodes below them and count as leaves themselves.
    QCOMPARE(leaves.size(), 64);
    QCOMPARE(leaves.first().id, 1000);
    QCOMPARE(leaves.last().id, 1063);
}

void TestKitTreeModel::limitRefusesAndUncheckAlwaysWorks()
{
    QVERIFY(m_pModel->appendItemData(seedTwoOrgs(2), true));
    // One checked device fills the limit, so the first toggle of a passes and that of b is
    // refused.
    m_pModel->setMaxCheckedCount(1);
    QStandardItem *a = m_pModel->findItemByUid("001001#100");
    QStandardItem *b = m_pModel->findItemByUid("001001#101");
    QSignalSpy changed(m_pModel, &KtStandardItemModel::stateChangedItems);
    QSignalSpy full(m_pModel, &KtStandardItemModel::checkedCountIsFull);
    m_pModel->toggleItemCheck(a);
    QCOMPARE(a->checkState(), Qt::Checked);
    QCOMPARE(changed.count(), 1);

    // A refused toggle emits checkedCountIsFull and leaves the item alone; stateChangedItems must
    // not fire, since nothing changed.
    m_pModel->toggleItemCheck(b);
    QCOMPARE(full.count(), 1);
    QCOMPARE(b->checkState(), Qt::Unchecked);
    QCOMPARE(changed.count(), 1);

    m_pModel->toggleItemCheck(a);
    QCOMPARE(a->checkState(), Qt::Unchecked);
    QCOMPARE(changed.count(), 2);
    // Second emission, from the uncheck. The node in the list already carries the new state, so a
    // receiver can act on it without asking the model.
    const QVector<Node> list = changed.at(1).at(0).value<QVector<Node>>();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).uid, QString("001001#100"));
    QCOMPARE(list.at(0).checked, false);
}

void TestKitTreeModel::cascadeStopsAtLimitInDepthFirstOrder()
{
    QVector<Node> nodes {KtTreeSeed::org("001", "Root"), KtTreeSeed::org("001001", "East")};
    for (int i = 0; i < 10; ++i)
        nodes << KtTreeSeed::device("001001", 100 + i);
    QVERIFY(m_pModel->appendItemData(nodes, true));
    m_pModel->setMaxCheckedCount(4);
    QSignalSpy changed(m_pModel, &KtStandardItemModel::stateChangedItems);
    QStandardItem *east = m_pModel->findItemByUid("001001");
    // Ten devices meet a limit of 4: the cascade takes rows in order and stops after 103. The list
    // names the devices only, not the organizations whose state follows from them.
    m_pModel->toggleItemCheck(east);
    QCOMPARE(changed.count(), 1);
    const QVector<Node> list = changed.at(0).at(0).value<QVector<Node>>();
    QStringList uids;
    for (const Node &n : list)
        uids << n.uid;
    QCOMPARE(uids, QStringList({"001001#100", "001001#101", "001001#102", "001001#103"}));
    for (int i = 0; i < 10; ++i)
        QCOMPARE(east->child(i)->checkState(), i < 4 ? Qt::Checked : Qt::Unchecked);
    // Four of ten children are checked, so East is partial, and that passes on up to Root.
    QCOMPARE(east->checkState(), Qt::PartiallyChecked);
    QCOMPARE(m_pModel->findItemByUid("001")->checkState(), Qt::PartiallyChecked);

    QVector<Node> checked;
    // With true only fully checked items are returned; with false the partially checked ones join
    // them.
    m_pModel->getCheckedItemData(checked, true);
    QCOMPARE(checked.size(), 4);
    checked.clear();
    m_pModel->getCheckedItemData(checked, false);
    QCOMPARE(checked.size(), 6); // plus the two partially checked organizations
}

void TestKitTreeModel::partiallyCheckedOrganizationAtLimitUnchecks()
{
    QVector<Node> nodes {KtTreeSeed::org("001", "Root")};
    for (int i = 0; i < 6; ++i)
        nodes << KtTreeSeed::device("001", 100 + i);
    QVERIFY(m_pModel->appendItemData(nodes, true));
    m_pModel->setMaxCheckedCount(3);
    QStandardItem *root = m_pModel->findItemByUid("001");
    // Six devices meet a limit of 3, which leaves three checked and the root partial.
    m_pModel->toggleItemCheck(root);
    QCOMPARE(root->checkState(), Qt::PartiallyChecked);
    QSignalSpy changed(m_pModel, &KtStandardItemModel::stateChangedItems);
    // Below the limit a toggle on a partial item checks the rest, as with the recorder in
    // multiChannelDeviceCascadesToItsChannels(). Here no place is left, so it unchecks instead;
    // otherwise a user could never clear the root by clicking it.
    m_pModel->toggleItemCheck(root);
    QCOMPARE(root->checkState(), Qt::Unchecked);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(root->child(i)->checkState(), Qt::Unchecked);
    // Only the three devices that were checked are reported, not all six that the cascade visits.
    QCOMPARE(changed.at(0).at(0).value<QVector<Node>>().size(), 3);
}

void TestKitTreeModel::nonCheckableAndEmptyOrganizations()
{
    QVector<Node> nodes {KtTreeSeed::org("001", "Root"), KtTreeSeed::org("001001", "Empty")};
    Node off = KtTreeSeed::device("001", 7);
    // A disabled node becomes an item that can't be checked, and a toggle on it does nothing.
    off.enabled = false;
    nodes << off;
    QVERIFY(m_pModel->appendItemData(nodes, true));
    QSignalSpy changed(m_pModel, &KtStandardItemModel::stateChangedItems);
    QStandardItem *disabled = m_pModel->findItemByUid("001#7");
    QVERIFY(!disabled->isCheckable());
    m_pModel->toggleItemCheck(disabled);
    QCOMPARE(disabled->checkState(), Qt::Unchecked);

    QStandardItem *empty = m_pModel->findItemByUid("001001");
    // An organization without devices still takes the check itself, but there is no channel to
    // report, so no change list is sent.
    m_pModel->toggleItemCheck(empty);
    QCOMPARE(empty->checkState(), Qt::Checked);
    QCOMPARE(changed.count(), 0);
}

void TestKitTreeModel::checkingAlreadyCheckedChannelsReportsNothing()
{
    QVector<Node> nodes {KtTreeSeed::org("001", "Root"), KtTreeSeed::org("001001", "A"),
                         KtTreeSeed::org("001002", "B")};
    // The last argument seeds these devices as checked. The states of A and Root must then come
    // out of the build, without a toggle.
    nodes << KtTreeSeed::device("001001", 1, 1, 1, true)
          << KtTreeSeed::device("001001", 2, 1, 1, true);
    nodes << KtTreeSeed::device("001002", 3);
    QVERIFY(m_pModel->appendItemData(nodes, true));
    QStandardItem *a = m_pModel->findItemByUid("001001");
    QCOMPARE(a->checkState(), Qt::Checked);
    QCOMPARE(m_pModel->findItemByUid("001")->checkState(), Qt::PartiallyChecked);
    QSignalSpy changed(m_pModel, &KtStandardItemModel::stateChangedItems);
    // Organization B is unchecked; checking the root only changes device 3.
    m_pModel->toggleItemCheck(m_pModel->findItemByUid("001"));
    QCOMPARE(changed.count(), 1);
    const QVector<Node> list = changed.at(0).at(0).value<QVector<Node>>();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).id, 3);
}

void TestKitTreeModel::multiChannelDeviceCascadesToItsChannels()
{
    QVector<Node> nodes {KtTreeSeed::org("001", "Root"), KtTreeSeed::device("001", 9, 3, 2)};
    nodes << KtTreeSeed::channel("001", 9, 1) << KtTreeSeed::channel("001", 9, 2);
    QVERIFY(m_pModel->appendItemData(nodes, true));
    QStandardItem *nvr = m_pModel->findItemByUid("001#9");
    QSignalSpy changed(m_pModel, &KtStandardItemModel::stateChangedItems);
    // First emission: channel 1 alone is checked and the recorder turns partial.
    m_pModel->toggleItemCheck(nvr->child(0));
    QCOMPARE(nvr->checkState(), Qt::PartiallyChecked);
    m_pModel->toggleItemCheck(nvr);
    QCOMPARE(nvr->checkState(), Qt::Checked);
    QCOMPARE(nvr->child(1)->checkState(), Qt::Checked);
    // The recorder is the root's only child, so its full check carries up.
    QCOMPARE(m_pModel->findItemByUid("001")->checkState(), Qt::Checked);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).value<QVector<Node>>().size(), 1); // only channel 2 changed

    QVector<Node> all;
    // Organization, recorder and two channels make four. The checked flag of each returned node
    // has to match its item, including those set by the cascade or from below.
    m_pModel->getAllItemData(all);
    QCOMPARE(all.size(), 4);
    for (const Node &n : qAsConst(all))
        QVERIFY(n.checked);
}

void TestKitTreeModel::cascadeStopsWhenTheTreeWentMeanwhile()
{
    QVERIFY(m_pModel->appendItemData(seedTwoOrgs(10), true));
    QStandardItem *root = m_pModel->findItemByUid("001");
    QSignalSpy changed(m_pModel, &KtStandardItemModel::stateChangedItems);
    // The cascade lets the event loop run on its way through large subtrees; the tree is
    // rebuilt meanwhile (a device push), which frees every item the cascade came through.
    bool cleared = false;
    // A zero timer fires only when events are processed, so this runs in the middle of
    // toggleItemCheck() below. The model is the context object, which drops the timer should the
    // model be deleted first.
    QTimer::singleShot(0, m_pModel, [&] {
        m_pModel->clear();
        cleared = true;
    });
    // From here on root points to a freed item and must not be used; the checks below ask the
    // model and the spy.
    m_pModel->toggleItemCheck(root);
    QVERIFY(cleared);
    QCOMPARE(m_pModel->rowCount(), 0);
    // What was checked before the rebuild is still reported, and nothing after it.
    QCOMPARE(changed.count(), 1);
    // Ten is one organization's share of the twenty devices. The nodes are reported by value, so
    // the list outlives the items it was made from.
    QCOMPARE(changed.at(0).at(0).value<QVector<Node>>().size(), 10);
}

QTEST_MAIN(TestKitTreeModel)
#include "tst_treemodel.moc"

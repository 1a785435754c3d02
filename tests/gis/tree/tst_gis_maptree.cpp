// The map tree: maps ordered by code length then id and nested by code, a click on the current
// map reporting nothing, the redirect of a GIS node to the world map, the add command's
// position by map type, and the tree following the platform's changes (an add appends, a
// modify rebuilds).

#include "gis/tree/GisMapTreeView.h"
#include "gis/view/GisMapGraphWidget.h"
#include "platform/parlex/generated/ParlexMapsMeta.h"

#include "resources/KtResources.h"
#include "tests/gis/FakeGisPort.h"
#include "tests/gis/GisTestCache.h"
#include "widgets/tree/KtTreeView.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using gis_test::FakeGisPort;

// Each test fills a FakeGisPort and then builds the tree, which finds the port without being
// handed it. The port is declared first so that it is there when the tree loads its maps and is
// destroyed after the tree. Selections go through selectMap(), and the results are read from
// signals, from the tree's getters or from its item model.
class TestGisMapTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void orderByCodeLengthThenId();
    void clickOnTheCurrentMapReportsNothing();
    void gisNodeRedirectsToTheWorldMap();
    void addPositionByMapType_data();
    void addPositionByMapType();
    void repeatedNameUnderOneParent();
    void followsThePlatformsChanges();
};

void TestGisMapTree::initTestCase()
{
    ktInitResources();
    gis_test::resetClient();
}

void TestGisMapTree::orderByCodeLengthThenId()
{
    // The ids run against the code lengths, so sorting by id alone would fail. Length 3 gives 5
    // then 9, length 6 gives 3, and length 9 gives 1. Since a child's code is longer than its
    // parent's, parents come first.
    std::vector<ParlexLocalMap> maps {
            FakeGisPort::map(5, "001", "a", 1, 5), FakeGisPort::map(3, "001001", "b", 2, 5),
            FakeGisPort::map(9, "002", "c", 2, 9), FakeGisPort::map(1, "001001001", "d", 2, 3)};
    GisMapTreeView::sortMaps(maps);
    QList<int> ids;
    for (const ParlexLocalMap &m : maps)
        ids << m.get_id();
    QCOMPARE(ids, QList<int>({5, 9, 3, 1}));
    FakeGisPort port;
    port.maps = maps;
    GisMapTreeView tree;
    QStandardItemModel *model = qobject_cast<QStandardItemModel *>(tree.treeView()->model());
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 2); // "001" and "002" are roots
    QModelIndex deep;
    QVERIFY(tree.treeView()->getIndexByUid(QStringLiteral("001001001"), deep));
    // The parent is found through the code: 001001001 hangs under 001001, its own code without the
    // last three digits.
    QCOMPARE(deep.parent().data(Node::DataRole).value<Node>().uid, QStringLiteral("001001"));
}

void TestGisMapTree::clickOnTheCurrentMapReportsNothing()
{
    FakeGisPort port;
    port.maps = {FakeGisPort::map(2, "001", "World", 1, 2),
                 FakeGisPort::map(1, "001001", "Plant", 2, 2)};
    GisMapTreeView tree;
    QSignalSpy selected(&tree, &GisMapTreeView::signalMapSelected);
    QVERIFY(tree.selectMap(QStringLiteral("001001")));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().at(0).toInt(), 1);
    // The return value says that the code was found, not that the selection changed: it is true
    // here although no signal follows.
    QVERIFY(tree.selectMap(QStringLiteral("001001")));
    QCOMPARE(selected.count(), 1);
    QVERIFY(tree.selectMap(QStringLiteral("001")));
    QCOMPARE(selected.count(), 2);
    QCOMPARE(tree.previousMapId(), 1);
    ParlexLocalMap current;
    ParlexLocalMap previous;
    QVERIFY(tree.getSelectedMaps(current, previous));
    QCOMPARE(current.get_id(), 2);
    QCOMPARE(previous.get_id(), 1);
    // An unknown code is the case that returns false.
    QVERIFY(!tree.selectMap(QStringLiteral("009")));
}

// Map 4 is a GIS map below the world map. Asking for the operator map with true redirects to map 2
// and, as a side effect, moves the highlight, while the current map id stays at 4. The two can
// therefore differ afterwards, and code that needs the current map must not read it from the
// highlighted item.
void TestGisMapTree::gisNodeRedirectsToTheWorldMap()
{
    FakeGisPort port;
    port.maps = {FakeGisPort::map(2, "001", "World", 1, 2),
                 FakeGisPort::map(4, "001002", "Node", 1, 2)};
    GisMapTreeView tree;
    QVERIFY(tree.selectMap(QStringLiteral("001002")));
    QCOMPARE(tree.getOperatorMap(false).get_id(), 4);
    QCOMPARE(tree.getOperatorMap(true).get_id(), 2);
    QCOMPARE(tree.currentMapId(), 4); // the current map itself stays
    Node current;
    QVERIFY(tree.getCurrentItemData(current));
    QCOMPARE(current.uid, QStringLiteral("001")); // the highlight moved to the world map
    // A tree in which nothing has been selected yields a default map instead of failing.
    QCOMPARE(GisMapTreeView(nullptr).getOperatorMap(true).get_id(), ParlexLocalMap().get_id());
}

void TestGisMapTree::addPositionByMapType_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QPointF>("pos");
    // A picture map starts from the origin; both GIS rows, root and node, start from the default
    // GIS centre.
    QTest::newRow("picture map") << "001001" << QPointF(0, 0);
    QTest::newRow("GIS root") << "001" << GisMapGraphWidget::defaultGisCenter();
    QTest::newRow("GIS node") << "001002" << GisMapGraphWidget::defaultGisCenter();
}

void TestGisMapTree::addPositionByMapType()
{
    QFETCH(QString, code);
    QFETCH(QPointF, pos);
    FakeGisPort port;
    port.maps = {FakeGisPort::map(2, "001", "World", 1, 2),
                 FakeGisPort::map(1, "001001", "Plant", 2, 2),
                 FakeGisPort::map(4, "001002", "Node", 1, 2)};
    GisMapTreeView tree;
    QVERIFY(tree.selectMap(code));
    // Watched only after the selection, so the count covers slotAddMap() alone.
    QSignalSpy add(&tree, &GisMapTreeView::signalAddMap);
    tree.slotAddMap();
    QCOMPARE(add.count(), 1);
    QCOMPARE(add.first().at(0).toPointF(), pos);
}

void TestGisMapTree::repeatedNameUnderOneParent()
{
    FakeGisPort port;
    port.maps = {FakeGisPort::map(2, "001", "World", 1, 2),
                 FakeGisPort::map(1, "001001", "Plant", 2, 2)};
    GisMapTreeView tree;
    // The first argument is the parent's id. Plant has parent 2, so the name is taken there but
    // still free under map 1.
    QVERIFY(tree.isRepeatMapName(2, QStringLiteral("Plant")));
    QVERIFY(!tree.isRepeatMapName(1, QStringLiteral("Plant")));
    QVERIFY(!tree.isRepeatMapName(2, QStringLiteral("Yard")));
}

void TestGisMapTree::followsThePlatformsChanges()
{
    FakeGisPort port;
    port.maps = {FakeGisPort::map(2, "001", "World", 1, 2)};
    GisMapTreeView tree;
    // Counted after the tree is built, so that requests made while loading do not affect the
    // comparisons below.
    const int listsAtStart = port.listRequests;
    // The same object serves the add, the update and the delete, whose id is read from it at the
    // end.
    ParlexLocalMap plant = FakeGisPort::map(0, "001001", "Plant", 2, 2);
    QVERIFY(port.addMap(plant));
    QModelIndex index;
    // Looked up straight after the add with no wait, so the tree must have taken in the change
    // before addMap() returned.
    QVERIFY(tree.treeView()->getIndexByUid(QStringLiteral("001001"), index));
    QCOMPARE(port.listRequests, listsAtStart); // an add only appends its item
    plant.set_local_map_name("Factory");
    QVERIFY(port.updateMap(plant));
    QCOMPARE(port.listRequests, listsAtStart + 1); // a modify rebuilds the tree
    // The index is fetched again because a rebuild replaces the items and an index from before it
    // no longer holds.
    QVERIFY(tree.treeView()->getIndexByUid(QStringLiteral("001001"), index));
    QCOMPARE(index.data(Node::DataRole).value<Node>().name, QStringLiteral("Factory"));
    QVERIFY(port.deleteMaps({plant.get_id()}));
    QVERIFY(!tree.treeView()->getIndexByUid(QStringLiteral("001001"), index));
}

QTEST_MAIN(TestGisMapTree)
#include "tst_gis_maptree.moc"

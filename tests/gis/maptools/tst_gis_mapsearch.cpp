// The map search box: one connection however often it opens (one choice, one signal), the
// chosen map's code rather than the shown text, and an unknown current map leaving the box
// without a current item.

#include "gis/maptools/MapSearchDialog.h"

#include "platform/parlex/generated/ParlexMapsMeta.h"
#include "resources/KtResources.h"
#include "tests/gis/GisTestCache.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/tree/KtTreeView.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

ParlexLocalMap map(int id, const char *code, const char *name, int type)
{
    ParlexLocalMap m;
    m.set_id(id);
    m.set_local_map_code(code);
    m.set_local_map_name(name);
    m.set_local_map_type(type);
    return m;
}

std::vector<ParlexLocalMap> someMaps()
{
    return {map(2, "001", "World", 1), map(1, "001001", "Plant", 2), map(3, "001002", "Yard", 2)};
}

} // namespace

class TestGisMapSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }
    void oneChoiceOneSignal();
    void unknownCurrentMapLeavesNoCurrentItem();
};

void TestGisMapSearch::oneChoiceOneSignal()
{
    MapSearchDialog search;
    int lists = 0;
    search.setMapListProvider([&lists] {
        ++lists;
        return someMaps();
    });
    QSignalSpy chosen(&search, &MapSearchDialog::mapSelectedFromTool);
    search.setShow(true, QStringLiteral("001"));
    search.setShow(true, QStringLiteral("001001"));
    QCOMPARE(lists, 2); // asked anew at each opening
    QCOMPARE(search.comboBox()->currentText(), QStringLiteral("Plant"));
    QVERIFY(search.isVisible());
    // Choosing "Yard": its code, once.
    QModelIndex yard;
    QVERIFY(search.treeView()->getIndexByUid(QStringLiteral("001002"), yard));
    search.treeView()->setCurrentIndex(yard);
    search.comboBox()->setRootModelIndex(yard.parent());
    search.comboBox()->setCurrentIndex(yard.row());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().at(0).toString(), QStringLiteral("001002"));
    search.setShow(false);
    QVERIFY(!search.isVisible());
}

void TestGisMapSearch::unknownCurrentMapLeavesNoCurrentItem()
{
    MapSearchDialog search;
    search.setMapListProvider([] { return someMaps(); });
    QSignalSpy chosen(&search, &MapSearchDialog::mapSelectedFromTool);
    search.setShow(true, QStringLiteral("009"));
    QCOMPARE(search.comboBox()->currentIndex(), -1);
    QCOMPARE(chosen.count(), 0);
    QVector<Node> nodes;
    search.treeView()->getAllItemData(nodes);
    QCOMPARE(nodes.size(), 3); // the whole tree is there
}

QTEST_MAIN(TestGisMapSearch)
#include "tst_gis_mapsearch.moc"

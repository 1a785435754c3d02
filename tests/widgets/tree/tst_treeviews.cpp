// Tree views, the simplified tree, the check-box combo and the combo with a tree.
#include "tests/widgets/tree/KtFakeDeviceDirectory.h"
#include "widgets/combo/KtCheckboxComboBox.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/tree/KtTreeView.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QSignalSpy>
#include <QtTest>

// Drives the tree views by emitting their clicked and doubleClicked signals with a model index,
// which takes the same slots as a mouse click without a shown window. Results are read from the
// items behind the view and from signal spies. The check-box combo is driven through the items of
// its checkModel(), where row 0 is the select-all row and the nodes start at row 1. Its text may
// follow a change later, so it is often polled with QTRY_COMPARE. The last test shows real widgets
// to watch the popup.
class TestKitTreeViews : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clickTogglesAndReportsNode();
    void rootCheckStateOnlyClicksWhenDifferent();
    void filterShowsMatchesWithAncestors();
    void multiSelectionStopsClickToggles();

    void simplifiedCascadeSkipsDisabled();
    void simplifiedLimitLeavesParentPartial();
    void simplifiedRenameRefusesInnerSpace();
    void simplifiedUpdateNeedsCheckable();

    void comboAllRowFollowsRows();
    void comboSetCheckedNodesWithExtraNode();
    void comboFewRowsDoNothing();
    void comboWithTreeKeepsPopupOnIndicator();

private:
    static QVector<Node> seed();
    static QVector<Node> names(const QStringList &list);
    KtFakeDeviceDirectory *m_pDirectory = nullptr;
};

// Organizations take places 0 to 2, then East and West devices alternate: 3 is 001001#100, 4 is
// 001002#200, 5 is 001001#101. simplifiedCascadeSkipsDisabled() relies on this order.
QVector<Node> TestKitTreeViews::seed()
{
    QVector<Node> nodes {KtTreeSeed::org("001", "Root"), KtTreeSeed::org("001001", "East"),
                         KtTreeSeed::org("001002", "West")};
    for (int i = 0; i < 3; ++i)
        nodes << KtTreeSeed::device("001001", 100 + i) << KtTreeSeed::device("001002", 200 + i);
    return nodes;
}

// Nodes for the combo, with ids counted from 1 and no uid.
QVector<Node> TestKitTreeViews::names(const QStringList &list)
{
    QVector<Node> nodes;
    for (int i = 0; i < list.size(); ++i) {
        Node n;
        n.id = i + 1;
        n.name = list.at(i);
        nodes << n;
    }
    return nodes;
}

void TestKitTreeViews::init()
{
    m_pDirectory = new KtFakeDeviceDirectory;
}

void TestKitTreeViews::cleanup()
{
    delete m_pDirectory;
}

void TestKitTreeViews::clickTogglesAndReportsNode()
{
    KtTreeView view;
    view.setCheckable(true);
    QVERIFY(view.appendItemData(seed(), true));
    QSignalSpy clicked(&view, &KtTreeView::treeItemClicked);
    QSignalSpy changed(&view, &KtTreeView::stateChangedItems);
    QModelIndex index;
    QVERIFY(view.getIndexByUid("001001", index));
    emit view.clicked(index);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<Node>().uid, QString("001001"));
    QCOMPARE(changed.count(), 1);
    // The change list holds the three devices only, while getCheckedItemData() further down also
    // counts the organization.
    QCOMPARE(changed.at(0).at(0).value<QVector<Node>>().size(), 3);
    // Emitting the signal doesn't move the current index by itself, so this shows that the view
    // sets it on a click.
    QCOMPARE(view.currentIndex(), index);
    Node current;
    QVERIFY(view.getCurrentItemData(current));
    QCOMPARE(current.uid, QString("001001"));

    QVector<Node> checked;
    view.getCheckedItemData(checked, true);
    QCOMPARE(checked.size(), 4); // the organization and its three devices
}

void TestKitTreeViews::rootCheckStateOnlyClicksWhenDifferent()
{
    KtTreeView view;
    view.setCheckable(true);
    QVERIFY(view.appendItemData(seed(), true));
    QSignalSpy clicked(&view, &KtTreeView::treeItemClicked);
    view.setRootCheckState(Qt::Unchecked);
    QCOMPARE(clicked.count(), 0);
    // A differing state goes through the same path as a click: treeItemClicked is emitted and the
    // check cascades down to the devices. Asking for the state the root already has, as above,
    // must stay silent.
    view.setRootCheckState(Qt::Checked);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(view.treeModel()->findItemByUid("001002#202")->checkState(), Qt::Checked);
}

void TestKitTreeViews::filterShowsMatchesWithAncestors()
{
    KtTreeView view;
    QVERIFY(view.appendItemData(seed(), true));
    // isRowHidden() gives the row's own flag. A row below a hidden parent can still read as not
    // hidden, so the checks name each level.
    auto hidden = [&view](const QString &uid) {
        const QModelIndex index = view.treeModel()->indexByUid(uid);
        return view.isRowHidden(index.row(), index.parent());
    };
    // The match brings its ancestors 001002 and 001 along; its sibling and the East branch go. The
    // unknown uid 999 has no effect.
    view.filterNodes(true, {"001002#201", "999"});
    QVERIFY(!hidden("001"));
    QVERIFY(!hidden("001002"));
    QVERIFY(!hidden("001002#201"));
    QVERIFY(hidden("001002#200"));
    QVERIFY(hidden("001001"));

    // Filtering for an empty list hides everything, which differs from switching the filter off.
    // With false the list is ignored and all rows return.
    view.filterNodes(true, {});
    QVERIFY(hidden("001"));
    QVERIFY(hidden("001002#201"));
    view.filterNodes(false, {"x"});
    QVERIFY(!hidden("001"));
    QVERIFY(!hidden("001001#100"));
}

void TestKitTreeViews::multiSelectionStopsClickToggles()
{
    KtTreeView view;
    view.setCheckable(true);
    QVERIFY(view.appendItemData(seed(), true));
    view.setMultiSelection(true);
    QSignalSpy clicked(&view, &KtTreeView::treeItemClicked);
    QSignalSpy doubleClicked(&view, &KtTreeView::treeItemDoubleClicked);
    const QModelIndex index = view.treeModel()->indexByUid("001001#100");
    // In multi-selection a click neither reports the node nor toggles its check; the double click
    // is still reported.
    emit view.clicked(index);
    emit view.doubleClicked(index);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(view.treeModel()->itemFromIndex(index)->checkState(), Qt::Unchecked);
}

void TestKitTreeViews::simplifiedCascadeSkipsDisabled()
{
    KtTreeViewSimplify view;
    view.setCheckable(true);
    view.setCascadeCheck(true);
    QVector<Node> nodes = seed();
    // Has to be set before the append, as the item takes its enabled state from the node.
    nodes[5].enabled = false; // 001001#101
    QVERIFY(view.appendItemData(nodes, true));
    KtStandardItemModelSimp *model = view.simpModel();
    QStandardItem *east = model->findItemByUid("001001");
    QVERIFY(!east->isUserTristate());
    QSignalSpy clicked(&view, &KtTreeView::treeItemClicked);
    QSignalSpy current(&view, &KtTreeViewSimplify::clieckCurrentItem);
    QSignalSpy changed(&view, &KtTreeView::stateChangedItems);
    emit view.clicked(east->index());
    QCOMPARE(east->checkState(), Qt::Checked);
    QCOMPARE(model->findItemByUid("001001#100")->checkState(), Qt::Checked);
    QCOMPARE(model->findItemByUid("001001#101")->checkState(), Qt::Unchecked);
    QCOMPARE(model->findItemByUid("001")->checkState(), Qt::Unchecked); // no upward recomputation
    QCOMPARE(current.count(), 1);
    // The reported node already carries the state after the toggle.
    QCOMPARE(clicked.at(0).at(0).value<Node>().checked, true);
    // With this view a receiver has to listen to treeItemClicked: the cascade sends no change
    // list.
    QCOMPARE(changed.count(), 0);

    // The second click finds East checked and clears the branch again.
    emit view.clicked(east->index());
    QCOMPARE(model->findItemByUid("001001#100")->checkState(), Qt::Unchecked);

    QVector<Node> all;
    view.getAllItemData(all);
    QCOMPARE(all.size(), 9);
}

void TestKitTreeViews::simplifiedLimitLeavesParentPartial()
{
    KtTreeViewSimplify view;
    view.setCheckable(true);
    view.setCascadeCheck(true);
    QVector<Node> nodes {KtTreeSeed::org("001", "Root"), KtTreeSeed::org("001001", "A"),
                         KtTreeSeed::org("001002", "B")};
    // Two devices of B start out checked, so a limit of 3 leaves less room than the five devices
    // of A need.
    nodes << KtTreeSeed::device("001002", 1, 1, 1, true)
          << KtTreeSeed::device("001002", 2, 1, 1, true) << KtTreeSeed::device("001002", 3);
    for (int i = 0; i < 5; ++i)
        nodes << KtTreeSeed::device("001001", 10 + i);
    QVERIFY(view.appendItemData(nodes, true));
    view.setMaxCheckedCount(3);
    QStandardItem *a = view.simpModel()->findItemByUid("001001");
    emit view.clicked(a->index());
    // The click on A ends with a count of 3 and A partial, while its own five devices stay
    // unchecked.
    QCOMPARE(view.simpModel()->checkedCount(), 3);
    QCOMPARE(a->checkState(), Qt::PartiallyChecked);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(a->child(i)->checkState(), Qt::Unchecked);
}

void TestKitTreeViews::simplifiedRenameRefusesInnerSpace()
{
    KtTreeViewSimplify view;
    QVERIFY(view.appendItemData(seed(), true));
    KtStandardItemModelSimp *model = view.simpModel();
    QStandardItem *item = model->findItemByUid("001001#100");
    QSignalSpy spy(model, &KtStandardItemModel::nameChanged);
    // The base model accepts a space inside a name ("Lobby 2"), this one refuses it.
    model->setData(item->index(), "Main gate", Qt::EditRole);
    QCOMPARE(item->text(), QString("dev100"));
    model->setData(item->index(), "Gate", Qt::EditRole);
    QCOMPARE(item->text(), QString("Gate"));
    // An accepted rename changes the item's text only; the node keeps the old name, unlike in the
    // base model. Code that needs the new name must read the text or listen to nameChanged, which
    // fires for refused names as well.
    QCOMPARE(KtStandardItemModel::nodeOf(item).name, QString("dev100"));
    QCOMPARE(spy.count(), 2);
}

void TestKitTreeViews::simplifiedUpdateNeedsCheckable()
{
    KtTreeViewSimplify view;
    QVERIFY(view.appendItemData(seed(), true));
    Node n = KtTreeSeed::device("001001", 100, 1, 1, true);
    n.enabled = false;
    // Ignored while the view isn't checkable, so the item stays enabled. The same call after
    // setCheckable(true) takes both the enabled and the checked flag.
    view.updateItemData({n});
    QStandardItem *item = view.simpModel()->findItemByUid("001001#100");
    QVERIFY(item->isEnabled());
    view.setCheckable(true);
    view.updateItemData({n});
    QVERIFY(!item->isEnabled());
    QCOMPARE(item->checkState(), Qt::Checked);
}

void TestKitTreeViews::comboAllRowFollowsRows()
{
    KtCheckboxComboBox combo;
    QVector<Node> nodes = names({"a", "b", "c"});
    nodes[0].checked = nodes[1].checked = nodes[2].checked = true;
    combo.setItems(nodes);
    QStandardItemModel *model = combo.checkModel();
    // setItems() doesn't work out the select-all row: all three nodes are checked, yet row 0 is
    // not and the text lists the names. It first follows when a row changes.
    QCOMPARE(model->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(combo.text(), QString("a,b,c"));

    model->item(2)->setCheckState(Qt::Unchecked);
    QCOMPARE(model->item(0)->checkState(), Qt::Unchecked);
    model->item(2)->setCheckState(Qt::Checked);
    QCOMPARE(model->item(0)->checkState(), Qt::Checked);
    QTRY_COMPARE(combo.text(), QString("TK_SelectAll"));

    // Row 0 has to drop its check without passing that on, or unchecking a would clear b and c
    // too. Setting row 0 directly, as below, does drive all rows.
    model->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(model->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(model->item(3)->checkState(), Qt::Checked);

    model->item(0)->setCheckState(Qt::Checked);
    for (int r = 1; r <= 3; ++r)
        QCOMPARE(model->item(r)->checkState(), Qt::Checked);
    model->item(0)->setCheckState(Qt::Unchecked);
    for (int r = 1; r <= 3; ++r)
        QCOMPARE(model->item(r)->checkState(), Qt::Unchecked);
    QTRY_COMPARE(combo.text(), QString("TK_UNSelectAll"));

    QVector<Node> out;
    combo.getCheckedNodes(out);
    QVERIFY(out.isEmpty());
}

void TestKitTreeViews::comboSetCheckedNodesWithExtraNode()
{
    KtCheckboxComboBox combo;
    const QVector<Node> nodes = names({"a", "b", "c"});
    combo.setItems(nodes);
    Node extra;
    extra.id = 42;
    // Four nodes meet three rows, and id 42 belongs to none of them. The extra node must neither
    // keep the select-all row from being checked nor clear the others.
    combo.setCheckedNodes(QVector<Node>(nodes) << extra);
    // Every row is checked, so the select-all row is too, and nothing was cleared.
    QStandardItemModel *model = combo.checkModel();
    QCOMPARE(model->item(0)->checkState(), Qt::Checked);
    QVector<Node> out;
    combo.getCheckedNodes(out);
    QCOMPARE(out.size(), 3);

    // Replaces the selection instead of adding to it: a and c lose their check and only b remains.
    combo.setCheckedNodes({nodes.at(1)});
    QCOMPARE(model->item(0)->checkState(), Qt::Unchecked);
    out.clear();
    combo.getCheckedNodes(out);
    QCOMPARE(out.size(), 1);
    QCOMPARE(out.at(0).name, QString("b"));
    QTRY_COMPARE(combo.text(), QString("b"));
}

void TestKitTreeViews::comboFewRowsDoNothing()
{
    KtCheckboxComboBox combo;
    // Even an empty list leaves the select-all row, so one row is the least the combo has.
    // Checking nodes then finds nothing to match, and clearItems() below goes back to that one
    // row.
    combo.setItems({});
    combo.setCheckedNodes(names({"a"}));
    QVector<Node> out;
    combo.getCheckedNodes(out);
    QVERIFY(out.isEmpty());
    QCOMPARE(combo.checkModel()->rowCount(), 1);
    combo.setItems(names({"a", "b"}));
    combo.clearItems();
    QCOMPARE(combo.checkModel()->rowCount(), 1);
}

void TestKitTreeViews::comboWithTreeKeepsPopupOnIndicator()
{
    QWidget host;
    auto *combo = new KtComboBoxWithTree(&host);
    auto *tree = new KtTreeView(combo);
    // QComboBox::setView() puts the combo's model on the view. Setting the tree's own model first
    // keeps the tree on it; the other order would give the tree the combo's default model.
    combo->setModel(tree->treeModel());
    combo->setView(tree);
    QVERIFY(tree->appendItemData(seed(), true));
    host.resize(300, 100);
    host.show();
    combo->showPopup();
    // setView() moved the tree into the popup's container, so its parent is no longer the combo.
    QWidget *container = tree->parentWidget();
    QCOMPARE(container->height(), KtComboBoxWithTree::PopupHeight);
    // Stands for a press on an expand arrow, which must not close the popup. The flag holds off
    // one hidePopup() and is reset by it, so the next call closes as usual.
    tree->pressedOnIndicator = true;
    combo->hidePopup();
    QVERIFY(container->isVisible());
    QVERIFY(!tree->pressedOnIndicator);
    combo->hidePopup();
    QTRY_VERIFY(!container->isVisible());
}

QTEST_MAIN(TestKitTreeViews)
#include "tst_treeviews.moc"

/*
 * Fills an organization combo with a new tree view, selects a node by uid and reads the current
 * node back. The view returned by fill is the one to pass to select and current.
 */
#include "pages/system/users/OrgaComboFiller.h"

#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/tree/KtStandardItemModel.h"
#include "widgets/tree/KtTreeView.h"

KtTreeView *OrgaComboFiller::fill(KtComboBoxWithTree *combo, const QVector<Node> &nodes)
{
    combo->clear();
    auto *tree = new KtTreeView(combo);
    tree->setObjectName(QStringLiteral("orgaComboTreeView"));
    tree->appendItemData(nodes);
    tree->expandFirstLevel();
    combo->setModel(tree->treeModel());
    combo->setView(tree); // the combo owns the view and drops the previous one
    combo->setCurrentIndex(-1);
    return tree;
}

bool OrgaComboFiller::select(KtComboBoxWithTree *combo, KtTreeView *tree, const QString &uid)
{
    QModelIndex index;
    if (!tree || uid.isEmpty() || !tree->getIndexByUid(uid, index) || !index.isValid())
        return false;
    tree->setCurrentItemByUid(uid);
    // QComboBox looks up a row under its root index, so the parent becomes the root for a moment.
    // Otherwise row 1 would mean the second top-level node, not the parent's second child.
    combo->setRootModelIndex(index.parent());
    combo->setModelColumn(index.column());
    combo->setCurrentIndex(index.row());
    combo->setRootModelIndex(QModelIndex());
    tree->setCurrentIndex(index);
    return true;
}

bool OrgaComboFiller::current(KtTreeView *tree, Node &out)
{
    return tree && tree->getCurrentItemData(out) && !out.uid.isEmpty();
}

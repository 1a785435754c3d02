/*
 * Keeps a combo box and its tree view in step: rebuild creates the tree and hands its model and
 * view to the box, select makes a node current in both, and selectedId reads the choice back from
 * the tree. The caller must replace its tree pointer with the one rebuild returns, since the old
 * tree is deleted there.
 */
#include "widgets/combo/LibraryTreeCombo.h"

#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/tree/KtTreeView.h"

#include <QSignalBlocker>

KtTreeView *LibraryTreeCombo::rebuild(KtComboBoxWithTree *box, KtTreeView *tree,
                                      const QVector<Node> &nodes)
{
    // The box's own change signals would reach the dialog while `tree` is already gone.
    const QSignalBlocker quiet(box);
    box->clear();
    delete tree;
    if (nodes.isEmpty())
        return nullptr;
    auto *fresh = new KtTreeView(nullptr);
    fresh->clear();
    fresh->appendItemData(nodes, true);
    fresh->expandFirstLevel();
    box->setModel(fresh->model());
    box->setView(fresh);
    box->setCurrentIndex(-1);
    box->setEditable(false);
    return fresh;
}

bool LibraryTreeCombo::select(KtComboBoxWithTree *box, KtTreeView *tree, int libraryId)
{
    if (!tree)
        return false;
    QVector<Node> all;
    tree->getAllItemData(all);
    QString uid;
    for (const Node &n : qAsConst(all))
        if (n.id == libraryId) {
            uid = n.uid;
            break;
        }
    if (uid.isEmpty() || !tree->setCurrentItemByUid(uid))
        return false;
    const QModelIndex current = tree->currentIndex();
    if (!current.isValid())
        return false;
    // The box looks up a row under its root index only, so the root moves to the node's parent for
    // this call and then back to show the whole tree. A node at row 2 of its parent is thus found
    // as row 2 there, not as the third top-level node.
    box->setRootModelIndex(current.parent());
    box->setCurrentIndex(current.row());
    box->setRootModelIndex(QModelIndex());
    // Set again last, because selectedId takes the node from the tree's current index, not from
    // the box.
    tree->setCurrentIndex(current);
    return true;
}

int LibraryTreeCombo::selectedId(const KtComboBoxWithTree *box, KtTreeView *tree)
{
    Node node;
    if (!tree || box->currentIndex() < 0 || !tree->currentIndex().isValid() ||
        !tree->getCurrentItemData(node))
        return -1;
    return node.id > 0 ? node.id : -1;
}

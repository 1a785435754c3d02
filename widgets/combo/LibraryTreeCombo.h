#pragma once

#include "widgets/tree/Node.h"

#include <QVector>

class KtComboBoxWithTree;
class KtTreeView;

// The library choice of the library dialogs (a parent library, the library of a record): a
// combo box that drops down the tree of the libraries. The dialog owns the tree (the box only
// shows it).
class LibraryTreeCombo
{
public:
    // Replaces `tree` (deleted) by a new tree of the nodes shown in the box, nothing chosen;
    // null when there is no node.
    static KtTreeView *rebuild(KtComboBoxWithTree *box, KtTreeView *tree,
                               const QVector<Node> &nodes);
    // Chooses the library in the box; false (choice unchanged) when the tree lacks it.
    static bool select(KtComboBoxWithTree *box, KtTreeView *tree, int libraryId);
    // The chosen library; -1 when nothing is chosen.
    static int selectedId(const KtComboBoxWithTree *box, KtTreeView *tree);
};

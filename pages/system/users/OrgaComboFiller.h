#pragma once

#include "widgets/tree/Node.h"

#include <QVector>

class KtComboBoxWithTree;
class KtTreeView;

// The organization combo of the editors: a fresh tree view as its drop-down at every fill
// (the combo owns it), and the organization chosen in it.
class OrgaComboFiller
{
public:
    // Fills the combo with the nodes and gives the new tree view.
    static KtTreeView *fill(KtComboBoxWithTree *combo, const QVector<Node> &nodes);
    // Makes the node with the uid current in the tree and shown in the combo.
    static bool select(KtComboBoxWithTree *combo, KtTreeView *tree, const QString &uid);
    // The organization current in the tree; false when none.
    static bool current(KtTreeView *tree, Node &out);
};

#pragma once

#include "media/strategy/CompareStrategyTab.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QSet>
#include <QVector>

// Checks exactly the libraries given on a comparison strategy tab, all of them offered.
inline void checkLibraries(CompareStrategyTab *page, const QSet<int> &ids)
{
    QVector<Node> nodes;
    page->getAllLibraryNodes(nodes);
    for (Node &node : nodes) {
        node.checked = ids.contains(node.id);
        node.enabled = true;
    }
    page->libraryTree()->updateItemData(nodes);
}

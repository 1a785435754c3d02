#pragma once

#include "widgets/tree/Node.h"

class KtTreeView;

// The tree of organizations with their access-control terminals (device type 104), shared by
// the three tabs of the access-control page.
class AcsTerminalTree
{
public:
    static constexpr int kTerminalType = 104;

    // Clears the tree and fills it from the login caches.
    static void rebuild(KtTreeView *tree);
    // The terminal a node names (its uid: code "#" device id ["#" channel]); -1 for
    // organizations and for nodes without a record.
    static int deviceIdOf(const Node &node);
};

#pragma once

#include "platform/parlex/generated/ParlexDevices.h"
#include "widgets/tree/Node.h"

class KtTreeView;

// The tree of organizations with their access-control terminals (device type 104), shared by
// the three tabs of the access-control page.
class AcsTerminalTree
{
public:
    static constexpr int kTerminalType = 104;

    // Clears the tree and fills it from the login caches, and keeps each terminal's node (its
    // online or offline picture and tip) following the terminal's state from then on.
    static void rebuild(KtTreeView *tree);
    // The node of one terminal as the platform now reports it.
    static void updateTerminal(KtTreeView *tree, const ParlexDevice &device);
    // The terminal a node names (its uid: code "#" device id ["#" channel]); -1 for
    // organizations and for nodes without a record.
    static int deviceIdOf(const Node &node);
};

#include "pages/accesscontrol/AcsTerminalTree.h"

#include "serverlink/ZrpClient.h"
#include "widgets/tree/KtTreeView.h"

namespace {
const char *const kFollowing = "acsFollowsTerminalStates";
} // namespace

void AcsTerminalTree::rebuild(KtTreeView *tree)
{
    ZrpClient *client = ZrpClient::instance();
    tree->clear();
    tree->setShowToolTip(true);
    client->fillOrgaTree(tree);
    std::vector<ParlexDevice> terminals;
    for (const ParlexDevice &d : client->getDevices())
        if (d.get_device_type_id() == kTerminalType)
            terminals.push_back(d);
    QVector<Node> nodes;
    client->initDeviceTree(terminals, client->getChannelList(), 1, nodes);
    if (!nodes.isEmpty())
        tree->appendItemData(nodes, true);
    QStringList codes;
    client->getGroupCodes(codes);
    tree->expandNodes(codes);
    tree->setDragEnabled(true);
    tree->setMultiSelection(false);
    // Once per tree: the tree is the receiver, so the link goes with it.
    if (tree->property(kFollowing).toBool())
        return;
    tree->setProperty(kFollowing, true);
    QObject::connect(client, &ZrpClient::signalDeviceInfoChanged, tree,
                     [tree](const ParlexDevice &device, ParlexOperatorType operatorType) {
                         if (operatorType == PARLEX_OPERATOR_MODIFY)
                             updateTerminal(tree, device);
                     });
}

void AcsTerminalTree::updateTerminal(KtTreeView *tree, const ParlexDevice &device)
{
    if (device.get_device_type_id() != kTerminalType)
        return;
    ZrpClient *client = ZrpClient::instance();
    const ParlexDevice *cached = client->getDevicesById(device.get_id());
    if (!cached)
        return;
    QVector<Node> nodes;
    client->initDeviceTree({*cached}, client->getChannelList(), 1, nodes);
    if (!nodes.isEmpty())
        tree->updateItemData(nodes);
}

int AcsTerminalTree::deviceIdOf(const Node &node)
{
    if (!node.record)
        return -1;
    const QStringList parts = node.uid.split(QLatin1Char('#'));
    if (parts.size() < 2)
        return -1;
    bool ok = false;
    const int id = parts.at(1).toInt(&ok);
    return ok && id > 0 ? id : -1;
}

#include "pages/accesscontrol/AcsTerminalTree.h"

#include "serverlink/ZrpClient.h"
#include "widgets/tree/KtTreeView.h"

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

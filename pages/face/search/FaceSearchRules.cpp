/*
 * Passes the time range and channel grouping on to SnapSearchRules, so those rules change there,
 * and builds the camera tree from the client's device and channel lists. fillFaceDeviceTree loads
 * the whole tree; for a later change faceDeviceNodes makes the nodes of one device under the same
 * device filter, and applyDeviceChange puts them into the tree.
 */
#include "pages/face/search/FaceSearchRules.h"

#include "serverlink/ZrpClient.h"
#include "serverlink/face/SnapSearchRules.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/tree/KtTreeView.h"

#include <QDebug>
#include <QElapsedTimer>

bool FaceSearchRules::adjustRange(QDateTime &start, QDateTime &end, bool startChanged)
{
    return SnapSearchRules::adjustRange(start, end, startChanged);
}

float FaceSearchRules::toCelsius(float value, int unit)
{
    // Any unit but 1 is taken as Celsius already. In unit 1, 98.6 becomes (98.6 - 32) / 1.8 = 37.
    if (unit != 1)
        return value;
    return float((double(value) - 32.0) / 1.8);
}

int FaceSearchRules::groupChannelsByServer(const QVector<Node> &nodes, IAUChannelMap &out,
                                           const ChannelLookup &channelOf,
                                           const HandleLookup &handleOf)
{
    return SnapSearchRules::groupChannelsByServer(nodes, out, channelOf, handleOf);
}

int FaceSearchRules::groupChannelsByServer(const QVector<Node> &nodes, IAUChannelMap &out)
{
    return SnapSearchRules::groupChannelsByServer(nodes, out);
}

void FaceSearchRules::fillFaceDeviceTree(KtTreeView *tree)
{
    ZrpClient *client = ZrpClient::instance();
    tree->setShowToolTip(true);
    tree->setCheckable(true);
    client->fillOrgaTree(tree);
    std::vector<ParlexDevice> devices = client->getDevices();
    client->filterDevices(devices, 10);
    const std::map<int, std::vector<ParlexChannel>> channels =
            client->filterDeviceChannelMap(client->getChannelList(), 1);
    QVector<Node> nodes;
    client->initDeviceTree(devices, channels, 1, nodes);
    if (!nodes.isEmpty())
        tree->appendItemData(nodes, true);
    QStringList codes;
    client->getGroupCodes(codes);
    // Expanding comes after the nodes are in, as it works on nodes found by their codes.
    tree->expandNodes(codes);
    tree->setDragEnabled(false);
    tree->setMultiSelection(false);
}

void FaceSearchRules::applyDeviceChange(KtTreeView *tree, const QVector<Node> &nodes, int kind)
{
    if (nodes.isEmpty())
        return;
    switch (kind) {
    case 0:
        tree->appendItemData(nodes, true);
        break;
    case 1:
        tree->removeItemData(nodes);
        break;
    case 3:
        tree->updateItemData(nodes);
        break;
    default:
        break;
    }
}

QVector<Node> FaceSearchRules::faceDeviceNodes(int deviceId)
{
    ZrpClient *client = ZrpClient::instance();
    QVector<Node> nodes;
    const ParlexDevice *device = client->getDevicesById(deviceId);
    // An unknown id gives the same empty list as a filtered device, and applyDeviceChange ignores
    // an empty list.
    if (!device)
        return nodes;
    // The filter shortens the vector it is given, so it gets a copy of the one device.
    std::vector<ParlexDevice> one {*device};
    client->filterDevices(one, 10);
    if (one.empty())
        return nodes;
    client->initDeviceTree(one, client->getChannelList(), 1, nodes);
    return nodes;
}

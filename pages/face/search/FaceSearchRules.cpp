#include "pages/face/search/FaceSearchRules.h"

#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/tree/KtTreeView.h"

#include <QDebug>
#include <QElapsedTimer>

bool FaceSearchRules::adjustRange(QDateTime &start, QDateTime &end, bool startChanged)
{
    const qint64 days = start.daysTo(end);
    if (days >= 0 && days <= kMaxSpanDays)
        return false;
    if (startChanged)
        end = start.addMonths(1);
    else
        start = end.addMonths(-1);
    return true;
}

float FaceSearchRules::toCelsius(float value, int unit)
{
    if (unit != 1)
        return value;
    return float((double(value) - 32.0) / 1.8);
}

int FaceSearchRules::groupChannelsByServer(const QVector<Node> &nodes, IAUChannelMap &out,
                                           const ChannelLookup &channelOf,
                                           const HandleLookup &handleOf)
{
    out.clear();
    if (nodes.isEmpty())
        return NothingChecked;
    QElapsedTimer timer;
    for (const Node &node : nodes) {
        timer.restart();
        // A camera with several channels stands for them; its channels come as nodes of their own.
        if (ZrpClient::isIPCDeviceType(node.type) && node.count <= 1) {
            const ChannelInfo channel = channelOf(node);
            if (channel.found) {
                const long handle = handleOf(channel.iauId);
                if (handle == -1) {
                    qWarning() << "getIAUAndChannelsSelected channel mis iau info " << channel.name;
                    continue;
                }
                out[handle].push_back(channel.uid);
            }
        }
        if (timer.elapsed() > kNodeTimeLimitMs)
            return TookTooLong;
    }
    return out.isEmpty() ? NoAnalysisServer : Grouped;
}

int FaceSearchRules::groupChannelsByServer(const QVector<Node> &nodes, IAUChannelMap &out)
{
    ZrpClient *client = ZrpClient::instance();
    return groupChannelsByServer(
            nodes, out,
            [client](const Node &node) {
                ChannelInfo info;
                const ParlexChannel *channel = client->getChannelById(node.id);
                if (!channel)
                    return info;
                const ParlexDevice *device = client->getDevicesById(channel->get_device_id());
                if (!device)
                    return info;
                info.found = true;
                info.uid = channel->get_channel_uid();
                info.name = QString::fromStdString(channel->get_channel_name());
                info.iauId = device->get_iau_id();
                return info;
            },
            [](int iauId) {
                return ZRPClientAIManager::instance()->getIAUServerHandleById(iauId);
            });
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
    if (!device)
        return nodes;
    std::vector<ParlexDevice> one {*device};
    client->filterDevices(one, 10);
    if (one.empty())
        return nodes;
    client->initDeviceTree(one, client->getChannelList(), 1, nodes);
    return nodes;
}

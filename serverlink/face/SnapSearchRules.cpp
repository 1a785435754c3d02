#include "serverlink/face/SnapSearchRules.h"

#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <QDebug>
#include <QElapsedTimer>

bool SnapSearchRules::adjustRange(QDateTime &start, QDateTime &end, bool startChanged)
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

int SnapSearchRules::groupChannelsByServer(const QVector<Node> &nodes, ChannelsByServer &out,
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

int SnapSearchRules::groupChannelsByServer(const QVector<Node> &nodes, ChannelsByServer &out)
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

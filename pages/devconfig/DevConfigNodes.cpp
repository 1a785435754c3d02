/*
 * Turns a tree item into the channel, the device and the dialog kind it stands for. The
 * isChannelItem test decides how an item's id is read, as a channel id or as a device id, and
 * channelOf, deviceOf and itemKind all start from it. No record is kept here; each call asks the
 * client's cache again.
 */
#include "pages/devconfig/DevConfigNodes.h"

#include "serverlink/ZrpClient.h"

#include <QTimer>

namespace dev_config_nodes {

bool isChannelItem(const Node &node)
{
    return ZrpClient::isPlayableTreeItem(node.uid, node.type, node.count);
}

ParlexChannel *channelOf(const Node &node)
{
    if (!isChannelItem(node) || node.id <= 0)
        return nullptr;
    return ZrpClient::instance()->getChannelById(node.id);
}

ParlexDevice *deviceOf(const Node &node)
{
    ZrpClient *client = ZrpClient::instance();
    // The id of a channel item is a channel id, so its device is found through the channel; an
    // unknown channel gives null.
    if (isChannelItem(node)) {
        const ParlexChannel *channel = channelOf(node);
        return channel ? client->getDevicesById(channel->get_device_id()) : nullptr;
    }
    return node.id > 0 ? client->getDevicesById(node.id) : nullptr;
}

bool isUsableState(int state)
{
    return state == 1 || state == 5;
}

int uidKind(const QString &uid)
{
    // "code#7" has one hash and gives 1, "code#7#2" gives 2; none, or three, gives 0.
    const int hashes = uid.count(QLatin1Char('#'));
    return hashes == 1 || hashes == 2 ? hashes : 0;
}

int itemKind(const Node &node)
{
    if (isChannelItem(node))
        return KindCamera;
    return ZrpClient::isRecorderDeviceType(node.type) ? KindRecorder : KindInfoOnly;
}

void whenDeviceRemoved(QObject *context, int deviceId, ParlexOperatorType operatorType,
                       std::function<void(int deviceId)> removed)
{
    if (operatorType != PARLEX_OPERATOR_DELETE || deviceId <= 0 || !removed)
        return;
    // With the context as receiver, the callback is dropped if that object is destroyed before the
    // timer fires, so it may capture the object.
    QTimer::singleShot(0, context, [deviceId, removed] {
        if (!ZrpClient::instance()->getDevicesById(deviceId))
            removed(deviceId);
    });
}

} // namespace dev_config_nodes

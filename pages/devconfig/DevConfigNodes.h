#pragma once

#include "platform/parlex/generated/ParlexCore.h"
#include "widgets/tree/Node.h"

#include <functional>

class ParlexChannel;
class ParlexDevice;
class QObject;

// What a configuration tree item stands for, looked up in the client's cache by the item's
// ids each time (the cache may have moved its records since the item was built).
namespace dev_config_nodes {

// The kinds of item the tree sends before the item itself: the IP-camera dialog (a channel or
// a camera with at most one channel), the recorder dialog, or information only.
enum ItemKind { KindCamera = 0, KindRecorder = 1, KindInfoOnly = 2 };

// A channel item, or a camera item that stands for its one channel.
bool isChannelItem(const Node &node);
// The cached channel of a channel item; null for other items and unknown channels.
ParlexChannel *channelOf(const Node &node);
// The cached device of a device item, or of a channel item's channel; null when unknown.
ParlexDevice *deviceOf(const Node &node);
// Device states 1 (online) and 5 (playing) can be configured.
bool isUsableState(int state);
// 1 for a device item ("code#device"), 2 for a channel item ("code#device#channel"), 0 else.
int uidKind(const QString &uid);
// The kind of dialog an item needs (ItemKind).
int itemKind(const Node &node);
// For a removal announcement of the client's cache: calls `removed` with the device's id on
// the next turn of the event loop, once the device has left the cache. A modification is
// announced as a removal followed by an addition, and calls nothing.
void whenDeviceRemoved(QObject *context, int deviceId, ParlexOperatorType operatorType,
                       std::function<void(int deviceId)> removed);

} // namespace dev_config_nodes

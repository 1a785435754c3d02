#pragma once

#include "serverlink/ZrpClient.h"

#include <QString>

// The channel facts the video window factory reads from the client's cache while it starts,
// restarts and records windows.
namespace FactoryChannelLookup {

inline ParlexChannel *cachedChannel(int channelId)
{
    return channelId > 0 ? ZrpClient::instance()->getChannelById(channelId) : nullptr;
}

inline QString showNameOf(const ParlexChannel *channel)
{
    return channel ? ZrpClient::instance()->getChannelShowName(channel->get_channel_uid())
                   : QString();
}

// Device type that decides the correction of a channel: the device's own type, or the
// channel's type for a recorder's channel; 1 when the device is not cached.
inline int correctionTypeOf(const ParlexChannel *channel)
{
    const ParlexDevice *device = ZrpClient::instance()->getDevicesById(channel->get_device_id());
    const int type = device ? device->get_device_type_id() : 1;
    if (type == 2 || type == 5 || type == 10)
        return channel->get_channel_type_id();
    return type;
}

} // namespace FactoryChannelLookup

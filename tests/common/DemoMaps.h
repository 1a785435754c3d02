#pragma once
// The maps of platformd's demo seed and the cameras on them, as the logged-in client sees them.

#include "gis/files/GisPlatformPort.h"
#include "serverlink/ZrpClient.h"

namespace test_maps {

/// The id of the map with the code ("001001": the site plan), 0 when there is none.
inline int mapIdOf(const char *code)
{
    for (const ParlexLocalMap &m : GisPlatformPort::instance()->getMapList()) {
        if (m.get_local_map_code() == code)
            return m.get_id();
    }
    return 0;
}

/// The id of the first camera channel not on any map, 0 when every camera is placed.
inline int cameraOffMaps()
{
    for (auto it = ZrpClient::instance()->getChannelMap().cbegin();
         it != ZrpClient::instance()->getChannelMap().cend(); ++it) {
        if (it->get_map_id() <= 0 && it->get_channel_type_id() == 1)
            return it.key();
    }
    return 0;
}

} // namespace test_maps

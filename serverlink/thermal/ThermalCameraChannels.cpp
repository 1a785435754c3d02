#include "serverlink/thermal/ThermalCameraChannels.h"

std::map<int, std::vector<ParlexChannel>> thermalCameraFirstChannels(
        const std::vector<ParlexDevice> &devices,
        const std::map<int, std::vector<ParlexChannel>> &channels)
{
    std::map<int, std::vector<ParlexChannel>> out = channels;
    for (const ParlexDevice &device : devices) {
        if (device.get_device_type_id() != 13)
            continue;
        auto found = out.find(device.get_id());
        if (found == out.end() || found->second.size() <= 1)
            continue;
        found->second.resize(1);
        found->second.front().set_channel_type_id(14);
    }
    return out;
}

#pragma once

#include "platform/parlex/generated/ParlexDevices.h"

#include <map>
#include <vector>

// A thermal camera is shown and configured as one item that stands for its first channel.
// Returns the channel map of `devices` in which a camera with more than one channel keeps only
// its first one, typed 14 so that the device tree draws the camera as that one channel; the
// other devices keep their channel lists.
std::map<int, std::vector<ParlexChannel>> thermalCameraFirstChannels(
        const std::vector<ParlexDevice> &devices,
        const std::map<int, std::vector<ParlexChannel>> &channels);

#pragma once

#include "media/strategy/CompareStrategyCamera.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexFace.h"

#include <QString>
#include <QVector>

#include <functional>
#include <vector>

// The cameras a face-comparison strategy can be deployed to, in the order of the user's
// devices: the first channel of temperature detectors (14), face detection (15) and
// multi-object (18) cameras; the channels of type 14, 15 or 18 of the other devices that take
// face strategies (recorders 2 and 5, plate cameras 16, face boxes 21). A camera that already
// has a face strategy (any camera of a strategy's library map) carries the face tag.
class FaceCompareCameraList
{
public:
    using Camera = CompareStrategyCamera;
    using ChannelsOf = std::function<std::vector<ParlexChannel>(int deviceId)>;

    static QVector<Camera> build(const std::vector<ParlexDevice> &devices,
                                 const ChannelsOf &channelsOf,
                                 const std::vector<ParlexArchiveCompareParam> &existing,
                                 const QString &faceTag);
    // Device types whose cameras take face strategies.
    static bool takesFaceStrategies(int deviceType);
};

#pragma once

#include "media/strategy/CompareStrategyCamera.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexFace.h"

#include <QString>
#include <QVector>

#include <functional>
#include <vector>

// The cameras a plate strategy can be deployed to, in the order of the user's devices: of the
// devices that take comparison strategies (2, 5, 14, 15, 16, 18, 21), the first channel of a
// plate (16) or multi-object (18) camera, and the channels of type 16 or 18 of the others. A
// camera that already has a plate strategy (the first camera of a strategy of type 3) carries
// the plate tag and cannot be chosen.
class PlateCameraList
{
public:
    using Camera = CompareStrategyCamera;
    using ChannelsOf = std::function<std::vector<ParlexChannel>(int deviceId)>;

    static QVector<Camera> build(const std::vector<ParlexDevice> &devices,
                                 const ChannelsOf &channelsOf,
                                 const std::vector<ParlexArchiveCompareParam> &existing,
                                 const QString &plateTag);
    // The tag text when a plate strategy names the camera first, else empty.
    static QString existStrategyText(const std::vector<ParlexArchiveCompareParam> &existing,
                                     const QString &uid, const QString &plateTag);
};

#pragma once
// The camera configuration families of the device-parameter requests, per channel (the
// network device-wide): encoding ability and set, motion detection, OSD, DDNS, face
// detection and the network cards. Every family answers from what is stored for the channel
// (its type's defaults until a set), validates a set against what the camera offers and
// stores nothing it refuses; a family the camera type lacks answers -13.

#include "platform/parlex/generated/ParlexCommon.h"
#include "platform/parlex/generated/ParlexDevparams.h"

#include <QString>

#include <string>
#include <vector>

class PlatformServer;
class ServerStore;

class CameraParamHandlers
{
public:
    static void install(PlatformServer &server);

    /// The answer of a camera to a family it does not have.
    static constexpr int NotSupported = -13;
    /// Capability value of the cameras that offer none of the network services (no DDNS).
    static constexpr int NoServicesCapability = 9999;

    /// Encoding streams the camera type offers (1 to 3).
    static int streamCount(int deviceType);
    /// The encoding ability of a camera type: per stream the codecs with their resolutions,
    /// frame-rate, bit-rate, quality and I-frame bounds.
    static std::vector<ParlexBaseStream> encodeAbility(int deviceType);
    static bool hasFaceDetection(int deviceType);
    static int capability(int deviceType);
    /// True for a schedule span of a device record: day 0..6 and "hh-mm" begin before end
    /// ("24-00" the end of the day).
    static bool validScheduleSpan(int day, const std::string &begin, const std::string &end);
    /// Network cards of a device type (1 or 2).
    static int networkCards(int deviceType);

    /// The resolution and frame rate stored for a channel's stream; false when nothing is
    /// stored (the stream then runs at its default).
    /// Replaces in `streams` the streams a set has stored for the channel; false when none.
    static bool applyStoredEncoding(ServerStore &store, int channelId,
                                    std::vector<ParlexVideoEncodeChannel> &streams);
    static bool storedStream(ServerStore &store, const QString &channelUid, int streamId,
                             int *width, int *height, int *frameRate);
};

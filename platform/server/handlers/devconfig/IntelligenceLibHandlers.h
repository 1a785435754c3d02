#pragma once
// The analysis libraries a camera has installed ("ParlexGetIntelligenceLibInfoRequestMessage",
// no command text): a camera lists one library per intelligent-analysis rule kind it has an
// ability for (AnalysisAbilityTable), with the entry flag set; a face box lists only its
// face-algorithm library; every other device answers -13 (not supported). The request names the
// channel (or the device by id).

#include "platform/parlex/generated/ParlexDevparams.h"

#include <vector>

class PlatformServer;

class IntelligenceLibHandlers
{
public:
    static void install(PlatformServer &server);

    static constexpr int NotSupported = -13;

    /// The libraries of a device type; false when the type has none (answered -13).
    static bool librariesOf(int deviceType, std::vector<ParlexIntelligenceLib> &out);
};

#pragma once
// Hook for the talk-back audio hub: the live view installs its hub here; the play jobs register
// their stream sources with it and push captured audio frames into it. Without a hub talk-back
// opens but sends no audio.

#include "platform/playerapi/RivoPlayerSDK.h"

class ParseFile;

class TalkDataManage
{
public:
    virtual ~TalkDataManage() = default;

    virtual void registerTalk(ParseFile *source) = 0;
    virtual void pushAudioFrame(const ST_AVFrameData *frame) = 0;
    virtual void unregisterTalk(ParseFile *source) = 0;

    /// The installed hub, or null. The hub outlives every play job once installed.
    static TalkDataManage *instance();
    static void setInstance(TalkDataManage *hub);
};

#pragma once

#include "widgets/settings/ReadWriteXML.h"

#include "platform/parlex/generated/ParlexPtz.h"

// The fisheye settings file "FishEyeConfig.xml": per channel the mount, the display mode and
// the pan, tilt and zoom of up to eight corrected views, so a fisheye camera comes back in
// the view the operator left it in. Root "FishEyeConfig" holds one "ControlParam" per channel
// with its "ChannelID" (value) and the children "MountType", "ShowMode" (value) and
// "PanDegree", "TiltDegree", "ZoomDepth" (value1 .. value8).
class ReadWriteFishEyeConfigXML : public ReadWriteXML
{
public:
    explicit ReadWriteFishEyeConfigXML(const QString &name);

    /// Fills `param` from the channel's element; leaves it as it was when there is none.
    void readXML(const int &channelId, FishEyeControlParam &param);
    /// Stores the parameters of `param`'s channel, replacing what the file held for it.
    void addXMLNode(const FishEyeControlParam &param);
};

#pragma once

#include "media/factory/FisheyeParamStore.h"
#include "media/fisheye/ReadWriteFishEyeConfigXML.h"

// The window factory's fisheye store backed by "FishEyeConfig.xml": the correction block the
// player gives back is kept per channel, so a fisheye camera reopens in its last view.
class FisheyeConfigStore : public FisheyeParamStore
{
public:
    explicit FisheyeConfigStore(const QString &path);

    bool createXML() override;
    bool read(int channelId, FisheyeCtrlParam &out) override;
    bool write(const FisheyeCtrlParam &param) override;

    /// The player's block (pan, tilt, zoom of eight views) as the file's record and back.
    static FishEyeControlParam toRecord(const FisheyeCtrlParam &param);
    static void fromRecord(const FishEyeControlParam &record, FisheyeCtrlParam &out);

    /// Makes the window factory keep its fisheye blocks in the file.
    static void install();

private:
    ReadWriteFishEyeConfigXML m_objFile;
};

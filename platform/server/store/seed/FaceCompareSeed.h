#pragma once
// Demo data of the comparison strategy pages and the device configuration: every device's
// base parameters; a stranger strategy and a library strategy each on the first temperature
// detector (an operator's camera) and on the first face or multi-object camera, the other
// face cameras left free to deploy to; a library plate strategy on the first
// plate camera and a full set of plate strategies on the next two.

class PlatformServer;

class FaceCompareSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};

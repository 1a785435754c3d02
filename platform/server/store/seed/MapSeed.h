#pragma once
// Demo data of the map pages: the GIS world map ("001", id 2) over the demo cameras' area,
// the site plan (ManagementSeed) under it as "001001", and cameras placed on both, the face
// and licence-plate cameras among them on the world map.

class PlatformServer;

class MapSeed
{
public:
    /// Runs after the devices and the site plan; false when a record could not be written.
    static bool seed(PlatformServer &server);
    static constexpr int kWorldMapId = 2;
    static constexpr int kSitePlanId = 1;
    /// Where the world map opens: its centre (longitude, latitude) and zoom level.
    static constexpr double kWorldLongitude = 116.3275;
    static constexpr double kWorldLatitude = 39.905;
    static constexpr int kWorldZoom = 14;
};

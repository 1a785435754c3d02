#pragma once
// Demo data of the system-management requests: a second domain with its servers, the
// measuring areas of the thermal channels and a picture map with its file.

class PlatformServer;

class ManagementSeed
{
public:
    /// Runs after the devices are seeded; false when something could not be stored.
    static bool seed(PlatformServer &server);
    /// Remote name of the demo map's picture in the file store.
    static const char *const kMapPicture;
};

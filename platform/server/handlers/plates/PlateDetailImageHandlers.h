#pragma once

class PlatformServer;

// The detail request of a plate scene on the analysis servers: for a scene picture drawn by
// the plate recognitions it answers one detail record, the plate picture and the plate's
// rectangle in the scene as "x-y-w-h"; a path that names no such scene (or whose picture is
// not there) is answered with no data.
class PlateDetailImageHandlers
{
public:
    static void install(PlatformServer &server);
};

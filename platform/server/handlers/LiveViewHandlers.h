#pragma once
// Answers of the live view's thermal read-out: the temperature at one stream pixel of a
// thermal camera, from a synthetic warm field (a warm body in the middle of a cool room).

class PlatformServer;

class LiveViewHandlers
{
public:
    static void install(PlatformServer &server);

    /// The synthetic temperature in degrees Celsius at stream pixel (x, y) of a picture of
    /// width x height pixels.
    static float fieldTemperature(int x, int y, int width, int height);
};

#pragma once
// Writes an offline tile package for the client: a zip of PNG tiles named "<z>/<x>/<y>.png",
// drawn by TileRenderer as package tiles (framed and marked "offline package"). Every tile of
// the zoom levels up to fullZoom is in it, and from there to maxZoom the square of tiles
// within radius of a centre point, so a map opened over that point shows packaged tiles at
// every zoom. The zip is written under a temporary name and renamed when complete.

#include <QString>

class TilePackageWriter
{
public:
    struct Options
    {
        int fullZoom = 3;
        int maxZoom = 16;
        int radius = 4; ///< tiles on each side of the centre's tile
        double longitude = 0;
        double latitude = 0;
    };

    /// The tile holding a point at a zoom level (x, y clamped to the level's range).
    static void tileOf(double longitude, double latitude, int z, qint64 &x, qint64 &y);
    /// Number of tiles the options put into a package.
    static int tileCount(const Options &options);
    /// Writes the package to zipPath; false (error set, no file left) on failure.
    static bool write(const QString &zipPath, const Options &options, QString *error);
};

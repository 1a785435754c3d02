#pragma once
// Map changes of the GIS map pages, administrators only (the rights table):
// - a modify of a map: the add's name checks (1-20 characters, unique under its parent),
//   every field stored as sent (fields set back to 0 or "" too);
// - a delete of maps: all or nothing; cameras on a deleted map leave it (map id 0, position
//   and sector points cleared);
// - a modify of a channel: its map id, position, point1, point2 and site stored as sent (0 and
//   "" remove it from its map), its name when one is sent; answered in the channel lists.

class PlatformServer;

class GisMapHandlers
{
public:
    static void install(PlatformServer &server);
    /// The code a refused rename or re-parenting answers.
    static constexpr int kRefusedName = -3301;
};

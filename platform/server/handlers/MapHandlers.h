#pragma once
// Map records: an add is checked before it is stored (a name of 1 to 20 characters, unique
// among the maps of the same parent); a refused add answers, as map adds do, a negative id.

class PlatformServer;

class MapHandlers
{
public:
    static void install(PlatformServer &server);
    /// The id a refused map add answers.
    static constexpr int kRefusedId = -3301;
};

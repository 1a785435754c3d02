#pragma once
// Handlers of intelligent analysis: person groups and libraries as trees, archives and persons
// paged by library, person types, over-temperature reasons and alarms, voice-broadcast
// strategies, and the attribute queries of the analysis servers, whose result pages are pushed
// until the query is done.

class PlatformServer;

class FaceHandlers
{
public:
    static void install(PlatformServer &server);

    /// Refusal of deleting an over-temperature reason that a processed alarm gives.
    static constexpr int ReasonInUse = -3293;
};

#pragma once
// PTZ of the speed domes: abilities, control commands, presets and cruises. The state of each
// dome (its presets, cruises, light and wiper) is kept per channel in the store. Queries need a
// channel of the caller's role; controls and changes need the channel's PTZ privilege (3).

#include <QJsonObject>

class PlatformServer;

class PtzHandlers
{
public:
    static void install(PlatformServer &server);

    /// Store kind of a dome's PTZ state, keyed by channel id.
    static const char *const StateKind;
    /// Channel privilege that allows steering a channel.
    static constexpr int ControlPrivilege = 3;
    /// Limits a dome reports.
    static constexpr int PresetLimit = 16;
    static constexpr int LowestCruiseId = 0;
    static constexpr int HighestCruiseId = 7;
    static constexpr int CruiseLimit = 8;
    static constexpr int LowestSpeed = 1;
    static constexpr int HighestSpeed = 64;

    /// True when the action code is one the client sends.
    static bool isKnownAction(int action);
    /// True when the channel record belongs to a device that can be steered.
    static bool isSteerable(PlatformServer &server, const QJsonObject &channel);
    /// True when the user holds the privilege on the channel (administrators hold all).
    static bool hasChannelPrivilege(PlatformServer &server, int userId, int channelId,
                                    int privilegeId);
};

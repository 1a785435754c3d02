#pragma once
// Person and vehicle snapshots of the access terminals (the cameras the structured search
// covers) over the last days: each with its target picture and its scene picture in the file
// store of the camera's analysis server ("personcar/"), the target's rectangle in the scene and
// its attributes (vehicles: type, brand, colour, direction, orientation, plate; persons: gender,
// age, non-motor vehicle). Pseudo-random with a fixed seed.

class PlatformServer;

class PersonCarSeed
{
public:
    static constexpr int kDays = 3;
    static constexpr int kPerChannelAndDay = 8;
    static constexpr int kSceneWidth = 640;
    static constexpr int kSceneHeight = 360;
    /// False when a record or picture could not be written.
    static bool seed(PlatformServer &server);
};

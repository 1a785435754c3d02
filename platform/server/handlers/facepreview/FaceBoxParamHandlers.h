#pragma once
// The face-box algorithm parameters of the face boxes (device type 21): the confidence and the
// quality threshold of their face detection, floats from 0 to 1, per device. A device answers
// 0.8 and 0.8 until they are set; a set outside 0 to 1 is refused and stores nothing; other
// device types answer -13 (the family is not offered).

class PlatformServer;

class FaceBoxParamHandlers
{
public:
    static constexpr int kFaceBoxType = 21;
    static constexpr float kDefaultValue = 0.8f;

    static void install(PlatformServer &server);
};

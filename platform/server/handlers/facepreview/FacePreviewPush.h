#pragma once

class PlatformServer;

// Face comparisons of the seeded face cameras (face-comparison device types other than the
// temperature devices), pushed as snapshot type 0 to the operators whose role covers the
// camera's channel: the snapshot on the face-analysis server and the library persons compared
// with it (none for a stranger, a person without a library match beside a matched one).
class FacePreviewPush
{
public:
    // Pushes the comparison number `sequence`; false when no face camera is online.
    static bool push(PlatformServer &server, int sequence);
};

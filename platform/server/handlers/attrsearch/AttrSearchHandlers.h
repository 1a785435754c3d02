#pragma once
// Searches by classified face properties, comparison records and the detail images of a scene
// picture.
//
// Attribute query: the stored face snapshots filtered by time range, channels (each one the
// caller's role covers), person category (strangers, registered persons) and the property
// ranges (a bound of -99999 restricts nothing), newest first. Kind 1 on the central server
// pushes the requested page (records, the total, the end flag on its last message; no result:
// one empty message with the end flag). Kind 2 on a face-analysis server pushes every result
// that server holds, a page at a time, each with that server's total, the last with the end
// flag. Control value 1 pauses the pushes of the session's running query, 2 resumes them.
// Picture names start with "/".
//
// Comparison records: paged by library (root 1: all) or channels, person type (0 strangers),
// temperature state (1 all, 2 over, 3 normal, 4 low, 5 abnormal) and certificate number.
//
// Detail images: the faces found in a stored scene picture, each a downloadable crop with its
// rectangle "x-y-w-h" in scene-picture pixels.

class PlatformServer;

class AttrSearchHandlers
{
public:
    /// Records per pushed message and the pause between two messages.
    static constexpr int kPushPageSize = 50;
    static constexpr int kPushMs = 5;
    static void install(PlatformServer &server);
};

#pragma once
// Face snapshot searches and the persons they name.
//
// On the central server a snapshot search filters the stored face snapshots by time range,
// channels, body-temperature bounds (degrees Celsius) and either library membership (3 all,
// 1 library persons, 2 strangers) or a list of person ids, newest first, and answers one page.
// On a face-analysis server it compares the uploaded sample picture ("list_face_url") with the
// snapshots that server holds, answers the number of hits with a similarity at or above the
// threshold, pushes them as notification pages and ends with a notification carrying the end
// flag and one record naming the server (not a result), after a pause a setting or a control
// command can set. A stop ends the session's search.

class PlatformServer;

class FaceSearchHandlers
{
public:
    /// Results per pushed notification and the pause between two of them.
    static constexpr int kPushPageSize = 20;
    static constexpr int kPushMs = 20;
    static void install(PlatformServer &server);
};

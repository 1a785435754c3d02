#pragma once

class PlatformServer;
struct ServerCall;
struct ServerReply;

// The detail request of a plate scene on the analysis servers: for a scene picture drawn by
// the plate recognitions it answers one detail record, the plate picture and the plate's
// rectangle in the scene as "x-y-w-h" (a scene whose picture is not there: no data). The
// request's one route (the face detail images) asks here first.
class PlateDetailImageHandlers
{
public:
    /// True when the call names a plate scene; *reply is then its answer.
    static bool answerPlateScene(PlatformServer &server, const ServerCall &call,
                                 ServerReply *reply);
};

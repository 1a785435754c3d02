#pragma once
// What the operator's desk keeps on the platform and asks of the channels it shows: saved
// layouts, alarm searches and handling, the operation log, and the stream and audio
// parameters of a channel.

class PlatformServer;

class OperatorHandlers
{
public:
    static void install(PlatformServer &server);
};

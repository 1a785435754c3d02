#pragma once
// The person and vehicle snapshot search of the analysis servers.
//
// "ParlexGetSnapInfoRequestMessage": the stored snapshots of image type 2 (persons and
// non-motor vehicles) or 4 (vehicles) in the time window, on the listed channels (every one
// the caller's role covers, else no privilege), with the attribute filters (-99999, or a list
// holding only -99999, restricts nothing), newest first, one page of the answer. An analysis
// server answers only the snapshots whose pictures it holds; the central server answers all.
// An inverted time window, an empty channel list or another image type is refused.
//
// The detail request of such a scene picture answers the target's rectangle in it.

#include <QJsonObject>
#include <QRect>
#include <QSet>
#include <QString>

class PlatformServer;
struct ServerCall;
struct ServerReply;

class PersonCarSearchHandlers
{
public:
    static constexpr int kMaxPageSize = 5000;

    /// True when the snapshot record passes the query's image type and attribute filters (the
    /// channels and the time window are checked apart).
    static bool attributesMatch(const QJsonObject &snapshot, const QJsonObject &query);
    /// True when the call names a scene picture of a person or vehicle snapshot; *reply is then
    /// its answer (the target's rectangle and its picture).
    static bool answerScene(PlatformServer &server, const ServerCall &call, ServerReply *reply);
    static void install(PlatformServer &server);
};

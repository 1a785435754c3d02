#pragma once
// Face pictures named by a request that adds or changes persons, got ready before the request
// is served: whether each decodes as a picture is read off the serving thread
// (`PictureJobs::check`, bounded per user), and a crop of the detail-image request
// (`handlers/attrsearch/DetailCrops.h`: a bounded cache whose files come and go) is copied
// into the caller's own files first, counted in its upload quota: the record then names the
// copy ("register/crops/<hash>.png", the caller's upload until the record names it), never
// the cache's crop. The request is served once all is ready, as if it came then.

#include "platform/server/core/RequestRouter.h"

#include <optional>
#include <string>
#include <vector>
#include <QString>

class PlatformServer;
class ServerSession;

class FacePictureGate
{
public:
    /// A deferred answer that serves the call again once the pictures it names are ready, or
    /// nothing when they are (or when a name is no file the caller may use: the handler
    /// refuses it then). Busy (ZRP_ERR_BUSY) when the caller's picture queue is full; a copy
    /// beyond the caller's upload quota is refused with ZRP_ERR_INVALID_PARAM.
    static std::optional<ServerReply> prepare(PlatformServer &server, const ServerCall &call,
                                              const std::vector<std::string> &names);
    /// The names a record keeps for the pictures the caller named: a crop's is the caller's
    /// copy of it, others stay as they are.
    static std::vector<std::string> recordNames(PlatformServer &server, const ServerSession &caller,
                                                const std::vector<std::string> &names);
    /// The stored name of the caller's copy of a crop.
    static QString copyOf(int userId, const QString &cropName);
};

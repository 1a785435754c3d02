#pragma once
// The archives of an id list (the guardian-sync results name their persons through it): every
// id that names an archive gives it, in the order asked, once; unknown ids and the
// placeholder -99999 give nothing.

class PlatformServer;
struct ServerCall;
struct ServerReply;

namespace attendance_archive_lookup {
/// Largest id list one request may carry.
constexpr int kMaxIds = 100000;

ServerReply getBatchArchives(PlatformServer &server, const ServerCall &call);
} // namespace attendance_archive_lookup

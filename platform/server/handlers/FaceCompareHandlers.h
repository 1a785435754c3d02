#pragma once
// Comparison strategies per camera (faces, type 1; licence plates, type 3): each strategy is
// one ParlexArchiveCompareParam, kept with the id of the user who added it, whose library map
// names the cameras (channel uids) it is deployed to and the libraries it compares against.
//
//   "get_face_compare_param"  the strategies of a type (0 or -99999: every type) and, with a
//                             library id (0 or -99999: any), only those comparing against it;
//                             each reduced to the cameras the asking user may see, strategies
//                             left without a camera omitted;
//   "add_face_compare_param"  a new strategy, answered with its id;
//   "set_face_compare_param"  a stored strategy by id: its settings replaced, the cameras sent
//                             merged into its library map (other cameras keep theirs);
//   "del_face_compare_param"  {id, [channel uids]} entries: the strategy is removed from the
//                             cameras listed only, and deleted once no camera is left.
//
// The caller's role must cover every camera a write names; a plate strategy passes
// PlateStrategyRules too. A batch of deletions is all or nothing; its answer gives each entry's
// result (strategy id, code) in request order. The in-use answers below serve the library,
// mail and device handlers.

#include <QJsonObject>
#include <QSet>
#include <QString>

class ParlexArchiveCompareParam;
class PlatformServer;

class FaceCompareHandlers
{
public:
    static void install(PlatformServer &server);

    /// Store kind of the strategies.
    static const QString &kind();
    /// Strategy types the platform keeps.
    enum StrategyType { FaceStrategy = 1, PlateStrategy = 3 };

    /// 0 when the strategy may be stored (by a user whose role covers its cameras), else the
    /// refusal code: settings out of range, no camera, an unknown camera or library.
    static int validate(PlatformServer &server, const ParlexArchiveCompareParam &param);
    /// True when a stored strategy compares against the library (face or plate library).
    static bool libraryInUse(PlatformServer &server, int libraryId);
    /// True when a stored strategy sends its alarm mails through the mail strategy.
    static bool mailStrategyInUse(PlatformServer &server, int mailStrategyId);
    /// Takes the cameras out of every strategy (their device went); a strategy left without
    /// a camera is deleted. Opens no transaction: the caller's deletion wraps it in its own
    /// and rolls back when this answers false (a write the store refused).
    static bool removeCameras(PlatformServer &server, const QSet<QString> &channelUids);
    /// Stores a new strategy for a user; its id, or 0 when the store refused.
    static int store(PlatformServer &server, ParlexArchiveCompareParam param, int userId);
};

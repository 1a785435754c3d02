/*
 * Answers the requests that list, add, change and delete comparison strategies, and tells other
 * handlers whether a library or mail strategy is still referenced. install puts the handlers on
 * the server's router; each decodes its body and makes its checks before it writes to the store. A
 * record is the param's JSON plus its owner's user id, so writes pass through storedCompareForm
 * and reads of the whole kind through storedStrategies. validate judges settings and references
 * but not the caller's rights, which coverCode and PlateStrategyRules look at beside it.
 */
#include "platform/server/handlers/FaceCompareHandlers.h"

#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/plates/PlateStrategyRules.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <QRegularExpression>

namespace face_compare_handlers {

using namespace store_kinds;

constexpr int kCompareUnset = -99999;
// Bounds both the number of outputs in one strategy and the highest port an output may name.
constexpr int kMaxOutputs = 16;
constexpr int kMaxDuration = 999999;
const QString kComparePersonGroup = QStringLiteral("ParlexPersonGroup");
const QString kCompareArchiveGroup = QStringLiteral("ParlexArchiveGroup");
const QString kCompareMailStrategy = QStringLiteral("ST_MSGMailStrategy");
const QString kCompareOwner = QStringLiteral("user_id");

// "hh-mm" from "00-00" to "24-00" in minutes of the day, -1 when malformed.
int minutesOf(const std::string &text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch m = form.match(QString::fromStdString(text));
    if (!m.hasMatch())
        return -1;
    const int hours = m.captured(1).toInt();
    const int minutes = m.captured(2).toInt();
    // Hour 24 is accepted only as 24-00, which gives 1440 and lets a section run to the end of the
    // day; 24-01 and 23-60 are malformed.
    if (minutes > 59 || hours > 24 || (hours == 24 && minutes != 0))
        return -1;
    return hours * 60 + minutes;
}

// A library may be a group of either kind, so the id is looked up in both; zero and negative ids
// are refused without asking the store.
bool libraryExists(PlatformServer &server, int id)
{
    return id > 0 &&
            (server.store().contains(kComparePersonGroup, id) ||
             server.store().contains(kCompareArchiveGroup, id));
}

bool channelExists(PlatformServer &server, const QString &uid)
{
    for (const QJsonObject &c : server.store().all(kChannel))
        if (c.value(QStringLiteral("channel_uid")).toString() == uid)
            return true;
    return false;
}

// Gives the form in which strategies are written here. A put that bypassed it would drop the
// owner, which would then read back as 0.
QJsonObject storedCompareForm(const ParlexArchiveCompareParam &param, int userId)
{
    QJsonObject record = param.toJson();
    record.insert(kCompareOwner, userId);
    return record;
}

// A decoded strategy with its owner, which removeCameras needs in order to write the record back
// under the same user.
struct Stored
{
    int id = 0;
    int userId = 0;
    ParlexArchiveCompareParam param;
};

// Returns copies, so a caller such as removeCameras can rewrite or remove records while it walks
// the result. A record that does not decode is left out rather than failing the whole list.
QVector<Stored> storedStrategies(PlatformServer &server)
{
    QVector<Stored> out;
    for (const QJsonObject &r : server.store().all(FaceCompareHandlers::kind())) {
        Stored s;
        if (!RecordJson::read(r, s.param))
            continue;
        // The id comes from inside the record; it equals the store key because store() writes the
        // same number to both.
        s.id = s.param.get_strategy().get_id();
        s.userId = r.value(kCompareOwner).toInt();
        out.append(s);
    }
    std::sort(out.begin(), out.end(), [](const Stored &a, const Stored &b) { return a.id < b.id; });
    return out;
}

// 0 when the caller's role covers every camera of the map.
int coverCode(const CallerScope &scope, const std::map<std::string, std::vector<int>> &cameras)
{
    // An empty map passes, so a strategy without cameras has to be refused separately:
    // addCompareStrategy does it through validate, setCompareStrategy by its own check.
    for (const auto &entry : cameras)
        if (!scope.coversUid(QString::fromStdString(entry.first)))
            return ZRP_ERR_NO_PRIVILEGE;
    return ZRP_OK;
}

// Filters by strategy type, then by the cameras visible to the viewed user, then by library among
// those cameras. The owner plays no part: a strategy added by someone else is listed as soon as
// one of its cameras is covered.
ServerReply getCompareStrategies(PlatformServer &server, const ServerCall &call)
{
    ParlexGetFaceCompareParamRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const CallerScope caller(server, *call.session);
    // Whose view: the caller's own, or, for an administrator, the user the request names.
    int userId = caller.userId();
    if (req.user_id > 0 && req.user_id != caller.userId()) {
        if (!caller.isAdministrator())
            return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
        if (CallerScope::roleOfUser(server, req.user_id) == 0)
            return ServerReply::error(ZRP_ERR_NO_DATA);
        userId = req.user_id;
    }
    // Built for the viewed user, not the caller: an administrator asking for user 7 sees the
    // cameras user 7 would see.
    const CallerScope scope(server, userId);
    const bool anyType = req.strategy_type == 0 || req.strategy_type == kCompareUnset;
    const bool anyLibrary = req.archive_group_id == 0 || req.archive_group_id == kCompareUnset;
    ParlexGetFaceCompareParamResponseMessage resp;
    for (const Stored &s : storedStrategies(server)) {
        if (!anyType && s.param.get_strategy().get_strategy_type() != req.strategy_type)
            continue;
        std::map<std::string, std::vector<int>> visible;
        bool usesLibrary = anyLibrary;
        // Only cameras in scope count towards the library match. With camera A on library 1
        // visible and camera B on library 2 hidden, a request for library 2 leaves usesLibrary
        // false and the strategy out.
        for (const auto &entry : s.param.get_library_map()) {
            if (!scope.coversUid(QString::fromStdString(entry.first)))
                continue;
            visible.insert(entry);
            if (std::find(entry.second.begin(), entry.second.end(), req.archive_group_id) !=
                entry.second.end())
                usesLibrary = true;
        }
        if (visible.empty() || !usesLibrary)
            continue;
        ParlexArchiveCompareParam shown = s.param;
        shown.set_library_map(visible);
        resp.strategy_list.push_back(shown);
    }
    return RecordJson::reply(resp);
}

ServerReply addCompareStrategy(PlatformServer &server, const ServerCall &call)
{
    ParlexAddFaceCompareParamRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const CallerScope scope(server, *call.session);
    const ParlexArchiveCompareParam &param = req.face_compare_param;
    if (const int code = FaceCompareHandlers::validate(server, param))
        return ServerReply::error(code);
    if (const int code = coverCode(scope, param.get_library_map()))
        return ServerReply::error(code);
    if (const int code = PlateStrategyRules::check(server, scope, param, 0))
        return ServerReply::error(code);
    const int id = FaceCompareHandlers::store(server, param, scope.userId());
    if (id <= 0)
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    ParlexAddFaceCompareParamResponseMessage resp;
    resp.id = id;
    return RecordJson::reply(resp);
}

// Merges into the stored strategy. With A on library 1 and B on library 2 stored, sending B on
// library 3 and C on library 1 leaves A on 1, B on 3 and C on 1. No camera can be taken away here;
// that is the delete request's work.
ServerReply setCompareStrategy(PlatformServer &server, const ServerCall &call)
{
    ParlexSetFaceCompareParamRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const CallerScope scope(server, *call.session);
    ParlexArchiveCompareParam sent = req.face_compare_param;
    const int id = sent.get_strategy().get_id();
    QJsonObject stored;
    if (id <= 0 || !server.store().get(FaceCompareHandlers::kind(), id, stored))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    ParlexArchiveCompareParam old;
    if (!RecordJson::read(stored, old))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    // Checked before the merge, because the stored cameras would fill the map and hide that none
    // were sent.
    if (sent.get_library_map().empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (const int code = coverCode(scope, sent.get_library_map()))
        return ServerReply::error(code);
    // A strategy keeps its kind; the cameras sent replace only their own entries.
    if (sent.get_strategy().get_strategy_type() != old.get_strategy().get_strategy_type())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (const int code = PlateStrategyRules::check(server, scope, sent, id))
        return ServerReply::error(code);
    std::map<std::string, std::vector<int>> cameras = old.get_library_map();
    for (const auto &entry : sent.get_library_map())
        cameras[entry.first] = entry.second;
    sent.set_library_map(cameras);
    // Validation covers the merged map, so the cameras kept from the stored strategy and their
    // libraries must still exist too, or the change is refused.
    if (const int code = FaceCompareHandlers::validate(server, sent))
        return ServerReply::error(code);
    // The record keeps its first owner even when another user makes the change.
    if (!server.store().put(FaceCompareHandlers::kind(), id,
                            storedCompareForm(sent, stored.value(kCompareOwner).toInt())))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexSetFaceCompareParamResponseMessage());
}

// Works on decoded copies in changed and writes them in one transaction at the end. Several
// entries may name the same strategy: it is loaded once, and later entries see the cameras that
// earlier ones took out. With A and B stored, an entry for A and another for B leave an empty map,
// and the record is removed.
ServerReply deleteCompareStrategies(PlatformServer &server, const ServerCall &call)
{
    ParlexDelFaceCompareParamRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (req.param_id_list.empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const CallerScope scope(server, *call.session);
    ServerStore &st = server.store();
    // Every entry is checked before anything changes, each with its own result: all or
    // nothing, the answer telling which entries were refused and why.
    QMap<int, ParlexArchiveCompareParam> changed;
    QMap<int, int> owners;
    ParlexDelFaceCompareParamResponseMessage resp;
    int refusal = ZRP_OK;
    for (const DelFaceCompareParam &entry : req.param_id_list) {
        const int id = entry.get_id();
        int code = ZRP_OK;
        if (entry.get_channel_uids().empty())
            code = ZRP_ERR_INVALID_PARAM;
        if (code == ZRP_OK && !changed.contains(id)) {
            QJsonObject stored;
            ParlexArchiveCompareParam param;
            if (id <= 0 || !st.get(FaceCompareHandlers::kind(), id, stored) ||
                !RecordJson::read(stored, param)) {
                code = ZRP_ERR_NO_DATA;
            } else {
                changed.insert(id, param);
                owners.insert(id, stored.value(kCompareOwner).toInt());
            }
        }
        if (code == ZRP_OK) {
            // Erasing happens on a copy that replaces the map only if the whole entry passes. A
            // uid listed twice in an entry fails the second time, since the first erase already
            // took it.
            std::map<std::string, std::vector<int>> cameras = changed[id].get_library_map();
            for (const std::string &uid : entry.get_channel_uids()) {
                if (!scope.coversUid(QString::fromStdString(uid))) {
                    code = ZRP_ERR_NO_PRIVILEGE;
                    break;
                }
                // Removing a strategy from a camera it is not deployed to is no deletion.
                if (cameras.erase(uid) == 0) {
                    code = ZRP_ERR_NO_DATA;
                    break;
                }
            }
            if (code == ZRP_OK)
                changed[id].set_library_map(cameras);
        }
        // Added for refused entries as well, so the results line up with the request; refusal
        // keeps the first error as the code of the whole reply.
        resp.result_list.emplace_back(id, code);
        if (refusal == ZRP_OK)
            refusal = code;
    }
    if (refusal != ZRP_OK) {
        ServerReply reply = RecordJson::reply(resp);
        reply.code = refusal;
        return reply;
    }
    if (!st.transaction())
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    bool ok = true;
    for (auto it = changed.cbegin(); ok && it != changed.cend(); ++it) {
        ok = it->get_library_map().empty() ? st.remove(FaceCompareHandlers::kind(), it.key())
                                           : st.put(FaceCompareHandlers::kind(), it.key(),
                                                    storedCompareForm(*it, owners[it.key()]));
    }
    if (!ok || !st.commit()) {
        st.rollback();
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    }
    return RecordJson::reply(resp);
}

} // namespace face_compare_handlers

using namespace face_compare_handlers;

const QString &FaceCompareHandlers::kind()
{
    static const QString k = QStringLiteral("ParlexArchiveCompareParam");
    return k;
}

// Returns at the first failure, so the order of the checks decides which code is answered when
// several things are wrong. Values out of range and unknown cameras give an invalid parameter, a
// missing library or mail strategy gives no data.
int FaceCompareHandlers::validate(PlatformServer &server, const ParlexArchiveCompareParam &param)
{
    const ParlexAiCompareStrategy &s = param.get_strategy();
    const int type = s.get_strategy_type();
    if (type != FaceStrategy && type != PlateStrategy)
        return ZRP_ERR_INVALID_PARAM;
    if (s.get_recognition_type() != 1 && s.get_recognition_type() != 2)
        return ZRP_ERR_INVALID_PARAM;
    if (s.get_enable_strategy() != 0 && s.get_enable_strategy() != 1)
        return ZRP_ERR_INVALID_PARAM;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(s.get_similarity() >= 1.0f && s.get_similarity() <= 100.0f))
        return ZRP_ERR_INVALID_PARAM;
    if (s.get_mail_id() > 0 && !server.store().contains(kCompareMailStrategy, s.get_mail_id()))
        return ZRP_ERR_NO_DATA;
    if (param.get_library_map().empty())
        return ZRP_ERR_INVALID_PARAM;
    for (const auto &entry : param.get_library_map()) {
        if (entry.second.empty() || !channelExists(server, QString::fromStdString(entry.first)))
            return ZRP_ERR_INVALID_PARAM;
        for (int library : entry.second)
            if (!libraryExists(server, library))
                return ZRP_ERR_NO_DATA;
    }
    if (param.get_io_output_list().size() > size_t(kMaxOutputs))
        return ZRP_ERR_INVALID_PARAM;
    for (const IoOutputParam &out : param.get_io_output_list())
        if (out.get_port() < 1 || out.get_port() > kMaxOutputs || out.get_duration() < 1 ||
            out.get_duration() > kMaxDuration)
            return ZRP_ERR_INVALID_PARAM;
    for (const DefenceTimeSection &section : param.get_defence_time_sections()) {
        const int begin = minutesOf(section.get_begin());
        const int end = minutesOf(section.get_end());
        // A malformed end is -1 and falls under end <= begin once begin is known to be 0 or more.
        // Sections cannot cross midnight: 22-00 to 06-00 gives 1320 and 360 and is refused, while
        // 00-00 to 24-00 gives 0 and 1440 and passes.
        if (section.get_day() < 0 || section.get_day() > 6 || begin < 0 || end <= begin)
            return ZRP_ERR_INVALID_PARAM;
    }
    return ZRP_OK;
}

bool FaceCompareHandlers::libraryInUse(PlatformServer &server, int libraryId)
{
    for (const Stored &s : storedStrategies(server))
        for (const auto &entry : s.param.get_library_map())
            if (std::find(entry.second.begin(), entry.second.end(), libraryId) !=
                entry.second.end())
                return true;
    return false;
}

bool FaceCompareHandlers::mailStrategyInUse(PlatformServer &server, int mailStrategyId)
{
    for (const Stored &s : storedStrategies(server))
        if (s.param.get_strategy().get_mail_id() == mailStrategyId)
            return true;
    return false;
}

// Writes only the strategies that lost a camera. With A and B stored, taking out A puts the
// strategy back with B under the same owner; taking out both removes the record.
bool FaceCompareHandlers::removeCameras(PlatformServer &server, const QSet<QString> &channelUids)
{
    ServerStore &st = server.store();
    for (const Stored &s : storedStrategies(server)) {
        std::map<std::string, std::vector<int>> cameras = s.param.get_library_map();
        bool touched = false;
        for (auto it = cameras.begin(); it != cameras.end();) {
            if (channelUids.contains(QString::fromStdString(it->first))) {
                // erase already returns the next entry, so advancing here as well would skip one.
                it = cameras.erase(it);
                touched = true;
            } else {
                ++it;
            }
        }
        if (!touched)
            continue;
        ParlexArchiveCompareParam param = s.param;
        param.set_library_map(cameras);
        const bool ok = cameras.empty() ? st.remove(kind(), s.id)
                                        : st.put(kind(), s.id, storedCompareForm(param, s.userId));
        if (!ok)
            return false;
    }
    return true;
}

// Takes the param by value to stamp the new id into it, overwriting whatever id the client sent.
// It makes no checks itself: validate and the scope checks belong before the call, as in
// addCompareStrategy.
int FaceCompareHandlers::store(PlatformServer &server, ParlexArchiveCompareParam param, int userId)
{
    ServerStore &st = server.store();
    const int id = st.nextId(kind());
    ParlexAiCompareStrategy strategy = param.get_strategy();
    strategy.set_id(id);
    param.set_strategy(strategy);
    return st.put(kind(), id, storedCompareForm(param, userId)) ? id : 0;
}

void FaceCompareHandlers::install(PlatformServer &server)
{
    // The handlers keep this pointer, so the server must outlive them.
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexGetFaceCompareParamRequestMessage"),
          [s](const ServerCall &c) { return getCompareStrategies(*s, c); });
    r.add(QStringLiteral("ParlexAddFaceCompareParamRequestMessage"),
          [s](const ServerCall &c) { return addCompareStrategy(*s, c); });
    r.add(QStringLiteral("ParlexSetFaceCompareParamRequestMessage"),
          [s](const ServerCall &c) { return setCompareStrategy(*s, c); });
    r.add(QStringLiteral("ParlexDelFaceCompareParamRequestMessage"),
          [s](const ServerCall &c) { return deleteCompareStrategies(*s, c); });
}

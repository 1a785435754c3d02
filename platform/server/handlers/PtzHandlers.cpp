#include "platform/server/handlers/PtzHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexPtz.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/devparam/DeviceParamService.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>

const char *const PtzHandlers::StateKind = "PtzState";

namespace ptz_handlers {

using namespace store_kinds;

// One request changes one dome's state at a time.
QMutex &stateMutex()
{
    static QMutex mutex;
    return mutex;
}

QString kind()
{
    return QString::fromLatin1(PtzHandlers::StateKind);
}

struct Target
{
    int code = 0;
    int channelId = 0;
    QJsonObject channel;
};

// The channel a request names, checked: it exists, the device id matches it, the caller's
// role covers it, and (for controls and changes) the caller holds the PTZ privilege on it.
Target target(PlatformServer &server, const ServerCall &call,
              const ParlexDeviceParamRequestMessage &req, bool control)
{
    Target t;
    const QString uid = QString::fromStdString(req.getChannelUID());
    if (uid.isEmpty()) {
        t.code = ZRP_ERR_INVALID_PARAM;
        return t;
    }
    bool found = false;
    for (const QJsonObject &c : server.store().all(kChannel)) {
        if (c.value(QStringLiteral("channel_uid")).toString() == uid) {
            t.channel = c;
            found = true;
            break;
        }
    }
    if (!found) {
        t.code = ZRP_ERR_NO_DATA;
        return t;
    }
    t.channelId = t.channel.value(QStringLiteral("id")).toInt();
    const CallerScope scope(server, *call.session);
    if (!scope.coversChannelId(t.channelId)) {
        t.code = ZRP_ERR_NO_PRIVILEGE;
        return t;
    }
    if (t.channel.value(QStringLiteral("device_id")).toInt() != req.device_id) {
        t.code = ZRP_ERR_INVALID_PARAM;
        return t;
    }
    if (control &&
        !PtzHandlers::hasChannelPrivilege(server, scope.userId(), t.channelId,
                                          PtzHandlers::ControlPrivilege)) {
        t.code = ZRP_ERR_NO_PRIVILEGE;
        return t;
    }
    // Only speed domes are steered; the other cameras have nothing to change.
    if (control && !PtzHandlers::isSteerable(server, t.channel))
        t.code = ZRP_ERR_INVALID_PARAM;
    return t;
}

// The request read from the call's body, then its channel checked as above.
template<typename Request>
Target readTarget(PlatformServer &server, const ServerCall &call, Request &req, bool control)
{
    if (!RecordJson::read(call.body, req)) {
        Target t;
        t.code = ZRP_ERR_INVALID_PARAM;
        return t;
    }
    return target(server, call, req, control);
}

QJsonObject stateOf(PlatformServer &server, int channelId)
{
    QJsonObject state;
    server.store().get(kind(), channelId, state);
    return state;
}

bool saveState(PlatformServer &server, int channelId, QJsonObject state)
{
    state.insert(QStringLiteral("id"), channelId);
    return server.store().put(kind(), channelId, state);
}

QJsonArray presetsOf(const QJsonObject &state)
{
    return state.value(QStringLiteral("presets")).toArray();
}

int presetIndex(const QJsonArray &presets, int number)
{
    for (int i = 0; i < presets.size(); ++i)
        if (presets.at(i).toObject().value(QStringLiteral("preset_number")).toInt() == number)
            return i;
    return -1;
}

int tourIndex(const QJsonArray &tours, int id)
{
    for (int i = 0; i < tours.size(); ++i)
        if (tours.at(i).toObject().value(QStringLiteral("id")).toInt() == id)
            return i;
    return -1;
}

QJsonObject tourJson(const ParlexTour &tour)
{
    QJsonArray points;
    for (const ST_TourPoint &p : tour.get_point_list())
        points.append(
                QJsonObject {{QStringLiteral("preset_number"), p.preset_number},
                             {QStringLiteral("preset_name"), QString::fromStdString(p.preset_name)},
                             {QStringLiteral("dwell_time"), p.dwell_time},
                             {QStringLiteral("fourth_integer"), p.fourth_integer}});
    return {{QStringLiteral("id"), tour.get_id()},
            {QStringLiteral("name"), QString::fromStdString(tour.get_name())},
            {QStringLiteral("points"), points}};
}

ParlexTour tourOf(const QJsonObject &json)
{
    ParlexTour tour;
    tour.set_id(json.value(QStringLiteral("id")).toInt());
    tour.set_name(json.value(QStringLiteral("name")).toString().toStdString());
    std::vector<ST_TourPoint> points;
    for (const QJsonValue &v : json.value(QStringLiteral("points")).toArray()) {
        const QJsonObject o = v.toObject();
        ST_TourPoint p;
        p.preset_number = o.value(QStringLiteral("preset_number")).toInt();
        p.preset_name = o.value(QStringLiteral("preset_name")).toString().toStdString();
        p.dwell_time = o.value(QStringLiteral("dwell_time")).toInt();
        p.fourth_integer = o.value(QStringLiteral("fourth_integer")).toInt();
        points.push_back(p);
    }
    tour.set_point_list(points);
    return tour;
}

ServerReply ability(PlatformServer &server, const ServerCall &call)
{
    ParlexPTZAbilityRequestMessage req;
    const Target t = readTarget(server, call, req, false);
    if (t.code != 0)
        return ServerReply::error(t.code);
    ParlexPTZAbilityResponseMessage resp;
    // Nothing is reported that the camera does not have.
    for (int *member :
         {&resp.ptz, &resp.positioning_3d, &resp.light, &resp.wiper, &resp.member5, &resp.member6,
          &resp.presets, &resp.member8, &resp.member9, &resp.preset_limit, &resp.cruises,
          &resp.lowest_cruise_id, &resp.highest_cruise_id, &resp.cruise_limit, &resp.lowest_speed,
          &resp.highest_speed})
        *member = 0;
    resp.members11_14.fill(0);
    resp.members19_23.fill(0);
    if (PtzHandlers::isSteerable(server, t.channel)) {
        resp.ptz = 1;
        resp.positioning_3d = 1;
        resp.light = 1;
        resp.wiper = 1;
        resp.presets = 1;
        resp.preset_limit = PtzHandlers::PresetLimit;
        resp.cruises = 1;
        resp.lowest_cruise_id = PtzHandlers::LowestCruiseId;
        resp.highest_cruise_id = PtzHandlers::HighestCruiseId;
        resp.cruise_limit = PtzHandlers::CruiseLimit;
        resp.lowest_speed = PtzHandlers::LowestSpeed;
        resp.highest_speed = PtzHandlers::HighestSpeed;
    }
    return RecordJson::reply(resp);
}

ServerReply control(PlatformServer &server, const ServerCall &call)
{
    ParlexPTZCtrlRequestMessage req;
    const Target t = readTarget(server, call, req, true);
    if (t.code != 0)
        return ServerReply::error(t.code);
    if (!PtzHandlers::isKnownAction(req.action))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const bool moves =
            (req.action >= 0 && req.action <= 29) || req.action == 57 || req.action == 58;
    if (moves && (req.speed < PtzHandlers::LowestSpeed || req.speed > PtzHandlers::HighestSpeed))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QMutexLocker lock(&stateMutex());
    QJsonObject state = stateOf(server, t.channelId);
    switch (req.action) {
    case 33:
        if (presetIndex(presetsOf(state), req.index) < 0)
            return ServerReply::error(ZRP_ERR_NO_DATA);
        state.insert(QStringLiteral("position"), req.index);
        break;
    case 44:
        if (tourIndex(state.value(QStringLiteral("tours")).toArray(), req.index) < 0)
            return ServerReply::error(ZRP_ERR_NO_DATA);
        state.insert(QStringLiteral("running_tour"), req.index);
        break;
    case 45:
        state.remove(QStringLiteral("running_tour"));
        break;
    case 53:
    case 54:
        state.insert(QStringLiteral("light"), req.action == 53);
        break;
    case 55:
    case 56:
        state.insert(QStringLiteral("wiper"), req.action == 55);
        break;
    default:
        state.insert(QStringLiteral("last_action"), req.action);
        break;
    }
    if (!saveState(server, t.channelId, state))
        return ServerReply::error(ZRP_ERR_BUSY);
    return RecordJson::reply(ParlexPTZCtrlResponseMessage());
}

ServerReply getPresets(PlatformServer &server, const ServerCall &call)
{
    ParlexGetPTZPresetRequestMessage req;
    const Target t = readTarget(server, call, req, false);
    if (t.code != 0)
        return ServerReply::error(t.code);
    if (!PtzHandlers::isSteerable(server, t.channel))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ParlexGetPTZPresetResponseMessage resp;
    QMutexLocker lock(&stateMutex());
    for (const QJsonValue &v : presetsOf(stateOf(server, t.channelId))) {
        const QJsonObject o = v.toObject();
        ST_PTZPreset p;
        p.flag = o.value(QStringLiteral("flag")).toInt();
        p.preset_number = o.value(QStringLiteral("preset_number")).toInt();
        p.name = o.value(QStringLiteral("name")).toString().toStdString();
        resp.addPreset(p);
    }
    return RecordJson::reply(resp);
}

ServerReply addPreset(PlatformServer &server, const ServerCall &call)
{
    ParlexAddPTZPresetRequestMessage req;
    const Target t = readTarget(server, call, req, true);
    if (t.code != 0)
        return ServerReply::error(t.code);
    const QString name = QString::fromStdString(req.preset_name).trimmed();
    if (req.index < 1 || req.index > PtzHandlers::PresetLimit || name.isEmpty() || name.size() > 64)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QMutexLocker lock(&stateMutex());
    QJsonObject state = stateOf(server, t.channelId);
    QJsonArray presets = presetsOf(state);
    const QJsonObject preset {{QStringLiteral("flag"), req.preset_flag},
                              {QStringLiteral("preset_number"), req.index},
                              {QStringLiteral("name"), name}};
    const int at = presetIndex(presets, req.index);
    if (at >= 0)
        presets.replace(at, preset); // a rename, or the position stored again
    else
        presets.append(preset);
    state.insert(QStringLiteral("presets"), presets);
    if (!saveState(server, t.channelId, state))
        return ServerReply::error(ZRP_ERR_BUSY);
    return RecordJson::reply(ParlexAddPTZPresetResponseMessage());
}

ServerReply delPreset(PlatformServer &server, const ServerCall &call)
{
    ParlexDelPTZPresetRequestMessage req;
    const Target t = readTarget(server, call, req, true);
    if (t.code != 0)
        return ServerReply::error(t.code);
    QMutexLocker lock(&stateMutex());
    QJsonObject state = stateOf(server, t.channelId);
    QJsonArray presets = presetsOf(state);
    const int at = presetIndex(presets, req.index);
    if (at < 0)
        return ServerReply::error(ZRP_ERR_NO_DATA);
    presets.removeAt(at);
    state.insert(QStringLiteral("presets"), presets);
    if (!saveState(server, t.channelId, state))
        return ServerReply::error(ZRP_ERR_BUSY);
    return RecordJson::reply(ParlexDelPTZPresetResponseMessage());
}

ServerReply getTours(PlatformServer &server, const ServerCall &call)
{
    ParlexGetPTZTourRequestMessage req;
    const Target t = readTarget(server, call, req, false);
    if (t.code != 0)
        return ServerReply::error(t.code);
    if (!PtzHandlers::isSteerable(server, t.channel))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ParlexGetPTZTourResponseMessage resp;
    QMutexLocker lock(&stateMutex());
    for (const QJsonValue &v :
         stateOf(server, t.channelId).value(QStringLiteral("tours")).toArray())
        resp.cruises.push_back(tourOf(v.toObject()));
    return RecordJson::reply(resp);
}

ServerReply addTour(PlatformServer &server, const ServerCall &call)
{
    ParlexAddPTZTourRequestMessage req;
    const Target t = readTarget(server, call, req, true);
    if (t.code != 0)
        return ServerReply::error(t.code);
    const QString name = QString::fromStdString(req.tour_name).trimmed();
    if (req.tour_id < PtzHandlers::LowestCruiseId || req.tour_id > PtzHandlers::HighestCruiseId ||
        name.isEmpty() || name.size() > 64 || req.tour_point_list.empty() ||
        int(req.tour_point_list.size()) > PtzHandlers::CruiseLimit)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QMutexLocker lock(&stateMutex());
    QJsonObject state = stateOf(server, t.channelId);
    const QJsonArray presets = presetsOf(state);
    // Every step goes to a preset the dome holds, for a time it can keep.
    for (const ST_TourPoint &p : req.tour_point_list)
        if (presetIndex(presets, p.preset_number) < 0 || p.dwell_time < 0 || p.dwell_time > 255)
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonArray tours = state.value(QStringLiteral("tours")).toArray();
    ParlexTour tour;
    tour.set_id(req.tour_id);
    tour.set_name(name.toStdString());
    tour.set_point_list(req.tour_point_list);
    const int at = tourIndex(tours, req.tour_id);
    if (at >= 0)
        tours.replace(at, tourJson(tour));
    else
        tours.append(tourJson(tour));
    state.insert(QStringLiteral("tours"), tours);
    if (!saveState(server, t.channelId, state))
        return ServerReply::error(ZRP_ERR_BUSY);
    return RecordJson::reply(ParlexAddPTZTourResponseMessage());
}

ServerReply delTours(PlatformServer &server, const ServerCall &call)
{
    ParlexDelPTZTourRequestMessage req;
    const Target t = readTarget(server, call, req, true);
    if (t.code != 0)
        return ServerReply::error(t.code);
    if (req.tour_list.empty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QMutexLocker lock(&stateMutex());
    QJsonObject state = stateOf(server, t.channelId);
    QJsonArray tours = state.value(QStringLiteral("tours")).toArray();
    // All or nothing: every cruise named must exist.
    for (const ST_TourParam &p : req.tour_list)
        if (tourIndex(tours, p.cruise_id) < 0)
            return ServerReply::error(ZRP_ERR_NO_DATA);
    for (const ST_TourParam &p : req.tour_list) {
        const int at = tourIndex(tours, p.cruise_id);
        if (at >= 0)
            tours.removeAt(at);
        if (state.value(QStringLiteral("running_tour")).toInt(-1) == p.cruise_id)
            state.remove(QStringLiteral("running_tour"));
    }
    state.insert(QStringLiteral("tours"), tours);
    if (!saveState(server, t.channelId, state))
        return ServerReply::error(ZRP_ERR_BUSY);
    return RecordJson::reply(ParlexDelPTZTourResponseMessage());
}

} // namespace ptz_handlers

bool PtzHandlers::isKnownAction(int action)
{
    if (action < 0 || action > 60)
        return false;
    if (action == 8 || action == 13 || (action >= 30 && action <= 32) ||
        (action >= 34 && action <= 43) || (action >= 46 && action <= 52))
        return false;
    return true;
}

bool PtzHandlers::isSteerable(PlatformServer &server, const QJsonObject &channel)
{
    QJsonObject device;
    if (!server.store().get(store_kinds::kDevice,
                            channel.value(QStringLiteral("device_id")).toInt(), device))
        return false;
    return device.value(QStringLiteral("device_type_id")).toInt() == PARLEX_DEVICE_SPEED_DOME;
}

bool PtzHandlers::hasChannelPrivilege(PlatformServer &server, int userId, int channelId,
                                      int privilegeId)
{
    const int role = CallerScope::roleOfUser(server, userId);
    if (role == CallerScope::AdministratorRole)
        return true;
    QJsonObject priv;
    if (role == 0 || !server.store().get(store_kinds::kRolePrivileges, role, priv))
        return false;
    if (priv.value(QStringLiteral("all")).toBool())
        return true;
    bool covered = false;
    for (const QJsonValue &v : priv.value(QStringLiteral("channel_ids")).toArray())
        if (v.toInt() == channelId)
            covered = true;
    if (!covered)
        return false;
    const QJsonObject kinds = priv.value(QStringLiteral("channel_privilege_ids")).toObject();
    const QString key = QString::number(channelId);
    // A channel stored without its kinds holds every kind.
    if (!kinds.contains(key))
        return true;
    for (const QJsonValue &v : kinds.value(key).toArray())
        if (v.toInt() == privilegeId)
            return true;
    return false;
}

void PtzHandlers::install(PlatformServer &server)
{
    using namespace ptz_handlers;
    // Each PTZ request checks its channel and the caller's PTZ privilege itself.
    DeviceParamService &service = DeviceParamService::of(server);
    auto add = [&service](const char *name,
                          ServerReply (*fn)(PlatformServer &, const ServerCall &)) {
        service.add({QString::fromLatin1(name), QString(), QString(),
                     DeviceParamService::Scope::Own, false,
                     [fn](DeviceParamService::Call &c) { return fn(c.server, c.call); }});
    };
    add("ParlexPTZAbilityRequestMessage", ability);
    add("ParlexPTZCtrlRequestMessage", control);
    add("ParlexGetPTZPresetRequestMessage", getPresets);
    add("ParlexAddPTZPresetRequestMessage", addPreset);
    add("ParlexDelPTZPresetRequestMessage", delPreset);
    add("ParlexGetPTZTourRequestMessage", getTours);
    add("ParlexAddPTZTourRequestMessage", addTour);
    add("ParlexDelPTZTourRequestMessage", delTours);
}

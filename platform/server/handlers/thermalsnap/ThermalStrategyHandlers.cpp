/*
 * Lists, adds and changes thermal snapshot strategies, which are kept in the store as JSON records
 * under their strategy id. Both writes run through one function: the request is read, then the
 * caller's right to the channel is checked, then the values, then the stored records, and only
 * after that is anything written. Channels are named by uid in the messages but by number in the
 * scope and privilege checks, so channelIdOf() stands between the two. No state is held here; the
 * store has it all.
 */
#include "platform/server/handlers/thermalsnap/ThermalStrategyHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/PtzHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <QRegularExpression>

const QString ThermalStrategyHandlers::kKind = QStringLiteral("ThermalStrategy");

namespace thermal_strategy_handlers {

// Scans the stored channels for the uid. 0 means that none has it, and the callers answer that
// with ZRP_ERR_NO_DATA before they ask about any rights.
int channelIdOf(PlatformServer &server, const std::string &uid)
{
    const QString wanted = QString::fromStdString(uid);
    for (const QJsonObject &c : server.store().all(store_kinds::kChannel))
        if (c.value(QStringLiteral("channel_uid")).toString() == wanted)
            return c.value(QStringLiteral("id")).toInt();
    return 0;
}

// Minutes of a "hh-mm" time (24-00 the end of the day), or -1.
int minutesOf(const std::string &text)
{
    // Two digits are required on each side: "08-30" gives 510, while "8-30" does not match and
    // gives -1.
    static const QRegularExpression form(QStringLiteral("^([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch m = form.match(QString::fromStdString(text));
    if (!m.hasMatch())
        return -1;
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    // Hour 24 passes only with minute 0, so the largest result is 1440.
    if (h > 24 || min > 59 || (h == 24 && min != 0))
        return -1;
    return h * 60 + min;
}

// Checks ranges only, without the store. A strategy with no defence times passes.
bool validStrategy(const ST_MSGThermalStrategyParamsInfo &s)
{
    if (s.snapshot_interval < 1 || s.snapshot_interval > 10 || s.snapshot_count < 1 ||
        s.snapshot_count > 10 || (s.enable != 0 && s.enable != 1))
        return false;
    for (const DefenceTimeSection &d : s.defence_times) {
        const int begin = minutesOf(d.get_begin());
        const int end = minutesOf(d.get_end());
        // A section cannot run over midnight: "22-00" to "06-00" is 1320 to 360 and is refused. It
        // takes two sections, one up to "24-00" and one from "00-00" on the next day.
        if (d.get_day() < 0 || d.get_day() > 6 || begin < 0 || end < 0 || begin >= end)
            return false;
    }
    return true;
}

// 0 when the caller may configure the channel, else the refusal.
int mayConfigure(PlatformServer &server, const ServerCall &call, const std::string &uid)
{
    const int channel = channelIdOf(server, uid);
    if (channel == 0)
        return ZRP_ERR_NO_DATA;
    const CallerScope scope(server, *call.session);
    // Both are needed: a role that covers the channel, and the configuring privilege on it.
    if (!scope.coversChannelId(channel) ||
        !PtzHandlers::hasChannelPrivilege(server, scope.userId(), channel,
                                          ThermalStrategyHandlers::ConfigPrivilege))
        return ZRP_ERR_NO_PRIVILEGE;
    return 0;
}

ServerReply getStrategies(PlatformServer &server, const ServerCall &call)
{
    ParlexGetThermalStrategyRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const std::string uid = req.getChannelUID();
    const CallerScope scope(server, *call.session);
    // A channel asked for by name is refused outright when it is unknown or not covered; with an
    // empty uid, strategies of channels not covered are left out silently.
    if (!uid.empty()) {
        const int channel = channelIdOf(server, uid);
        if (channel == 0)
            return ServerReply::error(ZRP_ERR_NO_DATA);
        if (!scope.coversChannelId(channel))
            return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    }
    // Sorted by strategy id, so that the answer does not depend on the order the store gives.
    QVector<QJsonObject> all = server.store().all(ThermalStrategyHandlers::kKind);
    std::sort(all.begin(), all.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("strategy_id")).toInt() <
                b.value(QStringLiteral("strategy_id")).toInt();
    });
    ParlexGetThermalStrategyResponseMessage resp;
    for (const QJsonObject &o : all) {
        const ST_MSGThermalStrategyParamsInfo s =
                RecordJson::parsed<ST_MSGThermalStrategyParamsInfo>(o);
        // For a named channel the scope was checked above, so comparing the uid is enough.
        // Otherwise each strategy's channel is looked up and checked by itself.
        if (!uid.empty() ? s.channel_uid != uid
                         : !scope.coversChannelId(channelIdOf(server, s.channel_uid)))
            continue;
        resp.strategy_list.push_back(s);
    }
    return RecordJson::reply(resp);
}

ServerReply writeStrategy(PlatformServer &server, const ServerCall &call, bool add)
{
    ST_MSGThermalStrategyParamsInfo s;
    if (add) {
        ParlexAddThermalStrategyRequestMessage req;
        if (!RecordJson::read(call.body, req))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        s = req.thermal_strategy_params_info;
    } else {
        ParlexSetThermalStrategyRequestMessage req;
        if (!RecordJson::read(call.body, req))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        s = req.thermal_strategy_params_info;
    }
    // Comes before the value check, so a caller without the privilege gets that refusal whatever
    // values were sent.
    if (const int refused = mayConfigure(server, call, s.channel_uid))
        return ServerReply::error(refused);
    if (!validStrategy(s))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerStore &store = server.store();
    QJsonObject stored;
    if (add) {
        for (const QJsonObject &o : store.all(ThermalStrategyHandlers::kKind))
            if (o.value(QStringLiteral("channel_uid")).toString().toStdString() == s.channel_uid)
                return ServerReply::error(ZRP_ERR_INVALID_PARAM); // one per channel
        // The id comes from the store and replaces whatever the request carried. It is drawn after
        // the checks, so a refused add uses up none.
        s.strategy_id = store.nextId(ThermalStrategyHandlers::kKind);
    } else if (!store.get(ThermalStrategyHandlers::kKind, s.strategy_id, stored) ||
               stored.value(QStringLiteral("channel_uid")).toString().toStdString() !=
                       s.channel_uid) {
        // Also the answer when the id belongs to another channel's strategy. The privilege was
        // checked only for the uid in the request, so without this comparison a caller could
        // overwrite a strategy of a channel they may not configure.
        return ServerReply::error(ZRP_ERR_NO_DATA);
    }
    // The request's strategy replaces the record whole: nothing is merged from the stored one,
    // which was read only for the check above.
    QJsonObject record = s.toJson();
    record.insert(QStringLiteral("id"), s.strategy_id);
    if (!store.put(ThermalStrategyHandlers::kKind, s.strategy_id, record))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    if (add)
        return RecordJson::reply(ParlexAddThermalStrategyResponseMessage());
    return RecordJson::reply(ParlexSetThermalStrategyResponseMessage());
}

} // namespace thermal_strategy_handlers

void ThermalStrategyHandlers::install(PlatformServer &server)
{
    using namespace thermal_strategy_handlers;
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexGetThermalStrategyRequestMessage"),
          [s](const ServerCall &c) { return getStrategies(*s, c); });
    r.add(QStringLiteral("ParlexAddThermalStrategyRequestMessage"),
          [s](const ServerCall &c) { return writeStrategy(*s, c, true); });
    r.add(QStringLiteral("ParlexSetThermalStrategyRequestMessage"),
          [s](const ServerCall &c) { return writeStrategy(*s, c, false); });
}

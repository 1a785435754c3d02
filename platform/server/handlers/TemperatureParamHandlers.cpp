/*
 * Answers the get and the set of the one temperature record in the server store, and classifies a
 * measured temperature against such a record. install() gives the router a lambda for each
 * request. The get reads through current(), so a caller receives either the stored record or a
 * full set of defaults, while the set makes all its checks before its single write. stateOf()
 * works on the record it is handed and does not touch the store, so a caller can fetch the record
 * once and classify many readings with it.
 */
#include "platform/server/handlers/TemperatureParamHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpTypes.h"

#include <cmath>

namespace temperature_param_handlers {

const QString kTemperatureParam = QStringLiteral("TemperatureParam");
constexpr float kLowest = 20.0f;
constexpr float kHighest = 50.0f;

ServerReply getParam(PlatformServer &server, const ServerCall &)
{
    const QJsonObject stored = TemperatureParamHandlers::current(server);
    ParlexGetTemperatureParamResponseMessage resp;
    resp.id = TemperatureParamHandlers::RecordId;
    resp.lower_threshold = float(stored.value(QStringLiteral("lower_threshold")).toDouble());
    resp.normal_minimum = float(stored.value(QStringLiteral("normal_minimum")).toDouble());
    resp.normal_maximum = float(stored.value(QStringLiteral("normal_maximum")).toDouble());
    resp.upper_threshold = float(stored.value(QStringLiteral("upper_threshold")).toDouble());
    resp.alarm_interval = stored.value(QStringLiteral("alarm_interval")).toInt();
    resp.low_temperature_alarm = stored.value(QStringLiteral("low_temperature_alarm")).toInt();
    return RecordJson::reply(resp);
}

bool inRange(float value)
{
    // Both ends belong to the range: 20.0 and 50.0 pass, 19.9 and 50.1 do not.
    return std::isfinite(value) && value >= kLowest && value <= kHighest;
}

ServerReply setParam(PlatformServer &server, const ServerCall &call)
{
    ParlexSetTemperatureParamRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // Another id is answered as missing data rather than as a bad parameter, because there is only
    // this one record.
    if (req.id != TemperatureParamHandlers::RecordId)
        return ServerReply::error(ZRP_ERR_NO_DATA);
    const float values[] = {req.lower_threshold, req.normal_minimum, req.normal_maximum,
                            req.upper_threshold};
    for (int i = 0; i < 4; ++i) {
        // Each value is checked for range and then against its left neighbour. The comparison is
        // strict, so 35, 36, 36, 37.3 fails at i = 2, where 36 < 36 is false.
        if (!inRange(values[i]) || (i > 0 && !(values[i - 1] < values[i])))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    }
    if (req.alarm_interval < 1 || req.alarm_interval > 60)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (req.low_temperature_alarm != 1 && req.low_temperature_alarm != 2)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // The message's floats are widened to double for JSON, which keeps the float's rounding: a
    // sent 37.3 is stored as about 37.2999992.
    const QJsonObject record {{QStringLiteral("lower_threshold"), double(req.lower_threshold)},
                              {QStringLiteral("normal_minimum"), double(req.normal_minimum)},
                              {QStringLiteral("normal_maximum"), double(req.normal_maximum)},
                              {QStringLiteral("upper_threshold"), double(req.upper_threshold)},
                              {QStringLiteral("alarm_interval"), req.alarm_interval},
                              {QStringLiteral("low_temperature_alarm"), req.low_temperature_alarm}};
    if (!server.store().put(kTemperatureParam, TemperatureParamHandlers::RecordId, record))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexSetTemperatureParamResponseMessage());
}

} // namespace temperature_param_handlers

QJsonObject TemperatureParamHandlers::current(PlatformServer &server)
{
    using namespace temperature_param_handlers;
    QJsonObject stored;
    if (server.store().get(kTemperatureParam, RecordId, stored))
        return stored;
    return {{QStringLiteral("lower_threshold"), 35.0},
            {QStringLiteral("normal_minimum"), 36.0},
            {QStringLiteral("normal_maximum"), 37.2},
            {QStringLiteral("upper_threshold"), 37.3},
            {QStringLiteral("alarm_interval"), 5},
            {QStringLiteral("low_temperature_alarm"), 1}};
}

// The alarm bounds are tested before the normal range, so the third test only sees values between
// the two thresholds. With the defaults, 37.3 gives 1, 34.9 gives 2, 35.0 and 37.25 give 3, and
// 36.0 and 37.2 give 0. A key absent from the record reads as 0, so pass a complete record such as
// current() returns.
int TemperatureParamHandlers::stateOf(double celsius, const QJsonObject &param)
{
    const auto bound = [&param](const char *key) {
        return param.value(QLatin1String(key)).toDouble();
    };
    if (celsius >= bound("upper_threshold"))
        return 1;
    if (celsius < bound("lower_threshold"))
        return 2;
    if (celsius < bound("normal_minimum") || celsius > bound("normal_maximum"))
        return 3;
    return 0;
}

void TemperatureParamHandlers::install(PlatformServer &server)
{
    using namespace temperature_param_handlers;
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexGetTemperatureParamRequestMessage"),
          [s](const ServerCall &c) { return getParam(*s, c); });
    r.add(QStringLiteral("ParlexSetTemperatureParamRequestMessage"),
          [s](const ServerCall &c) { return setParam(*s, c); });
}

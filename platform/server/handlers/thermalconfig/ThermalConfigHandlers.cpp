#include "platform/server/handlers/thermalconfig/ThermalConfigHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/ThermalHistoryHandlers.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <QJsonArray>

const QString ThermalConfigHandlers::kBaseKind = QStringLiteral("ThermalBaseParams");

namespace thermal_config_handlers {

constexpr int kNotSupported = -13;
constexpr int kUnsetInt = -99999;

struct RangeC
{
    int id;
    float low;
    float high;
};
const RangeC kRanges[ThermalConfigHandlers::RangeCount] = {{1, -20.0f, 150.0f}, {2, 0.0f, 550.0f}};
const std::vector<int> kDimmingModes {0, 1, 2};
const std::vector<int> kRawIntervals {1, 5, 10, 30};
const std::vector<int> kMixStreamModes {0, 1, 2, 3};

bool unsetReal(float v)
{
    return v <= -99998.5f;
}

float toFahrenheit(float c)
{
    return float(double(c) * 1.8 + 32.0);
}

float toCelsius(float f)
{
    return float(double(f - 32.0f) / 1.8);
}

// The channel a request names, checked: known, covered by the caller's role, of a thermal
// camera. `code` is 0 when it is.
struct ThermalTarget
{
    int code = 0;
    int channelId = 0;
    QString channelUid;
    QJsonObject channel;
};

ThermalTarget targetOf(PlatformServer &server, const ServerCall &call,
                       const ParlexDeviceParamRequestMessage &req)
{
    ThermalTarget t;
    t.channelUid = QString::fromStdString(req.getChannelUID());
    const CallerScope scope(server, *call.session);
    if (t.channelUid.isEmpty()) {
        t.code = ZRP_ERR_INVALID_PARAM;
        return t;
    }
    if (!scope.knowsUid(t.channelUid)) {
        t.code = ZRP_ERR_NO_DATA;
        return t;
    }
    if (!scope.coversUid(t.channelUid)) {
        t.code = ZRP_ERR_NO_PRIVILEGE;
        return t;
    }
    for (const QJsonObject &c : server.store().all(store_kinds::kChannel)) {
        if (c.value(QStringLiteral("channel_uid")).toString() == t.channelUid) {
            t.channel = c;
            break;
        }
    }
    t.channelId = t.channel.value(QStringLiteral("id")).toInt();
    QJsonObject device;
    server.store().get(store_kinds::kDevice, t.channel.value(QStringLiteral("device_id")).toInt(),
                       device);
    const int type = device.value(QStringLiteral("device_type_id")).toInt();
    if (type != PARLEX_DEVICE_THERMAL_CAMERA && type != PARLEX_DEVICE_TEMPERATURE_DETECTOR)
        t.code = kNotSupported;
    return t;
}

template<typename Request>
ThermalTarget readTarget(PlatformServer &server, const ServerCall &call, Request &req)
{
    if (!RecordJson::read(call.body, req)) {
        ThermalTarget t;
        t.code = ZRP_ERR_INVALID_PARAM;
        return t;
    }
    return targetOf(server, call, req);
}

// A channel's settings before any set: measurement on, Celsius, 25 °C ambient.
ThermalBaseParam defaultParam()
{
    ThermalBaseParam p;
    p.set_thermometry_enable(1);
    p.set_display_alarm(1);
    p.set_measure_mode(0);
    p.set_temperature_measure(2);
    p.set_correction_factor(1.0f);
    p.set_ambient_temperature(25.0f);
    p.set_intra_temperature(36.5f);
    p.set_display_mode(3);
    p.set_temperature_unit(0);
    p.set_region_alarm_interval(30.0f);
    p.set_temp_range_id(1);
    p.set_font_border(1);
    p.set_custom_font_color(0);
    p.set_font_color({255, 255, 255});
    p.set_dimming_mode(1);
    p.set_manual_range_min(20.0f);
    p.set_manual_range_max(40.0f);
    p.set_greater_prominent(0);
    p.set_greater_value(45.0f);
    p.set_greater_color({255, 0, 0});
    p.set_section_prominent(0);
    p.set_section_min(30.0f);
    p.set_section_max(40.0f);
    p.set_section_color({255, 255, 0});
    p.set_less_prominent(0);
    p.set_less_value(0.0f);
    p.set_less_color({0, 0, 255});
    p.set_mix_stream_mode(0);
    p.set_raw_data_upload_interval(5);
    return p;
}

// The stored settings (temperatures in Celsius).
ThermalBaseParam storedParam(PlatformServer &server, int channelId)
{
    QJsonObject json;
    ThermalBaseParam p = defaultParam();
    if (server.store().get(ThermalConfigHandlers::kBaseKind, channelId, json)) {
        ThermalBaseParam read;
        if (read.parse(json))
            p = read;
    }
    return p;
}

// Every temperature of the record moved by `convert`.
template<typename Convert>
void convertTemperatures(ThermalBaseParam &p, Convert convert)
{
    const auto moved = [&convert](float v) { return unsetReal(v) ? v : convert(v); };
    p.set_ambient_temperature(moved(p.get_ambient_temperature()));
    p.set_intra_temperature(moved(p.get_intra_temperature()));
    p.set_manual_range_min(moved(p.get_manual_range_min()));
    p.set_manual_range_max(moved(p.get_manual_range_max()));
    p.set_greater_value(moved(p.get_greater_value()));
    p.set_section_min(moved(p.get_section_min()));
    p.set_section_max(moved(p.get_section_max()));
    p.set_less_value(moved(p.get_less_value()));
}

ThermalAbility abilityIn(int unit)
{
    ThermalAbility a;
    std::array<int, 7> leading;
    leading.fill(0);
    leading[1] = ThermalConfigHandlers::MaxRules;
    leading[2] = ThermalConfigHandlers::MaxPoints;
    a.set_seven_leading_ints(leading);
    std::vector<ThermalTempRange> ranges;
    for (const RangeC &r : kRanges) {
        ThermalTempRange range;
        range.set_range_id(r.id);
        range.set_low(unit == 1 ? toFahrenheit(r.low) : r.low);
        range.set_high(unit == 1 ? toFahrenheit(r.high) : r.high);
        ranges.push_back(range);
    }
    a.set_temp_ranges(ranges);
    a.set_dimming_modes(kDimmingModes);
    a.set_raw_data_upload_intervals(kRawIntervals);
    a.set_mix_stream_modes(kMixStreamModes);
    return a;
}

const RangeC *rangeOf(int id)
{
    for (const RangeC &r : kRanges)
        if (r.id == id)
            return &r;
    return nullptr;
}

bool oneOf(int v, const std::vector<int> &list)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

ServerReply getAbility(PlatformServer &server, const ServerCall &call)
{
    ParlexGetThermalAbilityRequestMessage req;
    const ThermalTarget t = readTarget(server, call, req);
    if (t.code != 0)
        return ServerReply::error(t.code);
    ParlexGetThermalAbilityResponseMessage resp;
    resp.setAbility(abilityIn(storedParam(server, t.channelId).get_temperature_unit()));
    return RecordJson::reply(resp);
}

ServerReply getBase(PlatformServer &server, const ServerCall &call)
{
    ParlexGetThermalBaseParamRequestMessage req;
    const ThermalTarget t = readTarget(server, call, req);
    if (t.code != 0)
        return ServerReply::error(t.code);
    ThermalBaseParam p = storedParam(server, t.channelId);
    if (p.get_temperature_unit() == 1)
        convertTemperatures(p, toFahrenheit);
    ParlexGetThermalBaseParamResponseMessage resp;
    resp.setBaseParam(p);
    return RecordJson::reply(resp);
}

// Takes the set fields of `in` (temperatures in Celsius) over `p`; false for a value the
// camera does not take.
bool mergeParam(const ThermalBaseParam &in, ThermalBaseParam &p)
{
    const auto takeInt = [](int v, int &out, bool valid) {
        if (v == kUnsetInt)
            return true;
        if (!valid)
            return false;
        out = v;
        return true;
    };
    const auto takeReal = [](float v, float &out, float low, float high) {
        if (unsetReal(v))
            return true;
        if (!std::isfinite(v) || v < low || v > high)
            return false;
        out = v;
        return true;
    };
    const auto takeColour = [](const std::array<int, 3> &v, std::array<int, 3> &out) {
        if (v[0] == kUnsetInt || v[1] == kUnsetInt || v[2] == kUnsetInt)
            return true;
        for (int c : v)
            if (c < 0 || c > 255)
                return false;
        out = v;
        return true;
    };
    int measureMode = p.get_measure_mode(), measure = p.get_temperature_measure();
    int display = p.get_display_mode(), unit = p.get_temperature_unit();
    int rangeId = p.get_temp_range_id(), dimming = p.get_dimming_mode();
    int mix = p.get_mix_stream_mode(), raw = p.get_raw_data_upload_interval();
    float correction = p.get_correction_factor(), ambient = p.get_ambient_temperature();
    float intra = p.get_intra_temperature(), interval = p.get_region_alarm_interval();
    float manualMin = p.get_manual_range_min(), manualMax = p.get_manual_range_max();
    float greater = p.get_greater_value(), less = p.get_less_value();
    float sectionMin = p.get_section_min(), sectionMax = p.get_section_max();
    std::array<int, 3> font = p.get_font_color(), greaterColour = p.get_greater_color();
    std::array<int, 3> sectionColour = p.get_section_color(), lessColour = p.get_less_color();
    const int v = in.get_measure_mode();
    bool ok = takeInt(v, measureMode, v == 0 || v == 1) &&
            takeInt(in.get_temperature_measure(), measure,
                    oneOf(in.get_temperature_measure(), {0, 2, 5})) &&
            takeInt(in.get_display_mode(), display,
                    in.get_display_mode() >= 0 && in.get_display_mode() <= 4) &&
            takeInt(in.get_temperature_unit(), unit,
                    in.get_temperature_unit() == 0 || in.get_temperature_unit() == 1) &&
            takeInt(in.get_temp_range_id(), rangeId, rangeOf(in.get_temp_range_id()) != nullptr) &&
            takeInt(in.get_dimming_mode(), dimming, oneOf(in.get_dimming_mode(), kDimmingModes)) &&
            takeInt(in.get_mix_stream_mode(), mix,
                    oneOf(in.get_mix_stream_mode(), kMixStreamModes)) &&
            takeInt(in.get_raw_data_upload_interval(), raw,
                    oneOf(in.get_raw_data_upload_interval(), kRawIntervals)) &&
            takeReal(in.get_correction_factor(), correction, -99999.0f, 999999.0f) &&
            takeReal(in.get_intra_temperature(), intra, -273.15f, 10000.0f) &&
            takeReal(in.get_region_alarm_interval(), interval, 1.0f, 1800.0f) &&
            takeColour(in.get_font_color(), font) &&
            takeColour(in.get_greater_color(), greaterColour) &&
            takeColour(in.get_section_color(), sectionColour) &&
            takeColour(in.get_less_color(), lessColour);
    if (!ok || interval != std::floor(interval))
        return false;
    // The ambient temperature and the thresholds lie within the chosen measuring range, each
    // lower bound below its upper.
    const RangeC *range = rangeOf(rangeId);
    const float low = range ? range->low : -273.15f;
    const float high = range ? range->high : 10000.0f;
    ok = takeReal(in.get_ambient_temperature(), ambient, low, high) &&
            takeReal(in.get_manual_range_min(), manualMin, low, high) &&
            takeReal(in.get_manual_range_max(), manualMax, low, high) &&
            takeReal(in.get_greater_value(), greater, low, high) &&
            takeReal(in.get_less_value(), less, low, high) &&
            takeReal(in.get_section_min(), sectionMin, low, high) &&
            takeReal(in.get_section_max(), sectionMax, low, high);
    if (!ok || manualMin > manualMax || sectionMin > sectionMax)
        return false;
    p.set_measure_mode(measureMode);
    p.set_temperature_measure(measure);
    p.set_display_mode(display);
    p.set_temperature_unit(unit);
    p.set_temp_range_id(rangeId);
    p.set_dimming_mode(dimming);
    p.set_mix_stream_mode(mix);
    p.set_raw_data_upload_interval(raw);
    p.set_correction_factor(correction);
    p.set_ambient_temperature(ambient);
    p.set_intra_temperature(intra);
    p.set_region_alarm_interval(interval);
    p.set_manual_range_min(manualMin);
    p.set_manual_range_max(manualMax);
    p.set_greater_value(greater);
    p.set_less_value(less);
    p.set_section_min(sectionMin);
    p.set_section_max(sectionMax);
    p.set_font_color(font);
    p.set_greater_color(greaterColour);
    p.set_section_color(sectionColour);
    p.set_less_color(lessColour);
    // Switches have no unset value: the set carries each one as the operator left it.
    p.set_thermometry_enable(in.get_thermometry_enable() ? 1 : 0);
    p.set_display_alarm(in.get_display_alarm() ? 1 : 0);
    p.set_font_border(in.get_font_border() ? 1 : 0);
    p.set_custom_font_color(in.get_custom_font_color() ? 1 : 0);
    p.set_greater_prominent(in.get_greater_prominent() ? 1 : 0);
    p.set_section_prominent(in.get_section_prominent() ? 1 : 0);
    p.set_less_prominent(in.get_less_prominent() ? 1 : 0);
    return true;
}

ServerReply setBase(PlatformServer &server, const ServerCall &call)
{
    // The set names its channel like the get does.
    ParlexGetThermalBaseParamRequestMessage address;
    const ThermalTarget t = readTarget(server, call, address);
    if (t.code != 0)
        return ServerReply::error(t.code);
    ThermalBaseParam stored = storedParam(server, t.channelId);
    // Fields the record leaves out are unset: numbers -99999, colours -99999, and switches as
    // they are stored.
    ThermalBaseParam unset;
    const std::array<int, 3> noColour {kUnsetInt, kUnsetInt, kUnsetInt};
    unset.set_font_color(noColour);
    unset.set_greater_color(noColour);
    unset.set_section_color(noColour);
    unset.set_less_color(noColour);
    QJsonObject defaults = unset.toJson();
    const QJsonObject storedJson = stored.toJson();
    for (const char *flag :
         {"thermometry_enable", "display_alarm", "font_border", "custom_font_color",
          "greater_prominent", "section_prominent", "less_prominent"})
        defaults.insert(QLatin1String(flag), storedJson.value(QLatin1String(flag)));
    QJsonObject body = call.body;
    body.insert(
            QStringLiteral("base_param"),
            GenericHandler::merge(defaults, body.value(QStringLiteral("base_param")).toObject()));
    ParlexSetThermalBaseParamRequestMessage req;
    if (!RecordJson::read(body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ThermalBaseParam in = req.getBaseParam();
    // The set's temperatures are in its unit, or in the stored one when it names none.
    const int unit = in.get_temperature_unit() == kUnsetInt ? stored.get_temperature_unit()
                                                            : in.get_temperature_unit();
    if (unit == 1)
        convertTemperatures(in, toCelsius);
    if (!mergeParam(in, stored))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!server.store().put(ThermalConfigHandlers::kBaseKind, t.channelId, stored.toJson()))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    return RecordJson::reply(ParlexSetThermalBaseParamResponseMessage());
}

bool pointsFitRule(const ThermalAreaRule &rule)
{
    const auto &points = rule.get_points();
    if (points.size() > size_t(ThermalConfigHandlers::MaxPoints))
        return false;
    for (const auto &p : points)
        if (p.first < 0 || p.first > 100 || p.second < 0 || p.second > 100)
            return false;
    if (rule.get_enable() == 0)
        return true;
    switch (rule.get_area_type()) {
    case 1:
        return points.size() == 1;
    case 2:
        return points.size() == 2;
    case 3:
        return points.size() == 4 || points.size() == 2;
    case 4:
        return points.size() >= 3;
    default:
        return false;
    }
}

bool validRules(const ParlexThermalTemperatureParam &group)
{
    const int mode = group.get_measure_mode();
    if (mode < 0 || mode > 2 || (mode == 1 && group.get_preset_id() < 0))
        return false;
    const std::vector<ThermalAreaRule> &rules = group.get_rules();
    if (rules.empty() || rules.size() > size_t(ThermalConfigHandlers::MaxRules))
        return false;
    std::set<int> ids;
    for (size_t i = 0; i < rules.size(); ++i) {
        const ThermalAreaRule &r = rules[i];
        // The first rule measures a rectangle; the others a point, a line or a polygon.
        const bool typeOk = i == 0 ? r.get_area_type() == 3 : oneOf(r.get_area_type(), {1, 2, 4});
        if (!typeOk || !ids.insert(r.get_id()).second || !pointsFitRule(r))
            return false;
        if (r.get_alarm_type() < 0 || r.get_alarm_type() > 2)
            return false;
        if (r.get_alarm_type() != 2 && !(r.get_warning_value() < r.get_alarm_value()))
            return false;
        const float e = r.get_emissivity();
        if (!(e >= 0.095f && e <= 0.995f) || !std::isfinite(r.get_distance()) ||
            r.get_distance() < 0.0f)
            return false;
        if ((r.get_enable() != 0 && r.get_enable() != 1) ||
            (r.get_alarm_enable() != 0 && r.get_alarm_enable() != 1))
            return false;
    }
    return true;
}

ServerReply setAreas(PlatformServer &server, const ServerCall &call)
{
    ParlexSetThermalAreaInfoRequestMessage req;
    const ThermalTarget t = readTarget(server, call, req);
    if (t.code != 0)
        return ServerReply::error(t.code);
    if (req.thermal_temperature_param_list.size() != 1 ||
        !validRules(req.thermal_temperature_param_list.front()))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    QJsonObject record;
    server.store().get(ThermalHistoryHandlers::kAreasKind, t.channelId, record);
    record.insert(QStringLiteral("id"), t.channelId);
    record.insert(QStringLiteral("channel_uid"), t.channelUid);
    if (!record.contains(QStringLiteral("device_name"))) {
        QJsonObject device;
        server.store().get(store_kinds::kDevice,
                           t.channel.value(QStringLiteral("device_id")).toInt(), device);
        record.insert(QStringLiteral("device_name"), device.value(QStringLiteral("device_name")));
    }
    record.insert(QStringLiteral("rule_groups"),
                  QJsonArray {req.thermal_temperature_param_list.front().toJson()});
    if (!server.store().put(ThermalHistoryHandlers::kAreasKind, t.channelId, record))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    return RecordJson::reply(ParlexSetThermalAreaInfoResponseMessage());
}

} // namespace thermal_config_handlers

void ThermalConfigHandlers::install(PlatformServer &server)
{
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexGetThermalAbilityRequestMessage"),
          [s](const ServerCall &c) { return thermal_config_handlers::getAbility(*s, c); });
    r.add(QStringLiteral("ParlexGetThermalBaseParamRequestMessage"),
          [s](const ServerCall &c) { return thermal_config_handlers::getBase(*s, c); });
    r.add(QStringLiteral("ParlexSetThermalBaseParamRequestMessage"),
          [s](const ServerCall &c) { return thermal_config_handlers::setBase(*s, c); });
    r.add(QStringLiteral("ParlexSetThermalAreaInfoRequestMessage"),
          [s](const ServerCall &c) { return thermal_config_handlers::setAreas(*s, c); });
}

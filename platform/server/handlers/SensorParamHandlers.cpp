/*
 * Answers requests to read, change and restore a camera channel's image settings, kept as four
 * schemes per channel in the server's store. Each handler works on a Stored copy of the whole
 * channel and writes it back in one piece, so a refused request leaves the store untouched. The
 * scheme records carry their own bounds and choice lists beside the values: defaults() sets them
 * by device type, and apply() checks a request against the stored ones. A value of -1 in certain
 * fields marks a feature the device lacks, and the handlers test for it.
 */
#include "platform/server/handlers/SensorParamHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/CameraParamCall.h"
#include "platform/server/handlers/CameraParamTarget.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/RouteTable.h"
#include "platform/zrp/ZrpTypes.h"

#include <QJsonArray>

#include <algorithm>

namespace sensor_param_handlers {

// The kind under which the full record is stored. It wins over the older kind below as soon as it
// exists for a channel.
const QString kSensorKind = QStringLiteral("SensorParamSet");
// The image values the live view's panel stored before the whole set was kept.
const QString kOldImageKind = QStringLiteral("SensorParam");
// The answer to writing the palette or FFC block on a device whose record marks that block as
// absent.
constexpr int kNotSupported = -13;
// The default time segments depend on this count: four schemes of six hours each fill the 24 hours
// of a day.
constexpr int kSchemes = 4;
constexpr int kDefaultSensorMode = 1;

ParlexParamRange range(int value, int minimum, int maximum)
{
    ParlexParamRange r;
    r.set_value(value);
    r.set_min(minimum);
    r.set_max(maximum);
    return r;
}

// Both ends are included. The bounds are those of allowed, the stored range; any minimum or
// maximum sent along in the request is ignored.
bool sensorInRange(const ParlexParamRange &given, const ParlexParamRange &allowed)
{
    return given.get_value() >= allowed.get_min() && given.get_value() <= allowed.get_max();
}

// An empty list accepts nothing, so a field whose choices were not filled in refuses every value.
bool inList(int value, const std::vector<int> &allowed)
{
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// The range keeps its bounds; only the value is taken from the request.
ParlexParamRange valueOf(const ParlexParamRange &given, ParlexParamRange allowed)
{
    // allowed is a copy, so the caller's range stays unchanged until the result is set on the
    // record.
    allowed.set_value(given.get_value());
    return allowed;
}

// The last value is included when the step reaches it: series(0, 50, 10) gives 0, 10, 20, 30, 40,
// 50. If first is above last the list is empty. The step must be positive for the loop to advance
// towards last.
std::vector<int> series(int first, int last, int step = 1)
{
    std::vector<int> v;
    for (int i = first; i <= last; i += step)
        v.push_back(i);
    return v;
}

// For switches with three states. The -1 that marks a missing feature is not accepted, so a
// request cannot write that mark through this check. The enhancement block uses a stricter test of
// its own that allows just 0 and 1.
bool validEnable(int value)
{
    return value == 0 || value == 1 || value == 2;
}

// ---- storage: per channel the sensor mode, the current scheme and four record sets ----

struct Stored
{
    // Belongs to the channel as a whole. The sensor_mode inside each scheme record does not count:
    // getSensorParam() overwrites it with this one in its answer.
    int sensorMode = kDefaultSensorMode;
    // Index into schemes, from 0 to 3. load() clamps what it reads and setSensorParam() checks the
    // request before setting it, so it can be used as an index directly.
    int current = 0;
    ParlexGetSensorParamResponseMessage schemes[kSchemes];
};

// Gives a complete set in every case: the full record if there is one, else the older image values
// over the defaults, else the plain defaults. Reading does not write anything back, so a channel
// that was never changed keeps following defaults().
Stored load(PlatformServer &server, const CameraParamTarget &t)
{
    Stored s;
    // All four schemes are filled before the store is asked, so that missing or unreadable entries
    // below can simply be passed over.
    for (int i = 0; i < kSchemes; ++i)
        s.schemes[i] = SensorParamHandlers::defaults(t.deviceType, i);
    QJsonObject body;
    if (server.store().get(kSensorKind, t.channelId, body)) {
        s.sensorMode = body.value(QStringLiteral("sensor_mode")).toInt(kDefaultSensorMode);
        // An out-of-range index in the store would read past the array in getSensorParam(), so it
        // is clamped: 7 becomes 3, -2 becomes 0. A missing value becomes 0.
        s.current = qBound(0, body.value(QStringLiteral("current")).toInt(), kSchemes - 1);
        const QJsonArray list = body.value(QStringLiteral("schemes")).toArray();
        // A shorter list leaves the remaining schemes at their defaults, and entries beyond the
        // fourth are ignored.
        for (int i = 0; i < kSchemes && i < list.size(); ++i) {
            // Parsing into a temporary keeps the default scheme whole when an entry fails to
            // parse.
            ParlexGetSensorParamResponseMessage r;
            if (list.at(i).isObject() && r.parse(list.at(i).toObject()))
                s.schemes[i] = r;
        }
    } else if (server.store().get(kOldImageKind, t.channelId, body)) {
        // The older values exist once per channel and go into scheme 0 only; the other three keep
        // their defaults. Each value missing there falls back to the default already in place. The
        // first successful save() writes the full kind, after which this branch is no longer
        // reached for the channel.
        ParlexImageParam &image = s.schemes[0].image;
        image.set_brightness_value(
                body.value(QStringLiteral("brightness")).toInt(image.get_brightness_value()));
        image.set_saturation_value(
                body.value(QStringLiteral("saturation")).toInt(image.get_saturation_value()));
        image.set_contrast_value(
                body.value(QStringLiteral("contrast")).toInt(image.get_contrast_value()));
        image.set_fourth_value(
                body.value(QStringLiteral("sharpness")).toInt(image.get_fourth_value()));
    }
    return s;
}

// Writes the header and all four schemes under one key, even when a single block changed, so s
// must come from load() or be completely filled. The field names have to match those load() reads.
// The result is false when the store refuses the write.
bool save(PlatformServer &server, const CameraParamTarget &t, const Stored &s)
{
    QJsonArray list;
    for (const ParlexGetSensorParamResponseMessage &r : s.schemes)
        list.append(r.toJson());
    return server.store().put(kSensorKind, t.channelId,
                              {{QStringLiteral("sensor_mode"), s.sensorMode},
                               {QStringLiteral("current"), s.current},
                               {QStringLiteral("schemes"), list}});
}

ServerReply getSensorParam(PlatformServer &server, const ParlexGetSensorParamRequestMessage &req,
                           const CameraParamTarget &t)
{
    const int wanted = req.scheme_index;
    // Both -1 and -99999 ask for the current scheme. Other values must be a real index: 2 reads
    // scheme 2, while 4 or -2 is refused.
    if (wanted != -1 && wanted != -99999 && (wanted < 0 || wanted >= kSchemes))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const Stored s = load(server, t);
    const int scheme = wanted >= 0 ? wanted : s.current;
    ParlexGetSensorParamResponseMessage resp = s.schemes[scheme];
    // Set on the copy, because the stored record may hold another index or an outdated mode.
    resp.scheme_index = scheme;
    resp.sensor_mode = s.sensorMode;
    return RecordJson::reply(resp);
}

ServerReply setSensorParam(PlatformServer &server, const ParlexSetSensorParamRequestMessage &req,
                           const CameraParamTarget &t)
{
    if (req.scheme_index < 0 || req.scheme_index >= kSchemes)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // The whole channel is loaded although one scheme changes, since save() replaces everything
    // and the other three would otherwise be lost.
    Stored s = load(server, t);
    const int kind = req.parameter_kind;
    // Kinds 1 to 11 address one parameter block; any other kind changes just the mode and the
    // current scheme. With kind 0, sensor_mode 1 and scheme_index 2, scheme 2 becomes the current
    // one and no block is touched.
    const bool headerOnly = kind < 1 || kind > 11;
    if (headerOnly) {
        if (req.sensor_mode != 0 && req.sensor_mode != 1)
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
        s.sensorMode = req.sensor_mode;
        s.current = req.scheme_index;
    } else {
        // A block is written to the scheme the request names, which need not be the current one,
        // and writing it does not make that scheme current.
        ParlexGetSensorParamResponseMessage &records = s.schemes[req.scheme_index];
        // Tested ahead of apply(), which can only say yes or no, so that an absent block is
        // reported as not supported instead of as an invalid parameter.
        if ((kind == 10 && records.node_colour_mode.get_palette() == -1) ||
            (kind == 11 && records.ffc_control.get_control_mode() == -1))
            return ServerReply::error(kNotSupported);
        // records refers into the local copy, so returning here drops the change before anything
        // is saved.
        if (!SensorParamHandlers::apply(kind, req, records))
            return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    }
    if (!save(server, t, s))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexSetSensorParamResponseMessage());
}

ServerReply restoreSensorParam(PlatformServer &server,
                               const ParlexRestoreSensorParamRequestMessage &,
                               const CameraParamTarget &t)
{
    // Starts with the default mode and scheme 0 as current, so a restore resets the header as well
    // as all four schemes. Because it stores a full record and does not delete one, the older
    // image values do not come back either.
    Stored fresh;
    for (int i = 0; i < kSchemes; ++i)
        fresh.schemes[i] = SensorParamHandlers::defaults(t.deviceType, i);
    if (!save(server, t, fresh))
        return ServerReply::error(PARLEX_RESULT_REQUEST_FAILED);
    return RecordJson::reply(ParlexRestoreSensorParamResponseMessage());
}

} // namespace sensor_param_handlers

// Upper bound of the four image values. defaults() puts it into the record, and apply() later
// reads it from there, not from here.
int SensorParamHandlers::rangeMaximum(int deviceType)
{
    return isThermal(deviceType) ? 255 : 100;
}

// Decides both the wider image range and whether the palette and FFC blocks are usable in
// defaults().
bool SensorParamHandlers::isThermal(int deviceType)
{
    return deviceType == PARLEX_DEVICE_THERMAL_CAMERA ||
            deviceType == PARLEX_DEVICE_TEMPERATURE_DETECTOR;
}

// Device types not listed count as having no infrared lamp, so a new type with one must be added
// here or its lamp settings stay locked at -1.
bool SensorParamHandlers::hasInfrared(int deviceType)
{
    switch (deviceType) {
    case PARLEX_DEVICE_IPC:
    case PARLEX_DEVICE_SPEED_DOME:
    case PARLEX_DEVICE_BULLET_CAMERA:
    case PARLEX_DEVICE_FACE_CAPTURE_CAMERA:
    case PARLEX_DEVICE_PLATE_CAMERA:
        return true;
    default:
        return false;
    }
}

// Builds a complete record whose bounds and choice lists become the rules apply() enforces. A
// channel that has been saved keeps the lists saved with it, because load() replaces these records
// with the stored ones; changed limits here reach such a channel after a restore.
ParlexGetSensorParamResponseMessage SensorParamHandlers::defaults(int deviceType, int scheme)
{
    using namespace sensor_param_handlers;
    ParlexGetSensorParamResponseMessage r;
    r.scheme_index = scheme;
    r.sensor_mode = kDefaultSensorMode;

    ParlexTimeSegmentParam &time = r.time_segment;
    // Scheme 0 alone is in use at first. The segments follow one another: 0 to 6, 6 to 12, 12 to
    // 18 and 18 to 24 hours, which is why 24 has to be a valid hour in apply().
    time.set_use(scheme == 0 ? 1 : 0);
    time.set_start_hour(scheme * 6);
    time.set_start_minute(0);
    time.set_end_hour(scheme * 6 + 6);
    time.set_end_minute(0);

    const int maximum = rangeMaximum(deviceType);
    // Adding one rounds the odd maximum up: 255 gives 128, while 100 gives 50.
    const int middle = (maximum + 1) / 2;
    ParlexImageParam &image = r.image;
    image.set_brightness_value(middle);
    image.set_brightness_minimum(0);
    image.set_brightness_maximum(maximum);
    image.set_saturation_value(middle);
    image.set_saturation_minimum(0);
    image.set_saturation_maximum(maximum);
    image.set_contrast_value(middle);
    image.set_contrast_minimum(0);
    image.set_contrast_maximum(maximum);
    image.set_fourth_value(middle);
    image.set_fourth_minimum(0);
    image.set_fourth_maximum(maximum);

    ParlexSceneParam &scene = r.scene;
    scene.set_scene(1);
    scene.set_scene_choices({0, 1});
    scene.set_mirror(0);
    scene.set_mirror_choices({0, 1, 2, 3});
    scene.set_aisle_mode(0);

    ParlexDayNightParam &dayNight = r.day_night;
    dayNight.set_mode(0);
    dayNight.set_mode_choices({0, 1, 2, 3});
    dayNight.set_day_to_night_hour(18);
    dayNight.set_day_to_night_hour_choices(series(0, 23));
    dayNight.set_day_to_night_minute(30);
    // Minutes are offered in steps of ten, so 18:30 can be chosen and 18:35 is refused.
    dayNight.set_day_to_night_minute_choices(series(0, 50, 10));
    dayNight.set_night_to_day_hour(6);
    dayNight.set_night_to_day_hour_choices(series(0, 23));
    dayNight.set_night_to_day_minute(0);
    dayNight.set_night_to_day_minute_choices(series(0, 50, 10));
    dayNight.set_delay(range(5, 0, 30));
    dayNight.set_day_to_night_threshold(range(60, 0, 100));
    dayNight.set_night_to_day_threshold(range(40, 0, 100));
    if (hasInfrared(deviceType)) {
        dayNight.set_ir_led_enable(2);
        dayNight.set_ir_led_mode(1);
        dayNight.set_ir_led_mode_choices({1, 2});
        dayNight.set_ir_strength(range(50, 0, 100));
    } else {
        // The -1 is what apply() looks at to tell that there is no lamp. Mode and strength still
        // get values so that the block is complete when it is read.
        dayNight.set_ir_led_enable(-1);
        dayNight.set_ir_led_mode(1);
        dayNight.set_ir_led_mode_choices({1, 2});
        dayNight.set_ir_strength(range(0, 0, 100));
    }

    ParlexEnhanceImageParam &enhance = r.image_enhance;
    enhance.set_wdr_enable(0);
    enhance.set_wdr_level(range(50, 0, 100));
    enhance.set_hlc_enable(0);
    enhance.set_hlc_level(range(50, 0, 100));
    enhance.set_blc_enable(0);
    enhance.set_blc_level(range(50, 0, 100));
    enhance.set_anti_shake_enable(0);
    enhance.set_defog_enable(0);
    enhance.set_defog_level(range(50, 0, 100));

    ParlexExposureParam &exposure = r.exposure;
    exposure.set_meter_mode(1);
    exposure.set_meter_mode_choices({0, 1, 4});
    exposure.set_exposure_mode(0);
    exposure.set_exposure_mode_choices({0, 1, 2});
    exposure.set_shutter(8);
    exposure.set_shutter_choices(series(0, 25));
    exposure.set_further_choice_unused(0);
    exposure.set_maximum_gain(range(60, 0, 100));
    // A plain number without bounds of its own; apply() checks it against the range of the maximum
    // gain.
    exposure.set_gain_value(60);
    exposure.set_iris(1);
    exposure.set_iris_choices({0, 1});
    exposure.set_iris_speed(range(50, 0, 100));

    ParlexNoiseReductionParam &noise = r.noise_reduction;
    noise.set_f_2_d_enable(2);
    noise.set_f_2_d_mode(1);
    noise.set_f_2_d_mode_choices({1, 2});
    noise.set_f_2_d_maximum_strength(range(50, 0, 100));
    noise.set_f_2_d_manual_strength(range(30, 0, 100));
    noise.set_f_3_d_enable(0);
    noise.set_f_3_d_mode(1);
    noise.set_f_3_d_mode_choices({1, 2});
    noise.set_f_3_d_maximum_strength(range(50, 0, 100));
    noise.set_f_3_d_manual_strength(range(30, 0, 100));

    ParlexWhiteBalanceParam &whiteBalance = r.white_balance;
    whiteBalance.set_mode(0);
    // The choices have a hole: 9 is valid, 5 to 8 are not. That is why modes are checked against a
    // list and not against a minimum and maximum.
    whiteBalance.set_mode_choices({0, 1, 2, 3, 4, 9});
    whiteBalance.set_red_gain(range(50, 0, 100));
    whiteBalance.set_blue_gain(range(50, 0, 100));

    ParlexNodeColorModeParam colour;
    ParlexFFCControlParam ffc;
    if (isThermal(deviceType)) {
        colour.set_palette(0);
        colour.set_palette_choices(series(0, 16));
        colour.set_temperature_strip(1);
        ffc.set_control_mode(0);
        ffc.set_control_mode_choices({0, 1});
        ffc.set_interval_time(range(5, 1, 60));
        ffc.set_interval_temperature(range(2, 1, 10));
        // Both corrections can be started (0: none started yet).
        ffc.set_shutter_correction_operation(0);
        ffc.set_background_correction_operation(0);
    } else {
        // setSensorParam() recognises a missing palette block by this -1 and a missing FFC block
        // by the control mode of -1 below. Changing either mark means changing that test too.
        colour.set_palette(-1);
        colour.set_temperature_strip(2);
        ffc.set_control_mode(-1);
        ffc.set_interval_time(range(0, 0, 0));
        ffc.set_interval_temperature(range(0, 0, 0));
        ffc.set_shutter_correction_operation(-1);
        ffc.set_background_correction_operation(-1);
    }
    r.node_colour_mode = colour;
    r.ffc_control = ffc;
    return r;
}

// Each case checks its whole block before the first setter runs, so false means current is
// unchanged. Only values are copied from the request; choice lists and bounds remain those of the
// record. Blocks of the request other than the one named by kind are not looked at.
bool SensorParamHandlers::apply(int kind, const ParlexSetSensorParamRequestMessage &req,
                                ParlexGetSensorParamResponseMessage &current)
{
    using namespace sensor_param_handlers;
    switch (kind) {
    case 1: {
        const ParlexTimeSegmentParam &t = req.time_segment_param;
        // Accepts 0, 10, 20, 30, 40 and 50, the same steps the day and night times offer.
        auto minuteOk = [](int m) { return m >= 0 && m <= 50 && m % 10 == 0; };
        if ((t.get_use() != 0 && t.get_use() != 1) || t.get_start_hour() < 0 ||
            t.get_start_hour() > 24 || t.get_end_hour() < 0 || t.get_end_hour() > 24 ||
            !minuteOk(t.get_start_minute()) || !minuteOk(t.get_end_minute()))
            return false;
        ParlexTimeSegmentParam &stored = current.time_segment;
        stored.set_use(t.get_use());
        stored.set_start_hour(t.get_start_hour());
        stored.set_start_minute(t.get_start_minute());
        stored.set_end_hour(t.get_end_hour());
        stored.set_end_minute(t.get_end_minute());
        return true;
    }
    case 2: {
        const ParlexImageParam &i = req.image_param;
        ParlexImageParam &stored = current.image;
        // The limits come from the record, so a brightness of 200 passes for a thermal camera with
        // maximum 255 and fails where the maximum is 100.
        auto ok = [](int v, int low, int high) { return v >= low && v <= high; };
        if (!ok(i.get_brightness_value(), stored.get_brightness_minimum(),
                stored.get_brightness_maximum()) ||
            !ok(i.get_saturation_value(), stored.get_saturation_minimum(),
                stored.get_saturation_maximum()) ||
            !ok(i.get_contrast_value(), stored.get_contrast_minimum(),
                stored.get_contrast_maximum()) ||
            !ok(i.get_fourth_value(), stored.get_fourth_minimum(), stored.get_fourth_maximum()))
            return false;
        stored.set_brightness_value(i.get_brightness_value());
        stored.set_saturation_value(i.get_saturation_value());
        stored.set_contrast_value(i.get_contrast_value());
        stored.set_fourth_value(i.get_fourth_value());
        return true;
    }
    case 3: {
        const ParlexSceneParam &s = req.scene_param;
        ParlexSceneParam &stored = current.scene;
        if (!inList(s.get_scene(), stored.get_scene_choices()) ||
            !inList(s.get_mirror(), stored.get_mirror_choices()) ||
            !validEnable(s.get_aisle_mode()))
            return false;
        stored.set_scene(s.get_scene());
        stored.set_mirror(s.get_mirror());
        stored.set_aisle_mode(s.get_aisle_mode());
        return true;
    }
    case 4: {
        const ParlexDayNightParam &d = req.day_night_param;
        ParlexDayNightParam &stored = current.day_night;
        // Taken from the stored record, not from the request, so a client cannot switch on a lamp
        // the device does not have.
        const bool noInfrared = stored.get_ir_led_enable() == -1;
        if (!inList(d.get_mode(), stored.get_mode_choices()) ||
            !inList(d.get_day_to_night_hour(), stored.get_day_to_night_hour_choices()) ||
            !inList(d.get_day_to_night_minute(), stored.get_day_to_night_minute_choices()) ||
            !inList(d.get_night_to_day_hour(), stored.get_night_to_day_hour_choices()) ||
            !inList(d.get_night_to_day_minute(), stored.get_night_to_day_minute_choices()) ||
            !sensorInRange(d.get_delay(), stored.get_delay()) ||
            !sensorInRange(d.get_day_to_night_threshold(), stored.get_day_to_night_threshold()) ||
            !sensorInRange(d.get_night_to_day_threshold(), stored.get_night_to_day_threshold()))
            return false;
        // Without a lamp the infrared fields are ignored instead of refused. A client can
        // therefore send back the block as it read it, -1 included, and still change the other
        // fields.
        if (!noInfrared &&
            (!validEnable(d.get_ir_led_enable()) ||
             !inList(d.get_ir_led_mode(), stored.get_ir_led_mode_choices()) ||
             !sensorInRange(d.get_ir_strength(), stored.get_ir_strength())))
            return false;
        stored.set_mode(d.get_mode());
        stored.set_day_to_night_hour(d.get_day_to_night_hour());
        stored.set_day_to_night_minute(d.get_day_to_night_minute());
        stored.set_night_to_day_hour(d.get_night_to_day_hour());
        stored.set_night_to_day_minute(d.get_night_to_day_minute());
        stored.set_delay(valueOf(d.get_delay(), stored.get_delay()));
        stored.set_day_to_night_threshold(
                valueOf(d.get_day_to_night_threshold(), stored.get_day_to_night_threshold()));
        stored.set_night_to_day_threshold(
                valueOf(d.get_night_to_day_threshold(), stored.get_night_to_day_threshold()));
        // Skipping these setters keeps the -1 in place; overwriting it would make the lamp look
        // present to the next request.
        if (!noInfrared) {
            stored.set_ir_led_enable(d.get_ir_led_enable());
            stored.set_ir_led_mode(d.get_ir_led_mode());
            stored.set_ir_strength(valueOf(d.get_ir_strength(), stored.get_ir_strength()));
        }
        return true;
    }
    case 5: {
        const ParlexEnhanceImageParam &e = req.enhance_image_param;
        ParlexEnhanceImageParam &stored = current.image_enhance;
        auto flag = [](int v) { return v == 0 || v == 1; };
        // Besides the single checks, HLC and BLC exclude each other: with both at 1 the whole
        // block is refused and neither is stored. The levels must be in range even for functions
        // that are switched off.
        if (!flag(e.get_wdr_enable()) || !flag(e.get_hlc_enable()) || !flag(e.get_blc_enable()) ||
            !flag(e.get_defog_enable()) || !flag(e.get_anti_shake_enable()) ||
            (e.get_hlc_enable() == 1 && e.get_blc_enable() == 1) ||
            !sensorInRange(e.get_wdr_level(), stored.get_wdr_level()) ||
            !sensorInRange(e.get_hlc_level(), stored.get_hlc_level()) ||
            !sensorInRange(e.get_blc_level(), stored.get_blc_level()) ||
            !sensorInRange(e.get_defog_level(), stored.get_defog_level()))
            return false;
        stored.set_wdr_enable(e.get_wdr_enable());
        stored.set_hlc_enable(e.get_hlc_enable());
        stored.set_blc_enable(e.get_blc_enable());
        stored.set_defog_enable(e.get_defog_enable());
        stored.set_anti_shake_enable(e.get_anti_shake_enable());
        stored.set_wdr_level(valueOf(e.get_wdr_level(), stored.get_wdr_level()));
        stored.set_hlc_level(valueOf(e.get_hlc_level(), stored.get_hlc_level()));
        stored.set_blc_level(valueOf(e.get_blc_level(), stored.get_blc_level()));
        stored.set_defog_level(valueOf(e.get_defog_level(), stored.get_defog_level()));
        return true;
    }
    case 6: {
        const ParlexExposureParam &x = req.exposure_param;
        ParlexExposureParam &stored = current.exposure;
        // Serves two fields: the requested maximum gain and the plain gain value are both held to
        // these bounds, 0 to 100 by default. The two are not compared with each other.
        const ParlexParamRange &gain = stored.get_maximum_gain();
        if (!inList(x.get_meter_mode(), stored.get_meter_mode_choices()) ||
            !inList(x.get_exposure_mode(), stored.get_exposure_mode_choices()) ||
            !inList(x.get_shutter(), stored.get_shutter_choices()) ||
            !inList(x.get_iris(), stored.get_iris_choices()) ||
            !sensorInRange(x.get_maximum_gain(), gain) || x.get_gain_value() < gain.get_min() ||
            x.get_gain_value() > gain.get_max() ||
            !sensorInRange(x.get_iris_speed(), stored.get_iris_speed()))
            return false;
        stored.set_meter_mode(x.get_meter_mode());
        stored.set_exposure_mode(x.get_exposure_mode());
        stored.set_shutter(x.get_shutter());
        stored.set_iris(x.get_iris());
        stored.set_gain_value(x.get_gain_value());
        // valueOf() copies the range before the setter runs, so it does no harm if gain refers to
        // the very field being set.
        stored.set_maximum_gain(valueOf(x.get_maximum_gain(), gain));
        stored.set_iris_speed(valueOf(x.get_iris_speed(), stored.get_iris_speed()));
        return true;
    }
    case 7: {
        const ParlexNoiseReductionParam &n = req.noise_reduction_param;
        ParlexNoiseReductionParam &stored = current.noise_reduction;
        // Modes and all four strengths are checked whatever the enable values say, so a request
        // that turns a filter off must still carry valid settings for it.
        if (!validEnable(n.get_f_2_d_enable()) || !validEnable(n.get_f_3_d_enable()) ||
            !inList(n.get_f_2_d_mode(), stored.get_f_2_d_mode_choices()) ||
            !inList(n.get_f_3_d_mode(), stored.get_f_3_d_mode_choices()) ||
            !sensorInRange(n.get_f_2_d_maximum_strength(), stored.get_f_2_d_maximum_strength()) ||
            !sensorInRange(n.get_f_2_d_manual_strength(), stored.get_f_2_d_manual_strength()) ||
            !sensorInRange(n.get_f_3_d_maximum_strength(), stored.get_f_3_d_maximum_strength()) ||
            !sensorInRange(n.get_f_3_d_manual_strength(), stored.get_f_3_d_manual_strength()))
            return false;
        stored.set_f_2_d_enable(n.get_f_2_d_enable());
        stored.set_f_3_d_enable(n.get_f_3_d_enable());
        stored.set_f_2_d_mode(n.get_f_2_d_mode());
        stored.set_f_3_d_mode(n.get_f_3_d_mode());
        stored.set_f_2_d_maximum_strength(
                valueOf(n.get_f_2_d_maximum_strength(), stored.get_f_2_d_maximum_strength()));
        stored.set_f_2_d_manual_strength(
                valueOf(n.get_f_2_d_manual_strength(), stored.get_f_2_d_manual_strength()));
        stored.set_f_3_d_maximum_strength(
                valueOf(n.get_f_3_d_maximum_strength(), stored.get_f_3_d_maximum_strength()));
        stored.set_f_3_d_manual_strength(
                valueOf(n.get_f_3_d_manual_strength(), stored.get_f_3_d_manual_strength()));
        return true;
    }
    case 8: {
        const ParlexWhiteBalanceParam &w = req.white_balance_param;
        ParlexWhiteBalanceParam &stored = current.white_balance;
        // The gains are checked and stored in every mode. A request that wants to change the mode
        // alone has to repeat gains within range.
        if (!inList(w.get_mode(), stored.get_mode_choices()) ||
            !sensorInRange(w.get_red_gain(), stored.get_red_gain()) ||
            !sensorInRange(w.get_blue_gain(), stored.get_blue_gain()))
            return false;
        stored.set_mode(w.get_mode());
        stored.set_red_gain(valueOf(w.get_red_gain(), stored.get_red_gain()));
        stored.set_blue_gain(valueOf(w.get_blue_gain(), stored.get_blue_gain()));
        return true;
    }
    case 10: {
        const ParlexNodeColorModeParam &c = req.node_color_mode_param;
        ParlexNodeColorModeParam &stored = current.node_colour_mode;
        // The palette list is filled for thermal devices with 0 to 16. setSensorParam() has
        // already turned away records whose palette is -1.
        if (!inList(c.get_palette(), stored.get_palette_choices()) ||
            (c.get_temperature_strip() != 1 && c.get_temperature_strip() != 2))
            return false;
        stored.set_palette(c.get_palette());
        stored.set_temperature_strip(c.get_temperature_strip());
        return true;
    }
    case 11: {
        const ParlexFFCControlParam &f = req.ffc_control_param;
        ParlexFFCControlParam &stored = current.ffc_control;
        // Allows -1 or a number from 1 to 8. The two operations are checked but not copied into
        // the record.
        auto operation = [](int v) { return v == -1 || (v >= 1 && v <= 8); };
        if (!inList(f.get_control_mode(), stored.get_control_mode_choices()) ||
            !sensorInRange(f.get_interval_time(), stored.get_interval_time()) ||
            !sensorInRange(f.get_interval_temperature(), stored.get_interval_temperature()) ||
            !operation(f.get_shutter_correction_operation()) ||
            !operation(f.get_background_correction_operation()))
            return false;
        stored.set_control_mode(f.get_control_mode());
        stored.set_interval_time(valueOf(f.get_interval_time(), stored.get_interval_time()));
        stored.set_interval_temperature(
                valueOf(f.get_interval_temperature(), stored.get_interval_temperature()));
        // A correction is an action, not a setting: the record keeps offering both.
        return true;
    }
    default:
        // Kind 9 ends here: setSensorParam() treats it as a block kind, but no case handles it, so
        // it is answered as an invalid parameter.
        return false;
    }
}

void SensorParamHandlers::install(PlatformServer &server)
{
    using namespace sensor_param_handlers;
    // The handlers take a typed request and a camera target, which does not fit the table's
    // function type; CameraParamCall::serve wraps each one into a function that does. The strings
    // are the keys requests are routed by, so they must match the request class names exactly.
    RouteTable::install(
            server,
            {{"ParlexGetSensorParamRequestMessage", &CameraParamCall::serve<getSensorParam>},
             {"ParlexSetSensorParamRequestMessage", &CameraParamCall::serve<setSensorParam>},
             {"ParlexRestoreSensorParamRequestMessage",
              &CameraParamCall::serve<restoreSensorParam>}});
}

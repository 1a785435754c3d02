/*
 * Supplies fixed input for tests of the image page and records what the page tries to send.
 * sensorReply() fills one complete reply, using range() for values with limits and series() for
 * lists of choices, and a test can hand it to the page with applySensorParam(). A
 * CapturingSensorPage then stores each request that reaches sendSetRequest() in call order and
 * answers it according to refuse, so the page's reactions to success and failure can be checked
 * without a camera.
 */
#pragma once
// A sensor reply with every group, and an image page whose set requests are captured instead
// of sent.

#include "pages/devconfig/image/SensorParamSetWin.h"

#include <QStringList>
#include <QVector>

namespace sensortest {

// The value comes before its limits, and nothing checks that it lies between them, so a test can
// also build a range whose value is outside.
inline ParlexParamRange range(int value, int minimum, int maximum)
{
    ParlexParamRange r;
    r.set_value(value);
    r.set_min(minimum);
    r.set_max(maximum);
    return r;
}

// The last value is included when the step lands on it: series(0, 50, 10) gives the six values 0,
// 10, 20, 30, 40 and 50. If first is above last the list is empty. The step has to be positive for
// the loop to end.
inline std::vector<int> series(int first, int last, int step = 1)
{
    std::vector<int> v;
    for (int i = first; i <= last; i += step)
        v.push_back(i);
    return v;
}

// A thermal camera in debug mode, scheme 1: every group present.
inline ParlexGetSensorParamResponseMessage sensorReply()
{
    ParlexGetSensorParamResponseMessage r;
    r.scheme_index = 1;
    r.sensor_mode = 0;
    ParlexTimeSegmentParam &t = r.time_segment;
    t.set_use(1);
    t.set_start_hour(7);
    t.set_start_minute(30);
    t.set_end_hour(24);
    t.set_end_minute(15);
    ParlexImageParam &i = r.image;
    // The four image values all differ (40, 45, 50 and 55), so a control wired to the wrong field
    // shows up in a comparison.
    i.set_brightness_value(40);
    i.set_brightness_minimum(0);
    i.set_brightness_maximum(100);
    i.set_fourth_value(45);
    i.set_fourth_minimum(0);
    i.set_fourth_maximum(100);
    i.set_saturation_value(50);
    i.set_saturation_minimum(0);
    i.set_saturation_maximum(100);
    i.set_contrast_value(55);
    i.set_contrast_minimum(0);
    i.set_contrast_maximum(100);
    ParlexSceneParam &s = r.scene;
    s.set_scene(1);
    s.set_scene_choices({0, 1});
    s.set_mirror(2);
    s.set_mirror_choices({0, 1, 2, 3});
    s.set_aisle_mode(2);
    ParlexDayNightParam &d = r.day_night;
    d.set_mode(0);
    d.set_mode_choices({0, 1, 2, 3});
    d.set_day_to_night_hour(18);
    d.set_day_to_night_hour_choices(series(0, 23));
    d.set_day_to_night_minute(30);
    // Minutes are offered in tens, so the current minutes 30 and 0 have to be found in the list at
    // indexes 3 and 0.
    d.set_day_to_night_minute_choices(series(0, 50, 10));
    d.set_night_to_day_hour(6);
    d.set_night_to_day_hour_choices(series(0, 23));
    d.set_night_to_day_minute(0);
    d.set_night_to_day_minute_choices(series(0, 50, 10));
    d.set_delay(range(5, 0, 30));
    d.set_day_to_night_threshold(range(60, 0, 100));
    d.set_night_to_day_threshold(range(40, 0, 100));
    d.set_ir_led_enable(2);
    d.set_ir_led_mode(2);
    d.set_ir_led_mode_choices({1, 2});
    d.set_ir_strength(range(50, 0, 100));
    ParlexEnhanceImageParam &e = r.image_enhance;
    e.set_wdr_enable(1);
    e.set_wdr_level(range(30, 0, 100));
    e.set_hlc_enable(0);
    e.set_hlc_level(range(20, 0, 100));
    e.set_blc_enable(0);
    e.set_blc_level(range(10, 0, 100));
    e.set_anti_shake_enable(0);
    e.set_defog_enable(0);
    e.set_defog_level(range(5, 0, 100));
    ParlexExposureParam &x = r.exposure;
    // Mode 4 is the third choice, so its index in the list is 2. A control that used the value as
    // an index would select nothing.
    x.set_meter_mode(4);
    x.set_meter_mode_choices({0, 1, 4});
    x.set_exposure_mode(0);
    x.set_exposure_mode_choices({0, 1, 2});
    x.set_shutter(8);
    x.set_shutter_choices(series(0, 25));
    x.set_maximum_gain(range(60, 0, 100));
    x.set_gain_value(60);
    x.set_iris(1);
    x.set_iris_choices({0, 1});
    x.set_iris_speed(range(50, 0, 100));
    ParlexNoiseReductionParam &n = r.noise_reduction;
    n.set_f_2_d_enable(2);
    n.set_f_2_d_mode(1);
    n.set_f_2_d_mode_choices({1, 2});
    n.set_f_2_d_maximum_strength(range(50, 0, 100));
    n.set_f_2_d_manual_strength(range(30, 0, 100));
    n.set_f_3_d_enable(0);
    n.set_f_3_d_mode(2);
    n.set_f_3_d_mode_choices({1, 2});
    n.set_f_3_d_maximum_strength(range(50, 0, 100));
    n.set_f_3_d_manual_strength(range(30, 0, 100));
    ParlexWhiteBalanceParam &w = r.white_balance;
    // Mode 9 sits at index 5 of the choices, again so that value and index cannot be confused.
    w.set_mode(9);
    w.set_mode_choices({0, 1, 2, 3, 4, 9});
    w.set_red_gain(range(50, 0, 100));
    w.set_blue_gain(range(50, 0, 100));
    ParlexNodeColorModeParam c;
    c.set_palette(3);
    c.set_palette_choices(series(0, 16));
    c.set_temperature_strip(1);
    // This group and the next are built in local objects and then assigned, so a setter called
    // after the assignment would not reach the reply. The groups above are edited in place through
    // references.
    r.node_colour_mode = c;
    ParlexFFCControlParam f;
    f.set_control_mode(1);
    f.set_control_mode_choices({0, 1});
    f.set_interval_time(range(5, 1, 60));
    f.set_interval_temperature(range(2, 1, 10));
    f.set_shutter_correction_operation(0);
    f.set_background_correction_operation(0);
    r.ffc_control = f;
    return r;
}

// The page with its requests kept; `refuse` makes every send fail.
class CapturingSensorPage : public SensorParamSetWin
{
public:
    // Holds refused requests too, in the order the page made them.
    QVector<ParlexSetSensorParamRequestMessage> sent;
    QStringList reported;
    bool refuse = false;

    // Gives the kinds in sending order with repeats kept, so a test can check both the sequence
    // and the number of requests.
    QVector<int> kinds() const
    {
        QVector<int> out;
        for (const ParlexSetSensorParamRequestMessage &r : sent)
            out.append(r.parameter_kind);
        return out;
    }

protected:
    bool sendSetRequest(ParlexSetSensorParamRequestMessage &request) override
    {
        // The request is stored before the answer is given, so a test with refuse set can still
        // look at what was attempted.
        sent.append(request);
        return !refuse;
    }
    void reportRefusedSet(const QString &text) override { reported.append(text); }
};

} // namespace sensortest

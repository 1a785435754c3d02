/*
 * Builds analysis rule records from a type and a seed. ruleOfType fills the part common to the
 * types and then appends entries to the one shape vector that belongs to the type, using pointXY,
 * square and section as small builders. The result depends on nothing but the arguments, so a test
 * can call it again with the same numbers to get the value it expects back.
 */
#pragma once
// Message records of the analysis tests: areas, lines and rules with every carried member
// set to a value of its own, so that a conversion that drops or swaps one shows.

#include "platform/parlex/generated/ParlexAnalysis.h"

#include <vector>

namespace analysis_test {

inline ST_MSGPointXY pointXY(float x, float y)
{
    ST_MSGPointXY p;
    p.x = x;
    p.y = y;
    return p;
}

// Corners in order around the outline, starting at (x, y); the first corner is not repeated at the
// end.
inline std::vector<ST_MSGPointXY> square(float x, float y, float side)
{
    return {pointXY(x, y), pointXY(x + side, y), pointXY(x + side, y + side), pointXY(x, y + side)};
}

// The times are "hour-minute" texts stored as given, so a test can also pass ones that do not
// parse.
inline DefenceTimeSection section(int day, const char *begin, const char *end)
{
    DefenceTimeSection s;
    s.set_day(day);
    s.set_begin(begin);
    s.set_end(end);
    return s;
}

// A rule of the type (0 to 7) whose numbers all derive from `seed`, with `entries` entries.
inline ST_MSGAnalysisRule ruleOfType(int type, int seed, int entries = 1)
{
    ST_MSGAnalysisRule r;
    // Odd seeds switch the upload on and even ones off, so rules of seeds 3 and 4 differ here.
    r.upload_info = seed % 2 == 1;
    r.common.value1 = seed + 1;
    r.common.value2 = seed + 2;
    r.common.text = "carried " + std::to_string(seed);
    r.common.enable = true;
    r.common.value3 = seed + 3;
    r.common.option = true;
    r.common.defence_time = {section(1, "08-30", "17-45"), section(3, "00-00", "24-00")};
    ST_MSGRuleIntPair pair;
    pair.value1 = seed + 4;
    pair.value2 = seed + 5;
    r.common.list1 = {pair};
    ST_MSGRuleListItem5 five;
    five.values = {seed, seed + 1, seed + 2, seed + 3, seed + 4};
    five.text = "five";
    r.common.list2 = {five};
    ST_MSGRuleListItem6 six;
    six.values = {1, 2, 3, 4, 5, seed};
    six.text1 = "six-a";
    six.text2 = "six-b";
    r.common.list3 = {six};
    ST_MSGRuleListItem4 four;
    four.values = {seed, 9, 8, 7};
    four.text = "four";
    r.common.list4 = {four};
    for (int i = 0; i < entries; ++i) {
        // Keeps entries of one rule apart: seed 5 gives 50 for the first entry and 51 for the
        // second, so the first area_value1 is 51.
        const int v = seed * 10 + i;
        switch (type) {
        case 0: {
            ST_MSGPerimeterArea a;
            a.area_value1 = v + 1;
            a.limit_type = true;
            a.target_type = 2;
            a.area_value2 = v + 2;
            a.area_value3 = v + 3;
            a.area_value4 = v + 4;
            a.limit_size = true;
            a.min_size = 11;
            a.max_size = 99;
            a.points = square(10.f + i, 20.f, 12.5f);
            r.perimeter_areas.push_back(a);
            break;
        }
        case 1:
        case 2: {
            ST_MSGTripWireLine l;
            l.limit_type = true;
            l.target_type = 1;
            l.limit_size = true;
            l.min_size = 12;
            l.max_size = 98;
            // Types 1 and 2 share the line vector; this flag is set for type 1 alone.
            l.bidirectional = type == 1;
            l.crossing_time = 7;
            l.direction1 = 2;
            l.direction2 = 1;
            // Shifting the start by i makes the lines of one rule distinguishable.
            l.line1 = {10 + i, 20, 70, 20};
            l.line2 = {10, 60 + i, 70, 60};
            r.lines.push_back(l);
            break;
        }
        case 3:
        case 4: {
            ST_MSGLoiterArea a;
            a.limit_type = true;
            a.target_type = 1;
            a.limit_size = true;
            a.min_size = 5;
            a.max_size = 50;
            a.stay_time = v;
            a.path_judgment = true;
            a.limit_peoples = true;
            a.min_peoples = 2;
            a.max_peoples = 9;
            a.points = square(30.f, 30.f + i, 20.f);
            r.loiter_areas.push_back(a);
            break;
        }
        case 5:
        case 6: {
            ST_MSGObjLeftArea a;
            a.min_size = 6;
            a.max_size = 60;
            a.stay_time = v;
            a.points = square(40.f + i, 40.f, 10.f);
            r.obj_areas.push_back(a);
            break;
        }
        // Type 7 has no shapes and keeps the common part alone.
        default:
            break;
        }
    }
    return r;
}

} // namespace analysis_test

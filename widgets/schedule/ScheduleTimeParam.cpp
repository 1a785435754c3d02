#include "widgets/schedule/ScheduleTimeParam.h"

ScheduleTimeParam ScheduleTimeParam::fromCellKeys(const std::vector<int> &keys)
{
    ScheduleTimeParam segments;
    int runStart = -1;
    int previous = -1;
    auto closeRun = [&segments](int first, int last) {
        ScheduleTimeSegment segment;
        segment.day = first / CellsPerDay;
        segment.start = (first % CellsPerDay) * CellSeconds;
        segment.end = (last % CellsPerDay + 1) * CellSeconds;
        segments.append(segment);
    };
    for (int key : keys) {
        if (key < 0 || key >= CellCount)
            continue;
        if (runStart < 0) {
            runStart = key;
        } else if (key != previous + 1 || key % CellsPerDay == 0) {
            closeRun(runStart, previous);
            runStart = key;
        }
        previous = key;
    }
    if (runStart >= 0)
        closeRun(runStart, previous);
    return segments;
}

void ScheduleTimeParam::registerMetaType()
{
    static const bool done = [] {
        qRegisterMetaType<ScheduleTimeSegment>("ScheduleTimeSegment");
        qRegisterMetaType<ScheduleTimeParam>("ScheduleTimeParam");
        return true;
    }();
    Q_UNUSED(done)
}

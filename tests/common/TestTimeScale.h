#pragma once
// The factor of the time limits that are the point of a test (a time-out under test, a pace
// measured against the clock) and of the waits for a process to make progress: the
// environment's KT_TEST_TIME_SCALE, which CTest sets from the build's option of that name (1,
// higher in a sanitizer build, whose code runs several times slower); 1 when it is unset.
// A wait for a condition needs no factor: it ends when the condition holds.

#include <QtGlobal>

namespace test_time {

inline double scale()
{
    static const double factor = [] {
        bool ok = false;
        const double value = qEnvironmentVariable("KT_TEST_TIME_SCALE").toDouble(&ok);
        return ok && value >= 1 ? value : 1.0;
    }();
    return factor;
}

/// `ms` times the factor.
inline int scaledMs(int ms)
{
    return int(ms * scale());
}

} // namespace test_time

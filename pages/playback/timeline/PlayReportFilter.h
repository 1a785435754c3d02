#pragma once

#include <QtGlobal>

// Whether a reported play time belongs to a jump to `target` made `elapsedMs` ago: a player
// asked to play elsewhere goes on reporting the old place until the request has reached it,
// and those reports must not move the timeline (and every window with it) back there. Near
// means up to `Behind` seconds before the target or a little after it plus the time played
// since (the other way round when playing backwards).
struct PlayReportFilter
{
    static constexpr quint32 Behind = 45;
    static constexpr quint32 Ahead = 10;

    static bool nearTarget(quint32 report, quint32 target, qint64 elapsedMs, bool forward)
    {
        const quint64 played = quint64(qMax<qint64>(0, elapsedMs) / 1000) + 1;
        const quint64 r = report;
        const quint64 t = target;
        if (forward)
            return r + Behind >= t && r <= t + Ahead + played;
        return r + Ahead + played >= t && r <= t + Behind;
    }
};

#pragma once

#include <QString>
#include <QtGlobal>

// Wall-clock seconds of playback: an unsigned 32-bit count of seconds since 1970 taken from
// the local calendar date and clock time as if they were UTC. Differences of these values are
// meant to wrap at 32 bits, so they are computed in quint32 whatever `ulong` is.
class PlaybackTime
{
public:
    static const QString &textFormat(); ///< "yyyy-MM-dd HH:mm:ss"
    /// Parses a "yyyy-MM-dd HH:mm:ss" text; false (and `seconds` untouched) when it does not.
    static bool parse(const QString &text, quint32 &seconds);
    static QString format(quint32 seconds);
    /// The current local date and time in wall-clock seconds.
    static quint32 now();
};

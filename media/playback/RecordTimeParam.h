#pragma once

#include <QMetaType>
#include <QVector>

// One recording segment of a playback window in wall-clock seconds; a time t lies in it when
// begin <= t <= end.
struct RecordTimeParam
{
    ulong begin = 0;
    ulong end = 0;
};

Q_DECLARE_METATYPE(RecordTimeParam)

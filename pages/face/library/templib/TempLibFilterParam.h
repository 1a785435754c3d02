#pragma once

#include <QMetaType>
#include <QString>

#include <string>
#include <vector>

// The filter of the temporary library: the channels of the chosen devices (none: no device
// restriction), occurrences above `occurs`, and a snap-time range (both texts empty: any
// time). `devText` tells all, none and some devices apart: the translated "TK_SelectAll",
// the translated "TK_UNSelectAll", or another text.
struct TempLibFilterParam
{
    std::vector<std::string> channelUids;
    int occurs = 0;
    QString startTime;
    QString endTime;
    QString devText;
};

Q_DECLARE_METATYPE(TempLibFilterParam)

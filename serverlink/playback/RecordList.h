#pragma once

#include <array>
#include <QMetaType>
#include <QString>

// One recorded stretch a segment query found.
struct RecordList
{
    QString beginTime; ///< "yyyy-MM-dd HH:mm:ss"
    QString endTime; ///< "yyyy-MM-dd HH:mm:ss"
    QString channelUid;
    std::array<int, 4> values {{0, 0, 0, 0}}; ///< the four integers of the found record
};

Q_DECLARE_METATYPE(RecordList)

#pragma once

#include "serverlink/playback/RecordList.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>

// One segment query of the record search and its answer.
struct RecordInfoBySegment
{
    int streamId = 0; ///< passed to the platform unchanged
    int interval = 0; ///< passed to the platform unchanged
    QString beginTime; ///< "yyyy-MM-dd HH:mm:ss"
    QString endTime; ///< "yyyy-MM-dd HH:mm:ss"
    QString channelUid;
    QList<int> recordTypes;
    QList<int> alarmTypes;
    // Paging: the page asked for (sent as at least 1) and, after a query that found records,
    // the answer's figures.
    int pageNumber = 1;
    int pageCount = 0;
    int pageSize = 100;
    int totalCount = 0;
    QVector<RecordList> segments;
};

Q_DECLARE_METATYPE(RecordInfoBySegment)

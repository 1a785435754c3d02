#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// The record search's question for the days of a month that hold recordings of a channel.
// The answer reaches the receiver as an asynchronous reply event.
struct RecordDateQuery
{
    QList<int> recordTypes;
    QList<int> otherTypes; ///< kept for the record search; not sent
    QString channelUid;
    int year = 0;
    int month = 0;
    int thirdInteger = 1; ///< passed to the platform unchanged
    QPointer<QObject> receiver;
};

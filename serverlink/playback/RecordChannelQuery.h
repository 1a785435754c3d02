#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// The record search's question for the channels that hold recordings on a day.
struct RecordChannelQuery
{
    QString channelUid;
    QString day; ///< "yyyy-MM-dd"
    QPointer<QObject> receiver;
};

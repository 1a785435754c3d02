#pragma once
// The device status list's view of the user's channels: a user-channel query with query flag 1
// answers, besides the devices and channels of the page, each channel's recording state
// (1 while the channel's recording plan reaches the present moment, 0 otherwise and for a
// channel that is not online) and the end of its latest recording ("yyyy-MM-dd HH:mm:ss", empty
// when it has none in the kept days). Other queries are answered as before.

#include <QDateTime>
#include <QJsonObject>
#include <QString>

class PlatformServer;

class StatusHandlers
{
public:
    /// Installed after the handler of the user-channel query, which it extends.
    static void install(PlatformServer &server);

    /// Fills `channel_recordState` and `channel_latestRecordTime` of one channel record.
    static QJsonObject withRecordState(const QJsonObject &channel, const QDateTime &now);
};

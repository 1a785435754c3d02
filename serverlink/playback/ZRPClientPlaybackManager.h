#pragma once

#include "serverlink/CuZRPClientManager.h"
#include "serverlink/playback/RecordChannelQuery.h"
#include "serverlink/playback/RecordDateQuery.h"
#include "serverlink/playback/RecordInfoBySegment.h"

// Recording queries: the days of a month holding recordings of a channel (asynchronous, the
// answer goes to the query's receiver) and the recorded segments of a time span (synchronous
// on the calling thread: the record-query thread calls it).
class ZRPClientPlaybackManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    // Created once on first use, from whichever thread asks first.
    static ZRPClientPlaybackManager *instance();

    bool queryRecordDate(const RecordDateQuery &query);
    // The platform offers no request for the channels with recordings on a day: nothing is
    // sent and no answer comes. True when the query is complete.
    bool queryRecordChannelByDate(const RecordChannelQuery &query);
    // 0 on success, the SDK's code on a failed request, -1 when the channel or its device is
    // not cached.
    int queryRecordBySegment(RecordInfoBySegment &query);

private:
    explicit ZRPClientPlaybackManager(QObject *parent = nullptr);
    // Device id of the channel, looked up in the client's caches; false when either is missing.
    bool deviceOfChannel(const QString &channelUid, int &deviceId);
};

#include "serverlink/playback/ZRPClientPlaybackManager.h"

#include "platform/parlex/generated/ParlexMisc.h"
#include "platform/parlex/generated/ParlexPlayback.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

ZRPClientPlaybackManager *ZRPClientPlaybackManager::instance()
{
    // Function-local statics are initialised once even when threads race to the first call.
    static ZRPClientPlaybackManager *const s_instance = [] {
        auto *manager = new ZRPClientPlaybackManager();
        // Whichever thread asked first, the object lives on the GUI thread with the other
        // managers; the record-query thread only calls it.
        if (QCoreApplication::instance() &&
            manager->thread() != QCoreApplication::instance()->thread())
            manager->moveToThread(QCoreApplication::instance()->thread());
        return manager;
    }();
    return s_instance;
}

ZRPClientPlaybackManager::ZRPClientPlaybackManager(QObject *parent)
    : CuZRPClientManager(parent)
{
}

bool ZRPClientPlaybackManager::deviceOfChannel(const QString &channelUid, int &deviceId)
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelByUid(channelUid.toStdString());
    if (!channel) {
        qWarning() << "The value of getChannelByUid is NULL";
        return false;
    }
    const ParlexDevice *device = client->getDevicesById(channel->get_device_id());
    if (!device) {
        qWarning() << "The value of getDevicesByUid is NULL";
        return false;
    }
    deviceId = device->get_id();
    return true;
}

bool ZRPClientPlaybackManager::queryRecordDate(const RecordDateQuery &query)
{
    int deviceId = 0;
    if (!deviceOfChannel(query.channelUid, deviceId))
        return false;
    ParlexQueryRecordDateRequestMessage request;
    request.device_id = deviceId;
    request.setChannelUID(query.channelUid.toStdString());
    request.year = query.year;
    request.month = query.month;
    request.third_integer = query.thirdInteger;
    request.setListRecordType(std::vector<int>(query.recordTypes.begin(), query.recordTypes.end()));
    sendAsyncMessage(request, query.receiver.data(), 0);
    return true;
}

bool ZRPClientPlaybackManager::queryRecordChannelByDate(const RecordChannelQuery &query)
{
    return !query.channelUid.isEmpty() && !query.day.isEmpty() && query.receiver;
}

int ZRPClientPlaybackManager::queryRecordBySegment(RecordInfoBySegment &query)
{
    int deviceId = 0;
    if (!deviceOfChannel(query.channelUid, deviceId))
        return -1;
    ParlexRecord criteria;
    criteria.setChannelUID(query.channelUid.toStdString());
    criteria.set_first_integer(query.streamId);
    criteria.set_device_id(deviceId);
    criteria.set_second_integer(query.interval);
    criteria.setBeginTime(query.beginTime.toStdString());
    criteria.setEndTime(query.endTime.toStdString());
    criteria.setListRecordType(
            std::vector<int>(query.recordTypes.begin(), query.recordTypes.end()));
    criteria.setListAlarmType(std::vector<int>(query.alarmTypes.begin(), query.alarmTypes.end()));

    ParlexRecordQueryRequestMessage request;
    request.page_number = query.pageNumber < 1 ? 1 : query.pageNumber;
    request.page_size = query.pageSize;
    request.device_id = deviceId;
    request.stream_id = query.streamId;
    request.interval = query.interval;
    request.setRecord(criteria);

    ParlexRecordQueryResponseMessage response;
    const int rc =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    // The record-query thread gets the code as the result; only the manager's own thread
    // writes the last result code, which the GUI reads.
    if (QThread::currentThread() == thread())
        m_nLastErrorCode = rc;
    if (rc != 0) {
        qWarning() << "queryRecordBySegment error " << rc;
        return rc;
    }
    const std::vector<ParlexRecord> &records = response.get();
    if (records.empty()) {
        query.segments.clear();
        return 0;
    }
    QVector<RecordList> segments;
    segments.reserve(int(records.size()));
    for (const ParlexRecord &record : records) {
        RecordList segment;
        segment.beginTime = QString::fromStdString(record.get_begin_time());
        segment.endTime = QString::fromStdString(record.get_end_time());
        segment.channelUid = QString::fromStdString(record.getChannelUID());
        const auto &values = record.get_four_integers();
        for (size_t i = 0; i < segment.values.size() && i < values.size(); ++i)
            segment.values[i] = values[i];
        segments.append(segment);
    }
    query.pageNumber = qMax(0, response.page_number);
    query.pageCount = qMax(0, response.page_count);
    query.pageSize = qMax(0, response.page_size);
    query.totalCount = qMax(0, response.total_count);
    query.segments = segments;
    return 0;
}

#include "moc_ZRPClientPlaybackManager.cpp"

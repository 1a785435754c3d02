// Notification intake (SDK thread: copy and queue) and the 200 ms drain on the GUI thread
// that turns queued messages into signals and cache updates.

#include "app/events/NestedEventLoop.h"
#include "serverlink/DeviceChangedNotify.h"
#include "serverlink/SnapPicAutoCleanObj.h"
#include "serverlink/ZrpClient.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QThread>

namespace {

template<typename T>
ParlexMessage *copyAs(const ParlexMessage *message)
{
    const T *typed = dynamic_cast<const T *>(message);
    return typed ? new T(*typed) : nullptr;
}

using Copier = ParlexMessage *(*)(const ParlexMessage *);

// Classes the client queues, with their copy.
const std::map<std::string, Copier> &queuedClasses()
{
    static const std::map<std::string, Copier> classes {
            {ParlexAlarmNotifyMessage::kClassName, &copyAs<ParlexAlarmNotifyMessage>},
            {ParlexDeviceOnlineNotifyMessage::kClassName, &copyAs<ParlexDeviceOnlineNotifyMessage>},
            {ParlexAddChannelNotifyMessage::kClassName, &copyAs<ParlexAddChannelNotifyMessage>},
            {ParlexDeviceChangedNotifyMessage::kClassName,
             &copyAs<ParlexDeviceChangedNotifyMessage>},
            {ParlexUserLogoutNotifyMessage::kClassName, &copyAs<ParlexUserLogoutNotifyMessage>},
            {ParlexCompareFaceNotifyWrapperMessage::kClassName,
             &copyAs<ParlexCompareFaceNotifyWrapperMessage>},
            {ParlexSearchSnapFaceNotifyMessage::kClassName,
             &copyAs<ParlexSearchSnapFaceNotifyMessage>},
            {ParlexBackupDatabaseNotifyMessage::kClassName,
             &copyAs<ParlexBackupDatabaseNotifyMessage>},
            {ParlexRestoreDatabaseNotifyMessage::kClassName,
             &copyAs<ParlexRestoreDatabaseNotifyMessage>},
            {ParlexDeviceUpdateNotifyMessage::kClassName, &copyAs<ParlexDeviceUpdateNotifyMessage>},
            {ParlexCompareNotifyWrapperMessage::kClassName,
             &copyAs<ParlexCompareNotifyWrapperMessage>},
            {ParlexProcessedOverTemperatureAlarmNotifyMessage::kClassName,
             &copyAs<ParlexProcessedOverTemperatureAlarmNotifyMessage>},
            {ParlexSearchNvrSnapFaceNotifyMessage::kClassName,
             &copyAs<ParlexSearchNvrSnapFaceNotifyMessage>},
            {ParlexNvrArchivesUploadingNotifyMessage::kClassName,
             &copyAs<ParlexNvrArchivesUploadingNotifyMessage>},
            {ParlexQueryCategoricalPropertyFaceNotifyMessage::kClassName,
             &copyAs<ParlexQueryCategoricalPropertyFaceNotifyMessage>},
            {ParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage::kClassName,
             &copyAs<ParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage>},
            {ParlexUserOperationInfoNotifyMessage::kClassName,
             &copyAs<ParlexUserOperationInfoNotifyMessage>},
            {ParlexSyncGuardianStateNotifyMessage::kClassName,
             &copyAs<ParlexSyncGuardianStateNotifyMessage>},
    };
    return classes;
}

QString messageText(const ParlexMessage *message)
{
    std::string text;
    message->toString(text);
    return QString::fromStdString(text);
}

template<typename T>
QList<T> toQList(const std::vector<T> &v)
{
    return QList<T>(v.begin(), v.end());
}

} // namespace

void ZrpClient::doRecvAlarm(ParlexMessage *message)
{
    if (!message)
        return;
    const std::string name = message->getClassName();
    if (name == ParlexSnapFaceNotifyMessage::kClassName) {
        // Known and not used by the client.
    } else {
        const auto it = queuedClasses().find(name);
        if (it == queuedClasses().end()) {
            qCritical() << "unkonw notify message type!" << name.c_str();
        } else {
            ParlexMessage *copy = it->second(message);
            if (!copy) {
                qCritical() << "unkonw notify message type!" << name.c_str();
            } else {
                if (auto *alarm = dynamic_cast<ParlexAlarmNotifyMessage *>(copy)) {
                    const ParlexAlarmInfo &info = alarm->parlex_alarm_info;
                    qDebug() << "ZrpClient::doRecvAlarm alaram typecode:"
                             << info.get_alarm_type_code() << "uid" << info.get_uid().c_str()
                             << "alarmid:" << info.get_alarm_id();
                } else if (name == ParlexUserLogoutNotifyMessage::kClassName) {
                    qDebug() << "ParlexUserLogoutNotifyMessage recved";
                } else if (auto *compare =
                                   dynamic_cast<ParlexCompareNotifyWrapperMessage *>(copy)) {
                    if (!compare->result_list.empty())
                        qInfo() << "ParlexCompareNotifyWrapperMessage "
                                << "url: " << compare->result_list.front().picture_url.c_str();
                }
                QMutexLocker lock(&m_mutexMessages);
                m_objMessageList.append(copy);
            }
        }
    }
    int size = 0;
    {
        QMutexLocker lock(&m_mutexMessages);
        size = m_objMessageList.size();
    }
    qInfo() << "ZrpClient::doRecvAlarm() m_objMessageList:" << size;
}

int ZrpClient::queuedMessageCount() const
{
    QMutexLocker lock(&m_mutexMessages);
    return m_objMessageList.size();
}

void ZrpClient::processAlarm()
{
    // The event loop runs inside the drain; a timer tick that comes in there must not
    // start a second drain over the same retry map.
    if (m_bDraining)
        return;
    m_bDraining = true;

    int k = 0;
    for (;;) {
        ParlexMessage *message = nullptr;
        {
            QMutexLocker lock(&m_mutexMessages);
            if (m_objMessageList.isEmpty())
                break;
            message = m_objMessageList.takeFirst();
            qDebug() << "ZrpClient::takeMessageToProcess() m_objMessageList:"
                     << m_objMessageList.size();
        }
        if (doProcessAlarm(message))
            delete message;
        else
            m_mapRetry.insert(message, 20);
        if (k % 5 == 0)
            NestedEventLoop::processEvents();
        ++k;
    }

    const QList<ParlexMessage *> retries = m_mapRetry.keys();
    for (ParlexMessage *message : retries) {
        const int left = m_mapRetry.value(message);
        qDebug() << "processAlarm retry " << left << " " << messageText(message);
        if (doProcessAlarm(message)) {
            m_mapRetry.remove(message);
            delete message;
        } else if (left - 1 > 0) {
            m_mapRetry.insert(message, left - 1);
        } else {
            qCritical() << "processAlarm failed! "
                        << " " << messageText(message);
            m_mapRetry.remove(message);
            delete message;
        }
    }

    cleanSnapshotsIfDue();
    m_bDraining = false;
}

void ZrpClient::cleanSnapshotsIfDue()
{
    const QDateTime now = QDateTime::currentDateTime();
    if (now < m_lastCleanTime.addSecs(3600))
        return;
    m_lastCleanTime = now;
    if (m_pCleanThread->isRunning())
        return;
    m_pCleanWorker->setCleanParams(SnapPicAutoCleanObj::defaultFolder(), 1);
    m_pCleanThread->start();
}

bool ZrpClient::doProcessAlarm(ParlexMessage *message)
{
    if (!message)
        return true;
    const std::string name = message->getClassName();
    if (name == ParlexAlarmNotifyMessage::kClassName) {
        qDebug() << "ZrpClient::doProcessAlarm() start processAlarmMessage()";
        if (auto *m = dynamic_cast<ParlexAlarmNotifyMessage *>(message))
            emit signalAlarmNotifyReceived(m->parlex_alarm_info);
    } else if (name == ParlexDeviceOnlineNotifyMessage::kClassName) {
        qDebug() << "ZrpClient::doProcessAlarm() start processDeviceOnlineMessage()";
        return processDeviceOnlineMessage(dynamic_cast<ParlexDeviceOnlineNotifyMessage *>(message));
    } else if (name == ParlexAddChannelNotifyMessage::kClassName) {
        qDebug() << "ZrpClient::doProcessAlarm() start processAddChannelNotifyMessage()";
        processAddChannelNotifyMessage(dynamic_cast<ParlexAddChannelNotifyMessage *>(message));
    } else if (name == ParlexDeviceChangedNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexDeviceChangedNotifyMessage *>(message))
            DeviceChangedNotify::apply(*this, *m);
    } else if (name == ParlexUserLogoutNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexUserLogoutNotifyMessage *>(message))
            emit signalLogoutNotifyReceived(m->reason);
    } else if (name == ParlexCompareFaceNotifyWrapperMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexCompareFaceNotifyWrapperMessage *>(message))
            emit signalCompareFaceNotifyReceived(m->list_of_parlex_compare_face_notify_message);
    } else if (name == ParlexSearchSnapFaceNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexSearchSnapFaceNotifyMessage *>(message))
            emit signalSearchSnapFaceNotifyReceived(m->result_list, m->total, m->end_flag);
    } else if (name == ParlexBackupDatabaseNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexBackupDatabaseNotifyMessage *>(message))
            emit signalBackupDatabaseNotifyReceived(m->progress);
    } else if (name == ParlexRestoreDatabaseNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexRestoreDatabaseNotifyMessage *>(message))
            emit signalRestoreDatabaseNotifyReceived(m->progress);
    } else if (name == ParlexDeviceUpdateNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexDeviceUpdateNotifyMessage *>(message))
            emit signalDeviceUpgradeNotifyReceived(m->progress_list);
    } else if (name == ParlexCompareNotifyWrapperMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexCompareNotifyWrapperMessage *>(message)) {
            if (m->type_field == 2)
                emit signalEntranceGuardCompareNotifyReceived(m->result_list);
            else
                emit signalCompareNotifyReceived(m->result_list);
        }
    } else if (name == ParlexProcessedOverTemperatureAlarmNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexProcessedOverTemperatureAlarmNotifyMessage *>(message))
            emit signalProcessOverTemperatureAlarm(toQList(m->list_of_integers));
    } else if (name == ParlexSearchNvrSnapFaceNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexSearchNvrSnapFaceNotifyMessage *>(message))
            emit signalAINVRSearchFaceNotifyReceived(m->result_list, m->total, m->end_flag);
    } else if (name == ParlexNvrArchivesUploadingNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexNvrArchivesUploadingNotifyMessage *>(message))
            emit signalNvrArchivesUploadingNotifyMessage(m->type, m->upload_list);
    } else if (name == ParlexQueryCategoricalPropertyFaceNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexQueryCategoricalPropertyFaceNotifyMessage *>(message)) {
            qDebug() << "TotalSize" << m->total << "RealSize" << m->records.size();
            emit signalQueryCategoricalPropertyFaceNotifyMessage(m->records, m->total, m->end_flag);
        }
    } else if (name ==
               ParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<
                    ParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage *>(message))
            emit signalParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(
                    m->statistics_record);
    } else if (name == ParlexUserOperationInfoNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexUserOperationInfoNotifyMessage *>(message))
            emit signalUserOperateNotifyMessage(m->operation_record);
    } else if (name == ParlexSyncGuardianStateNotifyMessage::kClassName) {
        if (auto *m = dynamic_cast<ParlexSyncGuardianStateNotifyMessage *>(message))
            emit signalParlexSyncGuardianStateNotifyMessage(m->state_list, m->end_flag);
    } else {
        qCritical() << "unkonw notify message type!" << name.c_str();
    }
    return true;
}

bool ZrpClient::processDeviceOnlineMessage(ParlexDeviceOnlineNotifyMessage *message)
{
    if (!message)
        return false;
    bool result = true;
    for (const ParlexDeviceOnlineInfo &entry : message->get()) {
        qInfo() << "ZrpClient::processDeviceOnlineMessage: "
                << "uid: " << entry.uid.c_str() << "type: " << entry.kind
                << "state: " << entry.state;
        if (entry.kind == 0) {
            ParlexDevice *device = getDevicesById(entry.id);
            if (!device)
                device = getDevicesByUid(entry.uid);
            if (!device) {
                qCritical() << "ZrpClient::processDeviceOnlineMessage failed! unknow device uid 1 "
                            << entry.uid.c_str();
                result = false;
                continue;
            }
            if (!entry.uid.empty() && entry.uid != device->get_device_uid()) {
                device->set_device_uid(entry.uid);
                if (isIPCDeviceType(device->get_device_type_id()))
                    updateIPCChannelUid(device->get_id(), QString::fromStdString(entry.uid));
            }
            changeDeviceState(device, entry.state);
        } else if (entry.kind == 1) {
            ParlexChannel *channel = getChannelById(entry.id);
            if (channel) {
                if (entry.state == 1 && entry.channel_type != 0)
                    channel->set_channel_type_id(entry.channel_type);
            } else {
                channel = getChannelByUid(entry.uid);
                if (!channel) {
                    qCritical() << "doProcessAlarm failed! unknow channel uid "
                                << entry.uid.c_str();
                    result = false;
                    continue;
                }
            }
            const bool deviceKnown = getDevicesById(channel->get_device_id()) != nullptr;
            if (!deviceKnown)
                qCritical() << "ZrpClient::processDeviceOnlineMessage failed! unknow device 2  "
                            << entry.uid.c_str();
            changeChannelState(channel, entry.state);
            if (!deviceKnown) {
                qCritical() << "ZrpClient::processDeviceOnlineMessage failed! unknow device uid 3 "
                            << entry.uid.c_str();
                result = false;
            }
        } else {
            qCritical() << "ZrpClient::processDeviceOnlineMessage failed! unknow device type "
                        << entry.kind;
            result = false;
        }
    }
    return result;
}

int ZrpClient::processAddChannelNotifyMessage(ParlexAddChannelNotifyMessage *message)
{
    if (!message)
        return 0;
    const ParlexDeviceChannelPrivilege &set = message->getDeviceChannelPrivilege();
    const std::vector<ParlexDevice> devices = set.GetDevice();
    if (devices.empty()) {
        qCritical() << " processAddChannelNotifyMessage device is null";
        return 0;
    }
    qInfo() << "ZrpClient::processAddChannelNotifyMessage devlist size:" << devices.size();
    for (const ParlexDevice &device : devices) {
        std::vector<ParlexChannel> channels;
        set.GetChannel(device.get_id(), channels);
        if (channels.empty()) {
            qCritical() << " processAddChannelNotifyMessage channel is null";
            continue;
        }
        ParlexDevice *cached = getDevicesById(device.get_id());
        if (!cached) {
            qCritical() << " processAddChannelNotifyMessage device not find in cache "
                        << device.get_id();
            continue;
        }
        if (cached->get_device_uid() != device.get_device_uid()) {
            ParlexDevice copy = *cached;
            copy.set_device_uid(device.get_device_uid());
            removeDevicesFromCurUser({cached->get_id()});
            qInfo() << "ZrpClient::processAddChannelNotifyMessage addDeviceToCurUser "
                       "listChannel size:"
                    << channels.size();
            addDeviceToCurUser(copy, channels);
        } else {
            for (const ParlexChannel &channel : channels) {
                if (ParlexChannel *entry = getChannelById(channel.get_id())) {
                    entry->set_channel_name(channel.get_channel_name());
                    entry->set_channel_state(channel.get_channel_state());
                    entry->set_channel_type_id(channel.get_channel_type_id());
                }
            }
            privilegeSet().SetChannel(device.get_id(), channels);
        }
    }
    return static_cast<int>(devices.size());
}

#include "serverlink/alarms/ZrpClientAlarmManager.h"

#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexMisc.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>

ZrpClientAlarmManager::ZrpClientAlarmManager()
    : CuZRPClientManager(nullptr)
{
    // No use of ZrpClient here: the client creates this manager from its own constructor.
    qRegisterMetaType<ParlexAlarmMessage>("ParlexAlarmMessage");
}

ZrpClientAlarmManager *ZrpClientAlarmManager::instance()
{
    static ZrpClientAlarmManager *manager = new ZrpClientAlarmManager();
    return manager;
}

void ZrpClientAlarmManager::alarmInfoToAlarmMessage(const ParlexAlarmInfo &info,
                                                    ParlexAlarmMessage &message)
{
    message.set_id(info.get_alarm_id());
    message.set_uid(info.get_uid());
    message.set_device_type_code(info.get_device_type_code());
    message.set_rank_code(info.get_alarm_rank_code());
    message.set_alarm_type_code(info.get_alarm_type_code());
    message.set_alarm_time(info.get_alarm_time());
    message.set_device_name(info.get_device_name());
    message.set_channel_name(info.get_channel_name());
    message.set_presetid(info.get_preset_id());
    message.set_max_temperature(info.get_maximum_temperature());
    message.set_max_temperature_x(info.get_maximum_temperature_x());
    message.set_max_temperature_y(info.get_maximum_temperature_y());
    message.set_min_temperature(info.get_minimum_temperature());
    message.set_areaid(info.get_area_id());
    message.set_temperature_threshold(info.get_temperature_threshold());
    message.set_area_name(info.get_area_name());
}

void ZrpClientAlarmManager::slotAlarmNotifyReceived(ParlexAlarmInfo alarmInfo)
{
    ParlexAlarmMessage message;
    alarmInfoToAlarmMessage(alarmInfo, message);
    if (!ZrpClient::instance()->getAlarmTypeByCode(message.get_alarm_type_code())) {
        qCritical() << "ZrpClientAlarmManager::slotAlarmNotifyReceived unknown alaram typecode:"
                    << message.get_alarm_type_code();
        return;
    }
    // Only alarms of servers, devices and channels the user may see are listed.
    if (!ZrpClient::instance()->isAlarmValid(message)) {
        qDebug() << "ZrpClientAlarmManager::slotAlarmNotifyReceived no privilege alarmid:"
                 << message.get_id();
        return;
    }
    qDebug() << "ZrpClientAlarmManager::slotAlarmNotifyReceived alaram typecode:"
             << message.get_alarm_type_code() << "uid" << message.get_uid().c_str()
             << "alarmid:" << message.get_id();
    m_listRealAlarms.prepend(message);
    while (m_listRealAlarms.size() > MaxRealAlarms)
        m_listRealAlarms.removeLast();
    emit signalAlarmNotifyReceived(message, m_listRealAlarms.size());
}

bool ZrpClientAlarmManager::getParlexTypes(std::vector<ParlexAlarmType> &types)
{
    types.clear();
    ParlexGetParlexTypeRequestMessage request;
    ParlexGetParlexTypeResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        return false;
    types = response.alarm_types;
    return true;
}

bool ZrpClientAlarmManager::getAlarmMessages(int pageNumber, int pageSize,
                                             std::vector<ParlexAlarmMessage> &alarms,
                                             const QString &keyword, const QString &startTime,
                                             const QString &endTime,
                                             const std::vector<int> &alarmTypes, int condition,
                                             const std::vector<int> &alarmIds,
                                             const std::vector<std::string> &uids)
{
    ZrpClient *client = ZrpClient::instance();
    ParlexGetAlarmMessageRequestMessage request;
    request.user_id = int(client->getUserId());
    request.page_number = pageNumber;
    request.page_size = pageSize;
    request.condition = condition;
    request.setlistAlarmType(alarmTypes);
    request.setKeyword(keyword.toStdString());
    request.setStartTime(startTime.toStdString());
    request.setEndTime(endTime.toStdString());
    request.setIDList(alarmIds);
    if (!uids.empty())
        request.setlistUID(uids);
    ParlexGetAlarmMessageResponseMessage response;
    m_nLastErrorCode = ZRP_SendReqAndRecvResp(client->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        return false;
    alarms = response.alarm_list;
    m_pageInfo.pageNumber = response.page_number;
    m_pageInfo.pageCount = qMax(0, response.page_count);
    m_pageInfo.pageSize = response.page_size;
    m_pageInfo.totalCount = qMax(0, response.total_count);
    return true;
}

void ZrpClientAlarmManager::removeListed(const std::vector<int> &ids)
{
    for (int id : ids) {
        for (int i = 0; i < m_listRealAlarms.size(); ++i) {
            if (m_listRealAlarms.at(i).get_id() == id) {
                m_listRealAlarms.removeAt(i);
                break;
            }
        }
    }
    emit signalAlarmNotifyReceived(m_listRealAlarms.isEmpty() ? ParlexAlarmMessage()
                                                              : m_listRealAlarms.first(),
                                   m_listRealAlarms.size());
}

bool ZrpClientAlarmManager::updateAlarms(std::vector<ParlexAlarmMessage> &alarms)
{
    // The platform first: alarms it did not take stay in the list, as the operator still has
    // to process them.
    ParlexSetAlarmMessageRequestMessage request;
    request.setListAlarmMessage(alarms);
    ParlexSetAlarmMessageResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        return false;
    std::vector<int> ids;
    ids.reserve(alarms.size());
    for (const ParlexAlarmMessage &a : alarms)
        ids.push_back(a.get_id());
    removeListed(ids);
    return true;
}

void ZrpClientAlarmManager::removeOverTemperatureAlarms(
        std::vector<ParlexProcessOverTemperatureAlarm> alarms)
{
    std::vector<int> ids;
    ids.reserve(alarms.size());
    for (const ParlexProcessOverTemperatureAlarm &a : alarms)
        ids.push_back(a.get_alarm_id());
    removeListed(ids);
}

bool ZrpClientAlarmManager::listRealAlarms(int pageNumber, int pageSize,
                                           QList<ParlexAlarmMessage> &alarms)
{
    if (pageNumber < 1)
        pageNumber = 1;
    if (pageSize < 0)
        pageSize = 10;
    // A page of 0 rows holds nothing and counts no pages; read it as one row per page.
    if (pageSize == 0)
        pageSize = 1;
    m_pageInfo.pageNumber = pageNumber;
    m_pageInfo.pageSize = pageSize;
    m_pageInfo.totalCount = 0;
    const int count = m_listRealAlarms.size();
    const qint64 first = qint64(pageNumber - 1) * pageSize;
    if (count == 0 || first > count) {
        qCritical() << "ZrpClientAlarmManager::listRealAlarms listRealAlarms row num error!";
        m_pageInfo.pageCount = 1;
        return false;
    }
    const qint64 end = qMin(qint64(pageNumber) * pageSize, qint64(count));
    for (qint64 i = first; i < end; ++i)
        alarms.append(m_listRealAlarms.at(int(i)));
    m_pageInfo.pageCount = count / pageSize + (count % pageSize ? 1 : 0);
    return true;
}

#include "moc_ZrpClientAlarmManager.cpp"

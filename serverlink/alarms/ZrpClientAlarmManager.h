#pragma once

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "serverlink/CuZRPClientManager.h"

#include <string>
#include <vector>
#include <QList>
#include <QString>

// Alarms: the real-time list (alarms that arrived while the program runs, newest first, at
// most 500), the signal every page showing alarms listens to, paging through that list,
// searches of the alarms stored on the platform, the alarms an operator has processed, and
// the alarm types. GUI thread only. One instance, created on first use, never destroyed;
// the client connection object connects its alarm notifications to it when it is created.
class ZrpClientAlarmManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    // Alarms kept in the real-time list.
    static constexpr int MaxRealAlarms = 500;

    static ZrpClientAlarmManager *instance();

    // The platform's alarm record for an alarm notification.
    static void alarmInfoToAlarmMessage(const ParlexAlarmInfo &info, ParlexAlarmMessage &message);

    // The alarm types; the vector is emptied before asking.
    bool getParlexTypes(std::vector<ParlexAlarmType> &types);
    // One page of the stored alarms. A failure leaves the vector and the paging record as
    // they were.
    bool getAlarmMessages(int pageNumber, int pageSize, std::vector<ParlexAlarmMessage> &alarms,
                          const QString &keyword, const QString &startTime, const QString &endTime,
                          const std::vector<int> &alarmTypes, int condition,
                          const std::vector<int> &alarmIds, const std::vector<std::string> &uids);
    // Sends the alarms the operator processed; once the platform took them they leave the
    // real-time list and the signal tells the new head and count. A failure changes nothing.
    bool updateAlarms(std::vector<ParlexAlarmMessage> &alarms);
    // Appends one page of the real-time list (newest first); false for a page past its end.
    bool listRealAlarms(int pageNumber, int pageSize, QList<ParlexAlarmMessage> &alarms);
    int getRealAlarmCount() const { return m_listRealAlarms.size(); }
    // Over-temperature alarms the face-analysis manager has had processed leave the list.
    void removeOverTemperatureAlarms(std::vector<ParlexProcessOverTemperatureAlarm> alarms);

public slots:
    void slotAlarmNotifyReceived(ParlexAlarmInfo alarmInfo);

signals:
    void signalAlarmNotifyReceived(ParlexAlarmMessage alarmMessage, int messageCount);

private:
    ZrpClientAlarmManager();
    void removeListed(const std::vector<int> &ids);

    QList<ParlexAlarmMessage> m_listRealAlarms; // newest first
};

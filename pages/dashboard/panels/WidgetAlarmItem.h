#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexAlarms.h"

class QLabel;

// One row of the real-time alarm panel: time, channel, alarm type. A press reports its alarm.
class WidgetAlarmItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit WidgetAlarmItem(QWidget *parent = nullptr);

    void initForm() override;
    void setAlarmInfo(const QString &time, const QString &channel, const QString &type,
                      const ParlexAlarmMessage &alarm);
    ParlexAlarmMessage alarmMessage() const { return m_alarm; }

    QLabel *labelTime = nullptr;
    QLabel *labelDev = nullptr;
    QLabel *labelAlarmtype = nullptr;

signals:
    void sig_AlarmMessageClicked(ParlexAlarmMessage alarm);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    ParlexAlarmMessage m_alarm;
};

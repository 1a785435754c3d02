#pragma once

#include "pages/dashboard/panels/DashboardAlarmVideo.h"

#include <QPointer>

class FormAlarmVideoWidget;

// The real alarm video window: a FormAlarmVideoWidget in simple live mode, 300 x 200, on the
// video host, in the dashboard's colours.
class FormAlarmVideoAdapter : public DashboardAlarmVideo
{
public:
    FormAlarmVideoAdapter(QWidget *host, const QString &objectName);
    ~FormAlarmVideoAdapter() override;

    QWidget *widget() override;
    bool open(const QString &channelUid, const QString &alarmTime, const QString &title) override;
    void switchChannel(int channelId) override;
    void setTitle(const QString &title) override;
    void play() override;
    void close() override;

private:
    QPointer<FormAlarmVideoWidget> m_window;
};

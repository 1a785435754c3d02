#pragma once

#include <QString>

class QWidget;

// One small alarm video window of the real-time alarm panel: live play of an alarm camera in
// the alarm clip player's simple mode. The panel works through this face so that tests can
// put a stub in its place.
class DashboardAlarmVideo
{
public:
    virtual ~DashboardAlarmVideo() = default;
    /// The window itself (a child of the video host).
    virtual QWidget *widget() = 0;
    /// Opens live play of the channel; false when the channel is unknown (the window closes).
    virtual bool open(const QString &channelUid, const QString &alarmTime,
                      const QString &title) = 0;
    /// Switches an open window to another channel without reopening it.
    virtual void switchChannel(int channelId) = 0;
    virtual void setTitle(const QString &title) = 0;
    /// Resumes a paused video.
    virtual void play() = 0;
    /// Stops play and closes the window.
    virtual void close() = 0;
};

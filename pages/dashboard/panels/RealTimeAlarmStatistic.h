#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexAlarms.h"

#include <functional>
#include <memory>
#include <vector>

class DashboardAlarmVideo;
class DashboardHost;
class QLabel;
class QSpacerItem;
class QTimer;
class QVBoxLayout;
class WidgetAlarmItem;

// The latest alarms while the dashboard shows, newest on top (21 rows at most, reused from the
// oldest), and live video of up to three recent alarm cameras in three small windows left of
// the panel, on the host's container. Alarms collect as they come and turn into rows every
// 10 s; while the panel is hidden they wait (the newest 21) and become rows when it is shown.
class RealTimeAlarmStatistic : public BaseWidget
{
    Q_OBJECT
public:
    using VideoFactory = std::function<DashboardAlarmVideo *(QWidget *host, int index)>;

    /// Rows and alarms waiting for a refresh are at most this many.
    static constexpr int kMaxRows = 21;

    /// `videos` makes the three windows (the real alarm clip player when empty).
    RealTimeAlarmStatistic(QWidget *parent, DashboardHost *host, VideoFactory videos = {});
    ~RealTimeAlarmStatistic() override;

    void initForm() override;
    void retranslateTexts() override;
    void doBeforeClose() override;

    /// Ten-second tick (tests shorten or stop it).
    QTimer *refreshTimer() const { return m_timer; }
    const QList<WidgetAlarmItem *> &rows() const { return m_rows; }
    /// Rows top to bottom as laid out.
    QList<WidgetAlarmItem *> rowsShown() const;
    int pendingCount() const { return m_pendingCount; }
    const QList<ParlexAlarmMessage> &pending() const { return m_pending; }
    DashboardAlarmVideo *video(int index) const;
    bool hasVideo(int index) const { return m_hasVideo[index]; }

    struct VideoEntry
    {
        QString channelUid;
        int alarmType = 0;
        QString channelName;
        QString timeOfDay;
        int channelId = 0;
        QString alarmTypeName;
        QString alarmTime;
    };
    const QList<VideoEntry> &videoEntries() const { return m_entries; }

signals:
    /// A row was pressed (the overlay locates the camera on the map).
    void sig_AlarmMessageClicked(ParlexAlarmMessage alarm);

public slots:
    void slot_alarmNotifyReceived(ParlexAlarmMessage alarm, int count);
    void slotRefreshTimeOut();
    void slotToolWidgetDisplay(bool shown);
    void slotResizeWidget();
    void slotFullScreenStateChange(bool full);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initAlarmVideoWidgets();
    void placeVideos();
    void applyVisibility();
    void addAlarmItem(const ParlexAlarmMessage &alarm);
    void playAlarmVideos(int count);
    int hostHeight() const;

    DashboardHost *m_host = nullptr;
    VideoFactory m_videoFactory;
    QLabel *m_labelTitle = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<WidgetAlarmItem *> m_rows;
    QList<ParlexAlarmMessage> m_pending;
    int m_pendingCount = 0;
    QSpacerItem *m_spacer = nullptr;
    QTimer *m_timer = nullptr;
    std::unique_ptr<DashboardAlarmVideo> m_videos[3];
    bool m_hasVideo[3] = {false, false, false};
    bool m_toolWindowOpen = false;
    QString m_titles[3];
    QList<VideoEntry> m_entries;
    QList<QMetaObject::Connection> m_connections;
};

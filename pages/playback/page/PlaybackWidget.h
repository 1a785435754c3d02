#pragma once

#include "app/ui/BaseWidget.h"
#include "serverlink/playback/RecordChannelQuery.h"
#include "serverlink/playback/RecordDateQuery.h"
#include "serverlink/playback/RecordInfoBySegment.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <QVector>

#include <functional>

class FormDeviceWidget;
class FormGridWidget;
class FormPlaybackVideoWidget;
class FormRecordSearchWidget;
class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;

// The playback page (function id 2): the channel tree over the record calendar on the left,
// the playback grid with its control bar and timeline on the right. The page wires them to
// one another, marks on the calendar the days of the shown month that hold recordings of the
// checked channels (asynchronous record-day queries, answered by posted reply events) and
// opens the channels it is given in a parameter map.
class PlaybackWidget : public BaseWidget
{
    Q_OBJECT
public:
    static const int kFunctionId = 2;

    using RecordDateSender = std::function<bool(const RecordDateQuery &)>;
    using RecordChannelSender = std::function<bool(const RecordChannelQuery &)>;

    explicit PlaybackWidget(QWidget *parent = nullptr);
    ~PlaybackWidget() override;

    void initForm() override;
    void doAfterWidgetShow() override;
    void doBeforeClose() override;
    void processSpecialParam(const ParamMap &params) override;

    void applyParamMap(const ParamMap &params);
    void storeRecordDays(const QString &uid, const QStringList &days);
    void mergeRecordDays();
    void showRecordDays(const QStringList &days);
    void removeRecordDays(const QStringList &uids);

    FormDeviceWidget *deviceWidget() const { return m_pDeviceWidget; }
    FormRecordSearchWidget *recordSearchWidget() const { return m_pCalendar; }
    FormPlaybackVideoWidget *videoWidget() const { return m_pVideoWidget; }
    FormGridWidget *gridWidget() const { return m_pGridWidget; }
    QStackedWidget *stackedWidget() const { return m_pStackedWidget; }
    QVector<QString> trackedChannelUids() const { return m_vecChannelUid; }
    QStringList shownDays() const { return m_listShownDays; }
    int queryCount() const { return m_nQueryCount; }
    bool isShown() const { return m_bShown; }

    // Split mode of the grid for a number of channels to open.
    static int layoutModeOfChannelCount(int count);
    // Tree uid of a channel number of a record-channel reply ("UID_07", "UID_12"); empty for
    // numbers of 0 or less.
    static QString channelUidOfNumber(int number);
    // Both lists hold the same days, whatever their order.
    static bool sameDaySet(const QStringList &a, const QStringList &b);

    // Where the record queries go; tests put a fake in place of the playback request manager.
    static void setRecordDateSender(RecordDateSender sender);
    static void setRecordChannelSender(RecordChannelSender sender);

signals:
    void recordChannelList(QVector<QString> channelUids);
    void treeEnabled(bool enabled);
    void pause(bool alarm);
    void locateTime(ulong time);
    void download(QVector<RecordInfoBySegment> records);
    void lockscreen();
    void fullScreen();

public slots:
    void slot_addChannel(QVector<int> p_vecChannelId);
    void slot_queryRecordDays();
    void slot_refreshRecordDays(QVector<int> p_vecChannelId);
    void slot_clearAllChannel();
    void slot_queryVideoDevices();
    void slot_gridHandle();
    void slot_backToPlayback(int p_nWinId);
    void slot_checkedCountIsFull();
    void slot_queryError(QString p_strError, QString p_strChannelUid);
    void slot_fullScreen();

protected:
    bool event(QEvent *e) override;

private:
    void buildForm();
    void initConnections();
    void queryRecordDaysOf(const QVector<QString> &uids);
    // One query fewer outstanding; the tree is usable again once none is.
    void queryAnswered();
    void showError(const QString &text);

    QHBoxLayout *m_pLayout = nullptr;
    QWidget *m_pLeft = nullptr;
    QVBoxLayout *m_pLeftLayout = nullptr;
    FormDeviceWidget *m_pDeviceWidget = nullptr;
    FormRecordSearchWidget *m_pCalendar = nullptr;
    QStackedWidget *m_pStackedWidget = nullptr;
    FormPlaybackVideoWidget *m_pVideoWidget = nullptr;
    FormGridWidget *m_pGridWidget = nullptr;

    bool m_bShown = false;
    bool m_bConnected = false;
    ParamMap m_paramMap;
    QVector<QString> m_vecChannelUid;
    QMap<QString, QStringList> m_mapRecordDays;
    QStringList m_listShownDays;
    int m_nQueryCount = 0;
    QDate m_queryDate;
};

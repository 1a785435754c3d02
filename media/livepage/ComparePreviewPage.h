#pragma once

#include "media/livepage/LiveVideoPage.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "serverlink/ZrpClient.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>

class CompareDownloadIntake;

// A live comparison page: the comparisons the analysis servers make come in as notifications,
// the user's voice strategies (two defaults without any) decide whether strangers show, the
// display mode (1: each result also a slide of the strip over the grid's full screen; 2: the
// page's own full screen, which Escape ends) and the slide size, and greet the faces shown.
// Processed over-temperature alarms come in as ids.
class ComparePreviewPage : public LiveVideoPage
{
    Q_OBJECT
public:
    // Where greetings go and which day it is (tests replace both).
    using SpeechSink = std::function<void(const QString &text)>;
    using Today = std::function<QDate()>;

    explicit ComparePreviewPage(QWidget *parent = nullptr);

    // One notification of the platform as the page takes it.
    virtual void processCompareNotify(const ParlexCompareNotifyMessage &notify) = 0;

    // Strangers are shown without strategies, else when the first strategy shows them.
    bool showsStrangers() const;
    // The first strategy's display mode, 1 without strategies.
    int displayMode() const;
    // The first strategy's display mode and card size on the grid and the strip.
    void applyDisplayStrategy();

    void setSpeechSink(SpeechSink sink) { m_fnSpeech = std::move(sink); }
    void setToday(Today today) { m_fnToday = std::move(today); }
    void setStrategies(const QList<ST_MSGVoiceBroadcastStrategy> &list) { m_listStrategy = list; }
    const QList<ST_MSGVoiceBroadcastStrategy> &strategies() const { return m_listStrategy; }
    bool isFullScreen() const { return m_bFullScreen; }
    bool isModeChangePending() const { return m_bPendingModeChange; }

    // Whether a snapshot is an over-temperature alarm (a measured, too high temperature).
    static bool isOverTemperatureAlarm(const ParlexSnapTargetSource &source);

public slots:
    void slot_fullScreen();
    void slotCompareNotifyReceived(ParlexCompareNotifyMessageList compareNotifys);
    void slot_processOverTemperatureAlarm(QList<int> p_AlarmIdList);
    void slotFullScreenButtonClicked(bool fullscreen);
    void slotPreviewParmChanged();
    void slotSearch(QString url);

protected:
    // The page's main part, which the page's own full screen shows over the whole screen.
    void setMainWidget(QWidget *main) { m_pMain = main; }
    void loadStrategies();
    // The tree and the grid wired (the grid's full screen to the page's), the notifications
    // on, and the intake's trouble told as tips.
    void connectLiveParts(DeviceWidget *tree, CompareDownloadIntake *intake);
    // The notifications of comparisons and of processed alarms, on and off.
    void connectPlatform();
    void disconnectPlatform();
    // The strip laid over the page's screen, 50 pixels below its top and `bottomMargin`
    // above its bottom.
    void placeSlideStrip(int bottomMargin);
    // Says the greeting of the strategies for a face shown, if any.
    void sayGreeting(const QString &name, const QString &temp, int temperatureState,
                     const QString &time, int archiveGroupId);
    // The cards of processed alarms away.
    virtual void removeProcessedAlarms(const QVector<ParlexSnapTargetSource> &records) = 0;

private:
    QWidget *m_pMain = nullptr;
    QList<ST_MSGVoiceBroadcastStrategy> m_listStrategy;
    bool m_bFullScreen = false;
    bool m_bPendingModeChange = false;
    QRect m_objPageGeometry;
    SpeechSink m_fnSpeech;
    Today m_fnToday;
};

#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/thermal/SnapComparesMessage.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QVector>

#include <functional>
#include <vector>

class CompareWidget;
class DeviceWidget;
class FaceCompareIntake;
class FormVideoPlayer;
class PreviewResultQueue;
class PictureFlow;
class PreviewSlideStrip;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QToolBox;
class QVBoxLayout;
class SnapWidget;

// The live face-comparison page (function id 14): cameras chosen in a device tree play in a
// video grid; the comparisons the face-analysis servers make with the person libraries appear
// as comparison cards beside it, over-temperature snapshots in a strip under it, and, in
// display mode 1, as slides over the video. Registered persons and strangers are greeted by
// voice by the user's greeting rules; a user without rules gets two defaults.
class AIPreview : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 14;
    static constexpr int kMaxSlides = 5;

    // Where greetings go and which day it is (tests replace both).
    using SpeechSink = std::function<void(const QString &text)>;
    using Today = std::function<QDate()>;

    explicit AIPreview(QWidget *parent = nullptr);
    ~AIPreview() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    QVector<QPair<int, int>> getWindowChannels() override;
    int getSplitMode() override;
    void doBeforeClose() override;

    void processCompareNotify(const ParlexCompareNotifyMessage &notify);
    void processCompareResult(const SnapComparesMessage &result);
    // Queues a finished comparison; the cards go up one per turn of the event loop, so that a
    // burst of finished downloads never holds the interface.
    void showCompareResult(const SnapComparesMessage &result);
    // Puts up the cards and the slide of one finished comparison at once.
    void showCompareResultNow(const SnapComparesMessage &result);
    int waitingResults() const;
    void addSlideCard(const SnapComparesMessage &result);
    void initPictureFlow();
    void applyDisplayStrategy();
    // Strangers are shown without rules, else when the first rule shows them.
    bool showsStrangers() const;
    // The first rule's display mode, 1 without rules.
    int displayMode() const;

    void setSpeechSink(SpeechSink sink) { m_fnSpeech = std::move(sink); }
    void setToday(Today today) { m_fnToday = std::move(today); }
    void setStrategies(const QList<ST_MSGVoiceBroadcastStrategy> &list) { m_listStrategy = list; }
    const QList<ST_MSGVoiceBroadcastStrategy> &strategies() const { return m_listStrategy; }
    bool isReceiving() const { return m_bReceiving; }
    bool isFullScreen() const { return m_bFullScreen; }
    bool isModeChangePending() const { return m_bPendingModeChange; }
    FaceCompareIntake *intake() const { return m_pIntake; }
    CompareWidget *compareWidget() const { return m_ui.widgetCompare; }
    SnapWidget *snapWidget() const { return m_ui.widgetSnap; }
    FormVideoPlayer *videoPlayer() const { return m_ui.VideoPlayWidget; }
    DeviceWidget *deviceWidget() const { return m_ui.pageDevice; }
    QWidget *mainWidget() const { return m_ui.widgetMain; }
    QPushButton *configButton() const { return m_ui.pushButtonConfig; }
    QWidget *settingsDialog() const { return m_pSettings; }
    PictureFlow *pictureFlow() const;
    QTimer *clearTimer() const;

signals:
    void fullScreen();
    void changeStream(const int &streamId, const int &channelId, const bool &writeLog);
    void startPlay(const QVector<int> &channels, const bool &writeLog);
    void stopPlay(const QVector<int> &channels);
    void doubleClickedPlay(const int &channelId, const bool &writeLog);

public slots:
    void slotCompareNotifyReceived(ParlexCompareNotifyMessageList compareNotifys);
    void slot_processOverTemperatureAlarm(QList<int> p_AlarmIdList);
    void slot_FaceRecognitionSuccess(QString name, QString temp, int p_nTemperatureState,
                                     QString time, int p_nArchiveGroupID);
    void slot_showSlice();
    void slot_clearPictrueFlow();
    void on_pushButtonConfig_clicked();
    void slotPreviewParmChanged();
    void slotSearch(QString url);
    void on_toolBox_currentChanged(int index);
    void slot_controllRefresh(bool p_bFlag);
    void slotRefresh();
    void slotStopRefresh();
    void slot_changeStream(const int &p_nStreamId, const int &p_nChannelId);
    void slot_startPlay(const QVector<int> &p_vecChannelId);
    void slot_doubleClickedPlay(const int &p_nChannelId);
    void slot_fullScreen();
    void slotFullScreenButtonClicked(bool fullscreen);
    void slotSetFaceCompareParam() { }
    void slotGetFaceCompareParam() { }

protected:
    bool event(QEvent *event) override;

private:
    void setupForm();
    void makeConnections();
    void loadStrategies();
    void restoreSavedState();

    struct Ui
    {
        QHBoxLayout *horizontalLayout_3 = nullptr;
        QToolBox *toolBox = nullptr;
        DeviceWidget *pageDevice = nullptr;
        QWidget *widgetMain = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QVBoxLayout *verticalLayout = nullptr;
        FormVideoPlayer *VideoPlayWidget = nullptr;
        SnapWidget *widgetSnap = nullptr;
        QVBoxLayout *verticalLayout_2 = nullptr;
        QHBoxLayout *horizontalLayout_4 = nullptr;
        QLabel *labelCompare = nullptr;
        QPushButton *pushButtonConfig = nullptr;
        QFrame *line = nullptr;
        CompareWidget *widgetCompare = nullptr;
    };
    Ui m_ui;
    bool m_bReceiving = true;
    QList<ST_MSGVoiceBroadcastStrategy> m_listStrategy;
    PreviewSlideStrip *m_pStrip = nullptr;
    PreviewResultQueue *m_pWaiting = nullptr;
    bool m_bFullScreen = false;
    bool m_bPendingModeChange = false;
    QRect m_objPageGeometry;
    QWidget *m_pSettings = nullptr;
    FaceCompareIntake *m_pIntake = nullptr;
    SpeechSink m_fnSpeech;
    Today m_fnToday;
};

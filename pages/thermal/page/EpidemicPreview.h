#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/thermal/SnapComparesMessage.h"
#include "widgets/tree/Node.h"

#include <QList>
#include <QRect>
#include <QVector>

#include <vector>

class ArchivesGroupWidget;
class DeviceWidget;
class FormVideoPlayer;
class OverTempSnapWidget;
class PictureFlow;
class PreviewSlideStrip;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class SnapStatisticWidget;
class TempSnapWidget;
class ThermalCompareIntake;

// The temperature screening page (function id 46): live video of the temperature devices
// beside the comparisons those devices make with a body temperature. Every comparison
// becomes a card of the temperature list once its pictures are fetched; over-temperature
// alarms also go to the strip under the video, and in display mode 1 each result is painted
// into the card strip over the grid's full screen. The page counts today's snapshots of one
// chosen organization, speaks temperature prompts and removes the cards of processed alarms.
class EpidemicPreview : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 46;
    static constexpr int kMaxCards = 5;

    explicit EpidemicPreview(QWidget *parent = nullptr);
    ~EpidemicPreview() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    QVector<QPair<int, int>> getWindowChannels() override;
    int getSplitMode() override;
    void doBeforeClose() override;

    void applyPreviewParams();
    void loadOrganizations();
    void processCompareNotify(const ParlexCompareNotifyMessage &notify);
    void compareNotifyReceived(SnapComparesMessage result);
    void showCompareResult(const SnapComparesMessage &result);
    // Whether strangers are shown: no strategy, or the first shows them (2).
    bool showsStrangers() const;
    // The card strip: set up at the first show, one painted card per shown result.
    void initPictureFlow();
    void addCompareCard(const SnapComparesMessage &result);
    // The first strategy's display mode, 1 without strategies.
    int displayMode() const;

    // State for owners and tests.
    void setStrategies(const QList<ST_MSGVoiceBroadcastStrategy> &list) { m_listStrategy = list; }
    const QList<ST_MSGVoiceBroadcastStrategy> &strategies() const { return m_listStrategy; }
    bool isFullScreen() const { return m_bFullScreen; }
    bool isModeChangePending() const { return m_bPendingModeChange; }
    bool isSoundOn() const { return m_bSoundOn; }
    int currentOrgaId() const { return m_nCurrentOrgaId; }
    QWidget *mainWidget() const { return m_ui.widgetMain; }
    FormVideoPlayer *videoPlayer() const { return m_ui.VideoPlayWidget; }
    OverTempSnapWidget *overTempSnapWidget() const { return m_ui.widgetSnap; }
    TempSnapWidget *tempSnapWidget() const { return m_ui.widgetTempSnap; }
    SnapStatisticWidget *statisticWidget() const { return m_ui.widgetCircle; }
    DeviceWidget *deviceWidget() const { return m_ui.pageDevice; }
    ArchivesGroupWidget *orgaChooser() const { return m_pOrgaChooser; }
    QPushButton *orgaButton() const { return m_ui.pushButtonOrgaGroup; }
    QPushButton *soundButton() const { return m_ui.pushButtonSound; }
    QPushButton *configButton() const { return m_ui.pushButtonConfig; }
    ThermalCompareIntake *intake() const { return m_pIntake; }
    PictureFlow *pictureFlow() const;

signals:
    void changeStream(const int &streamId, const int &channelId, const bool &writeLog);
    void startPlay(const QVector<int> &channels, const bool &writeLog);
    void doubleClickedPlay(const int &channelId, const bool &writeLog);
    void fullScreen();

public slots:
    void slot_changeStream(const int &p_nStreamId, const int &p_nChannelId);
    void slot_startPlay(const QVector<int> &p_vecChannelId);
    void slot_doubleClickedPlay(const int &p_nChannelId);
    void slot_fullScreen();
    void slotFullScreenButtonClicked(bool fullscreen);
    void slotCompareNotifyReceived(ParlexCompareNotifyMessageList compareNotifys);
    void slot_processOverTemperatureAlarm(QList<int> p_AlarmIdList);
    void slot_showSlice();
    void slot_clearPictrueFlow();
    void slotSearch(QString url);
    void on_pushButtonConfig_clicked();
    void slotPreviewParmChanged();
    void on_pushButtonSound_clicked();
    void slot_handleTempVoice(QString name, QString temp, int p_nTemperatureState, QString time,
                              int p_nArchiveGroupID);
    void slot_openOrgaGroupWidget();
    void slot_NodeChange(Node node);
    void slot_changeOrga(ParlexOrga orga, ParlexOperatorType operatorType);

protected:
    bool event(QEvent *event) override;

private:
    void setupForm();
    void makeConnections();
    void loadStrategies();
    void restoreSavedState();
    void applySoundState();

    struct Ui
    {
        QWidget *widgetMain = nullptr;
        QWidget *widget = nullptr;
        QLabel *label_Division = nullptr;
        QLabel *labelDataStatistics = nullptr;
        QPushButton *pushButtonOrgaGroup = nullptr;
        QFrame *line_2 = nullptr;
        SnapStatisticWidget *widgetCircle = nullptr;
        QLabel *label_Division_2 = nullptr;
        QLabel *labelDeviceList = nullptr;
        QFrame *line_3 = nullptr;
        DeviceWidget *pageDevice = nullptr;
        QWidget *widgetPreview = nullptr;
        FormVideoPlayer *VideoPlayWidget = nullptr;
        OverTempSnapWidget *widgetSnap = nullptr;
        QLabel *label_Division_3 = nullptr;
        QLabel *labelMeasureTemp = nullptr;
        QPushButton *pushButtonSound = nullptr;
        QPushButton *pushButtonConfig = nullptr;
        QFrame *line = nullptr;
        TempSnapWidget *widgetTempSnap = nullptr;
    };
    Ui m_ui;
    QRect m_objPageGeometry;
    PreviewSlideStrip *m_pStrip = nullptr;
    QWidget *m_pSettings = nullptr;
    bool m_bFullScreen = false;
    bool m_bPendingModeChange = false;
    QList<ST_MSGVoiceBroadcastStrategy> m_listStrategy;
    bool m_bSoundOn = true;
    ArchivesGroupWidget *m_pOrgaChooser = nullptr;
    std::vector<Node> m_vecOrgaItems;
    int m_nCurrentOrgaId = -99999;
    ThermalCompareIntake *m_pIntake = nullptr;
};

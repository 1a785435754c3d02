#pragma once

#include "media/livepage/ComparePreviewPage.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "serverlink/thermal/SnapComparesMessage.h"
#include "widgets/tree/Node.h"

#include <vector>

class ArchivesGroupWidget;
class DeviceWidget;
class FormVideoPlayer;
class OverTempSnapWidget;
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
class EpidemicPreview : public ComparePreviewPage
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
    void doBeforeClose() override;

    void applyPreviewParams();
    void loadOrganizations();
    void processCompareNotify(const ParlexCompareNotifyMessage &notify) override;
    void compareNotifyReceived(SnapComparesMessage result);
    void showCompareResult(const SnapComparesMessage &result);
    // The card strip: set up at the first show, one painted card per shown result.
    void initPictureFlow();
    void addCompareCard(const SnapComparesMessage &result);

    // State for owners and tests.
    bool isSoundOn() const { return soundOn(); }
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

public slots:
    void on_pushButtonConfig_clicked();
    void on_pushButtonSound_clicked();
    void slot_handleTempVoice(QString name, QString temp, int p_nTemperatureState, QString time,
                              int p_nArchiveGroupID);
    void slot_openOrgaGroupWidget();
    void slot_NodeChange(Node node);
    void slot_changeOrga(ParlexOrga orga, ParlexOperatorType operatorType);

protected:
    void takeTransEvent(FileTransStateEvent *event) override;
    void removeProcessedAlarms(const QVector<ParlexSnapTargetSource> &records) override;

private:
    void setupForm();
    void makeConnections();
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
    PreviewSlideStrip *m_pStrip = nullptr;
    QWidget *m_pSettings = nullptr;
    ArchivesGroupWidget *m_pOrgaChooser = nullptr;
    std::vector<Node> m_vecOrgaItems;
    int m_nCurrentOrgaId = -99999;
    ThermalCompareIntake *m_pIntake = nullptr;
};

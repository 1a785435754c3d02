#pragma once

#include "media/livepage/ComparePreviewPage.h"
#include "serverlink/thermal/SnapComparesMessage.h"

class CompareWidget;
class DeviceWidget;
class FaceCompareIntake;
class FormVideoPlayer;
class PreviewResultQueue;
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
class AIPreview : public ComparePreviewPage
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 14;
    static constexpr int kMaxSlides = 5;

    explicit AIPreview(QWidget *parent = nullptr);
    ~AIPreview() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doBeforeClose() override;

    void processCompareNotify(const ParlexCompareNotifyMessage &notify) override;
    void processCompareResult(const SnapComparesMessage &result);
    // Queues a finished comparison; the cards go up one per turn of the event loop, so that a
    // burst of finished downloads never holds the interface.
    void showCompareResult(const SnapComparesMessage &result);
    // Puts up the cards and the slide of one finished comparison at once.
    void showCompareResultNow(const SnapComparesMessage &result);
    int waitingResults() const;
    void addSlideCard(const SnapComparesMessage &result);
    void initPictureFlow();

    bool isReceiving() const { return m_bReceiving; }
    FaceCompareIntake *intake() const { return m_pIntake; }
    CompareWidget *compareWidget() const { return m_ui.widgetCompare; }
    SnapWidget *snapWidget() const { return m_ui.widgetSnap; }
    FormVideoPlayer *videoPlayer() const { return m_ui.VideoPlayWidget; }
    DeviceWidget *deviceWidget() const { return m_ui.pageDevice; }
    QWidget *mainWidget() const { return m_ui.widgetMain; }
    QPushButton *configButton() const { return m_ui.pushButtonConfig; }
    QWidget *settingsDialog() const { return m_pSettings; }
    QTimer *clearTimer() const;

public slots:
    void slot_FaceRecognitionSuccess(QString name, QString temp, int p_nTemperatureState,
                                     QString time, int p_nArchiveGroupID);
    void on_pushButtonConfig_clicked();
    void on_toolBox_currentChanged(int index);
    void slot_controllRefresh(bool p_bFlag);
    void slotRefresh();
    void slotStopRefresh();
    void slotSetFaceCompareParam() { }
    void slotGetFaceCompareParam() { }

protected:
    void takeTransEvent(FileTransStateEvent *event) override;
    void removeProcessedAlarms(const QVector<ParlexSnapTargetSource> &records) override;

private:
    void setupForm();
    void makeConnections();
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
    PreviewSlideStrip *m_pStrip = nullptr;
    PreviewResultQueue *m_pWaiting = nullptr;
    QWidget *m_pSettings = nullptr;
    FaceCompareIntake *m_pIntake = nullptr;
};

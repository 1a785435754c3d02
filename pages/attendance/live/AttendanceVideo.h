#pragma once

#include "app/settings/AppConfigRecords.h"
#include "media/livepage/LiveVideoPage.h"
#include "platform/parlex/generated/ParlexAttendance.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/intake/CompareDownloadIntake.h"
#include "serverlink/thermal/SnapComparesMessage.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QVector>

#include <vector>

class AttendanceGroupStatistics;
class AttendancePreviewSettings;
class AttendanceGroupWidget;
class AttendanceStatisticsCircle;
class CompareWidget;
class DeviceWidget;
class FormVideoPlayer;
class QLabel;
class QListWidgetItem;
class QPushButton;
class QTimer;
class WaitingState;

// The live attendance page (function id 39, and the first tab of the attendance module):
// the attendance cameras in a video grid, the attendance figures of one attendance group as
// a ring chart, numbers and a paged table of per-group rows (renewed every minute), and the
// cards of the faces the platform recognises at those cameras, each greeted by voice by the
// page's settings. Recognitions that come while the page is hidden (another tab, a minimised
// window) are kept, the newest as many as the card list holds, and become cards when it is
// shown again, newest first, without a greeting: the person has gone by then.
class AttendanceVideo : public LiveVideoPage
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 39;
    static constexpr int kFiguresIntervalMs = 60000;
    static constexpr int kMaxSlides = 5;

    // The connection handle of an analysis server by uid (<= 0: none). Tests replace it.
    using HandleLookup = CompareDownloadIntake::HandleLookup;
    // Queues one download task; returns its id or a negative value when refused.
    using TaskQueue = CompareDownloadIntake::TaskQueue;

    explicit AttendanceVideo(QWidget *parent = nullptr);
    ~AttendanceVideo() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doBeforeClose() override;

    // The results of one notification that belong to attendance: none unless the device type
    // is an attendance camera type, the flag is 0 and the result kind 2; strangers (person
    // id -99999 or no match) only when shown.
    static QVector<SnapComparesMessage> attendanceResults(const ParlexCompareNotifyMessage &notify,
                                                          bool showStranger);
    // The greeting of a registered person by the settings' switches of the attendance kind
    // (1 other, 2 sign-in, 3 sign-out; others give an empty text).
    static QString makeVoiceText(const AppConfigAttendance &parm, const QString &name,
                                 const QString &time, int kind);
    // The strip's slide size of a card size (0 middle, 1 small, 2 big; others: none).
    static QSize slideSize(int cardSize);
    // The slide of a shown recognition (null when a picture does not load; `backgroundLoaded`
    // tells whether the card picture did).
    static QImage recognitionSlide(const SnapComparesMessage &result,
                                   bool *backgroundLoaded = nullptr);
    // What is said for a new card (empty: nothing).
    static QString greetingText(const AppConfigAttendance &parm, const QString &name,
                                const QString &time, int kind);

    void processCompareNotify(const ParlexCompareNotifyMessage &notify);
    // Starts the download of one result's pictures (keeps it while the page is hidden); false
    // when it was dropped.
    bool compareFaceNotifyReceived(SnapComparesMessage result);
    bool processTransEvent(FileTransStateEvent *event);
    void loadAttendanceGroups();
    void getAttendanceInfo(const std::vector<int> &groupIds);
    // No figures, rows or counts of any group.
    void clearFigures();
    void setFigureLabels(int should, int real, int late);
    void applyCardSize(int kind);
    void chooseGroup(int row);
    // The grid's picture strip, laid out for the page's screen (first show).
    void initPictureFlow();
    // A shown recognition as the newest slide of the strip.
    void addRecognitionSlide(const SnapComparesMessage &result);

    // State for owners and tests.
    void setHandleLookup(HandleLookup lookup) { m_pIntake->setHandleLookup(std::move(lookup)); }
    void setTaskQueue(TaskQueue queue) { m_pIntake->setTaskQueue(std::move(queue)); }
    const AppConfigAttendance &previewParm() const { return m_objParm; }
    void setPreviewParm(const AppConfigAttendance &parm) { m_objParm = parm; }
    bool isSoundOn() const { return soundOn(); }
    int chosenGroupId() const { return m_nChosenGroupId; }
    int pendingCount() const { return m_pIntake->pendingCount(); }
    // Recognitions kept while the page is hidden, oldest first.
    const QList<SnapComparesMessage> &missedWhileHidden() const { return m_listMissed; }
    const std::vector<ParlexArchiveGroup> &groups() const { return m_vecGroups; }
    CompareWidget *compareWidget() const { return m_ui.widgetCompare; }
    AttendanceGroupStatistics *statisticsTable() const { return m_ui.widgetTable2; }
    AttendanceStatisticsCircle *chart() const { return m_ui.widgetChart; }
    // The figures and the group rows waiting for the chosen group's statistics.
    WaitingState *figuresWait() const { return m_pFiguresWait; }
    WaitingState *groupsWait() const { return m_pGroupsWait; }
    FormVideoPlayer *videoPlayer() const { return m_ui.VideoPlayWidget; }
    DeviceWidget *deviceWidget() const { return m_ui.widgetDevice; }
    QLabel *totalLabel() const { return m_ui.labelTotal; }
    QLabel *arrivedLabel() const { return m_ui.labelArrived; }
    QLabel *lateLabel() const { return m_ui.labelLate; }
    QLabel *pageInfoLabel() const { return m_ui.labelPageInfo; }
    QPushButton *groupButton() const { return m_ui.pushButtonAttendanceGroup; }
    QPushButton *soundButton() const { return m_ui.pushButtonSound; }
    AttendanceGroupWidget *groupPopup() const { return m_pGroupWidget; }
    QPushButton *configButton() const { return m_ui.pushButtonConfig; }
    AttendancePreviewSettings *settingsDialog() const { return m_pSettings; }
    CompareDownloadIntake *intake() const { return m_pIntake; }
    QWidget *mainWidget() const { return m_ui.widgetMain; }
    QWidget *listWidget() const { return m_ui.widgetList; }

signals:
    // A greeting to be said (before it is queued for speech).
    void greetingQueued(const QString &text);

public slots:
    void slot_fullScreen();
    void slotCompareNotifyReceived(ParlexCompareNotifyMessageList compareNotifys);
    void slotFullScreenButtonClicked(bool fullscreen);
    void slotAttendanceSuccess(QString name, QString time, int type);
    void on_pushButtonSound_clicked();
    void on_pushButtonConfig_clicked();
    void slotPreviewParmChanged(AppConfigAttendance parm);
    void slot_createAttendanceGroupWidget();
    void slot_attendanceGroupChange(QListWidgetItem *item);
    void slot_pageInfo(int totalPage, int currPage);
    void slot_deviceListStretch();
    void slot_updateAttendanceInfoTimer();

protected:
    void takeTransEvent(FileTransStateEvent *event) override;
    // Back on the page: the recognitions that came while it was hidden are fetched.
    void showEvent(QShowEvent *event) override;
    // Refits the statistics headings when their width or font changes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows a statistics heading whole, or elided with the whole text as tool tip where the
    // heading is too narrow for it.
    static void fitHeading(QPushButton *heading);
    void setupForm();
    void initConnections();
    void restoreSavedLayout();
    void updateGroupTitles(const QString &name);
    // A downloaded recognition as a card of the list and a slide of the strip.
    void showRecognition(const SnapComparesMessage &result);
    // What tells a recognition kept while hidden from a live one once its pictures came.
    static QString recognitionKey(const SnapComparesMessage &result);

    struct Ui
    {
        QWidget *widgetMain = nullptr;
        QWidget *widget = nullptr;
        QLabel *labelDataStatistics = nullptr;
        QPushButton *pushButtonAttendanceGroup = nullptr;
        QWidget *widgetCircle = nullptr;
        QLabel *labelAttendanceStatistics = nullptr;
        AttendanceStatisticsCircle *widgetChart = nullptr;
        QLabel *labelTotalText = nullptr;
        QLabel *labelTotal = nullptr;
        QLabel *labelArrivedText = nullptr;
        QLabel *labelArrived = nullptr;
        QLabel *labelLateText = nullptr;
        QLabel *labelLate = nullptr;
        QWidget *widgetTable = nullptr;
        QLabel *labelGroupingStatistics = nullptr;
        QPushButton *pushButtonGroup = nullptr;
        QPushButton *pushButtonTotal = nullptr;
        QPushButton *pushButtonArrived = nullptr;
        QPushButton *pushButtonLate = nullptr;
        AttendanceGroupStatistics *widgetTable2 = nullptr;
        QPushButton *pushButtonLeftPage = nullptr;
        QLabel *labelPageInfo = nullptr;
        QPushButton *pushButtonRightPage = nullptr;
        QLabel *labelDeviceList = nullptr;
        QPushButton *pushButtonStretch = nullptr;
        DeviceWidget *widgetDevice = nullptr;
        FormVideoPlayer *VideoPlayWidget = nullptr;
        QWidget *widgetList = nullptr;
        QLabel *attendanceRecordLabel = nullptr;
        QPushButton *pushButtonSound = nullptr;
        QPushButton *pushButtonConfig = nullptr;
        CompareWidget *widgetCompare = nullptr;
    };
    Ui m_ui;
    QRect m_objMainGeometry;
    AppConfigAttendance m_objParm;
    AttendancePreviewSettings *m_pSettings = nullptr;
    QTimer *m_pFiguresTimer = nullptr;
    AttendanceGroupWidget *m_pGroupWidget = nullptr;
    std::vector<ParlexArchiveGroup> m_vecGroups;
    std::vector<ST_MSGAttendanceGroupStatistics> m_vecFigures;
    bool m_bDeviceListCollapsed = false;
    bool m_bRefreshTick = false;
    WaitingState *m_pFiguresWait = nullptr;
    WaitingState *m_pGroupsWait = nullptr;
    int m_nChosenGroupId = 0;
    CompareDownloadIntake *m_pIntake = nullptr;
    QList<SnapComparesMessage> m_listMissed;
    // Recognitions kept while hidden whose cards are on their way: they greet nobody.
    QSet<QString> m_setQuiet;
};

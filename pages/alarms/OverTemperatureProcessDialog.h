#pragma once

#include "pages/alarms/AlarmQueueEntry.h"

#include "media/window/PlayCtrlParam.h"
#include "widgets/dialog/KtDialog.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QVector>

class CircleWidget;
class FormPlayer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QTimer;
class SubmitWait;
class WaitingState;

// The dialog in which the operator handles alarms one at a time: a queue of alarms of all six
// categories (at most 999, one entry per alarm id), the current one shown by its category
// (pictures and temperature, comparison, video, or the alarm text), stepping through the
// queue, a countdown that jumps to the newest alarm while the pointer is outside, and the
// processing request. Processed alarms leave the queue; the dialog closes when it is empty.
//
// The over-temperature and comparison records are asked for by alarm id: until the answer
// for the alarm on display arrives the record area is empty and waiting (a spinner after a
// moment), Confirm takes nothing and no choice is preselected; an answer for an alarm the
// operator has left is dropped, and a failed or timed-out one leaves a message with Retry.
class OverTemperatureProcessDialog : public KtDialog
{
    Q_OBJECT
public:
    static constexpr int MaxQueue = 999;
    static constexpr int CountdownStart = 5;
    static constexpr int QueueFlushMs = 100;

    explicit OverTemperatureProcessDialog(QWidget *parent = nullptr);
    ~OverTemperatureProcessDialog() override;

    void clearAlarms();
    void appendAlarm(const QPair<int, QVariant> &alarm, bool realAlarm);
    // Pushed alarms: gathered for QueueFlushMs and appended together (one navigation update
    // per batch, not one per alarm). Not 0: the intake runs nested event loops, where a zero
    // timer fires once per alarm.
    void queueAlarm(const QPair<int, QVariant> &alarm, bool realAlarm);
    void flushQueuedAlarms();
    int queuedAlarmCount() const { return m_listIncoming.size(); }
    void setOpenDialogCheckVisible(bool visible);
    void openDialog(const ParlexSnapTargetSource &source, bool showCountdownNumber);

    // State for owners and tests.
    int queueSize() const { return m_listAlarms.size(); }
    int currentIndex() const { return m_nCurrentIndex; }
    int dialogType() const { return m_nDialogType; }
    int countdownValue() const { return m_nCountdown; }
    bool isCountdownRunning() const;
    const QList<AlarmQueueEntry> &queue() const { return m_listAlarms; }
    ParlexAlarmMessage currentAlarm() const;
    int pendingTransferAlarmId() const { return m_nTransferAlarmId; }
    QString alarmInfoText() const;
    QString videoTitleText() const;
    FormPlayer *player() const { return m_pPlayer; }
    // The waiting state of the record area, and whether the record on display has arrived.
    WaitingState *recordWait() const { return m_pRecordWait; }
    // Confirm on its way: the dialog shows that it waits and takes no second Confirm.
    SubmitWait *confirmWait() const { return m_pConfirmWait; }
    bool isRecordLoaded() const { return m_bRecordLoaded; }
    const ParlexQueryOverTemperatureAlarm &overTemperatureRecord() const
    {
        return m_objOverTemperature;
    }

    void initForm() override;
    void retranslateTexts() override;
    bool checkTextEditInput(QTextEdit *, QString &) override { return true; }
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void doConfirm() override;
    void doCancel() override;

signals:
    void signalProcessFinished(QVector<ParlexSnapTargetSource> snapSourceVec);
    void signalAlarmFinished();
    void playWndVideo(int winId, int channelId, int type, QString currTime, QString beginTime,
                      QString endTime, int streamId);
    void stop(PlayCtrlParam param);

public slots:
    void on_pushButtonConfirm_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonPreAlarm_clicked();
    void on_pushButtonNextAlarm_clicked();
    void on_comboBoxConfirm_activated(int index);
    void on_checkBoxOpenDialog_toggled(bool checked);
    void on_pushButtonAddType_clicked();
    void slotCloseDialog();
    void loadComboxInfo();
    void getOverTempType();
    void slotProcess();
    void slotClickedViewPic();

protected:
    bool event(QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void buildForm();
    void setDialogType(int type, const QString &title);
    void loadAlarmInfo();
    void updateAlarmNavigation();
    void clearDialog();
    void setProcessedMode(bool processed);
    bool getAlarmMeassage(ParlexAlarmMessage &out);
    bool alarmIsValid(const ParlexAlarmMessage &alarm);
    bool isRealAlarm() const;
    void processTemperatureAlarm();
    void processRealTimeAlarm();
    void processCompleted();
    void setButtonsEnabled(bool enabled);
    void loadTemperatureInfo();
    void loadComparisonInfo();
    void loadChannelInfo();
    void loadRealTimeInfo();
    // Empties what the record's answer fills and asks for it, at once when the dialog is on
    // screen, else right after it shows.
    void requestRecord();
    void clearRecord();
    void queryRecord(quint64 ticket);
    // The record's answer: 0, or the request's result code (ZRP_ERR_NO_DATA for none).
    int getOverTemperatureInfo(ParlexQueryOverTemperatureAlarm &record);
    int getCompareAlarmMessage(const ParlexAlarmMessage &alarm, ParlexQueryCompareAlarm &record);
    bool startDownloadPic();
    void processTransEvent(QEvent *event);
    void setTemperatureCompareInfo();
    void selectByData(QComboBox *combo, int data);
    void stopVideo();
    void removeEntry(int index);
    bool addEntry(const QPair<int, QVariant> &alarm, bool realAlarm);
    // Shows the dialog for the new entries; askedFor: an owner appended them (not pushed).
    void entriesAdded(bool askedFor);

    QList<AlarmQueueEntry> m_listAlarms;
    QSet<int> m_setQueuedIds; // alarm ids of the queue
    QList<AlarmQueueEntry> m_listIncoming; // pushed, not yet appended
    bool m_bFlushQueued = false;
    bool m_bLoadedBeforeShow = false; ///< the shown alarm was loaded before the show
    WaitingState *m_pRecordWait = nullptr; ///< over the record area
    SubmitWait *m_pConfirmWait = nullptr; ///< over the dialog while Confirm is on its way
    bool m_bRecordLoaded = false; ///< the record of the alarm on display has arrived
    quint64 m_nQueryAfterShow = 0; ///< the record's ticket, asked for once the dialog shows
    ParlexAlarmMessage m_objCompareAlarm; ///< the comparison alarm whose record is asked for
    int m_nCurrentIndex = 0;
    int m_nCurrentKind = 0;
    QVariant m_objCurrentData;
    int m_nDialogType = 2;
    QVector<ParlexSnapTargetSource> m_vecSnapSources;
    ParlexSnapTargetSource m_objSnapSource;
    ParlexQueryOverTemperatureAlarm m_objOverTemperature;
    ParlexQueryCompareAlarm m_objCompare;
    int m_nAlarmId = -99999;
    QTimer *m_pCountdown = nullptr;
    int m_nCountdown = CountdownStart;
    bool m_bPointerInside = false;
    bool m_bShowCountdownNumber = false;
    // The picture transfer in flight: its task and the alarm it was started for.
    int m_nTransferTaskId = -1;
    int m_nTransferAlarmId = -99999;
    QWidget *m_pReasonEditor = nullptr;
    QWidget *m_pThermalStrip = nullptr;
    ParlexAlarmMessage m_objThermalAlarm;

    QLabel *m_pLabelTitle = nullptr;
    QLabel *m_pLabelCounter = nullptr;
    QLabel *m_pLabelCloseCounter = nullptr;
    QLabel *m_pLabelSecond = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QWidget *m_pRecordArea = nullptr; ///< the pictures and inputs the record fills
    QStackedWidget *m_pStacked = nullptr;
    QWidget *m_pSrc = nullptr;
    QWidget *m_pDst = nullptr;
    QWidget *m_pSrc2 = nullptr;
    QWidget *m_pDst2 = nullptr;
    CircleWidget *m_pCircle = nullptr;
    CircleWidget *m_pCircle2 = nullptr;
    QLabel *m_pLabelTemperature = nullptr;
    FormPlayer *m_pPlayer = nullptr;
    QLabel *m_pLabelVideoTitle = nullptr;
    QPushButton *m_pButtonViewPic = nullptr;
    QLabel *m_pLabelAlarmLogo = nullptr;
    QLabel *m_pLabelAlarmInfo = nullptr;
    QLabel *m_pLabelRealTemperature = nullptr;
    QLineEdit *m_pEditTemperature = nullptr;
    QLabel *m_pLabelTemperatureConfirm = nullptr;
    QComboBox *m_pComboConfirm = nullptr;
    QLabel *m_pLabelReason = nullptr;
    QComboBox *m_pComboReason = nullptr;
    QPushButton *m_pButtonAddType = nullptr;
    QLabel *m_pLabelCompareConfirm = nullptr;
    QComboBox *m_pComboCompare = nullptr;
    QLabel *m_pLabelAlarmConfirm = nullptr;
    QComboBox *m_pComboAlarm = nullptr;
    QLabel *m_pLabelNote = nullptr;
    QTextEdit *m_pTextNote = nullptr;
    QCheckBox *m_pCheckOpenDialog = nullptr;
    QPushButton *m_pButtonPre = nullptr;
    QPushButton *m_pButtonNext = nullptr;
    QLabel *m_pLabelMessageCount = nullptr;
    QPushButton *m_pButtonConfirm = nullptr;
    QPushButton *m_pButtonCancel = nullptr;
};

#pragma once

#include "app/settings/AppConfigRecords.h"
#include "app/ui/BaseWidget.h"
#include "widgets/table/KtOperatorType.h"

#include "platform/parlex/generated/ParlexAlarms.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVector>

class AlarmSearchProcessDlg;
class FormAlarmVideoWidget;
class KtPageToolView;
class KtTableView;
class OverTemperatureProcessDialog;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTimer;

// The live list of alarms pushed by the platform (function id 8): newest first, one page of
// 20, 50 or 100 rows, processing of ticked rows or of one row through the queue dialog, the
// clip or live picture of an alarm's channel, and how the client announces alarms. The
// alarms themselves live in the alarm manager; notifications are applied in batches, one
// table update per event-loop turn.
//
// Rows never move under the operator: while the pointer is over the table or rows are
// ticked, new alarms wait above it behind a "n new alarms" line and come in once the pointer
// leaves (or the line is clicked). Every action names the alarm by its id.
class AlarmRealWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 8;
    // Notifications are gathered this long, then applied to the table as one batch. Not 0:
    // the intake runs nested event loops, where a zero timer fires once per alarm.
    static constexpr int kFlushMs = 25;
    // How often alarms held back are offered to the table again.
    static constexpr int kHoldRetryMs = 250;

    explicit AlarmRealWidget(QWidget *parent = nullptr);
    ~AlarmRealWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

    // For the shell and tests.
    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pageTool() const { return m_pPageTool; }
    QCheckBox *stopRefreshBox() const { return m_pCheckStopRefresh; }
    QComboBox *msgTypeCombo() const { return m_pComboMsgType; }
    // The "n new alarms" line over the table, shown while new alarms are held back.
    QPushButton *newAlarmsLine() const { return m_pButtonNewAlarms; }
    int heldAlarmCount() const { return m_bHolding ? m_nHeldCount : 0; }
    const QList<ParlexAlarmMessage> &pageAlarms() const { return m_listAlarms; }
    const QMap<int, ParlexAlarmMessage> &alarmMap() const { return m_objAlarmMap; }
    AlarmSearchProcessDlg *processDialog() const { return m_pProcessDlg; }
    OverTemperatureProcessDialog *queueDialog() const { return m_pQueueDlg; }
    FormAlarmVideoWidget *videoDialog() const { return m_pVideoDlg; }
    // Applies the notifications that arrived since the last event-loop turn.
    void flushPendingAlarms();
    // Whether rows must stay where they are now: the pointer is over the table, or rows are
    // ticked for processing.
    bool rowsMustStay() const;
    // Row of one alarm (empty for an alarm whose type is unknown).
    static QStringList alarmRow(const ParlexAlarmMessage &alarm);

signals:
    void download(QString channelUid, QString beginTime, QString endTime, int streamId);
    void lockscreen();

public slots:
    void on_pushButtonProcess_clicked();
    void on_pushButtonClear_clicked();
    void on_comboBoxMsgType_currentIndexChanged(int index);
    void slotOperatorButtonClicked(KtOperatorType operatorType, QString dataId);
    void slotGoToPage(int pageNum, int pageSize);
    void slotAlarmNotifyReceived(ParlexAlarmMessage alarmMessage, int messageCount);
    void slotAlarmProcessFinised();
    void slotAlarmConfigChanged(const AppConfigAlarm &config);
    void showCompare();
    // Shows the alarms held back now, wherever the pointer is.
    void showHeldAlarms();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void orgaAlarmInfoMsg(const ParlexAlarmMessage &alarm, QStringList &row);
    void openAlarmProcessDialog(const QVector<int> &alarmIds);
    void openAlarmOneProcessDialog(const QVector<int> &alarmIds);
    void resetPager(int total);
    void fillMsgTypeCombo();
    void applyPendingAlarms();
    void updateNewAlarmsLine();
    void slotStopRefreshToggled(bool stopped);
    int pageSize() const;

    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPageTool = nullptr;
    QPushButton *m_pButtonProcess = nullptr;
    QPushButton *m_pButtonClear = nullptr;
    QComboBox *m_pComboMsgType = nullptr;
    QCheckBox *m_pCheckStopRefresh = nullptr;
    QPushButton *m_pButtonNewAlarms = nullptr;
    QTimer *m_pHoldTimer = nullptr;
    AlarmSearchProcessDlg *m_pProcessDlg = nullptr;
    OverTemperatureProcessDialog *m_pQueueDlg = nullptr;
    FormAlarmVideoWidget *m_pVideoDlg = nullptr;
    QList<ParlexAlarmMessage> m_listAlarms; // newest first
    QMap<int, ParlexAlarmMessage> m_objAlarmMap;
    // Notifications not yet applied (oldest first) and the last count the manager gave.
    QList<ParlexAlarmMessage> m_listPending;
    int m_nPendingCount = 0;
    bool m_bFlushQueued = false;
    bool m_bMissedWhileHidden = false; // notifications arrived while the page was hidden
    bool m_bMissedWhileStopped = false; // ... or while refreshing was stopped
    bool m_bHolding = false; // new alarms wait above the table
    int m_nHeldCount = 0; // new alarms arrived since the table last moved
    int m_nPageSize = 0; // of the last reload
};

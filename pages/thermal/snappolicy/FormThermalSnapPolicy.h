#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "widgets/schedule/ScheduleTimeParam.h"

#include <QString>

class FormStrategyCopyWidget;
class KtSwitchControl;
class KtTreeView;
class QLabel;
class QLineEdit;
class QPushButton;
class ScheduleTimeWidget;
class WaitingState;
class SubmitWait;
struct Node;

// The thermal snapshot strategy page: the thermal cameras under their organizations on the
// left (each camera one item standing for its first channel), the chosen channel's strategy on
// the right (alarm snapshots on or off, interval, count, weekly defence times), saved through
// the thermal snapshot manager and copied to other cameras.
class FormThermalSnapPolicy : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 36;
    static constexpr int kDeviceConfigFunctionId = 16;
    static constexpr int kConfigPrivilege = 2;

    explicit FormThermalSnapPolicy(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

    // Reads and checks the editor into a strategy for the current channel (strategy id left
    // to the caller); false, with the edit's or a toast's message, when it cannot be saved.
    bool buildPolicyInfo(ST_MSGThermalStrategyParamsInfo &info);

    QString currentChannelUid() const { return m_strChannelUid; }
    const ScheduleTimeParam &defenceTimes() const { return m_objDefenceTime; }
    KtTreeView *treeView() const { return m_pTreeViewDevice; }
    QWidget *policyWidget() const { return m_pWidgetPolicy; }
    KtSwitchControl *switchControl() const { return m_pWidgetChecked; }
    QLineEdit *intervalEdit() const { return m_pLineEditInterval; }
    QLineEdit *countEdit() const { return m_pLineEditCount; }
    QPushButton *applyButton() const { return m_pPushButtonApply; }
    QPushButton *copyButton() const { return m_pPushButtonCopyTo; }
    QPushButton *timeButton() const { return m_pPushButtonPolicyTime; }
    QPushButton *alarmConfigButton() const { return m_pPushButtonAlarmConfig; }
    ScheduleTimeWidget *scheduleWidget() const { return m_pScheduleTimeWidget; }
    FormStrategyCopyWidget *copyWidget() const { return m_pCopyWidget; }
    // The editor waiting for the chosen channel's strategy.
    WaitingState *policyWait() const { return m_pPolicyWait; }
    // The channel whose strategy the editor holds (empty while none is loaded).
    QString loadedChannelUid() const { return m_strLoadedChannelUid; }
    SubmitWait *applyWait() const { return m_pApplyWait; }

public slots:
    void slot_DeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType);
    void slot_SaveTime(ScheduleTimeParam schedule);
    void slot_treeItemClicked(Node node);
    void slot_deployed();
    void slot_apply();
    void slot_alarmConfig();
    void slot_copyPolicyTo();

private:
    void setupUi();
    void initThermalTree();
    bool checkInputs();
    bool checkCountEdit(QLineEdit *edit, int &value);
    void loadPolicy(const ST_MSGThermalStrategyParamsInfo *info);
    void showPolicyInfo();
    // Asks for the strategy of the chosen channel; the editor is empty and takes no input until
    // its answer came.
    void requestPolicy(const QString &uid);

    QString m_strChannelUid;
    int m_nDeviceId = 0;
    bool m_bEnable = false;
    QString m_strLoadedChannelUid;
    int m_nInterval = 0;
    int m_nCount = 0;
    ScheduleTimeParam m_objDefenceTime;
    ScheduleTimeWidget *m_pScheduleTimeWidget = nullptr;
    FormStrategyCopyWidget *m_pCopyWidget = nullptr;
    bool m_bTreeFilled = false;
    WaitingState *m_pPolicyWait = nullptr;

    QLabel *m_pLabelDevice = nullptr;
    KtTreeView *m_pTreeViewDevice = nullptr;
    QWidget *m_pWidgetPolicy = nullptr;
    QLabel *m_pLabelAlarmSnap = nullptr;
    KtSwitchControl *m_pWidgetChecked = nullptr;
    QPushButton *m_pPushButtonAlarmConfig = nullptr;
    QLabel *m_pLabelInterval = nullptr;
    QLineEdit *m_pLineEditInterval = nullptr;
    QLabel *m_pLabelIntervalUnit = nullptr;
    QLabel *m_pLabelCount = nullptr;
    QLineEdit *m_pLineEditCount = nullptr;
    QLabel *m_pLabelCountUnit = nullptr;
    QLabel *m_pLabelTime = nullptr;
    QPushButton *m_pPushButtonPolicyTime = nullptr;
    QPushButton *m_pPushButtonCopyTo = nullptr;
    QPushButton *m_pPushButtonApply = nullptr;
    SubmitWait *m_pApplyWait = nullptr;
};

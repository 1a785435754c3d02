#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexStorage.h"
#include "widgets/schedule/ScheduleTimeParam.h"

#include <map>
#include <vector>

class KtSwitchControl;
class NVRScheduleTime;
class QComboBox;
class QLabel;

// The record policies of a recorder: per channel whether it records, whether audio is
// recorded with it and in which half hours of the week. One request loads the policies of
// every channel, one sends them all back with the edits of the channel on screen; the other
// channels go back exactly as they came.
//
// Policies are kept under their channel number, the number the channel list carries, so a
// recorder whose numbers do not follow the list order still shows and edits each channel's own
// policy. Edits of a channel are kept when the operator turns to another channel, and one
// Apply sends them all. Apply is refused while the channel on screen has no policy of the
// recorder (nothing loaded, a failed load, or a load for another recorder).
class NewNvrRecordConfigWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit NewNvrRecordConfigWidget(QWidget *parent = nullptr);
    ~NewNvrRecordConfigWidget() override;

    void retranslateTexts() override;

    // Loads the policies of every channel of the recorder and shows the first; false when the
    // request failed, or when the page was cleared or asked again while it waited (the answer
    // then shows nothing).
    bool getRecordPolicy(int deviceId);
    // Sends the policies back; true when the recorder took them.
    bool setRecordPolicy(int deviceId);

    // Takes the policies of a load reply (as getRecordPolicy does with the recorder's answer).
    void showPolicies(int deviceId, const std::vector<ST_MSGRecordPolicy> &policies);
    // Forgets every policy and edit: the page belongs to no recorder.
    void clearPolicies();
    // The set request of an apply: false (and nothing filled) while the channel on screen has
    // no loaded policy of this recorder.
    bool buildSetRequest(int deviceId, ParlexSetRecordPolicyRequestMessage &request);
    // True when the channel on screen has a loaded policy of this recorder.
    bool canApply(int deviceId) const;

    const std::map<int, ST_MSGRecordPolicy> &storedPolicies() const { return m_mapPolicies; }
    QComboBox *channelBox() const { return m_pComboBoxChannel; }
    KtSwitchControl *recordSwitch() const { return m_pWidgetRecord; }
    KtSwitchControl *audioSwitch() const { return m_pWidgetAudio; }
    QLabel *audioLabel() const { return m_pLabelAudio; }
    NVRScheduleTime *scheduleEditor() const { return m_pWidgetSchedule; }

public slots:
    void slotChannelChanged(int index);
    void slot_recordEnabled(bool enabled);

private:
    void buildForm();
    void showPolicy(const ST_MSGRecordPolicy &policy);
    // Takes the switches and the schedule on screen into the shown channel's kept policy.
    void keepShownEdits();
    int currentChannelNumber() const;

    QLabel *m_pLabelChannel = nullptr;
    QComboBox *m_pComboBoxChannel = nullptr;
    QLabel *m_pLabelRecord = nullptr;
    KtSwitchControl *m_pWidgetRecord = nullptr;
    QLabel *m_pLabelAudio = nullptr;
    KtSwitchControl *m_pWidgetAudio = nullptr;
    NVRScheduleTime *m_pWidgetSchedule = nullptr;

    std::map<int, ST_MSGRecordPolicy> m_mapPolicies; ///< by channel number
    ScheduleTimeParam m_objSchedule;
    int m_nLoadedDeviceId = 0; ///< recorder the policies belong to, 0 none
    int m_nShownChannel = 0; ///< channel number whose policy the controls show, 0 none
    int m_nLoadGeneration = 0; ///< counts the loads and clears: a late answer finds it moved on
};

/*
 * Holds one recorder's record policies in a map and moves them, one channel at a time, between
 * that map and the form's controls. A load ends in showPolicies, which fills the map and the
 * channel box; the box's index signal then drives slotChannelChanged, which saves the channel
 * being left and shows the new one. An apply saves the channel on screen in the same way and sends
 * the whole map. m_nShownChannel tells which map entry the controls stand for, and it is 0 while
 * they are being refilled, so that half-shown values are not written back.
 */
#include "pages/devconfig/recorder/NewNvrRecordConfigWidget.h"

#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/analysis/IntelligentRecordConvert.h"
#include "pages/devconfig/recorder/NVRScheduleTime.h"
#include "pages/devconfig/recorder/RecorderRequestFill.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/schedule/ScheduleTimeText.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QVBoxLayout>

// buildForm comes first because it creates the controls that the connections and retranslateTexts
// use. The signals are connected before any channel is listed, since the first item added to the
// box already has to reach slotChannelChanged.
NewNvrRecordConfigWidget::NewNvrRecordConfigWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("NewNvrRecordConfigWidget"));
    buildForm();
    connect(m_pComboBoxChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NewNvrRecordConfigWidget::slotChannelChanged);
    connect(m_pWidgetRecord, &KtSwitchControl::toggled, this,
            &NewNvrRecordConfigWidget::slot_recordEnabled);
    retranslateTexts();
}

NewNvrRecordConfigWidget::~NewNvrRecordConfigWidget() = default;

void NewNvrRecordConfigWidget::buildForm()
{
    resize(554, 338);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(9, 0, 9, 0);
    auto *column = new QVBoxLayout;
    // The label is created here through the reference, which sets the member pointer, while the
    // caller makes the value control. The expanding spacer takes the spare width and pushes the
    // control to the right edge of the column.
    auto row = [this, column](QLabel *&label, const char *labelName, QWidget *value, int width) {
        auto *line = new QHBoxLayout;
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(labelName));
        line->addWidget(label);
        line->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        value->setFixedWidth(width);
        line->addWidget(value);
        column->addLayout(line);
    };
    m_pComboBoxChannel = new QComboBox(this);
    m_pComboBoxChannel->setObjectName(QStringLiteral("comboBoxChannel"));
    row(m_pLabelChannel, "labelChannel", m_pComboBoxChannel, 180);
    m_pWidgetRecord = new KtSwitchControl(this);
    m_pWidgetRecord->setObjectName(QStringLiteral("widgetRecord"));
    row(m_pLabelRecord, "labelRecord", m_pWidgetRecord, 50);
    m_pWidgetAudio = new KtSwitchControl(this);
    m_pWidgetAudio->setObjectName(QStringLiteral("widgetAudio"));
    row(m_pLabelAudio, "labelAudio", m_pWidgetAudio, 50);
    m_pWidgetSchedule = new NVRScheduleTime(this);
    m_pWidgetSchedule->setObjectName(QStringLiteral("widgetSchedule"));
    m_pWidgetSchedule->setFixedHeight(216);
    column->addWidget(m_pWidgetSchedule);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outer->addLayout(column);
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void NewNvrRecordConfigWidget::retranslateTexts()
{
    m_pLabelChannel->setText(devConfigTr("TK_Channel"));
    m_pLabelRecord->setText(devConfigTr("TK_Record"));
    m_pLabelAudio->setText(devConfigTr("TK_Audio"));
}

// Shows the answer only if this load is still the latest one. A load that took generation 5 finds
// 6 if clearPolicies ran while it waited, and returns false without touching the page.
bool NewNvrRecordConfigWidget::getRecordPolicy(int deviceId)
{
    ParlexGetRecordPolicyRequestMessage request;
    fillRecorderRequest(request, deviceId);
    request.second_value = 1;
    ParlexGetRecordPolicyResponseMessage response;
    const int generation = ++m_nLoadGeneration;
    // The pointer turns null if the page is destroyed during the call. It has to be tested before
    // m_nLoadGeneration, which would be a member of the destroyed page.
    QPointer<NewNvrRecordConfigWidget> self(this);
    const bool ok = ZRPClientDeviceParamManager::instance()->getRecordStrategy(request, response);
    if (!self || generation != m_nLoadGeneration)
        return false;
    // After a failure the list is empty: the page then holds no policies and refuses Apply.
    showPolicies(deviceId, response.policies);
    return ok;
}

void NewNvrRecordConfigWidget::clearPolicies()
{
    ++m_nLoadGeneration;
    // Runs before the switches are reset: it sets m_nShownChannel to 0 and empties the map, so the
    // reset values are not taken for edits of a channel.
    showPolicies(0, {});
    m_pWidgetRecord->setToggle(false);
    m_pWidgetAudio->setToggle(false);
    m_objSchedule.clear();
    m_pWidgetSchedule->setScheduleTime(m_objSchedule);
}

void NewNvrRecordConfigWidget::showPolicies(int deviceId,
                                            const std::vector<ST_MSGRecordPolicy> &policies)
{
    // Nothing on screen belongs to a kept policy while the list is refilled.
    m_nShownChannel = 0;
    m_mapPolicies.clear();
    // An empty list counts as nothing loaded, whichever recorder was asked. If all entries are
    // left out below, the id stays set, but canApply still refuses because the map holds no
    // channel.
    m_nLoadedDeviceId = policies.empty() ? 0 : deviceId;
    // Clearing a filled box emits an index change to -1. slotChannelChanged then finds neither a
    // shown nor a current channel and does nothing.
    m_pComboBoxChannel->clear();
    for (const ST_MSGRecordPolicy &policy : policies) {
        const int number = policy.channel_number;
        // Numbers start at 1 because 0 stands for no channel. Of two policies with the same number
        // the first one is kept: numbers 3, 0, 3, 5 give the items 3 and 5.
        if (number < 1 || m_mapPolicies.count(number)) {
            qWarning() << "NewNvrRecordConfigWidget: policy of channel" << number
                       << "left out (no number or listed twice)";
            continue;
        }
        // Stored before the item is added, because adding the first item runs slotChannelChanged
        // at once, and that looks the policy up in the map.
        m_mapPolicies.emplace(number, policy);
        // The first item becomes current and shows its policy.
        m_pComboBoxChannel->addItem(QString::fromStdString(policy.channel_name), number);
    }
}

// The number comes from the item's data, not from its position. The result 0 is no key of the map,
// so callers can look it up without a separate test.
int NewNvrRecordConfigWidget::currentChannelNumber() const
{
    return m_pComboBoxChannel->currentIndex() >= 0 ? m_pComboBoxChannel->currentData().toInt() : 0;
}

void NewNvrRecordConfigWidget::keepShownEdits()
{
    const auto it = m_mapPolicies.find(m_nShownChannel);
    if (m_nShownChannel < 1 || it == m_mapPolicies.end())
        return;
    ST_MSGRecordPolicy &policy = it->second;
    // The hidden audio switch and schedule count too while recording is off.
    policy.record_enabled = m_pWidgetRecord->isToggled();
    policy.audio_enabled = m_pWidgetAudio->isToggled();
    // m_objSchedule is refilled from the editor here, and the converted sections replace the
    // policy's whole schedule rather than being merged into it.
    m_pWidgetSchedule->getScheduleTime(m_objSchedule);
    const QVector<DefenceTimeSection> sections =
            IntelligentRecordConvert::scheduleToDefenceTime(m_objSchedule);
    policy.record_schedule.assign(sections.begin(), sections.end());
}

// The box has already moved on when this runs, so m_nShownChannel still names the channel being
// left. Turning from channel 3 to 5 saves the controls into policy 3, then shows policy 5 and sets
// the shown number to 5 last.
void NewNvrRecordConfigWidget::slotChannelChanged(int)
{
    // What the operator changed for the channel left stays until Apply.
    keepShownEdits();
    m_nShownChannel = 0;
    const int number = currentChannelNumber();
    if (number < 1)
        return;
    const auto it = m_mapPolicies.find(number);
    if (it == m_mapPolicies.end())
        return;
    showPolicy(it->second);
    m_nShownChannel = number;
}

void NewNvrRecordConfigWidget::showPolicy(const ST_MSGRecordPolicy &policy)
{
    m_pWidgetRecord->setToggle(policy.record_enabled);
    m_pWidgetAudio->setToggle(policy.audio_enabled);
    ScheduleTimeParam schedule;
    for (const DefenceTimeSection &section : policy.record_schedule) {
        ScheduleTimeSegment segment;
        segment.day = section.get_day();
        bool beginOk = false;
        bool endOk = false;
        segment.start =
                hourMinuteTextToSeconds(QString::fromStdString(section.get_begin()), &beginOk);
        segment.end = hourMinuteTextToSeconds(QString::fromStdString(section.get_end()), &endOk);
        // A malformed time of the recorder is left out rather than read as midnight.
        if (!beginOk || !endOk || segment.day < 0 || segment.day > 6) {
            qWarning() << "NewNvrRecordConfigWidget: schedule section left out:" << segment.day
                       << QString::fromStdString(section.get_begin())
                       << QString::fromStdString(section.get_end());
            continue;
        }
        schedule.append(segment);
    }
    m_objSchedule = schedule;
    m_pWidgetSchedule->setScheduleTime(m_objSchedule);
}

// Only the visibility changes, so switching recording off and on again brings back the same audio
// choice and schedule.
void NewNvrRecordConfigWidget::slot_recordEnabled(bool enabled)
{
    m_pLabelAudio->setVisible(enabled);
    m_pWidgetAudio->setVisible(enabled);
    m_pWidgetSchedule->setVisible(enabled);
}

// The test for a positive id matters because m_nLoadedDeviceId is 0 when nothing is loaded, and an
// id of 0 would otherwise match it.
bool NewNvrRecordConfigWidget::canApply(int deviceId) const
{
    return deviceId > 0 && deviceId == m_nLoadedDeviceId &&
            m_mapPolicies.count(currentChannelNumber()) > 0;
}

bool NewNvrRecordConfigWidget::buildSetRequest(int deviceId,
                                               ParlexSetRecordPolicyRequestMessage &request)
{
    if (!canApply(deviceId))
        return false;
    fillRecorderRequest(request, deviceId);
    // Every channel's policy with its kept edits, the one on screen included.
    keepShownEdits();
    for (const auto &entry : m_mapPolicies)
        request.addRecordPolicy(entry.second);
    return true;
}

bool NewNvrRecordConfigWidget::setRecordPolicy(int deviceId)
{
    ParlexSetRecordPolicyRequestMessage request;
    if (!buildSetRequest(deviceId, request)) {
        qWarning() << "NewNvrRecordConfigWidget: apply refused, no policy of channel"
                   << currentChannelNumber() << "loaded for recorder" << deviceId;
        return false;
    }
    // No member is used once the request returns, so the page needs no QPointer here as it does in
    // getRecordPolicy.
    ParlexSetRecordPolicyResponseMessage response;
    // On failure the edits stay kept, to be applied again.
    return ZRPClientDeviceParamManager::instance()->setRecordStrategy(request, response);
}

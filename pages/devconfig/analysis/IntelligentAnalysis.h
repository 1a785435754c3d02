#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/devconfig/analysis/IntelligentRecords.h"
#include "widgets/schedule/ScheduleTimeParam.h"

#include <QMap>

#include <memory>
#include <string>

class FormIntelligentWidget;
class IntelligentAnalysisUi;
class ParlexChannel;
class ScheduleTimeWidget;
class SensorVideoWin;

// The intelligent-analysis tab of the IP-camera dialog: the eight rule types (perimeter, trip
// wire, multi trip wire, loiter, multi loiter, object left, object removed, signal
// abnormality), the channel's live picture with the rule's areas or lines drawn over it, and
// the type's parameter form with its defence-time dialog.
//
// Selecting a type or a channel reads the type's ability and rules from the camera
// (ZRPClientDevIntManager, synchronous) and fills form and overlay; Apply merges form and
// overlay into the rules and writes them back. A failed read empties the rules and the
// overlay, and Apply is refused until a read of the shown type and channel succeeded, so the
// rules of another type or channel are never sent. Outcomes go to showMessageInfo (0 success,
// -1 a refused check, else the failed request's code).
class IntelligentAnalysis : public BaseWidget
{
    Q_OBJECT
public:
    enum RuleType {
        Perimeter = 0,
        TripWire,
        MultiTripWire,
        Loiter,
        MultiLoiter,
        ObjectLeft,
        ObjectRemoved,
        SignalAbnormality,
        RuleTypeCount
    };
    // Overlay draw modes and line directions.
    static constexpr int DrawAreas = 104;
    static constexpr int DrawLines = 105;
    static constexpr int DrawLinePairs = 106;
    static constexpr int DrawNone = 112;
    static constexpr int DirectionOneWay = 201;
    static constexpr int DirectionOtherWay = 202;
    static constexpr int DirectionBoth = 203;

    explicit IntelligentAnalysis(QWidget *parent = nullptr);
    ~IntelligentAnalysis() override;

    void initForm() override;
    void retranslateTexts() override;

    // Apply: form and overlay into the rules, checked, written to the camera.
    void applyChange();

    // ---- state, for the host and tests ----
    int ruleType() const { return m_nRuleType; }
    int lineIndex() const { return m_nLineIndex; }
    bool rulesLoaded() const { return m_bRulesLoaded; }
    const IntelligentAnalysisAbility &ability() const { return m_stAbility; }
    const IntelligentRuleList &ruleList() const { return m_stRuleList; }
    const ScheduleTimeParam &scheduleTime() const { return m_stScheduleTime; }
    const std::string &channelUid() const { return m_strChannelUid; }
    const std::string &cmuId() const { return m_strCmuId; }
    FormIntelligentWidget *form(int ruleType) const { return m_mapRuleForm.value(ruleType); }
    SensorVideoWin *videoWidget() const;
    ScheduleTimeWidget *scheduleTimeWidget() const { return m_pScheduleTimeWidget; }
    void selectRuleType(int ruleType);

signals:
    void showMessageInfo(const QString &text, const int &code);

public slots:
    void slotItemsChange();
    void slot_SaveTime(ScheduleTimeParam time);
    void setIpcId(int id);
    void setConfigParm(ParlexChannel *pChannel);

private slots:
    void slot_deployed();
    void videoStretchingSlot();
    bool getAbility(IntelligentAnalysisAbility &p_param, int &p_nError);
    bool getParam(int &p_nError);
    bool updateParam(IntelligentAnalysisParam &p_param, QString &p_strError);
    bool setParam(IntelligentAnalysisParam &p_param, int &p_nError, QString &p_strError);
    void slot_bidirection(int index);
    void slot_clearRegion();
    void slot_selectLine(int p_nLineIndex);

private:
    friend class TestIntelligentAnalysis;

    void loadRule();
    // Forgets the rules shown: nothing can be applied until the next successful read.
    void forgetRules();
    // The shapes of the rules read, put again on an overlay that has none.
    void restoreLostShapes();
    // The shapes of one rule read onto the overlay.
    void showRuleShapes(const IntelligentAnalysisParam &rule);
    FormIntelligentWidget *currentForm() const { return m_mapRuleForm.value(m_nRuleType); }

    std::unique_ptr<IntelligentAnalysisUi> m_pUi;
    ScheduleTimeWidget *m_pScheduleTimeWidget = nullptr;
    ScheduleTimeParam m_stScheduleTime;
    std::string m_strChannelUid;
    std::string m_strCmuId;
    int m_nChannelId = 0;
    int m_nRuleType = 0;
    int m_nLineIndex = 0;
    QMap<int, FormIntelligentWidget *> m_mapRuleForm;
    IntelligentAnalysisAbility m_stAbility;
    IntelligentRuleList m_stRuleList;
    bool m_bRulesLoaded = false;
};

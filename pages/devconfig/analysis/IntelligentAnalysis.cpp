/*
 * Drives a page on which a list row picks a rule type, and the camera's rules for it are read,
 * edited and written back. Both a row change and a new channel end in loadRule, which fetches the
 * ability first because getParam needs its shape limit and direction switches, then fills
 * m_stRuleList, the overlay and the form. From there the edits live in three places: limits in the
 * form, shapes in the overlay, defence times in m_stScheduleTime. applyChange gathers them,
 * updateParam folds them into the first rule of m_stRuleList, and setParam sends the whole list.
 */
#include "pages/devconfig/analysis/IntelligentAnalysis.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "media/configpreview/SensorVideoWin.h"
#include "pages/devconfig/analysis/IntelligentAnalysisUi.h"
#include "pages/devconfig/analysis/IntelligentRecordConvert.h"
#include "pages/devconfig/analysis/IntelligentRequests.h"
#include "pages/devconfig/analysis/forms/FormInvadeWidget.h"
#include "pages/devconfig/analysis/forms/FormLegacyWidget.h"
#include "pages/devconfig/analysis/forms/FormLotierWidget.h"
#include "pages/devconfig/analysis/forms/FormMultiLoiterWidget.h"
#include "pages/devconfig/analysis/forms/FormMultiTripWireWidget.h"
#include "pages/devconfig/analysis/forms/FormRemovalWidget.h"
#include "pages/devconfig/analysis/forms/FormSignalAbnormalityWidget.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "widgets/schedule/ScheduleTimeWidget.h"

#include <QDebug>
#include <QListWidget>
#include <QStackedWidget>
#include <QTimer>

namespace intelligent_analysis_page {

QString pageTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Indexed by rule type, so the order must follow enum RuleType. A new type without a key here
// still compiles and leaves a null pointer at the end of the table.
const char *const kRuleTypeKeys[IntelligentAnalysis::RuleTypeCount] = {
        "TK_Intrusion",     "TK_Cordon", "TK_DualCordon", "TK_Wandering",
        "TK_PeoplesLinger", "TK_Legacy", "TK_Removal",    "TK_SignalAbnormality"};

FormIntelligentWidget *makeRuleForm(int type, QWidget *parent)
{
    switch (type) {
    case IntelligentAnalysis::Perimeter:
    case IntelligentAnalysis::TripWire:
        return new FormInvadeWidget(parent);
    case IntelligentAnalysis::MultiTripWire:
        return new FormMultiTripWireWidget(parent);
    case IntelligentAnalysis::Loiter:
        return new FormLotierWidget(parent);
    case IntelligentAnalysis::MultiLoiter:
        return new FormMultiLoiterWidget(parent);
    case IntelligentAnalysis::ObjectLeft:
        return new FormLegacyWidget(parent);
    case IntelligentAnalysis::ObjectRemoved:
        return new FormRemovalWidget(parent);
    default:
        return new FormSignalAbnormalityWidget(parent);
    }
}

QString clearButtonText(int type)
{
    return pageTr(IntelligentRecordConvert::isLineType(type) ? "TK_Delete" : "TK_Clear");
}

OverlayLine overlayLineOf(int x1, int y1, int x2, int y2, int direction, bool both)
{
    OverlayLine l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    // Only 2 sets oneWay: 2 gives 1, while 1 and every other value give 0. pageDirectionOf
    // reverses this on Apply, so 2 returns as 2 and all the rest as 1.
    l.oneWay = direction == 2 ? 1 : 0;
    l.bothWays = both;
    return l;
}

// A line's one-way direction as the page keeps it: 2 for the other way, else 1.
int pageDirectionOf(const OverlayLine &l)
{
    return l.oneWay == 1 ? 2 : 1;
}

} // namespace intelligent_analysis_page

IntelligentAnalysis::IntelligentAnalysis(QWidget *parent)
    : BaseWidget(parent)
    , m_pUi(new IntelligentAnalysisUi)
{
    // The widgets must exist before initForm fills them, and the row signal is connected after the
    // list is filled, so adding rows triggers no read.
    m_pUi->setupUi(this);
    initForm();
    connect(m_pUi->listWidget, &QListWidget::currentRowChanged, this,
            &IntelligentAnalysis::slotItemsChange);
    // Loads type 0 at once; without a channel its requests are refused, and nobody listens yet.
    m_pUi->listWidget->setCurrentRow(0);
}

// Defaulted here and not in the header, where IntelligentAnalysisUi is only declared: unique_ptr
// needs the complete type to delete it.
IntelligentAnalysis::~IntelligentAnalysis() = default;

SensorVideoWin *IntelligentAnalysis::videoWidget() const
{
    return m_pUi->videoWidget;
}

void IntelligentAnalysis::initForm()
{
    namespace p = intelligent_analysis_page;
    m_mapRuleForm.clear();
    // One form per type, built up front and kept for the life of the page, so switching types only
    // swaps the visible widget. All forms share the same slots, which never ask which form sent
    // the signal.
    for (int type = 0; type < RuleTypeCount; ++type) {
        FormIntelligentWidget *form = p::makeRuleForm(type, this);
        form->initForm();
        m_pUi->stackedWidget->addWidget(form);
        connect(form, &FormIntelligentWidget::currentIndexChanged, this,
                &IntelligentAnalysis::slot_bidirection);
        connect(form, &FormIntelligentWidget::clearRegion, this,
                &IntelligentAnalysis::slot_clearRegion);
        connect(form, &FormIntelligentWidget::deployed, this, &IntelligentAnalysis::slot_deployed);
        m_mapRuleForm.insert(type, form);
    }
    BaseHelper::setWidgetStyle(m_pUi->listWidget, 16);
    connect(m_pUi->videoWidget, &ConfigVideoWin::selectLine, this,
            &IntelligentAnalysis::slot_selectLine);
    if (m_pUi->listWidget->count() == 0)
        for (int type = 0; type < RuleTypeCount; ++type)
            m_pUi->listWidget->addItem(QString());
    retranslateTexts();
}

void IntelligentAnalysis::retranslateTexts()
{
    namespace p = intelligent_analysis_page;
    if (FormIntelligentWidget *form = currentForm())
        form->setClearButtonText(p::clearButtonText(m_nRuleType));
    for (int type = 0; type < RuleTypeCount && type < m_pUi->listWidget->count(); ++type)
        m_pUi->listWidget->item(type)->setText(p::pageTr(p::kRuleTypeKeys[type]));
}

void IntelligentAnalysis::selectRuleType(int ruleType)
{
    // Works through the list's row signal, which calls slotItemsChange. Selecting the row that is
    // already current emits nothing, so it doesn't read the rules again.
    m_pUi->listWidget->setCurrentRow(ruleType);
}

void IntelligentAnalysis::setConfigParm(ParlexChannel *pChannel)
{
    if (!pChannel)
        return;
    m_strChannelUid = pChannel->get_channel_uid();
    m_nChannelId = pChannel->get_id();
    if (const ParlexDevice *device =
                ZrpClient::instance()->getDevicesById(pChannel->get_device_id()))
        m_strCmuId = std::to_string(device->get_cmu_id());
    setIpcId(m_nChannelId);
    // The row doesn't change with the channel, so no signal would start a read; it is started here
    // by hand. The line index goes back to 0 since the selected line belonged to the old channel.
    m_nRuleType = m_pUi->listWidget->currentRow();
    m_nLineIndex = 0;
    loadRule();
}

void IntelligentAnalysis::setIpcId(int id)
{
    qDebug() << " IntelligentAnalysis::setIpcId " << id;
    m_pUi->videoWidget->stopVideo();
    m_pUi->videoWidget->setChannelId(id);
    m_pUi->videoWidget->playStream(1);
    // The timer fires from the event loop half a second later; videoStretchingSlot then sets the
    // stretch and gives shapes that the overlay didn't take a second chance.
    QTimer::singleShot(500, this, &IntelligentAnalysis::videoStretchingSlot);
}

void IntelligentAnalysis::videoStretchingSlot()
{
    m_pUi->videoWidget->setVideoStretch(1, true);
    restoreLostShapes();
}

void IntelligentAnalysis::restoreLostShapes()
{
    // An overlay that had no size yet when the rules arrived (the tab was still being laid
    // out) took none of their shapes: put them on it now that it has one.
    if (!m_bRulesLoaded || !IntelligentRecordConvert::isValidType(m_nRuleType) ||
        m_nRuleType == SignalAbnormality)
        return;
    SensorVideoWin *video = m_pUi->videoWidget;
    std::vector<OverlayLine> lines;
    std::vector<OverlayLinePair> pairs;
    std::vector<QPolygonF> polygons;
    video->getLines(lines);
    video->getDoubleLines(pairs);
    video->getPolygons(polygons);
    // One shape of any kind is enough to leave the overlay alone: it took the rules, or something
    // has been drawn since, which must not be replaced.
    if (!lines.empty() || !pairs.empty() || !polygons.empty())
        return;
    for (const IntelligentAnalysisParam &rule : m_stRuleList.vecRule)
        showRuleShapes(rule);
}

void IntelligentAnalysis::slotItemsChange()
{
    m_nRuleType = m_pUi->listWidget->currentRow();
    m_nLineIndex = 0;
    loadRule();
}

void IntelligentAnalysis::forgetRules()
{
    // Clearing the flag makes applyChange refuse; the list is emptied too, so that no rule of the
    // former type or channel is left to work on.
    m_bRulesLoaded = false;
    m_stRuleList = IntelligentRuleList();
    m_pUi->videoWidget->createDrawOverlay(true);
    m_pUi->videoWidget->clearRegion(true);
}

void IntelligentAnalysis::loadRule()
{
    if (FormIntelligentWidget *form = currentForm())
        m_pUi->stackedWidget->setCurrentWidget(form);
    // The readAbility overloads set only the fields their type has, so what the last type left
    // must be wiped first. Otherwise the people limits of multi loiter, say, would still stand
    // when perimeter is shown.
    m_stAbility.reset();
    int error = 0;
    if (!getAbility(m_stAbility, error)) {
        qInfo() << "get ability failed";
        forgetRules();
        emit showMessageInfo(ZRPErrorCodeTranslator::instance()->translate(error), error);
        return;
    }
    if (!getParam(error))
        emit showMessageInfo(ZRPErrorCodeTranslator::instance()->translate(error), error);
}

bool IntelligentAnalysis::getAbility(IntelligentAnalysisAbility &p_param, int &p_nError)
{
    return IntelligentRequests::ability(m_nRuleType, {m_strCmuId, m_strChannelUid}, p_param,
                                        p_nError);
}

bool IntelligentAnalysis::getParam(int &p_nError)
{
    namespace p = intelligent_analysis_page;
    SensorVideoWin *video = m_pUi->videoWidget;
    video->createDrawOverlay(true);
    video->clearRegion(true);
    FormIntelligentWidget *form = currentForm();
    if (form) {
        form->setDirections(m_stAbility.bDirection, m_stAbility.bBidirectional);
        form->setClearButtonVisible(true);
        form->setClearButtonText(p::clearButtonText(m_nRuleType));
        form->setLinesVisible(m_nRuleType != SignalAbnormality);
    }
    bool flag = false;
    std::vector<ST_MSGAnalysisRule> rules;
    const bool ok = IntelligentRequests::readRules(m_nRuleType, {m_strCmuId, m_strChannelUid}, flag,
                                                   rules, p_nError);
    if (m_nRuleType == SignalAbnormality)
        video->setDrawMode(DrawNone);
    if (!ok) {
        // The rules of the type or channel shown before must not be applied as these.
        forgetRules();
        return false;
    }
    IntelligentRecordConvert::ReadReport report;
    // nMax cuts each rule to the number of shapes the ability allows: with nMax 4 and 6 lines in a
    // rule, the first 4 stay and the report counts 2 dropped entries. The schedule is filled in
    // the same pass.
    IntelligentRecordConvert::readRules(m_nRuleType, flag, rules, m_stRuleList, &m_stScheduleTime,
                                        m_stAbility.stShapeCount.nMax, &report);
    for (const IntelligentAnalysisParam &rule : m_stRuleList.vecRule)
        showRuleShapes(rule);
    // Set only now, once list and overlay have been filled for the shown type and channel; from
    // here on Apply is allowed.
    m_bRulesLoaded = true;
    if (form)
        form->setParam(m_stAbility, m_stRuleList.vecRule);
    if (report.clamped())
        emit showMessageInfo(p::pageTr("TK_AnalysisReplyClamped"), -1);
    return true;
}

void IntelligentAnalysis::showRuleShapes(const IntelligentAnalysisParam &rule)
{
    namespace p = intelligent_analysis_page;
    SensorVideoWin *video = m_pUi->videoWidget;
    const int maxCount = m_stAbility.stShapeCount.nMax;
    if (m_nRuleType == TripWire) {
        std::vector<OverlayLine> lines;
        for (const IntelligentRegionParam &e : rule.vecRegion)
            lines.push_back(p::overlayLineOf(e.nLine1X1, e.nLine1Y1, e.nLine1X2, e.nLine1Y2,
                                             e.nDirection1, e.bBidirectional));
        video->setMaxPointCount(maxCount);
        video->setDrawMode(DrawLines);
        video->setLines(lines);
    } else if (m_nRuleType == MultiTripWire) {
        std::vector<OverlayLinePair> pairs;
        for (const IntelligentRegionParam &e : rule.vecRegion) {
            // Two lines make one entry here. A pair has no both-ways setting, so false is passed,
            // and updateParam doesn't take bBidirectional from the overlay for pairs.
            OverlayLinePair pair;
            pair.first = p::overlayLineOf(e.nLine1X1, e.nLine1Y1, e.nLine1X2, e.nLine1Y2,
                                          e.nDirection1, false);
            pair.second = p::overlayLineOf(e.nLine2X1, e.nLine2Y1, e.nLine2X2, e.nLine2Y2,
                                           e.nDirection2, false);
            pairs.push_back(pair);
        }
        video->setMaxPointCount(maxCount);
        video->setDrawMode(DrawLinePairs);
        video->setDoubleLines(pairs);
    } else if (IntelligentRecordConvert::isAreaType(m_nRuleType)) {
        std::vector<QPolygonF> polygons;
        for (const IntelligentRegionParam &e : rule.vecRegion) {
            QPolygonF polygon;
            for (const ST_MSGPointXY &pt : e.vecPoints)
                polygon << QPointF(double(pt.x), double(pt.y));
            polygons.push_back(polygon);
        }
        video->setDrawMode(DrawAreas);
        video->setMaxShapeCount(maxCount);
        video->setPolygons(polygons);
    } else {
        return;
    }
    if (video->isVisible())
        video->refreshOverlay();
}

void IntelligentAnalysis::slot_selectLine(int p_nLineIndex)
{
    if (p_nLineIndex <= 0)
        return;
    m_nLineIndex = p_nLineIndex;
    FormIntelligentWidget *form = currentForm();
    if (!form)
        return;
    form->setDirectionEnabled(true);
    if (m_nRuleType == MultiTripWire) {
        std::vector<OverlayLinePair> pairs;
        m_pUi->videoWidget->getDoubleLines(pairs);
        if (!pairs.empty())
            form->selectDirection(p_nLineIndex == 1 ? pairs.front().first.oneWay
                                                    : pairs.front().second.oneWay);
        return;
    }
    std::vector<OverlayLine> lines;
    m_pUi->videoWidget->getLines(lines);
    // With no line there is no direction to edit, so the control enabled above is switched off
    // again. Index 3 with three lines reads lines[2]; with two lines the form keeps its choice.
    if (lines.empty())
        form->setDirectionEnabled(false);
    else if (int(lines.size()) >= p_nLineIndex)
        form->selectDirection(lines[size_t(p_nLineIndex - 1)].oneWay);
}

void IntelligentAnalysis::slot_bidirection(int index)
{
    // The index is a position in the form's direction choice: 0 gives 201, 1 gives 202 and 2 gives
    // 203. The order must match that of the form.
    static const int directions[] = {DirectionOneWay, DirectionOtherWay, DirectionBoth};
    if (index < 0 || index > 2)
        return;
    m_pUi->videoWidget->setLineDirection(m_nLineIndex, directions[index]);
}

void IntelligentAnalysis::slot_clearRegion()
{
    m_pUi->videoWidget->clearRegion(m_nRuleType != TripWire);
}

void IntelligentAnalysis::slot_deployed()
{
    // The dialog is made on first use, then kept with the page as its parent, so the signal is
    // connected once. It is refilled at each opening, because a read for another type or channel
    // may have replaced m_stScheduleTime since.
    if (!m_pScheduleTimeWidget) {
        m_pScheduleTimeWidget = new ScheduleTimeWidget(this);
        connect(m_pScheduleTimeWidget, &ScheduleTimeWidget::signal_SaveTime, this,
                &IntelligentAnalysis::slot_SaveTime);
    }
    m_pScheduleTimeWidget->setScheduleTime(m_stScheduleTime);
    m_pScheduleTimeWidget->showInCenter();
}

void IntelligentAnalysis::slot_SaveTime(ScheduleTimeParam time)
{
    m_stScheduleTime = time;
}

void IntelligentAnalysis::applyChange()
{
    namespace p = intelligent_analysis_page;
    FormIntelligentWidget *form = currentForm();
    if (!form)
        return;
    // Only rules read from this channel for this type may go back to it.
    if (m_strChannelUid.empty() || !m_bRulesLoaded) {
        emit showMessageInfo(p::pageTr("TK_AnalysisNotLoaded"), -1);
        return;
    }
    IntelligentAnalysisParam param;
    QString error;
    if (!form->getParam(param, error)) {
        if (!error.isEmpty())
            emit showMessageInfo(error, -1);
        return;
    }
    param.stCommon.vecDefenceTime =
            IntelligentRecordConvert::scheduleToDefenceTime(m_stScheduleTime);
    int code = 0;
    // Three kinds of failure are told apart: a text means updateParam refused and nothing was
    // sent, a code means the request failed, and neither gives the general message.
    if (setParam(param, code, error)) {
        emit showMessageInfo(p::pageTr("TK_ModifySuccess"), 0);
    } else if (!error.isEmpty()) {
        emit showMessageInfo(error, -1);
    } else if (code != 0) {
        emit showMessageInfo(ZRPErrorCodeTranslator::instance()->translate(code), code);
    } else {
        emit showMessageInfo(p::pageTr("TK_ModifyFailed"), -1);
    }
}

bool IntelligentAnalysis::setParam(IntelligentAnalysisParam &p_param, int &p_nError,
                                   QString &p_strError)
{
    // The merge must come first: the arguments below are built from m_stRuleList after it. A
    // refused merge returns without a request and leaves p_nError untouched.
    if (!updateParam(p_param, p_strError))
        return false;
    return IntelligentRequests::writeRules(
            m_nRuleType, {m_strCmuId, m_strChannelUid}, m_stRuleList.bFlag,
            IntelligentRecordConvert::buildRules(m_nRuleType, m_stRuleList), p_nError);
}

bool IntelligentAnalysis::updateParam(IntelligentAnalysisParam &p_param, QString &p_strError)
{
    namespace p = intelligent_analysis_page;
    if (m_stRuleList.vecRule.isEmpty()) {
        m_stRuleList.vecRule.append(p_param);
        return true;
    }
    // Only the first rule takes the edits; any others go back as they were read.
    IntelligentAnalysisParam &first = m_stRuleList.vecRule.first();
    first.stCommon.vecDefenceTime = p_param.stCommon.vecDefenceTime;
    // This type has no regions to merge, so it is finished before the region check below, which it
    // could not pass.
    if (m_nRuleType == SignalAbnormality) {
        first.stCommon.bEnable = p_param.stCommon.bEnable;
        return true;
    }
    if (first.vecRegion.isEmpty() || p_param.vecRegion.isEmpty()) {
        p_strError = p::pageTr("TK_RegionListNull");
        return false;
    }
    first.bUploadInfo = p_param.bUploadInfo;
    // A copy, not a reference, because vecRegion is cleared further down. It keeps members the
    // form doesn't edit, such as nAreaValue1 to nAreaValue4, and takes the form's limits below.
    // Each drawn shape then becomes an entry built on it.
    IntelligentRegionParam tpl = first.vecRegion.first();
    const IntelligentRegionParam &edited = p_param.vecRegion.first();
    tpl.bLimitType = edited.bLimitType;
    tpl.nTargetType = edited.nTargetType;
    tpl.bLimitSize = edited.bLimitSize;
    tpl.nMinSize = edited.nMinSize;
    tpl.nMaxSize = edited.nMaxSize;
    tpl.bPathJudgment = edited.bPathJudgment;
    tpl.bLimitPeoples = edited.bLimitPeoples;
    tpl.nMinPeoples = edited.nMinPeoples;
    tpl.nMaxPeoples = edited.nMaxPeoples;
    tpl.nStayTime = edited.nStayTime;
    tpl.nCrossingTime = edited.nCrossingTime;

    SensorVideoWin *video = m_pUi->videoWidget;
    std::vector<OverlayLine> lines;
    std::vector<OverlayLinePair> pairs;
    std::vector<QPolygonF> polygons;
    size_t shapes = 0;
    // The overlay, not the form, knows the shapes. Just one of the three vectors is filled, so of
    // the three loops at the end only the matching one does anything.
    if (m_nRuleType == TripWire) {
        video->getLines(lines);
        shapes = lines.size();
    } else if (m_nRuleType == MultiTripWire) {
        video->getDoubleLines(pairs);
        shapes = pairs.size();
    } else {
        video->getPolygons(polygons);
        shapes = polygons.size();
    }
    const bool lineType = IntelligentRecordConvert::isLineType(m_nRuleType);
    // An enabled rule needs at least one shape. A disabled one may have none: that case is handled
    // below.
    if (p_param.stCommon.bEnable && shapes == 0) {
        p_strError = p::pageTr(lineType ? "TK_UndefineAlarmLine" : "TK_UndefineAlarmRegion");
        return false;
    }
    // Cleared only after the checks, so a refusal leaves the entries that were read in place.
    first.vecRegion.clear();
    if (shapes == 0) {
        first.stCommon.bEnable = false;
        // One entry is kept instead of none. It carries the limits, and the next Apply needs it to
        // get past the check for empty regions.
        IntelligentRegionParam off = tpl;
        if (lineType) {
            off.nLine1X1 = 0;
            off.nLine1Y1 = 0;
            off.nLine1X2 = 0;
            off.nLine1Y2 = 0;
        } else {
            off.vecPoints.clear();
        }
        first.vecRegion.append(off);
        return true;
    }
    first.stCommon.bEnable = p_param.stCommon.bEnable;
    const auto putLine = [](const OverlayLine &l, int &dir, int &x1, int &y1, int &x2, int &y2) {
        dir = p::pageDirectionOf(l);
        x1 = int(l.x1);
        y1 = int(l.y1);
        x2 = int(l.x2);
        y2 = int(l.y2);
    };
    for (const OverlayLine &l : lines) {
        IntelligentRegionParam e = tpl;
        e.bBidirectional = l.bothWays;
        putLine(l, e.nDirection1, e.nLine1X1, e.nLine1Y1, e.nLine1X2, e.nLine1Y2);
        first.vecRegion.append(e);
    }
    for (const OverlayLinePair &pair : pairs) {
        IntelligentRegionParam e = tpl;
        putLine(pair.first, e.nDirection1, e.nLine1X1, e.nLine1Y1, e.nLine1X2, e.nLine1Y2);
        putLine(pair.second, e.nDirection2, e.nLine2X1, e.nLine2Y1, e.nLine2X2, e.nLine2Y2);
        first.vecRegion.append(e);
    }
    for (const QPolygonF &polygon : polygons) {
        IntelligentRegionParam e = tpl;
        // The template still holds the first area's points; without this the new corners would be
        // added behind them.
        e.vecPoints.clear();
        for (const QPointF &pt : polygon) {
            ST_MSGPointXY xy;
            xy.x = float(pt.x());
            xy.y = float(pt.y());
            e.vecPoints.append(xy);
        }
        first.vecRegion.append(e);
    }
    return true;
}

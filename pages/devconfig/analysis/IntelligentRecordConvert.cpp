#include "pages/devconfig/analysis/IntelligentRecordConvert.h"

#include "widgets/schedule/ScheduleTimeText.h"

#include <QDebug>

namespace intelligent_record_convert {

template<class T>
QVector<T> toQVector(const std::vector<T> &v)
{
    return QVector<T>(v.begin(), v.end());
}

template<class T>
std::vector<T> toStdVector(const QVector<T> &v)
{
    return std::vector<T>(v.begin(), v.end());
}

IntelligentAbilityRange abilityRangeOf(const ST_MSGAbilityRange &r)
{
    return IntelligentAbilityRange {r.support, r.min, r.max};
}

IntelligentAbilityRange abilityRangeOf(const ST_MSGAbilityRangeText &r)
{
    return IntelligentAbilityRange {r.support, r.min, r.max};
}

// ---- entries of each record kind ----

void readPerimeterEntries(const ST_MSGAnalysisRule &rule, QVector<IntelligentRegionParam> &out)
{
    for (const ST_MSGPerimeterArea &a : rule.perimeter_areas) {
        IntelligentRegionParam e;
        e.nAreaValue1 = a.area_value1;
        e.bLimitType = a.limit_type;
        e.nTargetType = a.target_type;
        e.nAreaValue2 = a.area_value2;
        e.nAreaValue3 = a.area_value3;
        e.nAreaValue4 = a.area_value4;
        e.bLimitSize = a.limit_size;
        e.nMinSize = a.min_size;
        e.nMaxSize = a.max_size;
        e.vecPoints = toQVector(a.points);
        out.append(e);
    }
}

void writePerimeterEntries(const QVector<IntelligentRegionParam> &in, ST_MSGAnalysisRule &rule)
{
    for (const IntelligentRegionParam &e : in) {
        ST_MSGPerimeterArea a;
        a.area_value1 = e.nAreaValue1;
        a.limit_type = e.bLimitType;
        a.target_type = e.nTargetType;
        a.area_value2 = e.nAreaValue2;
        a.area_value3 = e.nAreaValue3;
        a.area_value4 = e.nAreaValue4;
        a.limit_size = e.bLimitSize;
        a.min_size = e.nMinSize;
        a.max_size = e.nMaxSize;
        a.points = toStdVector(e.vecPoints);
        rule.perimeter_areas.push_back(a);
    }
}

void readLoiterEntries(const ST_MSGAnalysisRule &rule, QVector<IntelligentRegionParam> &out)
{
    for (const ST_MSGLoiterArea &a : rule.loiter_areas) {
        IntelligentRegionParam e;
        e.bLimitType = a.limit_type;
        e.nTargetType = a.target_type;
        e.bLimitSize = a.limit_size;
        e.nMinSize = a.min_size;
        e.nMaxSize = a.max_size;
        e.nStayTime = a.stay_time;
        e.bPathJudgment = a.path_judgment;
        e.bLimitPeoples = a.limit_peoples;
        e.nMinPeoples = a.min_peoples;
        e.nMaxPeoples = a.max_peoples;
        e.vecPoints = toQVector(a.points);
        out.append(e);
    }
}

void writeLoiterEntries(const QVector<IntelligentRegionParam> &in, ST_MSGAnalysisRule &rule)
{
    for (const IntelligentRegionParam &e : in) {
        ST_MSGLoiterArea a;
        a.limit_type = e.bLimitType;
        a.target_type = e.nTargetType;
        a.limit_size = e.bLimitSize;
        a.min_size = e.nMinSize;
        a.max_size = e.nMaxSize;
        a.stay_time = e.nStayTime;
        a.path_judgment = e.bPathJudgment;
        a.limit_peoples = e.bLimitPeoples;
        a.min_peoples = e.nMinPeoples;
        a.max_peoples = e.nMaxPeoples;
        a.points = toStdVector(e.vecPoints);
        rule.loiter_areas.push_back(a);
    }
}

void readObjectEntries(const ST_MSGAnalysisRule &rule, QVector<IntelligentRegionParam> &out)
{
    for (const ST_MSGObjLeftArea &a : rule.obj_areas) {
        IntelligentRegionParam e;
        e.nMinSize = a.min_size;
        e.nMaxSize = a.max_size;
        e.nStayTime = a.stay_time;
        e.vecPoints = toQVector(a.points);
        out.append(e);
    }
}

void writeObjectEntries(const QVector<IntelligentRegionParam> &in, ST_MSGAnalysisRule &rule)
{
    for (const IntelligentRegionParam &e : in) {
        ST_MSGObjLeftArea a;
        a.min_size = e.nMinSize;
        a.max_size = e.nMaxSize;
        a.stay_time = e.nStayTime;
        a.points = toStdVector(e.vecPoints);
        rule.obj_areas.push_back(a);
    }
}

void readLineEntries(const ST_MSGAnalysisRule &rule, QVector<IntelligentRegionParam> &out)
{
    for (const ST_MSGTripWireLine &l : rule.lines) {
        IntelligentRegionParam e;
        e.bLimitType = l.limit_type;
        e.nTargetType = l.target_type;
        e.bLimitSize = l.limit_size;
        e.nMinSize = l.min_size;
        e.nMaxSize = l.max_size;
        e.bBidirectional = l.bidirectional;
        e.nCrossingTime = l.crossing_time;
        e.nDirection1 = l.direction1;
        e.nDirection2 = l.direction2;
        e.nLine1X1 = l.line1[0];
        e.nLine1Y1 = l.line1[1];
        e.nLine1X2 = l.line1[2];
        e.nLine1Y2 = l.line1[3];
        e.nLine2X1 = l.line2[0];
        e.nLine2Y1 = l.line2[1];
        e.nLine2X2 = l.line2[2];
        e.nLine2Y2 = l.line2[3];
        out.append(e);
    }
}

void writeLineEntries(const QVector<IntelligentRegionParam> &in, ST_MSGAnalysisRule &rule)
{
    for (const IntelligentRegionParam &e : in) {
        ST_MSGTripWireLine l;
        l.limit_type = e.bLimitType;
        l.target_type = e.nTargetType;
        l.limit_size = e.bLimitSize;
        l.min_size = e.nMinSize;
        l.max_size = e.nMaxSize;
        l.bidirectional = e.bBidirectional;
        l.crossing_time = e.nCrossingTime;
        l.direction1 = e.nDirection1;
        l.direction2 = e.nDirection2;
        l.line1 = {e.nLine1X1, e.nLine1Y1, e.nLine1X2, e.nLine1Y2};
        l.line2 = {e.nLine2X1, e.nLine2Y1, e.nLine2X2, e.nLine2Y2};
        rule.lines.push_back(l);
    }
}

void readNoEntries(const ST_MSGAnalysisRule &, QVector<IntelligentRegionParam> &) { }

void writeNoEntries(const QVector<IntelligentRegionParam> &, ST_MSGAnalysisRule &) { }

// The entry record of each rule type, by type.
struct RuleEntryCodec
{
    void (*read)(const ST_MSGAnalysisRule &rule, QVector<IntelligentRegionParam> &out);
    void (*write)(const QVector<IntelligentRegionParam> &in, ST_MSGAnalysisRule &rule);
};

const RuleEntryCodec kRuleEntryCodecs[IntelligentRecordConvert::TypeCount] = {
        {readPerimeterEntries, writePerimeterEntries}, // 0 perimeter
        {readLineEntries, writeLineEntries}, // 1 trip wire
        {readLineEntries, writeLineEntries}, // 2 multi trip wire
        {readLoiterEntries, writeLoiterEntries}, // 3 loiter
        {readLoiterEntries, writeLoiterEntries}, // 4 multi loiter
        {readObjectEntries, writeObjectEntries}, // 5 object left
        {readObjectEntries, writeObjectEntries}, // 6 object removed
        {readNoEntries, writeNoEntries}, // 7 signal abnormality
};

IntelligentRuleCommon commonOf(const ST_MSGAnalysisRuleCommon &c)
{
    IntelligentRuleCommon out;
    out.nValue1 = c.value1;
    out.nValue2 = c.value2;
    out.strText = c.text;
    out.bEnable = c.enable;
    out.nValue3 = c.value3;
    out.bOption = c.option;
    out.vecDefenceTime = toQVector(c.defence_time);
    out.vecList1 = toQVector(c.list1);
    out.vecList2 = toQVector(c.list2);
    out.vecList3 = toQVector(c.list3);
    out.vecList4 = toQVector(c.list4);
    return out;
}

ST_MSGAnalysisRuleCommon messageCommonOf(const IntelligentRuleCommon &c)
{
    ST_MSGAnalysisRuleCommon out; // its integers start unset, then take the page's values
    out.value1 = c.nValue1;
    out.value2 = c.nValue2;
    out.text = c.strText;
    out.enable = c.bEnable;
    out.value3 = c.nValue3;
    out.option = c.bOption;
    out.defence_time = toStdVector(c.vecDefenceTime);
    out.list1 = toStdVector(c.vecList1);
    out.list2 = toStdVector(c.vecList2);
    out.list3 = toStdVector(c.vecList3);
    out.list4 = toStdVector(c.vecList4);
    return out;
}

// The members every ability with areas or lines has: use, upload and the shape count.
template<class Response>
void readBaseAbility(const Response &r, IntelligentAnalysisAbility &out)
{
    out.bUse = r.use;
    out.bUploadInfo = r.upload_info;
    out.stShapeCount = abilityRangeOf(r.shape_count);
}

template<class Response>
void readSizeAbility(const Response &r, IntelligentAnalysisAbility &out)
{
    out.stMinSize = abilityRangeOf(r.min_size);
    out.stMaxSize = abilityRangeOf(r.max_size);
}

// Target types with their limit switch and the size limit with its sizes.
template<class Response>
void readTargetAbility(const Response &r, IntelligentAnalysisAbility &out)
{
    out.stLimitType = abilityRangeOf(r.limit_type);
    out.stTargetType = abilityRangeOf(r.target_type);
    out.bLimitSize = r.limit_size.support;
    readSizeAbility(r, out);
}

template<class Response>
void readObjectAbility(const Response &r, IntelligentAnalysisAbility &out)
{
    readBaseAbility(r, out);
    readSizeAbility(r, out);
    out.stStayTime = abilityRangeOf(r.stay_time);
}

} // namespace intelligent_record_convert

bool IntelligentRecordConvert::isAreaType(int ruleType)
{
    return ruleType == 0 || (ruleType >= 3 && ruleType <= 6);
}

void IntelligentRecordConvert::readRules(int ruleType, bool flag,
                                         const std::vector<ST_MSGAnalysisRule> &rules,
                                         IntelligentRuleList &out, ScheduleTimeParam *schedule,
                                         int maxEntries, ReadReport *report)
{
    namespace c = intelligent_record_convert;
    out.bFlag = flag;
    out.vecRule.clear();
    if (!isValidType(ruleType))
        return;
    ReadReport local;
    for (const ST_MSGAnalysisRule &rule : rules) {
        IntelligentAnalysisParam param;
        param.bUploadInfo = rule.upload_info;
        param.stCommon = c::commonOf(rule.common);
        if (schedule) {
            schedule->clear();
            local.droppedSections +=
                    defenceTimeToSchedule(param.stCommon.vecDefenceTime, *schedule);
        }
        c::kRuleEntryCodecs[ruleType].read(rule, param.vecRegion);
        if (maxEntries > 0 && param.vecRegion.size() > maxEntries) {
            local.droppedEntries += param.vecRegion.size() - maxEntries;
            param.vecRegion.resize(maxEntries);
        }
        for (IntelligentRegionParam &e : param.vecRegion) {
            if (e.vecPoints.size() > MaxAreaPoints) {
                local.droppedPoints += e.vecPoints.size() - MaxAreaPoints;
                e.vecPoints.resize(MaxAreaPoints);
            }
        }
        out.vecRule.append(param);
    }
    if (report)
        *report = local;
}

std::vector<ST_MSGAnalysisRule> IntelligentRecordConvert::buildRules(
        int ruleType, const IntelligentRuleList &list)
{
    namespace c = intelligent_record_convert;
    std::vector<ST_MSGAnalysisRule> out;
    if (!isValidType(ruleType))
        return out;
    for (const IntelligentAnalysisParam &param : list.vecRule) {
        ST_MSGAnalysisRule rule;
        rule.upload_info = param.bUploadInfo;
        rule.common = c::messageCommonOf(param.stCommon);
        c::kRuleEntryCodecs[ruleType].write(param.vecRegion, rule);
        out.push_back(rule);
    }
    return out;
}

int IntelligentRecordConvert::defenceTimeToSchedule(const QVector<DefenceTimeSection> &sections,
                                                    ScheduleTimeParam &schedule)
{
    int dropped = 0;
    for (const DefenceTimeSection &s : sections) {
        bool beginOk = false;
        bool endOk = false;
        ScheduleTimeSegment seg;
        seg.day = s.get_day();
        seg.start = hourMinuteTextToSeconds(QString::fromStdString(s.get_begin()), &beginOk);
        seg.end = hourMinuteTextToSeconds(QString::fromStdString(s.get_end()), &endOk);
        if (!beginOk || !endOk || seg.day < 0 || seg.day >= ScheduleTimeParam::DayCount ||
            seg.start >= seg.end) {
            qDebug() << "IntelligentRecordConvert: defence time left out" << seg.day
                     << s.get_begin().c_str() << s.get_end().c_str();
            ++dropped;
            continue;
        }
        schedule.append(seg);
    }
    return dropped;
}

QVector<DefenceTimeSection> IntelligentRecordConvert::scheduleToDefenceTime(
        const ScheduleTimeParam &schedule)
{
    QVector<DefenceTimeSection> out;
    for (const ScheduleTimeSegment &seg : schedule) {
        DefenceTimeSection s;
        s.set_day(seg.day);
        s.set_begin(secondsToHourMinuteText(seg.start).toStdString());
        s.set_end(secondsToHourMinuteText(seg.end).toStdString());
        out.append(s);
    }
    return out;
}

// ---- abilities ----

void IntelligentRecordConvert::readAbility(const ParlexGetInvadeAbilityResponseMessage &r,
                                           IntelligentAnalysisAbility &out)
{
    namespace c = intelligent_record_convert;
    c::readBaseAbility(r, out);
    c::readTargetAbility(r, out);
}

void IntelligentRecordConvert::readAbility(const ParlexGetTripwireAbilityResponseMessage &r,
                                           IntelligentAnalysisAbility &out)
{
    namespace c = intelligent_record_convert;
    c::readBaseAbility(r, out);
    c::readTargetAbility(r, out);
    out.bDirection = r.direction;
    out.bBidirectional = r.bidirectional;
}

void IntelligentRecordConvert::readAbility(const ParlexGetMultiTripwireAbilityResponseMessage &r,
                                           IntelligentAnalysisAbility &out)
{
    namespace c = intelligent_record_convert;
    c::readBaseAbility(r, out);
    c::readTargetAbility(r, out);
    out.bDirection = r.direction;
    out.stCrossingTime = c::abilityRangeOf(r.crossing_time);
}

void IntelligentRecordConvert::readAbility(const ParlexGetLoiterAbilityResponseMessage &r,
                                           IntelligentAnalysisAbility &out)
{
    namespace c = intelligent_record_convert;
    c::readBaseAbility(r, out);
    c::readTargetAbility(r, out);
    out.bPathJudgment = r.path_judgment.support;
    out.stStayTime = c::abilityRangeOf(r.stay_time);
}

void IntelligentRecordConvert::readAbility(const ParlexGetMultiLoiterAbilityResponseMessage &r,
                                           IntelligentAnalysisAbility &out)
{
    namespace c = intelligent_record_convert;
    c::readBaseAbility(r, out);
    c::readSizeAbility(r, out);
    out.bLimitPeoples = r.limit_peoples;
    out.bPathJudgment = r.path_judgment.support;
    out.bLimitSize = r.limit_size.support;
    out.stStayTime = c::abilityRangeOf(r.stay_time);
    out.stMinPeoples = c::abilityRangeOf(r.min_peoples);
    out.stMaxPeoples = c::abilityRangeOf(r.max_peoples);
}

void IntelligentRecordConvert::readAbility(const ParlexGetObjLeftAbilityResponseMessage &r,
                                           IntelligentAnalysisAbility &out)
{
    intelligent_record_convert::readObjectAbility(r, out);
}

void IntelligentRecordConvert::readAbility(const ParlexGetObjMovedAbilityResponseMessage &r,
                                           IntelligentAnalysisAbility &out)
{
    intelligent_record_convert::readObjectAbility(r, out);
}

void IntelligentRecordConvert::readAbility(const ParlexGetSignalBadAbilityResponseMessage &r,
                                           IntelligentAnalysisAbility &out)
{
    out.bUse = r.use;
    out.bUploadInfo = r.upload_info;
}

/*
 * Translates between the message records exchanged with the camera and the page's own rule,
 * schedule and ability types. Each kind of entry lists its member pairs once, and a copy object,
 * FromMessage or ToMessage, decides which way they go, so reading and writing can't drift apart. A
 * table indexed by rule type picks the entry kind. readRules also trims what exceeds the limits
 * and counts it, while buildRules writes every rule it is given. The readAbility overloads set
 * only the fields their reply has, so the caller must reset the target beforehand.
 */
#include "pages/devconfig/analysis/IntelligentRecordConvert.h"

#include "widgets/schedule/ScheduleTimeText.h"

#include <type_traits>

#include <QDebug>

namespace intelligent_record_convert {

// One member taken over; lists change container on the way.
template<class T>
void assign(T &to, const T &from)
{
    // T is deduced from both sides, so a page member must have exactly the type of its message
    // member; an int paired with a float doesn't compile instead of being converted.
    to = from;
}

template<class T>
void assign(QVector<T> &to, const std::vector<T> &from)
{
    to = QVector<T>(from.begin(), from.end());
}

template<class T>
void assign(std::vector<T> &to, const QVector<T> &from)
{
    to = std::vector<T>(from.begin(), from.end());
}

IntelligentAbilityRange abilityRangeOf(const ST_MSGAbilityRange &r)
{
    return IntelligentAbilityRange {r.support, r.min, r.max};
}

IntelligentAbilityRange abilityRangeOf(const ST_MSGAbilityRangeText &r)
{
    return IntelligentAbilityRange {r.support, r.min, r.max};
}

// ---- members of each record kind ----

// One member copied in the direction of a pass: the page's member from the message's on
// reading, the message's from the page's on writing.
template<bool toMessage>
struct CopyMember
{
    template<class Page, class Message>
    void operator()(Page &page, Message &message) const
    {
        // Must be if constexpr: the source side is const, so the branch for the other direction
        // would not compile.
        if constexpr (toMessage)
            assign(message, page);
        else
            assign(page, message);
    }
};
using FromMessage = CopyMember<false>;
using ToMessage = CopyMember<true>;

// Target types with their limit switch and the size limit with its sizes: the members that
// areas with targets and lines share.
template<class Entry, class Record, class Copy>
void targetPairs(Entry &e, Record &r, Copy copy)
{
    copy(e.bLimitType, r.limit_type);
    copy(e.nTargetType, r.target_type);
    copy(e.bLimitSize, r.limit_size);
    copy(e.nMinSize, r.min_size);
    copy(e.nMaxSize, r.max_size);
}

// The member pairs of each entry record, written once for both directions: `copy` is
// FromMessage (Entry the page's, Area a const message record) or ToMessage (the reverse).
struct PerimeterMembers
{
    // Names the vector of the rule that holds this kind of entry; readEntries and writeEntries
    // reach it through this pointer to member.
    static constexpr auto list = &ST_MSGAnalysisRule::perimeter_areas;
    template<class Entry, class Area, class Copy>
    static void pairs(Entry &e, Area &a, Copy copy)
    {
        targetPairs(e, a, copy);
        copy(e.nAreaValue1, a.area_value1);
        copy(e.nAreaValue2, a.area_value2);
        copy(e.nAreaValue3, a.area_value3);
        copy(e.nAreaValue4, a.area_value4);
        copy(e.vecPoints, a.points);
    }
};

struct LoiterMembers
{
    static constexpr auto list = &ST_MSGAnalysisRule::loiter_areas;
    template<class Entry, class Area, class Copy>
    static void pairs(Entry &e, Area &a, Copy copy)
    {
        targetPairs(e, a, copy);
        copy(e.nStayTime, a.stay_time);
        copy(e.bPathJudgment, a.path_judgment);
        copy(e.bLimitPeoples, a.limit_peoples);
        copy(e.nMinPeoples, a.min_peoples);
        copy(e.nMaxPeoples, a.max_peoples);
        copy(e.vecPoints, a.points);
    }
};

// Has no target types and no limit switches. On reading those stay as a new IntelligentRegionParam
// has them, and on writing they aren't copied.
struct ObjectMembers
{
    static constexpr auto list = &ST_MSGAnalysisRule::obj_areas;
    template<class Entry, class Area, class Copy>
    static void pairs(Entry &e, Area &a, Copy copy)
    {
        copy(e.nMinSize, a.min_size);
        copy(e.nMaxSize, a.max_size);
        copy(e.nStayTime, a.stay_time);
        copy(e.vecPoints, a.points);
    }
};

// Serves trip wire and multi trip wire, so the second line is copied even where the page shows
// only one.
struct LineMembers
{
    static constexpr auto list = &ST_MSGAnalysisRule::lines;
    template<class Entry, class Line, class Copy>
    static void pairs(Entry &e, Line &l, Copy copy)
    {
        targetPairs(e, l, copy);
        copy(e.bBidirectional, l.bidirectional);
        copy(e.nCrossingTime, l.crossing_time);
        copy(e.nDirection1, l.direction1);
        copy(e.nDirection2, l.direction2);
        // The array holds x1, y1, x2, y2: {10, 20, 300, 40} is the line from (10, 20) to (300,
        // 40).
        copy(e.nLine1X1, l.line1[0]);
        copy(e.nLine1Y1, l.line1[1]);
        copy(e.nLine1X2, l.line1[2]);
        copy(e.nLine1Y2, l.line1[3]);
        copy(e.nLine2X1, l.line2[0]);
        copy(e.nLine2Y1, l.line2[1]);
        copy(e.nLine2X2, l.line2[2]);
        copy(e.nLine2Y2, l.line2[3]);
    }
};

template<class Members>
void readEntries(const ST_MSGAnalysisRule &rule, QVector<IntelligentRegionParam> &out)
{
    for (const auto &record : rule.*Members::list) {
        IntelligentRegionParam e;
        Members::pairs(e, record, FromMessage());
        out.append(e);
    }
}

template<class Members>
void writeEntries(const QVector<IntelligentRegionParam> &in, ST_MSGAnalysisRule &rule)
{
    auto &records = rule.*Members::list;
    for (const IntelligentRegionParam &e : in) {
        // decltype gives a reference type here, and decay_t strips it so that value_type can be
        // named. Members that pairs doesn't mention stay as a new record has them.
        typename std::decay_t<decltype(records)>::value_type record;
        Members::pairs(e, record, ToMessage());
        records.push_back(record);
    }
}

// These two do nothing and fill the row of the type without entries, so the table has no null
// pointers and callers need no test.
void readNoEntries(const ST_MSGAnalysisRule &, QVector<IntelligentRegionParam> &) { }

void writeNoEntries(const QVector<IntelligentRegionParam> &, ST_MSGAnalysisRule &) { }

// The entry record of each rule type, by type.
struct RuleEntryCodec
{
    void (*read)(const ST_MSGAnalysisRule &rule, QVector<IntelligentRegionParam> &out);
    void (*write)(const QVector<IntelligentRegionParam> &in, ST_MSGAnalysisRule &rule);
};

// The rows must follow enum RuleType. All have the same type, so a swapped row still compiles but
// uses the wrong vector of the rule. Check isValidType before indexing.
const RuleEntryCodec kRuleEntryCodecs[IntelligentRecordConvert::TypeCount] = {
        {readEntries<PerimeterMembers>, writeEntries<PerimeterMembers>}, // 0 perimeter
        {readEntries<LineMembers>, writeEntries<LineMembers>}, // 1 trip wire
        {readEntries<LineMembers>, writeEntries<LineMembers>}, // 2 multi trip wire
        {readEntries<LoiterMembers>, writeEntries<LoiterMembers>}, // 3 loiter
        {readEntries<LoiterMembers>, writeEntries<LoiterMembers>}, // 4 multi loiter
        {readEntries<ObjectMembers>, writeEntries<ObjectMembers>}, // 5 object left
        {readEntries<ObjectMembers>, writeEntries<ObjectMembers>}, // 6 object removed
        {readNoEntries, writeNoEntries}, // 7 signal abnormality
};

// The common part of a rule, both directions.
template<class Common, class MessageCommon, class Copy>
void commonPairs(Common &c, MessageCommon &m, Copy copy)
{
    // All members go both ways, including those the page doesn't edit, such as the values and
    // lists: in a rule that was read, Apply changes only bEnable and vecDefenceTime here and must
    // send the others back unchanged.
    copy(c.nValue1, m.value1);
    copy(c.nValue2, m.value2);
    copy(c.strText, m.text);
    copy(c.bEnable, m.enable);
    copy(c.nValue3, m.value3);
    copy(c.bOption, m.option);
    copy(c.vecDefenceTime, m.defence_time);
    copy(c.vecList1, m.list1);
    copy(c.vecList2, m.list2);
    copy(c.vecList3, m.list3);
    copy(c.vecList4, m.list4);
}

IntelligentRuleCommon commonOf(const ST_MSGAnalysisRuleCommon &c)
{
    IntelligentRuleCommon out;
    commonPairs(out, c, FromMessage());
    return out;
}

ST_MSGAnalysisRuleCommon messageCommonOf(const IntelligentRuleCommon &c)
{
    ST_MSGAnalysisRuleCommon out; // its integers start unset, then take the page's values
    commonPairs(c, out, ToMessage());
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
    // 0 and 3 to 6 are areas. 1 and 2 are lines, 7 has no shapes, and an invalid type such as -1
    // gives false too.
    return ruleType == 0 || (ruleType >= 3 && ruleType <= 6);
}

void IntelligentRecordConvert::readRules(int ruleType, bool flag,
                                         const std::vector<ST_MSGAnalysisRule> &rules,
                                         IntelligentRuleList &out, ScheduleTimeParam *schedule,
                                         int maxEntries, ReadReport *report)
{
    namespace c = intelligent_record_convert;
    out.bFlag = flag;
    // Done before the type check, so an invalid type leaves an empty list and not the rules of an
    // earlier read.
    out.vecRule.clear();
    if (!isValidType(ruleType))
        return;
    // Counts over all rules and replaces the caller's report at the end instead of adding to it.
    ReadReport local;
    for (const ST_MSGAnalysisRule &rule : rules) {
        IntelligentAnalysisParam param;
        param.bUploadInfo = rule.upload_info;
        param.stCommon = c::commonOf(rule.common);
        if (schedule) {
            // defenceTimeToSchedule only appends, so sections from an earlier read have to go
            // first.
            schedule->clear();
            local.droppedSections +=
                    defenceTimeToSchedule(param.stCommon.vecDefenceTime, *schedule);
        }
        c::kRuleEntryCodecs[ruleType].read(rule, param.vecRegion);
        // 0 or less means no limit. With maxEntries 4 and 5 entries, one is counted as dropped and
        // the first 4 stay.
        if (maxEntries > 0 && param.vecRegion.size() > maxEntries) {
            local.droppedEntries += param.vecRegion.size() - maxEntries;
            param.vecRegion.resize(maxEntries);
        }
        // Points are trimmed after the entries, so areas already dropped don't count their points
        // as well.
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
    // One message rule per page rule, in the same order; nothing is trimmed or checked on the way
    // out.
    for (const IntelligentAnalysisParam &param : list.vecRule) {
        ST_MSGAnalysisRule rule;
        rule.upload_info = param.bUploadInfo;
        rule.common = c::messageCommonOf(param.stCommon);
        c::kRuleEntryCodecs[ruleType].write(param.vecRegion, rule);
        out.push_back(rule);
    }
    return out;
}

// Appends the usable sections to schedule and returns how many it left out; it doesn't clear
// schedule first.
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
        // The text flags are tested first because the seconds of an unreadable text mean nothing.
        // Days run from 0 to DayCount - 1. A section from 28800 to 28800 is empty and one from
        // 79200 to 21600 runs past midnight; both are left out, since start must lie before end.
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
    // The opposite way, one section per segment without any check. An empty schedule gives an
    // empty list.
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
    // Only trip wire sets this; for the other types it stays as the caller's reset left it.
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
    // Like the size limit, path judgment is a plain switch on the page, so only support is taken.
    out.bPathJudgment = r.path_judgment.support;
    out.stStayTime = c::abilityRangeOf(r.stay_time);
}

void IntelligentRecordConvert::readAbility(const ParlexGetMultiLoiterAbilityResponseMessage &r,
                                           IntelligentAnalysisAbility &out)
{
    namespace c = intelligent_record_convert;
    // This reply goes without readTargetAbility, so the target types stay reset, and the size
    // switch has to be set on its own below.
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
    // No shape count is read here, so readBaseAbility isn't used and stShapeCount stays as reset.
    // readRules has no entries to trim for this type anyway.
    out.bUse = r.use;
    out.bUploadInfo = r.upload_info;
}

#pragma once
// Member-by-member conversion between the message library's analysis records and the page's
// records (IntelligentRecords.h), for the eight rule types of the page (0 perimeter, 1 trip
// wire, 2 multi trip wire, 3 loiter, 4 multi loiter, 5 object left, 6 object removed,
// 7 signal abnormality). Both directions carry every member; which entry record a type uses
// is looked up in one table per type.

#include "pages/devconfig/analysis/IntelligentRecords.h"
#include "platform/parlex/generated/ParlexMisc.h"
#include "widgets/schedule/ScheduleTimeParam.h"

#include <vector>

class IntelligentRecordConvert
{
public:
    static constexpr int TypeCount = 8;
    // Most points of one area the page keeps from a reply.
    static constexpr int MaxAreaPoints = 32;

    static bool isValidType(int ruleType) { return ruleType >= 0 && ruleType < TypeCount; }
    // Types whose entries are lines (1, 2); those whose entries are areas (0, 3 to 6).
    static bool isLineType(int ruleType) { return ruleType == 1 || ruleType == 2; }
    static bool isAreaType(int ruleType);

    // What `readRules` had to leave out of a reply.
    struct ReadReport
    {
        int droppedEntries = 0; ///< entries beyond the ability's shape count
        int droppedPoints = 0; ///< points beyond MaxAreaPoints
        int droppedSections = 0; ///< defence-time sections that are no time of the day
        bool clamped() const { return droppedEntries + droppedPoints + droppedSections > 0; }
    };

    // The record's flag and rules into `out` (emptied first). `schedule`, when given, is
    // replaced by each rule's defence time in turn (the last rule read wins). `maxEntries`
    // above 0 caps the entries of each rule.
    static void readRules(int ruleType, bool flag, const std::vector<ST_MSGAnalysisRule> &rules,
                          IntelligentRuleList &out, ScheduleTimeParam *schedule, int maxEntries = 0,
                          ReadReport *report = nullptr);
    // The rules of a write request, the exact reverse of the reading.
    static std::vector<ST_MSGAnalysisRule> buildRules(int ruleType,
                                                      const IntelligentRuleList &list);

    // Defence time as schedule segments (seconds of the day); malformed sections are left out
    // and counted in the return value.
    static int defenceTimeToSchedule(const QVector<DefenceTimeSection> &sections,
                                     ScheduleTimeParam &schedule);
    // Schedule segments as defence time ("hh-mm", 86400 s as "24-00").
    static QVector<DefenceTimeSection> scheduleToDefenceTime(const ScheduleTimeParam &schedule);

    // Ability data of each type's response.
    static void readAbility(const ParlexGetInvadeAbilityResponseMessage &r,
                            IntelligentAnalysisAbility &out);
    static void readAbility(const ParlexGetTripwireAbilityResponseMessage &r,
                            IntelligentAnalysisAbility &out);
    static void readAbility(const ParlexGetMultiTripwireAbilityResponseMessage &r,
                            IntelligentAnalysisAbility &out);
    static void readAbility(const ParlexGetLoiterAbilityResponseMessage &r,
                            IntelligentAnalysisAbility &out);
    static void readAbility(const ParlexGetMultiLoiterAbilityResponseMessage &r,
                            IntelligentAnalysisAbility &out);
    static void readAbility(const ParlexGetObjLeftAbilityResponseMessage &r,
                            IntelligentAnalysisAbility &out);
    static void readAbility(const ParlexGetObjMovedAbilityResponseMessage &r,
                            IntelligentAnalysisAbility &out);
    static void readAbility(const ParlexGetSignalBadAbilityResponseMessage &r,
                            IntelligentAnalysisAbility &out);
};

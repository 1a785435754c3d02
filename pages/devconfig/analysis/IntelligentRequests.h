#pragma once
// The requests of each rule type of the intelligent-analysis page, looked up by type in one
// table: ability, parameter read and write through ZRPClientDevIntManager. Each request
// carries the CMU id and the channel uid; the error code of a failed request is written to
// the caller's integer.

#include "pages/devconfig/analysis/IntelligentRecords.h"

#include <string>
#include <vector>

class IntelligentRequests
{
public:
    struct Target
    {
        std::string cmuId;
        std::string channelUid;
    };

    // False (and `error` set) for a failed request or a type outside 0 to 7.
    static bool ability(int ruleType, const Target &target, IntelligentAnalysisAbility &out,
                        int &error);
    static bool readRules(int ruleType, const Target &target, bool &flag,
                          std::vector<ST_MSGAnalysisRule> &rules, int &error);
    static bool writeRules(int ruleType, const Target &target, bool flag,
                           const std::vector<ST_MSGAnalysisRule> &rules, int &error);

    // Code written for a type outside 0 to 7.
    static constexpr int UnknownType = -7009;
};

#pragma once
// What the simulated cameras offer for intelligent analysis, and the rules they accept.
//
// Eight rule kinds (the order of the client's rule list): perimeter, trip wire, multi trip
// wire, loiter, multi loiter, object left, object removed, signal abnormality. A device type
// offers some of them, each with its limits (number of areas or lines, points of an area,
// target types, direction choices, size, time and people ranges). A rule set is the kind's
// parameter record: the leading flag and the rules (upload flag, common part, areas or lines).
// `validate` checks a set against the limits before anything is stored.

#include "platform/parlex/generated/ParlexAnalysis.h"

#include <QString>

#include <vector>

class AnalysisAbilityTable
{
public:
    enum Kind {
        Perimeter = 0,
        TripWire = 1,
        MultiTripWire = 2,
        Loiter = 3,
        MultiLoiter = 4,
        ObjectLeft = 5,
        ObjectRemoved = 6,
        SignalBad = 7,
        KindCount = 8
    };
    /// Most rules one set may hold, and most points of one area.
    static constexpr int MaxRules = 4;
    static constexpr int MaxPoints = 8;

    /// The limits of one kind on one device type.
    struct Ability
    {
        bool use = true;
        bool upload = true;
        bool direction = false;
        bool bidirectional = false;
        bool pathJudgment = false;
        bool limitPeoples = false;
        bool limitSize = false;
        ST_MSGAbilityRange shapeCount;
        ST_MSGAbilityRange limitType;
        ST_MSGAbilityRange targetType;
        ST_MSGAbilityRange minPeoples;
        ST_MSGAbilityRange maxPeoples;
        ST_MSGAbilityRangeText minSize;
        ST_MSGAbilityRangeText maxSize;
        ST_MSGAbilityRangeText stayTime;
        ST_MSGAbilityRangeText crossingTime;
    };

    /// The kind's limits on a device type; false when the type does not offer the kind.
    static bool abilityOf(int deviceType, int kind, Ability &out);
    /// True when the device type offers at least one kind.
    static bool hasAnalysis(int deviceType);
    /// Library name of a kind ("perimeter", "tripwire", ...).
    static const char *kindName(int kind);

    /// The rule set of a camera that was never configured: one rule, switched off, all week,
    /// with one area (or line, or pair of lines) in the middle of the picture.
    static std::vector<ST_MSGAnalysisRule> defaultRules(int kind);

    /// Checks a rule set of the kind (its flag and rules; every rule kind travels in the same
    /// record shape) against the limits. False with a reason when it must be refused.
    static bool validate(int kind, const Ability &ability,
                         const std::vector<ST_MSGAnalysisRule> &rules, QString *reason);

    /// True when the closed polygon crosses itself (two edges that are not neighbours meet).
    static bool selfCrossing(const std::vector<ST_MSGPointXY> &points);
};

#pragma once
// Intelligent-analysis rules of the simulated cameras, on the device-parameter service and
// routed by class name (the requests carry no command text):
//  - the eight ability requests answer the kind's limits of the camera's type
//    (AnalysisAbilityTable), -13 when the type does not offer the kind;
//  - the eight parameter reads answer the channel's stored rule set of the kind, or the
//    default set of a camera never configured; the multi kinds travel in the single kinds'
//    records;
//  - the eight writes check the set against the limits (too many rules, areas, lines or
//    points, a point outside the picture, a self-crossing area, an unknown target type or
//    direction, a malformed defence time: refused with -7009 and nothing stored), then store
//    it whole so that it reads back.
// Every request must name a channel and carry a CMU id; an empty one is refused with -7009.

class DeviceParamService;

class AnalysisRuleFamily
{
public:
    /// The family a device needs: its type offers at least one rule kind.
    static const char *const Family;

    static void install(DeviceParamService &service);
};

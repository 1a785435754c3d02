#pragma once
// What the platform asks of a licence-plate comparison strategy (strategy type 3) beyond the
// checks every comparison strategy passes, for the user who stores it:
//  - every library is a plate library the user may see;
//  - a camera has at most one strategy for plates in no library (recognition type 2);
//  - the alarm outputs named (ports and output mask) are outputs the camera's device has;
//  - the alarm flags are 0 or 1, and a mail strategy named is one of the user's;
//  - the defence time names at least one span.

#include <QJsonObject>

class CallerScope;
class ParlexArchiveCompareParam;
class PlatformServer;

class PlateStrategyRules
{
public:
    /// 0 when the strategy may be stored by the scope's user; else the refusal code. `ownId`
    /// is the id of the stored strategy being changed (0 for an addition).
    static int check(PlatformServer &server, const CallerScope &scope,
                     const ParlexArchiveCompareParam &param, int ownId);
    /// The number of alarm outputs of the device a channel belongs to (0 when unknown).
    static int alarmOutputsOfChannel(PlatformServer &server, const QString &channelUid);
};

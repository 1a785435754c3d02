#pragma once
// Access-control terminals (device type 104): the persons held on each terminal
// ("AcsPerson"), their face pictures and the terminals' punch history ("AcsPunch"). Requests
// address a terminal with target kind 3 on the archive requests; other kinds go on to the
// handler that answered them before. A caller reaches only the terminals its role covers.

#include <QJsonObject>
#include <QString>

class PlatformServer;

class AccessControlHandlers
{
public:
    static void install(PlatformServer &server);

    static const QString kPersonKind;
    static const QString kPunchKind;
    /// Device type of the access-control terminals.
    static constexpr int kTerminalType = 104;
    /// Target kind of the archive requests that address a terminal.
    static constexpr int kTerminalTarget = 3;
    /// Persons one batch add may carry.
    static constexpr int kMaxBatch = 20;

    /// Write results of a batch add, one per person.
    enum WriteResult {
        Written = 0,
        DuplicateCard = 1,
        MissingPicture = 2,
        TerminalOffline = 3,
        InvalidRecord = 4 ///< empty name, bad card, validity or work number
    };

    /// Records a punch on a terminal (a person of it when one exists, else a stranger) and
    /// pushes it as an access-control compare notification. False when there is no terminal.
    static bool pushPunch(PlatformServer &server, int deviceId = 0);
};

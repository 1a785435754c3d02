#pragma once
// The alarms a licence-plate recognition raises through the plate strategies of its camera
// (strategy type 3, enabled, deployed to the camera, the recognition's time within the
// strategy's defence time):
//  - a plate in no library: the camera's strategy for plates in no library (recognition
//    type 2) with its alarm ticked ("trigger stranger alarm");
//  - a plate found in a library: a strategy for that library (recognition type 1) with its
//    plate-identified alarm ("trigger compare alarm"), or with its expired-plate alarm
//    ("trigger expired alarm") when the library entry's validity has ended.
// One recognition raises one alarm at most, however many strategies or library entries match:
// a plate alarm (type 2028) with its plate record (analysis server, matched entry, plate text
// and picture), stored as the seeded plate alarms are, and pushed to the sessions whose role
// covers the camera.

#include <QDateTime>
#include <QString>

class ParlexCompareNotifyMessage;
class PlatformServer;

class PlateStrategyAlarms
{
public:
    struct Recognition
    {
        QString channelUid;
        QString channelName;
        QString serverUid;
        QString plate;
        QString picture; ///< the plate picture's name in the file store
        QDateTime time;
    };

    /// The id of the alarm the recognition raised; 0 when no strategy raises one (or the store
    /// refused it).
    static int raise(PlatformServer &server, const Recognition &recognition,
                     const ParlexCompareNotifyMessage &matches);
    /// Whether a library entry's validity has ended at `at` (the permanent markers never end).
    static bool hasExpired(const QString &validEnd, const QDateTime &at);
};

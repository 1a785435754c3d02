#pragma once

#include <QString>

class PlatformServer;
class ServerStore;

// Attendance comparisons of the attendance cameras (the enabled attendance points on devices of
// the face-comparison types 2, 5, 14, 15, 16, 18 and 21, online): result kind 2, shown (flag 0), of
// attendance kind 2 (sign-in) before noon and 3 (sign-out) after it, with every fourth one a
// stranger (person id -99999). A matched member of an attendance group also gets a punch at the
// comparison's time, so the group figures follow the recognitions.
class AttendanceComparePush
{
public:
    // Pushes the comparison number `sequence`; false when no attendance point's camera is
    // online or no attendance group has a member with a picture.
    static bool push(PlatformServer &server, int sequence);
    // Records a punch of the archive at the time ("yyyy-MM-dd HH:mm:ss") on the channel.
    static bool recordPunch(ServerStore &store, int archiveId, const QString &time,
                            const QString &channelUid);
    // Tests punch a person now: {"cmd": "attendancePunch", "archiveId": n}.
    static void installControl(PlatformServer &server);
};

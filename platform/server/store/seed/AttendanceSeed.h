#pragma once
// Attendance demo data: the default group, time rule and shift, two further groups over the
// seeded persons with their shifts (a working week and a four-day rotation of early and night
// rules), a temporary schedule, holidays, attendance points on the face-capture cameras, one
// app push rule, the customization table and the punches of the last week.

class PlatformServer;

class AttendanceSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
    /// Persons (archive ids 1..) put into the groups; later ones are free to be added.
    static constexpr int GroupedPersons = 20;
    /// Days of punches before today (today's punches up to now come on top).
    static constexpr int PunchDays = 7;
};

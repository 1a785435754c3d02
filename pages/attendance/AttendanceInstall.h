#pragma once

// Registers the attendance pages with the application (called once from main).
class AttendanceInstall
{
public:
    static void install();
};

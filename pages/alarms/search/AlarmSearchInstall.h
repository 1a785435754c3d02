#pragma once

// Registers the all-alarm search page (id 11), the over-temperature result page (id 18) and
// the result pages of the picture categories.
class AlarmSearchInstall
{
public:
    static void install();
};

#pragma once

// Plugs the live view into the lower layers at start-up: the page of function id 1, the
// live video window of the live window types and the operation page of the tool box.
class LiveViewInstall
{
public:
    static void install();
};

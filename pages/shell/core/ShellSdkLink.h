#pragma once

#include <QString>

// Points the shell's server calls straight at the protocol SDK: login and logout, the
// user's menu privileges and role, the operation log, and the logout, operation and
// face-comparison notifications. It stands in until the server link's client connection
// and request managers take these over (ShellServerLink is where they plug in).
class ShellSdkLink
{
public:
    // Starts the SDK once and fills ShellServerLink; harmless when called again.
    static void install();
    // Login handle and user id of the current session (0 when not logged in).
    static long loginHandle();
    static int userId();
};

#pragma once

// Points the shell's server calls at the client connection (ZrpClient): login, last error,
// the user's menu privileges and name, and its logout, operation and comparison
// notifications. The role name and the operation log go to the platform through the
// protocol SDK on the connection's login handle until the user and log request managers
// take them over (ShellServerLink is where they plug in).
class ShellServerLinkBinding
{
public:
    // Fills ShellServerLink; harmless when called again.
    static void install();
};

#pragma once

// Start-up registration of the shell: the login window and the window manager of the
// navigation windows with the hidden main window. Call from main before the application
// core starts; calling it again does no harm.
class ShellInstall
{
public:
    static void install();
    // The meta-types of the shell's signals (queued connections, signal spies).
    static void registerTypes();
    // The windows of the user menu and the tab bar's load pop-up: password change, lock
    // screen, about box, local settings and the CPU and memory panel.
    static void registerTools();
};

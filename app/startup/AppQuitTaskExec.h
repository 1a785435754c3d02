#pragma once

// Implemented by objects that hold work which must be stopped cleanly before the process
// ends (a running recording download, a local recording). Register with
// registerAppQuitTask while the work runs; unregister in the destructor.
class AppQuitTaskExec
{
public:
    virtual ~AppQuitTaskExec();
    // Called on the GUI thread before a quit or restart; the value is always true.
    virtual void onAppQuit(const bool &quit);
};

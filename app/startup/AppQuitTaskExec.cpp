#include "app/startup/AppQuitTaskExec.h"

AppQuitTaskExec::~AppQuitTaskExec() = default;

void AppQuitTaskExec::onAppQuit(const bool &quit)
{
    (void)quit;
}

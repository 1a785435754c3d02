#pragma once

// Start-up registration of the alarm pages: the real-time alarm page with the shell's page
// factory, the processing queue dialog with the shell's window registry, and the alarm video
// window with the video window factory.
class AlarmsInstall
{
public:
    static void install();
};

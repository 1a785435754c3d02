#pragma once

// Start-up registration of the media layer: the split geometry for the application context
// and the configuration preview's window type (the player registry connects itself to the
// hardware-decoding switch when it is made).
// Calling it again does no harm.
class MediaInstall
{
public:
    static void install();
};

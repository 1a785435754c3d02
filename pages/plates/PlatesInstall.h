#pragma once

// Start-up registration of the licence-plate pages: the plate library page (function 31),
// the real-time plate recognition page (function 25) and the big-picture viewer.
class PlatesInstall
{
public:
    static void install();
};

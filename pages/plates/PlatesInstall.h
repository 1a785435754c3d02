#pragma once

// Start-up registration of the licence-plate pages: the plate library page (function 31),
// the real-time plate recognition page (function 25), the big-picture viewer and the plate
// comparison strategies the AI strategy page hosts as its plate tab.
class PlatesInstall
{
public:
    static void install();
};

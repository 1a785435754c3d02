#pragma once

// Start-up registration of the licence-plate pages: the plate library page (function 31).
class PlatesInstall
{
public:
    static void install();
};

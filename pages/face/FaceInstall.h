#pragma once

// Start-up registration of the face pages: the person-library page (function 30).
class FaceInstall
{
public:
    static void install();
};

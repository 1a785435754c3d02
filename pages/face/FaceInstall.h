#pragma once

// Start-up registration of the face pages: the AI strategy page for its four function ids
// with the shell's page factory, and the mail strategy form with the mail strategy list.
class FaceInstall
{
public:
    static void install();
};

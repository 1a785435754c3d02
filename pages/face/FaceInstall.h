#pragma once

// Start-up registration of the face pages: the person-library page (function 30), the person
// entry dialog other pages open, the AI strategy page for its four function ids, and the mail
// strategy form with the mail strategy list.
class FaceInstall
{
public:
    static void install();
};

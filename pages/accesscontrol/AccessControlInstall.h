#pragma once

// Registers the access-control page (function id 26) with the page factory.
class AccessControlInstall
{
public:
    static void install();
};

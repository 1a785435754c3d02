#pragma once

// Start-up registration of the server link: the device directory of the widget kit's trees
// and the current-user-name provider of the application core. Creates no connection; the
// login window's call of ZrpClient::login does. Calling it again does no harm.
class ServerLink
{
public:
    static void install();
};

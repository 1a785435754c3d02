#pragma once
// Writing the alarm mail strategies (their list and deletion are AlarmSearchHandlers'):
//  - add: a new strategy of the caller, answered with its id;
//  - set: a stored strategy by id (the caller's, or any for an administrator); an empty
//    account password keeps the stored one, so a form that never shows the password can save;
//  - the connectivity test: a real SMTP dialogue with the host and port given (see
//    MailConnectivityProbe), answered when it ends with the result code and one code per
//    recipient; with no password typed, the stored strategy the request names lends its own.
// Every strategy needs a host, a port from 1 to 65535 and at least one recipient; the
// account password is stored sealed and never answered.

class PlatformServer;

class MailStrategyHandlers
{
public:
    static void install(PlatformServer &server);

    /// How long a connectivity test may take before it counts as no connection.
    static constexpr int TestTimeoutMs = 8000;
};

#pragma once
// Demo privileges of the users and roles pages: the temporary library, the person and plate
// library rights of the operators' role and the kinds of each of its channels.

class PlatformServer;

class UserRoleSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};

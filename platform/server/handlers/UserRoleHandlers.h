#pragma once
// Users and roles with their three kinds of privilege: menus, the kinds of each channel and
// the person, plate and temporary libraries. Only administrators change them; every grant is
// clamped to what the granter holds and, for a user, to what the user's role holds. Others
// read only their own user's and role's privileges. No answer carries a password.

class PlatformServer;

class UserRoleHandlers
{
public:
    static void install(PlatformServer &server);

    /// Refusal of a role deletion while users still hold the role.
    static constexpr int RoleInUse = -3022;
    /// Id the client sends for the temporary library when it does not know it.
    static constexpr int UnknownTempLibrary = -99999;
};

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

    /// What a user may do in a library (bit 0 add, 1 delete, 2 edit, 3 view), as its user and
    /// role privileges grant it; 0 when the library is unknown or not granted.
    static int libraryMask(PlatformServer &server, int userId, int libraryId);

    /// Refusal of a role deletion while users still hold the role.
    static constexpr int RoleInUse = -3022;
    /// Id the client sends for the temporary library when it does not know it.
    static constexpr int UnknownTempLibrary = -99999;
};

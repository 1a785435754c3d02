#pragma once
// Organizations: add, modify and delete, administrators only. An add checks its parent, gives
// the child the parent's code followed by three unused digits, keeps the tree at most seven
// levels deep and names unique among siblings; a modify never moves an organization or
// changes its code; a delete is refused for the root and while anything is filed under the
// organization, each refusal with a code of its own.

class PlatformServer;

class OrgaHandlers
{
public:
    static void install(PlatformServer &server);

    /// Refusals, as the client translates them.
    enum Code {
        NameEmpty = -3040,
        NameTaken = -3041,
        ParentMissing = -3042,
        TooDeep = -3046, ///< the parent already has MaxAncestors ancestors
        NoFreeCode = -3047, ///< every three-digit number under the parent is taken
        RootKept = -3048, ///< the root organization is never deleted
        HasChildren = -3049,
        HasUsers = -3050,
        HasRoles = -3051,
        HasDevices = -3052
    };

    /// A child may be added under an organization with at most this many ancestors, so that a
    /// tree whose top is its own parent is at most seven levels deep.
    static constexpr int MaxAncestors = 5;
};

#pragma once
// Face and plate libraries with their persons, as the person-library page uses them.
//
// One store per thing: a library is one record of the library kind ("ParlexArchiveGroup"),
// answered as a person group (type 1) or an archive group; a person is one archive record
// ("ParlexArchive", its face pictures beside it), answered as an archive or a person; person
// and archive types are one table ("ParlexPersonType").
//
// Every read is limited to the libraries the caller may see, and every write needs the
// caller's right on the library it touches (bit 0 add, 1 delete, 2 edit of the library mask)
// rather than the administrator's role. A library that holds persons or sub-libraries, or
// that a face-comparison strategy compares with, is not deleted; a person type still given to
// a person is not deleted. The recorder and terminal variants of the archive requests (source
// field 2 or 3, or a device named) stay an administrator's and go on to their own handlers.
//
// Installed after every other handler: it wraps what answered these classes before.

class PlatformServer;

class FaceLibraryHandlers
{
public:
    static void install(PlatformServer &server);

    /// A library still holds persons.
    static constexpr int LibraryHasPersons = -3291;
    /// A face-comparison strategy compares with the library.
    static constexpr int LibraryInStrategy = -3290;
    /// A person type still given to a person.
    static constexpr int TypeInUse = -3292;
    /// Another library of the same parent (and kind) has the name.
    static constexpr int LibraryNameTaken = -3294;
    /// A library with sub-libraries, or the default root.
    static constexpr int LibraryHasChildren = -3049;
    static constexpr int RootLibraryKept = -3048;
    /// Another person of the face libraries has the certificate number, or another plate of
    /// the plate library the plate.
    static constexpr int NumberExists = -3285;
};

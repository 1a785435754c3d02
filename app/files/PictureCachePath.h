#pragma once

#include <QString>

// Where a file fetched from a server (a picture, a map, a crop) is kept on this machine.
//
// Every name a server sends is input: a local file is never named by joining a folder and a
// server's path. The file of a remote path is the digest of the server and the whole remote
// path, with the remote name's suffix kept when it is a plain one ("jpg", "png"), directly in
// the folder given (the picture cache unless said otherwise). So two remote paths never share a
// file ("a/1.jpg" and "b/1.jpg", or the same path on two servers), and no name reaches outside
// the folder. A remote path that no sound server sends is refused with a code of its own and
// gets no file; each refused name is logged once.
//
// Files cached under older names are not found any more: they are simply fetched again.
class PictureCachePath
{
public:
    enum Refusal {
        Accepted = 0,
        EmptyName, ///< nothing, or a name ending in a folder ("a/", "a/.")
        AbsolutePath, ///< starts with "//" (a network share); a single leading '/' is how
                      ///< analysis servers root their names and is taken as part of the name
        DriveLetter, ///< starts with a drive ("C:")
        Backslash, ///< holds a '\'
        ParentFolder, ///< holds a ".." part
        ControlCharacter, ///< holds NUL or another control character
    };

    struct Location
    {
        QString path; ///< empty when refused
        Refusal refusal = EmptyName;
        bool isValid() const { return refusal == Accepted; }
    };

    /// Whether the remote path is one a file can be kept for, and if not, why.
    static Refusal check(const QString &remotePath);
    /// A short English name of the refusal, for logs.
    static const char *refusalName(Refusal refusal);

    /// The file of `remotePath` of `server` in `folder` (made absolute); the folder is not
    /// created. Nothing is logged.
    static Location locate(const QString &folder, const QString &server, const QString &remotePath);
    /// As locate, but only the path: empty when refused (logged once per name; an empty name
    /// is not logged).
    static QString inFolder(const QString &folder, const QString &server,
                            const QString &remotePath);

    /// A file of an export tree the client lays out itself for the operator (folders by
    /// channel and date, say), from levels it made of a server's texts: `relativePath` under
    /// `folder`, kept as it is; empty (and logged once) when `check` refuses it.
    static QString exportFile(const QString &folder, const QString &relativePath);

    /// The picture cache: "pic" in the configured picture folder, created when missing.
    static QString cacheRoot();
    static QString cacheRoot(const QString &pictureSavePath);

    /// A picture of a face-analysis server (by its uid) in the picture cache; empty when refused.
    static QString forServer(const QString &serverUid, const QString &remotePath);
    /// A picture of the platform the client is logged in to, in the picture cache.
    static QString forPlatform(const QString &remotePath);
    /// A file of its own in the picture cache for each call (a live snapshot kept beside an
    /// earlier one of the same name), named from the same digest; empty when refused.
    static QString freshForServer(const QString &serverUid, const QString &remotePath);

    /// The name the platform's own files are filed under (its server uid); set at login.
    static void setPlatformServer(const QString &serverUid);
    static QString platformServer();
};

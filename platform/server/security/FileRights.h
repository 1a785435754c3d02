#pragma once
// Who may move which file of the file store. Folder names (the first part of a stored name)
// are compared without regard to case everywhere, as the client writes them either way.
// - Download: administrators any file; anyone else only a file that a record the caller may
//   read names (a record that names channels or devices needs the role to cover one of them,
//   one that names a person or plate library needs the view right there, and one that names
//   neither is the administrators'); map pictures go to every user of the central server, as
//   the maps do; files the server made for the caller (`PlatformServer::grantFile`) are the
//   caller's. Backups and firmware packages stay the administrators'.
// - Upload: only into the folders the caller's requests use: the registration folders
//   (pictures of persons and of searches) for a role that covers a channel or holds a
//   library, and besides them the map, firmware and backup folders for administrators. An
//   existing file is replaced by administrators only.

#include <QString>

class PlatformServer;
class ServerSession;

class FileRights
{
public:
    /// The stored name's path inside the file store, with "/" and without a leading one.
    static QString storedName(PlatformServer &server, const QString &path);
    /// The first folder of a stored name, lower case (empty for a file at the top).
    static QString folderOf(const QString &storedName);
    /// 0 or the refusal code (ZRP_ERR_NO_PRIVILEGE).
    static int mayDownload(PlatformServer &server, const ServerSession &session,
                           const QString &storedName);
    static int mayUpload(PlatformServer &server, const ServerSession &session,
                         const QString &storedName, bool exists);
    /// True when the remote name is a file of the store, outside the map and administrators'
    /// folders, that decodes as a picture, and that the caller uploaded to the registration
    /// folders or may download: what a person's face picture must be (a record naming a
    /// picture gives it to whoever may read the record).
    static bool isFacePicture(PlatformServer &server, const ServerSession &caller,
                              const QString &remote);
};

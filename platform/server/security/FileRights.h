#pragma once
// Who may move which file of the file store. Folder names (the first part of a stored name)
// are compared without regard to case everywhere, as the client writes them either way.
// - Download: administrators any file; anyone else only a file that a record the caller may
//   read names (a record that names channels or devices needs the role to cover one of them,
//   one that names a person or plate library needs the view right there, and one that names
//   neither is the administrators'), or an upload of the caller's that no record names yet;
//   map pictures go to every user of the central server, as the maps do; a file the server
//   made from another (`PlatformServer::deriveFile`: the crops of a picture) is readable while
//   its source is. Backups and firmware packages stay the administrators'. Names are compared
//   in one canonical form (`StoredNameIndex::keyOf`, case kept as the file system keeps it).
// - Upload: only into the folders the caller's requests use: the registration folders
//   (pictures of persons and of searches) for a role that covers a channel or holds a
//   library, and besides them the map, firmware and backup folders for administrators. An
//   existing file is replaced by administrators only.

#include <QString>
#include <QStringList>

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
    /// False for files of the map and administrators' folders, which are no face pictures.
    static bool mayHoldFacePictures(const QString &storedName);
    /// True when the remote name is a file of the store, outside the map and administrators'
    /// folders, that decodes as a picture within the limits (as read before, off the serving
    /// thread: FacePictureGate::prepare), and that the caller may download (in the
    /// registration folders too: its own upload that no record names yet) or that the record
    /// being changed names already (`kept`, its pictures' keys): what a person's face picture
    /// must be (a record naming a picture gives it to whoever may read the record).
    static bool isFacePicture(PlatformServer &server, const ServerSession &caller,
                              const QString &remote, const QStringList &kept = QStringList());
};

#include "platform/server/security/FileRights.h"

#include "platform/server/core/PictureJobs.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/UserRoleHandlers.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/StoredNameIndex.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace file_rights {
// Folders of the administrators only.
const QStringList kAdminFolders {QStringLiteral("backup"), QStringLiteral("parlexdatabase"),
                                 QStringLiteral("deviceupgrade")};
const QString kMapFolder = QStringLiteral("map");
/// Maps and map layers: read by every user of the central server.
bool isMapKind(const QString &kind)
{
    return StoredNameIndex::isMapKind(kind);
}
// Folders the client uploads the pictures of persons and searches to.
const QStringList kRegisterFolders {QStringLiteral("register"), QStringLiteral("smart-device")};
// Record fields that name a person or plate library, at the top or one level down.
const char *const kLibraryFields[] = {"archive_group_id", "person_group_id"};
constexpr int kViewBit = 8;

void librariesOf(const QJsonObject &o, QList<int> &out, int depth)
{
    for (const char *field : kLibraryFields) {
        const int id = o.value(QLatin1String(field)).toInt();
        if (id > 0)
            out << id;
    }
    if (depth > 0)
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.value().isObject())
                librariesOf(it.value().toObject(), out, depth - 1);
}

bool mayRead(PlatformServer &server, const CallerScope &scope, const QString &kind,
             const QJsonObject &record)
{
    if (isMapKind(kind))
        return true; // every user of the central server reads the maps
    bool channelNamed = false;
    bool covered = scope.coversRecord(record, &channelNamed);
    const QJsonArray uids = record.value(QStringLiteral("channel_uids")).toArray();
    if (!uids.isEmpty()) {
        bool any = false;
        for (const QJsonValue &u : uids)
            any = any || scope.coversUid(u.toString());
        covered = (channelNamed ? covered : true) && any;
        channelNamed = true;
    }
    QList<int> libraries;
    librariesOf(record, libraries, 1);
    if (!channelNamed && libraries.isEmpty())
        return false; // whose it is cannot be told: the administrators'
    if (channelNamed && !covered)
        return false;
    for (int library : libraries)
        if (!(UserRoleHandlers::libraryMask(server, scope.userId(), library) & kViewBit))
            return false;
    return true;
}

// Files made from files made from ... (crops of crops) are followed this far back.
constexpr int kSourceDepth = 8;

bool readable(PlatformServer &server, const CallerScope &scope, const QString &storedName,
              int depth)
{
    if (scope.isAdministrator())
        return true;
    const QString folder = FileRights::folderOf(storedName);
    if (kAdminFolders.contains(folder))
        return false;
    // A file the server made from another (a crop of a picture) is readable while its source
    // is, and no longer.
    const QString source = server.sourceOf(storedName);
    if (!source.isEmpty())
        return depth < kSourceDepth && readable(server, scope, source, depth + 1);
    const bool mapPicture = folder == kMapFolder;
    bool named = false;
    bool allowed = false;
    server.store().recordsNaming(storedName, [&](const QString &kind, const QJsonObject &record) {
        // Outside the map folder a map record gives no other file away.
        if (mapPicture || !isMapKind(kind)) {
            named = true;
            allowed = mayRead(server, scope, kind, record);
        }
        return !allowed;
    });
    if (allowed)
        return true;
    // An upload that no record names yet is its uploader's alone; once records name it, it
    // is theirs.
    return !named && scope.userId() > 0 && server.uploaderOf(storedName) == scope.userId();
}

/// True when the caller's role gives it anything to register pictures for.
bool holdsAnything(PlatformServer &server, const CallerScope &scope)
{
    if (scope.coversAll())
        return true;
    for (const QJsonObject &library : server.store().all(QStringLiteral("ParlexArchiveGroup")))
        if (UserRoleHandlers::libraryMask(server, scope.userId(),
                                          library.value(QStringLiteral("id")).toInt()) != 0)
            return true;
    for (const QJsonObject &channel : server.store().all(QStringLiteral("ParlexChannel")))
        if (scope.coversChannelId(channel.value(QStringLiteral("id")).toInt()))
            return true;
    return false;
}
} // namespace file_rights

using namespace file_rights;

QString FileRights::storedName(PlatformServer &server, const QString &path)
{
    const QString canonical = QDir(server.filesDir()).canonicalPath();
    const QString root = canonical.isEmpty() ? server.filesDir() : canonical;
    return StoredNameIndex::relativeName(QDir(root).relativeFilePath(QDir::cleanPath(path)));
}

QString FileRights::folderOf(const QString &storedName)
{
    const QString rel = StoredNameIndex::relativeName(storedName);
    return rel.contains(QLatin1Char('/')) ? rel.section(QLatin1Char('/'), 0, 0).toLower()
                                          : QString();
}

int FileRights::mayDownload(PlatformServer &server, const ServerSession &session,
                            const QString &storedName)
{
    const CallerScope scope(server, session);
    return readable(server, scope, storedName, 0) ? ZRP_OK : ZRP_ERR_NO_PRIVILEGE;
}

int FileRights::mayUpload(PlatformServer &server, const ServerSession &session,
                          const QString &storedName, bool exists)
{
    const CallerScope scope(server, session);
    const QString folder = folderOf(storedName);
    if (scope.isAdministrator())
        return kRegisterFolders.contains(folder) || kAdminFolders.contains(folder) ||
                        folder == kMapFolder
                ? ZRP_OK
                : ZRP_ERR_NO_PRIVILEGE;
    if (exists || !kRegisterFolders.contains(folder) || !holdsAnything(server, scope))
        return ZRP_ERR_NO_PRIVILEGE;
    return ZRP_OK;
}

bool FileRights::mayHoldFacePictures(const QString &storedName)
{
    const QString folder = folderOf(storedName);
    return folder != kMapFolder && !kAdminFolders.contains(folder);
}

bool FileRights::isFacePicture(PlatformServer &server, const ServerSession &caller,
                               const QString &remote, const QStringList &kept)
{
    QString path;
    if (remote.isEmpty() || !server.resolveFile(remote, path) || !QFileInfo(path).isFile())
        return false;
    const QString name = storedName(server, path);
    if (!mayHoldFacePictures(name))
        return false;
    // Whatever the folder: a picture the caller may read (its own upload that no record names
    // yet, or one a record it may read names), or one the record being changed holds already.
    if (!kept.contains(StoredNameIndex::keyOf(name)) && mayDownload(server, caller, name) != ZRP_OK)
        return false;
    // Read off the serving thread before (FacePictureGate::prepare): never decoded here.
    return server.pictures().verdict(path) == PictureJobs::Verdict::Picture;
}

/*
 * Describes, packs and unpacks backups, and tells which stored files belong to administrators.
 * writeManifest must run before pack, because pack archives whatever the folder then holds; on the
 * way back, unpack fills a folder from which readManifest checks that the backup is one this
 * server can take. The functions keep no state and report failure by returning false with a reason
 * in the optional error text.
 */
#include "platform/server/store/BackupArchive.h"

#include "platform/server/store/StoreSnapshot.h"
#include "platform/utility/ParlexFileZipPath.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Written and compared as the archive's mark: changing it makes readManifest refuse existing
// backups.
const QString kFormat = QStringLiteral("platformd-backup");

// Returns false so that callers can set the reason and leave in one statement; error may be null.
bool backupArchiveFail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}
} // namespace

bool BackupArchive::writeManifest(const QString &folder, const Manifest &manifest, QString *error)
{
    const QJsonObject body {{QStringLiteral("format"), kFormat},
                            {QStringLiteral("kind"), manifest.kind},
                            {QStringLiteral("schema"), manifest.schema},
                            {QStringLiteral("time"), manifest.time.toString(Qt::ISODate)}};
    QFile file(QDir(folder).filePath(manifestName()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return backupArchiveFail(error, file.errorString());
    const QByteArray text = QJsonDocument(body).toJson();
    // write may only fill QFile's buffer, so a full disk can first show at flush. Both are checked
    // before the manifest counts as written.
    if (file.write(text) != text.size() || !file.flush())
        return backupArchiveFail(error, file.errorString());
    return true;
}

bool BackupArchive::readManifest(const QString &folder, Manifest &manifest, QString *error)
{
    QFile file(QDir(folder).filePath(manifestName()));
    if (!file.open(QIODevice::ReadOnly))
        return backupArchiveFail(error, QStringLiteral("the archive has no manifest"));
    // A manifest is a few lines; anything large is not one of ours.
    const QByteArray text = file.read(64 * 1024);
    QJsonParseError parse {};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject())
        return backupArchiveFail(error, QStringLiteral("the manifest does not read"));
    // A missing or non-numeric field reads as 0. For the kind that is refused below, because known
    // kinds run from 1 to 4.
    const QJsonObject body = doc.object();
    if (body.value(QStringLiteral("format")).toString() != kFormat)
        return backupArchiveFail(error, QStringLiteral("the archive is not a platform backup"));
    // Values are gathered in a local, so the caller's manifest stays untouched unless the checks
    // pass. The time is not among them: a text that does not parse leaves an invalid QDateTime.
    Manifest read;
    read.kind = body.value(QStringLiteral("kind")).toInt();
    read.schema = body.value(QStringLiteral("schema")).toInt();
    read.time = QDateTime::fromString(body.value(QStringLiteral("time")).toString(), Qt::ISODate);
    if (!isKnownKind(read.kind))
        return backupArchiveFail(error, QStringLiteral("unknown backup kind %1").arg(read.kind));
    // The version must match exactly; older and newer schemas are both refused.
    if (read.schema != StoreSnapshot::SchemaVersion)
        return backupArchiveFail(error,
                                 QStringLiteral("unknown schema version %1").arg(read.schema));
    manifest = read;
    return true;
}

bool BackupArchive::isAdministrativeFile(const QString &filesDir, const QString &path)
{
    // The file store's paths are resolved through its canonical folder.
    const QString canonical = QDir(filesDir).canonicalPath();
    // canonicalPath is empty when the folder does not exist; the path as given then serves as
    // root.
    const QString root = canonical.isEmpty() ? filesDir : canonical;
    // cleanPath folds ".." first, so "pictures/../backup/a.zip" counts as "backup/a.zip". Only the
    // first folder below the root decides: "Backup/a.zip" matches, "backups/a.zip" does not, and a
    // path outside the root starts with ".." and does not match either.
    const QString rel = QDir(root).relativeFilePath(QDir::cleanPath(path));
    const QString top = rel.section(QLatin1Char('/'), 0, 0);
    return top.compare(QLatin1String("backup"), Qt::CaseInsensitive) == 0 ||
            top.compare(QLatin1String("ParlexDatabase"), Qt::CaseInsensitive) == 0;
}

bool BackupArchive::pack(const QString &folder, const QString &target, QString *error)
{
    QFile::remove(target);
    ParlexFileZipPath zip;
    // The zip call takes a writable char pointer for its second path, hence a named buffer instead
    // of a temporary's constData.
    QByteArray out = QFile::encodeName(target);
    const int rc = zip.zipFileToDirectory(QFile::encodeName(folder).constData(), out.data());
    if (rc != ParlexFileZipPath::Ok) {
        // A failed run leaves no partial archive under the target name.
        QFile::remove(target);
        return backupArchiveFail(error, QStringLiteral("packing failed (%1)").arg(rc));
    }
    return true;
}

bool BackupArchive::unpack(const QString &archive, const QString &folder, QString *error)
{
    ParlexFileZipPath zip;
    QByteArray out = QFile::encodeName(folder);
    const int rc = zip.unzipFileToDirectory(QFile::encodeName(archive).constData(), out.data());
    // This code gets its own message, so a refused entry can be told from an archive that is
    // damaged or missing.
    if (rc == ParlexFileZipPath::ErrorUnsafeEntry)
        return backupArchiveFail(error, QStringLiteral("the archive has an entry outside it"));
    if (rc != ParlexFileZipPath::Ok)
        return backupArchiveFail(error, QStringLiteral("the archive does not open (%1)").arg(rc));
    return true;
}

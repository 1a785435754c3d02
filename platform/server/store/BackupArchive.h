#pragma once
// The backup archive: a zip holding "manifest.json" (format, kind, schema version, time),
// the database copy "platform.db" and, for a full backup, the stored pictures under
// "pictures/". Packing and unpacking go through the utility layer's zip, whose unpacking
// refuses any entry that would land outside the target folder.

#include <QDateTime>
#include <QString>

class BackupArchive
{
public:
    enum Kind { All = 1, Database = 2, Log = 3, Alarms = 4 };

    struct Manifest
    {
        int kind = 0;
        int schema = 0;
        QDateTime time;
    };

    static QString manifestName() { return QStringLiteral("manifest.json"); }
    static QString databaseName() { return QStringLiteral("platform.db"); }
    static QString picturesName() { return QStringLiteral("pictures"); }

    static bool isKnownKind(int kind) { return kind >= All && kind <= Alarms; }

    /// True for a path of the file store under the backups ("backup/") or the archives
    /// uploaded for a restore ("ParlexDatabase/"): administrators' files only.
    static bool isAdministrativeFile(const QString &filesDir, const QString &path);

    static bool writeManifest(const QString &folder, const Manifest &manifest, QString *error);
    /// False for a missing, unreadable or foreign manifest, or an unknown kind or schema.
    static bool readManifest(const QString &folder, Manifest &manifest, QString *error);

    /// Packs the folder's content into the archive `target` (replaced when present).
    static bool pack(const QString &folder, const QString &target, QString *error);
    /// Unpacks the archive into the existing empty folder; nothing is written when any
    /// entry is unsafe.
    static bool unpack(const QString &archive, const QString &folder, QString *error);
};

#pragma once
// Backup and restore of the platform's data, for administrators only and one job at a time.
//
// BackupDatabase (kind 1 all, 2 database, 3 log, 4 alarms) answers at once with the archive's
// remote name ("backup\<kind>_<time>.zip"), then a worker thread takes a consistent snapshot
// of the store and packs it with its manifest; progress 0..100 goes to the requester, a
// failure sends -1 and leaves no partial archive.
//
// RestoreBackupDatabase ("ParlexDatabase\<file>.zip", uploaded before) first checks the
// archive without touching anything (it unpacks inside its folder, its manifest is known, its
// database is sound and has the store's tables); then kinds 1 and 2 swap the store's file
// (a failed reopen puts the old one back) and kinds 3 and 4 replace their records in one
// transaction. After a success every connection is closed, the requester's last, so that
// its countdown ends first. A refused or failed restore sends a negative progress that says
// why: -2 the file is not a backup of the platform (not an archive, or no manifest), -3 the
// backup is damaged or of a version the store cannot take, -4 it could not be put in place
// (nothing changed).
//
// Control command "backupFault" {"step"}: the next job fails at that step: "pack" (the
// backup's archive, as on a full disk), "unpack" (the restore, after unpacking and checking)
// or "swap" (the restore, inside the swap or the transaction); "" clears it.

class PlatformServer;

class BackupHandlers
{
public:
    static void install(PlatformServer &server);

    /// How long the requester's connection stays open after a restore.
    static constexpr int RequesterGraceMs = 10000;

    /// The progress of a refused or failed restore.
    static constexpr int RestoreNotABackup = -2;
    static constexpr int RestoreDamaged = -3;
    static constexpr int RestoreNotApplied = -4;
};

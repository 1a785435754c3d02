// ParlexFileZipPath: zips a file or folder and unzips an archive into a folder.
//
//   ParlexFileZipPath zip;
//   zip.zipFileToDirectory(source, target)    packs the file or the folder's
//       content (entries relative to it; symbolic links left out) into the
//       archive target; when target is an existing folder the archive is
//       "<target>/<source name>.zip". Files are read when added, so a file that
//       grows meanwhile (a log) is taken as it was.
//   zip.unzipFileToDirectory(source, target)  unpacks the archive source into
//       the existing folder target. Every entry is checked first: an absolute
//       name, a ".." step or a path through a symbolic link out of the folder
//       refuses the whole archive, and nothing is written.
// Paths are UTF-8 and may use '\' as separator. Both return 0 on success, else
// one of the negative codes below. Malformed archives give an error, never a crash.
#pragma once

#include <QFileInfo>
#include <QString>

class ParlexFileZipPath
{
public:
    enum Result {
        Ok = 0,
        ErrorArgument = -1,
        ErrorSourceMissing = -2,
        ErrorCreateArchive = -3,
        ErrorAddEntry = -4,
        ErrorWriteArchive = -5,
        ErrorOpenArchive = -6,
        ErrorUnsafeEntry = -7,
        ErrorExtract = -8,
        ErrorTargetFolder = -9,
    };

    ParlexFileZipPath();
    ~ParlexFileZipPath();
    ParlexFileZipPath(const ParlexFileZipPath &) = delete;
    ParlexFileZipPath &operator=(const ParlexFileZipPath &) = delete;

    int zipFileToDirectory(const char *source, char *target);
    int unzipFileToDirectory(const char *source, char *target);

    // An entry name that stays inside the target folder ('\' counts as '/').
    static bool isSafeEntryName(const QString &name);
    // '\' to '/', trailing separators dropped.
    static QString normalisedPath(const char *path);

private:
    // Packs the source into archive, leaving out skip (the target, when it lies inside).
    static int zipInto(const QFileInfo &source, const QString &skip, const QString &archive);
};

/*
 * Recognises a zip of map tiles by its entry names and installs it into the tile cache. install()
 * first lets inspect() decide the layout, which needs only the archive's directory, then unpacks
 * into a uniquely named staging folder and moves the files from there to their final place. The
 * layout decides which folder of the staging area is the root of the move. The staging folder is
 * removed whether or not unpacking and moving succeed.
 */
#include "gis/files/TilePackage.h"

#include "widgets/helpers/ZipAndUnzip.h"

#include <zip.h>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

bool TilePackage::listEntries(const QString &zipPath, QStringList &entries, QString *error)
{
    int err = 0;
    // Opened read-only and with libzip's stricter consistency checks, so a damaged archive is
    // refused here, before anything is unpacked.
    zip_t *archive =
            zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!archive) {
        if (error)
            *error = QStringLiteral("not a readable zip (%1)").arg(err);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // An entry whose name cannot be read is skipped; the rest are still appended to the
        // caller's list.
        const char *name = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (name)
            entries << QString::fromUtf8(name);
    }
    // zip_discard() closes the archive without writing anything back.
    zip_discard(archive);
    return true;
}

TilePackage::Layout TilePackage::inspect(const QString &zipPath, QString *error)
{
    QStringList entries;
    if (!listEntries(zipPath, entries, error))
        return Invalid;
    // Both patterns accept either slash, since some zip tools store backslashes.
    // "OpenStreetMapTiles/12/2200/1343.png" matches the first and "12/2200/1343.png" the second;
    // the anchors keep a tile nested under some other folder from matching either.
    static const QRegularExpression withFolder(
            QStringLiteral("^OpenStreetMapTiles[/\\\\]\\d{1,2}[/\\\\]\\d+[/\\\\]\\d+\\.png$"));
    static const QRegularExpression content(
            QStringLiteral("^\\d{1,2}[/\\\\]\\d+[/\\\\]\\d+\\.png$"));
    bool folder = false;
    bool bare = false;
    for (const QString &entry : qAsConst(entries)) {
        folder = folder || withFolder.match(entry).hasMatch();
        bare = bare || content.match(entry).hasMatch();
    }
    // One matching entry is enough, and the source folder wins when both layouts occur in the same
    // zip.
    if (folder)
        return WithSourceFolder;
    if (bare)
        return SourceFolderContent;
    if (error)
        *error = QStringLiteral("no tile in the layout OpenStreetMapTiles/<z>/<x>/<y>.png");
    return Invalid;
}

namespace {

// Moves every file below `from` to the same place below `to`, replacing what is there.
bool mergeTree(const QString &from, const QString &to, QString *error)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path relative to the source root is kept: "<from>/12/5/7.png" goes to
        // "<to>/12/5/7.png".
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::rename() does not overwrite an existing file, so an older tile has to be removed
        // first.
        if (QFileInfo::exists(target))
            QFile::remove(target);
        if (!QFile::rename(path, target)) {
            if (error)
                *error = QStringLiteral("cannot move %1 into the cache").arg(target);
            return false;
        }
    }
    return true;
}

} // namespace

bool TilePackage::install(const QString &zipPath, const QString &cacheRoot,
                          bool requireSourceFolder, QString *error)
{
    const Layout layout = inspect(zipPath, error);
    if (layout == Invalid)
        return false;
    if (requireSourceFolder && layout != WithSourceFolder) {
        if (error)
            *error = QStringLiteral("the package has no folder OpenStreetMapTiles at its root");
        return false;
    }
    if (!QDir().mkpath(cacheRoot)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(cacheRoot);
        return false;
    }
    // Staging lies inside the cache root, which normally keeps it on the same volume, so moving a
    // tile is a rename and not a copy. The random name keeps it apart from other installs.
    const QString staging = QDir(cacheRoot).filePath(QStringLiteral(".staging-") +
                                                     QUuid::createUuid().toString(QUuid::Id128));
    if (!QDir().mkpath(staging)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(staging);
        return false;
    }
    ZipAndUnzip unzip;
    unzip.setPath(zipPath, staging);
    bool ok = unzip.unzipFileToDirectory();
    if (!ok && error)
        *error = QStringLiteral("the package cannot be unpacked (damaged, or an entry leaves the "
                                "folder)");
    if (ok) {
        // With the source folder present, only what lies below it is moved; other entries of the
        // zip vanish with the staging folder. Without it, the staging folder itself stands for the
        // source folder, so everything unpacked is moved.
        const QString from = layout == WithSourceFolder
                ? QDir(staging).filePath(QLatin1String(kSourceName))
                : staging;
        ok = mergeTree(from, QDir(cacheRoot).filePath(QLatin1String(kSourceName)), error);
    }
    QDir(staging).removeRecursively();
    return ok;
}

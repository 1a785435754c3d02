#pragma once

#include <QString>
#include <QStringList>

// An offline tile package: a zip of cached tiles in the tile engine's layout, either with the
// source folder ("OpenStreetMapTiles/<z>/<x>/<y>.png") or as that folder's content
// ("<z>/<x>/<y>.png"). Installing unpacks it into a staging folder beside the cache first
// (through the utility library, which refuses a whole archive with an absolute, ".." or linked
// entry) and only then moves the tiles into the cache, so a corrupt or hostile package leaves
// the cache as it was.
class TilePackage
{
public:
    enum Layout { Invalid = 0, WithSourceFolder, SourceFolderContent };

    /// The entry names of a zip; false (error set) when it cannot be read as a zip.
    static bool listEntries(const QString &zipPath, QStringList &entries, QString *error);
    /// Which layout the package has; Invalid (error set) when it holds no tile of either.
    static Layout inspect(const QString &zipPath, QString *error);
    /// Unpacks into cacheRoot (".MapGraphicsCache"): the tiles end under
    /// cacheRoot/OpenStreetMapTiles. requireSourceFolder: only the layout with the source
    /// folder is taken. False (error set, cache unchanged) on any failure.
    static bool install(const QString &zipPath, const QString &cacheRoot, bool requireSourceFolder,
                        QString *error);
    static constexpr const char *kSourceName = "OpenStreetMapTiles";
};

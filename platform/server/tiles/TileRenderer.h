#pragma once
// Map tiles of the OpenStreetMap layout for platformd's tile endpoint: a file of the configured
// tile folder ("<folder>/<z>/<x>/<y>.png") when there is one, else a generated tile: a colour
// derived from the key (so a client can tell which tile it got), a pixel grid, the graticule
// and the text "z/x/y". Generated tiles are kept in a cache of bounded size. Safe to use from
// several threads. Tiles for an offline package are drawn the same way with a wide frame and the
// note "offline package" under the key, so that a map shows which of its tiles came from a package.

#include <QByteArray>
#include <QCache>
#include <QColor>
#include <QImage>
#include <QMutex>
#include <QString>

class TileRenderer
{
public:
    static constexpr int kTileSide = 256;
    static constexpr int kMaxZoom = 18;
    static constexpr const char *kPackageNote = "offline package";

    explicit TileRenderer(const QString &folder = QString());

    void setFolder(const QString &folder) { m_folder = folder; }
    QString folder() const { return m_folder; }

    /// Whether the key names a tile of the layout (zoom 0-18, x and y below 2^z).
    static bool isValidKey(int z, qint64 x, qint64 y);
    /// The colour of a generated tile's background.
    static QColor keyColor(int z, qint64 x, qint64 y);
    /// PNG bytes of the tile (the key must be valid); empty when it cannot be made.
    QByteArray tile(int z, qint64 x, qint64 y);
    /// The generated tile, never the folder's file.
    QByteArray generatedTile(int z, qint64 x, qint64 y);
    /// True, with the PNG bytes, when the tile is a generated one (the folder has no file for
    /// it) already in the cache: served without drawing.
    bool cachedTile(int z, qint64 x, qint64 y, QByteArray *png);
    /// Bytes the cache of generated tiles holds at most.
    static constexpr int kCacheBytes = 24 * 1024 * 1024;
    /// PNG bytes of the tile as an offline package holds it; empty for an invalid key.
    static QByteArray packageTile(int z, qint64 x, qint64 y);

private:
    QString folderFile(int z, qint64 x, qint64 y) const;
    static QString keyText(int z, qint64 x, qint64 y);
    static QImage drawTile(int z, qint64 x, qint64 y, const QString &note);
    static void drawText(QImage &image, int top, const QString &text);
    static QByteArray encodedTile(const QImage &image);

    QString m_folder;
    QMutex m_mutex;
    QCache<QString, QByteArray> m_cache;
};

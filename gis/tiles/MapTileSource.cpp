/*
 * Serves tile requests from a memory cache, a disk cache or the subclass's fetchTile, in that
 * order. Requests are queued into the source's own thread; a finished image waits in
 * m_finishedTiles, tileRetrieved announces it, and the receiver collects it with getFinishedTile.
 * Subclasses hand fetched images to deliverTile, which fills both caches when caching is on.
 * Expiry times live in a table that is loaded from disk on first use and written back by
 * saveExpiryTable and the destructor.
 */
#include "gis/tiles/MapTileSource.h"

#include "app/settings/AppConfigHelper.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>

namespace {

// The function-local static is built on first use. The string from cacheRootOverride may be
// touched only while this lock is held.
QMutex &cacheRootLock()
{
    static QMutex lock;
    return lock;
}

QString &cacheRootOverride()
{
    static QString root;
    return root;
}

} // namespace

// The root is read once here, so a later setCacheRoot affects only sources created after it.
MapTileSource::MapTileSource()
    : m_strCacheRoot(cacheRoot())
{
    // Entries are inserted at cost 1, so the maximum cost is a number of images.
    m_finishedTiles.setMaxCost(kCacheEntries);
    m_memoryCache.setMaxCost(kCacheEntries);
    // Requests always reach the source's own thread, also when asked from within it.
    connect(this, &MapTileSource::tileRequested, this, &MapTileSource::startTileRequest,
            Qt::QueuedConnection);
    connect(this, &MapTileSource::allTilesInvalidated, this, &MapTileSource::clearTempCache);
}

MapTileSource::~MapTileSource()
{
    // The non-virtual method is called because the derived part of the object is already gone
    // here.
    saveOwnExpiryTable();
    QMutexLocker lock(&m_finishedLock);
    m_finishedTiles.clear();
    m_memoryCache.clear();
}

QString MapTileSource::cacheRoot()
{
    QMutexLocker lock(&cacheRootLock());
    if (!cacheRootOverride().isEmpty())
        return cacheRootOverride();
    // The lock is released first so that it is not held during the call into the settings.
    lock.unlock();
    return AppConfigHelper::instance()->getAppDataPath() + QStringLiteral("/.MapGraphicsCache");
}

void MapTileSource::setCacheRoot(const QString &root)
{
    QMutexLocker lock(&cacheRootLock());
    cacheRootOverride() = root;
}

QString MapTileSource::makeCacheId(quint32 x, quint32 y, quint8 z)
{
    // Tile x 3, y 5 at zoom 4 becomes "3,5,4", which parseCacheId reads back.
    return QStringLiteral("%1,%2,%3").arg(x).arg(y).arg(z);
}

bool MapTileSource::parseCacheId(const QString &cacheId, quint32 &x, quint32 &y, quint8 &z)
{
    const QStringList parts = cacheId.split(QLatin1Char(','));
    if (parts.size() != 3) {
        qWarning() << "Bad cacheID" << cacheId << "cannot convert";
        return false;
    }
    bool okX = false;
    bool okY = false;
    bool okZ = false;
    const quint32 px = parts.at(0).toUInt(&okX);
    const quint32 py = parts.at(1).toUInt(&okY);
    const uint pz = parts.at(2).toUInt(&okZ);
    // The outputs are written only after all checks pass. A zoom of 256 is refused, as the cast to
    // quint8 would turn it into 0.
    if (!okX || !okY || !okZ || pz > 255)
        return false;
    x = px;
    y = py;
    z = quint8(pz);
    return true;
}

void MapTileSource::queueTileRequest(quint32 x, quint32 y, quint8 z)
{
    emit tileRequested(x, y, z);
}

std::unique_ptr<QImage> MapTileSource::getFinishedTile(quint32 x, quint32 y, quint8 z)
{
    const QString id = makeCacheId(x, y, z);
    QMutexLocker lock(&m_finishedLock);
    if (!m_finishedTiles.contains(id)) {
        qWarning() << "getFinishedTile() called, but the tile is not present";
        return nullptr;
    }
    // The caller becomes the owner and the entry is gone, so a second call for the same tile
    // returns null.
    return std::unique_ptr<QImage>(m_finishedTiles.take(id));
}

void MapTileSource::startTileRequest(quint32 x, quint32 y, quint8 z)
{
    if (m_nCachingMode == CachingMemoryAndDisk) {
        const QString id = makeCacheId(x, y, z);
        std::unique_ptr<QImage> cached = readMemoryCache(id);
        if (!cached)
            cached = readDiskCache(id);
        if (cached) {
            // A disk hit is published directly and is not added to the memory cache.
            publishTile(x, y, z, std::move(cached));
            return;
        }
    }
    fetchTile(x, y, z);
}

void MapTileSource::publishTile(quint32 x, quint32 y, quint8 z, std::unique_ptr<QImage> image)
{
    // Without a usable image nothing is announced, so the requester hears no tileRetrieved.
    if (!image || image->isNull())
        return;
    {
        // The cache takes ownership, and the lock ends before the signal because a directly
        // connected slot may call getFinishedTile, which takes it too.
        QMutexLocker lock(&m_finishedLock);
        m_finishedTiles.insert(makeCacheId(x, y, z), image.release(), 1);
    }
    emit tileRetrieved(x, y, z);
}

void MapTileSource::deliverTile(quint32 x, quint32 y, quint8 z, std::unique_ptr<QImage> image,
                                const QDateTime &expiry, const QByteArray &encoded)
{
    if (!image)
        return;
    if (m_nCachingMode == CachingMemoryAndDisk) {
        const QString id = makeCacheId(x, y, z);
        // Both caches are filled before the image is moved away by publishTile.
        writeMemoryCache(id, *image, expiry);
        writeDiskCache(id, *image, expiry, encoded);
    }
    publishTile(x, y, z, std::move(image));
}

void MapTileSource::clearTempCache()
{
    // Only images not yet collected are dropped; the memory and disk caches keep theirs.
    QMutexLocker lock(&m_finishedLock);
    m_finishedTiles.clear();
}

std::unique_ptr<QImage> MapTileSource::readMemoryCache(const QString &cacheId)
{
    // No lock guards m_memoryCache here, so its use must stay in the source's own thread, where
    // startTileRequest runs.
    if (!m_memoryCache.contains(cacheId))
        return nullptr;
    const QDateTime expiry = getTileExpirationTime(cacheId);
    // secsTo counts whole seconds, so a tile with half a second left gives 0 and already counts as
    // expired.
    if (QDateTime::currentDateTimeUtc().secsTo(expiry) <= 0) {
        m_memoryCache.remove(cacheId);
        return nullptr;
    }
    const QImage *cached = m_memoryCache.object(cacheId); // now the most recently used
    return cached ? std::make_unique<QImage>(*cached) : nullptr;
}

void MapTileSource::writeMemoryCache(const QString &cacheId, const QImage &image,
                                     const QDateTime &expiry)
{
    // An existing entry keeps its image and expiry; readMemoryCache removes expired ones, which
    // makes room for a fresh copy.
    if (image.isNull() || m_memoryCache.contains(cacheId))
        return;
    setTileExpiry(cacheId, expiry);
    m_memoryCache.insert(cacheId, new QImage(image), 1);
}

QString MapTileSource::sourceFolder() const
{
    return m_strCacheRoot + QLatin1Char('/') + sourceName();
}

// Folders run by zoom, then x: tile x 3, y 5 at zoom 4 lies in 4/3 and y names the file. The
// folder is created if absent, even when a caller only wants to read.
QString MapTileSource::cacheFolderFor(quint32 x, quint32 y, quint8 z)
{
    Q_UNUSED(y)
    const QString path = QStringLiteral("%1/%2/%3").arg(sourceFolder()).arg(z).arg(x);
    QDir dir(path);
    if (!dir.exists() && !QDir().mkpath(path))
        qWarning() << "Failed to create cache directory" << dir.absolutePath();
    return dir.absolutePath();
}

QString MapTileSource::cacheFileFor(quint32 x, quint32 y, quint8 z)
{
    return QStringLiteral("%1/%2.%3").arg(cacheFolderFor(x, y, z)).arg(y).arg(fileExtension());
}

std::unique_ptr<QImage> MapTileSource::readDiskCache(const QString &cacheId)
{
    quint32 x = 0;
    quint32 y = 0;
    quint8 z = 0;
    if (!parseCacheId(cacheId, x, y, z))
        return nullptr;
    const QString path = cacheFileFor(x, y, z);
    QFile file(path);
    // Checking for the file first avoids the unknown-expiry warning for tiles that were never
    // stored.
    if (!file.exists())
        return nullptr;
    const QDateTime expiry = getTileExpirationTime(cacheId);
    if (QDateTime::currentDateTimeUtc().secsTo(expiry) <= 0) {
        // The expired file has to go, because writeDiskCache leaves an existing file untouched.
        if (!file.remove())
            qWarning() << "Failed to remove old cache file" << path;
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Failed to open" << QFileInfo(file).baseName() << "from cache";
        return nullptr;
    }
    QByteArray bytes;
    const qint64 size = file.size();
    int reads = 0;
    while (bytes.size() < size) {
        const QByteArray block = file.read(kReadBlockBytes);
        if (block.isEmpty())
            break; // the file shrank or cannot be read further
        bytes.append(block);
        // A file must be complete in fewer than kMaxReadBlocks blocks; reaching that number gives
        // up and the tile is fetched instead.
        if (++reads >= kMaxReadBlocks) {
            qWarning() << "Reading cache file" << path << "took too long. Aborting.";
            return nullptr;
        }
    }
    auto image = std::make_unique<QImage>();
    if (!image->loadFromData(bytes))
        return nullptr;
    return image;
}

void MapTileSource::writeDiskCache(const QString &cacheId, const QImage &image,
                                   const QDateTime &expiry, const QByteArray &encoded)
{
    quint32 x = 0;
    quint32 y = 0;
    quint8 z = 0;
    if (!parseCacheId(cacheId, x, y, z))
        return;
    const QString path = cacheFileFor(x, y, z);
    if (QFile::exists(path))
        return;
    setTileExpiry(cacheId, expiry);
    // Written under a temporary name and renamed, so a reader never sees half a tile.
    QSaveFile out(path);
    const QByteArray format = fileExtension().toLatin1();
    // Bytes in encoded are stored unchanged, which spares a second lossy encoding; otherwise the
    // image is encoded at quality 100. If a step fails, commit is not reached and the temporary
    // file is discarded.
    if (!out.open(QIODevice::WriteOnly) ||
        !(encoded.isEmpty() ? image.save(&out, format.constData(), 100)
                            : out.write(encoded) == encoded.size()) ||
        !out.commit())
        qWarning() << "Failed to put" << sourceName() << x << y << z << "into disk cache";
}

QString MapTileSource::expiryFilePath()
{
    return cacheFolderFor(0, 0, 0) + QStringLiteral("/cacheExpirations.db");
}

// The caller must hold m_expiryLock.
void MapTileSource::loadExpiryTableLocked()
{
    if (m_bExpiryLoaded)
        return;
    // The flag is set before reading, so a missing or unreadable file is not tried again on each
    // lookup.
    m_bExpiryLoaded = true;
    // The path is remembered because building it needs the virtual sourceName, which the
    // destructor can no longer reach in the subclass.
    m_strExpiryFile = expiryFilePath();
    QFile file(m_strExpiryFile);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Failed to open cache expiration file for reading:" << file.errorString();
        return;
    }
    QDataStream in(&file);
    QHash<QString, QDateTime> table;
    in >> table;
    if (in.status() != QDataStream::Ok) {
        // A damaged table reads as empty: every tile then counts as unknown, never stale.
        qWarning() << "Cache expiration file" << m_strExpiryFile << "is unreadable, ignored";
        table.clear();
    }
    m_expirations = table;
}

QDateTime MapTileSource::getTileExpirationTime(const QString &cacheId)
{
    QMutexLocker lock(&m_expiryLock);
    loadExpiryTableLocked();
    const auto it = m_expirations.constFind(cacheId);
    if (it != m_expirations.cend())
        return it.value();
    qWarning() << "MapTileSource::getTileExpirationTime() Tile" << cacheId
               << "has unknown expire time. Resetting to default of" << kDefaultExpiryDays
               << "days.";
    // The default is not recorded, so the tile passes the expiry checks until setTileExpiry stores
    // a time for it.
    return QDateTime::currentDateTimeUtc().addDays(kDefaultExpiryDays);
}

void MapTileSource::setTileExpiry(const QString &cacheId, const QDateTime &expiry)
{
    QMutexLocker lock(&m_expiryLock);
    // The table is loaded before inserting, since a later load would replace m_expirations and
    // lose the new entry. A null expiry becomes the default period counted from now.
    loadExpiryTableLocked();
    m_expirations.insert(cacheId,
                         expiry.isNull()
                                 ? QDateTime::currentDateTimeUtc().addDays(kDefaultExpiryDays)
                                 : expiry.toUTC());
}

void MapTileSource::saveExpiryTable()
{
    saveOwnExpiryTable();
}

void MapTileSource::saveOwnExpiryTable()
{
    QMutexLocker lock(&m_expiryLock);
    // If the table was never loaded there is nothing new to save, and writing would replace the
    // stored one with an empty table.
    if (!m_bExpiryLoaded || m_strExpiryFile.isEmpty())
        return;
    QSaveFile file(m_strExpiryFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "Failed to open cache expiration file for writing:" << file.errorString();
        return;
    }
    QDataStream out(&file);
    // This must stay the same type that loadExpiryTableLocked reads back. The old file survives
    // until commit succeeds.
    out << m_expirations;
    if (!file.commit()) {
        qWarning() << "Failed to open cache expiration file for writing:" << file.errorString();
        return;
    }
    qDebug() << "Cache expirations saved to" << m_strExpiryFile;
}

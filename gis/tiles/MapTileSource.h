#pragma once

#include <memory>
#include <QCache>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointF>
#include <QString>

// A source of square map tiles addressed by column x, row y and zoom z, and the conversion
// between longitude/latitude and the pixels of the map scene at a zoom level.
//
// A source lives in a thread of its own. Any thread asks for a tile with queueTileRequest; the
// source answers in its own thread from its memory cache, its disk cache or by fetching it
// (fetchTile, the derived class's business), announces the finished tile with tileRetrieved
// and keeps it in a small locked store until the requester takes it once (getFinishedTile).
// Every requester sees every tileRetrieved and ignores keys it did not ask for.
//
// Disk cache: <cache root>/<sourceName>/<z>/<x>/<y>.<fileExtension>, with the expiry table
// "cacheExpirations.db" (a QDataStream of QHash<QString, QDateTime>) in <sourceName>/0/0.
// The cache root is "<per-user data folder>/.MapGraphicsCache"; offline packages unpack their
// tiles into the same layout.
class MapTileSource : public QObject
{
    Q_OBJECT
public:
    enum CacheMode { CachingOff = 0, CachingMemoryAndDisk = 1 };
    static constexpr int kCacheEntries = 100;
    static constexpr int kDefaultExpiryDays = 30;
    static constexpr int kReadBlockBytes = 20480;
    static constexpr int kMaxReadBlocks = 100000;

    MapTileSource();
    ~MapTileSource() override;

    virtual QPointF lonLatToScene(const QPointF &lonLat, quint8 zoom) const = 0;
    virtual QPointF sceneToLonLat(const QPointF &scenePoint, quint8 zoom) const = 0;
    virtual quint64 tileCountAt(quint8 zoom) const = 0;
    virtual quint16 tileSide() const = 0;
    virtual quint8 lowestZoom(QPointF position = QPointF()) const = 0;
    virtual quint8 highestZoom(QPointF position = QPointF()) const = 0;
    virtual QString sourceName() const = 0;
    virtual QString fileExtension() const = 0;
    /// Writes the expiry table, when it was loaded. Safe from any thread.
    virtual void saveExpiryTable();

    /// Posts a request to the source's thread and returns at once; any thread.
    void queueTileRequest(quint32 x, quint32 y, quint8 z);
    /// Takes a finished tile out of the store (null when it is not there); any thread.
    std::unique_ptr<QImage> getFinishedTile(quint32 x, quint32 y, quint8 z);

    void setCachingMode(int mode) { m_nCachingMode = mode; }
    int cachingMode() const { return m_nCachingMode; }

    static QString makeCacheId(quint32 x, quint32 y, quint8 z);
    static bool parseCacheId(const QString &cacheId, quint32 &x, quint32 &y, quint8 &z);

    /// The folder all disk caches live under: "<data folder>/.MapGraphicsCache" of the
    /// application settings, unless a test chose another (an empty text restores it).
    static QString cacheRoot();
    static void setCacheRoot(const QString &root);
    /// The folder this source keeps its tiles in (<cache root>/<sourceName>).
    QString sourceFolder() const;
    /// The tile file of a key (its z/x folder is created when missing).
    QString cacheFileFor(quint32 x, quint32 y, quint8 z);
    /// Absolute path of the expiry table.
    QString expiryFilePath();

signals:
    void tileRetrieved(quint32 x, quint32 y, quint8 z);
    /// No cache held the tile and it could not be fetched (the server cannot be reached, or
    /// answered no picture); it is asked for again at its next request.
    void tileFailed(quint32 x, quint32 y, quint8 z);
    void tileRequested(quint32 x, quint32 y, quint8 z);
    void allTilesInvalidated();

protected:
    /// Obtains a tile no cache could give and hands it to deliverTile, in the source's thread.
    virtual void fetchTile(quint32 x, quint32 y, quint8 z) = 0;
    /// A fetched tile is ready: cached (caching mode 1) and published. A null expiry means
    /// now + 30 days. `encoded`, when given, is the picture file the image was read from, in
    /// the source's file format: the disk cache keeps it as it is instead of encoding again.
    void deliverTile(quint32 x, quint32 y, quint8 z, std::unique_ptr<QImage> image,
                     const QDateTime &expiry, const QByteArray &encoded = QByteArray());
    QDateTime getTileExpirationTime(const QString &cacheId);
    void setTileExpiry(const QString &cacheId, const QDateTime &expiry);
    /// Saves what the base knows (the destructor's save: no derived class is left then).
    void saveOwnExpiryTable();

private slots:
    void startTileRequest(quint32 x, quint32 y, quint8 z);
    void clearTempCache();

private:
    void publishTile(quint32 x, quint32 y, quint8 z, std::unique_ptr<QImage> image);
    std::unique_ptr<QImage> readMemoryCache(const QString &cacheId);
    void writeMemoryCache(const QString &cacheId, const QImage &image, const QDateTime &expiry);
    std::unique_ptr<QImage> readDiskCache(const QString &cacheId);
    void writeDiskCache(const QString &cacheId, const QImage &image, const QDateTime &expiry,
                        const QByteArray &encoded = QByteArray());
    QString cacheFolderFor(quint32 x, quint32 y, quint8 z);
    /// Callers hold m_expiryLock.
    void loadExpiryTableLocked();

    QString m_strCacheRoot;
    int m_nCachingMode = CachingMemoryAndDisk;

    QMutex m_finishedLock;
    QCache<QString, QImage> m_finishedTiles;
    QCache<QString, QImage> m_memoryCache;

    // The expiry table is read and changed in the source's thread and saved from the GUI
    // thread; the lock keeps the two apart so that a save writes a consistent table.
    QMutex m_expiryLock;
    bool m_bExpiryLoaded = false;
    QString m_strExpiryFile;
    QHash<QString, QDateTime> m_expirations;
};

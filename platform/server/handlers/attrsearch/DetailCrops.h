#pragma once
// The crops the detail-image request makes of a stored picture, in the store's "crops"
// folder: one file per picture and rectangle, whatever spelling of the picture's name was
// asked for (the name is resolved to the file first). They form a bounded cache, within
// Files/CropFiles (2000) and Files/CropBytes (64 MiB): the crops used least recently go first.
// A crop that a record names (say a person's face picture registered from it) is the record's
// and stays. A crop is readable while its picture is (`PlatformServer::deriveFile`); at start
// the crops no record names go, as what they were made from is known no more.

#include <functional>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

class PlatformServer;

class DetailCrops
{
public:
    explicit DetailCrops(PlatformServer &server);

    /// Removes the crops no record names (at start).
    void sweep();
    /// The stored name of the crop of the picture (its stored name as resolved) within the
    /// rectangle, made when it is not there yet (`load` reads the picture, only then); empty
    /// when it cannot be written.
    QString cropOf(const QString &pictureName, const QRect &rect,
                   const std::function<QImage()> &load);

private:
    struct Kept
    {
        qint64 bytes = 0;
        quint64 used = 0;
    };
    /// Drops the least recently used crops until the cache is within its bounds.
    void evict();
    bool namedByRecord(const QString &storedName) const;

    PlatformServer &m_server;
    QHash<QString, Kept> m_kept; // by stored name
    qint64 m_bytes = 0;
    quint64 m_clock = 0;
    int m_maxFiles = 2000;
    qint64 m_maxBytes = qint64(64) * 1024 * 1024;
};

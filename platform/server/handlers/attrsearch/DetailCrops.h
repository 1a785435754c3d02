#pragma once
// The crops the detail-image request makes of a stored picture, in the store's "crops"
// folder: one file per picture and rectangle, whatever spelling of the picture's name was
// asked for (the name is resolved to the file first). They are made off the serving thread
// (`make`, a picture job of the caller's: see core/PictureJobs.h) and form a bounded cache,
// within Files/CropFiles (2000) and Files/CropBytes (64 MiB): the crops used least recently go
// first. A crop is readable while its picture is (`PlatformServer::deriveFile`); a record that
// names one takes a copy of its own (security/FacePictureGate.h), so the cache stays within
// its bounds (a crop a record of an earlier version names is the record's and stays). At start
// the crops no record names go, as what they were made from is known no more.

#include "platform/server/core/PictureJobs.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>

class PlatformServer;

class DetailCrops
{
public:
    struct Crop
    {
        QString name; ///< stored name
        QRect rect;
        qint64 bytes = 0;
        bool made = false; ///< written now (else it was there)
    };

    /// make(): a crop could not be written.
    static constexpr int NotWritten = 1;

    explicit DetailCrops(PlatformServer &server);

    /// Removes the crops no record names (at start).
    void sweep();
    /// Any thread: the crops of the picture (its stored name as resolved, and its file): the
    /// face (the middle of the picture) and a wider view around it (the whole picture), each
    /// written to the crops folder under `filesDir` unless it is there already (the picture is
    /// decoded only then, within the limits). 0, ZRP_ERR_INVALID_PARAM for a picture that
    /// cannot be read within the limits, or NotWritten.
    static int make(const QString &filesDir, const QString &pictureName, const QString &path,
                    const PictureJobs::Limits &limits, QList<Crop> *out);
    /// The crops a job made or found: kept in the cache, the least recently used going
    /// beyond its bounds.
    void keep(const QList<Crop> &crops);

private:
    struct Kept
    {
        qint64 bytes = 0;
        quint64 used = 0;
    };
    static QString nameOf(const QString &pictureName, const QRect &rect);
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

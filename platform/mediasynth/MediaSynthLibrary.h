#pragma once

#include "platform/mediasynth/MediaSynthClip.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// Process-wide cache of encoded clips, one per caption and stream id (and size and frame rate
// a camera was configured to), encoded on first use. The cache is bounded: beyond its count or
// its bytes, the clips nobody holds any more go, the least recently asked for first (clips
// being played stay, whatever the bounds); dropUnused() lets go of those unused for a while.
class MediaSynthLibrary
{
public:
    static MediaSynthLibrary &instance();

    // The clip of a channel's stream (1 main, 2 sub, 3 third); null for another stream id or when
    // encoding failed. Blocks while the clip is being encoded (by this or another thread).
    // A four-eye clip keeps the stream's width; its height fits four 4:3 sensor pictures.
    std::shared_ptr<const MediaSynthClip> clip(
            const QString &caption, int streamId,
            MediaSynthClip::Lens lens = MediaSynthClip::Lens::Flat);
    // The same at a size and frame rate a camera was configured to (0: the stream's own).
    std::shared_ptr<const MediaSynthClip> clip(const QString &caption, int streamId,
                                               MediaSynthClip::Lens lens, int width, int height,
                                               int frameRate);

    // One key interval of a clip's picture whose drawn date and time start at startUs (a
    // recording's wall-clock time stamp, fields as UTC): the frames of a recorded stream show
    // their own time. The motion goes on as in the looping clip. Kept for the last few dozen
    // intervals asked for; null when encoding failed, or when `wanted` said it was wanted no
    // longer while it waited for its turn (see setIntervalEncoders).
    std::shared_ptr<const MediaSynthClip> interval(const MediaSynthClip &clip, int64_t startUs,
                                                   int firstFrame,
                                                   const std::function<bool()> &wanted = nullptr);
    // At most this many intervals are encoded at once, process-wide (0, the default: no
    // bound): each encoder holds pictures of its own, so many recorded streams would otherwise
    // hold that many at once. A stream waits for its turn.
    void setIntervalEncoders(int count);

    // Clip length for clips encoded from now on (default 10 s).
    void setClipSeconds(int seconds);
    int clipSeconds() const;
    // Drops every cached clip (memory), e.g. when the server idles.
    void clear();
    // Bounds of the cache of clips (default 48 clips, 96 MiB); applied at the next clip asked for.
    void setLimits(int maxClips, qint64 maxBytes);
    // Drops the clips and intervals nobody holds that were last asked for idleMs ago or
    // earlier; returns how many went.
    int dropUnused(qint64 idleMs);
    // Clips cached now and the bytes of their frames (intervals included).
    int clipCount() const;
    qint64 clipBytes() const;

private:
    struct Entry
    {
        std::once_flag once;
        std::shared_ptr<const MediaSynthClip> clip;
        qint64 bytes = 0; // under m_mutex, once encoded
        qint64 usedMs = 0; // under m_mutex: when last asked for
    };
    using Entries = QHash<QString, std::shared_ptr<Entry>>;
    // The entry of the key, made when missing; under m_mutex.
    std::shared_ptr<Entry> entryOf(Entries &entries, const QString &key);
    // Encodes the entry's clip once and counts its bytes; an interval waits for its turn
    // first (null, with nothing encoded, when `wanted` says no while it waits).
    std::shared_ptr<const MediaSynthClip> encoded(const std::shared_ptr<Entry> &entry,
                                                  const MediaSynthClip::Params &params,
                                                  bool interval = false,
                                                  const std::function<bool()> &wanted = nullptr);
    // A turn to encode an interval; false when `wanted` said no while it waited.
    bool takeEncoder(const std::function<bool()> &wanted);
    void giveEncoderBack();
    // Whether nothing but the cache holds the entry and its clip; under m_mutex.
    static bool unused(const std::shared_ptr<Entry> &entry);
    qint64 bytesLocked() const;
    // Drops unused entries, least recently asked for first, while the cache is over its bounds
    // (or all of those idle since before idleBeforeMs); under m_mutex.
    int trim(qint64 idleBeforeMs);
    static qint64 nowMs();

    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<Entry>> m_entries;
    QHash<QString, std::shared_ptr<Entry>> m_intervals;
    QStringList m_intervalOrder; ///< oldest first
    static constexpr int kMaxIntervals = 48;
    std::mutex m_encoderMutex;
    std::condition_variable m_encoderFree;
    int m_maxEncoders = 0;
    int m_encoding = 0;
    int m_seconds = 10;
    int m_maxClips = 48;
    qint64 m_maxBytes = qint64(96) * 1024 * 1024;
};

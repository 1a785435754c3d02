#pragma once

#include "platform/mediasynth/MediaSynthClip.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

// Process-wide cache of encoded clips, one per caption and stream id, encoded on first use.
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
    // intervals asked for; null when encoding failed.
    std::shared_ptr<const MediaSynthClip> interval(const MediaSynthClip &clip, int64_t startUs,
                                                   int firstFrame);

    // Clip length for clips encoded from now on (default 10 s).
    void setClipSeconds(int seconds);
    int clipSeconds() const;
    // Drops every cached clip (memory), e.g. when the server idles.
    void clear();

private:
    struct Entry
    {
        std::once_flag once;
        std::shared_ptr<const MediaSynthClip> clip;
    };
    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<Entry>> m_entries;
    QHash<QString, std::shared_ptr<Entry>> m_intervals;
    QStringList m_intervalOrder; ///< oldest first
    static constexpr int kMaxIntervals = 48;
    int m_seconds = 10;
};

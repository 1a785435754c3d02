#pragma once

#include "platform/mediasynth/MediaSynthClip.h"

#include <cstdint>
#include <functional>
#include <memory>

// Walks a clip in a loop and gives each frame its sequence number and time stamp.
// Frame n has the time stamp origin + n * frame duration, so time stamps keep rising across
// loops; seek() moves to the key frame at or before a time.
class MediaSynthStream
{
public:
    struct Packet
    {
        const QByteArray *data = nullptr;
        bool key = false;
        int64_t timeStampUs = 0;
        int32_t sequence = 0;
        int width = 0;
        int height = 0;
        int frameRate = 0;
        int64_t clockUs = 0; ///< date and time drawn on the frame (fields as UTC)
        std::shared_ptr<const MediaSynthClip> owner; ///< keeps *data alive
    };

    MediaSynthStream(std::shared_ptr<const MediaSynthClip> clip, int64_t originUs);

    // The frame at the cursor; the cursor then moves one frame forward (or back when reverse).
    Packet next();
    // Same frame as next() would give, without moving.
    Packet peek() const;
    // Moves to the key frame at or before timeUs (never before the origin).
    void seek(int64_t timeUs);
    // Reverse play: next() walks back one key frame at a time (key frames only).
    void setReverse(bool reverse) { m_reverse = reverse; }
    bool reverse() const { return m_reverse; }
    // Recorded streams: every frame shows its own time stamp as its date and time, not the
    // moment the looping clip was encoded.
    void setClockFollowsTime(bool on) { m_clockFollowsTime = on; }
    bool clockFollowsTime() const { return m_clockFollowsTime; }
    // Asked while a recorded stream waits for its next interval to be encoded: false gives up
    // (the frame is then the looping clip's).
    void setWanted(std::function<bool()> wanted) { m_wanted = std::move(wanted); }

    int64_t position() const { return m_index; }
    int64_t timeOf(int64_t index) const;
    int64_t originUs() const { return m_origin; }
    const MediaSynthClip &clip() const { return *m_clip; }

private:
    std::shared_ptr<const MediaSynthClip> m_clip;
    int64_t m_origin;
    int64_t m_index = 0;
    int32_t m_sequence = 0;
    bool m_reverse = false;
    bool m_clockFollowsTime = false;
    std::function<bool()> m_wanted;
    // The key interval the cursor is in, encoded with its own clock (recorded streams).
    mutable int64_t m_intervalIndex = -1;
    mutable std::shared_ptr<const MediaSynthClip> m_interval;
};

#include "platform/mediasynth/MediaSynthStream.h"

#include "platform/mediasynth/MediaSynthLibrary.h"

MediaSynthStream::MediaSynthStream(std::shared_ptr<const MediaSynthClip> clip, int64_t originUs)
    : m_clip(std::move(clip))
    , m_origin(originUs)
{
}

int64_t MediaSynthStream::timeOf(int64_t index) const
{
    return m_origin + index * m_clip->frameDurationUs();
}

MediaSynthStream::Packet MediaSynthStream::peek() const
{
    Packet packet;
    const int count = m_clip->frameCount();
    if (count == 0)
        return packet;
    const int inClip = static_cast<int>(m_index % count);
    packet.owner = m_clip;
    packet.data = &m_clip->frame(inClip).data;
    packet.key = m_clip->frame(inClip).key;
    packet.clockUs = m_clip->clockUsOf(inClip);
    packet.timeStampUs = timeOf(m_index);
    if (m_clockFollowsTime) {
        const int64_t interval = m_clip->params().keyInterval;
        const int64_t index = m_index / interval;
        if (index != m_intervalIndex || !m_interval) {
            const int64_t first = index * interval;
            m_interval = MediaSynthLibrary::instance().interval(
                    *m_clip, timeOf(first), static_cast<int>(first % count), m_wanted);
            // Given up (not wanted any more): asked again next time.
            m_intervalIndex = m_interval ? index : -1;
        }
        const int inInterval = static_cast<int>(m_index % interval);
        if (m_interval && inInterval < m_interval->frameCount()) {
            packet.owner = m_interval;
            packet.data = &m_interval->frame(inInterval).data;
            packet.key = m_interval->frame(inInterval).key;
            packet.clockUs = m_interval->clockUsOf(inInterval);
        }
    }
    packet.sequence = m_sequence;
    packet.width = m_clip->params().width;
    packet.height = m_clip->params().height;
    packet.frameRate = m_clip->params().frameRate;
    return packet;
}

MediaSynthStream::Packet MediaSynthStream::next()
{
    const Packet packet = peek();
    ++m_sequence;
    if (m_reverse) {
        // Only key frames can be shown on their own: step back one key interval.
        const int64_t interval = m_clip->params().keyInterval;
        const int64_t keyIndex = (m_index / interval) * interval;
        m_index = keyIndex >= interval ? keyIndex - interval : 0;
    } else {
        ++m_index;
    }
    return packet;
}

void MediaSynthStream::seek(int64_t timeUs)
{
    const int64_t duration = m_clip->frameDurationUs();
    int64_t index = timeUs > m_origin ? (timeUs - m_origin) / duration : 0;
    const int64_t interval = m_clip->params().keyInterval;
    m_index = (index / interval) * interval;
}

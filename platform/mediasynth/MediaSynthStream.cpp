#include "platform/mediasynth/MediaSynthStream.h"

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
    const MediaSynthClip::Frame &frame = m_clip->frame(static_cast<int>(m_index % count));
    packet.data = &frame.data;
    packet.key = frame.key;
    packet.timeStampUs = timeOf(m_index);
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

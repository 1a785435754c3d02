#include "platform/mediasynth/MediaSynthLibrary.h"

MediaSynthLibrary &MediaSynthLibrary::instance()
{
    static MediaSynthLibrary library;
    return library;
}

void MediaSynthLibrary::setClipSeconds(int seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seconds = seconds > 0 ? seconds : 10;
}

int MediaSynthLibrary::clipSeconds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seconds;
}

void MediaSynthLibrary::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
    m_intervals.clear();
    m_intervalOrder.clear();
}

std::shared_ptr<const MediaSynthClip> MediaSynthLibrary::clip(const QString &caption, int streamId,
                                                              MediaSynthClip::Lens lens)
{
    return clip(caption, streamId, lens, 0, 0, 0);
}

std::shared_ptr<const MediaSynthClip> MediaSynthLibrary::clip(const QString &caption, int streamId,
                                                              MediaSynthClip::Lens lens, int width,
                                                              int height, int frameRate)
{
    MediaSynthClip::Params params;
    if (!MediaSynthClip::sizeForStream(streamId, &params.width, &params.height))
        return nullptr;
    if (width > 0 && height > 0) {
        params.width = width;
        params.height = height;
    }
    if (frameRate > 0) {
        params.frameRate = frameRate;
        // A key frame every two seconds, as at the default rate.
        params.keyInterval = 2 * frameRate;
    }
    if (lens == MediaSynthClip::Lens::FourEye)
        params.height = MediaSynthScene::fourEyeHeight(params.width);
    params.caption = caption;
    params.lens = lens;
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        params.seconds = m_seconds;
        QString key = QString::number(streamId) + QLatin1Char('|') +
                QString::number(static_cast<int>(lens)) + QLatin1Char('|') + caption;
        if (width > 0 || frameRate > 0)
            key += QStringLiteral("|%1x%2@%3")
                           .arg(params.width)
                           .arg(params.height)
                           .arg(params.frameRate);
        entry = m_entries.value(key);
        if (!entry) {
            entry = std::make_shared<Entry>();
            m_entries.insert(key, entry);
        }
    }
    std::call_once(entry->once, [&] {
        auto encoded = std::make_shared<MediaSynthClip>(params);
        if (encoded->isValid())
            entry->clip = std::move(encoded);
    });
    return entry->clip;
}

std::shared_ptr<const MediaSynthClip> MediaSynthLibrary::interval(const MediaSynthClip &clip,
                                                                  int64_t startUs, int firstFrame)
{
    MediaSynthClip::Params params = clip.params();
    params.frames = params.keyInterval;
    params.firstFrame = firstFrame;
    params.clockStart = QDateTime::fromMSecsSinceEpoch(startUs / 1000, Qt::UTC);
    const QString key = QString::number(params.width) + QLatin1Char('x') +
            QString::number(params.height) + QLatin1Char('|') +
            QString::number(static_cast<int>(params.lens)) + QLatin1Char('|') +
            QString::number(startUs) + QLatin1Char('|') + QString::number(firstFrame) +
            QLatin1Char('|') + params.caption;
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        entry = m_intervals.value(key);
        if (!entry) {
            entry = std::make_shared<Entry>();
            m_intervals.insert(key, entry);
            m_intervalOrder.append(key);
            while (m_intervalOrder.size() > kMaxIntervals)
                m_intervals.remove(m_intervalOrder.takeFirst());
        }
    }
    std::call_once(entry->once, [&] {
        auto encoded = std::make_shared<MediaSynthClip>(params);
        if (encoded->isValid())
            entry->clip = std::move(encoded);
    });
    return entry->clip;
}

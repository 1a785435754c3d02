/*
 * Finds or encodes clips by key and decides which of them stay in memory. A request looks up or
 * inserts its entry under m_mutex, lets go of the lock and then encodes under the entry's
 * once_flag, so a long encoding holds up just those asking for the same key. The new bytes are
 * then counted and the cache trimmed. Callers share ownership, so dropping an entry gives up no
 * more than the cache's own reference. Turns for encoding intervals have a mutex of their own.
 */
#include "platform/mediasynth/MediaSynthLibrary.h"

#include <chrono>

MediaSynthLibrary &MediaSynthLibrary::instance()
{
    static MediaSynthLibrary library;
    return library;
}

void MediaSynthLibrary::setClipSeconds(int seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Clips already cached keep their length, since the length is no part of their key.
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

void MediaSynthLibrary::setLimits(int maxClips, qint64 maxBytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_maxClips = qMax(1, maxClips);
    m_maxBytes = qMax<qint64>(1, maxBytes);
}

qint64 MediaSynthLibrary::nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

// The entry's count is tested first, since a thread that is encoding holds the entry and may be
// writing its clip pointer.
bool MediaSynthLibrary::unused(const std::shared_ptr<Entry> &entry)
{
    // A thread encoding or fetching the clip holds the entry; a stream holds the clip.
    return entry.use_count() == 1 && (!entry->clip || entry->clip.use_count() == 1);
}

qint64 MediaSynthLibrary::bytesLocked() const
{
    qint64 bytes = 0;
    for (const Entries *entries : {&m_entries, &m_intervals})
        for (const std::shared_ptr<Entry> &e : *entries)
            bytes += e->bytes;
    return bytes;
}

int MediaSynthLibrary::clipCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size() + m_intervals.size();
}

qint64 MediaSynthLibrary::clipBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return bytesLocked();
}

int MediaSynthLibrary::dropUnused(qint64 idleMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return trim(nowMs() - qMax<qint64>(0, idleMs));
}

// Intervals go by age alone here; interval() bounds their number. With idleBeforeMs -1 nothing
// counts as idle, so just the bounds on clips apply.
int MediaSynthLibrary::trim(qint64 idleBeforeMs)
{
    int dropped = 0;
    for (auto it = m_intervals.begin(); it != m_intervals.end();) {
        if (it.value()->usedMs <= idleBeforeMs && unused(it.value())) {
            // The key has to leave the order list before erase() destroys it.
            m_intervalOrder.removeOne(it.key());
            it = m_intervals.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    // Intervals count towards the byte limit, though the loop below drops only looping clips: with
    // 30 MiB of intervals and 70 MiB of clips a 96 MiB limit is passed, and the oldest unused clip
    // goes.
    qint64 bytes = bytesLocked();
    while (!m_entries.isEmpty()) {
        // The unused clip asked for longest ago.
        auto oldest = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (unused(it.value()) &&
                (oldest == m_entries.end() || it.value()->usedMs < oldest.value()->usedMs))
                oldest = it;
        // What is left is in use, so the cache may stay over its bounds.
        if (oldest == m_entries.end())
            break;
        const bool over = m_entries.size() > m_maxClips || bytes > m_maxBytes;
        // The oldest stands for the rest: if it hasn't been idle long enough, none of the newer
        // ones has.
        if (!over && oldest.value()->usedMs > idleBeforeMs)
            break;
        bytes -= oldest.value()->bytes;
        m_entries.erase(oldest);
        ++dropped;
    }
    return dropped;
}

std::shared_ptr<MediaSynthLibrary::Entry> MediaSynthLibrary::entryOf(Entries &entries,
                                                                     const QString &key)
{
    std::shared_ptr<Entry> entry = entries.value(key);
    if (!entry) {
        entry = std::make_shared<Entry>();
        entries.insert(key, entry);
    }
    entry->usedMs = nowMs();
    return entry;
}

namespace {
// Thrown out of call_once by an interval no longer wanted: the entry stays to be encoded by
// the next one asking for it.
struct NotWanted
{
};
} // namespace

void MediaSynthLibrary::setIntervalEncoders(int count)
{
    {
        std::lock_guard<std::mutex> lock(m_encoderMutex);
        m_maxEncoders = qMax(0, count);
    }
    m_encoderFree.notify_all();
}

bool MediaSynthLibrary::takeEncoder(const std::function<bool()> &wanted)
{
    std::unique_lock<std::mutex> lock(m_encoderMutex);
    // wanted is asked only while no turn is free, and the 20 ms timeout lets it be asked again
    // without a notification. It runs with m_encoderMutex held, so it must not call
    // setIntervalEncoders(), which locks the same mutex.
    while (m_maxEncoders > 0 && m_encoding >= m_maxEncoders) {
        if (wanted && !wanted())
            return false;
        m_encoderFree.wait_for(lock, std::chrono::milliseconds(20));
    }
    ++m_encoding;
    return true;
}

void MediaSynthLibrary::giveEncoderBack()
{
    {
        std::lock_guard<std::mutex> lock(m_encoderMutex);
        --m_encoding;
    }
    m_encoderFree.notify_one();
}

std::shared_ptr<const MediaSynthClip> MediaSynthLibrary::encoded(
        const std::shared_ptr<Entry> &entry, const MediaSynthClip::Params &params, bool interval,
        const std::function<bool()> &wanted)
{
    bool made = false;
    try {
        // Callers for the same entry wait here until the encoding ends. A failed encoding also
        // uses up the flag, so the entry yields null until it leaves the cache; an exception
        // leaves the flag unset.
        std::call_once(entry->once, [&] {
            if (interval && !takeEncoder(wanted))
                throw NotWanted();
            // Gives the turn back however the lambda is left, even if encoding throws; looping
            // clips took none.
            struct Turn
            {
                MediaSynthLibrary *library;
                bool taken;
                ~Turn()
                {
                    if (taken)
                        library->giveEncoderBack();
                }
            } turn {this, interval};
            auto clip = std::make_shared<MediaSynthClip>(params);
            if (clip->isValid())
                entry->clip = std::move(clip);
            made = true;
        });
    } catch (const NotWanted &) {
        return nullptr;
    }
    // Only the thread that encoded gets here, so the bytes are counted once. It still holds the
    // entry, which keeps trim() from dropping the new clip.
    if (made) {
        std::lock_guard<std::mutex> lock(m_mutex);
        entry->bytes = entry->clip ? entry->clip->byteSize() : 0;
        // What the new clip pushed over the bounds goes (never a clip still played).
        trim(-1);
    }
    return entry->clip;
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
    // Comes after the configured size, since it replaces the height.
    if (lens == MediaSynthClip::Lens::FourEye)
        params.height = MediaSynthScene::fourEyeHeight(params.width);
    params.caption = caption;
    params.lens = lens;
    // Looped for live video, where a drawn time would fall behind the clock; the recorded
    // streams draw their own time in the intervals below.
    params.drawClock = false;
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        params.seconds = m_seconds;
        // Stream 2 with a flat lens and the caption Door gives 2|0|Door; configured to 640x360 at
        // 15 fps it gives 2|0|Door|640x360@15.
        QString key = QString::number(streamId) + QLatin1Char('|') +
                QString::number(static_cast<int>(lens)) + QLatin1Char('|') + caption;
        if (width > 0 || frameRate > 0)
            key += QStringLiteral("|%1x%2@%3")
                           .arg(params.width)
                           .arg(params.height)
                           .arg(params.frameRate);
        entry = entryOf(m_entries, key);
    }
    return encoded(entry, params);
}

std::shared_ptr<const MediaSynthClip> MediaSynthLibrary::interval(
        const MediaSynthClip &clip, int64_t startUs, int firstFrame,
        const std::function<bool()> &wanted)
{
    MediaSynthClip::Params params = clip.params();
    params.frames = params.keyInterval;
    params.firstFrame = firstFrame;
    // Parts below a millisecond are dropped. With UTC the drawn fields are those of startUs
    // itself, whatever the local zone.
    params.clockStart = QDateTime::fromMSecsSinceEpoch(startUs / 1000, Qt::UTC);
    params.drawClock = true;
    const QString key = QString::number(params.width) + QLatin1Char('x') +
            QString::number(params.height) + QLatin1Char('|') +
            QString::number(static_cast<int>(params.lens)) + QLatin1Char('|') +
            QString::number(startUs) + QLatin1Char('|') + QString::number(firstFrame) +
            QLatin1Char('|') + params.caption;
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A key enters the order list once and isn't moved when asked for again, so the interval
        // added first goes first. With 48 held, a 49th removes the oldest; a stream playing that
        // one keeps its own reference.
        if (!m_intervals.contains(key)) {
            m_intervalOrder.append(key);
            while (m_intervalOrder.size() > kMaxIntervals)
                m_intervals.remove(m_intervalOrder.takeFirst());
        }
        entry = entryOf(m_intervals, key);
    }
    return encoded(entry, params, true, wanted);
}

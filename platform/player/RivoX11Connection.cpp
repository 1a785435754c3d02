#include "platform/player/RivoX11Connection.h"

#include "platform/player/RivoShmImage.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <pthread.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace {
constexpr uint32_t kWindowEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY |
        XCB_EVENT_MASK_VISIBILITY_CHANGE | XCB_EVENT_MASK_EXPOSURE;

// Sequence numbers wrap at 32 bits: a is at or after b.
bool notBefore(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(a - b) >= 0;
}
} // namespace

std::shared_ptr<RivoX11Connection> RivoX11Connection::forCurrentDisplay()
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return nullptr;
    // Never destroyed: renderers may outlive static destruction at process exit.
    static auto *mutex = new std::mutex;
    static auto *connections =
            new std::unordered_map<std::string, std::weak_ptr<RivoX11Connection>>;
    std::lock_guard<std::mutex> lock(*mutex);
    std::weak_ptr<RivoX11Connection> &slot = (*connections)[display];
    if (std::shared_ptr<RivoX11Connection> existing = slot.lock()) {
        if (!existing->hasError())
            return existing;
    }
    xcb_connection_t *connection = xcb_connect(display, nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    std::shared_ptr<RivoX11Connection> made(new RivoX11Connection(connection, display));
    slot = made;
    return made;
}

RivoX11Connection::RivoX11Connection(xcb_connection_t *connection, std::string display)
    : m_connection(connection)
    , m_display(std::move(display))
{
    const uint32_t units = xcb_get_maximum_request_length(m_connection);
    m_maxRequestBytes = std::min<uint32_t>(units > 0 ? units * 4u : 262140u, 4u * 1024u * 1024u);
    const xcb_query_extension_reply_t *shm = xcb_get_extension_data(m_connection, &xcb_shm_id);
    m_shmUsable = shm && shm->present && RivoShmImage::isLocalConnection(m_connection);
    // Everything sent so far has been processed once this answer is here.
    const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(m_connection);
    free(xcb_get_input_focus_reply(m_connection, cookie, nullptr));
    m_processed.store(cookie.sequence);
    // The clock nowUs() reads (steady_clock is the monotonic clock).
    m_flusherTimer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    if (m_flusherTimer >= 0) {
        m_flusherRunning.store(true);
        m_flusher = std::thread([this] { flusherLoop(); });
    }
}

RivoX11Connection::~RivoX11Connection()
{
    if (m_flusher.joinable()) {
        m_stop.store(true);
        armFlusher(0); // at once
        m_flusher.join();
    }
    if (m_flusherTimer >= 0)
        close(m_flusherTimer);
    xcb_disconnect(m_connection);
}

bool RivoX11Connection::hasError() const
{
    return xcb_connection_has_error(m_connection) != 0;
}

int64_t RivoX11Connection::nowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void RivoX11Connection::watchWindow(uint32_t window)
{
    std::lock_guard<std::mutex> lock(m_windowsMutex);
    Window &entry = m_windows[window];
    if (entry.users == 0 || entry.state.gone) {
        // A new window (or a new one with a freed window's id).
        const int users = entry.users;
        entry = Window {};
        entry.users = users;
    }
    ++entry.users;
    noteStateChange();
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &kWindowEvents);
}

void RivoX11Connection::setInitialState(uint32_t window, int width, int height, bool visible,
                                        uint32_t since)
{
    std::lock_guard<std::mutex> lock(m_windowsMutex);
    const auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    Window &entry = it->second;
    // An event the server sent after answering that request is newer than the answer.
    if (entry.haveEvent && notBefore(entry.lastEventSequence, since))
        return;
    entry.state.width = width;
    entry.state.height = height;
    entry.state.visible = visible;
    noteStateChange();
}

void RivoX11Connection::unwatchWindow(uint32_t window)
{
    std::lock_guard<std::mutex> lock(m_windowsMutex);
    const auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    if (--it->second.users > 0)
        return;
    if (!it->second.state.gone && !hasError()) {
        const uint32_t none = 0;
        xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &none);
        xcb_flush(m_connection);
    }
    m_windows.erase(it);
    noteStateChange();
}

void RivoX11Connection::noteStateChange()
{
    // After the change itself: a renderer that sees the new count finds the new state.
    m_stateChanges.fetch_add(1, std::memory_order_release);
}

RivoX11Connection::WindowState RivoX11Connection::windowState(uint32_t window)
{
    std::lock_guard<std::mutex> lock(m_windowsMutex);
    const auto it = m_windows.find(window);
    if (it == m_windows.end()) {
        WindowState unknown;
        unknown.gone = true;
        return unknown;
    }
    return it->second.state;
}

void RivoX11Connection::noteRequest(uint32_t window, uint32_t sequence)
{
    std::lock_guard<std::mutex> lock(m_windowsMutex);
    const auto it = m_windows.find(window);
    if (it != m_windows.end())
        it->second.lastRequest = sequence;
}

void RivoX11Connection::readEvents(int64_t maxAgeUs)
{
    // The windows of a grid draw at nearly the same moment: one of them reads the events (those
    // queued by other reads first, then the socket), the others take what it found instead of
    // each asking xcb and the kernel again. Until the next read is due, a drawing thread only
    // looks at the clock: asking xcb takes its lock, which every put of every window takes too.
    int64_t now = nowUs();
    if (maxAgeUs > 0 &&
        (now - m_lastEventReadUs.load(std::memory_order_relaxed) < maxAgeUs || m_flushing.load()))
        return;
    // A thread finding another one reading the events does not queue up behind it (what that one
    // reads now is there for all), unless it wants what came in until now.
    std::unique_lock<std::mutex> reading(m_readMutex, std::defer_lock);
    if (maxAgeUs > 0) {
        if (!reading.try_lock() || now - m_lastEventReadUs.load() < maxAgeUs)
            return;
    } else {
        reading.lock();
        now = nowUs();
    }
    m_lastEventReadUs.store(now);
    const auto entryOf = [this](uint32_t window) -> Window * {
        const auto it = m_windows.find(window);
        return it == m_windows.end() ? nullptr : &it->second;
    };
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        std::lock_guard<std::mutex> lock(m_windowsMutex);
        const uint8_t type = event->response_type & 0x7F;
        Window *entry = nullptr;
        switch (type) {
        case 0: {
            // A refused request: marks the window whose request it was (puts that fail never
            // show, so only XVideo puts are followed).
            const auto *error = reinterpret_cast<const xcb_generic_error_t *>(event);
            for (auto &item : m_windows) {
                if (item.second.lastRequest != 0 &&
                    item.second.lastRequest == error->full_sequence) {
                    item.second.state.failed = true;
                    item.second.state.failedSequence = error->full_sequence;
                    noteStateChange();
                }
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *configure = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if (configure->window == configure->event && (entry = entryOf(configure->window))) {
                entry->state.width = configure->width;
                entry->state.height = configure->height;
            }
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            if ((entry = entryOf(map->window)))
                entry->state.visible = true;
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto *unmap = reinterpret_cast<const xcb_unmap_notify_event_t *>(event);
            if ((entry = entryOf(unmap->window)))
                entry->state.visible = false;
            break;
        }
        case XCB_VISIBILITY_NOTIFY: {
            const auto *visibility = reinterpret_cast<const xcb_visibility_notify_event_t *>(event);
            if ((entry = entryOf(visibility->window)))
                entry->state.visible = visibility->state != XCB_VISIBILITY_FULLY_OBSCURED;
            break;
        }
        case XCB_EXPOSE: {
            const auto *expose = reinterpret_cast<const xcb_expose_event_t *>(event);
            if ((entry = entryOf(expose->window))) {
                entry->state.visible = true;
                ++entry->state.exposures;
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto *destroy = reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
            if (destroy->window == destroy->event && (entry = entryOf(destroy->window)))
                entry->state.gone = true;
            break;
        }
        default:
            break;
        }
        if (entry) {
            entry->haveEvent = true;
            entry->lastEventSequence = event->full_sequence;
            noteStateChange();
        }
        free(event);
    }
}

void RivoX11Connection::queueShmPut(const ShmPut &put)
{
    if (put.ticket)
        put.ticket->reset(false);
    {
        std::lock_guard<std::mutex> lock(m_putsMutex);
        m_puts.push_back(put);
    }
    queued();
}

void RivoX11Connection::sendQueued()
{
    std::lock_guard<std::mutex> lock(m_syncMutex);
    sendQueuedLocked();
}

void RivoX11Connection::sendQueuedLocked()
{
    {
        std::lock_guard<std::mutex> lock(m_putsMutex);
        if (m_puts.empty())
            return;
        m_sending.swap(m_puts);
    }
    for (const ShmPut &put : m_sending) {
        const xcb_void_cookie_t cookie = xcb_shm_put_image(
                m_connection, put.window, put.gc, put.imageW, put.imageH, 0, 0, put.w, put.h, put.x,
                put.y, put.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, put.segment, 0);
        if (put.ticket)
            put.ticket->reset(true, cookie.sequence);
    }
    m_sending.clear();
}

void RivoX11Connection::queued()
{
    const int64_t now = nowUs();
    int64_t last = m_lastFlushUs.load();
    if (!m_flusherRunning.load() ||
        (now - last >= kFlushIntervalUs && m_lastFlushUs.compare_exchange_strong(last, now))) {
        // The first put after a quiet spell goes out at once.
        flushWithSync();
        return;
    }
    // Before the timer is looked at: a flusher that has just gone off clears the timer first and
    // then takes what waits, so it either finds this put or the timer set again below.
    m_dirty.store(true);
    if (!m_flusherArmed.exchange(true))
        armFlusher(m_lastFlushUs.load() + kFlushIntervalUs);
}

void RivoX11Connection::armFlusher(int64_t dueUs)
{
    itimerspec due {};
    // A time of zero would stop the timer: the earliest one that goes off is one nanosecond.
    const int64_t us = std::max<int64_t>(dueUs, 0);
    due.it_value.tv_sec = us / 1000000;
    due.it_value.tv_nsec = us % 1000000 * 1000 + 1;
    timerfd_settime(m_flusherTimer, TFD_TIMER_ABSTIME, &due, nullptr);
}

void RivoX11Connection::flushWithSync()
{
    m_flushing.fetch_add(1);
    {
        std::lock_guard<std::mutex> lock(m_syncMutex);
        sendQueuedLocked();
        // An answer already here would leave this flush without one of its own.
        takeSyncReply();
        if (!m_syncPending) {
            m_syncSequence = xcb_get_input_focus(m_connection).sequence;
            m_syncPending = true;
        }
        xcb_flush(m_connection);
    }
    m_flushing.fetch_sub(1);
    m_lastFlushUs.store(nowUs());
    m_flushes.fetch_add(1, std::memory_order_relaxed);
}

void RivoX11Connection::pollSync()
{
    std::unique_lock<std::mutex> lock(m_syncMutex, std::try_to_lock);
    if (lock.owns_lock())
        takeSyncReply();
}

void RivoX11Connection::takeSyncReply()
{
    if (!m_syncPending)
        return;
    void *reply = nullptr;
    xcb_generic_error_t *error = nullptr;
    if (xcb_poll_for_reply(m_connection, m_syncSequence, &reply, &error)) {
        free(reply);
        free(error);
        m_syncPending = false;
        advanceProcessed(m_syncSequence);
    }
}

void RivoX11Connection::advanceProcessed(uint32_t sequence)
{
    uint32_t current = m_processed.load();
    while (!notBefore(current, sequence) && !m_processed.compare_exchange_weak(current, sequence)) {
    }
}

bool RivoX11Connection::processed(uint32_t sequence)
{
    if (notBefore(m_processed.load(), sequence))
        return true;
    pollSync();
    return notBefore(m_processed.load(), sequence);
}

bool RivoX11Connection::processed(const PutTicket &ticket)
{
    return ticket.sent.load(std::memory_order_acquire) &&
            processed(ticket.sequence.load(std::memory_order_relaxed));
}

void RivoX11Connection::waitProcessed(const PutTicket &ticket)
{
    if (!ticket.sent.load(std::memory_order_acquire))
        sendQueued();
    waitProcessed(ticket.sequence.load(std::memory_order_relaxed));
}

void RivoX11Connection::waitProcessed(uint32_t sequence)
{
    if (processed(sequence) || hasError())
        return;
    // Later requests are queued behind the put: send them along.
    // Requests run in order: once this answer is here, everything before it is done.
    const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(m_connection);
    free(xcb_get_input_focus_reply(m_connection, cookie, nullptr));
    advanceProcessed(cookie.sequence);
}

bool RivoX11Connection::claimXvPort(uint32_t port)
{
    std::lock_guard<std::mutex> lock(m_xvMutex);
    return m_xvPorts.insert(port).second;
}

void RivoX11Connection::releaseXvPort(uint32_t port)
{
    std::lock_guard<std::mutex> lock(m_xvMutex);
    m_xvPorts.erase(port);
}

void RivoX11Connection::flusherLoop()
{
    pthread_setname_np(pthread_self(), "rivo-x11");
    while (!m_stop.load()) {
        uint64_t expirations = 0;
        if (read(m_flusherTimer, &expirations, sizeof expirations) < 0 && errno != EINTR)
            break;
        if (m_stop.load())
            break;
        m_flusherArmed.store(false);
        flushWaiting();
    }
    // Puts are flushed at once from here on; one left waiting goes now.
    m_flusherRunning.store(false);
    flushWaiting();
}

void RivoX11Connection::flushWaiting()
{
    if (m_dirty.exchange(false) && !hasError())
        flushWithSync();
}

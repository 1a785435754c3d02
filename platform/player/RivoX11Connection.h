#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct xcb_connection_t;

// The process's one xcb connection to an X display, shared by every renderer drawing there
// (xcb is thread-safe). Puts go out without a flush of their own and without completion events:
// the first put after a quiet spell of kFlushIntervalUs is flushed at once, later ones wait for
// the flusher thread, which flushes them at the end of that spell (so the server reads many puts
// per wake-up instead of one). The put that leaves the spell's first waiting request sets the
// flusher's timer for the spell's end; nothing else wakes it, so the flusher runs once a spell
// and a put never wakes a thread. Shared-memory puts wait in a queue of the connection's own and
// go to xcb with the flush: xcb holds its lock while it writes to the server, and a drawing thread
// that put through xcb then would sleep until the write is done. Each flush carries one cheap
// request with a reply (unless one is still unanswered); its answer, read with the next events,
// tells how far the server has got, so a renderer can reuse a shared image once the server has
// read the put that used it, without an event per put.
//
// The windows' events arrive once for the whole connection and are kept per window: the size,
// whether it can be seen, exposures, whether it is gone.
class RivoX11Connection
{
public:
    // Longest time a put waits in the connection's buffer.
    static constexpr int64_t kFlushIntervalUs = 4000;
    // Events are read at most this often (by whichever drawing thread comes first once the time
    // is up); in between, a window's state is what the last read brought.
    static constexpr int64_t kEventReadIntervalUs = 4000;
    // A window that cannot be seen looks again this soon, so that it is drawn as soon as it shows.
    static constexpr int64_t kHiddenEventReadIntervalUs = 250;

    struct WindowState
    {
        int width = 0;
        int height = 0;
        bool visible = true;
        bool gone = false;
        uint32_t exposures = 0; // counts expose events: the area around the picture is dirty
        uint32_t failedSequence = 0; // the latest request for this window the server refused
        bool failed = false;
    };

    ~RivoX11Connection();
    RivoX11Connection(const RivoX11Connection &) = delete;
    RivoX11Connection &operator=(const RivoX11Connection &) = delete;

    // The connection to the display DISPLAY names, made on first use and shared while anyone
    // holds it; a connection that broke is replaced. Null without a display or a server.
    static std::shared_ptr<RivoX11Connection> forCurrentDisplay();

    xcb_connection_t *xcb() const { return m_connection; }
    bool hasError() const;
    // MIT-SHM: the extension is there and the server runs on this machine.
    bool sharedMemoryUsable() const { return m_shmUsable; }
    uint32_t maxRequestBytes() const { return m_maxRequestBytes; }

    // Selects the window's events (once for all renderers of the window); `since` is the
    // sequence of the request that read the size and map state given here: events the server
    // sent after it win over them.
    void watchWindow(uint32_t window);
    void setInitialState(uint32_t window, int width, int height, bool visible, uint32_t since);
    // The last renderer of a window lets go: its events are no longer selected.
    void unwatchWindow(uint32_t window);
    // Reads the events that arrived, unless they were read less than `maxAgeUs` ago (cheap then:
    // nothing is locked or asked of xcb). With 0 they are read now, after any read under way.
    void readEvents(int64_t maxAgeUs = kEventReadIntervalUs);
    // Counts the changes to any window's state (events, watching and letting go): a renderer
    // whose count has not moved since it took its window's state still has it.
    uint64_t stateChanges() const { return m_stateChanges.load(std::memory_order_acquire); }
    // The window's state as the last read of events left it.
    WindowState windowState(uint32_t window);
    // Records that a request for the window may fail (an XVideo put): an error for it marks the
    // window's state failed.
    void noteRequest(uint32_t window, uint32_t sequence);

    // Where a queued shared-memory put's sequence number is told once the put has been sent.
    struct PutTicket
    {
        std::atomic<bool> sent {false};
        std::atomic<uint32_t> sequence {0};
        // A put of the image goes into the queue, or was sent with this sequence number.
        void reset(bool isSent, uint32_t value = 0)
        {
            sequence.store(value, std::memory_order_relaxed);
            sent.store(isSent, std::memory_order_release);
        }
    };
    // A put of part of a shared image (MIT-SHM) into a window; `ticket` must stay valid until the
    // put has been sent (sendQueued() before the image or the graphics context goes).
    struct ShmPut
    {
        uint32_t window = 0;
        uint32_t gc = 0;
        uint32_t segment = 0;
        uint16_t imageW = 0; // the whole image, in pixels
        uint16_t imageH = 0;
        uint16_t w = 0; // the part put, from the image's top left corner
        uint16_t h = 0;
        int16_t x = 0; // where in the window
        int16_t y = 0;
        uint8_t depth = 0;
        PutTicket *ticket = nullptr;
    };
    // Queues the put and then goes on as queued(). xcb is not touched unless the put is flushed
    // at once.
    void queueShmPut(const ShmPut &put);
    // Sends the puts in the queue to xcb (not to the server): a renderer's own requests must come
    // after its puts.
    void sendQueued();
    // A put was queued: flushes it now or leaves it to the flusher.
    void queued();
    // Whether the server has processed the ticket's put: it has left the queue, and the answers
    // read so far tell the server got past it.
    bool processed(const PutTicket &ticket);
    // Waits until it has (the queue sent first if the put still waits there; one round trip when
    // the flusher has not told yet).
    void waitProcessed(const PutTicket &ticket);

    // XVideo ports taken by a renderer of this process (a port shows one window's video).
    bool claimXvPort(uint32_t port);
    void releaseXvPort(uint32_t port);

    // Flushes the connection has made (inline and by the flusher), for benchmarks and tests.
    uint64_t flushCount() const { return m_flushes.load(std::memory_order_relaxed); }

private:
    struct Window
    {
        WindowState state;
        int users = 0;
        bool haveEvent = false; // an event has set the state
        uint32_t lastEventSequence = 0;
        uint32_t lastRequest = 0;
    };

    RivoX11Connection(xcb_connection_t *connection, std::string display);
    // A window's state changed (called under m_windowsMutex, after the change).
    void noteStateChange();
    void flusherLoop();
    // Flushes the puts left to the flusher, if there are any.
    void flushWaiting();
    // The same for a request with this sequence number.
    bool processed(uint32_t sequence);
    void waitProcessed(uint32_t sequence);
    // Sets the flusher's timer to go off at `dueUs` (the clock of nowUs()).
    void armFlusher(int64_t dueUs);
    // Flushes the queue and xcb's buffer with a request whose answer tells how far the server has
    // got.
    void flushWithSync();
    // sendQueued() with m_syncMutex held.
    void sendQueuedLocked();
    // Reads that answer if it is here.
    void pollSync();
    // The sync request's answer, if it is here (m_syncMutex held).
    void takeSyncReply();
    void advanceProcessed(uint32_t sequence);
    static int64_t nowUs();

    xcb_connection_t *m_connection = nullptr;
    const std::string m_display;
    bool m_shmUsable = false;
    uint32_t m_maxRequestBytes = 0;

    std::mutex m_readMutex; // one thread reads events at a time; the others go on
    std::atomic<int64_t> m_lastEventReadUs {0}; // set under m_readMutex
    std::mutex m_windowsMutex; // guards m_windows
    std::atomic<uint64_t> m_stateChanges {0}; // raised under m_windowsMutex
    std::unordered_map<uint32_t, Window> m_windows;
    std::mutex m_xvMutex;
    std::set<uint32_t> m_xvPorts;

    std::atomic<uint32_t> m_processed {0};
    // Guards the unanswered request, and is held while puts go from the queue to xcb (so they
    // reach it in the order they were queued).
    std::mutex m_syncMutex;
    std::mutex m_putsMutex; // guards m_puts
    std::vector<ShmPut> m_puts;
    std::vector<ShmPut> m_sending; // the puts being sent (m_syncMutex held)
    // A flush is under way: xcb's lock is held while it writes, so event reads wait for the next
    // draw instead.
    std::atomic<int> m_flushing {0};
    bool m_syncPending = false;
    uint32_t m_syncSequence = 0;
    std::atomic<int64_t> m_lastFlushUs {0};
    std::atomic<bool> m_dirty {false}; // puts waiting in the buffer
    std::atomic<uint64_t> m_flushes {0};

    // The flusher sleeps on a timer (a descriptor) that is set only while puts wait. Without a
    // flusher (no timer could be had) every put is flushed at once.
    int m_flusherTimer = -1;
    std::atomic<bool> m_flusherRunning {false};
    std::atomic<bool> m_flusherArmed {false};
    std::atomic<bool> m_stop {false};
    std::thread m_flusher;
};

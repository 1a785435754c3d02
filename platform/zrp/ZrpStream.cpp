/*
 * Carries one media stream from the server link to the application's callbacks. The frame handlers
 * set in open turn what arrives into queue items, and run takes them out one at a time and calls
 * back with no lock held. One mutex per stream guards the queue, the connection pointer and the
 * quit, lost and dropping flags; a second, static one guards the handle table. A stream enters
 * that table only after the server has accepted it, and close takes it out before shutting it
 * down.
 */
#include "platform/zrp/ZrpStream.h"

#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpContext.h"

#include <pthread.h>

std::mutex ZrpStream::s_mutex;
// Holds a strong reference per open stream, so a stream lives until close removes it, even when no
// caller keeps a pointer.
std::map<long, std::shared_ptr<ZrpStream>> ZrpStream::s_streams;

// Covers streams that never reached close, such as one whose login failed. Destroying a
// std::thread that is still joinable would end the process, so shutdown has to run first; after an
// earlier shutdown it finds nothing left to do.
ZrpStream::~ZrpStream()
{
    shutdown();
}

// Logs in, installs the handlers, starts the delivery thread, and only then sends StreamOpen, so
// frames that follow the server's answer closely already have a receiver. Callbacks can therefore
// run with the new handle before this call has returned it.
int ZrpStream::open(const OpenParams &params, long *handle)
{
    // The event callback may be null, the frame callback may not. A call rejected here leaves
    // *handle untouched; any later failure leaves it 0.
    if (!handle || !params.frameCallback || params.host.isEmpty() || params.port <= 0 ||
        params.port > 65535)
        return ZRP_ERR_INVALID_PARAM;
    *handle = 0;
    ZrpContext::instance().start();
    std::shared_ptr<ZrpStream> stream(new ZrpStream);
    stream->m_handle = ZrpContext::instance().nextId();
    stream->m_playback = params.playback;
    stream->m_winId = params.winId;
    stream->m_frameCallback = params.frameCallback;
    stream->m_eventCallback = params.eventCallback;
    stream->m_userData = params.userData;

    std::shared_ptr<ZrpConnection> connection;
    ZrpConnection::LoginResult login;
    int rc = ZrpConnection::login(params.host, params.port, params.user, params.password,
                                  connection, login);
    if (rc != ZRP_OK)
        return rc;
    stream->m_connection = connection;
    // The handlers capture a weak pointer because the stream owns the connection: a strong one
    // would form a cycle that keeps both alive.
    const std::weak_ptr<ZrpStream> weak = stream;
    connection->setFrameHandler(quint8(ZrpFrameKind::StreamFrame), [weak](const ZrpFrame &frame) {
        if (const auto s = weak.lock())
            s->onStreamFrame(frame);
    });
    connection->setFrameHandler(quint8(ZrpFrameKind::StreamEvent), [weak](const ZrpFrame &frame) {
        if (const auto s = weak.lock())
            s->onStreamEvent(frame);
    });
    connection->setLostHandler([weak](long, int event) {
        if (const auto s = weak.lock())
            s->onLost(event);
    });
    if (!connection->isOpen())
        stream->onLost(ZRP_SOCKET_DISCONNECTED); // lost before the handler was in place
    // The delivery thread keeps the stream alive until it has left its loop.
    stream->m_thread = std::thread([stream] { stream->run(); });

    ZrpFrame reply;
    rc = connection->transact(ZrpFrame::makeJson(ZrpFrameKind::StreamOpen, 0, 0, params.request),
                              reply, ZrpContext::instance().requestTimeoutMs());
    // Two results are folded into one: rc says whether the exchange worked, reply.code what the
    // server decided.
    if (rc == ZRP_OK)
        rc = reply.code;
    if (rc != ZRP_OK) {
        // Dropping the local pointer would not be enough here, since the delivery thread holds its
        // own reference and would keep running.
        stream->shutdown();
        return rc;
    }
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_streams[stream->m_handle] = stream;
    }
    *handle = stream->m_handle;
    return ZRP_OK;
}

// The returned shared pointer keeps the stream valid for the caller even if another thread closes
// the handle meanwhile.
std::shared_ptr<ZrpStream> ZrpStream::find(long handle)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    const auto it = s_streams.find(handle);
    return it == s_streams.end() ? nullptr : it->second;
}

// A handle of the wrong type is refused and its stream stays open. Closing a handle twice gives
// ZRP_ERR_CONNECTION_BROKEN the second time, as the entry is gone.
int ZrpStream::close(long handle, bool playback)
{
    std::shared_ptr<ZrpStream> stream;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        const auto it = s_streams.find(handle);
        if (it == s_streams.end())
            return ZRP_ERR_CONNECTION_BROKEN;
        if (it->second->m_playback != playback)
            return ZRP_ERR_INVALID_PARAM;
        stream = it->second;
        s_streams.erase(it);
    }
    // Runs outside s_mutex: shutdown joins the delivery thread, and a callback on that thread may
    // itself be waiting for s_mutex in find.
    stream->shutdown();
    return ZRP_OK;
}

// Can be called repeatedly: the first call moves the connection out, so a later one skips the link
// part and finds no thread to join.
void ZrpStream::shutdown()
{
    std::shared_ptr<ZrpConnection> connection;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock together with clearing the queue, so enqueue can't add an item
        // afterwards and run can't miss the change between its check and its wait.
        m_quit = true;
        m_queue.clear();
        connection = std::move(m_connection);
    }
    m_cv.notify_all();
    if (connection) {
        connection->wakeReader(); // the delivery thread may be reading the link
        if (connection->isOpen())
            connection->send(ZrpFrame::make(ZrpFrameKind::StreamClose, 0, 0));
        connection->logout();
    }
    if (m_thread.joinable()) {
        // A callback that closes its own stream arrives here on the delivery thread, which can't
        // join itself. It is detached and leaves run at the next m_quit check.
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
}

int ZrpStream::control(const QJsonObject &payload)
{
    // Only the pointer is taken under the lock. Holding m_mutex while transact waits would block
    // enqueue and so the delivery of frames.
    std::shared_ptr<ZrpConnection> connection;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_lost)
            return ZRP_ERR_CONNECTION_BROKEN;
        connection = m_connection;
    }
    if (!connection || !connection->isOpen())
        return ZRP_ERR_CONNECTION_BROKEN;
    ZrpFrame reply;
    const int rc =
            connection->transact(ZrpFrame::makeJson(ZrpFrameKind::StreamControl, 0, 0, payload),
                                 reply, ZrpContext::instance().requestTimeoutMs());
    return rc != ZRP_OK ? rc : reply.code;
}

// Returns once the frame has been passed to send; unlike control, it waits for no answer.
int ZrpStream::sendMedia(const ST_SDKAVFrameInfo &frame)
{
    if (!frame.pData || frame.nDataLen <= 0 || frame.nDataLen > ZrpStreamWire::MaxFrameBytes)
        return ZRP_ERR_INVALID_PARAM;
    std::shared_ptr<ZrpConnection> connection;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        connection = m_lost ? nullptr : m_connection;
    }
    if (!connection || !connection->isOpen())
        return ZRP_ERR_CONNECTION_BROKEN;
    ZrpStreamFrameHeader header;
    // Any kind other than 1 is sent as audio, so a record left at 0 goes out as 2.
    header.kind = frame.nFrameKind == 1 ? 1 : 2;
    header.codec = frame.nCodecType;
    header.sequence = frame.nSequence;
    header.frameType = frame.nFrameType;
    header.timeStamp = frame.nTimeStamp;
    header.frameRate = frame.nFrameRate;
    header.width = frame.nWidth;
    header.height = frame.nHeight;
    connection->send(ZrpFrame::make(
            ZrpFrameKind::StreamMedia, 0, 0,
            ZrpStreamWire::encodeFrame(header, reinterpret_cast<const char *>(frame.pData),
                                       int(frame.nDataLen))));
    return ZRP_OK;
}

void ZrpStream::onStreamFrame(const ZrpFrame &frame)
{
    Item item;
    if (!ZrpStreamWire::decodeHeader(frame.payload, item.header))
        return; // a damaged frame is dropped; the decoder waits for the next key frame
    item.payload = frame.payload; // shared, not copied
    enqueue(std::move(item));
}

void ZrpStream::onStreamEvent(const ZrpFrame &frame)
{
    // Negative codes alone go on, because the application tells an event from a frame by the sign
    // of nSequence.
    if (frame.code >= 0)
        return;
    Item item;
    item.event = true;
    item.code = frame.code;
    enqueue(std::move(item));
}

void ZrpStream::onLost(int event)
{
    Item item;
    item.event = true;
    item.lostLink = true;
    item.code = (event == ZRP_SOCKET_DISCONNECTED || event == ZRP_SOCKET_ERROR) ? event
                                                                                : ZRP_SOCKET_ERROR;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set before the item is queued, so that the delivery thread doesn't go back to reading
        // the dead link. Frames queued earlier are still delivered ahead of the loss.
        m_lost = true;
    }
    enqueue(std::move(item));
}

void ZrpStream::enqueue(Item item)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_quit)
            return;
        // Only video is subject to the limit; audio and events are queued even when it is reached.
        // With 750 items waiting, the next video frame is dropped and m_dropping set. Later
        // non-key frames are then refused even if the queue has shrunk to 10, until a key frame
        // finds room and clears the flag.
        if (!item.event && item.header.kind == 1) {
            // A receiver that cannot keep up loses whole groups of pictures, never half of one.
            if (m_dropping && item.header.frameType != 1)
                return;
            if (m_queue.size() >= MaxQueued) {
                m_dropping = true;
                return;
            }
            m_dropping = false;
        }
        m_queue.push_back(std::move(item));
        // Frames read by another thread: the delivery thread may be waiting on the link.
        if (m_connection)
            m_connection->wakeReader();
    }
    m_cv.notify_one();
}

// Holds m_mutex except while reading the link or running a callback. Quit is tested before the
// queue, so nothing more is delivered once shutdown has set it.
void ZrpStream::run()
{
    pthread_setname_np(pthread_self(), "zrp-stream");
    const auto ready = [this] { return m_quit || !m_queue.empty(); };
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (!ready()) {
            // Nothing to deliver: read the link here until there is. When another thread
            // reads it (a caller waiting for its answer) or it has ended, what comes arrives
            // through the SDK's I/O thread instead, and wakes this one.
            const std::shared_ptr<ZrpConnection> connection = m_lost ? nullptr : m_connection;
            // Must be released before serveStreams: its predicate takes m_mutex, and so does
            // enqueue when a frame read here reaches the handlers.
            lock.unlock();
            const bool served = connection &&
                    connection->serveStreams(
                            [&] {
                                std::lock_guard<std::mutex> l(m_mutex);
                                return ready();
                            },
                            ServeSliceMs);
            lock.lock();
            if (!served)
                m_cv.wait(lock, ready);
            continue;
        }
        if (m_quit)
            return;
        Item item = std::move(m_queue.front());
        m_queue.pop_front();
        // Copied under the lock because shutdown may empty m_connection while the callback runs.
        const std::shared_ptr<ZrpConnection> connection = m_connection;
        lock.unlock();
        if (item.lostLink) {
            if (m_eventCallback)
                m_eventCallback(m_handle, ZRPSocketEventType(item.code), m_userData);
        } else {
            ST_SDKAVFrameInfo info;
            // An event reaches the frame callback as a record without data: code -5019 becomes
            // nSequence -5019 with pData null and nDataLen 0.
            if (item.event) {
                info.nSequence = item.code;
            } else {
                info.nFrameKind = item.header.kind;
                info.nCodecType = item.header.codec;
                info.nSequence = item.header.sequence;
                info.nFrameType = item.header.frameType;
                info.nTimeStamp = item.header.timeStamp;
                info.nFrameRate = item.header.frameRate;
                info.nWidth = item.header.width;
                info.nHeight = item.header.height;
                info.pData = reinterpret_cast<const uint8_t *>(item.payload.constData() +
                                                               ZrpStreamWire::HeaderSize);
                info.nDataLen = item.payload.size() - ZrpStreamWire::HeaderSize;
            }
            m_frameCallback(m_handle, &info, m_userData);
            // Only after the callback has returned, because pData points into this payload.
            if (connection && !item.payload.isEmpty())
                connection->recyclePayload(std::move(item.payload)); // for a later frame
        }
        lock.lock();
    }
}

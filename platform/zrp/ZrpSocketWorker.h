#pragma once
// The TLS link of one ZrpConnection. The TCP connection and the TLS handshake are made by the
// thread that logs in, and the server's certificate is checked against ZrpTrust before
// anything is sent or read. After that any thread writes its frames straight to the socket
// (one lock, no hand-off to another thread). A caller waiting for its answer reads the link
// itself while no other caller does; otherwise the SDK's I/O thread reads: it cuts the stream
// into frames and hands each to the connection, which wakes the waiting caller. A stream's
// delivery thread may serve its link the same way while it has nothing to deliver: it then
// hands the stream's frames to their handlers itself, with no hand-off through the I/O thread.

#include "platform/zrp/ZrpFrame.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <QObject>
#include <QTimer>

class QSocketNotifier;
class ZrpConnection;
struct ssl_st;

class ZrpSocketWorker : public QObject
{
    Q_OBJECT
public:
    explicit ZrpSocketWorker(std::weak_ptr<ZrpConnection> conn);
    ~ZrpSocketWorker() override;

    /// Connects, shakes hands and checks the server's certificate, blocking the calling
    /// thread until deadlineMs (ms since epoch). ZRP_OK, ZRP_ERR_SERVER_IDENTITY (refused
    /// certificate, reason in *why) or ZRP_ERR_CONNECT.
    int open(const QString &host, int port, qint64 deadlineMs, QString *why);
    /// The link's channel binding for the login (see zrp_tls::exporterChannelBinding), taken
    /// when open() succeeded; empty when the link cannot give one.
    QByteArray channelBinding() const { return m_channelBinding; }
    /// On the I/O thread, after open(): starts reading.
    void attach();
    /// Any thread: encrypts and hands the bytes to the kernel; what the kernel does not take
    /// yet is kept, in order, and written by the I/O thread as the socket drains.
    void write(const QByteArray &bytes);
    /// I/O thread. graceful: what is queued still goes out and the server sees a clean close.
    void closeSocket(bool graceful = false);
    /// Any thread: an asynchronous request waits; the I/O thread looks for expired ones until
    /// none is left.
    void watchDeadlines();
    /// Bytes written but not yet taken by the kernel.
    qint64 bytesToWrite() const;
    /// A caller waiting for its answer reads the link itself, while no other caller does,
    /// until done() or sliceMs pass: its answer needs no hand-off from the I/O thread. Other
    /// frames go, in order, to the I/O thread. False when another caller reads or the link is
    /// not reading yet: the caller then waits to be woken.
    bool readWhileWaiting(const std::function<bool()> &done, int sliceMs);
    /// As readWhileWaiting, and the frames of the stream kinds it reads (and any that wait) go
    /// to the connection's handlers on the calling thread, in order. False when it cannot read
    /// the link (another caller does, the link is not reading yet, or it has ended): the
    /// stream's frames then come through the I/O thread.
    bool serveStreams(const std::function<bool()> &done, int sliceMs);
    /// Any thread: the payload of a handled stream frame, for the bytes of a later one.
    void recyclePayload(QByteArray &&payload);
    /// Wakes a caller reading in readWhileWaiting or serveStreams, unless it is the calling
    /// thread (its answer was read by another thread, or it has more to do).
    void wakeReader();

private:
    enum class Io { Done, Again, Closed, Failed, Malformed };
    void onReadable();
    void onWritable();
    /// I/O thread: stops watching the socket while a caller reads it, and starts again.
    /// now: at once (other callers wait); else once no caller has read for a while.
    void park();
    void unpark(bool now);
    /// Reads what the link holds and cuts it into frames (m_tls held): answers to callers into
    /// answers, the rest into m_inbox. *wantWrite: the write notifier must be asked for.
    Io readLocked(std::vector<ZrpFrame> &answers, QString *error, bool *wantWrite);
    bool readAsCaller(const std::function<bool()> &done, int sliceMs, bool serve);
    /// I/O thread: handles the frames of m_inbox and m_streamInbox in order; false once the
    /// link is gone.
    bool drainInbox();
    /// Hands the frames of m_streamInbox to the connection, in order, on the calling thread.
    void drainStreamInbox();
    void startUnparkTimer();
    /// Writes m_out as far as the kernel takes it (m_tls held).
    Io drainLocked();
    void requestWriteNotify();
    void fail(int event, const QString &why);
    void release();

    std::weak_ptr<ZrpConnection> m_conn;
    mutable std::mutex m_tls; // guards m_ssl, m_fd, m_out, m_codec and m_inbox
    ssl_st *m_ssl = nullptr;
    int m_fd = -1;
    QByteArray m_channelBinding; // written by open() before any other thread sees the link
    QByteArray m_out;
    int m_outPos = 0; // bytes of m_out already written
    bool m_writeWanted = false;
    bool m_attached = false;
    std::deque<ZrpFrame> m_inbox;
    // Stream kinds: handled by the caller serving the stream, or else by the I/O thread.
    std::deque<ZrpFrame> m_streamInbox;
    bool m_drainQueued = false;
    bool m_ended = false; // a read found the link closed or broken
    std::mutex m_dispatch; // held while stream frames are handed over, which keeps them in order
    std::mutex m_reader; // held by the caller that reads in readWhileWaiting
    std::atomic<bool> m_polling {false};
    std::atomic<std::thread::id> m_readerThread {};
    std::atomic<bool> m_roleWanted {false}; // a caller found another one reading
    std::atomic<bool> m_serving {false}; // the last caller to read serves a stream
    std::atomic<bool> m_parked {false}; // the I/O thread does not watch the socket
    std::atomic<unsigned> m_reads {0}; // times a caller took up reading
    unsigned m_readsSeen = 0; // m_reads at the I/O thread's last look
    int m_wakeFd = -1;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QTimer m_sweep;
    QTimer m_linger;
    QTimer m_unpark;
    ZrpFrameCodec m_codec;
    bool m_lostReported = false;
    bool m_closing = false;
};

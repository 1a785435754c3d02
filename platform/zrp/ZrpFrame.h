#pragma once
// One unit of the client/server wire protocol (see PROTOCOL.md).

#include <cstdint>
#include <vector>
#include <QByteArray>
#include <QJsonObject>
#include <QString>

enum class ZrpFrameKind : quint8 {
    Hello = 0x01, // server -> client on connect: protocol version, server role, nonce
    LoginChallenge = 0x02, // client -> server: user name; answer: salt and iterations
    LoginProof = 0x03, // client -> server: proof; answer: user id, CMU id
    Logout = 0x04,
    Ping = 0x05,
    Pong = 0x06,
    Request = 0x10, // {class, body}
    Response = 0x11, // code + optional {class, body}
    Notify = 0x12, // {class, body}
    Error = 0x13, // server says why it closes or refuses a frame
    FileOpen = 0x20, // {dir, remote, size}
    FileOpenReply = 0x21, // code + {transfer, size}
    FileChunk = 0x22, // seq = transfer id, raw bytes
    FileEnd = 0x23, // seq = transfer id, code + {bytes}
    FileAbort = 0x24, // seq = transfer id
    SearchStart = 0x30, // {class, body} of the start request
    SearchResult = 0x31, // seq = search id, {devices: [...]}
    SearchStop = 0x32,
    // 0x40..0x5F: streams (live, playback, talk); see PROTOCOL.md.
    StreamOpen = 0x40,
    StreamOpenReply = 0x41,
    StreamFrame = 0x42,
    StreamControl = 0x43,
    StreamEvent = 0x44,
    StreamClose = 0x45,
    StreamMedia = 0x46,
    StreamLast = 0x5F,
};

struct ZrpFrame
{
    ZrpFrameKind kind = ZrpFrameKind::Ping;
    quint32 seq = 0;
    qint32 code = 0;
    QByteArray payload;

    /// Largest payload of a FileChunk frame.
    static constexpr int MaxFileChunk = 64 * 1024;

    static ZrpFrame make(ZrpFrameKind kind, quint32 seq, qint32 code,
                         const QByteArray &payload = QByteArray());
    static ZrpFrame makeJson(ZrpFrameKind kind, quint32 seq, qint32 code, const QJsonObject &obj);

    /// Payload as a JSON object; false when it is not one (an empty payload gives an empty object).
    bool json(QJsonObject &out) const;
};

/// Encodes frames and cuts a byte stream into frames.
class ZrpFrameCodec
{
public:
    static constexpr int HeaderSize = 4 + 1 + 4 + 4;
    static constexpr int DefaultMaxFrame = 16 * 1024 * 1024;

    explicit ZrpFrameCodec(int maxFrame = DefaultMaxFrame);

    static QByteArray encode(const ZrpFrame &frame);

    /// Largest frame accepted from now on (a server raises it after the login).
    void setMaxFrame(int maxFrame) { m_maxFrame = maxFrame; }
    /// Appends received bytes.
    void feed(const QByteArray &bytes);
    /// Appends received bytes into the codec's own buffer, which keeps its memory from one
    /// read to the next (up to KeptBytes).
    void feed(const char *data, int size);
    static constexpr int KeptBytes = 256 * 1024;
    enum class Result { Frame, NeedMore, Malformed };
    /// Takes the next complete frame. Malformed: length out of range or unknown kind;
    /// the stream cannot be resynchronised and the connection must be closed.
    Result next(ZrpFrame &out);
    /// Takes back the payload of a frame that has been handled, for a later frame's bytes: a
    /// stream's frames then need no new memory each. Kept only when nothing else holds it.
    void recycle(QByteArray &&payload);
    static constexpr int SparePayloads = 4;
    static constexpr int LargestSparePayload = 2 * 1024 * 1024;
    QString lastError() const { return m_error; }
    /// Memory the received bytes not taken yet hold (at least the bytes themselves).
    qint64 heldBytes() const
    {
        return m_buffer.isEmpty() ? 0 : qMax(m_buffer.capacity(), m_buffer.size());
    }
    static bool isKnownKind(quint8 kind);

    /// Tunes the process allocator for answers of many megabytes: blocks up to 32 MiB come
    /// from the heap and up to 128 MiB of freed heap is kept, so each large answer reuses warm
    /// memory instead of mapping fresh pages from the kernel (and faulting every one of them
    /// in) and unmapping them when done. Called once at start by platformd and by the SDK.
    static void keepLargeBuffers();

private:
    /// Drops the bytes taken once they are half the buffer, and makes room for the whole of a
    /// frame whose length has arrived.
    void makeRoom();

    QByteArray m_buffer;
    std::vector<QByteArray> m_spare; // payloads given back, for the next frames
    int m_offset = 0;
    int m_maxFrame;
    QString m_error;
};

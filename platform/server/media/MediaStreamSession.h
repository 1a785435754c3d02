#pragma once
// One stream of the media server on one client connection: plays a synthetic stream out
// (live, playback or download), answers the playback controls and takes talk-back audio.

#include "platform/mediasynth/MediaSynthPlayout.h"
#include "platform/zrp/ZrpFrame.h"

#include <atomic>
#include <deque>
#include <memory>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

class ServerSession;

class MediaStreamSession : public QObject
{
    Q_OBJECT
public:
    /// Frames posted to the connection but not yet written, and their bytes, beyond which the
    /// playout waits (a recording's frames wait for a client that does not read: that much
    /// stays held per stream, and the playout encodes no further meanwhile).
    static constexpr int MaxInFlight = 100;
    static constexpr qint64 MaxInFlightBytes = 1024 * 1024;
    /// Bytes queued on the connection past which video is dropped up to the next key frame.
    static constexpr qint64 MaxQueuedVideo = 2 * 1024 * 1024;

    MediaStreamSession(ServerSession *session, std::shared_ptr<const MediaSynthClip> clip,
                       MediaSynthPlayout::Kind kind, qint64 startUs, qint64 endUs,
                       qint64 playFromUs, QObject *parent = nullptr);
    ~MediaStreamSession() override;

    void start();
    /// Connection thread, as the stream ends: nothing more is sent, and the frames it holds
    /// for its client go at once (the playout thread may take a while to stop).
    void letGo();
    void stop();
    /// A playback control from a ParlexPlayBackRequestMessage; returns 0 or a stream error code.
    int control(int code, int speedIndex, const QString &timeText);
    int talkOpen(int encoderType);
    int talkClose();
    /// An audio packet of the talk-back; false when talk-back is not open.
    bool acceptMedia(int bytes, int sequence = 0);

    MediaSynthPlayout::Kind kind() const { return m_playout->kind(); }
    qint64 talkBytes() const { return m_talkBytes; }
    /// Talk-back packets received on this stream and the sequence number of the last one.
    qint64 talkPackets() const { return m_talkPackets; }
    int lastTalkSequence() const { return m_lastTalkSequence; }
    /// Video bytes taken from the source and written to the connection since the open.
    qint64 bytesIn() const { return m_bytesIn.load(); }
    qint64 bytesOut() const { return m_bytesOut.load(); }
    QDateTime openedAt() const { return m_openedAt; }

private:
    bool postFrame(const MediaSynthStream::Packet &packet);
    void postEvent(int code);
    /// Connection thread: sends one frame of the stream, or holds or drops it while the
    /// client falls behind.
    void deliver(const QPointer<ServerSession> &session, const QByteArray &payload, bool key);
    void drainWaiting();

    QPointer<ServerSession> m_session;
    std::unique_ptr<MediaSynthPlayout> m_playout;
    std::atomic<int> m_inFlight {0};
    std::atomic<qint64> m_inFlightBytes {0};
    /// A frame posted before left the connection thread's hands (written or dropped).
    void landed(qint64 bytes);
    std::atomic<bool> m_stopping {false};
    bool m_talkOpen = false;
    bool m_skipToKey = false; ///< connection thread only
    std::deque<ZrpFrame> m_waiting; ///< connection thread only
    QTimer m_drainTimer;
    int m_talkEncoder = 0;
    qint64 m_talkBytes = 0;
    qint64 m_talkPackets = 0;
    int m_lastTalkSequence = 0;
    std::atomic<qint64> m_bytesIn {0};
    std::atomic<qint64> m_bytesOut {0};
    QDateTime m_openedAt = QDateTime::currentDateTime();
};

#pragma once
// One stream of the media server on one client connection: plays a synthetic stream out
// (live, playback or download), answers the playback controls and takes talk-back audio.

#include "platform/mediasynth/MediaSynthPlayout.h"

#include <atomic>
#include <memory>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

class ServerSession;

class MediaStreamSession : public QObject
{
    Q_OBJECT
public:
    /// Frames posted to the connection but not yet written, beyond which the playout waits.
    static constexpr int MaxInFlight = 100;

    MediaStreamSession(ServerSession *session, std::shared_ptr<const MediaSynthClip> clip,
                       MediaSynthPlayout::Kind kind, qint64 startUs, qint64 endUs,
                       qint64 playFromUs, QObject *parent = nullptr);
    ~MediaStreamSession() override;

    void start();
    void stop();
    /// A playback control from a ParlexPlayBackRequestMessage; returns 0 or a stream error code.
    int control(int code, int speedIndex, const QString &timeText);
    int talkOpen(int encoderType);
    int talkClose();
    /// An audio packet of the talk-back; false when talk-back is not open.
    bool acceptMedia(int bytes);

    MediaSynthPlayout::Kind kind() const { return m_playout->kind(); }
    qint64 talkBytes() const { return m_talkBytes; }

private:
    bool postFrame(const MediaSynthStream::Packet &packet);
    void postEvent(int code);

    QPointer<ServerSession> m_session;
    std::unique_ptr<MediaSynthPlayout> m_playout;
    std::atomic<int> m_inFlight {0};
    std::atomic<bool> m_stopping {false};
    bool m_talkOpen = false;
    int m_talkEncoder = 0;
    qint64 m_talkBytes = 0;
};

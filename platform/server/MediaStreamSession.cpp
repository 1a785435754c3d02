/*
 * Carries packets and events from a playout to the client connection. The playout calls back on
 * its own thread, where packets are encoded, and queued calls bring the results to this object's
 * thread, which does the sending. An atomic counter limits how many frames wait between the two
 * threads, and an atomic flag ends the waiting and sending on stop. That flag is never cleared, so
 * an object serves one stream and can't be started again.
 */
#include "platform/server/MediaStreamSession.h"

#include "platform/server/ServerSession.h"
#include "platform/zrp/ZrpFrame.h"

#include "platform/playerapi/RivoPlayerSDK.h"
#include "platform/zrp/ZrpStreamWire.h"

#include <QMetaObject>
#include <QThread>

MediaStreamSession::MediaStreamSession(ServerSession *session,
                                       std::shared_ptr<const MediaSynthClip> clip,
                                       MediaSynthPlayout::Kind kind, qint64 startUs, qint64 endUs,
                                       qint64 playFromUs, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_playout(std::make_unique<MediaSynthPlayout>(std::move(clip), kind, startUs, endUs,
                                                    playFromUs))
{
}

MediaStreamSession::~MediaStreamSession()
{
    // The callbacks use this object, and its counter and flag are destroyed before m_playout, so
    // the playout has to be stopped while all members still exist.
    stop();
}

void MediaStreamSession::start()
{
    m_playout->start([this](const MediaSynthStream::Packet &packet) { return postFrame(packet); },
                     [this](int code) { postEvent(code); });
}

void MediaStreamSession::stop()
{
    // Set before the playout is stopped: postFrame may be waiting for room in a queue that this
    // object's thread empties, and the flag lets it leave after at most one more sleep.
    m_stopping = true;
    m_playout->stop();
}

bool MediaStreamSession::postFrame(const MediaSynthStream::Packet &packet)
{
    // Runs on the playout thread: the frame is written by the connection's own thread.
    while (m_inFlight.load() >= MaxInFlight) {
        if (m_stopping.load())
            return false;
        QThread::msleep(5);
    }
    if (m_stopping.load())
        return false;
    ZrpStreamFrameHeader header;
    header.kind = RIVO_FRAME_VIDEO;
    header.codec = RIVO_CODEC_H264;
    header.sequence = packet.sequence;
    header.frameType = packet.key ? RIVO_FRAMETYPE_KEY : 0;
    header.timeStamp = packet.timeStampUs;
    header.frameRate = packet.frameRate;
    header.width = packet.width;
    header.height = packet.height;
    const QByteArray payload =
            ZrpStreamWire::encodeFrame(header, packet.data->constData(), packet.data->size());
    // Counted before the call is queued; otherwise the other thread could count down first and
    // take the number below zero.
    ++m_inFlight;
    const QPointer<ServerSession> session = m_session;
    QMetaObject::invokeMethod(
            this,
            [this, session, payload] {
                // Counts down even if the frame is then dropped, so a vanished session doesn't
                // leave the playout waiting. The session is tested here because it can disappear
                // while the call is queued.
                --m_inFlight;
                if (session && !m_stopping.load())
                    session->sendFrame(ZrpFrame::make(ZrpFrameKind::StreamFrame, 0, 0, payload));
            },
            Qt::QueuedConnection);
    return true;
}

void MediaStreamSession::postEvent(int code)
{
    const QPointer<ServerSession> session = m_session;
    // Uses the same queue as the frames, so an event doesn't overtake frames posted before it.
    // Events don't count towards MaxInFlight.
    QMetaObject::invokeMethod(
            this,
            [this, session, code] {
                if (session && !m_stopping.load())
                    session->sendFrame(ZrpFrame::make(ZrpFrameKind::StreamEvent, 0, code));
            },
            Qt::QueuedConnection);
}

int MediaStreamSession::control(int code, int speedIndex, const QString &timeText)
{
    int64_t timeUs = 0;
    // Only these three controls read timeText; for others it is ignored and the time passed on is
    // 0.
    const bool needsTime = code == MediaSynthPlayout::CtrlLocate ||
            code == MediaSynthPlayout::CtrlDrag || code == MediaSynthPlayout::CtrlGridLocate;
    if (needsTime && !ZrpStreamWire::parseTime(timeText, timeUs))
        return MediaSynthPlayout::kErrorBadTime;
    return m_playout->control(code, speedIndex, timeUs);
}

int MediaStreamSession::talkOpen(int encoderType)
{
    // Talk-back exists for live streams only. Opening it again replaces the encoder type, while
    // the byte count carries on from earlier talks.
    if (m_playout->kind() != MediaSynthPlayout::Kind::Live)
        return MediaSynthPlayout::kErrorBadControl;
    m_talkOpen = true;
    m_talkEncoder = encoderType;
    return 0;
}

int MediaStreamSession::talkClose()
{
    m_talkOpen = false;
    return 0;
}

bool MediaStreamSession::acceptMedia(int bytes)
{
    if (!m_talkOpen)
        return false;
    m_talkBytes += bytes;
    return true;
}

/*
 * Carries encoded video from a playout thread to one client session, slowing or thinning the
 * stream when the client reads slowly. postFrame wraps a packet on the playout thread and queues
 * deliver on this object's thread, which sends or drops live frames at once and passes recorded
 * ones through m_waiting and drainWaiting. The threads share atomic in-flight counters, byte
 * totals and m_stopping; a frame counted in by postFrame is counted out by landed. Nothing clears
 * m_stopping, so a stopped object sends no more frames.
 */
#include "platform/server/media/MediaStreamSession.h"

#include "platform/server/core/ServerSession.h"
#include "platform/zrp/ZrpFrame.h"

#include "platform/playerapi/RivoPlayerSDK.h"
#include "platform/zrp/ZrpStreamWire.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

MediaStreamSession::MediaStreamSession(ServerSession *session,
                                       std::shared_ptr<const MediaSynthClip> clip,
                                       MediaSynthPlayout::Kind kind, qint64 startUs, qint64 endUs,
                                       qint64 playFromUs, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_playout(std::make_unique<MediaSynthPlayout>(std::move(clip), kind, startUs, endUs,
                                                    playFromUs))
{
    m_drainTimer.setSingleShot(true);
    connect(&m_drainTimer, &QTimer::timeout, this, &MediaStreamSession::drainWaiting);
}

MediaStreamSession::~MediaStreamSession()
{
    stop();
}

void MediaStreamSession::start()
{
    m_playout->start([this](const MediaSynthStream::Packet &packet) { return postFrame(packet); },
                     [this](int code) { postEvent(code); });
}

void MediaStreamSession::letGo()
{
    // Set first, so a postFrame waiting for room gives up and frames already posted to deliver are
    // discarded on arrival.
    m_stopping = true;
    m_drainTimer.stop();
    for (const ZrpFrame &f : m_waiting)
        if (f.kind == ZrpFrameKind::StreamFrame)
            landed(f.payload.size());
    std::deque<ZrpFrame>().swap(m_waiting);
}

void MediaStreamSession::stop()
{
    // Raised before the playout is stopped, so a postFrame sleeping on a full window returns false
    // at its next 5 ms check instead of holding up the playout thread.
    m_stopping = true;
    m_playout->stop();
}

// The limits are tested before the new frame is added, so one frame may overshoot: with 1,000,000
// bytes in flight, a 200,000-byte frame still passes, and the next waits until the total is below
// 1,048,576.
bool MediaStreamSession::postFrame(const MediaSynthStream::Packet &packet)
{
    // Runs on the playout thread: the frame is written by the connection's own thread.
    while (m_inFlight.load() >= MaxInFlight || m_inFlightBytes.load() >= MaxInFlightBytes) {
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
    // Counted before the post; otherwise deliver could run landed first and take the counters
    // below zero.
    ++m_inFlight;
    m_inFlightBytes += payload.size();
    m_bytesIn += payload.size();
    const QPointer<ServerSession> session = m_session;
    const bool key = packet.key;
    QMetaObject::invokeMethod(
            this, [this, session, payload, key] { deliver(session, payload, key); },
            Qt::QueuedConnection);
    return true;
}

void MediaStreamSession::deliver(const QPointer<ServerSession> &session, const QByteArray &payload,
                                 bool key)
{
    if (m_playout->kind() != MediaSynthPlayout::Kind::Live) {
        // Recordings lose nothing: frames wait here, in order, for the connection to drain,
        // and the playout waits once MaxInFlight frames are held.
        m_waiting.push_back(ZrpFrame::make(ZrpFrameKind::StreamFrame, 0, 0, payload));
        drainWaiting();
        return;
    }
    // A live frame leaves the window here even if dropped below, so a slow client does not stall
    // the playout.
    landed(payload.size());
    if (!session || m_stopping.load())
        return;
    // A live client that reads slower than the stream loses whole groups of pictures instead
    // of making the server queue them.
    if (session->queuedBytes() > MaxQueuedVideo)
        m_skipToKey = true;
    else if (key)
        m_skipToKey = false;
    // Once skipping starts, a shrinking queue is not enough: later frames depend on the dropped
    // ones, so sending resumes with a key frame that finds at most 2 MiB queued.
    if (!m_skipToKey) {
        m_bytesOut += payload.size();
        session->sendFrame(ZrpFrame::make(ZrpFrameKind::StreamFrame, 0, 0, payload));
    }
}

void MediaStreamSession::drainWaiting()
{
    while (!m_waiting.empty()) {
        if (!m_session || m_stopping.load()) {
            for (const ZrpFrame &f : m_waiting)
                if (f.kind == ZrpFrameKind::StreamFrame)
                    landed(f.payload.size());
            m_waiting.clear();
            return;
        }
        // Checked again for each frame, since every send can grow the queue. Frames left here
        // always have the timer running to retry them.
        if (m_session->queuedBytes() > MaxQueuedVideo) {
            if (!m_drainTimer.isActive())
                m_drainTimer.start(5);
            return;
        }
        const ZrpFrame frame = m_waiting.front();
        m_waiting.pop_front();
        // Events share the queue to keep their place but were never counted in flight, so they
        // must not reach landed.
        if (frame.kind == ZrpFrameKind::StreamFrame) {
            landed(frame.payload.size());
            m_bytesOut += frame.payload.size();
        }
        m_session->sendFrame(frame);
    }
}

void MediaStreamSession::landed(qint64 bytes)
{
    --m_inFlight;
    m_inFlightBytes -= bytes;
}

void MediaStreamSession::postEvent(int code)
{
    const QPointer<ServerSession> session = m_session;
    QMetaObject::invokeMethod(
            this,
            [this, session, code] {
                if (!m_waiting.empty()) {
                    m_waiting.push_back(ZrpFrame::make(ZrpFrameKind::StreamEvent, 0, code));
                    return; // after the frames still held
                }
                if (session && !m_stopping.load())
                    session->sendFrame(ZrpFrame::make(ZrpFrameKind::StreamEvent, 0, code));
            },
            Qt::QueuedConnection);
}

int MediaStreamSession::control(int code, int speedIndex, const QString &timeText)
{
    // Stays 0 for codes that take no time; their timeText is not parsed.
    int64_t timeUs = 0;
    const bool needsTime = code == MediaSynthPlayout::CtrlLocate ||
            code == MediaSynthPlayout::CtrlDrag || code == MediaSynthPlayout::CtrlGridLocate;
    if (needsTime && !ZrpStreamWire::parseTime(timeText, timeUs))
        return MediaSynthPlayout::kErrorBadTime;
    return m_playout->control(code, speedIndex, timeUs);
}

int MediaStreamSession::talkOpen(int encoderType)
{
    if (m_playout->kind() != MediaSynthPlayout::Kind::Live)
        return MediaSynthPlayout::kErrorBadControl;
    // Reopening replaces the encoder type but keeps the talk totals running.
    m_talkOpen = true;
    m_talkEncoder = encoderType;
    return 0;
}

int MediaStreamSession::talkClose()
{
    m_talkOpen = false;
    return 0;
}

bool MediaStreamSession::acceptMedia(int bytes, int sequence)
{
    if (!m_talkOpen)
        return false;
    m_talkBytes += bytes;
    ++m_talkPackets;
    m_lastTalkSequence = sequence;
    return true;
}

#include "moc_MediaStreamSession.cpp"

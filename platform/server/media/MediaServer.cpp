#include "platform/server/media/MediaServer.h"

#include "platform/server/handlers/CameraParamHandlers.h"

#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/server/core/ControlServer.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/handlers/ServerActivity.h"
#include "platform/server/media/MediaStreamSession.h"
#include "platform/server/security/AccessTickets.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpFrame.h"
#include "platform/zrp/ZrpTypes.h"

#include "platform/mediasynth/MediaSynthLibrary.h"
#include "platform/zrp/ZrpStreamSdk.h"
#include "platform/zrp/ZrpStreamWire.h"

#include <QDataStream>
#include <QPointer>
#include <QRandomGenerator>
#include <QSettings>

namespace {
const char kMediaRealm[] = "media";
const char kMediaAccountCheck[] = "media_account_check";

// The check of the media account kept in the store: a MAC under the server's own secret of
// the password and the account's keys. A start whose settings hold the password the account
// was made with keeps it without a key derivation; a changed password, user or iteration
// count, or an account replaced behind the check, makes new keys. Without the secret key file
// the check tells nothing about the password.
QByteArray mediaAccountCheck(const PlatformServer &server, const ServerStore::Account &a,
                             const QByteArray &password)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << a.name << a.salt << qint32(a.iterations) << a.storedKey << a.serverKey << password;
    return server.secrets().mac(QByteArrayLiteral("media account"), data).toHex();
}

bool keepsMediaAccount(PlatformServer &server, const QString &user, const QByteArray &password)
{
    ServerStore::Account a;
    if (!server.store().accountById(QLatin1String(kMediaRealm), 1, a) || a.name != user ||
        a.iterations != server.keyIterations() || a.locked)
        return false;
    const QByteArray stored = server.store().value(QLatin1String(kMediaAccountCheck)).toLatin1();
    return !stored.isEmpty() && ZrpAuth::equal(stored, mediaAccountCheck(server, a, password));
}

void rememberMediaAccount(PlatformServer &server, const QString &user, const QByteArray &password)
{
    ServerStore::Account a;
    if (server.store().accountById(QLatin1String(kMediaRealm), 1, a) && a.name == user)
        server.store().setValue(QLatin1String(kMediaAccountCheck),
                                QString::fromLatin1(mediaAccountCheck(server, a, password)));
}

// Fisheye cameras (device type 9) stream a fisheye circle, four-eye cameras (type 11) four
// sensor pictures side by side; a recorder's channel goes by its own channel type.
MediaSynthClip::Lens channelLens(ServerStore &store, const QString &channelUid)
{
    for (const QJsonObject &c : store.all(QStringLiteral("ParlexChannel"))) {
        if (c.value(QStringLiteral("channel_uid")).toString() != channelUid)
            continue;
        int type = c.value(QStringLiteral("channel_type_id")).toInt();
        QJsonObject device;
        if (store.get(QStringLiteral("ParlexDevice"), c.value(QStringLiteral("device_id")).toInt(),
                      device)) {
            const int deviceType = device.value(QStringLiteral("device_type_id")).toInt();
            if (deviceType != 2 && deviceType != 5 && deviceType != 10)
                type = deviceType;
        }
        if (type == 9)
            return MediaSynthClip::Lens::Fisheye;
        if (type == 11)
            return MediaSynthClip::Lens::FourEye;
        break;
    }
    return MediaSynthClip::Lens::Flat;
}
} // namespace

MediaServer::MediaServer(PlatformServer *server, QObject *parent)
    : QObject(parent)
    , m_server(server)
{
    // Encoding takes whole cores: two at most, whatever the clients ask for.
    m_encoders.setMaxThreadCount(2);
}

MediaServer::~MediaServer()
{
    if (auto *control = m_server->findChild<ControlServer *>()) {
        control->setCommand(QStringLiteral("streamEvent"), nullptr);
        control->setCommand(QStringLiteral("talkStreams"), nullptr);
    }
    if (m_endpoint) {
        for (ZrpFrameKind kind : {ZrpFrameKind::StreamOpen, ZrpFrameKind::StreamControl,
                                  ZrpFrameKind::StreamClose, ZrpFrameKind::StreamMedia})
            m_server->setFrameHandler(quint8(kind), nullptr);
    }
    ServerActivity::of(*m_server).setRelaySource(0, nullptr);
    // Clips being encoded: their streams never start (the answers find no receiver).
    m_encoders.waitForDone();
    m_stoppers.waitForDone();
    const auto streams = m_streams;
    m_streams.clear();
    for (MediaStreamSession *stream : streams) {
        stream->stop();
        delete stream;
    }
}

quint16 MediaServer::port() const
{
    return m_endpoint ? m_endpoint->port() : 0;
}

bool MediaServer::start(int port, QString *error)
{
    QSettings &settings = m_server->settings();
    m_user = settings.value(QStringLiteral("Media/User")).toString();
    QByteArray password = settings.value(QStringLiteral("Media/Password")).toString().toUtf8();
    if (m_user.isEmpty()) {
        m_user = QStringLiteral("mduadmin");
        settings.setValue(QStringLiteral("Media/User"), m_user);
    }
    if (password.isEmpty()) {
        // No built-in password: a random one, kept in the server's settings copy.
        password = QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
                QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        settings.setValue(QStringLiteral("Media/Password"), QString::fromLatin1(password));
        settings.sync();
    }
    // A store that is read-only (a full disk) keeps the account it holds.
    const bool kept = keepsMediaAccount(*m_server, m_user, password);
    if (!kept && !m_server->setPassword(QLatin1String(kMediaRealm), 1, m_user, password) &&
        !m_server->isReadOnly()) {
        if (error)
            *error = QStringLiteral("cannot store the media server account");
        return false;
    }
    // A kept account's check stands as it is; new keys get theirs.
    if (!kept)
        rememberMediaAccount(*m_server, m_user, password);
    const int clipSeconds = settings.value(QStringLiteral("Media/ClipSeconds"), 10).toInt();
    MediaSynthLibrary &library = MediaSynthLibrary::instance();
    library.setClipSeconds(qBound(2, clipSeconds, 120));
    // Clips are made per channel, stream, size and frame rate: the cache is bounded, and the
    // clips no stream plays are let go of after a while.
    library.setLimits(
            qBound(1, settings.value(QStringLiteral("Media/CacheClips"), 48).toInt(), 10000),
            qBound<qint64>(
                    1,
                    settings.value(QStringLiteral("Media/CacheBytes"), qint64(96) * 1024 * 1024)
                            .toLongLong(),
                    qint64(1) << 40));
    // Each recorded stream draws its own time on the intervals it plays: at most this many
    // are encoded at once, whatever the number of streams.
    MediaSynthLibrary::instance().setIntervalEncoders(
            qBound(1, settings.value(QStringLiteral("Media/IntervalEncoders"), 4).toInt(), 64));
    m_maxStreamsPerUser = qBound(
            1, settings.value(QStringLiteral("Media/MaxStreamsPerUser"), 64).toInt(), 100000);
    m_unusedClipMs = qBound(0, settings.value(QStringLiteral("Media/UnusedClipMs"), 30000).toInt(),
                            3600 * 1000);
    const int maxWidth = settings.value(QStringLiteral("Media/MaxWidth"), 0).toInt();
    m_maxWidth = maxWidth > 0 ? qBound(32, maxWidth, 8192) : 0;
    m_sweep.setInterval(qBound(1000, m_unusedClipMs / 3, 10000));
    connect(&m_sweep, &QTimer::timeout, this, &MediaServer::dropUnusedClips);
    m_sweep.start();
    connect(m_server, &PlatformServer::userSessionsEnded, this, &MediaServer::endStreamsOf);
    if (port < 0)
        port = settings.value(QStringLiteral("Media/Port"), 10088).toInt();
    m_endpoint = m_server->addEndpoint(QStringLiteral("media"), QLatin1String(kMediaRealm),
                                       settings.value(QStringLiteral("Media/ServerId"), 2).toInt(),
                                       quint16(qBound(0, port, 65535)), error);
    if (!m_endpoint)
        return false;
    ServerActivity::of(*m_server).setRelaySource(m_endpoint->serverId(),
                                                 [this] { return relays(); });

    // Tests send a stream event (a negative code) to every open stream of a channel, and with
    // "end" end those streams.
    if (auto *control = m_server->findChild<ControlServer *>()) {
        control->setCommand(QStringLiteral("streamEvent"), [this](const QJsonObject &c) {
            const int code = c.value(QStringLiteral("code")).toInt();
            if (code >= 0)
                return QJsonObject {{QStringLiteral("ok"), false},
                                    {QStringLiteral("error"), QStringLiteral("code not negative")}};
            const QString channelUid = c.value(QStringLiteral("channelUid")).toString();
            // With "end" the streams stop after the event, as a camera that went away.
            const QList<ServerSession *> ended = c.value(QStringLiteral("end")).toBool()
                    ? m_streamChannels.keys(channelUid)
                    : QList<ServerSession *>();
            const int sent = sendStreamEvent(channelUid, code);
            for (ServerSession *session : ended)
                endStream(session);
            return QJsonObject {{QStringLiteral("ok"), true}, {QStringLiteral("sent"), sent}};
        });
    }
    // Tests read what each talk-back stream received: its packets and the last sequence number.
    if (auto *control = m_server->findChild<ControlServer *>()) {
        control->setCommand(QStringLiteral("talkStreams"), [this](const QJsonObject &) {
            QJsonArray list;
            for (auto it = m_streams.cbegin(); it != m_streams.cend(); ++it)
                list.append(QJsonObject {
                        {QStringLiteral("channelUid"), m_streamChannels.value(it.key())},
                        {QStringLiteral("packets"), it.value()->talkPackets()},
                        {QStringLiteral("lastSequence"), it.value()->lastTalkSequence()}});
            return QJsonObject {{QStringLiteral("ok"), true}, {QStringLiteral("streams"), list}};
        });
    }
    m_server->router().add(QStringLiteral("ParlexGetMediaServerRequestMessage"),
                           [this](const ServerCall &call) { return handleLookup(call); });
    m_server->setFrameHandler(quint8(ZrpFrameKind::StreamOpen),
                              [this](ServerSession &s, const ZrpFrame &f) { handleOpen(s, f); });
    m_server->setFrameHandler(quint8(ZrpFrameKind::StreamControl),
                              [this](ServerSession &s, const ZrpFrame &f) { handleControl(s, f); });
    m_server->setFrameHandler(quint8(ZrpFrameKind::StreamClose),
                              [this](ServerSession &s, const ZrpFrame &f) { handleClose(s, f); });
    m_server->setFrameHandler(quint8(ZrpFrameKind::StreamMedia),
                              [this](ServerSession &s, const ZrpFrame &f) { handleMedia(s, f); });
    return true;
}

QString MediaServer::channelName(const QString &channelUid) const
{
    for (const QJsonObject &c : m_server->store().all(QStringLiteral("ParlexChannel"))) {
        if (c.value(QStringLiteral("channel_uid")).toString() == channelUid) {
            const QString name = c.value(QStringLiteral("channel_name")).toString();
            return name.isEmpty() ? channelUid : name;
        }
    }
    return QString();
}

ServerReply MediaServer::handleLookup(const ServerCall &call)
{
    // ParlexGetMediaServerRequestMessage: the channel uid of the device-parameter header.
    const QString channelUid = call.body.value(QStringLiteral("channel_uid")).toString();
    if (channelName(channelUid).isEmpty())
        return ServerReply::error(ZRP_STREAM_NO_CHANNEL);
    // A stream ticket is handed out only for channels the caller's role may watch; it opens
    // that channel once, for a short time, and nothing else.
    if (!PlatformHandlers::channelVisibleTo(*m_server, call.session->userId(), channelUid))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    // Its keys are made off this thread; the answer follows once they are there.
    ServerReply reply;
    const int userId = call.session->userId();
    const int sessionId = call.session->id();
    const QString address = call.session->peerAddress();
    const QPointer<MediaServer> self(this);
    reply.deferred = [=](std::function<void(const ServerReply &)> answer) {
        m_server->tickets().issueStream(
                QLatin1String(kMediaRealm), userId, channelUid, sessionId,
                [=](int code, const QList<AccessTickets::Credentials> &tickets) {
                    if (!self)
                        return;
                    if (code != 0 || tickets.isEmpty()) {
                        m_server->logRefusal(address, QStringLiteral("a stream ticket"), code);
                        answer(ServerReply::error(code != 0 ? code : PARLEX_RESULT_REQUEST_FAILED));
                        return;
                    }
                    ServerReply ticket;
                    ticket.className = QStringLiteral("ParlexGetMediaServerResponseMessage");
                    // The client puts the address it logged in to in place of the loopback
                    // address.
                    ticket.body.insert(QStringLiteral("media_server_address"),
                                       QStringLiteral("127.0.0.1"));
                    ticket.body.insert(QStringLiteral("port"), int(port()));
                    ticket.body.insert(QStringLiteral("user_name"), tickets.first().user);
                    ticket.body.insert(QStringLiteral("password"), tickets.first().password);
                    answer(ticket);
                });
    };
    return reply;
}

bool MediaServer::isMediaSession(ServerSession &session) const
{
    return session.endpoint() == m_endpoint;
}

void MediaServer::endStream(ServerSession *session)
{
    MediaStreamSession *stream = m_streams.take(session);
    m_streamChannels.remove(session);
    m_streamAskers.remove(session);
    m_opening.remove(session);
    auto user = m_streamsByUser.find(m_streamUsers.take(session));
    if (user != m_streamsByUser.end() && --user.value() <= 0)
        m_streamsByUser.erase(user);
    if (stream) {
        m_talkBytes += stream->talkBytes();
        stream->letGo();
        // Its playout thread may be encoding a recorded interval: joined off the thread
        // serving the sessions, then the stream goes, and what it held (the frames it queued
        // for its client, the intervals it encoded) goes back to the system.
        PlatformServer *server = m_server;
        m_stoppers.start([stream, server] {
            stream->stop();
            QMetaObject::invokeMethod(
                    stream,
                    [stream, server] {
                        delete stream;
                        server->releaseMemorySoon();
                    },
                    Qt::QueuedConnection);
        });
    }
}

void MediaServer::endStreamsOf(int userId, int keptSessionId)
{
    // A password change or a deletion ends the user's streams, opening or open, but those the
    // session that changed it asked for.
    for (ServerSession *session : m_streamUsers.keys(userId))
        if (keptSessionId == 0 || m_streamAskers.value(session) != keptSessionId)
            session->drop(QStringLiteral("its user's sessions ended"));
}

void MediaServer::dropUnusedClips()
{
    if (MediaSynthLibrary::instance().dropUnused(m_unusedClipMs) > 0)
        m_server->releaseMemorySoon();
}

int MediaServer::sendStreamEvent(const QString &channelUid, int code)
{
    int sent = 0;
    for (auto it = m_streamChannels.cbegin(); it != m_streamChannels.cend(); ++it) {
        if (it.value() != channelUid)
            continue;
        it.key()->sendFrame(ZrpFrame::make(ZrpFrameKind::StreamEvent, 0, code));
        ++sent;
    }
    return sent;
}

void MediaServer::handleOpen(ServerSession &session, const ZrpFrame &frame)
{
    auto answer = [&](int code) {
        session.sendFrame(ZrpFrame::make(ZrpFrameKind::Response, frame.seq, code));
    };
    QJsonObject open;
    if (!isMediaSession(session) || !frame.json(open)) {
        answer(ZRP_ERR_INVALID_PARAM);
        return;
    }
    if (m_streams.contains(&session) || m_opening.contains(&session)) {
        answer(ZRP_ERR_BUSY); // one stream per connection
        return;
    }
    const QString channelUid = open.value(QStringLiteral("channelUid")).toString();
    const int streamId = open.value(QStringLiteral("streamId")).toInt();
    const QString name = channelName(channelUid);
    int width = 0;
    if (name.isEmpty() || !MediaSynthClip::sizeForStream(streamId, &width, nullptr)) {
        answer(ZRP_STREAM_NO_CHANNEL);
        return;
    }
    MediaSynthPlayout::Kind kind = MediaSynthPlayout::Kind::Live;
    int64_t start = 0, end = 0, from = 0;
    if (open.value(QStringLiteral("kind")).toString() == QLatin1String("playback")) {
        const int recordType = open.value(QStringLiteral("recordType")).toInt(-1);
        if (recordType != 0 && recordType != 1) {
            answer(ZRP_ERR_INVALID_PARAM);
            return;
        }
        kind = recordType == 1 ? MediaSynthPlayout::Kind::Download
                               : MediaSynthPlayout::Kind::Playback;
        if (!ZrpStreamWire::parseTime(open.value(QStringLiteral("startTime")).toString(), start) ||
            !ZrpStreamWire::parseTime(open.value(QStringLiteral("endTime")).toString(), end) ||
            end <= start) {
            answer(ZRP_STREAM_BAD_TIME);
            return;
        }
        const QString fromText = open.value(QStringLiteral("playRecTime")).toString();
        if (!fromText.trimmed().isEmpty() && !ZrpStreamWire::parseTime(fromText, from)) {
            answer(ZRP_STREAM_BAD_TIME);
            return;
        }
    } else if (open.value(QStringLiteral("kind")).toString() != QLatin1String("live")) {
        answer(ZRP_ERR_INVALID_PARAM);
        return;
    }
    // The session's ticket opens this channel once, for a user whose role still covers it.
    int askedBy = 0;
    const int userId = m_server->tickets().takeStream(session.userName(), channelUid, &askedBy);
    if (userId <= 0 || !CallerScope(*m_server, userId).coversUid(channelUid)) {
        answer(ZRP_ERR_NO_PRIVILEGE);
        return;
    }
    // Streams of one user, opening or open, are capped (each is a ticket's session, apart
    // from the user's own sessions and their cap).
    if (m_streamsByUser.value(userId) >= m_maxStreamsPerUser) {
        m_server->logRefusal(session.peerAddress(), QStringLiteral("a stream"),
                             ZRP_ERR_MAX_CONNECTION);
        answer(ZRP_ERR_MAX_CONNECTION);
        return;
    }
    ++m_streamsByUser[userId];
    m_streamUsers.insert(&session, userId);
    m_streamAskers.insert(&session, askedBy);
    // A live stream runs at the size and rate the camera was configured to.
    int setWidth = 0;
    int setHeight = 0;
    int setFrameRate = 0;
    if (kind == MediaSynthPlayout::Kind::Live)
        CameraParamHandlers::storedStream(m_server->store(), channelUid, streamId, &setWidth,
                                          &setHeight, &setFrameRate);
    // A stream wider than the server's bound is sent at that width, in proportion.
    if (m_maxWidth > 0) {
        int w = setWidth;
        int h = setHeight;
        if (w <= 0 || h <= 0)
            MediaSynthClip::sizeForStream(streamId, &w, &h);
        if (w > m_maxWidth) {
            setWidth = m_maxWidth & ~1;
            setHeight = qMax(16, int(qint64(h) * m_maxWidth / w) & ~1);
        }
    }
    // A clip not cached yet takes seconds to encode: on a thread of its own, never on the one
    // serving every session; the stream starts once it is there.
    const MediaSynthClip::Lens lens = channelLens(m_server->store(), channelUid);
    const QPointer<ServerSession> guard(&session);
    ServerSession *const opening = &session;
    const quint32 seq = frame.seq;
    m_opening.insert(opening);
    // The stream, and the user's count, end with the connection.
    connect(&session, &ServerSession::closed, this, [this, opening] { endStream(opening); });
    m_encoders.start([=] {
        std::shared_ptr<const MediaSynthClip> clip = MediaSynthLibrary::instance().clip(
                name, streamId, lens, setWidth, setHeight, setFrameRate);
        QMetaObject::invokeMethod(
                this,
                [=]() mutable {
                    m_opening.remove(opening);
                    if (!guard)
                        return; // the client went meanwhile (its count went with it)
                    ServerSession &s = *guard;
                    if (!clip) {
                        s.sendFrame(
                                ZrpFrame::make(ZrpFrameKind::Response, seq, ZRP_STREAM_NO_MEDIA));
                        return;
                    }
                    auto *stream = new MediaStreamSession(&s, std::move(clip), kind, start, end,
                                                          from, this);
                    m_streamChannels.insert(&s, channelUid);
                    m_streams.insert(&s, stream);
                    s.sendFrame(ZrpFrame::make(ZrpFrameKind::Response, seq, ZRP_OK));
                    stream->start();
                },
                Qt::QueuedConnection);
    });
}

void MediaServer::handleControl(ServerSession &session, const ZrpFrame &frame)
{
    auto answer = [&](int code) {
        session.sendFrame(ZrpFrame::make(ZrpFrameKind::Response, frame.seq, code));
    };
    MediaStreamSession *stream = m_streams.value(&session);
    QJsonObject payload;
    if (!stream || !frame.json(payload)) {
        answer(ZRP_ERR_INVALID_PARAM);
        return;
    }
    const QString op = payload.value(QStringLiteral("op")).toString();
    if (op == QLatin1String("talkOpen")) {
        answer(stream->talkOpen(payload.value(QStringLiteral("encoderType")).toInt()));
        return;
    }
    if (op == QLatin1String("talkClose")) {
        answer(stream->talkClose());
        return;
    }
    // ParlexPlayBackRequestMessage: control code, speed index, play time.
    if (payload.value(QStringLiteral("class")).toString() !=
        QLatin1String("ParlexPlayBackRequestMessage")) {
        answer(ZRP_ERR_INVALID_PARAM);
        return;
    }
    const QJsonObject body = payload.value(QStringLiteral("body")).toObject();
    if (stream->kind() == MediaSynthPlayout::Kind::Live) {
        answer(ZRP_STREAM_BAD_CONTROL);
        return;
    }
    answer(stream->control(body.value(QStringLiteral("control_code")).toInt(-1),
                           body.value(QStringLiteral("speed_member")).toInt(-1),
                           body.value(QStringLiteral("play_rec_time")).toString()));
}

void MediaServer::handleClose(ServerSession &session, const ZrpFrame &)
{
    endStream(&session);
}

void MediaServer::handleMedia(ServerSession &session, const ZrpFrame &frame)
{
    MediaStreamSession *stream = m_streams.value(&session);
    ZrpStreamFrameHeader header;
    QByteArray data;
    // Audio without an open talk-back, or damaged, is dropped: it must not end the video.
    if (stream && ZrpStreamWire::decodeFrame(frame.payload, header, data))
        stream->acceptMedia(data.size(), header.sequence);
}

std::vector<ParlexRelay> MediaServer::relays() const
{
    std::vector<ParlexRelay> out;
    const QDateTime now = QDateTime::currentDateTime();
    for (auto it = m_streams.cbegin(); it != m_streams.cend(); ++it) {
        const MediaStreamSession *stream = it.value();
        // Kilobits per second since the stream opened (at least one second).
        const qint64 seconds = qMax<qint64>(1, stream->openedAt().secsTo(now));
        ParlexRelay r;
        r.set_channel_uid(m_streamChannels.value(it.key()).toStdString());
        r.set_ip_address(it.key()->peerAddress().toStdString());
        r.set_port(it.key()->peerPort());
        r.set_input_bitrate(int(stream->bytesIn() * 8 / 1000 / seconds));
        r.set_output_bitrate(int(stream->bytesOut() * 8 / 1000 / seconds));
        r.set_request_time(
                stream->openedAt().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
        out.push_back(r);
    }
    return out;
}

#include "moc_MediaServer.cpp"

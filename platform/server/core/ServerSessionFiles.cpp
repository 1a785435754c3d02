// File transfers of a ServerSession.
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/security/FileRights.h"
#include "platform/server/security/LoginGuard.h"
#include "platform/server/security/RightsTable.h"
#include "platform/server/store/ServerFiles.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcSession)

void ServerSession::handleFileOpen(const ZrpFrame &frame)
{
    // The reply repeats frame.seq, so the client can match it to its request. The open transfer
    // gets its own number, and FileChunk, FileEnd and FileAbort frames carry that number in their
    // seq field instead.
    QJsonObject obj;
    if (!frame.json(obj)) {
        sendFrame(ZrpFrame::make(ZrpFrameKind::FileOpenReply, frame.seq, ZRP_ERR_PARSE));
        return;
    }
    // Uploads and downloads count together here. An upload whose file is being put in place in the
    // background no longer counts, because handleFileEnd has already taken it out of the map.
    if (int(m_transfers.size()) >= m_server->maxTransfersPerSession()) {
        sendFrame(ZrpFrame::make(ZrpFrameKind::FileOpenReply, frame.seq, ZRP_ERR_BUSY));
        return;
    }
    QString path;
    if (!m_server->resolveFile(obj.value(QStringLiteral("remote")).toString(), path)) {
        sendFrame(ZrpFrame::make(ZrpFrameKind::FileOpenReply, frame.seq, ZRP_ERR_FILE_OPEN));
        return;
    }
    // Anything but "up", a missing "dir" included, is a download, so a request has to ask for an
    // upload explicitly before a file is written.
    const bool download = obj.value(QStringLiteral("dir")).toString() != QLatin1String("up");
    // Zero means allowed; any other value is the error code that goes to the client. Rights are
    // judged on the resolved path, the same one that is opened below.
    if (const int refused = RightsTable::fileAccess(*m_server, *this, download, path)) {
        if (m_server->loginGuard().shouldLog(m_address, QDateTime::currentMSecsSinceEpoch()))
            qCInfo(lcSession) << "session" << m_id << "refused the"
                              << (download ? "download" : "upload") << "of a file to user"
                              << m_userId << "from" << m_address;
        sendFrame(ZrpFrame::make(ZrpFrameKind::FileOpenReply, frame.seq, refused));
        return;
    }
    // Until the emplace below, t is a local: an early return closes its file by itself, but a name
    // claim or quota room taken from the server has to be given back by hand. The number is used
    // up even when the open fails.
    Transfer t;
    t.id = m_nextTransfer++;
    t.download = download;
    t.finalPath = path;
    if (t.download) {
        t.file.reset(new QFile(path));
        if (!QFileInfo(path).isFile() || !t.file->open(QIODevice::ReadOnly)) {
            sendFrame(ZrpFrame::make(ZrpFrameKind::FileOpenReply, frame.seq, ZRP_ERR_FILE_OPEN));
            return;
        }
        // The size is fixed at the open and told to the client. If the file is shortened
        // meanwhile, say to 900 of 1000 bytes, pumpDownloads ends the transfer with an error.
        t.size = t.file->size();
    } else {
        // Two users uploading to one new name at once: the one that came first has it.
        t.storedName = FileRights::storedName(*m_server, path);
        if (!m_server->claimUploadName(t.storedName, m_userId,
                                       CallerScope(*m_server, *this).isAdministrator())) {
            sendFrame(ZrpFrame::make(ZrpFrameKind::FileOpenReply, frame.seq, ZRP_ERR_NO_PRIVILEGE));
            return;
        }
        // A missing or non-numeric size becomes -1 and is refused below. Zero is valid and stores
        // an empty file, since handleFileEnd then finds 0 of 0 bytes.
        t.size = qint64(obj.value(QStringLiteral("size")).toDouble(-1));
        // The user's quota counts what the user stored before and what all the user's
        // sessions, on every port, are uploading now; room for the whole file is held until
        // it is stored or given up, so the bytes that arrive never go beyond it.
        if (t.size < 0 || t.size > m_server->maxUploadSize() ||
            !m_server->reserveUpload(m_endpoint->realm(), m_userId, t.size)) {
            // No room is held at this point, so only the name claim goes back.
            m_server->releaseUploadName(t.storedName);
            sendFrame(
                    ZrpFrame::make(ZrpFrameKind::FileOpenReply, frame.seq, ZRP_ERR_INVALID_PARAM));
            return;
        }
        // Set only once the room is really held, so releaseUpload gives back exactly what was
        // taken.
        t.reserved = t.size;
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The bytes go to a file beside the target, and the old file stays whole until the upload
        // is complete. Session and transfer number keep parallel uploads apart: transfer 3 of
        // session 7 writes "a.bin.upload-7-3" for "a.bin".
        t.file.reset(new QFile(path + QStringLiteral(".upload-%1-%2").arg(m_id).arg(t.id)));
        if (!t.file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            releaseUpload(t);
            sendFrame(ZrpFrame::make(ZrpFrameKind::FileOpenReply, frame.seq, ZRP_ERR_FILE_OPEN));
            return;
        }
    }
    const quint32 id = t.id;
    const qint64 size = t.size;
    m_transfers.emplace(id, std::move(t));
    sendFrame(ZrpFrame::makeJson(ZrpFrameKind::FileOpenReply, frame.seq, 0,
                                 QJsonObject {{QStringLiteral("transfer"), double(id)},
                                              {QStringLiteral("size"), double(size)}}));
    // Chunks must follow the reply, as the client learns the transfer number from it.
    if (download)
        pumpDownloads();
}

// Appends one chunk to an upload. Chunks carry no offset, so they are stored in the order they
// arrive, and a good one gets no answer.
void ServerSession::handleFileChunk(const ZrpFrame &frame)
{
    auto it = m_transfers.find(frame.seq);
    if (it == m_transfers.end() || it->second.download)
        return; // aborted meanwhile
    Transfer &t = it->second;
    // A chunk past the protocol's size ends the upload; what was stored before stays.
    const bool oversized = frame.payload.size() > ZrpFrame::MaxFileChunk;
    // With 900 of 1000 bytes stored, a chunk of 100 fits and one of 101 is refused. This bound
    // keeps the upload within the room reserved for it. A short write, such as on a full disk,
    // ends the upload too.
    if (oversized || t.done + frame.payload.size() > t.size ||
        t.file->write(frame.payload) != frame.payload.size()) {
        if (oversized &&
            m_server->loginGuard().shouldLog(m_address, QDateTime::currentMSecsSinceEpoch()))
            qCInfo(lcSession) << "session" << m_id << "refused a file chunk of"
                              << frame.payload.size() << "bytes from" << m_address;
        sendFrame(ZrpFrame::make(ZrpFrameKind::FileEnd, t.id,
                                 oversized ? ZRP_ERR_INVALID_PARAM : ZRP_ERR_FILE_OPEN));
        const QString tmp = t.file->fileName();
        t.file->close();
        QFile::remove(tmp);
        releaseUpload(t);
        m_transfers.erase(it);
        return;
    }
    t.done += frame.payload.size();
}

// Ends an upload in two steps: the transfer leaves the session at once, while its quota room and
// name stay held until the answer lambda runs. That lambda may run after the session is gone, so
// everything it needs is copied first.
void ServerSession::handleFileEnd(const ZrpFrame &frame)
{
    auto it = m_transfers.find(frame.seq);
    if (it == m_transfers.end() || it->second.download)
        return;
    Transfer &t = it->second;
    const QString tmp = t.file->fileName();
    // QFile buffers writes, so a failed one may show only here; the result has to be taken before
    // the close.
    const bool flushed = t.file->flush();
    t.file->close();
    const quint32 id = t.id;
    const qint64 done = t.done;
    const qint64 size = t.size;
    const qint64 reserved = t.reserved;
    const QString target = t.finalPath;
    const QString name = t.storedName;
    // From here closeTransfers no longer sees the upload, so a disconnect neither deletes the
    // temporary file under the background job nor releases the room a second time.
    m_transfers.erase(it);
    PlatformServer *server = m_server;
    const QString realm = m_endpoint->realm();
    const int userId = m_userId;
    const QPointer<ServerSession> self(this);
    auto answer = [server, self, realm, userId, id, done, size, reserved, name](bool stored) {
        if (stored) {
            // The stored bytes are counted before the held room is released: in between the upload
            // counts twice, never not at all, so no other upload can slip past the quota.
            server->addUploadedBytes(realm, userId, size);
            server->setUploader(name, userId);
        }
        server->releaseUpload(realm, userId, reserved);
        server->releaseUploadName(name);
        if (self)
            self->sendFrame(
                    ZrpFrame::makeJson(ZrpFrameKind::FileEnd, id, stored ? 0 : ZRP_ERR_FILE_OPEN,
                                       QJsonObject {{QStringLiteral("bytes"), double(done)}}));
    };
    // Only too few bytes can show up here, as handleFileChunk refuses a surplus. 800 bytes of an
    // announced 1000 are thrown away and the old file stays.
    if (!flushed || done != size) {
        QFile::remove(tmp);
        answer(false);
        return;
    }
    // The file is acknowledged once it is on the disk in place of the old one; the syncs
    // run off the thread serving the sessions.
    server->runInBackground(
            [tmp, target] {
                // This part runs off the session's thread, so it works on its two copied strings
                // and touches neither the session nor its transfers.
                QString error;
                if (ServerFiles::replaceDurably(tmp, target, &error))
                    return true;
                qCWarning(lcSession) << "upload not stored:" << error;
                return false;
            },
            answer);
}

// Ends a transfer in either direction without a reply. Only an upload has something to delete and
// release; a download's name is the served file itself and must not be removed.
void ServerSession::handleFileAbort(const ZrpFrame &frame)
{
    auto it = m_transfers.find(frame.seq);
    if (it == m_transfers.end())
        return;
    Transfer &t = it->second;
    const QString name = t.file->fileName();
    t.file->close();
    if (!t.download) {
        QFile::remove(name);
        releaseUpload(t);
    }
    m_transfers.erase(it);
}

// Gives up whatever transfers are left in the map: unfinished uploads lose their temporary file,
// quota room and name claim.
void ServerSession::closeTransfers()
{
    for (auto &kv : m_transfers) {
        Transfer &t = kv.second;
        if (!t.file)
            continue;
        const QString name = t.file->fileName();
        t.file->close();
        if (!t.download) {
            QFile::remove(name);
            releaseUpload(t);
        }
    }
    m_transfers.clear();
}

// Must run once per upload, since the room is given back on each call. It serves uploads that fail
// or are given up; handleFileEnd does the same two steps in its own lambda.
void ServerSession::releaseUpload(const Transfer &t)
{
    m_server->releaseUpload(m_endpoint->realm(), m_userId, t.reserved);
    m_server->releaseUploadName(t.storedName);
}

// Sends as much of the open downloads as the connection's queue has room for, then returns; the
// rest waits for a later call. While the throttle timer runs, calls do nothing, which keeps the
// pause between rounds.
void ServerSession::pumpDownloads()
{
    if (m_state == State::Closed || m_throttle.isActive())
        return;
    const int delay = m_server->chunkDelayMs();
    // The mark is checked before a chunk is read, so the queue may pass it by one chunk. Data
    // beyond that waits on the disk instead of in memory.
    constexpr qint64 highWater = 1024 * 1024;
    constexpr qint64 chunk = ZrpFrame::MaxFileChunk;
    for (auto it = m_transfers.begin(); it != m_transfers.end();) {
        Transfer &t = it->second;
        if (!t.download) {
            ++it;
            continue;
        }
        bool finished = false;
        while (queuedBytes() < highWater) {
            const QByteArray bytes = t.file->read(chunk);
            // An empty read means the end of the file or a read error; comparing done with size
            // below tells the two apart.
            if (bytes.isEmpty()) {
                finished = true;
                break;
            }
            t.done += bytes.size();
            sendFrame(ZrpFrame::make(ZrpFrameKind::FileChunk, t.id, 0, bytes));
            if (m_state == State::Closed)
                return; // dropped at the queue limit: the transfers are gone
            if (delay > 0)
                break;
        }
        // With a delay only one chunk goes out per round, so the end is noticed by the count.
        // Without this the client would wait one more delay for its FileEnd.
        if (!finished && delay > 0 && t.done >= t.size)
            finished = true;
        if (finished) {
            sendFrame(ZrpFrame::makeJson(ZrpFrameKind::FileEnd, t.id,
                                         t.done == t.size ? 0 : ZRP_ERR_FILE_OPEN,
                                         QJsonObject {{QStringLiteral("bytes"), double(t.done)}}));
            t.file->close();
            it = m_transfers.erase(it);
        } else {
            ++it;
        }
    }
    if (delay > 0) {
        // The timer is needed only while a download is left; uploads are driven by the client's
        // frames.
        for (auto &kv : m_transfers)
            if (kv.second.download) {
                m_throttle.start(delay);
                break;
            }
    }
}

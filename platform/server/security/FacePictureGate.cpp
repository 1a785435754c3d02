/*
 * Makes the pictures named in a request ready before it is served: crops are copied to a file of
 * the caller's own, and pictures without a verdict are checked. prepare() returns nothing when no
 * work is left; otherwise its deferred reply runs the copies, then the checks, and passes the same
 * call to the server's handle() again. recordNames() and prepare() both take a copy's name from
 * copyOf(), so they agree on it without sharing state.
 */
#include "platform/server/security/FacePictureGate.h"

#include "platform/server/core/PictureJobs.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/security/FileRights.h"
#include "platform/server/store/ServerFiles.h"
#include "platform/server/store/StoredNameIndex.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPointer>

namespace face_picture_gate {
const QString kCropFolder = QStringLiteral("crops");

struct Copy
{
    QString from; ///< the crop's path
    QString name; ///< the copy's stored name
    QString to; ///< its path
    qint64 bytes = 0;
    // Written by the copying job and read by its finishing step, which books only the copies that
    // were made.
    bool made = false;
};

/// Any thread: copies the crop to its place (a temporary beside it, synced and renamed over).
bool copyDurably(const Copy &c)
{
    // Atomic because copies may run on several threads; a number of its own keeps two copies to
    // one destination from sharing a temporary.
    static std::atomic<int> serial {0};
    if (!QDir().mkpath(QFileInfo(c.to).absolutePath()))
        return false;
    // Named as an upload's temporary, so that one a crash left goes at the next start.
    const QString temporary = c.to + QStringLiteral(".upload-0-%1").arg(++serial);
    // QFile::copy() does not overwrite, so an existing file of this name makes the copy fail.
    if (!QFile::copy(c.from, temporary))
        return false;
    QString error;
    return ServerFiles::replaceDurably(temporary, c.to, &error);
}
} // namespace face_picture_gate

using namespace face_picture_gate;

QString FacePictureGate::copyOf(int userId, const QString &cropName)
{
    // The same user and crop give the same name each time, which lets a later request find the
    // copy; two users get separate files. The newline keeps the parts apart: user 1 with "2a" and
    // user 12 with "a" would otherwise share a key.
    const QByteArray key =
            QByteArray::number(userId) + '\n' + StoredNameIndex::keyOf(cropName).toUtf8();
    return QStringLiteral("register/crops/") +
            QString::fromLatin1(
                    QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32)) +
            QStringLiteral(".png");
}

std::vector<std::string> FacePictureGate::recordNames(PlatformServer &server,
                                                      const ServerSession &caller,
                                                      const std::vector<std::string> &names)
{
    // The result has one name per input, in the same order. Names that do not resolve, or lie
    // outside the crops folder, pass through unchanged.
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const std::string &name : names) {
        QString path;
        if (server.resolveFile(QString::fromStdString(name), path)) {
            const QString stored = FileRights::storedName(server, path);
            if (FileRights::folderOf(stored) == kCropFolder) {
                out.push_back(copyOf(caller.userId(), stored).toStdString());
                continue;
            }
        }
        out.push_back(name);
    }
    return out;
}

std::optional<ServerReply> FacePictureGate::prepare(PlatformServer &server, const ServerCall &call,
                                                    const std::vector<std::string> &names)
{
    ServerSession *session = call.session;
    const int userId = session->userId();
    PictureJobs &pictures = server.pictures();
    QStringList unknown;
    QList<Copy> copies;
    qint64 copyBytes = 0;
    for (const std::string &name : names) {
        QString path;
        // Skipped names raise no error here; they simply cause no work.
        if (!server.resolveFile(QString::fromStdString(name), path) || !QFileInfo(path).isFile())
            continue;
        const QString stored = FileRights::storedName(server, path);
        if (!FileRights::mayHoldFacePictures(stored))
            continue;
        if (FileRights::folderOf(stored) != kCropFolder) {
            // Any verdict already known, good or bad, needs no work here. This is also what lets
            // the repeated call get past this point.
            if (pictures.verdict(path) == PictureJobs::Verdict::Unknown)
                unknown << path;
            continue;
        }
        // Only a crop the caller may read becomes its own.
        if (FileRights::mayDownload(server, *session, stored) != ZRP_OK)
            continue;
        Copy c;
        c.from = path;
        c.name = copyOf(userId, stored);
        c.to = QDir(server.filesDir()).filePath(c.name);
        // A copy left by an earlier request is reused: it adds nothing to the reservation, and at
        // most its check is still due.
        if (QFileInfo::exists(c.to)) {
            if (pictures.verdict(c.to) == PictureJobs::Verdict::Unknown)
                unknown << c.to;
            continue;
        }
        // A crop named twice in one request is not on disk yet, so the test above misses it;
        // without this one its bytes would be reserved twice.
        if (std::any_of(copies.cbegin(), copies.cend(),
                        [&c](const Copy &other) { return other.to == c.to; }))
            continue;
        c.bytes = QFileInfo(path).size();
        copyBytes += c.bytes;
        copies << c;
    }
    if (unknown.isEmpty() && copies.isEmpty())
        return std::nullopt;
    const QString realm = session->endpoint()->realm();
    // Reserves the sum of all copies. Both the finishing step and a failed queueing must give back
    // this same total, whatever was really copied.
    if (!copies.isEmpty() && !server.reserveUpload(realm, userId, copyBytes))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    ServerReply reply;
    PlatformServer *platform = &server;
    // The session may close while the jobs run; the guarded pointer then turns null.
    const QPointer<ServerSession> caller(session);
    const ServerCall again = call;
    reply.deferred = [platform, caller, again, unknown, copies, copyBytes, realm,
                      userId](std::function<void(const ServerReply &)> answer) {
        // Served again once ready: everything is known then, and the handler answers.
        auto serve = [platform, caller, again, answer] {
            // Must come before handle(): the repeated call still refers to the session, which
            // prepare() uses without a test. For a closed session no answer is sent.
            if (!caller)
                return;
            const ServerReply r = platform->handle(again);
            // The second pass may be deferred as well; it then gets the same callback, so the
            // answer still reaches the request.
            if (r.deferred)
                r.deferred(answer);
            else
                answer(r);
        };
        auto checkThenServe = [platform, userId, answer, serve](const QStringList &paths) {
            if (!platform->pictures().check(userId, paths, serve))
                answer(ServerReply::error(ZRP_ERR_BUSY));
        };
        if (copies.isEmpty()) {
            checkThenServe(unknown);
            return;
        }
        // Shared by the job and its finishing step, so that the `made` flags set in one are seen
        // in the other.
        auto made = std::make_shared<QList<Copy>>(copies);
        const bool queued = platform->pictures().run(
                userId,
                [made] {
                    for (Copy &c : *made)
                        c.made = copyDurably(c);
                },
                [platform, made, unknown, copyBytes, realm, userId, answer, checkThenServe] {
                    QStringList paths = unknown;
                    bool all = true;
                    for (const Copy &c : qAsConst(*made)) {
                        // One failure does not undo the rest. With crops of 40000 and 60000 bytes
                        // where only the first is stored, 40000 are booked, the full 100000
                        // reserved are released, and the request fails; a retry finds the first
                        // copy in place.
                        all = all && c.made;
                        if (!c.made)
                            continue;
                        platform->addUploadedBytes(realm, userId, c.bytes);
                        platform->setUploader(c.name, userId);
                        // The new copy is checked under its own path, together with the pictures
                        // that were already waiting for a verdict.
                        paths << c.to;
                    }
                    platform->releaseUpload(realm, userId, copyBytes);
                    // A copy that could not be stored (a full disk) fails the request.
                    if (!all)
                        answer(ServerReply::error(ZRP_ERR_FILE_OPEN));
                    else
                        checkThenServe(paths);
                });
        if (!queued) {
            platform->releaseUpload(realm, userId, copyBytes);
            answer(ServerReply::error(ZRP_ERR_BUSY));
        }
    };
    return reply;
}

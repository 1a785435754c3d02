/*
 * Runs administrators' backup and restore requests as background jobs, one at a time, with a
 * single job state shared by both requests. A request is checked on the server's thread, claims
 * the job, starts a worker and is answered at once; progress and the outcome follow as
 * notifications to the session that asked. The worker does the slow file work in a temporary
 * directory and does not touch the job state itself, but posts calls back to the server's thread.
 * A backup is finished entirely by the worker, while a restore returns to the server's thread to
 * replace the live data and then drops the sessions.
 */
#include "platform/server/handlers/BackupHandlers.h"

#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/server/core/ControlServer.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/thermal/ThermalComparePush.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/BackupArchive.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/server/store/StoreSnapshot.h"
#include "platform/zrp/ZrpTypes.h"

#include <memory>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace backup_handlers {

const QString kBackupNotify = QStringLiteral("ParlexBackupDatabaseNotifyMessage");
const QString kRestoreNotify = QStringLiteral("ParlexRestoreDatabaseNotifyMessage");

/// Record kinds of the partial backups.
QStringList kindsOf(int kind)
{
    // Kinds other than the two partial ones get an empty list. For All and Database restoreApply
    // swaps the whole database and does not ask for this list.
    if (kind == BackupArchive::Log)
        return {store_kinds::kLog};
    if (kind == BackupArchive::Alarms)
        return {store_kinds::kAlarm, QStringLiteral("ParlexQueryCompareAlarm"),
                QStringLiteral("ParlexQueryOverTemperatureAlarm"),
                ThermalComparePush::kAlarmSnapshotKind};
    return {};
}

/// The one job the server runs at a time, owned by the handlers (and so by the server).
struct Jobs
{
    PlatformServer *server = nullptr;
    // True from begin() until finish(); meanwhile both requests answer ZRP_ERR_BUSY.
    bool busy = false;
    // Becomes null by itself when the session is destroyed; the job then runs on without
    // notifications.
    QPointer<ServerSession> requester;
    QString notifyClass;
    std::unique_ptr<QThread> thread;
    std::unique_ptr<QTemporaryDir> work;
    /// Step at which the next job fails (control knob), taken by the job when it starts.
    QString faultStep;

    // Waits here because destroying a running QThread aborts the program. The body runs before the
    // members are destroyed, so the work directory is removed after the worker has stopped using
    // it.
    ~Jobs()
    {
        if (thread)
            thread->wait();
    }

    void notify(int progress)
    {
        if (requester)
            requester->pushNotify(notifyClass,
                                  QJsonObject {{QStringLiteral("progress"), progress}});
    }

    /// On the main thread, once the worker is done.
    void finish(int progress)
    {
        // The worker posts this call as its last act, so the wait is short. After a restore that
        // got as far as restoreApply the thread has already been released and this is skipped.
        if (thread) {
            thread->wait();
            thread.reset();
        }
        // Deletes the unpacked or collected files, so whoever calls finish() must be done with the
        // directory.
        work.reset();
        busy = false;
        // Comes after busy is cleared, so the next job is possible once the requester hears the
        // result, and before the requester is forgotten, since notify() needs it.
        notify(progress);
        requester.clear();
    }
};

using JobsPtr = std::shared_ptr<Jobs>;
using WeakJobs = std::weak_ptr<Jobs>;

/// Runs fn on the server's thread, unless the handlers are gone by then.
void onServer(PlatformServer *server, const WeakJobs &weak, std::function<void(Jobs &)> fn)
{
    // Queued calls from one worker run in the order they were posted, so the final result cannot
    // overtake a progress step. The job state is locked inside the call, on the server's thread,
    // and the worker itself holds just the weak pointer.
    QMetaObject::invokeMethod(
            server,
            [weak, fn = std::move(fn)] {
                if (const JobsPtr jobs = weak.lock())
                    fn(*jobs);
            },
            Qt::QueuedConnection);
}

// Claims the job for a request and hands out the armed fault. The caller must have checked busy
// first: assigning a new work directory would delete the one a running job is using. On false
// nothing is claimed and the armed fault stays.
bool begin(Jobs &jobs, const ServerCall &call, const QString &notifyClass, QString &fault)
{
    jobs.work = std::make_unique<QTemporaryDir>(
            QDir(jobs.server->dataDir()).filePath(QStringLiteral("job-work-XXXXXX")));
    if (!jobs.work->isValid()) {
        jobs.work.reset();
        return false;
    }
    jobs.busy = true;
    jobs.requester = call.session;
    jobs.notifyClass = notifyClass;
    // The fault is used up by whichever job starts next, even one that has no such step: with
    // "unpack" armed, a backup takes it, ignores it, and the following restore runs normally.
    fault = jobs.faultStep;
    jobs.faultStep.clear();
    return true;
}

/// Copies the stored pictures (the file store without backups and uploaded archives).
bool copyPictures(const QString &filesDir, const QString &target, QString *error)
{
    const QDir root(filesDir);
    QDirIterator it(filesDir, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = root.relativeFilePath(path);
        // Without this each full backup would pack the earlier archives too. Paths are relative
        // with forward slashes, so "backup/1_x.zip" is skipped, as is a file with ".upload-"
        // anywhere in its path.
        if (rel.startsWith(QLatin1String("backup/")) ||
            rel.startsWith(QLatin1String("ParlexDatabase/")) ||
            rel.contains(QLatin1String(".upload-")))
            continue;
        const QString dest = QDir(target).filePath(rel);
        if (!QDir().mkpath(QFileInfo(dest).absolutePath()) || !QFile::copy(path, dest)) {
            if (error)
                *error = QStringLiteral("cannot copy %1").arg(rel);
            return false;
        }
    }
    return true;
}

// Runs on the worker thread with copies of everything it needs. Each step runs if the ones before
// it succeeded, so error keeps the first reason; progress goes 1, 40, 60, 90 and ends with 100, or
// -1 on failure.
void backupWork(PlatformServer *server, WeakJobs weak, int kind, QString livePath, QString filesDir,
                QString workDir, QString target, QString fault)
{
    auto progress = [server, weak](int p) {
        onServer(server, weak, [p](Jobs &j) { j.notify(p); });
    };
    // Packing goes to a side name, so the name given to the client does not appear until the
    // archive is complete.
    const QString partial = target + QStringLiteral(".partial");
    QString error;
    bool ok = true;
    progress(1);
    ok = StoreSnapshot::take(livePath, QDir(workDir).filePath(BackupArchive::databaseName()),
                             kindsOf(kind), &error);
    if (ok) {
        progress(40);
        if (kind == BackupArchive::All)
            ok = copyPictures(filesDir, QDir(workDir).filePath(BackupArchive::picturesName()),
                              &error);
    }
    if (ok) {
        progress(60);
        // The kind stored here is what a later restore reads to decide between swapping the
        // database and replacing some kinds.
        ok = BackupArchive::writeManifest(workDir,
                                          BackupArchive::Manifest {kind,
                                                                   StoreSnapshot::SchemaVersion,
                                                                   QDateTime::currentDateTimeUtc()},
                                          &error);
    }
    if (ok && fault == QLatin1String("pack")) {
        ok = false;
        error = QStringLiteral("the archive could not be written (control knob)");
    }
    if (ok)
        ok = BackupArchive::pack(workDir, partial, &error);
    if (ok) {
        progress(90);
        // QFile::rename does not overwrite an existing file, so the target has to go first.
        QFile::remove(target);
        ok = QFile::rename(partial, target);
        if (!ok)
            error = QStringLiteral("cannot move the archive in place");
    }
    if (!ok) {
        qWarning() << "platformd: backup failed:" << error;
        QFile::remove(partial);
        QFile::remove(target);
    }
    onServer(server, weak, [ok](Jobs &j) { j.finish(ok ? 100 : -1); });
}

ServerReply backupDatabase(PlatformServer &server, const JobsPtr &jobs, const ServerCall &call)
{
    if (!CallerScope(server, *call.session).isAdministrator())
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ParlexBackupDatabaseRequestMessage req;
    if (!RecordJson::read(call.body, req) || !BackupArchive::isKnownKind(req.backup_kind))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // Must come before begin(), which relies on no job running.
    if (jobs->busy)
        return ServerReply::error(ZRP_ERR_BUSY);
    const int kind = req.backup_kind;
    // Kind 2 started at 13:05:09.007 gives a name that begins with "backup\2_" and ends with
    // "130509007.zip"; the milliseconds keep successive backups apart.
    const QString remote = QStringLiteral("backup\\%1_%2.zip")
                                   .arg(kind)
                                   .arg(QDateTime::currentDateTime().toString(
                                           QStringLiteral("yyyyMMddhhmmsszzz")));
    QString target;
    if (!server.resolveFile(remote, target) || !QDir().mkpath(QFileInfo(target).absolutePath()))
        return ServerReply::error(ZRP_ERR_FILE_OPEN);
    QString fault;
    if (!begin(*jobs, call, kBackupNotify, fault))
        return ServerReply::error(ZRP_ERR_FILE_OPEN);
    PlatformServer *s = &server;
    const WeakJobs weak = jobs;
    // Paths are read here, on the server's thread, and copied into the worker.
    const QString live = server.store().path();
    const QString files = server.filesDir();
    const QString work = jobs->work->path();
    jobs->thread.reset(QThread::create([s, weak, kind, live, files, work, target, fault] {
        backupWork(s, weak, kind, live, files, work, target, fault);
    }));
    jobs->thread->start();
    // The reply names an archive that does not exist yet; the notification with 100 tells that it
    // is in place.
    ParlexBackupDatabaseResponseMessage resp;
    resp.string_field = remote.toStdString();
    return RecordJson::reply(resp);
}

/// Puts the pictures of a full backup back into the file store.
void restorePictures(PlatformServer &server, const QString &folder)
{
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = root.relativeFilePath(path);
        QString dest;
        // Names that resolveFile refuses are passed over as well. Pictures in the store that the
        // backup does not contain are left as they are.
        if (rel.startsWith(QLatin1String("backup/")) ||
            rel.startsWith(QLatin1String("ParlexDatabase/")) || !server.resolveFile(rel, dest))
            continue;
        QDir().mkpath(QFileInfo(dest).absolutePath());
        // QFile::copy fails if the destination exists. A picture that cannot be copied is logged
        // and the loop goes on, as the database has already been swapped.
        QFile::remove(dest);
        if (!QFile::copy(path, dest))
            qWarning() << "platformd: restore could not put back" << rel;
    }
}

/// Main thread: the checked copy replaces the live data, or nothing changes.
void restoreApply(Jobs &jobs, int kind, const QString &workDir, const QString &fault)
{
    PlatformServer &server = *jobs.server;
    const QString db = QDir(workDir).filePath(BackupArchive::databaseName());
    // Answers false when "swap" was armed for this job and true otherwise; the store receives it
    // along with the change.
    auto proceed = [fault] { return fault != QLatin1String("swap"); };
    QString error;
    bool ok = false;
    if (kind == BackupArchive::All || kind == BackupArchive::Database)
        ok = server.store().swapDatabase(db, proceed, &error);
    else
        ok = server.store().replaceKinds(db, kindsOf(kind), proceed, &error);
    // Has to precede finish(), which deletes the work directory the pictures are read from.
    if (ok && kind == BackupArchive::All)
        restorePictures(server, QDir(workDir).filePath(BackupArchive::picturesName()));
    if (!ok) {
        qWarning() << "platformd: restore failed, the data are unchanged:" << error;
        jobs.finish(BackupHandlers::RestoreNotApplied);
        return;
    }
    // Kept aside because finish() clears the job's requester, and the loop and the timer below
    // still need it. If that session is already gone, the loop drops all sessions.
    const QPointer<ServerSession> requester = jobs.requester;
    jobs.finish(100);
    // The data changed under every client: all reconnect, the requester once its countdown
    // has ended.
    for (ServerSession *session : server.sessions())
        if (session != requester.data())
            session->drop(QStringLiteral("the platform's data were restored"));
    QTimer::singleShot(BackupHandlers::RequesterGraceMs, &server, [requester] {
        if (requester)
            requester->drop(QStringLiteral("the platform's data were restored"));
    });
}

// Runs on the worker thread and leaves the live data alone: it unpacks, reads the manifest and
// verifies the copy. Progress goes 1, 20, 30, 60; the replacement itself is posted to the server's
// thread.
void restoreWork(PlatformServer *server, WeakJobs weak, QString archive, QString workDir,
                 QString fault)
{
    auto progress = [server, weak](int p) {
        onServer(server, weak, [p](Jobs &j) { j.notify(p); });
    };
    progress(1);
    QString error;
    BackupArchive::Manifest manifest;
    // The failure's progress says why: not a backup of the platform, or a damaged one.
    int failure = BackupHandlers::RestoreNotABackup;
    bool ok = BackupArchive::unpack(archive, workDir, &error);
    if (ok) {
        progress(20);
        ok = BackupArchive::readManifest(workDir, manifest, &error);
    }
    if (ok) {
        progress(30);
        // Set before the check, so a failed verification reports damage while a failed unpack or
        // manifest keeps the earlier code. The "unpack" fault below therefore also reports
        // RestoreDamaged.
        failure = BackupHandlers::RestoreDamaged;
        // Must name the same kinds that restoreApply swaps as a whole database.
        const bool whole =
                manifest.kind == BackupArchive::All || manifest.kind == BackupArchive::Database;
        ok = StoreSnapshot::verify(QDir(workDir).filePath(BackupArchive::databaseName()), whole,
                                   &error);
    }
    if (ok && fault == QLatin1String("unpack")) {
        ok = false;
        error = QStringLiteral("stopped after unpacking (control knob)");
    }
    if (!ok) {
        qWarning() << "platformd: restore refused, the data are unchanged:" << error;
        onServer(server, weak, [failure](Jobs &j) { j.finish(failure); });
        return;
    }
    progress(60);
    const int kind = manifest.kind;
    onServer(server, weak, [kind, workDir, fault](Jobs &j) {
        // Lets the worker end before the data are replaced; finish() then finds no thread to wait
        // for.
        if (j.thread) {
            j.thread->wait();
            j.thread.reset();
        }
        restoreApply(j, kind, workDir, fault);
    });
}

ServerReply restoreDatabase(PlatformServer &server, const JobsPtr &jobs, const ServerCall &call)
{
    if (!CallerScope(server, *call.session).isAdministrator())
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ParlexRestoreBackupDatabaseRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // Only archives uploaded for a restore: "ParlexDatabase\<file>".
    const QString remote = QString::fromStdString(req.url).trimmed();
    // Used for the prefix test, so both slash styles pass; resolveFile gets the name as sent. The
    // folder test after it demands a file directly in that folder: "ParlexDatabase\sub\a.zip" has
    // the right prefix but lies in a folder ending in "/sub" and is refused.
    QString normal = remote;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString archive;
    if (!normal.startsWith(QLatin1String("ParlexDatabase/")) ||
        !server.resolveFile(remote, archive) ||
        !QFileInfo(archive).absolutePath().endsWith(QLatin1String("/ParlexDatabase")))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    if (!QFileInfo(archive).isFile())
        return ServerReply::error(ZRP_ERR_FILE_OPEN);
    if (jobs->busy)
        return ServerReply::error(ZRP_ERR_BUSY);
    QString fault;
    if (!begin(*jobs, call, kRestoreNotify, fault))
        return ServerReply::error(ZRP_ERR_FILE_OPEN);
    PlatformServer *s = &server;
    const WeakJobs weak = jobs;
    const QString work = jobs->work->path();
    jobs->thread.reset(QThread::create(
            [s, weak, archive, work, fault] { restoreWork(s, weak, archive, work, fault); }));
    jobs->thread->start();
    // Says just that the job has started; success or the reason for failure comes by notification.
    return RecordJson::reply(ParlexRestoreBackupDatabaseResponseMessage());
}

// Arms the failure for the next job. An empty or absent step disarms it, and an unknown one is
// refused without changing what was armed.
QJsonObject setFault(Jobs &jobs, const QJsonObject &command)
{
    const QString step = command.value(QStringLiteral("step")).toString();
    static const QStringList steps = {QString(), QStringLiteral("pack"), QStringLiteral("unpack"),
                                      QStringLiteral("swap")};
    if (!steps.contains(step))
        return QJsonObject {{QStringLiteral("ok"), false},
                            {QStringLiteral("error"), QStringLiteral("unknown step")}};
    jobs.faultStep = step;
    return QJsonObject {{QStringLiteral("ok"), true}};
}

} // namespace backup_handlers

void BackupHandlers::install(PlatformServer &server)
{
    using namespace backup_handlers;
    // The two router handlers below share ownership, so the job state lives as long as they do.
    auto jobs = std::make_shared<Jobs>();
    jobs->server = &server;
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexBackupDatabaseRequestMessage"),
          [s, jobs](const ServerCall &c) { return backupDatabase(*s, jobs, c); });
    r.add(QStringLiteral("ParlexRestoreBackupDatabaseRequestMessage"),
          [s, jobs](const ServerCall &c) { return restoreDatabase(*s, jobs, c); });
    // The control interface comes up after the handlers: the knob joins it once it runs.
    const WeakJobs weak = jobs;
    QTimer::singleShot(0, &server, [s, weak] {
        auto *control = s->findChild<ControlServer *>();
        if (!control)
            return;
        // Holds a weak pointer so that the control command does not keep the job state alive; once
        // that is gone the command answers ok false.
        control->setCommand(QStringLiteral("backupFault"), [weak](const QJsonObject &c) {
            if (const JobsPtr j = weak.lock())
                return setFault(*j, c);
            return QJsonObject {{QStringLiteral("ok"), false}};
        });
    });
}

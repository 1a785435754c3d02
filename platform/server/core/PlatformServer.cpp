/*
 * Ties the server together: it loads the settings, opens and seeds the store, starts the endpoints
 * and keeps the books on every connection. A connection is first weighed by admitPendingLogin,
 * then entered by addSession as pending, and leaves that state through endPending when it logs in
 * or closes. Several counters (per address, per account, in total) shadow the pending and
 * partial-data tables, so each change to a table must go with the matching change to its counters.
 * Closing a session runs one handler that undoes all it held. The rest covers notifications,
 * upload quotas and names, file paths and passwords.
 */
#include "platform/server/core/PlatformServer.h"

#include "platform/server/core/ControlServer.h"
#include "platform/server/core/NotificationScheduler.h"
#include "platform/server/core/PictureJobs.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/core/ServerTlsLink.h"
#include "platform/server/handlers/DiscoveryHandlers.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/security/AccessTickets.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/security/RightsTable.h"
#include "platform/server/store/DemoSeeder.h"
#include "platform/server/store/StoredNameIndex.h"
#include "platform/zrp/ZrpAuth.h"

#include "platform/server/store/ServerFiles.h"

#include <malloc.h>
#include <sys/resource.h>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTimer>

Q_LOGGING_CATEGORY(lcPlatform, "platformd")

static void platformServerInitResources()
{
    // Registers the built-in resources explicitly, as is needed when they are linked in from a
    // static library. loadSettings copies the shipped settings file out of them.
    Q_INIT_RESOURCE(platformd);
}

PlatformServer::PlatformServer(const PlatformServerOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_tickets(std::make_unique<AccessTickets>(*this))
{
    platformServerInitResources();
    m_protectedKinds = {QStringLiteral("ParlexUser"), QStringLiteral("ParlexRole"),
                        QStringLiteral("ParlexGroup"), QStringLiteral("ParlexServer"),
                        QStringLiteral("ParlexDomain")};
}

PlatformServer::~PlatformServer()
{
    // Background work may still use the server's members, so it ends first. The sessions are then
    // disconnected, because one closing later would run the handler from addSession on members
    // that no longer exist.
    m_background.waitForDone();
    for (ServerSession *s : m_sessions)
        s->disconnect(this);
}

bool PlatformServer::loadSettings(QString *error)
{
    if (m_options.configPath.isEmpty())
        m_options.configPath = QDir(m_options.dataDir).filePath(QStringLiteral("platformd.ini"));
    if (!QFileInfo::exists(m_options.configPath)) {
        // First start: the settings file shipped with the server becomes this installation's.
        QFile::remove(m_options.configPath);
        // copy() never overwrites, which is why the name is cleared first: a dangling symbolic
        // link counts as not existing but would still block the copy.
        if (!QFile::copy(QStringLiteral(":/platformd/platformd.ini"), m_options.configPath)) {
            if (error)
                *error = QStringLiteral("cannot write %1").arg(m_options.configPath);
            return false;
        }
        // A file copied out of the resources is read-only. This makes it writable, and for the
        // owner alone.
        QFile::setPermissions(m_options.configPath,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    m_settings.reset(new QSettings(m_options.configPath, QSettings::IniFormat));
    QSettings &s = *m_settings;
    // Most numbers are forced into a range rather than refused, so an odd entry does not stop the
    // server: a MaxFrameBytes of 1000 becomes 65536.
    m_maxSessions = qBound(1, s.value(QStringLiteral("Server/MaxSessions"), 512).toInt(), 100000);
    m_maxFrame = qBound(64 * 1024,
                        s.value(QStringLiteral("Server/MaxFrameBytes"), 16 * 1024 * 1024).toInt(),
                        256 * 1024 * 1024);
    m_maxTransfers =
            qBound(1, s.value(QStringLiteral("Files/MaxTransfersPerSession"), 32).toInt(), 1024);
    m_maxUpload = s.value(QStringLiteral("Files/MaxUploadBytes"), m_maxUpload).toLongLong();
    m_uploadQuota = s.value(QStringLiteral("Files/UserQuotaBytes"), m_uploadQuota).toLongLong();
    m_discoveryIntervalMs =
            qBound(10, s.value(QStringLiteral("Discovery/IntervalMs"), 300).toInt(), 60000);
    m_maxPendingLogins =
            qBound(1, s.value(QStringLiteral("Server/MaxPendingLogins"), 256).toInt(), 10000);
    m_maxPendingPerAddress =
            qBound(1, s.value(QStringLiteral("Server/MaxPendingPerAddress"), 64).toInt(), 10000);
    m_maxSessionsPerUser =
            qBound(1, s.value(QStringLiteral("Server/MaxSessionsPerUser"), 32).toInt(), 100000);
    m_maxPartialPerUser = qBound<qint64>(
            1024 * 1024,
            s.value(QStringLiteral("Server/MaxPartialBytesPerUser"), m_maxPartialPerUser)
                    .toLongLong(),
            qint64(1) << 40);
    m_maxPartial = qBound<qint64>(
            1024 * 1024,
            s.value(QStringLiteral("Server/MaxPartialBytes"), m_maxPartial).toLongLong(),
            qint64(1) << 42);
    m_loginGuard.setMemoryBudget(
            s.value(QStringLiteral("Server/LockoutTableBytes"), 32 * 1024 * 1024).toLongLong());
    m_loginTimeoutMs =
            qBound(100, s.value(QStringLiteral("Server/LoginTimeoutMs"), 10000).toInt(), 600000);
    // Its upper bound is the general frame limit, so it must be read after m_maxFrame.
    m_preLoginFrame =
            qBound(1024, s.value(QStringLiteral("Server/PreLoginFrameBytes"), 64 * 1024).toInt(),
                   m_maxFrame);
    m_allowUnboundLogin = s.value(QStringLiteral("Server/AllowUnboundLogin"), false).toBool();
    m_maxQueued = qBound<qint64>(
            256 * 1024,
            s.value(QStringLiteral("Server/MaxQueuedBytes"), 8 * 1024 * 1024).toLongLong(),
            qint64(1) << 32);
    m_keyIterations =
            qBound(ZrpAuth::MinIterations,
                   s.value(QStringLiteral("Server/KeyIterations"), ZrpAuth::MinIterations).toInt(),
                   ZrpAuth::MaxIterations);
    m_loginGuard.setDelays(
            s.value(QStringLiteral("Server/LockoutDelayMs"), 1000).toInt(),
            s.value(QStringLiteral("Server/LockoutMaxDelayMs"), 15 * 60 * 1000).toInt());
    // Every connection holds a descriptor; leave room for the database, files and the
    // listeners, so that accepting never runs into the limit.
    struct rlimit lim
    {
    };
    int descriptors = 1024;
    // An unlimited or unreadable limit keeps the assumed 1024. A very large one is cut to
    // 1,048,576, which also fits the int.
    if (::getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY)
        descriptors = int(qMin<rlim_t>(lim.rlim_cur, 1 << 20));
    // With the defaults and 1024 descriptors this is min(512 + 256, 960) = 768. With only 256
    // descriptors it falls to 192, and the next line lowers the pending logins to 192 too, since
    // they can never outnumber the connections.
    m_maxConnections = qMax(8, qMin(m_maxSessions + m_maxPendingLogins, descriptors - 64));
    m_maxPendingLogins = qMin(m_maxPendingLogins, m_maxConnections);
    return true;
}

// The order matters: the folder is made private before keys and settings go into it, the store is
// ready and seeded before an endpoint listens, and the scheduler comes last because it pushes
// through all of these. The first failure ends the start, with the reason in error.
bool PlatformServer::start(QString *error)
{
    if (m_options.dataDir.isEmpty()) {
        if (error)
            *error = QStringLiteral("no data folder given");
        return false;
    }
    if (!ServerFiles::secure(m_options.dataDir, error))
        return false;
    if (!QDir().mkpath(filesDir())) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(filesDir());
        return false;
    }
    if (!loadSettings(error) || !m_identity.load(m_options.dataDir, error) ||
        !m_secrets.load(m_options.dataDir, error))
        return false;
    // Needs the settings, so it can only be made after loadSettings.
    m_pictures = new PictureJobs(*m_settings, this);
    const QSslConfiguration tls = m_identity.configuration();
    m_tlsContext = ServerTlsLink::makeContext(tls.localCertificate(), tls.privateKey(), error);
    if (!m_tlsContext)
        return false;
    // Nothing listens yet, so no upload can be under way and any temporary found is left over from
    // an earlier run.
    removeUploadTemporaries();
    m_store.setSecrets(&m_secrets);
    const QString database = QDir(m_options.dataDir).filePath(QStringLiteral("platform.db"));
    // A disk too full to take a write: what the store holds is still served, read-only.
    const QStorageInfo disk(m_options.dataDir);
    // Only an existing database can be served this way. Without one the normal open is tried,
    // since a new store has to be written.
    if (QFileInfo::exists(database) && disk.bytesAvailable() < kFullDiskBytes) {
        if (!m_store.openReadOnly(database, error))
            return false;
        m_readOnlyReason = QStringLiteral("the disk of %1 is full (%2 bytes free)")
                                   .arg(m_options.dataDir)
                                   .arg(disk.bytesAvailable());
    } else if (!m_store.open(database, error)) {
        return false;
    }

    PlatformHandlers::install(*this);
    // An empty store would have to be seeded, which a read-only one cannot take, so the start
    // fails here with the reason kept above.
    if (m_store.isEmpty() && m_store.isReadOnly()) {
        if (error)
            *error = QStringLiteral("cannot store the demo data: %1").arg(m_readOnlyReason);
        return false;
    }
    if (m_store.isEmpty()) {
        DemoSeeder seeder(*this);
        if (!seeder.seed(error))
            return false;
    }
    // Also the central endpoint's server id, and the row whose address is updated once it listens.
    m_cmuId = m_store.value(QStringLiteral("cmu_id"), QStringLiteral("1"));
    {
        // Tickets end with the process; the addresses accounts logged in from do not.
        QStringList realms {QStringLiteral("media")};
        for (int id : PlatformHandlers::analysisServerIds(*this))
            realms << QStringLiteral("iau%1").arg(id);
        m_tickets->removeLeftovers(realms);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Puts back the addresses that logged in during earlier runs, so that admitPendingLogin
        // treats them as known from the first connection on.
        const QHash<QPair<QString, int>, QStringList> known = m_store.knownAddresses();
        for (auto it = known.cbegin(); it != known.cend(); ++it)
            m_loginGuard.restoreKnown(LoginGuard::accountKey(it.key().first, it.key().second),
                                      it.value(), now);
    }

    // An option of 0 or more wins over the settings file; a negative one means it was not given.
    // Port 0 leaves the choice to the system, which is why the real port is asked for after
    // listening.
    const int centralPort = m_options.centralPort >= 0
            ? m_options.centralPort
            : m_settings->value(QStringLiteral("Server/Port"), 10086).toInt();
    m_central = new ServerEndpoint(this, QStringLiteral("central"), QStringLiteral("central"),
                                   m_cmuId.toInt(), this);
    if (!m_central->listen(m_options.address, quint16(centralPort), error))
        return false;
    // The server list shows where each local server really listens.
    PlatformHandlers::setServerAddress(*this, m_cmuId.toInt(), m_options.address.toString(),
                                       m_central->port());

    int analysisBase = m_options.analysisBasePort >= 0
            ? m_options.analysisBasePort
            : m_settings->value(QStringLiteral("Analysis/BasePort"), 10090).toInt();
    const QList<int> analysisIds = PlatformHandlers::analysisServerIds(*this);
    for (int i = 0; i < analysisIds.size(); ++i) {
        const int id = analysisIds.at(i);
        auto *ep = new ServerEndpoint(this, QStringLiteral("analysis"),
                                      QStringLiteral("iau%1").arg(id), id, this);
        // Servers take consecutive ports in list order: a base of 10090 gives 10090, 10091 and so
        // on. A base of 0 passes 0 to each of them, since adding the index would ask for ports 1,
        // 2 and up.
        if (!ep->listen(m_options.address, quint16(analysisBase > 0 ? analysisBase + i : 0), error))
            return false;
        m_analysis << ep;
        PlatformHandlers::setServerAddress(*this, id, m_options.address.toString(), ep->port());
    }

    // A negative control port means no control server at all; controlPort() then reports 0.
    if (m_options.controlPort >= 0) {
        m_control = new ControlServer(this, this);
        if (!m_control->listen(quint16(m_options.controlPort), controlTokenPath(), error))
            return false;
    }
    // Made even when scheduling is switched off, so that pushes can still be asked for by hand;
    // only its timers stay idle.
    m_scheduler = new NotificationScheduler(this, this);
    if (m_options.scheduler)
        m_scheduler->startFromSettings();
    // The database and what the seeder wrote: owner-only, whatever the umask was.
    return ServerFiles::secure(m_options.dataDir, error);
}

void PlatformServer::removeUploadTemporaries()
{
    static const QRegularExpression temporary(QStringLiteral("\\.upload-\\d+-\\d+$"));
    // Hidden files are included because the temporary's suffix starts with a dot and could be the
    // whole name. The pattern is tied to the end of the path, so "a.upload-12-3" is removed while
    // "a.upload-12-3.png" stays.
    QDirIterator it(filesDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (temporary.match(path).hasMatch()) {
            qCInfo(lcPlatform) << "removing the upload temporary" << path;
            QFile::remove(path);
        }
    }
}

// User 7 has one total under uploaded/central/7 whichever server took the upload. An account with
// id 0 in realm iau2 is counted under uploaded/iau2/0.
QString PlatformServer::quotaKey(const QString &realm, int userId)
{
    // Users are the central server's; an account standing for no user keeps its realm's.
    return userId > 0 ? QStringLiteral("uploaded/central/%1").arg(userId)
                      : QStringLiteral("uploaded/%1/%2").arg(realm).arg(userId);
}

qint64 PlatformServer::uploadedBytes(const QString &realm, int userId) const
{
    return m_store.value(quotaKey(realm, userId)).toLongLong();
}

// Adds to the stored total of finished uploads. Bytes still being received are kept apart in
// m_uploadsUnderWay, in memory only, so a restart forgets them.
void PlatformServer::addUploadedBytes(const QString &realm, int userId, qint64 bytes)
{
    m_store.setValue(quotaKey(realm, userId),
                     QString::number(uploadedBytes(realm, userId) + bytes));
}

bool PlatformServer::reserveUpload(const QString &realm, int userId, qint64 bytes)
{
    const QString key = quotaKey(realm, userId);
    // Indexing creates an entry of 0 when there is none, so the refusal below has to remove it
    // again or the table would grow with each refused user.
    qint64 &underWay = m_uploadsUnderWay[key];
    // Counts what is stored, what is under way and the new request together, so that parallel
    // uploads cannot each pass on their own. With a quota of 100, 60 stored and 30 under way, 10
    // more fit and 11 do not.
    if (bytes < 0 || uploadedBytes(realm, userId) + underWay + bytes > m_uploadQuota) {
        if (underWay == 0)
            m_uploadsUnderWay.remove(key);
        return false;
    }
    underWay += bytes;
    return true;
}

// The counterpart of reserveUpload, to be called with the same number of bytes. An unknown key is
// ignored, and the entry goes once nothing is left under way.
void PlatformServer::releaseUpload(const QString &realm, int userId, qint64 bytes)
{
    const QString key = quotaKey(realm, userId);
    auto it = m_uploadsUnderWay.find(key);
    if (it == m_uploadsUnderWay.end())
        return;
    it.value() -= bytes;
    if (it.value() <= 0)
        m_uploadsUnderWay.erase(it);
}

bool PlatformServer::isVouched(const QString &address, const ServerEndpoint *endpoint) const
{
    // Media and analysis servers are logged in to with tickets that a logged-in session asked
    // for: a client opening many streams at once opens that many connections.
    return !endpoint->isCentral() && m_loggedInByAddress.value(address) > 0;
}

// Makes room for one more connection by dropping waiting ones, or answers false when it cannot.
// The caps apply in turn: that of the address, the share open to unknown addresses, then the
// total. It only frees places; addSession does the counting.
bool PlatformServer::admitPendingLogin(const QString &address, const ServerEndpoint *endpoint)
{
    const bool known = m_loginGuard.isKnownAddress(address);
    if (isVouched(address, endpoint)) {
        // Not counted against the address's cap, but bounded all the same.
        if (m_vouchedByAddress.value(address) >= kVouchedFactor * m_maxPendingPerAddress) {
            // The count is read again after the drop because it falls only through endPending. If
            // nothing could be dropped, the newcomer is refused.
            dropOldestPendingOf(address, true);
            if (m_vouchedByAddress.value(address) >= kVouchedFactor * m_maxPendingPerAddress)
                return false;
        }
    } else if (m_pendingByAddress.value(address) >= m_maxPendingPerAddress) {
        dropOldestPendingOf(address, false);
    }
    // A quarter of the cap (at least one) stays for addresses that have logged in before.
    const int unknownShare = m_maxPendingLogins - qMax(1, m_maxPendingLogins / 4);
    // With 256 places, unknown addresses may hold 192 and 64 stay for known ones. A newcomer over
    // that share can only replace another unknown connection.
    if (!known && m_pendingUnknown >= unknownShare && !dropPendingOfBusiestAddress(true))
        return false;
    // A newcomer from an unknown address first displaces an unknown one and falls back on any; a
    // known one may displace any at once. Vouched connections are never displaced here.
    if (m_pending.size() >= m_maxPendingLogins && !dropPendingOfBusiestAddress(!known) &&
        !dropPendingOfBusiestAddress(false))
        return false;
    return m_pending.size() < m_maxPendingLogins;
}

void PlatformServer::dropOldestPendingOf(const QString &address, bool vouched)
{
    // The oldest of those that got least far: a connection whose login is under way goes
    // only when every other one of its address is as far.
    ServerSession *oldest = nullptr;
    // Sessions whose progress is 3 or more are never chosen. The comparison is strict, so among
    // equals the one that connected first is kept as the choice.
    int least = 3;
    for (ServerSession *s : qAsConst(m_sessions)) { // in the order they connected
        const auto it = m_pending.constFind(s);
        if (it == m_pending.cend() || it->vouched != vouched || s->peerAddress() != address)
            continue;
        const int progress = s->loginProgress();
        if (progress < least) {
            least = progress;
            oldest = s;
            if (progress == 0)
                break;
        }
    }
    // Dropped only after the loop, because closing a session changes the list being walked.
    if (oldest)
        oldest->drop(QStringLiteral("oldest connection of its address without a login"));
}

bool PlatformServer::dropPendingOfBusiestAddress(bool unknownOnly)
{
    // Connections vouched for by a logged-in session of their address are not counted.
    QHash<QString, int> counts;
    int most = 0;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        if (!it->vouched && (!unknownOnly || !it->known))
            most = qMax(most, ++counts[it.key()->peerAddress()]);
    // Nobody left who may be dropped: all pending connections are vouched for, or known when only
    // unknown ones count.
    if (most == 0)
        return false;
    // The address holding the most gives one up; among those holding as many, the connection
    // that got no further for the longest goes (then the one that got least far): a client
    // is through its handshake and into its login within moments, while a flood's
    // connections sit and wait, so a client logging in now and then keeps its place against
    // floods from any number of addresses.
    ServerSession *victim = nullptr;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        ServerSession *s = it.key();
        if (it->vouched || (unknownOnly && it->known) || counts.value(s->peerAddress()) != most)
            continue;
        // If two addresses hold 3 connections each and a third holds 1, only the first two are
        // looked at, and the one whose last progress lies furthest back goes.
        if (!victim || s->lastProgressMs() < victim->lastProgressMs() ||
            (s->lastProgressMs() == victim->lastProgressMs() &&
             s->loginProgress() < victim->loginProgress()))
            victim = s;
    }
    // A victim is certain here: the highest count is above zero, and the second loop applies the
    // same conditions as the first.
    victim->drop(QStringLiteral("waited longest without a login"));
    return true;
}

// Called both on login and on close, so a session that logged in comes here twice; the second time
// it has no entry and nothing is counted down again.
void PlatformServer::endPending(ServerSession *session)
{
    const auto it = m_pending.find(session);
    if (it == m_pending.end())
        return;
    // The flags noted in addSession decide which counters fall, not the present state of the
    // address. It may have become known or vouched since, and working it out anew would lower a
    // counter that was never raised.
    const Pending pending = it.value();
    m_pending.erase(it);
    const QString address = session->peerAddress();
    QHash<QString, int> &byAddress = pending.vouched ? m_vouchedByAddress : m_pendingByAddress;
    if (!pending.vouched && !pending.known)
        --m_pendingUnknown;
    auto a = byAddress.find(address);
    if (a != byAddress.end() && --a.value() <= 0)
        byAddress.erase(a);
}

// The realm is compared too, since the same user id in another realm is another account.
int PlatformServer::sessionsOfAccount(const QString &realm, int userId) const
{
    int n = 0;
    for (ServerSession *s : m_sessions)
        if (s->isLoggedIn() && s->userId() == userId && s->endpoint()->realm() == realm)
            ++n;
    return n;
}

// Takes the session's new total of half-received data, not the difference, and answers whether the
// limits still hold. The new figure is recorded even when the answer is false; a later call with a
// smaller total, or 0 on close, takes it back.
bool PlatformServer::holdPartialBytes(ServerSession *session, qint64 bytes)
{
    const PartialHold old = m_partial.value(session);
    const qint64 before = old.bytes;
    if (bytes == before)
        return true;
    // A closed session keeps the account it held for.
    const QString account = session->isLoggedIn()
            ? QStringLiteral("%1/%2").arg(session->endpoint()->realm()).arg(session->userId())
            : old.account;
    if (bytes > 0)
        m_partial.insert(session, PartialHold {account, bytes});
    else
        m_partial.remove(session);
    m_partialTotal += bytes - before;
    // Shifts an account's total and returns the result, dropping entries that reach zero. A
    // session that has not logged in has an empty key: its bytes count only in the overall total.
    auto move = [this](const QString &key, qint64 delta) {
        if (key.isEmpty())
            return qint64(0);
        qint64 &held = m_partialByAccount[key];
        held += delta;
        const qint64 now = held;
        if (now <= 0)
            m_partialByAccount.remove(key);
        return now;
    };
    // The old amount is taken out before the new one goes in, so the result is right whether or
    // not the account changed. Going from 3 MiB to 5 MiB under one account raises it by 2 MiB;
    // bytes held before login move to the account here.
    move(old.account, -before);
    const qint64 ofAccount = move(account, bytes);
    if (bytes < before && before - bytes >= 1024 * 1024)
        releaseMemorySoon();
    // Holding less is never refused, even while the totals are still over their limits.
    if (bytes <= before)
        return true;
    return ofAccount <= m_maxPartialPerUser && m_partialTotal <= m_maxPartial;
}

// Many releases within a second share one trim, since the flag stays set until the timer fires.
// Trimming walks the heap, so doing it for each closed connection of a flood would cost too much.
void PlatformServer::releaseMemorySoon()
{
    if (m_trimPending)
        return;
    m_trimPending = true;
    QTimer::singleShot(1000, this, [this] {
        m_trimPending = false;
        // Large buffers come from the heap (see ZrpFrameCodec::keepLargeBuffers); what they
        // leave free goes back to the system.
        malloc_trim(0);
    });
}

// Runs work on a pool thread and passes its result to then on the server's thread. So work must
// not touch what that thread is using, while then may use the server freely.
void PlatformServer::runInBackground(std::function<bool()> work, std::function<void(bool)> then)
{
    QPointer<PlatformServer> self(this);
    m_background.start([self, work = std::move(work), then = std::move(then)] {
        const bool ok = work();
        if (self)
            QMetaObject::invokeMethod(
                    self.data(), [then, ok] { then(ok); }, Qt::QueuedConnection);
    });
}

void PlatformServer::logRefusal(const QString &address, const QString &what, int code)
{
    // The login guard decides by address and time whether to write the line, so that repeated
    // refusals do not fill the log.
    if (m_loginGuard.shouldLog(address, QDateTime::currentMSecsSinceEpoch()))
        qCInfo(lcPlatform) << "refused" << what << "with" << code << "to" << address;
}

QString PlatformServer::portsLine() const
{
    QStringList analysis;
    for (quint16 p : analysisPorts())
        analysis << QString::number(p);
    // With two analysis servers and no control server this reads "platformd ready central=10086
    // analysis=10090,10091 control=0".
    return QStringLiteral("platformd ready central=%1 analysis=%2 control=%3")
            .arg(centralPort())
            .arg(analysis.join(QLatin1Char(',')))
            .arg(controlPort());
}

quint16 PlatformServer::centralPort() const
{
    return m_central ? m_central->port() : 0;
}

QList<quint16> PlatformServer::analysisPorts() const
{
    QList<quint16> out;
    for (ServerEndpoint *e : m_analysis)
        out << e->port();
    return out;
}

quint16 PlatformServer::controlPort() const
{
    return m_control ? m_control->port() : 0;
}

QString PlatformServer::controlTokenPath() const
{
    return QDir(m_options.dataDir).filePath(QStringLiteral("control.token"));
}

QString PlatformServer::filesDir() const
{
    return QDir(m_options.dataDir).filePath(QStringLiteral("files"));
}

// Adds a listener while the server runs. It is kept only once it listens; otherwise it is deleted
// and null returned, with the reason in error. A server id of 0 or less leaves the server list
// alone.
ServerEndpoint *PlatformServer::addEndpoint(const QString &role, const QString &realm, int serverId,
                                            quint16 port, QString *error)
{
    auto *ep = new ServerEndpoint(this, role, realm, serverId, this);
    if (!ep->listen(m_options.address, port, error)) {
        delete ep;
        return nullptr;
    }
    m_extra << ep;
    if (serverId > 0)
        PlatformHandlers::setServerAddress(*this, serverId, m_options.address.toString(),
                                           ep->port());
    return ep;
}

// An empty function takes the handler of that kind away. frameHandler then returns an empty
// function, which the caller must test before calling.
void PlatformServer::setFrameHandler(quint8 kind, FrameHandler fn)
{
    if (fn)
        m_frameHandlers.insert(kind, std::move(fn));
    else
        m_frameHandlers.remove(kind);
}

PlatformServer::FrameHandler PlatformServer::frameHandler(quint8 kind) const
{
    return m_frameHandlers.value(kind);
}

ServerReply PlatformServer::handle(const ServerCall &call)
{
    // Rights are checked ahead of routing, so a refused call reaches no handler and the reply
    // carries only the refusal code.
    const int refused = RightsTable::check(*this, call);
    if (refused != 0)
        return ServerReply::error(refused);
    return m_router.handle(call);
}

void PlatformServer::addSession(ServerSession *session)
{
    m_sessions << session;
    const QString address = session->peerAddress();
    // Both flags are fixed now and stay with the entry, so that endPending later lowers exactly
    // the counters raised below.
    Pending pending;
    pending.known = m_loginGuard.isKnownAddress(address);
    pending.vouched = isVouched(address, session->endpoint());
    m_pending.insert(session, pending);
    if (pending.vouched) {
        ++m_vouchedByAddress[address];
    } else {
        if (!pending.known)
            ++m_pendingUnknown;
        ++m_pendingByAddress[address];
    }
    connect(session, &ServerSession::closed, this, [this](ServerSession *s) {
        // The tickets it asked for go with it, and so do the sessions they opened.
        const QList<int> opened = m_tickets->sessionsOpenedBy(s->id());
        // The list above has to be fetched first, because forgetting the session removes its
        // tickets.
        m_tickets->forgetSession(s->id());
        // Walks a copy, since dropping a session can run this same handler and take it out of
        // m_sessions.
        if (!opened.isEmpty())
            for (ServerSession *other : QList<ServerSession *>(m_sessions))
                if (other != s && opened.contains(other->id()))
                    other->drop(QStringLiteral("its ticket's session ended"));
        // Undoes the count added by sessionLoggedIn; at zero the address no longer vouches for
        // connections to the other servers.
        if (s->loginTime().isValid()) {
            auto a = m_loggedInByAddress.find(s->peerAddress());
            if (a != m_loggedInByAddress.end() && --a.value() <= 0)
                m_loggedInByAddress.erase(a);
        }
        // A connection given up before its login leaves little, but a flood leaves much:
        // what the closed ones held goes back to the system.
        if (m_pending.contains(s))
            releaseMemorySoon();
        // Comes after the test above, which needs the pending entry this call removes.
        endPending(s);
        holdPartialBytes(s, 0);
        m_sessions.removeAll(s);
    });
}

// Frees the pending place, then counts the address as logged in, which makes isVouched true for
// its next connections to media and analysis servers.
void PlatformServer::sessionLoggedIn(ServerSession *session)
{
    endPending(session);
    ++m_loggedInByAddress[session->peerAddress()];
    qCInfo(lcPlatform) << "session" << session->id() << "user" << session->userId()
                       << "logged in on" << session->endpoint()->role();
}

// Returns 0 for no role, also when the user is no longer in the store. The role is read afresh
// from the store at each call.
int PlatformServer::roleOfUser(ServerEndpoint *endpoint, int userId) const
{
    // Analysis sessions log in with a ticket bound to a user and carry that user's role;
    // other roles (the media server) carry none.
    if (!endpoint->isCentral() && endpoint->role() != QLatin1String("analysis"))
        return 0;
    QJsonObject user;
    if (!m_store.get(QStringLiteral("ParlexUser"), userId, user))
        return 0;
    return user.value(QStringLiteral("role_id")).toInt();
}

int PlatformServer::pushNotify(const QString &className, const QJsonObject &body, int userId,
                               const ServerSession *except)
{
    int n = 0;
    // A copy, because sending may close a session and change m_sessions during the loop.
    const QList<ServerSession *> list = m_sessions;
    for (ServerSession *s : list) {
        if (!s->isLoggedIn() || !s->endpoint()->isCentral())
            continue;
        // A user id of 0 or less addresses everyone. The rights check that follows is made for
        // each session, so two clients may see different notifications; the result counts those
        // actually sent to.
        if ((userId > 0 && s->userId() != userId) || s == except)
            continue;
        if (!RightsTable::maySeeNotification(*this, *s, body))
            continue;
        s->pushNotify(className, body);
        ++n;
    }
    return n;
}

bool PlatformServer::loginAccount(const QString &realm, const QString &name,
                                  ServerStore::Account &out) const
{
    // Accounts made for tickets are looked up first, so one of the same name and realm takes
    // precedence over a stored account.
    return m_tickets->account(realm, name, out) || m_store.account(realm, name, out);
}

void PlatformServer::endOtherSessionsOf(int userId, const ServerSession *keep)
{
    // The sessions opened with the kept session's own tickets stay as well, such as its streams.
    // They are collected before the user's other tickets are forgotten.
    const QList<int> own = m_tickets->sessionsOpenedBy(keep->id());
    m_tickets->forgetUser(userId, keep->id());
    const QList<ServerSession *> list = m_sessions;
    for (ServerSession *s : list)
        if (s != keep && s->userId() == userId && !own.contains(s->id()))
            s->drop(QStringLiteral("its user's password changed"));
    emit userSessionsEnded(userId, keep->id());
}

// With a user id above 0 only that user's sessions go, and the signal tells others so, with 0 for
// no session kept. Otherwise all sessions are dropped and no signal is sent.
int PlatformServer::dropSessions(int userId)
{
    int n = 0;
    const QList<ServerSession *> list = m_sessions;
    for (ServerSession *s : list) {
        if (userId > 0 && s->userId() != userId)
            continue;
        s->drop(QStringLiteral("dropped on request"));
        ++n;
    }
    if (userId > 0)
        emit userSessionsEnded(userId, 0);
    return n;
}

bool PlatformServer::resolveFile(const QString &remote, QString &path) const
{
    // One name per file: separators and dots resolved, case as the file system keeps it, and
    // nothing that could pass for another name.
    const QString rel = StoredNameIndex::relativeName(remote);
    if (rel.isEmpty() || rel == QLatin1String(".") || rel.startsWith(QLatin1String("../")) ||
        rel == QLatin1String("..") || rel.contains(QLatin1Char('\0')) ||
        rel.contains(QLatin1Char(':')) || !StoredNameIndex::isUnambiguous(rel))
        return false;
    const QString root = QDir(filesDir()).canonicalPath();
    const QString candidate = QDir(root).filePath(rel);
    // Follow symbolic links of existing parents: the result must stay inside the store.
    QFileInfo info(candidate);
    QString check = info.exists() ? info.canonicalFilePath()
                                  : QFileInfo(info.absolutePath()).canonicalFilePath();
    // The slash is part of the comparison so that a neighbour such as "files2" does not pass for
    // the inside of "files".
    if (!check.isEmpty() && check != root && !check.startsWith(root + QLatin1Char('/')))
        return false;
    // Hands back the path as built, not with its links resolved. On refusal the caller's path is
    // left unchanged.
    path = candidate;
    return true;
}

// Remembers in memory which stored file another was made from. Both names are kept as index keys,
// so different spellings of one name find the same entry, and renewing an existing entry never
// empties a full table.
void PlatformServer::deriveFile(const QString &storedName, const QString &source)
{
    const QString key = StoredNameIndex::keyOf(storedName);
    if (m_derived.size() >= kDerivedFiles && !m_derived.contains(key))
        m_derived.clear(); // made again with the next request for them
    m_derived.insert(key, StoredNameIndex::keyOf(source));
}

QString PlatformServer::sourceOf(const QString &storedName) const
{
    return m_derived.value(StoredNameIndex::keyOf(storedName));
}

void PlatformServer::revokeFile(const QString &storedName)
{
    m_derived.remove(StoredNameIndex::keyOf(storedName));
}

// An id of 0 or less writes nothing, so an earlier uploader stays on record. uploaderOf answers 0
// for a file with none.
void PlatformServer::setUploader(const QString &storedName, int userId)
{
    if (userId > 0)
        m_store.setValue(QStringLiteral("uploader/") + StoredNameIndex::keyOf(storedName),
                         QString::number(userId));
}

int PlatformServer::uploaderOf(const QString &storedName) const
{
    return m_store.value(QStringLiteral("uploader/") + StoredNameIndex::keyOf(storedName)).toInt();
}

bool PlatformServer::claimUploadName(const QString &storedName, int userId, bool mayReplace)
{
    const QString key = StoredNameIndex::keyOf(storedName);
    auto it = m_uploadNames.find(key);
    // A name being uploaded belongs to the user who claimed it first. Others are refused unless
    // they may replace the file, while the same user may have several transfers to it.
    if (it != m_uploadNames.end() && it->userId != userId && !mayReplace)
        return false;
    if (it == m_uploadNames.end())
        it = m_uploadNames.insert(key, UploadName {userId, 0});
    // Each successful claim needs one releaseUploadName. If user 5 claims a name twice, it becomes
    // free after the second release; a user who joins by right of replacing does not become its
    // owner.
    ++it->transfers;
    return true;
}

void PlatformServer::releaseUploadName(const QString &storedName)
{
    auto it = m_uploadNames.find(StoredNameIndex::keyOf(storedName));
    if (it != m_uploadNames.end() && --it->transfers <= 0)
        m_uploadNames.erase(it);
}

QJsonObject PlatformServer::discoveredDevice(quint32 ipv4, int index, const QString &user,
                                             const QString &password)
{
    return DiscoveryHandlers::discoveredDevice(*this, QHostAddress(ipv4).toString(), index, user,
                                               password);
}

bool PlatformServer::setPassword(const QString &realm, int userId, const QString &name,
                                 const QByteArray &password, int iterations)
{
    ServerStore::Account a;
    a.userId = userId;
    a.name = name;
    // A fresh salt for each change, so that the same password gives different keys every time.
    // Only the salt, the iteration count and the two derived keys are stored, never the password.
    a.salt = ZrpAuth::randomBytes(ZrpAuth::SaltSize);
    // The count is stored with the account, so accounts made under an older KeyIterations setting
    // keep the one their keys were derived with.
    a.iterations = iterations > 0 ? iterations : m_keyIterations;
    const ZrpAuth::Keys keys =
            ZrpAuth::keys(ZrpAuth::saltedPassword(password, a.salt, a.iterations));
    a.storedKey = keys.storedKey;
    a.serverKey = keys.serverKey;
    return m_store.putAccount(realm, a);
}

#include "moc_PlatformServer.cpp"

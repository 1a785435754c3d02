#pragma once
// The platform server: the central server, the face-analysis servers, the file store, LAN
// discovery, notifications, the demo dataset and the control interface for tests.

#include "platform/server/core/FaultInjector.h"
#include "platform/server/core/RequestRouter.h"
#include "platform/server/security/LoginGuard.h"
#include "platform/server/security/ServerIdentity.h"
#include "platform/server/security/ServerSecrets.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpFrame.h"

#include <functional>
#include <memory>
#include <openssl/types.h>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSettings>
#include <QThreadPool>

class AccessTickets;
class ControlServer;
class PictureJobs;
class NotificationScheduler;
class ServerEndpoint;
class ServerSession;

struct PlatformServerOptions
{
    QString dataDir; ///< state, files and settings; created when missing
    QString configPath; ///< settings file; default <dataDir>/platformd.ini
    QHostAddress address = QHostAddress::LocalHost;
    int centralPort = -1; ///< -1: from the settings (10086); 0: ephemeral
    int analysisBasePort = -1; ///< -1: from the settings; 0: ephemeral ports
    int controlPort = -1; ///< -1: no control interface; 0: ephemeral (always on 127.0.0.1)
    bool scheduler = true; ///< push alarms, state changes and comparisons on a schedule
};

class PlatformServer : public QObject
{
    Q_OBJECT
public:
    /// Failed logins on one connection before the server closes it.
    static constexpr int MaxLoginAttempts = 5;

    explicit PlatformServer(const PlatformServerOptions &options, QObject *parent = nullptr);
    ~PlatformServer() override;

    bool start(QString *error);
    /// The store could not be written at start (a full disk): the server serves what it holds
    /// and refuses every change until it is started again with room (why, for the starter).
    bool isReadOnly() const { return m_store.isReadOnly(); }
    QString readOnlyReason() const { return m_readOnlyReason; }
    /// One line for the starter: the chosen ports.
    QString portsLine() const;

    quint16 centralPort() const;
    QList<quint16> analysisPorts() const;
    quint16 controlPort() const;
    QString controlTokenPath() const;
    QString cmuId() const { return m_cmuId; }
    /// The ports of the platform's other services (the map tiles: "tiles"), which every
    /// login's answer names, so that a client reaches them where they listen.
    void setServicePort(const QString &service, quint16 port) { m_servicePorts[service] = port; }
    const QMap<QString, quint16> &servicePorts() const { return m_servicePorts; }

    ServerStore &store() { return m_store; }
    RequestRouter &router() { return m_router; }
    FaultInjector &faults() { return m_faults; }
    AccessTickets &tickets() { return *m_tickets; }
    /// Pictures read and decoded off the serving thread, bounded per user (after start()).
    PictureJobs &pictures() { return *m_pictures; }
    QSettings &settings() { return *m_settings; }
    QString dataDir() const { return m_options.dataDir; }
    QString filesDir() const;

    // ---- extension points ----
    /// A further listening role (for example the media server); its sessions share the router.
    ServerEndpoint *addEndpoint(const QString &role, const QString &realm, int serverId,
                                quint16 port, QString *error);
    /// Frames of the given kind (stream kinds 0x40..0x5F) from logged-in sessions go to fn.
    using FrameHandler = std::function<void(ServerSession &session, const ZrpFrame &frame)>;
    void setFrameHandler(quint8 kind, FrameHandler fn);
    FrameHandler frameHandler(quint8 kind) const;

    /// Serves one request after the rights table let it through: special handler, generic
    /// route or refusal.
    ServerReply handle(const ServerCall &call);

    // ---- transport and login ----
    const ServerIdentity &identity() const { return m_identity; }
    /// TLS context of every connection to the server's ports, made from its identity.
    SSL_CTX *tlsContext() const { return m_tlsContext.get(); }
    const ServerSecrets &secrets() const { return m_secrets; }
    LoginGuard &loginGuard() { return m_loginGuard; }
    /// Unauthenticated connections are closed after this long.
    int loginTimeoutMs() const { return m_loginTimeoutMs; }
    /// PBKDF2 iterations of new login keys (at least ZrpAuth::MinIterations).
    int keyIterations() const { return m_keyIterations; }
    /// Largest frame accepted before the login.
    int preLoginFrameBytes() const { return m_preLoginFrame; }
    /// Logins whose proof is not bound to their TLS link (clients that cannot bind) are taken.
    bool allowUnboundLogin() const { return m_allowUnboundLogin; }
    /// Bytes queued for one client past which it counts as not reading and is closed.
    qint64 maxQueuedBytes() const { return m_maxQueued; }
    /// Connections that have not logged in yet, and their cap.
    int pendingLoginCount() const { return m_pending.size(); }
    int maxPendingLogins() const { return m_maxPendingLogins; }
    /// Connections of one address that have not logged in yet.
    int maxPendingPerAddress() const { return m_maxPendingPerAddress; }
    /// Makes room for a new connection from the address that has not logged in yet: an
    /// address at its own cap gives up its oldest waiting connection; a full cap closes the
    /// oldest waiting connection of the address that holds the most. Addresses that never
    /// logged in share only part of the cap, the rest stays for those that did. False when
    /// there is no room (the new connection is closed).
    /// A connection to a media or analysis server from an address with a logged-in session
    /// (a ticket login) is not counted against the address's cap (it has a bound of its own,
    /// four times that cap). Among addresses holding as many waiting connections, the
    /// connection that got no further for the longest gives way.
    bool admitPendingLogin(const QString &address, const ServerEndpoint *endpoint);
    /// All connections, bounded by the descriptors the process may open.
    int maxConnections() const { return m_maxConnections; }
    int loggedInCount() const { return sessionCount() - pendingLoginCount(); }
    /// Logged-in sessions one account may hold on one server (Server/MaxSessionsPerUser).
    int maxSessionsPerUser() const { return m_maxSessionsPerUser; }
    int sessionsOfAccount(const QString &realm, int userId) const;
    /// Records the bytes a session holds in a frame not yet complete; false when the
    /// account's share (Server/MaxPartialBytesPerUser) or the server's
    /// (Server/MaxPartialBytes) is exceeded, and the session must go.
    bool holdPartialBytes(ServerSession *session, qint64 bytes);
    /// Hands freed memory back to the system a little later.
    void releaseMemorySoon();
    /// Runs `work` on a worker thread of the server's (file syncs and other slow steps that
    /// must not hold up the sessions), then `then` on the server's thread with its result.
    void runInBackground(std::function<bool()> work, std::function<void(bool)> then);
    /// Logs a refused request (what, and its code) at most once a minute per address.
    void logRefusal(const QString &address, const QString &what, int code);

    // ---- sessions ----
    QList<ServerSession *> sessions() const { return m_sessions; }
    int sessionCount() const { return m_sessions.size(); }
    /// Logged-in sessions.
    int maxSessions() const { return m_maxSessions; }
    int nextSessionId() { return ++m_lastSessionId; }
    void addSession(ServerSession *session);
    void sessionLoggedIn(ServerSession *session);
    int roleOfUser(ServerEndpoint *endpoint, int userId) const;
    /// Pushes a notification to the logged-in sessions of the central server (userId 0: all)
    /// whose role covers the channels and devices it names, leaving out `except` (the session
    /// whose request caused it, when that one knows already).
    int pushNotify(const QString &className, const QJsonObject &body, int userId = 0,
                   const ServerSession *except = nullptr);
    /// Closes sessions (userId 0: all), and the streams of the user (userSessionsEnded).
    /// Returns how many sessions.
    int dropSessions(int userId = 0);

    // ---- runtime knobs (settings; the control interface changes them) ----
    int maxFrameSize() const { return m_maxFrame; }
    int maxTransfersPerSession() const { return m_maxTransfers; }
    void setMaxTransfersPerSession(int n) { m_maxTransfers = qMax(1, n); }
    int chunkDelayMs() const { return m_chunkDelayMs; }
    void setChunkDelayMs(int ms) { m_chunkDelayMs = qMax(0, ms); }
    qint64 maxUploadSize() const { return m_maxUpload; }
    /// Bytes a user may store through uploads in all (Files/UserQuotaBytes).
    qint64 uploadQuota() const { return m_uploadQuota; }
    /// What a user stored through uploads, on any port (an analysis server's session of a
    /// user counts for that user).
    qint64 uploadedBytes(const QString &realm, int userId) const;
    void addUploadedBytes(const QString &realm, int userId, qint64 bytes);
    /// Holds room in the user's quota for an upload starting now (all sessions and ports of
    /// the user together); false when it does not fit.
    bool reserveUpload(const QString &realm, int userId, qint64 bytes);
    void releaseUpload(const QString &realm, int userId, qint64 bytes);
    int discoveryIntervalMs() const { return m_discoveryIntervalMs; }
    void setDiscoveryIntervalMs(int ms) { m_discoveryIntervalMs = qMax(10, ms); }
    NotificationScheduler *scheduler() const { return m_scheduler; }

    /// Maps a remote file name into the file store; false when it would leave it or could pass
    /// for another name (StoredNameIndex::isUnambiguous).
    bool resolveFile(const QString &remote, QString &path) const;
    /// Files the server made from another one in answer to a request (the crops of a picture),
    /// which no record names: whoever may read the source may read them, for as long as it
    /// may (kept until the process ends, at most kDerivedFiles names).
    void deriveFile(const QString &storedName, const QString &source);
    /// The stored name of the file it was made from (empty for a file not made so).
    QString sourceOf(const QString &storedName) const;
    /// The file went: nothing is derived under its name any longer.
    void revokeFile(const QString &storedName);
    /// Who stored a file through an upload (kept with the store): until a record names the
    /// file, it is that user's alone.
    void setUploader(const QString &storedName, int userId);
    int uploaderOf(const QString &storedName) const;
    /// An upload to the name begins: false when another user's upload of it is under way
    /// (unless the caller may replace files). Each claim is released once its transfer ends.
    bool claimUploadName(const QString &storedName, int userId, bool mayReplace);
    void releaseUploadName(const QString &storedName);
    /// One device answering LAN discovery at that IPv4 address.
    QJsonObject discoveredDevice(quint32 ipv4, int index, const QString &user,
                                 const QString &password);
    /// Record kinds that only administrators change.
    const QSet<QString> &protectedKinds() const { return m_protectedKinds; }

    /// The account a login name stands for on the realm: a valid ticket's, else the store's.
    bool loginAccount(const QString &realm, const QString &name, ServerStore::Account &out) const;
    /// Closes the user's sessions but `keep` and the sessions opened with its tickets, and
    /// withdraws the user's tickets but those `keep` asked for (the user changed its own
    /// password in `keep`); the streams of the user but those `keep` asked for end too
    /// (userSessionsEnded).
    void endOtherSessionsOf(int userId, const ServerSession *keep);

    /// Sets an account's password: stored as SCRAM keys (salt, iterations, StoredKey,
    /// ServerKey), never in clear. `iterations` 0: the configured count (for passwords people
    /// choose); short-lived random secrets pass their own.
    bool setPassword(const QString &realm, int userId, const QString &name,
                     const QByteArray &password, int iterations = 0);

signals:
    /// The user's sessions were closed (its password changed, or it went), but the session
    /// `keptSessionId` (0: none): what they opened elsewhere, such as streams, ends too.
    void userSessionsEnded(int userId, int keptSessionId);

private:
    bool loadSettings(QString *error);
    /// A session stops waiting for its login (logged in or closed).
    void endPending(ServerSession *session);
    /// Closes the oldest waiting connection of the address with the most of them (only
    /// addresses that never logged in when unknownOnly).
    bool dropPendingOfBusiestAddress(bool unknownOnly);
    void dropOldestPendingOf(const QString &address, bool vouched);
    /// Whether a new connection of the address to the endpoint is a ticket login of a client
    /// already logged in there.
    bool isVouched(const QString &address, const ServerEndpoint *endpoint) const;
    /// Upload temporaries a crash left behind.
    void removeUploadTemporaries();

    PlatformServerOptions m_options;
    std::unique_ptr<QSettings> m_settings;
    ServerStore m_store;
    ServerIdentity m_identity;
    std::shared_ptr<SSL_CTX> m_tlsContext;
    ServerSecrets m_secrets;
    LoginGuard m_loginGuard;
    RequestRouter m_router;
    FaultInjector m_faults;
    std::unique_ptr<AccessTickets> m_tickets;
    ServerEndpoint *m_central = nullptr;
    QList<ServerEndpoint *> m_analysis;
    QList<ServerEndpoint *> m_extra;
    ControlServer *m_control = nullptr;
    PictureJobs *m_pictures = nullptr;
    NotificationScheduler *m_scheduler = nullptr;
    QList<ServerSession *> m_sessions;
    QHash<quint8, FrameHandler> m_frameHandlers;
    QSet<QString> m_protectedKinds;
    /// Below this much room the disk counts as full (the store is then opened read-only).
    static constexpr qint64 kFullDiskBytes = 1024 * 1024;
    static constexpr int kDerivedFiles = 20000;
    QHash<QString, QString> m_derived; ///< stored name -> the source's
    /// Names uploads are under way to, with the user and how many transfers.
    struct UploadName
    {
        int userId = 0;
        int transfers = 0;
    };
    QHash<QString, UploadName> m_uploadNames;
    QString m_cmuId;
    QString m_readOnlyReason;
    QMap<QString, quint16> m_servicePorts;
    int m_lastSessionId = 0;
    int m_maxSessions = 512;
    int m_maxPendingLogins = 256;
    int m_maxPendingPerAddress = 64;
    int m_maxSessionsPerUser = 32;
    qint64 m_maxPartialPerUser = qint64(64) * 1024 * 1024;
    qint64 m_maxPartial = qint64(256) * 1024 * 1024;
    /// Sessions not logged in yet: whether their address had logged in before, and whether
    /// it has a logged-in session now that vouches for a ticket login.
    struct Pending
    {
        bool known = false;
        bool vouched = false;
    };
    QHash<ServerSession *, Pending> m_pending;
    QHash<QString, int> m_pendingByAddress; ///< not vouched
    QHash<QString, int> m_vouchedByAddress;
    QHash<QString, int> m_loggedInByAddress;
    static constexpr int kVouchedFactor = 4;
    int m_pendingUnknown = 0;
    /// Bytes in half-received frames per session, per account ("realm/user") and in all.
    struct PartialHold
    {
        QString account;
        qint64 bytes = 0;
    };
    QHash<ServerSession *, PartialHold> m_partial;
    QHash<QString, qint64> m_partialByAccount;
    qint64 m_partialTotal = 0;
    bool m_trimPending = false;
    /// Bytes of uploads under way per user (quota key).
    QHash<QString, qint64> m_uploadsUnderWay;
    static QString quotaKey(const QString &realm, int userId);
    int m_maxConnections = 576;
    int m_loginTimeoutMs = 10000;
    int m_preLoginFrame = 64 * 1024;
    bool m_allowUnboundLogin = false;
    qint64 m_maxQueued = 8 * 1024 * 1024;
    int m_keyIterations = 100000;
    int m_maxFrame = 16 * 1024 * 1024;
    int m_maxTransfers = 32;
    int m_chunkDelayMs = 0;
    qint64 m_maxUpload = qint64(2) * 1024 * 1024 * 1024;
    qint64 m_uploadQuota = qint64(4) * 1024 * 1024 * 1024;
    int m_discoveryIntervalMs = 300;
    QThreadPool m_background;
};

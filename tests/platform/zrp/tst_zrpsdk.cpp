// The protocol SDK against a running platformd.
#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/RawLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>
#include <QAtomicInt>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>

namespace {

// What the callbacks saw; they run on SDK threads.
struct Seen
{
    // Guards the fields below. QMutex is not recursive, so a test must let go of its own locker
    // before it calls reset() or seen(), or it blocks on itself.
    QMutex mutex;
    QList<int> events;
    QList<long> eventHandles;
    QStringList notifyClasses;
    QList<int> notifyReasons;
    QList<Qt::HANDLE> notifyThreads;
    int asyncCalls = 0;
    // Starts at 1 because 0 is what both a normal answer and a time-out report: a 0 read here
    // shows that the callback really ran and wrote it.
    int asyncCode = 1;
    bool asyncHadResponse = false;
    long asyncHandle = 0;
    QList<int> fileStates;
    // The count from the latest file callback, overwritten and not summed. The upload tests expect
    // it to equal the file's size once the transfer is done.
    long long fileBytes = 0;
    int searchBatches = 0;
    int searchDevices = 0;
    // Turns false at the first device outside the range and stays so; reset() does not restore it.
    bool searchAddressesOk = true;
    // Not cleared by reset(): the test that reads it sets it to zero itself, just before the call
    // it measures.
    int waits = 0;
    // How long the lost-link callback takes (a busy callback thread).
    int stateCallbackMs = 0;

    // Runs after each test through cleanup(), and also between two phases of one test, so that a
    // wait for a state or a count cannot be met by an entry left from the phase before.
    void reset()
    {
        QMutexLocker l(&mutex);
        events.clear();
        eventHandles.clear();
        notifyClasses.clear();
        notifyReasons.clear();
        notifyThreads.clear();
        asyncCalls = 0;
        asyncCode = 1;
        asyncHadResponse = false;
        asyncHandle = 0;
        fileStates.clear();
        fileBytes = 0;
        searchBatches = 0;
        searchDevices = 0;
        stateCallbackMs = 0;
    }
};
// One object for the whole program, because the state, wait and notification callbacks are
// registered once in initTestCase() and serve all tests.
Seen g_seen;

/// What the callbacks saw, read under their lock: they go on running on the SDK's threads.
template<typename Read>
auto seen(Read read) -> decltype(read())
{
    // The lambdas passed in return by value, so the result is copied out before the locker lets
    // go. The QTRY macros evaluate their expression again and again; with this helper each look
    // holds the lock only briefly and callbacks can get in between.
    QMutexLocker l(&g_seen.mutex);
    return read();
}

int onWait(void *)
{
    QMutexLocker l(&g_seen.mutex);
    ++g_seen.waits;
    return 0;
}

int onState(ZRPSocketEventType event, long handle)
{
    int ms;
    {
        // The delay is read under the lock but slept without it. Sleeping with the mutex held
        // would block the test and the other callbacks for the whole time.
        QMutexLocker l(&g_seen.mutex);
        ms = g_seen.stateCallbackMs;
    }
    QThread::msleep(ulong(ms));
    QMutexLocker l(&g_seen.mutex);
    // Recorded after the sleep, so an entry in the list means that the callback is nearly
    // finished, not just begun. stoppedServerIsReportedBeforeTheFixtureReturns() depends on this
    // order.
    g_seen.events << int(event);
    g_seen.eventHandles << handle;
    return 0;
}

// Stores the class name for each message but a reason only for logout messages, so notifyReasons
// can be shorter than notifyClasses. The message is read here and not deleted.
int onNotify(long, ParlexMessage *msg, void *)
{
    QMutexLocker l(&g_seen.mutex);
    g_seen.notifyClasses << QString::fromStdString(msg->getClassName());
    g_seen.notifyThreads << QThread::currentThreadId();
    if (auto *logout = dynamic_cast<ParlexUserLogoutNotifyMessage *>(msg))
        g_seen.notifyReasons << logout->reason;
    return 0;
}

int onAsync(long requestHandle, int code, ParlexResponseMessage *response, void *)
{
    QMutexLocker l(&g_seen.mutex);
    ++g_seen.asyncCalls;
    g_seen.asyncCode = code;
    // Whether a response came must be noted before the delete below. The pointer is null on a
    // time-out, and deleting null does nothing.
    g_seen.asyncHadResponse = response != nullptr;
    g_seen.asyncHandle = requestHandle;
    delete response;
    return 0;
}

// Kept apart from g_seen so that many answers arriving at once are counted without the shared
// lock. Each round of asyncRequestsWhileTheLinkEnds() sets it back to zero.
std::atomic<int> g_racingAnswers {0};

int onRacingAsync(long, int, ParlexResponseMessage *response, void *)
{
    // Freed before counting: once the counter reaches the expected number, every counted response
    // has already been released.
    delete response;
    ++g_racingAnswers;
    return 0;
}

int onFile(long, long, ZRPFileTransferState state, long long bytes, void *)
{
    QMutexLocker l(&g_seen.mutex);
    g_seen.fileStates << int(state);
    g_seen.fileBytes = bytes;
    return 0;
}

int onSearch(long, std::vector<ParlexSearchDeviceInfo *> *found, void *)
{
    QMutexLocker l(&g_seen.mutex);
    ++g_seen.searchBatches;
    g_seen.searchDevices += int(found->size());
    const ParlexClassInfo *info = ParlexFactory::classInfo("ParlexSearchDeviceInfo");
    for (ParlexSearchDeviceInfo *d : *found)
        if (info->toJson(d)
                    .value(QStringLiteral("ip"))
                    .toString()
                    .section(QLatin1Char('.'), 0, 2) != QLatin1String("10.1.2"))
            g_seen.searchAddressesOk = false;
    return 0;
}

/// Logs the handle out however the test ends.
struct Session
{
    long handle = 0;
    // Takes the result of login() directly. A failed login gives 0, which the destructor skips, so
    // a test may build the object first and check h > 0 afterwards.
    explicit Session(long h)
        : handle(h)
    {
    }
    ~Session()
    {
        // The QtTest macros leave a test by returning from it, so the logout has to sit in a
        // destructor to happen on failure too. Some tests have logged out already by then; the
        // result of this second call is ignored.
        if (handle > 0)
            ZRP_Logout("admin", handle);
    }
    operator long() const { return handle; }
};

} // namespace

// QtTest runs the private slots in the order declared, on one platformd and one initialised SDK. A
// test that changes a server setting therefore has to put it back for those that follow. The _data
// slots are not tests but supply the rows for the slot of the same name.
class TestZrpSdk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void login_data();
    void login();
    void syncRoundTrip();
    void typedCallChecksClass();
    void waitCallbackRunsWhileBlocked();
    void asyncAnsweredOnce();
    void asyncTimeout();
    void notificationOnSdkThread();
    void notificationsWhileCallersRead();
    void droppedConnectionGivesEvent();
    void asyncRequestsWhileTheLinkEnds();
    void stoppedServerIsReportedBeforeTheFixtureReturns();
    void requestBeforeLoginIsRefused();
    void malformedFrameClosesOnlyThatConnection();
    void uploadThenDownload();
    void transfersOfASessionBoundedByDefault();
    void downloadBusy();
    void downloadOfMissingFileFails();
    void discoveryUntilStopped();
    void concurrentRequests();
    void requestsDuringALargeUpload();
    void loginToAPeerThatIsNotTheServer_data();
    void loginToAPeerThatIsNotTheServer();

private:
    // An overload of the login() test. It stands outside the slots section, so QtTest does not
    // take it for a test.
    long login(const std::string &user, const std::string &password, int *rc = nullptr);
    /// A file of 1 MiB in the server's store, "tests/big.bin", for transfers kept running.
    bool writeBigServerFile();
    // Started once in initTestCase() and shared by the tests; only the stopped-server test starts
    // a second one of its own.
    PlatformdFixture m_pd;
};

void TestZrpSdk::initTestCase()
{
    // The server must be up before anything else, since nearly every test logs in to it. A failure
    // in initTestCase() makes QtTest skip the tests.
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    // Sixteen characters and the closing zero: the size passed is 17 and the length checked is 16.
    char uid[17] = {0};
    QCOMPARE(ZRP_GenerateUID(uid, 17), 0);
    QCOMPARE(int(strlen(uid)), 16);
    QCOMPARE(ZRP_SDKInit(uid, &onWait, nullptr), 0);
    QCOMPARE(ZRP_SetDefaultNotifyCallbackFun(&onNotify, nullptr), 0);
    QCOMPARE(ZRP_StartConnectionStateCallBack(&onState), 0);
}

void TestZrpSdk::cleanup()
{
    // Faults are cleared after every test, passed or failed, so a delay set for one request class
    // cannot slow down the next test. By now the test's locals are gone, including any locker, so
    // reset() can take the mutex.
    m_pd.clearFaults();
    g_seen.reset();
}

long TestZrpSdk::login(const std::string &user, const std::string &password, int *rc)
{
    long handle = 0, userId = 0;
    std::string cmu;
    // Passes the SDK's code out through rc when the caller wants it. The handle is returned only
    // on code 0; any failure becomes 0, which is what Session and the h > 0 checks expect.
    const int r =
            ZRP_Login(m_pd.host(), m_pd.centralPort(), user, password, &handle, &userId, &cmu);
    if (rc)
        *rc = r;
    return r == 0 ? handle : 0;
}

void TestZrpSdk::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("code");
    // The password column is left empty here, and login() then uses the fixture's own
    // administrator password.
    QTest::newRow("right") << "admin" << QString() << true << 0;
    QTest::newRow("wrong password") << "admin"
                                    << "not-the-password" << true << int(ZRP_ERR_PASSWORD);
    // An unknown user gets the same answer as a wrong password.
    QTest::newRow("unknown user") << "nobody"
                                  << "whatever" << true << int(ZRP_ERR_PASSWORD);
    QTest::newRow("nothing listening") << "admin" << QString() << false << int(ZRP_ERR_CONNECT);
}

void TestZrpSdk::login()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, listening);
    QFETCH(int, code);
    const std::string pwd = password.isEmpty() ? m_pd.adminPassword() : password.toStdString();
    int port = m_pd.centralPort();
    if (!listening) {
        // The port number outlives the probe: the server object is destroyed at the end of this
        // block, which closes the port, so the login below meets a port where nobody listens.
        QTcpServer probe; // a port that was free a moment ago
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    long handle = 0, userId = 0;
    std::string cmu;
    QCOMPARE(ZRP_Login(m_pd.host(), port, user.toStdString(), pwd, &handle, &userId, &cmu), code);
    if (code == 0) {
        QVERIFY(handle > 0);
        QCOMPARE(userId, 1L);
        QCOMPARE(cmu, std::string("1"));
        // The login names where the platform's map tiles are: this server's tile port.
        int tiles = 0;
        QCOMPARE(ZRP_GetServicePort(handle, "tiles", &tiles), 0);
        QVERIFY(m_pd.tilesPort() > 0);
        QCOMPARE(tiles, m_pd.tilesPort());
        // An unknown service gives an error and also overwrites the output: tiles held the real
        // port after the call above and must be 0 now.
        QCOMPARE(ZRP_GetServicePort(handle, "no such service", &tiles), int(ZRP_ERR_NO_DATA));
        QCOMPARE(tiles, 0);
        QCOMPARE(ZRP_Logout(user.toStdString(), handle), 0);
        // The same question that was answered before the logout is refused after it, which shows
        // that the handle is dead and not merely idle.
        QCOMPARE(ZRP_GetServicePort(handle, "tiles", &tiles), int(ZRP_ERR_CONNECTION_BROKEN));
    } else {
        QCOMPARE(handle, 0L);
    }
    // A wrongly raised event would come from an SDK thread a little later, so the test waits a
    // moment before it checks that none came.
    QTest::qWait(50);
    QMutexLocker l(&g_seen.mutex);
    QVERIFY2(!g_seen.events.contains(4) && !g_seen.events.contains(5),
             "no lost-link event for a login or logout");
}

void TestZrpSdk::syncRoundTrip()
{
    // The handle is held by Session although the test logs out itself further down: a check that
    // fails before that point would otherwise leave the session open.
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    ParlexGetUserRequestMessage req;
    req.setUserID(1);
    ParlexGetUserResponseMessage resp;
    QCOMPARE(ZRP_GetUsers(h, &req, &resp), 0);
    QCOMPARE(resp.getCode(), 0);
    QCOMPARE(int(resp.getUser().size()), 1);
    const ParlexUser &u = resp.getUser().front();
    // The user name travels in encoded form and has to go through ZRP_TransDecrypt before it can
    // be compared.
    QCOMPARE(ZRP_TransDecrypt(u.get_user_name()), std::string("admin"));
    QVERIFY2(u.get_user_pwd().empty(), "the server never sends a password back");
    QVERIFY(!resp.getMenuPrivilege(1).empty());

    ParlexGetOrgaRequestMessage orgReq;
    orgReq.setUserID(1);
    ParlexGetOrgaResponseMessage orgResp;
    QCOMPARE(ZRP_GetOrgas(h, &orgReq, &orgResp), 0);
    QVERIFY(orgResp.getOrga().size() >= 10);

    // An unknown handle is refused without a crash.
    QCOMPARE(ZRP_SendReqAndRecvResp(987654, &orgReq, &orgResp), int(ZRP_ERR_CONNECTION_BROKEN));
    QCOMPARE(ZRP_Logout("admin", h), 0);
    // The request that worked a few lines above now gets the same code as the handle that never
    // existed.
    QCOMPARE(ZRP_SendReqAndRecvResp(h, &orgReq, &orgResp), int(ZRP_ERR_CONNECTION_BROKEN));
}

void TestZrpSdk::typedCallChecksClass()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    // A request of another class than ZRP_GetUsers expects. The parameter type lets it compile, so
    // the refusal has to come at run time; the null request below gets the same code.
    ParlexGetOrgaRequestMessage wrong;
    ParlexGetUserResponseMessage resp;
    QCOMPARE(ZRP_GetUsers(h, &wrong, &resp), int(ZRP_ERR_INVALID_PARAM));
    QCOMPARE(ZRP_GetUsers(h, nullptr, &resp), int(ZRP_ERR_INVALID_PARAM));
}

void TestZrpSdk::waitCallbackRunsWhileBlocked()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    // Holds the answer back for 400 ms, which gives the wait callback time to run. With an
    // immediate answer the count checked at the end could stay near zero.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetOrgaRequestMessage"), 0, 400));
    {
        QMutexLocker l(&g_seen.mutex);
        // Earlier blocking calls, the login above included, may have raised the counter, so it
        // starts again from zero here.
        g_seen.waits = 0;
    }
    ParlexGetOrgaRequestMessage req;
    ParlexGetOrgaResponseMessage resp;
    QCOMPARE(ZRP_GetOrgas(h, &req, &resp), 0);
    QVERIFY(!resp.getOrga().empty());
    QMutexLocker l(&g_seen.mutex);
    // Three runs within the 400 ms delay mean the callback comes at least about every 130 ms on
    // average while the caller is blocked.
    QVERIFY2(g_seen.waits >= 3, "the wait callback runs repeatedly during a blocking call");
    l.unlock();
}

void TestZrpSdk::asyncAnsweredOnce()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    ParlexGetOrgaRequestMessage req;
    long requestHandle = 0;
    QCOMPARE(ZRP_AsyncMessageReq(h, &req, &onAsync, &requestHandle, nullptr, 5), 0);
    QVERIFY(requestHandle > 0);
    QTRY_COMPARE_WITH_TIMEOUT(seen([] { return g_seen.asyncCalls; }), 1, 10000);
    // The wait above ends at the first callback. This pause leaves time for a second one, which
    // the exact count of 1 below would catch.
    QTest::qWait(200);
    QMutexLocker l(&g_seen.mutex);
    QCOMPARE(g_seen.asyncCalls, 1);
    QCOMPARE(g_seen.asyncCode, 0);
    QVERIFY(g_seen.asyncHadResponse);
    QCOMPARE(g_seen.asyncHandle, requestHandle);
    // Must be released before reset() below, which locks the same mutex.
    l.unlock();

    // A refused request: code back, handle 0, no callback.
    g_seen.reset();
    QCOMPARE(ZRP_AsyncMessageReq(4242424, &req, &onAsync, &requestHandle, nullptr, 5),
             int(ZRP_ERR_CONNECTION_BROKEN));
    // requestHandle still held the first request's handle, so 0 here shows that the refused call
    // wrote to it.
    QCOMPARE(requestHandle, 0L);
    QTest::qWait(100);
    QCOMPARE(seen([] { return g_seen.asyncCalls; }), 0);
}

void TestZrpSdk::asyncTimeout()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    // The answer takes 3000 ms while the request below allows 1 second, so the time-out is sure to
    // come first.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetOrgaRequestMessage"), 0, 3000));
    ParlexGetOrgaRequestMessage req;
    long requestHandle = 0;
    QCOMPARE(ZRP_AsyncMessageReq(h, &req, &onAsync, &requestHandle, nullptr, 1), 0);
    QTRY_COMPARE_WITH_TIMEOUT(seen([] { return g_seen.asyncCalls; }), 1, 10000);
    {
        QMutexLocker l(&g_seen.mutex);
        QCOMPARE(g_seen.asyncCode, 0);
        QVERIFY2(!g_seen.asyncHadResponse, "a time-out answers code 0 without a response");
        QCOMPARE(g_seen.asyncHandle, requestHandle);
    }
    // The time-out came after about 1 s and this adds 2.5 s, which goes past the 3 s at which the
    // server answers. The count must still be 1 afterwards.
    QTest::qWait(2500); // the late answer arrives and is dropped
    QCOMPARE(seen([] { return g_seen.asyncCalls; }), 1);

    // Nothing waited for a while: the next request's time is watched all the same.
    long second = 0;
    QCOMPARE(ZRP_AsyncMessageReq(h, &req, &onAsync, &second, nullptr, 1), 0);
    // The delay is still in force, so this request times out as well. Nothing was reset in
    // between, so the count goes from 1 to 2, and the handle checked below tells the second
    // callback from the first.
    QTRY_COMPARE_WITH_TIMEOUT(seen([] { return g_seen.asyncCalls; }), 2, 10000);
    QMutexLocker l(&g_seen.mutex);
    QCOMPARE(g_seen.asyncCode, 0);
    QVERIFY(!g_seen.asyncHadResponse);
    QCOMPARE(g_seen.asyncHandle, second);
}

void TestZrpSdk::notificationOnSdkThread()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    QVERIFY(m_pd.push(QStringLiteral("ParlexUserLogoutNotifyMessage"),
                      QJsonObject {{QStringLiteral("reason"), 3}}));
    QTRY_COMPARE_WITH_TIMEOUT(seen([] { return g_seen.notifyClasses.size(); }), 1, 10000);
    QMutexLocker l(&g_seen.mutex);
    QCOMPARE(g_seen.notifyClasses.first(), QStringLiteral("ParlexUserLogoutNotifyMessage"));
    QCOMPARE(g_seen.notifyReasons, QList<int> {3});
    // The callback must not run on the test's own thread, which would mean it was called from
    // inside one of the test's calls or its event loop.
    QVERIFY(g_seen.notifyThreads.first() != QThread::currentThreadId());
    l.unlock();
}

void TestZrpSdk::notificationsWhileCallersRead()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    // One blocking request, used by the test thread and by the helper threads alike. It returns
    // the code and checks nothing itself, because the QtTest macros are meant for the test's own
    // thread.
    auto call = [&h] {
        ParlexGetOrgaRequestMessage req;
        req.setUserID(1);
        ParlexGetOrgaResponseMessage resp;
        return ZRP_GetOrgas(h, &req, &resp);
    };
    // A caller waiting for a slow answer reads the link: a notification that comes meanwhile
    // still reaches the SDK's thread.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetOrgaRequestMessage"), 0, 400, false, 1));
    // Starts at -1 so that the 0 expected after the join can only come from the call.
    std::atomic<int> slow {-1};
    std::thread caller([&] { slow = call(); });
    // Puts the push inside the caller's wait: 150 ms after the request is started, with some 250
    // ms left of the 400 ms delay.
    QThread::msleep(150);
    QVERIFY(m_pd.push(QStringLiteral("ParlexUserLogoutNotifyMessage"),
                      QJsonObject {{QStringLiteral("reason"), 1}}));
    caller.join();
    QCOMPARE(slow.load(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(seen([] { return g_seen.notifyClasses.size(); }), 1, 10000);
    // After a run of calls nobody reads the link any more: the next notification is read all
    // the same, and so are the answers of callers that wait while another one reads.
    for (int i = 0; i < 50; ++i)
        QCOMPARE(call(), 0);
    QVERIFY(m_pd.push(QStringLiteral("ParlexUserLogoutNotifyMessage"),
                      QJsonObject {{QStringLiteral("reason"), 2}}));
    QTRY_COMPARE_WITH_TIMEOUT(seen([] { return g_seen.notifyClasses.size(); }), 2, 10000);
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetOrgaRequestMessage"), 0, 300, false, 1));
    std::atomic<int> ok {0};
    std::vector<std::thread> pool;
    for (int t = 0; t < 4; ++t)
        pool.emplace_back([&] { ok += call() == 0 ? 1 : 0; });
    for (auto &t : pool)
        t.join();
    QCOMPARE(ok.load(), 4);
    QMutexLocker l(&g_seen.mutex);
    // The exact list shows that both notifications arrived, each once and in the order they were
    // pushed.
    QCOMPARE(g_seen.notifyReasons, QList<int>({1, 2}));
}

void TestZrpSdk::droppedConnectionGivesEvent()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    // A request waiting for its answer when the link goes is answered with an error.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetOrgaRequestMessage"), 0, 5000));
    ParlexGetOrgaRequestMessage req;
    long requestHandle = 0;
    // The limit of 30 is far longer than the 10 s waited below, so an answer within that time
    // cannot be this request's own time-out.
    QCOMPARE(ZRP_AsyncMessageReq(h, &req, &onAsync, &requestHandle, nullptr, 30), 0);
    QVERIFY(m_pd.dropSessions(1));
    QTRY_VERIFY_WITH_TIMEOUT(seen([] { return !g_seen.events.isEmpty(); }), 10000);
    {
        QMutexLocker l(&g_seen.mutex);
        QVERIFY(g_seen.events.first() == 4 || g_seen.events.first() == 5);
        QCOMPARE(g_seen.eventHandles.first(), h);
    }
    // The event and the failed request are awaited separately, so the test does not depend on
    // which of the two callbacks comes first.
    QTRY_COMPARE_WITH_TIMEOUT(seen([] { return g_seen.asyncCalls; }), 1, 10000);
    QCOMPARE(seen([] { return g_seen.asyncCode; }), int(ZRP_ERR_CONNECTION_BROKEN));
    ParlexGetOrgaResponseMessage resp;
    QCOMPARE(ZRP_GetOrgas(h, &req, &resp), int(ZRP_ERR_CONNECTION_BROKEN));
    // Logging out of a link that is already lost still returns 0.
    QCOMPARE(ZRP_Logout("admin", h), 0);
}

// Requests sent on other threads while the link ends (a log sent on its own thread while the
// operator logs out): each one the SDK takes is answered, or refused, exactly once; none is
// taken and then forgotten, which leaves its caller waiting and what it passed along leaked.
void TestZrpSdk::asyncRequestsWhileTheLinkEnds()
{
    for (int round = 0; round < 20; ++round) {
        // A plain handle, not a Session: the logout is what this test sets against the senders, so
        // it has to happen at a chosen moment.
        const long h = login(m_pd.adminUser(), m_pd.adminPassword());
        QVERIFY(h > 0);
        g_racingAnswers = 0;
        std::atomic<int> taken {0};
        std::atomic<int> started {0};
        std::vector<std::thread> senders;
        for (int t = 0; t < 3; ++t)
            senders.emplace_back([&] {
                ParlexGetOrgaRequestMessage req;
                ++started;
                // Each sender goes on until its first refusal or 500 requests, so a round has at
                // most 1500 requests in flight.
                for (int i = 0; i < 500; ++i) {
                    long requestHandle = 0;
                    if (ZRP_AsyncMessageReq(h, &req, &onRacingAsync, &requestHandle, nullptr, 30))
                        break;
                    // Counted only after the call has returned, and the answer may come before
                    // that. The two counters can be compared only once the senders are joined.
                    ++taken;
                }
            });
        // Waits until all three senders run and a minimum of requests is taken: 10, 20, 30, then
        // 40 and again from 10 as the rounds go on. The logout thus falls at different depths of
        // the burst.
        while (started.load() < 3 || taken.load() < 10 * (round % 4 + 1))
            QThread::yieldCurrentThread();
        QCOMPARE(ZRP_Logout("admin", h), 0);
        for (std::thread &sender : senders)
            sender.join();
        // The senders are joined, so taken is final here. Too few answers means that a request was
        // taken and forgotten.
        QTRY_COMPARE_WITH_TIMEOUT(g_racingAnswers.load(), taken.load(), 10000);
        QTest::qWait(50);
        // A second look after a short pause: an answer given twice would push the count above
        // taken.
        QCOMPARE(g_racingAnswers.load(), taken.load());
    }
}

// What the SDK's threads do when a server goes (the log line, the lost-link callback) is done
// once the fixture's stop() returns: a test that ends right after stopping its server leaves
// no thread of the SDK logging while QtTest closes its log, which crashes the test program.
void TestZrpSdk::stoppedServerIsReportedBeforeTheFixtureReturns()
{
    // A server of its own, because this test stops it while the shared one has to go on running
    // for the others.
    PlatformdFixture other;
    QVERIFY2(other.start(), qPrintable(other.errorString()));
    long handle = 0, userId = 0;
    std::string cmu;
    QCOMPARE(ZRP_Login(other.host(), other.centralPort(), other.adminUser(), other.adminPassword(),
                       &handle, &userId, &cmu),
             0);
    // Declared after the fixture and so destroyed before it. The logout in its destructor runs
    // while the fixture object still exists.
    const Session session(handle);
    {
        QMutexLocker l(&g_seen.mutex);
        // Makes the lost-link callback last 300 ms. If stop() returned without waiting for it, the
        // event list would still be empty when it is checked below.
        g_seen.stateCallbackMs = 300;
    }
    // Has to be set before stop(), which brings the message about. QtTest also fails the test if
    // an expected message never appears, so this checks the log line as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^connection \\d+ lost")));
    other.stop();
    QMutexLocker l(&g_seen.mutex);
    // Read once with no retry: the event has to be there already when stop() returns.
    QCOMPARE(g_seen.events.size(), 1);
    QVERIFY(g_seen.events.first() == 4 || g_seen.events.first() == 5);
    QCOMPARE(g_seen.eventHandles.first(), handle);
}

struct TstZrpRawFrame
{
    // Stays at -1 when no whole frame was read, a value no received kind can have, since that is a
    // single byte.
    int kind = -1;
    quint32 seq = 0;
    qint32 code = 0;
};

/// A TLS connection to the server that does not log in (the certificate is not checked).
static bool tstZrpConnect(QSslSocket &s, int port)
{
    s.setPeerVerifyMode(QSslSocket::VerifyNone);
    s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(port));
    return s.waitForEncrypted(5000);
}

static TstZrpRawFrame tstZrpReadFrame(QTcpSocket &s)
{
    // Reads one frame: four bytes of big-endian length, then the kind at offset 4, the sequence
    // number at 5 to 8 and the code at 9 to 12. Those last three make 1 + 4 + 4 = 9 bytes, the
    // smallest length accepted; with a body of 20 bytes the length is 29 and the frame takes 33.
    QByteArray b;
    QElapsedTimer t;
    t.start();
    // Both calls share one timer, so the whole frame has 5 seconds, not each part. Only the
    // missing bytes are read, which leaves a following frame in the socket.
    auto need = [&](int n) {
        while (b.size() < n && t.elapsed() < 5000) {
            // Bytes already buffered are looked for first: waitForReadyRead() waits for new data
            // and would not report those.
            if (s.bytesAvailable() || s.waitForReadyRead(100))
                b += s.read(n - b.size());
        }
        return b.size() >= n;
    };
    TstZrpRawFrame f;
    if (!need(4))
        return f;
    const quint32 len = qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(b.constData()));
    if (len < 9 || !need(int(4 + len)))
        return f;
    const uchar *p = reinterpret_cast<const uchar *>(b.constData());
    f.kind = p[4];
    f.seq = qFromBigEndian<quint32>(p + 5);
    f.code = qFromBigEndian<qint32>(p + 9);
    return f;
}

void TestZrpSdk::requestBeforeLoginIsRefused()
{
    QSslSocket s;
    QVERIFY(tstZrpConnect(s, m_pd.centralPort()));
    QCOMPARE(tstZrpReadFrame(s).kind, 0x01); // greeting
    s.write(raw_link::frameBytes(0x10, 7, R"({"class":"ParlexGetOrgaRequestMessage","body":{}})"));
    const TstZrpRawFrame reply = tstZrpReadFrame(s);
    QCOMPARE(reply.kind, 0x11);
    // The reply carries the request's own sequence number, which is how a client matches an answer
    // to its request.
    QCOMPARE(reply.seq, 7u);
    QCOMPARE(reply.code, qint32(ZRP_ERR_NOT_LOGGED_IN));
    // Anything else before the login ends the connection.
    s.write(raw_link::frameBytes(0x20, 8, R"({"dir":"down","remote":"faces/person0001.png"})"));
    // The state is tested first because waitForDisconnected() returns false on a socket that is
    // already closed, and the server may have been that quick.
    QVERIFY(s.state() == QAbstractSocket::UnconnectedState || s.waitForDisconnected(5000));
}

void TestZrpSdk::malformedFrameClosesOnlyThatConnection()
{
    // Logged in before the bad connections are made and used again after them, to show that the
    // server closed only those.
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    // Three ways to be malformed: a kind of 0x99, a length field of 0xffffffff with only 8 bytes
    // behind it, and an empty frame of kind 0x01, the kind that the server itself uses for its
    // greeting.
    const QList<QByteArray> bad {raw_link::frameBytes(0x99, 1, "x"),
                                 QByteArray("\xff\xff\xff\xff\x10garbage", 12),
                                 raw_link::frameBytes(0x01, 1, QByteArray())};
    for (const QByteArray &b : bad) {
        QSslSocket s;
        QVERIFY(tstZrpConnect(s, m_pd.centralPort()));
        s.write(b);
        QVERIFY2(s.state() == QAbstractSocket::UnconnectedState || s.waitForDisconnected(5000),
                 "the server closes a connection that sends a malformed frame");
    }
    ParlexGetOrgaRequestMessage req;
    ParlexGetOrgaResponseMessage resp;
    QCOMPARE(ZRP_GetOrgas(h, &req, &resp), 0);
}

void TestZrpSdk::uploadThenDownload()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    QTemporaryDir dir;
    // 307217 bytes: the extra 17 keep the size off a round number, so the last piece of the
    // transfer is a partial one.
    QByteArray data(300 * 1024 + 17, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(QRandomGenerator::global()->bounded(256));
    const QString up = dir.filePath(QStringLiteral("up.bin"));
    {
        // The block closes the file, and so flushes it, before the SDK opens it by its path.
        QFile f(up);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    long transfer = 0;
    QCOMPARE(ZRP_uploadFileOpen(h, up.toStdString(), "register/tests/blob.bin", &onFile, nullptr,
                                &transfer),
             0);
    QVERIFY(transfer > 0);
    QTRY_VERIFY_WITH_TIMEOUT(
            seen([] { return g_seen.fileStates.contains(ZRP_FILE_TRANSFER_DONE); }), 15000);
    {
        QMutexLocker l(&g_seen.mutex);
        // A progress report must have come as well as the final state, and the last byte count
        // must be the whole file.
        QVERIFY(g_seen.fileStates.contains(ZRP_FILE_TRANSFER_PROGRESS));
        QCOMPARE(g_seen.fileBytes, (long long)data.size());
    }
    QCOMPARE(ZRP_uploadFileClose(transfer), 0);
    // Clears the upload's states and byte count, so that what is recorded from here on belongs to
    // the download.
    g_seen.reset();

    // The directory "sub" is not created here, so the download succeeds only if it is made along
    // the way.
    const QString down = dir.filePath(QStringLiteral("sub/down.bin"));
    long long size = 0;
    QCOMPARE(ZRP_downloadFileOpen(h, down.toStdString(), "register/tests/blob.bin", &onFile,
                                  nullptr, &transfer, &size),
             0);
    // The size is known as soon as the download is opened, before the transfer has finished.
    QCOMPARE(size, (long long)data.size());
    QTRY_VERIFY_WITH_TIMEOUT(
            seen([] { return g_seen.fileStates.contains(ZRP_FILE_TRANSFER_FINISHED); }), 15000);
    QCOMPARE(ZRP_downloadFileClose(transfer), 0);
    QFile f(down);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), data);
    QVERIFY2(!QFile::exists(down + QStringLiteral(".part")), "no partial file is left");

    // Names that leave the file store are refused.
    QCOMPARE(ZRP_downloadFileOpen(h, down.toStdString(), "../platform.db", &onFile, nullptr,
                                  &transfer, &size),
             int(ZRP_ERR_FILE_OPEN));
    QCOMPARE(ZRP_uploadFileOpen(h, up.toStdString(), "../../evil.bin", &onFile, nullptr, &transfer),
             int(ZRP_ERR_FILE_OPEN));
}

bool TestZrpSdk::writeBigServerFile()
{
    QFile f(m_pd.filesDir() + QStringLiteral("/tests/big.bin"));
    // QFile does not create directories, so the path has to exist before the open. The file is
    // written straight into the server's store and needs no upload.
    QDir().mkpath(QFileInfo(f).absolutePath());
    return f.open(QIODevice::WriteOnly) && f.write(QByteArray(16 * 64 * 1024, 'b')) == f.size() &&
            f.size() == 16 * 64 * 1024;
}

// With the server's own settings, one session runs as many transfers at once as the client
// runs on its login session (its 30 pooled transfers, its queue's, a map picture), and one
// more is answered busy: a flood of opens stays bounded.
void TestZrpSdk::transfersOfASessionBoundedByDefault()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    QVERIFY(writeBigServerFile());
    // Slow chunks keep every download running until it is closed.
    QVERIFY(m_pd.set(QJsonObject {{QStringLiteral("chunkDelayMs"), 200}}));
    QTemporaryDir dir;
    // 30 pooled transfers, one for the queue and one for a map picture make 32.
    constexpr int kAdmitted = 32;
    QList<long> running;
    // Called before each check that could end the test, because a failed check returns at once and
    // would leave the downloads running.
    auto closeAll = [&running] {
        for (long t : qAsConst(running))
            ZRP_downloadFileClose(t);
        running.clear();
    };
    auto open = [&](int i, long *transfer) {
        long long size = 0;
        return ZRP_downloadFileOpen(h, dir.filePath(QStringLiteral("d%1.bin").arg(i)).toStdString(),
                                    "tests/big.bin", &onFile, nullptr, transfer, &size);
    };
    for (int i = 0; i < kAdmitted; ++i) {
        long t = 0;
        const int rc = open(i, &t);
        if (rc != 0)
            closeAll();
        QVERIFY2(rc == 0, qPrintable(QStringLiteral("open %1 answered %2").arg(i + 1).arg(rc)));
        running << t;
    }
    long extra = 0;
    // The 33rd open. Its code is kept and compared only after closeAll(); if it was let in after
    // all, it joins the list so that it is closed too.
    const int rc = open(kAdmitted, &extra);
    if (rc == 0)
        running << extra;
    closeAll();
    QCOMPARE(rc, int(ZRP_ERR_BUSY));
    QCOMPARE(extra, 0L);
    // The setting belongs to the server that all tests share, so the delay is taken off again
    // here.
    QVERIFY(m_pd.set(QJsonObject {{QStringLiteral("chunkDelayMs"), 0}}));
}

void TestZrpSdk::downloadBusy()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    QVERIFY(writeBigServerFile());
    // One slot and slow chunks: the first download still holds the slot when the second one asks
    // for it.
    QVERIFY(m_pd.set(QJsonObject {{QStringLiteral("maxTransfers"), 1},
                                  {QStringLiteral("chunkDelayMs"), 100}}));
    QTemporaryDir dir;
    long t1 = 0, t2 = 0;
    long long size = 0;
    QCOMPARE(ZRP_downloadFileOpen(h, dir.filePath(QStringLiteral("a.bin")).toStdString(),
                                  "tests/big.bin", &onFile, nullptr, &t1, &size),
             0);
    QCOMPARE(ZRP_downloadFileOpen(h, dir.filePath(QStringLiteral("b.bin")).toStdString(),
                                  "tests/big.bin", &onFile, nullptr, &t2, &size),
             int(ZRP_ERR_BUSY));
    QCOMPARE(t2, 0L);
    // Closing the running transfer stops it; no file is left behind and the slot is free again.
    QCOMPARE(ZRP_downloadFileClose(t1), 0);
    // Puts back the limit of 32 that transfersOfASessionBoundedByDefault() expects, and takes off
    // the delay so that the last download finishes quickly.
    QVERIFY(m_pd.set(QJsonObject {{QStringLiteral("maxTransfers"), 32},
                                  {QStringLiteral("chunkDelayMs"), 0}}));
    // The partial file may go a little after the close has returned, so its absence is waited for.
    // The finished name must not exist at all, since the data goes to the ".part" name until it is
    // complete.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(dir.filePath(QStringLiteral("a.bin.part"))), 5000);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a.bin"))));
    // Drops what the closed transfer reported, so the states seen below come from c.bin.
    g_seen.reset();
    QCOMPARE(ZRP_downloadFileOpen(h, dir.filePath(QStringLiteral("c.bin")).toStdString(),
                                  "tests/big.bin", &onFile, nullptr, &t2, &size),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(
            seen([] { return g_seen.fileStates.contains(ZRP_FILE_TRANSFER_FINISHED); }), 15000);
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("c.bin"))).size(), 16 * 64 * 1024);
}

void TestZrpSdk::downloadOfMissingFileFails()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    QTemporaryDir dir;
    long t = 0;
    long long size = 0;
    // The two halves fail on different sides with the same code: here the remote file does not
    // exist, in the upload below it is the local one.
    QCOMPARE(ZRP_downloadFileOpen(h, dir.filePath(QStringLiteral("x")).toStdString(),
                                  "no/such/file", &onFile, nullptr, &t, &size),
             int(ZRP_ERR_FILE_OPEN));
    QCOMPARE(ZRP_uploadFileOpen(h, dir.filePath(QStringLiteral("missing")).toStdString(), "x",
                                &onFile, nullptr, &t),
             int(ZRP_ERR_FILE_OPEN));
}

void TestZrpSdk::discoveryUntilStopped()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    QVERIFY(m_pd.set(QJsonObject {{QStringLiteral("discoveryIntervalMs"), 50}}));
    // Created by name through the factory rather than by type, so the file compiles without the
    // class and the test is skipped when it is not registered. The pointer owns the message and
    // keeps it alive during the calls below.
    std::unique_ptr<ParlexMessage> msg = ParlexFactory::create("ParlexStartSearchRequestMessage");
    if (!msg || !ParlexFactory::isRegistered("ParlexSearchDeviceInfo"))
        QSKIP("the discovery messages are not in the message library yet");
    auto *req = static_cast<ParlexRequestMessage *>(msg.get());
    QJsonObject body = req->toJson();
    body.insert(QStringLiteral("ip_range"),
                QJsonArray {QStringLiteral("10.1.2.1"), QStringLiteral("10.1.2.20")});
    // If the body is not accepted the search still runs, but the address check further down is
    // left out.
    const bool rangeSet = req->parse(body); // only when the field takes address texts
    QCOMPARE(ZRP_StartSearch(h, req, &onSearch, nullptr), 0);
    QTRY_VERIFY_WITH_TIMEOUT(seen([] { return g_seen.searchBatches >= 3; }), 10000);
    QCOMPARE(ZRP_StopSearch(h), 0);
    int batches;
    {
        QMutexLocker l(&g_seen.mutex);
        // The count is taken after the stop has returned; any batch after this point is one too
        // many.
        batches = g_seen.searchBatches;
        QVERIFY(g_seen.searchDevices >= 3);
        QVERIFY2(!rangeSet || g_seen.searchAddressesOk, "devices come from the range asked for");
    }
    // At an interval of 50 ms about six more batches would fit into this pause if the search were
    // still running.
    QTest::qWait(300);
    QMutexLocker l(&g_seen.mutex);
    QCOMPARE(g_seen.searchBatches, batches);
    l.unlock();
}

void TestZrpSdk::concurrentRequests()
{
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    constexpr int threads = 8;
    constexpr int perThread = 1000;
    std::atomic<int> ok {0};
    // Counted apart from failed: an answer that belongs to another request is a different fault
    // from a call that returned an error, and the checks at the end tell which one happened.
    std::atomic<int> mixed {0};
    std::atomic<int> failed {0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value, because the loop goes on changing t while the
        // threads run.
        pool.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // Page p of a one-device page is device p: the answer tells which request it
                // answers.
                const int page = (t * perThread + i) % 54 + 1;
                ParlexGetDeviceRequestMessage req;
                req.setUserID(1);
                req.page_number = page;
                req.page_size = 1;
                req.device_type = -1;
                req.state = -1;
                ParlexGetDeviceResponseMessage resp;
                if (ZRP_GetDevice(h, &req, &resp) != 0) {
                    ++failed;
                    continue;
                }
                const auto &devices = resp.getDeviceInfo().getDevice();
                if (resp.page_number == page && devices.size() == 1 &&
                    devices.front().get_id() == page)
                    ++ok;
                else
                    ++mixed;
            }
        });
    }
    for (auto &th : pool)
        th.join();
    QCOMPARE(failed.load(), 0);
    QCOMPARE(mixed.load(), 0);
    QCOMPARE(ok.load(), threads * perThread);
}

// Supplies main() with a core application and no GUI. The .moc include at the end is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestZrpSdk)
void TestZrpSdk::requestsDuringALargeUpload()
{
    // More than the socket takes at once: the I/O thread queues the upload's chunks while this
    // thread writes its requests to the same link; every frame arrives whole and in order.
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    QTemporaryDir dir;
    QByteArray data(12 * 1024 * 1024 + 5, Qt::Uninitialized);
    // Only every fourth byte is set; the others keep what the memory held. That is enough, since
    // the file is compared with this same buffer at the end.
    for (int i = 0; i < data.size(); i += 4)
        data[i] = char(QRandomGenerator::global()->bounded(256));
    const QString up = dir.filePath(QStringLiteral("big.bin"));
    {
        QFile f(up);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(data), qint64(data.size()));
    }
    long transfer = 0;
    QCOMPARE(ZRP_uploadFileOpen(h, up.toStdString(), "register/tests/big.bin", &onFile, nullptr,
                                &transfer),
             0);
    // The requests start right after the open, with no wait for the upload, so both share the
    // link. Each has to be answered.
    int answered = 0;
    for (int i = 0; i < 50; ++i) {
        ParlexGetOrgaRequestMessage req;
        ParlexGetOrgaResponseMessage resp;
        if (ZRP_GetOrgas(h, &req, &resp) == 0)
            ++answered;
    }
    QCOMPARE(answered, 50);
    QTRY_VERIFY_WITH_TIMEOUT(
            seen([] { return g_seen.fileStates.contains(ZRP_FILE_TRANSFER_DONE); }), 30000);
    {
        QMutexLocker l(&g_seen.mutex);
        QCOMPARE(g_seen.fileBytes, (long long)data.size());
    }
    QCOMPARE(ZRP_uploadFileClose(transfer), 0);
    g_seen.reset();
    // Fetching the file back and comparing it whole shows that no chunk was lost, swapped or mixed
    // with a request.
    const QString down = dir.filePath(QStringLiteral("back.bin"));
    long long size = 0;
    QCOMPARE(ZRP_downloadFileOpen(h, down.toStdString(), "register/tests/big.bin", &onFile, nullptr,
                                  &transfer, &size),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(
            seen([] { return g_seen.fileStates.contains(ZRP_FILE_TRANSFER_FINISHED); }), 30000);
    QCOMPARE(ZRP_downloadFileClose(transfer), 0);
    QFile f(down);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == data);
}

void TestZrpSdk::loginToAPeerThatIsNotTheServer_data()
{
    // Each row is what the peer sends after accepting, possibly nothing, and the longest time it
    // then keeps the connection before closing it.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("holdMs");
    QTest::newRow("closes at once") << QByteArray() << 0;
    QTest::newRow("speaks plain text") << QByteArray("HTTP/1.1 400 Bad Request\r\n\r\n") << 0;
    QTest::newRow("silent, then closes") << QByteArray() << 300;
    QTest::newRow("garbage, then silent") << QByteArray(64, '\x16') << 300;
}

void TestZrpSdk::loginToAPeerThatIsNotTheServer()
{
    // The TLS handshake is made by the thread that logs in: a peer that does not speak TLS
    // fails the login with a connection error, and the SDK goes on serving other links.
    QFETCH(QByteArray, answer);
    QFETCH(int, holdMs);
    const int listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(listenFd >= 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The port in the address is zero, so the system picks a free one. getsockname() then writes
    // the chosen port back into the same structure.
    QVERIFY(::bind(listenFd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0);
    QVERIFY(::listen(listenFd, 1) == 0);
    QVERIFY(::getsockname(listenFd, reinterpret_cast<sockaddr *>(&a), &len) == 0);
    const int port = ntohs(a.sin_port);
    // Plays the wrong server for exactly one connection. The listening socket is open before the
    // thread starts, so a connect that comes earlier than accept() simply waits in the queue.
    std::thread peer([listenFd, answer, holdMs] {
        pollfd p {listenFd, POLLIN, 0};
        // Gives up after 5 seconds without a connection, so the join below cannot hang if the
        // login never reaches this port.
        if (::poll(&p, 1, 5000) != 1)
            return;
        const int fd = ::accept(listenFd, nullptr, nullptr);
        if (fd < 0)
            return;
        if (!answer.isEmpty())
            (void)!::send(fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
        if (holdMs > 0) {
            pollfd q {fd, POLLIN, 0};
            ::poll(&q, 1, holdMs);
        }
        ::close(fd);
    });
    long handle = 0, userId = 0;
    std::string cmu;
    const int rc = ZRP_Login("127.0.0.1", port, m_pd.adminUser(), m_pd.adminPassword(), &handle,
                             &userId, &cmu);
    // The thread is joined and the socket closed before the first check. A failing check returns,
    // and destroying a std::thread that is still joinable ends the program.
    peer.join();
    ::close(listenFd);
    QCOMPARE(rc, int(ZRP_ERR_CONNECT));
    QCOMPARE(handle, 0L);
    // A real login and request on the shared server afterwards show that the failed handshake left
    // the SDK working.
    const Session h(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(h > 0);
    ParlexGetOrgaRequestMessage req;
    ParlexGetOrgaResponseMessage resp;
    QCOMPARE(ZRP_GetOrgas(h, &req, &resp), 0);
}

#include "tst_zrpsdk.moc"

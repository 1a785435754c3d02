// Login through ZrpClient against platformd: the caches it fills, the failing steps, paged
// channel loading, lost links and the request-manager base.

#include "app/events/VarnokEvent.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/CuZRPClientManager.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Receives the 1003 replies of asynchronous requests.
class ReplyCatcher : public QObject
{
public:
    // Holds plain values copied out of the event, because Qt deletes a posted event once it has
    // been delivered.
    struct Reply
    {
        int code;
        int handle;
        bool hasResponse;
        QString className;
    };
    // In order of arrival, which need not be the order of sending.
    QList<Reply> replies;

protected:
    // Takes only the asynchronous reply event and returns true for it; other events go to QObject,
    // which still has to handle its own.
    bool event(QEvent *e) override
    {
        if (e->type() == static_cast<QEvent::Type>(kZRPAsyncMessageRecvEventType)) {
            auto *ev = static_cast<ZRPAsyncMessageRecvEvent *>(e);
            // The response pointer can be null, after a time-out or a refused request, so the
            // class name is read only when there is one and is left empty otherwise.
            replies.append(
                    {ev->getResultCode(), ev->getRequestHandle(), ev->getResponse() != nullptr,
                     ev->getResponse() ? QString::fromStdString(ev->getResponse()->getClassName())
                                       : QString()});
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

// One platformd runs for the whole class, while each test that needs a session logs in anew,
// because earlier tests leave the shared client with a failed, closed or partly loaded login.
// Faults injected into platformd make chosen requests fail or lag.
class TestZrpClientLogin : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    // Gains one entry per restart request; the stored value means nothing, only the size is
    // compared.
    QList<long> m_restarts;
    // Handles of lost connections other than the client's own, in the order they were reported.
    QList<long> m_analysisLost;

    // Logs the shared client in and returns whether that worked. The caches keep what this login
    // loaded until the next attempt.
    bool loginAdmin()
    {
        return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                            QString::fromStdString(m_pd.adminUser()),
                                            QString::fromStdString(m_pd.adminPassword()));
    }

private slots:
    void initTestCase()
    {
        PlatformdFixture::Options o;
        // 54 demo devices plus 250 recorders: four pages of 100 devices.
        o.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QStringLiteral("250"));
        // With one channel each, the extra recorders all show up in the paged channel loading: 54
        // + 250 = 304 devices, read as 100 + 100 + 100 + 4.
        o.settings.insert(QStringLiteral("Seed/ExtraRecorderChannels"), QStringLiteral("1"));
        QVERIFY2(m_pd.start(o), qPrintable(m_pd.errorString()));
        // Both handlers only take notes, so the tests can see which one a lost link reaches
        // without anything being restarted.
        ZrpClient::setRestartHandler([this] { m_restarts.append(1); });
        ZrpClient::setAnalysisLinkLostHandler([this](long h) { m_analysisLost.append(h); });
    }

    // Runs after each test function and data row, also when one fails halfway, so that a leftover
    // fault cannot hit the next login.
    void cleanup() { m_pd.clearFaults(); }

    void loginFillsCaches()
    {
        ZrpClient *client = ZrpClient::instance();
        QVERIFY(loginAdmin());
        QCOMPARE(client->getLastErrorCode(), 0);
        QVERIFY(client->getLoginHandle() != 0);
        ParlexUser user;
        QVERIFY(client->getCurrentUser(user));
        QCOMPARE(client->currentUserName(), QStringLiteral("admin"));
        QVERIFY(!client->getOrgas().isEmpty());
        // The 54 demo devices plus 250 recorders; a smaller number would mean that loading stopped
        // before the fourth page.
        QCOMPARE(static_cast<int>(client->getDevices().size()), 304);
        QVERIFY(!client->getChannelMap().isEmpty());
        QVERIFY(!client->typeTables().device_types.empty());
        std::vector<ParlexMenuPrivilege> menus;
        client->getCurUserMenuPrivileges(menus);
        QVERIFY(!menus.empty());
        QString cmu;
        client->getCMUID(cmu);
        QVERIFY(!cmu.isEmpty());
        // Every channel of a single-camera device carries the device's state in the map.
        for (const ParlexDevice &d : client->getDevices()) {
            // Recorders are skipped because the state of their channels is independent of the
            // device's.
            if (!ZrpClient::isIPCDeviceType(d.get_device_type_id()))
                continue;
            std::vector<ParlexChannel> channels;
            client->getChannelsOfDevice(d.get_id(), channels);
            for (const ParlexChannel &c : channels)
                QCOMPARE(client->getChannelById(c.get_id())->get_channel_state(),
                         d.get_device_state());
        }
        QString address, name, password;
        int port = 0;
        client->getLoginInfo(address, port, name, password);
        QCOMPARE(port, m_pd.centralPort());
        QCOMPARE(password, QString::fromStdString(m_pd.adminPassword()));
    }

    // Each row breaks the login at a different step and gives the code the client must report. An
    // empty class name means that no fault is set and the wrong password alone causes the failure.
    void failingLoginStep_data()
    {
        QTest::addColumn<QString>("failingClass");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("wrongPassword");
        QTest::newRow("password") << QString() << -7002 << true;
        QTest::newRow("user query")
                << QStringLiteral("ParlexGetUserRequestMessage") << -6048 << false;
        QTest::newRow("organizations")
                << QStringLiteral("ParlexGetOrgaRequestMessage") << -7008 << false;
        QTest::newRow("type tables")
                << QStringLiteral("ParlexGetParlexTypeRequestMessage") << -6161 << false;
    }

    void failingLoginStep()
    {
        QFETCH(QString, failingClass);
        QFETCH(int, code);
        QFETCH(bool, wrongPassword);
        ZrpClient *client = ZrpClient::instance();
        // A complete login comes first so that there is something in the caches for the failing
        // one to clear. The fault is set only afterwards, or it would strike this login.
        QVERIFY(loginAdmin());
        QVERIFY(!client->getOrgas().isEmpty());
        if (!failingClass.isEmpty())
            QVERIFY(m_pd.fault(failingClass, code));
        const QString password = wrongPassword ? QStringLiteral("not-the-password")
                                               : QString::fromStdString(m_pd.adminPassword());
        QVERIFY(!client->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                               QString::fromStdString(m_pd.adminUser()), password));
        QCOMPARE(client->getLastErrorCode(), code);
        QString text;
        client->getLastErrorText(text);
        // The code is appended to the text in parentheses, for example "(-7008)".
        QVERIFY(text.endsWith(QStringLiteral("(%1)").arg(code)));
        // For the type-table row nothing is asserted about orgas, devices and channels; only the
        // type tables themselves must be empty there, as in the other rows.
        if (failingClass != QLatin1String("ParlexGetParlexTypeRequestMessage")) {
            // Nothing of the earlier login survives the new attempt.
            QVERIFY(client->getOrgas().isEmpty());
            QVERIFY(client->getDevices().empty());
            QVERIFY(client->getChannelMap().isEmpty());
        }
        QVERIFY(client->typeTables().device_types.empty());
        // With a wrong password no session was opened, so there is none to be closed.
        if (!wrongPassword) {
            // The half-open session was logged out: its handle is gone.
            ParlexGetOrgaRequestMessage req;
            ParlexGetOrgaResponseMessage resp;
            // Calls the SDK directly with the handle the client still remembers; the
            // broken-connection error shows that the session behind it has ended.
            QCOMPARE(ZRP_GetOrgas(client->getLoginHandle(), &req, &resp),
                     static_cast<int>(ZRP_ERR_CONNECTION_BROKEN));
        }
        // Ending the half-open session on purpose must not be taken for a lost link.
        QVERIFY(m_restarts.isEmpty());
    }

    // A page that fails late does not fail the login: the client keeps the pages it already has,
    // so callers can meet an incomplete device list after a successful login.
    void thirdChannelPageFails()
    {
        ZrpClient *client = ZrpClient::instance();
        // "after" 2 lets two requests of this class pass and "count" 1 fails just the next one,
        // which leaves 2 x 100 = 200 of the 304 devices.
        QJsonObject rule {
                {QStringLiteral("cmd"), QStringLiteral("fault")},
                {QStringLiteral("class"), QStringLiteral("ParlexGetUserChannelRequestMessage")},
                {QStringLiteral("code"), -4010},
                {QStringLiteral("count"), 1},
                {QStringLiteral("after"), 2}};
        QVERIFY(m_pd.control(rule).value(QStringLiteral("ok")).toBool());
        QVERIFY(loginAdmin());
        QCOMPARE(static_cast<int>(client->getDevices().size()), 200);
        QVERIFY(!client->getChannelMap().isEmpty());
    }

    // Walks through the life of an asynchronous request: success, time-out, a receiver that has
    // gone, and finally a synchronous failure on the same manager.
    void asyncRequests()
    {
        QVERIFY(loginAdmin());
        CuZRPClientManager manager;
        ReplyCatcher receiver;
        ParlexGetOrgaRequestMessage req;
        req.setUserID(static_cast<int>(ZrpClient::instance()->getUserId()));
        const long h1 = manager.sendAsyncMessage(req, &receiver, 0);
        const long h2 = manager.sendAsyncMessage(req, &receiver, -1);
        QVERIFY(h1 != 0 && h2 != 0 && h1 != h2);
        // Replies are delivered as events, so the event loop has to run; this macro keeps it going
        // until both have arrived.
        QTRY_COMPARE(receiver.replies.size(), 2);
        QSet<int> handles;
        for (const auto &r : receiver.replies) {
            QCOMPARE(r.code, 0);
            QVERIFY(r.hasResponse);
            QCOMPARE(r.className, QStringLiteral("ParlexGetOrgaResponseMessage"));
            handles.insert(r.handle);
        }
        // The handle in a reply is the one sendAsyncMessage() returned, which is how a receiver
        // matches answers to requests. They are compared as a set because the two may arrive in
        // either order.
        QCOMPARE(handles, (QSet<int> {static_cast<int>(h1), static_cast<int>(h2)}));
        // 0 and negative values select the default of 10 seconds; positive values are used as
        // given.
        QCOMPARE(CuZRPClientManager::asyncTimeoutSeconds(0), 10);
        QCOMPARE(CuZRPClientManager::asyncTimeoutSeconds(-1), 10);
        QCOMPARE(CuZRPClientManager::asyncTimeoutSeconds(30), 30);

        // A reply slower than 1 s: a time-out of 1 s ends without a response, 0 waits longer.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetOrgaRequestMessage"), 0, 1500));
        receiver.replies.clear();
        manager.sendAsyncMessage(req, &receiver, 1);
        manager.sendAsyncMessage(req, &receiver, 0);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.replies.size(), 2, 8000);
        // The first reply is the time-out after 1 s, which comes before the real answer at 1.5 s.
        QVERIFY(!receiver.replies.at(0).hasResponse);
        // A time-out carries code 0, so a receiver must look at the response pointer and not only
        // at the code.
        QCOMPARE(receiver.replies.at(0).code, 0);
        QVERIFY(receiver.replies.at(1).hasResponse);
        m_pd.clearFaults();

        // A receiver deleted before its reply: the reply is dropped.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetOrgaRequestMessage"), 0, 300));
        auto *gone = new ReplyCatcher;
        QPointer<ReplyCatcher> watch(gone);
        QVERIFY(manager.sendAsyncMessage(req, gone, 5) != 0);
        delete gone;
        // Waits well past those 300 ms, so the late reply has had its chance to reach the deleted
        // object.
        QTest::qWait(800);
        QVERIFY(watch.isNull());

        // Synchronous failure after a paged list keeps the page counters.
        ZrpPageInfo page;
        page.pageNumber = 2;
        page.pageCount = 3;
        manager.setPageInfo(page);
        m_pd.clearFaults();
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetOrgaRequestMessage"), -7008));
        ParlexGetOrgaResponseMessage resp;
        QVERIFY(!manager.sendsyncMessage(req, resp));
        QCOMPARE(manager.getLastErrorCode(), -7008);
        // A failed request leaves the counters from setPageInfo() as they were, so a paged list
        // can still show its position.
        QCOMPARE(manager.getPageInfo().pageCount, 3);
        QVERIFY(manager.getErrorString().endsWith(QStringLiteral("(-7008)")));
    }

    void refusedAsyncRequestReportsAtOnce()
    {
        ZrpClient *client = ZrpClient::instance();
        QVERIFY(loginAdmin());
        // Ends the session behind the client's back; the client keeps its handle, and the next
        // request through it is refused.
        ZRP_Logout("admin", client->getLoginHandle());
        CuZRPClientManager manager;
        ReplyCatcher receiver;
        ParlexGetOrgaRequestMessage req;
        QCOMPARE(manager.sendAsyncMessage(req, &receiver, 5), 0L);
        QVERIFY(manager.getLastErrorCode() != 0);
        // A refused request returns handle 0 and still delivers one reply with the error code, so
        // a receiver waiting for an answer is not left hanging.
        QTRY_COMPARE(receiver.replies.size(), 1);
        QCOMPARE(receiver.replies.first().code, manager.getLastErrorCode());
        QCOMPARE(receiver.replies.first().handle, 0);
        QVERIFY(!receiver.replies.first().hasResponse);
    }

    void lostLinks()
    {
        ZrpClient *client = ZrpClient::instance();
        QVERIFY(loginAdmin());
        // A second connection that is not the client's: a face-analysis server's stands in.
        long other = 0, user = 0;
        std::string cmu;
        // Uses the operator account because dropSessions() works by user id: the two links need
        // different users to be cut one at a time.
        QCOMPARE(ZRP_Login(m_pd.host(), m_pd.centralPort(), m_pd.operatorUser(),
                           m_pd.operatorPassword(), &other, &user, &cmu),
                 0);
        m_restarts.clear();
        m_analysisLost.clear();
        // Events other than 4 and 5 only log.
        ZrpClient::connectionStateChanged(2, client->getLoginHandle());
        // Gives any queued handling time to run before checking that nothing was reported.
        QTest::qWait(50);
        QVERIFY(m_restarts.isEmpty() && m_analysisLost.isEmpty());

        // Losing the foreign link reports its handle to the analysis handler and must not ask for
        // a restart.
        QVERIFY(m_pd.dropSessions(static_cast<int>(user)));
        QTRY_COMPARE(m_analysisLost, QList<long> {other});
        QVERIFY(m_restarts.isEmpty());

        // Losing the client's own link does the opposite: one restart request, and no further
        // entry for the analysis handler.
        QVERIFY(m_pd.dropSessions(static_cast<int>(client->getUserId())));
        QTRY_COMPARE(m_restarts.size(), 1);
        QCOMPARE(m_analysisLost.size(), 1);
    }
};

QTEST_MAIN(TestZrpClientLogin)
#include "tst_zrpclientlogin.moc"

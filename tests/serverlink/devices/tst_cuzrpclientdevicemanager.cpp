// The device request manager against platformd: add (with the -6024 type clash), modify,
// list with filters and counts, delete; the user's channels (sync and async); the role of an
// administrator; the connection test; LAN discovery and its buffer; the current domain's
// analysis servers; online counts per organization.

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"

#include <atomic>
#include <thread>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QMutex>
#include <QtTest>

namespace {

std::atomic<int> g_asyncCode {1};
std::atomic<int> g_asyncTotal {-1};
std::atomic<void *> g_asyncUser {nullptr};

int asyncChannels(long, int code, ParlexResponseMessage *response, void *user)
{
    auto *r = dynamic_cast<ParlexGetUserChannelResponseMessage *>(response);
    g_asyncTotal = r ? r->total_count : -2;
    g_asyncUser = user;
    g_asyncCode = code;
    delete response;
    return 0;
}

ParlexDevice device(const std::string &name, const std::string &ip, int type)
{
    ParlexDevice d;
    d.set_device_name(name);
    d.set_device_ip(ip);
    d.set_device_port(8000);
    d.set_device_type_id(type);
    d.set_device_authname("dev");
    d.set_device_authpassword("devpass");
    d.set_group_id(1);
    return d;
}

ParlexDevice stateDevice(int group, int state)
{
    ParlexDevice d;
    d.set_group_id(group);
    d.set_device_state(state);
    return d;
}

ParlexSearchDeviceInfo *found(const std::string &ip)
{
    auto *d = new ParlexSearchDeviceInfo();
    d->set_ip(ip);
    d->set_dev_name("stale " + ip);
    return d;
}

ParlexServer server(int id, int type, const std::string &uid)
{
    ParlexServer s;
    s.set_id(id);
    s.set_server_type_code(type);
    s.set_server_uid(uid);
    s.set_server_name("server " + std::to_string(id));
    return s;
}

// Messages logged while a check runs, by level.
QMutex g_logMutex;
QList<QPair<QtMsgType, QString>> g_logged;
void keepLogged(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    QMutexLocker lock(&g_logMutex);
    g_logged.append(qMakePair(type, text));
}
} // namespace

class TestCuZRPClientDeviceManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    CuZRPClientDeviceManager *m_mgr = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
        m_mgr = CuZRPClientDeviceManager::instance();
    }

    void cleanup() { m_pd.clearFaults(); }

    void addModifyListDelete()
    {
        ZrpClient *client = ZrpClient::instance();
        const size_t cached = client->getDevices().size();
        ParlexDevice cam = device("test camera", "10.77.0.1", PARLEX_DEVICE_IPC);
        QVERIFY(m_mgr->addDevice(cam));
        QCOMPARE(m_mgr->getLastErrorCode(), 0);
        QVERIFY(cam.get_id() > 0);
        QCOMPARE(client->getDevices().size(), cached + 1);
        QVERIFY(client->getDevicesById(cam.get_id()));
        std::vector<ParlexChannel> channels;
        client->getChannelsOfDevice(cam.get_id(), channels);
        QCOMPARE(int(channels.size()), 1);

        // The same address under another type: -6024, and the record shows the real type.
        ParlexDevice clash = device("clash", "10.77.0.1", PARLEX_DEVICE_NVR);
        QVERIFY(!m_mgr->addDevice(clash));
        QCOMPARE(m_mgr->getLastErrorCode(), -6024);
        QCOMPARE(clash.get_device_type_id(), PARLEX_DEVICE_IPC);
        QCOMPARE(clash.get_id(), ParlexDevice().get_id()); // no id given
        QCOMPARE(client->getDevices().size(), cached + 1);
        // A refused request keeps the SDK's code.
        m_pd.fault("ParlexAddDeviceRequestMessage", -7008);
        ParlexDevice refused = device("refused", "10.77.0.2", PARLEX_DEVICE_IPC);
        QVERIFY(!m_mgr->addDevice(refused));
        QCOMPARE(m_mgr->getLastErrorCode(), -7008);
        m_pd.clearFaults();

        cam.set_device_name("renamed camera");
        QVERIFY(m_mgr->updateDevice(cam));
        QCOMPARE(client->getDevicesById(cam.get_id())->get_device_name(),
                 std::string("renamed camera"));

        std::vector<ParlexDevice> page;
        QVERIFY(m_mgr->getDevices(1, 10, CuZRPClientDeviceManager::kNoFilter,
                                  CuZRPClientDeviceManager::kNoFilter, "renamed", &page));
        QCOMPARE(int(page.size()), 1);
        QCOMPARE(page[0].get_id(), cam.get_id());
        QVERIFY(page[0].get_device_authpassword().empty());

        // No filter: every device, online and offline counted.
        QVERIFY(m_mgr->getDevices(1, 5, CuZRPClientDeviceManager::kNoFilter,
                                  CuZRPClientDeviceManager::kNoFilter, QString(), &page));
        const ZrpPageInfo all = m_mgr->getPageInfo();
        QCOMPARE(int(page.size()), 5);
        QCOMPARE(all.totalCount, int(client->getDevices().size()));
        QCOMPARE(all.onlineCount + all.offlineCount, all.totalCount);
        QVERIFY(all.offlineCount > 0);
        QCOMPARE(all.pageCount, (all.totalCount + 4) / 5);
        QVERIFY(m_mgr->getDevices(1, 1000, CuZRPClientDeviceManager::kNoFilter, 1, QString(),
                                  &page));
        QCOMPARE(int(page.size()), all.onlineCount);
        QVERIFY(m_mgr->getDevices(1, 1000, PARLEX_DEVICE_NVR, CuZRPClientDeviceManager::kNoFilter,
                                  QString(), &page));
        for (const ParlexDevice &d : page)
            QCOMPARE(d.get_device_type_id(), PARLEX_DEVICE_NVR);
        QVERIFY(m_mgr->getDevicesOfOrga(1, 1000, 1, &page, true));
        QCOMPARE(m_mgr->getPageInfo().onlineCount, 0);
        QVERIFY(!page.empty());

        // A failed list leaves the paging record as it was.
        m_pd.fault("ParlexGetDeviceRequestMessage", -7009);
        page.clear();
        const ZrpPageInfo before = m_mgr->getPageInfo();
        QVERIFY(!m_mgr->getDevicesOfUser(1, 10, 1, &page));
        QCOMPARE(m_mgr->getLastErrorCode(), -7009);
        QVERIFY(page.empty());
        QCOMPARE(m_mgr->getPageInfo().totalCount, before.totalCount);
        m_pd.clearFaults();

        QVERIFY(m_mgr->deleteDevices({cam.get_id()}));
        QVERIFY(!client->getDevicesById(cam.get_id()));
        QVERIFY(!m_mgr->deleteDevices({cam.get_id()}));
        QCOMPARE(m_mgr->getLastErrorCode(), -7011);
    }

    void userChannels()
    {
        ParlexGetUserChannelRequestMessage request;
        request.setUserID(int(ZrpClient::instance()->getUserId()));
        request.page_number = 1;
        request.page_size = 100;
        ParlexGetUserChannelResponseMessage response;
        QVERIFY(m_mgr->getUserChannel(request, &response));
        QVERIFY(m_mgr->getPageInfo().totalCount > 0);
        QVERIFY(!response.getDeviceChannelPrivilege().GetDevice().empty());

        int user = 0;
        QVERIFY(m_mgr->getUserChannelAsync(request, &asyncChannels, &user));
        QTRY_COMPARE_WITH_TIMEOUT(g_asyncCode.load(), 0, 10000);
        QCOMPARE(g_asyncTotal.load(), response.total_count);
        QCOMPARE(g_asyncUser.load(), static_cast<void *>(&user));
    }

    // Without a link the caller still hears of its request, with a failure code.
    void userChannelsAsyncWithoutLink()
    {
        QVERIFY(m_pd.dropSessions(0));
        g_asyncCode = 0;
        g_asyncTotal = -1;
        ParlexGetUserChannelRequestMessage request;
        request.setUserID(int(ZrpClient::instance()->getUserId()));
        QVERIFY(m_mgr->getUserChannelAsync(request, &asyncChannels, nullptr));
        QTRY_VERIFY_WITH_TIMEOUT(g_asyncCode.load() != 0, 10000);
        QCOMPARE(g_asyncTotal.load(), -2); // no response
        QVERIFY(loginClientAsAdmin(m_pd));
    }

    // The administrator's role sees every channel: nothing is sent for a new device.
    void roleOfAdministrator()
    {
        ParlexUser user;
        QVERIFY(ZrpClient::instance()->getCurrentUser(user));
        QCOMPARE(user.get_role_id(), 1);
        m_pd.fault("*", -7008);
        QVERIFY(m_mgr->addDevForRole(1));
        m_pd.clearFaults();
    }

    void connectionTest()
    {
        ParlexDevice reachable = device("r", "192.168.3.4", PARLEX_DEVICE_IPC);
        QVERIFY(m_mgr->testDeviceConnect(reachable));
        QCOMPARE(m_mgr->getLastErrorCode(), 0);
        ParlexDevice unreachable = device("u", "203.0.113.9", PARLEX_DEVICE_IPC);
        QVERIFY(!m_mgr->testDeviceConnect(unreachable));
        QCOMPARE(m_mgr->getLastErrorCode(), int(PARLEX_RESULT_DEVICE_UNREACHABLE));
    }

    // Each discovered device is routine work: a debug line, never an error.
    void discoveredDevicesLogAtDebugLevel()
    {
        std::vector<ParlexSearchDeviceInfo> out;
        m_mgr->takeFoundDevices(out);
        std::vector<ParlexSearchDeviceInfo *> batch {found("1.1.4.1"), found("1.1.4.2")};
        g_logged.clear();
        // Debug lines are seen here even where the run's logging rules hide them.
        const bool debugOn = QLoggingCategory::defaultCategory()->isDebugEnabled();
        QLoggingCategory::defaultCategory()->setEnabled(QtDebugMsg, true);
        const QtMessageHandler previous = qInstallMessageHandler(&keepLogged);
        std::thread([&] { CuZRPClientDeviceManager::doRecvDevice(1, &batch, m_mgr); }).join();
        qInstallMessageHandler(previous);
        QLoggingCategory::defaultCategory()->setEnabled(QtDebugMsg, debugOn);
        for (auto *d : batch)
            delete d;
        m_mgr->takeFoundDevices(out);
        QCOMPARE(int(out.size()), 2);
        int rows = 0;
        for (const auto &line : qAsConst(g_logged)) {
            QVERIFY2(line.first == QtDebugMsg || line.first == QtInfoMsg, qPrintable(line.second));
            rows += line.second.contains(QLatin1String("doRecvDevice")) ? 1 : 0;
        }
        QCOMPARE(rows, 2);
    }

    // Batches from two callbacks come out in arrival order; bad batches change nothing; a new
    // search starts with an empty buffer.
    void discoveryBuffer()
    {
        std::vector<ParlexSearchDeviceInfo> out;
        m_mgr->takeFoundDevices(out);
        out.clear();
        std::vector<ParlexSearchDeviceInfo *> first {found("1.1.1.1"), found("1.1.1.2")};
        std::vector<ParlexSearchDeviceInfo *> second {found("1.1.1.3")};
        std::vector<ParlexSearchDeviceInfo *> empty;
        std::thread([&] {
            CuZRPClientDeviceManager::doRecvDevice(1, &first, m_mgr);
            CuZRPClientDeviceManager::doRecvDevice(1, nullptr, m_mgr);
            CuZRPClientDeviceManager::doRecvDevice(1, &empty, m_mgr);
            CuZRPClientDeviceManager::doRecvDevice(1, &second, m_mgr);
        }).join();
        for (auto *d : first)
            delete d;
        for (auto *d : second)
            delete d;
        m_mgr->takeFoundDevices(out);
        QCOMPARE(int(out.size()), 3);
        QCOMPARE(out[0].get_ip(), std::string("1.1.1.1"));
        QCOMPARE(out[2].get_ip(), std::string("1.1.1.3"));
        out.clear();
        m_mgr->takeFoundDevices(out);
        QVERIFY(out.empty());

        // A result left from an earlier search, then a real one over a range.
        std::vector<ParlexSearchDeviceInfo *> stale {found("9.9.9.9")};
        CuZRPClientDeviceManager::doRecvDevice(1, &stale, m_mgr);
        delete stale[0];
        QVERIFY(m_pd.set(QJsonObject {{"discoveryIntervalMs", 50}}));
        QVERIFY(m_mgr->startSearch("admin", "secret", "10.1.2.1", "10.1.2.20"));
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    m_mgr->takeFoundDevices(out);
                    return out.size() >= 8;
                }(),
                10000);
        QVERIFY(m_mgr->stopSearch());
        const quint32 low = QHostAddress("10.1.2.1").toIPv4Address();
        for (const ParlexSearchDeviceInfo &d : out) {
            const quint32 a = QHostAddress(QString::fromStdString(d.get_ip())).toIPv4Address();
            QVERIFY2(a >= low && a < low + 20, d.get_ip().c_str());
        }
    }

    void onlineCounts_data()
    {
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QStringList>("counts"); ///< "<group>=<text>" in group order
        QTest::newRow("none") << QList<int>() << QList<int>() << QStringList();
        QTest::newRow("one organization, two of three online")
                << QList<int> {4, 4, 4} << QList<int> {1, 0, 1} << QStringList {"4=2/3"};
        QTest::newRow("two organizations") << QList<int> {2, 7, 2, 7} << QList<int> {0, 1, 0, 5}
                                           << QStringList {"2=0/2", "7=1/2"};
        QTest::newRow("only state 1 counts as online")
                << QList<int> {3, 3} << QList<int> {2, 5} << QStringList {"3=0/2"};
    }

    void onlineCounts()
    {
        QFETCH(QList<int>, groups);
        QFETCH(QList<int>, states);
        QFETCH(QStringList, counts);
        std::vector<ParlexDevice> devices;
        for (int i = 0; i < groups.size(); ++i)
            devices.push_back(stateDevice(groups[i], states[i]));
        QMap<int, QString> out {{99, "stale"}};
        CuZRPClientDeviceManager::countOnlineByOrga(devices, out);
        QStringList texts;
        for (auto it = out.begin(); it != out.end(); ++it)
            texts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        QCOMPARE(texts, counts);
    }

    void onlineCountsOfCache()
    {
        QMap<int, QString> out;
        m_mgr->getOrgaOnlineCounts(out);
        int online = 0, total = 0;
        for (const QString &t : out) {
            online += t.section('/', 0, 0).toInt();
            total += t.section('/', 1, 1).toInt();
        }
        int expectedOnline = 0;
        for (const ParlexDevice &d : ZrpClient::instance()->getDevices())
            expectedOnline += d.get_device_state() == 1 ? 1 : 0;
        QCOMPARE(total, int(ZrpClient::instance()->getDevices().size()));
        QCOMPARE(online, expectedOnline);
    }

    void currentDomainAnalysisServers_data()
    {
        QTest::addColumn<QString>("cmu");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("second domain's CMU") << "CMU-B" << true << QList<int> {21, 23};
        QTest::newRow("first domain's CMU") << "CMU-A" << true << QList<int> {11};
        QTest::newRow("uid of a non-CMU server") << "IAU-X" << false << QList<int>();
        QTest::newRow("unknown CMU") << "nobody" << false << QList<int>();
    }

    void currentDomainAnalysisServers()
    {
        QFETCH(QString, cmu);
        QFETCH(bool, ok);
        QFETCH(QList<int>, ids);
        ParlexGetDomainServerResponseMessage r;
        ParlexDomain a, b, orphan;
        a.set_id(1);
        b.set_id(2);
        r.domains = {b, a};
        r.setServerList(1, {server(10, 2, "CMU-A"), server(11, 5, "IAU-1"), server(12, 3, "M")});
        r.setServerList(2,
                        {server(20, 2, "CMU-B"), server(21, 5, "IAU-2"), server(22, 3, "M"),
                         server(23, 5, "IAU-3")});
        // A server list of a domain the domain list does not name is not looked at.
        r.setServerList(3, {server(30, 5, "IAU-X")});
        std::vector<ParlexServer> out {server(99, 5, "left over")};
        QCOMPARE(CuZRPClientDeviceManager::pickCurIAUList(r, cmu, out), ok);
        QList<int> got;
        for (const ParlexServer &s : out)
            got << s.get_id();
        QCOMPARE(got, ids);
    }

    // Against the platform: the analysis servers of the domain of the CMU we are logged in to.
    void currentDomainAnalysisServersOfPlatform()
    {
        QMap<int, QString> names;
        if (!m_mgr->getServNameMap(names) || names.isEmpty())
            QSKIP("platformd answers no domain servers yet");
        std::vector<ParlexServer> iaus;
        QVERIFY(m_mgr->getCurIAUList(iaus));
        QCOMPARE(int(iaus.size()), 2);
        for (const ParlexServer &s : iaus)
            QCOMPARE(s.get_server_type_code(), 5);
    }
};

QTEST_MAIN(TestCuZRPClientDeviceManager)
#include "tst_cuzrpclientdevicemanager.moc"

// Domains and servers against platformd, and the progress notices relayed from the client
// connection.

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/servers/CuZRPClientServerManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QSignalSpy>
#include <QtTest>

class TestServerManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

private slots:
    void initTestCase()
    {
        ZrpClient::setRestartHandler([] {});
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
    }

    void cleanup() { m_pd.clearFaults(); }

    void serversByDomain()
    {
        CuZRPClientServerManager *manager = CuZRPClientServerManager::instance();
        ParlexGetDomainServerRequestMessage request;
        std::vector<ParlexDomain> domains;
        std::map<int, std::vector<ParlexServer>> servers {{99, {}}};
        QVERIFY(manager->getDomainServer(request, domains, servers));
        QCOMPARE(int(domains.size()), 2);
        QCOMPARE(int(servers.size()), 2);
        QVERIFY(!servers.count(99));

        // The local domain holds the central server, whose uid is the login's CMU id.
        QString cmu;
        ZrpClient::instance()->getCMUID(cmu);
        const std::vector<ParlexServer> &local = servers[domains.front().get_id()];
        int central = 0, analysis = 0;
        for (const ParlexServer &s : local) {
            if (s.get_server_type_code() == 2 && QString::fromStdString(s.get_server_uid()) == cmu)
                ++central;
            analysis += s.get_server_type_code() == 5;
        }
        QCOMPARE(central, 1);
        QCOMPARE(analysis, 2);

        // The branch domain has servers of its own.
        const std::vector<ParlexServer> &branch = servers[domains.back().get_id()];
        QCOMPARE(int(branch.size()), 2);
        for (const ParlexServer &s : branch)
            QVERIFY(QString::fromStdString(s.get_server_uid()) != cmu);
    }

    void failedRequestLeavesTheOutputs()
    {
        CuZRPClientServerManager *manager = CuZRPClientServerManager::instance();
        ParlexDomain kept;
        kept.set_id(42);
        std::vector<ParlexDomain> domains {kept};
        std::map<int, std::vector<ParlexServer>> servers {{42, {ParlexServer()}}};
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetDomainServerRequestMessage"), -7018));
        ParlexGetDomainServerRequestMessage request;
        QVERIFY(!manager->getDomainServer(request, domains, servers));
        QCOMPARE(manager->getLastErrorCode(), -7018);
        QCOMPARE(int(domains.size()), 1);
        QCOMPARE(domains.front().get_id(), 42);
        QCOMPARE(int(servers.at(42).size()), 1);
    }

    void progressIsRelayed()
    {
        CuZRPClientServerManager *manager = CuZRPClientServerManager::instance();
        QSignalSpy backup(manager, &CuZRPClientServerManager::signalBackupProcessChanged);
        QSignalSpy restore(manager, &CuZRPClientServerManager::signalRestoreProcessChanged);
        QVERIFY(m_pd.push(QStringLiteral("ParlexBackupDatabaseNotifyMessage"),
                          {{QStringLiteral("progress"), 40}}));
        QTRY_COMPARE(backup.count(), 1);
        QCOMPARE(backup.at(0).at(0).toInt(), 40);
        QCOMPARE(restore.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestServerManager)
#include "tst_servermanager.moc"

// The face request manager's creation on the GUI thread: its first requests wait with the GUI
// thread handling events, and a notification handled then may ask for the manager again.

#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"

#include <QTimer>
#include <QtTest>

namespace {

class TestAIManagerCreation : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
    }

    // Before, the nested call waited for the lock its own thread held while creating: the
    // client hung for good as soon as a comparison arrived during a slow first request.
    void askedForAgainWhileItsFirstRequestWaits()
    {
        QVERIFY(!ZRPClientAIManager::existingInstance());
        // The person groups' answer comes late, so the request waits handling events.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetPersonGroupRequestMessage"), 0, 400, false, 1));
        bool nestedRan = false;
        ZRPClientAIManager *nested = nullptr;
        QTimer::singleShot(0, this, [&] {
            nestedRan = true;
            nested = ZRPClientAIManager::instance();
        });
        ZRPClientAIManager *manager = ZRPClientAIManager::instance();
        QVERIFY(manager);
        QVERIFY(nestedRan);
        QCOMPARE(nested, manager);
        QCOMPARE(ZRPClientAIManager::instance(), manager);
        // One manager, and it reaches the analysis servers.
        QVERIFY(manager->getIAUServerHandle(QStringLiteral("IAU0001")) > 0);
    }
};

} // namespace

QTEST_MAIN(TestAIManagerCreation)
#include "tst_aimanagercreation.moc"

// The login guard's tables at their smallest size: what makes way for new failures, and the
// addresses an account knows, taken back after a restart.
#include "platform/server/security/LoginGuard.h"

#include <QtTest>

class TestLoginGuard : public QObject
{
    Q_OBJECT
private slots:
    void blockingEntriesSurviveAFlood_data();
    void blockingEntriesSurviveAFlood();
    void idleEntriesMakeWayFirst();
    void restoredAddressesAreOnlySlowed();
};

namespace {
constexpr qint64 kStart = 1000000;

QString junkAddress(int i)
{
    return QStringLiteral("10.%1.%2.%3").arg(100 + i / 65536).arg((i / 256) % 256).arg(i % 256);
}

/// Locks the admin account (20 failures from 5 addresses) and an attacker's address.
void lockAdminAndAttacker(LoginGuard &guard, qint64 now)
{
    for (int a = 0; a < 5; ++a)
        for (int i = 0; i < 4; ++i)
            guard.failed(QStringLiteral("admin"), QStringLiteral("192.0.2.%1").arg(a), now);
    for (int i = 0; i < LoginGuard::FreeFailures; ++i)
        guard.failed(QStringLiteral("root"), QStringLiteral("198.51.100.7"), now);
}
} // namespace

void TestLoginGuard::blockingEntriesSurviveAFlood_data()
{
    QTest::addColumn<int>("addresses");
    QTest::addColumn<int>("perAddress");
    QTest::newRow("600 addresses, 5 each") << 600 << 5;
    QTest::newRow("3000 addresses, 1 each") << 3000 << 1;
    QTest::newRow("300 addresses, 10 each") << 300 << 10;
}

void TestLoginGuard::blockingEntriesSurviveAFlood()
{
    QFETCH(int, addresses);
    QFETCH(int, perAddress);
    LoginGuard guard;
    guard.setDelays(60000, 600000);
    guard.setMemoryBudget(0); // the smallest the guard takes
    const qint64 now = kStart;
    lockAdminAndAttacker(guard, now);
    QVERIFY(guard.blockedFor(QStringLiteral("admin"), QStringLiteral("203.0.113.9"), now) > 0);
    QVERIFY(guard.blockedFor(QStringLiteral("x"), QStringLiteral("198.51.100.7"), now) > 0);
    for (int i = 0; i < addresses; ++i)
        for (int k = 0; k < perAddress; ++k)
            guard.failed(QStringLiteral("junk%1").arg(i * perAddress + k), junkAddress(i),
                         now + 1 + i);
    const qint64 later = now + addresses + 10;
    QVERIFY(guard.memoryBytes() <= guard.memoryBudget());
    // The admin's lock (for addresses it does not know) and the attacker's stay.
    QVERIFY(guard.blockedFor(QStringLiteral("admin"), QStringLiteral("203.0.113.9"), later) > 0);
    QVERIFY(guard.blockedFor(QStringLiteral("x"), QStringLiteral("198.51.100.7"), later) > 0);
    // And the admin from an address it logged in from is never refused.
    guard.succeeded(QStringLiteral("admin"), QStringLiteral("192.0.2.200"), later);
    QCOMPARE(guard.blockedFor(QStringLiteral("admin"), QStringLiteral("192.0.2.200"), later),
             qint64(0));
}

void TestLoginGuard::idleEntriesMakeWayFirst()
{
    LoginGuard guard;
    guard.setDelays(60000, 600000);
    guard.setMemoryBudget(0);
    qint64 now = kStart;
    lockAdminAndAttacker(guard, now);
    // One failure each: entries that block nobody, which the flood's own make way for.
    for (int i = 0; i < 5000; ++i)
        guard.failed(QStringLiteral("typo%1").arg(i), junkAddress(i), ++now);
    QVERIFY(guard.memoryBytes() <= guard.memoryBudget());
    QVERIFY(guard.entryCount() > 0);
    QVERIFY(guard.blockedFor(QStringLiteral("admin"), QStringLiteral("203.0.113.9"), now) > 0);
    QVERIFY(guard.blockedFor(QStringLiteral("x"), QStringLiteral("198.51.100.7"), now) > 0);
    // A typing mistake of a moment ago blocks nobody.
    QCOMPARE(guard.blockedFor(QStringLiteral("typo4999"), junkAddress(4999), now), qint64(0));
}

void TestLoginGuard::restoredAddressesAreOnlySlowed()
{
    // What the store kept from before a restart.
    LoginGuard guard;
    guard.setDelays(60000, 600000);
    const qint64 now = kStart;
    guard.restoreKnown(QStringLiteral("admin"),
                       {QStringLiteral("192.0.2.50"), QStringLiteral("192.0.2.51")}, now);
    QVERIFY(guard.isKnownAddress(QStringLiteral("192.0.2.51")));
    lockAdminAndAttacker(guard, now);
    QVERIFY(guard.blockedFor(QStringLiteral("admin"), QStringLiteral("203.0.113.9"), now) > 0);
    for (const QString &known : {QStringLiteral("192.0.2.50"), QStringLiteral("192.0.2.51")}) {
        QCOMPARE(guard.blockedFor(QStringLiteral("admin"), known, now), qint64(0));
        QVERIFY(guard.slowFor(QStringLiteral("admin"), known, now) <= LoginGuard::SlowCapMs);
    }
    // A login from a new address puts it first; the list stays bounded.
    QVERIFY(guard.succeeded(QStringLiteral("admin"), QStringLiteral("192.0.2.52"), now));
    QVERIFY(!guard.succeeded(QStringLiteral("admin"), QStringLiteral("192.0.2.52"), now));
    QCOMPARE(guard.knownAddressesOf(QStringLiteral("admin")).first(), QStringLiteral("192.0.2.52"));
    for (int i = 0; i < 40; ++i)
        guard.succeeded(QStringLiteral("admin"), QStringLiteral("192.0.2.%1").arg(100 + i), now);
    QCOMPARE(guard.knownAddressesOf(QStringLiteral("admin")).size(), LoginGuard::KnownPerAccount);
}

QTEST_GUILESS_MAIN(TestLoginGuard)
#include "tst_loginguard.moc"

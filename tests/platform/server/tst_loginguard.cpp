// The login guard's tables at their smallest size: what makes way for new failures (never a
// count within its window), and the addresses an account knows (by the account's id), taken
// back after a restart.
#include "platform/server/security/LoginGuard.h"

#include <QtTest>

class TestLoginGuard : public QObject
{
    Q_OBJECT
private slots:
    void blockingEntriesSurviveAFlood_data();
    void blockingEntriesSurviveAFlood();
    void idleEntriesMakeWayFirst();
    void expiredLocksKeepTheirCount_data();
    void expiredLocksKeepTheirCount();
    void restoredAddressesAreOnlySlowed();
    void knownAddressesFollowTheAccountNotItsName();
};

namespace {
constexpr qint64 kStart = 1000000;
// The admin account's key (its known addresses are kept under its id).
const QString kAdmin = LoginGuard::accountKey(QStringLiteral("central"), 1);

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
    QVERIFY(guard.blockedFor(QStringLiteral("admin"), kAdmin, QStringLiteral("203.0.113.9"), now) >
            0);
    QVERIFY(guard.blockedFor(QStringLiteral("x"), QString(), QStringLiteral("198.51.100.7"), now) >
            0);
    for (int i = 0; i < addresses; ++i)
        for (int k = 0; k < perAddress; ++k)
            guard.failed(QStringLiteral("junk%1").arg(i * perAddress + k), junkAddress(i),
                         now + 1 + i);
    const qint64 later = now + addresses + 10;
    QVERIFY(guard.memoryBytes() <= guard.memoryBudget());
    // The admin's lock (for addresses it does not know) and the attacker's stay.
    QVERIFY(guard.blockedFor(QStringLiteral("admin"), kAdmin, QStringLiteral("203.0.113.9"),
                             later) > 0);
    QVERIFY(guard.blockedFor(QStringLiteral("x"), QString(), QStringLiteral("198.51.100.7"),
                             later) > 0);
    // And the admin from an address it logged in from is never refused.
    guard.succeeded(QStringLiteral("admin"), kAdmin, QStringLiteral("192.0.2.200"), later);
    QCOMPARE(
            guard.blockedFor(QStringLiteral("admin"), kAdmin, QStringLiteral("192.0.2.200"), later),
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
    QVERIFY(guard.blockedFor(QStringLiteral("admin"), kAdmin, QStringLiteral("203.0.113.9"), now) >
            0);
    QVERIFY(guard.blockedFor(QStringLiteral("x"), QString(), QStringLiteral("198.51.100.7"), now) >
            0);
    // A typing mistake of a moment ago blocks nobody.
    QCOMPARE(guard.blockedFor(QStringLiteral("typo4999"), QString(), junkAddress(4999), now),
             qint64(0));
}

void TestLoginGuard::restoredAddressesAreOnlySlowed()
{
    // What the store kept from before a restart.
    LoginGuard guard;
    guard.setDelays(60000, 600000);
    const qint64 now = kStart;
    guard.restoreKnown(kAdmin, {QStringLiteral("192.0.2.50"), QStringLiteral("192.0.2.51")}, now);
    QVERIFY(guard.isKnownAddress(QStringLiteral("192.0.2.51")));
    lockAdminAndAttacker(guard, now);
    QVERIFY(guard.blockedFor(QStringLiteral("admin"), kAdmin, QStringLiteral("203.0.113.9"), now) >
            0);
    for (const QString &known : {QStringLiteral("192.0.2.50"), QStringLiteral("192.0.2.51")}) {
        QCOMPARE(guard.blockedFor(QStringLiteral("admin"), kAdmin, known, now), qint64(0));
        QVERIFY(guard.slowFor(QStringLiteral("admin"), kAdmin, known, now) <=
                LoginGuard::SlowCapMs);
    }
    // A login from a new address puts it first; the list stays bounded.
    QVERIFY(guard.succeeded(QStringLiteral("admin"), kAdmin, QStringLiteral("192.0.2.52"), now));
    QVERIFY(!guard.succeeded(QStringLiteral("admin"), kAdmin, QStringLiteral("192.0.2.52"), now));
    QCOMPARE(guard.knownAddressesOf(kAdmin).first(), QStringLiteral("192.0.2.52"));
    for (int i = 0; i < 40; ++i)
        guard.succeeded(QStringLiteral("admin"), kAdmin, QStringLiteral("192.0.2.%1").arg(100 + i),
                        now);
    QCOMPARE(guard.knownAddressesOf(kAdmin).size(), LoginGuard::KnownPerAccount);
}

void TestLoginGuard::expiredLocksKeepTheirCount_data()
{
    // Which count reached its limit: the name at one address, one address whatever the names,
    // or the name from many addresses.
    QTest::addColumn<QString>("table");
    QTest::newRow("name at an address") << QStringLiteral("pair");
    QTest::newRow("address") << QStringLiteral("address");
    QTest::newRow("name everywhere") << QStringLiteral("account");
}

void TestLoginGuard::expiredLocksKeepTheirCount()
{
    QFETCH(QString, table);
    LoginGuard guard;
    guard.setDelays(1000, 600000);
    guard.setMemoryBudget(0);
    qint64 now = kStart;
    const QString guesser = QStringLiteral("198.51.100.7");
    // A guess of the kind the table counts, from an address the name never logged in from.
    int n = 0;
    auto guess = [&] {
        ++n;
        if (table == QLatin1String("pair"))
            guard.failed(QStringLiteral("admin"), guesser, now);
        else if (table == QLatin1String("address"))
            guard.failed(QStringLiteral("name%1").arg(n), guesser, now);
        else
            guard.failed(QStringLiteral("admin"), QStringLiteral("192.0.2.%1").arg(n % 200 / 4),
                         now);
    };
    const int limit = table == QLatin1String("account") ? LoginGuard::AccountFreeFailures
                                                        : LoginGuard::FreeFailures;
    auto blocked = [&] {
        return table == QLatin1String("address")
                ? guard.blockedFor(QStringLiteral("name%1").arg(n + 1), QString(), guesser, now)
                : guard.blockedFor(QStringLiteral("admin"), kAdmin, guesser, now);
    };
    for (int i = 0; i < limit; ++i)
        guess();
    QVERIFY(blocked() > 0);
    // The lock's delay passes; junk failures from elsewhere fill the table meanwhile.
    now += 2000;
    QCOMPARE(blocked(), qint64(0));
    for (int i = 0; i < 3000; ++i)
        guard.failed(QStringLiteral("junk%1").arg(i), junkAddress(i), now);
    // One guess more, and the name (or address) is refused again, for longer.
    guess();
    QVERIFY2(blocked() >= 1000, qPrintable(QString::number(blocked())));
}

void TestLoginGuard::knownAddressesFollowTheAccountNotItsName()
{
    // Account 5 was "bob" and logged in from an address; it is renamed, and a new account 6
    // is given the name "bob".
    LoginGuard guard;
    guard.setDelays(60000, 600000);
    const qint64 now = kStart;
    const QString oldBob = LoginGuard::accountKey(QStringLiteral("central"), 5);
    const QString newBob = LoginGuard::accountKey(QStringLiteral("central"), 6);
    const QString office = QStringLiteral("192.0.2.80");
    guard.succeeded(QStringLiteral("bob"), oldBob, office, now);
    QVERIFY(guard.knownAddressesOf(newBob).isEmpty());
    // The name "bob" is under attack: the new account is refused at the old one's address.
    for (int i = 0; i < LoginGuard::AccountFreeFailures; ++i)
        guard.failed(QStringLiteral("bob"), QStringLiteral("203.0.113.%1").arg(i), now);
    QVERIFY(guard.blockedFor(QStringLiteral("bob"), newBob, office, now) > 0);
    QCOMPARE(guard.blockedFor(QStringLiteral("robert"), oldBob, office, now), qint64(0));
    // A deleted account's addresses go with it.
    guard.forgetAccount(oldBob);
    QVERIFY(guard.knownAddressesOf(oldBob).isEmpty());
}

QTEST_GUILESS_MAIN(TestLoginGuard)
#include "tst_loginguard.moc"

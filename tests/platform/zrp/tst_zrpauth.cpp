// The login's key derivation: published PBKDF2-HMAC-SHA256 vectors, and the same keys as the
// HMAC loop that derived every key stored so far.
#include "platform/zrp/ZrpAuth.h"

#include <cstring>
#include <sodium.h>
#include <QtTest>

namespace {

// The derivation stored accounts and older clients were made with: one 32-byte block,
// U1 = HMAC(P, S || 1), Ui = HMAC(P, Ui-1), T = U1 ^ ... ^ Uc.
QByteArray hmacLoop(const QByteArray &password, const QByteArray &salt, int iterations)
{
    // sodium_init() returns 1 when the library is already initialised, so only a negative value is
    // a failure. The empty key returned then cannot match the 32-byte key the caller compares it
    // with.
    if (sodium_init() < 0)
        return QByteArray();
    // Counts below one are raised to one, so the rows with 0 and -7 iterations both expect the key
    // of a single iteration.
    iterations = qBound(1, iterations, int(ZrpAuth::MaxIterations));
    crypto_auth_hmacsha256_state keyed;
    // The password is absorbed once, and copying this state starts a new HMAC under the same key.
    // That spares every iteration the cost of keying again.
    crypto_auth_hmacsha256_init(&keyed,
                                reinterpret_cast<const unsigned char *>(password.constData()),
                                size_t(password.size()));
    unsigned char u[crypto_auth_hmacsha256_BYTES];
    unsigned char t[crypto_auth_hmacsha256_BYTES];
    // This is the block index 1 as four big-endian bytes. One HMAC-SHA256 output already fills the
    // 32-byte key, so no block 2 is needed.
    const unsigned char block[4] = {0, 0, 0, 1};
    crypto_auth_hmacsha256_state st = keyed;
    crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char *>(salt.constData()),
                                  size_t(salt.size()));
    crypto_auth_hmacsha256_update(&st, block, sizeof(block));
    crypto_auth_hmacsha256_final(&st, u);
    // T starts as U1, which is why the loop below counts from 1: one iteration skips it entirely,
    // and 4096 iterations run it 4095 times.
    std::memcpy(t, u, sizeof(t));
    for (int i = 1; i < iterations; ++i) {
        // Finalising uses up the state, so each round has to restart from the keyed copy.
        st = keyed;
        crypto_auth_hmacsha256_update(&st, u, sizeof(u));
        // The previous U was absorbed by the update above, so its buffer can take the next one.
        crypto_auth_hmacsha256_final(&st, u);
        for (size_t k = 0; k < sizeof(t); ++k)
            t[k] ^= u[k];
    }
    return QByteArray(reinterpret_cast<const char *>(t), int(sizeof(t)));
}

} // namespace

// Runs ZrpAuth::saltedPassword() against fixed expected keys and against hmacLoop(). Qt Test feeds
// each test from the slot of the same name ending in _data, running it once per row.
class TestZrpAuth : public QObject
{
    Q_OBJECT
private slots:
    void publishedVectors_data();
    void publishedVectors();
    void sameKeysAsTheHmacLoop_data();
    void sameKeysAsTheHmacLoop();
};

void TestZrpAuth::publishedVectors_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    // Leading bytes of the derived key (vectors with a shorter key give only its prefix).
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("1 iteration") << QByteArray("password") << QByteArray("salt") << 1
                                 << QByteArray::fromHex("120fb6cffcf8b32c43e7225256c4f837"
                                                        "a86548c92ccc35480805987cb70be17b");
    QTest::newRow("2 iterations") << QByteArray("password") << QByteArray("salt") << 2
                                  << QByteArray::fromHex("ae4d0c95af6b46d32d0adff928f06dd0"
                                                         "2a303f8ef3c251dfd6e2d85a95474c43");
    QTest::newRow("4096 iterations") << QByteArray("password") << QByteArray("salt") << 4096
                                     << QByteArray::fromHex("c5e478d59288c841aa530db6845c4c8d"
                                                            "962893a001ce4e11a4963873aa98134a");
    QTest::newRow("long password and salt")
            << QByteArray("passwordPASSWORDpassword")
            << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
            << QByteArray::fromHex("348c89dbcbd32b2f32d814b8116e84cf"
                                   "2b17347ebc1800181c4e2a1fb8dd53e1");
    // The explicit lengths keep the bytes after the NUL, since without them QByteArray would stop
    // at "pass" and "sa". The expected value has only 16 bytes, so this row checks half of the
    // key.
    QTest::newRow("NUL bytes") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
                               << QByteArray::fromHex("89b69d0516f829893c696226650a8687");
    QTest::newRow("RFC 7914 vector") << QByteArray("passwd") << QByteArray("salt") << 1
                                     << QByteArray::fromHex("55ac046e56e3089fec1691c22544b605"
                                                            "f94185216dde0465e68b9d57c20dacbc");
}

void TestZrpAuth::publishedVectors()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, expected);
    const QByteArray key = ZrpAuth::saltedPassword(password, salt, iterations);
    // The length needs its own check because the comparison below looks only at a prefix.
    QCOMPARE(key.size(), 32);
    QCOMPARE(key.left(expected.size()).toHex(), expected.toHex());
}

void TestZrpAuth::sameKeysAsTheHmacLoop_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    const QByteArray salt16 = QByteArray::fromHex("8f3a0c71d2e4b65900aa17c3e85b2d46");
    QTest::newRow("empty password, empty salt") << QByteArray() << QByteArray() << 3;
    QTest::newRow("empty password") << QByteArray() << salt16 << 100000;
    QTest::newRow("new account") << QByteArray("admin-pass") << salt16 << 100000;
    QTest::newRow("legacy account") << QByteArray("old-timer-pass") << salt16 << 4096;
    QTest::newRow("UTF-8 password") << QStringLiteral("pässwörd-密码").toUtf8() << salt16 << 1000;
    // SHA-256 works on 64-byte blocks. HMAC uses a key of up to 64 bytes as it is and hashes a
    // longer one first, so this row and the 65-byte one sit on either side of that switch.
    QTest::newRow("password of one HMAC block") << QByteArray(64, 'k') << salt16 << 1000;
    QTest::newRow("password longer than a block") << QByteArray(65, 'k') << salt16 << 1000;
    QTest::newRow("long password") << QByteArray(300, '\xfe') << salt16 << 1000;
    QTest::newRow("long salt") << QByteArray("p") << QByteArray(200, '\0') << 1000;
    QTest::newRow("no iterations count as one") << QByteArray("p") << salt16 << 0;
    QTest::newRow("negative count as one") << QByteArray("p") << salt16 << -7;
}

void TestZrpAuth::sameKeysAsTheHmacLoop()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    const QByteArray key = ZrpAuth::saltedPassword(password, salt, iterations);
    QCOMPARE(key.size(), 32);
    // The expected key is computed afresh for each row, so new rows need inputs only. Comparing
    // hex makes a mismatch readable in the test log.
    QCOMPARE(key.toHex(), hmacLoop(password, salt, iterations).toHex());
}

QTEST_GUILESS_MAIN(TestZrpAuth)
#include "tst_zrpauth.moc"

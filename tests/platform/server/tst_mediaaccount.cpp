// The media server's own account: made from the settings' password on the first start, kept
// as it is by restarts with the same settings, and made again when the password or the user
// in the settings changed.
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/RawLink.h"

#include <QDir>
#include <QSettings>
#include <QSslSocket>
#include <QtTest>

namespace {

// The media server's port, as the lookup of a channel names it.
int mediaPortOf(const PlatformdFixture &platformd)
{
    std::shared_ptr<ZrpConnection> central;
    ZrpConnection::LoginResult result;
    if (ZrpConnection::login(QString::fromStdString(platformd.host()), platformd.centralPort(),
                             QByteArray::fromStdString(platformd.adminUser()),
                             QByteArray::fromStdString(platformd.adminPassword()), central,
                             result) != 0)
        return -1;
    ZrpFrame reply;
    if (central->request(QStringLiteral("ParlexGetMediaServerRequestMessage"),
                         {{QStringLiteral("channel_uid"), QStringLiteral("KT0000000001_001")},
                          {QStringLiteral("stream_id_field"), 2}},
                         reply) != 0)
        return -1;
    QJsonObject envelope;
    if (!reply.json(envelope))
        return -1;
    return envelope.value(QStringLiteral("body")).toObject().value(QStringLiteral("port")).toInt();
}

struct MediaLogin
{
    int code = -1;
    QByteArray salt; ///< the account's salt the challenge names
};

MediaLogin mediaLogin(int port, const QByteArray &user, const QByteArray &password)
{
    MediaLogin out;
    QSslSocket s;
    if (!raw_link::connectTls(s, port))
        return out;
    out.code = raw_link::scramLoginWith(s, user, [&](const QByteArray &salt, int iterations) {
        out.salt = salt;
        return ZrpAuth::saltedPassword(password, salt, iterations);
    });
    return out;
}

} // namespace

class TestMediaAccount : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { PlatformdFixture::setUnboundLoginAllowed(true); }
    void keptOverRestartsMadeAgainWhenChanged();
};

void TestMediaAccount::keptOverRestartsMadeAgainWhenChanged()
{
    PlatformdFixture platformd;
    PlatformdFixture::Options options;
    options.settings.insert(QStringLiteral("Media/User"), QStringLiteral("mediakeeper"));
    options.settings.insert(QStringLiteral("Media/Password"), QStringLiteral("first-Pass-1234"));
    QVERIFY2(platformd.start(options), qPrintable(platformd.errorString()));
    int port = mediaPortOf(platformd);
    QVERIFY(port > 0);
    const MediaLogin first = mediaLogin(port, "mediakeeper", "first-Pass-1234");
    QCOMPARE(first.code, 0);
    QCOMPARE(first.salt.size(), int(ZrpAuth::SaltSize));
    QCOMPARE(mediaLogin(port, "mediakeeper", "second-Pass-5678").code, int(ZRP_ERR_PASSWORD));

    // The same settings: the account is kept as it was (its salt is the first one's).
    QVERIFY2(platformd.restart(), qPrintable(platformd.errorString()));
    port = mediaPortOf(platformd);
    const MediaLogin kept = mediaLogin(port, "mediakeeper", "first-Pass-1234");
    QCOMPARE(kept.code, 0);
    QCOMPARE(kept.salt.toHex(), first.salt.toHex());

    // A new password in the settings takes effect at the next start; the old one is refused.
    const QString ini = QDir(platformd.dataDir()).filePath(QStringLiteral("platformd.ini"));
    const auto restartWith = [&](const QString &key, const QString &value) {
        platformd.stop();
        {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(key, value);
        }
        return platformd.restart() ? mediaPortOf(platformd) : -1;
    };
    port = restartWith(QStringLiteral("Media/Password"), QStringLiteral("second-Pass-5678"));
    QVERIFY2(port > 0, qPrintable(platformd.errorString()));
    QCOMPARE(mediaLogin(port, "mediakeeper", "first-Pass-1234").code, int(ZRP_ERR_PASSWORD));
    const MediaLogin changed = mediaLogin(port, "mediakeeper", "second-Pass-5678");
    QCOMPARE(changed.code, 0);
    QVERIFY(changed.salt != first.salt);

    // Back to the first password, and then another user name: each made anew.
    port = restartWith(QStringLiteral("Media/Password"), QStringLiteral("first-Pass-1234"));
    QVERIFY2(port > 0, qPrintable(platformd.errorString()));
    QCOMPARE(mediaLogin(port, "mediakeeper", "second-Pass-5678").code, int(ZRP_ERR_PASSWORD));
    QCOMPARE(mediaLogin(port, "mediakeeper", "first-Pass-1234").code, 0);
    port = restartWith(QStringLiteral("Media/User"), QStringLiteral("mediaother"));
    QVERIFY2(port > 0, qPrintable(platformd.errorString()));
    QCOMPARE(mediaLogin(port, "mediaother", "first-Pass-1234").code, 0);
    QVERIFY(mediaLogin(port, "mediakeeper", "first-Pass-1234").code != 0);
}

QTEST_GUILESS_MAIN(TestMediaAccount)
#include "tst_mediaaccount.moc"

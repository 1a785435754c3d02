// The play URL: parser table, the URL built for a channel against platformd (with the
// loopback address replaced by the login address) and a live stream opened from it.

#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpStreamSdk.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"

#include <atomic>
#include <QtTest>

namespace {

// Counts the frames that frameCallback accepts. It is atomic so that the callback may run on
// another thread while the test polls the count.
std::atomic<int> g_frames {0};

// Handed to ZRP_LiveOpen as a plain function pointer, so it can capture nothing and reports
// through g_frames. A frame with a negative sequence number is passed over and does not count as
// proof of a live stream.
int frameCallback(long, ST_SDKAVFrameInfo *frame, void *)
{
    if (frame->nSequence >= 0)
        ++g_frames;
    return 0;
}

int eventCallback(long, ZRPSocketEventType, void *)
{
    return 0;
}

} // namespace

// The first tests need no server: they check the parser and the formatter on fixed text. The last
// one starts platformd, logs the shared ZrpClient in, builds a URL, parses it again and opens a
// stream from the parsed parts, so both directions are checked against each other.
class TestPlayUrl : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

private slots:
    void parse_data()
    {
        // Each row checks the result and one entry of the output map. Refused URLs are checked
        // too, because the parts read before the refusal stay in the map: "no password" still
        // yields serverIp "h".
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const QString base = QStringLiteral(
                "zrp://10.1.2.3:9000/?username=u&password=p&channelUid=D_001&streamId=2");
        QTest::newRow("live") << base + "&startTime=&endTime=&playRecTime=&type=0" << true << "type"
                              << "0";
        QTest::newRow("live start time empty")
                << base + "&startTime=&endTime=&playRecTime=&type=0" << true << "startTime"
                << "";
        QTest::newRow("host") << base << true << "serverIp"
                              << "10.1.2.3";
        QTest::newRow("port") << base << true << "serverPort"
                              << "9000";
        // A URL without a port is accepted, and the missing port comes out as the text "-1", not
        // as an empty value.
        QTest::newRow("no port") << "zrp://h/?username=u&password=p&channelUid=c&streamId=1" << true
                                 << "serverPort"
                                 << "-1";
        QTest::newRow("extra channel id") << base + "&channelId=7" << true << "channelId"
                                          << "7";
        QTest::newRow("no channel id") << base << true << "channelId"
                                       << "";
        // A missing key does not make the URL invalid. Its looked-up value is empty, just as for a
        // key that is present without a value.
        QTest::newRow("missing type key") << base << true << "type"
                                          << "";
        QTest::newRow("other scheme")
                << "rtsp://h:1/?username=u&password=p&channelUid=c&streamId=1" << false << "scheme"
                << "";
        QTest::newRow("no password")
                << "zrp://h:1/?username=u&password=&channelUid=c&streamId=1" << false << "serverIp"
                << "h";
        // Host and port are stored although the query is missing, so serverPort is "1" while the
        // result is false.
        QTest::newRow("no query") << "zrp://h:1/" << false << "serverPort"
                                  << "1";
        QTest::newRow("garbage") << "::::" << false << "scheme"
                                 << "";
        QTest::newRow("empty") << "" << false << "scheme"
                               << "";
    }

    void parse()
    {
        QFETCH(QString, url);
        QFETCH(bool, ok);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QMap<QString, QString> out;
        QCOMPARE(ZrpClient::parsePlayUrl(url, out), ok);
        // QMap::value() gives an empty string for an absent key, so rows expecting "" pass whether
        // the key is absent or empty.
        QCOMPARE(out.value(key), value);
    }

    void formatKeepsValuesAsTheyAre()
    {
        // The answer is filled in by hand, so formatting needs neither a login nor a server.
        ParlexGetMediaServerResponseMessage server;
        server.media_server_address = "192.168.7.7";
        server.port = 554;
        server.user_name = "media";
        // The "%1" looks like a QString::arg() placeholder. If the values were put in by chained
        // arg() calls, a later value would replace it; it must come out unchanged, and not
        // percent-encoded either.
        server.password = "p%1w";
        const QString url =
                ZrpClient::instance()->formatPlayUrl(server, "CAM_001", 1, "a", "b", "c", 2);
        QCOMPARE(url,
                 QStringLiteral(
                         "zrp://192.168.7.7:554/?username=media&password=p%1w&channelUid=CAM_001"
                         "&streamId=1&startTime=a&endTime=b&playRecTime=c&type=2"));
    }

    void buildForChannelAndPlay()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        ZrpClient *client = ZrpClient::instance();
        // Logged in through another name of the loopback host: the media server's
        // "127.0.0.1" becomes that name.
        QVERIFY(client->login(QStringLiteral("localhost"), m_pd.centralPort(),
                              QString::fromStdString(m_pd.adminUser()),
                              QString::fromStdString(m_pd.adminPassword())));
        // The login must have filled the channel map before this point; first() on an empty map is
        // not allowed.
        QVERIFY(!client->getChannelMap().isEmpty());
        const ParlexChannel first = client->getChannelMap().first();
        QString url;
        // The channel is asked for by its numeric id, while the URL names it by its channel uid.
        // The three empty strings are the times, which a live stream (type 0) does not use.
        QVERIFY(client->getPlayUrl(url, first.get_id(), 2, QString(), QString(), QString(), 0));
        QMap<QString, QString> parts;
        QVERIFY(ZrpClient::parsePlayUrl(url, parts));
        QCOMPARE(parts.value("serverIp"), QStringLiteral("localhost"));
        QCOMPARE(parts.value("channelUid"), QString::fromStdString(first.get_channel_uid()));
        QCOMPARE(parts.value("streamId"), QStringLiteral("2"));
        QCOMPARE(parts.value("type"), QStringLiteral("0"));
        // contains() is needed here because value() alone cannot tell an empty start time from a
        // missing one.
        QVERIFY(parts.contains("startTime") && parts.value("startTime").isEmpty());

        long stream = 0;
        // The arguments come from the parsed URL, not from the fixture, so a wrong host, port or
        // credential in the URL makes the opening fail. On success the result is 0 and the handle
        // is in stream.
        QCOMPARE(ZRP_LiveOpen(
                         parts.value("serverIp").toStdString(), parts.value("serverPort").toInt(),
                         parts.value("username").toStdString(),
                         parts.value("password").toStdString(),
                         parts.value("channelUid").toStdString(), parts.value("streamId").toInt(),
                         &frameCallback, &eventCallback, nullptr, &stream, 0),
                 0);
        // An opened stream alone proves little; the test waits until at least one frame has really
        // arrived.
        QTRY_VERIFY(g_frames.load() > 0);
        ZRP_LiveClose(stream, true);

        // Not cached, or refused by the server: no URL.
        QVERIFY(!client->getPlayUrl(url, -12345, 1, QString(), QString(), QString(), 0));
        QVERIFY(url.isEmpty());
        // The channel is a cached one this time, so the refusal can only come from the server's
        // answer to the media server request.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetMediaServerRequestMessage"), -6161));
        QVERIFY(!client->getPlayUrl(url, first.get_id(), 1, QString(), QString(), QString(), 0));
        QVERIFY(url.isEmpty());
    }
};

QTEST_MAIN(TestPlayUrl)
#include "tst_playurl.moc"

// Untrusted input: every malformed form is refused with a message and leaves the target untouched.

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexDevices.h"

#include <QtTest>

// Feeds bad texts to two entry points, the parse of one message and ParlexFactory::decode of a
// whole envelope, and checks that the call fails and that its error contains the expected
// fragment. The two _data slots fill tables that Qt Test runs row by row through the slot of the
// same name. Most rows of the first table are cut from one valid answer by byte replacement, so
// they differ from good input in a single place. The limits slot lowers the caps in
// ParlexParseLimits one at a time.
class TestParlexMalformed : public QObject
{
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
    void envelope_data();
    void envelope();
    void limits();
};

// Holds device 1 with channel 9 under map key 1 and leaves the rest at defaults. Those defaults,
// written compactly without spaces, are the exact texts that the rows replace, such as
// "page_size":0.
static QByteArray parlexValidChannelResponse()
{
    ParlexGetUserChannelResponseMessage resp;
    ParlexDevice d;
    d.set_id(1);
    resp.deviceChannelPrivilege().AddDevice(d);
    ParlexChannel c;
    c.set_id(9);
    resp.deviceChannelPrivilege().AddChannel(1, c);
    return QJsonDocument(resp.toJson()).toJson(QJsonDocument::Compact);
}

void TestParlexMalformed::refused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("errorPart");

    // A replace that finds no match leaves the text valid, so its row then fails in refused()
    // instead of passing unnoticed.
    const QByteArray ok = parlexValidChannelResponse();
    QTest::newRow("not json") << QByteArray("{\"cmd\": ") << "malformed JSON";
    QTest::newRow("empty") << QByteArray() << "malformed JSON";
    QTest::newRow("top-level array") << QByteArray("[1,2]") << "object expected";
    QTest::newRow("missing field") << QByteArray(ok).replace("\"page_size\"", "\"page_sizeX\"")
                                   << "page_size: missing field";
    QTest::newRow("int as text") << QByteArray(ok).replace("\"page_size\":0", "\"page_size\":\"0\"")
                                 << "page_size: integer expected";
    QTest::newRow("fraction") << QByteArray(ok).replace("\"page_size\":0", "\"page_size\":0.5")
                              << "integer expected";
    // 4294967296 is 2^32, which would become 0 if it were cut to 32 bits.
    QTest::newRow("out of int range")
            << QByteArray(ok).replace("\"page_size\":0", "\"page_size\":4294967296")
            << "out of range";
    // The number 5 takes the record's place, and the old object moves to the key x so that the
    // text stays well-formed JSON.
    QTest::newRow("record as array")
            << QByteArray(ok).replace("\"device_channel_privilege\":{",
                                      "\"device_channel_privilege\":5,\"x\":{")
            << "device_channel_privilege: object expected";
    QTest::newRow("bad map key") << QByteArray(ok).replace("\"1\":[", "\"one\":[")
                                 << "integer key expected";
    // In the error path a map key follows a dot and a list index stands in brackets: channels.1[0]
    // is the first channel under key 1.
    QTest::newRow("nested wrong type")
            << QByteArray(ok).replace("\"channel_name\":\"\"", "\"channel_name\":5")
            << "device_channel_privilege.channels.1[0].channel_name: text expected";
    QTest::newRow("text as number")
            << QByteArray(ok).replace("\"cmd\":\"\"", "\"cmd\":null") << "cmd: text expected";
}

void TestParlexMalformed::refused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, errorPart);
    ParlexGetUserChannelResponseMessage target;
    // A value other than the default, so that both a partial write and a reset would show in the
    // comparison with before.
    target.page_count = 77;
    const ParlexGetUserChannelResponseMessage before = target;
    QString error;
    QVERIFY(!target.parse(json, &error));
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    QVERIFY(target == before);
}

void TestParlexMalformed::envelope_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("unknown class")
            << QByteArray(R"({"class":"ParlexNope","body":{}})") << "unknown message class";
    // ParlexDevice is registered, but as a record, and decode builds messages only.
    QTest::newRow("record class") << QByteArray(R"({"class":"ParlexDevice","body":{}})")
                                  << "unknown message class";
    QTest::newRow("class not text") << QByteArray(R"({"class":5,"body":{}})") << "envelope";
    QTest::newRow("no body") << QByteArray(R"({"class":"ParlexDelDeviceRequestMessage"})")
                             << "envelope";
    QTest::newRow("body wrong")
            << QByteArray(
                       R"({"class":"ParlexDelDeviceRequestMessage","body":{"cmd":"","ids":[1,"x"]}})")
            << "ids[1]: integer expected";
    // The explicit length is needed because the text starts with a NUL, where a plain C string
    // would end.
    QTest::newRow("garbage") << QByteArray("\x00\xff\xfe", 3) << "malformed JSON";
}

void TestParlexMalformed::envelope()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, errorPart);
    QString error;
    QVERIFY(!ParlexFactory::decode(json, &error));
    QVERIFY2(error.contains(errorPart), qPrintable(error));
}

void TestParlexMalformed::limits()
{
    // Too many elements in all arrays together.
    QByteArray ids = "[";
    for (int i = 0; i < 2000; ++i)
        ids += (i ? ",1" : "1");
    ids += "]";
    ParlexParseLimits small;
    small.maxElements = 1000;
    ParlexDelDeviceRequestMessage del;
    QString error;
    QVERIFY(!del.parse(QByteArray("{\"cmd\":\"\",\"ids\":") + ids + "}", &error, small));
    QVERIFY2(error.contains(QStringLiteral("more than 1000 elements")), qPrintable(error));
    // The same 2000 ids pass under the default limits, so the refusal above came from the cap of
    // 1000.
    QVERIFY(del.parse(QByteArray("{\"cmd\":\"\",\"ids\":") + ids + "}", &error));
    QCOMPARE(del.getIDList().size(), size_t(2000));

    // Input over the byte cap is refused before it is parsed.
    ParlexParseLimits tiny;
    // The text below is 30 bytes long.
    tiny.maxInputBytes = 16;
    QVERIFY(!del.parse(QByteArray("{\"cmd\":\"\",\"ids\":[1,2,3,4,5,6]}"), &error, tiny));
    QVERIFY2(error.contains(QStringLiteral("larger than")), qPrintable(error));

    // Deep nesting: refused by the JSON reader or by our depth limit, never a crash.
    const QByteArray deep = QByteArray(200000, '[') + QByteArray(200000, ']');
    QVERIFY(!del.parse(deep, &error));
    QVERIFY(!ParlexFactory::decode(
            QByteArray("{\"class\":\"ParlexDelDeviceRequestMessage\",\"body\":") + deep + "}",
            &error));
    ParlexParseLimits shallow;
    // The valid answer nests five levels down to a channel: message, privilege record, channels
    // map, list, channel.
    shallow.maxDepth = 3;
    ParlexGetUserChannelResponseMessage resp;
    QVERIFY(!resp.parse(parlexValidChannelResponse(), &error, shallow));
    QVERIFY2(error.contains(QStringLiteral("nesting deeper")), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestParlexMalformed)
#include "tst_parlex_malformed.moc"

// The wire form as the streaming writer and reader handle it: answers that carry only some
// fields, keys in any order, text and number edge cases, and malformed text.

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexAll.h"

#include <QtTest>

#include <cmath>

namespace {

ParlexGetUserChannelResponseMessage sampleAnswer()
{
    ParlexGetUserChannelResponseMessage resp;
    resp.page_number = 2;
    resp.page_count = 3;
    resp.page_size = 1;
    resp.total_count = 3;
    ParlexDevice dev;
    dev.set_id(7);
    dev.set_device_uid("DEV7");
    dev.set_device_name("Gate");
    resp.deviceChannelPrivilege().AddDevice(dev);
    return resp;
}

// The body of an envelope with its keys rewritten in another order.
QByteArray reordered(const QByteArray &envelope, const QString &order)
{
    const QJsonObject env = QJsonDocument::fromJson(envelope).object();
    const QJsonObject body = env.value(QStringLiteral("body")).toObject();
    QStringList keys = body.keys(); // name order
    if (order == QLatin1String("reversed"))
        std::reverse(keys.begin(), keys.end());
    QByteArray text = "{";
    for (const QString &k : keys) {
        if (text.size() > 1)
            text += ',';
        text += '"' + k.toUtf8() + "\":" +
                QJsonDocument(QJsonArray {body.value(k)}).toJson(QJsonDocument::Compact).mid(1);
        text.chop(1); // the closing bracket of the one-element array
    }
    text += '}';
    return ParlexFactory::envelopeText(env.value(QStringLiteral("class")).toString().toUtf8(),
                                       text);
}

} // namespace

class TestParlexStream : public QObject
{
    Q_OBJECT
private slots:
    void partialAnswers();
    void keyOrder_data();
    void keyOrder();
    void textAndNumbers();
    void malformedText_data();
    void wellFormedTextReadsBack();
    void malformedText();
    void largeAnswersKeepTheirText();
};

void TestParlexStream::partialAnswers()
{
    QString error;
    // An answer with some top-level fields only: the others keep the caller's values.
    ParlexGetUserChannelResponseMessage target = sampleAnswer();
    QVERIFY2(ParlexFactory::decodeInto(
                     R"({"class":"ParlexGetUserChannelResponseMessage","body":{"page_count":9}})",
                     target, &error),
             qPrintable(error));
    QCOMPARE(target.page_count, 9);
    QCOMPARE(target.page_number, 2);
    QCOMPARE(target.getDeviceChannelPrivilege().GetDevice().size(), size_t(1));

    // Nested records still need every field; a failure leaves the target as it was.
    const ParlexGetUserChannelResponseMessage before = target;
    QVERIFY(!ParlexFactory::decodeInto(
            R"({"class":"X","body":{"page_count":1,"device_channel_privilege":{"devices":[{"id":1}]}}})",
            target, &error));
    QVERIFY2(error.contains(QStringLiteral("missing field")), qPrintable(error));
    QVERIFY(target == before);
    QVERIFY(!ParlexFactory::decodeInto(R"({"class":"X","body":{"page_count":"1"}})", target,
                                       &error));
    QVERIFY2(error.contains(QStringLiteral("page_count: integer expected")), qPrintable(error));
    QVERIFY(target == before);

    // No body at all: nothing to read, nothing changed.
    QVERIFY(ParlexFactory::decodeInto(R"({"class":"X"})", target, &error));
    QVERIFY(target == before);

    // A new message from a partial answer has defaults where the answer is silent; the strict
    // decode refuses the same text.
    const QByteArray partial = R"({"class":"ParlexDelDeviceResponseMessage","body":{"code":5}})";
    std::unique_ptr<ParlexMessage> msg = ParlexFactory::decodePartial(partial, &error);
    QVERIFY2(msg, qPrintable(error));
    QCOMPARE(static_cast<ParlexResponseMessage *>(msg.get())->getCode(), 5);
    QVERIFY(msg->getCmd().empty());
    QVERIFY(!ParlexFactory::decode(partial, &error));
    QVERIFY2(error.contains(QStringLiteral("cmd: missing field")), qPrintable(error));
}

void TestParlexStream::keyOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("as written") << QString();
    QTest::newRow("name order (the server's)") << QStringLiteral("sorted");
    QTest::newRow("reversed") << QStringLiteral("reversed");
}

void TestParlexStream::keyOrder()
{
    QFETCH(QString, order);
    const ParlexGetUserChannelResponseMessage resp = sampleAnswer();
    const QByteArray wire = ParlexFactory::encode(resp);
    const QByteArray text = order.isEmpty() ? wire : reordered(wire, order);
    QString error;
    std::unique_ptr<ParlexMessage> back = ParlexFactory::decode(text, &error);
    QVERIFY2(back, qPrintable(error));
    QVERIFY(back->equals(resp));
}

void TestParlexStream::textAndNumbers()
{
    QString error;
    // Bytes that are not UTF-8 go out replaced, so the peer can read them; NUL, escapes and
    // characters beyond the BMP go through unchanged.
    ParlexDevice dev;
    dev.set_device_name(std::string("bad \xff\xfe end"));
    dev.set_device_uid(std::string("nul\0inside", 10));
    dev.set_device_model("\xe6\x91\x84\xe5\x83\x8f \xf0\x9f\x93\xb7 \"q\" \\ \n");
    const QByteArray text = QJsonDocument(dev.toJson()).toJson(QJsonDocument::Compact);
    ParlexDevice back;
    QVERIFY2(back.parse(text, &error), qPrintable(error));
    QCOMPARE(QString::fromStdString(back.get_device_name()),
             QString::fromStdString(dev.get_device_name()));
    QCOMPARE(back.get_device_uid(), dev.get_device_uid());
    QCOMPARE(back.get_device_model(), dev.get_device_model());

    // 64-bit values beyond 2^53 travel as decimal text, smaller ones as numbers.
    ST_MSGDiskReport disk;
    disk.free_size = (1ll << 53) + 1;
    disk.total_size = -(1ll << 40);
    const QJsonObject diskJson = disk.toJson();
    QCOMPARE(diskJson.value(QStringLiteral("free_size")).toString(),
             QStringLiteral("9007199254740993"));
    QVERIFY(diskJson.value(QStringLiteral("total_size")).isDouble());
    ST_MSGDiskReport diskBack;
    QVERIFY2(diskBack.parse(QJsonDocument(diskJson).toJson(), &error), qPrintable(error));
    QCOMPARE(diskBack.free_size, disk.free_size);
    QCOMPARE(diskBack.total_size, disk.total_size);

    // NaN is written as null and read back as NaN; an integral double stays exact.
    ParlexCompareResultSnapFaceInfo face;
    face.set_temperature(std::nan(""));
    face.set_similarity(0.1f);
    QVERIFY(face.toJson().value(QStringLiteral("temperature")).isNull());
    ParlexCompareResultSnapFaceInfo faceBack;
    QVERIFY2(faceBack.parse(QJsonDocument(face.toJson()).toJson(), &error), qPrintable(error));
    QVERIFY(std::isnan(faceBack.get_temperature()));
    QCOMPARE(faceBack.get_similarity(), 0.1f);
}

void TestParlexStream::malformedText_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("errorPart");
    const QByteArray ok = R"({"cmd":"","ids":[1,2]})";
    QTest::newRow("invalid UTF-8")
            << QByteArray("{\"cmd\":\"\xc3\x28\",\"ids\":[]}") << "malformed JSON";
    // Every way a byte sequence can fail to be UTF-8, also after long ASCII runs.
    const QList<QPair<const char *, QByteArray>> badText {
            {"stray continuation byte", "\x80"},
            {"overlong two-byte form", "\xc0\xaf"},
            {"overlong three-byte form", "\xe0\x80\xaf"},
            {"overlong four-byte form", "\xf0\x8f\xbf\xbf"},
            {"surrogate", "\xed\xa0\x80"},
            {"above U+10FFFF", "\xf4\x90\x80\x80"},
            {"no such lead byte", "\xff"},
            {"sequence cut by the quote", "\xe4\xb8"},
            {"bad byte after a long ASCII run", QByteArray(37, 'a') + "\xfe"},
    };
    for (const auto &bad : badText)
        QTest::newRow(bad.first) << QByteArray("{\"cmd\":\"" + bad.second + "\",\"ids\":[]}")
                                 << "malformed JSON";
    QTest::newRow("trailing text") << ok + "x"
                                   << "malformed JSON";
    QTest::newRow("two documents") << ok + ok << "malformed JSON";
    QTest::newRow("deep in an unknown key") << QByteArray(R"({"cmd":"","ids":[],"extra":)") +
                    QByteArray(1100, '[') + QByteArray(1100, ']') + "}"
                                            << "nested too deeply";
    QTest::newRow("number beyond double")
            << QByteArray(R"({"cmd":"","ids":[1e400]})") << "malformed JSON";
    QTest::newRow("id beyond int")
            << QByteArray(R"({"cmd":"","ids":[2147483648]})") << "ids[0]: integer out of range";
    QTest::newRow("id with fraction")
            << QByteArray(R"({"cmd":"","ids":[1.5]})") << "ids[0]: integer expected";
}

void TestParlexStream::wellFormedTextReadsBack()
{
    // Two-, three- and four-byte characters at every position around the reader's eight-byte
    // steps over ASCII.
    for (const QString &word : {QStringLiteral("caf\u00e9"), QStringLiteral("\u4e2d\u6587"),
                                QString::fromUtf8("\xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf")}) {
        for (int lead = 0; lead < 10; ++lead) {
            ParlexUser user;
            const std::string note = QString(QString(lead, QLatin1Char('a')) + word).toStdString();
            user.set_user_note(note);
            ParlexUser back;
            QString error;
            QVERIFY2(
                    back.parse(QJsonDocument(user.toJson()).toJson(QJsonDocument::Compact), &error),
                    qPrintable(error));
            QCOMPARE(back.get_user_note(), note);
        }
    }
}

void TestParlexStream::malformedText()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, errorPart);
    ParlexDelDeviceRequestMessage del;
    del.addID(42);
    const ParlexDelDeviceRequestMessage before = del;
    QString error;
    QVERIFY(!del.parse(json, &error));
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    QVERIFY(del == before);
    // The envelope reader says the same.
    QVERIFY(!ParlexFactory::decode(
            ParlexFactory::envelopeText("ParlexDelDeviceRequestMessage", json), &error));
}

// Large answers are written into arrays reused once nobody holds them: an answer still held
// keeps its text while later ones are written, and every answer reads back as written.
void TestParlexStream::largeAnswersKeepTheirText()
{
    auto answer = [](int devices, const std::string &prefix) {
        ParlexGetUserChannelResponseMessage resp;
        resp.page_number = 1;
        for (int d = 1; d <= devices; ++d) {
            ParlexDevice dev;
            dev.set_id(d);
            dev.set_device_name(prefix + std::to_string(d));
            resp.deviceChannelPrivilege().AddDevice(dev);
        }
        return resp;
    };
    const ParlexGetUserChannelResponseMessage a = answer(6000, "first ");
    const ParlexGetUserChannelResponseMessage b = answer(6000, "second ");
    const ParlexGetUserChannelResponseMessage c = answer(9000, "third ");
    QByteArray held[4];
    QByteArray copies[4];
    const ParlexGetUserChannelResponseMessage *sent[4] = {&a, &b, &c, &a};
    for (int i = 0; i < 4; ++i) {
        held[i] = ParlexFactory::encode(*sent[i]);
        copies[i] = QByteArray(held[i].constData(), held[i].size()); // a deep copy
        QVERIFY2(held[i].size() > (1 << 20), "the answers are large enough to be kept");
        if (i == 2)
            held[1] = QByteArray(); // let the second go: its array is written again next
    }
    for (int i : {0, 2, 3}) {
        QCOMPARE(held[i], copies[i]);
        QString error;
        std::unique_ptr<ParlexMessage> back = ParlexFactory::decode(held[i], &error);
        QVERIFY2(back, qPrintable(error));
        QVERIFY(back->equals(*sent[i]));
    }
}

QTEST_GUILESS_MAIN(TestParlexStream)
#include "tst_parlex_stream.moc"

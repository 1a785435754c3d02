// What a reply body is made of: the compact JSON text platformd writes for it (the same bytes
// and values as a JSON document's compact form, also when lists come from texts written
// beforehand, and never stale once a handler edits the body) and the records the generic
// handler returns (stored fields over their class's defaults).

#include "platform/server/core/JsonText.h"
#include "platform/server/core/RequestRouter.h"
#include "platform/server/handlers/GenericHandler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Works without a running server: it calls the JSON writer, the reply object and the record
// merging directly. Each slot ending in _data fills a table, and the slot of the same name runs
// once per row. For JSON text the yardstick is Qt's own compact output, computed at run time, so
// the expected bytes are not written by hand. Once compactText has tied JsonText::compact to that
// yardstick, the later tests use it as their reference for prepared texts.
QJsonObject parsed(const char *text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &error);
    // Malformed text, or text whose top level is not an object, ends the program at once;
    // otherwise a typing error in a table would quietly become an empty object.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        qFatal("bad JSON in the test table: %s", text);
    return doc.object();
}

// Builds a string from single UTF-16 units, which allows halves of surrogate pairs that ordinary
// string literals cannot express.
QString utf16(std::initializer_list<char16_t> units)
{
    QString s;
    for (char16_t u : units)
        s.append(QChar(u));
    return s;
}

/// The texts of the object's array fields named, each written from its elements' own texts as
/// the generic handler writes them from the texts it keeps per record.
QHash<QString, QByteArray> listTexts(const QJsonObject &object, const QStringList &fields)
{
    QHash<QString, QByteArray> texts;
    for (const QString &field : fields) {
        QByteArray text("[");
        // A field that is missing or is not an array gives an empty list here, and so the text
        // "[]".
        const QJsonArray list = object.value(field).toArray();
        for (int i = 0; i < list.size(); ++i) {
            if (i > 0)
                text.append(',');
            // The elements have to be objects; toObject() turns any other value into an empty
            // object, which would be written as {}.
            text.append(JsonText::compact(list.at(i).toObject()));
        }
        texts.insert(field, text.append(']'));
    }
    return texts;
}

// All 32 characters below U+0020, followed by quote, backslash, slash and DEL, so that characters
// that need escaping stand beside others that may not.
QString everyControlCharacter()
{
    QString s;
    for (char16_t c = 0; c < 0x20; ++c)
        s.append(QChar(c));
    return s + QStringLiteral("\"\\/\x7f");
}

} // namespace

class TestReplyBody : public QObject
{
    Q_OBJECT

private slots:
    void compactText_data()
    {
        QTest::addColumn<QJsonObject>("object");
        const qint64 big = std::numeric_limits<qint64>::max();
        const qint64 low = std::numeric_limits<qint64>::min();
        QTest::newRow("empty") << QJsonObject();
        // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a writer that
        // went through double would put out ...992. The largest and smallest 64-bit values test
        // the ends of the range.
        QTest::newRow("integers") << QJsonObject {{"zero", 0},
                                                  {"minus", -1},
                                                  {"int max", 2147483647},
                                                  {"above 2^53", qint64(9007199254740993LL)},
                                                  {"qint64 max", big},
                                                  {"qint64 min", low},
                                                  {"whole double", 1e15},
                                                  {"negative zero", -0.0}};
        QTest::newRow("doubles") << QJsonObject {{"tenth", 0.1},     {"huge", 1e300},
                                                 {"tiny", 2.5e-7},   {"denormal", 5e-324},
                                                 {"third", 1.0 / 3}, {"negative", -123.456}};
        // JSON has no notation for these values; Qt writes null, and the writer has to do the
        // same.
        QTest::newRow("non-finite")
                << QJsonObject {{"nan", std::nan("")}, {"inf", HUGE_VAL}, {"-inf", -HUGE_VAL}};
        // Parsed numbers may be kept differently from those set in code: 12345678901234567890, for
        // instance, is above the 64-bit signed maximum and can only be held as a double.
        QTest::newRow("numbers as parsed")
                << parsed(R"({"a":2.0,"b":1e15,"c":-0.0,"d":12345678901234567890,)"
                          R"("e":1.7976931348623157e308,"f":-9007199254740993,"g":0.5,)"
                          R"("h":1e19,"i":-1.5e19,"j":3e19,"k":9007199254740992,"l":-1e-300})");
        QTest::newRow("literals") << QJsonObject {{"t", true}, {"f", false}, {"n", QJsonValue()}};
        QTest::newRow("64-bit id as text")
                << QJsonObject {{"id", QStringLiteral("9223372036854775807")}};
        QTest::newRow("escapes") << QJsonObject {{"s", everyControlCharacter()}};
        // The second field holds two complete surrogate pairs with a letter between them; the last
        // pair is U+10FFFF, the highest code point.
        QTest::newRow("non-ASCII")
                << QJsonObject {{"s", QStringLiteral("é中€ \u2028\u2029 \uffff")},
                                {"pair", utf16({0xd83d, 0xde00, 'x', 0xdbff, 0xdfff})}};
        // A half without its partner has no valid UTF-8 form. In the last row the first high half
        // stands alone, while the second one forms a proper pair with the unit after it.
        QTest::newRow("lone surrogates")
                << QJsonObject {{"high at end", utf16({'a', 0xd800})},
                                {"high then text", utf16({0xdbff, 'b'})},
                                {"low alone", utf16({0xdc00})},
                                {"low then high", utf16({0xdfff, 0xd800, 'c'})},
                                {"two highs", utf16({0xd800, 0xd801, 0xdc01})}};
        // Keys need the same escaping as values, and an empty key is allowed.
        QTest::newRow("keys") << QJsonObject {{QString(), 1},
                                              {QStringLiteral("quo\"te\n"), 2},
                                              {QStringLiteral("clé"), 3},
                                              {utf16({0xd800}), 4}};
        QTest::newRow("nested") << parsed(
                R"({"list":[{"id":1,"name":"a","sub":[]},{"id":2,"name":"b","sub":[[],{},[1,2.5,"x"]]}],)"
                R"("empty":{},"obj":{"inner":{"deeper":[true,false,null]}}})");
    }

    void compactText()
    {
        QFETCH(QJsonObject, object);
        const QByteArray text = JsonText::compact(object);
        const QByteArray reference = QJsonDocument(object).toJson(QJsonDocument::Compact);
        // The same bytes as before: a peer sees no change at all.
        QCOMPARE(text, reference);
        QJsonParseError error;
        const QJsonDocument back = QJsonDocument::fromJson(text, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Parses both texts and compares the values as well, which shows that the output can be
        // read back without loss.
        QCOMPARE(QJsonValue(back.object()),
                 QJsonValue(QJsonDocument::fromJson(reference).object()));
        // Always valid UTF-8: decoding and encoding again gives the same bytes.
        QCOMPARE(QString::fromUtf8(text).toUtf8(), text);
    }

    void fieldsWrittenFromTheirTexts_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("one list among other fields")
                << parsed("{\"a\":1,\"list\":[{\"id\":1,\"name\":\"x\\\"y\"},"
                          "{\"id\":2,\"name\":\"\\u00e9\"}],\"z\":\"last\"}")
                << QStringList {QStringLiteral("list")};
        QTest::newRow("empty list")
                << parsed(R"({"list":[],"page_count":0})") << QStringList {QStringLiteral("list")};
        // Object keys come out sorted, so these two fields stand at the very start and end, where
        // a misplaced comma is most likely to show.
        QTest::newRow("two lists, the first and the last key")
                << parsed(R"({"alpha":[{"k":[1,2]}],"mid":null,"zeta":[{"a":{"b":1.5}},{}]})")
                << QStringList {QStringLiteral("alpha"), QStringLiteral("zeta")};
        // Without prepared texts, the two-argument form must behave exactly like the plain one.
        QTest::newRow("no field named") << parsed(R"({"list":[{"id":1}]})") << QStringList();
    }

    void fieldsWrittenFromTheirTexts()
    {
        QFETCH(QJsonObject, object);
        QFETCH(QStringList, fields);
        // Texts put together from the elements must not be distinguishable from the object written
        // in one go, whatever the position of the field.
        QCOMPARE(JsonText::compact(object, listTexts(object, fields)), JsonText::compact(object));
    }

    void preparedTextGoesOutOnlyForTheBodyItWasMadeFrom()
    {
        const QJsonObject body =
                parsed(R"({"list":[{"id":1,"name":"a"},{"id":2,"name":"b"}],"total_count":2})");
        const QStringList fields {QStringLiteral("list")};
        // Makes a new reply with freshly prepared text for each case, so that an edit in one case
        // does not reach the next.
        auto prepared = [&] {
            ServerReply reply;
            reply.className = QStringLiteral("SomeResponse");
            reply.body = body;
            reply.prepareText(listTexts(body, fields));
            return reply;
        };
        // Unchanged (also when copied, as replies are when handlers pass them on).
        ServerReply reply = prepared();
        const ServerReply copy = reply;
        QCOMPARE(copy.json(), JsonText::compact(body));
        QCOMPARE(reply.json(), JsonText::compact(body));

        // A later handler edits the body: its edits go out, not the text made before.
        reply.body.insert(QStringLiteral("total_count"), 7);
        // The body was changed directly, with no call to tell the reply about it, so json() has to
        // find out by itself that the prepared text no longer fits.
        QCOMPARE(reply.json(), JsonText::compact(reply.body));
        QVERIFY(reply.json().contains("\"total_count\":7"));

        reply = prepared();
        // This edit lies inside the list whose text was prepared. Qt's JSON values are copies, so
        // the changed object has to be put back into the list, and the list back into the body.
        QJsonArray list = reply.body.value(QStringLiteral("list")).toArray();
        QJsonObject first = list.at(0).toObject();
        first.insert(QStringLiteral("state"), 1);
        list.replace(0, first);
        reply.body.insert(QStringLiteral("list"), list);
        QCOMPARE(reply.json(), JsonText::compact(reply.body));
        QVERIFY(reply.json().contains("\"state\":1"));

        // An edit that puts back what was there leaves the same text.
        reply = prepared();
        // The value 2 is replaced by the same 2, so the result has to match the original body
        // whichever way json() gets there.
        reply.body.insert(QStringLiteral("total_count"), 2);
        QCOMPARE(reply.json(), JsonText::compact(body));

        // Text written for a body too large to build comes first.
        reply = prepared();
        // A set bodyText wins over both the body and its prepared text: the reply still holds the
        // list, but only {"big":true} goes out.
        reply.bodyText = QByteArrayLiteral("{\"big\":true}");
        QCOMPARE(reply.json(), reply.bodyText);
    }

    // The append functions add to the buffer and neither clear it nor write separators; brackets
    // and commas are up to the caller.
    void appendsToWhatIsThere()
    {
        QByteArray out("[");
        JsonText::appendString(out, QStringLiteral("a\"b"));
        out.append(',');
        JsonText::appendInteger(out, -42);
        out.append(',');
        JsonText::appendString(out, QString(1000, QChar(0x1)));
        out.append(']');
        const QJsonArray back = QJsonDocument::fromJson(out).array();
        QCOMPARE(back.size(), 3);
        QCOMPARE(back.at(0).toString(), QStringLiteral("a\"b"));
        QCOMPARE(back.at(1).toInt(), -42);
        QCOMPARE(back.at(2).toString(), QString(1000, QChar(0x1)));
    }

    void merge_data()
    {
        QTest::addColumn<QJsonObject>("defaults");
        QTest::addColumn<QJsonObject>("values");
        QTest::addColumn<QJsonObject>("expected");
        const QJsonObject defaults = parsed(R"({"id":0,"name":"","list":[],"on":false,"z":-1})");
        // With no defaults there is nothing to filter by, so the values pass through whole,
        // unknown keys included.
        QTest::newRow("no defaults: values as they are")
                << QJsonObject() << parsed(R"({"x":1,"y":"a"})") << parsed(R"({"x":1,"y":"a"})");
        QTest::newRow("no values: the defaults") << defaults << QJsonObject() << defaults;
        // The unknown key "a" sorts before the first default key and "zz" after the last, so
        // leftovers at both ends have to be dropped.
        QTest::newRow("values over defaults, unknown keys dropped")
                << defaults << parsed(R"({"a":5,"id":7,"name":"n","zz":1,"on":true})")
                << parsed(R"({"id":7,"name":"n","list":[],"on":true,"z":-1})");
        QTest::newRow("every key set")
                << defaults << parsed(R"({"id":1,"name":"x","list":[1],"on":true,"z":3})")
                << parsed(R"({"id":1,"name":"x","list":[1],"on":true,"z":3})");
        // A stored value is not converted to the type of its default: a string replaces the number
        // 0, an object replaces a list, and null counts as a value and replaces -1.
        QTest::newRow("types of the stored values kept")
                << defaults << parsed(R"({"id":"9223372036854775807","list":{"a":1},"z":null})")
                << parsed(R"({"id":"9223372036854775807","name":"","list":{"a":1},"on":false,"z":null})");
    }

    void merge()
    {
        QFETCH(QJsonObject, defaults);
        QFETCH(QJsonObject, values);
        QFETCH(QJsonObject, expected);
        const QJsonObject merged = GenericHandler::merge(defaults, values);
        QCOMPARE(merged, expected);
        // Compares the written text too, since key order and the form of numbers show there and
        // not necessarily in a comparison of values.
        QCOMPARE(JsonText::compact(merged), QJsonDocument(expected).toJson(QJsonDocument::Compact));
    }

    void mergeSent_data()
    {
        QTest::addColumn<QJsonObject>("stored");
        QTest::addColumn<QJsonObject>("sent");
        QTest::addColumn<QJsonObject>("expected");
        // The defaults are taken from the class itself, so the rows stay right when a field is
        // added to it.
        const QJsonObject group = GenericHandler::defaultJson(QStringLiteral("ParlexGroup"));
        QJsonObject stored = group;
        stored.insert(QStringLiteral("id"), 4);
        stored.insert(QStringLiteral("group_name"), QStringLiteral("North"));
        stored.insert(QStringLiteral("note"), QStringLiteral("kept"));
        // Differs from the stored record only in the name; the note, which is not sent, has to
        // survive.
        QJsonObject renamed = stored;
        renamed.insert(QStringLiteral("group_name"), QStringLiteral("South"));
        QJsonObject fresh = group;
        fresh.insert(QStringLiteral("group_code"), QStringLiteral("001"));
        QTest::newRow("a field set over the stored record")
                << stored << parsed(R"({"id":4,"group_name":"South"})") << renamed;
        // A sent field that equals its default counts as not set: an empty name leaves "North" in
        // place. Through this merge a field can therefore not be put back to its default.
        QTest::newRow("fields at their default leave the stored ones") << stored << group << stored;
        // Neither the stored "old" nor the sent "extra" belongs to the class, so neither may
        // appear in the result.
        QTest::newRow("keys the class lacks dropped, stored or sent")
                << QJsonObject {{"id", 4}, {"group_name", "North"}, {"note", "kept"}, {"old", 1}}
                << parsed(R"({"group_name":"South","extra":true})") << renamed;
        // For a new record the class defaults take the place of the stored one, and "bogus" is
        // dropped as before.
        QTest::newRow("nothing stored: the defaults and what was sent")
                << QJsonObject() << parsed(R"({"group_code":"001","bogus":2})") << fresh;
    }

    void mergeSent()
    {
        QFETCH(QJsonObject, stored);
        QFETCH(QJsonObject, sent);
        QFETCH(QJsonObject, expected);
        // All the rows build on this default record; if the class were unknown, the cause shows
        // here and not as a puzzling difference below.
        QVERIFY(!GenericHandler::defaultJson(QStringLiteral("ParlexGroup")).isEmpty());
        QCOMPARE(GenericHandler::mergeSent(QStringLiteral("ParlexGroup"), stored, sent), expected);
    }
};

QTEST_GUILESS_MAIN(TestReplyBody)
#include "tst_replybody.moc"

// Every registered class: fill every field with a non-default value through the JSON
// form, then check toJson/parse, copying, equality and IsType.

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexAll.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Builds a JSON sample for every registered class from the field list that the factory reports,
// parses it into an object and checks what comes back. sampleObject walks the fields of a class
// and sampleValue turns a type string into a value, each calling the other for nested records.
// Objects are handled as void pointers through the functions in ParlexClassInfo, and AnyObject
// owns one such pointer so that an early return from a failed check still frees it. everyClass
// runs once per class, while registryIsComplete looks at the registry itself.
struct AnyObject
{
    const ParlexClassInfo *info = nullptr;
    void *p = nullptr;
    // Takes ownership of q when one is given, otherwise creates a new object of the class.
    explicit AnyObject(const ParlexClassInfo *i, void *q = nullptr)
        : info(i)
        , p(q ? q : i->create())
    {
    }
    // Copies the object itself, since two holders of one pointer would destroy it twice.
    AnyObject(const AnyObject &o)
        : info(o.info)
        , p(o.info->copy(o.p))
    {
    }
    AnyObject &operator=(const AnyObject &) = delete;
    // A void pointer carries no type, so destruction has to go through the class info.
    ~AnyObject() { info->destroy(p); }
};

// Declared ahead because it and sampleObject call each other.
QJsonValue sampleValue(const QString &type, int seed, int depth);

QJsonObject sampleObject(const std::string &className, int seed, int depth)
{
    QJsonObject o;
    // The seed grows with each field, so two int fields get different numbers and a mix-up between
    // them shows. Depth grows only here, once per record; containers pass it on unchanged.
    for (const ParlexFieldInfo &f : ParlexFactory::allFields(className))
        o.insert(QString::fromLatin1(f.name),
                 sampleValue(QString::fromLatin1(f.type), seed++, depth + 1));
    return o;
}

// Splits template arguments at commas outside angle brackets: "int,pair<int,string>" gives "int"
// and "pair<int,string>". Spaces are kept, and an empty text gives one empty entry.
QStringList typeArgs(const QString &inner)
{
    QStringList out;
    int depth = 0;
    QString cur;
    for (QChar c : inner) {
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

QJsonValue sampleValue(const QString &type, int seed, int depth)
{
    if (type == QLatin1String("bool"))
        return true;
    if (type == QLatin1String("int"))
        return 1000 + seed;
    // Above the int maximum of 2147483647 and below the uint maximum of 4294967295, so a signed
    // conversion on the way would show.
    if (type == QLatin1String("uint"))
        return 3000000000.0 + seed;
    if (type == QLatin1String("int64"))
        return QString::number((1ll << 60) + seed); // beyond 2^53: travels as text
    // Stays within 65000 to 65499, which fits 16 bits unsigned but not signed.
    if (type == QLatin1String("uint16"))
        return 65000 + seed % 500;
    // Stays within 200 to 249, which fits a byte but not a signed one.
    if (type == QLatin1String("uint8"))
        return 200 + seed % 50;
    // Halves, like the quarters used for double, are exact in binary, so the written value can
    // equal the sample without rounding.
    if (type == QLatin1String("float"))
        return 1.5 + seed;
    if (type == QLatin1String("double"))
        return 2.25 + seed;
    if (type == QLatin1String("string"))
        return QStringLiteral("t\u00e9xt-%1").arg(seed);
    // The length is given because the data starts with a NUL; base64 carries such bytes as plain
    // text.
    if (type == QLatin1String("bytes"))
        return QString::fromLatin1(QByteArray("\x00\xff\x01raw", 6).toBase64());
    const int lt = type.indexOf(QLatin1Char('<'));
    if (lt > 0) {
        const QString head = type.left(lt);
        // For "vector<int>" lt is 6, so the call takes 11 - 6 - 2 = 3 characters from position 7,
        // which is "int".
        const QStringList args = typeArgs(type.mid(lt + 1, type.size() - lt - 2));
        // Two elements from different seeds make a lost or swapped element visible.
        if (head == QLatin1String("vector"))
            return QJsonArray {sampleValue(args[0], seed, depth),
                               sampleValue(args[0], seed + 1, depth)};
        if (head == QLatin1String("pair"))
            return QJsonArray {sampleValue(args[0], seed, depth),
                               sampleValue(args[1], seed + 1, depth)};
        // The second argument is the fixed length, so the sample has exactly that many elements.
        if (head == QLatin1String("array")) {
            QJsonArray a;
            for (int i = 0; i < args[1].toInt(); ++i)
                a.append(sampleValue(args[0], seed + i, depth));
            return a;
        }
        if (head == QLatin1String("map")) {
            QJsonObject o;
            // JSON object keys are text, so a numeric key is written in decimal digits.
            const QString key = args[0] == QLatin1String("string")
                    ? QStringLiteral("key%1").arg(seed)
                    : QString::number(seed);
            o.insert(key, sampleValue(args[1], seed + 1, depth));
            return o;
        }
    }
    // Ends the recursion for record types that contain themselves.
    if (depth > 12)
        return QJsonObject();
    return sampleObject(type.toStdString(), seed, depth);
}

} // namespace

class TestParlexRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void everyClass_data();
    void everyClass();
    void registryIsComplete();
};

void TestParlexRoundTrip::everyClass_data()
{
    QTest::addColumn<QString>("name");
    // Each row bears the class name, so a failure points at the class.
    for (const ParlexClassInfo *info : ParlexFactory::classes())
        QTest::newRow(info->name.c_str()) << QString::fromStdString(info->name);
}

void TestParlexRoundTrip::everyClass()
{
    QFETCH(QString, name);
    const std::string cls = name.toStdString();
    const ParlexClassInfo *info = ParlexFactory::classInfo(cls);
    QVERIFY(info);

    const QJsonObject sample = sampleObject(cls, 1, 0);
    AnyObject filled(info);
    QString error;
    QVERIFY2(info->parse(filled.p, sample, &error), qPrintable(error));

    // Every field was set to something other than its default.
    const AnyObject fresh(info);
    const QJsonObject defaults = info->toJson(fresh.p);
    const QJsonObject written = info->toJson(filled.p);
    // Whole-object equality also catches keys that toJson writes beyond the sample.
    QCOMPARE(written, sample);
    // A sample value equal to the default would hide a field that parse skips, so each one must
    // differ.
    for (const ParlexFieldInfo &f : ParlexFactory::allFields(cls)) {
        const QString key = QString::fromLatin1(f.name);
        QVERIFY2(written.value(key) != defaults.value(key), f.name);
    }
    // A class without fields has nothing that could differ from a fresh object.
    if (!sample.isEmpty())
        QVERIFY(!info->equal(filled.p, fresh.p));

    // toJson then parse gives an equal object, through the text form too.
    AnyObject again(info);
    QVERIFY2(info->parse(
                     again.p,
                     QJsonObject(QJsonDocument::fromJson(QJsonDocument(written).toJson()).object()),
                     &error),
             qPrintable(error));
    QVERIFY(info->equal(again.p, filled.p));

    // A copy is equal.
    const AnyObject copy(filled);
    QVERIFY(info->equal(copy.p, filled.p));

    // IsType holds for its own name only.
    QCOMPARE(info->className(filled.p), cls);
    QVERIFY(info->isType(filled.p, cls));
    // A longer name and the empty one rule out a comparison by prefix.
    QVERIFY(!info->isType(filled.p, cls + "X"));
    QVERIFY(!info->isType(filled.p, std::string()));
    // isType means the exact class: an object does not count as its base.
    if (!info->base.empty())
        QVERIFY(!info->isType(filled.p, info->base));

    if (info->isMessage()) {
        std::unique_ptr<ParlexMessage> created = ParlexFactory::create(cls);
        QVERIFY(created);
        QCOMPARE(created->getClassName(), cls);
        // The cast from a void pointer checks nothing, so it depends on the isMessage test above.
        const auto *msg = static_cast<const ParlexMessage *>(filled.p);
        std::unique_ptr<ParlexMessage> decoded =
                ParlexFactory::decode(ParlexFactory::encode(*msg), &error);
        QVERIFY2(decoded, qPrintable(error));
        QVERIFY(decoded->equals(*msg));
        QVERIFY(msg->clone()->equals(*msg));
        // created still holds defaults, so equality here would mean that equals ignores the
        // fields.
        QVERIFY(!created->equals(*msg));
        // The log form names the class.
        QVERIFY(QString::fromStdString(msg->toString()).startsWith(name + QLatin1Char(' ')));
    }
}

void TestParlexRoundTrip::registryIsComplete()
{
    QVERIFY(!ParlexFactory::create("NoSuchMessage"));
    QVERIFY(!ParlexFactory::create(""));
    QVERIFY(!ParlexFactory::create("ParlexDevice")); // a record, not a message
    // The record is known to the registry, so create refused it above for its kind and not for its
    // name.
    QVERIFY(ParlexFactory::classInfo("ParlexDevice"));
    // Every base named by a class is registered.
    for (const ParlexClassInfo *info : ParlexFactory::classes()) {
        if (!info->base.empty())
            QVERIFY2(ParlexFactory::isRegistered(info->base), info->name.c_str());
    }
    // Every class of the catalog list shipped with the tests is registered.
    QFile list(QStringLiteral(KT_TEST_DATA_DIR "/catalog-classes.txt"));
    // The comparison runs only when the list can be opened.
    if (list.open(QIODevice::ReadOnly)) {
        QStringList missing;
        const QList<QByteArray> lines = list.readAll().split('\n');
        for (const QByteArray &line : lines) {
            const QByteArray n = line.trimmed();
            if (n.isEmpty() || n.startsWith('#'))
                continue;
            // Missing names are collected first, so one failure reports them all.
            if (!ParlexFactory::isRegistered(n.toStdString()))
                missing << QString::fromLatin1(n);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }
}

QTEST_GUILESS_MAIN(TestParlexRoundTrip)
#include "tst_parlex_roundtrip.moc"

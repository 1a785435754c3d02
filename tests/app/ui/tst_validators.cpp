/*
 * Runs the input validators over tables: a function ending in _data fills the rows and the one it
 * is named after runs once for each row. The validators come in three shapes. Those that check a
 * format or a range answer true for good input and report through an error string, which they
 * empty on success; the detectors answer true for a fault; the plain tests answer yes or no
 * without an error text. Error texts are compared in full, so a changed key or number format fails
 * here.
 */
#include <QtTest>

#include "app/ui/InputValidator.h"

#include <functional>

// With no language installed every TK_ key translates to itself, so the error texts
// below are the keys.
class TstAppuiValidators : public QObject
{
    Q_OBJECT
private slots:
    void patternChecks_data();
    void patternChecks();
    void ranges_data();
    void ranges();
    void detectors_data();
    void detectors();
    void plainTests_data();
    void plainTests();
};

using AppuiCheck = std::function<bool(const QString &, QString &)>;

// Lets a table row name its validator by a short string. A name that is not in the map gives an
// empty function, and calling that throws, so a new validator has to be added here before a row
// can use it.
static AppuiCheck appuiCheckByName(const QString &name)
{
    static const QMap<QString, AppuiCheck> checks = {{"ip", checkIpAddress},
                                                     {"normal", checkNormalString},
                                                     {"phone", checkPhone},
                                                     {"port", checkPort},
                                                     {"temp", checkTemperature},
                                                     {"name", checkDeviceName},
                                                     {"password", checkDevicePassword}};
    return checks.value(name);
}

void TstAppuiValidators::patternChecks_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("text");
    // What the error string holds before the call. Rows with "old" here show that a success also
    // wipes the message of an earlier failure.
    QTest::addColumn<QString>("previousError");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");

    QTest::newRow("ip ok") << "ip"
                           << "192.168.1.10"
                           << "" << true << "";
    // A leading zero within a part is accepted; the text is not required to be in its shortest
    // form.
    QTest::newRow("ip leading zero") << "ip"
                                     << "01.0.0.1"
                                     << "" << true << "";
    // One above the highest value a part can have, so counting digits would not be enough.
    QTest::newRow("ip 256") << "ip"
                            << "10.0.0.256"
                            << "" << false << "TK_InvalidIpAddress";
    QTest::newRow("ip three parts") << "ip"
                                    << "10.0.1"
                                    << "" << false << "TK_InvalidIpAddress";
    QTest::newRow("ip stale error cleared") << "ip"
                                            << "1.2.3.4"
                                            << "old" << true << "";
    QTest::newRow("normal ok") << "normal"
                               << "abc_09"
                               << "" << true << "";
    // Letters, digits and the underscore pass as a normal string, a blank does not. Device names
    // are more lenient, see "Gate 1" below.
    QTest::newRow("normal blank") << "normal"
                                  << "a b"
                                  << "" << false << "TK_InvalidNormalStringFormat";
    // A plus and a dash are accepted in a phone number, letters are not.
    QTest::newRow("phone ok") << "phone"
                              << "+86-123"
                              << "" << true << "";
    QTest::newRow("phone letters") << "phone"
                                   << "12a"
                                   << "" << false << "TK_InvalidPhoneFormat";
    // The limits 1 and 65535 are themselves valid.
    QTest::newRow("port 1") << "port"
                            << "1"
                            << "" << true << "";
    QTest::newRow("port 65535") << "port"
                                << "65535"
                                << "" << true << "";
    // Just past the limit and still five digits long, so the value has to be judged and not only
    // the length.
    QTest::newRow("port 65536") << "port"
                                << "65536"
                                << "" << false << "TK_InvalidPort";
    QTest::newRow("port 99999") << "port"
                                << "99999"
                                << "" << false << "TK_InvalidPort";
    QTest::newRow("port 0") << "port"
                            << "0"
                            << "" << false << "TK_InvalidPort";
    // As a number this would be 80 and in range. It is refused for the way it is written.
    QTest::newRow("port leading zero") << "port"
                                       << "080"
                                       << "" << false << "TK_InvalidPort";
    // Empty input is an error for a port, not a field left open.
    QTest::newRow("port empty") << "port"
                                << ""
                                << "" << false << "TK_InvalidPort";
    QTest::newRow("temp 36.5") << "temp"
                               << "36.5"
                               << "" << true << "";
    // Passes because only the form is checked: up to three digits, with the decimal part optional.
    // Whether 365 is a sensible temperature is not this validator's question; limits on a value
    // are the business of checkDoubleRange.
    QTest::newRow("temp 365") << "temp"
                              << "365"
                              << "" << true << "";
    QTest::newRow("temp comma") << "temp"
                                << "36,5"
                                << "" << false << "TK_InvalidTempFormat";
    // Guards the decimal point in the pattern: an unescaped dot would match any character and let
    // 36x5 through.
    QTest::newRow("temp letter separator") << "temp"
                                           << "36x5"
                                           << "" << false << "TK_InvalidTempFormat";
    // The fourth digit before the point is what makes this fail.
    QTest::newRow("temp four digits") << "temp"
                                      << "1234.5"
                                      << "" << false << "TK_InvalidTempFormat";
    QTest::newRow("name with blank") << "name"
                                     << "Gate 1"
                                     << "" << true << "";
    QTest::newRow("name with slash") << "name"
                                     << "Gate/1"
                                     << "" << false << "TK_DeviceNameFormatError";
    // The doubled backslash is C++ escaping; the validator sees a single one. The same goes for
    // the quote in the next row.
    QTest::newRow("name with backslash") << "name"
                                         << "Gate\\1"
                                         << "" << false << "TK_DeviceNameFormatError";
    QTest::newRow("name with quote") << "name"
                                     << "Gate\"1"
                                     << "" << false << "TK_DeviceNameFormatError";
    // An empty name gets the same message as a forbidden character, not one of its own.
    QTest::newRow("name empty") << "name"
                                << ""
                                << "" << false << "TK_DeviceNameFormatError";
    QTest::newRow("name stale error cleared") << "name"
                                              << "Gate 1"
                                              << "old" << true << "";
    // The accepted signs in one string, with the blank and both square brackets among them. The
    // rows that follow with a sign each hold one or two that are refused.
    QTest::newRow("password signs") << "password"
                                    << "Ab1.?:{}`~!@#$^*-_+ ][()"
                                    << "" << true << "";
    QTest::newRow("password stale error cleared") << "password"
                                                  << "abc"
                                                  << "old" << true << "";
    QTest::newRow("password comma") << "password"
                                    << "ab,c"
                                    << "" << false << "TK_DevicePasswordFormaError";
    QTest::newRow("password slash") << "password"
                                    << "ab/c"
                                    << "" << false << "TK_DevicePasswordFormaError";
    QTest::newRow("password semicolon") << "password"
                                        << "ab;c"
                                        << "" << false << "TK_DevicePasswordFormaError";
    // Holds both angle brackets, so the row fails as long as at least one of them is refused.
    QTest::newRow("password angle") << "password"
                                    << "a<b>"
                                    << "" << false << "TK_DevicePasswordFormaError";
    QTest::newRow("password equals") << "password"
                                     << "a=b"
                                     << "" << false << "TK_DevicePasswordFormaError";
    QTest::newRow("password backslash") << "password"
                                        << "a\\b"
                                        << "" << false << "TK_DevicePasswordFormaError";
}

void TstAppuiValidators::patternChecks()
{
    QFETCH(QString, check);
    QFETCH(QString, text);
    QFETCH(QString, previousError);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    // The validator writes into this copy, so the row's earlier error goes in and the final one
    // comes out.
    QString got = previousError;
    QCOMPARE(appuiCheckByName(check)(text, got), ok);
    // Checked on success as well, where the expected text is empty.
    QCOMPARE(got, error);
}

void TstAppuiValidators::ranges_data()
{
    // Selects the function in ranges(). The limits are doubles for all three kinds and are
    // narrowed there to what the function takes.
    QTest::addColumn<int>("kind"); // 0 int, 1 double, 2 length
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    // The upper limit itself is inside.
    QTest::newRow("int inside") << 0 << 1.0 << 100.0 << "100" << true << "";
    // The limits follow the key after a blank, as "1-100" for whole numbers; the double check
    // writes them with one decimal, "35.0-42.0".
    QTest::newRow("int below") << 0 << 1.0 << 100.0 << "0" << false << "TK_NumberRand 1-100";
    QTest::newRow("double outside")
            << 1 << 35.0 << 42.0 << "42.5" << false << "TK_NumberRand 35.0-42.0";
    QTest::newRow("double inside") << 1 << 35.0 << 42.0 << "36.6" << true << "";
    // Whether empty text is allowed follows from the minimum: 0 permits it, and with 1 it gets its
    // own message instead of the one for text that is too short.
    QTest::newRow("empty with min 0") << 2 << 0.0 << 5.0 << "" << true << "";
    QTest::newRow("empty with min 1") << 2 << 1.0 << 5.0 << "" << false << "TK_StrCanNotEmpty";
    // The limit that was missed is joined straight onto the key, here the minimum 3; the next row
    // does the same with the maximum.
    QTest::newRow("too short") << 2 << 3.0 << 5.0 << "ab" << false << "TK_StrCanNotLessThen3";
    QTest::newRow("too long") << 2 << 1.0 << 3.0 << "abcd" << false << "TK_StrCanNotMoreThen3";
    // Two characters but six bytes in UTF-8: with a maximum of 2 this passes only if characters
    // are counted.
    QTest::newRow("cjk counts characters")
            << 2 << 1.0 << 2.0 << QString::fromUtf8("中文") << true << "";
}

void TstAppuiValidators::ranges()
{
    QFETCH(int, kind);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QString, value);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    // Not empty on purpose: the rows that succeed expect an empty error, so each of the three
    // functions has to clear it.
    QString got = QStringLiteral("stale");
    bool result = false;
    // The number checks are given numbers, so the text is converted here; the length check takes
    // the text itself.
    if (kind == 0)
        result = checkNumberRange(int(min), int(max), value.toInt(), got);
    else if (kind == 1)
        result = checkDoubleRange(float(min), float(max), value.toFloat(), got);
    else
        result = checkStringLength(value, got, int(min), int(max));
    QCOMPARE(result, ok);
    QCOMPARE(got, error);
}

void TstAppuiValidators::detectors_data()
{
    // The detectors answer true when they find the fault: a caller refuses on true.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("leadingSpace");
    QTest::newRow("plain role name") << "Operators2" << false << false;
    QTest::newRow("plain remark") << "night crew" << false << false;
    // Underscore, blank and backslash are not special to this detector, although device names and
    // passwords refuse the backslash.
    QTest::newRow("underscore blank backslash") << "a_b c\\d" << false << false;
    // Only a blank at the start is a fault; one at the end passes.
    QTest::newRow("trailing blank") << "abc " << false << false;
    QTest::newRow("leading blank") << " abc" << false << true;
    QTest::newRow("exclamation") << "Ops!" << true << false;
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one: unsplit, \x8c and b would be read as a single escape.
    QTest::newRow("full-width comma") << QString::fromUtf8("a\xef\xbc\x8c"
                                                           "b")
                                      << true << false;
    QTest::newRow("grave") << "a`" << true << false;
    QTest::newRow("apostrophe") << "a'" << true << false;
    QTest::newRow("quote") << "a\"" << true << false;
    QTest::newRow("ideographic stop") << QString::fromUtf8("a\xe3\x80\x82") << true << false;
    QTest::newRow("middle dot") << QString::fromUtf8("a\xc2\xb7") << true << false;
    QTest::newRow("dot") << "a.b" << true << false;
    // Both faults at once: each detector finds its own, whatever the other one finds.
    QTest::newRow("both") << " a!" << true << true;
}

void TstAppuiValidators::detectors()
{
    QFETCH(QString, text);
    QFETCH(bool, special);
    QFETCH(bool, leadingSpace);
    QString error = QStringLiteral("kept");
    QCOMPARE(checkSpaceInHead(text, error), leadingSpace);
    // With no leading blank this detector leaves the error as it was, unlike the checks above,
    // which empty it.
    QCOMPARE(error, leadingSpace ? QStringLiteral("TK_SpaceInHead") : QStringLiteral("kept"));
    QCOMPARE(checkSpecialChar(text, error), special);
    // This one does empty the error when it finds nothing. For " abc" the TK_SpaceInHead written
    // just before is therefore gone, so a caller that shares one string has to read it between the
    // two calls.
    QCOMPARE(error, special ? QStringLiteral("TK_WithSpecialChar") : QString());
}

void TstAppuiValidators::plainTests_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ip");
    QTest::addColumn<bool>("normal");
    QTest::addColumn<bool>("port");
    QTest::newRow("ip") << "10.1.2.3" << true << false << false;
    QTest::newRow("word") << "abc" << false << true << false;
    // Digits alone also make a normal string, so two of the tests say yes.
    QTest::newRow("port") << "8080" << false << true << true;
    // Out of range as a port, yet still a normal string.
    QTest::newRow("too big port") << "70000" << false << true << false;
    // Empty text is refused by all three.
    QTest::newRow("empty") << "" << false << false << false;
}

void TstAppuiValidators::plainTests()
{
    QFETCH(QString, text);
    QFETCH(bool, ip);
    QFETCH(bool, normal);
    QFETCH(bool, port);
    QCOMPARE(isValidIpAddress(text), ip);
    QCOMPARE(isNormalString(text), normal);
    QCOMPARE(isValidPort(text), port);
}

// The test class is declared in a .cpp file, so the moc code for it has to be included here, after
// the class is complete.
QTEST_MAIN(TstAppuiValidators)
#include "tst_validators.moc"

// The names of stored files: every spelling of one file comes to one relative name, case kept
// as the file system keeps it, and a name holding a character that could pass for another one
// names nothing.

#include "platform/server/store/StoredNameIndex.h"

#include <QtTest>

// Two separate questions are tested: keyOf turns a spelling into the stored name, while
// isUnambiguous only says whether a name may be used and changes nothing.
class TestStoredNames : public QObject
{
    Q_OBJECT

private slots:
    void spellingsComeToOneName_data();
    void spellingsComeToOneName();
    void lookAlikesNameNothing_data();
    void lookAlikesNameNothing();
};

void TestStoredNames::spellingsComeToOneName_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<QString>("key");
    // A name already in its final form has to come back unchanged, so applying keyOf to its own
    // result is harmless.
    QTest::newRow("as stored") << "register/a/b.png"
                               << "register/a/b.png";
    QTest::newRow("a leading slash") << "/register/a/b.png"
                                     << "register/a/b.png";
    QTest::newRow("a second slash") << "register//a/b.png"
                                    << "register/a/b.png";
    // The single dot is dropped and "x/.." cancels out: ./register/a/x/../b.png becomes
    // register/a/b.png.
    QTest::newRow("dots") << "./register/a/x/../b.png"
                          << "register/a/b.png";
    QTest::newRow("backslashes") << "register\\a\\b.png"
                                 << "register/a/b.png";
    // Another file on a file system that tells case apart.
    QTest::newRow("capitals stay") << "REGISTER/a/B.png"
                                   << "REGISTER/a/B.png";
}

void TestStoredNames::spellingsComeToOneName()
{
    QFETCH(QString, spelling);
    QFETCH(QString, key);
    QCOMPARE(StoredNameIndex::keyOf(spelling), key);
}

// "unambiguous" is the expected answer. The escapes keep the characters tellable apart here, where
// many would look the same if written out.
void TestStoredNames::lookAlikesNameNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unambiguous");
    QTest::newRow("plain") << QStringLiteral("register/defaultPackage/1798582165699.png") << true;
    // U+212A looks like a capital K and also lowercases to a plain k, so the name could be taken
    // for "Key.png".
    QTest::newRow("a Kelvin sign for K") << QStringLiteral("register/\u212Aey.png") << false;
    QTest::newRow("a fullwidth A") << QStringLiteral("map/\uFF21.png") << false;
    QTest::newRow("a fullwidth digit") << QStringLiteral("map/\uFF11.png") << false;
    QTest::newRow("a long s for s") << QStringLiteral("register/\u017Fecret.png") << false;
    // U+2024 could pass for the dot before the extension.
    QTest::newRow("a one dot leader for a dot") << QStringLiteral("register/a\u2024png") << false;
    // U+FF0F could pass for a path separator, making this single component read as a file "a.png"
    // in "register".
    QTest::newRow("a fullwidth solidus") << QStringLiteral("register\uFF0Fa.png") << false;
    // An e followed by U+0301 is drawn like the single U+00E9 of the composed row below. Only the
    // composed form is accepted, so the two cannot name different files that look alike.
    QTest::newRow("a decomposed accent") << QStringLiteral("map/cafe\u0301.png") << false;
    QTest::newRow("a control character") << QStringLiteral("map/a\u0007.png") << false;
    QTest::newRow("a composed accent") << QStringLiteral("map/caf\u00E9.png") << true;
    // Case folding turns this letter into "ss", but it is a letter in its own right and must stay
    // usable.
    QTest::newRow("sharp s") << QStringLiteral("map/stra\u00DFe.png") << true;
    // Fullwidth brackets have plain counterparts too, yet they are accepted. Refusing whatever
    // compatibility normalization changes would therefore be too strict and fail this row.
    QTest::newRow("Chinese, fullwidth brackets")
            << QStringLiteral("map/\u5730\u56FE\uFF081\uFF09.png") << true;
}

void TestStoredNames::lookAlikesNameNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, unambiguous);
    QCOMPARE(StoredNameIndex::isUnambiguous(name), unambiguous);
}

QTEST_GUILESS_MAIN(TestStoredNames)
#include "tst_storednames.moc"

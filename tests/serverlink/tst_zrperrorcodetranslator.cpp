// Result codes to operator texts (no language loaded: the key stands for its text).

#include "serverlink/ZRPErrorCodeTranslator.h"

#include <QtTest>

// Data-driven check of the code table: Qt Test runs translate() once for each row that
// translate_data() adds, and everyKeyHasBothTexts() then holds the same table against the language
// files.
class TestZrpErrorCodeTranslator : public QObject
{
    Q_OBJECT
private slots:
    void translate_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("success is no table code") << 0 << "TK_SystemError(0)";
        QTest::newRow("only positive code") << 4 << "TK_SOCKET_CLOSE(4)";
        QTest::newRow("wrong password") << -7002 << "TK_WrongPwd(-7002)";
        QTest::newRow("user exists") << -3001 << "TK_UsetNameExsit(-3001)";
        // -5021, -5022 and -5023 share one key, yet the middle one comes without its number. The
        // suffix belongs to the code, not to the key, so codes with the same key need rows of
        // their own.
        QTest::newRow("no record, with code") << -5021 << "TK_NoRecordData(-5021)";
        QTest::newRow("no record, text only") << -5022 << "TK_NoRecordData";
        QTest::newRow("no record 23") << -5023 << "TK_NoRecordData(-5023)";
        QTest::newRow("broken, text only") << -7021 << "TK_ConnectionBroken";
        QTest::newRow("broken, with code") << -4011 << "TK_ConnectionBroken(-4011)";
        QTest::newRow("request failed") << -7018 << "TK_RequestDataFailed";
        QTest::newRow("seek failed") << -5003 << "TK_SeekFailed";
        QTest::newRow("no device") << -10151 << "TK_DeviceNull";
        // A code between known ones must fall back to the general text with its number, not borrow
        // a neighbour's text.
        QTest::newRow("hole in a range") << -10107 << "TK_SystemError(-10107)";
        QTest::newRow("hole in login range") << -7012 << "TK_SystemError(-7012)";
        QTest::newRow("weak password") << -7010 << "TK_WeakPassword(-7010)";
        QTest::newRow("no data") << -7011 << "TK_NoData(-7011)";
        QTest::newRow("player") << -10121 << "TK_AVPLAYER_SUPPORT_OPENGL_Low(-10121)";
        QTest::newRow("face analysis") << -8250 << "TK_Searching(-8250)";
        QTest::newRow("far outside") << 123456 << "TK_SystemError(123456)";
    }

    void translate()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(ZRPErrorCodeTranslator::instance()->translate(code), text);
    }

    void everyKeyHasBothTexts()
    {
        // Every key the table can give has an English and a Chinese text.
        for (const char *lang : {"en_us", "zh_cn"}) {
            // KT_SOURCE_DIR is joined to the path at compile time, so it must be defined as a
            // string literal. The files are read from the source tree.
            QFile f(QStringLiteral(KT_SOURCE_DIR "/resources/serverlink/tr/%1.xml")
                            .arg(QLatin1String(lang)));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString xml = QString::fromUtf8(f.readAll());
            for (int code = -10200; code <= 10; ++code) {
                const QString key = QLatin1String(ZRPErrorCodeTranslator::keyOf(code));
                // The closing quote is part of the search, so a longer key that merely starts with
                // this one does not count as a match.
                QVERIFY2(xml.contains(QStringLiteral("Key=\"%1\"").arg(key)), qPrintable(key));
            }
        }
    }
};

QTEST_MAIN(TestZrpErrorCodeTranslator)
#include "tst_zrperrorcodetranslator.moc"

// All translation tables of a language are merged into one, so a key written in two areas
// must read the same in both; otherwise whichever table loads last decides what every page
// shows.

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <QtTest>

class TestTranslationKeys : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the base name of the table files to scan, so en_us reads the en_us.xml files
    // and the two languages are never compared with each other.
    void keyReadsTheSameInEveryArea_data();
    void keyReadsTheSameInEveryArea();
};

void TestTranslationKeys::keyReadsTheSameInEveryArea_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en_us");
    QTest::newRow("Chinese") << QStringLiteral("zh_cn");
}

void TestTranslationKeys::keyReadsTheSameInEveryArea()
{
    QFETCH(QString, language);
    // The first table that names a key sets the text the later ones are held to. With Open in A,
    // Open in B and Start in C, the one clash reported names A and C.
    QMap<QString, QPair<QString, QString>> seen; // key -> (text, file)
    QStringList clashes;
    int tables = 0;
    QDirIterator it(QStringLiteral(KT_SOURCE_DIR "/resources"), {language + QStringLiteral(".xml")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.fileName().contains(QLatin1String("/tr/")))
            continue;
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        ++tables;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("Item"))
                continue;
            const QString key = xml.attributes().value(QLatin1String("Key")).toString();
            const QString text = xml.attributes().value(QLatin1String("Value")).toString();
            const auto known = seen.constFind(key);
            if (known == seen.cend())
                seen.insert(key, {text, file.fileName()});
            else if (known->first != text)
                clashes << QStringLiteral("%1: \"%2\" (%3) against \"%4\" (%5)")
                                   .arg(key, known->first, known->second, text, file.fileName());
        }
        // atEnd() is also true after a parse error, so without this check a broken table would
        // pass with the rest of its keys unread.
        QVERIFY2(!xml.hasError(),
                 qPrintable(file.fileName() + QLatin1Char(' ') + xml.errorString()));
    }
    // A scan that finds no files finds no clashes either; asking for at least 11 tables keeps a
    // wrong folder from passing.
    QVERIFY(tables > 10);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslationKeys)
#include "tst_translationkeys.moc"

// The open-pages file and the settings-file base it shares with the other XML files.
#include "widgets/settings/ReadWriteLastSaveXML.h"

#include "app/core/AppConfigHooks.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

LastSaveInfo state(const QString &id, const QVector<QPair<int, int>> &pairs = {},
                   const QString &mode = QStringLiteral("4"))
{
    LastSaveInfo info;
    info.UUID = id;
    info.LayoutId = QStringLiteral("-1");
    info.LayoutMode = mode;
    info.LayoutInfo = pairs;
    return info;
}

QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void writeAll(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

QStringList ids(const QVector<LastSaveInfo> &states)
{
    QStringList out;
    for (const LastSaveInfo &s : states)
        out << s.UUID;
    return out;
}

QStringList rootChildren(const QString &path)
{
    QDomDocument document;
    document.setContent(readAll(path));
    QStringList out;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        out << e.tagName();
    return out;
}

const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace

class TestLastSaveXML : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_strPath;

    ReadWriteLastSaveXML openFile()
    {
        ReadWriteLastSaveXML file(QStringLiteral("LastSaveConfig"));
        file.setFilePath(m_strPath);
        file.createXML();
        return file;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString dataPath = m_dir.path();
        AppConfigHooks::setAppDataPathProvider([dataPath] { return dataPath; });
    }

    void init()
    {
        m_strPath = m_dir.filePath(QStringLiteral("LastSaveConfig.xml"));
        QFile::remove(m_strPath);
    }

    void blankPathChoosesTheDataFolder()
    {
        ReadWriteLastSaveXML file(QStringLiteral("LastSaveConfig"));
        file.setFilePath(QStringLiteral("   "));
        QCOMPARE(file.filePath(), m_dir.filePath(QStringLiteral("LastSaveConfig.xml")));

        ReadWriteLastSaveXML unnamed {QString()};
        unnamed.setFilePath(m_strPath);
        QVERIFY(unnamed.filePath().isEmpty());

        // With no path yet, createXML only picks the default path and writes nothing.
        ReadWriteLastSaveXML fresh(QStringLiteral("LastSaveConfig"));
        fresh.createXML();
        QCOMPARE(fresh.filePath(), m_strPath);
        QVERIFY(!QFile::exists(m_strPath));
    }

    void createWritesTheFrameOnceAndKeepsAnExistingFile()
    {
        ReadWriteLastSaveXML file = openFile();
        const QString text = readAll(m_strPath);
        QVERIFY(text.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
        QVERIFY(text.contains(QLatin1String("<LastSaveConfig version=\"1.0\"/>")));

        const QString custom = QString::fromLatin1(kHead) +
                QStringLiteral("<LastSaveConfig version=\"1.0\"><Map/></LastSaveConfig>\n");
        writeAll(m_strPath, custom);
        file.createXML();
        QCOMPARE(readAll(m_strPath), custom);
    }

    void roundTripBySection()
    {
        ReadWriteLastSaveXML file = openFile();
        file.addDataNode({state(QStringLiteral("-2"), {{7, 0}}),
                          state(QStringLiteral("5"), {{11, 0}, {12, 3}}, QStringLiteral("2")),
                          state(QStringLiteral("-1"))});
        QVector<LastSaveInfo> states;
        file.readXML(states);
        // Preview, AiPreview, Map whatever the order of saving.
        QCOMPARE(ids(states), (QStringList {"5", "-1", "-2"}));
        QCOMPARE(states[0].LayoutMode, QStringLiteral("2"));
        QCOMPARE(states[0].LayoutId, QStringLiteral("-1"));
        QCOMPARE(states[0].LayoutInfo, (QVector<QPair<int, int>> {{11, 0}, {12, 3}}));
        QCOMPARE(states[2].LayoutInfo, (QVector<QPair<int, int>> {{7, 0}}));
        QCOMPARE(rootChildren(m_strPath), (QStringList {"Preview", "AiPreview", "Map"}));
        QVERIFY(readAll(m_strPath).contains(QLatin1String("\n        <UUID")));

        // Deleting the only state of Map removes the section; the next add appends it again.
        file.deleteXML({QStringLiteral("-2")});
        QCOMPARE(rootChildren(m_strPath), (QStringList {"Preview", "AiPreview"}));
        file.addDataNode({});
        QCOMPARE(rootChildren(m_strPath), (QStringList {"Preview", "AiPreview", "Map"}));
    }

    // A page id is kept once: saving it again replaces it, deleting it removes every copy.
    void repeatedIds_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("afterAdd");
        QTest::addColumn<QStringList>("afterDelete");
        QTest::newRow("fresh file") << QString() << QStringList {"5", "6"} << QStringList {"6"};
        QTest::newRow("two old copies of the id")
                << QStringLiteral("<Preview><UUID id=\"5\" LayoutMode=\"1\"/><UUID id=\"6\"/>"
                                  "<UUID id=\"5\" LayoutMode=\"1\"/></Preview>")
                << QStringList {"5", "6"} << QStringList {"6"};
        QTest::newRow("old copy in another section")
                << QStringLiteral("<Map><UUID id=\"5\" LayoutMode=\"1\"/></Map>")
                << QStringList {"5", "6"} << QStringList {"6"};
    }

    void repeatedIds()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, afterAdd);
        QFETCH(QStringList, afterDelete);
        writeAll(m_strPath,
                 QString::fromLatin1(kHead) +
                         QStringLiteral("<LastSaveConfig version=\"1.0\">%1</LastSaveConfig>\n")
                                 .arg(body));
        ReadWriteLastSaveXML file = openFile();
        file.addDataNode({state(QStringLiteral("5"), {{1, 0}}, QStringLiteral("9"))});
        file.addDataNode({state(QStringLiteral("6"))});
        QVector<LastSaveInfo> states;
        file.readXML(states);
        QCOMPARE(ids(states), afterAdd);
        for (const LastSaveInfo &s : qAsConst(states))
            if (s.UUID == QLatin1String("5"))
                QCOMPARE(s.LayoutMode, QStringLiteral("9"));

        // Two saved copies of one id are both gone after one delete.
        writeAll(m_strPath,
                 readAll(m_strPath).replace(QLatin1String("</Preview>"),
                                            QLatin1String("<UUID id=\"5\"/></Preview>")));
        file.deleteXML({QStringLiteral("5")});
        file.readXML(states);
        QCOMPARE(ids(states), afterDelete);
    }

    // Malformed files: nothing is read (the caller's vector stays), nothing is lost, and a bad
    // element costs only itself.
    void malformed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("read");
        const QString head = QString::fromLatin1(kHead);
        QTest::newRow("version 2.0") << head +
                        "<LastSaveConfig version=\"2.0\"><Preview><UUID id=\"5\"/></Preview>"
                        "</LastSaveConfig>"
                                     << QStringList {"keep"};
        QTest::newRow("no version attribute")
                << head + "<LastSaveConfig><Preview><UUID id=\"5\"/></Preview></LastSaveConfig>"
                << QStringList {"5"};
        QTest::newRow("other root")
                << head + "<FishEyeConfig version=\"1.0\"/>" << QStringList {"keep"};
        QTest::newRow("broken body")
                << head + "<LastSaveConfig version=\"1.0\"><Preview><UUID id=\"5\">"
                << QStringList {"keep"};
        QTest::newRow("blank id between two good ones") << head +
                        "<LastSaveConfig version=\"1.0\"><Preview><UUID id=\"5\"/>"
                        "<UUID id=\" \"/><UUID id=\"6\"/></Preview><Map><UUID id=\"-2\"/>"
                        "</Map></LastSaveConfig>" << QStringList {"5", "6", "-2"};
        QTest::newRow("window without winId and other children") << head +
                        "<LastSaveConfig version=\"1.0\"><Preview><UUID id=\"5\">"
                        "<LayoutInfo channelId=\"3\"/><Other/></UUID></Preview>"
                        "</LastSaveConfig>" << QStringList {"5"};
    }

    void malformed()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, read);
        writeAll(m_strPath, text);
        ReadWriteLastSaveXML file = openFile();
        QVector<LastSaveInfo> states {state(QStringLiteral("keep"))};
        file.readXML(states);
        QCOMPARE(ids(states), read);
        if (QTest::currentDataTag() == QLatin1String("window without winId and other children"))
            QCOMPARE(states[0].LayoutInfo, (QVector<QPair<int, int>> {{3, 0}}));
        if (QTest::currentDataTag() == QLatin1String("broken body")) {
            // Writers stop before they write: the broken file stays for the operator to see.
            file.addDataNode({state(QStringLiteral("7"))});
            file.deleteXML({QStringLiteral("5")});
            QCOMPARE(readAll(m_strPath), text);
        }
    }

    void missingFileLeavesTheVector()
    {
        ReadWriteLastSaveXML file(QStringLiteral("LastSaveConfig"));
        file.setFilePath(m_strPath);
        QVector<LastSaveInfo> states {state(QStringLiteral("keep"))};
        file.readXML(states);
        QCOMPARE(ids(states), QStringList {"keep"});
        file.addDataNode({state(QStringLiteral("5"))});
        QVERIFY(!QFile::exists(m_strPath));
    }
};

QTEST_APPLESS_MAIN(TestLastSaveXML)
#include "tst_lastsavexml.moc"

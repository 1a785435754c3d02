// The fisheye settings file: one element per channel, read back exactly, malformed files left
// alone.
#include "media/fisheye/FisheyeConfigStore.h"
#include "media/fisheye/ReadWriteFishEyeConfigXML.h"

#include "app/core/AppConfigHooks.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Builds a record whose 24 numbers follow from base, so two records with different bases differ in
// pan and tilt. With base 10 and i = 3 they are pan 13.25, tilt -13 and zoom 1.375. Such fractions
// are exact in binary, which lets the tests compare floats for equality after the trip through
// text.
FishEyeControlParam record(int channel, int mount, int show, float base)
{
    FishEyeControlParam p;
    p.set_channel_id(channel);
    p.set_mount_type(mount);
    p.set_show_mode(show);
    std::array<float, 8> pan {}, tilt {}, zoom {};
    for (int i = 0; i < 8; ++i) {
        pan[i] = base + i + 0.25f;
        tilt[i] = -base - i;
        zoom[i] = 1.0f + i / 8.0f;
    }
    p.set_pan(pan);
    p.set_tilt(tilt);
    p.set_zoom(zoom);
    return p;
}

QString readAll(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as an empty string, so a content check on it fails instead
    // of crashing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeAll(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Text that does not parse leaves no elements to find, so the count is 0.
int countOf(const QString &path, const QString &tag)
{
    QDomDocument document;
    document.setContent(readAll(path));
    return document.elementsByTagName(tag).size();
}

const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace

// The tests share one temporary folder and one path in it. Each starts without a file, because
// init() runs before every test function and every data row.
class TestFishEyeConfigXML : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_strPath;

    // createXML() writes a file only when there is none, so a test that wants its own text must
    // write it to m_strPath before calling this.
    ReadWriteFishEyeConfigXML openFile()
    {
        ReadWriteFishEyeConfigXML file(QStringLiteral("FishEyeConfig"));
        file.setFilePath(m_strPath);
        file.createXML();
        return file;
    }

private slots:
    void initTestCase()
    {
        const QString dataPath = m_dir.path();
        // The folder becomes the application data path, which blankPathAndFrame() needs to find
        // the default file at m_strPath.
        AppConfigHooks::setAppDataPathProvider([dataPath] { return dataPath; });
    }

    void init()
    {
        m_strPath = m_dir.filePath(QStringLiteral("FishEyeConfig.xml"));
        QFile::remove(m_strPath);
    }

    void blankPathAndFrame()
    {
        ReadWriteFishEyeConfigXML file(QStringLiteral("FishEyeConfig"));
        // A path of spaces counts as blank and falls back to FishEyeConfig.xml in the application
        // data folder.
        file.setFilePath(QStringLiteral("  "));
        QCOMPARE(file.filePath(), m_strPath);
        file.createXML();
        QVERIFY(readAll(m_strPath).contains(QLatin1String("<FishEyeConfig version=\"1.0\"/>")));
    }

    // Saving a channel twice keeps one element with the second values; other channels and
    // the order of first saving stay.
    void roundTrip()
    {
        ReadWriteFishEyeConfigXML file = openFile();
        file.addXMLNode(record(7, 0, 4, 10.0f));
        file.addXMLNode(record(9, 2, 3, 20.0f));
        // Channel 7 again: the count below must be 2, not 3.
        file.addXMLNode(record(7, 1, 6, 30.5f));
        QCOMPARE(countOf(m_strPath, QStringLiteral("ControlParam")), 2);
        FishEyeControlParam seven;
        file.readXML(7, seven);
        QCOMPARE(seven, record(7, 1, 6, 30.5f));
        FishEyeControlParam nine;
        file.readXML(9, nine);
        QCOMPARE(nine, record(9, 2, 3, 20.0f));
        // Channel 7 still stands before 9, so its element was changed in place and not removed and
        // appended. The mount and show values in the file are 1, 6, 2 and 3, so these two strings
        // can match only channel elements.
        QVERIFY(readAll(m_strPath).indexOf(QLatin1String("value=\"7\"")) <
                readAll(m_strPath).indexOf(QLatin1String("value=\"9\"")));

        // A channel the file does not hold leaves the record as it was.
        FishEyeControlParam untouched = record(5, 2, 2, 1.0f);
        file.readXML(5, untouched);
        QCOMPARE(untouched, record(5, 2, 2, 1.0f));

        // createXML leaves an existing file alone.
        const QString before = readAll(m_strPath);
        file.createXML();
        QCOMPARE(readAll(m_strPath), before);
    }

    // "read" says whether readXML() fills the record, "writable" whether addXMLNode() may change
    // the file. The two are separate: a version 2.0 file is not read but can still be written,
    // while a missing version hinders neither.
    void malformed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("writable");
        const QString head = QString::fromLatin1(kHead);
        // Pan and zoom are left out and tilt has only its first value, to show what missing parts
        // read as.
        const QString body =
                QStringLiteral("<ControlParam><ChannelID value=\"7\"><MountType value=\"2\"/>"
                               "<ShowMode value=\"3\"/><TiltDegree value1=\"1.5\"/></ChannelID>"
                               "</ControlParam>");
        QTest::newRow("version 2.0")
                << head + "<FishEyeConfig version=\"2.0\">" + body + "</FishEyeConfig>" << false
                << true;
        QTest::newRow("no version")
                << head + "<FishEyeConfig>" + body + "</FishEyeConfig>" << true << true;
        // The root element is not closed, so the text is not well-formed XML.
        QTest::newRow("broken body")
                << head + "<FishEyeConfig version=\"1.0\">" + body << false << false;
    }

    void malformed()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(bool, writable);
        writeAll(m_strPath, text);
        ReadWriteFishEyeConfigXML file = openFile();
        // These values differ from the ones in the file, so both an unwanted change and a field
        // that was not filled show up.
        FishEyeControlParam param = record(1, 9, 9, 9.0f);
        file.readXML(7, param);
        if (!read) {
            QCOMPARE(param, record(1, 9, 9, 9.0f));
        } else {
            // A missing child reads as zeros.
            QCOMPARE(param.get_channel_id(), 7);
            QCOMPARE(param.get_mount_type(), 2);
            QCOMPARE(param.get_show_mode(), 3);
            // Pan started at 9.25 and tilt[1] at -10, so the zeros come from the read itself and
            // are not left over.
            QCOMPARE(param.get_pan(), (std::array<float, 8> {}));
            QCOMPARE(param.get_tilt()[0], 1.5f);
            QCOMPARE(param.get_tilt()[1], 0.0f);
        }
        file.addXMLNode(record(7, 1, 1, 2.0f));
        if (!writable) {
            // A file that can't be parsed is kept as it was, not replaced by a new one with the
            // single record.
            QCOMPARE(readAll(m_strPath), text);
            return;
        }
        // The existing element is updated in place; its missing children are not added.
        QCOMPARE(countOf(m_strPath, QStringLiteral("ChannelID")), 1);
        QCOMPARE(countOf(m_strPath, QStringLiteral("PanDegree")), 0);
        QVERIFY(readAll(m_strPath).contains(QLatin1String("<MountType value=\"1\"/>")));
    }

    // The window factory's store keeps the player's correction block per channel.
    void storeKeepsThePlayerBlock()
    {
        FisheyeCtrlParam block;
        // The store files the block under this number: it is written with 12 here and found again
        // by read(12).
        block.reserved = 12;
        block.mountType = 2;
        block.showMode = 9;
        for (int i = 0; i < FisheyeCtrlParam::RectifyBytes; i += 4) {
            // One float per four bytes: i = 8 gives 2 * 1.5 = 3.0. memcpy puts it into the byte
            // buffer without relying on its alignment.
            const float value = i / 4 * 1.5f;
            std::memcpy(block.rectify + i, &value, sizeof(value));
        }
        FisheyeConfigStore store(m_strPath);
        QVERIFY(store.createXML());
        QVERIFY(store.write(block));
        FisheyeCtrlParam back;
        QVERIFY(!store.read(13, back));
        QCOMPARE(back.reserved, -1);
        QVERIFY(store.read(12, back));
        QCOMPARE(back.mountType, 2);
        QCOMPARE(back.showMode, 9);
        // Compared as bytes, so each float must come back bit for bit.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(back.rectify), sizeof(back.rectify)),
                 QByteArray(reinterpret_cast<const char *>(block.rectify), sizeof(block.rectify)));
        // 0 is refused as a channel, and write() reports that by returning false.
        block.reserved = 0;
        QVERIFY(!store.write(block));
    }
};

// No application object is created; nothing here needs widgets or an event loop.
QTEST_APPLESS_MAIN(TestFishEyeConfigXML)
#include "tst_fisheyeconfigxml.moc"

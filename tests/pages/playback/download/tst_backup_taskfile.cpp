// The download task file: what is written, what is read back, and that a broken or foreign
// file is neither read nor overwritten.
#include "pages/playback/download/ReadWriteBackupXML.h"

#include "app/core/AppConfigHooks.h"
#include "app/i18n/AppLanguageTr.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Gives a task as it looks before any progress: the id joins uid, start and end with underscores,
// so makeTask("A") has the id "A_2026-12-01 10:00:00_2026-12-01 10:10:00", and currTime equals the
// start time. The state and the remark are left at their defaults.
BackupTaskInfo makeTask(const QString &uid, const QString &start = "2026-12-01 10:00:00",
                        const QString &end = "2026-12-01 10:10:00")
{
    BackupTaskInfo t;
    t.id = uid + "_" + start + "_" + end;
    t.channelUid = uid;
    t.startTime = start;
    t.endTime = end;
    t.currTime = start;
    t.size = "0";
    t.dir = "/rec/" + uid;
    t.precent = "0%";
    t.channelName = "Name " + uid;
    t.streamId = "1";
    return t;
}

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened reads as empty bytes, so a missing file and an empty one look
    // alike here. Tests that care about the difference check QFile::exists first.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts raw bytes in place of whatever the file held. The QVERIFY returns from this helper only, so
// after a failed open the test is marked as failed but runs on. The data reaches the disk when f
// is destroyed at the end of the function.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}
} // namespace

// Each test works on the real file on disk: it fills it through the handle or with raw bytes, then
// reads it back through the handle or as text. They share one folder and one file name, so a test
// has to begin by removing or replacing the file.
class TestBackupTaskFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A handle on a fresh file "BackupConfig.xml" in the temporary folder.
    ReadWriteBackupXML freshFile()
    {
        // createXML leaves an existing file alone, so entries of an earlier test would survive
        // without this removal.
        QFile::remove(m_dir.filePath("BackupConfig.xml"));
        ReadWriteBackupXML xml(QStringLiteral("BackupConfig"));
        // Two calls are needed: the first only settles the path, the second writes the empty
        // document there.
        xml.createXML();
        xml.createXML();
        return xml;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The provider outlives this function, so the lambda captures its own copy of the path. It
        // has to be set before a handle works out where its file is.
        const QString path = m_dir.path();
        AppConfigHooks::setAppDataPathProvider([path] { return path; });
    }

    void firstCreateOnlyChoosesThePath()
    {
        QFile::remove(m_dir.filePath("BackupConfig.xml"));
        ReadWriteBackupXML xml(QStringLiteral("BackupConfig"));
        xml.createXML();
        QCOMPARE(xml.filePath(), m_dir.filePath("BackupConfig.xml"));
        QVERIFY(!QFile::exists(xml.filePath()));
        xml.createXML();
        QVERIFY(QFile::exists(xml.filePath()));
        const QByteArray text = readAll(xml.filePath());
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(text.contains("<BackupConfig version=\"1.0\"/>"));
        // An existing file is left alone.
        writeFile(xml.filePath(), "<BackupConfig/>");
        // The text written above lacks the version attribute that createXML would put in, so a
        // rewrite would show in the comparison.
        xml.createXML();
        QCOMPARE(readAll(xml.filePath()), QByteArray("<BackupConfig/>"));
        // A blank path selects the data folder.
        xml.setFilePath("   ");
        QCOMPARE(xml.filePath(), m_dir.filePath("BackupConfig.xml"));
    }

    void addUpdateDeleteRoundTrip()
    {
        ReadWriteBackupXML xml = freshFile();
        const BackupTaskInfo a = makeTask("A");
        const BackupTaskInfo b = makeTask("B");
        xml.addXMLNode(ReadWriteBackupXML::Backuping, {a, b});
        xml.addXMLNode(ReadWriteBackupXML::Backuped, {makeTask("C")});

        // The copy keeps the id of a, and updateXML finds the entry by that id. The entry of b
        // must stay as it was.
        BackupTaskInfo progressed = a;
        progressed.currTime = "2026-12-01 10:05:00";
        progressed.precent = "50";
        progressed.remark = "broken pipe";
        xml.updateXML(progressed);

        QVector<BackupTaskInfo> unfinished;
        xml.readBackupingData(unfinished);
        QCOMPARE(unfinished.size(), 2);
        // Entries come back in the order they were added, so index 0 is a and index 1 is b.
        QCOMPARE(unfinished.at(0).id, a.id);
        QCOMPARE(unfinished.at(0).currTime, QString("2026-12-01 10:05:00"));
        QCOMPARE(unfinished.at(0).precent, QString("50"));
        QCOMPARE(unfinished.at(0).dir, a.dir);
        QCOMPARE(unfinished.at(0).channelName, a.channelName);
        QCOMPARE(unfinished.at(0).streamId, QString("1"));
        // Read back paused, with the paused text whatever was stored.
        QCOMPARE(unfinished.at(0).state, int(BackupTaskPaused));
        QCOMPARE(unfinished.at(0).remark, AppLanguageTr::text("TK_Paused"));
        QCOMPARE(unfinished.at(1).remark, AppLanguageTr::text("TK_Paused"));

        QVector<BackupTaskInfo> finished;
        xml.readBackupedData(finished);
        // Only C was added as Backuped; the two lists in the file do not mix.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).channelUid, QString("C"));

        // An id without an entry is passed over and does not hinder the removal of a.
        xml.deleteXML({a.id, "no-such-id"});
        // The vector still holds two tasks from the first read. A size of 1 afterwards shows that
        // reading replaces the content instead of appending to it.
        xml.readBackupingData(unfinished);
        QCOMPARE(unfinished.size(), 1);
        QCOMPARE(unfinished.at(0).id, b.id);
    }

    // Adding does not look for an id that is already there, so the same task can be stored twice.
    // An update then changes both entries, while a delete removes one entry for each id it is
    // given: two entries and one id leave one.
    void duplicateIds()
    {
        ReadWriteBackupXML xml = freshFile();
        BackupTaskInfo a = makeTask("A");
        xml.addXMLNode(ReadWriteBackupXML::Backuping, {a});
        xml.addXMLNode(ReadWriteBackupXML::Backuping, {a});
        a.precent = "70";
        xml.updateXML(a);
        QVector<BackupTaskInfo> read;
        xml.readBackupingData(read);
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(0).precent, QString("70"));
        QCOMPARE(read.at(1).precent, QString("70"));
        xml.deleteXML({a.id});
        xml.readBackupingData(read);
        QCOMPARE(read.size(), 1);
    }

    // With a list given, the delete must search that list alone. A search that took the first
    // match in the whole file would remove the finished entry instead.
    void deleteInOneListKeepsTheOther()
    {
        ReadWriteBackupXML xml = freshFile();
        const BackupTaskInfo a = makeTask("A");
        // The finished entry comes first in the file.
        xml.addXMLNode(ReadWriteBackupXML::Backuped, {a});
        xml.addXMLNode(ReadWriteBackupXML::Backuping, {a});
        xml.deleteXML({a.id}, ReadWriteBackupXML::Backuping);
        QVector<BackupTaskInfo> unfinished;
        QVector<BackupTaskInfo> finished;
        xml.readBackupingData(unfinished);
        xml.readBackupedData(finished);
        QCOMPARE(unfinished.size(), 0);
        QCOMPARE(finished.size(), 1);
    }

    // The expected ids are what the vector holds after the read. "keep" stands for the entry put
    // in beforehand, so it means that the file was refused and the vector left untouched.
    void handWrittenFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expectedIds");

        const QByteArray task = "<UUID id=\"%1\"><UID>u</UID><Remark/></UUID>";
        // QByteArray::replace changes the array it is called on, so each item is made from a copy
        // of the template.
        auto item = [&task](const char *id) { return QByteArray(task).replace("%1", id); };
        QTest::newRow("no version attribute")
                << "<BackupConfig><Backuping>" + item("a") + "</Backuping></BackupConfig>"
                << QStringList {"a"};
        QTest::newRow("other version is refused") << "<BackupConfig version=\"2.0\"><Backuping>" +
                        item("a") + "</Backuping></BackupConfig>"
                                                  << QStringList {"keep"};
        QTest::newRow("other root is refused") << "<Other version=\"1.0\"><Backuping>" + item("a") +
                        "</Backuping></Other>" << QStringList {"keep"};
        // Reading stops at the entry without an id: a is kept, and b is not returned although it
        // is well formed.
        QTest::newRow("missing id ends the list")
                << "<BackupConfig version=\"1.0\"><Backuping>" + item("a") +
                        "<UUID><UID>x</UID></UUID>" + item("b") + "</Backuping></BackupConfig>"
                << QStringList {"a"};
        // The second Backuping list is read too, past the Backuped list between them. The finished
        // entry f does not show up among the unfinished ones.
        QTest::newRow("two lists are both read") << "<BackupConfig version=\"1.0\"><Backuping>" +
                        item("a") + "</Backuping><Backuped>" + item("f") +
                        "</Backuped><Backuping>" + item("b") + "</Backuping></BackupConfig>"
                                                 << QStringList {"a", "b"};
        QTest::newRow("unparsable")
                << QByteArray("<BackupConfig><Backuping><UUID id=\"a\">") << QStringList {"keep"};
    }

    void handWrittenFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expectedIds);
        ReadWriteBackupXML xml = freshFile();
        writeFile(xml.filePath(), content);
        // Starting with one entry tells a refused file, which leaves "keep" in place, from a file
        // that was read and had no tasks.
        BackupTaskInfo kept;
        kept.id = "keep";
        QVector<BackupTaskInfo> read {kept};
        xml.readBackupingData(read);
        QStringList ids;
        for (const BackupTaskInfo &t : read)
            ids << t.id;
        QCOMPARE(ids, expectedIds);
    }

    // Compares positions in the text: an entry in the first list stands before the opening tag of
    // the second one.
    void firstListGetsTheAppend()
    {
        ReadWriteBackupXML xml = freshFile();
        writeFile(xml.filePath(),
                  "<BackupConfig version=\"1.0\"><Backuping/><Backuping/></BackupConfig>");
        xml.addXMLNode(ReadWriteBackupXML::Backuping, {makeTask("A")});
        const QByteArray text = readAll(xml.filePath());
        QVERIFY(text.indexOf("<UUID") < text.lastIndexOf("<Backuping"));
    }

    // Every call that could write is tried on a file that does not parse, and the bytes must be
    // the same afterwards. createXML comes last because it must also respect a file it cannot
    // read.
    void brokenFileIsNeverOverwritten()
    {
        ReadWriteBackupXML xml = freshFile();
        const QByteArray broken = "<BackupConfig><Backuping><UUID id=\"a\">";
        writeFile(xml.filePath(), broken);
        BackupTaskInfo a = makeTask("A");
        xml.addXMLNode(ReadWriteBackupXML::Backuping, {a});
        xml.updateXML(a);
        xml.deleteXML({a.id});
        xml.createXML();
        QCOMPARE(readAll(xml.filePath()), broken);
    }

    // An update sets the text of children the entry already has: Precent goes from 1 to 9. The
    // entry has no Remark child, so the new remark is not stored.
    void updateDoesNotAddMissingChildren()
    {
        ReadWriteBackupXML xml = freshFile();
        writeFile(xml.filePath(),
                  "<BackupConfig version=\"1.0\"><Backuping><UUID id=\"a\">"
                  "<Precent>1</Precent></UUID></Backuping></BackupConfig>");
        BackupTaskInfo a;
        a.id = "a";
        a.precent = "9";
        a.remark = "text";
        xml.updateXML(a);
        const QByteArray text = readAll(xml.filePath());
        QVERIFY(text.contains("<Precent>9</Precent>"));
        QVERIFY(!text.contains("Remark"));
    }
};

// The test class is declared in this source file, so its generated moc code has to be included
// below it.
QTEST_MAIN(TestBackupTaskFile)
#include "tst_backup_taskfile.moc"

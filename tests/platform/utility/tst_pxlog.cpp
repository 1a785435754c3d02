// Log set-up from the Log group: levels per module, file output in the log
// folder, rotation by size, purge by age, and a level change picked up while running.
#include "platform/utility/PxFileChannel.h"
#include "platform/utility/PxLog.h"
#include "platform/utility/PxLogSetup.h"

#include <Poco/AutoPtr.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <utime.h>

// Most of the work goes through the public set-up path: a test writes a config.ini into a
// temporary folder, calls PX_InitLog() with the log folder and the data folder as the last two
// arguments, logs through Poco loggers found by name, and reads the log file back. The set-up and
// the loggers belong to the process, so a test that needs them runs PX_InitLog() again for its own
// folder. Levels are Poco's numbers, where a smaller number is more severe and a logger passes
// messages up to its own level. The last test leaves the set-up aside and drives a PxFileChannel
// directly.
class TestPxLog : public QObject
{
    Q_OBJECT
private slots:
    void parseLevels_data();
    void parseLevels();
    void linesFollowLevels();
    void rotationAndPurge();
    void levelChangePickedUp();
    void missingGroupUsesDefaults();
    void failedWritesStayInside();
    void channelReopensAfterAFailedRotation();

private:
    // logGroup is the raw text below the [Log] header, so it has to bring its own line ends.
    static void writeIni(const QString &dataDir, const QByteArray &logGroup);
    static void writeFile(const QString &path, const QByteArray &data);
    static QByteArray readLog(const QString &path);
    static QByteArray windowsStyle(const QString &folder);
};

void TestPxLog::writeIni(const QString &dataDir, const QByteArray &logGroup)
{
    QFile f(dataDir + QStringLiteral("/config.ini"));
    // Truncating lets a test call this again to replace the settings, as the level change test
    // does.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Another group stands before [Log], so the reader has to find the right one by name.
    f.write("[loginSettings]\nusername=\n\n[Log]\n" + logGroup);
}

void TestPxLog::writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

QByteArray TestPxLog::readLog(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so a later search for a line fails in the test
    // that looks for it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The way the client passes folders: backslashes and a trailing backslash.
QByteArray TestPxLog::windowsStyle(const QString &folder)
{
    QString s = folder + QLatin1Char('/');
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return s.toUtf8();
}

void TestPxLog::parseLevels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("built-in") << "CU:3,ZRP:3"
                              << "CU=3;ZRP=3";
    QTest::newRow("blanks") << " CU : 7 , ZRP:6 "
                            << "CU=7;ZRP=6";
    // "bad" has no colon, ":3" has no name and "X:y" has no number, which leaves CU:4.
    QTest::newRow("junk skipped") << "bad,:3,X:y,CU:4"
                                  << "CU=4";
    // Levels are held within 0 to 8, from nothing logged up to Poco's trace: 99 becomes 8 and -4
    // becomes 0.
    QTest::newRow("clamped") << "CU:99,ZRP:-4"
                             << "CU=8;ZRP=0";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPxLog::parseLevels()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QMap<QString, int> levels = PxLogSetup::parseLevels(text);
    QStringList parts;
    // QMap iterates in key order, so the joined text does not depend on the order of the input.
    for (auto it = levels.cbegin(); it != levels.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + QString::number(it.value());
    QCOMPARE(parts.join(QLatin1Char(';')), expected);
}

void TestPxLog::linesFollowLevels()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeIni(dir.path(), "Type=2\nLevel=CU:3,ZRP:6\nSize=10\nDays=7\nLogFileName=client.log\n");
    const QString logDir = dir.path() + QStringLiteral("/log");
    QCOMPARE(PX_InitLog("config.ini", 3, 2, windowsStyle(logDir).constData(),
                        windowsStyle(dir.path()).constData()),
             0);
    // CU stands at 3, which is error: debug (7) is dropped and error (3) passes. ZRP at 6 lets
    // information (6) through.
    Poco::Logger::get("CU").debug("%s", std::string("cu debug hidden"));
    Poco::Logger::get("CU").error("%s", std::string("cu error shown"));
    Poco::Logger::get("ZRP").information("zrp info shown");
    Poco::Logger::get("OTHER").error(
            "other error hidden"); // default level 2: critical and worse only
    Poco::Logger::get("OTHER").critical("other critical shown");
    QCOMPARE(PX_WriteAllCacheLog(), 0);

    const QByteArray log = readLog(logDir + QStringLiteral("/client.log"));
    QVERIFY2(log.contains("cu error shown"), log.constData());
    QVERIFY(log.contains("zrp info shown"));
    QVERIFY(log.contains("other critical shown"));
    QVERIFY(!log.contains("cu debug hidden"));
    QVERIFY(!log.contains("other error hidden"));
    // The line format carries the logger's name in brackets.
    QVERIFY(log.contains("[CU]"));
}

void TestPxLog::rotationAndPurge()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString logDir = dir.path() + QStringLiteral("/log");
    QVERIFY(QDir().mkpath(logDir));
    // Two archived files from earlier runs: one past the 7 days, one recent.
    const QString oldArchive = logDir + QStringLiteral("/cu.log.20200101120000000");
    const QString recentArchive = logDir + QStringLiteral("/cu.log.20991231120000000");
    for (const QString &p : {oldArchive, recentArchive}) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old lines\n");
    }
    // Name and modification time agree for both files: the old one is named for 2020 and set back
    // 30 days, the recent one is named for 2099 and was written just now. The result therefore
    // does not depend on which of the two the purge reads.
    const time_t monthAgo = QDateTime::currentDateTime().addDays(-30).toSecsSinceEpoch();
    struct utimbuf times = {monthAgo, monthAgo};
    QCOMPARE(::utime(QFile::encodeName(oldArchive).constData(), &times), 0);

    writeIni(dir.path(), "Type=2\nLevel=CU:7\nSize=1\nDays=7\nLogFileName=cu.log\n");
    QCOMPARE(PX_InitLog("config.ini", 3, 2, logDir.toUtf8().constData(),
                        dir.path().toUtf8().constData()),
             0);
    QVERIFY2(!QFile::exists(oldArchive), "an archive older than Days is purged at set-up");
    QVERIFY(QFile::exists(recentArchive));

    // About 1.5 MB of lines: the 1 MB file must rotate once.
    const std::string line(200, 'x');
    for (int i = 0; i < 7500; ++i)
        Poco::Logger::get("CU").error(line);
    // The negative lookahead leaves out the archive planted above, so what remains was made by
    // this rotation.
    const QStringList archives = QDir(logDir)
                                         .entryList({QStringLiteral("cu.log.*")}, QDir::Files)
                                         .filter(QRegularExpression("^cu\\.log\\.(?!20991231)"));
    QVERIFY2(!archives.isEmpty(), qPrintable(QDir(logDir).entryList().join(' ')));
    const qint64 current = QFileInfo(logDir + QStringLiteral("/cu.log")).size();
    QVERIFY2(current < 1024 * 1024, qPrintable(QString::number(current)));
    // The extra 1024 bytes leave room for the line that carries a file over the limit.
    for (const QString &a : archives)
        QVERIFY(QFileInfo(logDir + QLatin1Char('/') + a).size() <= 1024 * 1024 + 1024);
}

void TestPxLog::levelChangePickedUp()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeIni(dir.path(), "Type=2\nLevel=CU:3,ZRP:3\nSize=10\nDays=7\nLogFileName=cu.log\n");
    const QString logDir = dir.path() + QStringLiteral("/log");
    PX_InitLog("config.ini", 3, 2, logDir.toUtf8().constData(), dir.path().toUtf8().constData());
    // Set before the watch starts, so that the test does not depend on the usual interval.
    PxLogSetup::instance().setWatchInterval(100);
    QCOMPARE(PX_WatchLogLevelChanged(), 0);
    QCOMPARE(PX_WatchLogLevelChanged(), 0); // a second call is harmless
    QCOMPARE(Poco::Logger::get("CU").getLevel(), 3);
    Poco::Logger::get("CU").debug("before the change");

    QTest::qWait(50);
    // Changing CU:3 to CU:7 alone would keep the file's length. The added comment line makes it
    // longer, so the change shows in the size as well as in the time.
    writeIni(dir.path(),
             "Type=2\nLevel=CU:7,ZRP:3\nSize=10\nDays=7\nLogFileName=cu.log\n; debug on\n");
    QTRY_COMPARE_WITH_TIMEOUT(Poco::Logger::get("CU").getLevel(), 7, 15000);
    Poco::Logger::get("CU").debug("after the change");
    const QByteArray log = readLog(logDir + QStringLiteral("/cu.log"));
    QVERIFY(!log.contains("before the change"));
    QVERIFY(log.contains("after the change"));
    // The set-up object lives on after this test, while the watched folder is deleted at its end,
    // so the watch has to stop here.
    PxLogSetup::instance().stopWatch();
}

void TestPxLog::missingGroupUsesDefaults()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Leaves a [Log] header with nothing below it.
    writeIni(dir.path(), QByteArray());
    const QString logDir = dir.path() + QStringLiteral("/log");
    QCOMPARE(PX_InitLog("config.ini", 2, 2, logDir.toUtf8().constData(),
                        dir.path().toUtf8().constData()),
             0);
    // CU gets 3 although both numbers passed to PX_InitLog() are 2, so this level comes from the
    // built-in defaults. The file name cu.log is a default too.
    QCOMPARE(Poco::Logger::get("CU").getLevel(), 3);
    Poco::Logger::get("CU").error("default file");
    QVERIFY(readLog(logDir + QStringLiteral("/cu.log")).contains("default file"));
}

void TestPxLog::failedWritesStayInside()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeIni(dir.path(), "Type=2\nLevel=CU:7\nSize=1\nDays=7\n");
    const QString logDir = dir.path() + QStringLiteral("/log");
    QCOMPARE(PX_InitLog("config.ini", 3, 2, logDir.toUtf8().constData(),
                        dir.path().toUtf8().constData()),
             0);
    Poco::Logger::get("CU").error("first line");
    // The log folder disappears under the running client; a plain file takes its place.
    QVERIFY(QDir(logDir).removeRecursively());
    // With a plain file in the folder's place, neither archiving nor creating cu.log can succeed.
    // Unlike withdrawn permissions, this also holds when the tests run as root.
    writeFile(logDir, "not a folder");
    const std::string line(200, 'y');
    try {
        for (int i = 0; i < 7500; ++i) // crosses the 1 MB rotation
            Poco::Logger::get("CU").error(line);
    } catch (...) {
        QFAIL("a failed log write reached the caller");
    }
    // A later set-up into a usable folder works again.
    const QString other = dir.path() + QStringLiteral("/log2");
    // The new set-up has to replace the channel that lost its folder; the loggers keep their
    // names.
    QCOMPARE(PX_InitLog("config.ini", 3, 2, other.toUtf8().constData(),
                        dir.path().toUtf8().constData()),
             0);
    Poco::Logger::get("CU").error("after recovery");
    QVERIFY(readLog(other + QStringLiteral("/cu.log")).contains("after recovery"));
}

// A rotation that cannot archive or open the next file (the log folder has become a file)
// leaves the channel without a file: lines are dropped and counted, and once the folder is
// back the next line opens a new file. Before, the channel kept the file object the rotation
// had deleted and used it again at the next line.
void TestPxLog::channelReopensAfterAFailedRotation()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString logDir = dir.path() + QStringLiteral("/log");
    QVERIFY(QDir().mkpath(logDir));
    const QString logFile = logDir + QStringLiteral("/cu.log");
    // AutoPtr takes over the reference that new created, so the channel is not deleted by hand.
    Poco::AutoPtr<PxFileChannel> channel(new PxFileChannel(logFile.toStdString()));
    channel->setProperty(Poco::FileChannel::PROP_ROTATION, "1 K");
    channel->setProperty(Poco::FileChannel::PROP_ARCHIVE, "timestamp");
    channel->setProperty(Poco::FileChannel::PROP_TIMES, "local");
    QCOMPARE(QString::fromStdString(channel->getProperty(Poco::FileChannel::PROP_ROTATION)),
             QStringLiteral("1 K"));
    channel->open();
    // With its line end this message takes 101 bytes, since the channel writes the bare text. 25
    // of them make 2525 bytes, past the 1024-byte limit.
    const Poco::Message line("CU", std::string(100, 'x'), Poco::Message::PRIO_ERROR);
    for (int i = 0; i < 25; ++i)
        channel->log(line);
    // Rotated as before: the current file and archives named by their time.
    const QStringList archived = QDir(logDir).entryList({QStringLiteral("cu.log.*")}, QDir::Files);
    QVERIFY2(archived.size() >= 1, qPrintable(QDir(logDir).entryList().join(QLatin1Char(' '))));
    // The size may pass the limit by the one line that reaches it: 10 lines are 1010 bytes, 11 are
    // 1111, and 1125 are allowed.
    QVERIFY(QFileInfo(logFile).size() <= 1024 + 101);
    // An ordinary rotation loses no line.
    QCOMPARE(channel->failedLines(), 0L);

    QVERIFY(QDir(logDir).removeRecursively());
    writeFile(logDir, "not a folder");
    try {
        // Another 2525 bytes exceed what the current file can still take, so a rotation is bound
        // to come up while the folder is gone.
        for (int i = 0; i < 25; ++i) // past the next rotation, and on
            channel->log(line);
    } catch (...) {
        QFAIL("a failed log write reached the caller");
    }
    // The exact number is left open: lines written to the deleted but still open file before the
    // rotation are not failures.
    const long dropped = channel->failedLines();
    QVERIFY(dropped > 0);

    QVERIFY(QFile::remove(logDir));
    QVERIFY(QDir().mkpath(logDir));
    channel->log(Poco::Message("CU", "back again", Poco::Message::PRIO_ERROR));
    channel->log(Poco::Message("CU", "and on", Poco::Message::PRIO_ERROR));
    // The unchanged count shows that the very first line after the folder's return was written,
    // not spent on reopening.
    QCOMPARE(channel->failedLines(), dropped);
    // An exact match proves that the file is new and that dropped lines are not written later.
    QCOMPARE(readLog(logFile), QByteArray("back again\nand on\n"));
    channel->close();
}

QTEST_GUILESS_MAIN(TestPxLog)
#include "tst_pxlog.moc"

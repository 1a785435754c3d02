// Crash handling in a child process (dump file, new instance once the old one is
// gone), the start of a successor after exit, XDG autostart on and off, and the
// activation state that dialogs follow.
#include "platform/os/KtAutoStart.h"
#include "platform/os/KtCrashHandler.h"
#include "platform/os/KtProcess.h"
#include "platform/os/KtWindowActivation.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <csignal>
#include <unistd.h>

// These variables carry the orders from the test to its child. A non-empty kOsChildVar makes this
// same program run as a child instead of running the tests.
static const char kOsChildVar[] = "KT_OS_CHILD";
static const char kOsDumpVar[] = "KT_OS_DUMP_FOLDER";
static const char kOsMarkerVar[] = "KT_OS_MARKER";
// A decimal number: 4096 shows up in the dump as 0x1000.
static const char kOsFaultVar[] = "KT_OS_FAULT_ADDRESS";

// The successor renames its finished marker into place, so it is whole once it exists.
static QByteArray readMarker(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("(unreadable)");
}

// The program plays three parts: the test, a child that crashes or restarts, and the successor
// which that child leaves behind. The test owns only the child; it learns about the successor
// through the marker file.
class TestPlatformOs : public QObject
{
    Q_OBJECT
private slots:
    void dumpFilePath();
    void crashWritesDumpAndRestarts_data();
    void crashWritesDumpAndRestarts();
    void crashWithoutDumpFolderDoesNotRestart();
    void successorStartsAfterExit();
    void autostartOnOff();
    void execArgumentQuoting_data();
    void execArgumentQuoting();
    void activationFollowsWindow();

private:
    QProcess *startChild(const QString &mode, const QString &dumpFolder, const QString &marker,
                         const QString &faultAddress = QString());
};

// Runs this same executable with the current environment plus the four variables. The process
// belongs to the test object, and its error output is passed through to the test's own. The caller
// still has to wait for the start.
QProcess *TestPlatformOs::startChild(const QString &mode, const QString &dumpFolder,
                                     const QString &marker, const QString &faultAddress)
{
    auto *p = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kOsChildVar), mode);
    env.insert(QString::fromLatin1(kOsDumpVar), dumpFolder);
    env.insert(QString::fromLatin1(kOsMarkerVar), marker);
    env.insert(QString::fromLatin1(kOsFaultVar), faultAddress);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), QStringList());
    return p;
}

void TestPlatformOs::dumpFilePath()
{
    // Single digits are padded, and the 42 ms become 042, so names keep one length and sort by
    // time.
    const QDateTime t(QDate(2020, 4, 7), QTime(9, 5, 3, 42));
    QCOMPARE(KtCrashHandler::dumpFilePath(QStringLiteral("/data/cu"), QStringLiteral("client"), t),
             QStringLiteral("/data/cu/client_20200407-090503-042.dmp"));
}

// The abort row needs no address, because the child aborts before it would read one.
void TestPlatformOs::crashWritesDumpAndRestarts_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("faultAddress");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("bad pointer") << "crash"
                                 << "4096" << QByteArray("fault address: 0x1000");
    QTest::newRow("abort") << "abort"
                           << "" << QByteArray("signal: 6 (SIGABRT)");
}

void TestPlatformOs::crashWritesDumpAndRestarts()
{
    QFETCH(QString, mode);
    QFETCH(QString, faultAddress);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString marker = dir.path() + QStringLiteral("/restarted.txt");
    QProcess *child = startChild(mode, dir.path(), marker, faultAddress);
    if (!child->waitForStarted(30000))
        QSKIP("cannot start a child process here");
    QVERIFY(child->waitForFinished(60000));
    // Qt reports CrashExit when a signal ended the process, so a handler that wrote its dump and
    // then exited normally would fail here.
    QCOMPARE(child->exitStatus(), QProcess::CrashExit); // the crash stays visible to the parent

    const QStringList dumps = QDir(dir.path()).entryList({QStringLiteral("*.dmp")}, QDir::Files);
    QCOMPARE(dumps.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^crashy_\\d{8}-\\d{6}-\\d{3}\\.dmp$"))
                     .match(dumps.first())
                     .hasMatch(),
             qPrintable(dumps.first()));
    QFile dump(dir.path() + QLatin1Char('/') + dumps.first());
    QVERIFY(dump.open(QIODevice::ReadOnly));
    const QByteArray text = dump.readAll();
    QVERIFY2(text.contains(expected), text.left(400).constData());
    QVERIFY(text.contains("backtrace:"));
    QVERIFY(text.contains("memory map:"));
    // Only the owner may read the dump, as it holds a backtrace and the memory map.
    QCOMPARE(dump.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    // The new instance runs, and only after the crashed one had gone.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 30000);
    QCOMPARE(readMarker(marker), QByteArray("restarted after-exit"));
}

// With a dump folder that doesn't exist, the child must still die of its signal but leave no
// successor. CrashExit also shows that install() accepted the settings, since a refusal would end
// the child normally with code 3.
void TestPlatformOs::crashWithoutDumpFolderDoesNotRestart()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString marker = dir.path() + QStringLiteral("/restarted.txt");
    QProcess *child =
            startChild(QStringLiteral("crash"), dir.path() + QStringLiteral("/missing/folder"),
                       marker, QStringLiteral("4096"));
    if (!child->waitForStarted(30000))
        QSKIP("cannot start a child process here");
    QVERIFY(child->waitForFinished(60000));
    QCOMPARE(child->exitStatus(), QProcess::CrashExit);
    // A successor started by mistake needs about 100 ms at most to check its predecessor before it
    // writes the marker, so by now the file would be there.
    QTest::qWait(1500);
    QVERIFY(!QFile::exists(marker));
}

void TestPlatformOs::successorStartsAfterExit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString marker = dir.path() + QStringLiteral("/restarted.txt");
    QProcess *child = startChild(QStringLiteral("restart"), dir.path(), marker);
    if (!child->waitForStarted(30000))
        QSKIP("cannot start a child process here");
    QVERIFY(child->waitForFinished(60000));
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    // Code 2 would mean the successor could not be arranged.
    QCOMPARE(child->exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 30000);
    QCOMPARE(readMarker(marker), QByteArray("restarted after-exit"));
}

void TestPlatformOs::autostartOnOff()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Points the autostart folder into the temporary directory, so the user's own entries are not
    // touched.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    const QString entry = KtAutoStart::entryPath(QStringLiteral("wirtepad"));
    QCOMPARE(entry, dir.path() + QStringLiteral("/autostart/wirtepad.desktop"));
    QVERIFY(!KtAutoStart::isEnabled(QStringLiteral("wirtepad")));

    QVERIFY(KtAutoStart::setEnabled(QStringLiteral("wirtepad"), true,
                                    QStringLiteral("/opt/my client/cu")));
    QVERIFY(KtAutoStart::isEnabled(QStringLiteral("wirtepad")));
    QFile f(entry);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray on = f.readAll();
    f.close();
    QVERIFY(on.startsWith("[Desktop Entry]\n"));
    QVERIFY2(on.contains("Exec=\"/opt/my client/cu\"\n"), on.constData());

    QVERIFY(KtAutoStart::setEnabled(QStringLiteral("wirtepad"), false));
    QVERIFY(QFile::exists(entry)); // the entry stays and starts nothing
    QVERIFY(!KtAutoStart::isEnabled(QStringLiteral("wirtepad")));

    // A name cannot lead the entry out of the autostart folder.
    QCOMPARE(QFileInfo(KtAutoStart::entryPath(QStringLiteral("../../evil"))).absolutePath(),
             dir.path() + QStringLiteral("/autostart"));
    // A line break in the command would add a second Exec line to the entry, so setEnabled must
    // refuse it.
    QVERIFY(!KtAutoStart::setEnabled(QStringLiteral("x"), true,
                                     QStringLiteral("/bin/a\nExec=/bin/b")));
    qunsetenv("XDG_CONFIG_HOME");
}

// Quotes appear only where a character calls for them. A dollar or a quote gets two backslashes in
// the file: one level for the quoted argument and one for the desktop entry's string escaping. A
// percent sign is doubled, as a single one begins a field code.
void TestPlatformOs::execArgumentQuoting_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "/usr/bin/cu"
                           << "/usr/bin/cu";
    QTest::newRow("space") << "/opt/a b/cu"
                           << "\"/opt/a b/cu\"";
    QTest::newRow("dollar") << "/opt/$x/cu"
                            << "\"/opt/\\\\$x/cu\"";
    QTest::newRow("percent") << "/opt/100%/cu"
                             << "/opt/100%%/cu";
    QTest::newRow("quote") << "/opt/a\"b"
                           << "\"/opt/a\\\\\"b\"";
}

void TestPlatformOs::execArgumentQuoting()
{
    QFETCH(QString, argument);
    QFETCH(QString, expected);
    QCOMPARE(KtAutoStart::quoteExecArgument(argument), expected);
}

void TestPlatformOs::activationFollowsWindow()
{
    QWidget first;
    QWidget second;
    first.resize(200, 100);
    second.resize(200, 100);
    auto *watch = new KtWindowActivation(&first);
    // Attached before the window is shown, so the first activation is counted too. Each change
    // must give exactly one signal.
    QSignalSpy spy(watch, &KtWindowActivation::activationChanged);
    QVERIFY(!watch->isActive());

    first.show();
    first.activateWindow();
    if (!QTest::qWaitForWindowActive(&first))
        QSKIP("this window system does not report activation");
    QTRY_VERIFY(watch->isActive());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toBool(), true);

    second.show();
    second.activateWindow();
    // A failure rather than a skip this time, since the first window has already shown that
    // activation is reported.
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QTRY_VERIFY(!watch->isActive());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.last().at(0).toBool(), false);
}

// --- child modes ------------------------------------------------------------------

static void writeMarker(const QString &path, const QByteArray &text)
{
    QFile f(path + QStringLiteral(".tmp"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(text);
        // Closing writes out the buffered text before the file gets its final name.
        f.close();
        QFile::rename(path + QStringLiteral(".tmp"), path);
    }
}

// True when the process has ended: not there any more, or only its exit status is left for its
// parent to collect (which the parent may do a little later).
static bool processEnded(pid_t pid)
{
    // Signal 0 delivers nothing and only asks whether the process can be reached.
    if (::kill(pid, 0) != 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // The process may vanish between the two checks, and then its stat file is gone as well.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The name in brackets may itself contain brackets or spaces, so the last one is used. In "12
    // (a) b) Z 1" the state letter Z is two places after it. Z is a zombie and X a dead process; a
    // line too short to hold a state counts as ended.
    const int close = line.lastIndexOf(')');
    return close < 0 || close + 2 >= line.size() || line.at(close + 2) == 'Z' ||
            line.at(close + 2) == 'X';
}

// Exit codes tell the parent how far the child got: 0 for a successor that wrote its marker, 2 if
// no successor could be arranged, 3 if the handler was not installed, 4 if the bad write did not
// crash.
static int runChild(int argc, char **argv)
{
    const QString mode = qEnvironmentVariable(kOsChildVar);
    const QString marker = qEnvironmentVariable(kOsMarkerVar);
    if (mode == QLatin1String("successor")) {
        // Started by the crashed or restarting instance: it must be gone by now.
        // Its files are closed before it is marked ended: a few moments are allowed for that,
        // far less than the predecessor waits before it exits.
        bool gone = false;
        // Up to 20 tries 5 ms apart make about 100 ms, against the 300 ms the restarting child
        // stays alive. Without a process id as argument, gone stays false and the marker says
        // too-early.
        for (int i = 0; argc > 1 && i < 20 && !(gone = processEnded(pid_t(atoi(argv[1])))); ++i)
            QThread::msleep(5);
        writeMarker(marker, gone ? "restarted after-exit" : "restarted too-early");
        return 0;
    }
    QCoreApplication app(argc, argv);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Changed before any successor can be started, so the new process inherits this mode; with the
    // old one it would crash or restart again without end.
    qputenv(kOsChildVar, "successor");
    // The successor gets this process's id, the one it must find ended.
    const QStringList successorArgs {QString::number(::getpid())};
    if (mode == QLatin1String("restart")) {
        if (!KtProcess::startDetachedAfterExit(QCoreApplication::applicationFilePath(),
                                               successorArgs, QDir::tempPath()))
            return 2;
        // A successor that didn't wait would give up after about 100 ms and write too-early, well
        // before this sleep is over.
        QThread::msleep(300); // the successor must still be waiting now
        // Must end the process here, as the code below goes on to install the crash handler and
        // crash.
        KtProcess::terminateOwnProcess(0);
    }
    KtCrashHandler::Settings s;
    s.dumpFolder = qEnvironmentVariable(kOsDumpVar);
    // Becomes the start of the dump's file name, which the parent matches as crashy_.
    s.appName = QStringLiteral("crashy");
    s.program = QCoreApplication::applicationFilePath();
    s.arguments = successorArgs;
    s.workingFolder = QCoreApplication::applicationDirPath();
    if (!KtCrashHandler::install(s))
        return 3;
    if (mode == QLatin1String("abort"))
        ::abort();
    // The write goes to the second page of the address space, which is normally not mapped, so it
    // raises a segmentation fault. Volatile keeps the compiler from dropping the store.
    const quintptr address = qEnvironmentVariable(kOsFaultVar).toULongLong();
    *reinterpret_cast<volatile int *>(address) = 1;
    return 4;
}

int main(int argc, char **argv)
{
    // Decided before QApplication exists, so a child or successor runs without a window system.
    if (qEnvironmentVariableIsSet(kOsChildVar) && !qEnvironmentVariableIsEmpty(kOsChildVar))
        return runChild(argc, argv);
    QApplication app(argc, argv);
    TestPlatformOs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform_os.moc"

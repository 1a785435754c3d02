/*
 * Checks the start-up steps, first as functions called in this process and last with two real runs
 * of the built client. The in-process tests work on temporary folders, a counting language
 * function and small shell scripts. The hand-over from a second start to the first needs separate
 * processes, so that test prepares a config folder, shares it between both runs and follows them
 * through the log file. The scripts and signals need a POSIX system.
 */
#include "app/settings/AppConfigHelper.h"
#include "app/startup/AppStartup.h"
#include "app/style/BaseHelper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

class TstAppStartup : public QObject
{
    Q_OBJECT

private:
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A failed QVERIFY in here marks the test as failed but returns only from this helper, so the
    // caller goes on. The execute permission is needed because the script is started by its path.
    static void writeScript(const QString &path, const QByteArray &body)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ExeOwner));
    }

private slots:
    void highDpiScalingLeftToTheUser_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<bool>("setByUser");
        // Holds only if none of the variables below is set in the environment the test itself was
        // started with.
        QTest::newRow("none") << QByteArray() << false;
        QTest::newRow("QT_DEVICE_PIXEL_RATIO") << QByteArray("QT_DEVICE_PIXEL_RATIO") << true;
        QTest::newRow("QT_AUTO_SCREEN_SCALE_FACTOR")
                << QByteArray("QT_AUTO_SCREEN_SCALE_FACTOR") << true;
        QTest::newRow("QT_SCALE_FACTOR") << QByteArray("QT_SCALE_FACTOR") << true;
        QTest::newRow("QT_SCREEN_SCALE_FACTORS") << QByteArray("QT_SCREEN_SCALE_FACTORS") << true;
    }
    void highDpiScalingLeftToTheUser()
    {
        QFETCH(QByteArray, variable);
        QFETCH(bool, setByUser);
        if (!variable.isEmpty())
            qputenv(variable.constData(), "1");
        QCOMPARE(isHighDpiScalingSetByUser(), setByUser);
        // The environment belongs to the whole process, so the variable is taken out again before
        // the next row.
        if (!variable.isEmpty())
            qunsetenv(variable.constData());
    }

    void automaticLanguageStoresSystemLanguage_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("expected");
        // How often the system may be asked over both starts together: once for an automatic id,
        // not at all for a concrete one.
        QTest::addColumn<int>("systemAsked");
        QTest::newRow("0 is automatic") << 0 << 31 << 1;
        QTest::newRow("1 is automatic too") << 1 << 31 << 1;
        QTest::newRow("a concrete language") << 25 << 25 << 0;
    }
    void automaticLanguageStoresSystemLanguage()
    {
        QFETCH(int, stored);
        QFETCH(int, expected);
        QFETCH(int, systemAsked);
        QTemporaryDir dir;
        AppConfigHelper config(dir.path(), dir.path() + "/program");
        AppConfigLogin login = config.getLoginConfig();
        login.LanguageID = stored;
        config.setLoginConfig(login);
        int asked = 0;
        // A fixed answer keeps the result independent of the machine's locale. For a stored 0 the
        // first start asks once and gets 31; the next start reads 31 and the count stays at 1.
        auto system = [&asked] {
            ++asked;
            return 31;
        };
        QCOMPARE(resolveStartupLanguage(config, system), expected);
        QCOMPARE(asked, systemAsked);
        // The next start uses the stored id without asking the system again.
        AppConfigHelper next(dir.path(), dir.path() + "/program");
        // Read through a second config object on the same folder, so the id is not merely held by
        // the object that resolved it.
        QCOMPARE(next.getLoginConfig().LanguageID, expected);
        QCOMPARE(resolveStartupLanguage(next, system), expected);
        QCOMPARE(asked, systemAsked);
    }

    void itemSizeSheetByLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("sheet");
        // The ids are QLocale::Language numbers, the form in which LanguageID is stored.
        QTest::newRow("Russian") << 96 << ":qss/itemsize/rus.css";
        QTest::newRow("Italian") << 58 << ":qss/itemsize/it.css";
        QTest::newRow("English") << 31 << ":qss/itemsize/en.css";
        QTest::newRow("French") << 37 << ":qss/itemsize/french.css";
        QTest::newRow("Spanish") << 111 << ":qss/itemsize/spain.css";
        QTest::newRow("Thai") << 120 << ":qss/itemsize/thai.css";
        // Languages without a sheet of their own borrow one: Japanese the English, German the
        // Russian.
        QTest::newRow("Japanese") << 59 << ":qss/itemsize/en.css";
        QTest::newRow("German") << 42 << ":qss/itemsize/rus.css";
        // An empty name means that no item size sheet is applied on top of the style.
        QTest::newRow("Chinese") << 25 << "";
        QTest::newRow("Chinese outside China") << 345 << "";
    }
    void itemSizeSheetByLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, sheet);
        QCOMPARE(BaseHelper::itemSizeSheetFor(language), sheet);
    }

    void environmentCheckGetsConfigPathAndAtMost3s()
    {
        QTemporaryDir dir;
        const QString quick = dir.path() + "/quick.sh";
        // Writes the argument count and the first argument beside the script. The expected "1:"
        // shows that the path arrives as a single argument; $0 finds the folder whatever the
        // working directory is.
        writeScript(quick, "echo \"$#:$1\" > \"$(dirname \"$0\")/args.txt\"\n");
        runEnvironmentCheck(quick, "/data/folder/config.ini");
        QCOMPARE(readFile(dir.path() + "/args.txt"), QByteArray("1:/data/folder/config.ini\n"));

        const QString slow = dir.path() + "/slow.sh";
        // $$ is the process id of the shell, and exec lets sleep take over that same process. The
        // stored id is therefore the one of the process that has to be ended; without exec, sleep
        // would be a child with another id.
        writeScript(slow, "echo $$ > \"$(dirname \"$0\")/pid.txt\"\nexec sleep 60\n");
        QElapsedTimer t;
        t.start();
        runEnvironmentCheck(slow, "x");
        // The limit is 3 s; 100 ms are allowed for timer inaccuracy. The upper bound is wide for a
        // busy machine but still half of the script's 60 s.
        QVERIFY(t.elapsed() >= 2900);
        QVERIFY(t.elapsed() < 30000);
        const pid_t pid = readFile(dir.path() + "/pid.txt").trimmed().toInt();
        // An unreadable file gives 0, and kill() with 0 would address the test's own process
        // group.
        QVERIFY(pid > 0);
        // Signal 0 sends nothing and only asks whether the process exists. An ended child still
        // counts as existing until its parent has collected it, so this waits for both.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid, 0) != 0, 10000);

        t.restart();
        runEnvironmentCheck(dir.path() + "/missing.exe", "x");
        // A program that cannot be started must not use up the waiting time.
        QVERIFY(t.elapsed() < 2900);
    }

    void secondStartWakesTheFirstAndEndsWithZero()
    {
        QTemporaryDir xdg;
        const QString dataDir = xdg.path() + "/cu";
        QVERIFY(QDir().mkpath(dataDir));
        {
            QFile f(dataDir + "/config.ini");
            QVERIFY(f.open(QIODevice::WriteOnly));
            // CU:7 lets lines of every level into the log, which is this test's only view into the
            // client. The concrete language id spares a look at the system language.
            f.write("[Log]\nType=2\nLevel=\"CU:7\"\nSize=10\nDays=7\nLogFileName=cu.log\n"
                    "[loginSettings]\nLanguageID=31\nserverIp=127.0.0.1\n");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both runs get this environment and so share the config folder, the runtime folder and
        // the log.
        env.insert("XDG_CONFIG_HOME", xdg.path());
        env.insert("XDG_RUNTIME_DIR", xdg.path());
        // Lets the client create its windows without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("QT_LOGGING_RULES");
        const QString program = QStringLiteral(KT_BINARY_DIR "/cu");
        const QString logFile = dataDir + "/log/cu.log";

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(program, QStringList());
        QVERIFY(first.waitForStarted(10000));
        // The second start has to wait for this line; begun earlier, it might not find a running
        // first one.
        QTRY_VERIFY_WITH_TIMEOUT(readFile(logFile).contains("appMain() started"), 30000);
        // The client registers its login window before start-up (the shell), so the main
        // window finds one; the wake-up line below shows the class and method of its writer.
        QVERIFY(!readFile(logFile).contains("MainWindow::initForm() no login window registered"));

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(program, QStringList());
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // The message crosses from one process to the other, so its line may appear after the
        // second has ended. The inner quotes come from QDebug, which puts them around a QString.
        QTRY_VERIFY_WITH_TIMEOUT(
                readFile(logFile).contains("MainWindow::slotMessageReceived \"Wake up!\""), 10000);
        // The second start opened no log of its own.
        QCOMPARE(readFile(logFile).count("appMain() started"), 1);
        // Being woken must not end the first client.
        QCOMPARE(first.state(), QProcess::Running);

        // The client would run on by itself. Waiting for its end keeps it from using the folder
        // while that is removed.
        first.kill();
        QVERIFY(first.waitForFinished(10000));
    }
};

// A core application is enough here, as the windows belong to the client processes.
QTEST_GUILESS_MAIN(TstAppStartup)
#include "tst_appstartup.moc"

#include "app/startup/AppExit.h"
#include "app/startup/AppQuitTaskExec.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TstAppExitTask : public AppQuitTaskExec
{
public:
    explicit TstAppExitTask(QStringList *log, const QString &name)
        : m_log(log)
        , m_name(name)
    {
    }
    void onAppQuit(const bool &quit) override
    {
        m_log->append(m_name + (quit ? ":true" : ":false"));
        if (m_unregister)
            unregisterAppQuitTask(m_unregister);
    }
    AppQuitTaskExec *m_unregister = nullptr;

private:
    QStringList *m_log;
    QString m_name;
};

class TstAppExit : public QObject
{
    Q_OBJECT

private:
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static int lineCount(const QString &path) { return readFile(path).count('\n'); }

    void startChild(QProcess &child, const QTemporaryDir &dir, const QString &mode,
                    const QString &dumps = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KT_APPEXIT_DUMPS", dumps);
        env.insert("KT_APPEXIT_DIR", dir.path());
        env.insert("KT_APPEXIT_MODE", mode);
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(dir.path());
        child.start(KT_APPEXIT_CHILD, QStringList());
        QVERIFY(child.waitForStarted(10000));
    }

private slots:
    void registryOrderAndRemoval()
    {
        QStringList log;
        TstAppExitTask a(&log, "a"), b(&log, "b"), c(&log, "c");
        registerAppQuitTask(&a);
        registerAppQuitTask(&b);
        registerAppQuitTask(&c);
        registerAppQuitTask(&a);
        QCOMPARE(appQuitTaskCount(), 4);
        unregisterAppQuitTask(nullptr);
        unregisterAppQuitTask(reinterpret_cast<AppQuitTaskExec *>(&log));
        QCOMPARE(appQuitTaskCount(), 4);
        // a's hook removes c before c's turn; duplicates run again.
        a.m_unregister = &c;
        notifyExitGuards();
        QCOMPARE(log, (QStringList {"a:true", "b:true", "a:true"}));
        a.m_unregister = nullptr;
        unregisterAppQuitTask(&a);
        QCOMPARE(appQuitTaskCount(), 2);
        unregisterAppQuitTask(&a);
        unregisterAppQuitTask(&b);
        QCOMPARE(appQuitTaskCount(), 0);
    }

    void stopHookWait()
    {
        QElapsedTimer t;
        t.start();
        QCOMPARE(stopAppQuitTasksAndWait(), 0LL);
        QVERIFY(t.elapsed() < 1000);

        QStringList log;
        TstAppExitTask task(&log, "rec");
        registerAppQuitTask(&task);
        bool delivered = false;
        QTimer::singleShot(300, [&] { delivered = true; });
        t.restart();
        const long long waited = stopAppQuitTasksAndWait();
        QVERIFY(waited >= 2000);
        QVERIFY(t.elapsed() >= 2000);
        QCOMPARE(log, QStringList {"rec:true"});
        // The event loop ran meanwhile, so the stopping work could finish.
        QVERIFY(delivered);
        unregisterAppQuitTask(&task);
    }

    void quitEndsWithZeroAfterHooks_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("quit") << "quit";
        QTest::newRow("login window closed") << "close-login";
    }
    void quitEndsWithZeroAfterHooks()
    {
        QFETCH(QString, mode);
        QTemporaryDir dir;
        QProcess child;
        QElapsedTimer t;
        t.start();
        startChild(child, dir, mode);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(t.elapsed() >= 2000);
        QCOMPARE(readFile(dir.path() + "/hooks.txt"), QByteArray("quit gui\n"));
        QCOMPARE(lineCount(dir.path() + "/starts.txt"), 1);
    }

    void restartStartsExactlyOneInstance_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("GUI thread") << "restart";
        QTest::newRow("other thread") << "restart-from-thread";
    }
    void restartStartsExactlyOneInstance()
    {
        QFETCH(QString, mode);
        QTemporaryDir dir;
        QProcess child;
        startChild(child, dir, mode);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // Stop hooks ran on the GUI thread even when another thread asked.
        QCOMPARE(readFile(dir.path() + "/hooks.txt"), QByteArray("quit gui\n"));
        QTRY_COMPARE_WITH_TIMEOUT(lineCount(dir.path() + "/second.txt"), 1, 30000);
        QTest::qWait(1000);
        QCOMPARE(lineCount(dir.path() + "/starts.txt"), 2);
        // The new instance runs from the program's folder.
        QCOMPARE(readFile(dir.path() + "/second.txt").trimmed(),
                 QFileInfo(KT_APPEXIT_CHILD).absolutePath().toUtf8());
    }

    void crashWritesDumpAndRestarts()
    {
        QTemporaryDir dir;
        QProcess child;
        startChild(child, dir, "crash", dir.path());
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList dumps = QDir(dir.path()).entryList(QStringList {"*.dmp"}, QDir::Files);
        QCOMPARE(dumps.size(), 1);
        QVERIFY2(QRegularExpression("^appexit_child_\\d{8}-\\d{6}-\\d{3}\\.dmp$")
                         .match(dumps.at(0))
                         .hasMatch(),
                 qPrintable(dumps.at(0)));
        QTRY_COMPARE_WITH_TIMEOUT(lineCount(dir.path() + "/second.txt"), 1, 30000);
        QTest::qWait(500);
        QCOMPARE(lineCount(dir.path() + "/starts.txt"), 2);
    }

    void crashWithoutDumpFolderEndsWithoutRestart()
    {
        QTemporaryDir dir;
        QFile blocker(dir.path() + "/blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QProcess child;
        startChild(child, dir, "crash", blocker.fileName() + "/dumps");
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QTest::qWait(1500);
        QCOMPARE(lineCount(dir.path() + "/starts.txt"), 1);
        QVERIFY(QDir(dir.path()).entryList(QStringList {"*.dmp"}, QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstAppExit)
#include "tst_appexit.moc"

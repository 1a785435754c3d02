/*
 * Runs the application log against a temporary data folder and reads the resulting file back as
 * bytes. Each test first writes the wanted levels into the config file, then constructs an
 * AppLogHelper on the shared config object, which takes over Qt's messages, and last searches
 * log/cu.log for its own texts. The tests share one folder, so each message starts with the name
 * of its test to keep the searches apart. The levels have to be on disk before the log is
 * constructed.
 */
#include "app/settings/AppConfigHelper.h"
#include "app/startup/AppLogHelper.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

class TstAppLog : public QObject
{
    Q_OBJECT

private:
    // Declared before m_store so that the store is destroyed first and the folder is removed after
    // it.
    QTemporaryDir m_dir;
    std::unique_ptr<AppConfigHelper> m_store;

    void setLevel(const QString &level)
    {
        QSettings s(m_store->getConfigFilePath(), QSettings::IniFormat);
        // QSettings needs its codec before the first value is read or written.
        s.setIniCodec("GBK");
        s.setValue("Log/Level", level);
        s.setValue("Log/Type", 2);
        // Puts the levels into the file now, as the caller constructs its AppLogHelper next.
        s.sync();
    }
    QByteArray logText() const
    {
        // A file that cannot be opened gives an empty array. A check that some text is absent
        // would pass on that, so it needs a check for a present text beside it.
        QFile f(m_dir.path() + "/log/cu.log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        m_store = std::make_unique<AppConfigHelper>(m_dir.path(), m_dir.path() + "/program");
        // Creating the config object alone makes no log folder. The first test can therefore take
        // the folder's existence as the work of AppLogHelper.
        QVERIFY(!QDir(m_dir.path() + "/log").exists());
    }

    void everyLevelAtDebug()
    {
        // With CU:7 debug lines pass; with CU:3, used further down, only the error remains.
        setLevel("CU:7,ZRP:3");
        AppLogHelper log(*m_store);
        QVERIFY(QDir(m_dir.path() + "/log").exists());
        QCOMPARE(log.logFolder(), m_dir.path() + "/log/");
        qDebug() << "TstAppLog::everyLevelAtDebug() debug line";
        qInfo("TstAppLog::everyLevelAtDebug() info line");
        qWarning("TstAppLog::everyLevelAtDebug() warning line");
        qCritical("TstAppLog::everyLevelAtDebug() critical line");
        // The message handler runs on the thread that sends the message, so this line enters the
        // log from outside the main thread. Waiting for the worker guarantees that its message was
        // handled before the file is read, and a QThread must not be deleted while it runs.
        QThread *worker =
                QThread::create([] { qCritical("TstAppLog::worker() from a worker thread"); });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        const QByteArray text = logText();
        QVERIFY2(text.contains(" TstAppLog::everyLevelAtDebug() debug line"), text.constData());
        // One blank separates the thread bracket from the text; a second would belong to the
        // message, which a debug line does not have.
        QVERIFY(!text.contains("  TstAppLog::everyLevelAtDebug() debug line"));
        // Info lines carry one blank in front of their text.
        QVERIFY(text.contains("  TstAppLog::everyLevelAtDebug() info line"));
        QVERIFY(text.contains("TstAppLog::everyLevelAtDebug() warning line"));
        QVERIFY(text.contains("TstAppLog::everyLevelAtDebug() critical line"));
        QVERIFY(text.contains("TstAppLog::worker() from a worker thread"));
    }

    // Each Qt level is written under its own level in the file: a routine debug or info
    // line never reads as an error (the file once showed every line at error level).
    void eachLineCarriesItsLevel()
    {
        setLevel("CU:7,ZRP:3");
        AppLogHelper log(*m_store);
        struct Case
        {
            QtMsgType type;
            const char *text;
            const char *level;
        };
        const Case cases[] = {
                {QtDebugMsg, "TstAppLog::eachLineCarriesItsLevel() debug", "[Debug]"},
                {QtInfoMsg, "TstAppLog::eachLineCarriesItsLevel() info", "[Information]"},
                {QtWarningMsg, "TstAppLog::eachLineCarriesItsLevel() warning", "[Warning]"},
                {QtCriticalMsg, "TstAppLog::eachLineCarriesItsLevel() critical", "[Error]"},
        };
        for (const Case &c : cases) {
            switch (c.type) {
            case QtDebugMsg:
                qDebug("%s", c.text);
                break;
            case QtInfoMsg:
                qInfo("%s", c.text);
                break;
            case QtWarningMsg:
                qWarning("%s", c.text);
                break;
            // Takes QtCriticalMsg, the one type of the table not named above.
            default:
                qCritical("%s", c.text);
                break;
            }
        }
        const QList<QByteArray> lines = logText().split('\n');
        for (const Case &c : cases) {
            QByteArray found;
            for (const QByteArray &line : lines)
                if (line.endsWith(c.text))
                    found = line;
            QVERIFY2(!found.isEmpty(), c.text);
            // "<date> <time> [<level>] [CU] [<thread>] <text>": the first bracket is the level.
            const int open = found.indexOf('[');
            // Both brackets are kept: with '[' at 24 and ']' at 30 the length is 30 - 24 + 1 = 7,
            // which gives "[Debug]".
            const QByteArray level = found.mid(open, found.indexOf(']', open) - open + 1);
            QCOMPARE(level, QByteArray(c.level));
            // Counts over the whole line, so an error mark in a place other than the first bracket
            // is found too.
            QCOMPARE(found.count("[Error]"), c.type == QtCriticalMsg ? 1 : 0);
        }
    }

    void builtInLevelKeepsOnlyErrors()
    {
        setLevel("CU:3,ZRP:3");
        AppLogHelper log(*m_store);
        qDebug() << "TstAppLog::builtInLevelKeepsOnlyErrors() hidden";
        qCritical("TstAppLog::builtInLevelKeepsOnlyErrors() shown");
        const QByteArray text = logText();
        QVERIFY(!text.contains("TstAppLog::builtInLevelKeepsOnlyErrors() hidden"));
        QVERIFY(text.contains("TstAppLog::builtInLevelKeepsOnlyErrors() shown"));
    }

    // Puts Qt's default handler back before the fixture and its folder go away.
    void cleanupTestCase() { qInstallMessageHandler(nullptr); }
};

int main(int argc, char **argv)
{
    // The test runner switches debug output off; the program itself keeps it.
    qunsetenv("QT_LOGGING_RULES");
    // Qt reads the logging rules while the application object is set up, so the variable has to be
    // gone before this line. That is why the test has its own main().
    QCoreApplication app(argc, argv);
    TstAppLog tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_applog.moc"

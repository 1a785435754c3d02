// The browser launcher with stand-in openers: an opener that hands the address on (ends with 0)
// opened it; one that fails (no browser: xdg-open's 3 and 4), is missing, or gives no answer
// in time did not. A second address replaces the one still waiting.

#include "widgets/helpers/BrowserLauncher.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A shell script that stands in for xdg-open, doing `body` (the address in $1, kept in
// `seen`).
QString browserStandIn(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    // The script notes the address before it runs the body, so it is on record even when the body
    // fails or sleeps. The script's exit code is that of the body's last command.
    f.write("#!/bin/sh\necho \"$1\" > \"" + dir.filePath(name + ".seen").toUtf8() + "\"\n" + body +
            "\n");
    // Closing writes out the buffered text and ends the write access; Linux refuses to execute a
    // file that is still open for writing.
    f.close();
    // A newly created file has no execute right, and without it the script could not be started.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class TestBrowserLauncher : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("opened");
        QTest::newRow("handed on") << QByteArray("exit 0") << true;
        QTest::newRow("no browser") << QByteArray("exit 3") << false;
        QTest::newRow("the action failed") << QByteArray("exit 4") << false;
        // The sleep outlasts both the 1.5 s answer time and the 20 s wait in answers(), so only
        // the launcher's own time limit can make this row pass.
        QTest::newRow("no answer") << QByteArray("sleep 30") << false;
    }

    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        const QString program = browserStandIn(dir, QStringLiteral("opener"), body);
        QVERIFY(!program.isEmpty());
        BrowserLauncher launcher;
        launcher.setOpener(program);
        launcher.setAnswerMs(1500);
        QSignalSpy ok(&launcher, &BrowserLauncher::opened);
        QSignalSpy failed(&launcher, &BrowserLauncher::failed);
        const QString url = QStringLiteral("http://127.0.0.1:8080/");
        launcher.open(url);
        // The sum ends the wait at whichever signal comes first; the next check tells which one it
        // was.
        QTRY_COMPARE_WITH_TIMEOUT(ok.count() + failed.count(), 1, 20000);
        QCOMPARE(ok.count(), opened ? 1 : 0);
        QCOMPARE((opened ? ok : failed).first().first().toString(), url);
        QFile seen(dir.filePath(QStringLiteral("opener.seen")));
        QVERIFY(seen.open(QIODevice::ReadOnly));
        QCOMPARE(seen.readAll().trimmed(), url.toUtf8());
        // A second, late signal for the same address would arrive here and be counted.
        QTest::qWait(100);
        QCOMPARE(ok.count() + failed.count(), 1);
    }

    void missingOpener()
    {
        BrowserLauncher launcher;
        launcher.setOpener(QStringLiteral("/nonexistent/kt-opener"));
        QSignalSpy failed(&launcher, &BrowserLauncher::failed);
        launcher.open(QStringLiteral("http://127.0.0.1/"));
        QTRY_COMPARE(failed.count(), 1);
    }

    void laterAddressReplacesTheWaitingOne()
    {
        QTemporaryDir dir;
        BrowserLauncher launcher;
        launcher.setOpener(browserStandIn(dir, QStringLiteral("slow"), "sleep 1; exit 3"));
        // Five seconds is longer than the script's one, so the failure comes from exit code 3 and
        // not from the time limit.
        launcher.setAnswerMs(5000);
        QSignalSpy failed(&launcher, &BrowserLauncher::failed);
        launcher.open(QStringLiteral("http://127.0.0.1/first"));
        // No event loop runs between the two calls, so the first address is still unanswered here.
        launcher.open(QStringLiteral("http://127.0.0.1/second"));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("http://127.0.0.1/second"));
        // The first script would have ended by now; a report for it would raise the count to 2.
        QTest::qWait(1500);
        QCOMPARE(failed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBrowserLauncher)
#include "tst_browserlauncher.moc"

// A process that started the SDK ends cleanly, however soon after the start it leaves: the
// SDK's threads end with the application object, not while the process tears down Qt.
#include <QProcess>
#include <QtTest>

class TestZrpExit : public QObject
{
    Q_OBJECT

private slots:
    void processLeavingRightAfterTheStartEndsCleanly()
    {
        // The child's exit code is 10 + the SDK threads left once its application object has
        // gone. The threads' start races the end of the application: several runs.
        for (int run = 0; run < 20; ++run) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QStringLiteral(KT_ZRPEXIT_CHILD), QStringList());
            QVERIFY2(child.waitForFinished(20000), qPrintable(QString::number(run)));
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 10);
        }
    }
};

QTEST_GUILESS_MAIN(TestZrpExit)
#include "tst_zrpexit.moc"

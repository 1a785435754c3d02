// One instance per executable and user: a second instance's message reaches the
// first, in-process and from another process; a dead owner's lock is taken over;
// a malformed sender is dropped without harm.
#include "platform/singleapp/QtLocalPeer.h"
#include "platform/singleapp/QtSingleApplication.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QUuid>
#include <QtConcurrent>
#include <QtTest>

#include <csignal>

// The test program doubles as its own second process: main() looks for an environment variable
// and, when it is set, runs a small child program in place of the tests. startChild() hands the
// mode and the instance id to the child through that environment. Other checks put several
// QtLocalPeer objects on one fresh id inside the test process; there the sender runs on a pool
// thread, so that the test's event loop stays free to serve the primary. The QtSingleApplication
// made in main() plays the running first instance.
static const char kChildModeVar[] = "KT_SINGLEAPP_CHILD";
static const char kChildIdVar[] = "KT_SINGLEAPP_ID";

class TestSingleApp : public QObject
{
    Q_OBJECT
public:
    // The application is borrowed. main() declares it before the test object, so it is destroyed
    // after it.
    explicit TestSingleApp(QtSingleApplication *app)
        : m_app(app)
    {
    }

private slots:
    void firstInstanceIsPrimary();
    void secondProcessWakesFirst();
    void peersInOneProcess();
    void noPrimaryMeansNoDelivery();
    void deadOwnerIsTakenOver();
    void malformedSenderIsDropped();

private:
    static QString uniqueId()
    {
        // The random part keeps parallel runs and leftovers of earlier runs from meeting on the
        // same id.
        return QStringLiteral("tst_singleapp-") + QUuid::createUuid().toString(QUuid::Id128);
    }
    QProcess *startChild(const QString &mode, const QString &id);
    QtSingleApplication *m_app;
};

QProcess *TestSingleApp::startChild(const QString &mode, const QString &id)
{
    // The test object owns the process object. A child still running when the owner is destroyed
    // is killed by the QProcess destructor, so none outlives the run.
    auto *p = new QProcess(this);
    // The two variables are added to the inherited environment, so the child keeps the library
    // paths and session settings it needs to start.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildModeVar), mode);
    env.insert(QString::fromLatin1(kChildIdVar), id);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(QCoreApplication::applicationFilePath(), QStringList());
    return p;
}

void TestSingleApp::firstInstanceIsPrimary()
{
    QVERIFY(!m_app->isRunning());
    QVERIFY(!m_app->isRunning()); // stays primary
    QVERIFY(!m_app->sendMessage(QStringLiteral("to myself"), 500));
}

void TestSingleApp::secondProcessWakesFirst()
{
    QSignalSpy spy(m_app, &QtSingleApplication::messageReceived);
    QProcess *child = startChild(QStringLiteral("send"), m_app->id());
    // The wait spins the event loop, which the first instance needs to accept the connection and
    // read the message.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Wake up!"));
    QTRY_VERIFY_WITH_TIMEOUT(child->state() == QProcess::NotRunning, 30000);
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    // runChild() returns 0 when sendMessage() succeeded and 3 when it did not.
    QCOMPARE(child->exitCode(), 0); // the child saw the delivery acknowledged
}

void TestSingleApp::peersInOneProcess()
{
    const QString id = uniqueId();
    QtLocalPeer primary(nullptr, id);
    QtLocalPeer second(nullptr, id);
    // The order of these two questions settles the roles: whoever asks first becomes the primary.
    QVERIFY(!primary.isClient());
    QVERIFY(second.isClient());
    QSignalSpy spy(&primary, &QtLocalPeer::messageReceived);
    // The two Chinese characters show that the text survives the transfer beyond ASCII.
    const QString text = QStringLiteral("Wake up! \u4e2d\u6587");
    // sendMessage() waits for the primary, which lives on this thread, so calling it here would
    // starve the reader. The outer wait of 30 s is longer than the sender's 20 s, so a failed
    // delivery shows up as a false result.
    QFuture<bool> sent =
            QtConcurrent::run([&second, text] { return second.sendMessage(text, 20000); });
    QTRY_VERIFY_WITH_TIMEOUT(sent.isFinished(), 30000);
    QVERIFY(sent.result());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), text);
}

void TestSingleApp::noPrimaryMeansNoDelivery()
{
    // A client whose primary went away cannot deliver, and says so within its time-out.
    const QString id = uniqueId();
    auto primary = std::make_unique<QtLocalPeer>(nullptr, id);
    QVERIFY(!primary->isClient());
    // The second peer has to find its role while the primary is alive; asked after the reset, it
    // would become primary itself.
    QtLocalPeer second(nullptr, id);
    QVERIFY(second.isClient());
    primary.reset();
    QFuture<bool> sent =
            QtConcurrent::run([&second] { return second.sendMessage(QStringLiteral("x"), 800); });
    QTRY_VERIFY_WITH_TIMEOUT(sent.isFinished(), 30000);
    QVERIFY(!sent.result());
}

void TestSingleApp::deadOwnerIsTakenOver()
{
    const QString id = uniqueId();
    QProcess *child = startChild(QStringLiteral("hold"), id);
    QVERIFY(child->waitForStarted(30000));
    // The probe supplies the socket path at first. Asking isClient() before the child is ready
    // would let the probe take the lock itself.
    QtLocalPeer probe(nullptr, id);
    // Wait until the child holds the lock, then kill it without any clean-up.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(probe.socketPath()), 30000);
    QVERIFY(probe.isClient());
    // On Unix kill() sends SIGKILL, so the child runs no destructor and its socket file stays
    // behind for the next peer to deal with.
    child->kill();
    QVERIFY(child->waitForFinished(30000));
    QtLocalPeer next(nullptr, id);
    QVERIFY(!next.isClient());
}

void TestSingleApp::malformedSenderIsDropped()
{
    const QString id = uniqueId();
    QtLocalPeer primary(nullptr, id);
    QVERIFY(!primary.isClient());
    QSignalSpy spy(&primary, &QtLocalPeer::messageReceived);
    QLocalSocket raw;
    raw.connectToServer(primary.socketPath());
    QTRY_COMPARE(raw.state(), QLocalSocket::ConnectedState);
    // Four 0xFF bytes read as a 32-bit length give 4294967295; the 8 bytes " garbage" bring the
    // total to 12.
    raw.write(QByteArray("\xff\xff\xff\xff garbage", 12)); // claims a 4 GiB text
    raw.flush();
    // The test does not close the socket, so reaching this state means that the primary hung up.
    QTRY_COMPARE_WITH_TIMEOUT(raw.state(), QLocalSocket::UnconnectedState, 10000);
    QCOMPARE(spy.count(), 0);

    // The primary still serves well-formed senders afterwards.
    QtLocalPeer second(nullptr, id);
    QVERIFY(second.isClient());
    QFuture<bool> sent = QtConcurrent::run(
            [&second] { return second.sendMessage(QStringLiteral("ok"), 20000); });
    QTRY_VERIFY_WITH_TIMEOUT(sent.isFinished(), 30000);
    QVERIFY(sent.result());
    // The spy has watched from the start, so a count of 1 stands for the good message alone.
    QCOMPARE(spy.count(), 1);
}

// Exit codes tell the parent what happened: 0 delivered, 3 not delivered, 4 another instance
// already holds the id, 5 unknown mode.
static int runChild(int argc, char **argv)
{
    const QString mode = qEnvironmentVariable(kChildModeVar);
    const QString id = qEnvironmentVariable(kChildIdVar);
    QtSingleApplication app(id, argc, argv);
    if (mode == QLatin1String("send"))
        return app.sendMessage(QStringLiteral("Wake up!"), 20000) ? 0 : 3;
    if (mode == QLatin1String("hold")) {
        if (app.isRunning())
            return 4;
        return app.exec(); // killed by the test
    }
    return 5;
}

int main(int argc, char **argv)
{
    // This check comes first because a child that went on would run the whole test list and start
    // children of its own.
    if (qEnvironmentVariableIsSet(kChildModeVar))
        return runChild(argc, argv);
    QtSingleApplication app(QStringLiteral("tst_singleapp-main-") +
                                    QUuid::createUuid().toString(QUuid::Id128),
                            argc, argv);
    TestSingleApp test(&app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapp.moc"

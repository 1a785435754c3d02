// The synchronous request every manager sends through CuZRPClientManager::sendLabelled: the
// call's result, else the refusal the answer itself carries, is the result and the last
// result code; the failure line names the operation.

#include "platform/parlex/generated/ParlexAttendance.h"
#include "serverlink/CuZRPClientManager.h"
#include "serverlink/ZRPErrorCodeTranslator.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

class ProbeManager : public CuZRPClientManager
{
public:
    using CuZRPClientManager::sendLabelled;
};

} // namespace

class TestManagerSend : public QObject
{
    Q_OBJECT

private slots:
    // The test environment turns debug output off; the failure lines are debug lines.
    void initTestCase() { QLoggingCategory::defaultCategory()->setEnabled(QtDebugMsg, true); }

    void resultOfCallAndAnswer_data()
    {
        QTest::addColumn<int>("callCode");
        QTest::addColumn<int>("answerCode");
        QTest::addColumn<int>("result");
        QTest::newRow("served") << 0 << 0 << 0;
        QTest::newRow("answer refuses") << 0 << -4010 << -4010;
        QTest::newRow("call fails") << -13 << 0 << -13;
        QTest::newRow("call fails, answer refuses") << -13 << -4010 << -13;
    }

    void resultOfCallAndAnswer()
    {
        QFETCH(int, callCode);
        QFETCH(int, answerCode);
        QFETCH(int, result);
        ProbeManager manager;
        manager.setLastErrorCode(77);
        QStringList sent;
        const CuZRPClientManager::Sender sender = [&](ParlexRequestMessage &request,
                                                      ParlexResponseMessage &response) {
            sent << QString::fromStdString(request.getClassName());
            response.setCode(answerCode);
            return callCode;
        };
        if (result != 0)
            QTest::ignoreMessage(QtDebugMsg,
                                 qPrintable(QStringLiteral("getAttendanceGroup failed! ") +
                                            ZRPErrorCodeTranslator::instance()->translate(result)));
        ParlexGetAttendanceGroupRequestMessage request;
        ParlexGetAttendanceGroupResponseMessage response;
        QCOMPARE(manager.sendLabelled("getAttendanceGroup failed! ", request, response, sender),
                 result == 0);
        QCOMPARE(sent, QStringList {QStringLiteral("ParlexGetAttendanceGroupRequestMessage")});
        QCOMPARE(manager.getLastErrorCode(), result);
    }

    // Without a sender the request goes out on the login handle; without a login that fails
    // and the failure is kept.
    void withoutLoginTheRequestFails()
    {
        ProbeManager manager;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^probe failed! ")));
        ParlexGetAttendanceGroupRequestMessage request;
        ParlexGetAttendanceGroupResponseMessage response;
        QVERIFY(!manager.sendLabelled("probe failed! ", request, response));
        QVERIFY(manager.getLastErrorCode() != 0);
    }
};

QTEST_GUILESS_MAIN(TestManagerSend)
#include "tst_managersend.moc"

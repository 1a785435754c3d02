// The analysis-rule request manager over its 25 operations with an injected send function:
// the class sent, the code written to the caller, one log line on failure, the last result
// code kept only by the library query, and -13 passed through.

#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/devparam/ZRPClientDevIntManager.h"

#include <QtTest>

#include <functional>

namespace {

using IntManager = ZRPClientDevIntManager;

// Calls one operation with fresh messages; `result` gets the caller's code (the library query
// returns it), the return value what the operation returned (the library query: code == 0).
using Invoke = std::function<bool(IntManager *m, int *result)>;

template<class Req, class Resp>
Invoke ruleOp(bool (IntManager::*op)(Req *, Resp *, int *))
{
    return [op](IntManager *m, int *result) {
        Req request;
        Resp response;
        return (m->*op)(&request, &response, result);
    };
}

struct OperationRow
{
    const char *operation;
    const char *requestClass;
    Invoke invoke;
    bool library; ///< the library query
};

const std::vector<OperationRow> &operationRows()
{
    static const std::vector<OperationRow> rows = {
            {"getInvadeAbility", "ParlexGetInvadeAbilityRequestMessage",
             ruleOp(&IntManager::getInvadeAbility), false},
            {"getPerimeterParam", "ParlexGetPerimeterParamRequestMessage",
             ruleOp(&IntManager::getPerimeterParam), false},
            {"setPerimeterParam", "ParlexSetPerimeterParamRequestMessage",
             ruleOp(&IntManager::setPerimeterParam), false},
            {"getTripwireAbility", "ParlexGetTripwireAbilityRequestMessage",
             ruleOp(&IntManager::getTripwireAbility), false},
            {"getTripwireParam", "ParlexGetTripWireParamRequestMessage",
             ruleOp(&IntManager::getTripwireParam), false},
            {"setTripwireParam", "ParlexSetTripWireParamRequestMessage",
             ruleOp(&IntManager::setTripwireParam), false},
            {"getMultiTripwireAbility", "ParlexGetMultiTripwireAbilityRequestMessage",
             ruleOp(&IntManager::getMultiTripwireAbility), false},
            {"getMultiTripwireParam", "ParlexGetMultiTripWireParamRequestMessage",
             ruleOp(&IntManager::getMultiTripwireParam), false},
            {"setMultiTripwireParam", "ParlexSetMultiTripWireParamRequestMessage",
             ruleOp(&IntManager::setMultiTripwireParam), false},
            {"getLoiterAbility", "ParlexGetLoiterAbilityRequestMessage",
             ruleOp(&IntManager::getLoiterAbility), false},
            {"getLoiterParam", "ParlexGetLoiterParamRequestMessage",
             ruleOp(&IntManager::getLoiterParam), false},
            {"setLoiterParam", "ParlexSetLoiterParamRequestMessage",
             ruleOp(&IntManager::setLoiterParam), false},
            {"getMultiLoiterAbility", "ParlexGetMultiLoiterAbilityRequestMessage",
             ruleOp(&IntManager::getMultiLoiterAbility), false},
            {"getMultiLoiterParam", "ParlexGetMultiLoiterParamRequestMessage",
             ruleOp(&IntManager::getMultiLoiterParam), false},
            {"setMultiLoiterParam", "ParlexSetMultiLoiterParamRequestMessage",
             ruleOp(&IntManager::setMultiLoiterParam), false},
            {"getLegacyAbility", "ParlexGetObjLeftAbilityRequestMessage",
             ruleOp(&IntManager::getLegacyAbility), false},
            {"getLegacyParam", "ParlexGetObjLeftParamRequestMessage",
             ruleOp(&IntManager::getLegacyParam), false},
            {"setLegacyParam", "ParlexSetObjLeftParamRequestMessage",
             ruleOp(&IntManager::setLegacyParam), false},
            {"getRemovalAbility", "ParlexGetObjMovedAbilityRequestMessage",
             ruleOp(&IntManager::getRemovalAbility), false},
            {"getRemovalParam", "ParlexGetObjMovedParamRequestMessage",
             ruleOp(&IntManager::getRemovalParam), false},
            {"setRemovalParam", "ParlexSetObjMovedParamRequestMessage",
             ruleOp(&IntManager::setRemovalParam), false},
            {"getSignalAbnormalAbility", "ParlexGetSignalBadAbilityRequestMessage",
             ruleOp(&IntManager::getSignalAbnormalAbility), false},
            {"getSignalAbnormalParam", "ParlexGetSignalBadParamRequestMessage",
             ruleOp(&IntManager::getSignalAbnormalParam), false},
            {"setSignalAbnormalParam", "ParlexSetSignalBadParamRequestMessage",
             ruleOp(&IntManager::setSignalAbnormalParam), false},
            {"getIntelligenceLibInfo", "ParlexGetIntelligenceLibInfoRequestMessage",
             [](IntManager *m, int *result) {
                 ParlexGetIntelligenceLibInfoRequestMessage request;
                 ParlexGetIntelligenceLibInfoResponseMessage response;
                 *result = m->getIntelligenceLibInfo(&request, &response);
                 return *result == 0;
             },
             true},
    };
    return rows;
}

} // namespace

class TestDevIntManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        IntManager::setSender(nullptr);
        IntManager::setLogSink(nullptr);
    }

    void everyOperation_data();
    void everyOperation();
    void multiKindsShareTheSingleKindsRecords();
    void missingMessageSendsNothing();
    void refusalInTheAnswerFails();
};

void TestDevIntManager::everyOperation_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("code");
    const auto &rows = operationRows();
    QCOMPARE(int(rows.size()), 25);
    for (int i = 0; i < int(rows.size()); ++i)
        for (int code : {0, -13, -7009})
            QTest::addRow("%s %d", rows[size_t(i)].operation, code) << i << code;
}

void TestDevIntManager::everyOperation()
{
    QFETCH(int, row);
    QFETCH(int, code);
    const OperationRow &op = operationRows()[size_t(row)];
    QStringList sent;
    IntManager::setSender([&](ParlexRequestMessage &request, ParlexResponseMessage &) {
        sent << QString::fromStdString(request.getClassName());
        // No command text: the class alone names the request.
        if (!request.getCmd().empty())
            sent << QStringLiteral("cmd");
        return code;
    });
    QStringList logged;
    IntManager::setLogSink([&](const QString &line) { logged << line; });
    IntManager *m = IntManager::instance();
    m->setLastErrorCode(77);

    int result = 12345;
    const bool ok = op.invoke(m, &result);

    QCOMPARE(sent, QStringList {QLatin1String(op.requestClass)});
    QCOMPARE(ok, code == 0);
    QCOMPARE(result, code);
    // Only the library query keeps its code as the manager's last result.
    QCOMPARE(m->getLastErrorCode(), op.library ? code : 77);
    if (code == 0) {
        QVERIFY(logged.isEmpty());
    } else {
        QCOMPARE(logged,
                 QStringList {QStringLiteral("ZRPClientDevIntManager::%1 failed! %2")
                                      .arg(QLatin1String(op.operation),
                                           ZRPErrorCodeTranslator::instance()->translate(code))});
    }
}

void TestDevIntManager::multiKindsShareTheSingleKindsRecords()
{
    // The multi kinds are kinds of the single ones, yet keep their own class names.
    ParlexSetMultiLoiterParamRequestMessage loiter;
    ST_MSGLoiterParamInfo info;
    info.flag = true;
    info.rules.resize(2);
    static_cast<ParlexSetLoiterParamRequestMessage &>(loiter).setLoiterParamInfo(info);
    QCOMPARE(loiter.loiter_param_info, info);
    QCOMPARE(loiter.getClassName(), std::string("ParlexSetMultiLoiterParamRequestMessage"));
    ParlexSetMultiTripWireParamRequestMessage wire;
    ST_MSGTripWireParamInfo lines;
    lines.rules.resize(1);
    static_cast<ParlexSetTripWireParamRequestMessage &>(wire).setTripWireParamInfo(lines);
    QCOMPARE(wire.trip_wire_param_info, lines);
    ParlexGetMultiLoiterParamResponseMessage read;
    static_assert(std::is_same<decltype(read.rule_parameters), ST_MSGLoiterParamInfo>::value,
                  "multi loiter reads the loiter record");
    ParlexGetObjMovedAbilityRequestMessage moved;
    QVERIFY(dynamic_cast<ParlexGetObjLeftAbilityRequestMessage *>(&moved));
    QCOMPARE(moved.getClassName(), std::string("ParlexGetObjMovedAbilityRequestMessage"));
}

void TestDevIntManager::missingMessageSendsNothing()
{
    int calls = 0;
    IntManager::setSender([&](ParlexRequestMessage &, ParlexResponseMessage &) {
        ++calls;
        return 0;
    });
    IntManager::setLogSink([](const QString &) {});
    ParlexGetInvadeAbilityRequestMessage request;
    int result = 0;
    QVERIFY(!IntManager::instance()->getInvadeAbility(&request, nullptr, &result));
    QVERIFY(result != 0);
    QCOMPARE(calls, 0);
}

// An answer that arrives with a refusal in it fails as a refused call does.
void TestDevIntManager::refusalInTheAnswerFails()
{
    IntManager::setSender([](ParlexRequestMessage &, ParlexResponseMessage &response) {
        response.setCode(-7009);
        return 0;
    });
    QStringList logged;
    IntManager::setLogSink([&](const QString &line) { logged << line; });
    IntManager *m = IntManager::instance();
    ParlexSetPerimeterParamRequestMessage request;
    ParlexSetPerimeterParamResponseMessage response;
    int result = 0;
    QVERIFY(!m->setPerimeterParam(&request, &response, &result));
    QCOMPARE(result, -7009);
    ParlexGetIntelligenceLibInfoRequestMessage library;
    ParlexGetIntelligenceLibInfoResponseMessage libraryAnswer;
    QCOMPARE(m->getIntelligenceLibInfo(&library, &libraryAnswer), -7009);
    QCOMPARE(m->getLastErrorCode(), -7009);
    QCOMPARE(logged.size(), 2);
    QVERIFY(logged.first().startsWith(
            QStringLiteral("ZRPClientDevIntManager::setPerimeterParam failed! ")));
}

QTEST_GUILESS_MAIN(TestDevIntManager)
#include "tst_devintmanager.moc"

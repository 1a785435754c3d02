// The eight PTZ requests built from one filled holder: class, command, CMU id and the integer
// members by role; and the holder's bookkeeping of unanswered requests.

#include "serverlink/devparam/KtPTZCtrlManager.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"

#include <QtTest>

namespace {

using PtzManager = ZRPClientDeviceParamManager;

struct Sent
{
    std::string className;
    std::string cmd;
    std::string cmu;
    std::string channelUid;
    QList<int> ints;
};

template<class M>
Sent common(const M &m, QList<int> ints)
{
    return {m.getClassName(), m.getCmd(), m.getCMUID(), m.getChannelUID(), std::move(ints)};
}

Sent sentOf(const QString &op, const KtPTZCtrlManager &h)
{
    if (op == QLatin1String("ptzControl")) {
        const auto m = PtzManager::buildPTZControl(h);
        return common(m,
                      {m.action, m.device_id, m.constant3, m.index, m.constant5, m.constant6,
                       m.speed, m.params[0], m.params[1], m.params[2]});
    }
    if (op == QLatin1String("getPTZAbility")) {
        const auto m = PtzManager::buildPTZAbility(h);
        return common(m, {m.device_id});
    }
    if (op == QLatin1String("getPTZPreset")) {
        const auto m = PtzManager::buildPTZPreset(h);
        return common(m, {m.device_id});
    }
    if (op == QLatin1String("addPTZPreset")) {
        const auto m = PtzManager::buildAddPTZPreset(h);
        return common(m, {m.device_id, m.preset_flag, m.index, m.constant_0});
    }
    if (op == QLatin1String("delPTZPreset")) {
        const auto m = PtzManager::buildDeletePTZPreset(h);
        return common(m, {m.device_id, m.constant_1, m.index, m.constant_0});
    }
    if (op == QLatin1String("getPTZTour")) {
        const auto m = PtzManager::buildPTZTour(h);
        return common(m, {m.constant_1, m.device_id});
    }
    if (op == QLatin1String("addPTZTour")) {
        const auto m = PtzManager::buildAddPTZTour(h);
        return common(m, {m.device_id, m.constant_1, m.tour_id});
    }
    const auto m = PtzManager::buildDeletePTZTour(h);
    return common(m, {m.constant_1, m.device_id});
}

} // namespace

class TestPtzRequests : public QObject
{
    Q_OBJECT

private slots:
    void eightSends_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("cmu");
        QTest::addColumn<QList<int>>("ints");
        const QString any = QStringLiteral("-99999");
        // Holder: device 7, flag 9, index 4, action 21, speed 33, tour 2, params 5 6 7.
        QTest::newRow("control") << "ptzControl"
                                 << "ParlexPTZCtrlRequestMessage"
                                 << "ptz_ctrl" << any
                                 << QList<int> {21, 7, 1, 4, 0, 1, 33, 5, 6, 7};
        QTest::newRow("ability") << "getPTZAbility"
                                 << "ParlexPTZAbilityRequestMessage"
                                 << "get_ptz_capability" << any << QList<int> {7};
        QTest::newRow("presets") << "getPTZPreset"
                                 << "ParlexGetPTZPresetRequestMessage"
                                 << "get_ptz_preset" << any << QList<int> {7};
        QTest::newRow("add preset: no CMU id, the holder's flag")
                << "addPTZPreset"
                << "ParlexAddPTZPresetRequestMessage"
                << "add_ptz_preset" << QString() << QList<int> {7, 9, 4, 0};
        QTest::newRow("delete preset: always 1")
                << "delPTZPreset"
                << "ParlexDelPTZPresetRequestMessage"
                << "del_ptz_preset" << QString() << QList<int> {7, 1, 4, 0};
        QTest::newRow("cruises") << "getPTZTour"
                                 << "ParlexGetPTZTourRequestMessage"
                                 << "get_ptz_tour" << any << QList<int> {1, 7};
        QTest::newRow("add cruise") << "addPTZTour"
                                    << "ParlexAddPTZTourRequestMessage"
                                    << "add_ptz_tour" << QString() << QList<int> {7, 1, 2};
        QTest::newRow("delete cruises") << "delPTZTour"
                                        << "ParlexDelPTZTourRequestMessage"
                                        << "del_ptz_tour" << QString() << QList<int> {1, 7};
    }

    void eightSends()
    {
        QFETCH(QString, op);
        QFETCH(QString, className);
        QFETCH(QString, cmd);
        QFETCH(QString, cmu);
        QFETCH(QList<int>, ints);
        KtPTZCtrlManager h;
        h.setChannelUid(QStringLiteral("KT0000000004_001"));
        h.setDeviceId(7);
        h.setPresetFlag(9);
        h.setIndex(4);
        h.setAction(21);
        h.setSpeed(33);
        h.setTourId(2);
        h.setParams({5, 6, 7});
        h.setPresetName(QStringLiteral("Gate"));
        h.setTourName(QStringLiteral("Round"));
        const Sent s = sentOf(op, h);
        QCOMPARE(QString::fromStdString(s.className), className);
        QCOMPARE(QString::fromStdString(s.cmd), cmd);
        QCOMPARE(QString::fromStdString(s.cmu), cmu);
        QCOMPARE(QString::fromStdString(s.channelUid), QStringLiteral("KT0000000004_001"));
        QCOMPARE(s.ints, ints);
    }

    void unsetActionIsMinusOne()
    {
        KtPTZCtrlManager h;
        QCOMPARE(PtzManager::buildPTZControl(h).action, -1);
        QCOMPARE(h.getPresetFlag(), -1);
        QCOMPARE(h.getIndex(), 0);
    }

    // Replies are recognised by their handle; forgetting the unanswered ones drops them.
    void pendingReplies()
    {
        KtPTZCtrlManager h;
        h.addPendingReply(11);
        h.addPendingReply(12);
        QVERIFY(!h.takePendingReply(13));
        QVERIFY(h.takePendingReply(11));
        QVERIFY(!h.takePendingReply(11)); // answered once
        h.clearPendingReplies();
        QVERIFY(!h.takePendingReply(12));
    }
};

QTEST_GUILESS_MAIN(TestPtzRequests)
#include "tst_ptzrequests.moc"

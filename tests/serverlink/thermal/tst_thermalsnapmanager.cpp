// Thermal snapshot strategies against platformd: saved and read back, one per channel, the
// fields checked, the query limited to the caller's channels, add and change open to a
// non-administrator holding the configuration privilege, and a failed query leaving the
// caller's list.

#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/thermal/ZRPClientThermalSnapManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"

#include <algorithm>
#include <QTest>

namespace {

ST_MSGThermalStrategyParamsInfo strategyFor(const std::string &uid, int interval, int count)
{
    ST_MSGThermalStrategyParamsInfo s;
    s.channel_uid = uid;
    s.enable = 1;
    s.snapshot_interval = interval;
    s.snapshot_count = count;
    DefenceTimeSection sunday;
    sunday.set_day(0);
    sunday.set_begin("00-00");
    sunday.set_end("24-00");
    DefenceTimeSection monday;
    monday.set_day(1);
    monday.set_begin("08-30");
    monday.set_end("17-45");
    s.defence_times = {sunday, monday};
    return s;
}

} // namespace

class TestThermalSnapManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saveAndReadBack();
    void fieldsChecked_data();
    void fieldsChecked();
    void operatorSeesAndConfiguresOwnChannels();

private:
    QStringList thermalChannels() const;

    PlatformdFixture m_pd;
};

void TestThermalSnapManager::initTestCase()
{
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    QVERIFY(thermalChannels().size() >= 1);
}

QStringList TestThermalSnapManager::thermalChannels() const
{
    QStringList uids;
    for (const ParlexDevice &d : ZrpClient::instance()->getDevices()) {
        if (d.get_device_type_id() != 13)
            continue;
        std::vector<ParlexChannel> channels;
        ZrpClient::instance()->getChannelsOfDevice(d.get_id(), channels);
        for (const ParlexChannel &c : channels)
            uids << QString::fromStdString(c.get_channel_uid());
    }
    return uids;
}

void TestThermalSnapManager::saveAndReadBack()
{
    ZRPClientThermalSnapManager *m = ZRPClientThermalSnapManager::instance();
    const std::string uid = thermalChannels().first().toStdString();
    // Every thermal channel has its seeded strategy; a second one is refused.
    std::vector<ST_MSGThermalStrategyParamsInfo> list;
    QCOMPARE(m->queryThermalSnapInfo(uid, list), 0);
    QCOMPARE(int(list.size()), 1);
    QVERIFY(m->addThermalSnapInfo(strategyFor(uid, 3, 4)) != 0);
    ST_MSGThermalStrategyParamsInfo written = strategyFor(uid, 3, 4);
    written.strategy_id = list.front().strategy_id;
    QCOMPARE(m->modifyThermalSnapInfo(written), 0);
    QCOMPARE(m->queryThermalSnapInfo(uid, list), 0);
    QCOMPARE(int(list.size()), 1);
    QVERIFY(list.front().strategy_id > 0);
    QCOMPARE(list.front().snapshot_interval, 3);
    QCOMPARE(list.front().defence_times.size(), size_t(2));
    QCOMPARE(list.front().defence_times.back().get_end(), std::string("17-45"));

    ST_MSGThermalStrategyParamsInfo changed = list.front();
    changed.snapshot_count = 10;
    changed.enable = 0;
    QCOMPARE(m->modifyThermalSnapInfo(changed), 0);
    std::vector<ST_MSGThermalStrategyParamsInfo> all;
    QCOMPARE(m->queryThermalSnapInfo(std::string(), all), 0);
    QVERIFY(!all.empty());
    const auto it = std::find_if(all.begin(), all.end(), [&](const auto &s) {
        return s.strategy_id == changed.strategy_id;
    });
    QVERIFY(it != all.end());
    QCOMPARE(it->snapshot_count, 10);
    QCOMPARE(it->enable, 0);

    // A failed query leaves the caller's list, and the error is this failure's.
    QVERIFY(m_pd.fault(QStringLiteral("ParlexGetThermalStrategyRequestMessage"), -3, 0, false, 1));
    QCOMPARE(m->queryThermalSnapInfo(uid, list), -3);
    QCOMPARE(m->getLastErrorCode(), -3);
    QCOMPARE(int(list.size()), 1);
    QVERIFY(m_pd.clearFaults());
}

void TestThermalSnapManager::fieldsChecked_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("ok");
    QTest::newRow("interval 0") << 0 << 1 << "00-00"
                                << "24-00" << false;
    QTest::newRow("interval 11") << 11 << 1 << "00-00"
                                 << "24-00" << false;
    QTest::newRow("count 11") << 1 << 11 << "00-00"
                              << "24-00" << false;
    QTest::newRow("bounds") << 10 << 10 << "00-00"
                            << "24-00" << true;
    QTest::newRow("24-30") << 5 << 5 << "00-00"
                           << "24-30" << false;
    QTest::newRow("end before begin") << 5 << 5 << "10-00"
                                      << "09-00" << false;
    QTest::newRow("one digit hour") << 5 << 5 << "8-00"
                                    << "09-00" << false;
}

void TestThermalSnapManager::fieldsChecked()
{
    QFETCH(int, interval);
    QFETCH(int, count);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(bool, ok);
    ZRPClientThermalSnapManager *m = ZRPClientThermalSnapManager::instance();
    const std::string uid = thermalChannels().last().toStdString();
    ST_MSGThermalStrategyParamsInfo s = strategyFor(uid, interval, count);
    s.defence_times.back().set_begin(begin.toStdString());
    s.defence_times.back().set_end(end.toStdString());
    std::vector<ST_MSGThermalStrategyParamsInfo> list;
    QCOMPARE(m->queryThermalSnapInfo(uid, list), 0);
    int code = 0;
    if (list.empty()) {
        code = m->addThermalSnapInfo(s);
    } else {
        s.strategy_id = list.front().strategy_id;
        code = m->modifyThermalSnapInfo(s);
    }
    QCOMPARE(code == 0, ok);
    if (!ok)
        QCOMPARE(code, -7009);
}

void TestThermalSnapManager::operatorSeesAndConfiguresOwnChannels()
{
    long handle = 0;
    long userId = 0;
    std::string cmu;
    QCOMPARE(ZRP_Login("127.0.0.1", m_pd.centralPort(), m_pd.operatorUser(),
                       m_pd.operatorPassword(), &handle, &userId, &cmu),
             0);
    // The operator's channels among the thermal ones: those its query may name.
    QStringList own;
    QStringList others;
    for (const QString &uid : thermalChannels()) {
        ParlexGetThermalStrategyRequestMessage get;
        get.setChannelUID(uid.toStdString());
        ParlexGetThermalStrategyResponseMessage resp;
        const int code = ZRP_SendReqAndRecvResp(handle, &get, &resp);
        QVERIFY(code == 0 || code == -7008);
        (code == 0 ? own : others) << uid;
    }
    if (own.isEmpty())
        QSKIP("the seeded operator covers no thermal channel");
    // Add and change as the operator, on its own channel.
    ParlexAddThermalStrategyRequestMessage add;
    ST_MSGThermalStrategyParamsInfo s = strategyFor(own.first().toStdString(), 2, 2);
    add.setThermalStrategyParamsInfo(s);
    ParlexAddThermalStrategyResponseMessage added;
    const int addCode = ZRP_SendReqAndRecvResp(handle, &add, &added);
    QVERIFY(addCode == 0 || addCode == -7009); // -7009: an earlier test made it already
    ParlexGetThermalStrategyRequestMessage all;
    ParlexGetThermalStrategyResponseMessage listed;
    QCOMPARE(ZRP_SendReqAndRecvResp(handle, &all, &listed), 0);
    for (const ST_MSGThermalStrategyParamsInfo &x : listed.strategy_list)
        QVERIFY2(own.contains(QString::fromStdString(x.channel_uid)), x.channel_uid.c_str());
    const auto mine = std::find_if(listed.strategy_list.begin(), listed.strategy_list.end(),
                                   [&](const auto &x) { return x.channel_uid == s.channel_uid; });
    QVERIFY(mine != listed.strategy_list.end());
    ParlexSetThermalStrategyRequestMessage set;
    ST_MSGThermalStrategyParamsInfo changed = *mine;
    changed.snapshot_interval = 7;
    set.setThermalStrategyParamsInfo(changed);
    ParlexSetThermalStrategyResponseMessage setResp;
    QCOMPARE(ZRP_SendReqAndRecvResp(handle, &set, &setResp), 0);
    // Another channel's strategy is out of reach.
    if (!others.isEmpty()) {
        ParlexAddThermalStrategyRequestMessage foreign;
        foreign.setThermalStrategyParamsInfo(strategyFor(others.first().toStdString(), 2, 2));
        ParlexAddThermalStrategyResponseMessage foreignResp;
        QCOMPARE(ZRP_SendReqAndRecvResp(handle, &foreign, &foreignResp), -7008);
    }
    ZRP_Logout(m_pd.operatorUser(), handle);
}

QTEST_MAIN(TestThermalSnapManager)
#include "tst_thermalsnapmanager.moc"

// Thermal area names and area-temperature history against platformd.

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/thermal/ZRPClientThermalHistoryManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QtTest>

class TestThermalHistoryManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    std::string m_thermal; // a thermal camera's channel
    std::string m_plain; // a channel of another kind

    ParlexGetThermalHistoryAreaTemperatureRequestMessage historyRequest(int recordType,
                                                                        int pageSize) const
    {
        const QString day = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        ParlexQueryHistAreaTemp query;
        ST_MsgChannelUidInfo channel;
        channel.channel_uid = m_thermal;
        query.set_channel_list({channel});
        query.set_area_id_list({1});
        query.set_start_time((day + QStringLiteral(" 10:00:00")).toStdString());
        query.set_end_time((day + QStringLiteral(" 11:00:00")).toStdString());
        query.set_interval(300);
        query.set_record_type(recordType);
        ParlexGetThermalHistoryAreaTemperatureRequestMessage request;
        request.setQueryInfo(query);
        request.page_number = 1;
        request.page_size = pageSize;
        return request;
    }

private slots:
    void initTestCase()
    {
        ZrpClient::setRestartHandler([] {});
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
        for (const ParlexChannel &c : ZrpClient::instance()->getChannelMap()) {
            const ParlexDevice *d = ZrpClient::instance()->getDevicesById(c.get_device_id());
            QVERIFY(d);
            if (d->get_device_type_id() == 13 && m_thermal.empty())
                m_thermal = c.get_channel_uid();
            if (d->get_device_type_id() == 1 && m_plain.empty())
                m_plain = c.get_channel_uid();
        }
        QVERIFY(!m_thermal.empty() && !m_plain.empty());
    }

    void cleanup() { m_pd.clearFaults(); }

    void areaNames()
    {
        ZRPClientThermalHistoryManager *manager = ZRPClientThermalHistoryManager::instance();
        ParlexGetThermalAreaInfoRequestMessage request;
        request.setChannelUid(m_thermal);
        QMap<int, QString> names {{9, QStringLiteral("stale")}};
        QVERIFY(manager->getThermalAreaNames(request, names));
        const QMap<int, QString> expected {{1, QStringLiteral("Entrance")},
                                           {2, QStringLiteral("Gate line")},
                                           {3, QStringLiteral("Desk spot")}};
        QCOMPARE(names, expected);

        // A camera without measuring areas has no names.
        ParlexGetThermalAreaInfoRequestMessage plain;
        plain.setChannelUid(m_plain);
        QVERIFY(manager->getThermalAreaNames(plain, names));
        QVERIFY(names.isEmpty());

        // A failed request still leaves the map empty.
        names.insert(9, QStringLiteral("stale"));
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetThermalAreaInfoRequestMessage"), -7018));
        QVERIFY(!manager->getThermalAreaNames(request, names));
        QCOMPARE(manager->getLastErrorCode(), -7018);
        QVERIFY(names.isEmpty());
    }

    void historyIsPaged()
    {
        ZRPClientThermalHistoryManager *manager = ZRPClientThermalHistoryManager::instance();
        ParlexGetThermalHistoryAreaTemperatureRequestMessage request = historyRequest(1, 5);
        std::vector<ST_ThermalHistoryAreaTemperatureHistoryRecord> history;
        QVERIFY(manager->getHistoryAreaTemperature(request, history));
        // One reading every five minutes from 10:00 to 11:00 inclusive.
        QCOMPARE(manager->getPageInfo().totalCount, 13);
        QCOMPARE(manager->getPageInfo().pageCount, 3);
        QCOMPARE(int(history.size()), 5);
        QCOMPARE(QString::fromStdString(history.front().area_name), QStringLiteral("Entrance"));
        QVERIFY(QString::fromStdString(history.front().record_time)
                        .endsWith(QLatin1String("10:00:00")));

        // Alarms only: the readings above the alarm temperature.
        ParlexGetThermalHistoryAreaTemperatureRequestMessage alarms = historyRequest(2, 100);
        QVERIFY(manager->getHistoryAreaTemperature(alarms, history));
        QVERIFY(manager->getPageInfo().totalCount < 13);
        for (const auto &r : history)
            QVERIFY(r.maximum_temperature > r.alarm_temperature);

        // A failed request leaves the list and the counters as they were.
        const ZrpPageInfo before = manager->getPageInfo();
        const size_t kept = history.size();
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetThermalHistoryAreaTemperatureRequestMessage"),
                           -7018));
        QVERIFY(!manager->getHistoryAreaTemperature(request, history));
        QCOMPARE(history.size(), kept);
        QCOMPARE(manager->getPageInfo().totalCount, before.totalCount);
    }
};

QTEST_GUILESS_MAIN(TestThermalHistoryManager)
#include "tst_thermalhistorymanager.moc"

// The statistics manager against platformd over a small store written by the test: three
// organizations in two levels, 23 channels, alarms, snapshots, temperatures and state changes
// at known times around the turn of January 2024.

#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "platform/parlex/generated/ParlexStatisticsMeta.h"
#include "platform/parlex/generated/ParlexThermalMeta.h"
#include "platform/parlex/generated/ParlexUsersMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/statistics/ZRPClientStatisticsManager.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Writes records into the stopped server's store.
class StoreWriter
{
public:
    explicit StoreWriter(const QString &dataDir)
        : m_name(QStringLiteral("statistics-%1").arg(quintptr(this)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QDir(dataDir).filePath(QStringLiteral("platform.db")));
        m_ok = db.open() && db.transaction();
    }
    ~StoreWriter()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    void clear(const QString &kind)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        q.prepare(QStringLiteral("DELETE FROM records WHERE kind = ?"));
        q.addBindValue(kind);
        m_ok = q.exec() && m_ok;
    }
    QJsonObject get(const QString &kind, int id)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        q.prepare(QStringLiteral("SELECT body FROM records WHERE kind = ? AND id = ?"));
        q.addBindValue(kind);
        q.addBindValue(id);
        if (!q.exec() || !q.next())
            return {};
        return QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
    }
    void put(const QString &kind, int id, QJsonObject body)
    {
        body.insert(QStringLiteral("id"), id);
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        q.prepare(
                QStringLiteral("INSERT OR REPLACE INTO records (kind, id, body) VALUES (?, ?, ?)"));
        q.addBindValue(kind);
        q.addBindValue(id);
        q.addBindValue(QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
        m_ok = q.exec() && m_ok;
    }
    bool commit() { return m_ok && QSqlDatabase::database(m_name, false).commit(); }

private:
    QString m_name;
    bool m_ok = false;
};

QString channelUid(const QString &name)
{
    return QStringLiteral("ST%1_001").arg(name);
}

QString today(const char *time)
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
}

// The test store. Organizations: 1 Root, 2 East and 3 West below it. Channels (one per
// device): R1 in Root, E1 in East, W1..W21 in West. The operator's role covers E1 and W1.
void writeStore(StoreWriter &w)
{
    for (const char *kind :
         {"ParlexGroup", "ParlexDevice", "ParlexChannel", "ParlexAlarmMessage", "Snapshot",
          "TemperatureRecord", "DeviceStateChange", "ParlexQueryOverTemperatureAlarm",
          "ParlexPerson", "ParlexPersonGroup"})
        w.clear(QLatin1String(kind));
    w.put(QStringLiteral("ParlexGroup"), 1,
          {{"group_name", "Root"}, {"group_code", "001"}, {"group_parent_id", 1}});
    w.put(QStringLiteral("ParlexGroup"), 2,
          {{"group_name", "East"}, {"group_code", "001001"}, {"group_parent_id", 1}});
    w.put(QStringLiteral("ParlexGroup"), 3,
          {{"group_name", "West"}, {"group_code", "001002"}, {"group_parent_id", 1}});

    QStringList names {QStringLiteral("R1"), QStringLiteral("E1")};
    for (int i = 1; i <= 21; ++i)
        names << QStringLiteral("W%1").arg(i);
    for (int i = 0; i < names.size(); ++i) {
        const int id = i + 1;
        const QString &n = names.at(i);
        const int org = n.startsWith(QLatin1Char('R')) ? 1 : n.startsWith(QLatin1Char('E')) ? 2 : 3;
        // W1 is offline and has never changed; the others are online.
        const int state = n == QLatin1String("W1") ? 0 : 1;
        w.put(QStringLiteral("ParlexDevice"), id,
              {{"device_uid", QStringLiteral("ST%1").arg(n)},
               {"device_name", QStringLiteral("Camera %1").arg(n)},
               {"device_ip", QStringLiteral("10.0.0.%1").arg(id)},
               {"device_type_id", 1},
               {"device_state", state},
               {"group_id", org},
               {"cmu_id", 1},
               {"mdu_id", 2}});
        w.put(QStringLiteral("ParlexChannel"), id,
              {{"channel_uid", channelUid(n)},
               {"channel_name", QStringLiteral("Camera %1").arg(n)},
               {"channel_ip", QStringLiteral("10.0.0.%1").arg(id)},
               {"channel_state", state},
               {"channel_type_id", 1},
               {"device_id", id},
               {"organization_id", org}});
    }
    QJsonObject role = w.get(QStringLiteral("RolePrivileges"), 3);
    role.insert(QStringLiteral("channel_ids"), QJsonArray {2, 3}); // E1, W1
    w.put(QStringLiteral("RolePrivileges"), 3, role);
    QJsonObject op = w.get(QStringLiteral("ParlexUser"), 2);
    op.insert(QStringLiteral("group_id"), 1);
    w.put(QStringLiteral("ParlexUser"), 2, op);

    int id = 0;
    auto alarm = [&](const char *channel, const QString &time, int type) {
        w.put(QStringLiteral("ParlexAlarmMessage"), ++id,
              {{"uid", channelUid(QLatin1String(channel))},
               {"alarm_time", time},
               {"alarm_type_code", type},
               {"alarm_status", 0}});
    };
    alarm("R1", QStringLiteral("2024-01-31 23:59:59"), 2001);
    alarm("R1", QStringLiteral("2024-02-01 00:00:00"), 2001);
    alarm("E1", QStringLiteral("2024-01-31 10:00:00"), 2002);
    alarm("E1", QStringLiteral("2024-02-01 23:30:00"), 2001);
    alarm("E1", QStringLiteral("2024-02-02 00:00:00"), 2001);
    alarm("W1", QStringLiteral("2024-01-15 12:00:00"), 2030);
    alarm("W2", QStringLiteral("2024-02-01 01:00:00"), 2001);
    alarm("E1", today("00:00:00"), 2001);

    id = 0;
    auto snap = [&](const char *channel, const QString &time, int type, QJsonObject more) {
        more.insert(QStringLiteral("channel_uid"), channelUid(QLatin1String(channel)));
        more.insert(QStringLiteral("time"), time);
        more.insert(QStringLiteral("image_type"), type);
        w.put(QStringLiteral("Snapshot"), ++id, more);
    };
    // Vehicles are the plates recognised; a vehicle snapshot without a plate counts none.
    snap("E1", QStringLiteral("2024-02-01 08:00:00"), 3,
         {{"plate", "KT1001"}, {"car_type", 1}, {"car_brand", 5}, {"car_color", 2}});
    snap("E1", QStringLiteral("2024-02-01 09:00:00"), 2, {{"age", 2}, {"gender", 1}});
    snap("E1", QStringLiteral("2024-02-01 09:30:00"), 3,
         {{"plate", "KT1002"}, {"car_type", 1}, {"car_brand", 7}, {"car_color", -1}});
    snap("W1", QStringLiteral("2024-02-01 10:00:00"), 2,
         {{"age", 3}, {"gender", 2}, {"with_persons_and_vehicles", true}});
    snap("W1", QStringLiteral("2024-02-01 11:00:00"), 4,
         {{"car_type", 2}, {"car_brand", 9}, {"car_color", 3}});
    snap("R1", QStringLiteral("2024-01-31 23:00:00"), 1, {{"age", 2}, {"gender", 1}});
    snap("E1", today("00:00:00"), 4, {{"with_persons_and_vehicles", true}});
    snap("E1", today("00:00:00"), 3, {{"plate", "KT1234"}});
    snap("W1", today("00:00:00"), 1, {});

    w.put(QStringLiteral("ParlexPersonGroup"), 1, {{"group_name", "All"}, {"parent_id", 1}});
    w.put(QStringLiteral("ParlexPersonGroup"), 2, {{"group_name", "Staff"}, {"parent_id", 1}});
    w.put(QStringLiteral("ParlexPersonGroup"), 3, {{"group_name", "Visitors"}, {"parent_id", 1}});
    w.put(QStringLiteral("ParlexPerson"), 1, {{"name", "Ann"}, {"person_group_id", 2}});
    w.put(QStringLiteral("ParlexPerson"), 2, {{"name", "Bob"}, {"person_group_id", 2}});
    w.put(QStringLiteral("ParlexPerson"), 3, {{"name", "Cy"}, {"person_group_id", 3}});
    id = 0;
    auto temperature = [&](int person, int group, const char *channel, const char *time, int klass,
                           int reason) {
        w.put(QStringLiteral("TemperatureRecord"), ++id,
              {{"person_id", person},
               {"person_group_id", group},
               {"channel_uid", channelUid(QLatin1String(channel))},
               {"time", QLatin1String(time)},
               {"temperature", klass == 1 ? 38.0 : 36.5},
               {"temperature_class", klass},
               {"reason_id", reason}});
    };
    temperature(1, 2, "E1", "2024-02-01 08:00:00", 1, 2);
    temperature(1, 2, "E1", "2024-02-01 09:00:00", 0, -1);
    temperature(2, 2, "R1", "2024-02-01 10:00:00", 1, -1);
    temperature(3, 3, "E1", "2024-02-02 08:00:00", 3, -1);
    temperature(3, 3, "E1", "2024-02-02 09:00:00", 0, -1);
    w.put(QStringLiteral("ParlexQueryOverTemperatureAlarm"), 1,
          {{"alarm",
            QJsonObject {{"uid", channelUid(QStringLiteral("E1"))},
                         {"alarm_time", "2024-02-01 08:00:00"},
                         {"alarm_status", 2}}}});
    w.put(QStringLiteral("ParlexQueryOverTemperatureAlarm"), 2,
          {{"alarm",
            QJsonObject {{"uid", channelUid(QStringLiteral("R1"))},
                         {"alarm_time", "2024-02-01 10:00:00"},
                         {"alarm_status", 0}}}});

    // E1's device was offline from 06:00 to 12:00 on 1 February.
    w.put(QStringLiteral("DeviceStateChange"), 1,
          {{"device_id", 2},
           {"device_uid", "STE1"},
           {"state", 0},
           {"time", "2024-02-01 06:00:00"}});
    w.put(QStringLiteral("DeviceStateChange"), 2,
          {{"device_id", 2},
           {"device_uid", "STE1"},
           {"state", 1},
           {"time", "2024-02-01 12:00:00"}});
}

// Requests of every class from one row of a table, and their answers as text.
struct Ask
{
    QString cls;
    int scope = 2;
    int grain = 2;
    QString start;
    QString end;
    QString key; ///< organization, group or person id, or uid
    int sort = 1;
    int mode = 1;
};

template<class Records, class Format>
QString join(const Records &records, Format format)
{
    QStringList out;
    for (const auto &r : records)
        out << format(r);
    return out.join(QLatin1Char(';'));
}

QString samples(const std::vector<ST_SnapDetailSamplesOfOrgasRecordsSamples> &s)
{
    return join(s, [](const auto &x) {
        return QStringLiteral("%1:%2").arg(x.image_type).arg(x.count);
    });
}

// Sends the request the row describes; the answer as text, or "error <code>".
QString askText(const Ask &a)
{
    ZRPClientStatisticsManager *m = ZRPClientStatisticsManager::instance();
    const std::string start = a.start.toStdString();
    const std::string end = a.end.toStdString();
    const int key = a.key.toInt();
    const QString error = QStringLiteral("error %1");
    auto ids = [&]() { return a.key.isEmpty() ? std::vector<int>() : std::vector<int> {key}; };
    if (a.cls == QLatin1String("AlarmOfOrgas")) {
        ParlexGetAlarmStatisticsOfOrgasRequestMessage r;
        ParlexGetAlarmStatisticsOfOrgasResponseMessage resp;
        r.setStartTime(start), r.setEndTime(end), r.setListOrg(ids());
        r.organization_scope = a.scope, r.time_grain = a.grain, r.sort_order = a.sort;
        if (!m->getAlarmStatisticsOfOrgas(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.records, [](const auto &x) {
            return QStringLiteral("%1=%2").arg(x.organization_id).arg(x.alarm_count);
        });
    }
    if (a.cls == QLatin1String("AlarmOfOrga")) {
        ParlexGetAlarmStatisticsOfOrgaRequestMessage r;
        ParlexGetAlarmStatisticsOfOrgaResponseMessage resp;
        r.setStartTime(start), r.setEndTime(end);
        r.organization_id = key, r.organization_scope = a.scope, r.time_grain = a.grain;
        if (!m->getAlarmStatisticsOfOrga(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.records, [](const auto &x) {
            return QStringLiteral("%1/%2=%3")
                    .arg(QString::fromStdString(x.time_label))
                    .arg(x.alarm_type)
                    .arg(x.count);
        });
    }
    if (a.cls == QLatin1String("AlarmOfDevice")) {
        ParlexGetAlarmStatisticsOfDeviceRequestMessage r;
        ParlexGetAlarmStatisticsOfDeviceResponseMessage resp;
        r.setStartTime(start), r.setEndTime(end), r.setUID(a.key.toStdString());
        r.time_grain = a.grain;
        if (!m->getAlarmStatisticsOfDevice(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.records, [](const auto &x) {
            return QStringLiteral("%1/%2=%3")
                    .arg(QString::fromStdString(x.time_label))
                    .arg(x.alarm_type)
                    .arg(x.count);
        });
    }
    if (a.cls == QLatin1String("OnlineOfOrgas")) {
        ParlexGetOnlineStatisticsOfOrgasRequestMessage r;
        ParlexGetOnlineStatisticsOfOrgasResponseMessage resp;
        r.setStartTime(start), r.setEndTime(end), r.setListOrg(ids());
        r.organization_scope = a.scope, r.time_grain = a.grain, r.sort_order = a.sort;
        if (!m->getOnlineStatisticsOfOrgas(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.records, [](const auto &x) {
            return QStringLiteral("%1=%2").arg(x.organization_id).arg(x.count);
        });
    }
    if (a.cls == QLatin1String("OnlineOfOrga")) {
        ParlexGetOnlineStatisticsOfOrgaRequestMessage r;
        ParlexGetOnlineStatisticsOfOrgaResponseMessage resp;
        r.setStartTime(start), r.setEndTime(end);
        r.organization_id = key, r.organization_scope = a.scope, r.time_grain = a.grain;
        if (!m->getOnlineStatisticsOfOrga(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.records, [](const auto &x) {
            return QStringLiteral("%1=%2").arg(QString::fromStdString(x.time_label)).arg(x.count);
        });
    }
    if (a.cls == QLatin1String("OnlineOfDevice")) {
        ParlexGetOnlineStatisticsOfDeviceRequestMessage r;
        ParlexGetOnlineStatisticsOfDeviceResponseMessage resp;
        r.setStartTime(start), r.setEndTime(end), r.setUID(a.key.toStdString());
        r.time_grain = a.grain;
        if (!m->getOnlineStatisticsOfDevice(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.records, [](const auto &x) {
            return QStringLiteral("%1=%2").arg(QString::fromStdString(x.time_label)).arg(x.count);
        });
    }
    if (a.cls == QLatin1String("TemperatureOfGroups")) {
        ParlexGetTemperatureStatisticsOfGroupsRequestMessage r;
        ParlexGetTemperatureStatisticsOfGroupsResponseMessage resp;
        r.setStartTime(start), r.setEndTime(end), r.setPersonGorupIDList(ids());
        r.organization_scope = a.scope, r.time_grain = a.grain, r.sort_order = a.sort;
        if (!m->getTemperatureStatisticsOfGroups(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.records, [](const auto &x) {
            return QStringLiteral("%1 %2=%3")
                    .arg(x.person_group_id)
                    .arg(QString::fromStdString(x.group_name))
                    .arg(x.count);
        });
    }
    if (a.cls == QLatin1String("TemperatureOfGroup")) {
        ParlexGetTemperatureStatisticsOfGroupRequestMessage r;
        ParlexGetTemperatureStatisticsOfGroupResponseMessage resp;
        r.setStartTime(start), r.setEndTime(end);
        r.person_group_id = key, r.organization_scope = a.scope, r.time_grain = a.grain;
        if (!m->getTemperatureStatisticsOfGroup(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.records, [](const auto &x) {
            return QStringLiteral("%1=%2").arg(QString::fromStdString(x.time_label)).arg(x.count);
        });
    }
    if (a.cls == QLatin1String("Distribution")) {
        ParlexGetTempStatisticsDistributionOfGroupsRequestMessage r;
        ParlexGetTempStatisticsDistributionOfGroupsResponseMessage resp;
        r.setStartTime(start), r.setEndTime(end), r.setPersonGorupIDList(ids());
        r.organization_scope = a.scope, r.time_grain = a.grain, r.distribution_mode = a.mode;
        if (!m->getTempStatisticsDistributionOfGroups(r, resp))
            return error.arg(m->getLastErrorCode());
        const int mode = a.mode;
        return join(resp.records, [mode](const auto &x) {
            return mode == 1
                    ? QStringLiteral("%1/%2").arg(x.abnormal_count).arg(x.total_count)
                    : QStringLiteral("%1=%2").arg(x.over_temperature_reason_id).arg(x.count);
        });
    }
    if (a.cls == QLatin1String("TemperatureOfPerson")) {
        ParlexGetTemperatureStatisticsOfPersonRequestMessage r;
        ParlexGetTemperatureStatisticsOfPersonResponseMessage resp;
        r.setStartTime(start), r.setEndTime(end);
        r.person_id = key, r.time_grain = a.grain;
        if (!m->getTemperatureStatisticsOfPerson(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.records, [](const auto &x) {
            return QStringLiteral("%1/%2=%3")
                    .arg(QString::fromStdString(x.time_label))
                    .arg(x.over_temperature_reason_id)
                    .arg(x.count);
        });
    }
    if (a.cls == QLatin1String("TrafficOfOrgas")) {
        ParlexGetSnapDetailSamplesOfOrgasRequestMessage r;
        ParlexGetSnapDetailSamplesOfOrgasResponseMessage resp;
        r.setStartTime(start), r.setEndTime(end), r.setListOrg(ids());
        r.organization_scope = a.scope, r.time_grain = a.grain, r.sort_order = a.sort;
        if (!m->getTrafficsStatisticsOfOrgas(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.records, [](const auto &x) {
            return QStringLiteral("%1=%2").arg(x.organization_id).arg(samples(x.samples));
        });
    }
    if (a.cls == QLatin1String("TrafficOfOrga")) {
        ParlexGetSnapDetailSamplesOfOrgaRequestMessage r;
        ParlexGetSnapDetailSamplesOfOrgaResponseMessage resp;
        r.setStartTime(start), r.setEndTime(end);
        r.organization_id = key, r.organization_scope = a.scope, r.time_grain = a.grain;
        if (!m->getTrafficsStatisticsOfOrga(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.records, [](const auto &x) {
            QStringList s;
            for (const auto &i : x.samples)
                s << QStringLiteral("%1:%2").arg(i.image_type).arg(i.count);
            return QStringLiteral("%1=%2").arg(QString::fromStdString(x.time_label),
                                               s.join(QLatin1Char(',')));
        });
    }
    if (a.cls == QLatin1String("SnapSamples")) {
        ParlexGetSnapSamplesRequestMessage r;
        ParlexGetSnapSamplesResponseMessage resp;
        r.setCmd("get_snap_samples");
        r.setStartTime(start), r.setEndTime(end);
        r.time_grain = a.grain;
        if (!m->getSnapSamplesResource(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.samples, [](const auto &x) {
            QStringList channels;
            for (const auto &c : x.channels) {
                QStringList items;
                for (const auto &i : c.items)
                    items << QStringLiteral("%1:%2").arg(i.image_type).arg(i.count);
                channels << QString::fromStdString(c.channel_uid) + QLatin1Char(' ') +
                                items.join(QLatin1Char(','));
            }
            return QStringLiteral("%1=%2").arg(QString::fromStdString(x.time_label),
                                               channels.join(QLatin1Char('|')));
        });
    }
    if (a.cls == QLatin1String("Handling") || a.cls == QLatin1String("Classes")) {
        StatisticsQueryOfOrga q;
        q.set_start(start), q.set_end(end), q.set_time_grain(a.grain);
        q.set_organization_ids(ids());
        if (a.cls == QLatin1String("Handling")) {
            ParlexGetTempAlarmHandleStatisticsOfOrgaRequestMessage r;
            ParlexGetTempAlarmHandleStatisticsOfOrgaResponseMessage resp;
            r.setQueryStatisticsOfOrga(q);
            if (!m->getTempAlarmHandleStatistics(r, resp))
                return error.arg(m->getLastErrorCode());
            return join(resp.records, [](const auto &x) {
                return QStringLiteral("%1/%2=%3")
                        .arg(QString::fromStdString(x.time_label))
                        .arg(x.state)
                        .arg(x.count);
            });
        }
        ParlexGetTempStatisticsDistributionOfOrgasRequestMessage r;
        ParlexGetTempStatisticsDistributionOfOrgasResponseMessage resp;
        r.setQueryStatisticsOfOrga(q);
        if (!m->getTemperatureOfDevice(r, resp))
            return error.arg(m->getLastErrorCode());
        return join(resp.records, [](const auto &x) {
            return QStringLiteral("%1=%2").arg(x.class_).arg(x.count);
        });
    }
    return QStringLiteral("unknown class");
}

Ask ask(const char *cls, int scope, int grain, const char *start, const char *end,
        const char *key = "", int sort = 1, int mode = 1)
{
    return {QLatin1String(cls), scope, grain, QLatin1String(start), QLatin1String(end),
            QLatin1String(key), sort,  mode};
}

// Log lines of the process while it is installed.
QStringList g_log;
std::mutex g_logLock;
void captureLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    std::lock_guard<std::mutex> lock(g_logLock);
    g_log << text;
}

QLoggingCategory::CategoryFilter g_previousFilter = nullptr;
void enableDebug(QLoggingCategory *category)
{
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

Q_DECLARE_METATYPE(Ask)

class TestStatisticsManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

private slots:
    void initTestCase()
    {
        ZrpClient::setRestartHandler([] {});
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        m_pd.stop();
        {
            StoreWriter w(m_pd.dataDir());
            writeStore(w);
            QVERIFY(w.commit());
        }
        QVERIFY2(m_pd.restart(), qPrintable(m_pd.errorString()));
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
    }

    void cleanup() { m_pd.clearFaults(); }

    void figures_data()
    {
        QTest::addColumn<Ask>("request");
        QTest::addColumn<QString>("expected");
        // Alarms: Root's own channel R1 has 2, East 3 (and today's), West 2.
        QTest::newRow("alarms by organization, scope 1, months")
                << ask("AlarmOfOrgas", 1, 1, "2024-01", "2024-02", "1")
                << QStringLiteral("1=7;2=3;3=2");
        QTest::newRow("ascending") << ask("AlarmOfOrgas", 1, 1, "2024-01", "2024-02", "1", 2)
                                   << QStringLiteral("3=2;2=3;1=7");
        QTest::newRow("scope 2 sums all below")
                << ask("AlarmOfOrgas", 2, 2, "2024-01-01", "2024-02-29", "")
                << QStringLiteral("1=7");
        QTest::newRow("scope 3 the organization alone")
                << ask("AlarmOfOrgas", 3, 3, "2024-01-31 00", "2024-02-01 23", "1")
                << QStringLiteral("1=2");
        QTest::newRow("February only") << ask("AlarmOfOrgas", 1, 1, "2024-02", "2024-02", "1")
                                       << QStringLiteral("1=4;2=2;3=1");
        QTest::newRow("a month's last second")
                << ask("AlarmOfOrga", 2, 1, "2024-01", "2024-02", "1")
                << QStringLiteral("2024-01/2001=1;2024-01/2002=1;"
                                  "2024-01/2030=1;2024-02/2001=4");
        QTest::newRow("midnight at day grain")
                << ask("AlarmOfOrga", 2, 2, "2024-01-31", "2024-02-02", "1")
                << QStringLiteral("2024-01-31/2001=1;2024-01-31/2002=1;2024-02-01/2001=3;"
                                  "2024-02-02/2001=1");
        QTest::newRow("midnight at hour grain, gaps filled")
                << ask("AlarmOfOrga", 3, 3, "2024-01-31 22", "2024-02-01 01", "1")
                << QStringLiteral("2024-01-31 22/-1=0;2024-01-31 23/2001=1;2024-02-01 00/2001=1;"
                                  "2024-02-01 01/-1=0");
        QTest::newRow("a sub-organization")
                << ask("AlarmOfOrga", 2, 2, "2024-02-01", "2024-02-02", "2")
                << QStringLiteral("2024-02-01/2001=1;2024-02-02/2001=1");
        QTest::newRow("nothing in the range")
                << ask("AlarmOfOrga", 2, 2, "2023-01-01", "2023-01-31", "1") << QString();
        QTest::newRow("one channel")
                << ask("AlarmOfDevice", 2, 2, "2024-02-01", "2024-02-01", "STE1_001")
                << QStringLiteral("2024-02-01/2001=1");
        QTest::newRow("a device counts its channels")
                << ask("AlarmOfDevice", 2, 1, "2024-01", "2024-01", "STE1")
                << QStringLiteral("2024-01/2002=1");
        QTest::newRow("unknown uid")
                << ask("AlarmOfDevice", 2, 1, "2024-01", "2024-01", "nope") << QString();
        QTest::newRow("unknown organization")
                << ask("AlarmOfOrgas", 1, 1, "2024-01", "2024-02", "99") << QString();

        // Online: E1 offline 06:00-12:00 on 1 February, W1 always offline, the rest online.
        QTest::newRow("online shares, scope 1")
                << ask("OnlineOfOrgas", 1, 2, "2024-02-01", "2024-02-01", "1")
                << QStringLiteral("1=95;3=95;2=75");
        QTest::newRow("online of a channel by hour")
                << ask("OnlineOfDevice", 2, 3, "2024-02-01 05", "2024-02-01 07", "STE1_001")
                << QStringLiteral("2024-02-01 05=100;2024-02-01 06=0;2024-02-01 07=0");
        QTest::newRow("online of East by day")
                << ask("OnlineOfOrga", 2, 2, "2024-01-31", "2024-02-02", "2")
                << QStringLiteral("2024-01-31=100;2024-02-01=75;2024-02-02=100");
        QTest::newRow("online, scope 3") << ask("OnlineOfOrga", 3, 1, "2024-02", "2024-02", "1")
                                         << QStringLiteral("2024-02=100");

        // Temperatures: abnormal measurements (Ann over temperature, Bob over temperature on
        // R1, Cy abnormal).
        QTest::newRow("groups, scope 1")
                << ask("TemperatureOfGroups", 1, 2, "2024-02-01", "2024-02-02", "1")
                << QStringLiteral("1 All=3;2 Staff=2;3 Visitors=1");
        QTest::newRow("groups, scope 3")
                << ask("TemperatureOfGroups", 3, 2, "2024-02-01", "2024-02-02", "2")
                << QStringLiteral("2 Staff=2");
        QTest::newRow("group by day")
                << ask("TemperatureOfGroup", 2, 2, "2024-02-01", "2024-02-02", "1")
                << QStringLiteral("2024-02-01=2;2024-02-02=1");
        QTest::newRow("by number")
                << ask("Distribution", 2, 2, "2024-02-01", "2024-02-02", "1", 1, 1)
                << QStringLiteral("3/5");
        QTest::newRow("by reason")
                << ask("Distribution", 2, 2, "2024-02-01", "2024-02-02", "1", 1, 2)
                << QStringLiteral("-1=2;2=1");
        QTest::newRow("a person") << ask("TemperatureOfPerson", 2, 2, "2024-02-01", "2024-02-02",
                                         "1")
                                  << QStringLiteral("2024-02-01/2=1;2024-02-02/-1=0");
        QTest::newRow("handling") << ask("Handling", 2, 1, "2024-02-01", "2024-02-01", "1")
                                  << QStringLiteral("2024-02/2=1;2024-02/0=1");
        QTest::newRow("classes") << ask("Classes", 2, 2, "2024-02-01", "2024-02-02", "")
                                 << QStringLiteral("0=2;1=2;2=0;3=1");

        // Traffic: vehicles (the plates, answered as 4) and pedestrians (2) on 1 February.
        QTest::newRow("traffic, scope 1")
                << ask("TrafficOfOrgas", 1, 2, "2024-02-01", "2024-02-01", "1")
                << QStringLiteral("1=4:2;2:2;2=4:2;2:1;3=4:0;2:1");
        QTest::newRow("traffic of East by hour")
                << ask("TrafficOfOrga", 2, 3, "2024-02-01 08", "2024-02-01 09", "2")
                << QStringLiteral("2024-02-01 08=4:1,2:0;2024-02-01 09=4:1,2:1");
        QTest::newRow("samples by channel")
                << ask("SnapSamples", 2, 2, "2024-02-01", "2024-02-01")
                << QStringLiteral("2024-02-01=STE1_001 4:2,2:1|STW1_001 2:1");
    }

    void figures()
    {
        QFETCH(Ask, request);
        QFETCH(QString, expected);
        QCOMPARE(askText(request), expected);
    }

    void badInput_data()
    {
        QTest::addColumn<Ask>("request");
        QTest::newRow("unreadable time")
                << ask("AlarmOfOrgas", 1, 2, "yesterday", "2024-02-01", "1");
        QTest::newRow("no such day") << ask("AlarmOfOrga", 2, 2, "2024-02-30", "2024-03-01", "1");
        QTest::newRow("end before start")
                << ask("OnlineOfOrga", 2, 2, "2024-02-02", "2024-02-01", "1");
        QTest::newRow("unknown grain") << ask("AlarmOfOrga", 2, 4, "2024-02-01", "2024-02-02", "1");
        QTest::newRow("unknown scope")
                << ask("TemperatureOfGroups", 0, 2, "2024-02-01", "2024-02-02");
        QTest::newRow("unknown sort")
                << ask("TrafficOfOrgas", 1, 2, "2024-02-01", "2024-02-02", "1", 3);
        QTest::newRow("unknown mode")
                << ask("Distribution", 2, 2, "2024-02-01", "2024-02-02", "1", 1, 3);
        QTest::newRow("over 400 days by hour")
                << ask("AlarmOfOrga", 2, 3, "2023-01-01 00", "2024-02-05 00", "1");
    }

    void badInput()
    {
        QFETCH(Ask, request);
        QCOMPARE(askText(request), QStringLiteral("error %1").arg(ZRP_ERR_INVALID_PARAM));
    }

    void devicesArePaged()
    {
        ZRPClientStatisticsManager *m = ZRPClientStatisticsManager::instance();
        ParlexGetAlarmStatisticsOfDevicesRequestMessage r;
        r.setStartTime("2024-01-01");
        r.setEndTime("2024-02-29");
        r.organization_id = 1;
        r.time_grain = 2;
        r.sort_order = 1;
        r.page_number = 1;
        r.page_size = 10;
        ParlexGetAlarmStatisticsOfDevicesResponseMessage first;
        QVERIFY(m->getAlarmStatisticsOfDevices(r, first));
        QCOMPARE(first.total_count, 23);
        QCOMPARE(first.page_count, 3);
        QCOMPARE(int(first.records.size()), 10);
        // Most alarms first: E1 3, R1 2, then W1 and W2 with 1 each in channel order.
        QCOMPARE(first.records[0].device_uid, std::string("STE1_001"));
        QCOMPARE(first.records[0].alarm_count, 3);
        QCOMPARE(first.records[0].organization_id, 2);
        QCOMPARE(first.records[1].device_uid, std::string("STR1_001"));
        QCOMPARE(first.records[2].device_uid, std::string("STW1_001"));
        QCOMPARE(first.records[3].device_uid, std::string("STW2_001"));
        QCOMPARE(first.records[4].alarm_count, 0);

        r.page_number = 2;
        ParlexGetAlarmStatisticsOfDevicesResponseMessage second;
        QVERIFY(m->getAlarmStatisticsOfDevices(r, second));
        QCOMPARE(int(second.records.size()), 10);
        QCOMPARE(second.page_number, 2);
        QCOMPARE(second.total_count, 23);
        r.page_number = 3;
        ParlexGetAlarmStatisticsOfDevicesResponseMessage third;
        QVERIFY(m->getAlarmStatisticsOfDevices(r, third));
        QCOMPARE(int(third.records.size()), 3);

        // Ascending: the silent channels first, E1 last.
        r.sort_order = 2;
        ParlexGetAlarmStatisticsOfDevicesResponseMessage ascending;
        QVERIFY(m->getAlarmStatisticsOfDevices(r, ascending));
        QCOMPARE(ascending.records.back().device_uid, std::string("STE1_001"));

        ParlexGetOnlineStatisticsOfDevicesRequestMessage o;
        o.setStartTime("2024-02-01");
        o.setEndTime("2024-02-01");
        o.organization_id = 0;
        o.time_grain = 2;
        o.sort_order = 2;
        o.page_number = 1;
        o.page_size = 10;
        ParlexGetOnlineStatisticsOfDevicesResponseMessage online;
        QVERIFY(m->getOnlineStatisticsOfDevices(o, online));
        QCOMPARE(online.total_count, 23);
        QCOMPARE(online.records[0].uid, std::string("STW1_001"));
        QCOMPARE(online.records[0].count, 0);
        QCOMPARE(online.records[1].uid, std::string("STE1_001"));
        QCOMPARE(online.records[1].count, 75);

        ParlexGetTemperatureStatisticsOfPersonsRequestMessage p;
        p.setStartTime("2024-02-01");
        p.setEndTime("2024-02-02");
        p.person_group_id = 2;
        p.time_grain = 2;
        p.sort_order = 1;
        p.page_number = 1;
        p.page_size = 10;
        ParlexGetTemperatureStatisticsOfPersonsResponseMessage persons;
        QVERIFY(m->getTemperatureStatisticsOfGroups(p, persons));
        QCOMPARE(persons.total_count, 2);
        QCOMPARE(persons.records[0].person_name, std::string("Ann"));
        QCOMPARE(persons.records[0].count, 1);
    }

    void snapshotAttributes()
    {
        ZRPClientStatisticsManager *m = ZRPClientStatisticsManager::instance();
        ParlexGetSnapDetailSamplesRequestMessage r;
        r.setCmd("get_snap_detail_samples");
        r.setChannelUid("STE1_001");
        r.setBeginTime("2024-02-01");
        r.setEndTIme("2024-02-01");
        r.organization_id = -99999;
        r.organization_scope = 2;
        r.time_grain = 2;
        r.image_type = 4;
        ParlexGetSnapDetailSamplesResponseMessage resp;
        QVERIFY(m->getSnapDetailSamples(r, resp));
        QString text;
        for (const auto &d : resp.details) {
            text += QStringLiteral("%1:").arg(d.attribute_kind);
            for (const auto &v : d.values)
                text += QStringLiteral("%1=%2,").arg(v.attribute_value).arg(v.count);
            text += QLatin1Char(' ');
        }
        QCOMPARE(text, QStringLiteral("1:1=2, 2:5=1,7=1, 3:2=1, "));

        // The organization form: pedestrians of Root and below.
        r.setChannelUid("");
        r.organization_id = 1;
        r.image_type = 2;
        QVERIFY(m->getSnapDetailSamples(r, resp));
        QCOMPARE(int(resp.details.size()), 2);
        QCOMPARE(resp.details[0].attribute_kind, 4);
        QCOMPARE(int(resp.details[0].values.size()), 2);
        QCOMPARE(resp.details[1].attribute_kind, 5);

        // Neither a channel nor an organization.
        r.organization_id = -99999;
        QVERIFY(!m->getSnapDetailSamples(r, resp));
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_INVALID_PARAM));
    }

    void operatorSeesItsChannelsOnly()
    {
        PlatformClient op(m_pd.host(), m_pd.centralPort(),
                          QString::fromStdString(m_pd.operatorUser()),
                          QString::fromStdString(m_pd.operatorPassword()));
        QVERIFY(op.ok());
        auto orgas = [&](const QString &cls, const QJsonObject &extra) {
            QJsonObject body {{"start_time", "2024-01-01"},
                              {"end_time", "2024-02-29"},
                              {"list_org", QJsonArray {1}},
                              {"organization_scope", 1},
                              {"sort_order", 1},
                              {"time_grain", 1}};
            for (auto it = extra.begin(); it != extra.end(); ++it)
                body.insert(it.key(), it.value());
            QJsonObject answer;
            const int rc = op.call(cls, body, &answer);
            return qMakePair(rc, answer.value(QStringLiteral("records")).toArray());
        };
        // E1 and W1 only: East 3, West 1, Root 4 (R1's two alarms do not count).
        const auto alarms =
                orgas(QStringLiteral("ParlexGetAlarmStatisticsOfOrgasRequestMessage"), {});
        QCOMPARE(alarms.first, 0);
        QStringList got;
        for (const QJsonValue &v : alarms.second)
            got << QStringLiteral("%1=%2")
                            .arg(v[QStringLiteral("organization_id")].toInt())
                            .arg(v[QStringLiteral("alarm_count")].toInt());
        QCOMPARE(got.join(QLatin1Char(';')), QStringLiteral("1=4;2=3;3=1"));

        // Bob's measurement on R1 does not count for the operator.
        QJsonObject groupsBody {{"start_time", "2024-02-01"},
                                {"end_time", "2024-02-02"},
                                {"person_gorup_id_list", QJsonArray {1}},
                                {"organization_scope", 2},
                                {"sort_order", 1},
                                {"time_grain", 2}};
        QJsonObject answer;
        QCOMPARE(op.call(QStringLiteral("ParlexGetTemperatureStatisticsOfGroupsRequestMessage"),
                         groupsBody, &answer),
                 0);
        QCOMPARE(answer.value(QStringLiteral("records"))
                         .toArray()
                         .at(0)
                         .toObject()
                         .value(QStringLiteral("count"))
                         .toInt(),
                 2);

        // Its channel-form sample request for R1 is refused; for E1 it is answered.
        QJsonObject detail {{"cmd", "get_snap_detail_samples"},
                            {"channel_uid", "STR1_001"},
                            {"begin_time", "2024-01-31"},
                            {"end_t_ime", "2024-01-31"},
                            {"organization_id", -99999},
                            {"organization_scope", 2},
                            {"time_grain", 2},
                            {"image_type", 2}};
        QCOMPARE(op.call(QStringLiteral("ParlexGetSnapDetailSamplesRequestMessage"), detail),
                 int(ZRP_ERR_NO_PRIVILEGE));
        detail.insert(QStringLiteral("channel_uid"), QStringLiteral("STE1_001"));
        QCOMPARE(op.call(QStringLiteral("ParlexGetSnapDetailSamplesRequestMessage"), detail), 0);
        // So is a drill-down into R1's alarms.
        QCOMPARE(op.call(QStringLiteral("ParlexGetAlarmStatisticsOfDeviceRequestMessage"),
                         {{"start_time", "2024-01"},
                          {"end_time", "2024-02"},
                          {"uid", "STR1_001"},
                          {"time_grain", 1}}),
                 int(ZRP_ERR_NO_PRIVILEGE));
    }

    void dashboardNotifiesTheAskerOnly()
    {
        PlatformClient op(m_pd.host(), m_pd.centralPort(),
                          QString::fromStdString(m_pd.operatorUser()),
                          QString::fromStdString(m_pd.operatorPassword()));
        QVERIFY(op.ok());
        std::mutex lock;
        QList<QJsonObject> heard;
        op.link->setNotifyHandler([&](long, const ZrpFrame &frame) {
            QJsonObject envelope;
            if (!frame.json(envelope) ||
                envelope.value(QStringLiteral("class")).toString() !=
                        QLatin1String("ParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMe"
                                      "ssage"))
                return;
            std::lock_guard<std::mutex> g(lock);
            heard << envelope.value(QStringLiteral("body"))
                             .toObject()
                             .value(QStringLiteral("statistics_record"))
                             .toObject();
        });
        auto heardCount = [&] {
            std::lock_guard<std::mutex> g(lock);
            return heard.size();
        };

        // The administrator asks for East: its figures come to it alone.
        QSignalSpy spy(
                ZrpClient::instance(),
                &ZrpClient::
                        signalParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage);
        ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage r;
        r.organization_id = 2;
        ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage resp;
        QVERIFY(ZRPClientStatisticsManager::instance()->getIntegratedMonitoringDataOfOrga(r, resp));
        QVERIFY(spy.wait(2000));
        const auto east = spy.takeFirst().at(0).value<ST_MSGCenterDetectionDevAndSnapStatistics>();
        QCOMPARE(east.organization_id, 2);
        QCOMPARE(east.devices_online, 1);
        QCOMPARE(east.devices_offline, 0);
        QCOMPARE(east.warnings_today, 1);
        QCOMPARE(east.snapshots_today, 2);
        QCOMPARE(east.person_snapshots, 0);
        QCOMPARE(east.licence_plate_snapshots, 1);
        QCOMPARE(east.vehicle_snapshots, 1);
        QCOMPARE(east.person_and_vehicle_snapshots, 1);
        QTest::qWait(500);
        QCOMPARE(heardCount(), 0);

        // The operator asks for Root: its own figures, over E1 and W1.
        QCOMPARE(op.call(QStringLiteral("ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaReq"
                                        "uestMessage"),
                         {{"organization_id", 1}, {"user_id", 2}}),
                 0);
        QTRY_COMPARE_WITH_TIMEOUT(heardCount(), 1, 2000);
        const QJsonObject root = heard.first();
        QCOMPARE(root.value(QStringLiteral("organization_id")).toInt(), 1);
        QCOMPARE(root.value(QStringLiteral("devices_online")).toInt(), 1);
        QCOMPARE(root.value(QStringLiteral("devices_offline")).toInt(), 1);
        QCOMPARE(root.value(QStringLiteral("snapshots_today")).toInt(), 3);
        QCOMPARE(root.value(QStringLiteral("person_snapshots")).toInt(), 1);
        QVERIFY(!spy.wait(500));

        // An organization the store does not hold.
        r.organization_id = 77;
        QVERIFY(!ZRPClientStatisticsManager::instance()->getIntegratedMonitoringDataOfOrga(r,
                                                                                           resp));
        QCOMPARE(ZRPClientStatisticsManager::instance()->getLastErrorCode(), int(ZRP_ERR_NO_DATA));
    }

    void faultIsKeptAndLoggedOnce()
    {
        // The manager logs at debug level, which the test run switches off elsewhere.
        g_previousFilter = QLoggingCategory::installFilter(enableDebug);
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetOnlineStatisticsOfOrgasRequestMessage"),
                           -7018));
        ParlexGetOnlineStatisticsOfOrgasRequestMessage r;
        r.setStartTime("2024-02-01");
        r.setEndTime("2024-02-01");
        r.organization_scope = 1;
        r.time_grain = 2;
        r.sort_order = 1;
        ParlexGetOnlineStatisticsOfOrgasResponseMessage resp;
        g_log.clear();
        QtMessageHandler previous = qInstallMessageHandler(captureLog);
        const bool ok = ZRPClientStatisticsManager::instance()->getOnlineStatisticsOfOrgas(r, resp);
        qInstallMessageHandler(previous);
        QVERIFY(!ok);
        QCOMPARE(ZRPClientStatisticsManager::instance()->getLastErrorCode(), -7018);
        QVERIFY(resp.records.empty());
        const QStringList lines = g_log.filter(QStringLiteral("ZRPClientStatisticsManager::"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QLatin1String(
                         "ZRPClientStatisticsManager::getGetOnlineStatisticsOfOrgas failed! ")),
                 qPrintable(lines.first()));

        // The next call's code replaces it; the two operations that log every call do so.
        m_pd.clearFaults();
        ParlexGetOnlineStatisticsOfDeviceRequestMessage d;
        d.setStartTime("2024-02-01");
        d.setEndTime("2024-02-01");
        d.setUID("STE1_001");
        d.time_grain = 2;
        ParlexGetOnlineStatisticsOfDeviceResponseMessage dr;
        g_log.clear();
        previous = qInstallMessageHandler(captureLog);
        QVERIFY(ZRPClientStatisticsManager::instance()->getOnlineStatisticsOfDevice(d, dr));
        qInstallMessageHandler(previous);
        QCOMPARE(ZRPClientStatisticsManager::instance()->getLastErrorCode(), 0);
        QCOMPARE(g_log.filter(QStringLiteral(
                                      "ZRPClientStatisticsManager::getOnlineStatisticsOfDevice 0"))
                         .size(),
                 1);
    }

    void singleton()
    {
        QCOMPARE(ZRPClientStatisticsManager::instance(), ZRPClientStatisticsManager::instance());
    }
};

QTEST_GUILESS_MAIN(TestStatisticsManager)
#include "tst_statisticsmanager.moc"

// Statistics over a large installation: platformd seeded with Seed/ExtraRecorders recorders
// of 64 channels each (16 by default: about 1,100 channels and 200,000 stored events), then
// every bar query of the chart pages for the last month at hour grain, each asked five times.
// Prints the events stored, the first answer (which reads the events into memory) and the
// median and worst of the rest per query. Target: every bar query within 300 ms.
//
//   bench_statistics [recorders]

#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexStatisticsMeta.h"
#include "platform/parlex/generated/ParlexThermalMeta.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

int storedEvents(const QString &dataDir)
{
    int n = 0;
    {
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(QDir(dataDir).filePath(QStringLiteral("platform.db")));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral(
                    "SELECT COUNT(*) FROM records WHERE kind IN ('ParlexAlarmMessage', 'Snapshot', "
                    "'TemperatureRecord', 'DeviceStateChange', "
                    "'ParlexQueryOverTemperatureAlarm')"));
            if (q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int recorders = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 16;
    PlatformdFixture pd;
    PlatformdFixture::Options options;
    options.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QString::number(recorders));
    options.settings.insert(QStringLiteral("Seed/StatisticsDays"), QStringLiteral("40"));
    options.startTimeoutMs = 600000;
    QElapsedTimer seeding;
    seeding.start();
    if (!pd.start(options)) {
        std::fprintf(stderr, "platformd: %s\n", qPrintable(pd.errorString()));
        return 1;
    }
    std::printf("seeded %d extra recorders in %.1f s; %d events stored\n", recorders,
                seeding.elapsed() / 1000.0, storedEvents(pd.dataDir()));
    PlatformClient::initSdk();
    PlatformClient client(pd.host(), pd.centralPort(), QString::fromStdString(pd.adminUser()),
                          QString::fromStdString(pd.adminPassword()));
    if (!client.ok()) {
        std::fprintf(stderr, "login failed: %d\n", client.code);
        return 1;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QString start = now.addDays(-30).toString(QStringLiteral("yyyy-MM-dd 00"));
    const QString end = now.toString(QStringLiteral("yyyy-MM-dd HH"));
    const QJsonObject range {{"start_time", start}, {"end_time", end}, {"time_grain", 3}};
    auto with = [&range](QJsonObject o) {
        for (auto it = range.begin(); it != range.end(); ++it)
            o.insert(it.key(), it.value());
        return o;
    };
    const QJsonObject query {{"query_statistics_of_orga",
                              QJsonObject {{"start", start},
                                           {"end", end},
                                           {"time_grain", 3},
                                           {"organization_ids", QJsonArray {1}},
                                           {"user_id", 1},
                                           {"two_further_ints", -99999}}}};
    const QList<QPair<QString, QJsonObject>> queries {
            {"ParlexGetAlarmStatisticsOfOrgasRequestMessage",
             with({{"list_org", QJsonArray {1}}, {"organization_scope", 1}, {"sort_order", 1}})},
            {"ParlexGetAlarmStatisticsOfDevicesRequestMessage",
             with({{"organization_id", 1},
                   {"sort_order", 1},
                   {"page_number", 1},
                   {"page_size", 10}})},
            {"ParlexGetOnlineStatisticsOfOrgasRequestMessage",
             with({{"list_org", QJsonArray {1}}, {"organization_scope", 1}, {"sort_order", 1}})},
            {"ParlexGetOnlineStatisticsOfDevicesRequestMessage",
             with({{"organization_id", 1},
                   {"sort_order", 1},
                   {"page_number", 1},
                   {"page_size", 10}})},
            {"ParlexGetTemperatureStatisticsOfGroupsRequestMessage",
             with({{"person_gorup_id_list", QJsonArray {1}},
                   {"organization_scope", 1},
                   {"sort_order", 1}})},
            {"ParlexGetTemperatureStatisticsOfPersonsRequestMessage",
             with({{"person_group_id", 1},
                   {"sort_order", 1},
                   {"page_number", 1},
                   {"page_size", 10}})},
            {"ParlexGetSnapDetailSamplesOfOrgasRequestMessage",
             with({{"list_org", QJsonArray {1}}, {"organization_scope", 1}, {"sort_order", 1}})},
            {"ParlexGetSnapSamplesRequestMessage", with({{"cmd", "get_snap_samples"}})},
            {"ParlexGetTempAlarmHandleStatisticsOfOrgaRequestMessage", query},
            // and the first bar's details of the organization pages
            {"ParlexGetAlarmStatisticsOfOrgaRequestMessage",
             with({{"organization_id", 1}, {"organization_scope", 2}})},
            {"ParlexGetOnlineStatisticsOfOrgaRequestMessage",
             with({{"organization_id", 1}, {"organization_scope", 2}})}};
    bool allWithin = true;
    for (const auto &q : queries) {
        QList<qint64> ms;
        int code = 0;
        qint64 first = 0;
        QJsonObject answer;
        for (int i = 0; i < 6; ++i) {
            QElapsedTimer t;
            t.start();
            code = client.call(q.first, q.second);
            if (i == 0)
                first = t.elapsed();
            else
                ms.append(t.elapsed());
        }
        std::sort(ms.begin(), ms.end());
        const bool within = code == 0 && ms.last() <= 300;
        allWithin = allWithin && within && first <= 300;
        // The answer's size (asked once more, untimed: the test client parses it) shows that
        // the figures were really computed.
        client.call(q.first, q.second, &answer);
        const int bytes = QJsonDocument(answer).toJson(QJsonDocument::Compact).size();
        std::printf("%-58s code %d  %8d bytes  first %4lld ms  median %4lld ms  worst %4lld ms%s\n",
                    qPrintable(q.first), code, bytes, first, ms.at(ms.size() / 2), ms.last(),
                    within ? "" : "  OVER 300 ms");
    }
    std::printf("%s\n", allWithin ? "every bar query within 300 ms" : "some query over 300 ms");
    return allWithin ? 0 : 2;
}

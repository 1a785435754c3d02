// The traffic statistics against platformd's demo data and its scheduler: after a few seconds
// of pushed plate recognitions and vehicle snapshots, the vehicles of every camera, today and
// this hour, are the plate records stored for it over that time, which is what the plate
// search finds there; a camera that recognised no plate counts no vehicle, whatever vehicle
// snapshots it took; the pedestrians are its stored pedestrian snapshots; and the organization
// total is the sum over its cameras.

#include "platform/parlex/generated/ParlexAll.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/StoredRecords.h"

#include <map>
#include <QDateTime>
#include <QtTest>

namespace {

// Counts of one camera: vehicles as the statistics count them, the plates found, and so on.
struct DemoCounts
{
    int plates = 0;
    int vehiclesWithoutPlate = 0;
    int pedestrians = 0;
};

} // namespace

class TestStatisticsDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_client.reset(); }
    void vehiclesAreThePlatesFound_data();
    void vehiclesAreThePlatesFound();

private:
    // The stored snapshots of each channel from `from` to `to` (times as stored).
    std::map<QString, DemoCounts> stored(const QString &from, const QString &to) const;
    // The statistics' per-channel samples over the range (vehicles answered as 4).
    std::map<QString, DemoCounts> samples(const QString &start, const QString &end, int grain);
    int platesFound(const QString &channel, const QString &begin, const QString &end);

    PlatformdFixture m_pd;
    std::unique_ptr<PlatformClient> m_client;
};

void TestStatisticsDemo::initTestCase()
{
    PlatformdFixture::Options o;
    // The demo's own history of the last days besides the plates seeded with pictures.
    o.settings.insert(QStringLiteral("Seed/StatisticsDays"), QStringLiteral("3"));
    QVERIFY2(m_pd.start(o), qPrintable(m_pd.errorString()));
    m_client = std::make_unique<PlatformClient>(m_pd.host(), m_pd.centralPort(),
                                                QString::fromStdString(m_pd.adminUser()),
                                                QString::fromStdString(m_pd.adminPassword()));
    QVERIFY(m_client->ok());
    // Recognitions and snapshots for a while, as the demo pushes them.
    const int before =
            int(test_store::storedRecords(m_pd.dataDir(), QStringLiteral("Snapshot")).size());
    QVERIFY(m_pd.schedule(100));
    QTRY_VERIFY_WITH_TIMEOUT(
            test_store::storedRecords(m_pd.dataDir(), QStringLiteral("Snapshot")).size() >=
                    before + 40,
            60000);
    QVERIFY(m_pd.schedule(0));
    QTest::qWait(300);
}

std::map<QString, DemoCounts> TestStatisticsDemo::stored(const QString &from,
                                                         const QString &to) const
{
    std::map<QString, DemoCounts> out;
    for (const QJsonObject &s :
         test_store::storedRecords(m_pd.dataDir(), QStringLiteral("Snapshot"))) {
        const QString time = s.value(QStringLiteral("time")).toString();
        if (time < from || time > to)
            continue;
        DemoCounts &c = out[s.value(QStringLiteral("channel_uid")).toString()];
        switch (s.value(QStringLiteral("image_type")).toInt()) {
        case 3:
            ++c.plates;
            break;
        case 4:
            ++c.vehiclesWithoutPlate;
            break;
        case 2:
            ++c.pedestrians;
            break;
        default:
            break;
        }
    }
    return out;
}

std::map<QString, DemoCounts> TestStatisticsDemo::samples(const QString &start, const QString &end,
                                                          int grain)
{
    QJsonObject body;
    const int rc = m_client->call(QStringLiteral("ParlexGetSnapSamplesRequestMessage"),
                                  {{QStringLiteral("cmd"), QStringLiteral("get_snap_samples")},
                                   {QStringLiteral("start_time"), start},
                                   {QStringLiteral("end_time"), end},
                                   {QStringLiteral("time_grain"), grain}},
                                  &body);
    std::map<QString, DemoCounts> out;
    if (rc != 0)
        return out;
    ParlexGetSnapSamplesResponseMessage resp;
    if (!resp.parse(body))
        return out;
    for (const ST_SnapSamplesSamples &sample : resp.samples)
        for (const ST_SnapSamplesSamplesChannels &c : sample.channels)
            for (const ST_SnapSamplesSamplesChannelsItems &i : c.items) {
                DemoCounts &counts = out[QString::fromStdString(c.channel_uid)];
                if (i.image_type == 4)
                    counts.plates += i.count;
                else if (i.image_type == 2)
                    counts.pedestrians += i.count;
            }
    return out;
}

int TestStatisticsDemo::platesFound(const QString &channel, const QString &begin,
                                    const QString &end)
{
    QJsonObject body;
    const int rc = m_client->call(QStringLiteral("ParlexGetSnapInfoRequestMessage"),
                                  {{QStringLiteral("chn_uid_list"), QJsonArray {channel}},
                                   {QStringLiteral("image_type_list"), QJsonArray {3}},
                                   {QStringLiteral("begin_time"), begin},
                                   {QStringLiteral("end_time"), end},
                                   {QStringLiteral("page_number"), 1},
                                   {QStringLiteral("page_size"), 20}},
                                  &body);
    return rc == 0 ? body.value(QStringLiteral("total_count")).toInt() : -1;
}

void TestStatisticsDemo::vehiclesAreThePlatesFound_data()
{
    QTest::addColumn<int>("grain");
    QTest::newRow("today") << 2;
    QTest::newRow("this hour") << 3;
}

void TestStatisticsDemo::vehiclesAreThePlatesFound()
{
    QFETCH(int, grain);
    const QDateTime now = QDateTime::currentDateTime();
    const QString bucket = now.toString(grain == 2 ? QStringLiteral("yyyy-MM-dd")
                                                   : QStringLiteral("yyyy-MM-dd HH"));
    const QString from = now.toString(grain == 2 ? QStringLiteral("yyyy-MM-dd 00:00:00")
                                                 : QStringLiteral("yyyy-MM-dd HH:00:00"));
    const QString to = now.toString(grain == 2 ? QStringLiteral("yyyy-MM-dd 23:59:59")
                                               : QStringLiteral("yyyy-MM-dd HH:59:59"));
    const std::map<QString, DemoCounts> records = stored(from, to);
    const std::map<QString, DemoCounts> counted = samples(bucket, bucket, grain);
    QVERIFY(!counted.empty());
    int plateCameras = 0;
    int camerasWithoutPlates = 0;
    for (const auto &r : records) {
        const DemoCounts c = counted.count(r.first) ? counted.at(r.first) : DemoCounts();
        // The vehicles counted are the camera's plate records, the ones its search finds.
        QCOMPARE(c.plates, r.second.plates);
        QCOMPARE(c.pedestrians, r.second.pedestrians);
        if (r.second.plates > 0) {
            ++plateCameras;
            QCOMPARE(platesFound(r.first, from, to), r.second.plates);
        } else if (r.second.vehiclesWithoutPlate > 0) {
            ++camerasWithoutPlates;
        }
    }
    // Cameras of both kinds took part.
    QVERIFY(plateCameras > 0);
    QVERIFY(camerasWithoutPlates > 0);
    for (const auto &c : counted)
        QVERIFY2(records.count(c.first) || (c.second.plates == 0 && c.second.pedestrians == 0),
                 qPrintable(c.first));

    // The root organization with all below it: the sum over the cameras.
    int plates = 0;
    int pedestrians = 0;
    for (const auto &r : records) {
        plates += r.second.plates;
        pedestrians += r.second.pedestrians;
    }
    QJsonObject body;
    QCOMPARE(m_client->call(QStringLiteral("ParlexGetSnapDetailSamplesOfOrgaRequestMessage"),
                            {{QStringLiteral("start_time"), bucket},
                             {QStringLiteral("end_time"), bucket},
                             {QStringLiteral("organization_id"), 0},
                             {QStringLiteral("organization_scope"), 2},
                             {QStringLiteral("time_grain"), grain}},
                            &body),
             0);
    ParlexGetSnapDetailSamplesOfOrgaResponseMessage resp;
    QVERIFY(resp.parse(body));
    int vehiclesOfOrga = 0;
    int pedestriansOfOrga = 0;
    for (const auto &rec : resp.records)
        for (const auto &i : rec.samples)
            (i.image_type == 4 ? vehiclesOfOrga : pedestriansOfOrga) += i.count;
    QCOMPARE(vehiclesOfOrga, plates);
    QCOMPARE(pedestriansOfOrga, pedestrians);
}

QTEST_GUILESS_MAIN(TestStatisticsDemo)
#include "tst_statisticsdemo.moc"

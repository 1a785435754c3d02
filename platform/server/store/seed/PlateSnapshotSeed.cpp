/*
 * Joins servers, devices and channels to find the channels of plate cameras that have an analysis
 * server, then draws pictures and writes snapshot records for them. Plate texts come from the
 * plate libraries or are made up, and some snapshots of listed plates also get an alarm and a
 * plate alarm that points to it. Servers, devices, channels and libraries therefore have to be in
 * the store beforehand. One random generator and three running ids are shared by the whole loop,
 * so the order of the draws decides the data.
 */
#include "platform/server/store/seed/PlateSnapshotSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/plates/PlatePictures.h"
#include "platform/server/store/SeedPictureCache.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StatisticsRecords.h"
#include "platform/server/store/StoreKinds.h"

#include <random>
#include <QDateTime>
#include <QHash>
#include <QSet>

bool PlateSnapshotSeed::seed(PlatformServer &server)
{
    ServerStore &store = server.store();
    // Server id to server uid. A device whose iau_id is not in here gets an empty uid below and is
    // left out.
    QHash<int, QString> serverUids;
    for (const QJsonObject &o : store.all(store_kinds::kServer))
        serverUids.insert(o.value(QStringLiteral("id")).toInt(),
                          o.value(QStringLiteral("server_uid")).toString());
    // Device id to the uid of its analysis server, for plate cameras only. It doubles as the
    // filter for the channels in the main loop.
    QHash<int, QString> cameraServer;
    for (const QJsonObject &d : store.all(store_kinds::kDevice)) {
        const QString uid = serverUids.value(d.value(QStringLiteral("iau_id")).toInt());
        if (d.value(QStringLiteral("device_type_id")).toInt() == kPlateCamera && !uid.isEmpty())
            cameraServer.insert(d.value(QStringLiteral("id")).toInt(), uid);
    }
    // Without a plate camera there is nothing to write, which counts as success.
    if (cameraServer.isEmpty())
        return true;
    // known is the list to draw from by index, entries finds the library record by plate text. A
    // plate listed twice stands twice in known and is drawn more often, while entries keeps the
    // record read last.
    QStringList known;
    QHash<QString, QJsonObject> entries;
    // The plates of the plate libraries.
    QSet<int> plateLibraries;
    for (const QJsonObject &g : store.all(QStringLiteral("ParlexArchiveGroup")))
        if (g.value(QStringLiteral("archive_group_type")).toInt() == 2)
            plateLibraries.insert(g.value(QStringLiteral("id")).toInt());
    for (const QJsonObject &a : store.all(QStringLiteral("ParlexArchive")))
        if (plateLibraries.contains(a.value(QStringLiteral("archive_group_id")).toInt())) {
            known << a.value(QStringLiteral("name")).toString();
            entries.insert(known.last(), a);
        }
    // The three ids are fetched once and then counted up here, so nothing else may add records of
    // these kinds while the loop runs.
    int nextAlarm = store.nextId(store_kinds::kAlarm);
    int nextPlateAlarm = store.nextId(QLatin1String(kAlarmKind));
    std::mt19937 rng(0x51a7e5);
    // Both ends are included. low must not exceed high, which is why an empty known list is ruled
    // out before drawing an index from it.
    auto uniform = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    const QDateTime now = QDateTime::currentDateTime();
    const SeedPictureCache cache = SeedPictureCache::of(server);
    bool ok = true;
    int next = store.nextId(store_kinds::kSnapshot);
    for (const QJsonObject &c : store.all(store_kinds::kChannel)) {
        // Channels of other devices find no entry and get an empty string.
        const QString serverUid = cameraServer.value(c.value(QStringLiteral("device_id")).toInt());
        if (serverUid.isEmpty())
            continue;
        for (int day = 0; day < kDays; ++day) {
            for (int n = 0; n < kPerChannelAndDay; ++n) {
                // Two of three a plate of a library, the others plates nobody listed.
                const QString plate = n % 3 != 2 && !known.isEmpty()
                        ? known.at(uniform(0, known.size() - 1))
                        : QStringLiteral("KZ%1%2")
                                  .arg(QChar(QLatin1Char(char('A' + uniform(0, 25)))))
                                  .arg(uniform(1000, 9999));
                // The snapshot id is part of both file names, which ties the pictures to their
                // record.
                const QString scene = QStringLiteral("plates/search/scene_%1.jpg").arg(next);
                const QString picture = QStringLiteral("plates/search/plate_%1.jpg").arg(next);
                // The pictures come before the record, so no snapshot names a picture that failed
                // to be drawn. On failure next is not advanced, and the following round uses the
                // same id and file names again.
                if (!PlatePictures::drawTo(server, next, plate, scene, picture, cache)) {
                    ok = false;
                    continue;
                }
                // Days are 24-hour spans counted back from now, not calendar days. Day 0 lies
                // between 60 and 86000 seconds ago, day 1 between 86460 and 172400, so no snapshot
                // is ahead of now and the spans do not overlap.
                const QDateTime at = now.addSecs(-qint64(day) * 86400 - uniform(60, 86000));
                const QJsonObject s {
                        {QStringLiteral("id"), next},
                        {QStringLiteral("channel_uid"), c.value(QStringLiteral("channel_uid"))},
                        {QStringLiteral("time"), StatisticsRecords::timeText(at)},
                        {QStringLiteral("image_type"), kPlateSnapshot},
                        {QStringLiteral("plate"), plate},
                        {QStringLiteral("country_code"), kCountryCode},
                        {QStringLiteral("server_uid"), serverUid},
                        {QStringLiteral("picture_url"), picture},
                        {QStringLiteral("scene_url"), scene},
                        {QStringLiteral("person_id"), -99999}};
                ok = store.put(store_kinds::kSnapshot, next, s) && ok;
                // n runs from 0 to 9, so 0, 4 and 8 qualify, but 8 % 3 is 2 and takes a made-up
                // plate. With library plates present, that leaves n = 0 and n = 4 as the usual
                // alarms of a channel and day.
                if (entries.contains(plate) && n % 4 == 0) {
                    const QJsonObject entry = entries.value(plate);
                    const QString deviceName = c.value(QStringLiteral("channel_name")).toString();
                    ok = store.put(store_kinds::kAlarm, nextAlarm,
                                   {{QStringLiteral("id"), nextAlarm},
                                    {QStringLiteral("alarm_type_code"), kPlateAlarmType},
                                    {QStringLiteral("rank_code"), 1 + n % 4},
                                    {QStringLiteral("alarm_status"), 0},
                                    {QStringLiteral("uid"), c.value(QStringLiteral("channel_uid"))},
                                    {QStringLiteral("device_name"), deviceName},
                                    {QStringLiteral("channel_name"), deviceName},
                                    {QStringLiteral("alarm_time"), s.value(QStringLiteral("time"))},
                                    {QStringLiteral("presetid"), -99999}}) &&
                            ok;
                    const int library = entry.value(QStringLiteral("archive_group_id")).toInt();
                    // alarm_id links this record to the alarm just written, so both have to use
                    // nextAlarm before it is advanced.
                    ok = store.put(QLatin1String(kAlarmKind), nextPlateAlarm,
                                   {{QStringLiteral("id"), nextPlateAlarm},
                                    {QStringLiteral("alarm_id"), nextAlarm},
                                    {QStringLiteral("analysis_server_uid"), serverUid},
                                    {QStringLiteral("matched_library_entry"),
                                     QJsonObject {{QStringLiteral("person_id"),
                                                   entry.value(QStringLiteral("id"))},
                                                  {QStringLiteral("person_group_id"), library},
                                                  {QStringLiteral("name"), plate},
                                                  {QStringLiteral("last_int"), library}}},
                                    {QStringLiteral("plate_text"), plate},
                                    {QStringLiteral("snapshot_picture_path"), picture}}) &&
                            ok;
                    // Both ids advance together, even when a write failed, so later pairs stay
                    // matched.
                    ++nextAlarm;
                    ++nextPlateAlarm;
                }
                ++next;
            }
        }
    }
    return ok;
}

/*
 * Completes stored face snapshots with random properties and writes a comparison record for those
 * that have both a temperature and a picture. Persons, channels, devices and groups are loaded
 * into hashes first, so that each snapshot can be joined to its person and to the group of its
 * camera. All of these must be stored beforehand. On request, further snapshots are then made by
 * copying existing ones. Snapshots are updated in place, while comparison records and copies take
 * new ids, so another run adds them again.
 */
#include "platform/server/store/seed/AttrSearchSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/store/StoreKinds.h"

#include <random>
#include <QHash>
#include <QJsonArray>

const char *const AttrSearchSeed::kCompareKind = "SnapCompareRecord";

namespace attr_search_seed {

using namespace store_kinds;

// The properties a snapshot is classified by.
void addProperties(QJsonObject &s, std::mt19937 &rng)
{
    auto uniform = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    // Face width runs from 60 to 300 in steps of 10, and the height and eye distance follow from
    // it to keep the proportions plausible: a width of 120 gives a height of 120 to 160 and an eye
    // distance of 48.0 to 48.9.
    const int width = uniform(6, 30) * 10;
    s.insert(QStringLiteral("mass_fraction"), uniform(1, 10) / 10.0);
    s.insert(QStringLiteral("confidence"), uniform(3, 10) / 10.0);
    s.insert(QStringLiteral("face_width"), width);
    s.insert(QStringLiteral("face_height"), width + uniform(0, 4) * 10);
    s.insert(QStringLiteral("ipd"), width * 0.4 + uniform(0, 9) / 10.0);
    s.insert(QStringLiteral("drift_angle"), double(uniform(0, 60)));
    s.insert(QStringLiteral("elevation_angle"), double(uniform(0, 45)));
    s.insert(QStringLiteral("roll_angle"), double(uniform(0, 30)));
}

// Both limits are exclusive, so 37.3 still gives 0 while 37.4 gives 1 and 34.9 gives 2.
int stateOf(double temperature)
{
    if (temperature > AttrSearchSeed::kNormalHigh)
        return 1;
    if (temperature < 35.0)
        return 2;
    return 0;
}

} // namespace attr_search_seed

bool AttrSearchSeed::seed(PlatformServer &server)
{
    using namespace attr_search_seed;
    ServerStore &store = server.store();
    // The fixed seed repeats the values only while the store returns the snapshots in the same
    // order. The standard leaves the algorithm of uniform_int_distribution open, so another
    // standard library may give other values.
    std::mt19937 rng(0xa77e5eed);
    QHash<int, QJsonObject> persons;
    for (const QJsonObject &p : store.all(QStringLiteral("ParlexArchive")))
        persons.insert(p.value(QStringLiteral("id")).toInt(), p);
    QHash<QString, int> channelDevice;
    for (const QJsonObject &c : store.all(kChannel))
        channelDevice.insert(c.value(QStringLiteral("channel_uid")).toString(),
                             c.value(QStringLiteral("device_id")).toInt());
    QHash<int, QJsonObject> devices;
    for (const QJsonObject &d : store.all(kDevice))
        devices.insert(d.value(QStringLiteral("id")).toInt(), d);
    QHash<int, QString> groups;
    for (const QJsonObject &g : store.all(kGroup))
        groups.insert(g.value(QStringLiteral("id")).toInt(),
                      g.value(QStringLiteral("group_name")).toString());
    bool ok = true;
    // Fetched once and counted up by hand; the id inside a record and the key it is stored under
    // must stay equal.
    int nextCompare = store.nextId(QLatin1String(kCompareKind));
    for (QJsonObject s : store.all(kSnapshot)) {
        if (s.value(QStringLiteral("image_type")).toInt() != 1)
            continue;
        addProperties(s, rng);
        // Stored before the temperature check, so snapshots that get no comparison record keep
        // their properties too.
        ok = store.put(kSnapshot, s.value(QStringLiteral("id")).toInt(), s) && ok;
        const double temperature = s.value(QStringLiteral("temperature")).toDouble();
        const QString picture = s.value(QStringLiteral("picture_url")).toString();
        if (temperature <= 0 || picture.isEmpty())
            continue;
        // A comparison record of each snapshot of a temperature-measuring camera.
        const QString channel = s.value(QStringLiteral("channel_uid")).toString();
        // An unknown channel or device yields an empty object here, which leaves the organization
        // name empty instead of failing.
        const QJsonObject device = devices.value(channelDevice.value(channel));
        // A negative id stands for a stranger. The person lookup then normally finds nothing, so
        // gender and type fall back to -99999, while group and similarity are forced by the sign
        // of the id.
        const int personId = s.value(QStringLiteral("person_id")).toInt(-99999);
        const QJsonObject person = persons.value(personId);
        const QJsonArray faces = person.value(QStringLiteral("face_pictures")).toArray();
        // QJsonObject drops a key whose value is undefined, so the name and certificate number of
        // a person not found are absent from the record, not empty.
        QJsonObject r {
                {QStringLiteral("id"), nextCompare},
                {QStringLiteral("analysis_server_uid"), s.value(QStringLiteral("server_uid"))},
                {QStringLiteral("channel_uid"), channel},
                {QStringLiteral("organization_name"),
                 groups.value(device.value(QStringLiteral("group_id")).toInt())},
                {QStringLiteral("snapshot_time"), s.value(QStringLiteral("time"))},
                {QStringLiteral("person_id"), personId},
                {QStringLiteral("person_name"), person.value(QStringLiteral("name"))},
                {QStringLiteral("gender"), person.value(QStringLiteral("gender")).toInt(-99999)},
                {QStringLiteral("person_picture_url"),
                 faces.isEmpty() ? QString() : QLatin1Char('/') + faces.first().toString()},
                {QStringLiteral("person_group_id"),
                 personId < 0 ? -99999
                              : person.value(QStringLiteral("archive_group_id")).toInt(-99999)},
                {QStringLiteral("person_type"),
                 person.value(QStringLiteral("archive_type_code")).toInt(-99999)},
                {QStringLiteral("certificate_no"), person.value(QStringLiteral("certificate_no"))},
                {QStringLiteral("small_picture_url"), QLatin1Char('/') + picture},
                {QStringLiteral("big_picture_url"), QLatin1Char('/') + picture},
                {QStringLiteral("similarity"),
                 personId < 0 ? 0.0 : s.value(QStringLiteral("similarity")).toDouble()},
                {QStringLiteral("temperature"), temperature},
                {QStringLiteral("temperature_state"), stateOf(temperature)},
                {QStringLiteral("normal_temperature_range"),
                 QStringLiteral("%1-%2").arg(kNormalLow, 0, 'f', 1).arg(kNormalHigh, 0, 'f', 1)}};
        ok = store.put(QLatin1String(kCompareKind), nextCompare++, r) && ok;
    }
    const int extra =
            server.settings().value(QStringLiteral("Seed/ExtraAttributeSnapshots"), 0).toInt();
    // Runs after the loop, so the copies get no comparison records in this run.
    if (extra > 0)
        ok = addSnapshots(server, extra) && ok;
    return ok;
}

bool AttrSearchSeed::addSnapshots(PlatformServer &server, int count)
{
    using namespace attr_search_seed;
    ServerStore &store = server.store();
    const QVector<QJsonObject> existing = store.all(kSnapshot);
    QVector<QJsonObject> models;
    for (const QJsonObject &s : existing)
        if (s.value(QStringLiteral("image_type")).toInt() == 1 &&
            !s.value(QStringLiteral("picture_url")).toString().isEmpty())
            models << s;
    // With nothing to copy from, a request for one or more snapshots fails, while a count of zero
    // or less is already met.
    if (models.isEmpty())
        return count <= 0;
    // A separate generator makes the copies independent of how many values seed has drawn.
    std::mt19937 rng(0xb16e5eed);
    bool ok = true;
    int next = store.nextId(kSnapshot);
    for (int i = 0; i < count; ++i) {
        // The models are used in turn: with 3 of them, the copy at i = 4 comes from model 1. Apart
        // from the id and the drawn properties it keeps everything, including time, channel,
        // person and picture path.
        QJsonObject s = models.at(i % models.size());
        s.insert(QStringLiteral("id"), next);
        addProperties(s, rng);
        ok = store.put(kSnapshot, next++, s) && ok;
    }
    return ok;
}

/*
 * Fills the store with random history for the statistics: device state changes, alarms, snapshots
 * and temperature measurements over a configured number of days up to now. The Seeder reads
 * devices, channels, persons and libraries once when it is built, so these have to be stored
 * before, and then runs its four steps in a fixed order. The steps share one random generator and
 * one value of now, and each writes through a Writer that numbers the records and remembers
 * failures. With the number of days at 0, nothing is written.
 */
#include "platform/server/store/seed/StatisticsSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/store/StatisticsRecords.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/server/store/seed/PlateSnapshotSeed.h"

#include <random>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSettings>

namespace statistics_seed {

using namespace store_kinds;

// Device types by what their channels record.
constexpr int kPlateCamera = 16;
constexpr int kFaceCamera = 15;
constexpr int kFaceBox = 21;
constexpr int kThermalCamera = 13;
constexpr int kTemperatureDetector = 14;
constexpr int kAccessTerminal = 18;
constexpr int kAccessControlTerminal = 104;

// Writes records of one kind under consecutive ids.
class Writer
{
public:
    // The next id is read from the store once and counted here afterwards. Two Writers of the same
    // kind must not be in use at the same time, as they would hand out the same ids.
    Writer(ServerStore &store, const QString &kind)
        : m_store(store)
        , m_kind(kind)
        , m_next(store.nextId(kind))
    {
    }
    /// The id the next record gets.
    int peek() const { return m_next; }
    // Sets the record's id, replacing one the caller may have put in, and returns it. The id is
    // used up even if the write fails.
    int put(QJsonObject record)
    {
        const int id = m_next++;
        record.insert(QStringLiteral("id"), id);
        // Once false, m_ok stays false, but later records are still written. Callers therefore
        // write all their records and ask ok() at the end.
        m_ok = m_store.put(m_kind, id, record) && m_ok;
        return id;
    }
    bool ok() const { return m_ok; }

private:
    ServerStore &m_store;
    QString m_kind;
    int m_next;
    bool m_ok = true;
};

// A channel joined with the device it belongs to, so that the steps need no further lookups.
// deviceType stays 0 when the device is not found, and such a channel is then treated like an
// ordinary camera.
struct Channel
{
    QString uid;
    QString name;
    int deviceType = 0;
    QString deviceName;
};

class Seeder
{
public:
    // The generator starts from a fixed number, but the moments count from now and the number of
    // draws depends on the stored data. The same data on another day gives similar, not identical
    // records.
    Seeder(ServerStore &store, int days)
        : m_store(store)
        , m_days(days)
        , m_now(QDateTime::currentDateTime())
        , m_start(m_now.addDays(-days))
        , m_rng(0x5eed1a7)
    {
        // Serves only for the lookup by id. The steps go through m_devices instead, because the
        // order of a QHash is not fixed and would change which device gets which random values.
        QHash<int, QJsonObject> devices;
        for (const QJsonObject &d : store.all(kDevice))
            devices.insert(d.value(QStringLiteral("id")).toInt(), d);
        m_devices = store.all(kDevice);
        for (const QJsonObject &c : store.all(kChannel)) {
            const QJsonObject d = devices.value(c.value(QStringLiteral("device_id")).toInt());
            m_channels.push_back({c.value(QStringLiteral("channel_uid")).toString(),
                                  c.value(QStringLiteral("channel_name")).toString(),
                                  d.value(QStringLiteral("device_type_id")).toInt(),
                                  d.value(QStringLiteral("device_name")).toString()});
        }
        m_persons = store.all(kPerson);
        // The persons of the face libraries, who pass the thermal cameras.
        QSet<int> faceLibraries;
        // A group without a type, or with type 0, is raised to 1 and counts as a face library.
        // Type 2, the plate libraries, falls out.
        for (const QJsonObject &g : store.all(QStringLiteral("ParlexArchiveGroup")))
            if (qMax(1, g.value(QStringLiteral("archive_group_type")).toInt()) == 1)
                faceLibraries.insert(g.value(QStringLiteral("id")).toInt());
        for (const QJsonObject &a : store.all(QStringLiteral("ParlexArchive")))
            if (faceLibraries.contains(a.value(QStringLiteral("archive_group_id")).toInt()))
                m_libraryPersons.push_back({a.value(QStringLiteral("id")).toInt(),
                                            a.value(QStringLiteral("archive_group_id")).toInt()});
    }

    // Stops at the first step that reports a failure; the records written until then stay in the
    // store.
    bool run() { return stateChanges() && alarms() && snapshots() && temperatures(); }

private:
    // low must not be greater than high. Callers that draw an index from a list have to make sure
    // first that it is not empty.
    int uniform(int low, int high) // [low, high]
    {
        return std::uniform_int_distribution<int>(low, high)(m_rng);
    }
    // True in about percent of 100 calls. Each call uses up a random number, so an added or
    // removed call changes all the data drawn after it.
    bool chance(int percent) { return uniform(0, 99) < percent; }

    // A moment of the day `daysAgo` days before today; mostly in working hours, never ahead
    // of now nor before the start.
    QDateTime momentOf(int daysAgo)
    {
        // Three of four moments fall between 7:00 and 21:00, the rest anywhere in the day, which
        // can be in those hours too.
        int second = chance(75) ? uniform(7 * 3600, 21 * 3600) : uniform(0, 86399);
        // For today the second is capped by another draw that ends at the current time. At 9:00, a
        // drawn 15:00 with a cap of 20000 seconds becomes 05:33:20.
        if (daysAgo == 0)
            second = qMin(second, uniform(0, m_now.time().msecsSinceStartOfDay() / 1000));
        const QDateTime t(m_now.date().addDays(-daysAgo), QTime(0, 0).addSecs(second));
        // The steps pass at most m_days - 1, and that day begins after m_start, so this limit
        // matters only for a larger daysAgo.
        return t < m_start ? m_start : t;
    }

    // Online for hours to days, offline for minutes to hours; ends in the state the device
    // is in now.
    bool stateChanges()
    {
        Writer out(m_store, kDeviceStateChange);
        auto change = [&](int id, const QString &uid, bool online, const QDateTime &at) {
            out.put({{QStringLiteral("device_id"), id},
                     {QStringLiteral("device_uid"), uid},
                     {QStringLiteral("state"), online ? 1 : 0},
                     {QStringLiteral("time"), StatisticsRecords::timeText(at)}});
        };
        for (const QJsonObject &d : qAsConst(m_devices)) {
            const int id = d.value(QStringLiteral("id")).toInt();
            const QString uid = d.value(QStringLiteral("device_uid")).toString();
            const bool onlineNow = d.value(QStringLiteral("device_state")).toInt() == 1;
            // Nine of ten devices start online. This starting state is not recorded itself, only
            // the changes that follow.
            bool online = !chance(10);
            QDateTime t = m_start.addSecs(uniform(0, 12 * 3600));
            // The time of the latest recorded change. It stays at the start when no change fits in
            // before now.
            QDateTime last = m_start;
            for (;;) {
                // Online stays last 6 to 96 hours, offline ones 10 minutes to 8 hours. Every step
                // moves ahead by at least 600 seconds, so the loop is sure to reach now.
                t = t.addSecs(online ? uniform(6 * 3600, 96 * 3600) : uniform(600, 8 * 3600));
                if (t >= m_now)
                    break;
                // Flipped before recording, as a record holds the state the device changes to.
                online = !online;
                change(id, uid, online, t);
                last = t;
            }
            // The random walk may end in the wrong state. One more change then brings the history
            // in line with the device's stored state.
            if (online != onlineNow) {
                // The extra change has to come after the last one and before now. With the last
                // change 1000 seconds ago it falls 1 to 999 seconds back, with one 5 hours ago 1
                // to 3600 seconds. The minimum of 2 keeps the upper end of the draw at 1 or more.
                const qint64 room = qMax<qint64>(2, last.secsTo(m_now));
                const QDateTime at = m_now.addSecs(-uniform(1, int(qMin<qint64>(room - 1, 3600))));
                change(id, uid, onlineNow, at);
            }
        }
        return out.ok();
    }

    bool alarms()
    {
        // Repeated codes act as weights: 2001 comes up in three of eight draws, 2030 in two, and
        // the others in one each. The index range below has to match the length of this list.
        static const int codes[] = {2001, 2001, 2001, 2002, 2003, 2004, 2030, 2030};
        Writer out(m_store, kAlarm);
        const QJsonObject defaults = GenericHandler::defaultJson(kAlarm);
        const QDate today = m_now.date();
        for (const Channel &c : qAsConst(m_channels)) {
            for (int day = m_days - 1; day >= 0; --day) {
                // The number of alarms, 0 to 3, is drawn once when the loop starts and then
                // counted down.
                for (int n = uniform(0, 3); n > 0; --n) {
                    const QDateTime at = momentOf(day);
                    // Each alarm starts as a copy of the defaults, so fields not set below keep
                    // their default value.
                    QJsonObject alarm = defaults;
                    alarm.insert(QStringLiteral("alarm_type_code"), codes[uniform(0, 7)]);
                    alarm.insert(QStringLiteral("rank_code"), uniform(1, 4));
                    // Earlier days' alarms were handled.
                    alarm.insert(QStringLiteral("alarm_status"),
                                 at.date() < today && chance(90) ? 2 : 0);
                    alarm.insert(QStringLiteral("uid"), c.uid);
                    alarm.insert(QStringLiteral("device_type_code"), c.deviceType);
                    alarm.insert(QStringLiteral("device_name"), c.deviceName);
                    alarm.insert(QStringLiteral("channel_name"), c.name);
                    alarm.insert(QStringLiteral("alarm_time"), StatisticsRecords::timeText(at));
                    alarm.insert(QStringLiteral("presetid"), -99999);
                    out.put(alarm);
                }
            }
        }
        return out.ok();
    }

    // The kind of picture a camera of the type takes `day` days ago. The plates of a plate
    // camera's last days are the plate snapshots of their own seed, with their pictures, which
    // the plate search finds and the statistics count: here it takes vehicles then.
    int imageTypeOf(int deviceType, int day)
    {
        switch (deviceType) {
        case kPlateCamera:
            // kDays is 4, so days 0 to 3 always give 4, and from day 4 on 60 percent give 3.
            // chance() stands first and draws on every day, which keeps the number of draws the
            // same in both cases.
            return chance(60) && day >= PlateSnapshotSeed::kDays ? 3 : 4;
        case kFaceCamera:
        case kFaceBox:
            return chance(70) ? 1 : 2;
        case kThermalCamera:
        case kTemperatureDetector:
        case kAccessTerminal:
        case kAccessControlTerminal:
            return 1;
        default:
            // Also taken by device types that are not listed above, and by channels without a
            // known device.
            return chance(45) ? 4 : 2;
        }
    }

    bool snapshots()
    {
        Writer out(m_store, kSnapshot);
        for (const Channel &c : qAsConst(m_channels)) {
            for (int day = m_days - 1; day >= 0; --day) {
                for (int n = uniform(0, 6); n > 0; --n) {
                    // Drawn once per snapshot, because the attributes below have to agree with it.
                    const int type = imageTypeOf(c.deviceType, day);
                    const bool vehicle = type == 3 || type == 4;
                    // Vehicles get type, brand and colour, the others age and gender; -1 fills the
                    // attributes that do not apply. Only type 3 carries a plate text.
                    QJsonObject s {
                            {QStringLiteral("channel_uid"), c.uid},
                            {QStringLiteral("time"), StatisticsRecords::timeText(momentOf(day))},
                            {QStringLiteral("image_type"), type},
                            {QStringLiteral("with_persons_and_vehicles"),
                             (type == 2 || type == 4) && chance(10)},
                            {QStringLiteral("car_type"), vehicle ? uniform(0, 6) : -1},
                            {QStringLiteral("car_brand"), vehicle ? skewed(1, 64) : -1},
                            {QStringLiteral("car_color"), vehicle ? skewed(0, 11) : -1},
                            {QStringLiteral("age"), vehicle ? -1 : uniform(1, 4)},
                            {QStringLiteral("gender"),
                             vehicle ? -1 : (chance(5) ? 0 : uniform(1, 2))},
                            {QStringLiteral("plate"),
                             type == 3 ? QStringLiteral("KT%1").arg(uniform(1000, 9999))
                                       : QString()},
                            {QStringLiteral("server_uid"), QString()},
                            {QStringLiteral("picture_url"), QString()},
                            {QStringLiteral("person_id"), -99999},
                            {QStringLiteral("temperature"), 0}};
                    // Without stored persons a face keeps the empty server and picture fields and
                    // the person id -99999.
                    if (type == 1 && !m_persons.isEmpty()) {
                        // Faces the analysis server took; half of them match a library person.
                        const int person = uniform(0, m_persons.size() - 1);
                        s.insert(QStringLiteral("server_uid"), QStringLiteral("IAU0001"));
                        s.insert(QStringLiteral("picture_url"),
                                 m_persons.at(person).value(QStringLiteral("picture_url")));
                        // The unmatched half still shows a stored person's picture, but keeps
                        // -99999 as the person id.
                        if (chance(50))
                            s.insert(QStringLiteral("person_id"),
                                     m_persons.at(person).value(QStringLiteral("id")));
                    }
                    out.put(s);
                }
            }
        }
        return out.ok();
    }

    // Values near the low end are more common (popular brands and colours).
    int skewed(int low, int high)
    {
        // The smaller of two draws leans to the low end. For 0 to 11, 23 of the 144 possible pairs
        // give 0, but only one gives 11.
        const int a = uniform(low, high);
        const int b = uniform(low, high);
        return qMin(a, b);
    }

    bool temperatures()
    {
        // Points into m_channels, which must not change while these pointers are in use.
        QVector<const Channel *> thermal;
        for (const Channel &c : qAsConst(m_channels))
            if (c.deviceType == kThermalCamera || c.deviceType == kTemperatureDetector ||
                c.deviceType == kFaceBox)
                thermal << &c;
        // No camera that measures is no failure. The return also protects the draw of a camera
        // index below from an empty list.
        if (thermal.isEmpty())
            return true;
        Writer records(m_store, kTemperatureRecord);
        Writer alarms(m_store, kOverTemperatureAlarm);
        const QJsonObject alarmDefaults = GenericHandler::defaultJson(kAlarm);
        const QJsonObject personDefaults =
                GenericHandler::defaultJson(QStringLiteral("ParlexCompareResultPersonInfo"));
        const QJsonObject snapDefaults =
                GenericHandler::defaultJson(QStringLiteral("ParlexCompareResultSnapFaceInfo"));
        const QJsonObject recordDefaults = GenericHandler::defaultJson(kOverTemperatureAlarm);
        const QDateTime twoDaysAgo = m_now.addDays(-2);
        for (int day = m_days - 1; day >= 0; --day) {
            // Each person passes a thermal camera up to twice a day, and some of the face
            // libraries' persons; strangers too.
            QVector<QJsonObject> passers;
            for (const QJsonObject &p : qAsConst(m_persons))
                for (int n = uniform(0, 2); n > 0; --n)
                    passers << p;
            if (!m_libraryPersons.isEmpty())
                for (int n = uniform(20, 40); n > 0; --n) {
                    const QPair<int, int> &p =
                            m_libraryPersons.at(uniform(0, m_libraryPersons.size() - 1));
                    // The library mark exists only in this list. It is read further down to keep
                    // these persons out of the alarms and is not stored.
                    passers << QJsonObject {{QStringLiteral("id"), p.first},
                                            {QStringLiteral("person_group_id"), p.second},
                                            {QStringLiteral("library"), true}};
                }
            // Strangers are empty objects, which is how they are told apart later. With three
            // cameras there are 0, 3 or 6 of them a day.
            for (int n = uniform(0, 2) * thermal.size(); n > 0; --n)
                passers << QJsonObject();
            for (const QJsonObject &person : qAsConst(passers)) {
                const Channel &c = *thermal.at(uniform(0, thermal.size() - 1));
                const QDateTime at = momentOf(day);
                // One roll decides the class: 0 to 2 gives class 1, 3 and 4 class 2, 5 and 6 class
                // 3, and the remaining 93 percent stay in class 0.
                const int roll = uniform(0, 99);
                int klass = 0;
                // The ranges do not overlap: class 0 has 36.0 to 37.2, class 1 37.3 to 38.9, class
                // 2 34.5 to 35.9 and class 3 42.0 to 45.0.
                double temperature = 36.0 + uniform(0, 12) / 10.0;
                int reason = -1;
                if (roll < 3) {
                    klass = 1;
                    temperature = 37.3 + uniform(0, 16) / 10.0;
                    reason = chance(30) ? -1 : uniform(1, 3);
                } else if (roll < 5) {
                    klass = 2;
                    temperature = 34.5 + uniform(0, 14) / 10.0;
                } else if (roll < 7) {
                    klass = 3;
                    temperature = 42.0 + uniform(0, 30) / 10.0;
                }
                const bool known = !person.isEmpty();
                const int personId = known ? person.value(QStringLiteral("id")).toInt() : -99999;
                const int group =
                        known ? person.value(QStringLiteral("person_group_id")).toInt() : 0;
                // Every passer gets a measurement record, strangers with person id -99999 and
                // group 0. Only some of them go on to an alarm below.
                records.put({{QStringLiteral("person_id"), personId},
                             {QStringLiteral("person_group_id"), group},
                             {QStringLiteral("channel_uid"), c.uid},
                             {QStringLiteral("time"), StatisticsRecords::timeText(at)},
                             {QStringLiteral("temperature"), temperature},
                             {QStringLiteral("temperature_class"), klass},
                             {QStringLiteral("reason_id"), reason}});
                // The library persons' measurements feed the statistics only; they raise no
                // alarm record here.
                if (klass != 1 || !known || person.value(QStringLiteral("library")).toBool())
                    continue;
                // The over-temperature alarm it raised; earlier ones were handled.
                const bool handled = at < twoDaysAgo && chance(80);
                QJsonObject rec = recordDefaults;
                rec.insert(QStringLiteral("face_analysis_server_uid"), QStringLiteral("IAU0001"));
                rec.insert(QStringLiteral("real_temperature"), temperature);
                // Reason and confirmation keep the value -99999 as long as the alarm is not
                // handled.
                rec.insert(QStringLiteral("reason_id"), handled ? reason : -99999);
                rec.insert(QStringLiteral("confirmation"), handled ? 2 : -99999);
                rec.insert(
                        QStringLiteral("person"),
                        GenericHandler::merge(
                                personDefaults,
                                {{QStringLiteral("person_id"), personId},
                                 {QStringLiteral("name"), person.value(QStringLiteral("name"))},
                                 {QStringLiteral("gender"), person.value(QStringLiteral("gender"))},
                                 {QStringLiteral("person_group_id"), group},
                                 {QStringLiteral("picture_name"),
                                  person.value(QStringLiteral("picture_url"))}}));
                // There is no picture of the measurement itself, so the person's stored picture
                // stands in for the snapshot too.
                rec.insert(QStringLiteral("snapshot"),
                           GenericHandler::merge(snapDefaults,
                                                 {{QStringLiteral("snapshot_picture_name"),
                                                   person.value(QStringLiteral("picture_url"))},
                                                  {QStringLiteral("temperature"), temperature}}));
                QJsonObject alarm = alarmDefaults;
                alarm.insert(QStringLiteral("alarm_type_code"), 2031);
                alarm.insert(QStringLiteral("alarm_status"), handled ? 2 : 0);
                alarm.insert(QStringLiteral("rank_code"), 3);
                alarm.insert(QStringLiteral("uid"), c.uid);
                alarm.insert(QStringLiteral("device_type_code"), c.deviceType);
                alarm.insert(QStringLiteral("device_name"), c.deviceName);
                alarm.insert(QStringLiteral("channel_name"), c.name);
                alarm.insert(QStringLiteral("alarm_time"), StatisticsRecords::timeText(at));
                alarm.insert(QStringLiteral("presetid"), -99999);
                // The alarm carries its record's id, which handling names.
                alarm.insert(QStringLiteral("id"), alarms.peek());
                // The alarm is stored inside its record, not as a record of kind kAlarm.
                rec.insert(QStringLiteral("alarm"), alarm);
                // put() gives the record the id that peek() returned above. No other put() on this
                // Writer may come between the two.
                alarms.put(rec);
            }
        }
        // Both Writers are asked only here, so a failed write does not cut the data short.
        return records.ok() && alarms.ok();
    }

    ServerStore &m_store;
    int m_days;
    // Read once, so that all steps agree on what is past and what today is.
    const QDateTime m_now;
    // Computed from m_now, so it has to stay declared after it: members are initialized in the
    // order of their declaration.
    const QDateTime m_start;
    std::mt19937 m_rng;
    QVector<QJsonObject> m_devices;
    QVector<Channel> m_channels;
    QVector<QJsonObject> m_persons;
    QVector<QPair<int, int>> m_libraryPersons; // archive id, face library id
};

} // namespace statistics_seed

bool StatisticsSeed::seed(PlatformServer &server)
{
    // A missing or unreadable setting gives 0 and a negative one is raised to 0, so history is
    // written only when it is asked for. Larger values are cut to kMaxDays.
    const int days = qBound(
            0, server.settings().value(QStringLiteral("Seed/StatisticsDays"), 0).toInt(), kMaxDays);
    // With 0 days the Seeder is not even built, and the call reports success.
    return days == 0 || statistics_seed::Seeder(server.store(), days).run();
}

/*
 * Creates sample records for alarm searches: temperature and comparison alarms on cameras, alarms
 * of the platform's servers, and mail strategies. The camera alarms draw on stored devices and
 * channels and on the picture files in the files folder, so those have to exist first; without
 * them the alarms are left out or carry empty picture names. Values vary by remainders of a
 * running index, so runs on the same data differ mainly in ids and times. Each step reports a
 * failed write at once, which ends the whole seeding.
 */
#include "platform/server/store/seed/AlarmSearchSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>

namespace alarm_search_seed {

using namespace store_kinds;

const QString kOverTemp = QStringLiteral("ParlexQueryOverTemperatureAlarm");
const QString kCompare = QStringLiteral("ParlexQueryCompareAlarm");
const QString kMailStrategy = QStringLiteral("ST_MSGMailStrategy");
constexpr int kThermalType = 13;
constexpr int kAlarms = 12;

// The face pictures the person seed drew (the analysis servers serve them); empty when none.
QStringList facePictures(const QString &filesDir)
{
    QStringList out;
    // Sorted by name, so that an index picks the same picture in each run over the same folder. A
    // missing folder gives an empty list.
    const QStringList names =
            QDir(QDir(filesDir).filePath(QStringLiteral("faces")))
                    .entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString &n : names)
        out << QStringLiteral("faces/") + n;
    return out;
}

QString picture(const QStringList &pictures, int index)
{
    // The index wraps around the list; the empty case has to be caught first, as a remainder by
    // zero is undefined.
    return pictures.isEmpty() ? QString() : pictures.at(index % pictures.size());
}

// Builds the alarm part shared by both camera alarm kinds. The rank follows from the id and stays
// within 1 to 4: id 4 gives 1, id 7 gives 4.
QJsonObject alarmOf(int id, int code, const QJsonObject &channel, const QJsonObject &device,
                    const QDateTime &time, int status)
{
    return GenericHandler::merge(
            GenericHandler::defaultJson(QStringLiteral("ParlexAlarmMessage")),
            {{QStringLiteral("id"), id},
             {QStringLiteral("alarm_type_code"), code},
             {QStringLiteral("alarm_status"), status},
             {QStringLiteral("rank_code"), 1 + id % 4},
             {QStringLiteral("uid"), channel.value(QStringLiteral("channel_uid"))},
             {QStringLiteral("device_type_code"), device.value(QStringLiteral("device_type_id"))},
             {QStringLiteral("device_name"), device.value(QStringLiteral("device_name"))},
             {QStringLiteral("channel_name"), channel.value(QStringLiteral("channel_name"))},
             {QStringLiteral("alarm_time"), time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {QStringLiteral("presetid"), -99999}});
}

// Every third alarm is a stranger's; the others show the library persons of libraries 2-4.
QJsonObject personOf(int i, const QStringList &pictures)
{
    // True for i = 2, 5, 8 and 11. These get no name and no library picture, while i = 0 becomes
    // person 1, "Person 1".
    const bool stranger = i % 3 == 2;
    return GenericHandler::merge(
            GenericHandler::defaultJson(QStringLiteral("ParlexCompareResultPersonInfo")),
            {{QStringLiteral("person_id"), stranger ? -99999 : i + 1},
             {QStringLiteral("name"),
              stranger ? QString() : QStringLiteral("Person %1").arg(i + 1)},
             {QStringLiteral("gender"), 1 + i % 2},
             {QStringLiteral("person_group_id"), stranger ? 1 : 2 + i % 3},
             {QStringLiteral("picture_name"), stranger ? QString() : picture(pictures, i)}});
}

QJsonObject snapshotOf(int i, double temperature, const QStringList &pictures)
{
    // The offset of 5 makes the captured face differ from the library picture that personOf takes
    // at i: with 24 pictures, alarm 0 pairs picture 5 with picture 0. The similarity climbs from
    // 0.62 to 0.92 over seven alarms and then starts again.
    return GenericHandler::merge(
            GenericHandler::defaultJson(QStringLiteral("ParlexCompareResultSnapFaceInfo")),
            {{QStringLiteral("snapshot_picture_name"), picture(pictures, i + 5)},
             {QStringLiteral("similarity"), 0.62 + (i % 7) * 0.05},
             {QStringLiteral("temperature"), temperature}});
}

// The channel and device alarms are raised on: first channels of cameras, thermal first.
QVector<QPair<QJsonObject, QJsonObject>> cameras(ServerStore &store)
{
    QVector<QPair<QJsonObject, QJsonObject>> out;
    QVector<QPair<QJsonObject, QJsonObject>> others;
    const QVector<QJsonObject> channels = store.all(kChannel);
    for (const QJsonObject &d : store.all(kDevice)) {
        const int id = d.value(QStringLiteral("id")).toInt();
        for (const QJsonObject &c : channels) {
            if (c.value(QStringLiteral("device_id")).toInt() != id)
                continue;
            if (d.value(QStringLiteral("device_type_id")).toInt() == kThermalType)
                out << qMakePair(c, d);
            else
                others << qMakePair(c, d);
            // One channel for each device is enough; a device without channels appears in neither
            // list.
            break;
        }
    }
    // Thermal cameras lead, so they are served first when there are fewer alarms than cameras.
    return out + others;
}

bool addAlarms(ServerStore &store, const QStringList &pictures)
{
    const QVector<QPair<QJsonObject, QJsonObject>> at = cameras(store);
    // Having no camera is not a failure, so the later steps still run. It also keeps the remainder
    // by at.size() below from dividing by zero.
    if (at.isEmpty())
        return true;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < kAlarms; ++i) {
        // The alarms go round the cameras: with five of them, alarm 5 is back on the first.
        const auto &[channel, device] = at.at(i % at.size());
        const QString server = QStringLiteral("IAU%1").arg(1 + i % 2, 4, 10, QLatin1Char('0'));
        // Runs from 37.4 to 38.9 in steps of 0.3, twice over the twelve alarms. The same value
        // goes into the snapshot and into real_temperature, so the two agree.
        const double temperature = 37.4 + (i % 6) * 0.3;
        // Drawn before the record is built, because the id is both the record's key and a member
        // of the nested alarm.
        int id = store.nextId(kOverTemp);
        // The alarms lie 15 minutes apart, from 15 minutes to 3 hours ago. The two codes
        // alternate, and status 2 falls on i = 3, 7 and 11.
        if (!store.put(kOverTemp, id,
                       {{QStringLiteral("alarm"),
                         alarmOf(id, i % 2 ? 2032 : 2031, channel, device,
                                 now.addSecs(-900 * (i + 1)), i % 4 == 3 ? 2 : 0)},
                        {QStringLiteral("face_analysis_server_uid"), server},
                        {QStringLiteral("person"), personOf(i, pictures)},
                        {QStringLiteral("snapshot"), snapshotOf(i, temperature, pictures)},
                        {QStringLiteral("real_temperature"), temperature}}))
            return false;
        id = store.nextId(kCompare);
        // Code 2021 is chosen by the same test that makes a stranger in personOf, so code and
        // person match. Spaced by 700 seconds, the last of these alarms is 2 hours and 20 minutes
        // old.
        if (!store.put(kCompare, id,
                       {{QStringLiteral("alarm"),
                         alarmOf(id, i % 3 == 2 ? 2021 : 2020, channel, device,
                                 now.addSecs(-700 * (i + 1)), i % 4 == 1 ? 2 : 0)},
                        {QStringLiteral("face_analysis_server_uid"), server},
                        {QStringLiteral("person"), personOf(i, pictures)},
                        {QStringLiteral("snapshot"), snapshotOf(i, 36.5, pictures)}}))
            return false;
    }
    return true;
}

// Alarms of the platform's own servers (processor, memory, disk), for the server category.
bool addServerAlarms(ServerStore &store)
{
    const QVector<QJsonObject> servers = store.all(kServer);
    const QDateTime now = QDateTime::currentDateTime();
    const int codes[] = {1001, 1002, 2026, 2027};
    // Counts alarms across all servers, not per server, so times keep going back by 20 minutes
    // from one server to the next.
    int i = 0;
    for (const QJsonObject &server : servers) {
        for (int code : codes) {
            const int id = store.nextId(kAlarm);
            QJsonObject alarm = GenericHandler::merge(
                    GenericHandler::defaultJson(kAlarm),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("alarm_type_code"), code},
                     {QStringLiteral("alarm_status"), i % 3 == 2 ? 2 : 0},
                     {QStringLiteral("rank_code"), 1 + i % 4},
                     {QStringLiteral("uid"), server.value(QStringLiteral("server_uid"))},
                     {QStringLiteral("device_name"), server.value(QStringLiteral("server_name"))},
                     {QStringLiteral("alarm_time"),
                      now.addSecs(-1200 * (i + 1)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                     {QStringLiteral("presetid"), -99999}});
            if (!store.put(kAlarm, id, alarm))
                return false;
            ++i;
        }
        // Tested after a server has received all four codes, so two servers give eight alarms and
        // further ones get none; a single server gives four.
        if (i >= 8)
            break;
    }
    return true;
}

bool addMailStrategies(ServerStore &store)
{
    struct Strategy
    {
        const char *name;
        const char *host;
        bool inUse;
    };
    // Just the first strategy is marked as in use.
    const Strategy strategies[] = {{"Mail strategy 1", "mail.example.org", true},
                                   {"Mail strategy 2", "mail.example.org", false},
                                   {"Night shift", "relay.example.org", false}};
    for (const Strategy &s : strategies) {
        const int id = store.nextId(kMailStrategy);
        const QJsonObject strategy = GenericHandler::merge(
                GenericHandler::defaultJson(QStringLiteral("ParlexMailStrategy")),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("strategy_name"), QString::fromLatin1(s.name)},
                 {QStringLiteral("host_adress"), QString::fromLatin1(s.host)},
                 {QStringLiteral("host_port"), 587},
                 {QStringLiteral("sender"), QStringLiteral("alarms@example.org")}});
        // The strategy is nested in a record that adds its recipients, user and state; the same id
        // serves as the record's key and inside the strategy.
        if (!store.put(kMailStrategy, id,
                       {{QStringLiteral("recipients"),
                         QJsonArray {QStringLiteral("duty@example.org")}},
                        {QStringLiteral("strategy"), strategy},
                        {QStringLiteral("user_id"), 1},
                        {QStringLiteral("in_use"), s.inUse}}))
            return false;
    }
    return true;
}

} // namespace alarm_search_seed

bool AlarmSearchSeed::seed(PlatformServer &server)
{
    using namespace alarm_search_seed;
    ServerStore &store = server.store();
    // The chain ends at the first step that fails; records put before that are not removed here.
    return addAlarms(store, facePictures(server.filesDir())) && addServerAlarms(store) &&
            addMailStrategies(store);
}

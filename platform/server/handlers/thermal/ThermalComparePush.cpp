#include "platform/server/handlers/thermal/ThermalComparePush.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/handlers/TemperatureParamHandlers.h"
#include "platform/server/handlers/snapshots/ComparePushParts.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StatisticsRecords.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>

namespace thermal_compare_push {

using namespace store_kinds;

constexpr int kStranger = -99999;

// The real-time over-temperature alarm of the snapshot, stored so that it can be processed,
// with what the processing dialog shows of it: the snapshot and its temperature, the matched
// person (none for a stranger) and the analysis server that holds their pictures.
int storeAlarm(PlatformServer &server, const QJsonObject &channel, const QString &time,
               const ParlexSnapTargetSource &source, const ComparePersonInfo *known)
{
    ServerStore &store = server.store();
    // One id for the alarm wherever it is listed: none of the analysis servers' entries has it.
    const int id = qMax(store.nextId(kAlarm), store.nextId(kOverTemperatureAlarm));
    ParlexCompareResultSnapFaceInfo snapshot;
    snapshot.set_snapshot_picture_name(source.get_snap_detail_image_url());
    snapshot.set_similarity(known ? known->get_score() : 0.0f);
    snapshot.set_temperature(source.get_temperature());
    ParlexCompareResultPersonInfo person;
    if (known) {
        person.set_person_id(known->get_person_id());
        person.set_person_group_id(known->get_person_group_id());
        person.set_name(known->get_archive().get_name());
        person.set_gender(known->get_archive().get_gender());
        person.set_picture_name(known->get_person_picture_url());
    }
    const QJsonObject alarm {
            {QStringLiteral("id"), id},
            {QStringLiteral("alarm_id"), id},
            {QStringLiteral("alarm_type_code"), ThermalComparePush::kOverTemperatureAlarm},
            {QStringLiteral("rank_code"), 1},
            {QStringLiteral("uid"), channel.value(QStringLiteral("channel_uid"))},
            {QStringLiteral("channel_name"), channel.value(QStringLiteral("channel_name"))},
            {QStringLiteral("device_name"), channel.value(QStringLiteral("channel_name"))},
            {QStringLiteral("alarm_time"), time},
            {QStringLiteral("alarm_status"), 0},
            {QStringLiteral("presetid"), -99999}};
    // Kept beside the alarm record, whose own fields are only the alarm's.
    const QJsonObject shown {{ThermalComparePush::kSnapshotKey, snapshot.toJson()},
                             {ThermalComparePush::kPersonKey, person.toJson()},
                             {ThermalComparePush::kServerKey,
                              QString::fromStdString(source.get_analysis_server_uid())}};
    return store.put(kAlarm, id,
                     GenericHandler::merge(GenericHandler::defaultJson(kAlarm), alarm)) &&
                    store.put(ThermalComparePush::kAlarmSnapshotKind, id, shown)
            ? id
            : -99999;
}

} // namespace thermal_compare_push

bool ThermalComparePush::push(PlatformServer &server, int sequence)
{
    using namespace thermal_compare_push;
    if (!ParlexFactory::isRegistered("ParlexCompareNotifyWrapperMessage"))
        return false;
    const QList<QJsonObject> channels =
            PlatformHandlers::onlineChannelsOfType(server, kTemperatureDevice);
    if (channels.isEmpty())
        return false;
    const QJsonObject channel = channels.at(sequence % channels.size());
    const QList<QJsonObject> persons = ComparePushParts::libraryPersons(server.store());
    const QDateTime now = QDateTime::currentDateTime();
    const QString time = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    // Readings in turn, mostly normal; each is classed by the platform's thresholds, so that
    // every one at or over the upper threshold is an over-temperature with its alarm. The
    // over-temperatures fall on snapshots of one person or of a stranger (shapes 1 and 3
    // below), so that an alarm has one result and one card to process.
    static const double temperatures[] = {36.5, 38.1, 36.8, 34.6, 36.2, 42.4, 35.6, 37.9};
    const double temperature = temperatures[sequence % 8];
    const int state = TemperatureParamHandlers::stateOf(temperature,
                                                        TemperatureParamHandlers::current(server));

    ParlexCompareNotifyMessage result;
    result.status = 0;
    result.temperature_flag = 1;
    result.temperature_state = state;
    result.time_text = time.toStdString();
    // Persons: one library person, none (a stranger) or a stranger entry beside a person.
    const int shape = sequence % 4;
    if (!persons.isEmpty() && shape != 3) {
        if (shape == 2) {
            ComparePersonInfo unknown;
            unknown.set_person_id(kStranger);
            result.compare_info_vec.push_back(unknown);
        }
        const QJsonObject &archive = persons.at((sequence / 4) % persons.size());
        result.compare_info_vec.push_back(
                ComparePushParts::matchedPerson(archive, ComparePushParts::archiveOf(archive),
                                                0.8f + float(sequence % 19) / 100.0f));
    }
    const ComparePersonInfo *known =
            result.compare_info_vec.empty() ? nullptr : &result.compare_info_vec.back();

    ParlexSnapTargetSource source;
    source.set_analysis_server_uid("IAU0001");
    // The snapshot: a face picture the analysis server holds.
    const QString snapshot = ComparePushParts::snapshotPicture(result, sequence);
    source.set_snap_detail_image_url(snapshot.toStdString());
    source.set_channel_uid(channel.value(QStringLiteral("channel_uid")).toString().toStdString());
    source.set_device_type(kTemperatureDevice);
    source.set_device_text(channel.value(QStringLiteral("channel_name")).toString().toStdString());
    source.set_notification_kind(0);
    source.set_snapshot_type(0); // a face comparison
    source.set_capture_time(time.toStdString());
    source.set_recognition_flag(1);
    source.set_temperature_present(1);
    source.set_temperature(temperature);
    source.set_temperature_state(state);
    const int alarmId = state == 1 ? storeAlarm(server, channel, time, source, known) : -99999;
    source.set_alarm_id(alarmId);
    source.set_over_temperature_alarm(alarmId > 0);
    CompareSnapInfo snap;
    snap.set_source(source);
    result.snapshot_side = snap;
    StatisticsRecords::append(
            server.store(), store_kinds::kTemperatureRecord,
            {{QStringLiteral("person_id"), known ? known->get_person_id() : kStranger},
             {QStringLiteral("person_group_id"), known ? known->get_person_group_id() : 0},
             {QStringLiteral("channel_uid"), channel.value(QStringLiteral("channel_uid"))},
             {QStringLiteral("time"), StatisticsRecords::timeText(now)},
             {QStringLiteral("temperature"), temperature},
             {QStringLiteral("temperature_class"), state},
             {QStringLiteral("reason_id"), -1}});

    ComparePushParts::pushResult(server, result);
    return true;
}

int ThermalComparePush::notifyProcessed(PlatformServer &server, const QList<int> &alarmIds,
                                        const ServerSession *except)
{
    if (alarmIds.isEmpty() ||
        !ParlexFactory::isRegistered("ParlexProcessedOverTemperatureAlarmNotifyMessage"))
        return 0;
    ParlexProcessedOverTemperatureAlarmNotifyMessage notify;
    for (int id : alarmIds)
        notify.list_of_integers.push_back(id);
    return server.pushNotify(QStringLiteral("ParlexProcessedOverTemperatureAlarmNotifyMessage"),
                             notify.toJson(), 0, except);
}

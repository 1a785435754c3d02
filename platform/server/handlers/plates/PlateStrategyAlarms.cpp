/*
 * Decides whether a recognised plate raises an alarm, and stores and announces it. raise goes
 * through the compare strategies in store order and stops at the first that is enabled, deployed
 * at the camera, inside its time sections and triggered by the matches, so one recognition gives
 * at most one alarm. The alarm and its plate record are written together, and clients are notified
 * only after that. The helpers only read; all writing is in raise.
 */
#include "platform/server/handlers/plates/PlateStrategyAlarms.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/FaceCompareHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StatisticsRecords.h"
#include "platform/server/store/StoreKinds.h"
#include "platform/server/store/seed/PlateSnapshotSeed.h"

#include <algorithm>
#include <QRegularExpression>

namespace plate_strategy_alarms {

constexpr int kUnset = -99999;
constexpr int kInLibraries = 1;
constexpr int kInNoLibrary = 2;

// "hh-mm" in minutes of the day ("24-00" the day's end); -1 when malformed.
int minutesOfDay(const std::string &text)
{
    // Two digits on each side are required, so "8-30" is malformed.
    static const QRegularExpression form(QStringLiteral("^([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch m = form.match(QString::fromStdString(text));
    if (!m.hasMatch())
        return -1;
    // "08-30" gives 510 and "24-00" gives 1440, the highest value accepted; "24-01" would be 1441
    // and is turned into -1.
    const int minutes = m.captured(1).toInt() * 60 + m.captured(2).toInt();
    return minutes <= 24 * 60 ? minutes : -1;
}

// Whether the time lies in one of the strategy's defence time sections (day 0 is Sunday).
bool defended(const ParlexArchiveCompareParam &param, const QDateTime &at)
{
    // Qt counts Monday as 1 and Sunday as 7; the modulo turns Sunday into 0 and leaves the other
    // days alone.
    const int day = at.date().dayOfWeek() % 7;
    const int minute = at.time().hour() * 60 + at.time().minute();
    for (const DefenceTimeSection &s : param.get_defence_time_sections()) {
        const int begin = minutesOfDay(s.get_begin());
        const int end = minutesOfDay(s.get_end());
        // The begin belongs to the section, the end does not: with "08-00" to "18-00", 17:59 is
        // inside and 18:00 is not. A malformed end is -1, which no minute lies below. Sections do
        // not wrap past midnight.
        if (s.get_day() == day && begin >= 0 && begin <= minute && minute < end)
            return true;
    }
    return false;
}

// The libraries a strategy compares against at the camera; false when it is not deployed there.
bool librariesAt(const ParlexArchiveCompareParam &param, const QString &channelUid,
                 std::vector<int> &libraries)
{
    // The map is keyed by channel uid. A channel that is present with an empty list counts as
    // deployed, though no matched entry can then trigger.
    const auto &map = param.get_library_map();
    const auto it = map.find(channelUid.toStdString());
    if (it == map.end())
        return false;
    libraries = it->second;
    return true;
}

// The strategy's alarm for one matched entry (or, without one, for a plate in no library).
bool triggers(const ParlexAiCompareStrategy &s, const std::vector<int> &libraries,
              const ComparePersonInfo *entry, const QDateTime &at)
{
    // No entry means a plate in no library, which concerns only strategies of that recognition
    // type.
    if (!entry)
        return s.get_recognition_type() == kInNoLibrary && s.get_trigger_stranger_alarm() == 1;
    // The archive's own library goes first; the person group stands in when that is unset.
    const int library = entry->get_archive().get_archive_group_id() != kUnset
            ? entry->get_archive().get_archive_group_id()
            : entry->get_person_group_id();
    // A match in a library the strategy does not compare at this camera raises nothing.
    if (s.get_recognition_type() != kInLibraries ||
        std::find(libraries.begin(), libraries.end(), library) == libraries.end())
        return false;
    // The compare alarm covers every match, expired or not. The expired alarm alone lets through
    // just the entries whose validity has ended at the time of recognition.
    if (s.get_trigger_compare_alarm() == 1)
        return true;
    return s.get_trigger_expired_alarm() == 1 &&
            PlateStrategyAlarms::hasExpired(
                    QString::fromStdString(entry->get_archive().get_valid_time_end()), at);
}

} // namespace plate_strategy_alarms

bool PlateStrategyAlarms::hasExpired(const QString &validEnd, const QDateTime &at)
{
    const QString end = validEnd.trimmed();
    // The markers of a permanent validity never expire. They must be caught before parsing, since
    // an end that cannot be read counts as expired.
    if (end.isEmpty() || end.startsWith(QLatin1String("1970-01-01")) ||
        end.startsWith(QLatin1String("0000-")))
        return false;
    const QDateTime until = QDateTime::fromString(end, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // An end that does not read as a time is no validity at all.
    return !until.isValid() || until < at;
}

int PlateStrategyAlarms::raise(PlatformServer &server, const Recognition &r,
                               const ParlexCompareNotifyMessage &matches)
{
    using namespace plate_strategy_alarms;
    ServerStore &store = server.store();
    // Points into the caller's matches and stays null for a plate in no library; the lines below
    // that build the entry depend on this.
    const ComparePersonInfo *matched = nullptr;
    bool raised = false;
    for (const QJsonObject &o : store.all(FaceCompareHandlers::kind())) {
        ParlexArchiveCompareParam param;
        std::vector<int> libraries;
        // The record has to be read first, as the later conditions work on param. The cheap
        // comparisons come before the lookup and the time sections.
        if (!RecordJson::read(o, param) ||
            param.get_strategy().get_strategy_type() != FaceCompareHandlers::PlateStrategy ||
            param.get_strategy().get_enable_strategy() != 1 ||
            !librariesAt(param, r.channelUid, libraries) || !defended(param, r.time))
            continue;
        const ParlexAiCompareStrategy &s = param.get_strategy();
        // No matches at all is the case of a plate in no library, asked once with a null entry.
        if (matches.compare_info_vec.empty()) {
            raised = triggers(s, libraries, nullptr, r.time);
        } else {
            // The first entry that triggers is the one the alarm names, even if later ones would
            // trigger as well.
            for (const ComparePersonInfo &entry : matches.compare_info_vec)
                if (triggers(s, libraries, &entry, r.time)) {
                    matched = &entry;
                    raised = true;
                    break;
                }
        }
        if (raised)
            break;
    }
    // 0 means no alarm, here as well as when storing fails further down.
    if (!raised)
        return 0;

    const int alarmId = store.nextId(store_kinds::kAlarm);
    const QString time = StatisticsRecords::timeText(r.time);
    const int rank = 2;
    // Status 0 is what a search with processing_state 0 finds.
    const QJsonObject alarm {
            {QStringLiteral("id"), alarmId},
            {QStringLiteral("alarm_type_code"), PlateSnapshotSeed::kPlateAlarmType},
            {QStringLiteral("rank_code"), rank},
            {QStringLiteral("alarm_status"), 0},
            {QStringLiteral("uid"), r.channelUid},
            {QStringLiteral("device_name"), r.channelName},
            {QStringLiteral("channel_name"), r.channelName},
            {QStringLiteral("alarm_time"), time},
            {QStringLiteral("presetid"), kUnset}};
    // Same choice of library as in triggers, so the record names the library that raised the
    // alarm.
    const int library = !matched ? kUnset
            : matched->get_archive().get_archive_group_id() != kUnset
            ? matched->get_archive().get_archive_group_id()
            : matched->get_person_group_id();
    // The name is the recognised text. last_int is what the alarm search filters by; -99999 keeps
    // an alarm without a match out of searches limited to a library.
    const QJsonObject entry {
            {QStringLiteral("person_id"), matched ? matched->get_archive().get_id() : kUnset},
            {QStringLiteral("person_group_id"), library},
            {QStringLiteral("name"), r.plate},
            {QStringLiteral("last_int"), library}};
    const QString plateKind = QLatin1String(PlateSnapshotSeed::kAlarmKind);
    const int plateAlarmId = store.nextId(plateKind);
    // alarm_id is the link by which the alarm search finds the alarm's current state; the plate
    // record holds no copy of it.
    const QJsonObject plateAlarm {{QStringLiteral("id"), plateAlarmId},
                                  {QStringLiteral("alarm_id"), alarmId},
                                  {QStringLiteral("analysis_server_uid"), r.serverUid},
                                  {QStringLiteral("matched_library_entry"), entry},
                                  {QStringLiteral("plate_text"), r.plate},
                                  {QStringLiteral("snapshot_picture_path"), r.picture}};
    // Both or neither.
    const bool batch = store.transaction();
    if (!store.put(store_kinds::kAlarm, alarmId, alarm) ||
        !store.put(plateKind, plateAlarmId, plateAlarm)) {
        // Rolls back only if the transaction was opened here.
        if (batch)
            store.rollback();
        return 0;
    }
    // A failed commit ends here, before any client hears of an alarm that was not stored.
    if (batch && !store.commit())
        return 0;

    // Built from the same values as the stored alarm, so the notification and a later search show
    // the same thing.
    ParlexAlarmInfo info;
    info.set_alarm_id(alarmId);
    info.set_alarm_type_code(PlateSnapshotSeed::kPlateAlarmType);
    info.set_alarm_rank_code(rank);
    info.set_uid(r.channelUid.toStdString());
    info.set_alarm_time(time.toStdString());
    info.set_device_name(r.channelName.toStdString());
    info.set_channel_name(r.channelName.toStdString());
    info.set_preset_id(kUnset);
    ParlexAlarmNotifyMessage push;
    push.parlex_alarm_info = info;
    server.pushNotify(QStringLiteral("ParlexAlarmNotifyMessage"), push.toJson());
    return alarmId;
}

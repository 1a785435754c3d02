#include "platform/server/handlers/thermal/RealTimeOverTemperature.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/thermal/ThermalComparePush.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

namespace {
constexpr int kUnset = -99999;
} // namespace

bool RealTimeOverTemperature::listEntry(ServerStore &store, const QJsonObject &stored,
                                        ParlexQueryOverTemperatureAlarm &out)
{
    ParlexAlarmMessage alarm;
    if (stored.value(QStringLiteral("alarm_type_code")).toInt() != kAlarmType ||
        !RecordJson::read(stored, alarm))
        return false;
    // Without a snapshot kept (an alarm not raised by a temperature device's push) the entry
    // has an empty one.
    QJsonObject shown;
    store.get(ThermalComparePush::kAlarmSnapshotKind, alarm.get_id(), shown);
    ParlexCompareResultSnapFaceInfo snapshot;
    ParlexCompareResultPersonInfo person;
    if (!RecordJson::read(shown.value(ThermalComparePush::kSnapshotKey).toObject(), snapshot) ||
        !RecordJson::read(shown.value(ThermalComparePush::kPersonKey).toObject(), person))
        return false;
    out.set_alarm(alarm);
    out.set_snapshot(snapshot);
    out.set_person(person);
    out.set_face_analysis_server_uid(
            shown.value(ThermalComparePush::kServerKey).toString().toStdString());
    out.set_real_temperature(stored.value(QStringLiteral("real_temperature")).toDouble());
    out.set_confirmation(stored.value(QStringLiteral("confirmation")).toInt(kUnset));
    out.set_reason_id(stored.value(QStringLiteral("reason_id")).toInt(kUnset));
    return true;
}

QVector<QJsonObject> RealTimeOverTemperature::listEntries(ServerStore &store)
{
    // The snapshots kept are keyed by their alarm's id.
    QVector<int> ids;
    store.extract(ThermalComparePush::kAlarmSnapshotKind, 0, QStringList(),
                  [&ids](int id, const QVariantList &) { ids << id; });
    QVector<QJsonObject> out;
    for (int id : qAsConst(ids)) {
        QJsonObject stored;
        ParlexQueryOverTemperatureAlarm entry;
        if (store.get(store_kinds::kAlarm, id, stored) && listEntry(store, stored, entry))
            out << entry.toJson();
    }
    return out;
}

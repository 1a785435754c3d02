#include "platform/server/store/StatisticsRecords.h"

#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

QString StatisticsRecords::timeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool StatisticsRecords::addStateChange(ServerStore &store, int deviceId, const QString &deviceUid,
                                       int state, const QDateTime &time)
{
    return append(store, store_kinds::kDeviceStateChange,
                  {{QStringLiteral("device_id"), deviceId},
                   {QStringLiteral("device_uid"), deviceUid},
                   {QStringLiteral("state"), state == 1 ? 1 : 0},
                   {QStringLiteral("time"), timeText(time)}});
}

bool StatisticsRecords::append(ServerStore &store, const QString &kind, QJsonObject record)
{
    const int id = store.nextId(kind);
    record.insert(QStringLiteral("id"), id);
    return store.put(kind, id, record);
}

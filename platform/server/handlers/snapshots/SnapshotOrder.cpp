#include "platform/server/handlers/snapshots/SnapshotOrder.h"

#include <algorithm>

void SnapshotOrder::newestFirst(QVector<QJsonObject> &records, const QString &timeKey)
{
    std::sort(records.begin(), records.end(),
              [&timeKey](const QJsonObject &a, const QJsonObject &b) {
                  const QString ta = a.value(timeKey).toString();
                  const QString tb = b.value(timeKey).toString();
                  if (ta != tb)
                      return ta > tb;
                  return a.value(QStringLiteral("id")).toInt() >
                          b.value(QStringLiteral("id")).toInt();
              });
}

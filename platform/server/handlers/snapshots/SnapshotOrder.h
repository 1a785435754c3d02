#pragma once

#include <QJsonObject>
#include <QString>
#include <QVector>

// The order searches answer stored snapshots in.
class SnapshotOrder
{
public:
    /// Latest first by the "yyyy-MM-dd HH:mm:ss" text under `timeKey` (such texts order as the
    /// times do), the higher "id" first among equal times.
    static void newestFirst(QVector<QJsonObject> &records, const QString &timeKey);
};

/*
 * Picks the recorder with the lowest id and gives its channels, in id order, four channel types in
 * rotation. The records are read, changed in that one field and written back whole. A store
 * without a recorder is left as it is and counts as success.
 */
#include "platform/server/store/seed/LiveViewSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/store/StoreKinds.h"

#include <algorithm>

bool LiveViewSeed::seed(PlatformServer &server)
{
    using namespace store_kinds;
    ServerStore &store = server.store();
    int recorderId = 0;
    for (const QJsonObject &d : store.all(kDevice)) {
        if (d.value(QStringLiteral("device_type_id")).toInt() == 2) {
            const int id = d.value(QStringLiteral("id")).toInt();
            if (recorderId == 0 || id < recorderId)
                recorderId = id;
        }
    }
    if (recorderId == 0)
        return true;
    static const int kTypes[] = {14, 15, 16, 18};
    QVector<QJsonObject> channels;
    for (const QJsonObject &c : store.all(kChannel))
        if (c.value(QStringLiteral("device_id")).toInt() == recorderId)
            channels.append(c);
    std::sort(channels.begin(), channels.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("id")).toInt() < b.value(QStringLiteral("id")).toInt();
    });
    bool ok = true;
    for (int i = 0; i < channels.size(); ++i) {
        QJsonObject c = channels.at(i);
        // The fifth channel (i = 4) starts over at 14; the sort by id above keeps the assignment
        // the same on a repeated run.
        c.insert(QStringLiteral("channel_type_id"), kTypes[i % 4]);
        ok = store.put(kChannel, c.value(QStringLiteral("id")).toInt(), c) && ok;
    }
    return ok;
}

#include "platform/server/store/seed/TempLibrarySeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/TempLibraryHandlers.h"
#include "platform/server/store/ServerStore.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

bool TempLibrarySeed::seed(PlatformServer &server)
{
    ServerStore &store = server.store();
    bool ok = true;
    const QDateTime now = QDateTime::currentDateTime();
    // The face pictures the person seed drew (how many depends on the seeded persons): a
    // stranger names only pictures the analysis servers can serve.
    const QStringList drawn =
            QDir(QDir(server.filesDir()).filePath(QStringLiteral("faces")))
                    .entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (int i = 0; i < Records; ++i) {
        const int id = TempLibraryHandlers::kFirstRecordId + i;
        const QDateTime seen = now.addSecs(-3600 * 13 * i);
        QJsonObject pictures;
        if (!drawn.isEmpty()) {
            const QString picture = QStringLiteral("faces/") + drawn.at((i * 5) % drawn.size());
            // Each server holds what it saw: some strangers only one of them.
            if (i % 3 != 2)
                pictures.insert(QStringLiteral("IAU0001"), QJsonArray {picture});
            if (i % 3 != 0)
                pictures.insert(QStringLiteral("IAU0002"), QJsonArray {picture});
        }
        QJsonArray channels {QStringLiteral("KT%1_001").arg(1 + i % 6, 10, 10, QLatin1Char('0'))};
        if (i % 4 == 0)
            channels.append(QStringLiteral("KT%1_001").arg(7 + i % 2, 10, 10, QLatin1Char('0')));
        ok = store.put(QStringLiteral("TempGroupRecord"), id,
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("name"),
                         TempLibraryHandlers::strangerName(1, seen.addDays(-2), i + 1)},
                        {QStringLiteral("occurs"), 1 + (i * 7) % 12},
                        {QStringLiteral("last_occur_time"),
                         seen.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                        {QStringLiteral("channel_uids"), channels},
                        {QStringLiteral("pictures"), pictures}}) &&
                ok;
    }
    return ok;
}

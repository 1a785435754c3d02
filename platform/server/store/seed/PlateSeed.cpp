/*
 * Writes the demo plates as ParlexArchive records, one per loop step. Library, validity period,
 * plate text and remark all follow from the loop index, while the dates count from the current
 * time. A failed write does not stop the loop, it only turns the result to false. Nothing checks
 * for plates that are already stored.
 */
#include "platform/server/store/seed/PlateSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/store/ServerStore.h"

#include <QDateTime>
#include <QJsonObject>

bool PlateSeed::seed(PlatformServer &server)
{
    ServerStore &store = server.store();
    const QString kind = QStringLiteral("ParlexArchive");
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QString permanent = QStringLiteral("1970-01-01 00:00:00");
    const QDateTime now = QDateTime::currentDateTime();
    static const char *regions[] = {"KA", "KB", "KC", "KD", "KE", "KF", "KG", "KH"};
    static const char *remarks[] = {"Staff car",   "Delivery van", "Visitor",     "",
                                    "Taxi",        "Contractor",   "Fleet truck", "",
                                    "Service van", "Management"};
    bool ok = true;
    for (int i = 0; i < Plates; ++i) {
        // Most plates in the two leaves, a few in the root.
        const int library = i % 16 == 15 ? 5 : (i % 3 == 2 ? 7 : 6);
        QString begin = permanent;
        QString end = permanent;
        // Remainders 0 and 4 take the default, so two plates in five stay permanent, with begin
        // and end both at the 1970 date. For i = 2 the period runs from 402 days ago to 12 days
        // ago.
        switch (i % 5) {
        case 1: // running
            begin = now.addDays(-30 - i % 40).toString(format);
            end = now.addDays(200 + i % 90).toString(format);
            break;
        case 2: // over
            begin = now.addDays(-400 - i % 50).toString(format);
            end = now.addDays(-10 - i % 20).toString(format);
            break;
        case 3: // still to come
            begin = now.addDays(15 + i % 30).toString(format);
            end = now.addDays(400 + i % 60).toString(format);
            break;
        default:
            break;
        }
        // 7919 shares no factor with 9000, so the number differs for all 320 plates. For i = 9:
        // region KB, letter B from 9 / 8 = 1, number 1000 + 71271 % 9000 = 9271, together KBB9271.
        const QString plate = QStringLiteral("%1%2%3")
                                      .arg(QLatin1String(regions[i % 8]))
                                      .arg(QChar(QLatin1Char(char('A' + (i / 8) % 26))))
                                      .arg(1000 + (i * 7919) % 9000, 4, 10, QLatin1Char('0'));
        const int id = store.nextId(kind);
        // put() stands left of && so that it still runs after an earlier failure.
        ok = store.put(kind, id,
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("name"), plate},
                        {QStringLiteral("archive_group_id"), library},
                        {QStringLiteral("archive_type_code"), 2},
                        {QStringLiteral("certificate_type"), 4},
                        {QStringLiteral("certificate_no"), plate},
                        {QStringLiteral("address"), QLatin1String(remarks[i % 10])},
                        {QStringLiteral("valid_time_begin"), begin},
                        {QStringLiteral("valid_time_end"), end}}) &&
                ok;
    }
    return ok;
}

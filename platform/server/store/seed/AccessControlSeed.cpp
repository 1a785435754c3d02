/*
 * Fills the store with sample persons and punches for each access-control terminal among the
 * stored devices, so the devices must be there beforehand. For each terminal it first builds the
 * persons in memory, storing each as it goes, and then derives the punches from that list, so card
 * numbers and names agree between the two kinds. A failed write is remembered while the seeding
 * goes on.
 */
#include "platform/server/store/seed/AccessControlSeed.h"

#include "platform/parlex/generated/ParlexCommon.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/AccessControlHandlers.h"
#include "platform/server/store/ServerStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QSettings>

namespace access_control_seed {

const char *const kNames[] = {"Ada Lin",   "Bo Chen", "Cai Wen",  "Dan Zhou",
                              "Eva Sun",   "Fei Wu",  "Gao Ming", "Hua Li",
                              "Ivy Zhang", "Jun Ma",  "Kai Yang", "Lan Guo"};

QString facePicture(PlatformServer &server, int index)
{
    // The pictures repeat after 24: index 0 gives "faces/person0001.png", index 23
    // "faces/person0024.png" and index 24 the first again. A file that does not exist gives an
    // empty name, and the person is then stored without a picture.
    const QString name =
            QStringLiteral("faces/person%1.png").arg(1 + index % 24, 4, 10, QLatin1Char('0'));
    return QFileInfo::exists(QDir(server.filesDir()).filePath(name)) ? name : QString();
}

} // namespace access_control_seed

bool AccessControlSeed::seed(PlatformServer &server)
{
    using namespace access_control_seed;
    ServerStore &store = server.store();
    bool ok = true;
    // Both counters run on across terminals and start from 1 on every call; the ids are not asked
    // from the store.
    int personId = 0;
    int punchId = 0;
    const QDateTime now = QDateTime::currentDateTime();
    int terminal = 0;
    for (const QJsonObject &d : store.all(QStringLiteral("ParlexDevice"))) {
        if (d.value(QStringLiteral("device_type_id")).toInt() !=
            AccessControlHandlers::kTerminalType)
            continue;
        const int deviceId = d.value(QStringLiteral("id")).toInt();
        QVector<ST_MSGNvrPersonIndex> persons;
        for (int i = 0; i < PersonsPerTerminal; ++i) {
            ST_MSGNvrPersonIndex p;
            p.name = kNames[i % 12];
            // Card numbers are text: leading zeros are part of them.
            p.card_number = QStringLiteral("%1%2")
                                    .arg(terminal + 1, 3, 10, QLatin1Char('0'))
                                    .arg(i + 1, 4, 10, QLatin1Char('0'))
                                    .toStdString();
            // The sixth person of the first terminal gets 1005. The 16 bits hold these numbers for
            // up to 65 terminals.
            p.work_number = std::uint16_t(1000 * (terminal + 1) + i);
            p.validity_begin = "2000-01-01 00:00:00";
            p.validity_end = "2037-01-01 23:59:59";
            const QString picture = facePicture(server, terminal * PersonsPerTerminal + i);
            if (!picture.isEmpty())
                p.face_pictures.push_back(picture.toStdString());
            persons << p;
            ++personId;
            // The write stands before "&& ok", so it is still carried out after an earlier one has
            // failed.
            ok = store.put(AccessControlHandlers::kPersonKind, personId,
                           {{QStringLiteral("id"), personId},
                            {QStringLiteral("device_id"), deviceId},
                            {QStringLiteral("person"), p.toJson()}}) &&
                    ok;
        }
        for (int k = 0; k < PunchesPerTerminal; ++k) {
            const ST_MSGNvrPersonIndex &p = persons.at(k % persons.size());
            // Steps through the four types in the order 1, 4, 3, 2 and then starts over.
            const int type = 1 + (k * 7) % 4;
            // The newest punch lies ten minutes back, and each further one is 8 hours and 37
            // seconds older. The last, k = 89, is about 29 days and 17 hours old, within the
            // promised 30 days.
            const QDateTime t = now.addSecs(-qint64(k) * 8 * 3600 - 600 - k * 37);
            ++punchId;
            ok = store.put(AccessControlHandlers::kPunchKind, punchId,
                           {{QStringLiteral("id"), punchId},
                            {QStringLiteral("device_id"), deviceId},
                            {QStringLiteral("time"),
                             t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                            {QStringLiteral("card_number"), QString::fromStdString(p.card_number)},
                            {QStringLiteral("name"), QString::fromStdString(p.name)},
                            {QStringLiteral("punch_type"), type}}) &&
                    ok;
        }
        ++terminal;
    }
    return ok;
}

#include "platform/server/store/seed/FaceSearchSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/store/StatisticsRecords.h"
#include "platform/server/store/StoreKinds.h"

#include <algorithm>
#include <random>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>

namespace face_search_seed {

using namespace store_kinds;

// Device types whose channels take faces, and those of them that measure temperature.
bool takesFaces(int deviceType)
{
    return deviceType == 13 || deviceType == 14 || deviceType == 15 || deviceType == 18 ||
            deviceType == 21;
}

bool measuresTemperature(int deviceType)
{
    return deviceType == 13 || deviceType == 14 || deviceType == 18 || deviceType == 21;
}

// The persons of the face libraries (archives of libraries 2 to 4 with a face picture).
QVector<QJsonObject> facePersons(ServerStore &store)
{
    QVector<QJsonObject> persons;
    for (const QJsonObject &a : store.all(QStringLiteral("ParlexArchive"))) {
        const int library = a.value(QStringLiteral("archive_group_id")).toInt();
        if (library >= 2 && library <= 4 &&
            !a.value(QStringLiteral("face_pictures")).toArray().isEmpty())
            persons << a;
    }
    return persons;
}

// Copies a face picture to a new file (false when it exists or fails). The faces are few and
// copied many times: each is read once into `faces` (QFile::copy goes through a temporary file
// each time).
bool copyFace(QHash<QString, QByteArray> &faces, const QString &from, const QString &to)
{
    auto it = faces.find(from);
    if (it == faces.end()) {
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        it = faces.insert(from, in.readAll());
    }
    QFile out(to);
    return out.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
            out.write(it.value()) == it.value().size() && out.flush();
}

} // namespace face_search_seed

bool FaceSearchSeed::seed(PlatformServer &server)
{
    using namespace face_search_seed;
    ServerStore &store = server.store();
    const QVector<QJsonObject> persons = facePersons(store);
    bool ok = true;
    if (persons.isEmpty())
        return ok;

    // The analysis servers by id; the access terminals report to the second one, so that both hold
    // pictures.
    QHash<int, QString> serverUids;
    QList<int> analysisIds;
    for (const QJsonObject &o : store.all(kServer)) {
        const QString uid = o.value(QStringLiteral("server_uid")).toString();
        if (uid.startsWith(QLatin1String("IAU"))) {
            serverUids.insert(o.value(QStringLiteral("id")).toInt(), uid);
            analysisIds << o.value(QStringLiteral("id")).toInt();
        }
    }
    std::sort(analysisIds.begin(), analysisIds.end());
    QHash<int, QJsonObject> devices;
    // The first access terminal stays with the first server: the person and vehicle pictures
    // of the access terminals then lie on both.
    int firstTerminal = -1;
    for (const QJsonObject &d : store.all(kDevice))
        if (d.value(QStringLiteral("device_type_id")).toInt() == 18) {
            const int id = d.value(QStringLiteral("id")).toInt();
            firstTerminal = firstTerminal < 0 ? id : qMin(firstTerminal, id);
        }
    for (QJsonObject d : store.all(kDevice)) {
        const int id = d.value(QStringLiteral("id")).toInt();
        if (d.value(QStringLiteral("device_type_id")).toInt() == 18 && analysisIds.size() > 1 &&
            id != firstTerminal && d.value(QStringLiteral("iau_id")).toInt() > 0) {
            d.insert(QStringLiteral("iau_id"), analysisIds.at(1));
            ok = store.put(kDevice, id, d) && ok;
        }
        devices.insert(id, d);
    }
    std::mt19937 rng(0xface5eed);
    auto uniform = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    const QDateTime now = QDateTime::currentDateTime();
    const QDir files(server.filesDir());
    files.mkpath(QStringLiteral("snapshots"));
    int next = store.nextId(kSnapshot);
    QHash<QString, QByteArray> faces; // read once, copied for each of their snapshots
    for (const QJsonObject &c : store.all(kChannel)) {
        const QJsonObject device = devices.value(c.value(QStringLiteral("device_id")).toInt());
        const int type = device.value(QStringLiteral("device_type_id")).toInt();
        // The pictures are kept by the analysis server that serves the camera.
        const QString serverUid = serverUids.value(device.value(QStringLiteral("iau_id")).toInt());
        if (!takesFaces(type) || serverUid.isEmpty())
            continue;
        for (int n = uniform(4, 8); n > 0; --n) {
            const QDateTime at = now.addSecs(-uniform(60, kDays * 86400));
            const QJsonObject &person = persons.at(uniform(0, persons.size() - 1));
            const bool known = uniform(0, 99) < 60;
            const double temperature =
                    measuresTemperature(type) ? 36.0 + uniform(0, 18) / 10.0 : 0.0;
            // Each snapshot is a file of its own (a copy of the person's face).
            const QString face =
                    person.value(QStringLiteral("face_pictures")).toArray().first().toString();
            const QString own = QStringLiteral("snapshots/face%1.png").arg(next);
            const QString picture =
                    copyFace(faces, files.filePath(face), files.filePath(own)) ? own : face;
            QJsonObject s {
                    {QStringLiteral("id"), next},
                    {QStringLiteral("channel_uid"), c.value(QStringLiteral("channel_uid"))},
                    {QStringLiteral("time"), StatisticsRecords::timeText(at)},
                    {QStringLiteral("image_type"), 1},
                    {QStringLiteral("with_persons_and_vehicles"), false},
                    {QStringLiteral("car_type"), -1},
                    {QStringLiteral("car_brand"), -1},
                    {QStringLiteral("car_color"), -1},
                    {QStringLiteral("age"), uniform(1, 4)},
                    {QStringLiteral("gender"), person.value(QStringLiteral("gender"))},
                    {QStringLiteral("plate"), QString()},
                    {QStringLiteral("server_uid"), serverUid},
                    {QStringLiteral("picture_url"), picture},
                    {QStringLiteral("person_id"),
                     known ? person.value(QStringLiteral("id")).toInt() : -99999},
                    {QStringLiteral("similarity"), known ? 0.8 + uniform(0, 19) / 100.0 : 0.0},
                    {QStringLiteral("temperature"), temperature}};
            ok = store.put(kSnapshot, next++, s) && ok;
        }
    }
    return ok;
}

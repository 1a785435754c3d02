#include "platform/server/store/seed/FaceSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/store/SeedPictureCache.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QMap>
#include <QPainter>
#include <QSet>
#include <QSettings>

namespace {

// Validity of a person without end.
const QString kPermanent = QStringLiteral("1970-01-01 00:00:00");

// Face pictures drawn; further archives reuse them (drawing is what made large seeds slow).
constexpr int kPictures = 24;

// An alarm record with every field, the given ones set.
// The face comparison alarm type: these alarms can be processed like those of the alarm list.
constexpr int kFaceCompareAlarm = 2020;

QJsonObject alarm(int id, const QDateTime &time, int typeCode = -99999)
{
    return GenericHandler::merge(
            GenericHandler::defaultJson(QStringLiteral("ParlexAlarmMessage")),
            {{QStringLiteral("id"), id},
             {QStringLiteral("alarm_type_code"), typeCode},
             {QStringLiteral("alarm_status"), 0},
             {QStringLiteral("alarm_time"), time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
}

QString pictureName(int index)
{
    return QStringLiteral("faces/person%1.png").arg(index + 1, 4, 10, QLatin1Char('0'));
}

// Raise with any change to what drawFace draws or how it encodes: cached pictures of the older
// drawing are then never served (SeedPictureCache).
const char kFaceVersion[] = "face 1";

// A plain drawn face: skin tone, eyes and mouth vary with the person.
bool drawFace(int i, QVector<QByteArray> &out)
{
    QImage img(160, 200, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((i * 47) % 360, 40, 235));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv(25, 80 + (i * 13) % 100, 150 + (i * 29) % 100));
    p.drawEllipse(QRectF(30, 30, 100, 130));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(55, 75 + i % 5, 12, 8));
    p.drawEllipse(QRectF(93, 75 + i % 5, 12, 8));
    p.setBrush(QColor(150, 40, 40));
    p.drawRoundedRect(QRectF(62, 125, 36 + i % 10, 8), 4, 4);
    p.end();
    out = {SeedPictureCache::encode(img, "PNG")};
    return !out.at(0).isEmpty();
}

void drawFace(const SeedPictureCache &cache, const QString &path, int i)
{
    if (!cache.write(QByteArray(kFaceVersion) + ' ' + QByteArray::number(i), {path},
                     [i](QVector<QByteArray> &out) { return drawFace(i, out); }))
        qWarning("platformd: cannot write %s", qPrintable(path));
}

} // namespace

void FaceSeed::seed(PlatformServer &server, const Put &put)
{
    const int count =
            qBound(0, server.settings().value(QStringLiteral("Seed/Persons"), 24).toInt(), 100000);
    const QString files = server.filesDir();
    QDir().mkpath(QDir(files).filePath(QStringLiteral("faces")));

    // Person groups and face libraries: one tree, root 1 (its own parent).
    struct Group
    {
        int id;
        int parent;
        const char *code;
        const char *name;
    };
    static const Group faceGroups[] = {{1, 1, "001", "TK_DefaultLib"},
                                       {2, 1, "001001", "TK_StaffLibrary"},
                                       {3, 1, "001002", "TK_VisitorLibrary"},
                                       {4, 1, "001003", "TK_Blacklist"}};
    // A face library is one library record of type 1, answered as a person group too.
    for (const Group &g : faceGroups)
        put(QStringLiteral("ParlexArchiveGroup"), g.id,
            {{QStringLiteral("parent_id"), g.parent},
             {QStringLiteral("code"), QLatin1String(g.code)},
             {QStringLiteral("group_name"), QLatin1String(g.name)},
             {QStringLiteral("archive_group_privilege"), 15},
             {QStringLiteral("archive_group_type"), 1}});
    // Licence-plate libraries: a tree of their own, root 5.
    static const Group plateGroups[] = {{5, 5, "001", "Plate libraries"},
                                        {6, 5, "001001", "Allowed plates"},
                                        {7, 5, "001002", "Blocked plates"}};
    for (const Group &g : plateGroups)
        put(QStringLiteral("ParlexArchiveGroup"), g.id,
            {{QStringLiteral("parent_id"), g.parent},
             {QStringLiteral("code"), QLatin1String(g.code)},
             {QStringLiteral("group_name"), QLatin1String(g.name)},
             {QStringLiteral("archive_group_privilege"), 15},
             {QStringLiteral("archive_group_type"), 2}});

    const int pictures = qMin(count, kPictures);
    const SeedPictureCache cache = SeedPictureCache::of(server);
    for (int i = 0; i < pictures; ++i)
        drawFace(cache, QDir(files).filePath(pictureName(i)), i);

    static const char *given[] = {"Ada", "Bo", "Cai", "Dana", "Eli", "Fay", "Gus", "Hana"};
    static const char *family[] = {"Lind", "Moreau", "Novak", "Okafor", "Park", "Quist"};
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1 %2")
                                     .arg(QLatin1String(given[i % 8]))
                                     .arg(QLatin1String(family[i % 6]));
        const int library = 2 + i % 3;
        const QString picture = pictureName(i % qMax(1, pictures));
        put(QStringLiteral("ParlexArchive"), i + 1,
            {{QStringLiteral("name"), name},
             {QStringLiteral("archive_group_id"), library},
             {QStringLiteral("archive_type_code"), i % 2 + 1},
             {QStringLiteral("gender"), i % 2 + 1},
             {QStringLiteral("certificate_type"), 1},
             {QStringLiteral("certificate_no"),
              QStringLiteral("E%1").arg(i + 1, 6, 10, QLatin1Char('0'))},
             {QStringLiteral("birthday"),
              QDate(1960 + i % 40, 1 + i % 12, 1 + i % 28).toString(QStringLiteral("yyyy-MM-dd"))},
             {QStringLiteral("valid_time_begin"), kPermanent},
             {QStringLiteral("valid_time_end"), kPermanent},
             {QStringLiteral("face_pictures"), QJsonArray {picture}}});
    }
    // Plates are archives of the plate libraries, named by the plate.
    for (int i = 0; i < 6; ++i)
        put(QStringLiteral("ParlexArchive"), count + i + 1,
            {{QStringLiteral("name"), QStringLiteral("KT%1").arg(4100 + i * 37)},
             {QStringLiteral("archive_group_id"), 6 + i % 2},
             {QStringLiteral("archive_type_code"), 2},
             {QStringLiteral("certificate_type"), 4}});

    const QDateTime now = QDateTime::currentDateTime();
    // Face comparison alarms of strangers; an alarm's id is its record's, as the processing of
    // alarms finds them. Each is raised on a camera's first channel with its snapshot, so
    // that it belongs to the users of that channel and can be processed one by one.
    QMap<int, QJsonObject> devices;
    for (const QJsonObject &d : server.store().all(QStringLiteral("ParlexDevice")))
        devices.insert(d.value(QStringLiteral("id")).toInt(), d);
    QVector<QJsonObject> cameras;
    QSet<int> seen;
    for (const QJsonObject &c : server.store().all(QStringLiteral("ParlexChannel"))) {
        const int device = c.value(QStringLiteral("device_id")).toInt();
        if (devices.contains(device) && !seen.contains(device)) {
            seen.insert(device);
            cameras.append(c);
        }
    }
    const QJsonObject compareSnapDefaults =
            GenericHandler::defaultJson(QStringLiteral("ParlexQueryCompareAlarm"))
                    .value(QStringLiteral("snapshot"))
                    .toObject();
    for (int i = 0; i < 8; ++i) {
        QJsonObject raised = alarm(i + 1, now.addSecs(-300 * i), kFaceCompareAlarm);
        QJsonObject snapshot = compareSnapDefaults;
        if (!cameras.isEmpty()) {
            const QJsonObject &channel = cameras.at(i % cameras.size());
            const QJsonObject &device =
                    devices.value(channel.value(QStringLiteral("device_id")).toInt());
            raised = GenericHandler::merge(
                    raised,
                    {{QStringLiteral("uid"), channel.value(QStringLiteral("channel_uid"))},
                     {QStringLiteral("channel_name"),
                      channel.value(QStringLiteral("channel_name"))},
                     {QStringLiteral("device_name"), device.value(QStringLiteral("device_name"))},
                     {QStringLiteral("device_type_code"),
                      device.value(QStringLiteral("device_type_id"))}});
            if (pictures > 0)
                snapshot.insert(QStringLiteral("snapshot_picture_name"),
                                pictureName((i + 3) % pictures));
        }
        put(QStringLiteral("ParlexQueryCompareAlarm"), i + 1,
            {{QStringLiteral("alarm"), raised},
             {QStringLiteral("snapshot"), snapshot},
             {QStringLiteral("face_analysis_server_uid"), QStringLiteral("IAU0001")}});
    }

    // Over-temperature alarms waiting to be processed.
    // The snapshot carries the temperature it measured, as the statistics' alarms do.
    const QJsonObject snapDefaults =
            GenericHandler::defaultJson(QStringLiteral("ParlexQueryOverTemperatureAlarm"))
                    .value(QStringLiteral("snapshot"))
                    .toObject();
    for (int i = 0; i < 5; ++i) {
        const double temperature = 37.6 + i * 0.2;
        put(QStringLiteral("ParlexQueryOverTemperatureAlarm"), i + 1,
            {{QStringLiteral("alarm"), alarm(i + 1, now.addSecs(-600 * i))},
             {QStringLiteral("real_temperature"), temperature},
             {QStringLiteral("snapshot"),
              GenericHandler::merge(snapDefaults, {{QStringLiteral("temperature"), temperature}})},
             {QStringLiteral("face_analysis_server_uid"), QStringLiteral("IAU0001")}});
    }
}

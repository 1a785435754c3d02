#include "platform/server/handlers/facepreview/IntelligentSnapPush.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/handlers/snapshots/ComparePushParts.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StatisticsRecords.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QSaveFile>
#include <QSet>

namespace {

constexpr int kVehiclePictures = 8;
// The target within its scene: the car of a vehicle picture, the whole of a face picture.
const QString kVehicleTarget = QStringLiteral("110-120-260-130");
const QString kFaceTarget = QStringLiteral("0-0-160-200");

// The vehicle snapshot of a slot in the file store (drawn on first use): a car of the slot's
// colour on a road; its remote name, empty when it could not be written.
QString vehiclePicture(PlatformServer &server, int slot)
{
    const QString name =
            QStringLiteral("snapshots/vehicle_%1.jpg").arg(slot, 2, 10, QLatin1Char('0'));
    const QDir files(server.filesDir());
    if (QFileInfo::exists(files.filePath(name)))
        return name;
    if (!files.mkpath(QStringLiteral("snapshots")))
        return QString();
    QImage scene(480, 300, QImage::Format_RGB32);
    scene.fill(QColor(96, 100, 104));
    {
        QPainter p(&scene);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 62, 66));
        p.drawRect(0, 100, 480, 200);
        p.setBrush(QColor::fromHsv((slot * 45) % 360, 150, 190));
        p.drawRoundedRect(110, 120, 260, 130, 24, 24);
        p.setBrush(QColor(40, 50, 70));
        p.drawRect(150, 135, 180, 40);
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(135, 225, 50, 50);
        p.drawEllipse(295, 225, 50, 50);
    }
    QSaveFile file(files.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || !scene.save(&file, "JPG") || !file.commit())
        return QString();
    return name;
}

} // namespace

bool IntelligentSnapPush::push(PlatformServer &server, int sequence)
{
    if (!ParlexFactory::isRegistered("ParlexCompareNotifyWrapperMessage"))
        return false;
    const QList<QJsonObject> channels = PlatformHandlers::onlineChannelsOfTypes(server, {16, 18});
    if (channels.isEmpty())
        return false;
    const QJsonObject channel = channels.at(sequence % channels.size());
    const bool vehicle = sequence % 2 == 1;
    QString picture;
    QJsonObject person;
    if (vehicle) {
        picture = vehiclePicture(server, (sequence / 2) % kVehiclePictures);
        if (picture.isEmpty())
            return false;
    } else {
        // A face picture the analysis server holds: a library person's.
        const QList<QJsonObject> persons = ComparePushParts::libraryPersons(server.store());
        if (persons.isEmpty())
            return false;
        person = persons.at((sequence / 2) % persons.size());
        picture = person.value(QStringLiteral("face_pictures")).toArray().first().toString();
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QString time = StatisticsRecords::timeText(now);
    const QString channelUid = channel.value(QStringLiteral("channel_uid")).toString();
    const int snapshotType = vehicle ? kVehicleSnapshot : kPersonSnapshot;

    ParlexCompareNotifyMessage result;
    result.status = 0;
    result.time_text = time.toStdString();
    ParlexSnapTargetSource source;
    source.set_analysis_server_uid("IAU0001");
    source.set_snap_detail_image_url(picture.toStdString());
    source.set_channel_uid(channelUid.toStdString());
    source.set_device_type(ComparePushParts::deviceTypeOf(server, channel));
    source.set_device_text(channel.value(QStringLiteral("channel_name")).toString().toStdString());
    source.set_notification_kind(0);
    source.set_snapshot_type(snapshotType);
    source.set_capture_time(time.toStdString());
    CompareSnapInfo snap;
    snap.set_source(source);
    result.snapshot_side = snap;

    StatisticsRecords::append(
            server.store(), store_kinds::kSnapshot,
            {{QStringLiteral("channel_uid"), channelUid},
             {QStringLiteral("time"), time},
             {QStringLiteral("image_type"), snapshotType},
             {QStringLiteral("with_persons_and_vehicles"), false},
             {QStringLiteral("car_type"), vehicle ? 1 : -1},
             {QStringLiteral("car_brand"), vehicle ? 1 + sequence % 20 : -1},
             {QStringLiteral("car_color"), vehicle ? sequence % 12 : -1},
             {QStringLiteral("age"), vehicle ? -1 : 1 + sequence % 4},
             {QStringLiteral("gender"), vehicle ? -1 : 1 + sequence % 2},
             {QStringLiteral("plate"), QString()},
             {QStringLiteral("server_uid"), QStringLiteral("IAU0001")},
             {QStringLiteral("picture_url"), picture},
             // The whole picture is the scene the target was seen in.
             {QStringLiteral("scene_url"), picture},
             {QStringLiteral("target_rect"), vehicle ? kVehicleTarget : kFaceTarget},
             {QStringLiteral("person_id"), -99999},
             {QStringLiteral("temperature"), 0}});
    ComparePushParts::pushResult(server, result);

    // Every other person the camera sees is also compared with the face libraries and
    // recognised: the comparison cards of the intelligent preview.
    if (!vehicle && (sequence / 2) % 2 == 0) {
        ParlexCompareNotifyMessage compared;
        compared.status = 0;
        compared.time_text = time.toStdString();
        ParlexArchive shown = ComparePushParts::archiveOf(person);
        shown.set_id(person.value(QStringLiteral("id")).toInt());
        compared.compare_info_vec.push_back(ComparePushParts::matchedPerson(
                person, shown, 0.82f + float(sequence % 15) / 100.0f));
        source.set_snapshot_type(0);
        source.set_recognition_flag(1);
        source.set_field_11(1);
        ComparePushParts::pushFace(server, compared, source, sequence);
    }
    return true;
}

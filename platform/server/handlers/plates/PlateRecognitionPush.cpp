#include "platform/server/handlers/plates/PlateRecognitionPush.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/handlers/plates/PlatePictures.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QSet>

namespace plate_recognition_push {

using namespace store_kinds;

// The plates of the plate libraries, in store order.
QList<QJsonObject> libraryPlates(PlatformServer &server)
{
    QSet<int> libraries;
    for (const QJsonObject &g : server.store().all(QStringLiteral("ParlexArchiveGroup")))
        if (g.value(QStringLiteral("archive_group_type")).toInt() ==
            PlateRecognitionPush::kPlateLibraryType)
            libraries.insert(g.value(QStringLiteral("id")).toInt());
    QList<QJsonObject> plates;
    for (const QJsonObject &a : server.store().all(QStringLiteral("ParlexArchive")))
        if (libraries.contains(a.value(QStringLiteral("archive_group_id")).toInt()))
            plates << a;
    return plates;
}

ComparePersonInfo matchedEntry(const QJsonObject &plate)
{
    ParlexArchive entry;
    entry.set_id(plate.value(QStringLiteral("id")).toInt());
    entry.set_name(plate.value(QStringLiteral("name")).toString().toStdString());
    entry.set_archive_group_id(plate.value(QStringLiteral("archive_group_id")).toInt());
    entry.set_valid_time_begin(
            plate.value(QStringLiteral("valid_time_begin")).toString().toStdString());
    entry.set_valid_time_end(
            plate.value(QStringLiteral("valid_time_end")).toString().toStdString());
    ComparePersonInfo info;
    info.set_archive(entry);
    info.set_person_id(entry.get_id());
    info.set_person_group_id(entry.get_archive_group_id());
    info.set_score(1.0f);
    return info;
}

} // namespace plate_recognition_push

bool PlateRecognitionPush::push(PlatformServer &server, int sequence)
{
    using namespace plate_recognition_push;
    if (!ParlexFactory::isRegistered("ParlexCompareNotifyWrapperMessage"))
        return false;
    const QList<QJsonObject> channels =
            PlatformHandlers::onlineChannelsOfType(server, kPlateCamera);
    if (channels.isEmpty())
        return false;
    const QJsonObject channel = channels.at(sequence % channels.size());
    const QList<QJsonObject> plates = libraryPlates(server);

    ParlexCompareNotifyMessage result;
    result.status = 0;
    // Every fourth plate is in no library; the others match one entry (every ninth two: the
    // plate is in two libraries), in turn permanent, running, expired or still to come.
    QString plateText;
    if (sequence % 4 != 3 && !plates.isEmpty()) {
        const QJsonObject &plate = plates.at((sequence * 7) % plates.size());
        plateText = plate.value(QStringLiteral("name")).toString();
        result.compare_info_vec.push_back(matchedEntry(plate));
        if (sequence % 9 == 0)
            for (const QJsonObject &other : plates)
                if (other.value(QStringLiteral("archive_group_id")) !=
                    plate.value(QStringLiteral("archive_group_id"))) {
                    ComparePersonInfo second = matchedEntry(other);
                    ParlexArchive entry = second.get_archive();
                    entry.set_name(plateText.toStdString());
                    second.set_archive(entry);
                    result.compare_info_vec.push_back(second);
                    break;
                }
    } else {
        plateText = QStringLiteral("KZ%1%2")
                            .arg(QChar(QLatin1Char(char('A' + sequence % 26))))
                            .arg(2000 + (sequence * 37) % 7000);
    }
    const int slot = sequence % PlatePictures::kSlots;
    if (!PlatePictures::draw(server, slot, plateText))
        return false;

    const QString time =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ParlexSnapTargetSource source;
    source.set_analysis_server_uid(sequence % 2 == 0 ? "IAU0001" : "IAU0002");
    source.set_snap_detail_image_url(PlatePictures::scenePath(slot).toStdString());
    source.set_second_picture_name(PlatePictures::platePath(slot).toStdString());
    source.set_channel_uid(channel.value(QStringLiteral("channel_uid")).toString().toStdString());
    source.set_device_type(kPlateCamera);
    source.set_device_text(channel.value(QStringLiteral("channel_name")).toString().toStdString());
    source.set_snapshot_type(kPlateTarget);
    source.set_notification_kind(0);
    source.set_capture_time(time.toStdString());
    source.set_record_number(sequence + 1);
    CompareFaceAttr attributes;
    attributes.set_field_6_carried(plateText.toStdString());
    attributes.set_fields_1_5_carried(86);
    CompareSnapInfo snap;
    snap.set_source(source);
    snap.set_face_attributes(attributes);
    result.snapshot_side = snap;

    ParlexCompareNotifyWrapperMessage wrapper;
    wrapper.type_field = 1;
    wrapper.result_list.push_back(result);
    server.pushNotify(QStringLiteral("ParlexCompareNotifyWrapperMessage"), wrapper.toJson());
    return true;
}

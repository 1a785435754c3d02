/*
 * Makes one plate recognition from a sequence number and sends it through the whole chain. push
 * picks a camera channel and a plate, draws the pictures, stores the snapshot, lets keepInRing
 * retire the oldest pictures, notifies the clients and finally hands the recognition to
 * PlateStrategyAlarms. The order matters: pictures exist before the record that names them, and
 * the record exists before the notification. Camera, plate and matches follow from the sequence
 * number and the store's contents, while the snapshot id and the time are taken fresh.
 */
#include "platform/server/handlers/plates/PlateRecognitionPush.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/handlers/plates/PlatePictures.h"
#include "platform/server/handlers/plates/PlateStrategyAlarms.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StatisticsRecords.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QDir>
#include <QSet>

namespace plate_recognition_push {

using namespace store_kinds;

// The plates of the plate libraries, in store order.
QList<QJsonObject> libraryPlates(PlatformServer &server)
{
    // The library ids are collected first, so each archive needs only one lookup in the set.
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

// The analysis server of the camera a channel belongs to (as the seeded snapshots name it);
// else one of the two in turn.
QString analysisServerOf(PlatformServer &server, const QJsonObject &channel, int sequence)
{
    QJsonObject device;
    QJsonObject iau;
    // Every step must succeed: the channel's device, the device's server and a uid that is not
    // empty. A missing id reads as 0 and goes through the same lookups.
    if (server.store().get(kDevice, channel.value(QStringLiteral("device_id")).toInt(), device) &&
        server.store().get(kServer, device.value(QStringLiteral("iau_id")).toInt(), iau) &&
        !iau.value(QStringLiteral("server_uid")).toString().isEmpty())
        return iau.value(QStringLiteral("server_uid")).toString();
    // Even sequence numbers get the first, odd ones the second.
    return sequence % 2 == 0 ? QStringLiteral("IAU0001") : QStringLiteral("IAU0002");
}

// The store keeps the ids of the recognitions whose pictures are kept in a ring of that many
// places: the place of this recognition held the oldest one, whose pictures go. Its record
// stays, without pictures: the statistics still count it, and the search lists only snapshots
// with a picture.
void keepInRing(PlatformServer &server, int snapshotId)
{
    ServerStore &store = server.store();
    // A setting that does not read as a number gives 0 and is raised to 1, so the modulo below
    // never divides by zero.
    const int kept = qBound(1,
                            server.settings()
                                    .value(QStringLiteral("Scheduler/PlateRecognitionsKept"),
                                           PlateRecognitionPush::kDefaultKept)
                                    .toInt(),
                            1000000);
    const QString counter = QStringLiteral("plates/recognitions/next");
    // The counter lives in the store beside the ring, and a store without it starts at 0.
    const qint64 next = store.value(counter, QStringLiteral("0")).toLongLong();
    // Places run from 1 to kept. With 2000 kept, counter 0 takes place 1, 1999 takes place 2000,
    // and 2000 comes back to place 1, where the oldest entry is.
    const int place = int(next % kept) + 1;
    const QString ring = QStringLiteral("PlateRecognitionRing");
    QJsonObject old;
    QJsonObject snapshot;
    // Until the ring has gone round once, the place is empty and nothing is removed.
    if (store.get(ring, place, old)) {
        const int oldId = old.value(QStringLiteral("snapshot_id")).toInt();
        // The check on the id keeps the new recognition's own pictures from being deleted if the
        // place already names it.
        if (oldId != snapshotId && store.get(kSnapshot, oldId, snapshot)) {
            QDir files(server.filesDir());
            for (const char *key : {"picture_url", "scene_url"}) {
                // The stored paths are relative to the files directory. The result is not checked,
                // so a picture already gone does not stop the rest.
                files.remove(snapshot.value(QLatin1String(key)).toString());
                snapshot.insert(QLatin1String(key), QString());
            }
            store.put(kSnapshot, oldId, snapshot);
        }
    }
    // Written after the old entry was read, as it overwrites the only note of which snapshot held
    // this place.
    store.put(ring, place,
              {{QStringLiteral("id"), place}, {QStringLiteral("snapshot_id"), snapshotId}});
    // Moved on last, so that a stop before this line makes the next recognition use the same place
    // again.
    store.setValue(counter, QString::number(next + 1));
}

// Turns a stored archive into the matched entry of a notification. Id and library are given twice,
// in the archive and as person_id and person_group_id; PlateStrategyAlarms reads the library from
// the archive and falls back to the group. The validity goes along because the expired alarm is
// decided from it.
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

// Nothing is drawn or stored before the checks for the message type and for an online camera have
// passed. The sequence number must not be negative, as it is used for list positions through the
// modulo. False also comes back when the pictures or the snapshot could not be written.
bool PlateRecognitionPush::push(PlatformServer &server, int sequence)
{
    using namespace plate_recognition_push;
    if (!ParlexFactory::isRegistered("ParlexCompareNotifyWrapperMessage"))
        return false;
    const QList<QJsonObject> channels =
            PlatformHandlers::onlineChannelsOfType(server, kPlateCamera);
    if (channels.isEmpty())
        return false;
    // Consecutive numbers go round the online channels, so the choice shifts when a camera goes on
    // or off line.
    const QJsonObject channel = channels.at(sequence % channels.size());
    const QList<QJsonObject> plates = libraryPlates(server);

    ParlexCompareNotifyMessage result;
    result.status = 0;
    // Every fourth plate is in no library; the others match one entry (every ninth two: the
    // plate is in two libraries), in turn permanent, running, expired or still to come.
    QString plateText;
    // Numbers 3, 7, 11 and so on take the other branch, and so does every number while the plate
    // libraries are empty.
    if (sequence % 4 != 3 && !plates.isEmpty()) {
        // Steps of seven spread the choice over the list: with 10 plates, numbers 0, 1 and 2 take
        // positions 0, 7 and 4.
        const QJsonObject &plate = plates.at((sequence * 7) % plates.size());
        plateText = plate.value(QStringLiteral("name")).toString();
        result.compare_info_vec.push_back(matchedEntry(plate));
        // Reached by 0, 9 and 18 but not by 27, which the condition above has already sent to the
        // other branch.
        if (sequence % 9 == 0)
            for (const QJsonObject &other : plates)
                if (other.value(QStringLiteral("archive_group_id")) !=
                    plate.value(QStringLiteral("archive_group_id"))) {
                    // The first plate of another library stands in for the second entry. Its copy
                    // is given the recognised text, since both entries must show the same plate;
                    // the stored archive keeps its name.
                    ComparePersonInfo second = matchedEntry(other);
                    ParlexArchive entry = second.get_archive();
                    entry.set_name(plateText.toStdString());
                    second.set_archive(entry);
                    result.compare_info_vec.push_back(second);
                    // One more entry is enough. If all plates are in a single library, the loop
                    // ends without adding any.
                    break;
                }
    } else {
        // Number 3 gives "KZD2111": the letter is A plus 3, the number 2000 plus 111. The number
        // stays between 2000 and 8999, so it always has four digits.
        plateText = QStringLiteral("KZ%1%2")
                            .arg(QChar(QLatin1Char(char('A' + sequence % 26))))
                            .arg(2000 + (sequence * 37) % 7000);
    }
    // The recognition's own pictures, named as the searched snapshots' are (the snapshot's id
    // is their slot), so the detail request finds the plate in the scene.
    ServerStore &store = server.store();
    // The id is needed before the record is written, because it names the files and places the car
    // in the scene.
    const int id = store.nextId(kSnapshot);
    const QString scene = QStringLiteral("plates/search/scene_%1.jpg").arg(id);
    const QString picture = QStringLiteral("plates/search/plate_%1.jpg").arg(id);
    // A failure here leaves no record behind that would point to missing pictures.
    if (!PlatePictures::drawTo(server, id, plateText, scene, picture))
        return false;

    // Read once, so the snapshot, the notification and the strategies' time sections all work with
    // the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    const QString time = StatisticsRecords::timeText(now);
    const QString channelUid = channel.value(QStringLiteral("channel_uid")).toString();
    const QString serverUid = analysisServerOf(server, channel, sequence);
    // keepInRing later empties picture_url and scene_url under these same names.
    const QJsonObject snapshot {{QStringLiteral("id"), id},
                                {QStringLiteral("channel_uid"), channelUid},
                                {QStringLiteral("time"), time},
                                {QStringLiteral("image_type"), kPlateTarget},
                                {QStringLiteral("plate"), plateText},
                                {QStringLiteral("country_code"), kCountryCode},
                                {QStringLiteral("server_uid"), serverUid},
                                {QStringLiteral("picture_url"), picture},
                                {QStringLiteral("scene_url"), scene},
                                {QStringLiteral("person_id"), -99999}};
    // Stored before it is pushed: a search started on the notification finds it.
    if (!store.put(kSnapshot, id, snapshot)) {
        // Without a record the pictures would never enter the ring, and nothing there would delete
        // them.
        QDir files(server.filesDir());
        files.remove(scene);
        files.remove(picture);
        return false;
    }
    // Only a stored snapshot takes a place, so a failed one does not push out older pictures.
    keepInRing(server, id);

    ParlexSnapTargetSource source;
    source.set_analysis_server_uid(serverUid.toStdString());
    // The scene path has the form PlatePictures::sceneOf recognises, from which the plate's
    // rectangle can be worked out again.
    source.set_snap_detail_image_url(scene.toStdString());
    source.set_second_picture_name(picture.toStdString());
    source.set_channel_uid(channelUid.toStdString());
    source.set_device_type(kPlateCamera);
    source.set_device_text(channel.value(QStringLiteral("channel_name")).toString().toStdString());
    source.set_snapshot_type(kPlateTarget);
    source.set_notification_kind(0);
    source.set_capture_time(time.toStdString());
    // Counted from 1, while the sequence starts at 0.
    source.set_record_number(sequence + 1);
    CompareFaceAttr attributes;
    attributes.set_field_6_carried(plateText.toStdString());
    attributes.set_fields_1_5_carried(kCountryCode);
    CompareSnapInfo snap;
    snap.set_source(source);
    snap.set_face_attributes(attributes);
    result.snapshot_side = snap;

    ParlexCompareNotifyWrapperMessage wrapper;
    wrapper.type_field = 1;
    wrapper.result_list.push_back(result);
    // Sent whether or not a strategy raises an alarm afterwards.
    server.pushNotify(QStringLiteral("ParlexCompareNotifyWrapperMessage"), wrapper.toJson());

    // And through the camera's plate strategies, as any recognition of the camera.
    PlateStrategyAlarms::Recognition recognition;
    recognition.channelUid = channelUid;
    recognition.channelName = channel.value(QStringLiteral("channel_name")).toString();
    recognition.serverUid = serverUid;
    recognition.plate = plateText;
    recognition.picture = picture;
    recognition.time = now;
    // Gets the same matches that were just pushed. Its result is not used: a recognition without
    // an alarm is still a success.
    PlateStrategyAlarms::raise(server, recognition, result);
    return true;
}

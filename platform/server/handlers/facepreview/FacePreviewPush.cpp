#include "platform/server/handlers/facepreview/FacePreviewPush.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/snapshots/ComparePushParts.h"
#include "platform/server/store/ServerStore.h"

#include <QDateTime>

bool FacePreviewPush::push(PlatformServer &server, int sequence)
{
    if (!ParlexFactory::isRegistered("ParlexCompareNotifyWrapperMessage"))
        return false;
    const QList<QJsonObject> channels = ComparePushParts::faceCaptureChannels(server);
    if (channels.isEmpty())
        return false;
    const QJsonObject channel = channels.at(sequence % channels.size());
    const QList<QJsonObject> persons = ComparePushParts::libraryPersons(server.store());
    const QString time =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    ParlexCompareNotifyMessage result;
    result.status = 0;
    result.time_text = time.toStdString();
    // Shapes in turn: a library person, a stranger, a stranger entry beside a person.
    // A camera's turn comes every channels.size() pushes and its shape then steps by one, so
    // every camera sees every shape, whatever the number of cameras (stepping by the
    // sequence itself stood still for a camera when the count was 2, 5, 8, ...).
    const int shape = (sequence % channels.size() + sequence / channels.size()) % 3;
    if (!persons.isEmpty() && shape != 1) {
        if (shape == 2) {
            ComparePersonInfo unknown;
            unknown.set_person_id(-99999);
            result.compare_info_vec.push_back(unknown);
        }
        const QJsonObject &archive = persons.at((sequence / 3) % persons.size());
        ParlexArchive shown = ComparePushParts::archiveOf(archive);
        shown.set_id(archive.value(QStringLiteral("id")).toInt());
        result.compare_info_vec.push_back(ComparePushParts::matchedPerson(
                archive, shown, 0.78f + float(sequence % 21) / 100.0f));
    }
    ParlexSnapTargetSource source;
    source.set_analysis_server_uid("IAU0001");
    const QString snapshot = ComparePushParts::snapshotPicture(result, sequence);
    source.set_snap_detail_image_url(snapshot.toStdString());
    source.set_channel_uid(channel.value(QStringLiteral("channel_uid")).toString().toStdString());
    source.set_device_type(ComparePushParts::deviceTypeOf(server, channel));
    source.set_device_text(channel.value(QStringLiteral("channel_name")).toString().toStdString());
    source.set_notification_kind(0);
    source.set_snapshot_type(0); // a face comparison
    source.set_capture_time(time.toStdString());
    source.set_recognition_flag(1);
    ComparePushParts::pushFace(server, result, source, sequence);
    return true;
}

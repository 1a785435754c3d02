#include "platform/server/handlers/facepreview/FacePreviewPush.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>

namespace face_preview_push {

// Face cameras (the temperature devices, type 14, push their own comparisons).
const QSet<int> &faceCameraTypes()
{
    static const QSet<int> types {2, 5, 15, 16, 18, 21};
    return types;
}

QList<QJsonObject> faceCameraChannels(PlatformServer &server)
{
    QSet<int> devices;
    for (const QJsonObject &d : server.store().all(store_kinds::kDevice))
        if (faceCameraTypes().contains(d.value(QStringLiteral("device_type_id")).toInt()) &&
            d.value(QStringLiteral("device_state")).toInt() == 1)
            devices.insert(d.value(QStringLiteral("id")).toInt());
    QList<QJsonObject> channels;
    for (const QJsonObject &c : server.store().all(store_kinds::kChannel))
        if (devices.contains(c.value(QStringLiteral("device_id")).toInt()))
            channels << c;
    return channels;
}

int deviceTypeOf(PlatformServer &server, const QJsonObject &channel)
{
    const int deviceId = channel.value(QStringLiteral("device_id")).toInt();
    for (const QJsonObject &d : server.store().all(store_kinds::kDevice))
        if (d.value(QStringLiteral("id")).toInt() == deviceId)
            return d.value(QStringLiteral("device_type_id")).toInt();
    return -99999;
}

ComparePersonInfo comparedPerson(const QJsonObject &archive, int sequence)
{
    ComparePersonInfo person;
    ParlexArchive a;
    a.set_id(archive.value(QStringLiteral("id")).toInt());
    a.set_name(archive.value(QStringLiteral("name")).toString().toStdString());
    a.set_gender(archive.value(QStringLiteral("gender")).toInt());
    a.set_birthday(archive.value(QStringLiteral("birthday")).toString().toStdString());
    person.set_archive(a);
    person.set_person_id(archive.value(QStringLiteral("id")).toInt());
    person.set_person_group_id(archive.value(QStringLiteral("archive_group_id")).toInt());
    person.set_person_picture_url(archive.value(QStringLiteral("face_pictures"))
                                          .toArray()
                                          .first()
                                          .toString()
                                          .toStdString());
    person.set_score(0.78f + float(sequence % 21) / 100.0f);
    return person;
}

} // namespace face_preview_push

bool FacePreviewPush::push(PlatformServer &server, int sequence)
{
    using namespace face_preview_push;
    if (!ParlexFactory::isRegistered("ParlexCompareNotifyWrapperMessage"))
        return false;
    const QList<QJsonObject> channels = faceCameraChannels(server);
    if (channels.isEmpty())
        return false;
    const QJsonObject channel = channels.at(sequence % channels.size());
    QList<QJsonObject> persons;
    for (const QJsonObject &a : server.store().all(QStringLiteral("ParlexArchive")))
        if (!a.value(QStringLiteral("face_pictures")).toArray().isEmpty())
            persons << a;
    const QString time =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    ParlexCompareNotifyMessage result;
    result.status = 0;
    result.time_text = time.toStdString();
    // Shapes in turn: a library person, a stranger, a stranger entry beside a person.
    // (Every camera sees every shape, whatever the number of cameras.)
    const int shape = (sequence + sequence / channels.size()) % 3;
    if (!persons.isEmpty() && shape != 1) {
        if (shape == 2) {
            ComparePersonInfo unknown;
            unknown.set_person_id(-99999);
            result.compare_info_vec.push_back(unknown);
        }
        result.compare_info_vec.push_back(
                comparedPerson(persons.at((sequence / 3) % persons.size()), sequence));
    }
    ParlexSnapTargetSource source;
    source.set_analysis_server_uid("IAU0001");
    const QString snapshot = result.compare_info_vec.empty()
            ? QStringLiteral("faces/person%1.png").arg(1 + sequence % 24, 4, 10, QLatin1Char('0'))
            : QString::fromStdString(result.compare_info_vec.back().get_person_picture_url());
    source.set_snap_detail_image_url(snapshot.toStdString());
    source.set_channel_uid(channel.value(QStringLiteral("channel_uid")).toString().toStdString());
    source.set_device_type(deviceTypeOf(server, channel));
    source.set_device_text(channel.value(QStringLiteral("channel_name")).toString().toStdString());
    source.set_notification_kind(0);
    source.set_snapshot_type(0); // a face comparison
    source.set_capture_time(time.toStdString());
    source.set_recognition_flag(1);
    CompareSnapInfo snap;
    snap.set_source(source);
    snap.set_age(float(20 + sequence % 40));
    snap.set_gender(1 + sequence % 2);
    result.snapshot_side = snap;

    ParlexCompareNotifyWrapperMessage wrapper;
    wrapper.type_field = 1;
    wrapper.result_list.push_back(result);
    server.pushNotify(QStringLiteral("ParlexCompareNotifyWrapperMessage"), wrapper.toJson());
    return true;
}

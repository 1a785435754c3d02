#include "platform/server/handlers/attendance/AttendanceComparePush.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/ControlServer.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/attendance/AttendanceBook.h"
#include "platform/server/handlers/attendance/AttendanceKinds.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <QTimer>

namespace {

// The channels of the enabled attendance points whose devices are attendance cameras online.
QList<QPair<QJsonObject, int>> attendanceCameraChannels(PlatformServer &server)
{
    static const QSet<int> types {2, 5, 14, 15, 16, 18, 21};
    QSet<QString> points;
    for (const QJsonObject &p : server.store().all(attendance_kinds::kPoint))
        if (p.value(QStringLiteral("enable_state")).toInt() == 2)
            points.insert(p.value(QStringLiteral("dev_chn_uid")).toString());
    QHash<int, int> typeOfDevice;
    for (const QJsonObject &d : server.store().all(store_kinds::kDevice)) {
        const int type = d.value(QStringLiteral("device_type_id")).toInt();
        if (types.contains(type) && d.value(QStringLiteral("device_state")).toInt() == 1)
            typeOfDevice.insert(d.value(QStringLiteral("id")).toInt(), type);
    }
    QList<QPair<QJsonObject, int>> channels;
    for (const QJsonObject &c : server.store().all(store_kinds::kChannel)) {
        const int device = c.value(QStringLiteral("device_id")).toInt();
        if (typeOfDevice.contains(device) &&
            points.contains(c.value(QStringLiteral("channel_uid")).toString()))
            channels << qMakePair(c, typeOfDevice.value(device));
    }
    return channels;
}

} // namespace

bool AttendanceComparePush::push(PlatformServer &server, int sequence)
{
    if (!ParlexFactory::isRegistered("ParlexCompareNotifyWrapperMessage"))
        return false;
    const auto channels = attendanceCameraChannels(server);
    if (channels.isEmpty())
        return false;
    ServerStore &store = server.store();
    std::vector<QJsonObject> members;
    {
        const AttendanceBook book(store);
        QSet<int> seen;
        for (const auto &g : book.groups()) {
            for (int id : book.membersOf(g.first)) {
                QJsonObject a;
                if (!seen.contains(id) && store.get(QStringLiteral("ParlexArchive"), id, a) &&
                    !a.value(QStringLiteral("face_pictures")).toArray().isEmpty()) {
                    seen.insert(id);
                    members.push_back(a);
                }
            }
        }
    }
    if (members.empty())
        return false;
    const auto &channel = channels.at(sequence % channels.size());
    const QDateTime now = QDateTime::currentDateTime();
    const QString time = now.toString(attendance_kinds::kDateTimeFormat);
    const bool stranger = sequence % 4 == 3;
    const QJsonObject member = members.at(std::size_t(sequence) % members.size());
    const QString picture =
            member.value(QStringLiteral("face_pictures")).toArray().first().toString();

    ParlexCompareNotifyMessage result;
    result.status = 0;
    result.time_text = time.toStdString();
    if (!stranger) {
        ComparePersonInfo person;
        ParlexArchive a;
        a.set_id(member.value(QStringLiteral("id")).toInt());
        a.set_name(member.value(QStringLiteral("name")).toString().toStdString());
        person.set_archive(a);
        person.set_person_id(a.get_id());
        person.set_person_group_id(member.value(QStringLiteral("archive_group_id")).toInt());
        person.set_person_picture_url(picture.toStdString());
        person.set_score(0.8f + float(sequence % 19) / 100.0f);
        result.compare_info_vec.push_back(person);
    }
    ParlexSnapTargetSource source;
    source.set_analysis_server_uid("IAU0001");
    source.set_snap_detail_image_url(
            (stranger ? QStringLiteral("faces/person%1.png")
                                .arg(21 + sequence % 4, 4, 10, QLatin1Char('0'))
                      : picture)
                    .toStdString());
    source.set_channel_uid(
            channel.first.value(QStringLiteral("channel_uid")).toString().toStdString());
    source.set_device_type(channel.second);
    source.set_device_text(
            channel.first.value(QStringLiteral("channel_name")).toString().toStdString());
    source.set_notification_kind(0);
    source.set_snapshot_type(0);
    source.set_capture_time(time.toStdString());
    source.set_show_flag(0);
    source.set_result_kind(2);
    source.set_attendance_kind(now.time().hour() < 12 ? 2 : 3);
    CompareSnapInfo snap;
    snap.set_source(source);
    result.snapshot_side = snap;

    if (!stranger)
        recordPunch(store, member.value(QStringLiteral("id")).toInt(), time,
                    channel.first.value(QStringLiteral("channel_uid")).toString());
    ParlexCompareNotifyWrapperMessage wrapper;
    wrapper.type_field = 1;
    wrapper.result_list.push_back(result);
    server.pushNotify(QStringLiteral("ParlexCompareNotifyWrapperMessage"), wrapper.toJson());
    return true;
}

bool AttendanceComparePush::recordPunch(ServerStore &store, int archiveId, const QString &time,
                                        const QString &channelUid)
{
    const int id = store.nextId(attendance_kinds::kPunch);
    return store.put(attendance_kinds::kPunch, id,
                     {{QStringLiteral("id"), id},
                      {QStringLiteral("archive_id"), archiveId},
                      {QStringLiteral("time"), time},
                      {QStringLiteral("channel_uid"), channelUid}});
}

void AttendanceComparePush::installControl(PlatformServer &server)
{
    PlatformServer *s = &server;
    QTimer::singleShot(0, &server, [s] {
        auto *control = s->findChild<ControlServer *>();
        if (!control)
            return;
        control->setCommand(QStringLiteral("attendancePunch"), [s](const QJsonObject &c) {
            const int archive = c.value(QStringLiteral("archiveId")).toInt();
            const bool ok = archive > 0 &&
                    s->store().contains(QStringLiteral("ParlexArchive"), archive) &&
                    recordPunch(s->store(), archive,
                                QDateTime::currentDateTime().toString(
                                        attendance_kinds::kDateTimeFormat),
                                QString());
            return QJsonObject {{QStringLiteral("ok"), ok}};
        });
    });
}

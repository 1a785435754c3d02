#include "platform/server/handlers/monitoring/MonitoringComparePush.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>

bool MonitoringComparePush::isCaptureType(int deviceType)
{
    static const QSet<int> types {2, 5, 15, 16, 18, 21};
    return types.contains(deviceType);
}

bool MonitoringComparePush::push(PlatformServer &server, int sequence)
{
    if (!ParlexFactory::isRegistered("ParlexCompareNotifyWrapperMessage"))
        return false;
    const ServerStore &store = server.store();
    QHash<int, int> typeOfDevice;
    for (const QJsonObject &d : store.all(store_kinds::kDevice)) {
        const int type = d.value(QStringLiteral("device_type_id")).toInt();
        if (isCaptureType(type) && d.value(QStringLiteral("device_state")).toInt() == 1)
            typeOfDevice.insert(d.value(QStringLiteral("id")).toInt(), type);
    }
    QList<QJsonObject> channels;
    for (const QJsonObject &c : store.all(store_kinds::kChannel)) {
        if (typeOfDevice.contains(c.value(QStringLiteral("device_id")).toInt()))
            channels << c;
    }
    if (channels.isEmpty())
        return false;
    const QJsonObject channel = channels.at(sequence % channels.size());
    const int deviceType = typeOfDevice.value(channel.value(QStringLiteral("device_id")).toInt());
    const QString time =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString picture =
            QStringLiteral("faces/person%1.png").arg(1 + sequence % 24, 4, 10, QLatin1Char('0'));

    ParlexCompareNotifyMessage result;
    result.status = 0;
    // Every other snapshot matches a library person holding a picture; the rest are strangers.
    ComparePersonInfo person;
    person.set_person_id(-99999);
    if (sequence % 2 == 0) {
        QList<QJsonObject> persons;
        for (const QJsonObject &a : store.all(QStringLiteral("ParlexArchive"))) {
            if (!a.value(QStringLiteral("face_pictures")).toArray().isEmpty())
                persons << a;
        }
        if (!persons.isEmpty()) {
            const QJsonObject &a = persons.at((sequence / 2) % persons.size());
            ParlexArchive archive;
            archive.set_name(a.value(QStringLiteral("name")).toString().toStdString());
            person.set_archive(archive);
            person.set_person_id(a.value(QStringLiteral("id")).toInt());
            person.set_person_group_id(a.value(QStringLiteral("archive_group_id")).toInt());
            person.set_person_picture_url(a.value(QStringLiteral("face_pictures"))
                                                  .toArray()
                                                  .first()
                                                  .toString()
                                                  .toStdString());
            person.set_score(0.85f);
        }
    }
    result.compare_info_vec.push_back(person);

    const bool over = sequence % 3 == 1; // matched persons and strangers in turn
    ParlexSnapTargetSource source;
    source.set_analysis_server_uid("IAU0001");
    source.set_snap_detail_image_url(picture.toStdString());
    source.set_channel_uid(channel.value(QStringLiteral("channel_uid")).toString().toStdString());
    source.set_device_type(deviceType);
    source.set_device_text(channel.value(QStringLiteral("channel_name")).toString().toStdString());
    source.set_comparison_filter_integer(0);
    source.set_capture_time(time.toStdString());
    source.set_temperature_present(1);
    source.set_temperature(over ? 38.2 + (sequence % 5) / 10.0 : 36.6);
    source.set_temperature_state(over ? 1 : 0);
    source.set_over_temperature_state_1(over ? 1 : 0);
    source.set_over_temperature_state_2(over ? 1 : 0);
    source.set_over_temperature_alarm(over);
    CompareSnapInfo snap;
    snap.set_source(source);
    result.snapshot_side = snap;

    ParlexCompareNotifyWrapperMessage wrapper;
    wrapper.type_field = 1;
    wrapper.result_list.push_back(result);
    server.pushNotify(QStringLiteral("ParlexCompareNotifyWrapperMessage"), wrapper.toJson());
    return true;
}

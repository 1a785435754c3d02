#include "platform/server/handlers/monitoring/MonitoringComparePush.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/snapshots/ComparePushParts.h"
#include "platform/server/store/ServerStore.h"

#include <QDateTime>

bool MonitoringComparePush::push(PlatformServer &server, int sequence)
{
    if (!ParlexFactory::isRegistered("ParlexCompareNotifyWrapperMessage"))
        return false;
    const QList<QJsonObject> channels = ComparePushParts::faceCaptureChannels(server);
    if (channels.isEmpty())
        return false;
    const QJsonObject channel = channels.at(sequence % channels.size());
    const int deviceType = ComparePushParts::deviceTypeOf(server, channel);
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
        const QList<QJsonObject> persons = ComparePushParts::libraryPersons(server.store());
        if (!persons.isEmpty()) {
            const QJsonObject &a = persons.at((sequence / 2) % persons.size());
            ParlexArchive archive;
            archive.set_name(a.value(QStringLiteral("name")).toString().toStdString());
            person = ComparePushParts::matchedPerson(a, archive, 0.85f);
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

    ComparePushParts::pushResult(server, result);
    return true;
}

#include "platform/server/handlers/snapshots/ComparePushParts.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

#include <QJsonArray>

const QSet<int> &ComparePushParts::faceCaptureTypes()
{
    static const QSet<int> types {2, 5, 15, 16, 18, 21};
    return types;
}

QList<QJsonObject> ComparePushParts::faceCaptureChannels(PlatformServer &server)
{
    return PlatformHandlers::onlineChannelsOfTypes(server, faceCaptureTypes());
}

int ComparePushParts::deviceTypeOf(PlatformServer &server, const QJsonObject &channel)
{
    const int deviceId = channel.value(QStringLiteral("device_id")).toInt();
    for (const QJsonObject &d : server.store().all(store_kinds::kDevice))
        if (d.value(QStringLiteral("id")).toInt() == deviceId)
            return d.value(QStringLiteral("device_type_id")).toInt();
    return -99999;
}

QList<QJsonObject> ComparePushParts::libraryPersons(const ServerStore &store)
{
    QList<QJsonObject> persons;
    for (const QJsonObject &a : store.all(QStringLiteral("ParlexArchive")))
        if (!a.value(QStringLiteral("face_pictures")).toArray().isEmpty())
            persons << a;
    return persons;
}

ParlexArchive ComparePushParts::archiveOf(const QJsonObject &archive)
{
    ParlexArchive a;
    a.set_name(archive.value(QStringLiteral("name")).toString().toStdString());
    a.set_gender(archive.value(QStringLiteral("gender")).toInt());
    a.set_birthday(archive.value(QStringLiteral("birthday")).toString().toStdString());
    return a;
}

ComparePersonInfo ComparePushParts::matchedPerson(const QJsonObject &archive,
                                                  const ParlexArchive &shown, float score)
{
    ComparePersonInfo person;
    person.set_archive(shown);
    person.set_person_id(archive.value(QStringLiteral("id")).toInt());
    person.set_person_group_id(archive.value(QStringLiteral("archive_group_id")).toInt());
    person.set_person_picture_url(archive.value(QStringLiteral("face_pictures"))
                                          .toArray()
                                          .first()
                                          .toString()
                                          .toStdString());
    person.set_score(score);
    return person;
}

QString ComparePushParts::snapshotPicture(const ParlexCompareNotifyMessage &result, int sequence)
{
    return result.compare_info_vec.empty()
            ? QStringLiteral("faces/person%1.png").arg(1 + sequence % 24, 4, 10, QLatin1Char('0'))
            : QString::fromStdString(result.compare_info_vec.back().get_person_picture_url());
}

void ComparePushParts::pushResult(PlatformServer &server, const ParlexCompareNotifyMessage &result)
{
    ParlexCompareNotifyWrapperMessage wrapper;
    wrapper.type_field = 1;
    wrapper.result_list.push_back(result);
    server.pushNotify(QStringLiteral("ParlexCompareNotifyWrapperMessage"), wrapper.toJson());
}

void ComparePushParts::pushFace(PlatformServer &server, ParlexCompareNotifyMessage result,
                                const ParlexSnapTargetSource &source, int sequence)
{
    CompareSnapInfo face;
    face.set_source(source);
    face.set_age(float(20 + sequence % 40));
    face.set_gender(1 + sequence % 2);
    result.snapshot_side = face;
    pushResult(server, result);
}

#pragma once

#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexPersons.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

class PlatformServer;
class ServerStore;

// What the demo face-comparison pushes share: the cameras they speak for, the library persons
// they match, and the notification they send.
class ComparePushParts
{
public:
    /// The face-capture and analysis camera types (the temperature devices push their own).
    static const QSet<int> &faceCaptureTypes();
    /// The channels of the online face-capture cameras, in store order.
    static QList<QJsonObject> faceCaptureChannels(PlatformServer &server);
    /// The device type of the channel's device, -99999 when the device is gone.
    static int deviceTypeOf(PlatformServer &server, const QJsonObject &channel);
    /// The face-library persons (archives of the face libraries with a picture).
    static QList<QJsonObject> libraryPersons(const ServerStore &store);
    /// The stored archive's name, gender and birthday.
    static ParlexArchive archiveOf(const QJsonObject &archive);
    /// A match of the stored archive: `shown` as its archive, its ids and first picture.
    static ComparePersonInfo matchedPerson(const QJsonObject &archive, const ParlexArchive &shown,
                                           float score);
    /// The snapshot picture: the last matched person's, else a face picture the analysis
    /// server holds.
    static QString snapshotPicture(const ParlexCompareNotifyMessage &result, int sequence);
    /// Sends the comparison to every session as a one-result notification.
    static void pushResult(PlatformServer &server, const ParlexCompareNotifyMessage &result);
    /// Pushes `result` as a face seen by `source`, with an age and gender of the sequence.
    static void pushFace(PlatformServer &server, ParlexCompareNotifyMessage result,
                         const ParlexSnapTargetSource &source, int sequence);
};

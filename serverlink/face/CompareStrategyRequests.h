#pragma once

#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

// The comparison strategy requests the face and plate strategy pages share, sent
// synchronously through ZRPClientDeviceParamManager (whose getErrorString tells why one
// failed), and the texts their strategy tables show of a camera.
class CompareStrategyRequests
{
public:
    // The logged-in user's strategies of a type (1 face, 3 licence plates), of every library;
    // false, and none, when the query failed.
    static bool getStrategies(int strategyType, std::vector<ParlexArchiveCompareParam> &strategies);
    // One deletion request: each strategy taken off the one camera.
    static bool deleteFromCamera(const QList<int> &ids, const QString &channelUid);
    // One deletion request a camera, each with the ids `idsOfCamera` holds for it; the number
    // of cameras whose request failed, and in `lastError` why the last of them did.
    static int deleteFromCameras(const QStringList &cameras,
                                 const QMap<QString, QList<int>> &idsOfCamera, QString &lastError);
    // A new strategy; `id` (optional) receives the platform's id.
    static bool addStrategy(const ParlexArchiveCompareParam &strategy, int *id);
    static bool setStrategy(const ParlexArchiveCompareParam &strategy);

    // The strategies to send again after libraries were added: every comparison strategy
    // (recognition type 1 or 2) with an entry that compared with exactly every library before
    // (`before`) gets that entry replaced by every library now (`now`); each is returned
    // whole, type 1 strategies first. Nothing when no library was added, or one was removed.
    static std::vector<ParlexArchiveCompareParam> extendToNewLibraries(
            const std::vector<ParlexArchiveCompareParam> &strategies, const QList<int> &before,
            const QList<int> &now);
    // The same on the platform, for the library nodes before and after a reload: the
    // strategies of the type are read and those to extend are sent; the number sent.
    static int extendStrategiesToNewLibraries(int strategyType, const QVector<Node> &before,
                                              const QVector<Node> &now);

    // The IP address of the device that owns the channel; empty when either is not cached.
    static QString deviceIpOfChannel(const QString &channelUid);
    // The translated type name of that device, "unknow" for a type outside the type table,
    // empty when the channel or device is not cached.
    static QString deviceTypeNameOfChannel(const QString &channelUid);
    // The names of the nodes carrying each id, in the order of the ids, joined by ", ".
    static QString joinNodeNames(const std::vector<int> &ids, const QVector<Node> &nodes);
};

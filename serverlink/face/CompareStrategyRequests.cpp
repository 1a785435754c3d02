#include "serverlink/face/CompareStrategyRequests.h"

#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"

#include <QDebug>
#include <QSet>

#include <map>
#include <string>

namespace compare_strategy_requests {

const ParlexDevice *deviceOfChannelUid(const QString &channelUid)
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelByUid(channelUid.toStdString());
    return channel ? client->getDevicesById(channel->get_device_id()) : nullptr;
}

} // namespace compare_strategy_requests

bool CompareStrategyRequests::getStrategies(int strategyType,
                                            std::vector<ParlexArchiveCompareParam> &strategies)
{
    ParlexGetFaceCompareParamRequestMessage request;
    request.setCmd("get_face_compare_param");
    request.setServerUID(std::string());
    request.setUpdateTime(std::string());
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.strategy_type = strategyType;
    request.archive_group_id = 0;
    ParlexGetFaceCompareParamResponseMessage response;
    const bool ok = ZRPClientDeviceParamManager::instance()->getFaceCompareParam(request, response);
    strategies = ok ? response.strategy_list : std::vector<ParlexArchiveCompareParam>();
    return ok;
}

bool CompareStrategyRequests::deleteFromCamera(const QList<int> &ids, const QString &channelUid)
{
    ParlexDelFaceCompareParamRequestMessage request;
    request.setCmd("del_face_compare_param");
    std::vector<DelFaceCompareParam> list;
    for (int id : ids) {
        DelFaceCompareParam entry;
        entry.set_id(id);
        entry.set_channel_uids({channelUid.toStdString()});
        list.push_back(entry);
    }
    request.setParamIdList(list);
    return ZRPClientDeviceParamManager::instance()->deleteFaceCompareParam(request);
}

int CompareStrategyRequests::deleteFromCameras(const QStringList &cameras,
                                               const QMap<QString, QList<int>> &idsOfCamera,
                                               QString &lastError)
{
    int failures = 0;
    for (const QString &uid : cameras) {
        if (!deleteFromCamera(idsOfCamera.value(uid), uid)) {
            ++failures;
            lastError = ZRPClientDeviceParamManager::instance()->getErrorString();
        }
    }
    return failures;
}

bool CompareStrategyRequests::addStrategy(const ParlexArchiveCompareParam &strategy, int *id)
{
    ParlexAddFaceCompareParamRequestMessage request;
    request.setCmd("add_face_compare_param");
    request.setFaceCompareParam(strategy);
    ParlexAddFaceCompareParamResponseMessage response;
    if (!ZRPClientDeviceParamManager::instance()->newFaceCompareParam(request, response))
        return false;
    if (id)
        *id = response.id;
    return true;
}

bool CompareStrategyRequests::setStrategy(const ParlexArchiveCompareParam &strategy)
{
    ParlexSetFaceCompareParamRequestMessage request;
    request.setCmd("set_face_compare_param");
    request.setFaceCompareParam(strategy);
    return ZRPClientDeviceParamManager::instance()->setFaceCompareParam(request);
}

std::vector<ParlexArchiveCompareParam> CompareStrategyRequests::extendToNewLibraries(
        const std::vector<ParlexArchiveCompareParam> &strategies, const QList<int> &before,
        const QList<int> &now)
{
    std::vector<ParlexArchiveCompareParam> out;
    const QSet<int> old(before.begin(), before.end());
    const QSet<int> all(now.begin(), now.end());
    if (old.isEmpty() || all == old || !all.contains(old))
        return out;
    const std::vector<int> every(now.begin(), now.end());
    for (int type : {1, 2}) {
        for (const ParlexArchiveCompareParam &s : strategies) {
            if (s.get_strategy().get_recognition_type() != type)
                continue;
            std::map<std::string, std::vector<int>> map = s.get_library_map();
            bool touched = false;
            for (auto &entry : map) {
                const QSet<int> ids(entry.second.begin(), entry.second.end());
                if (int(entry.second.size()) == old.size() && ids == old) {
                    entry.second = every;
                    touched = true;
                }
            }
            if (!touched)
                continue;
            ParlexArchiveCompareParam changed = s;
            changed.set_library_map(map);
            out.push_back(changed);
        }
    }
    return out;
}

int CompareStrategyRequests::extendStrategiesToNewLibraries(int strategyType,
                                                            const QVector<Node> &beforeNodes,
                                                            const QVector<Node> &nowNodes)
{
    QList<int> before;
    for (const Node &n : beforeNodes)
        before << n.id;
    QList<int> now;
    for (const Node &n : nowNodes)
        now << n.id;
    const QSet<int> old(before.begin(), before.end());
    if (old.isEmpty() || QSet<int>(now.begin(), now.end()) == old)
        return 0;
    std::vector<ParlexArchiveCompareParam> strategies;
    if (!getStrategies(strategyType, strategies)) {
        qWarning() << "CompareStrategyRequests::extendStrategiesToNewLibraries get failed"
                   << ZRPClientDeviceParamManager::instance()->getErrorString();
        return 0;
    }
    int sent = 0;
    for (const ParlexArchiveCompareParam &s : extendToNewLibraries(strategies, before, now)) {
        if (setStrategy(s))
            ++sent;
        else
            qWarning() << "CompareStrategyRequests::extendStrategiesToNewLibraries set failed"
                       << ZRPClientDeviceParamManager::instance()->getErrorString();
    }
    return sent;
}

QString CompareStrategyRequests::deviceIpOfChannel(const QString &channelUid)
{
    const ParlexDevice *device = compare_strategy_requests::deviceOfChannelUid(channelUid);
    return device ? QString::fromStdString(device->get_device_ip()) : QString();
}

QString CompareStrategyRequests::deviceTypeNameOfChannel(const QString &channelUid)
{
    const ParlexDevice *device = compare_strategy_requests::deviceOfChannelUid(channelUid);
    if (!device)
        return QString();
    const ParlexDeviceType *type =
            ZrpClient::instance()->getDeviceTypeById(device->get_device_type_id());
    if (!type)
        return QStringLiteral("unknow");
    return AppTranslationHelper::translate(type->get_device_type_name().c_str());
}

QString CompareStrategyRequests::joinNodeNames(const std::vector<int> &ids,
                                               const QVector<Node> &nodes)
{
    QString out;
    for (int id : ids)
        for (const Node &node : nodes)
            if (node.id == id)
                out += node.name + QStringLiteral(", ");
    out.chop(2);
    return out;
}

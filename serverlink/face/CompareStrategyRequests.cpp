#include "serverlink/face/CompareStrategyRequests.h"

#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"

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

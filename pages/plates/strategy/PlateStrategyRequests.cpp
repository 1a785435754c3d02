/*
 * Wraps the four plate strategy calls: each function fills a request message, names its command
 * and passes it to ZRPClientDeviceParamManager, whose success flag becomes the result. The calls
 * block the calling thread until they return.
 */
#include "pages/plates/strategy/PlateStrategyRequests.h"

#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"

bool PlateStrategyRequests::getPlateStrategies(std::vector<ParlexArchiveCompareParam> &strategies)
{
    ParlexGetFaceCompareParamRequestMessage request;
    request.setCmd("get_face_compare_param");
    request.setServerUID(std::string());
    request.setUpdateTime(std::string());
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.strategy_type = 3;
    ParlexGetFaceCompareParamResponseMessage response;
    const bool ok = ZRPClientDeviceParamManager::instance()->getFaceCompareParam(request, response);
    // On failure the caller's list is emptied, so rows from an earlier query cannot pass for
    // current ones.
    strategies = ok ? response.strategy_list : std::vector<ParlexArchiveCompareParam>();
    return ok;
}

bool PlateStrategyRequests::deleteFromCamera(const QList<int> &ids, const QString &channelUid)
{
    ParlexDelFaceCompareParamRequestMessage request;
    request.setCmd("del_face_compare_param");
    std::vector<DelFaceCompareParam> list;
    // One entry per id, each naming the same single camera: ids 4 and 7 give two entries in one
    // request. An empty id list still sends a request, with no entries.
    for (int id : ids) {
        DelFaceCompareParam entry;
        entry.set_id(id);
        entry.set_channel_uids({channelUid.toStdString()});
        list.push_back(entry);
    }
    request.setParamIdList(list);
    return ZRPClientDeviceParamManager::instance()->deleteFaceCompareParam(request);
}

bool PlateStrategyRequests::addCompareStrategy(const ParlexArchiveCompareParam &strategy, int *id)
{
    ParlexAddFaceCompareParamRequestMessage request;
    request.setCmd("add_face_compare_param");
    request.setFaceCompareParam(strategy);
    ParlexAddFaceCompareParamResponseMessage response;
    if (!ZRPClientDeviceParamManager::instance()->newFaceCompareParam(request, response))
        return false;
    // The id is written only after success; on failure the caller's variable keeps its old value.
    if (id)
        *id = response.id;
    return true;
}

// Sends the strategy exactly as given, so the caller must have filled in every field first.
bool PlateStrategyRequests::setFaceCompareParam(const ParlexArchiveCompareParam &strategy)
{
    ParlexSetFaceCompareParamRequestMessage request;
    request.setCmd("set_face_compare_param");
    request.setFaceCompareParam(strategy);
    return ZRPClientDeviceParamManager::instance()->setFaceCompareParam(request);
}

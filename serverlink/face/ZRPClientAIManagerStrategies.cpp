// Strategies, over-temperature reasons and alarms, searches and recorder archives of
// ZRPClientAIManager.
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/VoiceGreetingRules.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

long loginHandle()
{
    return ZrpClient::instance()->getLoginHandle();
}

} // namespace

// ---- voice-broadcast strategies ----

bool ZRPClientAIManager::getAiCompareVoiceBroadcastStrategy(
        ParlexGetAiCompareVoiceBroadcastStrategyRequestMessage &request,
        ParlexGetAiCompareVoiceBroadcastStrategyResponseMessage &response)
{
    return sendUnkept(request, response, "getAiCompareVoiceBroadcastStrategy failed! ");
}

bool ZRPClientAIManager::addAiCompareVoiceBroadcastStrategy(
        ParlexAddAiCompareVoiceBroadcastStrategyRequestMessage &request,
        ParlexAddAiCompareVoiceBroadcastStrategyResponseMessage &response)
{
    if (!sendUnkept(request, response, "addAiCompareVoiceBroadcastStrategy failed! "))
        return false;
    const int id = response.strategy_id >= 0 ? response.strategy_id : response.id;
    if (id < 0) {
        qDebug() << "addAiCompareVoiceBroadcastStrategy failed! " << id;
        return false;
    }
    ST_MSGVoiceBroadcastStrategy strategy = request.voice_broadcast_strategy;
    strategy.strategy.set_id(id);
    QMutexLocker lock(&m_mutex);
    m_mapStrategies.insert(id, strategy);
    return true;
}

bool ZRPClientAIManager::setAiCompareVoiceBroadcastStrategy(
        ParlexSetAiCompareVoiceBroadcastStrategyRequestMessage &request,
        ParlexSetAiCompareVoiceBroadcastStrategyResponseMessage &response)
{
    if (!sendUnkept(request, response, "setAiCompareVoiceBroadcastStrategy failed! "))
        return false;
    const int id = request.voice_broadcast_strategy.strategy.get_id();
    QMutexLocker lock(&m_mutex);
    if (m_mapStrategies.contains(id))
        m_mapStrategies.insert(id, request.voice_broadcast_strategy);
    return true;
}

bool ZRPClientAIManager::delAiCompareVoiceBroadcastStrategy(
        ParlexDelAiCompareVoiceBroadcastStrategyRequestMessage &request,
        ParlexDelAiCompareVoiceBroadcastStrategyResponseMessage &response)
{
    const std::vector<int> ids = deleteIds(request, request.id_list);
    if (!sendUnkept(request, response, "delAiCompareVoiceBroadcastStrategy failed! "))
        return false;
    QMutexLocker lock(&m_mutex);
    for (int id : ids)
        m_mapStrategies.remove(id);
    return true;
}

bool ZRPClientAIManager::initAiCompareVoiceBroadcastStrategy()
{
    ParlexGetAiCompareVoiceBroadcastStrategyRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetAiCompareVoiceBroadcastStrategyResponseMessage response;
    if (!getAiCompareVoiceBroadcastStrategy(request, response))
        return false;
    // The platform's list replaces the cache, so strategies deleted elsewhere go too.
    QMutexLocker lock(&m_mutex);
    m_mapStrategies.clear();
    for (const ST_MSGVoiceBroadcastStrategy &s : response.strategy_list)
        m_mapStrategies.insert(s.strategy.get_id(), s);
    return true;
}

QList<ST_MSGVoiceBroadcastStrategy> ZRPClientAIManager::getAiCompareVoiceBroadcastStrategies() const
{
    QMutexLocker lock(&m_mutex);
    return m_mapStrategies.values();
}

// ---- mail strategies and temperature parameters ----

QList<ST_MSGVoiceBroadcastStrategy> ZRPClientAIManager::loadVoiceStrategiesOrDefaults(int userId)
{
    std::vector<int> groupIds;
    for (const Node &node : getPersonGroupTreeNodes())
        groupIds.push_back(node.id);
    // Only an answer without any rule gets the two default rules: a failed query says nothing
    // of the platform's rules, and adding defaults then would put them in a second time.
    const bool read = initAiCompareVoiceBroadcastStrategy();
    QList<ST_MSGVoiceBroadcastStrategy> strategies = getAiCompareVoiceBroadcastStrategies();
    if (!read || !strategies.isEmpty())
        return strategies;
    // The answers are not needed: the list is what the cache holds afterwards.
    for (const ST_MSGVoiceBroadcastStrategy &rule :
         VoiceGreetingRules::defaultPair(userId, groupIds)) {
        ParlexAddAiCompareVoiceBroadcastStrategyRequestMessage request;
        request.setVoiceBroadcastStrategy(rule);
        ParlexAddAiCompareVoiceBroadcastStrategyResponseMessage response;
        addAiCompareVoiceBroadcastStrategy(request, response);
    }
    return getAiCompareVoiceBroadcastStrategies();
}

bool ZRPClientAIManager::getMailStrategy(ParlexGetMailStrategyResponseMessage &response)
{
    ParlexGetMailStrategyRequestMessage request;
    return sendRequest(request, response);
}

bool ZRPClientAIManager::setMailStrategy(ParlexSetMailStrategyRequestMessage &request)
{
    ParlexSetMailStrategyResponseMessage response;
    return sendRequest(request, response);
}

bool ZRPClientAIManager::deleteMailStrategy(ParlexDelMailStrategyRequestMessage &request)
{
    ParlexDelMailStrategyResponseMessage response;
    return sendRequest(request, response);
}

bool ZRPClientAIManager::getTemperatureParam(ParlexGetTemperatureParamResponseMessage &response)
{
    ParlexGetTemperatureParamRequestMessage request;
    return sendsyncMessage(request, response);
}

bool ZRPClientAIManager::setTemperatureParam(ParlexSetTemperatureParamRequestMessage &request)
{
    ParlexSetTemperatureParamResponseMessage response;
    return sendsyncMessage(request, response);
}

// ---- over-temperature reasons ----

bool ZRPClientAIManager::getOverTempReason(ParlexGetOverTemperatureReasonRequestMessage &request,
                                           ParlexGetOverTemperatureReasonResponseMessage &response)
{
    if (!sendLogged(request, response, "getOverTempReason failed! ", loginHandle()))
        return false;
    QMutexLocker lock(&m_mutex);
    m_hashReasons.clear();
    for (const auto &entry : response.reason_list)
        m_hashReasons.insert(entry.first, OverTempReason {entry.first, entry.second});
    return true;
}

bool ZRPClientAIManager::addOverTempReason(ParlexAddOverTemperatureReasonRequestMessage &request,
                                           ParlexAddOverTemperatureReasonResponseMessage &response)
{
    if (!sendLogged(request, response, "addOverTempReason failed! ", loginHandle()))
        return false;
    if (response.id < 0) {
        qDebug() << "addOverTempReason failed! " << response.id;
        return false;
    }
    QMutexLocker lock(&m_mutex);
    m_hashReasons.insert(response.id, OverTempReason {response.id, request.reason_type_name});
    return true;
}

bool ZRPClientAIManager::deleteOverTempReason(
        ParlexDeleteOverTemperatureReasonRequestMessage &request,
        ParlexDeleteOverTemperatureReasonResponseMessage &response)
{
    if (!sendLogged(request, response, "deletePersonType failed! ", loginHandle()))
        return false;
    OverTempReason reason;
    {
        QMutexLocker lock(&m_mutex);
        reason = m_hashReasons.take(request.id);
    }
    userLog(31, recordName(reason.text));
    return true;
}

ZRPClientAIManager::OverTempReason ZRPClientAIManager::getOverTempReasonById(int id) const
{
    QMutexLocker lock(&m_mutex);
    return m_hashReasons.value(id);
}

// ---- over-temperature alarms and comparison results ----

template<class Response>
bool ZRPClientAIManager::sendLoggedPaged(ParlexRequestMessage &request, Response &response,
                                         const char *failureText)
{
    if (!sendLogged(request, response, failureText, loginHandle()))
        return false;
    keepPaging(response);
    return true;
}

bool ZRPClientAIManager::getOverTemperatureAlarmMessage(
        ParlexGetOverTemperatureAlarmRequestMessage &request,
        ParlexGetOverTemperatureAlarmResponseMessage &response)
{
    return sendLoggedPaged(request, response, "getOverTemperatureAlarmMessage failed! ");
}

bool ZRPClientAIManager::getGetCompareResult(ParlexGetCompareAlarmRequestMessage &request,
                                             ParlexGetCompareAlarmResponseMessage &response)
{
    return sendLoggedPaged(request, response, "getGetCompareResult failed! ");
}

bool ZRPClientAIManager::getGetSnapCompareResult(
        ParlexGetSnapCompareResultRequestMessage &request,
        ParlexGetSnapCompareResultResponseMessage &response)
{
    return sendLoggedPaged(request, response, "getGetSnapCompareResult failed! ");
}

bool ZRPClientAIManager::getTargetCompareAlarm(ParlexGetTargetCompareAlarmRequestMessage &request,
                                               ParlexGetTargetCompareAlarmResponseMessage &response)
{
    if (!sendRequest(request, response))
        return false;
    keepPaging(response);
    return true;
}

bool ZRPClientAIManager::setOverTemperatureAlarm(
        const std::vector<ParlexProcessOverTemperatureAlarm> &alarms)
{
    ParlexSetOverTemperatureAlarmRequestMessage request;
    request.setListAlarmMessage(alarms);
    ParlexSetOverTemperatureAlarmResponseMessage response;
    // A refusal in the answer fails the send too: the alarms stay unprocessed and stay in the
    // list.
    if (!sendLogged(request, response, "getGetSnapCompareResult failed! ", loginHandle()))
        return false;
    QList<int> ids;
    for (const ParlexProcessOverTemperatureAlarm &alarm : alarms)
        ids << alarm.get_alarm_id();
    emit ZrpClient::instance()->signalProcessOverTemperatureAlarm(ids);
    if (const OverTemperatureAlarmRemover &remover = overTemperatureAlarmRemover())
        remover(alarms);
    return true;
}

// ---- searches ----

namespace {

bool channelListEmpty(const std::vector<std::string> &uids)
{
    if (!uids.empty())
        return false;
    qDebug() << "ChannelUIDList  empty!";
    return true;
}

} // namespace

bool ZRPClientAIManager::searchSnapFace(ParlexSearchSnapFaceRequestMessage &request,
                                        ParlexSearchSnapFaceResponseMessage &response, long handle)
{
    if (channelListEmpty(request.list_channel_uid))
        return false;
    return sendLogged(request, response, "searchSnapFace failed! ", handle);
}

bool ZRPClientAIManager::stopSearchSnapFace(ParlexStopSearchSnapFaceRequestMessage &request,
                                            ParlexStopSearchSnapFaceResponseMessage &response,
                                            long handle)
{
    return sendLogged(request, response, "stopSearchSnapFace failed! ", handle);
}

bool ZRPClientAIManager::getSnapInfo(ParlexGetSnapInfoRequestMessage &request,
                                     ParlexGeSnapInfoResponseMessage &response, long handle)
{
    // The structured search lists its channels in chn_uid_list, the plate search in
    // list_channel_uid; a request with neither is refused without being sent.
    if (request.chn_uid_list.empty() && channelListEmpty(request.list_channel_uid))
        return false;
    if (!sendLogged(request, response, "searchSnapFace failed! ", handle))
        return false;
    keepPaging(response);
    return true;
}

bool ZRPClientAIManager::queryCategoricalPropertyFace(
        ParlexQueryCategoricalPropertyFaceRequestMessage &request,
        ParlexQueryCategoricalPropertyFaceResponseMessage &response, long handle)
{
    if (channelListEmpty(request.list_channel_uid))
        return false;
    return sendLogged(request, response, "searchSnapFace failed! ", handle);
}

bool ZRPClientAIManager::ctrlFaceCategoricalPropertyNoticeRate(
        ParlexCtrlFaceCategoricalPropertyNoticeRateRequestMessage &request,
        ParlexCtrlFaceCategoricalPropertyNoticeRateResponseMessage &response, long handle)
{
    return sendLogged(request, response, "ctrlFaceCategoricalPropertyNoticeRate failed! ", handle);
}

// ---- access control ----

bool ZRPClientAIManager::getEntranceGuardHistoryRecord(
        ParlexGetDeviceHistoryAlarmsRequestMessage &request,
        ParlexGetDeviceHistoryAlarmsResponseMessage &response)
{
    return sendLoggedPaged(request, response, "getEntranceGuardHistoryRecord failed! ");
}

bool ZRPClientAIManager::getAcsFaceCardImageUrl(
        ParlexGetAcsFaceCardImageUrlRequestMessage &request,
        ParlexGetAcsFaceCardImageUrlResponseMessage &response)
{
    return sendLogged(request, response, "getAcsFaceCardImageUrl failed! ", loginHandle());
}

QString ZRPClientAIManager::getChannelGroupName(const std::string &channelUid) const
{
    ZrpClient *client = ZrpClient::instance();
    if (const ParlexChannel *channel = client->getChannelByUid(channelUid)) {
        if (const ParlexDevice *device = client->getDevicesById(channel->get_device_id())) {
            if (const ParlexGroup *orga = client->getOrgaById(device->get_group_id()))
                return recordName(orga->get_group_name());
        }
    }
    return QString::fromStdString(channelUid);
}

// ---- recorder archives ----

// The recorder's own libraries and persons: the request names the recorder as their source.
#define KT_RECORDER_ARCHIVE_REQUEST(operation, Request, Response) \
    bool ZRPClientAIManager::operation(Request &request, Response &response) \
    { \
        request.source_field = 2; \
        return sendLogged(request, response, #operation " failed! ", loginHandle()); \
    }

KT_RECORDER_ARCHIVE_REQUEST(getNvrArchiveGroup, ParlexGetArchiveGroupRequestMessage,
                            ParlexGetArchiveGroupResponseMessage)
KT_RECORDER_ARCHIVE_REQUEST(addNvrArchiveGroup, ParlexAddArchiveGroupRequestMessage,
                            ParlexAddArchiveGroupResponseMessage)
KT_RECORDER_ARCHIVE_REQUEST(modifyNvrArchiveGroup, ParlexModifyArchiveGroupRequestMessage,
                            ParlexModifyArchiveGroupResponseMessage)
KT_RECORDER_ARCHIVE_REQUEST(delNvrArchiveGroup, ParlexDelArchiveGroupRequestMessage,
                            ParlexDelArchiveGroupResponseMessage)
KT_RECORDER_ARCHIVE_REQUEST(getNvrPersonInfo, ParlexGetArchiveRequestMessage,
                            ParlexGetArchiveResponseMessage)
KT_RECORDER_ARCHIVE_REQUEST(addNvrPersonInfo, ParlexAddArchiveRequestMessage,
                            ParlexAddArchiveResponseMessage)
KT_RECORDER_ARCHIVE_REQUEST(motifyNvrPersonInfo, ParlexModifyArchiveRequestMessage,
                            ParlexModifyArchiveResponseMessage)
KT_RECORDER_ARCHIVE_REQUEST(delNvrPersonInfo, ParlexDelArchiveRequestMessage,
                            ParlexDelArchiveResponseMessage)

#undef KT_RECORDER_ARCHIVE_REQUEST

QVector<Node> ZRPClientAIManager::getNvrArchiveGroupTreeNodes()
{
    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexDevice> devices = client->getDevices();
    client->filterDevices(devices, 12);
    static const QString icon = QStringLiteral(":images/default/liveview/tree_organization.png");
    QVector<Node> nodes;
    int k = 0;
    for (const ParlexDevice &device : devices) {
        // Wakes the recorder's parameters up on the platform; the answer is not needed.
        ParlexGetDeviceBaseParamRequestMessage base;
        base.setDeviceUID(device.get_device_uid());
        base.setCMUID(std::to_string(device.get_cmu_id()));
        ParlexGetDeviceBaseParamResponseMessage baseResponse;
        sendRequest(base, baseResponse);

        ParlexGetArchiveGroupRequestMessage request;
        ST_MsgChannelUidInfo info;
        info.cmu_id = std::to_string(device.get_cmu_id());
        info.device_id = device.get_id();
        request.setDeviceInfo(info);
        ParlexGetArchiveGroupResponseMessage response;
        if (!getNvrArchiveGroup(request, response))
            continue;
        ++k;
        Node root;
        root.id = device.get_id();
        root.name =
                QString::fromStdString(device.get_device_name().empty() ? device.get_device_ip()
                                                                        : device.get_device_name());
        root.type = Node::KindGroup;
        root.iconPath = icon;
        root.uid = makeNodeCode(k);
        nodes.append(root);
        int j = 0;
        for (const ParlexArchiveGroup &library : response.archive_groups) {
            Node node;
            node.id = device.get_id();
            node.name = QString::fromStdString(library.get_group_name());
            node.type = Node::KindGroup;
            node.iconPath = icon;
            node.uid = root.uid + makeNodeCode(++j);
            nodes.append(node);
        }
    }
    return nodes;
}

QString ZRPClientAIManager::makeNodeCode(int index)
{
    QString code;
    convertRadix(QString::number(index), code, 10, 20);
    if (code.size() > 3)
        return QString();
    return code.rightJustified(3, QLatin1Char('0'));
}

void ZRPClientAIManager::convertRadix(const QString &digits, QString &out, int fromBase, int toBase)
{
    out.clear();
    if (fromBase < 2 || fromBase > 36 || toBase < 2 || toBase > 36)
        return;
    qint64 value = 0;
    for (const QChar c : digits) {
        int d = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d = c.unicode() - '0';
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            d = c.unicode() - 'A' + 10;
        if (d < 0 || d >= fromBase)
            return; // not a number of that base
        value = value * fromBase + d;
        if (value > (qint64(1) << 53))
            return;
    }
    if (value == 0) {
        out = QStringLiteral("0");
        return;
    }
    while (value > 0) {
        const int d = int(value % toBase);
        out.prepend(d < 10 ? QChar('0' + d) : QChar('A' + d - 10));
        value /= toBase;
    }
}

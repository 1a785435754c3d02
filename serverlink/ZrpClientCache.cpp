// Lookups over the client's caches, the device-type predicates, the cache updates with
// their change signals, the device-picker filters and the privilege queries.

#include "app/i18n/AppTranslationHelper.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

#include <algorithm>
#include <set>
#include <QDebug>

namespace {

template<typename T>
bool inList(int value, std::initializer_list<T> list)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

template<typename List, typename Pred>
auto findFirst(const List &list, Pred pred) -> decltype(&*list.begin())
{
    for (const auto &item : list)
        if (pred(item))
            return &item;
    return nullptr;
}

} // namespace

// ---- predicates ----

bool ZrpClient::isIPCDeviceType(int type)
{
    return inList(type, {1, 4, 6, 9, 11, 13, 15, 16, 18, 21, 104, 121, 999});
}

bool ZrpClient::isRecorderDeviceType(int type)
{
    return inList(type, {2, 5, 10});
}

bool ZrpClient::isNoConfigDeviceType(int type)
{
    return inList(type, {2, 5, 14, 15, 16, 18, 21});
}

bool ZrpClient::isTemperatureDeviceType(int type)
{
    return type == 14;
}

bool ZrpClient::isDeviceType16(int type)
{
    return type == 16;
}

bool ZrpClient::isDeviceType18(int type)
{
    return type == 18;
}

// ---- devices and channels ----

ParlexDeviceChannelPrivilege &ZrpClient::privilegeSet()
{
    return m_objChannelInfo->deviceChannelPrivilege();
}

std::vector<ParlexDevice> &ZrpClient::getDevices()
{
    return privilegeSet().devicesRef();
}

ParlexDevice *ZrpClient::getDevicesById(int id)
{
    for (ParlexDevice &device : getDevices())
        if (device.get_id() == id)
            return &device;
    return nullptr;
}

ParlexDevice *ZrpClient::getDevicesByUid(const std::string &uid)
{
    for (ParlexDevice &device : getDevices())
        if (device.get_device_uid() == uid)
            return &device;
    return nullptr;
}

std::map<int, std::vector<ParlexChannel>> &ZrpClient::getChannelList()
{
    return privilegeSet().channelsRef();
}

const std::map<int, std::vector<ParlexChannelPrivilege>> &ZrpClient::getChannelPrivilegeMap() const
{
    return m_objChannelInfo->getDeviceChannelPrivilege().get_channel_privileges();
}

void ZrpClient::getChannelsOfDevice(int deviceId, std::vector<ParlexChannel> &out) const
{
    if (m_objChannelInfo)
        m_objChannelInfo->getDeviceChannelPrivilege().GetChannel(deviceId, out);
}

ParlexChannel *ZrpClient::getChannelById(int id)
{
    auto it = m_mapChannels.find(id);
    return it == m_mapChannels.end() ? nullptr : &it.value();
}

ParlexChannel *ZrpClient::getChannelByUid(const std::string &uid)
{
    for (auto it = m_mapChannels.begin(); it != m_mapChannels.end(); ++it)
        if (it->get_channel_uid() == uid)
            return &it.value();
    return nullptr;
}

QString ZrpClient::getChannelNameByUid(const std::string &uid)
{
    const ParlexChannel *channel = getChannelByUid(uid);
    return channel ? QString::fromStdString(channel->get_channel_name()) : QString();
}

QString ZrpClient::getChannelShowName(const std::string &uid)
{
    const ParlexChannel *channel = getChannelByUid(uid);
    const ParlexDevice *device = channel ? getDevicesById(channel->get_device_id()) : nullptr;
    if (!device)
        return QString::fromStdString(uid);
    const int type = device->get_device_type_id();
    if (isIPCDeviceType(type) || isTemperatureDeviceType(type))
        return QString::fromStdString(device->get_device_name());
    return QString::fromStdString(channel->get_channel_name());
}

int ZrpClient::getDeviceTypeByChannelUid(const std::string &uid)
{
    const ParlexChannel *channel = getChannelByUid(uid);
    const ParlexDevice *device = channel ? getDevicesById(channel->get_device_id()) : nullptr;
    return device ? device->get_device_type_id() : 1;
}

void ZrpClient::getChannelsOfMap(int mapId, QMap<int, ParlexChannel> &out) const
{
    for (auto it = m_mapChannels.constBegin(); it != m_mapChannels.constEnd(); ++it)
        if (it->get_map_id() == mapId)
            out.insert(it.key(), it.value());
}

bool ZrpClient::isAlarmValid(const ParlexAlarmMessage &alarm)
{
    const ParlexAlarmType *type = getAlarmTypeByCode(alarm.get_alarm_type_code());
    if (!type)
        return false;
    int deviceId = 0;
    if (type->get_type_flag() == 1)
        return true;
    if (type->get_type_flag() == 2) {
        const ParlexDevice *device = getDevicesByUid(alarm.get_uid());
        if (!device) {
            qDebug() << "FormTitleWidget::slot_alarmNotifyReceived  getDevicesByUid fail"
                     << alarm.get_id();
            return false;
        }
        deviceId = device->get_id();
    } else {
        const ParlexChannel *channel = getChannelByUid(alarm.get_uid());
        if (!channel) {
            qDebug() << "FormTitleWidget::slot_alarmNotifyReceived  getChannelByUid fail"
                     << alarm.get_id();
            return false;
        }
        deviceId = channel->get_device_id();
    }
    if (deviceId <= 0)
        return false;
    return getDevicesById(deviceId) != nullptr;
}

bool ZrpClient::isAccessProtocol3Channel(int channelId)
{
    const ParlexChannel *channel = getChannelById(channelId);
    const ParlexDevice *device = channel ? getDevicesById(channel->get_device_id()) : nullptr;
    return device && device->get_access_protocol() == 3;
}

// ---- organizations ----

ParlexGroup *ZrpClient::getOrgaById(int id)
{
    for (ParlexGroup &orga : m_listOrgas)
        if (orga.get_id() == id)
            return &orga;
    return nullptr;
}

void ZrpClient::getGroupCodes(QStringList &out) const
{
    for (const ParlexGroup &orga : m_listOrgas)
        out.append(QString::fromStdString(orga.get_group_code()));
}

bool ZrpClient::getSubOrgas(const QString &code, std::vector<ParlexGroup> &out) const
{
    const std::string prefix = code.toStdString();
    for (const ParlexGroup &orga : m_listOrgas) {
        const std::string &c = orga.get_group_code();
        if (c != prefix && c.compare(0, prefix.size(), prefix) == 0)
            out.push_back(orga);
    }
    return !out.empty();
}

// ---- users and privileges ----

bool ZrpClient::getCurrentUser(ParlexUser &out) const
{
    const auto &users = m_pLoginUser->getUser();
    if (users.empty())
        return false;
    out = users.front();
    return true;
}

QString ZrpClient::currentUserName() const
{
    ParlexUser user;
    if (!getCurrentUser(user))
        return QString();
    return QString::fromStdString(ZRP_TransDecrypt(user.get_user_name()));
}

void ZrpClient::getCurUserMenuPrivileges(std::vector<ParlexMenuPrivilege> &out) const
{
    out.clear();
    for (const ParlexUserMenuPrivilege &p :
         m_pLoginUser->getMenuPrivilege(static_cast<int>(m_lUserId)))
        out.push_back(p.getMenuPrivilege());
}

bool ZrpClient::getMenuPrivileges(std::vector<ParlexMenuPrivilege> &out, int userId)
{
    if (userId == -99999 || userId < 1)
        userId = static_cast<int>(m_lUserId);
    ParlexGetUserRequestMessage request;
    request.setUserID(userId);
    ParlexGetUserResponseMessage response;
    m_nLastErrorCode = ZRP_GetUsers(m_lLoginHandle, &request, &response);
    out.clear();
    for (const ParlexUserMenuPrivilege &p : response.getMenuPrivilege(userId)) {
        ParlexMenuPrivilege menu = p.getMenuPrivilege();
        menu.set_menu_privilege_order(p.get_menu_privilege_order());
        menu.set_menu_privilege_type(p.get_menu_privilege_type());
        out.push_back(menu);
    }
    return true;
}

bool ZrpClient::getCurUserMenuPrivilegeById(int id, ParlexMenuPrivilege &out)
{
    std::vector<ParlexMenuPrivilege> list;
    getMenuPrivileges(list, -99999);
    for (const ParlexMenuPrivilege &p : list) {
        if (p.get_id() == id) {
            out = p;
            return true;
        }
    }
    return false;
}

bool ZrpClient::hasMenuPrivilege(int id)
{
    ParlexMenuPrivilege privilege;
    return getCurUserMenuPrivilegeById(id, privilege);
}

bool ZrpClient::getChannelPrivilege(int menuPrivilegeId,
                                    std::vector<ParlexChannelPrivilege> &out) const
{
    m_pLoginUser->getChannelPrivilege(menuPrivilegeId, out);
    return true;
}

void ZrpClient::getCurUserChannelPrivileges(std::vector<ParlexChannelPrivilege> &out)
{
    std::vector<ParlexMenuPrivilege> menus;
    getMenuPrivileges(menus, -99999);
    for (const ParlexMenuPrivilege &menu : menus) {
        const std::vector<ParlexChannelPrivilege> list =
                m_pLoginUser->getChannelPrivilege(menu.get_id());
        out.insert(out.end(), list.begin(), list.end());
    }
}

bool ZrpClient::hasChannelPrivilege(int channelId, int privilegeId) const
{
    if (privilegeId == 0)
        return true;
    std::vector<ParlexChannelPrivilege> list;
    m_objChannelInfo->getDeviceChannelPrivilege().GetChannelPrivilege(channelId, list);
    return std::any_of(list.begin(), list.end(), [privilegeId](const ParlexChannelPrivilege &p) {
        return p.get_id() == privilegeId;
    });
}

// ---- type tables ----

const ParlexAlarmRank *ZrpClient::getAlarmRankById(int id) const
{
    return findFirst(m_pTypes->alarm_ranks,
                     [id](const ParlexAlarmRank &r) { return r.get_id() == id; });
}

void ZrpClient::getAlarmRankList(std::vector<ParlexAlarmRank> &out) const
{
    out = m_pTypes->alarm_ranks;
}

const ParlexAlarmType *ZrpClient::getAlarmTypeByCode(int code) const
{
    return findFirst(m_pTypes->alarm_types,
                     [code](const ParlexAlarmType &t) { return t.get_alarm_type_code() == code; });
}

QString ZrpClient::getAlarmTypeName(int code) const
{
    const ParlexAlarmType *type = getAlarmTypeByCode(code);
    return type ? AppTranslationHelper::translate(type->get_alarm_type_name().c_str()) : QString();
}

const ParlexDeviceType *ZrpClient::getDeviceTypeByCode(int code) const
{
    return findFirst(m_pTypes->device_types, [code](const ParlexDeviceType &t) {
        return t.get_device_type_code() == code;
    });
}

const ParlexDeviceType *ZrpClient::getDeviceTypeById(int id) const
{
    return findFirst(m_pTypes->device_types,
                     [id](const ParlexDeviceType &t) { return t.get_id() == id; });
}

const ParlexDeviceProvider *ZrpClient::getDeviceProviderByProtocol(int protocol) const
{
    return findFirst(m_pTypes->device_providers, [protocol](const ParlexDeviceProvider &p) {
        return p.get_access_protocol() == protocol;
    });
}

const ParlexLogTypeOption *ZrpClient::getLogTypeOptionById(int id) const
{
    return findFirst(m_pTypes->log_type_options,
                     [id](const ParlexLogTypeOption &o) { return o.get_option_id() == id; });
}

const ParlexPersonType *ZrpClient::getPersonTypeById(int id) const
{
    return findFirst(m_pTypes->person_types,
                     [id](const ParlexPersonType &t) { return t.get_id() == id; });
}

const ParlexOverTemperatureReason *ZrpClient::getOverTempReasonById(int id) const
{
    return findFirst(m_pTypes->over_temperature_reasons,
                     [id](const ParlexOverTemperatureReason &r) { return r.get_id() == id; });
}

// ---- cache updates ----

void ZrpClient::addDeviceToCurUser(const ParlexDevice &device, std::vector<ParlexChannel> channels)
{
    privilegeSet().AddDevice(device);
    for (ParlexChannel &channel : channels) {
        channel.set_device_id(device.get_id());
        qDebug() << "ZrpClient::addDeviceToCurUser: "
                 << "device uid: " << device.get_device_uid().c_str()
                 << "channel uid: " << channel.get_channel_uid().c_str()
                 << "device state: " << device.get_device_state()
                 << "channel state: " << channel.get_channel_state();
    }
    privilegeSet().AddChannel(device.get_id(), channels);
    std::vector<ParlexChannelPrivilege> privileges;
    getCurUserChannelPrivileges(privileges);
    for (const ParlexChannel &channel : channels) {
        m_mapChannels.insert(channel.get_id(), channel);
        privilegeSet().AddChannelPrivilege(channel.get_id(), privileges);
    }
    emit signalDeviceInfoChanged(device, PARLEX_OPERATOR_ADD);
}

void ZrpClient::removeDevicesFromCurUser(const std::vector<int> &ids)
{
    std::vector<ParlexDevice> &devices = getDevices();
    for (auto it = devices.begin(); it != devices.end();) {
        if (std::find(ids.begin(), ids.end(), it->get_id()) == ids.end()) {
            ++it;
            continue;
        }
        const ParlexDevice removed = *it;
        std::vector<ParlexChannel> channels;
        getChannelsOfDevice(removed.get_id(), channels);
        emit signalDeviceInfoChanged(removed, PARLEX_OPERATOR_DELETE);
        for (const ParlexChannel &channel : channels)
            if (ParlexChannel *cached = getChannelById(channel.get_id()))
                cached->set_channel_uid(std::string());
        // The receivers may have changed the vector; find the device again.
        it = std::find_if(devices.begin(), devices.end(), [&removed](const ParlexDevice &d) {
            return d.get_id() == removed.get_id();
        });
        if (it != devices.end())
            it = devices.erase(it);
    }
}

void ZrpClient::modifyDeviceOfCurUser(const ParlexDevice &device)
{
    ParlexDevice *cached = getDevicesById(device.get_id());
    if (!cached)
        return;
    emit signalDeviceInfoChanged(*cached, PARLEX_OPERATOR_DELETE);
    cached = getDevicesById(device.get_id());
    if (!cached)
        return;
    cached->set_device_name(device.get_device_name());
    cached->set_device_type_id(device.get_device_type_id());
    cached->set_device_ip(device.get_device_ip());
    cached->set_device_port(device.get_device_port());
    cached->set_access_protocol(device.get_access_protocol());
    cached->set_device_authname(device.get_device_authname());
    cached->set_device_authpassword(device.get_device_authpassword());
    cached->set_group_id(device.get_group_id());
    cached->set_iau_id(device.get_iau_id());
    cached->set_mdu_id(device.get_mdu_id());
    cached->set_nru_id(device.get_nru_id());
    auto &channels = getChannelList();
    auto it = channels.find(device.get_id());
    if (it != channels.end())
        for (ParlexChannel &channel : it->second)
            channel.set_organization_id(device.get_group_id());
    emit signalDeviceInfoChanged(*cached, PARLEX_OPERATOR_ADD);
}

void ZrpClient::notifyDeviceChanged(const ParlexDevice &device)
{
    emit signalDeviceInfoChanged(device, PARLEX_OPERATOR_MODIFY);
}

void ZrpClient::updateDeviceTree(ParlexDeviceShowType type)
{
    emit signalUpdateDeviceTree(type);
}

void ZrpClient::changeChannelInfo(const ParlexChannel *channel)
{
    if (!channel) {
        qWarning() << "changeChannelInfo failed! Channel is null";
        return;
    }
    const ParlexDevice *device = getDevicesById(channel->get_device_id());
    if (!device) {
        qWarning() << "changeChannelInfo failed! device is null";
        return;
    }
    emit signalDeviceInfoChanged(*device, PARLEX_OPERATOR_MODIFY);
}

void ZrpClient::changeChannelState(ParlexChannel *channel, int state)
{
    if (!channel) {
        qWarning() << "changeChannelState failed! Channel is null";
        return;
    }
    channel->set_channel_state(state);
    ParlexDevice *device = getDevicesById(channel->get_device_id());
    if (!device) {
        qWarning() << "changeChannelState failed! device is null";
        return;
    }
    if (isIPCDeviceType(device->get_device_type_id()))
        device->set_device_state(state);
    emit signalDeviceInfoChanged(*device, PARLEX_OPERATOR_MODIFY);
}

void ZrpClient::changeDeviceState(ParlexDevice *device, int state)
{
    if (!device) {
        qWarning() << "changeDeviceState failed! device is null";
        return;
    }
    device->set_device_state(state);
    if (isIPCDeviceType(device->get_device_type_id()) || state == 0)
        setChannelsState(device->get_id(), state);
    emit signalDeviceInfoChanged(*device, PARLEX_OPERATOR_MODIFY);
}

bool ZrpClient::setChannelsState(int deviceId, int state)
{
    auto &channels = getChannelList();
    auto it = channels.find(deviceId);
    if (it == channels.end() || it->second.empty())
        return false;
    for (ParlexChannel &channel : it->second) {
        channel.set_channel_state(state);
        if (ParlexChannel *cached = getChannelById(channel.get_id()))
            cached->set_channel_state(state);
    }
    return true;
}

void ZrpClient::updateIPCChannelUid(int deviceId, const QString &deviceUid)
{
    const ParlexDevice *device = getDevicesById(deviceId);
    if (!device || !isIPCDeviceType(device->get_device_type_id())) {
        qCritical() << "updateIPCChannelUid getDevicesById return null" << deviceId << deviceUid;
        return;
    }
    auto &channels = getChannelList();
    auto it = channels.find(deviceId);
    if (it == channels.end()) {
        qCritical() << "updateIPCChannelUid  m_objChannelInfo->GetChannel return null";
        return;
    }
    if (it->second.empty()) {
        qCritical() << "updateIPCChannelUid  ParlexChannelList return null";
        return;
    }
    const std::string uid = deviceUid.toStdString() + "_001";
    ParlexChannel &first = it->second.front();
    first.set_channel_uid(uid);
    ParlexChannel *cached = getChannelById(first.get_id());
    if (!cached) {
        qCritical() << "updateIPCChannelUid  getChannelById return null" << first.get_id()
                    << deviceUid;
        return;
    }
    cached->set_channel_uid(uid);
}

void ZrpClient::addOrga(const ParlexGroup &orga)
{
    m_listOrgas.append(orga);
    emit signalOrgaInfoChanged(orga, PARLEX_OPERATOR_ADD);
}

void ZrpClient::modifyOrga(const ParlexGroup &orga)
{
    for (ParlexGroup &cached : m_listOrgas) {
        if (cached.get_id() == orga.get_id()) {
            cached = orga;
            emit signalOrgaInfoChanged(orga, PARLEX_OPERATOR_MODIFY);
        }
    }
}

void ZrpClient::deleteOrga(int id)
{
    for (int i = 0; i < m_listOrgas.size(); ++i) {
        if (m_listOrgas.at(i).get_id() == id) {
            const ParlexGroup removed = m_listOrgas.takeAt(i);
            emit signalOrgaInfoChanged(removed, PARLEX_OPERATOR_DELETE);
            return;
        }
    }
}

void ZrpClient::addPersonType(const ParlexPersonType &type)
{
    m_pTypes->person_types.push_back(type);
    emit signalPersonTypeChanged();
}

void ZrpClient::deletePersonType(int id)
{
    auto &list = m_pTypes->person_types;
    auto it = std::find_if(list.begin(), list.end(),
                           [id](const ParlexPersonType &t) { return t.get_id() == id; });
    if (it == list.end())
        return;
    list.erase(it);
    emit signalPersonTypeChanged();
}

void ZrpClient::addOverTmpReason(int id, const std::string &name)
{
    ParlexOverTemperatureReason reason;
    reason.set_id(id);
    reason.set_reason_type_name(name);
    m_pTypes->over_temperature_reasons.push_back(reason);
    emit signalOverTmpReasonChanged();
}

void ZrpClient::deleteOverTmpReason(int id)
{
    auto &list = m_pTypes->over_temperature_reasons;
    auto it = std::find_if(list.begin(), list.end(),
                           [id](const ParlexOverTemperatureReason &r) { return r.get_id() == id; });
    if (it == list.end())
        return;
    list.erase(it);
    emit signalOverTmpReasonChanged();
}

// ---- filters and channel uids ----

void ZrpClient::filterDevices(std::vector<ParlexDevice> &devices, int kind) const
{
    auto keeps = [kind](int t) {
        const bool recorder = isRecorderDeviceType(t);
        switch (kind) {
        case 0:
            return t != 104 && t != 121;
        case 1:
            return inList(t, {2, 5, 14, 15, 16, 18, 21});
        case 2:
            return isIPCDeviceType(t);
        case 3:
            return !isIPCDeviceType(t);
        case 4:
            return t == 13;
        case 6:
            return t == 18;
        case 7:
            return t == 18 || t == 16 || recorder;
        case 8:
            return t == 15;
        case 9:
            return t == 16 || recorder;
        case 10:
            return inList(t, {2, 5, 14, 15, 18});
        case 11:
            return t == 14 || recorder;
        case 12:
            return t == 5;
        case 13:
            return t != 21;
        case 14:
            return t != 104 && t != 121 && t != 21;
        default:
            return true;
        }
    };
    std::vector<ParlexDevice> kept;
    for (const ParlexDevice &device : devices)
        if (keeps(device.get_device_type_id()))
            kept.push_back(device);
    devices.swap(kept);
}

std::map<int, std::vector<ParlexChannel>> ZrpClient::filterDeviceChannelMap(
        const std::map<int, std::vector<ParlexChannel>> &channels, int kind)
{
    if (kind == 6)
        return channels;
    std::map<int, std::vector<ParlexChannel>> out;
    for (const auto &entry : channels) {
        std::vector<ParlexChannel> list = entry.second;
        const ParlexDevice *device = getDevicesById(entry.first);
        if (device) {
            const int type = device->get_device_type_id();
            if (kind == 0) {
                if (type == 14 && list.size() > 1)
                    list.pop_back();
            } else if (kind >= 1 && kind <= 5 && isRecorderDeviceType(type)) {
                static const std::map<int, std::set<int>> kept {
                        {1, {14, 15, 18}}, {2, {16}}, {3, {16, 18}}, {4, {15}}, {5, {14}}};
                const std::set<int> &types = kept.at(kind);
                std::vector<ParlexChannel> filtered;
                for (const ParlexChannel &c : list)
                    if (types.count(c.get_channel_type_id()))
                        filtered.push_back(c);
                list.swap(filtered);
            }
        }
        out.emplace(entry.first, std::move(list));
    }
    return out;
}

bool ZrpClient::splitChannelUid(const std::string &uid, std::string &deviceUid, int &channelNo)
{
    if (uid.find('_') == std::string::npos || uid.size() < 5 || uid.size() > 64)
        return false;
    deviceUid = uid.substr(0, uid.size() - 4);
    const std::string digits = uid.substr(uid.size() - 3);
    bool ok = false;
    channelNo = QString::fromStdString(digits).toInt(&ok, 10);
    if (!ok)
        channelNo = 0;
    return channelNo >= 1 && channelNo <= 999;
}

// Tree and combo nodes built from the client's caches.

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/ZrpClient.h"
#include "widgets/tree/KtTreeView.h"

#include <set>
#include <QDebug>

namespace {

QString tr8(const std::string &text)
{
    return AppTranslationHelper::translate(text.c_str());
}

// One node per entry of a type table, filled by `fill`.
template<typename List, typename Fill>
QVector<Node> nodesOf(const List &list, Fill fill)
{
    QVector<Node> nodes;
    nodes.reserve(int(list.size()));
    for (const auto &item : list) {
        Node node;
        fill(item, node);
        nodes.append(node);
    }
    return nodes;
}

QString liveIcon(const char *name)
{
    return QStringLiteral(":images/default/liveview/%1.png").arg(QLatin1String(name));
}

} // namespace

QString ZrpClient::getNodeIconPath(int type, int state)
{
    // Icons by state 0, 1, 2, 5 and any other.
    struct Row
    {
        const char *s0, *s1, *s2, *s5, *other;
    };
    static const Row ipc {"ip_camera_offline", "ip_camera", "dvr_noChannel", "ip_camera_play",
                          "ip_camera_unusable"};
    static const Row onvif {"ip_camera_offline", "ip_camera", "ip_camera_unusable",
                            "ip_camera_play", "ip_camera_unusable"};
    static const Row dvr {"dvr_offline", "dvr", "dvr_unusable", "dvr_unusable", "dvr_unusable"};
    static const Row dome {"ip_dome_offline", "ip_dome", "ip_dome_unusable", "ip_dome_play",
                           "ip_dome_unusable"};
    static const Row fish {"fishCamera_offline", "fishCamera", "ip_camera_unusable",
                           "ip_camera_play", "ip_camera_unusable"};
    static const Row body {"ip_bodyTemperature_offline", "ip_bodyTemperature",
                           "ip_bodyTemperature_unusable", "ip_bodyTemperature_unusable",
                           "ip_bodyTemperature_unusable"};
    static const Row face {"face_offline", "face_online", "face_unusable", "face_playing",
                           "face_unusable"};
    static const Row box {"FaceBox_offline", "FaceBox_online", "FaceBox_unusable", "face_playing",
                          "FaceBox_unusable"};
    static const Row unknown {"unknown_offline", "unknown_online", "unknown_unusable",
                              "unknown_playing", "unknown_unusable"};
    const Row *row = nullptr;
    switch (type) {
    case 0:
    case 1001:
        return liveIcon("tree_organization");
    case 1000:
        return QStringLiteral(":images/default/map/tree_customMap.png");
    case 1:
    case 11:
    case 13:
    case 104:
    case 121:
        row = &ipc;
        break;
    case 6:
        row = &onvif;
        break;
    case 2:
    case 3:
    case 5:
    case 7:
    case 10:
        row = &dvr;
        break;
    case 4:
        row = &dome;
        break;
    case 9:
        row = &fish;
        break;
    case 14:
        row = &body;
        break;
    case 15:
    case 16:
    case 18:
        row = &face;
        break;
    case 21:
        row = &box;
        break;
    case 999:
        row = &unknown;
        break;
    default:
        qDebug() << "unkonw noteType " << type;
        return QString();
    }
    switch (state) {
    case 0:
        return liveIcon(row->s0);
    case 1:
        return liveIcon(row->s1);
    case 2:
        return liveIcon(row->s2);
    case 5:
        return liveIcon(row->s5);
    default:
        return liveIcon(row->other);
    }
}

QString ZrpClient::fillDeviceToolTip(const ParlexDevice &device, const QString &name) const
{
    const ParlexDeviceType *type = getDeviceTypeByCode(device.get_device_type_id());
    const QString typeName = type ? tr8(type->get_device_type_name())
                                  : AppLanguageTr::text(QStringLiteral("TK_Unknown"));
    return AppLanguageTr::text(QStringLiteral("TK_DevType")) + QLatin1Char(':') + typeName +
            QLatin1Char('\n') + AppLanguageTr::text(QStringLiteral("TK_DevName")) +
            QLatin1Char(':') + name + QLatin1Char('\n') +
            AppLanguageTr::text(QStringLiteral("TK_IpAddress")) + QLatin1Char(':') +
            QString::fromStdString(device.get_device_ip());
}

void ZrpClient::initDeviceTree(const std::vector<ParlexDevice> &devices,
                               const std::map<int, std::vector<ParlexChannel>> &channels,
                               int privilegeId, QVector<Node> &nodes)
{
    for (const ParlexDevice &device : devices) {
        const ParlexGroup *orga = getOrgaById(device.get_group_id());
        if (!orga) {
            qCritical() << "DeviceWidget::initDeviceTree device miss gourp! "
                        << device.get_device_name().c_str() << device.get_id()
                        << device.get_group_id();
            continue;
        }
        const QString deviceUid = QString::fromStdString(orga->get_group_code()) +
                QLatin1Char('#') + QString::number(device.get_id());
        const auto found = channels.find(device.get_id());
        static const std::vector<ParlexChannel> none;
        const std::vector<ParlexChannel> &list = found == channels.end() ? none : found->second;
        const int type = device.get_device_type_id();
        const QString deviceName = QString::fromStdString(device.get_device_name());

        if (isIPCDeviceType(type) && list.size() <= 1) {
            Node node;
            node.uid = deviceUid;
            node.name = deviceName;
            const int iconType =
                    (type == 13 && list.size() == 1) ? list.front().get_channel_type_id() : type;
            node.iconPath = getNodeIconPath(iconType, device.get_device_state());
            node.type = type;
            node.toolTip = fillDeviceToolTip(device, node.name);
            if (!list.empty()) {
                const ParlexChannel &channel = list.front();
                if (!hasChannelPrivilege(channel.get_id(), privilegeId))
                    continue;
                const ParlexChannel *cached = getChannelById(channel.get_id());
                if (!cached) {
                    qCritical() << "mis channel info in cache!" << channel.get_id();
                    continue;
                }
                node.id = channel.get_id();
                node.record = cached;
                node.checked = channel.get_channel_state() == 1;
            }
            nodes.append(node);
            continue;
        }

        const ParlexDevice *cachedDevice = getDevicesById(device.get_id());
        if (!cachedDevice) {
            qWarning() << "ZrpClient::organizeDevicesNodes device " << device.get_id()
                       << " not find!";
            continue;
        }
        Node deviceNode;
        deviceNode.id = device.get_id();
        deviceNode.uid = deviceUid;
        deviceNode.name = deviceName;
        deviceNode.iconPath = getNodeIconPath(type == 13 ? 14 : type, device.get_device_state());
        deviceNode.type = type;
        deviceNode.record = cachedDevice;
        deviceNode.count = static_cast<int>(list.size());
        deviceNode.toolTip = fillDeviceToolTip(device, deviceNode.name);

        const int insertAt = nodes.size();
        int built = 0;
        int appended = 0;
        int online = 0;
        bool allOnline = true;
        const bool hideSingle = !isIPCDeviceType(type) &&
                (device.get_device_state() == 3 || device.get_device_state() == 4) &&
                list.size() == 1;
        for (const ParlexChannel &channel : list) {
            if (!hasChannelPrivilege(channel.get_id(), privilegeId))
                continue;
            const ParlexChannel *cached = getChannelById(channel.get_id());
            if (!cached) {
                qCritical() << "mis channel info in cache!" << channel.get_id();
                continue;
            }
            Node node;
            node.id = channel.get_id();
            node.uid = deviceUid + QLatin1Char('#') + QString::number(channel.get_id());
            node.name = QString::fromStdString(cached->get_channel_name());
            node.iconPath =
                    getNodeIconPath(cached->get_channel_type_id(), cached->get_channel_state());
            node.type = cached->get_channel_type_id();
            node.record = cached;
            node.checked = cached->get_channel_state() == 1;
            ++built;
            if (node.checked)
                ++online;
            if (hideSingle)
                continue;
            allOnline = allOnline && node.checked;
            nodes.append(node);
            ++appended;
        }
        if (built == 0)
            continue;
        deviceNode.checked = appended > 0 && allOnline;
        deviceNode.toolTip += QLatin1Char('\n') + AppLanguageTr::text(QStringLiteral("TK_Online")) +
                QLatin1Char('/') + AppLanguageTr::text(QStringLiteral("TK_PageTotalSize")) +
                QStringLiteral(":%1/%2").arg(online).arg(list.size());
        nodes.insert(insertAt, deviceNode);
    }
}

void ZrpClient::fillDeviceTree(KtTreeView *view)
{
    if (!view)
        return;
    QVector<Node> nodes;
    initDeviceTree(getDevices(), getChannelList(), 0, nodes);
    if (!nodes.isEmpty())
        view->updateItemData(nodes);
}

void ZrpClient::appendOrgaUserNodes(const ParlexGroup &orga, QVector<Node> &nodes)
{
    Node node;
    node.id = orga.get_id();
    node.uid = QString::fromStdString(orga.get_group_code());
    node.name = tr8(orga.get_group_name());
    node.iconPath = getNodeIconPath(0, 1);
    const ParlexGroup *cached = getOrgaById(orga.get_id());
    node.record = cached ? static_cast<const void *>(cached) : nullptr;
    ParlexUser user;
    node.topLevel = getCurrentUser(user) && user.get_group_id() == orga.get_id();
    nodes.append(node);
}

QVector<Node> ZrpClient::getOrgaUserNodes()
{
    QVector<Node> nodes;
    for (const ParlexGroup &orga : m_listOrgas)
        appendOrgaUserNodes(orga, nodes);
    return nodes;
}

void ZrpClient::fillOrgaTree(KtTreeView *view)
{
    if (view)
        view->appendItemData(getOrgaUserNodes(), true);
}

void ZrpClient::fillOrgaCheckTree(KtTreeView *view)
{
    if (view)
        view->updateItemData(getOrgaUserNodes());
}

QVector<Node> ZrpClient::getOrgaItemList()
{
    QVector<Node> nodes;
    for (const ParlexGroup &orga : m_listOrgas) {
        Node node;
        node.id = orga.get_id();
        node.uid = QString::fromStdString(orga.get_group_code());
        node.name = tr8(orga.get_group_name());
        node.record = &orga;
        nodes.append(node);
    }
    return nodes;
}

QVector<Node> ZrpClient::getOrgaNodesByCode(const QString &code)
{
    QVector<Node> nodes;
    for (const ParlexGroup &orga : m_listOrgas) {
        const QString own = QString::fromStdString(orga.get_group_code());
        if (!own.startsWith(code)) // the subtree: codes that begin with the root's
            continue;
        Node node;
        node.id = orga.get_id();
        node.uid = own;
        node.name = tr8(orga.get_group_name());
        node.record = &orga;
        nodes.append(node);
    }
    return nodes;
}

QVector<Node> ZrpClient::getOrgaNodesByOrgaId(int id)
{
    const ParlexGroup *orga = getOrgaById(id);
    if (!orga)
        return QVector<Node>();
    return getOrgaNodesByCode(QString::fromStdString(orga->get_group_code()));
}

namespace {

template<typename Group, typename Privilege>
QVector<Node> libraryNodes(const QList<Group> &groups, int type, Privilege privilege)
{
    QMap<QString, Node> byUid;
    for (const Group &group : groups) {
        Node node;
        node.uid = group.get_code().empty() ? QStringLiteral("001")
                                            : QString::fromStdString(group.get_code());
        node.iconPath = ZrpClient::getNodeIconPath(1001, 1);
        node.name = tr8(group.get_group_name());
        node.type = type;
        node.id = group.get_id();
        node.privilege = privilege(group);
        byUid.insert(node.uid, node);
    }
    return byUid.values().toVector();
}

} // namespace

QVector<Node> ZrpClient::buildPersonGroupTreeNodes(const QList<ParlexPersonGroup> &groups) const
{
    return libraryNodes(groups, 1001,
                        [](const ParlexPersonGroup &g) { return g.get_person_group_privilege(); });
}

QVector<Node> ZrpClient::buildArchiveGroupTreeNodes(const QList<ParlexArchiveGroup> &groups) const
{
    return libraryNodes(groups, 1001, [](const ParlexArchiveGroup &g) {
        return g.get_archive_group_privilege();
    });
}

QVector<Node> ZrpClient::buildLicensePlateGroupTreeNodes(
        const QList<ParlexArchiveGroup> &groups) const
{
    return libraryNodes(groups, 16, [](const ParlexArchiveGroup &g) {
        return g.get_archive_group_privilege();
    });
}

QVector<Node> ZrpClient::buildMapTreeNodes(const std::vector<ParlexLocalMap> &maps) const
{
    QVector<Node> nodes;
    for (const ParlexLocalMap &map : maps) {
        Node node;
        node.uid = QString::fromStdString(map.get_local_map_code());
        if (map.get_local_map_type() == 2)
            node.iconPath = QStringLiteral(":images/default/map/tree_customMap.png");
        else if (node.uid == QLatin1String("001"))
            node.iconPath = QStringLiteral(":images/default/map/tree_GIS_root.png");
        else
            node.iconPath = QStringLiteral(":images/default/map/tree_GIS.png");
        node.name = tr8(map.get_local_map_name());
        node.type = 1000;
        node.id = map.get_id();
        nodes.append(node);
    }
    return nodes;
}

QVector<Node> ZrpClient::getDeviceTypeList() const
{
    return nodesOf(m_pTypes->device_types, [](const ParlexDeviceType &type, Node &node) {
        node.name = tr8(type.get_device_type_name());
        node.record = &type;
    });
}

QVector<Node> ZrpClient::getDeviceProviderList() const
{
    QVector<Node> nodes;
    std::set<int> seen;
    for (const ParlexDeviceProvider &provider : m_pTypes->device_providers) {
        if (!seen.insert(provider.get_access_protocol()).second)
            continue;
        Node node;
        node.name = tr8(provider.get_protocol_name());
        node.record = &provider;
        nodes.append(node);
    }
    return nodes;
}

QVector<Node> ZrpClient::getPersonTypeList() const
{
    return nodesOf(m_pTypes->person_types, [](const ParlexPersonType &type, Node &node) {
        node.id = type.get_id();
        node.name = tr8(type.get_type_name());
    });
}

QVector<Node> ZrpClient::getOverTempReasonList() const
{
    return nodesOf(m_pTypes->over_temperature_reasons,
                   [](const ParlexOverTemperatureReason &reason, Node &node) {
                       node.id = reason.get_id();
                       node.name = tr8(reason.get_reason_type_name());
                   });
}

QVector<Node> ZrpClient::getLogTypeList() const
{
    return nodesOf(m_pTypes->log_types, [](const ParlexLogType &type, Node &node) {
        node.name = tr8(type.get_type_name());
        node.record = &type;
    });
}

QVector<Node> ZrpClient::getLogTypeOptionList() const
{
    return nodesOf(m_pTypes->log_type_options, [](const ParlexLogTypeOption &option, Node &node) {
        node.name = tr8(option.get_option_name());
        node.record = &option;
    });
}

QVector<Node> ZrpClient::getAlarmStateNodes() const
{
    QVector<Node> nodes;
    for (int state = 0; state < 3; ++state) {
        Node node;
        node.id = state;
        node.name = AppTranslationHelper::getAlarmStateText(state);
        nodes.append(node);
    }
    return nodes;
}

bool ZrpClient::isPlayableTreeItem(const QString &uid, int type, int count)
{
    if (uid.split(QLatin1Char('#')).size() == 3)
        return true;
    if (isIPCDeviceType(type) && count <= 1)
        return true;
    return type == 1000 || type == 1001 || type == 1002;
}

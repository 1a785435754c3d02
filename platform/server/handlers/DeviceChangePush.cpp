#include "platform/server/handlers/DeviceChangePush.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

using namespace store_kinds;

namespace {

const QString kNotifyClass = QStringLiteral("ParlexDeviceChangedNotifyMessage");

} // namespace

QJsonObject DeviceChangePush::body(PlatformServer &server, int kind, int deviceId)
{
    ServerStore &store = server.store();
    QJsonObject stored;
    if (deviceId <= 0 || !store.get(kDevice, deviceId, stored))
        return QJsonObject();
    ParlexDevice device;
    if (!device.parse(stored))
        return QJsonObject();
    // Device passwords never leave the platform in a notification.
    device.set_device_authpassword(std::string());
    std::vector<ParlexChannel> channels;
    for (const QJsonObject &c : store.all(kChannel)) {
        if (c.value(QStringLiteral("device_id")).toInt() != deviceId)
            continue;
        ParlexChannel channel;
        if (channel.parse(c))
            channels.push_back(channel);
    }
    ParlexDeviceChangedNotifyMessage message;
    message.operator_type = kind;
    message.device_channel_privilege.AddDevice(device);
    message.device_channel_privilege.SetChannel(deviceId, channels);
    return message.toJson();
}

QList<QPointer<ServerSession>> DeviceChangePush::viewers(PlatformServer &server, int deviceId)
{
    QList<QPointer<ServerSession>> out;
    for (ServerSession *s : server.sessions()) {
        if (!s->isLoggedIn() || !s->endpoint()->isCentral())
            continue;
        if (CallerScope(server, *s).coversDeviceId(deviceId))
            out.append(s);
    }
    return out;
}

DeviceChangePush::DeviceChangePush(PlatformServer &server, int kind,
                                   const std::vector<int> &deviceIds)
{
    for (const int id : deviceIds) {
        Pending pending;
        pending.body = body(server, kind, id);
        if (pending.body.isEmpty())
            continue;
        pending.sessions = viewers(server, id);
        m_pending.append(pending);
    }
}

int DeviceChangePush::send()
{
    int n = 0;
    for (const Pending &pending : qAsConst(m_pending))
        for (const QPointer<ServerSession> &s : pending.sessions)
            if (s && s->isLoggedIn()) {
                s->pushNotify(kNotifyClass, pending.body);
                ++n;
            }
    m_pending.clear();
    return n;
}

int DeviceChangePush::notify(PlatformServer &server, int kind, const std::vector<int> &deviceIds)
{
    DeviceChangePush push(server, kind, deviceIds);
    return push.send();
}

int DeviceChangePush::notify(PlatformServer &server, int kind, int deviceId)
{
    return notify(server, kind, std::vector<int> {deviceId});
}

int DeviceChangePush::notifyAdded(PlatformServer &server, const ParlexDeviceChannelPrivilege &added)
{
    std::vector<int> ids;
    for (const ParlexDevice &device : added.GetDevice())
        ids.push_back(device.get_id());
    return notify(server, PARLEX_OPERATOR_ADD, ids);
}

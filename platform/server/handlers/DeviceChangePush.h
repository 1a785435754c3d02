#pragma once
// The device-changed notification: when a device is added, removed or modified, the users who
// see it get the device with its channels and the kind of change (0 added, 1 removed,
// 3 modified), so their device trees follow without logging in again.

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QVector>

#include <vector>

class ParlexDeviceChannelPrivilege;
class PlatformServer;
class ServerSession;

class DeviceChangePush
{
public:
    /// Takes, before a removal, each device's notification and the sessions that see it now
    /// (afterwards the store no longer knows what they saw).
    DeviceChangePush(PlatformServer &server, int kind, const std::vector<int> &deviceIds);
    /// Sends what the constructor took; returns the number of notifications sent.
    int send();

    /// After an add or a modification: pushes the change of each device to the sessions whose
    /// role covers it now. Returns the number of notifications sent.
    static int notify(PlatformServer &server, int kind, const std::vector<int> &deviceIds);
    static int notify(PlatformServer &server, int kind, int deviceId);
    /// After an add: the devices an add request's reply lists.
    static int notifyAdded(PlatformServer &server, const ParlexDeviceChannelPrivilege &added);

    /// The notification's body for a stored device, its password left out; empty when the
    /// store holds no such device.
    static QJsonObject body(PlatformServer &server, int kind, int deviceId);

private:
    struct Pending
    {
        QJsonObject body;
        QList<QPointer<ServerSession>> sessions;
    };
    static QList<QPointer<ServerSession>> viewers(PlatformServer &server, int deviceId);

    QVector<Pending> m_pending;
};

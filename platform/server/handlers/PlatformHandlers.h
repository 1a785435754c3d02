#pragma once
// The special request handlers of the central server (login data, users, devices and
// channels, servers) and the generic handler behind them.

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

class PlatformServer;

class PlatformHandlers
{
public:
    static void install(PlatformServer &server);
    /// Ids of the face-analysis server records, in id order.
    static QList<int> analysisServerIds(PlatformServer &server);
    /// Writes the address and port the analysis server listens on into its record.
    static void setServerAddress(PlatformServer &server, int serverId, const QString &address,
                                 int port);
    static QJsonObject discoveredDevice(const QString &ip, int index);
    /// The type a demo device at the address reports ("address=type,..." table), -1 when the
    /// address is not listed.
    static int reportedDeviceType(const QString &table, const QString &address);
    /// Number of channels a new device of that type gets.
    static int channelCountOfType(int deviceType, int inputNumber);
    static bool isSingleCameraType(int deviceType);
    /// The channels of the online devices of one device type, in store order.
    static QList<QJsonObject> onlineChannelsOfType(PlatformServer &server, int deviceType);
    /// The same for the online devices of any of the types.
    static QList<QJsonObject> onlineChannelsOfTypes(PlatformServer &server,
                                                    const QSet<int> &deviceTypes);
    /// True when the channel exists and the user's role may see it.
    static bool channelVisibleTo(PlatformServer &server, int userId, const QString &channelUid);
};

#pragma once
// The simulated devices of the LAN discovery. Each address of the searched range answers as
// one device; its connection result depends on the login the search was started with:
//   -6007 the address belongs to a device the platform already has,
//   -6004 the device does not answer (every address whose last number ends in 13 modulo 16),
//   -6005 the user name differs from `Discovery/DeviceUser` (when that is set),
//   -6006 the password differs from `Discovery/DevicePassword` (when that is set) or is empty,
//   0     otherwise.
// Every fourth device offers an encrypted port (443) on access protocol 0.

#include <QJsonObject>
#include <QString>

class PlatformServer;

class DiscoveryHandlers
{
public:
    static QJsonObject discoveredDevice(PlatformServer &server, const QString &ip, int index,
                                        const QString &user, const QString &password);
    static int connectResult(PlatformServer &server, const QString &ip, const QString &user,
                             const QString &password);
    // The platform's login to the device at an address (the rules above without -6007): what
    // an added device's state comes from.
    static int loginResult(PlatformServer &server, const QString &ip, const QString &user,
                           const QString &password);
    // The device state of a login result: online, user authentication failed, or offline.
    static int stateOfLogin(int result);

    static constexpr int kStateOffline = 0;
    static constexpr int kStateOnline = 1;
    static constexpr int kStateAuthFailed = 4;

    static constexpr int kConnectFailed = -6004;
    static constexpr int kUserNameError = -6005;
    static constexpr int kWrongPassword = -6006;
    static constexpr int kAlreadyAdded = -6007;
    static constexpr int kSslPort = 443;
};

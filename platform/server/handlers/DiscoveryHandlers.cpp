/*
 * Simulates what the devices of a LAN search answer, from the address, the login and the settings,
 * without contacting any device. discoveredDevice builds one entry and takes its result code from
 * connectResult, which first looks for the address in the store and then hands over to
 * loginResult. stateOfLogin turns a login code into a device state. Nothing is kept between calls,
 * so the same input gives the same answer while store and settings stay the same.
 */
#include "platform/server/handlers/DiscoveryHandlers.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/server/store/StoreKinds.h"

#include <QHostAddress>

int DiscoveryHandlers::connectResult(PlatformServer &server, const QString &ip, const QString &user,
                                     const QString &password)
{
    // A stored address wins over the other checks, so a known device reports kAlreadyAdded even
    // with a wrong login.
    for (const QJsonObject &d : server.store().all(store_kinds::kDevice))
        if (d.value(QStringLiteral("device_ip")).toString() == ip)
            return kAlreadyAdded;
    return loginResult(server, ip, user, password);
}

int DiscoveryHandlers::stateOfLogin(int result)
{
    switch (result) {
    case 0:
        return kStateOnline;
    case kUserNameError:
    case kWrongPassword:
        return kStateAuthFailed;
    // kConnectFailed ends here, as does any code without a case of its own.
    default:
        return kStateOffline;
    }
}

int DiscoveryHandlers::loginResult(PlatformServer &server, const QString &ip, const QString &user,
                                   const QString &password)
{
    bool ok = false;
    const quint32 address = QHostAddress(ip).toIPv4Address(&ok);
    if (!ok || (address & 0xff) % 16 == 13)
        return kConnectFailed;
    const QSettings &s = server.settings();
    const QString wantedUser = s.value(QStringLiteral("Discovery/DeviceUser")).toString();
    const QString wantedPassword = s.value(QStringLiteral("Discovery/DevicePassword")).toString();
    // An empty user name is refused even when none is configured; the name is checked before the
    // password, so with both wrong the caller gets kUserNameError.
    if (user.isEmpty() || (!wantedUser.isEmpty() && user != wantedUser))
        return kUserNameError;
    if (password.isEmpty() || (!wantedPassword.isEmpty() && password != wantedPassword))
        return kWrongPassword;
    return 0;
}

QJsonObject DiscoveryHandlers::discoveredDevice(PlatformServer &server, const QString &ip,
                                                int index, const QString &user,
                                                const QString &password)
{
    const int result = connectResult(server, ip, user, password);
    // True for index 1, 5, 9 and so on; the others get port 0 and access protocol 1.
    const bool ssl = index % 4 == 1;
    const QJsonObject values {{QStringLiteral("connectResult"), result},
                              {QStringLiteral("connect_result"), result},
                              {QStringLiteral("sslPort"), ssl ? kSslPort : 0},
                              {QStringLiteral("ssl_port"), ssl ? kSslPort : 0},
                              {QStringLiteral("accessProtocol"), ssl ? 0 : 1},
                              {QStringLiteral("access_protocol"), ssl ? 0 : 1}};
    return GenericHandler::merge(PlatformHandlers::discoveredDevice(ip, index), values);
}

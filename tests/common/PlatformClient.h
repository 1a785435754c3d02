#pragma once
// A link to platformd through the SDK's connection for tests that send requests by class
// name and read the bodies of the answers; logged out when it goes.

#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpFrame.h"
#include "platform/zrp/ZrpSdk.h"

#include <memory>
#include <string>
#include <QJsonObject>
#include <QString>

struct PlatformClient
{
    std::shared_ptr<ZrpConnection> link;
    ZrpConnection::LoginResult result;
    int code = -1;

    PlatformClient(const std::string &host, int port, const QString &user, const QString &password)
    {
        code = ZrpConnection::login(QString::fromStdString(host), port, user.toUtf8(),
                                    password.toUtf8(), link, result);
    }
    ~PlatformClient()
    {
        if (link)
            link->logout();
    }
    /// Starts the SDK under a fresh client id, as a program does once before its first login;
    /// returns the SDK's result code.
    static int initSdk()
    {
        char uid[17] = {0};
        ZRP_GenerateUID(uid, 17);
        return ZRP_SDKInit(uid, nullptr, nullptr);
    }

    PlatformClient(const PlatformClient &) = delete;
    PlatformClient &operator=(const PlatformClient &) = delete;
    bool ok() const { return code == 0 && link; }

    /// The request's result code; `body` receives the response body.
    int call(const QString &className, const QJsonObject &request, QJsonObject *body = nullptr)
    {
        ZrpFrame reply;
        const int rc = link->request(className, request, reply, 10000);
        QJsonObject envelope;
        if (body && reply.json(envelope))
            *body = envelope.value(QStringLiteral("body")).toObject();
        return rc;
    }
};

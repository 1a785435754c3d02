#pragma once
// A link to platformd through the SDK's connection for tests that send requests by class
// name and read the bodies of the answers; logged out when it goes.

#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpFrame.h"
#include "platform/zrp/ZrpSdk.h"

#include <memory>
#include <string>
#include <QJsonArray>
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

    /// On an administrator's link: adds a user with a role (0: a new role with no menus and
    /// no channels); the new user's id, or -1.
    int addUser(const QString &name, const QString &password, int role)
    {
        auto coded = [](const QString &s) {
            return QString::fromStdString(ZrpAuth::encodeText(s.toStdString()));
        };
        QJsonObject body;
        if (role == 0) {
            if (call(QStringLiteral("ParlexAddRoleRequestMessage"),
                     {{QStringLiteral("role"),
                       QJsonObject {{QStringLiteral("role_name"), name + QStringLiteral("-role")},
                                    {QStringLiteral("group_id"), 1}}}},
                     &body) != 0)
                return -1;
            role = body.value(QStringLiteral("id")).toInt();
        }
        const int rc = call(QStringLiteral("ParlexAddUserRequestMessage"),
                            {{QStringLiteral("user"),
                              QJsonObject {{QStringLiteral("user_name"), coded(name)},
                                           {QStringLiteral("user_pwd"), coded(password)},
                                           {QStringLiteral("group_id"), 1}}},
                             {QStringLiteral("role_ids"), QJsonArray {role}}},
                            &body);
        return rc == 0 ? body.value(QStringLiteral("id")).toInt() : -1;
    }
};

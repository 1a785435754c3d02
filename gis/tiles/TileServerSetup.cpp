#include "gis/tiles/TileServerSetup.h"

#include "app/settings/AppConfigHelper.h"
#include "serverlink/ZrpClient.h"

#include "platform/zrp/ZrpSdk.h"

#include <QDebug>
#include <QUrl>

QString TileServerSetup::baseUrlFor(const QString &configured, const QString &loginHost,
                                    int tilesPort)
{
    QString base = configured.trimmed();
    if (base.isEmpty()) {
        if (loginHost.isEmpty() || tilesPort <= 0 || tilesPort > 65535)
            return QString();
        const QString host = loginHost.contains(QLatin1Char(':')) && !loginHost.startsWith('[')
                ? QLatin1Char('[') + loginHost + QLatin1Char(']')
                : loginHost;
        base = QStringLiteral("https://%1:%2").arg(host).arg(tilesPort);
    }
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

TileServerSettings TileServerSetup::configureFromLogin()
{
    QString host;
    int port = 0;
    QString user;
    QString password;
    ZrpClient::instance()->getLoginInfo(host, port, user, password);
    int tilesPort = 0;
    if (ZRP_GetServicePort(ZrpClient::instance()->getLoginHandle(), "tiles", &tilesPort) != ZRP_OK)
        tilesPort = 0;
    TileServerSettings settings;
    settings.baseUrl = baseUrlFor(AppConfigHelper::instance()->getMapConfig().TileServer,
                                  host.trimmed(), tilesPort);
    const QString tileHost = QUrl(settings.baseUrl).host();
    std::string fingerprint;
    if (!tileHost.isEmpty() &&
        ZRP_GetServerFingerprint(tileHost.toStdString(), &fingerprint) == ZRP_OK)
        settings.pinnedFingerprint = QByteArray::fromStdString(fingerprint);
    TileServerSettings::setCurrent(settings);
    qDebug() << "TileServerSetup: tiles from" << settings.baseUrl
             << (settings.pinnedFingerprint.isEmpty() ? "(system certificates)"
                                                      : "(the platform's certificate)");
    return settings;
}

#pragma once
// platformd with the client logged in, the data and recording folders in temporary
// folders, and the first channel of an online device to download from.
#include "app/core/AppConfigHooks.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QStandardPaths>
#include <QTemporaryDir>

struct DownloadTestSite
{
    PlatformdFixture platformd;
    QTemporaryDir data;
    QTemporaryDir records;

    bool start(QString *error)
    {
        QStandardPaths::setTestModeEnabled(true);
        const QString dataPath = data.path();
        const QString recordPath = records.path();
        AppConfigHooks::setAppDataPathProvider([dataPath] { return dataPath; });
        AppConfigHooks::setVideoSavePathProvider([recordPath] { return recordPath; });
        ZrpClient::setRestartHandler([] {});
        if (!platformd.start()) {
            *error = platformd.errorString();
            return false;
        }
        if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), platformd.centralPort(),
                                          QString::fromStdString(platformd.adminUser()),
                                          QString::fromStdString(platformd.adminPassword()))) {
            *error = QStringLiteral("login failed");
            return false;
        }
        return true;
    }

    // Uid of the first cached channel whose device is online; empty when there is none.
    static QString onlineChannelUid(int skip = 0)
    {
        ZrpClient *client = ZrpClient::instance();
        for (const ParlexChannel &c : client->getChannelMap()) {
            const ParlexDevice *d = client->getDevicesById(c.get_device_id());
            if (d && d->get_device_state() != 0 && skip-- <= 0)
                return QString::fromStdString(c.get_channel_uid());
        }
        return QString();
    }
};

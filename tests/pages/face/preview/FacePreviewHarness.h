#pragma once

// What the face preview's benchmark and picture tool share: a client logged in to a started
// platformd and the first channels of the seeded face cameras.

#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QVector>

// Starts platformd with the options and logs the client in as the administrator; false (with
// the reason) when either fails.
inline bool startFacePreviewPlatform(PlatformdFixture &pd, const PlatformdFixture::Options &options,
                                     QString &error)
{
    if (!pd.start(options)) {
        error = QStringLiteral("platformd: ") + pd.errorString();
        return false;
    }
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        error = QStringLiteral("login failed");
        return false;
    }
    return true;
}

// The first `count` channels of cameras of the device types: ids and uids.
inline void cameraChannelsOfTypes(const QVector<int> &types, int count, QVector<int> &ids,
                                  QStringList &uids)
{
    ZrpClient *client = ZrpClient::instance();
    for (const ParlexDevice &d : client->getDevices()) {
        if (!types.contains(d.get_device_type_id()))
            continue;
        std::vector<ParlexChannel> list;
        client->getChannelsOfDevice(d.get_id(), list);
        for (const ParlexChannel &c : list)
            if (ids.size() < count) {
                ids << c.get_id();
                uids << QString::fromStdString(c.get_channel_uid());
            }
    }
}

// The first `count` channels of face cameras (types 2 and 15): ids and uids.
inline void faceCameraChannels(int count, QVector<int> &ids, QStringList &uids)
{
    cameraChannelsOfTypes({15, 2}, count, ids, uids);
}

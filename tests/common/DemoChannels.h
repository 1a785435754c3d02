#pragma once
// Channels of platformd's demo seed as the logged-in client sees them.

#include "serverlink/ZrpClient.h"

#include <QLatin1Char>
#include <QString>

namespace test_channels {

/// The uid of a seeded channel ("KT<device>_001") outside the logged-in user's channels, or
/// empty when the user sees them all.
inline QString channelOutsideView(ZrpClient *client)
{
    for (int device = 54; device >= 1; --device) {
        const QString uid = QStringLiteral("KT%1_001").arg(device, 10, 10, QLatin1Char('0'));
        if (!client->getChannelByUid(uid.toStdString()))
            return uid;
    }
    return QString();
}

} // namespace test_channels

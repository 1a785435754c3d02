#pragma once
// What the configuration tests read off the screen, and the tree items of the devices
// platformd seeds.

#include "app/i18n/AppLanguageTr.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/Node.h"

#include <QString>
#include <QVector>

namespace dev_config_test {

inline QString tr_(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// The text of the toast on screen; empty when none is shown.
inline QString toastText()
{
    KtMessageBoxFlowDownWidget *toast = KtMessageBoxFlowDownWidget::current();
    return toast && toast->isVisible() ? toast->text() : QString();
}

// The tree item of a device from the client cache (channel 0) or of one of its channels
// ("<uid>_<nnn>"), as the tree builds it.
inline Node itemOf(int deviceId, int channelNumber = 0)
{
    ZrpClient *client = ZrpClient::instance();
    const ParlexDevice *device = client->getDevicesById(deviceId);
    if (!device)
        return Node();
    QVector<Node> nodes;
    client->initDeviceTree({*device}, client->getChannelList(), 1, nodes);
    for (const Node &n : nodes) {
        const int hashes = n.uid.count(QLatin1Char('#'));
        if (channelNumber == 0 && hashes == 1)
            return n;
        if (channelNumber > 0 && hashes == 2) {
            const ParlexChannel *c = client->getChannelById(n.id);
            if (c &&
                QString::fromStdString(c->get_channel_uid())
                        .endsWith(
                                QStringLiteral("_%1").arg(channelNumber, 3, 10, QLatin1Char('0'))))
                return n;
        }
    }
    return Node();
}

} // namespace dev_config_test

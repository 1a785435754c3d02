#include "pages/face/preview/IntelligentPreviewFilter.h"

#include "serverlink/ZrpClient.h"

bool IntelligentPreviewFilter::accepts(const ParlexSnapTargetSource &source,
                                       const IntelligentSnapConfigParam &config, bool stopRefresh)
{
    const int device = source.get_device_type();
    if (!ZrpClient::isDeviceType18(device) && !ZrpClient::isDeviceType16(device))
        return false;
    switch (source.get_snapshot_type()) {
    case 0:
        if (stopRefresh || !config.ShowPerson)
            return false;
        break;
    case 2:
        if (!config.ShowPerson)
            return false;
        break;
    case 3:
    case 4:
        if (!config.ShowCar)
            return false;
        break;
    default:
        return false;
    }
    if (!config.AllCheck &&
        !config.channelUids.contains(QString::fromStdString(source.get_channel_uid())))
        return false;
    return source.get_snapshot_type() != 0 || source.get_field_11() == 1;
}

QVector<SnapComparesMessage> IntelligentPreviewFilter::buildPairs(
        const ParlexCompareNotifyMessage &notify, const IntelligentSnapConfigParam &config,
        bool stopRefresh)
{
    if (!accepts(notify.snapshot_side.get_source(), config, stopRefresh))
        return {};
    return SnapComparesMessage::fromNotifyCandidates(notify, true);
}

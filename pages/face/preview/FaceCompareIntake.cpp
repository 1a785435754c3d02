#include "pages/face/preview/FaceCompareIntake.h"

#include "serverlink/ZrpClient.h"

#include <QDebug>

FaceCompareIntake::FaceCompareIntake(QObject *parent)
    : CompareDownloadIntake(parent)
{
}

QVector<SnapComparesMessage> FaceCompareIntake::buildPairs(const ParlexCompareNotifyMessage &notify,
                                                           bool showStranger)
{
    const ParlexSnapTargetSource &source = notify.snapshot_side.get_source();
    // Face comparisons only: a plate camera's recognitions come in the same notification.
    if (!ZrpClient::isNoConfigDeviceType(source.get_device_type()) ||
        source.get_notification_kind() != 0 || source.get_snapshot_type() != 0)
        return {};
    qInfo() << "URL:" << QString::fromStdString(source.get_snap_detail_image_url());
    return SnapComparesMessage::fromNotifyCandidates(notify, showStranger);
}

bool FaceCompareIntake::isFaceComparison(const SnapComparesMessage &result)
{
    return result.source.get_snapshot_type() == 0;
}

bool FaceCompareIntake::isRegisteredMatch(const SnapComparesMessage &result)
{
    return !result.isStranger() && !result.person.get_person_picture_url().empty();
}

bool FaceCompareIntake::fetchesPerson(const SnapComparesMessage &result) const
{
    return isFaceComparison(result);
}

bool FaceCompareIntake::processCompareResult(SnapComparesMessage result)
{
    return queueDownloads(std::move(result));
}

#include "moc_FaceCompareIntake.cpp"

#include "pages/thermal/intake/ThermalCompareIntake.h"

#include "app/style/BaseHelper.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>
#include <QPixmap>

ThermalCompareIntake::ThermalCompareIntake(QObject *parent)
    : CompareDownloadIntake(parent)
{
}

QString ThermalCompareIntake::unloadedFacePicture()
{
    return QStringLiteral(":/images/default/ai/image_unload_face.png");
}

bool ThermalCompareIntake::accepts(const ParlexCompareNotifyMessage &notify)
{
    const ParlexSnapTargetSource &source = notify.snapshot_side.get_source();
    return ZrpClient::isTemperatureDeviceType(source.get_device_type()) &&
            source.get_notification_kind() == 0;
}

QVector<SnapComparesMessage> ThermalCompareIntake::splitNotify(
        const ParlexCompareNotifyMessage &notify, bool showStranger)
{
    if (!accepts(notify))
        return {};
    const ParlexSnapTargetSource &source = notify.snapshot_side.get_source();
    qInfo() << "URL:" << QString::fromStdString(source.get_snap_detail_image_url());
    return SnapComparesMessage::fromNotifyCandidates(notify, showStranger);
}

bool ThermalCompareIntake::isInOrganization(const std::string &channelUid, int orgaId)
{
    std::string deviceUid;
    int channelNo = 0;
    if (!ZrpClient::splitChannelUid(channelUid, deviceUid, channelNo))
        return false;
    ZrpClient *client = ZrpClient::instance();
    ParlexDevice *device = client->getDevicesByUid(deviceUid);
    if (!device)
        return false;
    ParlexGroup *deviceOrga = client->getOrgaById(device->get_group_id());
    ParlexGroup *chosen = client->getOrgaById(orgaId);
    if (!deviceOrga || !chosen)
        return false;
    return QString::fromStdString(deviceOrga->get_group_code())
            .contains(QString::fromStdString(chosen->get_group_code()));
}

bool ThermalCompareIntake::compareNotifyReceived(SnapComparesMessage result, QObject *receiver)
{
    return queueDownloads(std::move(result), receiver);
}

bool ThermalCompareIntake::checkPictures(SnapComparesMessage &result) const
{
    // A picture that will not load is shown as the unloaded-face picture: the result (and
    // its over-temperature alarm) still reaches the lists.
    QPixmap pixmap;
    const QString s = QString::fromStdString(result.source.get_snap_detail_image_url());
    const QString p = QString::fromStdString(result.person.get_person_picture_url());
    if (!BaseHelper::tryLoadPixmap(pixmap, s)) {
        qDebug() << "ThermalCompareIntake::checkPictures  BaseHelper::tryLoadPixmap failed" << s;
        result.source.set_snap_detail_image_url(unloadedFacePicture().toStdString());
    }
    if (!BaseHelper::tryLoadPixmap(pixmap, p)) {
        qDebug() << "ThermalCompareIntake::checkPictures  BaseHelper::tryLoadPixmap failed" << p;
        result.person.set_person_picture_url(unloadedFacePicture().toStdString());
    }
    return true;
}

#include "moc_ThermalCompareIntake.cpp"

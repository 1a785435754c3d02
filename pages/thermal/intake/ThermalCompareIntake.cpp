#include "pages/thermal/intake/ThermalCompareIntake.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/style/BaseHelper.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransThread.h"

#include <QDebug>
#include <QPixmap>

ThermalCompareIntake::ThermalCompareIntake(QObject *parent)
    : QObject(parent)
{
    m_fnHandle = [](const QString &uid) {
        return ZRPClientAIManager::instance()->getIAUServerHandle(uid);
    };
    m_fnQueue = [](long handle, const QList<QPair<QString, QString>> &files, QObject *receiver,
                   void *userData) {
        return FileTransThread::instance()->addDownloadTask(handle, files, receiver, userData);
    };
}

ThermalCompareIntake::~ThermalCompareIntake()
{
    // Tasks still queued post to a receiver that is gone; their copies end here.
    for (SnapComparesMessage *copy : qAsConst(m_setPending))
        deleteSnapComparesMessage(copy);
    m_setPending.clear();
}

QString ThermalCompareIntake::noPersonPicture()
{
    return QStringLiteral(":/images/default/ai/image_nodate.png");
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

SnapComparesMessage *ThermalCompareIntake::track(const SnapComparesMessage &result)
{
    SnapComparesMessage *copy = newSnapComparesMessage(result);
    m_setPending.insert(copy);
    return copy;
}

void ThermalCompareIntake::release(SnapComparesMessage *copy)
{
    const auto person = m_mapPersonPathOf.constFind(copy);
    if (person != m_mapPersonPathOf.constEnd()) {
        if (--m_mapPersonInFlight[person.value()] <= 0)
            m_mapPersonInFlight.remove(person.value());
        m_mapPersonPathOf.erase(person);
    }
    m_setPending.remove(copy);
    deleteSnapComparesMessage(copy);
}

bool ThermalCompareIntake::compareNotifyReceived(SnapComparesMessage r, QObject *receiver)
{
    ParlexSnapTargetSource &source = r.source;
    const QString server = QString::fromStdString(source.get_analysis_server_uid());
    const QString snapUrl = QString::fromStdString(source.get_snap_detail_image_url());
    // Each snapshot gets a file of its own; a name the cache refuses is not fetched.
    const QString s = PictureCachePath::freshForServer(server, snapUrl);
    if (s.isEmpty()) {
        m_strDropReason = QStringLiteral("snapshot name");
        return false;
    }
    QList<QPair<QString, QString>> files {{s, snapUrl}};
    source.set_snap_detail_image_url(s.toStdString());

    const QString personUrl = QString::fromStdString(r.person.get_person_picture_url());
    const QString personLocal = PictureCachePath::forServer(server, personUrl);
    QString p;
    bool fetchesPerson = false;
    if (!personLocal.isEmpty() && !r.isStranger()) {
        p = personLocal;
        // Two downloads never write one file at once: a picture still on its way is fetched
        // again into a file of its own.
        if (m_mapPersonInFlight.value(p) > 0)
            p = PictureCachePath::freshForServer(server, personUrl);
        files.append(qMakePair(p, personUrl));
        fetchesPerson = true;
    } else {
        qDebug() << "no register scores " << r.person.get_score();
        p = noPersonPicture();
        files.append(qMakePair(p, p));
        r.person.set_score(0);
    }
    r.person.set_person_picture_url(p.toStdString());
    qDebug() << "EpidemicPreview::slotCompareNotifyReceived "
             << "sourceurl " << s << "personurl " << p << "scores " << r.person.get_score();

    const long handle = m_fnHandle ? m_fnHandle(server) : -1;
    if (handle <= 0) {
        m_strDropReason = QStringLiteral("analysis server");
        emit analysisServerUnreachable(server);
        return false;
    }
    SnapComparesMessage *copy = track(r);
    if (fetchesPerson) {
        ++m_mapPersonInFlight[p];
        m_mapPersonPathOf.insert(copy, p);
    }
    qDebug() << "EpidemicPreview::compareNotifyReceived  snapDetailImageURL" << s;
    qDebug() << "EpidemicPreview::compareNotifyReceived  archiveImage.url" << p;
    const int id = m_fnQueue ? m_fnQueue(handle, files, receiver ? receiver : this, copy) : -1;
    if (id < 0) {
        m_strDropReason = QStringLiteral("queue");
        release(copy);
        return false;
    }
    return true;
}

bool ThermalCompareIntake::processTransEvent(FileTransStateEvent *e)
{
    if (!e || e->m_nTransType != 0 || !e->m_pUserData)
        return false;
    auto *c = static_cast<SnapComparesMessage *>(e->m_pUserData);
    // Only copies handed out here are touched; anything else is not ours.
    if (!m_setPending.contains(c))
        return false;
    qDebug() << "EpidemicPreview::processTransEvent  SnapComparesMessage* userData is"
             << static_cast<void *>(c);
    if (e->m_nProgress == -1) {
        if (e->m_nTaskId == m_nTaskID) {
            qDebug() << "EpidemicPreview::processTransEvent status: -1 m_nTaskID == taskId";
            return true;
        }
        m_nTaskID = e->m_nTaskId;
        release(c);
        return true;
    }
    if (!e->m_bSuccess)
        return true;
    if (e->m_nTaskId == m_nTaskID) {
        qDebug() << "EpidemicPreview::processTransEvent status: success m_nTaskID == taskId";
        return true;
    }
    m_nTaskID = e->m_nTaskId;
    const QString s = QString::fromStdString(c->source.get_snap_detail_image_url());
    const QString p = QString::fromStdString(c->person.get_person_picture_url());
    qDebug() << "EpidemicPreview::processTransEvent  person name"
             << QString::fromStdString(c->person.get_archive().get_name());
    qDebug() << "EpidemicPreview::processTransEvent  snapDetailImageURL" << s;
    qDebug() << "EpidemicPreview::processTransEvent  archiveImage.url" << p;
    // A picture that will not load is shown as the unloaded-face picture: the result (and
    // its over-temperature alarm) still reaches the lists.
    QPixmap pixmap;
    SnapComparesMessage result = *c;
    release(c);
    if (!BaseHelper::tryLoadPixmap(pixmap, s)) {
        qDebug() << "EpidemicPreview::processTransEvent  BaseHelper::tryLoadPixmap failed" << s;
        result.source.set_snap_detail_image_url(unloadedFacePicture().toStdString());
    }
    if (!BaseHelper::tryLoadPixmap(pixmap, p)) {
        qDebug() << "EpidemicPreview::processTransEvent  BaseHelper::tryLoadPixmap failed" << p;
        result.person.set_person_picture_url(unloadedFacePicture().toStdString());
    }
    if (!m_bClosed)
        emit resultReady(result);
    return true;
}

bool ThermalCompareIntake::event(QEvent *event)
{
    if (int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event))
            processTransEvent(trans);
        else
            qDebug() << "EpidemicPreview::event download not finished!";
        event->accept();
        return true;
    }
    return QObject::event(event);
}

#include "moc_ThermalCompareIntake.cpp"

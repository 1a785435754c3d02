#include "pages/face/preview/FaceCompareIntake.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransThread.h"

#include <QDebug>
#include <QImageReader>

#include <atomic>

namespace {
std::atomic<int> g_faceIntakeCopies {0};
}

FaceCompareIntake::FaceCompareIntake(QObject *parent)
    : QObject(parent)
{
    m_fnHandle = [](const QString &uid) {
        return ZRPClientAIManager::instance()->getIAUServerHandle(uid);
    };
    m_fnQueue = [](long handle, const FileList &files, QObject *receiver, void *userData) {
        return FileTransThread::instance()->addDownloadTask(handle, files, receiver, userData);
    };
    m_fnCancel = [](const QList<int> &ids) { FileTransThread::instance()->cancelTasks(ids); };
}

FaceCompareIntake::~FaceCompareIntake()
{
    close();
}

QString FaceCompareIntake::noPersonPicture()
{
    return QStringLiteral(":/images/default/ai/image_nodate.png");
}

bool FaceCompareIntake::readsAsPicture(const QString &path)
{
    QImageReader reader(path);
    return reader.canRead() && reader.size().isValid() && !reader.size().isEmpty();
}

int FaceCompareIntake::liveCopies()
{
    return g_faceIntakeCopies.load();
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

bool FaceCompareIntake::processCompareResult(SnapComparesMessage r)
{
    if (m_bClosed)
        return false;
    ParlexSnapTargetSource &source = r.source;
    const QString server = QString::fromStdString(source.get_analysis_server_uid());
    const QString snapUrl = QString::fromStdString(source.get_snap_detail_image_url());
    // Each snapshot gets a file of its own; a name the cache refuses is not fetched.
    const QString s = PictureCachePath::freshForServer(server, snapUrl);
    if (s.isEmpty())
        return false;
    FileList files {{s, snapUrl}};
    source.set_snap_detail_image_url(s.toStdString());

    // Person and vehicle snapshots carry no person: only their picture is fetched.
    if (isFaceComparison(r)) {
        const QString personUrl = QString::fromStdString(r.person.get_person_picture_url());
        const QString personLocal = PictureCachePath::forServer(server, personUrl);
        QString p;
        if (isRegisteredMatch(r) && !personLocal.isEmpty()) {
            p = personLocal;
            files.append(qMakePair(p, personUrl));
        } else {
            qDebug() << "no register scores " << r.person.get_score();
            p = noPersonPicture();
            files.append(qMakePair(p, p));
            r.person.set_score(0);
        }
        r.person.set_person_picture_url(p.toStdString());
        qDebug() << "AIPreview::slotCompareNotifyReceived "
                 << "sourceurl " << s << "personurl " << p << "scores " << r.person.get_score();
    }

    const long handle = m_fnHandle ? m_fnHandle(server) : -1;
    if (handle <= 0) {
        emit analysisServerUnreachable(server);
        return false;
    }
    auto *copy = newSnapComparesMessage(r);
    ++g_faceIntakeCopies;
    m_mapPending.insert(copy, -1);
    const int id =
            m_fnQueue ? m_fnQueue(handle, files, m_pReceiver ? m_pReceiver : this, copy) : -1;
    if (id < 0) {
        // Refused by the queue: no event will ever name this copy.
        release(copy);
        return false;
    }
    m_mapPending.insert(copy, id);
    return true;
}

void FaceCompareIntake::release(SnapComparesMessage *copy)
{
    if (m_mapPending.remove(copy) == 0)
        return;
    deleteSnapComparesMessage(copy);
    --g_faceIntakeCopies;
}

bool FaceCompareIntake::processTransEvent(FileTransStateEvent *e)
{
    if (!e || e->m_nTransType != 0 || !e->m_pUserData)
        return false;
    auto *c = static_cast<SnapComparesMessage *>(e->m_pUserData);
    // Only copies handed out here, by the task that carries them, are touched.
    const auto found = m_mapPending.constFind(c);
    if (found == m_mapPending.constEnd() || found.value() != e->m_nTaskId)
        return false;
    if (e->m_nProgress == -1) {
        if (e->m_nTaskId == m_nTaskID) {
            qDebug() << "AIPreview::processTransEvent status: -1 m_nTaskID == taskId";
            return true;
        }
        m_nTaskID = e->m_nTaskId;
        release(c);
        return true;
    }
    if (!e->m_bSuccess)
        return true;
    if (e->m_nTaskId == m_nTaskID) {
        qDebug() << "AIPreview::processTransEvent status: success m_nTaskID == taskId";
        return true;
    }
    m_nTaskID = e->m_nTaskId;
    const QString s = QString::fromStdString(c->source.get_snap_detail_image_url());
    const QString p = QString::fromStdString(c->person.get_person_picture_url());
    qDebug() << "AIPreview::processTransEvent  person name"
             << QString::fromStdString(c->person.get_archive().get_name());
    qDebug() << "AIPreview::processTransEvent  snapDetailImageURL" << s;
    qDebug() << "AIPreview::processTransEvent  archiveImage.url" << p;
    const SnapComparesMessage result = *c;
    release(c);
    // The cards decode the pictures themselves; here it is enough that both read as pictures
    // (a whole decode of each would double the GUI thread's work under a burst).
    if (!readsAsPicture(s) || (isFaceComparison(result) && !readsAsPicture(p))) {
        qDebug() << "AIPreview::processTransEvent  BaseHelper::tryLoadPixmap failed";
        return true;
    }
    if (!m_bClosed)
        emit resultReady(result);
    return true;
}

void FaceCompareIntake::close()
{
    m_bClosed = true;
    QList<int> waiting;
    for (int id : qAsConst(m_mapPending))
        if (id >= 0)
            waiting << id;
    if (!waiting.isEmpty() && m_fnCancel)
        m_fnCancel(waiting);
    const QList<SnapComparesMessage *> copies = m_mapPending.keys();
    for (SnapComparesMessage *copy : copies)
        release(copy);
}

bool FaceCompareIntake::event(QEvent *event)
{
    if (int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event))
            processTransEvent(trans);
        else
            qDebug() << "AIPreview::event download not finished!";
        event->accept();
        return true;
    }
    return QObject::event(event);
}

#include "moc_FaceCompareIntake.cpp"

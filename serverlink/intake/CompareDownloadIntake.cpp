#include "serverlink/intake/CompareDownloadIntake.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransThread.h"

#include <QDebug>
#include <QImageReader>

#include <atomic>

namespace {
std::atomic<int> g_compareIntakeCopies {0};
}

CompareDownloadIntake::CompareDownloadIntake(QObject *parent)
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

CompareDownloadIntake::~CompareDownloadIntake()
{
    close();
}

QString CompareDownloadIntake::noPersonPicture()
{
    return QStringLiteral(":/images/default/ai/image_nodate.png");
}

bool CompareDownloadIntake::readsAsPicture(const QString &path)
{
    QImageReader reader(path);
    return reader.canRead() && reader.size().isValid() && !reader.size().isEmpty();
}

int CompareDownloadIntake::liveCopies()
{
    return g_compareIntakeCopies.load();
}

bool CompareDownloadIntake::fetchesPerson(const SnapComparesMessage &) const
{
    return true;
}

bool CompareDownloadIntake::checkPictures(SnapComparesMessage &result) const
{
    if (!readsAsPicture(QString::fromStdString(result.source.get_snap_detail_image_url())))
        return false;
    return !fetchesPerson(result) ||
            readsAsPicture(QString::fromStdString(result.person.get_person_picture_url()));
}

SnapComparesMessage *CompareDownloadIntake::track(const SnapComparesMessage &result)
{
    auto *copy = newSnapComparesMessage(result);
    ++g_compareIntakeCopies;
    m_mapPending.insert(copy, -1);
    m_mapOrderOf.insert(copy, ++m_nQueued);
    return copy;
}

bool CompareDownloadIntake::queueDownloads(SnapComparesMessage r, QObject *receiver)
{
    if (m_bClosed)
        return false;
    ParlexSnapTargetSource &source = r.source;
    const QString server = QString::fromStdString(source.get_analysis_server_uid());
    const QString snapUrl = QString::fromStdString(source.get_snap_detail_image_url());
    // Each snapshot gets a file of its own; a name the cache refuses is not fetched.
    const QString s = PictureCachePath::freshForServer(server, snapUrl);
    if (s.isEmpty()) {
        m_strDropReason = QStringLiteral("snapshot name");
        return false;
    }
    FileList files {{s, snapUrl}};
    source.set_snap_detail_image_url(s.toStdString());

    // Person and vehicle snapshots carry no person: only their picture is fetched.
    QString personPath;
    if (fetchesPerson(r)) {
        const QString personUrl = QString::fromStdString(r.person.get_person_picture_url());
        const QString personLocal = PictureCachePath::forServer(server, personUrl);
        QString p;
        if (!r.isStranger() && !personUrl.isEmpty() && !personLocal.isEmpty()) {
            p = personLocal;
            // Two downloads never write one file at once: a picture still on its way is
            // fetched again into a file of its own.
            if (m_mapPersonInFlight.value(p) > 0)
                p = PictureCachePath::freshForServer(server, personUrl);
            files.append(qMakePair(p, personUrl));
            personPath = p;
        } else {
            qDebug() << "no register scores " << r.person.get_score();
            p = noPersonPicture();
            files.append(qMakePair(p, p));
            r.person.set_score(0);
        }
        r.person.set_person_picture_url(p.toStdString());
        qDebug() << "CompareDownloadIntake::queueDownloads "
                 << "sourceurl " << s << "personurl " << p << "scores " << r.person.get_score();
    }

    const long handle = m_fnHandle ? m_fnHandle(server) : -1;
    if (handle <= 0) {
        m_strDropReason = QStringLiteral("analysis server");
        emit analysisServerUnreachable(server);
        return false;
    }
    SnapComparesMessage *copy = track(r);
    if (!personPath.isEmpty()) {
        ++m_mapPersonInFlight[personPath];
        m_mapPersonPathOf.insert(copy, personPath);
    }
    QObject *to = receiver ? receiver : (m_pReceiver ? m_pReceiver : this);
    const int id = m_fnQueue ? m_fnQueue(handle, files, to, copy) : -1;
    if (id < 0) {
        // Refused by the queue: no event will ever name this copy.
        m_strDropReason = QStringLiteral("queue");
        release(copy);
        handOnInOrder();
        return false;
    }
    m_mapPending.insert(copy, id);
    return true;
}

void CompareDownloadIntake::release(SnapComparesMessage *copy)
{
    if (m_mapPending.remove(copy) == 0)
        return;
    m_mapOrderOf.remove(copy);
    const auto person = m_mapPersonPathOf.constFind(copy);
    if (person != m_mapPersonPathOf.constEnd()) {
        if (--m_mapPersonInFlight[person.value()] <= 0)
            m_mapPersonInFlight.remove(person.value());
        m_mapPersonPathOf.erase(person);
    }
    deleteSnapComparesMessage(copy);
    --g_compareIntakeCopies;
}

bool CompareDownloadIntake::processTransEvent(FileTransStateEvent *e)
{
    if (!e || e->m_nTransType != 0 || !e->m_pUserData)
        return false;
    auto *c = static_cast<SnapComparesMessage *>(e->m_pUserData);
    // Only copies handed out here, by the task that carries them, are touched.
    const auto found = m_mapPending.constFind(c);
    if (found == m_mapPending.constEnd() || (found.value() >= 0 && found.value() != e->m_nTaskId))
        return false;
    if (e->m_nProgress == -1) {
        if (e->m_nTaskId == m_nTaskID) {
            qDebug() << "CompareDownloadIntake::processTransEvent status: -1 m_nTaskID == taskId";
            return true;
        }
        m_nTaskID = e->m_nTaskId;
        release(c);
        handOnInOrder();
        return true;
    }
    if (!e->m_bSuccess)
        return true;
    if (e->m_nTaskId == m_nTaskID) {
        qDebug() << "CompareDownloadIntake::processTransEvent status: success m_nTaskID == taskId";
        return true;
    }
    m_nTaskID = e->m_nTaskId;
    SnapComparesMessage result = *c;
    const quint64 order = m_mapOrderOf.value(c);
    release(c);
    qDebug() << "CompareDownloadIntake::processTransEvent  person name"
             << QString::fromStdString(result.person.get_archive().get_name());
    qDebug() << "CompareDownloadIntake::processTransEvent  snapDetailImageURL"
             << QString::fromStdString(result.source.get_snap_detail_image_url());
    qDebug() << "CompareDownloadIntake::processTransEvent  archiveImage.url"
             << QString::fromStdString(result.person.get_person_picture_url());
    if (!checkPictures(result))
        qDebug() << "CompareDownloadIntake::processTransEvent  pictures do not load";
    else if (!m_bClosed)
        m_mapHeld.emplace(order, std::move(result));
    handOnInOrder();
    return true;
}

void CompareDownloadIntake::handOnInOrder()
{
    while (!m_mapHeld.empty()) {
        const auto first = m_mapHeld.begin();
        bool earlierRunning = false;
        for (quint64 queued : qAsConst(m_mapOrderOf))
            earlierRunning = earlierRunning || queued < first->first;
        if (earlierRunning && int(m_mapHeld.size()) <= kMaxHeld)
            return;
        // Out of the held ones before it is handed on: a receiver may queue more meanwhile.
        const SnapComparesMessage result = std::move(first->second);
        m_mapHeld.erase(first);
        if (!m_bClosed)
            emit resultReady(result);
    }
}

void CompareDownloadIntake::close()
{
    m_bClosed = true;
    m_mapHeld.clear();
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

bool CompareDownloadIntake::event(QEvent *event)
{
    if (int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event))
            processTransEvent(trans);
        else
            qDebug() << "CompareDownloadIntake::event download not finished!";
        event->accept();
        return true;
    }
    return QObject::event(event);
}

#include "moc_CompareDownloadIntake.cpp"

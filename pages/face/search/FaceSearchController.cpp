#include "pages/face/search/FaceSearchController.h"

#include "app/events/NestedEventLoop.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/search/IAUSearch.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/files/PictureCachePath.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTimer>

const QString FaceSearchController::kUnloadedPicture =
        QStringLiteral(":/images/default/ai/image_unload_face.png");

FaceSearchController::Backend FaceSearchController::defaultBackend()
{
    Backend b;
    b.search = [](ParlexSearchSnapFaceRequestMessage &req,
                  ParlexSearchSnapFaceResponseMessage &resp, long handle) {
        return ZRPClientAIManager::instance()->searchSnapFace(req, resp, handle);
    };
    b.stop = [](long handle) {
        ParlexStopSearchSnapFaceRequestMessage req;
        ParlexStopSearchSnapFaceResponseMessage resp;
        return ZRPClientAIManager::instance()->stopSearchSnapFace(req, resp, handle);
    };
    b.addTask = [](const FileTransTask &task) {
        return FileTransThread::instance()->addTransTask(task);
    };
    b.cancelTasks = [](const QList<int> &ids) { FileTransThread::instance()->cancelTasks(ids); };
    b.handleOfServer = [](const QString &uid) {
        return ZRPClientAIManager::instance()->getIAUServerHandle(uid);
    };
    b.uidOfHandle = [](long handle) {
        return ZRPClientAIManager::instance()->getIAUServerUid(handle);
    };
    b.loginHandle = [] { return ZrpClient::instance()->getLoginHandle(); };
    b.errorText = [] { return ZRPClientAIManager::instance()->getErrorString(); };
    b.copyForUpload = [](const QString &source, QString &local, QString &remote) {
        return ZRPClientAIManager::copyToLocalRegistDir(source, QStringLiteral("tmp"), local,
                                                        remote);
    };
    b.cachePath = [](const QString &uid, const QString &name) {
        return PictureCachePath::forServer(uid, name);
    };
    return b;
}

FaceSearchController::FaceSearchController(QObject *parent)
    : QObject(parent)
    , m_backend(defaultBackend())
    , m_pSearchTimer(new QTimer(this))
{
    connect(m_pSearchTimer, &QTimer::timeout, this, &FaceSearchController::slotSearchOutTime);
    connect(ZrpClient::instance(), &ZrpClient::signalSearchSnapFaceNotifyReceived, this,
            &FaceSearchController::slotSearchSnapFaceNotifyReceived);
}

FaceSearchController::~FaceSearchController()
{
    // No request goes out from here: what is queued is withdrawn, what still reports finds
    // nobody.
    m_bSearching = false;
    cancelDownloads();
}

void FaceSearchController::setTimeouts(int platformMs, int pictureMs, int jobMs)
{
    m_nPlatformTimeoutMs = platformMs;
    m_nPictureTimeoutMs = pictureMs;
    m_nJobTimeoutMs = jobMs;
}

void FaceSearchController::setPageDefaults(int pageNumber, int pageSize)
{
    m_nDefaultPage = qMax(1, pageNumber);
    m_nDefaultPageSize = pageSize;
}

void FaceSearchController::setSearching(bool searching)
{
    if (searching) {
        m_bSearching = true;
        m_pSearchTimer->start(m_bPlatformSearch ? m_nPlatformTimeoutMs : m_nPictureTimeoutMs);
        qDebug() << "PlatformFaceSearchWidget::startAnimation()";
    } else {
        m_bSearching = false;
        m_pSearchTimer->stop();
        qDebug() << "PlatformFaceSearchWidget::stopAnimation()";
    }
    emit searchingChanged(searching);
}

void FaceSearchController::cancelDownloads()
{
    // The ids came from the picture queue: they are withdrawn there.
    if (!m_listTaskId.isEmpty() && m_backend.cancelTasks)
        m_backend.cancelTasks(m_listTaskId);
    m_listTaskId.clear();
}

void FaceSearchController::start(bool platform, const ParlexSearchSnapFaceRequestMessage &req,
                                 const IAUChannelMap &channels, const QString &picturePath)
{
    m_bPlatformSearch = platform;
    m_mapIAUChannels = channels;
    if (!platform)
        m_objSearchReq = req;
    cancelDownloads();
    m_mapDownloadTask.clear();
    m_nTotal = 0;
    m_nDownloadSuccess = 0;
    m_nDownloadFail = 0;
    m_bAcceptResult = true;
    ++m_nSearchSerial;
    setSearching(true);
    if (platform)
        searchSnapFaceFromCMU(req);
    else
        uploadPic(picturePath);
}

void FaceSearchController::searchSnapFaceFromCMU(ParlexSearchSnapFaceRequestMessage req)
{
    if (req.page_number == -99999) {
        req.page_size = m_nDefaultPageSize;
        req.page_number = m_nDefaultPage;
    }
    qDebug() << "PlatformFaceSearchWidget::searchSnapFaceFromCMU() start search";
    ParlexSearchSnapFaceResponseMessage resp;
    QPointer<FaceSearchController> guard(this);
    const int serial = m_nSearchSerial;
    const auto stale = [&] { return !guard || !m_bSearching || serial != m_nSearchSerial; };
    const bool ok = m_backend.search(req, resp, m_backend.loginHandle());
    // The event loop ran meanwhile: the search may have been stopped, given up or replaced.
    if (stale())
        return;
    if (!ok) {
        // Only the failure is reported: the search did not finish.
        m_bAcceptResult = false;
        setSearching(false);
        emit pageInfo(0, 1, req.page_size, 0);
        emit failed();
        emit tip(faceTr("TK_GetFailed") + m_backend.errorText(), 3);
        return;
    }
    const ParlexSearchSnapFaceInfoList records = resp.record_list;
    qDebug() << "PlatformFaceSearchWidget::searchSnapFaceFromCMU() end search,size:"
             << records.size();
    emit resultsExpected();
    if (records.empty()) {
        emit pageInfo(0, 1, req.page_size, 0);
        searchFinished(0);
        return;
    }
    emit pageInfo(resp.page_count, resp.page_number, resp.page_size, resp.total_count);
    m_nTotal = int(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        downloadPic(records[i]);
        if ((i + 1) % 10 == 0) {
            NestedEventLoop::processEvents();
            if (stale())
                return;
        }
    }
}

void FaceSearchController::deleteJobs()
{
    for (IAUSearch *job : qAsConst(m_hashIAUSearch))
        delete job;
    m_hashIAUSearch.clear();
}

IAUSearch *FaceSearchController::jobOfHandle(long handle) const
{
    return m_hashIAUSearch.value(handle);
}

IAUSearch *FaceSearchController::jobOfServer(const QString &uid) const
{
    if (uid.isEmpty())
        return nullptr;
    // The server's connection first: the job may not know its uid (the lookup failed).
    if (IAUSearch *job = jobOfHandle(m_backend.handleOfServer(uid)))
        return job;
    for (IAUSearch *job : m_hashIAUSearch)
        if (job->uid() == uid)
            return job;
    return nullptr;
}

void FaceSearchController::uploadPic(const QString &path)
{
    if (path.isEmpty()) {
        emit tip(faceTr("TK_UploadFailed"), 2);
        return;
    }
    QString local;
    QString remote;
    if (!m_backend.copyForUpload(path, local, remote))
        return;
    deleteJobs();
    for (auto it = m_mapIAUChannels.cbegin(); it != m_mapIAUChannels.cend(); ++it) {
        IAUChannelMap one;
        one.insert(it.key(), it.value());
        auto *job = new IAUSearch(this);
        if (m_nJobTimeoutMs > 0)
            job->setTimeoutMs(m_nJobTimeoutMs);
        job->setIAUChannelMap(one, m_backend.uidOfHandle(it.key()));
        connect(job, &IAUSearch::upLoadSuccess, this,
                &FaceSearchController::slotSearchSnapFaceFromIAU);
        connect(job, &IAUSearch::upLoadFail, this, [this] {
            if (m_bSearching)
                isIAUSearchFinished();
        });
        m_hashIAUSearch.insert(it.key(), job);
        FileTransTask task;
        task.init(int(it.key()), {qMakePair(local, remote)}, 1, job, nullptr, 0);
        if (m_backend.addTask(task) == FileTransThread::kRefused)
            job->setState(IAUSearch::Failed);
    }
    m_strFaceUrl = remote;
    qDebug() << "PlatformFaceSearchWidget::uploadPic() upload pic to search start " << path;
}

void FaceSearchController::slotSearchSnapFaceFromIAU(long handle)
{
    qDebug() << "PlatformFaceSearchWidget::slotSearchSnapFaceFromIAU()";
    IAUSearch *job = jobOfHandle(handle);
    if (!job || job->channelMap().isEmpty()) {
        qWarning()
                << "PlatformFaceSearchWidget::slotSearchSnapFaceFromIAU() failed! channel is null";
        return;
    }
    if (!m_bSearching)
        return;
    if (m_objSearchReq.page_number == -99999) {
        m_objSearchReq.page_size = m_nDefaultPageSize;
        m_objSearchReq.page_number = m_nDefaultPage;
    }
    m_objSearchReq.setListChannelUID(job->channelMap().first());
    m_objSearchReq.setListFaceURL({m_strFaceUrl.toStdString()});
    qDebug() << "PlatformFaceSearchWidget::slotSearchSnapFaceFromIAU() start search";
    ParlexSearchSnapFaceResponseMessage resp;
    QPointer<FaceSearchController> guard(this);
    QPointer<IAUSearch> jobGuard(job);
    const int serial = m_nSearchSerial;
    const bool ok = m_backend.search(m_objSearchReq, resp, handle);
    if (!guard || !jobGuard || !m_bSearching || serial != m_nSearchSerial)
        return;
    if (ok && resp.hit_count > 0) {
        qDebug() << "PlatformFaceSearchWidget::slotSearchSnapFaceFromIAU() end search,size:"
                 << resp.hit_count;
        m_bAcceptResult = true;
        emit resultsExpected();
        return;
    }
    job->setState(ok ? IAUSearch::Finished : IAUSearch::Failed);
    job->stopTimer();
    qDebug() << "PlatformFaceSearchWidget::slotSearchSnapFaceFromIAU " << ok
             << (ok ? QStringLiteral("TK_Empty") : m_backend.errorText());
    isIAUSearchFinished();
}

void FaceSearchController::slotSearchSnapFaceNotifyReceived(
        const ParlexSearchSnapFaceInfoList &list, int total, bool end)
{
    // Pushed results belong to picture searches only.
    if (!m_bSearching || m_bPlatformSearch)
        return;
    if (end) {
        qDebug() << " PlatformFaceSearchWidget::slotSearchSnapFaceNotifyReceived  size"
                 << list.size() << " total " << total << " end " << end;
        if (list.empty()) {
            // Names no server: it ends nothing.
            qDebug() << "PlatformFaceSearchWidget::slotSearchSnapFaceNotifyReceived  faceInfoList "
                        "is empty";
            return;
        }
        IAUSearch *job = jobOfServer(QString::fromStdString(list.back().get_server_uid()));
        if (!job)
            return;
        job->setTotal(total);
        job->setState(IAUSearch::Finished);
        job->stopTimer();
        isIAUSearchFinished();
        return;
    }
    QPointer<FaceSearchController> guard(this);
    for (const ParlexSearchSnapFaceInfo &record : list) {
        downloadPic(record);
        NestedEventLoop::processEvents();
        if (!guard || !m_bSearching)
            return;
    }
}

void FaceSearchController::downloadPic(const ParlexSearchSnapFaceInfo &record)
{
    const QString url = QString::fromStdString(record.get_face_picture_url());
    const QString uid = QString::fromStdString(record.get_server_uid());
    if (url.isEmpty()) {
        qDebug() << "PlatformFaceSearchWidget::downloadPic Failed" << uid;
        ++m_nDownloadFail;
        isDownloadFinished();
        return;
    }
    const long handle = m_backend.handleOfServer(uid);
    if (handle <= 0) {
        qDebug() << "PlatformFaceSearchWidget::downloadPic ConnectIAUFaile!" << uid;
        ++m_nDownloadFail;
        isDownloadFinished();
        return;
    }
    // A name that gets no file in the cache is not fetched: the record shows without a face.
    const QString local = m_backend.cachePath(uid, url);
    int id = FileTransThread::kRefused;
    if (!local.isEmpty()) {
        FileTransTask task;
        task.init(int(handle), {qMakePair(local, url)}, 0, this, nullptr, 0);
        id = m_backend.addTask(task);
    }
    if (id == FileTransThread::kRefused) {
        // No report will ever come for a refused task: it failed now.
        ++m_nDownloadFail;
        ParlexSearchSnapFaceInfo failedRecord = record;
        failedRecord.set_face_picture_url(kUnloadedPicture.toStdString());
        failedRecord.set_scene_picture_url(kUnloadedPicture.toStdString());
        if (m_bAcceptResult)
            emit recordReady(failedRecord, true);
        isDownloadFinished();
        return;
    }
    m_listTaskId << id;
    m_mapDownloadTask.insert(id, record);
}

bool FaceSearchController::event(QEvent *event)
{
    if (event->type() == QEvent::Type(kFileTransStateEventType)) {
        processTransEvent(dynamic_cast<const FileTransStateEvent *>(event));
        event->accept();
        return true;
    }
    return QObject::event(event);
}

void FaceSearchController::processTransEvent(const FileTransStateEvent *e)
{
    if (!e || e->m_nTransType != 0 || e->m_nUserIndex == 666)
        return;
    auto it = m_mapDownloadTask.find(e->m_nTaskId);
    if (it == m_mapDownloadTask.end())
        return;
    const bool failedNow = e->hasFailed();
    const bool done = e->m_nProgress >= 100 && e->m_nFileNumber >= e->m_nFileCount;
    if (!failedNow && !done)
        return;
    ParlexSearchSnapFaceInfo record = it.value();
    m_mapDownloadTask.erase(it);
    m_listTaskId.removeOne(e->m_nTaskId);
    if (failedNow) {
        ++m_nDownloadFail;
        record.set_face_picture_url(kUnloadedPicture.toStdString());
        record.set_scene_picture_url(kUnloadedPicture.toStdString());
    } else {
        ++m_nDownloadSuccess;
    }
    if (m_bAcceptResult)
        emit recordReady(record, failedNow);
    isDownloadFinished();
}

bool FaceSearchController::isIAUSearchFinished()
{
    int sum = 0;
    for (IAUSearch *job : qAsConst(m_hashIAUSearch)) {
        if (job->state() == IAUSearch::Running) {
            m_bAcceptResult = true;
            return false;
        }
        sum += job->total();
    }
    m_nTotal = sum;
    emit pageInfo((m_nTotal + m_nDefaultPageSize - 1) / qMax(1, m_nDefaultPageSize), 1,
                  m_nDefaultPageSize, m_nTotal);
    if (m_nDownloadSuccess + m_nDownloadFail == m_nTotal) {
        qDebug() << "PlatformFaceSearchWidget::isIAUSearchFinished() Finished count: " << m_nTotal;
        searchFinished(m_nTotal);
    }
    return true;
}

void FaceSearchController::isDownloadFinished()
{
    if (!m_bSearching)
        return;
    // A picture search knows its total only once no server runs any more.
    if (!m_bPlatformSearch) {
        for (IAUSearch *job : qAsConst(m_hashIAUSearch))
            if (job->state() == IAUSearch::Running)
                return;
    }
    if (m_nDownloadSuccess + m_nDownloadFail == m_nTotal)
        searchFinished(m_nTotal);
}

void FaceSearchController::searchFinished(int total)
{
    if (!m_bSearching)
        return;
    emit tip(faceTr("TK_SearchFinished"), 1);
    setSearching(false);
    emit finished(total);
}

void FaceSearchController::slotSearchOutTime()
{
    if (!m_bSearching)
        return;
    qDebug() << "PlatformFaceSearchWidget::slotSearchOutTime()";
    stopAllSearch();
    if (m_bSearching)
        setSearching(false);
    emit interrupted();
    emit tip(faceTr("TK_TimeOut"), 2);
}

void FaceSearchController::stopByUser()
{
    if (!m_bSearching)
        return;
    cancelDownloads();
    stopAllSearch();
    if (m_bSearching)
        setSearching(false);
    emit interrupted();
    emit tip(faceTr("TK_StopQuery"), 2);
}

void FaceSearchController::cancel()
{
    if (!m_bSearching)
        return;
    cancelDownloads();
    m_mapDownloadTask.clear();
    stopAllSearch();
    ++m_nSearchSerial;
    m_pSearchTimer->stop();
    setSearching(false);
}

void FaceSearchController::stopAllSearch()
{
    m_bAcceptResult = false;
    if (!m_bPlatformSearch)
        for (auto it = m_mapIAUChannels.cbegin(); it != m_mapIAUChannels.cend(); ++it)
            stopSearch(it.key());
    qDebug() << "PlatformFaceSearchWidget::stopAllSearch()";
}

void FaceSearchController::stopSearch(long handle)
{
    if (!m_bSearching)
        return;
    if (!m_backend.stop(handle)) {
        qDebug() << "PlatformFaceSearchWidget::stopSearch()" << m_backend.errorText();
        return;
    }
    if (IAUSearch *job = jobOfHandle(handle)) {
        job->setState(IAUSearch::Finished);
        job->stopTimer();
    }
}

void FaceSearchController::shutdown()
{
    if (m_bSearching)
        stopAllSearch();
    cancelDownloads();
    m_mapDownloadTask.clear();
    m_bSearching = false;
    m_bAcceptResult = false;
    m_pSearchTimer->stop();
    for (IAUSearch *job : qAsConst(m_hashIAUSearch))
        job->stopTimer();
    disconnect(ZrpClient::instance(), nullptr, this, nullptr);
}

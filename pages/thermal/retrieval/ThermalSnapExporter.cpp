#include "pages/thermal/retrieval/ThermalSnapExporter.h"

#include "app/events/FileTransStateEvent.h"

#include <QDebug>
#include <QTimer>

ThermalSnapExporter::ThermalSnapExporter(QObject *parent)
    : QObject(parent)
    , m_queue(ThermalSnapRules::transferQueue())
{
}

void ThermalSnapExporter::start(const Job &job)
{
    if (m_bRunning)
        return;
    m_job = job;
    m_activeQuery = m_query ? m_query : ThermalSnapRules::platformQuery(job.loginHandle);
    m_bRunning = true;
    m_nPage = 1;
    m_nPageCount = 0;
    m_nTotal = 0;
    m_nDone = 0;
    m_nFailed = 0;
    m_setTasks.clear();
    queryPage();
}

void ThermalSnapExporter::queryPage()
{
    ParlexGetThermalSnapRequestMessage request;
    request.setStartTime(m_job.startTime);
    request.setEndTime(m_job.endTime);
    request.setChannelUIDList(m_job.channelUids);
    request.page_number = m_nPage;
    request.page_size = ThermalSnapRules::kPageSize;
    ParlexGetThermalSnapResponseMessage response;
    const int code = m_activeQuery(request, response);
    if (code != 0) {
        qWarning() << "ThermalSnapExporter::queryPage page" << m_nPage << "failed, code" << code;
        finish(code);
        return;
    }
    m_nPageCount = response.page_count;
    if (m_nPage == 1 || response.total_count > m_nTotal)
        m_nTotal = response.total_count;
    if (response.record_list.empty()) {
        finish(0);
        return;
    }
    m_nExpected = int(response.record_list.size());
    m_nPageDone = 0;
    m_nPageFailed = 0;
    emit progress(m_nTotal, m_nFailed, m_nDone);
    for (const ST_MSGThermalSnapInfo &snap : response.record_list)
        downloadRecord(snap);
}

void ThermalSnapExporter::downloadRecord(const ST_MSGThermalSnapInfo &snap)
{
    const QString url = QString::fromStdString(ThermalSnapRules::pictureUrl(snap));
    const QString local = ThermalSnapRules::exportPath(
            m_job.folder, m_job.channelNames.value(QString::fromStdString(snap.channel_uid)), snap);
    if (url.isEmpty() || local.isEmpty()) {
        qWarning() << "ThermalSnapExporter::downloadRecord no picture or no place for snapshot"
                   << snap.id << url;
        countDownload(false);
        return;
    }
    if (m_job.loginHandle <= 0) {
        qWarning() << "ThermalSnapExporter::downloadRecord not logged in" << url;
        countDownload(false);
        return;
    }
    const int task = m_queue(m_job.loginHandle, local, url, this);
    if (task < 0) {
        countDownload(false);
        return;
    }
    m_setTasks.insert(task);
}

bool ThermalSnapExporter::event(QEvent *event)
{
    if (event && int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event)) {
            processTransEvent(trans);
            return true;
        }
    }
    return QObject::event(event);
}

void ThermalSnapExporter::processTransEvent(FileTransStateEvent *event)
{
    if (event->m_nTransType != 0 || !m_setTasks.contains(event->m_nTaskId))
        return;
    if (event->m_nProgress == -1) {
        m_setTasks.remove(event->m_nTaskId);
        countDownload(false);
    } else if (event->m_bSuccess) {
        m_setTasks.remove(event->m_nTaskId);
        countDownload(true);
    }
}

void ThermalSnapExporter::countDownload(bool ok)
{
    if (ok) {
        ++m_nPageDone;
        ++m_nDone;
    } else {
        ++m_nPageFailed;
        ++m_nFailed;
    }
    checkPage();
}

void ThermalSnapExporter::checkPage()
{
    if (!m_bRunning)
        return;
    emit progress(m_nTotal, m_nFailed, m_nDone);
    if (m_nPageDone + m_nPageFailed != m_nExpected)
        return;
    ++m_nPage;
    if (m_nPageCount < m_nPage) {
        finish(0);
        return;
    }
    m_nExpected = -1; // nothing counts until the next page is in
    // From the event loop: a page whose pictures all failed at once does not nest the next.
    QTimer::singleShot(0, this, [this] {
        if (m_bRunning)
            queryPage();
    });
}

void ThermalSnapExporter::finish(int code)
{
    m_bRunning = false;
    m_setTasks.clear();
    emit finished(code, m_nTotal, m_nFailed, m_nDone);
}

#include "moc_ThermalSnapExporter.cpp"

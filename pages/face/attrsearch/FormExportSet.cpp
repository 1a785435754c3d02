/*
 * Runs one export from the file choice to the closing message. OK asks each server for its
 * records; they arrive as pushed pages, and go straight into m_results or, with pictures, first
 * wait in m_objTasks for their download. Once the accepted queries have ended and no download is
 * open, or nothing has moved for too long, startWriteFile hands the records to a writer on its own
 * thread. m_bExporting and m_bHandedOver mark these phases, and pushes and transfer reports
 * outside the collecting phase are dropped. While many downloads are open the servers are asked to
 * pause their pushes.
 */
#include "pages/face/attrsearch/FormExportSet.h"

#include "app/events/NestedEventLoop.h"
#include "pages/face/attrsearch/AttrSearchBackend.h"
#include "pages/face/attrsearch/CategoricalPropertyWriteExecl.h"
#include "pages/face/attrsearch/FacePicturePath.h"
#include "pages/face/library/FaceFileDialogs.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/sheet/ExcelHelper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

FormExportSet::FormExportSet(QWidget *parent)
    : FaceExportDialog(parent)
{
    // The inactivity time-out is checked once a second against the last progress (restarting
    // a timer for every one of thousands of reports would hold up the window).
    m_objOutTimer.setInterval(1000);
    // Fires once for each failed pass; slotRetransmissOutTime starts it again as long as servers
    // are left to ask.
    m_objRetransmissTimer.setSingleShot(true);
    connect(&m_objOutTimer, &QTimer::timeout, this, &FormExportSet::slotOutTime);
    connect(&m_objRetransmissTimer, &QTimer::timeout, this, &FormExportSet::slotRetransmissOutTime);
    // The client is shared by the whole process, so this signal also arrives when no export is
    // running; the slot checks for that first.
    connect(ZrpClient::instance(), &ZrpClient::signalQueryCategoricalPropertyFaceNotifyMessage,
            this, &FormExportSet::slot_processQueryCategoricalPropertyFaceNotify);
}

FormExportSet::~FormExportSet()
{
    // A writer still running finishes its workbook before the dialog goes.
    if (m_pThread) {
        disconnect(m_pThread, nullptr, this, nullptr);
        m_pThread->wait();
    }
}

// The check never runs less often than the idle time asks: an idle time of 200 ms is checked every
// 200 ms, one of 60000 ms once a second.
void FormExportSet::setTimeouts(int idleMs, int retryMs)
{
    m_nIdleMs = idleMs;
    m_objOutTimer.setInterval(qMin(1000, idleMs));
    m_nRetryMs = retryMs;
}

void FormExportSet::stopSpinner()
{
    if (m_pSpinner)
        m_pSpinner->stopLoadding();
}

void FormExportSet::on_pushButtonOK_clicked()
{
    hide();
    // This form is hidden by now and a child of it would not be visible, so the spinner belongs to
    // the parent window where there is one. It is created once and used again by later exports.
    if (!m_pSpinner)
        m_pSpinner = new KtLoaddingWidget(parentWidget() ? parentWidget() : this, true);
    m_pSpinner->startLoadding(0);
    const QString proposed =
            QStringLiteral("%1/ClassificationDataRetrievalInfoExport_%2.xlsx")
                    .arg(FaceFileDialogs::documentsFolder(),
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString path = FaceFileDialogs::saveFile(
            this, AppLanguageTr::text(QStringLiteral("TK_SaveImportResult")), proposed,
            QStringLiteral("*.xlsx"));
    // The operator gave up the file choice. Nothing has been reset or asked yet, so stopping the
    // spinner is enough.
    if (path.isEmpty()) {
        stopSpinner();
        return;
    }
    // Checked without opening the file: a workbook already there stays until the new one is
    // complete.
    const ExcelSaveResult target = ExcelHelper::checkTarget(path);
    if (!target) {
        emit setExportTipsSignal(
                target.report(QString(), AppLanguageTr::text(QStringLiteral("TK_ExportFailed"))),
                2);
        close();
        m_bExporting = false;
        m_objOutTimer.stop();
        stopSpinner();
        return;
    }
    m_strFilePath = path;
    // Must precede the queries, as pages may arrive while they are still being sent and would
    // otherwise be counted and then wiped.
    resetExportState();
    // Pages pushed while the queries are on the wire belong to this export.
    m_bExporting = true;
    exprotLogicProcessing(1, kPageSize);
}

void FormExportSet::resetExportState()
{
    m_nSuccess = 0;
    m_nFailed = 0;
    m_actualReceiveNum = 0;
    // Also brings back a defined empty list after the previous export moved its records away.
    m_results.clear();
    m_objTasks.clear();
    m_serverTotals.clear();
    m_nControlRetries = 0;
    m_nAccepted = 0;
    m_nEnded = 0;
    m_bHandedOver = false;
    m_bSaved = false;
    // A new export knows no total yet.
    m_allTotal = -99999;
}

// Sends one query per entry of m_serverChannels, whose key is the server's handle and whose value
// is its list of channels. m_query is reused, with the channels replaced for each server.
void FormExportSet::exprotLogicProcessing(int pageIndex, int pageSize)
{
    AttrSearchBackend &backend = AttrSearchBackend::current();
    int refused = 0;
    for (auto it = m_serverChannels.cbegin(); it != m_serverChannels.cend(); ++it) {
        m_query.channel_uids = it.value();
        ParlexQueryCategoricalPropertyFaceRequestMessage req;
        req.setQueryInfo(m_query);
        req.setListChannelUID(it.value());
        req.page_number = pageIndex;
        req.page_size = pageSize;
        req.result_count_so_far_total = m_allTotal;
        req.query_kind = 2;
        ParlexQueryCategoricalPropertyFaceResponseMessage resp;
        if (backend.queryAttributes(req, resp, it.key())) {
            noteProgress();
            m_bQueryAccepted = true;
            // Counts the end flags to wait for: each accepted query is expected to finish with
            // one, and checkHandOver compares the two numbers.
            ++m_nAccepted;
            continue;
        }
        // A refusal is reported when it is the last possible one. With three servers of which two
        // refuse, refused stops at 2 and the export goes on with the third.
        if (++refused < m_serverChannels.size())
            continue;
        const QString error = backend.errorText();
        emit setExportTipsSignal(AppLanguageTr::text(QStringLiteral("TK_GetFailed")) + error, 3);
        m_bQueryAccepted = false;
        m_bExporting = false;
        m_objOutTimer.stop();
        stopSpinner();
        qWarning() << "FormExportSet::exprotLogicProcessing error " << error;
    }
    // Without servers the loop above sent nothing, so no push will ever come to stop the spinner.
    if (m_serverChannels.isEmpty()) {
        m_bExporting = false;
        stopSpinner();
    }
}

void FormExportSet::slot_processQueryCategoricalPropertyFaceNotify(
        ST_MSGQueryCategoricalPropertyFaceNotifyList list, int total, bool endFlag)
{
    // After the hand-over the records belong to the writer, so a late page must not start a second
    // list.
    if (!m_bExporting || m_bHandedOver)
        return;
    stopSpinner();
    qDebug() << "CategoricalPropertyFaceNotify Export size" << list.size();
    int n = 0;
    for (const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record : list) {
        const QString uid = QString::fromStdString(record.str_iau_uid);
        // The total comes with every page but is taken once per server, with its first record.
        // Servers reporting 120 and 80 give 200, however many pages they send; a negative total
        // counts as 0.
        if (!m_serverTotals.contains(uid)) {
            m_serverTotals.insert(uid, qMax(0, total));
            int sum = 0;
            for (int t : qAsConst(m_serverTotals))
                sum += t;
            m_allTotal = sum;
        }
        ++m_actualReceiveNum;
        if (picMode() == 0) {
            m_results.push_back(record);
            if (!m_pProgress) {
                m_pProgress = new DevProgressDialog(this, true);
                m_pProgress->setTipText(AppLanguageTr::text(QStringLiteral("TK_ReadFile")));
            }
            // True for the 1st, 101st and 201st record, so the bar appears at once and is then
            // redrawn once in a hundred.
            if (m_actualReceiveNum % 100 == 1) {
                m_pProgress->showProgress(0, qMax(1, m_allTotal));
                m_pProgress->setProgress(m_allTotal, 0, m_actualReceiveNum);
            }
            noteProgress();
        } else {
            downloadPic(record);
        }
        if (++n % 10 == 0) {
            NestedEventLoop::processEvents();
            // The events just handled may include Cancel or the time-out. The rest of the page is
            // then dropped, since the export it belongs to is over.
            if (!m_bExporting || m_bHandedOver)
                return;
        }
    }
    if (endFlag)
        ++m_nEnded;
    // Looks at records received, not just stored, so an export whose records are all still
    // downloading is not taken for an empty one.
    if (endFlag && m_nEnded >= m_nAccepted && m_results.empty() && m_objTasks.isEmpty() &&
        m_actualReceiveNum == 0) {
        endWithoutWorkbook();
        return;
    }
    // Without pictures this is the call that starts the writer. With pictures it matters when the
    // last download ended before the last page came.
    checkHandOver();
}

void FormExportSet::endWithoutWorkbook()
{
    close();
    m_bExporting = false;
    m_objOutTimer.stop();
    stopSpinner();
    if (m_pProgress)
        m_pProgress->close();
    emit setExportTipsSignal(AppLanguageTr::text(QStringLiteral("TK_NoRecords")), 2);
}

// Takes its own copy, because both addresses are overwritten with the failure text. recordRow
// recognises that text in either picture mode, so the record keeps its row and shows the failure
// in the picture column.
void FormExportSet::keepFailed(ST_MSGQueryCategoricalPropertyFaceNotifyInfo record)
{
    const std::string failed =
            AppLanguageTr::text(QStringLiteral("TK_DownloadFailed")).toStdString();
    record.str_small_pic_url = failed;
    record.str_big_pic_url = failed;
    m_results.push_back(record);
    ++m_nFailed;
}

// Each record ends in one of two places: in m_results, marked as failed, when its download cannot
// be queued, or in m_objTasks under its task id until processTransEvent hears of it.
void FormExportSet::downloadPic(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record)
{
    AttrSearchBackend &backend = AttrSearchBackend::current();
    const QString url = QString::fromStdString(picMode() == 1 ? record.str_small_pic_url
                                                              : record.str_big_pic_url);
    const QString server = QString::fromStdString(record.str_iau_uid);
    const QString local =
            PictureCachePath::inFolder(FacePicturePath::pictureFolder(m_strFilePath), server, url);
    const long handle = backend.handleOfServer(server);
    // Without a local path, a server handle or room among the open downloads there is no point in
    // queueing, so the record is settled at once.
    if (local.isEmpty() || handle <= 0 || m_objTasks.size() >= kQueueFull) {
        qDebug() << "FormExportSet::downloadPic Failed" << record.str_iau_uid.c_str() << url;
        keepFailed(record);
        showDownloadProgress();
        return;
    }
    const int id = backend.downloadOne(handle, local, url, this);
    if (id == FileTransThread::kRefused) {
        keepFailed(record);
        showDownloadProgress();
        return;
    }
    m_objTasks.insert(id, record);
    // The state test makes this a single request: further pages already on their way find the
    // state at 2 and do not ask again.
    if (m_objTasks.size() >= kPauseAt && m_nNoticeState == 1)
        controlServers(true);
}

// Replaces whatever request is still being retried. A resume issued while a pause is failing
// therefore starts with the full server list and a fresh count, and the old pause is forgotten.
void FormExportSet::controlServers(bool stop)
{
    m_controlList = m_serverChannels.keys();
    m_bStopNext = stop;
    m_nControlRetries = 0;
    slotRetransmissOutTime();
}

// One pass over the servers that have not yet agreed. controlServers makes the first pass
// directly, the retry timer the later ones.
void FormExportSet::slotRetransmissOutTime()
{
    const bool stop = m_bStopNext;
    // Set to the wanted state before any server has answered, so downloads ending between two
    // passes do not trigger the same request again.
    m_nNoticeState = stop ? 2 : 1;
    AttrSearchBackend &backend = AttrSearchBackend::current();
    // Goes backwards because removeAt shifts the entries behind i, which have already been
    // visited.
    for (int i = m_controlList.size() - 1; i >= 0; --i)
        if (backend.noticeRate(stop ? 1 : 2, m_controlList.at(i)))
            m_controlList.removeAt(i);
    if (m_controlList.isEmpty()) {
        m_objRetransmissTimer.stop();
        m_nControlRetries = 0;
        qDebug() << "Current m_objTasks size = " << m_objTasks.size()
                 << (stop ? "CtrlFaceCategoricalPropertyNoticeRate Stop Notify Success."
                          : "CtrlFaceCategoricalPropertyNoticeRate Start Notify Success.");
        return;
    }
    // The count includes the first pass, so there are at most kMaxControlPasses of them. After
    // that the servers left over are no longer asked, and m_nNoticeState keeps the wanted value.
    if (++m_nControlRetries >= kMaxControlPasses) {
        m_objRetransmissTimer.stop();
        return;
    }
    qDebug() << "Current m_objTasks size = " << m_objTasks.size()
             << (stop ? "CtrlFaceCategoricalPropertyNoticeRate Stop Notify Failed.  Failed Num = "
                      : "CtrlFaceCategoricalPropertyNoticeRate Start Notify Failed.  Failed Num = ")
             << m_nControlRetries << backend.errorText();
    m_objRetransmissTimer.start(m_nRetryMs);
}

bool FormExportSet::event(QEvent *event)
{
    if (event->type() == QEvent::Type(kFileTransStateEventType)) {
        // transferEvent may return null, which processTransEvent checks before use.
        processTransEvent(AttrSearchBackend::transferEvent(event));
        return true;
    }
    if (takeEscape(event))
        return true;
    return QWidget::event(event);
}

// Settles one download. Reports for unknown tasks are dropped, which covers those withdrawn
// earlier and those of a previous export.
void FormExportSet::processTransEvent(const FileTransStateEvent *e)
{
    if (!e || e->m_nTransType != 0 || !m_bExporting || m_bHandedOver ||
        !m_objTasks.contains(e->m_nTaskId))
        return;
    const bool failed = e->m_nProgress == -1;
    // Neither failed nor successful means the transfer is still under way, so the task stays open.
    if (!failed && !e->m_bSuccess)
        return;
    // Taking the record out of the table also makes a second report for the same task harmless:
    // its id is no longer found.
    const ST_MSGQueryCategoricalPropertyFaceNotifyInfo record = m_objTasks.take(e->m_nTaskId);
    if (failed) {
        qDebug() << "FormExportSet::processTransEvent  download pic fail " << e->m_nTaskId;
        keepFailed(record);
    } else {
        noteProgress();
        ++m_nSuccess;
        m_results.push_back(record);
    }
    // Checked after the removal, so the finished download no longer counts. The state test keeps
    // it to one resume for each pause.
    if (m_objTasks.size() <= kResumeAt && m_nNoticeState == 2)
        controlServers(false);
    showDownloadProgress();
    checkHandOver();
}

void FormExportSet::showDownloadProgress()
{
    // Every 100th picture is enough for the eye (the reports come in bursts).
    const int done = m_nFailed + m_nSuccess;
    // With a total of 250 the bar moves at 100, 200 and 250; the second test lets the final count
    // through although it is not a multiple of 100.
    if (m_bHandedOver || (done % 100 != 0 && done < m_allTotal))
        return;
    if (!m_pProgress)
        m_pProgress = new DevProgressDialog(this, true);
    m_pProgress->setTipText(AppLanguageTr::text(QStringLiteral("TK_DownloadingPic")));
    // A total that is still unset or 0 would give the bar an empty range, hence at least 1.
    m_pProgress->showProgress(0, qMax(1, m_allTotal));
    m_pProgress->setProgress(m_allTotal, m_nFailed, m_nSuccess);
}

// Called after each page and each settled download, as either can be the last event. The test for
// m_nAccepted keeps 0 ended of 0 accepted from passing as complete.
void FormExportSet::checkHandOver()
{
    if (m_bExporting && !m_bHandedOver && m_nAccepted > 0 && m_nEnded >= m_nAccepted &&
        m_objTasks.isEmpty())
        startWriteFile();
}

// Called for an accepted query, a record stored without a picture and a finished picture. Failed
// downloads do not count, so a run of failures alone cannot hold off the time-out.
void FormExportSet::noteProgress()
{
    m_progressClock.restart();
    if (!m_objOutTimer.isActive())
        m_objOutTimer.start();
}

void FormExportSet::slotOutTime()
{
    if (!m_bExporting || m_bHandedOver) {
        m_objOutTimer.stop();
        return;
    }
    // The timer ticks far more often than the limit, so most ticks end here. The limit can be
    // overrun by up to one tick.
    if (m_progressClock.isValid() && m_progressClock.elapsed() < m_nIdleMs)
        return;
    emit setExportTipsSignal(AppLanguageTr::text(QStringLiteral("TK_TimeOut")), 2);
    // A time-out does not discard the export: what has arrived so far is still written.
    startWriteFile();
}

void FormExportSet::startWriteFile()
{
    if (m_bHandedOver)
        return;
    // Set before anything else, so that from here on neither a push, a report nor a second
    // time-out can add records or start another writer.
    m_bHandedOver = true;
    m_objOutTimer.stop();
    // Before withdrawDownloads, which may start this timer again to retry the resume; stopping it
    // afterwards would cancel that retry.
    m_objRetransmissTimer.stop();
    // Pictures still on their way are not waited for any more: their records are written,
    // marked as failed downloads, rather than left out.
    for (const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record : qAsConst(m_objTasks))
        keepFailed(record);
    // Comes after the loop because it empties m_objTasks, which the loop reads.
    withdrawDownloads();
    qDebug() << "FormExportSet thread## : " << QThread::currentThreadId();
    // Looked up here, before the writer starts, so the client is not called from the writer's
    // thread. Each channel is asked for once, however many records it has.
    QHash<QString, QString> names;
    for (const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &r : m_results) {
        const QString uid = QString::fromStdString(r.str_channel_uid);
        if (!names.contains(uid))
            names.insert(uid, ZrpClient::instance()->getChannelShowName(r.str_channel_uid));
    }
    // Neither object gets a parent: moveToThread refuses an object that has one, and both are
    // deleted through the connections below.
    auto *writer = new CategoricalPropertyWriteExecl;
    auto *thread = new QThread;
    writer->setFilePath(m_strFilePath);
    // The writer takes the records over; the dialog keeps none.
    writer->setData(std::move(m_results));
    // A moved-from vector has no guaranteed content; the assignment makes it empty for certain.
    m_results = {};
    writer->setPicMode(picMode());
    writer->setChannelNames(names);
    connect(thread, &QThread::started, writer, &CategoricalPropertyWriteExecl::slot_doLongTimeWork);
    connect(writer, &CategoricalPropertyWriteExecl::signal_process, this,
            &FormExportSet::slot_writeFileResponse);
    // Arrives before slot_writeFileFinished reads it, since the writer sends it ahead of
    // signal_complete, and only the deletion that follows that signal ends the thread.
    connect(writer, &CategoricalPropertyWriteExecl::signal_saved, this,
            [this](bool saved) { m_bSaved = saved; });
    connect(writer, &CategoricalPropertyWriteExecl::signal_complete, writer, &QObject::deleteLater);
    connect(writer, &QObject::destroyed, thread, &QThread::quit);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, &FormExportSet::slot_writeFileFinished);
    // The connections above pick their thread when a signal is emitted, so the writer's slot runs
    // in the new thread while its reports are queued to this dialog's thread.
    writer->moveToThread(thread);
    m_pThread = thread;
    thread->start();
}

void FormExportSet::slot_writeFileResponse(int total, int current)
{
    // Progress every 1000 rows is enough for the eye.
    if (current % 1000 != 0 && current != total)
        return;
    if (!m_pProgress)
        m_pProgress = new DevProgressDialog(this, true);
    m_pProgress->setTipText(AppLanguageTr::text(QStringLiteral("TK_WriteFile")));
    m_pProgress->showProgress(0, qMax(1, total));
    m_pProgress->setProgress(total, 0, current);
}

// Runs once the writer's thread has ended, whether or not the files could be saved.
void FormExportSet::slot_writeFileFinished()
{
    if (m_pProgress)
        m_pProgress->close();
    close();
    m_bExporting = false;
    m_objOutTimer.stop();
    stopSpinner();
    // One message is shown, the most serious first: a file not saved outranks missing pictures,
    // and those outrank plain success.
    if (!m_bSaved)
        emit setExportTipsSignal(
                ExcelSaveResult::failed(m_strFilePath, ExcelSaveResult::NotSaved)
                        .report(QString(), AppLanguageTr::text(QStringLiteral("TK_SaveFailed"))),
                3);
    else if (m_nFailed > 0)
        emit setExportTipsSignal(
                ExcelSaveResult::saved(m_strFilePath)
                        .report(AppLanguageTr::text(QStringLiteral("TK_ExportPicturesFailed"))
                                        .arg(m_nFailed),
                                QString()),
                2);
    else if (m_bQueryAccepted)
        emit setExportTipsSignal(
                ExcelSaveResult::saved(m_strFilePath)
                        .report(AppLanguageTr::text(QStringLiteral("TK_ExportSuccess")), QString()),
                1);
    // Sent last, when the flags are reset and the message is out, so a receiver may start the next
    // export.
    emit exportFinished(m_bSaved);
}

void FormExportSet::on_pushButtonCancel_clicked()
{
    close();
    // Cleared before the downloads are withdrawn, so pages and reports still to come are ignored.
    m_bExporting = false;
    m_objOutTimer.stop();
    // Withdraw the pictures still waiting; reports of the others are ignored.
    withdrawDownloads();
}

// Shared by Cancel and the hand-over; does nothing to the queue when no download is open.
void FormExportSet::withdrawDownloads()
{
    if (!m_objTasks.isEmpty())
        AttrSearchBackend::current().cancelTasks(m_objTasks.keys());
    m_objTasks.clear();
    // A server left paused would hold back its pushes after this export has ended, so a pause is
    // lifted even when the export is abandoned.
    if (m_nNoticeState == 2)
        controlServers(false);
}

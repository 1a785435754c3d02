// The person snapshot panel's data: today's strangers, the comparison notifications and the
// picture downloads that turn them into cards.
#include "pages/dashboard/persons/PersonSnapStatistic.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"

#include <QDebug>
#include <QPointer>

#include <utility>

namespace {

QString personDataText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// The first face-analysis server entry of a stranger (lowest server uid); null when none.
const std::pair<const std::string, std::vector<std::string>> *firstStrangerPictures(
        const TempGroupRecord &record)
{
    if (record.get_pictures().empty())
        return nullptr;
    return &*record.get_pictures().begin();
}

} // namespace

void PersonSnapStatistic::refreshStrangerInfo()
{
    queryStrangerSnapInfo();
}

void PersonSnapStatistic::queryStrangerSnapInfo()
{
    const QDateTime at = now();
    ST_TempGroupRetrievalParam param;
    param.occurs = 0;
    param.retrieval_type = 2;
    param.start_time =
            (at.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"))
                    .toStdString();
    param.end_time = at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    ParlexGetTemporaryGroupInfoRequestMessage request;
    request.setRetrievalParam(param);
    request.page_number = 1;
    request.page_size = 6;
    request.user_id =
            m_sources.userId >= 0 ? m_sources.userId : int(ZrpClient::instance()->getUserId());
    // A new query: downloads of the previous one are no longer wanted.
    const int generation = ++m_generation;
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        if (it->stranger)
            it = m_tasks.erase(it);
        else
            ++it;
    }
    m_readyStrangers.clear();

    ParlexGetTemporaryGroupInfoResponseMessage response;
    QString error;
    bool ok = false;
    QPointer<PersonSnapStatistic> self(this);
    if (m_sources.queryStrangers) {
        ok = m_sources.queryStrangers(request, response, error);
    } else {
        ZRPClientAIManager *ai = ZRPClientAIManager::instance();
        ok = ai->sendPagedQuery(request, response);
        if (!ok)
            error = ai->getErrorString();
    }
    // The query let the event loop run: a query asked for meanwhile (a refresh) takes over,
    // and this older answer shows nothing over it.
    if (!self || generation != m_generation)
        return;
    if (!ok) {
        toast(personDataText("TK_GetPersonFailed :") + error, 2);
        return;
    }
    if (response.auto_add_flag != 1)
        return;
    m_strangers = response.records;
    // A copy: a download may log in to the analysis server first, which runs the event loop.
    const auto strangers = m_strangers;
    for (const TempGroupRecord &record : strangers) {
        const auto *pictures = firstStrangerPictures(record);
        if (!pictures || pictures->second.empty()) {
            qDebug() << "PersonSnapStatistic::queryStrangerSnapInfo" << record.get_id()
                     << " without face!";
            continue;
        }
        downloadPic(QString::fromStdString(pictures->second.front()), record);
    }
}

void PersonSnapStatistic::downloadPic(const QString &url, const TempGroupRecord &record)
{
    if (url.isEmpty()) {
        qDebug() << "PersonSnapStatistic::downloadPic picPath empty";
        toast(personDataText("TK_downloadPicFailed"), 2);
        return;
    }
    const auto *pictures = firstStrangerPictures(record);
    if (!pictures || pictures->second.empty() || pictures->first.empty())
        return;
    const QString server = QString::fromStdString(pictures->first);
    const long handle = m_sources.serverHandle
            ? m_sources.serverHandle(server)
            : ZRPClientAIManager::instance()->getIAUServerHandle(server);
    if (handle <= 0) {
        qDebug() << "PersonSnapStatistic::downloadPic getIAUServerHandle Error";
        toast(personDataText("TK_ConnectIAUFaile!") + server, 2);
        return;
    }
    const QString local = PictureCachePath::forServer(server, url);
    if (local.isEmpty()) {
        // A name the picture cache refuses is not fetched.
        toast(personDataText("TK_downloadPicFailed"), 2);
        return;
    }
    FileTransTask task;
    task.init(int(handle), {qMakePair(local, url)}, 0, this, nullptr);
    const int id = m_sources.addTask ? m_sources.addTask(task)
                                     : FileTransThread::instance()->addTransTask(task);
    PendingDownload pending;
    pending.stranger = true;
    pending.generation = m_generation;
    pending.record = record;
    m_tasks.insert(id, pending);
}

void PersonSnapStatistic::slotCompareNotifyReceived(ParlexCompareNotifyMessageList list)
{
    for (const ParlexCompareNotifyMessage &message : list)
        processCompareNotify(message);
}

void PersonSnapStatistic::processCompareNotify(const ParlexCompareNotifyMessage &message)
{
    const ParlexSnapTargetSource &source = message.snapshot_side.get_source();
    if (!ZrpClient::isNoConfigDeviceType(source.get_device_type()) ||
        source.get_comparison_filter_integer() != 0)
        return;
    qInfo() << "URL:" << QString::fromStdString(source.get_snap_detail_image_url());
    if (message.compare_info_vec.empty()) {
        qDebug() << "PersonSnapStatistic::processCompareNotify compareInfoVec.empty";
        return;
    }
    for (const ComparePersonInfo &person : message.compare_info_vec)
        compareNotifyReceived(SnapComparesMessage::fromNotify(message, &person));
}

bool PersonSnapStatistic::isOverTemperature(const ParlexSnapTargetSource &source)
{
    return source.get_over_temperature_state_1() == 1 &&
            source.get_over_temperature_state_2() == 1 && source.get_over_temperature_alarm();
}

void PersonSnapStatistic::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    // Oldest first, as they came.
    const QList<SnapComparesMessage> missed = std::exchange(m_missed, {});
    for (const SnapComparesMessage &result : missed)
        compareNotifyReceived(result);
}

void PersonSnapStatistic::compareNotifyReceived(const SnapComparesMessage &received)
{
    if (!isVisible()) {
        // Nothing is fetched for a panel nobody sees; what its cards would show is kept.
        if (isOverTemperature(received.source)) {
            m_missed.append(received);
            while (m_missed.size() > kMaxResults)
                m_missed.removeFirst();
        }
        return;
    }
    SnapComparesMessage result = received;
    const QString snapUrl = QString::fromStdString(result.source.get_snap_detail_image_url());
    if (snapUrl.isEmpty())
        return;
    const QString server = QString::fromStdString(result.source.get_analysis_server_uid());
    // Each snapshot gets a file of its own; a name the picture cache refuses is not fetched.
    const QString snapLocal = PictureCachePath::freshForServer(server, snapUrl);
    if (snapLocal.isEmpty())
        return;
    QList<FileTransTask::FilePair> files;
    files << qMakePair(snapLocal, snapUrl);
    result.source.set_snap_detail_image_url(snapLocal.toStdString());
    const QString personUrl = QString::fromStdString(result.person.get_person_picture_url());
    const QString personLocal = PictureCachePath::forServer(server, personUrl);
    if (!result.isStranger() && !personLocal.isEmpty()) {
        files << qMakePair(personLocal, personUrl);
        result.person.set_person_picture_url(personLocal.toStdString());
    } else {
        // A stranger has no registered picture: the task fetches the snapshot alone.
        qDebug() << "no register scores " << 0;
        result.person.set_person_picture_url(std::string());
        result.person.set_score(0);
    }
    qDebug() << "PersonSnapStatistic::compareNotifyReceived "
             << "sourceurl " << QString::fromStdString(result.source.get_snap_detail_image_url())
             << "personurl " << QString::fromStdString(result.person.get_person_picture_url())
             << "scores " << result.person.get_score();
    const long handle = m_sources.serverHandle
            ? m_sources.serverHandle(server)
            : ZRPClientAIManager::instance()->getIAUServerHandle(server);
    if (handle <= 0) {
        toast(personDataText("TK_ConnectIAUFaile!") + server, 2);
        return;
    }
    FileTransTask task;
    task.init(int(handle), files, 0, this, nullptr);
    const int id = m_sources.addTask ? m_sources.addTask(task)
                                     : FileTransThread::instance()->addTransTask(task);
    PendingDownload pending;
    pending.stranger = false;
    pending.generation = m_generation;
    pending.result = result;
    m_tasks.insert(id, pending);
}

bool PersonSnapStatistic::event(QEvent *event)
{
    if (event->type() == QEvent::Type(kFileTransStateEventType)) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event))
            download(trans);
        event->accept();
        return true;
    }
    return BaseWidget::event(event);
}

void PersonSnapStatistic::download(FileTransStateEvent *event)
{
    if (event->m_nTransType != 0)
        return;
    auto it = m_tasks.find(event->m_nTaskId);
    if (it == m_tasks.end())
        return; // a download of an earlier stranger query, or not ours
    if (event->m_nProgress == -1) {
        qDebug() << " PersonSnapStatistic::download fail" << event->m_nTaskId;
        m_tasks.erase(it);
        return;
    }
    if (!event->m_bSuccess)
        return;
    const PendingDownload done = it.value();
    m_tasks.erase(it);
    if (done.stranger) {
        if (done.generation == m_generation)
            m_readyStrangers << done.record;
        return;
    }
    if (!isOverTemperature(done.result.source))
        return;
    // In the order they were taken, whichever download ends first.
    const std::string &taken = done.result.source.get_capture_time();
    int at = m_overTemp.size();
    while (at > 0 && m_overTemp.at(at - 1).source.get_capture_time() > taken)
        --at;
    m_overTemp.insert(at, done.result);
    while (m_overTemp.size() > kMaxResults)
        m_overTemp.removeFirst();
}

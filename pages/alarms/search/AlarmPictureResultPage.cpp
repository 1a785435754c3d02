#include "pages/alarms/search/AlarmPictureResultPage.h"

#include "app/events/NestedEventLoop.h"
#include "app/files/PictureCachePath.h"
#include "pages/alarms/AlarmSearchProcessDlg.h"
#include "pages/alarms/search/AlarmSearchWidget.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString pictureTr(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

AlarmPictureResultPage::TransferQueue &pictureTransferQueue()
{
    static AlarmPictureResultPage::TransferQueue queue;
    return queue;
}

AlarmPictureResultPage::ServerHandleLookup &pictureHandleLookup()
{
    static AlarmPictureResultPage::ServerHandleLookup lookup;
    return lookup;
}

bool pictureLoads(const QString &path)
{
    QImage image;
    return !path.isEmpty() && image.load(path);
}
} // namespace

const QString AlarmPictureResultPage::kNoPicture =
        QStringLiteral(":/images/default/ai/image_nodate.png");
const QString AlarmPictureResultPage::kUnloadedPicture =
        QStringLiteral(":/images/default/ai/image_unload_face.png");

void AlarmPictureResultPage::setTransferQueue(TransferQueue queue)
{
    pictureTransferQueue() = std::move(queue);
}

void AlarmPictureResultPage::setServerHandleLookup(ServerHandleLookup lookup)
{
    pictureHandleLookup() = std::move(lookup);
}

AlarmPictureResultPage::AlarmPictureResultPage(QWidget *parent)
    : AlarmResultPage(parent)
{
    buildForm();
}

AlarmPictureResultPage::~AlarmPictureResultPage() = default;

void AlarmPictureResultPage::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTable = new KtTableView(this);
    m_pListWait = new WaitingState(m_pTable);
    m_pTable->setObjectName(QStringLiteral("widgetTable"));
    m_pPageTool = new KtPageToolView(this);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    layout->addWidget(m_pTable, 1);
    layout->addWidget(m_pPageTool);
}

void AlarmPictureResultPage::initForm()
{
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &AlarmPictureResultPage::slotOperatorButtonClicked, Qt::UniqueConnection);
    m_pTable->setTableHeader(organizeHeaders(), true,
                             KtOperatorEdit | KtOperatorPlayback | KtOperatorDownload, true);
    m_pTable->setRowHeight(100);
    m_pTable->setPictureWidth(80);
    m_pProcessDlg = new AlarmSearchProcessDlg(this);
    connect(m_pProcessDlg, &AlarmSearchProcessDlg::signalAlarmFinished, this,
            &AlarmPictureResultPage::slotAlarmProcessFinised);
    prepareAlarmVideo();
}

void AlarmPictureResultPage::retranslateTexts()
{
    m_pTable->updateHeaderLabels(organizeHeaders());
    // While a page's pictures are being queued the page stays as it is.
    if (!m_bLoading)
        slotGoToPage(m_pPageTool->getCurrentPageIndex() + 1, 50);
    m_pPageTool->updateTexts();
}

void AlarmPictureResultPage::setTips(const QString &str, int type)
{
    BaseWidget::setTips(str, type);
}

KtTableData AlarmPictureResultPage::textCell(const QString &text)
{
    KtTableData cell;
    cell.m_strText = text;
    return cell;
}

QString AlarmPictureResultPage::keyText(const char *key)
{
    return pictureTr(key);
}

bool AlarmPictureResultPage::appendStateCells(KtTableDataList &row, const ParlexAlarmMessage &alarm,
                                              const QString &executant)
{
    row << textCell(QString::fromStdString(alarm.get_alarm_time()));
    row << textCell(AppTranslationHelper::getAlarmStateText(alarm.get_alarm_status()));
    if (alarm.get_alarm_status() != 2)
        return false;
    row << textCell(executant);
    row << textCell(QString::fromStdString(alarm.get_accept_time()));
    return true;
}

int AlarmPictureResultPage::currentUserId()
{
    ParlexUser user;
    ZrpClient::instance()->getCurrentUser(user);
    return user.get_id();
}

void AlarmPictureResultPage::setControlsEnabled(bool enabled)
{
    m_pPageTool->setButtonsEnabled(enabled);
    emit enableSearchBtn(enabled);
}

void AlarmPictureResultPage::slotGoToPage(int pageNum, int pageSize)
{
    m_nPageNum = pageNum < 1 ? 1 : pageNum;
    m_nPageSize = pageSize < 10 ? 10 : pageSize;
    ++m_nGeneration;
    // Transfers of the page being replaced are forgotten: their events find no pending task.
    m_mapPending.clear();
    m_mapAlarms.clear();
    m_mapPictures.clear();
    m_mapListIndex.clear();
    m_pTable->clearTable();
    m_pPageTool->clearTotal();
    m_vecAlarms.clear();
    m_nPageAlarmCount = 0;
    std::vector<Alarm> alarms;
    ZrpPageInfo paging;
    QString error;
    const bool afterProcessing = m_bAfterProcessing;
    m_bAfterProcessing = false;
    m_bEndsProcessing = afterProcessing;
    // The table shows that it waits; the answer of a page a later one overtook is dropped.
    const int number = m_nPageNum;
    const int size = m_nPageSize;
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, number, size] { slotGoToPage(number, size); });
    QPointer<AlarmPictureResultPage> self(this);
    const bool ok = queryPage(m_nPageNum, m_nPageSize, alarms, paging, error);
    if (!self || !m_pListWait->isCurrent(ticket))
        return;
    if (!ok) {
        m_pListWait->fail(ticket, pictureTr("TK_GetFailed") + error);
        setTips(pictureTr("TK_GetFailed") + error, 2);
        return;
    }
    m_pListWait->finish(ticket);
    m_vecAlarms = alarms;
    disconnect(m_pPageTool, nullptr, this, nullptr);
    m_pPageTool->setPageInfo(paging.pageCount, paging.pageNumber, paging.pageSize,
                             paging.totalCount);
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this,
            &AlarmPictureResultPage::slotGoToPage);
    if (m_vecAlarms.empty()) {
        setTips(pictureTr(afterProcessing ? "TK_ProcessAlarmFinised" : "TK_NoRecords"), 1);
        qDebug() << "alarmlist is empty";
        return;
    }
    m_nPageAlarmCount = int(m_vecAlarms.size());
    qDebug() << "alarmlist size: " << m_nPageAlarmCount;
    loadAlarmList(m_vecAlarms);
}

void AlarmPictureResultPage::loadAlarmList(const std::vector<Alarm> &alarms)
{
    if (m_vecAlarms.empty()) {
        m_vecAlarms = alarms;
        m_nPageAlarmCount = int(alarms.size());
    }
    setControlsEnabled(false);
    transfersStarted();
    m_bAllQueued = false;
    m_bLoading = true;
    const int generation = m_nGeneration;
    // The list is a copy: the event loop runs inside, and whatever it does to the page's own
    // list cannot pull the ground from under this loop.
    const std::vector<Alarm> copy = alarms;
    QPointer<AlarmPictureResultPage> self(this);
    for (size_t i = 0; i < copy.size(); ++i) {
        const Alarm &alarm = copy[i];
        const int id = alarm.get_alarm().get_id();
        m_mapAlarms.insert(id, alarm);
        m_mapListIndex.insert(id, int(i));
        const QString server = QString::fromStdString(alarm.get_face_analysis_server_uid());
        if (!slotDownLoadPicture(alarm.get_person(), alarm.get_snapshot(), id, server,
                                 i + 1 == copy.size())) {
            // The alarms queued so far still get their rows; the rest of the page gets none.
            m_bLoading = false;
            transfersEnded();
            setTips(pictureTr("TK_ConnectIAUFaile!") + server, 3);
            return;
        }
        if (i % 10 == 0) {
            NestedEventLoop::processEvents();
            if (!self)
                return;
            if (generation != m_nGeneration)
                break;
        }
    }
    m_bLoading = false;
    // Every transfer may have ended while the loop let events through.
    if (generation == m_nGeneration && m_bAllQueued && m_mapPending.isEmpty())
        transfersEnded();
}

bool AlarmPictureResultPage::slotDownLoadPicture(ParlexCompareResultPersonInfo personFaceInfo,
                                                 ParlexCompareResultSnapFaceInfo snapFaeInfo,
                                                 int alarmID, const QString &serverUid, bool bLast)
{
    QList<FileTransTask::FilePair> files;
    const QString snapRemote = QString::fromStdString(snapFaeInfo.get_snapshot_picture_name());
    const QString snapLocal = PictureCachePath::forServer(serverUid, snapRemote);
    if (!snapLocal.isEmpty()) {
        files << qMakePair(snapLocal, snapRemote);
        snapFaeInfo.set_snapshot_picture_name(snapLocal.toStdString());
    } else {
        snapFaeInfo.set_snapshot_picture_name(kUnloadedPicture.toStdString());
    }
    const QString personRemote = QString::fromStdString(personFaceInfo.get_picture_name());
    const QString personLocal = personFaceInfo.get_person_id() > 0 && !personRemote.isEmpty()
            ? PictureCachePath::forServer(serverUid, personRemote)
            : QString();
    if (!personLocal.isEmpty()) {
        files << qMakePair(personLocal, personRemote);
        personFaceInfo.set_picture_name(personLocal.toStdString());
    } else {
        qDebug() << "AICompareSearchWidget::startDownloadPic no person info find! ";
        personFaceInfo.set_picture_name(kNoPicture.toStdString());
    }
    AlarmPictureRecord record {personFaceInfo, snapFaeInfo, alarmID};
    if (bLast)
        m_bAllQueued = true;
    if (files.isEmpty()) {
        // Nothing to fetch: the row shows its placeholders at once.
        m_mapPictures.insert(alarmID, record);
        loadInfo(alarmID);
        return true;
    }

    // Pictures come only from the server that holds them: no handle, no transfer.
    const long handle = pictureHandleLookup()
            ? pictureHandleLookup()(serverUid)
            : ZRPClientAIManager::instance()->getIAUServerHandle(serverUid);
    if (handle <= 0) {
        m_bAllQueued = false;
        return false;
    }
    FileTransTask task;
    task.init(int(handle), files, 0, this, nullptr, 0);
    const int taskId = pictureTransferQueue() ? pictureTransferQueue()(task)
                                              : FileTransThread::instance()->addTransTask(task);
    if (taskId < 0) {
        m_bAllQueued = false;
        return false;
    }
    m_mapPending.insert(taskId, record);
    return true;
}

bool AlarmPictureResultPage::event(QEvent *event)
{
    if (event->type() == QEvent::Type(kFileTransStateEventType)) {
        processTransEvent(dynamic_cast<const FileTransStateEvent *>(event));
        event->accept();
        return true;
    }
    return AlarmResultPage::event(event);
}

bool AlarmPictureResultPage::isPlaceholder(const QString &path)
{
    return path == kNoPicture || path == kUnloadedPicture;
}

bool AlarmPictureResultPage::picturesUsable(const AlarmPictureRecord &record) const
{
    const QString person = QString::fromStdString(record.person.get_picture_name());
    const QString snap = QString::fromStdString(record.snapshot.get_snapshot_picture_name());
    return (isPlaceholder(person) || QFile::exists(person)) &&
            (isPlaceholder(snap) || QFile::exists(snap));
}

void AlarmPictureResultPage::processTransEvent(const FileTransStateEvent *transEvent)
{
    if (!transEvent) {
        qDebug() << "OverTemperatureAlarm::processTransEvent() transEvent Null";
        return;
    }
    auto it = m_mapPending.find(transEvent->m_nTaskId);
    // A task already handled (its second failure report) or of a replaced page.
    if (it == m_mapPending.end())
        return;
    const bool failed = transEvent->m_nProgress < 0 || !transEvent->m_bSuccess;
    const bool finished =
            transEvent->m_nProgress >= 100 && transEvent->m_nFileNumber >= transEvent->m_nFileCount;
    if (!failed && !finished) {
        qDebug() << "OverTemperatureAlarm::processTransEvent() downloading...";
        return;
    }
    AlarmPictureRecord record = it.value();
    m_mapPending.erase(it);
    bool usable = true;
    if (failed) {
        qDebug() << "OverTemperatureAlarm::processTransEvent() download error";
        if (!pictureLoads(QString::fromStdString(record.person.get_picture_name())))
            record.person.set_picture_name(kUnloadedPicture.toStdString());
        if (!pictureLoads(QString::fromStdString(record.snapshot.get_snapshot_picture_name())))
            record.snapshot.set_snapshot_picture_name(kUnloadedPicture.toStdString());
    } else {
        usable = picturesUsable(record);
        if (!usable)
            qDebug() << "OverTemperatureAlarm::processTransEvent() pixmap not exsit, personurl:"
                     << QString::fromStdString(record.person.get_picture_name()) << " snapurl:"
                     << QString::fromStdString(record.snapshot.get_snapshot_picture_name());
    }
    if (usable) {
        m_mapPictures.insert(record.alarmId, record);
        loadInfo(record.alarmId);
    }
    removeTaskFromTaskid(transEvent->m_nTaskId);
}

void AlarmPictureResultPage::removeTaskFromTaskid(int taskId)
{
    m_mapPending.remove(taskId);
    if (m_mapPending.isEmpty() && m_bAllQueued && !m_bLoading) {
        transfersEnded();
        qDebug() << "OverTemperatureAlarm::removeTaskFromTaskid() Already Empty";
    }
}

void AlarmPictureResultPage::transfersEnded()
{
    setControlsEnabled(true);
}

QString AlarmPictureResultPage::informationText(const Alarm &alarm, QString &toolTip) const
{
    const ParlexCompareResultPersonInfo &person = alarm.get_person();
    const float similarity = alarm.get_snapshot().get_similarity();
    if (similarity < 0 || person.get_person_id() < 0)
        return pictureTr("TK_Stranger");
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    const ParlexPersonGroup group = ai->getPersonGroupById(person.get_person_group_id());
    const ParlexPersonGroup parent = ai->getPersonGroupById(group.get_parent_id());
    const QString groupName = AppTranslationHelper::recordText(group.get_group_name());
    const QString parentName = AppTranslationHelper::recordText(parent.get_group_name());
    const QString library =
            groupName == parentName ? groupName : parentName + QLatin1Char('/') + groupName;
    toolTip = ai->getPersonGroupFullName(person.get_person_group_id());
    const QString location = QString::fromStdString(alarm.get_alarm().get_device_name());
    return location + QStringLiteral("\n\r") + QString::fromStdString(person.get_name()) +
            QStringLiteral("\n\r") + library + QStringLiteral("\n\r") +
            AlarmRules::similarityText(similarity);
}

int AlarmPictureResultPage::rowForListIndex(int listIndex) const
{
    int row = 0;
    QTableWidget *table = m_pTable->tableWidget();
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        KtTableData first;
        if (m_pTable->getRowData(table->item(r, 0), first) &&
            m_mapListIndex.value(first.m_strDataId.toInt(), -1) < listIndex)
            ++row;
    }
    return row;
}

void AlarmPictureResultPage::loadInfo(int alarmId)
{
    const int pageIndex = qMax(0, m_pPageTool->getCurrentPageIndex());
    // A row is numbered and placed by its alarm's place in the list, not by when its pictures
    // came: an alarm whose pictures need no transfer does not jump ahead of older ones.
    const int listIndex = m_mapListIndex.value(alarmId, -1);
    const int place = listIndex >= 0 ? listIndex : m_pTable->rowCount();
    const int base = m_pPageTool->getPageSize() * pageIndex + place;
    const Alarm alarm = m_mapAlarms.value(alarmId);
    const auto pictures = m_mapPictures.constFind(alarmId);
    const bool hasPictures = pictures != m_mapPictures.constEnd();
    KtTableDataList row;
    KtTableData id;
    id.m_bEnabled = true;
    id.m_strText = QString::number(base + 1);
    id.m_strDataId = QString::number(alarmId);
    row << id;
    KtTableData snap;
    snap.m_strPicture =
            QString::fromStdString(hasPictures ? pictures->snapshot.get_snapshot_picture_name()
                                               : alarm.get_snapshot().get_snapshot_picture_name());
    row << snap;
    KtTableData person;
    person.m_strPicture =
            QString::fromStdString(hasPictures ? pictures->person.get_picture_name()
                                               : alarm.get_person().get_picture_name());
    row << person;
    QString toolTip;
    KtTableData info = textCell(informationText(alarm, toolTip));
    info.m_strToolTip = toolTip;
    row << info;
    appendDetailCells(row, alarm);
    if (listIndex >= 0)
        m_pTable->insertNewRow(rowForListIndex(listIndex), row);
    else
        m_pTable->appendTableData({row});
    if (m_pTable->rowCount() == m_nPageAlarmCount)
        setTips(pictureTr(m_bEndsProcessing ? "TK_ProcessAlarmFinised" : "TK_SearchFinished"), 1);
}

void AlarmPictureResultPage::findAlarmInfo(const QString &alarmId, QString &uid, QString &time,
                                           QString &name) const
{
    const int id = alarmId.trimmed().toInt();
    for (const Alarm &a : m_vecAlarms) {
        if (a.get_alarm().get_id() != id)
            continue;
        uid = QString::fromStdString(a.get_alarm().get_uid());
        time = QString::fromStdString(a.get_alarm().get_alarm_time());
        name = QString::fromStdString(a.get_alarm().get_device_name());
    }
}

QList<int> AlarmPictureResultPage::checkedAlarmIds()
{
    QList<int> ids;
    for (const QString &id : m_pTable->getCheckedDataIds())
        ids << id.toInt();
    if (ids.isEmpty())
        setTips(pictureTr("TK_SeleteAlarmToProcess"), 2);
    return ids;
}

void AlarmPictureResultPage::slotOperatorButtonClicked(KtOperatorType operatorType, QString alarmId)
{
    if (operatorType == KtOperatorEdit) {
        openEdit(storedAlarm(alarmId.toInt()));
        return;
    }
    if (operatorType != KtOperatorPlayback && operatorType != KtOperatorDownload) {
        setTips(pictureTr("TK_UnknowType"), 2);
        return;
    }
    if (alarmId.trimmed().isEmpty())
        return;
    QString uid;
    QString time;
    QString name;
    findAlarmInfo(alarmId, uid, time, name);
    playOrDownloadAlarm(operatorType, uid, time, name);
}

void AlarmPictureResultPage::slotAlarmProcessFinised()
{
    reloadAfterProcessing(m_pPageTool->getCurrentPageIndex() + 1, m_pPageTool->getPageSize());
}

void AlarmPictureResultPage::reloadAfterProcessing(int pageNum, int pageSize)
{
    m_bAfterProcessing = true;
    slotGoToPage(pageNum, pageSize);
}

#include "moc_AlarmPictureResultPage.cpp"

#include "pages/alarms/search/LicensePlateAlmRetrieval.h"

#include "app/events/NestedEventLoop.h"
#include "pages/alarms/AlarmSearchProcessDlg.h"
#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

namespace {
QString plateAlarmTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}
} // namespace

const QString LicensePlateAlmRetrieval::kPlaceholder =
        QStringLiteral(":/images/default/ai/image_unload_face.png");

LicensePlateAlmRetrieval::LicensePlateAlmRetrieval(QWidget *parent)
    : AlarmResultPage(parent)
{
    m_fnQuery = [](ParlexGetTargetCompareAlarmRequestMessage &request,
                   ParlexGetTargetCompareAlarmResponseMessage &response) {
        return ZRPClientAIManager::instance()->getTargetCompareAlarm(request, response);
    };
    m_fnHandle = [](const QString &uid) {
        return ZRPClientAIManager::instance()->getIAUServerHandle(uid);
    };
    m_fnQueue = [](long handle, const QString &local, const QString &remote, QObject *receiver) {
        return FileTransThread::instance()->addDownloadTask(handle, {qMakePair(local, remote)},
                                                            receiver, nullptr);
    };
    buildForm();
    initForm();
}

LicensePlateAlmRetrieval::~LicensePlateAlmRetrieval() = default;

void LicensePlateAlmRetrieval::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LicensePlateAlmRetrieval"));
    resize(420, 334);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetTable"));
    m_pListWait = new WaitingState(m_pTable);
    m_pPageTool = new KtPageToolView(this);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    layout->addWidget(m_pTable, 1);
    layout->addWidget(m_pPageTool);
}

void LicensePlateAlmRetrieval::initForm()
{
    m_mapCollected.clear();
    initTableView();
    m_pProcessDlg = new AlarmSearchProcessDlg(this);
    connect(m_pProcessDlg, &AlarmSearchProcessDlg::signalAlarmFinished, this,
            &LicensePlateAlmRetrieval::slotAlarmProcessFinised);
    prepareAlarmVideo();
}

QList<KtTableColumn> LicensePlateAlmRetrieval::organizeHeaders()
{
    // Shares of the width that add up to the whole and leave room for each column's texts
    // ("Unprocessed", "Processed by").
    return {{plateAlarmTr("TK_Id"), 0.04, 1},
            {plateAlarmTr("TK_VideoCamera"), 0.12, 4},
            {plateAlarmTr("TK_Time"), 0.12, 3},
            {plateAlarmTr("TK_LicensePlate"), 0.08, 4},
            {plateAlarmTr("TK_LicensePlateImage"), 0.14, 4},
            {plateAlarmTr("TK_LicensePlateLib"), 0.1, 1},
            {plateAlarmTr("TK_Status"), 0.08, 4},
            {plateAlarmTr("TK_Executant"), 0.08, 4},
            {plateAlarmTr("TK_E-time"), 0.12, 4},
            {plateAlarmTr("TK_Results"), 0.06, 4},
            {plateAlarmTr("TK_Operation"), 0.06, 4}};
}

void LicensePlateAlmRetrieval::initTableView()
{
    m_pTable->setTableHeader(organizeHeaders(), true,
                             KtOperatorEdit | KtOperatorPlayback | KtOperatorDownload, true);
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &LicensePlateAlmRetrieval::slotOperatorButtonClicked, Qt::UniqueConnection);
    m_pTable->setRowHeight(30);
    m_pTable->setPictureWidth(150);
}

void LicensePlateAlmRetrieval::search(GroupAlarmSearchCondition condition)
{
    m_condition = std::move(condition);
    slotGoToPage(1, m_pPageTool->getPageSize());
}

ParlexGetTargetCompareAlarmRequestMessage LicensePlateAlmRetrieval::buildRequest(
        const GroupAlarmSearchCondition &condition, int userId, int pageNum, int pageSize)
{
    ParlexGetTargetCompareAlarmRequestMessage request;
    request.user_id = userId;
    request.library_id = condition.nGroupId;
    request.processing_state = condition.nProcessState;
    request.setlistAlarmType(condition.vecAlarmTypes);
    const QStringList range = condition.strTime.split(QLatin1Char('~'));
    if (range.size() == 2) {
        request.setStartTime(range.at(0).toStdString());
        request.setEndTime(range.at(1).toStdString());
    }
    request.page_number = qMax(pageNum, 1);
    request.page_size = qMax(pageSize, 10);
    return request;
}

void LicensePlateAlmRetrieval::slotGoToPage(int pageNum, int pageSize)
{
    m_nPageNum = qMax(pageNum, 1);
    m_nPageSize = qMax(pageSize, 10);
    // Transfers of the page being replaced are forgotten: their reports find nothing.
    ++m_nGeneration;
    m_mapPending.clear();
    m_vecReceived.clear();
    m_mapCollected.clear();
    m_vecShown.clear();
    m_nFinished = 0;
    m_nFailed = 0;
    m_nExpected = 0;
    m_bEndsProcessing = m_bAfterProcessing;
    m_bAfterProcessing = false;
    m_pTable->clearTable();
    m_pPageTool->clearTotal();
    ParlexUser user;
    ZrpClient::instance()->getCurrentUser(user);
    m_lastRequest = buildRequest(m_condition, user.get_id(), m_nPageNum, m_nPageSize);
    ParlexGetTargetCompareAlarmRequestMessage request = m_lastRequest;
    ParlexGetTargetCompareAlarmResponseMessage response;
    // The table shows that it waits; the answer of a page a later one overtook is dropped.
    const int pageNumber = m_nPageNum;
    const int size = m_nPageSize;
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, pageNumber, size] { slotGoToPage(pageNumber, size); });
    QPointer<LicensePlateAlmRetrieval> self(this);
    const bool ok = m_fnQuery && m_fnQuery(request, response);
    if (!self || !m_pListWait->isCurrent(ticket))
        return;
    if (!ok) {
        const QString error =
                plateAlarmTr("TK_GetFailed") + ZRPClientAIManager::instance()->getErrorString();
        m_pListWait->fail(ticket, error);
        setTips(error, 2);
        return;
    }
    m_pListWait->finish(ticket);
    m_vecReceived = response.alarm_list;
    disconnect(m_pPageTool, nullptr, this, nullptr);
    m_pPageTool->setPageInfo(response.page_count, response.page_number, response.page_size,
                             response.total_count);
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this,
            &LicensePlateAlmRetrieval::slotGoToPage);
    m_nPageNum = qMax(1, response.page_number);
    m_nPageSize = qMax(1, response.page_size);
    if (m_vecReceived.empty()) {
        setTips(plateAlarmTr(m_bEndsProcessing ? "TK_ProcessAlarmFinised" : "TK_NoRecords"), 1);
        qDebug() << "alarmlist is empty";
        return;
    }
    m_nExpected = int(m_vecReceived.size());
    downloadPictures();
}

void LicensePlateAlmRetrieval::downloadPictures()
{
    const int generation = m_nGeneration;
    const std::vector<Record> records = m_vecReceived;
    for (size_t i = 0; i < records.size(); ++i) {
        Record record = records[i];
        const QString remote = QString::fromStdString(record.get_snapshot_picture_path());
        const QString server = QString::fromStdString(record.get_analysis_server_uid());
        // Local names come from the server's texts only through the cache's safe naming.
        const QString local =
                remote.isEmpty() ? QString() : PictureCachePath::forServer(server, remote);
        const long handle = m_fnHandle ? m_fnHandle(server) : -1;
        const int task = local.isEmpty() || handle <= 0 || !m_fnQueue
                ? -1
                : m_fnQueue(handle, local, remote, this);
        if (task < 0) {
            // Not fetched: counted as failed at once, so that the page still fills.
            qDebug() << "LicensePlateAlmRetrieval picture not fetched" << remote << server;
            ++m_nFailed;
            record.set_snapshot_picture_path(kPlaceholder.toStdString());
            collect(int(i), record);
        } else {
            record.set_snapshot_picture_path(local.toStdString());
            m_mapPending[task] = Pending {generation, int(i), record};
        }
        if (i % 10 == 0) {
            NestedEventLoop::processEvents();
            // A newer page was asked for meanwhile.
            if (generation != m_nGeneration)
                return;
        }
    }
}

bool LicensePlateAlmRetrieval::event(QEvent *event)
{
    if (FileTransStateEvent *trans = FileTransStateEvent::from(event)) {
        processTransEvent(trans);
        trans->accept();
        return true;
    }
    return QWidget::event(event);
}

void LicensePlateAlmRetrieval::processTransEvent(const FileTransStateEvent *e)
{
    if (!e->isEndedDownload())
        return;
    const bool failed = e->hasFailed();
    const auto it = m_mapPending.find(e->m_nTaskId);
    if (it == m_mapPending.end())
        return;
    Pending pending = it->second;
    m_mapPending.erase(it);
    if (pending.generation != m_nGeneration)
        return;
    ++m_nFinished;
    if (failed)
        pending.record.set_snapshot_picture_path(kPlaceholder.toStdString());
    collect(pending.index, pending.record);
}

void LicensePlateAlmRetrieval::collect(int index, const Record &record)
{
    m_mapCollected[index] = record;
    if (m_nFinished + m_nFailed >= m_nExpected && m_nExpected > 0)
        loadInfo();
}

void LicensePlateAlmRetrieval::loadInfo()
{
    m_vecShown.clear();
    for (const auto &entry : m_mapCollected)
        m_vecShown.push_back(entry.second);
    const int base = (m_nPageNum - 1) * m_nPageSize;
    QList<KtTableDataList> rows;
    for (size_t i = 0; i < m_vecShown.size(); ++i)
        rows << rowOf(base + int(i) + 1, m_vecShown[i]);
    m_pTable->setTableData(rows);
    setTips(plateAlarmTr(m_bEndsProcessing ? "TK_ProcessAlarmFinised" : "TK_SearchFinished"), 1);
}

KtTableDataList LicensePlateAlmRetrieval::rowOf(int number, const Record &record) const
{
    auto cell = [](const QString &text) {
        KtTableData d;
        d.m_strText = text;
        return d;
    };
    const ParlexAlarmMessage &a = record.get_alarm();
    KtTableData first;
    first.m_bEnabled = true;
    first.m_strText = QString::number(number);
    first.m_strDataId = QString::number(a.get_id());
    KtTableData picture;
    picture.m_strPicture = QString::fromStdString(record.get_snapshot_picture_path());
    const QString library = ZRPClientAIManager::getLicensePlateGroupName(
            ZRPClientAIManager::instance()->getLicensePlateGroupList(),
            record.get_matched_library_entry().get_last_int());
    KtTableDataList row {
            first,
            cell(QString::fromStdString(a.get_channel_name())),
            cell(QString::fromStdString(a.get_alarm_time())),
            cell(QString::fromStdString(record.get_plate_text())),
            picture,
            cell(library.isEmpty() ? plateAlarmTr("TK_NoEnterLib") : AppLanguageTr::text(library)),
            cell(AppTranslationHelper::getAlarmStateText(a.get_alarm_status()))};
    if (a.get_alarm_status() != 2)
        return row;
    row << cell(QString::fromStdString(a.get_accepter()))
        << cell(QString::fromStdString(a.get_accept_time()));
    const ParlexAlarmRank *rank = ZrpClient::instance()->getAlarmRankById(a.get_rank_code());
    row << cell(rank ? AppTranslationHelper::recordText(rank->get_rank_name()) : QString());
    return row;
}

const LicensePlateAlmRetrieval::Record *LicensePlateAlmRetrieval::receivedById(int alarmId) const
{
    for (const Record &r : m_vecReceived)
        if (r.get_alarm().get_id() == alarmId)
            return &r;
    return nullptr;
}

void LicensePlateAlmRetrieval::slotOperatorButtonClicked(KtOperatorType operatorType,
                                                         QString dataId)
{
    if (operatorType == KtOperatorEdit) {
        openAlarmProcessDialog({dataId.toInt()});
        return;
    }
    if ((operatorType != KtOperatorPlayback && operatorType != KtOperatorDownload) ||
        dataId.trimmed().isEmpty())
        return;
    const Record *record = receivedById(dataId.trimmed().toInt());
    if (!record) {
        setTips(plateAlarmTr("TK_NoSupportedVideoPlay"), 2);
        return;
    }
    const ParlexAlarmMessage &a = record->get_alarm();
    playOrDownloadAlarm(operatorType, QString::fromStdString(a.get_uid()),
                        QString::fromStdString(a.get_alarm_time()),
                        QString::fromStdString(a.get_device_name()));
}

void LicensePlateAlmRetrieval::openAlarmProcessDialog(const QList<int> &alarmIds)
{
    if (!m_pQueueDlg) {
        m_pQueueDlg = new OverTemperatureProcessDialog(this);
        connect(m_pQueueDlg, &OverTemperatureProcessDialog::signalAlarmFinished, this,
                &LicensePlateAlmRetrieval::slotAlarmProcessFinised);
    }
    m_pQueueDlg->clearAlarms();
    for (int id : alarmIds) {
        const auto found =
                std::find_if(m_vecShown.begin(), m_vecShown.end(),
                             [id](const Record &r) { return r.get_alarm().get_id() == id; });
        if (found == m_vecShown.end())
            return;
        const ParlexAlarmMessage &a = found->get_alarm();
        const ParlexAlarmType *type =
                ZrpClient::instance()->getAlarmTypeByCode(a.get_alarm_type_code());
        if (!type) {
            qDebug() << "LicensePlateAlmRetrieval::openAlarmProcessDialog  fail alarmType is "
                        "nullptr "
                     << id;
            continue;
        }
        m_pQueueDlg->setOpenDialogCheckVisible(false);
        m_pQueueDlg->appendAlarm(qMakePair(type->get_type_flag(), QVariant::fromValue(a)), false);
    }
}

void LicensePlateAlmRetrieval::processSelectedAlarms()
{
    const QStringList ids = m_pTable->getCheckedDataIds();
    if (ids.isEmpty()) {
        setTips(plateAlarmTr("TK_SeleteAlarmToProcess"), 2);
        return;
    }
    QVector<ParlexAlarmMessage> alarms;
    for (const QString &id : ids)
        for (const Record &r : m_vecShown)
            if (r.get_alarm().get_id() == id.toInt())
                alarms << r.get_alarm();
    m_pProcessDlg->openDialog(alarms);
}

void LicensePlateAlmRetrieval::slotAlarmProcessFinised()
{
    // The page read again ends in the one message that the alarms were processed.
    m_bAfterProcessing = true;
    slotGoToPage(1, m_pPageTool->getPageSize());
}

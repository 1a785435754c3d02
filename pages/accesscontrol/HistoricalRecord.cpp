#include "pages/accesscontrol/HistoricalRecord.h"

#include "app/core/HistPersonPreviewHooks.h"
#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/style/BaseHelper.h"
#include "pages/accesscontrol/AcsEventRecord.h"
#include "pages/accesscontrol/AcsPersonRecord.h"
#include "pages/accesscontrol/AcsTerminalTree.h"
#include "pages/accesscontrol/AcsTr.h"
#include "pages/accesscontrol/PersonInfoDlg.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/calendar/SearchSpanClock.h"
#include "widgets/calendar/SearchSpanEdits.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDebug>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

QLabel *historyLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

HistoricalRecord::HistoricalRecord(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

QList<KtTableColumn> HistoricalRecord::columns()
{
    return {KtTableColumn(acsTr("TK_Id"), 0.1, 1), KtTableColumn(acsTr("TK_CardNumber"), 0.2, 4),
            KtTableColumn(acsTr("TK_PunchTime"), 0.4, 4),
            KtTableColumn(acsTr("TK_PunchType"), 0.2, 4),
            KtTableColumn(acsTr("TK_Operation"), 0.1, 4)};
}

void HistoricalRecord::buildForm()
{
    setObjectName(QStringLiteral("HistoricalRecord"));
    resize(723, 573);
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget"));
    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("widget_2"));
    row->addWidget(left, 1);
    row->addWidget(right, 5);
    auto *column = new QVBoxLayout(left);
    m_pTimeText = historyLabel(left, "timeText");
    m_pStart = new QDateTimeEdit(left);
    m_pStart->setObjectName(QStringLiteral("dateTimeEditStart"));
    m_pStart->setMinimumHeight(30);
    m_pEnd = new QDateTimeEdit(left);
    m_pEnd->setObjectName(QStringLiteral("dateTimeEditEnd"));
    m_pEnd->setMinimumHeight(30);
    auto *timeBox = new QVBoxLayout;
    timeBox->setSpacing(10);
    timeBox->addWidget(m_pTimeText);
    timeBox->addSpacing(6);
    timeBox->addWidget(m_pStart);
    timeBox->addWidget(m_pEnd);
    column->addLayout(timeBox);
    auto addField = [left, column](QLabel *label, QWidget *field) {
        auto *box = new QVBoxLayout;
        box->setSpacing(10);
        box->addWidget(label);
        box->addWidget(field);
        column->addLayout(box);
        Q_UNUSED(left)
    };
    m_pNameText = historyLabel(left, "labelName");
    m_pName = new QLineEdit(left);
    m_pName->setObjectName(QStringLiteral("lineEditName"));
    addField(m_pNameText, m_pName);
    m_pCardText = historyLabel(left, "labelCardNumber");
    m_pCard = new QLineEdit(left);
    m_pCard->setObjectName(QStringLiteral("lineEditCardNumber"));
    addField(m_pCardText, m_pCard);
    m_pTypeText = historyLabel(left, "labelPunchType");
    m_pType = new QComboBox(left);
    m_pType->setObjectName(QStringLiteral("comboBoxAlmType"));
    addField(m_pTypeText, m_pType);
    m_pDeviceText = historyLabel(left, "deviceText");
    m_pTree = new KtTreeView(left);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    auto *treeBox = new QVBoxLayout;
    treeBox->addWidget(m_pDeviceText);
    treeBox->addWidget(m_pTree, 1);
    column->addLayout(treeBox, 1);
    auto *resetRow = new QHBoxLayout;
    m_pReset = new QPushButton(left);
    m_pReset->setObjectName(QStringLiteral("pushButtonReset"));
    m_pReset->setMinimumSize(80, 28);
    resetRow->addStretch();
    resetRow->addWidget(m_pReset);
    resetRow->addStretch();
    column->addLayout(resetRow);

    auto *rightColumn = new QVBoxLayout(right);
    auto *resultRow = new QHBoxLayout;
    m_pResultText = historyLabel(right, "labelSearchResult");
    resultRow->addWidget(m_pResultText);
    resultRow->addStretch();
    rightColumn->addLayout(resultRow);
    m_pTable = new KtTableView(right);
    m_pTable->setObjectName(QStringLiteral("widgetView"));
    rightColumn->addWidget(m_pTable, 1);
    m_pPager = new KtPageToolView(right);
    m_pListWait = new PagedListWait(m_pTable, m_pPager);
    m_pPager->setObjectName(QStringLiteral("widgetPage"));
    rightColumn->addWidget(m_pPager);
}

void HistoricalRecord::initForm()
{
    m_vecRecords.clear();
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &HistoricalRecord::slotOperatorButtonClicked);
    m_pTable->setTableHeader(columns(), true, KtOperatorView, true);
    for (int code = 0; code <= 4; ++code)
        m_pType->addItem(AcsEventRecord::punchTypeText(code));
    BaseHelper::setWidgetStyle(m_pReset, 0);
    connect(m_pReset, &QPushButton::clicked, this, &HistoricalRecord::slot_reset);
    SearchSpanEdits::prepare(m_pStart, m_pEnd, AcsPersonRecord::kTimeFormat);
    connect(m_pStart, &QDateTimeEdit::dateTimeChanged, this,
            &HistoricalRecord::slot_AdjustDatetime);
    connect(m_pEnd, &QDateTimeEdit::dateTimeChanged, this, &HistoricalRecord::slot_AdjustDatetime);
    setTexts();
}

void HistoricalRecord::setTexts()
{
    setTitle(acsTr("TK_History"));
    m_pTimeText->setText(acsTr("TK_Time"));
    m_pNameText->setText(acsTr("TK_Name"));
    m_pCardText->setText(acsTr("TK_CardNumber"));
    m_pTypeText->setText(acsTr("TK_PunchType"));
    m_pDeviceText->setText(acsTr("TK_Device"));
    m_pReset->setText(acsTr("TK_Reset"));
    m_pResultText->setText(acsTr("TK_SearchResult"));
}

void HistoricalRecord::retranslateTexts()
{
    setTexts();
    m_pTable->updateHeaderLabels(columns());
    m_pPager->updateTexts();
    doAfterWidgetShow();
    if (m_nDeviceId > 0)
        slotGoToPage(1, AcsPersonRecord::kPageSizeOnSelect);
}

void HistoricalRecord::doAfterWidgetShow()
{
    AcsTerminalTree::rebuild(m_pTree);
    disconnect(m_pTree, &KtTreeView::treeItemClicked, this, &HistoricalRecord::treeItemClickedSlot);
    connect(m_pTree, &KtTreeView::treeItemClicked, this, &HistoricalRecord::treeItemClickedSlot);
}

void HistoricalRecord::doAfterWidgetHide()
{
    setFirstShow(true);
}

void HistoricalRecord::slot_AdjustDatetime(QDateTime value)
{
    Q_UNUSED(value)
    if (m_bAdjusting)
        return;
    const bool startChanged = sender() == m_pStart;
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime start = m_pStart->dateTime();
    QDateTime end = m_pEnd->dateTime();
    AcsEventRecord::adjustRange(start, end, startChanged, now);
    m_bAdjusting = true;
    m_pStart->setMaximumDateTime(now.addDays(1));
    m_pEnd->setMaximumDateTime(now.addDays(1));
    m_pStart->setDateTime(start);
    m_pEnd->setDateTime(end);
    m_bAdjusting = false;
}

void HistoricalRecord::treeItemClickedSlot(Node node)
{
    const int id = AcsTerminalTree::deviceIdOf(node);
    if (id > 0)
        selectDevice(id);
}

void HistoricalRecord::selectDevice(int deviceId)
{
    m_nDeviceId = deviceId;
    SearchSpanEdits::followClock(m_pEnd);
    slotGoToPage(1, AcsPersonRecord::kPageSizeOnSelect);
}

ST_MSGQueryHistoryAlarmReq HistoricalRecord::queryInfo() const
{
    ST_MSGQueryHistoryAlarmReq q;
    q.start_time = m_pStart->dateTime().toString(AcsPersonRecord::kTimeFormat).toStdString();
    q.end_time = m_pEnd->dateTime().toString(AcsPersonRecord::kTimeFormat).toStdString();
    q.card_number = m_pCard->text().toStdString();
    q.name = m_pName->text().toStdString();
    q.punch_type = m_pType->currentIndex();
    return q;
}

void HistoricalRecord::slotGoToPage(int page, int pageSize)
{
    ParlexGetDeviceHistoryAlarmsRequestMessage request;
    request.setQueryInfo(queryInfo());
    request.setDeviceInfo(AcsPersonRecord::deviceInfo(m_nDeviceId));
    request.page_number = qMax(page, 1);
    request.page_size = qMax(pageSize, 10);
    ParlexGetDeviceHistoryAlarmsResponseMessage response;
    ZRPClientAIManager *manager = ZRPClientAIManager::instance();
    // The rows and total shown before are veiled while this page is awaited; a page asked for
    // meanwhile takes over; a failure is said over the rows with Retry.
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, page, pageSize] { slotGoToPage(page, pageSize); });
    QPointer<HistoricalRecord> self(this);
    const bool ok = manager->getEntranceGuardHistoryRecord(request, response);
    if (!self)
        return;
    const WaitingState::Outcome outcome = m_pListWait->end(ticket, ok, manager->getErrorString());
    if (outcome == WaitingState::Dropped)
        return;
    if (!ok) {
        KtMessageBoxFlowDownWidget::showMessage(manager->getErrorString(), this,
                                                KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    m_vecRecords = response.list;
    QList<KtTableDataList> rows;
    for (size_t i = 0; i < m_vecRecords.size(); ++i)
        rows << AcsEventRecord::historyRow(m_vecRecords[i], int(i));
    m_pTable->setTableData(rows);
    disconnect(m_pPager, nullptr, this, nullptr);
    m_pPager->setPageInfo(response.page_count, response.page_number, response.page_size,
                          response.total_count);
    connect(m_pPager, &KtPageToolView::signalGoToPage, this, &HistoricalRecord::slotGoToPage);
}

void HistoricalRecord::slot_reset()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_bAdjusting = true;
    m_pStart->setDateTime(now.addDays(-1));
    m_pEnd->setDateTime(now);
    m_bAdjusting = false;
    SearchSpanClock::rearmClock(m_pEnd);
    m_pCard->clear();
    m_pName->clear();
    m_pType->setCurrentIndex(0);
    m_pTable->clearTable();
    disconnect(m_pPager, nullptr, this, nullptr);
    const ZrpPageInfo &info = ZRPClientAIManager::instance()->getPageInfo();
    m_pPager->setPageInfo(info.pageCount, 1, info.pageSize, 0);
    connect(m_pPager, &KtPageToolView::signalGoToPage, this, &HistoricalRecord::slotGoToPage);
}

ST_MSGHistoryAlarmInfo HistoricalRecord::recordByKey() const
{
    // Card numbers are text: "007" is found as "007", never as 7.
    for (const ST_MSGHistoryAlarmInfo &r : m_vecRecords)
        if (QString::fromStdString(r.card_number) == m_strRecordKey)
            return r;
    ST_MSGHistoryAlarmInfo empty;
    empty.card_number = m_strRecordKey.toStdString();
    return empty;
}

void HistoricalRecord::slotOperatorButtonClicked(KtOperatorType type, QString dataId)
{
    if (type != KtOperatorView)
        return;
    const QStringList parts = dataId.split(QLatin1Char('#'));
    if (parts.size() >= 2)
        m_strRecordKey = parts.at(1);
    ParlexGetAcsFaceCardImageUrlRequestMessage request;
    request.setDeviceInfo(AcsPersonRecord::deviceInfo(m_nDeviceId));
    ST_MSGFaceCardInfo info;
    info.card_number = m_strRecordKey.toStdString();
    info.integer = 1;
    request.setCardInfoList({info});
    ParlexGetAcsFaceCardImageUrlResponseMessage response;
    const ST_MSGHistoryAlarmInfo record = recordByKey();
    if (!ZRPClientAIManager::instance()->getAcsFaceCardImageUrl(request, response) ||
        response.getList().empty()) {
        preview(record, QString());
        return;
    }
    downloadPic(QString::fromStdString(response.getList().front().first), record);
}

void HistoricalRecord::downloadPic(const QString &url, const ST_MSGHistoryAlarmInfo &record)
{
    if (url.isEmpty()) {
        qDebug() << "HistoricalRecord::downloadPic isEmpty";
        setTips(acsTr("TK_DownloadFailed"), 2);
        return;
    }
    const QString path = PictureCachePath::forPlatform(url);
    if (path.isEmpty()) {
        // A name the picture cache refuses: previewed without a picture.
        preview(record, QString());
        return;
    }
    QImage image;
    if (BaseHelper::tryLoadImage(image, path)) {
        preview(record, path);
        return;
    }
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()), {{path, url}}, 0, this, nullptr, 0);
    // The record and its own picture path travel with the task.
    m_hashTransfers.insert(task.taskId, qMakePair(record, path));
    if (FileTransThread::instance()->addTransTask(task) < 0)
        m_hashTransfers.remove(task.taskId);
}

bool HistoricalRecord::event(QEvent *event)
{
    if (event->type() != QEvent::Type(kFileTransStateEventType))
        return BaseWidget::event(event);
    auto *state = static_cast<FileTransStateEvent *>(event);
    if (state->m_nProgress == -1) {
        qDebug() << (state->m_nTransType == 1 ? " HistoricalRecord::upload  fail"
                                              : " HistoricalRecord::download  fail")
                 << state->m_nTaskId;
        m_hashTransfers.remove(state->m_nTaskId);
        return true;
    }
    if (state->m_nTransType == 0 && state->m_bSuccess && state->m_nProgress >= 100 &&
        m_hashTransfers.contains(state->m_nTaskId)) {
        const auto carried = m_hashTransfers.take(state->m_nTaskId);
        preview(carried.first, carried.second);
    }
    return true;
}

void HistoricalRecord::preview(const ST_MSGHistoryAlarmInfo &record, const QString &picturePath)
{
    m_objPreviewed = record;
    m_strPreviewedPicture = picturePath;
    ++m_nPreviews;
    if (HistPersonPreviewHooks::preview(this, record, picturePath))
        return;
    // Nobody registered the attendance preview: the record in the punch detail dialog.
    ParlexCompareNotifyMessage event;
    ComparePersonInfo person;
    ParlexArchive archive;
    archive.set_certificate_no(record.card_number);
    person.set_archive(archive);
    event.compare_info_vec.push_back(person);
    ParlexSnapTargetSource source;
    source.set_capture_time(record.time);
    source.set_punch_type_code(record.punch_type);
    event.snapshot_side.set_source(source);
    if (!m_pFallbackPreview)
        m_pFallbackPreview = new PersonInfoDlg(this);
    m_pFallbackPreview->setPersonInfo(event, picturePath, QString());
    m_pFallbackPreview->showInCenter();
}

#include "moc_HistoricalRecord.cpp"

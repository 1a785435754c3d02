/*
 * Searches the plate snapshots of the ticked cameras in a time range and shows them page by page,
 * with an xlsx export and a track replay. Find passes through a debounce timer, the grouping of
 * channels by server and a query; then each record's picture is queued as a download whose end
 * comes back as an event. When the last one is counted, the rows are filled in record order. The
 * export walks its own pages through the same batch, download map and response records, so Find
 * and paging are refused while m_bExporting is set.
 */
#include "pages/plates/search/AiSearchWidget.h"

#include "app/events/NestedEventLoop.h"
#include "pages/plates/AddLicensePlateInfo.h"
#include "pages/plates/PlatesTr.h"
#include "pages/plates/bigimage/CarBigImageWidget.h"
#include "pages/plates/recognition/LicensePlateRecognition.h"
#include "pages/plates/search/PlateSearchQuery.h"
#include "pages/plates/search/PlateTrackBuilder.h"
#include "pages/plates/search/TimeConsumingWork.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/style/BaseHelper.h"
#include "gis/track/GisMapTrackReplayDialog.h"
#include "media/alarm/FormAlarmVideoWidget.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/maps/ZRPClientMapManager.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/calendar/SearchSpanEdits.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDebug>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

// The four callable members hold the outside calls: query, channel grouping, server handle and
// download queue. Later code tests each before calling it, so an empty one acts as a failure.
// buildForm has to run before initForm, which uses the widgets it creates.
AiSearchWidget::AiSearchWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setFunctionId(kFunctionId);
    m_fnQuery = [](ParlexGetSnapInfoRequestMessage &request,
                   ParlexGeSnapInfoResponseMessage &response) {
        return ZRPClientAIManager::instance()->getSnapInfo(request, response,
                                                           ZrpClient::instance()->getLoginHandle());
    };
    m_fnGrouper = [](const QVector<Node> &nodes, SnapSearchRules::ChannelsByServer &out) {
        return SnapSearchRules::groupChannelsByServer(nodes, out);
    };
    m_fnHandle = [](const QString &uid) {
        return ZRPClientAIManager::instance()->getIAUServerHandle(uid);
    };
    // The user data stays null: this page tells its downloads apart by the task id returned here.
    m_fnQueue = [](long handle, const QList<QPair<QString, QString>> &files, QObject *receiver) {
        return FileTransThread::instance()->addDownloadTask(handle, files, receiver, nullptr);
    };
    buildForm();
    initForm();
}

AiSearchWidget::~AiSearchWidget() = default;

void AiSearchWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AiSearchWidget"));
    resize(832, 538);
    auto *root = new QHBoxLayout(this);

    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("LicensePlateSearchWidget"));
    auto *leftLayout = new QVBoxLayout(left);
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    timeText = static_cast<QLabel *>(named(new QLabel(left), "timeText"));
    dateTimeEditStart =
            static_cast<QDateTimeEdit *>(named(new QDateTimeEdit(left), "dateTimeEditStart"));
    dateTimeEditEnd =
            static_cast<QDateTimeEdit *>(named(new QDateTimeEdit(left), "dateTimeEditEnd"));
    labelLicensePlateOptional =
            static_cast<QLabel *>(named(new QLabel(left), "labelLicensePlateOptional"));
    lineEditName = static_cast<QLineEdit *>(named(new QLineEdit(left), "lineEditName"));
    labelCounty = static_cast<QLabel *>(named(new QLabel(left), "labelCounty"));
    lineEditCounty = static_cast<QLineEdit *>(named(new QLineEdit(left), "lineEditCounty"));
    deviceText = static_cast<QLabel *>(named(new QLabel(left), "deviceText"));
    treeView = static_cast<KtTreeView *>(named(new KtTreeView(left), "treeView"));
    pushButtonReset = static_cast<QPushButton *>(named(new QPushButton(left), "pushButtonReset"));
    pushButtonFind = static_cast<QPushButton *>(named(new QPushButton(left), "pushButtonFind"));
    for (QDateTimeEdit *e : {dateTimeEditStart, dateTimeEditEnd})
        e->setMinimumHeight(30);
    leftLayout->addWidget(timeText);
    leftLayout->addWidget(dateTimeEditStart);
    leftLayout->addSpacing(10);
    leftLayout->addWidget(dateTimeEditEnd);
    leftLayout->addWidget(labelLicensePlateOptional);
    leftLayout->addWidget(lineEditName);
    leftLayout->addWidget(labelCounty);
    leftLayout->addWidget(lineEditCounty);
    leftLayout->addWidget(deviceText);
    leftLayout->addWidget(treeView, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {pushButtonReset, pushButtonFind}) {
        b->setFixedWidth(80);
        b->setMinimumHeight(28);
        b->setMaximumHeight(30);
        buttons->addWidget(b);
    }
    leftLayout->addLayout(buttons);

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    auto *bar = new QHBoxLayout;
    labelSearchResult = static_cast<QLabel *>(named(new QLabel(right), "labelSearchResult"));
    pushButtonTrack = static_cast<QPushButton *>(named(new QPushButton(right), "pushButtonTrack"));
    pushButtonExport =
            static_cast<QPushButton *>(named(new QPushButton(right), "pushButtonExport"));
    pushButtonTrack->setIcon(QIcon(QStringLiteral(":/images/default/ai/track.svg")));
    QIcon exportIcon(QStringLiteral(":/images/default/ai/export_16.png"));
    exportIcon.addFile(QStringLiteral(":/images/default/ai/export_16_disabled.png"), QSize(),
                       QIcon::Disabled);
    pushButtonExport->setIcon(exportIcon);
    bar->addWidget(labelSearchResult);
    bar->addStretch(1);
    bar->addWidget(pushButtonTrack);
    bar->addWidget(pushButtonExport);
    rightLayout->addLayout(bar);
    m_pTable = static_cast<KtTableView *>(named(new KtTableView(right), "LicensePlateTable"));
    m_pPageTool =
            static_cast<KtPageToolView *>(named(new KtPageToolView(right), "LicensePlatePage"));
    rightLayout->addWidget(m_pTable, 1);
    rightLayout->addWidget(m_pPageTool);

    root->addWidget(left, 1);
    root->addWidget(right, 4);
}

void AiSearchWidget::initForm()
{
    labelCounty->hide();
    lineEditCounty->hide();
    pushButtonExport->setEnabled(false);
    initTable();
    BaseHelper::setWidgetStyle(pushButtonReset, 0);
    BaseHelper::setWidgetStyle(pushButtonFind, 0);
    BaseHelper::setWidgetStyle(labelSearchResult, 6);
    m_pListWait = new WaitingState(m_pTable);
    m_pSearchTimer = new QTimer(this);
    m_pSearchTimer->setSingleShot(true);
    m_pQueryTimer = new QTimer(this);
    m_pQueryTimer->setSingleShot(true);
    connect(m_pSearchTimer, &QTimer::timeout, this, &AiSearchWidget::slot_SearchOutTime);
    connect(m_pQueryTimer, &QTimer::timeout, this, &AiSearchWidget::slotFuzzyQuery);
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &AiSearchWidget::slot_OperatorButtonClicked);
    connect(pushButtonExport, &QPushButton::clicked, this,
            &AiSearchWidget::slot_ExportLicensePlateInfo);
    connect(pushButtonTrack, &QPushButton::clicked, this, &AiSearchWidget::slot_behaviorTrack);
    connect(pushButtonReset, &QPushButton::clicked, this,
            &AiSearchWidget::on_pushButtonReset_clicked);
    connect(pushButtonFind, &QPushButton::clicked, this,
            &AiSearchWidget::on_pushButtonFind_clicked);
    SearchSpanEdits::prepare(dateTimeEditStart, dateTimeEditEnd,
                             QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Connected after prepare has set up the edits, so that changes made there do not run
    // slot_AdjustDatetime.
    for (QDateTimeEdit *e : {dateTimeEditStart, dateTimeEditEnd})
        connect(e, &QDateTimeEdit::dateTimeChanged, this, &AiSearchWidget::slot_AdjustDatetime);
    m_pAlarmVideoWidget = new FormAlarmVideoWidget(this);
    m_pAlarmVideoWidget->hide();
    // Comes last because it writes to the widgets, the table header and the device tree, which
    // have to be set up by now.
    retranslateTexts();
}

void AiSearchWidget::initTable()
{
    // The columns are those of the recognition page, so a column added or moved in organizeHeaders
    // has to be matched by the cells that PlateSearchQuery::rowCells builds.
    m_pTable->setTableHeader(LicensePlateRecognition::organizeHeaders(), true, 0x710, true);
    m_pTable->setRowHeight(30);
    m_pTable->setPictureWidth(150);
}

void AiSearchWidget::retranslateTexts()
{
    // The application's language for any country (the default locale follows it).
    const QLocale locale(QLocale().language(), QLocale::AnyCountry);
    for (QDateTimeEdit *e : {dateTimeEditStart, dateTimeEditEnd}) {
        e->setLocale(locale);
        e->calendarWidget()->setLocale(locale);
    }
    loadDeviceTree();
    m_pTable->updateHeaderLabels(LicensePlateRecognition::organizeHeaders());
    m_pPageTool->updateTexts();
    timeText->setText(plateTr("TK_Time"));
    labelLicensePlateOptional->setText(plateTr("TK_LicensePlateOptional"));
    deviceText->setText(plateTr("TK_Device"));
    pushButtonReset->setText(plateTr("TK_Reset"));
    // Follows m_bSearching, so a language change during a search keeps the stop caption.
    pushButtonFind->setText(plateTr(m_bSearching ? "TK_StopSearch" : "TK_Search"));
    labelSearchResult->setText(plateTr("TK_SearchResult"));
    pushButtonTrack->setText(plateTr("TK_track"));
    pushButtonExport->setText(plateTr("TK_Export"));
    labelCounty->setText(plateTr("TK_Country") + plateTr("TK_SelectiveFilling"));
}

void AiSearchWidget::doAfterWidgetShow()
{
    // The tree is built again a moment after every show (cameras may have changed meanwhile).
    QTimer::singleShot(500, this, &AiSearchWidget::loadDeviceTree);
}

// Rebuilds the tree from the client's device and channel lists. Ticks do not survive it: every
// camera node comes back ticked, after a show as well as after a language change. The organisation
// nodes go in first, the camera nodes next, and the groups are expanded once both are there.
void AiSearchWidget::loadDeviceTree()
{
    ZrpClient *client = ZrpClient::instance();
    treeView->clear();
    treeView->setShowToolTip(true);
    treeView->setCheckable(true);
    client->fillOrgaTree(treeView);
    std::vector<ParlexDevice> devices;
    for (const ParlexDevice &d : client->getDevices())
        if (d.get_device_type_id() == 16 || d.get_device_type_id() == 18)
            devices.push_back(d);
    QVector<Node> nodes;
    client->initDeviceTree(devices, client->getChannelList(), 0, nodes);
    // Every camera is searched unless unticked, an offline one too: what it recognized is on
    // the platform whatever its state now.
    for (Node &node : nodes)
        node.checked = true;
    if (!nodes.isEmpty())
        treeView->appendItemData(nodes, true);
    QStringList codes;
    client->getGroupCodes(codes);
    treeView->expandNodes(codes);
    treeView->setDragEnabled(false);
    treeView->setMultiSelection(false);
}

// ---- time range, Find, Reset ----

void AiSearchWidget::slot_AdjustDatetime(const QDateTime &datetime)
{
    Q_UNUSED(datetime)
    const QDateTime limit = QDateTime::currentDateTime().addDays(1);
    // The maximum moves with the clock: at 09:00 it is 09:00 of the next day. It is renewed at
    // each change because the page may stay open for days.
    for (QDateTimeEdit *e : {dateTimeEditStart, dateTimeEditEnd})
        e->setMaximumDateTime(limit);
    QDateTime start = dateTimeEditStart->dateTime();
    QDateTime end = dateTimeEditEnd->dateTime();
    // The edit that sent the signal keeps its value and the other one gives way. A call without a
    // sender counts as a change of the end.
    const bool startChanged = sender() == dateTimeEditStart;
    if (!SnapSearchRules::adjustRange(start, end, startChanged))
        return;
    QDateTimeEdit *other = startChanged ? dateTimeEditEnd : dateTimeEditStart;
    // Without the blocker, setDateTime would emit dateTimeChanged and enter this slot again with
    // the other edit as sender, which could move the edit just changed.
    const QSignalBlocker block(other);
    other->setDateTime(startChanged ? end : start);
}

// Empties the page at once but queries only when the debounce timer fires. Each click restarts the
// timer, so three clicks closer together than kDebounceMs give one query. Records and picture
// paths go together with the rows, because the row buttons look them up by position.
void AiSearchWidget::on_pushButtonFind_clicked()
{
    SearchSpanEdits::followClock(dateTimeEditEnd);
    m_vecPageRecords.clear();
    m_listPagePictures.clear();
    m_pTable->clearTable();
    m_pQueryTimer->start(kDebounceMs);
}

void AiSearchWidget::slotFuzzyQuery()
{
    m_pQueryTimer->stop();
    // The export runs on the page's downloads: no search meanwhile.
    if (m_bExporting) {
        setTips(plateTr("TK_ExportRunning"), 2);
        return;
    }
    if (m_bSearching) {
        // Stop: the pictures still coming for this search are no longer counted.
        m_batch.drop();
        endSearch();
        setTips(plateTr("TK_StopSearch"), 2);
        return;
    }
    // Set before the grouping, which has a time limit of its own, and taken back if that fails.
    // preStartSearch sets no flag and starts no timer in that case, so there is nothing else to
    // undo.
    pushButtonFind->setText(plateTr("TK_StopSearch"));
    if (preStartSearch() != SnapSearchRules::Grouped) {
        pushButtonFind->setText(plateTr("TK_Search"));
        return;
    }
    slot_GetSnapInfo(1, PlateSearchQuery::kDefaultPageSize);
}

void AiSearchWidget::on_pushButtonReset_clicked()
{
    m_vecPageRecords.clear();
    m_listPagePictures.clear();
    m_pTable->clearTable();
    lineEditName->clear();
    // A running search has disabled Find. Enabling it here lets the next click reach the stop
    // branch of slotFuzzyQuery, as m_bSearching is still set.
    pushButtonFind->setEnabled(true);
    SearchSpanEdits::reset(dateTimeEditStart, dateTimeEditEnd);
    treeView->setRootCheckState(Qt::Checked);
}

// Marks the search as running only when the ticked cameras could be grouped by analysis server.
// Find is disabled from then on, so a path that ends a search, such as a failed query, an empty
// page or the last picture counted, has to call endSearch.
int AiSearchWidget::preStartSearch()
{
    qDebug() << "AiSearchWidget::preStartSearch  begin";
    const int r = getIAUAndChannelsSelected();
    qDebug() << "AiSearchWidget::preStartSearch  mid" << r;
    if (r == SnapSearchRules::NothingChecked)
        setTips(plateTr("TK_NoDeviceSelected"), 2);
    else if (r == SnapSearchRules::NoAnalysisServer)
        setTips(plateTr("TK_NoIAUConfig"), 2);
    else if (r == SnapSearchRules::TookTooLong)
        setTips(plateTr("TK_TimeOut"), 2);
    if (r == SnapSearchRules::Grouped) {
        m_pSearchTimer->start(kSearchTimeoutMs);
        m_bSearching = true;
        pushButtonFind->setEnabled(false);
    }
    qDebug() << "AiSearchWidget::preStartSearch end";
    return r;
}

// Fills m_mapIAUChannels, the ticked channels by analysis server. The map outlives the search:
// paging and export build their queries from it without reading the tree again, so ticks changed
// after Find count only from the next Find.
int AiSearchWidget::getIAUAndChannelsSelected()
{
    m_mapIAUChannels.clear();
    QVector<Node> nodes;
    treeView->getCheckedItemData(nodes, false);
    const int r = m_fnGrouper ? m_fnGrouper(nodes, m_mapIAUChannels)
                              : int(SnapSearchRules::NothingChecked);
    if (r == SnapSearchRules::TookTooLong)
        qDebug() << "AiSearchWidget::getIAUAndChannelsSelected  timeout ";
    return r;
}

// Flattens the map into one list, so a single query spans all servers: one with 3 channels and one
// with 2 give 5 entries.
std::vector<std::string> AiSearchWidget::chosenChannels() const
{
    std::vector<std::string> channels;
    for (auto it = m_mapIAUChannels.constBegin(); it != m_mapIAUChannels.constEnd(); ++it)
        channels.insert(channels.end(), it.value().begin(), it.value().end());
    return channels;
}

// The counterpart of preStartSearch. Calling it when no search runs does no harm, which matters
// for paging: its last picture ends here too, though no search was marked as running.
void AiSearchWidget::endSearch()
{
    pushButtonFind->setText(plateTr("TK_Search"));
    pushButtonFind->setEnabled(true);
    m_bSearching = false;
    m_pSearchTimer->stop();
}

void AiSearchWidget::slot_SearchOutTime()
{
    // The search goes on until its pictures are counted or the operator stops it.
    qDebug() << "AiSearchWidget::slot_SearchOutTime";
}

// ---- query and pictures ----

void AiSearchWidget::slot_GetSnapInfo(int pageNum, int pageSize)
{
    // Nothing of the previous page shows, rows nor total, while this one is awaited; the
    // answer of a page a later one overtook is dropped; a failure says so over the table.
    m_mapDownloaded.clear();
    m_vecPageRecords.clear();
    m_listPagePictures.clear();
    m_pTable->clearTable();
    m_pPageTool->clearTotal();
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, pageNum, pageSize] { slot_GetSnapInfo(pageNum, pageSize); });
    ParlexGetSnapInfoRequestMessage request = PlateSearchQuery::build(
            dateTimeEditStart->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            dateTimeEditEnd->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            lineEditName->text(), lineEditCounty->text(), chosenChannels(), pageNum, pageSize,
            true);
    ParlexGeSnapInfoResponseMessage response;
    // The query may let events run while it waits, so this widget can be gone or another page
    // asked for when it returns. self is tested first, because m_pListWait must not be touched
    // once the widget is deleted.
    QPointer<AiSearchWidget> self(this);
    const bool ok = m_fnQuery && m_fnQuery(request, response);
    if (!self || !m_pListWait->isCurrent(ticket))
        return;
    if (!ok) {
        const QString error = AppLanguageTr::withReason(
                plateTr("TK_GetFailed"), ZRPClientAIManager::instance()->getErrorString());
        m_pListWait->fail(ticket, error);
        setTips(error, 3);
        // Downloads of the previous page may still be out; dropping the batch keeps their reports
        // from filling the emptied table.
        m_batch.drop();
        endSearch();
        return;
    }
    m_pListWait->finish(ticket);
    m_nTotalCount = qMax(0, response.total_count);
    pushButtonExport->setEnabled(true);
    m_vecResponseRecords = response.records;
    // Bounded below by 1 because fillResultTable numbers the rows from these two: page 0 of 20
    // rows would start at -19.
    m_nPageNumber = qMax(1, response.page_number);
    m_nPageSize = qMax(1, response.page_size);
    // Records, page number and size have to be set before this call: when no download can be
    // queued, the page is finished and its table filled inside it.
    downloadPagePictures();
    updatePageTool(response);
}

// Qt adds a further connection at each connect, so without the disconnect one click would fetch
// three times after three pages. The pager is also cut off while setPageInfo runs, so a signal
// sent from there cannot start another query.
void AiSearchWidget::updatePageTool(const ParlexGeSnapInfoResponseMessage &response)
{
    if (m_bPagerConnected)
        disconnect(m_pPageTool, &KtPageToolView::signalGoToPage, this,
                   &AiSearchWidget::slot_GoToPage);
    m_pPageTool->setPageInfo(response.page_count, m_nPageNumber, m_nPageSize, m_nTotalCount);
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this, &AiSearchWidget::slot_GoToPage);
    m_bPagerConnected = true;
}

// Goes straight to the query, without preStartSearch: the channels of the last Find are used again
// and m_bSearching stays as it is.
void AiSearchWidget::slot_GoToPage(int pageNum, int pageSize)
{
    if (m_bExporting) {
        setTips(plateTr("TK_ExportRunning"), 2);
        return;
    }
    m_vecPageRecords.clear();
    m_listPagePictures.clear();
    PlateSearchQuery::normalisePage(pageNum, pageSize);
    slot_GetSnapInfo(pageNum, pageSize);
}

// Serves the search and the export alike; m_bExporting decides where a finished page goes. A
// record is counted at once when its download cannot be queued, otherwise when the end of the
// download is reported.
void AiSearchWidget::downloadPagePictures()
{
    // A copy, because code run by processEvents below can replace m_vecResponseRecords while the
    // loop still indexes its records.
    const std::vector<SnapInfoRecord> records = m_vecResponseRecords;
    if (records.empty()) {
        m_batch.start(0);
        m_batch.reachFinished();
        // In an export an empty page closes the collecting, whether the query failed or there were
        // fewer records than the total promised. What has been gathered is written.
        if (m_bExporting) {
            startExportThread();
            return;
        }
        m_pTable->clearTable();
        m_vecPageRecords.clear();
        m_listPagePictures.clear();
        endSearch();
        setTips(plateTr("TK_SearchFinished"), 1);
        return;
    }
    // The number is fixed before the first picture is queued: downloadPic counts a refused one on
    // the spot, and the page must not pass as finished while records are left.
    m_batch.start(int(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        downloadPic(records[i], int(i));
        // Lets the window react during a long page: with 12 records, events run after the fifth
        // and the tenth.
        if ((i + 1) % 5 == 0)
            NestedEventLoop::processEvents();
    }
}

QString AiSearchWidget::localPictureOf(const SnapInfoRecord &record, const QString &remote)
{
    // Local names come from the server's texts only through the cache's safe naming.
    return PictureCachePath::forServer(QString::fromStdString(record.get_iau_server_uid()), remote);
}

// Queues one picture, or counts it as failed when it has no path, no accepted local name, no
// connected server or no place in the queue. index is the record's place on the page, from 0, and
// the key in m_mapDownloaded.
void AiSearchWidget::downloadPic(const SnapInfoRecord &record, int index)
{
    // Remembered because the calls below might let another batch start; a failure found afterwards
    // must not be charged to that one.
    const int generation = m_batch.generation();
    const QString remote = QString::fromStdString(record.get_picture_url());
    const QString local = remote.isEmpty() ? QString() : localPictureOf(record, remote);
    const long handle =
            m_fnHandle ? m_fnHandle(QString::fromStdString(record.get_iau_server_uid())) : -1;
    int task = -1;
    if (local.isEmpty()) {
        qDebug() << "AiSearchWidget::downloadPic refused picture name" << remote;
    } else if (handle <= 0) {
        qDebug() << "AiSearchWidget::downloadPic ConnectIAUFaile!"
                 << QString::fromStdString(record.get_iau_server_uid());
    } else {
        m_lLastIAUHandle = handle;
        task = m_fnQueue ? m_fnQueue(handle, {qMakePair(local, remote)}, this) : -1;
    }
    if (task < 0) {
        // Counted at once as failed; the row stays with the placeholder.
        if (generation != m_batch.generation())
            return;
        m_batch.countFailed();
        if (m_bExporting)
            ++m_nExportFailed;
        m_mapDownloaded[index] = QString();
        // Needed here as well: if the last open record is refused, no later report would finish
        // the page.
        checkDownloadFinished();
        return;
    }
    // The copy carries the local path, where processTransEvent looks for the picture; the record
    // in m_vecResponseRecords keeps the server's path.
    SnapInfoRecord copy = record;
    copy.set_picture_url(local.toStdString());
    m_batch.add(task, index, copy);
}

bool AiSearchWidget::event(QEvent *event)
{
    if (FileTransStateEvent *trans = FileTransStateEvent::from(event)) {
        processTransEvent(trans);
        trans->accept();
        return true;
    }
    return QWidget::event(event);
}

// Takes the end of one download, either the scene for the big picture or a picture of the current
// page. Reports that do not end a download are passed over.
void AiSearchWidget::processTransEvent(const FileTransStateEvent *e)
{
    if (!e->isEndedDownload())
        return;
    const bool failed = e->hasFailed();
    // The scene task is looked at first because it is not part of the batch. The test for >= 0
    // keeps an id of -1 from matching while no scene is awaited.
    if (e->m_nTaskId == m_nSceneTask && m_nSceneTask >= 0) {
        m_nSceneTask = -1;
        if (!m_pBigImage)
            m_pBigImage = new CarBigImageWidget(this);
        if (failed)
            m_objBigRecord.set_scene_picture_url(
                    PlateSearchQuery::placeholderPicture().toStdString());
        m_pBigImage->setInfo(m_objBigRecord, int(m_lBigHandle), m_strBigRawScene);
        m_pBigImage->showInCenter();
        return;
    }
    PlateSnapBatch::Download d;
    // Reports of a stopped search or an earlier page are owed nothing.
    if (!m_batch.take(e->m_nTaskId, d))
        return;
    const QString local = QString::fromStdString(d.record.get_picture_url());
    // The size is enough to tell a picture from a missing or unrecognised file, usually without
    // decoding it; an unreadable file gives an invalid size, which counts as empty.
    const bool loads = !failed && !QImageReader(local).size().isEmpty();
    if (!loads)
        qDebug() << "AiSearchWidget pixmap is null url" << local;
    // A picture that arrived but does not load counts as failed; its row stays.
    if (loads)
        m_batch.countSucceeded();
    else
        m_batch.countFailed();
    // These counts run over all pages of the export. They feed the progress dialog, and a single
    // failure makes the result partial.
    if (m_bExporting) {
        if (loads)
            ++m_nExportSucceeded;
        else
            ++m_nExportFailed;
    }
    m_mapDownloaded[d.index] = loads ? local : QString();
    checkDownloadFinished();
}

// Runs after each counted picture and goes further only when the batch is complete. An export page
// goes to exportPageDone and leaves the table alone; a search page is put together in record
// order, so pictures that end in the order 2, 0, 1 still land on rows 0, 1, 2.
void AiSearchWidget::checkDownloadFinished()
{
    if (m_bExporting)
        updatePictureProgress();
    if (!m_batch.reachFinished())
        return;
    if (m_bExporting) {
        exportPageDone();
        return;
    }
    // The two lists are filled together and stay equal in length, because the row buttons use one
    // index for both.
    m_vecPageRecords.clear();
    m_listPagePictures.clear();
    for (size_t i = 0; i < m_vecResponseRecords.size(); ++i) {
        m_vecPageRecords.push_back(m_vecResponseRecords[i]);
        const auto it = m_mapDownloaded.find(int(i));
        m_listPagePictures << (it == m_mapDownloaded.end() ? QString() : it->second);
    }
    fillResultTable();
    endSearch();
    setTips(plateTr("TK_SearchFinished"), 1);
}

void AiSearchWidget::fillResultTable()
{
    // Row numbers run on across pages, while the position passed after them restarts at 1: on page
    // 3 of 20 rows base is 40, so the first row gets number 41 and position 1.
    const int base = (m_nPageNumber - 1) * m_nPageSize;
    QList<KtTableDataList> rows;
    for (size_t i = 0; i < m_vecPageRecords.size(); ++i)
        rows << PlateSearchQuery::rowCells(base + int(i) + 1, int(i) + 1, m_vecPageRecords[i],
                                           m_listPagePictures.value(int(i)));
    m_pTable->setTableData(rows);
}

// ---- row buttons ----

void AiSearchWidget::slot_OperatorButtonClicked(KtOperatorType type, QString userData)
{
    // positionOf counts from 1, so position 1 is index 0. A position outside the page leaves an
    // empty record, and the big picture is then refused by index -1.
    const int index = PlateSearchQuery::positionOf(userData) - 1;
    const bool valid = index >= 0 && size_t(index) < m_vecPageRecords.size();
    const SnapInfoRecord record = valid ? m_vecPageRecords[size_t(index)] : SnapInfoRecord();
    switch (type) {
    case KtOperatorPlayback:
        if (m_pAlarmVideoWidget->openAlarmVideo(
                    16, QString::fromStdString(record.get_channel_uid()),
                    QString::fromStdString(record.get_snapshot_time()),
                    QString::fromStdString(record.get_camera_name()), true))
            m_pAlarmVideoWidget->show();
        else
            setTips(plateTr("TK_DeviceNotExist"), 2);
        break;
    case KtOperatorReviewImages:
        downloadMaxPic(valid ? index : -1);
        break;
    case KtOperatorAddLicensePlateLib:
    case KtOperatorReviewLicensePlateLib: {
        const bool add = type == KtOperatorAddLicensePlateLib;
        // A reference to the member, so the dialog made below is stored there and reused at the
        // next click. Adding and viewing have a dialog each, as title and constructor arguments
        // are set only once.
        AddLicensePlateInfo *&dialog = add ? m_pAddDialog : m_pEntryDialog;
        if (!dialog) {
            dialog = new AddLicensePlateInfo(this, add ? 0 : 14, false);
            dialog->setTitleText(
                    plateTr(add ? "TK_AddLicensePlateInfo" : "TK_SeeLicensePlateInfo"));
            dialog->setWindowModality(Qt::ApplicationModal);
            if (add)
                connect(dialog, &AddLicensePlateInfo::signalAddLicensePlateInfo, this,
                        &AiSearchWidget::slot_addToLibSuccess);
        }
        // Built from the row's own record and handed over at each opening, so that a reused dialog
        // shows this row's plate and not the one before.
        ParlexArchive archive;
        archive.set_name(record.get_plate());
        archive.set_valid_time_begin(record.get_validity_begin());
        archive.set_valid_time_end(record.get_validity_end());
        dialog->setLicensePlateInfo(archive);
        if (!add)
            dialog->setLibraryName(PlateSearchQuery::libraryText(record));
        dialog->showInCenter();
        break;
    }
    default:
        break;
    }
}

// Fetches the scene of a row; processTransEvent opens the big picture when the task ends. One
// scene is awaited at a time: once a later click has queued its own, the report of the earlier one
// finds no match.
void AiSearchWidget::downloadMaxPic(int index)
{
    if (index < 0 || size_t(index) >= m_vecPageRecords.size()) {
        qWarning() << "downloadMaxPic:: Error";
        return;
    }
    // A copy: the paths set below are local, and the page's record has to keep the server's path,
    // or a second click would ask the server for the local one.
    SnapInfoRecord record = m_vecPageRecords[size_t(index)];
    const QString remote = QString::fromStdString(record.get_scene_picture_url());
    const QString local = remote.isEmpty() ? QString() : localPictureOf(record, remote);
    const long handle =
            m_fnHandle ? m_fnHandle(QString::fromStdString(record.get_iau_server_uid())) : -1;
    record.set_picture_url(m_listPagePictures.value(index).toStdString());
    record.set_scene_picture_url(local.toStdString());
    m_objBigRecord = record;
    m_strBigRawScene = remote;
    m_lBigHandle = handle;
    const int task = local.isEmpty() || handle <= 0 || !m_fnQueue
            ? -1
            : m_fnQueue(handle, {qMakePair(local, remote)}, this);
    if (task < 0) {
        setTips(plateTr("TK_ConnectIAUFaile!") +
                        QString::fromStdString(record.get_iau_server_uid()),
                2);
        return;
    }
    m_nSceneTask = task;
}

// Reached from the add dialog only. The page is not searched again, so its rows keep the library
// they showed.
void AiSearchWidget::slot_addToLibSuccess()
{
    KtMessageBoxFlowDownWidget::showMessage(plateTr("TK_AddSuccess"), this,
                                            KtMessageBoxFlowDownWidget::MessageSuccess);
}

// ---- export ----

QString AiSearchWidget::proposedExportPath(const QString &folder, const QDateTime &now)
{
    // Both values go in with one arg call, so a %2 in the folder name is not taken for the place
    // of the time. Without an AM/PM mark hh is the 24-hour clock: 14:07:09 ends the name in
    // _140709.xlsx.
    return QStringLiteral("%1/LicensePlateInfoExport_%2.xlsx")
            .arg(folder, now.toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

void AiSearchWidget::slot_ExportLicensePlateInfo(bool bFlag)
{
    Q_UNUSED(bFlag)
    if (m_bExporting) {
        // One export at a time: the page keeps one set of export state.
        setTips(plateTr("TK_ExportRunning"), 2);
        return;
    }
    // No export state is touched until a path has been chosen and accepted, so both early returns
    // below leave the page as it was.
    const QString path = m_chooser.saveFile(
            this, plateTr("TK_SaveImportResult"),
            proposedExportPath(FileDialogFolder::start(FileDialogFolder::Workbook),
                               QDateTime::currentDateTime()),
            QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    // Checked without opening the file: a workbook already there stays until the new one
    // is complete.
    const ExcelSaveResult target = ExcelHelper::checkTarget(path);
    if (!target) {
        KtMessageBoxFlowDownWidget::showMessage(
                target.report(QString(), plateTr("TK_ExportFailed")), this,
                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    m_strExportFile = path;
    // Set before the first page is asked for, because downloadPagePictures and the counting of
    // pictures branch on it.
    m_bExporting = true;
    resetExportState();
    // The progress, with its cancel button, from the start: the first pictures may take long.
    updatePictureProgress();
    exprotLogicProcessing(1, kExportPageSize);
}

// The total comes from the last search answer and decides when collecting ends. The default
// m_exportSaved, with no file path, lets slot_writeFileFinished notice a worker that reported
// nothing.
void AiSearchWidget::resetExportState()
{
    m_nExportSucceeded = 0;
    m_nExportFailed = 0;
    m_nExportPage = 1;
    m_nExportProcessed = 0;
    m_nExportTotal = m_nTotalCount;
    m_bExportPageFailed = false;
    m_exportSaved = ExcelSaveResult();
    m_vecExportRecords.clear();
}

// Fetches one page, in the export's own page size, and sends it through the same downloads as a
// search. exportPageDone calls it again for the next page once the pictures are counted.
void AiSearchWidget::exprotLogicProcessing(int page, int pageSize)
{
    m_mapDownloaded.clear();
    ParlexGetSnapInfoRequestMessage request = PlateSearchQuery::build(
            dateTimeEditStart->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            dateTimeEditEnd->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            lineEditName->text(), QString(), chosenChannels(), page, pageSize, false);
    ParlexGeSnapInfoResponseMessage response;
    if (m_fnQuery && m_fnQuery(request, response)) {
        m_vecResponseRecords = response.records;
    } else {
        const QString error = ZRPClientAIManager::instance()->getErrorString();
        setTips(AppLanguageTr::withReason(plateTr("TK_GetFailed"), error), 3);
        qDebug() << "AiSearchWidget::exprotLogicProcessing error " << error;
        // The emptied record list makes downloadPagePictures close the collecting: pages already
        // gathered are still written, and this flag turns the result into a partial one.
        m_bExportPageFailed = true;
        m_vecResponseRecords.clear();
    }
    downloadPagePictures();
}

void AiSearchWidget::exportPageDone()
{
    // The page's records in page order, each with its picture or none.
    for (size_t i = 0; i < m_vecResponseRecords.size(); ++i) {
        SnapInfoRecord record = m_vecResponseRecords[i];
        const auto it = m_mapDownloaded.find(int(i));
        // The server's path is replaced either way, so the worker gets a local file or an empty
        // path.
        record.set_picture_url(it == m_mapDownloaded.end() ? std::string()
                                                           : it->second.toStdString());
        m_vecExportRecords.push_back(record);
    }
    // Counts the records asked for, loaded or not, so failed pictures do not hold the export back.
    // With a total of 120 and, say, 50 to a page, the sum goes 50, 100, 120 and the third page is
    // the last.
    m_nExportProcessed += m_batch.expected();
    ++m_nExportPage;
    if (m_nExportProcessed < m_nExportTotal)
        exprotLogicProcessing(m_nExportPage, kExportPageSize);
    else
        startExportThread();
}

// The dialog is made at the first call. Its existence also stands for the collecting stage:
// slot_exportCancelled does nothing once it is gone.
void AiSearchWidget::updatePictureProgress()
{
    if (!m_pPictureProgress) {
        m_pPictureProgress = new DevProgressDialog(this, true);
        m_pPictureProgress->setTipText(plateTr("TK_DownloadingPic"));
        // Collecting can stop: pictures still on their way are dropped, nothing is written.
        m_pPictureProgress->setCancellable(true);
        connect(m_pPictureProgress, &DevProgressDialog::cancelRequested, this,
                &AiSearchWidget::slot_exportCancelled);
        m_pPictureProgress->showProgress(0, m_nExportTotal);
    }
    m_pPictureProgress->setProgress(m_nExportTotal, m_nExportFailed, m_nExportSucceeded);
}

// Hands the gathered records to a worker in its own thread, so the window stays usable. The
// shutdown is a chain: signal_complete deletes the worker, its destruction quits the thread, and
// the finished thread deletes itself and calls slot_writeFileFinished. Without signal_complete the
// chain would not start and m_bExporting would stay set.
void AiSearchWidget::startExportThread()
{
    // Needed for signal_saved, whose argument crosses threads in a queued connection.
    qRegisterMetaType<ExcelSaveResult>();
    // Neither object gets a parent: one with a parent cannot be moved to another thread, and both
    // are deleted through the connections below.
    auto *worker = new TimeConsumingWork();
    auto *thread = new QThread();
    worker->setFilePath(m_strExportFile);
    worker->setRecords(m_vecExportRecords);
    connect(thread, &QThread::started, worker, &TimeConsumingWork::slot_doLongTimeWork);
    connect(worker, &TimeConsumingWork::signal_process, this,
            &AiSearchWidget::slot_writeFileResponse);
    // This signal and finished both come from the worker's thread and are queued to this widget in
    // order, so a result sent before signal_complete is stored by the time slot_writeFileFinished
    // runs.
    connect(worker, &TimeConsumingWork::signal_saved, this, &AiSearchWidget::slot_writeFileSaved);
    connect(worker, &TimeConsumingWork::signal_complete, worker, &QObject::deleteLater);
    connect(worker, &QObject::destroyed, thread, &QThread::quit);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, &AiSearchWidget::slot_writeFileFinished);
    // Without the move, started would run the writing in the window's own thread and block it.
    worker->moveToThread(thread);
    thread->start(QThread::InheritPriority);
}

// The first report of the worker swaps the dialogs: the collecting one goes, and with it the way
// to cancel, and one for writing takes its place. Later reports only move the progress.
void AiSearchWidget::slot_writeFileResponse(int total, int currNum)
{
    if (m_pPictureProgress) {
        m_pPictureProgress->hide();
        m_pPictureProgress->deleteLater();
        m_pPictureProgress = nullptr;
    }
    if (!m_pWriteProgress) {
        m_pWriteProgress = new DevProgressDialog(this, true);
        m_pWriteProgress->setTipText(plateTr("TK_WriteFile"));
        m_pWriteProgress->showProgress(0, total);
    }
    m_pWriteProgress->setProgress(total, 0, currNum);
}

void AiSearchWidget::slot_exportCancelled()
{
    // Only while the pictures are collected: a workbook being written is finished.
    if (!m_bExporting || !m_pPictureProgress)
        return;
    // Pictures still arriving no longer find their task in the batch, so they are neither counted
    // nor shown.
    m_batch.drop();
    // Find, paging and a new export are accepted again from here on.
    m_bExporting = false;
    m_vecExportRecords.clear();
    m_pPictureProgress->hide();
    m_pPictureProgress->deleteLater();
    m_pPictureProgress = nullptr;
    KtMessageBoxFlowDownWidget::showMessage(plateTr("TK_ExportCancelled"), this,
                                            KtMessageBoxFlowDownWidget::MessageWarning);
}

// Only stored: the message waits for slot_writeFileFinished, when the thread has ended and the
// dialogs are closed.
void AiSearchWidget::slot_writeFileSaved(ExcelSaveResult result)
{
    m_exportSaved = result;
}

void AiSearchWidget::slot_writeFileFinished()
{
    m_bExporting = false;
    // Still open if the worker ended without reporting any progress.
    if (m_pPictureProgress) {
        m_pPictureProgress->deleteLater();
        m_pPictureProgress = nullptr;
    }
    if (m_pWriteProgress) {
        m_pWriteProgress->hide();
        m_pWriteProgress->deleteLater();
        m_pWriteProgress = nullptr;
    }
    // Success only for a workbook written whole; pictures or pages missing say so.
    if (!m_exportSaved) {
        m_nLastExportResult = ExportFailed;
        // A worker that ended without a word wrote nothing either.
        if (m_exportSaved.filePath().isEmpty())
            m_exportSaved = ExcelSaveResult::failed(m_strExportFile, ExcelSaveResult::NotSaved);
        qWarning() << "AiSearchWidget export not written" << m_exportSaved.errorString();
        KtMessageBoxFlowDownWidget::showMessage(
                m_exportSaved.report(QString(), plateTr("TK_ExportFailed")), this,
                KtMessageBoxFlowDownWidget::MessageError);
    } else if (m_bExportPageFailed || m_nExportFailed > 0) {
        // The file was saved but its content has gaps: one failed picture among 200 records, or
        // one page that could not be fetched, is enough to end here.
        m_nLastExportResult = ExportPartial;
        KtMessageBoxFlowDownWidget::showMessage(
                ExcelSaveResult::saved(m_strExportFile)
                        .report(plateTr("TK_ExportPartial"), QString()),
                this, KtMessageBoxFlowDownWidget::MessageWarning);
    } else {
        m_nLastExportResult = ExportWhole;
        KtMessageBoxFlowDownWidget::showMessage(
                ExcelSaveResult::saved(m_strExportFile)
                        .report(plateTr("TK_ExportSuccess"), QString()),
                this, KtMessageBoxFlowDownWidget::MessageSuccess);
    }
}

// ---- behaviour track ----

void AiSearchWidget::slot_behaviorTrack()
{
    ZRPClientMapManager *maps = ZRPClientMapManager::instance();
    if (maps->getMapList().empty()) {
        setTips(plateTr("TK_HaveNoMap"), 2);
        return;
    }
    ZrpClient *client = ZrpClient::instance();
    QList<PlateTrackBuilder::Row> rows;
    // The data id is split at #, its second and third fields are taken, and a shorter id is
    // skipped: 7#x#y gives x and y, 7#x gives nothing. A change to the form of the ids has to keep
    // these places.
    for (const QString &dataId : m_pTable->getCheckedDataIds()) {
        const QStringList parts = dataId.split(QLatin1Char('#'));
        if (parts.size() < 3)
            continue;
        rows << PlateTrackBuilder::Row {parts.at(1), parts.at(2)};
    }
    QList<TrackStop> stops;
    QMap<int, QString> channelMaps;
    // The camera and map lookups are passed in as functions. The one for maps returns false for an
    // id the manager does not know and leaves file untouched.
    const bool ok = PlateTrackBuilder::buildStops(
            rows,
            [client](const QString &uid) -> const ParlexChannel * {
                return client->getChannelByUid(uid.toStdString());
            },
            [maps](int mapId, QString &file) {
                ParlexLocalMap map;
                if (!maps->getMapById(mapId, map))
                    return false;
                file = QString::fromStdString(map.get_local_map_url());
                return true;
            },
            stops, channelMaps);
    if (!ok) {
        setTips(plateTr("TK_DeviceNotInMap"), 2);
        return;
    }
    QList<QList<TrackPoint>> segments;
    QList<QStringList> pictures;
    buildTrackSegments(stops, segments, pictures);
    // Made for the first track and used again for later ones, which hand in their own data below.
    if (!m_pTrackDialog)
        m_pTrackDialog = new GisMapTrackReplayDialog(this);
    m_pTrackDialog->setTrackData(channelMaps, segments, pictures, 10, 0);
}

#include "pages/thermal/retrieval/FormSnapshotRetrieval.h"

#include "app/core/BigImageViewerHooks.h"
#include "app/events/FileTransStateEvent.h"
#include "app/events/NestedEventLoop.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/thermal/ThermalCameraChannels.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/calendar/SearchSpanEdits.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/layout/KtFlowView.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/tree/KtTreeView.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextCharFormat>
#include <QThread>
#include <QVBoxLayout>

namespace {

const char *const kRetrievalTimeFormat = "yyyy-MM-dd HH:mm:ss";

QString retrievalText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

} // namespace

FormSnapshotRetrieval::FormSnapshotRetrieval(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FormSnapshotRetrieval"));
    setupUi();
    m_fnQuery = [](ParlexGetThermalSnapRequestMessage &request,
                   ParlexGetThermalSnapResponseMessage &response) {
        ZRPClientAIManager *m = ZRPClientAIManager::instance();
        if (m->sendPagedQuery(request, response))
            return 0;
        return m->getLastErrorCode() != 0 ? m->getLastErrorCode() : -1;
    };
    m_fnQueue = ThermalSnapRules::transferQueue();
    m_fnChooseFolder = [](QWidget *owner) {
        return FileDialogFolder::existingFolder(owner, retrievalText("TK_OpenDirectory"));
    };
    initForm();
}

FormSnapshotRetrieval::~FormSnapshotRetrieval()
{
    if (m_pExportThread) {
        // Stops the export where it is; its exporter goes with the thread's last events.
        m_pExportThread->quit();
        m_pExportThread->wait();
    }
}

void FormSnapshotRetrieval::setupUi()
{
    resize(804, 494);
    auto *main = new QHBoxLayout(this);
    main->setObjectName(QStringLiteral("horizontalLayout_2"));

    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *treeBox = new QVBoxLayout();
    treeBox->setObjectName(QStringLiteral("verticalLayout_10"));
    m_pDeviceText = new QLabel(left);
    m_pDeviceText->setObjectName(QStringLiteral("deviceText"));
    m_pTreeView = new KtTreeView(left);
    m_pTreeView->setObjectName(QStringLiteral("treeView"));
    m_pTreeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    treeBox->addWidget(m_pDeviceText);
    treeBox->addWidget(m_pTreeView);
    leftLayout->addLayout(treeBox);

    auto *timeBox = new QVBoxLayout();
    timeBox->setObjectName(QStringLiteral("verticalLayout_8"));
    timeBox->setSpacing(10);
    m_pTimeText = new QLabel(left);
    m_pTimeText->setObjectName(QStringLiteral("timeText"));
    m_pDateTimeEditStart = new QDateTimeEdit(left);
    m_pDateTimeEditStart->setObjectName(QStringLiteral("dateTimeEditStart"));
    m_pDateTimeEditStart->setMinimumHeight(30);
    m_pDateTimeEditEnd = new QDateTimeEdit(left);
    m_pDateTimeEditEnd->setObjectName(QStringLiteral("dateTimeEditEnd"));
    m_pDateTimeEditEnd->setMinimumHeight(30);
    timeBox->addWidget(m_pTimeText);
    timeBox->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    timeBox->addWidget(m_pDateTimeEditStart);
    timeBox->addWidget(m_pDateTimeEditEnd);
    timeBox->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    leftLayout->addLayout(timeBox);

    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_6"));
    m_pPushButtonReset = new QPushButton(left);
    m_pPushButtonReset->setObjectName(QStringLiteral("pushButtonReset"));
    m_pPushButtonReset->setFixedSize(80, 28);
    m_pPushButtonFind = new QPushButton(left);
    m_pPushButtonFind->setObjectName(QStringLiteral("pushButtonFind"));
    m_pPushButtonFind->setFixedSize(80, 28);
    buttons->addWidget(m_pPushButtonReset);
    buttons->addWidget(m_pPushButtonFind);
    leftLayout->addLayout(buttons);

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("widget_2"));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *head = new QHBoxLayout();
    head->setObjectName(QStringLiteral("horizontalLayout"));
    m_pLabelSearchResult = new QLabel(right);
    m_pLabelSearchResult->setObjectName(QStringLiteral("labelSearchResult"));
    m_pPushButtonExport = new QPushButton(right);
    m_pPushButtonExport->setObjectName(QStringLiteral("pushButtonExport"));
    m_pPushButtonExport->setIcon(QIcon(QStringLiteral(":/images/default/ai/export_16.png")));
    head->addWidget(m_pLabelSearchResult);
    head->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    head->addWidget(m_pPushButtonExport);
    rightLayout->addLayout(head);
    m_pWidgetSnap = new KtFlowView(right, QMargins(60, 30, 60, 10), -1, 20, 20);
    m_pWidgetSnap->setObjectName(QStringLiteral("widgetSnap"));
    rightLayout->addWidget(m_pWidgetSnap, 1);
    m_pSnapPage = new KtPageToolView(right);
    m_pSnapPage->setObjectName(QStringLiteral("snapPage"));
    rightLayout->addWidget(m_pSnapPage);
    m_pListWait = new PagedListWait(m_pWidgetSnap, m_pSnapPage);

    main->addWidget(left, 1);
    main->addWidget(right, 6);
}

void FormSnapshotRetrieval::initForm()
{
    m_listChannelUids.clear();
    m_pPushButtonExport->setEnabled(false);
    SearchSpanEdits::prepare(m_pDateTimeEditStart, m_pDateTimeEditEnd,
                             QLatin1String(kRetrievalTimeFormat));
    connect(m_pDateTimeEditStart, &QDateTimeEdit::dateTimeChanged, this,
            &FormSnapshotRetrieval::slot_AdjustDatetime);
    connect(m_pDateTimeEditEnd, &QDateTimeEdit::dateTimeChanged, this,
            &FormSnapshotRetrieval::slot_AdjustDatetime);
    connect(m_pPushButtonExport, &QPushButton::clicked, this,
            &FormSnapshotRetrieval::slot_ExportImage);
    BaseHelper::setWidgetStyle(m_pPushButtonReset, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pPushButtonFind, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pPushButtonExport, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pLabelSearchResult, BaseHelper::StyleTitleLevel1);
    retranslateTexts();
    connect(m_pPushButtonReset, &QPushButton::clicked, this,
            &FormSnapshotRetrieval::slot_pushButtonReset_clicked);
    connect(m_pPushButtonFind, &QPushButton::clicked, this,
            &FormSnapshotRetrieval::slot_pushButtonFind_clicked);
}

void FormSnapshotRetrieval::retranslateTexts()
{
    m_pDeviceText->setText(retrievalText("TK_Device"));
    m_pTimeText->setText(retrievalText("TK_Time"));
    m_pPushButtonReset->setText(retrievalText("TK_Reset"));
    m_pPushButtonFind->setText(retrievalText(m_bSearching ? "TK_StopSearch" : "TK_Search"));
    m_pLabelSearchResult->setText(retrievalText("TK_SearchResult"));
    m_pPushButtonExport->setText(retrievalText("TK_Export"));
}

void FormSnapshotRetrieval::doAfterWidgetShow()
{
    loadDeviceTree();
}

void FormSnapshotRetrieval::doAfterWidgetHide()
{
    BaseWidget::doAfterWidgetHide();
    m_bFirstShow = true; // the tree is rebuilt at every show
}

void FormSnapshotRetrieval::loadDeviceTree()
{
    ZrpClient *client = ZrpClient::instance();
    m_pTreeView->clear();
    m_pTreeView->setShowToolTip(true);
    m_pTreeView->setCheckable(true);
    client->fillOrgaTree(m_pTreeView);
    std::vector<ParlexDevice> devices;
    for (const ParlexDevice &device : client->getDevices())
        if (device.get_device_type_id() == kThermalDeviceType)
            devices.push_back(device);
    QVector<Node> nodes;
    client->initDeviceTree(devices, thermalCameraFirstChannels(devices, client->getChannelList()),
                           0, nodes);
    m_pTreeView->appendItemData(nodes, true);
    QStringList codes;
    client->getGroupCodes(codes);
    m_pTreeView->expandNodes(codes);
    m_pTreeView->setDragEnabled(false);
    m_pTreeView->setMultiSelection(false);
}

void FormSnapshotRetrieval::slot_AdjustDatetime(const QDateTime &dateTime)
{
    const QDateTime limit = QDateTime::currentDateTime().addDays(1);
    m_pDateTimeEditStart->setMaximumDateTime(limit);
    m_pDateTimeEditEnd->setMaximumDateTime(limit);
    const bool startMoved = sender() == m_pDateTimeEditStart;
    if (!startMoved && sender() != m_pDateTimeEditEnd)
        return;
    QDateTimeEdit *other = startMoved ? m_pDateTimeEditEnd : m_pDateTimeEditStart;
    const QDateTime wanted =
            ThermalSnapRules::adjustedOtherEnd(startMoved, dateTime, other->dateTime());
    if (wanted != other->dateTime())
        other->setDateTime(wanted);
}

void FormSnapshotRetrieval::slot_pushButtonFind_clicked()
{
    SearchSpanEdits::followClock(m_pDateTimeEditEnd);
    m_pPushButtonExport->setEnabled(false);
    slot_FuzzyQuery();
}

void FormSnapshotRetrieval::slot_FuzzyQuery()
{
    if (m_bSearching) {
        m_bSearching = false;
        // A query still on its way fills nothing any more.
        m_pListWait->state()->cancel();
        m_pPushButtonFind->setText(retrievalText("TK_Search"));
        setTips(retrievalText("TK_StopSearch"), 2);
        return;
    }
    m_pPushButtonFind->setText(retrievalText("TK_StopSearch"));
    if (preStartSearch())
        searchSnapFaceFromCMU(1, ThermalSnapRules::kPageSize);
    else
        m_pPushButtonFind->setText(retrievalText("TK_Search"));
}

bool FormSnapshotRetrieval::preStartSearch()
{
    qDebug() << "FormSnapshotRetrieval::preStartSearch  begin";
    clearFlowLayout();
    getIAUAndChannelsSelected();
    QVector<Node> checked;
    m_pTreeView->getCheckedItemData(checked, false);
    const bool ok = !checked.isEmpty();
    qDebug() << "FormSnapshotRetrieval::preStartSearch  mid" << ok;
    if (!ok) {
        setTips(retrievalText("TK_NoDeviceSelected"), 2);
        setSearchWidgetsEnabled(true);
    } else {
        m_bSearching = true;
    }
    qDebug() << "FormSnapshotRetrieval::preStartSearch end";
    return ok;
}

void FormSnapshotRetrieval::clearFlowLayout()
{
    qDebug() << "FormSnapshotRetrieval::clearFlowLayout";
    m_pWidgetSnap->clear();
    const QList<Piclab *> shown = m_mapTiles.keys();
    m_mapTiles.clear();
    qDeleteAll(shown);
}

void FormSnapshotRetrieval::getIAUAndChannelsSelected()
{
    qDebug() << "FormSnapshotRetrieval::getIAUAndChannelsSelected ";
    m_listChannelUids.clear();
    QVector<Node> checked;
    m_pTreeView->getCheckedItemData(checked, false);
    ZrpClient *client = ZrpClient::instance();
    for (const Node &node : checked) {
        if (!ZrpClient::isIPCDeviceType(node.type))
            continue;
        if (const ParlexChannel *channel = client->getChannelById(node.id))
            m_listChannelUids << QString::fromStdString(channel->get_channel_uid());
    }
}

void FormSnapshotRetrieval::searchSnapFaceFromCMU(int pageNumber, int pageSize)
{
    m_hashDownloads.clear(); // pictures of an earlier page are not counted any more
    ParlexGetThermalSnapRequestMessage request;
    request.setStartTime(m_pDateTimeEditStart->dateTime()
                                 .toString(QLatin1String(kRetrievalTimeFormat))
                                 .toStdString());
    request.setEndTime(m_pDateTimeEditEnd->dateTime()
                               .toString(QLatin1String(kRetrievalTimeFormat))
                               .toStdString());
    std::vector<std::string> uids;
    for (const QString &uid : qAsConst(m_listChannelUids))
        uids.push_back(uid.toStdString());
    request.setChannelUIDList(uids);
    request.page_number = pageNumber;
    request.page_size = pageSize;
    ParlexGetThermalSnapResponseMessage response;
    // The pictures and total shown before are veiled while the page is awaited; a search or
    // page asked for meanwhile takes over; a failure is said over them, with Retry, and ends
    // the search (it is no finished one).
    const WaitingState::Ticket ticket = m_pListWait->begin(
            [this, pageNumber, pageSize] { slot_GoToPage(pageNumber, pageSize); });
    QPointer<FormSnapshotRetrieval> self(this);
    const int code = m_fnQuery(request, response);
    if (!self)
        return;
    const QString error =
            code != 0 ? retrievalText("TK_GetFailed") + queryErrorText(code) : QString();
    const WaitingState::Outcome outcome = m_pListWait->end(ticket, code == 0, error);
    if (outcome == WaitingState::Dropped)
        return;
    if (outcome == WaitingState::Failed) {
        setTips(error, 3);
        qDebug() << "FormSnapshotRetrieval::searchSnapFaceFromCMU error " << error;
        m_pPushButtonFind->setText(retrievalText("TK_Search"));
        m_bSearching = false;
        return;
    }
    if (!response.record_list.empty()) {
        m_pPushButtonExport->setEnabled(true);
        // The records really in the answer: a count that disagrees would never be reached.
        m_nExpected = int(response.record_list.size());
        m_nDone = 0;
        m_nFailed = 0;
        qDebug() << "FormSnapshotRetrieval::searchSnapFaceFromCMU count " << m_nExpected;
        int queued = 0;
        for (const ST_MSGThermalSnapInfo &snap : response.record_list) {
            downloadPic(QString::fromStdString(ThermalSnapRules::pictureUrl(snap)), snap);
            if (++queued % 10 == 0) {
                NestedEventLoop::processEvents(QEventLoop::ExcludeUserInputEvents);
                if (!self)
                    return;
            }
        }
    } else {
        qDebug() << "FormSnapshotRetrieval::searchSnapFaceFromCMU download Finished"
                 << response.record_count;
        m_pPushButtonFind->setText(retrievalText("TK_Search"));
        setTips(retrievalText("TK_SearchFinished"), 1);
        m_bSearching = false;
    }
    disconnect(m_pSnapPage, &KtPageToolView::signalGoToPage, nullptr, nullptr);
    m_pSnapPage->setPageInfo(response.page_count, response.page_number, response.page_size,
                             response.total_count);
    connect(m_pSnapPage, &KtPageToolView::signalGoToPage, this,
            &FormSnapshotRetrieval::slot_GoToPage);
}

QString FormSnapshotRetrieval::queryErrorText(int code) const
{
    return ZRPErrorCodeTranslator::instance()->translate(code);
}

void FormSnapshotRetrieval::downloadPic(const QString &url, const ST_MSGThermalSnapInfo &snap)
{
    // The platform's name of the picture says where the copy goes only inside the cache.
    const QString local = url.isEmpty() ? QString() : PictureCachePath::forPlatform(url);
    if (local.isEmpty()) {
        qDebug() << "FormSnapshotRetrieval::downloadPic Failed" << url;
        countDownload(false);
        return;
    }
    ST_MSGThermalSnapInfo copy = snap;
    if (!copy.picture_url.empty())
        copy.picture_url = local.toStdString();
    else
        copy.area_picture_url = local.toStdString();
    const long handle = ZrpClient::instance()->getLoginHandle();
    const int task = handle > 0 ? m_fnQueue(handle, local, url, this) : -1;
    if (task < 0) {
        qDebug() << "FormSnapshotRetrieval::downloadPic ConnectIAUFaile!" << url;
        countDownload(false);
        return;
    }
    m_hashDownloads.insert(task, copy);
}

bool FormSnapshotRetrieval::event(QEvent *event)
{
    if (event && int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event)) {
            processTransEvent(trans);
            return true;
        }
    }
    return QWidget::event(event);
}

void FormSnapshotRetrieval::processTransEvent(FileTransStateEvent *event)
{
    if (event->m_nTransType != 0 || !m_hashDownloads.contains(event->m_nTaskId))
        return;
    if (event->m_nProgress == -1) {
        m_hashDownloads.remove(event->m_nTaskId);
        countDownload(false);
    } else if (event->m_bSuccess) {
        const ST_MSGThermalSnapInfo snap = m_hashDownloads.take(event->m_nTaskId);
        ++m_nDone;
        slot_AddWidget(snap);
        checkDownloadFinished();
    }
}

void FormSnapshotRetrieval::countDownload(bool ok)
{
    if (ok)
        ++m_nDone;
    else
        ++m_nFailed;
    checkDownloadFinished();
}

void FormSnapshotRetrieval::checkDownloadFinished()
{
    if (m_nDone + m_nFailed != m_nExpected || !m_hashDownloads.isEmpty())
        return;
    m_pPushButtonFind->setText(retrievalText("TK_Search"));
    if (m_bSearching)
        setTips(retrievalText("TK_SearchFinished"), 1);
    m_bSearching = false;
}

void FormSnapshotRetrieval::slot_AddWidget(const ST_MSGThermalSnapInfo &snap)
{
    const bool whole = !snap.picture_url.empty();
    const QString picture =
            QString::fromStdString(whole ? snap.picture_url : snap.area_picture_url);
    QPixmap pixmap;
    if (!BaseHelper::tryLoadPixmap(pixmap, picture) || pixmap.isNull()) {
        qDebug() << "FormSnapshotRetrieval::slotAddWidget pixmap is null url " << picture;
        return;
    }
    for (auto it = m_mapTiles.cbegin(); it != m_mapTiles.cend(); ++it) {
        const ST_MSGThermalSnapInfo &shown = it.value();
        if ((whole && shown.picture_url == snap.picture_url) ||
            (!whole && shown.picture_url.empty() &&
             shown.area_picture_url == snap.area_picture_url))
            return;
    }
    auto *tile = new Piclab(this);
    tile->setObjectName(QStringLiteral("SamplePiclab"));
    tile->setType(12);
    tile->setPicScaledContents(false);
    tile->setFixedSize(qMax(1, m_pWidgetSnap->width() / 6), qMax(1, m_pWidgetSnap->height() / 3));
    tile->setPicture(picture);
    tile->setSecondLabelText(QString::fromStdString(snap.snapshot_time));
    tile->setThirdLabelText(ZrpClient::instance()->getChannelNameByUid(snap.channel_uid));
    connect(tile, &Piclab::singalEnlargePicture, this, &FormSnapshotRetrieval::slot_showPicBrowser);
    m_pWidgetSnap->addWidget(tile);
    m_mapTiles.insert(tile, snap);
    tile->installEventFilter(this);
    while (m_pWidgetSnap->count() > m_mapTiles.size()) {
        m_pWidgetSnap->removeItemAt(0);
        qDebug() << "FormSnapshotRetrieval::slotAddWidget  remove Widget";
        NestedEventLoop::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void FormSnapshotRetrieval::setSearchWidgetsEnabled(bool enabled)
{
    m_pDateTimeEditStart->setEnabled(enabled);
    m_pDateTimeEditEnd->setEnabled(enabled);
    m_pPushButtonReset->setEnabled(enabled);
    m_pPushButtonFind->setEnabled(enabled);
}

void FormSnapshotRetrieval::slot_GoToPage(int pageNumber, int pageSize)
{
    if (m_bPageChanging)
        return;
    m_bPageChanging = true;
    setSearchWidgetsEnabled(false);
    clearFlowLayout();
    if (pageNumber < 1) {
        pageNumber = 1;
        pageSize = ThermalSnapRules::kPageSize;
    }
    if (pageSize < 10)
        pageSize = ThermalSnapRules::kPageSize;
    QPointer<FormSnapshotRetrieval> self(this);
    searchSnapFaceFromCMU(pageNumber, pageSize);
    if (!self)
        return;
    setSearchWidgetsEnabled(true);
    m_bPageChanging = false;
}

void FormSnapshotRetrieval::slot_pushButtonReset_clicked()
{
    clearFlowLayout();
    SearchSpanEdits::reset(m_pDateTimeEditStart, m_pDateTimeEditEnd);
    m_pTreeView->setRootCheckState(Qt::Checked);
    setSearchWidgetsEnabled(true);
}

void FormSnapshotRetrieval::slot_ExportImage()
{
    if (m_bExporting)
        return;
    const QString folder = m_fnChooseFolder ? m_fnChooseFolder(this) : QString();
    if (folder.isEmpty())
        return;
    m_strExportFolder = folder;
    m_bExporting = true;

    ZrpClient *client = ZrpClient::instance();
    ThermalSnapExporter::Job job;
    job.folder = folder;
    job.startTime = m_pDateTimeEditStart->dateTime()
                            .toString(QLatin1String(kRetrievalTimeFormat))
                            .toStdString();
    job.endTime = m_pDateTimeEditEnd->dateTime()
                          .toString(QLatin1String(kRetrievalTimeFormat))
                          .toStdString();
    for (const QString &uid : qAsConst(m_listChannelUids))
        job.channelUids.push_back(uid.toStdString());
    for (const ParlexChannel &channel : client->getChannelMap())
        job.channelNames.insert(QString::fromStdString(channel.get_channel_uid()),
                                QString::fromStdString(channel.get_channel_name()));
    job.loginHandle = client->getLoginHandle();

    if (!m_pExportThread) {
        FileTransThread::instance(); // made on the GUI thread before the exporter uses it
        m_pExportThread = new QThread(this);
        m_pExportThread->setObjectName(QStringLiteral("ThermalSnapExport"));
        m_pExporter = new ThermalSnapExporter();
        m_pExporter->moveToThread(m_pExportThread);
        connect(m_pExportThread, &QThread::finished, m_pExporter, &QObject::deleteLater);
        connect(m_pExporter, &ThermalSnapExporter::progress, this,
                &FormSnapshotRetrieval::slot_ExportProgress);
        connect(m_pExporter, &ThermalSnapExporter::finished, this,
                &FormSnapshotRetrieval::slot_ExportSuccess);
        m_pExportThread->start();
    }
    if (!m_pProgressDialog) {
        m_pProgressDialog = new DevProgressDialog(this, true);
        m_pProgressDialog->showProgress(0, 0);
    }
    ThermalSnapExporter *exporter = m_pExporter;
    const ThermalSnapRules::PageQuery query = m_fnExportQuery;
    const ThermalSnapRules::DownloadQueue queue = m_fnQueue;
    QMetaObject::invokeMethod(
            exporter,
            [exporter, query, queue, job] {
                exporter->setPageQuery(query);
                exporter->setDownloadQueue(queue);
                exporter->start(job);
            },
            Qt::QueuedConnection);
}

void FormSnapshotRetrieval::slot_ExportProgress(int total, int failed, int done)
{
    if (!m_bExporting || !m_pProgressDialog)
        return;
    if (m_pProgressDialog->progressBar()->maximum() != total)
        m_pProgressDialog->showProgress(0, total);
    m_pProgressDialog->setProgress(total, failed, done);
}

void FormSnapshotRetrieval::slot_ExportSuccess(int code, int total, int failed, int done)
{
    m_bExporting = false;
    delete m_pProgressDialog.data();
    if (code != 0) {
        KtMessageBoxFlowDownWidget::showMessage(retrievalText("TK_ExportFailed") +
                                                        QStringLiteral(": ") + queryErrorText(code),
                                                this, KtMessageBoxFlowDownWidget::MessageError);
    } else if (failed > 0) {
        KtMessageBoxFlowDownWidget::showMessage(retrievalText("TK_SnapExportPartFailed")
                                                        .arg(failed)
                                                        .arg(qMax(total, failed + done)),
                                                this, KtMessageBoxFlowDownWidget::MessageWarning);
    } else {
        KtMessageBoxFlowDownWidget::showMessage(retrievalText("TK_ExportSuccess") +
                                                        QStringLiteral(": ") +
                                                        QDir::toNativeSeparators(m_strExportFolder),
                                                this, KtMessageBoxFlowDownWidget::MessageSuccess);
    }
    emit exportFinished(code, total, failed, done);
}

void FormSnapshotRetrieval::slot_showPicBrowser(const QString &path)
{
    if (!m_pBigImage) {
        m_pBigImage = BigImageViewerHooks::createViewer(this);
        if (!m_pBigImage)
            return;
    }
    BigImageViewerHooks::showPicture(m_pBigImage, path);
}

#include "moc_FormSnapshotRetrieval.cpp"

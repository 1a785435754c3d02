#include "pages/plates/recognition/LicensePlateRecognition.h"

#include "app/core/AppContext.h"
#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/style/QssFormatHelper.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/liveview/DeviceWidget.h"
#include "pages/plates/AddLicensePlateInfo.h"
#include "pages/plates/PlatesTr.h"
#include "pages/plates/bigimage/CarBigImageWidget.h"
#include "pages/plates/recognition/LicensePlateDetails.h"
#include "pages/plates/recognition/PlateRecognitionText.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/table/KtTableView.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QScreen>
#include <QSpacerItem>
#include <QToolBox>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

LicensePlateRecognition::LicensePlateRecognition(QWidget *parent)
    : LiveVideoPage(parent)
{
    setFunctionId(kFunctionId);
    m_fnHandle = [](const QString &uid) {
        return ZRPClientAIManager::instance()->getIAUServerHandle(uid);
    };
    m_fnQueue = [](long handle, const QList<QPair<QString, QString>> &files, QObject *receiver,
                   void *userData) {
        return FileTransThread::instance()->addDownloadTask(handle, files, receiver, userData);
    };
    buildForm();
    setVideoGrid(m_pPlayer);
    m_pPlayer->setFunctionWidget(kFunctionId);
    m_pPlayer->hideLoopAndSaveButtons();
    m_pDevice->setTreeKind(7);
    m_pDevice->setDeviceFilterType(2);
    initForm();
}

LicensePlateRecognition::~LicensePlateRecognition()
{
    // A grid shown full screen is a window of its own until it returns to the page.
    if (m_pMain && m_pMain->parentWidget() != this)
        m_pMain->setParent(this);
}

void LicensePlateRecognition::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LicensePlateRecognition"));
    resize(949, 611);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    m_pToolBox = new QToolBox(this);
    m_pToolBox->setObjectName(QStringLiteral("toolBox"));
    m_pToolBox->setMinimumSize(0, 0);
    m_pDevice = new DeviceWidget(m_pToolBox);
    m_pDevice->setObjectName(QStringLiteral("pageDevice"));
    m_pDevice->setGeometry(0, 0, 154, 563);
    m_pToolBox->addItem(m_pDevice,
                        QIcon(QStringLiteral(":/images/default/liveview/tree_hidden.png")),
                        QString());
    m_pToolBox->setCurrentIndex(0);

    m_pMain = new QWidget(this);
    m_pMain->setObjectName(QStringLiteral("widgetMain"));
    auto *mainLayout = new QHBoxLayout(m_pMain);
    mainLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto *column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_pPlayer = new FormVideoPlayer(m_pMain);
    m_pPlayer->setObjectName(QStringLiteral("videoPlayWidget"));
    m_pPlayer->setMinimumSize(0, 0);
    auto *side = new QVBoxLayout();
    side->setObjectName(QStringLiteral("verticalLayout_2"));
    side->setSpacing(0);
    m_pDetails = new LicensePlateDetails(m_pMain);
    m_pDetails->setObjectName(QStringLiteral("licensePlateDetails"));
    m_pDetails->setMaximumWidth(300);
    side->addWidget(m_pDetails);
    side->addItem(new QSpacerItem(0, 48, QSizePolicy::Minimum, QSizePolicy::Expanding));
    top->addWidget(m_pPlayer, 4);
    top->addLayout(side, 1);
    column->addLayout(top);
    m_pTable = new KtTableView(m_pMain);
    m_pTable->setObjectName(QStringLiteral("tableView"));
    m_pTable->setFixedHeight(210);
    column->addWidget(m_pTable);
    mainLayout->addLayout(column);

    outer->addWidget(m_pToolBox, 1);
    outer->addWidget(m_pMain, 5);
}

void LicensePlateRecognition::initForm()
{
    makeConnections();
    restoreLastLayout();
    initTableView();
    retranslateTexts();
}

void LicensePlateRecognition::makeConnections()
{
    FormVideoPlayer *grid = m_pPlayer;
    connectTreeAndGrid(m_pDevice);
    grid->blockMousePos(true);
    // The page shows the grid with the details and the table full screen, not the grid alone.
    grid->blockFullScreen(true);
    connect(grid, &FormVideoPlayer::fullScreen, this,
            &LicensePlateRecognition::slot_FullScreenHandle, Qt::UniqueConnection);
    connect(ZrpClient::instance(), &ZrpClient::signalCompareNotifyReceived, this,
            &LicensePlateRecognition::slot_CompareNotifyReceived, Qt::UniqueConnection);
    connect(m_pTable, &KtTableView::signalOperatorButtonClicked, this,
            &LicensePlateRecognition::slotOperatorButtonClicked, Qt::UniqueConnection);
    connect(m_pTable, &KtTableView::signalItemClicked, this,
            &LicensePlateRecognition::slotRowClicked, Qt::UniqueConnection);
    connect(m_pDetails, &LicensePlateDetails::signalPictureClicked, this,
            [this] { showBigPicture(m_strShownRowId); });
}

void LicensePlateRecognition::restoreLastLayout()
{
    AppContext *context = AppContext::instance();
    const LastSaveInfo saved = context->getLicensePlateRecognitionSaveInfo();
    if (saved.LayoutId.isEmpty())
        return;
    bool ok = false;
    const int mode = saved.LayoutMode.toInt(&ok);
    if (ok && mode >= 0)
        m_pPlayer->setLayoutWithChannels(mode, saved.LayoutInfo);
    // Restored once: the next page of this kind starts empty.
    LastSaveInfo cleared;
    cleared.userNotify = 0;
    cleared.notifyDuration = 0;
    cleared.notifyStart = true;
    cleared.LayoutInfo = saved.LayoutInfo;
    context->setLicensePlateRecognitionSaveInfo(cleared);
}

QList<KtTableColumn> LicensePlateRecognition::organizeHeaders()
{
    return {KtTableColumn(plateTr("TK_Id"), 0.1, 1),
            KtTableColumn(plateTr("TK_VideoCamera"), 0.15, 4),
            KtTableColumn(plateTr("TK_Time"), 0.15, 3),
            KtTableColumn(plateTr("TK_LicensePlate"), 0.15, 4),
            KtTableColumn(plateTr("TK_LicensePlateImage"), 0.25, 4),
            KtTableColumn(plateTr("TK_LicensePlateLib"), 0.1, 4),
            KtTableColumn(plateTr("TK_ValidTime"), 0.2, 4),
            KtTableColumn(plateTr("TK_Operation"), 0.1, 4)};
}

void LicensePlateRecognition::initTableView()
{
    m_pTable->setTableHeader(organizeHeaders(), true, KtOperatorAddLicensePlateLib, true);
    m_pTable->setPictureWidth(150);
    m_pTable->setRowHeight(30);
}

void LicensePlateRecognition::retranslateTexts()
{
    m_pToolBox->setItemText(m_pToolBox->currentIndex(), plateTr("TK_Device"));
    m_pTable->updateHeaderLabels(organizeHeaders());
}

void LicensePlateRecognition::doAfterWidgetShow()
{
    // The library names of the rows come from the plate library cache.
    ZRPClientAIManager::instance()->initLicensePlateGroup();
}

void LicensePlateRecognition::doBeforeClose()
{
    m_bClosing = true;
    m_listMissed.clear();
    m_mapReady.clear();
    disconnect(ZrpClient::instance(), &ZrpClient::signalCompareNotifyReceived, this,
               &LicensePlateRecognition::slot_CompareNotifyReceived);
    m_pPlayer->doBeforeClose();
}

ValidType LicensePlateRecognition::isLicensePlateValid(const QString &beginTime,
                                                       const QString &endTime)
{
    return PlateValidity::isLicensePlateValid(beginTime, endTime);
}

void LicensePlateRecognition::slot_FullScreenHandle(bool fullscreen)
{
    if (fullscreen) {
        QScreen *screen = nullptr;
        if (QWindow *window = m_pMain->window()->windowHandle())
            screen = window->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        m_rectMain = m_pMain->geometry();
        // A frameless tool window over the whole screen: no window manager decorates or
        // moves it, so it covers the screen under any of them. As a window of its own it
        // paints the application's page background itself.
        QPalette background = m_pMain->palette();
        background.setColor(
                QPalette::Window,
                QssFormatHelper::instance()->getColor(QStringLiteral("$background_color_2")));
        m_pMain->setPalette(background);
        m_pMain->setAutoFillBackground(true);
        m_pMain->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        if (screen)
            m_pMain->setGeometry(screen->geometry());
    } else {
        m_pMain->setParent(this);
        m_pMain->setWindowFlags(Qt::Widget);
        m_pMain->setAutoFillBackground(false);
        m_pMain->setGeometry(m_rectMain);
    }
    m_pMain->show();
    followFullScreen(m_pMain, fullscreen);
}

QVector<SnapComparesMessage> LicensePlateRecognition::splitNotify(
        const ParlexCompareNotifyMessage &notify)
{
    QVector<SnapComparesMessage> records;
    if (notify.snapshot_side.get_source().get_snapshot_type() != kPlateTarget)
        return records;
    if (notify.compare_info_vec.empty()) {
        records.append(SnapComparesMessage::fromNotify(notify, nullptr));
        return records;
    }
    for (const ComparePersonInfo &entry : notify.compare_info_vec)
        records.append(SnapComparesMessage::fromNotify(notify, &entry));
    return records;
}

void LicensePlateRecognition::slot_CompareNotifyReceived(
        ParlexCompareNotifyMessageList compareNotifys)
{
    for (const ParlexCompareNotifyMessage &notify : compareNotifys)
        processCompareNotify(notify);
}

void LicensePlateRecognition::processCompareNotify(const ParlexCompareNotifyMessage &notify)
{
    if (m_bClosing)
        return;
    for (const SnapComparesMessage &record : splitNotify(notify))
        downloadSnapPicture(record);
}

void LicensePlateRecognition::showEvent(QShowEvent *event)
{
    LiveVideoPage::showEvent(event);
    // Oldest first, so that the newest ends on top of the table.
    const QList<SnapComparesMessage> missed = std::exchange(m_listMissed, {});
    for (const SnapComparesMessage &record : missed)
        downloadSnapPicture(record);
}

bool LicensePlateRecognition::downloadSnapPicture(SnapComparesMessage record)
{
    if (m_bClosing)
        return false;
    if (!isVisible()) {
        // Nothing is fetched for a page nobody sees: kept for its return, no more than the
        // table shows.
        m_listMissed.append(std::move(record));
        while (m_listMissed.size() > kMaxRows)
            m_listMissed.removeFirst();
        return true;
    }
    ParlexSnapTargetSource &source = record.source;
    const QString server = QString::fromStdString(source.get_analysis_server_uid());
    const QString remote = QString::fromStdString(source.get_snap_detail_image_url());
    const QString remotePlate = QString::fromStdString(source.get_second_picture_name());
    // Each snapshot gets files of its own; a name the cache refuses is not fetched.
    auto localOf = [&server](const QString &path) {
        return PictureCachePath::freshForServer(server, path);
    };
    const QString local = localOf(remote);
    if (local.isEmpty())
        return false;
    QList<QPair<QString, QString>> files {qMakePair(local, remote)};
    source.set_snap_detail_image_url(local.toStdString());
    const QString localPlate = remotePlate.isEmpty() ? QString() : localOf(remotePlate);
    if (!localPlate.isEmpty())
        files.append(qMakePair(localPlate, remotePlate));
    source.set_second_picture_name(localPlate.toStdString());
    const long handle = m_fnHandle ? m_fnHandle(server) : -1;
    if (handle <= 0) {
        setTips(plateTr("TK_ConnectIAUFaile!") + server, 2);
        return false;
    }
    auto pending = std::make_unique<PendingRecognition>();
    pending->record = record;
    pending->rawScene = remote;
    pending->files = files.size();
    pending->order = ++m_nOrder;
    void *key = pending.get();
    m_mapPending.emplace(key, std::move(pending));
    const int task = m_fnQueue ? m_fnQueue(handle, files, this, key) : -1;
    if (task < 0) {
        qWarning() << "LicensePlateRecognition download not queued" << remote;
        m_mapPending.erase(key);
        // Those that came after it need not wait for it.
        showReadyInOrder();
        return false;
    }
    return true;
}

void LicensePlateRecognition::takeTransEvent(FileTransStateEvent *event)
{
    processTransEvent(event);
}

void LicensePlateRecognition::processTransEvent(FileTransStateEvent *e)
{
    if (!e || e->m_nTransType != 0 || !e->m_pUserData)
        return;
    // Only recognitions handed out by this page, and only until their last file has ended.
    const auto it = m_mapPending.find(e->m_pUserData);
    if (it == m_mapPending.end())
        return;
    if (e->m_nProgress != -1 && e->m_nProgress != 100)
        return;
    PendingRecognition &pending = *it->second;
    if (++pending.ended < pending.files)
        return;
    PendingRecognition ready = std::move(pending);
    m_mapPending.erase(it);
    SnapComparesMessage &record = ready.record;
    auto loads = [](const std::string &path) {
        return !path.empty() && !QImageReader(QString::fromStdString(path)).size().isEmpty();
    };
    // A picture that did not arrive or does not load: the recognition is still shown, the
    // scene as the placeholder, the plate picture left out.
    if (!loads(record.source.get_snap_detail_image_url())) {
        qDebug() << "LicensePlateRecognition pixmap is null url source.snapDetailImageURL"
                 << QString::fromStdString(record.source.get_snap_detail_image_url());
        record.source.set_snap_detail_image_url(
                PlateRecognitionText::placeholderPicture().toStdString());
    }
    if (!loads(record.source.get_second_picture_name()))
        record.source.set_second_picture_name(std::string());
    if (m_bClosing)
        return;
    const quint64 order = ready.order;
    m_mapReady.emplace(order, std::move(ready));
    showReadyInOrder();
}

void LicensePlateRecognition::showReadyInOrder()
{
    while (!m_mapReady.empty()) {
        const auto first = m_mapReady.begin();
        bool earlierRunning = false;
        for (const auto &p : m_mapPending)
            earlierRunning = earlierRunning || p.second->order < first->first;
        if (earlierRunning && int(m_mapReady.size()) <= kMaxRows)
            return;
        const PendingRecognition shown = std::move(first->second);
        m_mapReady.erase(first);
        showRecognition(shown.record, shown.rawScene);
    }
}

void LicensePlateRecognition::showRecognition(const SnapComparesMessage &record,
                                              const QString &rawScene)
{
    addRecognitionRow(record, rawScene);
    m_strShownRowId = latestRowId();
    m_pDetails->setDetails(record, m_strCameraName);
}

QString LicensePlateRecognition::findCameraName(const QString &channelUid) const
{
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(channelUid.toStdString());
    if (!channel)
        return QString();
    QVector<Node> nodes;
    m_pDevice->getAllItemData(nodes);
    for (const Node &node : qAsConst(nodes))
        if ((node.type == 18 || node.type == 16) && node.record == channel)
            return node.name;
    // The tree fills only after the page's first show (and lists the plate cameras only): a
    // recognition it has no node for still names its camera as the tree would.
    return ZrpClient::instance()->getChannelShowName(channel->get_channel_uid());
}

void LicensePlateRecognition::addRecognitionRow(const SnapComparesMessage &record,
                                                const QString &rawScene)
{
    m_strCameraName = findCameraName(QString::fromStdString(record.source.get_channel_uid()));
    const ParlexArchive &entry = record.person.get_archive();
    RowValues values;
    values.plate = PlateRecognitionText::plateOf(record);
    values.begin = QString::fromStdString(entry.get_valid_time_begin());
    values.end = QString::fromStdString(entry.get_valid_time_end());
    values.library = PlateRecognitionText::libraryNameOf(record);
    values.record = record;
    values.rawScene = rawScene;
    values.camera = m_strCameraName;
    // Row buttons find their values by the row's own id, whatever the plate text holds.
    const QString dataId = QStringLiteral("plate-%1").arg(++m_nRowSeq);
    m_mapRows.insert(dataId, values);
    m_queueRowIds.enqueue(dataId);
    while (m_queueRowIds.size() > kMaxRows)
        m_mapRows.remove(m_queueRowIds.dequeue());

    auto cell = [](const QString &text) {
        KtTableData d;
        d.m_strText = text;
        return d;
    };
    KtTableData first;
    first.m_bEnabled = true;
    first.m_strDataId = dataId;
    first.m_nOperatorType = PlateRecognitionText::inNoLibrary(record)
            ? KtOperatorAddLicensePlateLib
            : KtOperatorReviewLicensePlateLib;
    KtTableData picture;
    picture.m_strPicture = PlateRecognitionText::shownPicturePath(record);
    const KtTableDataList row {first,
                               cell(m_strCameraName),
                               cell(QString::fromStdString(record.source.get_capture_time())),
                               cell(values.plate),
                               picture,
                               cell(PlateRecognitionText::libraryText(record)),
                               cell(PlateRecognitionText::validityText(record))};
    m_pTable->insertTopRows({row}, kMaxRows);
    // "No." is the row's number in the list, the newest on top.
    for (int r = 0; r < m_pTable->rowCount(); ++r)
        m_pTable->setCellText(r, 0, QString::number(r + 1));
}

AddLicensePlateInfo *LicensePlateRecognition::plateDialog(bool view)
{
    AddLicensePlateInfo *&dialog = view ? m_pViewDialog : m_pAddDialog;
    if (!dialog) {
        dialog = new AddLicensePlateInfo(this,
                                         view ? (AddLicensePlateInfo::ViewMode |
                                                 AddLicensePlateInfo::NoSave |
                                                 AddLicensePlateInfo::NoCancel)
                                              : 0,
                                         false);
        dialog->setTitleText(plateTr(view ? "TK_SeeLicensePlateInfo" : "TK_AddLicensePlateInfo"));
        dialog->setWindowModality(Qt::ApplicationModal);
    }
    return dialog;
}

void LicensePlateRecognition::slotOperatorButtonClicked(KtOperatorType type, QString userData)
{
    if (type != KtOperatorAddLicensePlateLib && type != KtOperatorReviewLicensePlateLib)
        return;
    const RowValues values = m_mapRows.value(userData);
    ParlexArchive archive;
    archive.set_name(values.plate.toStdString());
    archive.set_valid_time_begin(values.begin.toStdString());
    archive.set_valid_time_end(values.end.toStdString());
    const bool view = type == KtOperatorReviewLicensePlateLib;
    AddLicensePlateInfo *dialog = plateDialog(view);
    dialog->setLicensePlateInfo(archive);
    if (view)
        dialog->setLibraryName(values.library);
    dialog->showInCenter();
}

void LicensePlateRecognition::slotRowClicked(QString dataId)
{
    const auto it = m_mapRows.constFind(dataId);
    if (it == m_mapRows.constEnd())
        return;
    m_strShownRowId = dataId;
    m_pDetails->setDetails(it->record, it->camera);
}

void LicensePlateRecognition::showBigPicture(const QString &dataId)
{
    const auto it = m_mapRows.constFind(dataId);
    if (it == m_mapRows.constEnd())
        return;
    const SnapComparesMessage &r = it->record;
    SnapInfoRecord info;
    info.set_iau_server_uid(r.source.get_analysis_server_uid());
    info.set_picture_url(r.source.get_second_picture_name());
    info.set_scene_picture_url(r.source.get_snap_detail_image_url());
    info.set_channel_uid(r.source.get_channel_uid());
    info.set_camera_name(it->camera.toStdString());
    info.set_snapshot_time(r.source.get_capture_time());
    if (!PlateRecognitionText::inNoLibrary(r)) {
        info.set_plate_library(it->library.toStdString());
        info.set_validity_begin(it->begin.toStdString());
        info.set_validity_end(it->end.toStdString());
    }
    info.set_plate(it->plate.toStdString());
    if (!m_pBigImage)
        m_pBigImage = new CarBigImageWidget(this);
    const long handle = m_fnHandle
            ? m_fnHandle(QString::fromStdString(r.source.get_analysis_server_uid()))
            : -1;
    m_pBigImage->setInfo(info, handle > 0 ? int(handle) : -1, it->rawScene);
    m_pBigImage->showInCenter();
}

#include "pages/face/search/PlatformFaceSearchWidget.h"

#include "pages/face/library/FaceLibTr.h"
#include "pages/face/library/FormAddPersonInfo.h"
#include "pages/face/search/FaceSearchController.h"
#include "pages/face/search/FaceSearchDetailPanel.h"
#include "pages/face/search/PlatformFaceUpdateWidget.h"

#include "gis/maptools/MapPointText.h"
#include "gis/track/GisMapTrackReplayDialog.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/maps/ZRPClientMapManager.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "widgets/dialog/PromptWidget.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtPageToolView.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

PlatformFaceSearchWidget::PlatformFaceSearchWidget(QWidget *parent)
    : BaseWidget(parent)
    , m_pTipsWidget(this)
{
    setObjectName(QStringLiteral("PlatformFaceSearchWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_pResultView = new FaceSearchResultView(this);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line_6"));
    line->setFrameShape(QFrame::VLine);
    m_pDetailPanel = new FaceSearchDetailPanel(this);
    row->addWidget(m_pResultView, 1);
    row->addWidget(line);
    row->addWidget(m_pDetailPanel);
    m_pController = new FaceSearchController(this);
    m_pFaceUpdateWidget = new PlatformFaceUpdateWidget(this);

    // The track replay needs the map page's privilege.
    if (!CuZRPClientUserManager::instance()->hasMenuPrivilege(7))
        m_pResultView->trackButton()->hide();
    if (!CuZRPClientUserManager::instance()->hasMenuPrivilege(30))
        m_pDetailPanel->findChild<QPushButton *>(QStringLiteral("addtoLibPushButton"))->hide();

    connect(m_pController, &FaceSearchController::searchingChanged, this,
            &PlatformFaceSearchWidget::slotSearchingChanged);
    connect(m_pController, &FaceSearchController::recordReady, this,
            [this](const ParlexSearchSnapFaceInfo &record, bool failed) {
                m_pResultView->addWidget(record, failed);
            });
    connect(m_pController, &FaceSearchController::resultsExpected, this, [this] {
        m_pResultView->showResults();
        if (!m_pController->isPlatformSearch())
            m_pResultView->prompt()->setText(faceTr("TK_Searching"));
    });
    connect(m_pController, &FaceSearchController::pageInfo, m_pResultView,
            &FaceSearchResultView::resetPageTool);
    connect(m_pController, &FaceSearchController::finished, this, [this](int total) {
        m_pResultView->clearFlowLayout();
        if (total > 0 && !m_pResultView->tiles().isEmpty())
            m_pResultView->loadPicWidget();
        else
            m_pResultView->showPrompt(faceTr("TK_Norecords"));
    });
    connect(m_pController, &FaceSearchController::interrupted, m_pResultView,
            &FaceSearchResultView::loadPicWidget);
    connect(m_pController, &FaceSearchController::failed, this,
            [this] { m_pResultView->showPrompt(faceTr("TK_Norecords")); });
    connect(m_pController, &FaceSearchController::tip, this, &PlatformFaceSearchWidget::showTip);

    connect(m_pResultView, &FaceSearchResultView::signalGoToPage, this,
            &PlatformFaceSearchWidget::signalGoToPage);
    connect(m_pResultView, &FaceSearchResultView::tileClicked, this,
            &PlatformFaceSearchWidget::slotTileClicked);
    connect(m_pResultView, &FaceSearchResultView::addPersonRequested, this,
            &PlatformFaceSearchWidget::slotAddPersonInfo);
    connect(m_pResultView, &FaceSearchResultView::trackRequested, this,
            &PlatformFaceSearchWidget::slotTrack);
    connect(m_pDetailPanel, &FaceSearchDetailPanel::searchByPic, this,
            &PlatformFaceSearchWidget::searchByPic);
    connect(m_pDetailPanel, &FaceSearchDetailPanel::addToLibrary, this,
            &PlatformFaceSearchWidget::slotAddPersonInfo);
    connect(m_pDetailPanel, &FaceSearchDetailPanel::tip, this, &PlatformFaceSearchWidget::showTip);
    connect(m_pDetailPanel, &FaceSearchDetailPanel::updateFace, this,
            [this](const ParlexPerson &person, const QString &path) {
                m_pFaceUpdateWidget->setFaceInfo(true, person.get_id(),
                                                 person.get_person_group_id(),
                                                 QString::fromStdString(person.get_name()), path);
            });
    connect(m_pFaceUpdateWidget, &PlatformFaceUpdateWidget::updateFaceFinished, this,
            [this](bool ret, const QString &error) { showTip(error, ret ? 1 : 2); });
    connect(ZRPClientAIManager::instance(), &ZRPClientAIManager::personDeleted, this,
            &PlatformFaceSearchWidget::slotPersonDeleted);
}

PlatformFaceSearchWidget::~PlatformFaceSearchWidget() = default;

void PlatformFaceSearchWidget::showTip(const QString &text, int kind)
{
    if (m_pTipsWidget)
        m_pTipsWidget->setTips(text, kind);
}

void PlatformFaceSearchWidget::slotShowTips(bool error, QString info)
{
    showTip(info, error ? 2 : 1);
}

void PlatformFaceSearchWidget::slotSearchingChanged(bool searching)
{
    emit searchBtnTextChanged(faceTr(searching ? "TK_StopQuery" : "TK_Search"));
    m_pResultView->setSearchingLook(searching);
    emit signalStartAnimation(searching);
}

void PlatformFaceSearchWidget::slotReqPackFinished(
        bool ret, const PlatformFaceSearchLeftWidget::IAUSearchParam &param,
        const ParlexSearchSnapFaceRequestMessage &req)
{
    if (!ret)
        return;
    m_pDetailPanel->setLibraryRowVisible(param.bSearchCMU);
    m_pResultView->pageTool()->show();
    if (m_pController->isSearching()) {
        m_pController->stopByUser();
        return;
    }
    m_pResultView->setPlatformSearch(param.bSearchCMU);
    clearLastResult();
    m_pController->setPageDefaults(m_pResultView->pageTool()->getCurrentPageIndex() + 1,
                                   m_pResultView->pageTool()->getPageSize());
    m_pController->start(param.bSearchCMU, req, param.iauChannels, param.strPicPath);
}

void PlatformFaceSearchWidget::clearLastResult()
{
    m_pResultView->showResults();
    m_pResultView->slotPicWidgetClear();
    m_pCurrentPiclab = nullptr;
    m_pDetailPanel->clearDetail();
}

void PlatformFaceSearchWidget::clearForNewPicture()
{
    m_pController->cancel();
    resetParam();
}

void PlatformFaceSearchWidget::resetParam()
{
    qDebug() << "PlatformFaceSearchWidget::resetParam()";
    m_pController->stopAllSearch();
    m_pResultView->slotPicWidgetClear();
    m_pCurrentPiclab = nullptr;
    m_pResultView->setPlatformSearch(true);
    m_pDetailPanel->clearDetail();
    m_pResultView->trackButton()->setEnabled(false);
    m_pResultView->selectButton()->setEnabled(false);
    // No result stays: nor does its count on the page tool.
    m_pResultView->resetPageTool(0, 1, m_pResultView->pageTool()->getPageSize(), 0);
    m_pResultView->showPrompt(faceTr("TK_FaceSearch"));
}

void PlatformFaceSearchWidget::slotTileClicked(Piclab *tile)
{
    if (!m_pResultView->hasTile(tile))
        return;
    m_pCurrentPiclab = tile;
    m_pDetailPanel->downloadRawPic(m_pResultView->record(tile), tile->getPicPath());
}

void PlatformFaceSearchWidget::slotAddPersonInfo(const QString &picPath)
{
    if (!m_pAddPersonDialog) {
        m_pAddPersonDialog = new FormAddPersonInfo(this);
        m_pAddPersonDialog->hide();
    }
    disconnect(m_pAddPersonDialog, nullptr, this, nullptr);
    connect(m_pAddPersonDialog, &FormAddPersonInfo::signalAddPerson, this,
            [this] { showTip(faceTr("TK_AddSuccess"), 1); });
    m_pAddPersonDialog->addPersonPicture(picPath);
    m_pAddPersonDialog->setPersonId(-1, QString());
}

void PlatformFaceSearchWidget::slotPersonDeleted()
{
    emit signalReSearch();
}

void PlatformFaceSearchWidget::slotTrack(const QList<Piclab *> &tiles)
{
    ZRPClientMapManager *maps = ZRPClientMapManager::instance();
    if (maps->getMapList().empty()) {
        showTip(faceTr("TK_HaveNoMap"), 2);
        return;
    }
    ZrpClient *client = ZrpClient::instance();
    QList<TrackStop> stops;
    QMap<int, QString> channelMaps;
    for (Piclab *tile :
         FaceSearchResultView::sortByType(FaceSearchResultView::TimeAscending, tiles)) {
        if (!m_pResultView->hasTile(tile)) {
            qDebug() << "PlatformFaceSearchWidget::on_trackPushButton_clicked() pic miss";
            continue;
        }
        const ParlexSearchSnapFaceInfo record = m_pResultView->record(tile);
        const ParlexChannel *channel = client->getChannelByUid(record.get_channel_uid());
        if (!channel)
            continue;
        ParlexLocalMap map;
        if (!maps->getMapById(channel->get_map_id(), map)) {
            showTip(faceTr("TK_DeviceNotInMap"), 2);
            return;
        }
        TrackStop stop;
        stop.point.channelId = channel->get_id();
        stop.point.name = QString::fromStdString(channel->get_channel_name());
        stop.point.position = positionToPoint(QString::fromStdString(channel->get_position()));
        stop.point.point1 = stringToPoint(QString::fromStdString(channel->get_point1()));
        stop.point.point2 = stringToPoint(QString::fromStdString(channel->get_point2()));
        stop.mapFile = QString::fromStdString(map.get_local_map_url());
        stop.picture = tile->getPicPath();
        channelMaps.insert(stop.point.channelId, stop.mapFile);
        stops << stop;
    }
    QList<QList<TrackPoint>> segments;
    QList<QStringList> pictures;
    buildTrackSegments(stops, segments, pictures);
    if (!m_pTrackReplayDialog)
        m_pTrackReplayDialog = new GisMapTrackReplayDialog(this);
    m_pTrackReplayDialog->setTrackData(channelMaps, segments, pictures, 10, 0);
}

void PlatformFaceSearchWidget::doBeforeClose()
{
    // A page closed mid-search stops its jobs and hears nothing more.
    m_pController->shutdown();
    disconnect(ZRPClientAIManager::instance(), nullptr, this, nullptr);
    m_pDetailPanel->stopClip();
}

// Alarms, video cells, the camera line and the tools of the GIS map page, and its saved state.
#include "gis/page/GisMapPageBase.h"

#include "gis/maptools/AlarmPopDialog.h"
#include "gis/maptools/AreaSelectDialog.h"
#include "gis/maptools/DevStateChangeSpecialPro.h"
#include "gis/maptools/GisAddFirstMapWidget.h"
#include "gis/maptools/GisMapNodeUnitWidget.h"
#include "gis/maptools/MapPanelCloser.h"
#include "gis/maptools/MapSearchDialog.h"
#include "gis/maptools/ScaleOfMapToolWidget.h"
#include "gis/maptools/ZoomToolWidget.h"
#include "gis/tree/GisMapTreeView.h"
#include "gis/tree/MapListRules.h"
#include "gis/video/MapAlarmVideoWidget.h"
#include "gis/view/GisMapGraphWidget.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/ui/FullScreenPart.h"
#include "media/factory/VideoSubWinFactory.h"
#include "media/liveview/DeviceWidget.h"
#include "media/toolbox/KtToolBox.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QIcon>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

QString videoPageText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Makes a dialog (a window of its own) a transient of the host's window.
void belongToWindow(QWidget *dialog, QWidget *host)
{
    if (!dialog || !host)
        return;
    dialog->winId(); // a window of its own: this creates no native child
    QWindow *own = dialog->windowHandle();
    QWindow *hostWindow = host->window()->windowHandle();
    if (!own || !hostWindow || own->transientParent() == hostWindow)
        return;
    own->setTransientParent(hostWindow);
    // The window system reads whose window it is when the window shows: one open now shows
    // again, where it was.
    if (dialog->isVisible()) {
        const QPoint at = dialog->pos();
        dialog->hide();
        dialog->move(at);
        dialog->show();
        dialog->raise();
    }
}

} // namespace

// ---- the map tools ------------------------------------------------------------------------

void GisMapPageBase::createMapTools()
{
    // Builds a fresh effect for each call: Qt allows a graphics effect on one widget at a time,
    // and the widget that gets it takes ownership and deletes it.
    auto shadow = [this]() {
        auto *effect = new QGraphicsDropShadowEffect(this);
        effect->setOffset(-1, 1);
        effect->setColor(QColor(67, 67, 68, 255));
        effect->setBlurRadius(8);
        return effect;
    };
    // The tools are children of the map view, so placeMapTools and the menu slot position them in
    // the view's own coordinates, with (0, 0) at the top left of the map.
    m_pZoomTool = new ZoomToolWidget(m_pMapView);
    connect(m_pZoomTool, &ZoomToolWidget::zoomIn, m_pMapView, &GisMapGraphWidget::slotZoomIn);
    connect(m_pZoomTool, &ZoomToolWidget::zoomOut, m_pMapView, &GisMapGraphWidget::slotZoomOut);
    connect(m_pMapView, &GisMapGraphWidget::scaled, m_pZoomTool,
            &ZoomToolWidget::slotPercentChanged);
    m_pFunctionTool = new FunctionToolWidget(m_pMapView);
    m_pFunctionTool->setGraphicsEffect(shadow());
    m_pFunctionTool->setFixedSize(250, 35);
    connect(m_pFunctionTool, &FunctionToolWidget::menuClicked, this,
            &GisMapPageBase::slotToolMenuClicked);
    m_pResourcesDialog = new ResourcesSettingDialog(m_pMapView);
    connect(m_pResourcesDialog, &ResourcesSettingDialog::checkStateChanged, m_pMapView,
            &GisMapGraphWidget::slotResourceFilter);
    // Comes after the connect above, so the map view is already listening when the dialog
    // announces its initial filter. Swapped, the view would start without it.
    m_pResourcesDialog->emitFilter();
    m_pAreaSelect = new AreaSelectDialog(m_pMapView);
    connect(m_pMapView, &GisMapGraphWidget::signalOpenSelectDialog, m_pAreaSelect,
            &AreaSelectDialog::slotOpenDialog);
    connect(m_pAreaSelect, &AreaSelectDialog::startLiveview, this,
            &GisMapPageBase::slotStartLiveview);
    connect(m_pAreaSelect, &AreaSelectDialog::startPlayBack, this,
            &GisMapPageBase::slotStartPlayBack);
    connect(m_pAreaSelect, &AreaSelectDialog::startAlarmSearch, this,
            &GisMapPageBase::slotStartAlarmSearch);
    connect(m_pAreaSelect, &AreaSelectDialog::recoveryDrag, m_pMapView,
            &GisMapGraphWidget::slotRecoveryDrag);
    m_pMapSearch = new MapSearchDialog(m_pMapView);
    connect(m_pMapSearch, &MapSearchDialog::mapSelectedFromTool, m_pMapTree,
            &GisMapTreeView::slotMapSelectedFromTool);
    // The drop-downs under the tool strip close as pop-ups do: Escape, or a press elsewhere
    // (the strip's own buttons toggle them).
    for (QWidget *panel :
         {static_cast<QWidget *>(m_pResourcesDialog), static_cast<QWidget *>(m_pMapSearch)}) {
        auto *closer = new MapPanelCloser(panel, true);
        closer->addOpener(m_pFunctionTool);
        // Of the two panels in this loop, the search panel is the one that gets true here.
        closer->setClosesWithItsPopUp(panel == m_pMapSearch);
        connect(closer, &MapPanelCloser::closed, this, [this] { emit toolWidgetDisplay(false); });
    }
    // The search box finds maps in full screen and beside the tree alike.
    m_pFunctionTool->setMapNodeEnabled(true);
    m_pAlarmPop = new AlarmPopDialog(m_pMapView, this);
    // The alarm list is watched while the operator works on the map: Escape closes it.
    new MapPanelCloser(m_pAlarmPop, false);
    m_pAlarmButton = new QPushButton(m_pMapView);
    m_pAlarmButton->setObjectName(QStringLiteral("pushButtonMapAlarm"));
    m_pAlarmButton->setFixedSize(36, 36);
    m_pAlarmButton->setIcon(QIcon(QStringLiteral(":/images/default/map/map_alarm.png")));
    m_pAlarmButton->setIconSize(QSize(36, 36));
    m_pAlarmButton->setStyleSheet(QStringLiteral("background-color:transparent;border:0px"));
    m_pAlarmButton->setToolTip(videoPageText("TK_RealtimeAlarm"));
    connect(m_pAlarmButton, &QPushButton::clicked, this, &GisMapPageBase::slotAlarmDlgClicked);
    connect(m_pResourcesDialog, &ResourcesSettingDialog::checkStateChanged, this,
            &GisMapPageBase::slotResourceFilter);
    // emitFilter ran before this page was connected to the dialog, so the page applies the current
    // filter itself. The call has to stay below the creation of the alarm list and its button,
    // because slotResourceFilter shows or hides both.
    slotResourceFilter(m_pResourcesDialog->filter());
    m_pDevChanges = new DevStateChangeSpecialPro(this);
    connect(m_pDevChanges, &DevStateChangeSpecialPro::signalDeviceInfoChanged, this,
            &GisMapPageBase::slot_signalDeviceInfoChanged);
    m_pScaleTool = new ScaleOfMapToolWidget(m_pMapView);
    connect(m_pMapView, &GisMapGraphWidget::zoomLevelChanged, this,
            &GisMapPageBase::slotZoomLevelChanged);
}

QRect GisMapPageBase::mapToolsArea() const
{
    return m_pMapView->rect();
}

// Moves every overlay to its place for the current size of the map view. relayoutWindows calls it
// after the view got its geometry; called earlier, it would work with the old width and height.
void GisMapPageBase::placeMapTools()
{
    const int w = m_pMapView->width();
    const int h = m_pMapView->height();
    const QRect area = mapToolsArea();
    // QRect::right() is x + width - 1, hence the + 1 to get the real edge. In an area 800 wide
    // starting at 0, a tool 40 wide lands at 799 + 1 - 40 - 3 = 757, which leaves a gap of 3
    // pixels.
    m_pZoomTool->move(area.right() + 1 - m_pZoomTool->width() - 3,
                      area.bottom() + 1 - m_pZoomTool->height() - 3);
    // A page with more over its map shows a title bar in full screen: the tools go below it.
    const int toolsTop = m_bFullScreen && !m_bMapExtrasShown ? 60 : 3;
    m_pFunctionTool->move(w - m_pFunctionTool->width() - 3, toolsTop);
    m_pFunctionTool->raise();
    m_pAlarmButton->move(3, 3);
    m_pAddFirstMap->move((w - m_pAddFirstMap->width()) / 2, (h - m_pAddFirstMap->height()) / 2);
    m_pNodeMarker->move((w - m_pNodeMarker->width()) / 2, (h - m_pNodeMarker->height()) / 2);
    // One pixel under the tool strip: with the strip at y 3 and 35 high the panels start at 39,
    // and in full screen without the extras at 60 + 35 + 1 = 96. slotToolMenuClicked repeats this
    // sum when it opens a panel.
    const int below = m_pFunctionTool->y() + m_pFunctionTool->height() + 1;
    m_pResourcesDialog->move(w - m_pResourcesDialog->width() - 1, below);
    m_pMapSearch->move(w - m_pMapSearch->width() - 1, below);
    m_pScaleTool->move(2, h - m_pScaleTool->height() - 2);
}

void GisMapPageBase::slotZoomLevelChanged(uchar zoom)
{
    // The line's camera end is a fixed point of the view, worked out when the line was drawn.
    // After a zoom the camera sits elsewhere, so the line would point at the wrong spot.
    hideLine();
    m_pScaleTool->setLatitude(m_pMapView->getViewCenterLonLat().y());
    m_pScaleTool->setZoomLevel(zoom);
}

void GisMapPageBase::slotToolMenuClicked(FunctionToolWidget::ClickStatus status)
{
    const int below = m_pFunctionTool->y() + m_pFunctionTool->height() + 1;
    switch (status) {
    case FunctionToolWidget::DeviceSelect:
        // A hidden dialog means that no selection is under way, so the button starts one on the
        // map. The dialog itself opens later, when the view sends signalOpenSelectDialog. With the
        // dialog open, the same button cancels instead.
        if (m_pAreaSelect->isHidden()) {
            m_pMapView->startAreaSelect();
            m_pResourcesDialog->hide();
            m_pMapSearch->hide();
            emit toolWidgetDisplay(false);
        } else {
            m_pAreaSelect->doCancel();
        }
        break;
    case FunctionToolWidget::FullScreen:
        setFullScreenMode(!m_bFullScreen);
        break;
    case FunctionToolWidget::ResourcesFilter:
        // Must run before setShow: isHidden() still gives the state before the click, so the
        // signal carries true when the panel is about to open and false when it is about to close.
        emit toolWidgetDisplay(m_pResourcesDialog->isHidden());
        m_pResourcesDialog->setShow(m_pResourcesDialog->isHidden());
        m_pResourcesDialog->move(m_pMapView->width() - m_pResourcesDialog->width() - 1, below);
        m_pResourcesDialog->raise();
        m_pAreaSelect->hide();
        m_pMapSearch->hide();
        break;
    case FunctionToolWidget::MapNodeSelect:
        emit toolWidgetDisplay(m_pMapSearch->isHidden());
        if (m_pMapSearch->isHidden()) {
            // The search opens with the tree's current map. If the tree has no current item to
            // fill in, the node keeps its default uid.
            Node node;
            m_pMapTree->getCurrentItemData(node);
            m_pMapSearch->setShow(true, node.uid);
        } else {
            m_pMapSearch->setShow(false);
        }
        m_pMapSearch->move(m_pMapView->width() - m_pMapSearch->width() - 1, below);
        m_pMapSearch->raise();
        m_pAreaSelect->hide();
        m_pResourcesDialog->hide();
        break;
    }
}

void GisMapPageBase::setFullScreenMode(bool full)
{
    // Makes repeated requests harmless. The hand-off slots and the Escape handler ask for false
    // without checking the current state first.
    if (full == m_bFullScreen)
        return;
    // Set before any widget changes, because the resizes that follow lead through relayoutWindows
    // to placeMapTools, which reads the flag. Receivers of sigFullScreen therefore run while the
    // container still has its old geometry.
    m_bFullScreen = full;
    emit sigFullScreen(full);
    // The map and the video windows beside it go full screen together; the view keeps showing
    // the same place of the map through the change of its size.
    const QPointF centre = m_pMapView->mapToScene(m_pMapView->viewport()->rect().center());
    if (full) {
        // setWindowFlags hides a widget in Qt, so a show call has to follow it in both branches.
        // Qt::Window lifts the container out of the page into a window of its own; Qt::SubWindow
        // below puts it back.
        m_pWidgetMapContainer->setWindowFlags(Qt::Window);
        m_pWidgetMapContainer->showFullScreen();
        // Without a window manager nobody sizes the window to the screen: it does so itself.
        if (QScreen *screen = m_pWidgetMapContainer->screen())
            m_pWidgetMapContainer->setGeometry(screen->geometry());
        relayoutWindows();
    } else {
        m_pWidgetMapContainer->setWindowFlags(Qt::SubWindow);
        m_pWidgetMapContainer->showNormal();
        // Back in the page's layout, which places it again.
        if (layout()) {
            // The layout has to size the container first, since relayoutWindows divides whatever
            // size the container has at that moment.
            layout()->invalidate();
            layout()->activate();
        }
        m_pMapSearch->hide();
        relayoutWindows();
    }
    // Restores the scene point taken before the switch. It has to come after relayoutWindows, as
    // centring depends on the final size of the viewport.
    m_pMapView->centerOn(centre);
    // Escape in the full-screen map leaves it, as the tool's full-screen button does.
    FullScreenPart::follow(m_pWidgetMapContainer, full, [this] { setFullScreenMode(false); });
    // The page's dialogs (the map's video window, the area selection, the confirmations and
    // the add-map dialog) belong to the window the map shows in: the window manager keeps them
    // above it, instead of raising the main window over the full-screen map with them.
    QWidget *host = full ? m_pWidgetMapContainer : window();
    // Looks through all descendants of the page and passes on those that are windows of their own.
    // Dialogs embedded as plain child widgets move with their parent and need no transient parent.
    for (KtDialog *dialog : findChildren<KtDialog *>())
        if (dialog->isWindow())
            belongToWindow(dialog, host);
}

// Hiding takes effect at once, while with true nothing is shown here: the stored flag lets
// slotResourceFilter show the alarm button the next time it runs. placeMapTools also reads the
// flag to choose the top of the tool strip in full screen.
void GisMapPageBase::setMapExtrasShown(bool shown)
{
    m_bMapExtrasShown = shown;
    m_pResourcesDialog->setMapAlarmOptionVisible(shown);
    if (!shown) {
        m_pScaleTool->hide();
        m_pAlarmButton->hide();
        m_pAlarmPop->setShow(false);
    }
}

void GisMapPageBase::slotResourceFilter(ResourcesSettingDialog::ResourcesFilter filter)
{
    // The button needs both the operator's filter and a page that has the extras. If either is
    // missing, an open alarm list is closed along with the button, since that button is what
    // toggles it.
    if (filter.mapAlarm && m_bMapExtrasShown) {
        m_pAlarmButton->show();
    } else {
        m_pAlarmPop->setShow(false);
        m_pAlarmButton->hide();
    }
}

// ---- area selection hand-offs -------------------------------------------------------------

ParamMap GisMapPageBase::liveviewParams(const QList<int> &ids)
{
    // Key and value are both the channel id as text: the ids 7 and 9 give "7" = "7" and "9" = "9".
    // An empty selection gives an empty map.
    ParamMap params;
    for (int id : ids)
        params.insert(QString::number(id), QString::number(id));
    return params;
}

bool GisMapPageBase::isChannelNode(const Node &node, int channelId)
{
    // Organizations, devices and channels share the tree and their ids may be equal: a
    // channel's node is "<code>#<device>#<channel>", or, for a camera with a single channel,
    // "<code>#<device>" carrying the channel's id.
    if (node.id != channelId)
        return false;
    const QStringList parts = node.uid.split(QLatin1Char('#'));
    if (parts.size() == 3)
        return parts.at(2) == QString::number(channelId);
    return parts.size() == 2 && ZrpClient::isIPCDeviceType(node.type) && node.count <= 1;
}

// Maps each channel id to the uid of its tree node. With the node "a#12#305" in the list, id 305
// gives "305" = "a#12#305". An id that no node matches is still inserted, with an empty uid, so
// the receiver has to expect that.
ParamMap GisMapPageBase::playbackParams(const QList<int> &ids, const QVector<Node> &deviceNodes)
{
    ParamMap params;
    for (int id : ids) {
        QString uid;
        for (const Node &node : deviceNodes) {
            if (isChannelNode(node, id)) {
                uid = node.uid;
                break;
            }
        }
        params.insert(QString::number(id), uid);
    }
    return params;
}

ParamMap GisMapPageBase::alarmSearchParams(const QList<int> &ids)
{
    ParamMap params;
    // Shares the map with the channel ids. The key cannot clash with them, because those keys are
    // numbers written as text.
    params.insert(QStringLiteral("type"), QStringLiteral("3"));
    for (int id : ids)
        params.insert(QString::number(id), QString::number(id));
    return params;
}

void GisMapPageBase::slotStartLiveview(QList<int> ids)
{
    // Full screen is left first in all three hand-offs, so the map is back inside the page before
    // another function is asked for. Otherwise the full-screen window would still cover the
    // screen.
    setFullScreenMode(false);
    emit gotoFunctionCard(1, liveviewParams(ids));
}

void GisMapPageBase::slotStartPlayBack(QList<int> ids)
{
    setFullScreenMode(false);
    QVector<Node> nodes;
    // Without a device widget the node list stays empty, and playback is still requested, with an
    // empty uid for each id.
    if (DeviceWidget *devices = m_pToolBox->getDeviceWidget())
        devices->getAllItemData(nodes);
    emit gotoFunctionCard(2, playbackParams(ids, nodes));
}

void GisMapPageBase::slotStartAlarmSearch(QList<int> ids)
{
    setFullScreenMode(false);
    emit gotoFunctionCard(11, alarmSearchParams(ids));
}

// ---- video cells --------------------------------------------------------------------------

void GisMapPageBase::on_mapLayout1_clicked()
{
    // In mode 0 a click on a camera opens the separate video window instead of a cell, as
    // slotIpcButtonClicked and slot_doubleClickedPlay decide. The three layout slots all drop the
    // line, because its anchor belongs to a cell of the previous split.
    m_nSplitMode = 0;
    relayoutWindows();
    hideLine();
}

void GisMapPageBase::on_mapLayout2_clicked()
{
    m_nSplitMode = 9;
    relayoutWindows();
    hideLine();
}

void GisMapPageBase::on_mapLayout3_clicked()
{
    m_nSplitMode = 3;
    relayoutWindows();
    hideLine();
}

// The one place that divides the container between the map and the video windows. It runs after a
// change of split mode, a resize of the page or the container, and a full-screen switch. Without a
// factory it returns early, leaving the view's geometry, the cells and the tools as they were.
void GisMapPageBase::relayoutWindows()
{
    if (!m_pFactory)
        return;
    const QRect area(QPoint(0, 0), m_pWidgetMapContainer->size());
    m_mapCells.clear();
    m_pFactory->calcLayoutRects(m_nSplitMode, area, m_mapCells);
    if (m_mapCells.isEmpty()) {
        m_pMapView->setGeometry(area);
    } else {
        const auto first = m_mapCells.begin();
        m_pMapView->setGeometry(first.value());
        // The first cell belongs to the map. Once it is erased, m_mapCells holds video windows
        // alone, which getWindowChannels and slotIpcButtonPress rely on when they treat each key
        // as a window id. If there are no cells, the map takes the whole area.
        m_mapCells.erase(first);
    }
    // Hiding comes before the new geometries, so windows that have no cell in the new split do not
    // stay on screen at their old place.
    m_pFactory->hideAllSubWins();
    m_pFactory->setSubWinGeometries(m_mapCells);
    m_pFactory->resizePlayers(m_mapCells);
    m_pLineOverlay->setStyleSheet(QStringLiteral("background-color:transparent"));
    // The overlay has to match the map view's new size, otherwise a line would be clipped or
    // painted off its place.
    m_pLineOverlay->setGeometry(QRect(QPoint(0, 0), m_pMapView->size()));
    placeMapTools();
}

void GisMapPageBase::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    relayoutWindows();
    emit sigResizeWidget();
}

void GisMapPageBase::openAlarmVideoLive(int channelId)
{
    if (!m_pAlarmVideo)
        return;
    // A channel the client does not know gives a null pointer. The uid and the name are then
    // empty, and the result of openVideo decides whether the window is shown.
    const ParlexChannel *channel = ZrpClient::instance()->getChannelById(channelId);
    const QString uid = channel ? QString::fromStdString(channel->get_channel_uid()) : QString();
    const QString name = channel ? QString::fromStdString(channel->get_channel_name()) : QString();
    if (m_pAlarmVideo->openVideo(
                MapAlarmVideoWidget::PlayTypeLive, uid,
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), name,
                true))
        m_pAlarmVideo->show();
}

void GisMapPageBase::slotIpcButtonClicked(int channelId)
{
    // The cells are used when the split has some and the map is not in full screen; in the other
    // cases the separate video window opens. Either way the click counts as noticing the alarm, so
    // the camera's alarm display stops.
    if (m_nSplitMode != 0 && !m_bFullScreen)
        emit devPlay(2, QVector<int> {channelId});
    else
        openAlarmVideoLive(channelId);
    m_pMapView->stopAlarm(channelId);
}

void GisMapPageBase::slot_doubleClickedPlay(const int &channelId)
{
    if (m_nSplitMode != 0)
        emit doubleClickedPlay(2, channelId);
    else
        openAlarmVideoLive(channelId);
}

void GisMapPageBase::slot_startPlay(const QVector<int> &channelIds)
{
    if (!channelIds.isEmpty())
        emit devPlay(2, channelIds);
}

void GisMapPageBase::slot_changeStream(const int &streamId, const int &channelId)
{
    // The first argument of devPlay is the stream. The other slots of this page that send it pass
    // 2, while here the caller chooses.
    emit devPlay(streamId, QVector<int> {channelId});
}

void GisMapPageBase::slot_sendWarning(const QString &text)
{
    // What the window factory reports is a refusal or a failure, never a success.
    KtMessageBoxFlowDownWidget::showMessage(text, this, KtMessageBoxFlowDownWidget::MessageWarning);
}

void GisMapPageBase::slot_close(const int &winId)
{
    Q_UNUSED(winId)
    hideLine();
}

void GisMapPageBase::slot_closeAll()
{
    hideLine();
}

QVector<QPair<int, int>> GisMapPageBase::getWindowChannels()
{
    QVector<QPair<int, int>> pairs;
    if (!m_pFactory)
        return pairs;
    for (auto it = m_mapCells.cbegin(); it != m_mapCells.cend(); ++it) {
        const int channel = m_pFactory->getChannelIdByWinId(it.key());
        // Channel 0 stands for a window that plays nothing, so such windows are left out. The
        // pairs hold the channel first and the window second, the reverse of the key and value
        // order of m_mapCells.
        if (channel != 0)
            pairs << qMakePair(channel, it.key());
    }
    return pairs;
}

void GisMapPageBase::doAfterSaveInfo()
{
    m_pMapView->saveTileExpiry();
}

void GisMapPageBase::doBeforeClose()
{
    // Undoes what ties the page to running work, in order: unsent map edits, the video windows,
    // then the two signal connections. After the last disconnect, alarms no longer reach this
    // page, not even its list of missed ones.
    m_bOpenedByMonitoring = false;
    // Changes are sent when the operator leaves edit mode; what was never confirmed that way
    // is not sent behind their back, and the client's cache shows what the platform holds.
    dropMapChanges();
    if (m_pFactory)
        m_pFactory->destroyAllSubWins();
    // A line may still be waiting for its timeout when the page closes; without its connection the
    // timer can no longer call into the page.
    disconnect(m_pLineTimer, &QTimer::timeout, this, &GisMapPageBase::slotClearDrawLine);
    disconnect(ZrpClientAlarmManager::instance(), &ZrpClientAlarmManager::signalAlarmNotifyReceived,
               this, &GisMapPageBase::slotAlarmNotifyReceived);
}

void GisMapPageBase::restoreSavedLayout()
{
    AppContext *context = AppContext::instance();
    LastSaveInfo info = context->getMapSaveInfo();
    // An empty LayoutId means that nothing was saved, and the page keeps the layout it has.
    if (info.LayoutId.isEmpty())
        return;
    bool ok = false;
    const int mode = info.LayoutMode.toInt(&ok);
    // "9" selects the second layout, "0" the first and any other number from 1 up the third. Text
    // that is no number, or a negative one, restores nothing but still reaches the reset below.
    if (ok && mode >= 0) {
        if (mode == 0)
            on_mapLayout1_clicked();
        else if (mode == 9)
            on_mapLayout2_clicked();
        else
            on_mapLayout3_clicked();
        // Playback starts after the layout slot has run, because that slot creates the cells in
        // which the videos appear.
        for (const QPair<int, int> &pair : qAsConst(info.LayoutInfo))
            m_pFactory->slot_playWndVideo(pair.second, pair.first, 32, QString(), QString(),
                                          QString(), 2);
    }
    LastSaveInfo empty;
    empty.UUID.clear();
    empty.LayoutId.clear();
    empty.LayoutMode.clear();
    empty.LayoutInfo.clear();
    // Saved information is used once: overwriting it with an empty record keeps a later call from
    // restarting the same videos.
    context->setMapSaveInfo(empty);
}

// ---- the camera line ----------------------------------------------------------------------

QPoint GisMapPageBase::lineAnchorOfWindow(int splitMode, int windowId, const QRect &rect)
{
    // Picks the point of a video window where the line ends, on the side facing the map. In mode
    // 9, a window at (600, 100) of 200 by 150 gives (600, 175), the middle of its left edge. In
    // mode 3, window 4 at (0, 400) of 300 by 200 gives (150, 400), the middle of its top edge.
    // Other cases fall back to the top left corner.
    if (splitMode == 9)
        return QPoint(rect.x(), rect.y() + rect.height() / 2);
    if (splitMode == 3) {
        if (windowId == 2 || windowId == 3)
            return QPoint(rect.x(), rect.y() + rect.height() / 2);
        if (windowId == 4 || windowId == 5)
            return QPoint(rect.x() + rect.width() / 2, rect.y());
    }
    return rect.topLeft();
}

// Both ends must be in the map view's coordinates, since the overlay covers the view from (0, 0).
// The method stores the ends and asks for a repaint; the drawing itself happens in eventFilter.
void GisMapPageBase::showLine(const QPoint &anchor, const QPointF &camera)
{
    m_objLineAnchor = anchor;
    m_objLineCamera = camera;
    m_bLineVisible = true;
    m_pLineOverlay->setGeometry(QRect(QPoint(0, 0), m_pMapView->size()));
    m_pLineOverlay->show();
    m_pLineOverlay->raise();
    m_pLineOverlay->update();
    // Starting a running QTimer restarts it, so a second line gets its full time instead of what
    // was left of the first one's.
    m_pLineTimer->start(kLineMs);
}

void GisMapPageBase::hideLine()
{
    if (!m_pLineOverlay)
        return;
    // The overlay stays as it is and is repainted with nothing on it. The timer is left running
    // too, which does no harm, as its timeout ends here again through slotClearDrawLine.
    m_bLineVisible = false;
    m_pLineOverlay->update();
}

void GisMapPageBase::slotClearDrawLine()
{
    m_pLineTimer->stop();
    hideLine();
}

void GisMapPageBase::slotIpcButtonPress(int channelId)
{
    QPointF camera;
    // There is no line in full screen, nor for a camera that the current map does not show.
    // getIpcPos also fills in the camera's end of the line.
    if (m_bFullScreen || !m_pMapView->getIpcPos(channelId, camera))
        return;
    for (auto it = m_mapCells.cbegin(); it != m_mapCells.cend(); ++it) {
        if (m_pFactory->getChannelIdByWinId(it.key()) != channelId)
            continue;
        QRect rect;
        m_pFactory->getSubWinGeometry(it.key(), rect);
        // The anchor in the map view's coordinates (the cells lie beside it in the container).
        const QPoint anchor =
                lineAnchorOfWindow(m_nSplitMode, it.key(), rect) - m_pMapView->geometry().topLeft();
        showLine(anchor, camera);
        return;
    }
}

// The reverse of slotIpcButtonPress: it starts from the selected window and looks for the camera.
// It may open another map to reach it, while a press on a camera stays on the map in view.
void GisMapPageBase::slot_winSelected(const QString &channelUid)
{
    if (channelUid.isEmpty())
        return;
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(channelUid.toStdString());
    if (!channel)
        return;
    const int winId = m_pFactory->getSelectedWinId();
    QRect rect;
    if (!m_pFactory->getSubWinGeometry(winId, rect))
        return;
    const QPoint anchor =
            lineAnchorOfWindow(m_nSplitMode, winId, rect) - m_pMapView->geometry().topLeft();
    QPointF camera;
    const int channelId = channel->get_id();
    // The camera is not on the open map, so the maps are searched in list order and the first one
    // that holds the channel is opened. The position is then asked for again, since it exists only
    // once that map is shown. A found value of 0 means that no map has the camera.
    if (!m_pMapView->getIpcPos(channelId, camera)) {
        int found = 0;
        for (const ParlexLocalMap &map : qAsConst(m_vecMaps)) {
            QMap<int, ParlexChannel> channels;
            ZrpClient::instance()->getChannelsOfMap(map.get_id(), channels);
            if (channels.contains(channelId)) {
                found = map.get_id();
                break;
            }
        }
        if (found == 0)
            return;
        slotSubMapButtonClicked(found);
        if (!m_pMapView->getIpcPos(channelId, camera))
            return;
    }
    showLine(anchor, camera);
}

bool GisMapPageBase::eventFilter(QObject *watched, QEvent *event)
{
    // The container is a window of its own in full screen, so its size can change without a
    // resizeEvent of the page. Returning false lets the container handle the event as well.
    if (watched == m_pWidgetMapContainer && event->type() == QEvent::Resize) {
        relayoutWindows();
        return false;
    }
    if (watched == m_pLineOverlay && event->type() == QEvent::Paint) {
        if (m_bLineVisible) {
            // Qt permits painting on a widget while its paint event is being delivered, which is
            // why the line is drawn inside the filter. The gradient runs between the same two
            // points as the line, so the colour changes from yellow at the camera to orange at the
            // window.
            QPainter painter(m_pLineOverlay);
            painter.setRenderHint(QPainter::Antialiasing, true);
            QLinearGradient gradient(m_objLineCamera, m_objLineAnchor);
            gradient.setColorAt(0, QColor(255, 232, 80, 255));
            gradient.setColorAt(1, QColor(255, 128, 58, 255));
            painter.setPen(QPen(QBrush(gradient), 4, Qt::DotLine));
            painter.drawLine(m_objLineCamera, QPointF(m_objLineAnchor));
        }
        // Swallows the paint event even when no line is visible, so the overlay's own painting
        // does not run and the map beneath shows through.
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

// ---- alarms -------------------------------------------------------------------------------

void GisMapPageBase::slotAlarmNotifyReceived(ParlexAlarmMessage alarm, int count)
{
    Q_UNUSED(count)
    qDebug() << "GisMapPageBase::slotAlarmNotifyReceived alaram typecode:"
             << alarm.get_alarm_type_code() << "uid" << alarm.get_uid().c_str()
             << "alarmid:" << alarm.get_id();
    if (!isVisible()) {
        // Kept for the page's return (no more than its alarm list shows), and listed then.
        m_listMissedAlarms.append(alarm);
        while (m_listMissedAlarms.size() > AlarmPopDialog::kMaxRows)
            m_listMissedAlarms.removeFirst();
        return;
    }
    const bool ofDevice = map_rules::isDeviceAlarmCode(alarm.get_alarm_type_code());
    // The alarm list reads the source from this flag.
    alarm.set_channel_source_flag(ofDevice ? 0 : 1);
    bool listed = false;
    // The alarm is matched against the cameras in m_mapChannels; one whose source has none there
    // is neither shown on the map nor listed. A device alarm marks each camera of that device but
    // is listed once: four cameras give four startAlarm calls and one row. A channel alarm stops
    // at its first match.
    for (auto it = m_mapChannels.cbegin(); it != m_mapChannels.cend(); ++it) {
        const ParlexChannel &camera = it.value();
        if (ofDevice) {
            const ParlexDevice *device =
                    ZrpClient::instance()->getDevicesById(camera.get_device_id());
            // A device alarm carries the device's uid, so each camera is first traced to its
            // device. A camera whose device is unknown to the client is skipped.
            if (!device || device->get_device_uid() != alarm.get_uid())
                continue;
            m_pMapView->startAlarm(camera.get_id());
            if (!listed) {
                listed = true;
                m_pAlarmPop->addAlarmMessage(alarm);
            }
            continue;
        }
        if (camera.get_channel_uid() == alarm.get_uid()) {
            qDebug() << "GisMapPageBase::slotAlarmNotifyReceived alarm_uid "
                     << alarm.get_uid().c_str();
            m_pMapView->startAlarm(camera.get_id());
            m_pAlarmPop->addAlarmMessage(alarm);
            break;
        }
    }
}

void GisMapPageBase::slotAlarmDlgClicked()
{
    if (m_pAlarmPop->isHidden()) {
        // Placed anew at each opening, just below the button: with the button at (3, 3) and 36
        // high, the list opens at (5, 40).
        m_pAlarmPop->move(m_pAlarmButton->x() + 2,
                          m_pAlarmButton->y() + m_pAlarmButton->height() + 1);
        m_pAlarmPop->setShow(true);
        m_pAlarmPop->raise();
    } else {
        m_pAlarmPop->setShow(false);
    }
}

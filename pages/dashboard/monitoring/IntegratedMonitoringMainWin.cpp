#include "pages/dashboard/monitoring/IntegratedMonitoringMainWin.h"

#include "pages/dashboard/panels/DashboardHost.h"
#include "pages/dashboard/panels/HourPersonCarStatistic.h"
#include "pages/dashboard/panels/RangeStatisticsWidget.h"
#include "pages/dashboard/panels/RealTimeAlarmStatistic.h"

#include "gis/files/GisPlatformPort.h"
#include "gis/maptools/GisAddFirstMapWidget.h"
#include "gis/tree/GisMapTreeView.h"
#include "gis/view/GisMapGraphWidget.h"
#include "media/toolbox/KtToolBox.h"
#include "serverlink/maps/ZRPClientMapManager.h"

#include <QDebug>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>

IntegratedMonitoringMainWin::IntegratedMonitoringMainWin(
        QWidget *parent, IntegratedMonitoringMapWidget::Sources sources)
    : GisMapPageBase(parent, "TK_Map", [sources](QWidget *container) -> GisMapGraphWidget * {
        return new IntegratedMonitoringMapWidget(container, sources);
    })
{
    setObjectName(QStringLiteral("IntegratedMonitoringMainWin"));
    m_overlay = static_cast<IntegratedMonitoringMapWidget *>(mapView());
    m_overlay->setPage(this);
    // Only the map area shows: the side panel, the layout buttons and the head work unseen.
    toolBox()->setMaximumSize(0, 0);
    for (const char *name : {"widget_4", "widget"}) {
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
            w->hide();
    }
    // The dashboard covers the map's corners: no scale bar and no alarm button.
    setMapExtrasShown(false);
    DashboardHost *host = m_overlay->host();
    host->setContainer(mapContainer());
    connect(this, &GisMapPageBase::sigFullScreen, host, &DashboardHost::sigFullScreen);
    connect(this, &GisMapPageBase::sigResizeWidget, host, &DashboardHost::sigResizeWidget);
    connect(this, &GisMapPageBase::toolWidgetDisplay, host, &DashboardHost::toolWidgetDisplay);
    connect(m_overlay, &IntegratedMonitoringMapWidget::exitFullScreen, this,
            &GisMapPageBase::slotToolMenuClicked);
    // Maps are added on the GIS map page. Without maps the whole map area shows the empty-state
    // picture; the add button over its middle shows itself under the cursor.
    GisAddFirstMapWidget *addFirst = addFirstMapPanel();
    disconnect(addFirst, &GisAddFirstMapWidget::signalAddButtonClicked, this, nullptr);
    connect(addFirst, &GisAddFirstMapWidget::signalAddButtonClicked, this,
            &IntegratedMonitoringMainWin::slotOpenGisMapPage);
    addFirst->setFixedSize(400, 400);
    addFirst->setStyleSheet(QStringLiteral("background-color:transparent"));
    addFirst->setButtonImage(QStringLiteral("null"));
    connect(addFirst, &GisAddFirstMapWidget::sig_mouseEnter, this,
            &IntegratedMonitoringMainWin::slotMouseEnterAddFirstMapBtn);
    connect(addFirst, &GisAddFirstMapWidget::sig_mouseLeave, this,
            &IntegratedMonitoringMainWin::slotMouseLeaveAddFirstMapBtn);
    m_noMapPicture = QImage(QLatin1String(kNoMapPicture));
    m_noMapHoverPicture = QImage(QLatin1String(kNoMapHoverPicture));
    m_noMapLabel = new QLabel(mapView());
    m_noMapLabel->setObjectName(QStringLiteral("labelNoMap"));
    m_noMapLabel->setAlignment(Qt::AlignCenter);
    m_noMapLabel->hide();
    m_noMapLabel->stackUnder(m_overlay->rangePanel());
    mapView()->installEventFilter(this);
    // The zoom tool keeps clear of the panels: it follows them when they move.
    m_overlay->alarmPanel()->installEventFilter(this);
    m_overlay->hourPanel()->installEventFilter(this);
    connect(this, &GisMapPageBase::emptyStateChanged, this,
            &IntegratedMonitoringMainWin::slotEmptyStateChanged);
    connect(GisPlatformPort::instance(), &GisPlatformPort::signalMapInfoChanged, this,
            &IntegratedMonitoringMainWin::slotDBMapInfoChanged);
    retranslateTexts();
}

void IntegratedMonitoringMainWin::slotDBMapInfoChanged(ParlexLocalMap map,
                                                       ParlexOperatorType operatorType)
{
    Q_UNUSED(map)
    Q_UNUSED(operatorType)
    // Hidden, the page follows once it shows again.
    if (!isVisible())
        return;
    const bool empty = GisPlatformPort::instance()->cachedMaps().empty();
    showEmptyState(empty);
    if (!empty && mapTree()->currentMapId() == -99999)
        mapTree()->selectFirstMap();
}

void IntegratedMonitoringMainWin::slotEmptyStateChanged(bool empty)
{
    m_noMapLabel->setVisible(empty);
    if (empty) {
        slotMouseLeaveAddFirstMapBtn();
        m_noMapLabel->stackUnder(m_overlay->rangePanel());
    }
}

void IntegratedMonitoringMainWin::showNoMapPicture(const QImage &picture)
{
    const QSize area = mapView()->size();
    m_noMapLabel->setGeometry(QRect(QPoint(0, 0), area));
    if (picture.isNull() || area.isEmpty()) {
        m_noMapLabel->clear();
        return;
    }
    m_noMapLabel->setPixmap(QPixmap::fromImage(
            picture.scaled(area, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
}

void IntegratedMonitoringMainWin::slotMouseEnterAddFirstMapBtn()
{
    addFirstMapPanel()->setButtonImage(QStringLiteral(":/images/default/map/addMap.png"));
    m_bNoMapHover = true;
    showNoMapPicture(m_noMapHoverPicture);
}

void IntegratedMonitoringMainWin::slotMouseLeaveAddFirstMapBtn()
{
    addFirstMapPanel()->setButtonImage(QStringLiteral("null"));
    m_bNoMapHover = false;
    showNoMapPicture(m_noMapPicture);
}

QRect IntegratedMonitoringMainWin::mapToolsArea() const
{
    // Left of the right-hand column of panels and above the chart along the bottom.
    QRect area = GisMapPageBase::mapToolsArea();
    if (!m_overlay)
        return area;
    const QWidget *alarms = m_overlay->alarmPanel();
    const QWidget *hours = m_overlay->hourPanel();
    if (alarms && alarms->isVisible() && alarms->x() > area.width() / 2)
        area.setRight(alarms->x() - 4);
    if (hours && hours->isVisible() && hours->y() > area.height() / 2)
        area.setBottom(hours->y() - 4);
    return area;
}

bool IntegratedMonitoringMainWin::eventFilter(QObject *watched, QEvent *event)
{
    if (m_overlay && (watched == m_overlay->alarmPanel() || watched == m_overlay->hourPanel()) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::Show || event->type() == QEvent::Hide))
        placeMapTools();
    if (watched == mapView() && event->type() == QEvent::Resize && m_noMapLabel &&
        !m_noMapLabel->isHidden())
        showNoMapPicture(m_bNoMapHover ? m_noMapHoverPicture : m_noMapPicture);
    return GisMapPageBase::eventFilter(watched, event);
}

void IntegratedMonitoringMainWin::retranslateTexts()
{
    GisMapPageBase::retranslateTexts();
    if (m_overlay)
        m_overlay->retranslateTexts();
}

void IntegratedMonitoringMainWin::slotOpenGisMapPage()
{
    if (isFullScreenMode())
        slotToolMenuClicked(FunctionToolWidget::FullScreen);
    ParamMap params;
    params.insert(QStringLiteral("OpenMapByIntegratedMonitoring"), QStringLiteral("1"));
    emit gotoFunctionCard(FunctionWidget(kGisMapPageId), params);
}

void IntegratedMonitoringMainWin::showEvent(QShowEvent *event)
{
    GisMapPageBase::showEvent(event);
    if (m_bViewRestored)
        return;
    m_bViewRestored = true;
    applyLastView();
}

void IntegratedMonitoringMainWin::applyLastView()
{
    int mapId = 0;
    QPointF centre;
    int zoom = 0;
    ParlexGroup orga;
    std::vector<int> groups;
    if (!ZRPClientMapManager::instance()->getMonitorViewState(mapId, centre, zoom, orga, groups))
        return;
    const ParlexLocalMap map = findMapById(mapId);
    if (map.get_id() != mapId || map.get_local_map_code().empty())
        return;
    mapTree()->selectMap(QString::fromStdString(map.get_local_map_code()));
    if (map.get_local_map_type() == 1 && zoom > 0)
        mapView()->setCenterAndZoom(centre, zoom);
}

void IntegratedMonitoringMainWin::doBeforeClose()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    GisMapPageBase::doBeforeClose();
    ParlexGroup orga;
    std::vector<int> groups;
    m_overlay->getChoice(orga, groups);
    m_overlay->stopRefresh();
    int zoom = 0;
    const QPointF centre = mapView()->getCenterPoint(zoom);
    ZRPClientMapManager::instance()->setMonitorViewState(mapTree()->getOperatorMap(false).get_id(),
                                                         centre, zoom, orga, groups);
}

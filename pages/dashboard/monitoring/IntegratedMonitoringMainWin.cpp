#include "pages/dashboard/monitoring/IntegratedMonitoringMainWin.h"

#include "pages/dashboard/panels/DashboardHost.h"

#include "gis/files/GisPlatformPort.h"
#include "gis/maptools/GisAddFirstMapWidget.h"
#include "gis/tree/GisMapTreeView.h"
#include "gis/view/GisMapGraphWidget.h"
#include "media/toolbox/KtToolBox.h"
#include "serverlink/maps/ZRPClientMapManager.h"

#include <QDebug>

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
    // Maps are added on the GIS map page.
    GisAddFirstMapWidget *addFirst = addFirstMapPanel();
    disconnect(addFirst, &GisAddFirstMapWidget::signalAddButtonClicked, this, nullptr);
    connect(addFirst, &GisAddFirstMapWidget::signalAddButtonClicked, this,
            &IntegratedMonitoringMainWin::slotOpenGisMapPage);
    connect(GisPlatformPort::instance(), &GisPlatformPort::signalMapInfoChanged, this,
            &IntegratedMonitoringMainWin::slotDBMapInfoChanged);
    retranslateTexts();
}

void IntegratedMonitoringMainWin::slotDBMapInfoChanged(ParlexLocalMap map,
                                                       ParlexOperatorType operatorType)
{
    Q_UNUSED(map)
    Q_UNUSED(operatorType)
    const bool empty = GisPlatformPort::instance()->cachedMaps().empty();
    addFirstMapPanel()->setShow(empty && mayEdit());
    if (!empty && mapTree()->currentMapId() == -99999)
        mapTree()->selectFirstMap();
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

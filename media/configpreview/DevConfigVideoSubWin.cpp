#include "media/configpreview/DevConfigVideoSubWin.h"

#include "media/configpreview/DrawTransParentRect.h"
#include "media/configpreview/TransparentRect.h"

#include <QHideEvent>
#include <QResizeEvent>
#include <QShowEvent>

DevConfigVideoSubWin::DevConfigVideoSubWin(QWidget *parent)
    : LiveViewVideoSubWin(parent)
    , m_pOverlayParent(parent)
{
    setObjectName(QStringLiteral("DevConfigVideoSubWin"));
    // Dragging over the preview draws on its overlay; it never zooms into the picture.
    setZoomAllowed(false);
}

DevConfigVideoSubWin::~DevConfigVideoSubWin() = default;

void DevConfigVideoSubWin::initForm()
{
    // Only the video window's own set-up: no live timers, menus or stream switching.
    VideoSubWin::initForm();
    setZoomAllowed(false);
}

void DevConfigVideoSubWin::retranslateTexts() { }

void DevConfigVideoSubWin::setStretchChecked(const bool &stretched)
{
    setStretched(stretched);
}

QMenu *DevConfigVideoSubWin::getMenu()
{
    return nullptr;
}

void DevConfigVideoSubWin::createDrawOverlay(bool shapes)
{
    if (m_pOverlay)
        return;
    m_bShapes = shapes;
    if (shapes) {
        auto *overlay = new DrawTransParentRect(m_pOverlayParent);
        connect(overlay, &BaseTransParentRect::selectLine, this, &VideoSubWin::selectLine);
        m_pOverlay = overlay;
    } else {
        m_pOverlay = new TransparentRect(m_pOverlayParent);
    }
    if (isVisible())
        m_pOverlay->show();
    fitOverlay();
}

void DevConfigVideoSubWin::fitOverlay()
{
    if (!m_pOverlay)
        return;
    const QRect g = geometry();
    const QPoint global = mapToGlobal(QPoint(g.x(), g.y()));
    m_pOverlay->setVideoRect(QRect(global.x(), global.y(), g.x() + g.width(), g.y() + g.height()));
}

void DevConfigVideoSubWin::clearRegion(bool all)
{
    if (m_pOverlay)
        m_pOverlay->clearShapes(all);
}

void DevConfigVideoSubWin::setDrawMode(int mode)
{
    if (m_pOverlay)
        m_pOverlay->setDrawMode(mode);
}

void DevConfigVideoSubWin::setMaxShapeCount(int count)
{
    if (m_pOverlay)
        m_pOverlay->setMaxShapeCount(count);
}

void DevConfigVideoSubWin::setMaxPointCount(int count)
{
    if (m_pOverlay)
        m_pOverlay->setMaxPointCount(count);
}

void DevConfigVideoSubWin::setLineDirection(int id, int direction)
{
    if (m_pOverlay)
        m_pOverlay->setLineDirection(id, direction);
}

void DevConfigVideoSubWin::getSelectedCells(std::vector<int> &cells)
{
    if (m_pOverlay)
        m_pOverlay->getSelectedCells(cells);
}

void DevConfigVideoSubWin::setSelectedCells(std::vector<int> cells)
{
    if (m_pOverlay)
        m_pOverlay->setSelectedCells(std::move(cells));
}

void DevConfigVideoSubWin::getDoubleLines(std::vector<OverlayLinePair> &pairs)
{
    if (m_pOverlay)
        m_pOverlay->getDoubleLines(pairs);
}

void DevConfigVideoSubWin::getLines(std::vector<OverlayLine> &lines)
{
    if (m_pOverlay)
        m_pOverlay->getLines(lines);
}

void DevConfigVideoSubWin::getPolygons(std::vector<QPolygonF> &polygons)
{
    if (m_pOverlay)
        m_pOverlay->getPolygons(polygons);
}

void DevConfigVideoSubWin::setDoubleLines(const std::vector<OverlayLinePair> &pairs)
{
    if (m_pOverlay)
        m_pOverlay->setDoubleLines(pairs);
}

void DevConfigVideoSubWin::setLines(const std::vector<OverlayLine> &lines)
{
    if (m_pOverlay)
        m_pOverlay->setLines(lines);
}

void DevConfigVideoSubWin::setPolygons(const std::vector<QPolygonF> &polygons)
{
    if (m_pOverlay)
        m_pOverlay->setPolygons(polygons);
}

void DevConfigVideoSubWin::resizeEvent(QResizeEvent *event)
{
    fitOverlay();
    VideoSubWin::resizeEvent(event);
}

void DevConfigVideoSubWin::showEvent(QShowEvent *event)
{
    if (m_pOverlay) {
        m_pOverlay->show();
        fitOverlay();
    }
    VideoSubWin::showEvent(event);
}

void DevConfigVideoSubWin::hideEvent(QHideEvent *event)
{
    if (m_pOverlay)
        m_pOverlay->hide();
    VideoSubWin::hideEvent(event);
}

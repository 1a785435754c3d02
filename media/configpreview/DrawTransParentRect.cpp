/*
 * Shows a frameless window in which the operator draws shapes, with a shape engine holding them.
 * Mouse events are checked against the window's bounds and passed to the engine, whose answers
 * become selectLine signals; the setters and getters give it the window's size to convert between
 * percent and pixels. Painting lends the engine a painter for one pass. Where windows can blend,
 * the window is filled with a colour under the shapes; otherwise it is masked to the painted
 * pixels, with the mask worked out in paintEvent and applied later from the event loop.
 */
#include "media/configpreview/DrawTransParentRect.h"

#include "media/configpreview/OverlayCompositing.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRubberBand>

DrawTransParentRect::DrawTransParentRect(QWidget *parent)
    : BaseTransParentRect(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DrawTransParentRect"));
    resize(400, 300);
    setWindowTitle(QCoreApplication::translate("DrawTransParentRect", "Form"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_objEngine.setPainter(&m_objPainterSet);
    setCutToShapes(!OverlayCompositing::windowsBlend());
}

DrawTransParentRect::~DrawTransParentRect() = default;

// Leaving the cut mode drops the mask, so the whole window shows again. Entering it sets none yet:
// the repaint works out the region and queues its use.
void DrawTransParentRect::setCutToShapes(bool cut)
{
    m_bCutToShapes = cut;
    m_objPainterSet.setOpaque(cut);
    if (!cut) {
        m_objShapeRegion = QRegion();
        clearMask();
    }
    update();
}

void DrawTransParentRect::setDrawMode(int mode)
{
    m_objEngine.setMode(mode);
    // A copy of the engine's mode, by which mousePressEvent decides whether a rubber band is
    // needed.
    m_nOverlayMode = mode;
}

void DrawTransParentRect::clearShapes(bool all)
{
    const int line = m_objEngine.clear(all);
    update();
    // Clearing everything reports no line, and neither does an answer of 0.
    if (!all && line != 0)
        emit selectLine(line);
}

void DrawTransParentRect::setDoubleLines(const std::vector<OverlayLinePair> &pairs)
{
    // The values are percent of the size passed here, the present one; a later change of size
    // reaches the engine through setVideoRect.
    m_objEngine.setLinePairs(pairs, width(), height());
}

void DrawTransParentRect::setLines(const std::vector<OverlayLine> &lines)
{
    const int line = m_objEngine.setLines(lines, width(), height());
    emit selectLine(line);
    update();
}

void DrawTransParentRect::setPolygons(const std::vector<QPolygonF> &polygons)
{
    m_objEngine.setPolygons(polygons, width(), height());
}

void DrawTransParentRect::getDoubleLines(std::vector<OverlayLinePair> &pairs)
{
    m_objEngine.getLinePairs(pairs, width(), height());
}

void DrawTransParentRect::getLines(std::vector<OverlayLine> &lines)
{
    m_objEngine.getLines(lines, width(), height());
}

void DrawTransParentRect::getPolygons(std::vector<QPolygonF> &polygons)
{
    m_objEngine.getPolygons(polygons, width(), height());
}

bool DrawTransParentRect::setDirection(int direction)
{
    return m_objEngine.setDirection(direction);
}

bool DrawTransParentRect::setLineDirection(int id, int direction)
{
    const bool done = m_objEngine.setLineDirection(id, direction);
    update();
    return done;
}

void DrawTransParentRect::setMaxShapeCount(int count)
{
    m_objEngine.setMaxShapeCount(count);
}

void DrawTransParentRect::setMaxPointCount(int count)
{
    m_objEngine.setMaxPointCount(count);
}

void DrawTransParentRect::setVideoRect(QRect rect)
{
    setGeometry(rect);
    // Has to go with the change of geometry: the getters hand the engine the new width and height
    // from now on, so its shapes must already be in that scale.
    m_objEngine.rescale(rect.width(), rect.height());
    update();
}

// The right and bottom edges count as inside, one step past the last pixel: in a window 400 wide,
// x = 400 passes, so a point can lie at the full 100 percent.
bool DrawTransParentRect::isInside(const QPointF &pos) const
{
    return pos.x() >= 0.0 && pos.y() >= 0.0 && pos.x() <= double(width()) &&
            pos.y() <= double(height());
}

void DrawTransParentRect::mousePressEvent(QMouseEvent *event)
{
    const QPointF pos = event->localPos();
    if (!isInside(pos))
        return;
    const float x = float(pos.x());
    const float y = float(pos.y());
    if (event->button() == Qt::LeftButton) {
        if (m_nOverlayMode == ShapeEngine::ModeRectangle) {
            m_ptBandOrigin = event->pos();
            // Made at the first rectangle and reused for later ones; as a child of this window it
            // is deleted with it.
            if (!m_pRubberBand)
                m_pRubberBand = new QRubberBand(QRubberBand::Rectangle, this);
            m_pRubberBand->setGeometry(QRect(m_ptBandOrigin, QSize()));
            m_pRubberBand->show();
        }
        const int line = m_objEngine.pressLeft(x, y);
        // Both 0 and NoHit mean that no line was hit and go out as -1, the signal's value for
        // none.
        emit selectLine(line != 0 && line != ShapeEngine::NoHit ? line : -1);
    } else if (event->button() == Qt::RightButton) {
        m_objEngine.pressRight(x, y);
    } else {
        return;
    }
    update();
}

void DrawTransParentRect::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->localPos();
    if (!isInside(pos))
        return;
    // Dragging up or to the left of the origin gives a negative size, which normalized() turns
    // into a proper rectangle. A band left over from an earlier rectangle is moved too, but stays
    // hidden until a press shows it.
    if (m_pRubberBand)
        m_pRubberBand->setGeometry(QRect(m_ptBandOrigin, event->pos()).normalized());
    m_objEngine.move(float(pos.x()), float(pos.y()), width());
    update();
}

void DrawTransParentRect::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF pos = event->localPos();
    if (!isInside(pos)) {
        // Let go beside the video: a vertex drag ends where the vertex was last accepted.
        if (m_pRubberBand)
            m_pRubberBand->hide();
        m_objEngine.releaseOutside();
        return;
    }
    const float x = float(pos.x());
    const float y = float(pos.y());
    if (event->button() == Qt::LeftButton) {
        if (m_pRubberBand)
            m_pRubberBand->hide();
        const int result = m_objEngine.releaseLeft(x, y);
        if (result != 0)
            emit selectLine(result);
    } else if (event->button() == Qt::RightButton) {
        m_objEngine.releaseRight(x, y);
    }
    update();
}

void DrawTransParentRect::paintShapes(QPainter &painter, const QRect &area)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    // No fill in the cut mode: it would make every pixel count as painted, and the mask would
    // cover the whole window.
    if (!m_bCutToShapes) {
        // The window's backing store starts transparent: writing the fill is the same as
        // blending it, and cheaper at every mouse move.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(area, fillColour());
        // Back to blending, which the smoothed edges of the shapes need over the fill.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    m_objPainterSet.setPainter(&painter);
    m_objEngine.paint();
    // The painter belongs to the caller and ends soon after; the painter set must not keep a
    // pointer to it.
    m_objPainterSet.setPainter(nullptr);
}

void DrawTransParentRect::applyShapeRegion()
{
    // Cleared before the early return as well, or no later paint could queue a new region.
    m_bRegionPending = false;
    // The cut mode may have been switched off between the queuing and this call.
    if (!m_bCutToShapes || mask() == m_objShapeRegion)
        return;
    setMask(m_objShapeRegion);
    // The pixels the window gains were not painted: the paint was clipped to the old region.
    update();
}

void DrawTransParentRect::paintEvent(QPaintEvent *event)
{
    if (isHidden())
        return;
    if (m_bCutToShapes) {
        // The shapes go to a picture of the whole window first: its painted pixels are the
        // part of the window that shows (the paint itself is clipped to the part shown now).
        QImage shapes(size(), QImage::Format_ARGB32_Premultiplied);
        shapes.fill(Qt::transparent);
        {
            // The inner block ends this painter before the picture's alpha is read below.
            QPainter painter(&shapes);
            paintShapes(painter, shapes.rect());
        }
        QRegion region(QBitmap::fromImage(shapes.createAlphaMask()));
        // The rubber band is a child widget and not part of the picture, so without its rectangle
        // the mask would cut it away.
        if (m_pRubberBand && m_pRubberBand->isVisible())
            region += m_pRubberBand->geometry();
        // Qt takes an empty region as no mask at all, which would show the whole window; a single
        // pixel keeps it all but invisible.
        if (region.isEmpty())
            region = QRegion(0, 0, 1, 1);
        {
            QPainter painter(this);
            // Copies transparent pixels too, so that shapes which were moved or cleared do not
            // leave their old picture behind.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(event->rect(), shapes, event->rect());
        }
        m_objShapeRegion = region;
        // Several paints may come before the queued call runs; the flag lets them share one call,
        // which uses the latest region. The repaint that follows a new mask finds the region
        // unchanged and queues nothing, so the cycle ends.
        if (region != mask() && !m_bRegionPending) {
            m_bRegionPending = true;
            QMetaObject::invokeMethod(
                    this, [this] { applyShapeRegion(); }, Qt::QueuedConnection);
        }
    } else {
        QPainter painter(this);
        paintShapes(painter, event->rect());
    }
    BaseTransParentRect::paintEvent(event);
}

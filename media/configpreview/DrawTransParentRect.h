#pragma once

#include "media/configpreview/BaseTransParentRect.h"
#include "media/configpreview/shapes/ShapeEngine.h"
#include "media/configpreview/shapes/ShapePainter.h"

#include <QPoint>
#include <QRegion>

class QRubberBand;

// The shape-drawing overlay: a frameless, almost transparent top-level tool window laid over
// a preview's video in screen coordinates, on which the operator draws points, lines, double
// lines, rectangles and polygons. Mouse and paint events go to its shape engine; shapes
// cross the overlay protocol in percent of the overlay's size.
//
// Where windows are not blended (X11 without a compositing manager) the overlay is cut to
// its shapes: the window keeps only the pixels its shapes paint (solid, areas unfilled, see
// ShapePainter), so the video shows everywhere else, and the video window under it hands it
// the mouse presses that fall beside the shapes (DevConfigVideoSubWin).
class DrawTransParentRect : public BaseTransParentRect
{
    Q_OBJECT
public:
    explicit DrawTransParentRect(QWidget *parent = nullptr);
    ~DrawTransParentRect() override;

    void setDrawMode(int mode) override;
    void clearShapes(bool all) override;
    void setDoubleLines(const std::vector<OverlayLinePair> &pairs) override;
    void setLines(const std::vector<OverlayLine> &lines) override;
    void setPolygons(const std::vector<QPolygonF> &polygons) override;
    void getDoubleLines(std::vector<OverlayLinePair> &pairs) override;
    void getLines(std::vector<OverlayLine> &lines) override;
    void getPolygons(std::vector<QPolygonF> &polygons) override;
    bool setDirection(int direction) override;
    bool setLineDirection(int id, int direction) override;
    void setMaxShapeCount(int count) override;
    void setMaxPointCount(int count) override;
    void setVideoRect(QRect rect) override;

    const ShapeEngine &engine() const { return m_objEngine; }
    int overlayMode() const { return m_nOverlayMode; }
    QRubberBand *rubberBand() const { return m_pRubberBand; }
    // The fill under the shapes: black with alpha 1, so the window takes every click.
    static QColor fillColour() { return QColor(0, 0, 0, 1); }
    // Cut to the shapes (see above); set at construction from OverlayCompositing.
    void setCutToShapes(bool cut);
    bool cutToShapes() const { return m_bCutToShapes; }
    // The part of the window that shows, when cut: what the shapes painted last (a pixel at
    // the top left when there is none, as an empty mask would show the whole window).
    QRegion shapeRegion() const { return m_objShapeRegion; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isInside(const QPointF &pos) const;
    // Paints the shapes onto `painter`, with the fill first when the window is not cut.
    void paintShapes(QPainter &painter, const QRect &area);
    // Puts the region of the shapes painted last on the window, once events are processed.
    void applyShapeRegion();

    QPoint m_ptBandOrigin;
    QRubberBand *m_pRubberBand = nullptr;
    ShapePainter m_objPainterSet;
    ShapeEngine m_objEngine;
    int m_nOverlayMode = ShapeEngine::ModePolygon;
    bool m_bCutToShapes = false;
    bool m_bRegionPending = false;
    QRegion m_objShapeRegion;
};

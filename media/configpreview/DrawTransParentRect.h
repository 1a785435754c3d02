#pragma once

#include "media/configpreview/BaseTransParentRect.h"
#include "media/configpreview/shapes/ShapeEngine.h"
#include "media/configpreview/shapes/ShapePainter.h"

#include <QPoint>

class QRubberBand;

// The shape-drawing overlay: a frameless, almost transparent top-level tool window laid over
// a preview's video in screen coordinates, on which the operator draws points, lines, double
// lines, rectangles and polygons. Mouse and paint events go to its shape engine; shapes
// cross the overlay protocol in percent of the overlay's size.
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

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isInside(const QPointF &pos) const;

    QPoint m_ptBandOrigin;
    QRubberBand *m_pRubberBand = nullptr;
    ShapePainter m_objPainterSet;
    ShapeEngine m_objEngine;
    int m_nOverlayMode = ShapeEngine::ModePolygon;
};

#pragma once

#include "media/configpreview/shapes/OverlayLine.h"
#include "media/configpreview/shapes/OverlayLinePair.h"
#include "media/configpreview/shapes/OverlayShape.h"
#include "media/configpreview/shapes/ShapeList.h"

#include <QPolygonF>

#include <vector>

class ShapePainter;

// The marks the operator draws on a shape-drawing overlay: points, lines, double lines,
// rectangles and polygons (with line directions and polygon arrows), in overlay pixels. The
// draw mode decides what a mouse gesture does:
//   101 point, 102 line, 103 rectangle, 104 polygons, 105 directed lines (one selected),
//   106 double line, 107 axis-parallel lines, 108 polygons with an arrow, 109 to 111 open
//   shapes, 112 no new shape (vertices can still be dragged; the construction default).
// The overlay hands its mouse events and its size over; percent records are converted with
// the overlay's current width and height. Limits refuse silently; a gesture that would make a
// polygon cross itself or another is undone.
class ShapeEngine
{
public:
    enum Mode {
        ModePoint = 101,
        ModeLine = 102,
        ModeRectangle = 103,
        ModePolygon = 104,
        ModeDirectedLine = 105,
        ModeDoubleLine = 106,
        ModeAxisLine = 107,
        ModeArrowPolygon = 108,
        ModeOpen = 109,
        ModeOpenArrow = 110,
        ModeOpenSquare = 111,
        ModeNone = 112
    };
    static constexpr int NoHit = 10000;
    static constexpr float DoubleLineOffset = 60.0f;

    ShapeEngine();
    ShapeEngine(const ShapeEngine &) = delete;
    ShapeEngine &operator=(const ShapeEngine &) = delete;

    // ---- protocol ----
    void setMode(int mode) { m_nMode = mode; }
    int mode() const { return m_nMode; }
    // Refused in modes 104 and 112; otherwise the direction new lines of mode 107 get.
    bool setDirection(int direction);
    // Sets a listed shape's direction; refused in modes 104 and 112, on an empty list or an
    // unknown id.
    bool setLineDirection(int id, int direction);
    void setMaxShapeCount(int count) { m_objList.setMaxShapes(count); }
    int maxShapeCount() const { return m_objList.maxShapes(); }
    void setMaxPointCount(int count) { m_objCurrent.maxPoints = count; }
    int maxPointCount() const { return m_objCurrent.maxPoints; }
    // All: everything goes and the counters start again; returns 0. Otherwise, in modes 105
    // and 107, the selected line goes; in 105 the first remaining line becomes selected and
    // its id (0 for none) is returned.
    int clear(bool all);
    int setLines(const std::vector<OverlayLine> &lines, int width, int height);
    void setLinePairs(const std::vector<OverlayLinePair> &pairs, int width, int height);
    void setPolygons(const std::vector<QPolygonF> &polygons, int width, int height);
    void getLines(std::vector<OverlayLine> &lines, int width, int height) const;
    void getLinePairs(std::vector<OverlayLinePair> &pairs, int width, int height) const;
    void getPolygons(std::vector<QPolygonF> &polygons, int width, int height) const;
    // Scales every shape from the reference size to the new size, which becomes the reference.
    // A size of 0 (a video not laid out yet) scales nothing and keeps the reference.
    void rescale(int width, int height);

    // ---- mouse ----
    int pressLeft(float x, float y);
    int releaseLeft(float x, float y);
    void move(float x, float y, int width);
    void releaseOutside();
    void pressRight(float x, float y);
    void releaseRight(float x, float y);

    // ---- painting ----
    void setPainter(ShapePainter *painter) { m_pPainter = painter; }
    void paint();

    // ---- conversions (exact arithmetic of the overlay protocol) ----
    static double toPercent(float pixels, int size);
    static float toPixels(double percent, int size);

    // ---- state ----
    std::vector<OverlayShape> shapes() const { return m_objList.shapes(); }
    const OverlayShape &current() const { return m_objCurrent; }
    int selectedLine() const { return m_nSelectedLine; }
    bool isEditing() const { return m_bEditing; }
    bool isRotating() const { return m_bRotating; }
    int lineConstraint() const { return m_nLineConstraint; }
    float referenceWidth() const { return m_fRefWidth; }
    float referenceHeight() const { return m_fRefHeight; }
    int nextShapeId() const { return m_nNextShapeId; }
    int nextPointId() const { return m_nNextPointId; }

private:
    void resetAll();
    OverlayShape lineShape(const OverlayLine &line, int width, int height);
    void writeLine(const OverlayShape &shape, OverlayLine &line, int width, int height) const;
    void restoreDraggedVertex();
    bool polygonMode() const { return m_nMode == ModePolygon || m_nMode == ModeArrowPolygon; }

    // painting
    void strokeLine(const OverlayPoint &from, const OverlayPoint &to, int width = 2,
                    Qt::PenStyle style = Qt::SolidLine);
    void paintVertex(const OverlayPoint &point);
    void paintCross(const OverlayPoint &point);
    void paintPlain(const OverlayShape &shape);
    void paintDirected(const OverlayShape &shape);
    void paintArrowHead(const OverlayPoint &from, const OverlayPoint &tip);
    void paintPolygonArrow(const OverlayShape &shape);
    void paintGuideMarks(const OverlayPoint &point);
    void paintConnectors();

    bool m_bEditing = false;
    bool m_bRotating = false;
    int m_nNextPointId = 1;
    int m_nNextShapeId = 1;
    int m_nSelectedLine = 0;
    int m_nHitVertex = 0;
    int m_nHitShape = 0;
    int m_nLineConstraint = OverlayShape::NoConstraint;
    int m_nMode = ModeNone;
    OverlayPoint m_objAnchor;
    OverlayPoint m_objArrowAnchor;
    OverlayShape m_objCurrent;
    ShapePainter *m_pPainter = nullptr;
    ShapeList m_objList;
    std::vector<OverlayShape> m_vecPaintCopy;
    float m_fCursorX = 0.0f;
    float m_fCursorY = 0.0f;
    float m_fCursorSize = 0.0f;
    int m_nDirection = OverlayShape::DirectionLeft;
    float m_fRefWidth = 100.0f;
    float m_fRefHeight = 100.0f;
};

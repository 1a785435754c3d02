#pragma once

#include "media/configpreview/shapes/OverlayLine.h"
#include "media/configpreview/shapes/OverlayLinePair.h"

#include "app/ui/BaseWidget.h"

#include <QPolygonF>
#include <QRect>

#include <vector>

// What a configuration preview asks of the overlay over its video: motion cells, or shapes
// and lines in percent (0 to 100) of the overlay's width and height, and the rectangle of the
// video on the screen. The bodies here do nothing (getters leave their output as it was, the
// two boolean operations answer false); the motion grid and the shape-drawing overlay answer
// what they offer.
class BaseTransParentRect : public BaseWidget
{
    Q_OBJECT
public:
    explicit BaseTransParentRect(QWidget *parent = nullptr,
                                 Qt::WindowFlags flags = Qt::WindowFlags());

    virtual void getSelectedCells(std::vector<int> &cells);
    virtual void setSelectedCells(std::vector<int> cells);
    virtual void setDrawMode(int mode);
    virtual void clearShapes(bool all);
    virtual void setDoubleLines(const std::vector<OverlayLinePair> &pairs);
    virtual void setLines(const std::vector<OverlayLine> &lines);
    virtual void setPolygons(const std::vector<QPolygonF> &polygons);
    virtual void getDoubleLines(std::vector<OverlayLinePair> &pairs);
    virtual void getLines(std::vector<OverlayLine> &lines);
    virtual void getPolygons(std::vector<QPolygonF> &polygons);
    virtual bool setDirection(int direction);
    virtual bool setLineDirection(int id, int direction);
    virtual void setMaxShapeCount(int count);
    virtual void setMaxPointCount(int count);
    virtual void setVideoRect(QRect rect);

signals:
    // The line with this id is the selected one now; -1 for none.
    void selectLine(int id);
};

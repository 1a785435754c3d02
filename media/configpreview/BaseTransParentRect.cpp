/*
 * Gives every overlay operation a body without effect, so a subclass overrides just the operations
 * it supports and callers can address either kind of overlay through one base pointer.
 */
#include "media/configpreview/BaseTransParentRect.h"

BaseTransParentRect::BaseTransParentRect(QWidget *parent, Qt::WindowFlags flags)
    : BaseWidget(parent, flags)
{
}

void BaseTransParentRect::getSelectedCells(std::vector<int> &cells)
{
    Q_UNUSED(cells)
}

// Taken by value, so a caller that is done with its vector can move it in, as DevConfigVideoSubWin
// does.
void BaseTransParentRect::setSelectedCells(std::vector<int> cells)
{
    Q_UNUSED(cells)
}

void BaseTransParentRect::setDrawMode(int mode)
{
    Q_UNUSED(mode)
}

void BaseTransParentRect::clearShapes(bool all)
{
    Q_UNUSED(all)
}

void BaseTransParentRect::setDoubleLines(const std::vector<OverlayLinePair> &pairs)
{
    Q_UNUSED(pairs)
}

void BaseTransParentRect::setLines(const std::vector<OverlayLine> &lines)
{
    Q_UNUSED(lines)
}

void BaseTransParentRect::setPolygons(const std::vector<QPolygonF> &polygons)
{
    Q_UNUSED(polygons)
}

// The output is not cleared here: a vector passed in empty comes back empty, one with old entries
// keeps them.
void BaseTransParentRect::getDoubleLines(std::vector<OverlayLinePair> &pairs)
{
    Q_UNUSED(pairs)
}

void BaseTransParentRect::getLines(std::vector<OverlayLine> &lines)
{
    Q_UNUSED(lines)
}

void BaseTransParentRect::getPolygons(std::vector<QPolygonF> &polygons)
{
    Q_UNUSED(polygons)
}

bool BaseTransParentRect::setDirection(int direction)
{
    Q_UNUSED(direction)
    return false;
}

bool BaseTransParentRect::setLineDirection(int id, int direction)
{
    Q_UNUSED(id)
    Q_UNUSED(direction)
    return false;
}

void BaseTransParentRect::setMaxShapeCount(int count)
{
    Q_UNUSED(count)
}

void BaseTransParentRect::setMaxPointCount(int count)
{
    Q_UNUSED(count)
}

void BaseTransParentRect::setVideoRect(QRect rect)
{
    Q_UNUSED(rect)
}

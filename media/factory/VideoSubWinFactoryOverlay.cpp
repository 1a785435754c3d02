/*
 * Forwards drawing and region calls to window 1, provided that window is a configuration preview.
 * Each call looks the window up again through configSubWin and goes through passToPreview, so no
 * pointer is kept between calls. With any other kind of window in place 1 the call does nothing
 * and reports nothing.
 */
#include "media/factory/VideoSubWinFactory.h"

#include "media/configpreview/DevConfigVideoSubWin.h"
#include "media/window/VideoSubWin.h"

#include <utility>

namespace {

// A call passed on to window 1 when it is a configuration preview window.
template<typename... Params, typename... Args>
void passToPreview(DevConfigVideoSubWin *win, void (DevConfigVideoSubWin::*method)(Params...),
                   Args &&...args)
{
    // The method's parameter types and the passed arguments are deduced separately, so an argument
    // may convert to the parameter type, and references reach the getters as references.
    if (win)
        (win->*method)(std::forward<Args>(args)...);
}

} // namespace

DevConfigVideoSubWin *VideoSubWinFactory::configSubWin() const
{
    // qobject_cast yields null both for a null window and for one of another class, so callers
    // need a single check.
    return qobject_cast<DevConfigVideoSubWin *>(getSubWin(1));
}

void VideoSubWinFactory::createDrawOverlay(bool shapes)
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::createDrawOverlay, shapes);
}

void VideoSubWinFactory::clearRegion(bool all)
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::clearRegion, all);
}

void VideoSubWinFactory::setDrawMode(int mode)
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::setDrawMode, mode);
}

void VideoSubWinFactory::setMaxShapeCount(int count)
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::setMaxShapeCount, count);
}

void VideoSubWinFactory::setMaxPointCount(int count)
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::setMaxPointCount, count);
}

void VideoSubWinFactory::setLineDirection(int id, int direction)
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::setLineDirection, id, direction);
}

void VideoSubWinFactory::getSelectedCells(std::vector<int> &cells)
{
    // Without a preview window the vector keeps whatever the caller put in it; an unchanged vector
    // is no proof of an empty selection. The other getters behave the same way.
    passToPreview(configSubWin(), &DevConfigVideoSubWin::getSelectedCells, cells);
}

void VideoSubWinFactory::setSelectedCells(std::vector<int> cells)
{
    // The parameter is already this method's own copy, so moving it on spares a second one.
    passToPreview(configSubWin(), &DevConfigVideoSubWin::setSelectedCells, std::move(cells));
}

void VideoSubWinFactory::getDoubleLines(std::vector<OverlayLinePair> &pairs)
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::getDoubleLines, pairs);
}

void VideoSubWinFactory::getLines(std::vector<OverlayLine> &lines)
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::getLines, lines);
}

void VideoSubWinFactory::getPolygons(std::vector<QPolygonF> &polygons)
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::getPolygons, polygons);
}

void VideoSubWinFactory::setDoubleLines(const std::vector<OverlayLinePair> &pairs)
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::setDoubleLines, pairs);
}

void VideoSubWinFactory::setLines(const std::vector<OverlayLine> &lines)
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::setLines, lines);
}

void VideoSubWinFactory::setPolygons(const std::vector<QPolygonF> &polygons)
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::setPolygons, polygons);
}

void VideoSubWinFactory::fitOverlay()
{
    passToPreview(configSubWin(), &DevConfigVideoSubWin::fitOverlay);
}

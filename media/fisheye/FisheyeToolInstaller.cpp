#include "media/fisheye/FisheyeToolInstaller.h"

#include "media/fisheye/FisheyeToolWidget.h"
#include "media/fisheye/PanoramaToolWidget.h"
#include "media/grid/FormPlayer.h"
#include "media/grid/MediaGridHooks.h"
#include "media/window/VideoSubWin.h"

namespace {

// The grid's tool of a kind, made as the grid's child the first time.
template<class Tool>
Tool *toolOf(FormPlayer *grid, bool create)
{
    Tool *tool = grid->findChild<Tool *>(QString(), Qt::FindDirectChildrenOnly);
    if (!tool && create)
        tool = new Tool(grid);
    return tool;
}

void placeOver(QWidget *tool, VideoSubWin *window)
{
    tool->move(window->mapToGlobal(QPoint(qMax(0, (window->width() - tool->width()) / 2),
                                          qMax(0, window->height() - tool->height() - 4))));
    tool->show();
    tool->raise();
}

} // namespace

void FisheyeToolInstaller::install()
{
    MediaGridHooks::setFishEyeTool(&FisheyeToolInstaller::showFishEyeTool,
                                   &FisheyeToolInstaller::closeFishEyeTool);
    MediaGridHooks::setFourEyeTool(&FisheyeToolInstaller::showFourEyeTool,
                                   &FisheyeToolInstaller::closeFourEyeTool);
}

void FisheyeToolInstaller::showFishEyeTool(FormPlayer *grid, VideoSubWin *window)
{
    if (!grid || !window)
        return;
    FisheyeToolWidget *tool = toolOf<FisheyeToolWidget>(grid, true);
    tool->disconnect(SIGNAL(sendFishEyeMountMode(int)));
    tool->disconnect(SIGNAL(sendFishEyeDisplayMode(int, int)));
    QObject::connect(tool, &FisheyeToolWidget::sendFishEyeMountMode, window,
                     &VideoSubWin::slot_changeFishEyeMountMode);
    QObject::connect(tool, &FisheyeToolWidget::sendFishEyeDisplayMode, window,
                     &VideoSubWin::slot_changeFishEyeDisplayMode);
    tool->setVideoSubWin(window);
    tool->setMountMode(window->getFishEyeMountMode());
    tool->setDisplayMode(window->getFishEyeDisplayMode());
    placeOver(tool, window);
}

void FisheyeToolInstaller::closeFishEyeTool(FormPlayer *grid, int winId)
{
    if (FisheyeToolWidget *tool = grid ? toolOf<FisheyeToolWidget>(grid, false) : nullptr)
        tool->slot_closeTips(winId);
}

void FisheyeToolInstaller::showFourEyeTool(FormPlayer *grid, VideoSubWin *window)
{
    if (!grid || !window)
        return;
    PanoramaToolWidget *tool = toolOf<PanoramaToolWidget>(grid, true);
    tool->disconnect(SIGNAL(sendFourEyeMode(int)));
    tool->disconnect(SIGNAL(sendFourEyeAutoCurise(bool)));
    QObject::connect(tool, &PanoramaToolWidget::sendFourEyeMode, window,
                     &VideoSubWin::slot_changeFourEyeMode);
    QObject::connect(tool, &PanoramaToolWidget::sendFourEyeAutoCurise, window,
                     &VideoSubWin::slot_sendAutoCurise);
    tool->setVideoSubWin(window);
    tool->setFourEyeMode(window->getFourEyeDisplayMode());
    tool->setAutoCruiseChecked(window->isAutoCruise());
    placeOver(tool, window);
}

void FisheyeToolInstaller::closeFourEyeTool(FormPlayer *grid, int winId)
{
    if (PanoramaToolWidget *tool = grid ? toolOf<PanoramaToolWidget>(grid, false) : nullptr)
        tool->slot_closeTips(winId);
}

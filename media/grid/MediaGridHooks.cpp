/*
 * Routes calls from the video grids to functions installed at start-up, or to a built-in default
 * when none is installed. All hooks live in one shared Hooks object reached through hooks(); an
 * empty std::function there means "not installed". The static calls test their hook on each use,
 * so installing or resetting one takes effect with the next call.
 */
#include "media/grid/MediaGridHooks.h"

#include "media/layouts/FormSaveLayout.h"

#include "serverlink/layouts/ZRPClientLayoutManager.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "widgets/layout/KtLayoutInfo.h"

#include <QDebug>

namespace {

struct Hooks
{
    MediaGridHooks::LayoutAdder layoutAdder;
    MediaGridHooks::UserLogWriter userLog;
    MediaGridHooks::DirectionGetter direction;
    MediaGridHooks::TourThreadCreator tourThread;
    MediaGridHooks::ToolShower fourEyeShow;
    MediaGridHooks::ToolCloser fourEyeClose;
    MediaGridHooks::ToolShower fishEyeShow;
    MediaGridHooks::ToolCloser fishEyeClose;
    MediaGridHooks::SaveFormCreator saveForm;
};

Hooks &hooks()
{
    // Built on the first call, so a hook can be installed even from another file's static
    // initialiser, whatever the initialisation order.
    static Hooks h;
    return h;
}

} // namespace

int MediaGridHooks::addLayout(KtLayoutInfo &layout)
{
    if (hooks().layoutAdder)
        return hooks().layoutAdder(layout);
    return ZRPClientLayoutManager::instance()->addLayout(layout, 1);
}

void MediaGridHooks::addUserLog(int option, const QString &detail)
{
    if (hooks().userLog)
        hooks().userLog(option, detail);
    else
        CuZRPClientLogManager::instance()->addUserLog(option, detail);
}

bool MediaGridHooks::isPlayForward()
{
    return hooks().direction ? hooks().direction() : true;
}

GridTourThread *MediaGridHooks::createTourThread(QObject *parent)
{
    // Null is a normal result here and means the grid runs without a tour.
    return hooks().tourThread ? hooks().tourThread(parent) : nullptr;
}

bool MediaGridHooks::showFourEyeTool(FormPlayer *grid, VideoSubWin *window)
{
    if (!hooks().fourEyeShow) {
        qDebug() << "no four-eye tool installed";
        return false;
    }
    // The hook returns nothing, so true tells only that a tool was installed and called, not that
    // it opened a window.
    hooks().fourEyeShow(grid, window);
    return true;
}

bool MediaGridHooks::showFishEyeTool(FormPlayer *grid, VideoSubWin *window)
{
    if (!hooks().fishEyeShow) {
        qDebug() << "no fisheye tool installed";
        return false;
    }
    hooks().fishEyeShow(grid, window);
    return true;
}

void MediaGridHooks::closeFourEyeTool(FormPlayer *grid, int winId)
{
    if (hooks().fourEyeClose)
        hooks().fourEyeClose(grid, winId);
}

void MediaGridHooks::closeFishEyeTool(FormPlayer *grid, int winId)
{
    if (hooks().fishEyeClose)
        hooks().fishEyeClose(grid, winId);
}

FormSaveLayout *MediaGridHooks::createSaveForm(QWidget *parent)
{
    // A hook may also decline by returning null. The standard form is created then as well, so the
    // caller gets a form in either case.
    if (hooks().saveForm)
        if (FormSaveLayout *form = hooks().saveForm(parent))
            return form;
    return new FormSaveLayout(parent);
}

void MediaGridHooks::setLayoutAdder(LayoutAdder hook)
{
    hooks().layoutAdder = std::move(hook);
}

void MediaGridHooks::setUserLogWriter(UserLogWriter hook)
{
    hooks().userLog = std::move(hook);
}

void MediaGridHooks::setDirectionGetter(DirectionGetter hook)
{
    hooks().direction = std::move(hook);
}

void MediaGridHooks::setTourThreadCreator(TourThreadCreator hook)
{
    hooks().tourThread = std::move(hook);
}

void MediaGridHooks::setFourEyeTool(ToolShower show, ToolCloser close)
{
    // Both halves are replaced together, so a show function is not left paired with the close
    // function of an earlier tool. Passing empty functions uninstalls the tool.
    hooks().fourEyeShow = std::move(show);
    hooks().fourEyeClose = std::move(close);
}

void MediaGridHooks::setFishEyeTool(ToolShower show, ToolCloser close)
{
    hooks().fishEyeShow = std::move(show);
    hooks().fishEyeClose = std::move(close);
}

void MediaGridHooks::setSaveFormCreator(SaveFormCreator hook)
{
    hooks().saveForm = std::move(hook);
}

void MediaGridHooks::reset()
{
    // Assigning a fresh object empties every hook at once, including fields added to Hooks later.
    hooks() = Hooks();
}

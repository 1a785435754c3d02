#pragma once

#include <QObject>
#include <QString>

#include <functional>

class FormPlayer;
class GridTourThread;
class KtLayoutInfo;
class FormSaveLayout;
class QWidget;
class VideoSubWin;

// What the live view and playback pages fill in for the video grids at start-up. Every hook
// has the default named beside it; tests replace them and call reset().
class MediaGridHooks
{
public:
    /// Saves a layout on the platform; returns 0 or the platform's code. Default:
    /// ZRPClientLayoutManager::addLayout with tag 1.
    using LayoutAdder = std::function<int(KtLayoutInfo &layout)>;
    /// True while the playback time line plays forward. Default: always forward.
    using DirectionGetter = std::function<bool()>;
    /// The channel tour of a grid. No default: grids run no tour.
    using TourThreadCreator = std::function<GridTourThread *(QObject *parent)>;
    /// Shows the four-eye or fisheye tool of a grid for a window. No default: logged.
    using ToolShower = std::function<void(FormPlayer *grid, VideoSubWin *window)>;
    /// Closes a shown tool when its window no longer has the correction (window id).
    using ToolCloser = std::function<void(FormPlayer *grid, int winId)>;
    /// The save form of the layout bar. Default: a name field with a save button.
    using SaveFormCreator = std::function<FormSaveLayout *(QWidget *parent)>;

    /// Adds an operator log entry (option, detail). Default: CuZRPClientLogManager::addUserLog.
    using UserLogWriter = std::function<void(int option, const QString &detail)>;

    static int addLayout(KtLayoutInfo &layout);
    static void addUserLog(int option, const QString &detail);
    static bool isPlayForward();
    static GridTourThread *createTourThread(QObject *parent);
    static bool showFourEyeTool(FormPlayer *grid, VideoSubWin *window);
    static bool showFishEyeTool(FormPlayer *grid, VideoSubWin *window);
    static void closeFourEyeTool(FormPlayer *grid, int winId);
    static void closeFishEyeTool(FormPlayer *grid, int winId);
    static FormSaveLayout *createSaveForm(QWidget *parent);

    static void setLayoutAdder(LayoutAdder hook);
    static void setUserLogWriter(UserLogWriter hook);
    static void setDirectionGetter(DirectionGetter hook);
    static void setTourThreadCreator(TourThreadCreator hook);
    static void setFourEyeTool(ToolShower show, ToolCloser close);
    static void setFishEyeTool(ToolShower show, ToolCloser close);
    static void setSaveFormCreator(SaveFormCreator hook);
    static void reset();
};

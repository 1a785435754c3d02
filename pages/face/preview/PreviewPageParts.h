#pragma once

#include "app/settings/LastSaveInfo.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/liveview/DeviceWidget.h"

#include <QObject>

class QHBoxLayout;
class QRect;
class QToolBox;
class QWidget;

// What the face live previews build and wire alike: the device tree in a tool box left of the
// page's main part, the tree driving the video grid through the page, and a saved layout that
// is used once.
class PreviewPageParts
{
public:
    // The tool box with the device tree (at `treeGeometry`) and the main part, side by side
    // in `layout` at 1 to 5.
    static void addDeviceColumn(QWidget *page, QHBoxLayout *layout, QToolBox *&toolBox,
                                DeviceWidget *&pageDevice, QWidget *&widgetMain,
                                const QRect &treeGeometry);

    // Puts the saved layout on the grid (when it names one) and returns what is kept of the
    // saved state once used: the channel pairs, the texts go.
    static LastSaveInfo applySavedLayout(FormVideoPlayer *grid, const LastSaveInfo &saved);

    // The tree's play requests reach the grid through the page's slots and signals (which
    // add that no log is written); the grid's chosen window marks the tree; the page's
    // full-screen request reaches the grid.
    template<class Page>
    static void connectTreeAndGrid(Page *page, DeviceWidget *tree, FormVideoPlayer *grid)
    {
        QObject::connect(tree, &DeviceWidget::changeStream, page, &Page::slot_changeStream,
                         Qt::UniqueConnection);
        QObject::connect(tree, &DeviceWidget::startPlay, page, &Page::slot_startPlay,
                         Qt::UniqueConnection);
        QObject::connect(tree, &DeviceWidget::doubleClickedPlay, page,
                         &Page::slot_doubleClickedPlay, Qt::UniqueConnection);
        QObject::connect(tree, &DeviceWidget::stopPlay, grid, &FormVideoPlayer::stopPlay,
                         Qt::UniqueConnection);
        QObject::connect(page, &Page::changeStream, grid, &FormVideoPlayer::changeStream,
                         Qt::UniqueConnection);
        QObject::connect(page, &Page::startPlay, grid, &FormVideoPlayer::startPlay,
                         Qt::UniqueConnection);
        QObject::connect(page, &Page::doubleClickedPlay, grid, &FormVideoPlayer::doubleClickedPlay,
                         Qt::UniqueConnection);
        QObject::connect(page, &Page::fullScreen, grid, &FormVideoPlayer::slot_fullScreen,
                         Qt::UniqueConnection);
        QObject::connect(grid, &FormVideoPlayer::winSelected, tree, &DeviceWidget::slot_winSelected,
                         Qt::UniqueConnection);
    }
};

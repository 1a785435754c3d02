#include "gis/GisInstall.h"

#include "gis/files/MapAutoTaskThread.h"
#include "gis/maptools/AreaSelectUnitWidget.h"
#include "gis/maptools/FunctionToolWidget.h"
#include "gis/maptools/ResourcesSettingDialog.h"
#include "gis/tiles/TileServerSetup.h"
#include "gis/tree/GisMapTreeView.h"
#include "gis/video/MapLiveVideoSubWin.h"
#include "gis/view/GisMapEntries.h"

#include "app/startup/MainWindow.h"
#include "media/factory/VideoSubWinCreators.h"
#include "media/toolbox/KtToolBox.h"

void GisInstall::install()
{
    qRegisterMetaType<ResourcesSettingDialog::ResourcesFilter>(
            "ResourcesSettingDialog::ResourcesFilter");
    qRegisterMetaType<AreaSelectUnitWidget::Param>("AreaSelectUnitWidget::Param");
    qRegisterMetaType<QList<AreaSelectUnitWidget::Param>>("QList<AreaSelectUnitWidget::Param>");
    qRegisterMetaType<FunctionToolWidget::ClickStatus>("FunctionToolWidget::ClickStatus");
    qRegisterMetaType<GisSubMapEntry>("GisSubMapEntry");
    qRegisterMetaType<GisCameraEntry>("GisCameraEntry");
    VideoSubWinCreators::registerCreator(
            MapLiveVideoSubWin::WindowType,
            [](int, QWidget *parent) -> VideoSubWin * { return new MapLiveVideoSubWin(parent); });
    // The map tree page of the video pages' side panel.
    KtToolBox::setMapTreeCreator(
            [](QWidget *parent) -> QWidget * { return new GisMapTreeView(parent); });
    MainWindow::setMapTaskFactory([](QObject *parent) -> IMapTask * {
        // After each login: tiles from the platform just logged in to (or the configured
        // server), then the offline package, if one is waiting.
        TileServerSetup::configureFromLogin();
        auto *task = new MapAutoTaskThread(parent);
        task->setAutoDelete(true);
        return task;
    });
}

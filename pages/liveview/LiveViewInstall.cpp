#include "pages/liveview/LiveViewInstall.h"

#include "app/core/PageCreators.h"
#include "media/factory/VideoSubWinCreators.h"
#include "media/fisheye/FisheyeConfigStore.h"
#include "media/fisheye/FisheyeToolInstaller.h"
#include "media/grid/MediaGridHooks.h"
#include "media/layouts/LiveVideoScanTour.h"
#include "media/liveview/LiveViewVideoSubWin.h"
#include "media/toolbox/KtToolBox.h"
#include "pages/liveview/LiveViewWidget.h"
#include "pages/liveview/OperatorWidget.h"
#include "pages/liveview/layouts/LayoutManage.h"
#include "pages/liveview/layouts/Layoutwidget.h"
#include "pages/liveview/picture/FormPictureAdjust.h"
#include "pages/liveview/ptz/PTZControlWidget.h"
#include "widgets/tree/Node.h"

void LiveViewInstall::install()
{
    Node::registerMetaTypes();
    PageCreators::registerCreator(
            LiveViewWidget::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new LiveViewWidget(); });
    for (int type : LiveViewVideoSubWin::windowTypes())
        VideoSubWinCreators::registerCreator(type, [](int, QWidget *parent) -> VideoSubWin * {
            return new LiveViewVideoSubWin(parent);
        });
    OperatorWidget::setPTZPanelCreator(
            []() -> liveviewOperatorWinWidget * { return new PTZControlWidget(); });
    KtToolBox::setOperatorPageCreator(
            [](QWidget *parent) -> BaseWidget * { return new OperatorWidget(parent); });
    KtToolBox::setLayoutPageCreator(
            [](QWidget *parent) -> ToolBoxLayoutPage * { return new Layoutwidget(parent); });
    PageCreators::registerCreator(
            LayoutManage::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new LayoutManage(); });
    MediaGridHooks::setTourThreadCreator(
            [](QObject *parent) -> GridTourThread * { return new LiveVideoScanTour(parent); });
    OperatorWidget::setPicturePanelCreator(
            []() -> liveviewOperatorWinWidget * { return new FormPictureAdjust(); });
    FisheyeConfigStore::install();
    FisheyeToolInstaller::install();
}

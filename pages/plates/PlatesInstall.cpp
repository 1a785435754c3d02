#include "pages/plates/PlatesInstall.h"

#include "app/core/BigImageViewerHooks.h"
#include "app/core/PageCreators.h"
#include "app/core/StrategyTabHooks.h"
#include "pages/plates/LicensePlateLib.h"
#include "pages/plates/bigimage/CarBigImageWidget.h"
#include "pages/plates/recognition/LicensePlateRecognition.h"
#include "pages/plates/search/AiSearchWidget.h"
#include "pages/plates/strategy/LicensePlateComparison.h"

void PlatesInstall::install()
{
    qRegisterMetaType<SnapComparesMessage>();
    PageCreators::registerCreator(
            LicensePlateLib::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new LicensePlateLib(); });
    PageCreators::registerCreator(LicensePlateRecognition::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new LicensePlateRecognition();
                                  });
    PageCreators::registerCreator(
            AiSearchWidget::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new AiSearchWidget(); });
    StrategyTabHooks::setPlateStrategyList([] { return new LicensePlateComparison(); });
    BigImageViewerHooks::setViewer(
            [](QWidget *parent) -> QWidget * {
                auto *viewer = new CarBigImageWidget(parent);
                viewer->hideInfoWidget();
                return viewer;
            },
            [](QWidget *viewer, const QString &picturePath) {
                if (auto *big = qobject_cast<CarBigImageWidget *>(viewer)) {
                    big->setBigImage(picturePath);
                    big->showInCenter();
                }
            });
}

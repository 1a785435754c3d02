/*
 * Registers a creator that makes a new, parentless GisMapWidget on each call and hands it to the
 * caller.
 */
#include "pages/maps/MapsInstall.h"

#include "pages/maps/GisMapWidget.h"

#include "app/core/PageCreators.h"

void MapsInstall::install()
{
    PageCreators::registerCreator(
            GisMapWidget::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &params) -> BaseWidget * {
                auto *page = new GisMapWidget();
                // Only the presence of the key counts; its value is not read.
                if (params.contains(QStringLiteral("OpenMapByIntegratedMonitoring")))
                    page->setOpenedByIntegratedMonitoring(true);
                return page;
            });
}

#include "pages/thermal/ThermalInstall.h"

#include "app/core/PageCreators.h"
#include "pages/thermal/health/HealthRecordsWidget.h"
#include "pages/thermal/page/EpidemicPreview.h"

#include <QVector>

void ThermalInstall::install()
{
    qRegisterMetaType<QVector<ParlexSnapTargetSource>>("QVector<ParlexSnapTargetSource>");
    qRegisterMetaType<SnapComparesMessage>();
    PageCreators::registerCreator(
            EpidemicPreview::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new EpidemicPreview(); });
    PageCreators::registerCreator(HealthRecordsWidget::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new HealthRecordsWidget();
                                  });
}

#include "pages/thermal/ThermalInstall.h"

#include "app/core/PageCreators.h"
#include "media/alarm/AlarmDialogHooks.h"
#include "pages/thermal/health/HealthRecordsWidget.h"
#include "pages/thermal/page/EpidemicPreview.h"
#include "pages/thermal/reasons/AddOverTmpReason.h"

#include <QCursor>
#include <QVector>

void ThermalInstall::install()
{
    qRegisterMetaType<QVector<ParlexSnapTargetSource>>("QVector<ParlexSnapTargetSource>");
    qRegisterMetaType<SnapComparesMessage>();
    PageCreators::registerCreator(
            EpidemicPreview::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new EpidemicPreview(); });
    // The processing dialogs' reason editor: made once per dialog, kept as its child.
    AlarmDialogHooks::setReasonEditor([](QWidget *parent) {
        auto *editor = parent->findChild<AddOverTmpReason *>(QString(), Qt::FindDirectChildrenOnly);
        if (!editor)
            editor = new AddOverTmpReason(parent);
        editor->move(QCursor::pos() + QPoint(8, 8)); // beside the button that opened it
        editor->showWindow();
    });
    PageCreators::registerCreator(HealthRecordsWidget::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new HealthRecordsWidget();
                                  });
}

#include "pages/alarms/AlarmsInstall.h"

#include "pages/alarms/AlarmRealWidget.h"
#include "pages/alarms/OverTemperatureProcessDialog.h"
#include "pages/alarms/search/AlarmSearchInstall.h"

#include "app/core/PageCreators.h"
#include "app/core/ShellWidgetRegistry.h"
#include "media/alarm/AlarmSearchVideoSubWin.h"
#include "media/factory/VideoSubWinCreators.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"

void AlarmsInstall::install()
{
    qRegisterMetaType<ParlexAlarmMessage>("ParlexAlarmMessage");
    qRegisterMetaType<ParlexCompareNotifyMessage>("ParlexCompareNotifyMessage");
    qRegisterMetaType<QVector<ParlexSnapTargetSource>>("QVector<ParlexSnapTargetSource>");
    PageCreators::registerCreator(
            AlarmRealWidget::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new AlarmRealWidget(); });
    ShellWidgetRegistry::setFactory(ShellWidgetRegistry::AlarmProcessDialog, [](QWidget *parent) {
        return new OverTemperatureProcessDialog(parent);
    });
    ShellWidgetRegistry::setAlarmQueue([](QWidget *dialog, int typeFlag, const QVariant &alarm) {
        if (auto *queue = qobject_cast<OverTemperatureProcessDialog *>(dialog))
            queue->queueAlarm(qMakePair(typeFlag, alarm), true);
    });
    ShellWidgetRegistry::setSnapTargetOpener(
            [](QWidget *dialog, const ParlexSnapTargetSource &record) {
                if (auto *process = qobject_cast<OverTemperatureProcessDialog *>(dialog)) {
                    process->setOpenDialogCheckVisible(false);
                    process->openDialog(record, false);
                }
            });
    for (int type : {AlarmSearchVideoSubWin::WindowType, AlarmSearchVideoSubWin::SearchWindowType})
        VideoSubWinCreators::registerCreator(type, [](int, QWidget *parent) -> VideoSubWin * {
            return new AlarmSearchVideoSubWin(parent);
        });
    AlarmSearchInstall::install();
}

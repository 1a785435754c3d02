#include "pages/thermal/ThermalInstall.h"

#include "app/core/PageCreators.h"
#include "media/alarm/AlarmDialogHooks.h"
#include "media/liveview/TemperatureCurveBase.h"
#include "pages/thermal/health/HealthRecordsWidget.h"
#include "pages/thermal/history/ThermalHistoryTemperatureWidget.h"
#include "pages/thermal/live/TemperatureCurve.h"
#include "pages/thermal/page/EpidemicPreview.h"
#include "pages/thermal/reasons/AddOverTmpReason.h"
#include "pages/thermal/retrieval/FormSnapshotRetrieval.h"
#include "pages/thermal/snappolicy/FormThermalSnapPolicy.h"
#include "pages/thermal/snapshots/ThermalOverTempPicViewWidget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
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
        // Beside the dialog that opened it, at the height of the button, never over that
        // dialog's own buttons; on the screen.
        const QRect owner = parent->window()->frameGeometry();
        const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
        const QRect room = screen ? screen->availableGeometry() : owner;
        int x = owner.right() + 8;
        if (x + editor->width() > room.right())
            x = qMax(room.left(), owner.left() - 8 - editor->width());
        const int y = qBound(room.top(), QCursor::pos().y() - 20,
                             qMax(room.top(), room.bottom() - editor->height()));
        editor->move(x, y);
        editor->showWindow();
    });
    // The processing dialog's thermal snapshot: one window per dialog, closed with it.
    AlarmDialogHooks::setThermalPictures([](QWidget *anchor, bool show, const QString &uid,
                                            const QString &start, const QString &end) {
        auto *strip = anchor->findChild<ThermalOverTempPicViewWidget *>(QString(),
                                                                        Qt::FindDirectChildrenOnly);
        if (!show || (strip && strip->isVisible())) {
            if (strip)
                strip->hide();
            return;
        }
        if (!strip) {
            strip = new ThermalOverTempPicViewWidget(anchor);
            strip->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        }
        ParlexGetThermalSnapRequestMessage request;
        request.setChannelUIDList({uid.toStdString()});
        request.setStartTime(start.toStdString());
        request.setEndTime(end.toStdString());
        strip->loadAlarmPictures(request);
        strip->move(anchor->mapToGlobal(QPoint(anchor->width(), 0)));
    });
    PageCreators::registerCreator(FormThermalSnapPolicy::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new FormThermalSnapPolicy();
                                  });
    PageCreators::registerCreator(FormSnapshotRetrieval::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new FormSnapshotRetrieval();
                                  });
    PageCreators::registerCreator(ThermalHistoryTemperatureWidget::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new ThermalHistoryTemperatureWidget();
                                  });
    qRegisterMetaType<ParlexThermalAreaTemperatureList>("ParlexThermalAreaTemperatureList");
    TemperatureCurveBase::setCreator(
            [](QWidget *parent) -> TemperatureCurveBase * { return new TemperatureCurve(parent); });
    PageCreators::registerCreator(HealthRecordsWidget::kFunctionId,
                                  [](int, int, const LastSaveInfo &, const ParamMap &) {
                                      return new HealthRecordsWidget();
                                  });
}
